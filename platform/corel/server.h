// The drawing server: a class per drawing-program version that
// CoCreateInstance makes, each object one drawing that embeds in place in a
// container (it asks the site for its frame, merges its menu, takes border
// space) and answers the document automation interface, whose members are
// called by dispatch id through IDispatch::Invoke (dispatch.h). What lies
// behind the drawing is a back end: the in-process fake of the tests, or
// the bridge to the drawing program of the desktop.
#pragma once
#include "corel/model.h"
#include "ole/activation.h"
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::corel {

// The class identifiers of versions 12, 13 and 14.
extern const CLSID CLSID_Drawing12;
extern const CLSID CLSID_Drawing13;
extern const CLSID CLSID_Drawing14;
// The document automation interface.
extern const IID IID_DrawingDocument;

// What stands behind a drawing. Every answer is the back end's own; the
// server calls these on the main thread.
class BackEnd {
public:
    virtual ~BackEnd() = default;
    // The program's language text (its last two letters name the language).
    virtual std::wstring languageText() = 0;
    // The drawing was made (the storage is new).
    virtual void created(Document&) {}
    // Before the drawing is read: bring it up to date with the program.
    virtual void refresh(Document&) {}
    // A changing command group ended: keep the drawing.
    virtual void changed(Document&) {}
    // The drawing is shown in the window.
    virtual void shown(Document&, HWND) {}
    // Saves the drawing to the path in the format of the filter number.
    virtual HRESULT save(Document&, const std::wstring& path, int32_t filter) = 0;
    // Imports the file into the layer; what it adds becomes the selection.
    virtual HRESULT import(Document&, Layer&, const std::wstring& path) = 0;
    // The drawing was closed.
    virtual void closed(Document&) {}
};

// The back end of the tests: the model alone, a language text they set, the
// saves it was asked for and an import they script.
class FakeBackEnd : public BackEnd {
public:
    std::wstring language = L"1033 EN";
    struct Save {
        std::wstring path;
        int32_t filter;
    };
    std::vector<Save> saves;
    HRESULT saveAnswer = S_OK;
    // Adds the shapes an import makes (none: the import fails).
    std::function<std::vector<Shape>(const std::wstring& path)> importer;
    int changes = 0;

    std::wstring languageText() override { return language; }
    void changed(Document&) override { ++changes; }
    HRESULT save(Document&, const std::wstring& path, int32_t filter) override;
    HRESULT import(Document&, Layer&, const std::wstring& path) override;
};

// Registers the three version classes for CoCreateInstance, each drawing
// backed by what make answers (the fake of the process state when unset).
void installServer(std::function<std::unique_ptr<BackEnd>()> make = {});

// ---- the test seam ----
// The fake back end of the drawing made last (after installServer without
// a maker); null before.
FakeBackEnd* fake();
// The model of the drawing made last; null before.
Document* lastDocument();
// The next call of the member fails with the code: "Layer.0020" names one
// kind's member, "0020" that number on any object. Scripts are used in
// order and cleared at every reset.
void failNext(const std::string& member, HRESULT code);
// Every member called while calls are recorded, in order: "Kind.nnnn" with
// the argument texts in parentheses, such as "Document.0023(Export Shapes)".
const std::vector<std::string>& calls();
// How many calls name the member (with or without arguments).
int countCalls(const std::string& member);
// How many automation and drawing objects are alive (leak checks).
int liveObjects();
// What the server asked of the frame, in order ("GetWindowContext",
// "InsertMenus", "SetMenu", "SetActiveObject", "SetBorderSpace").
const std::vector<std::string>& frameCalls();

}  // namespace platform::corel
