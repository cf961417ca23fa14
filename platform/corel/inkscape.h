// The back end of the running program: each drawing is an SVG file (svg.h)
// in a private folder, opened in Inkscape, the drawing program of the
// desktop. The file is written whole when a changing command group ends and
// read again when Inkscape saved it; saves in other formats go through
// Inkscape's exports, bounded in time. Closing a drawing never ends the
// person's Inkscape.
#pragma once
#include "core/SafeFile.h"
#include "corel/server.h"
#include <optional>
#include <string>
#include <vector>

namespace platform::corel {

// The time an export or an import by Inkscape may take before it is ended.
constexpr int kExportTimeoutMs = 60000;
// The time and the output the version question may take.
constexpr int kVersionTimeoutMs = 10000;
constexpr size_t kVersionOutputBytes = 4096;

// The drawing program to use: the configured one (an absolute path, or a
// name looked up on PATH), "inkscape" on PATH when none is configured;
// nullopt when it is missing or is no Inkscape 1.x (its --version must
// answer "Inkscape 1.").
std::optional<std::string> findDrawingProgram(const std::string& configured);
// The absolute path of an executable name on PATH; "" when there is none.
std::string findOnPath(const std::string& name);

// Makes the desktop's drawing program serve drawings, as an installed
// drawing program would: when findDrawingProgram(configured) finds one, the
// classes of versions 12 to 14 are registered (keys "CLSID\\{...}" and the
// setup keys with "Destination" the folder, where "Programs/CorelDRW.EXE"
// links to the program) and served by InkscapeBackEnd, drawings kept under
// folder/drawings; true. Otherwise the keys this entered earlier go, so that
// no version counts as installed; false. Runs each time a drawing is about
// to be made: a program installed or removed meanwhile counts at once.
bool installDesktopDrawingProgram(const std::string& configured, const std::string& folder);

// The save filter numbers the back end knows.
enum SaveFilter : int32_t {
    kFilterCdr = 1795,
    kFilterAi = 1305,
    kFilterWmf = 1294,
    kFilterEmf = 1300,
    kFilterDxf = 1296,
    kFilterBmp = 769,
    kFilterJpg = 774,
    kFilterPng = 802,
    kFilterGif = 773,
    kFilterPlt = 1281,
    kFilterSvg = 1299,  // Inkscape SVG, this back end's own
};

class InkscapeBackEnd : public BackEnd {
public:
    // program: the Inkscape to run; folder: the private folder of the
    // drawings (made when missing), where the profile folder lies too.
    InkscapeBackEnd(std::string program, std::string folder);
    ~InkscapeBackEnd() override;
    InkscapeBackEnd(const InkscapeBackEnd&) = delete;
    InkscapeBackEnd& operator=(const InkscapeBackEnd&) = delete;

    // The drawing's file.
    const std::string& file() const { return file_; }
    // Why the last write, read, save or import failed ("" when it did not).
    const std::string& lastError() const { return error_; }
    // Whether the file changed since this back end last wrote or read it
    // (Inkscape saved it).
    bool savedOutside() const;
    // Once a second while the drawing is shown: a save in Inkscape not yet
    // announced posts the command "FROMCOREL" (the registered message's
    // number as a WM_COMMAND id) to the top window of the drawing's window,
    // once per save.
    void checkSaved();

    std::wstring languageText() override;
    void created(Document& doc) override;
    void refresh(Document& doc) override;
    void changed(Document& doc) override;
    void shown(Document& doc, HWND window) override;
    HRESULT save(Document& doc, const std::wstring& path, int32_t filter) override;
    HRESULT import(Document& doc, Layer& layer, const std::wstring& path) override;
    void closed(Document& doc) override;

private:
    bool writeFile(const Document& doc);
    // Runs Inkscape on input with the arguments, bounded; false with error_.
    bool runInkscape(const std::vector<std::string>& arguments);
    // The drawing exported by Inkscape into a new file beside the target.
    bool exportTo(const Document& doc, const std::string& type, const std::string& out);
    std::vector<std::string> environment() const;
    void prepareProfile() const;

    void stopWatching();

    std::string program_, folder_, file_, error_;
    files::FileStamp stamp_, announced_;
    HWND watched_ = nullptr;
};

}  // namespace platform::corel
