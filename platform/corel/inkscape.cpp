/*
 * Keeps a drawing in a private SVG file that Inkscape opens, and carries changes both ways between
 * that file and the Document. After writing or reading, the file's stamp is remembered; a
 * differing stamp later means that someone saved in Inkscape, which a window timer announces and
 * refresh reads in. Exports either write text directly (SVG, DXF, HP-GL) or run Inkscape into the
 * private folder and then convert or copy the result to the target. Installation finds the
 * program, writes the registry keys and supplies the factory for these back ends.
 */
#include "corel/inkscape.h"
#include "besko/StringConv.h"
#include "brevin/HpglPlot.h"
#include "brevin/PTGDxf.h"
#include "core/platform.h"
#include "corel/svg.h"
#include "imaging/Image.h"
#include "win32/files.h"
#include "win32/launch.h"
#include "win32/registry.h"
#include "win32/windows.h"
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gif_lib.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::corel {

namespace {

// The one code returned for a save or import that fails; the reason in words is left in error_.
constexpr HRESULT kFailed = E_FAIL;

// The character goes in as unsigned char because tolower is undefined for negative values, which
// bytes of UTF-8 text can be.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// The extension in lower case with its dot: "/x/Plan.SVG" gives ".svg". A dot in a folder's name
// does not count, so "/a/b.d/file" gives "".
std::string extensionOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    return lower(path.substr(dot));
}

// Makes the folders from the top down: for "/a/b" first "/a", then "/a/b". New ones are open to
// this user alone.
bool makeFolders(const std::string& path) {
    std::string part;
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || (path[i] == '/' && i > 0)) {
            part = path.substr(0, i);
            if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        }
    }
    // EEXIST is also what mkdir answers when a plain file has the name, so the last part is
    // checked to be a folder.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Reads the source whole, up to 1 GiB, before the target is touched; a source that cannot be read
// leaves the target as it was.
bool copyWhole(const std::string& from, const std::string& to, std::string& error) {
    std::string data;
    if (files::readWholeRegularFile(from, size_t(1) << 30, data) != files::ReadStatus::Ok) {
        error = "the exported file cannot be read";
        return false;
    }
    files::SafeWriter w(to);
    if (!w.write(data) || !w.commit()) {
        error = w.error();
        return false;
    }
    return true;
}

// The picture as a GIF of at most 256 colours.
bool writeGif(imaging::Image image, std::string& bytes) {
    if (!image.isValid()) return false;
    // The image is a parameter by value because the reduction changes its pixels.
    imaging::octreeReduce(image, 256);
    std::vector<uint32_t> palette;
    std::vector<GifByteType> indices(image.pixels.size());
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        // The top byte is masked off, so pixels that differ only there share one palette entry.
        const uint32_t rgb = image.pixels[i] & 0xFFFFFF;
        auto it = std::find(palette.begin(), palette.end(), rgb);
        if (it == palette.end()) {
            // Indices are one byte wide, so a 257th colour could not be stored; the picture is
            // refused.
            if (palette.size() == 256) return false;
            palette.push_back(rgb);
            it = palette.end() - 1;
        }
        indices[i] = static_cast<GifByteType>(it - palette.begin());
    }
    // A GIF colour table has a power of two entries: 5 colours need 3 bits and a table of 8, and
    // 256 need 8 bits. One colour still takes 1 bit.
    int bits = 1;
    while ((1u << bits) < palette.size()) ++bits;
    // Entries beyond the palette stay zero, and no index refers to them.
    std::vector<GifColorType> colours(size_t(1) << bits);
    for (size_t i = 0; i < palette.size(); ++i)
        colours[i] = {GifByteType(palette[i] >> 16), GifByteType(palette[i] >> 8), GifByteType(palette[i])};
    ColorMapObject* map = GifMakeMapObject(1 << bits, colours.data());
    if (!map) return false;
    int error = 0;
    GifFileType* gif = EGifOpen(
        &bytes,
        [](GifFileType* g, const GifByteType* data, int n) {
            static_cast<std::string*>(g->UserData)->append(reinterpret_cast<const char*>(data), size_t(n));
            return n;
        },
        &error);
    // The steps stop at the first failure, and a null gif is never used.
    bool ok = gif && EGifPutScreenDesc(gif, image.width, image.height, bits, 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, image.width, image.height, false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < image.height; ++y)
        ok = EGifPutLine(gif, indices.data() + size_t(y) * size_t(image.width), image.width) == GIF_OK;
    // Closing writes the end of the file and frees gif, so it must happen after a failed step too,
    // and its own failure makes the bytes unusable.
    if (gif && EGifCloseFile(gif, &error) != GIF_OK) ok = false;
    GifFreeMapObject(map);
    return ok;
}

// Numbers the back ends of this process so that no two share a drawing file; see the constructor.
std::atomic<int> drawingCount{0};

// The drawing's shapes as polylines in tenths of a millimetre, y up, for
// the plot and drawing exports: cubics flattened, each shape in its outline
// colour (its fill colour when it has no outline); pictures carry none.
void drawingPolylinesOf(const Shape& shape, std::vector<DxfPolyline>& lines, int depth) {
    // The depth limit bounds the recursion: shapes nested more than 64 levels below a top shape
    // are left out.
    constexpr int kDrawingMaxDepth = 64, kCubicSteps = 16;
    if (depth > kDrawingMaxDepth || shape.kind == kBitmapShape) return;
    for (const ShapePtr& member : shape.members)
        if (member) drawingPolylinesOf(*member, lines, depth + 1);
    const Rgb c = shape.outlineType != 0 || shape.fillType == kNoFill ? shape.outlineColour : shape.fillColour;
    for (const SubPath& path : shape.curve.subPaths) {
        // A single node makes no line. Skipping it also guarantees that a line in the list has at
        // least two points, which writeDrawingExport relies on.
        if (path.nodes.size() < 2) continue;
        DxfPolyline line;
        line.closed = path.closed ? 1 : 0;
        line.colour = RGB(c.r, c.g, c.b);
        // Millimetres become tenths: 12.5 is written as 125.
        auto put = [&](const Point2& p) { line.points.emplace_back(p.x * 10.0, p.y * 10.0); };
        put(path.nodes[0]);
        for (size_t i = 0; i + 1 < path.nodes.size(); ++i) {
            const Point2& a = path.nodes[i];
            const Point2& b = path.nodes[i + 1];
            // A path may hold fewer segments than steps between its nodes; a default Segment then
            // stands in, so nothing is read past the end.
            const Segment piece = i < path.segments.size() ? path.segments[i] : Segment{};
            // Only the 15 points between the nodes are computed here. The start is already in the
            // line and the end is put below, so both keep their exact coordinates.
            if (piece.curve)
                for (int k = 1; k < kCubicSteps; ++k) {
                    const double t = double(k) / kCubicSteps, u = 1 - t;
                    // The Bernstein weights of a cubic, which add up to 1: halfway, at t = 0.5,
                    // they are 1/8, 3/8, 3/8 and 1/8.
                    const double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
                    put({w0 * a.x + w1 * piece.c1.x + w2 * piece.c2.x + w3 * b.x,
                         w0 * a.y + w1 * piece.c1.y + w2 * piece.c2.y + w3 * b.y});
                }
            put(b);
        }
        lines.push_back(std::move(line));
    }
}

// Writes the drawing as a DXF drawing or an HP-GL plot; false with why.
bool writeDrawingExport(const Document& doc, int32_t filter, const std::string& path, std::string& why) {
    // Farther than a kilometre from the origin is no drawing to plot.
    constexpr double kDrawingFarthest = 1e7;
    std::vector<DxfPolyline> lines;
    for (const ShapePtr& shape : doc.allShapes())
        if (shape) drawingPolylinesOf(*shape, lines, 0);
    if (lines.empty()) {
        why = "the drawing has no shapes to write";
        return false;
    }
    // The bounds start from a real point, which exists because lines is not empty and its lines
    // have points.
    DPoint lo = lines[0].points[0], hi = lo;
    for (const DxfPolyline& line : lines)
        for (const DPoint& p : line.points) {
            // The test asks whether the point is inside and negates that, so a coordinate that is
            // not a number is refused as well. It also keeps the sheet size below within the range
            // of int.
            if (!(std::fabs(p.x) <= kDrawingFarthest && std::fabs(p.y) <= kDrawingFarthest)) {
                why = "the drawing lies too far out to be written";
                return false;
            }
            lo.x = std::min(lo.x, p.x), lo.y = std::min(lo.y, p.y);
            hi.x = std::max(hi.x, p.x), hi.y = std::max(hi.y, p.y);
        }
    std::string text;
    if (filter == kFilterPlt) {
        writeHPGLPlot(text, lines, lo, 0.1);
    } else {
        // A sheet the drawing's size, so that it starts at the sheet's corner.
        double placeX = 0, placeY = 0;
        // The sheet is given in whole millimetres, rounded up so that nothing is cut off: a width
        // of 1234 tenths gives 124.
        writeDXFHeader(text, lo, hi, 1.0, static_cast<int>(std::ceil((hi.x - lo.x) / 10)),
                       static_cast<int>(std::ceil((hi.y - lo.y) / 10)), placeX, placeY);
        for (const DxfPolyline& line : lines) writeDXFPolyline(text, line, 1.0, placeX, placeY);
        writeDXFTrailer(text);
    }
    files::SafeWriter w(path);
    if (!w.write(text) || !w.commit()) {
        why = w.error();
        return false;
    }
    return true;
}

}  // namespace

// The absolute path of a runnable regular file, or "" if there is none. A name with a slash is not
// searched for and must itself be absolute, so "bin/inkscape" gives "".
std::string findOnPath(const std::string& name) {
    if (name.empty()) return "";
    auto runnable = [](const std::string& p) {
        struct stat st {};
        return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(p.c_str(), X_OK) == 0;
    };
    if (name.find('/') != std::string::npos) return name[0] == '/' && runnable(name) ? name : "";
    const char* path = std::getenv("PATH");
    std::string list = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t i = 0;
    // The comparison includes the list's end so that the last entry is handled like the others.
    // For "/a:/b" i takes the values 0 and 3, and then 6 ends the loop.
    while (i <= list.size()) {
        size_t colon = list.find(':', i);
        if (colon == std::string::npos) colon = list.size();
        const std::string dir = list.substr(i, colon - i);
        // Only absolute folders: an empty or relative entry would run what
        // the current folder holds.
        if (!dir.empty() && dir[0] == '/' && runnable(dir + "/" + name)) return dir + "/" + name;
        i = colon + 1;
    }
    return "";
}

// Finding a file is not enough: the program is run once with --version and must finish in time,
// succeed and report an Inkscape of major version 1.
std::optional<std::string> findDrawingProgram(const std::string& configured) {
    const std::string program = findOnPath(configured.empty() ? std::string("inkscape") : configured);
    if (program.empty()) return std::nullopt;
    const auto run = launcher::runProgram(program, {"--version"}, kVersionTimeoutMs, kVersionOutputBytes);
    if (!run.started || run.timedOut || run.exitCode != 0) return std::nullopt;
    if (run.output.find("Inkscape 1.") == std::string::npos) return std::nullopt;
    return program;
}

namespace {
// In the same order as the classes in installDesktopDrawingProgram, which walks both arrays with
// one index.
const char* const kSetupKeys[] = {"SOFTWARE\\Corel\\Setup\\CorelDRAW Graphics Suite 12",
                                  "SOFTWARE\\Corel\\Setup\\CorelDRAW Graphics Suite 13",
                                  "SOFTWARE\\Corel\\Setup\\CorelDRAW Graphics Suite 14"};

// The class id in the registry's form, with upper-case hex digits grouped 8-4-4-4-12 in braces.
std::string classKey(const CLSID& g) {
    char text[64];
    std::snprintf(text, sizeof text, "CLSID\\{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned>(g.Data1), g.Data2, g.Data3, g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3],
                  g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
    return text;
}

// The folder that a setup key names, or "" when the key or value is missing, is not a string or
// does not fit the buffer.
std::string destinationOf(const char* setupKey) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, setupKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return "";
    char buf[4096];
    DWORD type = 0, size = sizeof buf - 1;
    std::string out;
    if (RegQueryValueEx(key, "Destination", nullptr, &type, reinterpret_cast<BYTE*>(buf), &size) == ERROR_SUCCESS &&
        type == REG_SZ) {
        // A registry string need not be stored with its null, so one is added; the size passed to
        // the query left a byte free for it.
        buf[std::min<DWORD>(size, sizeof buf - 1)] = 0;
        out = buf;
    }
    RegCloseKey(key);
    return out;
}

// Without a value name only the key itself is made. The stored size counts the terminating null,
// as REG_SZ data should.
bool createKey(HKEY root, const std::string& name, const char* value = nullptr, const std::string& data = {}) {
    HKEY key = nullptr;
    if (RegCreateKeyEx(root, name.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    bool ok = true;
    if (value)
        ok = RegSetValueEx(key, value, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                           static_cast<DWORD>(data.size() + 1)) == ERROR_SUCCESS;
    RegCloseKey(key);
    return ok;
}
}  // namespace

// Makes the drawing program known to callers that look for it in the registry, and installs the
// server that answers with Inkscape. The folder must be absolute; otherwise the program is not
// even looked for.
bool installDesktopDrawingProgram(const std::string& configured, const std::string& folder) {
    const CLSID* classes[] = {&CLSID_Drawing12, &CLSID_Drawing13, &CLSID_Drawing14};
    const auto program = folder.empty() || folder[0] != '/' ? std::nullopt : findDrawingProgram(configured);
    const std::string link = folder + "/Programs/CorelDRW.EXE";
    if (!program || !makeFolders(folder + "/Programs")) {
        // Takes back what an earlier successful call registered. Only entries whose Destination is
        // this very folder go, so keys that name another folder stay.
        for (int i = 0; i < 3; ++i)
            if (!folder.empty() && destinationOf(kSetupKeys[i]) == folder) {
                platform::registry::removeKey(HKEY_LOCAL_MACHINE, kSetupKeys[i]);
                platform::registry::removeKey(HKEY_CLASSES_ROOT, classKey(*classes[i]));
            }
        platform::record("corel", "installDesktopDrawingProgram", [&] { return configured + "|none"; });
        return false;
    }
    // The link names the program found now; an older link or file goes.
    ::unlink(link.c_str());
    if (::symlink(program->c_str(), link.c_str()) != 0) return false;
    for (int i = 0; i < 3; ++i) {
        createKey(HKEY_CLASSES_ROOT, classKey(*classes[i]));
        createKey(HKEY_LOCAL_MACHINE, kSetupKeys[i], "Destination", folder);
    }
    const std::string found = *program, drawings = folder + "/drawings";
    // The lambda holds its own copies of the paths, so it does not depend on this function's
    // variables when it makes a back end later.
    installServer([found, drawings] { return std::make_unique<InkscapeBackEnd>(found, drawings); });
    platform::record("corel", "installDesktopDrawingProgram", [&] { return configured + "|" + found; });
    return true;
}

InkscapeBackEnd::InkscapeBackEnd(std::string program, std::string folder)
    : program_(std::move(program)), folder_(std::move(folder)) {
    // The process id separates running programs and the counter separates drawings within one: the
    // second drawing of process 4321 gets drawing-4321-2.svg.
    file_ = folder_ + "/drawing-" + std::to_string(::getpid()) + "-" + std::to_string(++drawingCount) + ".svg";
}

namespace {
constexpr UINT_PTR kWatchTimer = 0x1C0D;

// The drawings shown, by the window whose timer watches their file (the
// timers run on the main thread).
std::map<HWND, InkscapeBackEnd*>& watches() {
    static std::map<HWND, InkscapeBackEnd*> shown;
    return shown;
}

void watchTick(HWND window, UINT, UINT_PTR, DWORD) {
    // The window is looked up again at each tick, so a tick that comes after stopWatching finds no
    // entry and touches no back end.
    auto it = watches().find(window);
    if (it != watches().end()) it->second->checkSaved();
}
}  // namespace

// The map holds plain pointers, so a back end must take itself out before it is gone.
InkscapeBackEnd::~InkscapeBackEnd() { stopWatching(); }

void InkscapeBackEnd::stopWatching() {
    if (!watched_) return;
    KillTimer(watched_, kWatchTimer);
    auto it = watches().find(watched_);
    // shown may have given this window's entry to another back end; that entry is not this one's
    // to erase.
    if (it != watches().end() && it->second == this) watches().erase(it);
    watched_ = nullptr;
}

// Runs at each timer tick and tells the application once about a save made in Inkscape. It does
// not read the drawing; refresh does that.
void InkscapeBackEnd::checkSaved() {
    if (!watched_) return;
    const files::FileStamp now = files::stampOf(file_);
    // stamp_ is the state this side knows, and announced_ the one already reported. Without the
    // second test the same save would be posted again every second until refresh ran.
    if (!now.exists || now == stamp_ || now == announced_) return;
    announced_ = now;
    // The watched window may be nested, while the command is meant for the window at the top of
    // its parents.
    HWND top = watched_;
    while (HWND up = GetParent(top)) top = up;
    // The message is posted, not sent, so the tick ends before the application reacts. The
    // registered message number serves as the command's id.
    PostMessage(top, WM_COMMAND, RegisterWindowMessage("FROMCOREL"), 0);
}

// A profile of its own keeps these settings apart from those the person uses when starting
// Inkscape directly.
std::vector<std::string> InkscapeBackEnd::environment() const {
    return {"INKSCAPE_PROFILE_DIR=" + folder_ + "/profile"};
}

void InkscapeBackEnd::prepareProfile() const {
    const std::string profile = folder_ + "/profile";
    if (!makeFolders(profile)) return;
    const std::string prefs = profile + "/preferences.xml";
    // An existing file is left alone, so preferences that Inkscape has stored since the first run
    // are kept.
    if (files::stampOf(prefs).exists) return;
    // No welcome screen, and the arrow keys move a selection by 1 mm.
    files::writeFileSafely(prefs,
                           "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
                           "<inkscape version=\"1\">\n"
                           "  <group id=\"options\">\n"
                           "    <group id=\"boot\" enabled=\"0\" />\n"
                           "    <group id=\"nudgedistance\" value=\"1\" unit=\"mm\" />\n"
                           "  </group>\n"
                           "</inkscape>\n");
}

// Compares with the stamp left by the last writeFile or refresh, so it holds only for changes made
// by others.
bool InkscapeBackEnd::savedOutside() const { return files::stampOf(file_) != stamp_; }

std::wstring InkscapeBackEnd::languageText() {
    // The desktop's language, as two letters at the end.
    const char* lang = std::getenv("LC_ALL");
    // An empty variable counts as unset, and the order is the usual one for locales: LC_ALL, then
    // LC_MESSAGES, then LANG.
    if (!lang || !*lang) lang = std::getenv("LC_MESSAGES");
    if (!lang || !*lang) lang = std::getenv("LANG");
    // "de_DE.UTF-8" gives "de" and in the end "1033 DE". The plain locales are no languages:
    // "C.UTF-8" is cut to "C." and "POSIX" to "PO", and both become "en".
    std::string code = lang && std::strlen(lang) >= 2 ? std::string(lang, 2) : "en";
    if (code == "C." || code == "C" || code == "PO") code = "en";
    std::wstring text = L"1033 ";
    for (char c : code) text += static_cast<wchar_t>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool InkscapeBackEnd::writeFile(const Document& doc) {
    if (!makeFolders(folder_)) {
        error_ = "the drawings' folder cannot be made";
        return false;
    }
    files::SafeWriter w(file_);
    if (!w.write(writeSvg(doc)) || !w.commit()) {
        error_ = w.error();
        return false;
    }
    // Taken right after the commit; without it this side's own write would look like a save made
    // in Inkscape.
    stamp_ = files::stampOf(file_);
    return true;
}

void InkscapeBackEnd::created(Document& doc) {
    error_.clear();
    writeFile(doc);
}

void InkscapeBackEnd::refresh(Document& doc) {
    if (!savedOutside()) return;
    // The stamp is taken before the file is read. A save that lands during the reading then
    // differs from it and is picked up by the next refresh.
    const files::FileStamp now = files::stampOf(file_);
    std::string why;
    if (readSvgFile(file_, doc, why)) {
        error_.clear();
    } else {
        // The drawing stays as it was; the same file is not tried again.
        error_ = why;
    }
    stamp_ = now;
}

// Writes the document over the file, so a save made in Inkscape must have been taken in by refresh
// before the document is changed.
void InkscapeBackEnd::changed(Document& doc) {
    error_.clear();
    writeFile(doc);
}

// Opens the drawing in Inkscape and starts watching its file. A file that exists is not rewritten,
// so what it holds is what Inkscape shows.
void InkscapeBackEnd::shown(Document& doc, HWND window) {
    if (!files::stampOf(file_).exists && !writeFile(doc)) return;
    // Must come before the start, since Inkscape reads its preferences as it starts.
    prepareProfile();
    launcher::spawnWithArguments(program_, {file_}, folder_, environment());
    // Showing the drawing again in the same window keeps the running timer; a different window
    // first ends the old watch.
    if (window && window != watched_) {
        stopWatching();
        watched_ = window;
        watches()[window] = this;
        SetTimer(window, kWatchTimer, 1000, &watchTick);
    }
}

void InkscapeBackEnd::closed(Document&) {
    stopWatching();
    // The person's Inkscape stays; only the drawing's file goes.
    if (!savedOutside()) ::unlink(file_.c_str());
}

// Runs Inkscape to its end with the private profile and puts the reason for a failure into error_.
// The checks go in this order because an exit code means something only for a program that started
// and finished.
bool InkscapeBackEnd::runInkscape(const std::vector<std::string>& arguments) {
    prepareProfile();
    const auto run = launcher::runProgram(program_, arguments, kExportTimeoutMs, 64 * 1024, environment());
    if (!run.started) {
        error_ = "Inkscape cannot be started";
        return false;
    }
    if (run.timedOut) {
        error_ = "Inkscape did not finish within a minute";
        return false;
    }
    if (run.exitCode != 0) {
        // Only the first 500 bytes of what the program printed go into the message.
        error_ = "Inkscape failed: " + run.output.substr(0, 500);
        return false;
    }
    return true;
}

// Writes the document to the drawing file first, because Inkscape exports from that file and not
// from memory. On failure no file is left at out.
bool InkscapeBackEnd::exportTo(const Document& doc, const std::string& type, const std::string& out) {
    if (!writeFile(doc)) return false;
    ::unlink(out.c_str());
    const bool ok = runInkscape(
        {"--export-type=" + type, "--export-area-drawing", "--export-overwrite", "--export-filename=" + out, file_});
    struct stat st {};
    // A successful exit code is not proof of an export. As the old output was removed before the
    // run, a non-empty file here must come from this run.
    if (ok && (::stat(out.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0)) {
        error_ = "Inkscape wrote no file";
        ::unlink(out.c_str());
        return false;
    }
    if (!ok) ::unlink(out.c_str());
    return ok;
}

// Saves to the path in the format of the filter. Refused formats return before the target is
// touched, and SVG, DXF and plots are written without running Inkscape.
HRESULT InkscapeBackEnd::save(Document& doc, const std::wstring& widePath, int32_t filter) {
    error_.clear();
    const std::string path = files::hostPath(wideToUtf8(widePath));
    const std::string ext = extensionOf(path);
    // With no filter chosen, a name such as "plan.svg" still selects SVG.
    if (filter == 0 && ext == ".svg") filter = kFilterSvg;
    platform::record("corel", "save", [&] { return path + "|" + std::to_string(filter); });
    if (filter == kFilterCdr || filter == kFilterAi) {
        error_ = "Inkscape cannot write CorelDRAW (.cdr) or Adobe Illustrator (.ai) files";
        return kFailed;
    }
    if (filter == kFilterSvg) {
        files::SafeWriter w(path);
        if (!w.write(writeSvg(doc)) || !w.commit()) {
            error_ = w.error();
            return kFailed;
        }
        return S_OK;
    }
    if (filter == kFilterDxf || filter == kFilterPlt)
        return writeDrawingExport(doc, filter, path, error_) ? S_OK : kFailed;
    // Inkscape is asked for a PNG for all four picture formats; BMP, JPG and GIF are made from it
    // further down.
    const char* type = filter == kFilterWmf   ? "wmf"
                       : filter == kFilterEmf ? "emf"
                       : (filter == kFilterPng || filter == kFilterBmp || filter == kFilterJpg || filter == kFilterGif)
                           ? "png"
                           : nullptr;
    if (!type) {
        error_ = "unknown file type";
        return kFailed;
    }
    if (!makeFolders(folder_)) {
        error_ = "the drawings' folder cannot be made";
        return kFailed;
    }
    // Inkscape writes into the private folder; the target changes only
    // once the whole file is there.
    const std::string temp = file_ + ".export." + type;
    // For a picture the file is named like drawing-4321-2.svg.export.png. exportTo removes it
    // itself when it fails, so returning here leaves nothing behind.
    if (!exportTo(doc, type, temp)) return kFailed;
    bool ok = true;
    if (filter == kFilterBmp || filter == kFilterJpg || filter == kFilterGif) {
        imaging::Image picture;
        if (!imaging::loadImageFile(temp, picture)) {
            error_ = "the exported picture cannot be read";
            ok = false;
        } else if (filter == kFilterGif) {
            std::string bytes;
            // The GIF is built in memory first, so a picture that cannot be converted never
            // reaches the target.
            ok = writeGif(picture, bytes);
            if (!ok) error_ = "the GIF cannot be made";
            if (ok) {
                files::SafeWriter w(path);
                ok = w.write(bytes) && w.commit();
                if (!ok) error_ = w.error();
            }
        } else {
            // The picture's kind goes by the chosen name's extension; a name
            // with another one is written under a name that has the right one.
            const std::string want = filter == kFilterBmp ? ".bmp" : ".jpg";
            const std::string staged = temp + want;
            // The copy runs only after the picture was saved, so a half-made staged file is not
            // carried to the target.
            ok = imaging::saveImageFile(staged, picture) == imaging::SaveImageResult::Saved &&
                 copyWhole(staged, path, error_);
            // copyWhole leaves its own reason; an empty text means that saving the staged picture
            // failed.
            if (!ok && error_.empty()) error_ = "the picture cannot be written";
            ::unlink(staged.c_str());
        }
    } else {
        // PNG, WMF and EMF are already in the wanted format and are copied as they are.
        ok = copyWhole(temp, path, error_);
    }
    ::unlink(temp.c_str());
    return ok ? S_OK : kFailed;
}

// Lets Inkscape turn the file into plain SVG, reads that and adds its shapes to the layer. The
// document's shapes and selection change only once the reading has succeeded.
HRESULT InkscapeBackEnd::import(Document& doc, Layer& layer, const std::wstring& widePath) {
    error_.clear();
    const std::string path = files::hostPath(wideToUtf8(widePath));
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        error_ = "the file is missing or no regular file";
        return kFailed;
    }
    if (!makeFolders(folder_)) {
        error_ = "the drawings' folder cannot be made";
        return kFailed;
    }
    const std::string plain = file_ + ".import.svg";
    ::unlink(plain.c_str());
    if (!runInkscape({"--export-plain-svg", "--export-overwrite", "--export-filename=" + plain, path})) {
        ::unlink(plain.c_str());
        return kFailed;
    }
    // Read into a document of its own, so that a failure halfway leaves the person's drawing
    // alone.
    Document read;
    std::string why;
    const bool ok = readSvgFile(plain, read, why);
    ::unlink(plain.c_str());
    if (!ok) {
        error_ = why;
        return kFailed;
    }
    // Every shape comes in under a new identifier, as the drawing's own.
    std::function<void(Shape&)> renumber = [&](Shape& s) {
        // A group takes its number before its members: with nextStaticId at 12, a group of two
        // becomes 12, its members 13 and 14, and the next shape 15.
        s.staticId = doc.nextStaticId++;
        for (auto& m : s.members)
            if (m) renumber(*m);
    };
    // The selection ends up holding just the imported top-level shapes.
    doc.selection.clear();
    // The layers of the imported file are not kept; their shapes all join the given layer in
    // order.
    for (const auto& l : read.layers)
        for (const auto& s : l->shapes) {
            renumber(*s);
            // Data fields come along with the shapes, and the hasField test keeps a field from
            // being added twice. A file without shapes adds no fields.
            for (const auto& field : read.dataFields)
                if (!doc.hasField(field)) doc.dataFields.push_back(field);
            // The layer and the selection refer to the same shape, not to two copies.
            layer.shapes.push_back(s);
            doc.selection.push_back(s);
        }
    return S_OK;
}

}  // namespace platform::corel
