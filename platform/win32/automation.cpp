/*
 * Answers modal questions from queued scripts, keeps the simulated keys, cursor and screen
 * metrics, pumps messages, and turns a window's picture into a PNG or pixel values. Message boxes,
 * pop-up menus and modal dialogs each have a queue used from the front and a record of what was
 * shown, so a script must be queued before its modal opens. Message boxes share one mutex with the
 * input state; menus and dialogs have guarded states of their own. For a picture,
 * renderWindowToPng first paints the window tree and then reads the top-level window's backing
 * surface; pixelAt and clientPixels read that surface without painting.
 */
#include "win32/automation.h"
#include "core/platform.h"
#include "win32/controls.h"
#include "win32/controlstyles.h"
#include "win32/cursors.h"
#include "win32/dialog.h"
#include "win32/filedialog.h"
#include "win32/internal.h"
#include <algorithm>
#include <cairo.h>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <png.h>
#include <set>
#include <vector>

namespace platform::automation {
namespace {
// One waiting answer. 'match' is looked for as a substring of the caption or the text, and
// 'answer' is already in the encoding of the kit that will ask.
struct AutomationScript {
    std::string match;
    int answer;
};
// The state behind one mutex, reached through st(). The mutex is a plain std::mutex, so a function
// that holds it must not call another one here that locks it too.
struct Input {
    std::deque<AutomationScript> boxes;
    std::vector<ShownMessageBox> shown;
    std::set<int> keysDown;
    POINT cursor{0, 0};
    HCURSOR cursorShape = nullptr;  // the current cursor
    ScreenMetrics metrics;
    bool strict = true;
};
using AutomationState = platform::Guarded<Input>;
AutomationState& st() { return platform::processState<AutomationState>(); }
}  // namespace

// The base class is initialised before the members, so the message is put together while k, c and
// t still hold their text; only afterwards are they moved into the fields. Kit "menu" with an
// empty caption gives: unscripted modal [menu] "": followed by the text.
UnscriptedModal::UnscriptedModal(std::string k, std::string c, std::string t)
    : std::runtime_error("unscripted modal [" + k + "] \"" + c + "\": " + t),
      kit(std::move(k)),
      caption(std::move(c)),
      text(std::move(t)) {}

void expectMessageBox(std::string match, int answer) {
    std::lock_guard<std::mutex> g(st().m);
    st().boxes.push_back(AutomationScript{std::move(match), answer});
}

namespace {
// The in-house window library numbers the answers of its boxes itself; every
// other kit answers with the Windows button ids.
struct KitAnswer {
    int id;
    int kestrow;
};
constexpr KitAnswer kKestrowAnswers[] = {{IDOK, 0}, {IDCANCEL, 1}, {IDYES, 2}, {IDNO, 3}};

// Translates a Windows button id into the kit's own number: for "kestrow" IDYES becomes 2, while
// an id outside the table, such as IDRETRY, passes through unchanged. Scripted answers do not come
// through here, as they are written in the kit's encoding from the start.
int answerInKit(const std::string& kit, int id) {
    if (kit != "kestrow") return id;
    for (const KitAnswer& a : kKestrowAnswers)
        if (a.id == id) return a.kestrow;
    return id;
}
}  // namespace

// Tries the front script, then a window on the display, then strict mode's exception, then
// standard error. The first block ends before the box is run because strictModals takes the same
// mutex, and because a box on screen may wait for a person while other code needs the state.
int takeMessageBox(const std::string& kit, const std::string& caption, const std::string& text, UINT type, HWND owner) {
    {
        std::lock_guard<std::mutex> g(st().m);
        auto& q = st().boxes;
        // Scripts are used in order: only the first waiting one may answer.
        if (!q.empty() && (q.front().match.empty() || caption.find(q.front().match) != std::string::npos ||
                           text.find(q.front().match) != std::string::npos)) {
            // The script is removed and the box recorded under one lock, so the queue and the
            // record stay in step. A front script that does not match stays where it is and also
            // holds back the ones behind it.
            int a = q.front().answer;
            q.pop_front();
            st().shown.push_back(ShownMessageBox{kit, caption, text, type, a});
            return a;
        }
    }
    int id = 0;
    // A display that is broken counts as none, so the question goes on to the strict check instead
    // of to a window that could not be answered.
    if (auto shown = win32impl::display(); shown && !shown->isBroken())
        id = win32impl::runMessageBoxWindow(owner, caption, text, type);
    else if (strictModals())
        throw UnscriptedModal(kit, caption, text);
    else
        id = win32impl::answerOnStandardError(caption, text, type);
    // From here on the answer is in the kit's numbers, both in the record and for the caller. A
    // box that ended in UnscriptedModal never gets this far and is not recorded.
    int a = answerInKit(kit, id);
    std::lock_guard<std::mutex> g(st().m);
    st().shown.push_back(ShownMessageBox{kit, caption, text, type, a});
    return a;
}

void setStrictModals(bool strict) {
    std::lock_guard<std::mutex> g(st().m);
    st().strict = strict;
}

bool strictModals() {
    std::lock_guard<std::mutex> g(st().m);
    return st().strict;
}

// Refers to the live list, not a copy: a later box adds to it and may move its elements, so keep
// no iterator or element reference across one.
const std::vector<ShownMessageBox>& shownMessageBoxes() { return st().shown; }

// Lists the waiting scripts without using them up; an empty 'match' shows as "message box: " with
// nothing after it.
std::vector<std::string> unusedScripts() {
    std::lock_guard<std::mutex> g(st().m);
    std::vector<std::string> r;
    for (auto& s : st().boxes) r.push_back("message box: " + s.match);
    return r;
}

// The keys form a set, so pressing a key twice still needs one release, and releasing a key that
// is not down does nothing.
void setKeyDown(int vk, bool down) {
    std::lock_guard<std::mutex> g(st().m);
    if (down)
        st().keysDown.insert(vk);
    else
        st().keysDown.erase(vk);
}

bool isKeyDown(int vk) {
    std::lock_guard<std::mutex> g(st().m);
    return st().keysDown.count(vk) != 0;
}

void setCursorPos(int x, int y) {
    std::lock_guard<std::mutex> g(st().m);
    st().cursor = POINT{x, y};
}

ScreenMetrics& screenMetrics() { return st().metrics; }

int pumpMessages() {
    // Bounded, so that a handler that posts itself again cannot hang a test.
    constexpr int kMaxDispatch = 100000;
    int n = 0;
    MSG m;
    while (n < kMaxDispatch && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (m.message == WM_QUIT) {
            // The quit message was taken off the queue by PeekMessage, so it is posted again for
            // the loop that encloses this one. Leaving the loop at once matters: going on would
            // fetch the same quit message over and over. It is not counted in the result.
            PostQuitMessage(static_cast<int>(m.wParam));
            break;
        }
        TranslateMessage(&m);
        DispatchMessage(&m);
        ++n;
    }
    return n;
}

namespace {
// The caption a window manager puts above a top-level window: its title,
// bold and white on the active caption's colour, drawn into the top
// 'height' rows of the image.
void drawCaption(HWND top, cairo_surface_t* out, int width, int height) {
    // The caption is drawn with GDI calls into a bitmap of its own, so that it gets the same fonts
    // and text rules as the windows, and is then copied pixel by pixel into the cairo image.
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP strip = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    HGDIOBJ oldBitmap = SelectObject(mem, strip);
    RECT all{0, 0, width, height};
    HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT));
    FillRect(mem, &all, face);
    DeleteObject(face);
    NONCLIENTMETRICS m{};
    SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof m, &m, 0);
    HFONT font = CreateFontIndirect(&m.lfCaptionFont);
    HGDIOBJ oldFont = SelectObject(mem, font);
    SetBkMode(mem, TRANSPARENT);
    SetTextColor(mem, GetSysColor(COLOR_HIGHLIGHTTEXT));
    char title[256] = {};
    GetWindowText(top, title, sizeof title);
    // Six pixels stay free on the left and right; a title too long for the rest is cut with an
    // ellipsis.
    RECT text{6, 0, width - 6, height};
    DrawText(mem, title, -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    // Cairo asks for a flush before its pixels are touched directly and for a mark_dirty
    // afterwards, else it may work with stale contents.
    cairo_surface_flush(out);
    unsigned char* data = cairo_image_surface_get_data(out);
    const int stride = cairo_image_surface_get_stride(out);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            COLORREF c = GetPixel(mem, x, y);
            // A COLORREF holds red in its lowest byte, the image holds blue there, so the channels
            // are swapped: 0x00112233 (red 0x33, green 0x22, blue 0x11) becomes 0xFF332211.
            row[x] = 0xFF000000u | (uint32_t{GetRValue(c)} << 16) | (uint32_t{GetGValue(c)} << 8) | GetBValue(c);
        }
    }
    cairo_surface_mark_dirty(out);
    // The old font and bitmap go back into the context first, because GDI objects should not be
    // deleted while they are selected.
    SelectObject(mem, oldFont);
    DeleteObject(font);
    SelectObject(mem, oldBitmap);
    DeleteObject(strip);
    DeleteDC(mem);
}

// Paints a window before its children, so that a child's picture lands on top of its parent's. A
// window that is not visible ends the descent, and its children are not visited. With onlyInvalid
// a window that is up to date is skipped, but its children are still looked at.
void automationPaintTree(HWND h, bool onlyInvalid) {
    if (!IsWindowVisible(h)) return;
    bool stale = true;
    if (onlyInvalid) {
        // The lock covers just the reading of the flags; it is released before WM_PAINT is sent,
        // so the window's own code does not run under it.
        std::lock_guard<std::recursive_mutex> g(win32impl::lock());
        if (auto w = win32impl::find(h)) stale = w->needsPaint || !w->paintedOnce;
    }
    if (stale) {
        InvalidateRect(h, nullptr, TRUE);
        SendMessage(h, WM_PAINT, 0, 0);
    }
    // Clears the mark even when the window's paint handler has not done so; otherwise a later
    // onlyInvalid pass would take the window for stale and paint it again.
    if (auto w = win32impl::find(h)) w->needsPaint = false;
    // The list of children is copied under the lock, since a paint handler may create or destroy
    // windows while the loop below runs.
    std::vector<HWND> kids;
    {
        std::lock_guard<std::recursive_mutex> g(win32impl::lock());
        if (auto w = win32impl::find(h)) kids = w->children;
    }
    for (auto k : kids) automationPaintTree(k, onlyInvalid);
}
}  // namespace

namespace {
// A picture of the window as a PNG written at zlib's fastest level: a
// headless start is timed to its picture, and the default level spends
// most of that time squeezing a few more bytes out of flat colour. The
// picture goes to a file beside the path first and is renamed over it,
// so that one who waits for the path never reads half a picture.
using SnapshotRow = std::function<void(int y, png_byte* rgb)>;

// The rows through libpng, which reports its failures by a long jump back
// here.
bool encodeSnapshotRows(png_structp png, png_infop info, FILE* f, int width, int height, const SnapshotRow& rowAt,
                        std::vector<png_byte>& row) {
    // setjmp gives 0 on the first pass; a libpng failure further down returns here with another
    // value and ends in false. The row buffer belongs to the caller, so the jump passes over no
    // local object that would need its destructor.
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, f);
    png_set_compression_level(png, 1);
    // The Sub filter stores the difference from the pixel to the left, so a run of one colour
    // turns into zeros, which pack well even at the fastest level.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        rowAt(y, row.data());
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    return true;
}

bool writeSnapshotPng(int width, int height, const SnapshotRow& rowAt, const std::string& path) {
    const std::string part = path + ".part";
    FILE* f = std::fopen(part.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Three bytes for each pixel, without padding; the same buffer serves for row after row.
    std::vector<png_byte> row(size_t(width) * 3);
    bool ok = png && info && encodeSnapshotRows(png, info, f, width, height, rowAt, row);
    // Runs after success and failure alike; a null stands in for whichever structure could not be
    // created.
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    // fclose stands first so that the file is closed even when encoding failed. Its result counts
    // as well, because buffered data may fail to reach the disk only at this point.
    ok = std::fclose(f) == 0 && ok;
    if (ok && std::rename(part.c_str(), path.c_str()) == 0) return true;
    // Reached when encoding, closing or renaming failed: the partial file goes, and a picture
    // already at 'path' is left as it was.
    std::remove(part.c_str());
    return false;
}

// One row of 0x00RRGGBB pixels (black where the source has none) as RGB.
void snapshotRgb(const unsigned char* source, int sourceWidth, int from, int width, png_byte* rgb) {
    const auto* px = reinterpret_cast<const uint32_t*>(source);
    for (int x = 0; x < width; ++x) {
        // 'from' may be negative or reach past the source. With from = -2, width = 5 and
        // sourceWidth = 2, x = 0 and 1 are black, x = 2 and 3 take source pixels 0 and 1, and x =
        // 4 is black again.
        const int sx = x + from;
        const uint32_t c = source && sx >= 0 && sx < sourceWidth ? px[sx] : 0;
        rgb[size_t(x) * 3] = png_byte(c >> 16);
        rgb[size_t(x) * 3 + 1] = png_byte(c >> 8);
        rgb[size_t(x) * 3 + 2] = png_byte(c);
    }
}
}  // namespace

bool renderWindowToPng(HWND hwnd, const std::string& path, bool whatIsShown) {
    if (!IsWindow(hwnd)) return false;
    HWND top = win32impl::topLevelOf(hwnd);
    bool wasVisible = IsWindowVisible(hwnd);
    // A hidden window is rendered as it would look when shown.
    auto w = win32impl::find(hwnd);
    DWORD oldStyle = w->style;
    // automationPaintTree returns at once for a window that is not visible, so the style bit is
    // set for the time of the painting and the old style is put back afterwards. Only this
    // window's bit changes: hidden children stay out of the picture.
    w->style |= WS_VISIBLE;
    if (top != hwnd)
        if (auto tw = win32impl::find(top)) (void)tw;
    // Only a window that was visible already may keep its present picture; one that was hidden is
    // painted in full whatever whatIsShown says.
    automationPaintTree(hwnd, whatIsShown && wasVisible);
    w->style = oldStyle;
    (void)wasVisible;
    // The pixels belong to the top-level window; a child has no surface of its own and is found in
    // it by its offset.
    cairo_surface_t* back = win32impl::backingSurface(top);
    if (!back) return false;
    // A top-level window is rendered whole, its menu bar included; a child
    // window by its client area.
    RECT r;
    POINT o{0, 0};
    if (hwnd == top) {
        GetWindowRect(hwnd, &r);
        r = RECT{0, 0, r.right - r.left, r.bottom - r.top};
    } else {
        GetClientRect(hwnd, &r);
        o = win32impl::offsetInTopLevel(hwnd);
    }
    // A PNG cannot have a width or height of 0, so an empty window gives one pixel in that
    // direction.
    int wdt = std::max<LONG>(1, r.right), hgt = std::max<LONG>(1, r.bottom);
    // A top-level window with a caption shows it above its menu bar, as a
    // desktop does.
    const int caption =
        hwnd == top && (GetWindowLong(top, GWL_STYLE) & WS_CAPTION) == WS_CAPTION ? GetSystemMetrics(SM_CYCAPTION) : 0;
    // The rows are read from the window's own picture as they are written
    // (what lies outside it is black), the caption from a strip of its own.
    cairo_surface_t* strip = caption ? cairo_image_surface_create(CAIRO_FORMAT_RGB24, wdt, caption) : nullptr;
    // WS_CAPTION is made of two style bits, and both must be set for a strip to exist; a window
    // with just a border has none, and 'caption' is then 0.
    if (strip) drawCaption(top, strip, wdt, caption);
    cairo_surface_flush(back);
    const unsigned char* backData = cairo_image_surface_get_data(back);
    const int backWidth = cairo_image_surface_get_width(back), backHeight = cairo_image_surface_get_height(back);
    const int backStride = cairo_image_surface_get_stride(back);
    const unsigned char* stripData = strip ? cairo_image_surface_get_data(strip) : nullptr;
    const int stripStride = strip ? cairo_image_surface_get_stride(strip) : 0;
    bool ok = writeSnapshotPng(
        wdt, hgt + caption,
        [&](int y, png_byte* rgb) {
            if (y < caption) {
                snapshotRgb(stripData + size_t(y) * size_t(stripStride), wdt, 0, wdt, rgb);
                return;
            }
            // Turns an image row into a surface row. For a top-level window with a caption of 20
            // rows, image row 25 is surface row 5; for a child lying 40 rows down, which has no
            // caption, image row 5 is surface row 45.
            const int by = y - caption + o.y;
            const bool inside = backData && by >= 0 && by < backHeight;
            snapshotRgb(inside ? backData + size_t(by) * size_t(backStride) : nullptr, backWidth, o.x, wdt, rgb);
        },
        path);
    // Only the strip was created here; the backing surface stays with its window and must not be
    // destroyed.
    if (strip) cairo_surface_destroy(strip);
    return ok;
}

// Reads what was last drawn and paints nothing itself. The point is in the window's client
// coordinates and is moved by its offset in the top-level window. A point outside the surface, or
// a missing surface, gives 0, which looks the same as a black pixel.
uint32_t pixelAt(HWND hwnd, int x, int y) {
    HWND top = win32impl::topLevelOf(hwnd);
    cairo_surface_t* back = win32impl::backingSurface(top);
    if (!back) return 0;
    POINT o = win32impl::offsetInTopLevel(hwnd);
    x += o.x;
    y += o.y;
    cairo_surface_flush(back);
    int w = cairo_image_surface_get_width(back), h = cairo_image_surface_get_height(back);
    if (x < 0 || y < 0 || x >= w || y >= h) return 0;
    auto* row =
        reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(back) + y * cairo_image_surface_get_stride(back));
    return row[x] & 0x00FFFFFF;
}

// The result is empty when the window has no client area; otherwise it holds width times height
// values, with 0 wherever the surface is missing or does not reach. Pixel (3, 2) of a window 10
// wide is element 2 * 10 + 3 = 23.
std::vector<uint32_t> clientPixels(HWND hwnd) {
    RECT r{};
    if (!GetClientRect(hwnd, &r) || r.right <= 0 || r.bottom <= 0) return {};
    std::vector<uint32_t> out(size_t(r.right) * size_t(r.bottom), 0);
    cairo_surface_t* back = win32impl::backingSurface(win32impl::topLevelOf(hwnd));
    if (!back) return out;
    const POINT o = win32impl::offsetInTopLevel(hwnd);
    cairo_surface_flush(back);
    const int w = cairo_image_surface_get_width(back), h = cairo_image_surface_get_height(back);
    const unsigned char* data = cairo_image_surface_get_data(back);
    const int stride = cairo_image_surface_get_stride(back);
    for (int y = 0; y < r.bottom; ++y) {
        const int by = y + o.y;
        if (by < 0 || by >= h) continue;
        const auto* row = reinterpret_cast<const uint32_t*>(data + by * stride);
        for (int x = 0; x < r.right; ++x) {
            const int bx = x + o.x;
            if (bx >= 0 && bx < w) out[size_t(y) * size_t(r.right) + size_t(x)] = row[bx] & 0x00FFFFFF;
        }
    }
    return out;
}

// An unset variable and an empty one give the same empty path, so a caller has one case to test.
std::string headlessSnapshotPath() {
    const char* v = std::getenv("PLATFORM_SNAPSHOT");
    return v ? std::string(v) : std::string();
}

}  // namespace platform::automation

// Answers from the stored position, not from the display: it is whatever setCursorPos or
// SetCursorPos put there last.
BOOL GetCursorPos(POINT* p) {
    if (!p) return FALSE;
    std::lock_guard<std::mutex> g(platform::automation::st().m);
    *p = platform::automation::st().cursor;
    return TRUE;
}

// Unlike automation::setCursorPos, which changes only the stored position, this also records the
// call and moves the pointer of an open display.
BOOL SetCursorPos(int x, int y) {
    platform::automation::setCursorPos(x, y);
    platform::record("win32", "SetCursorPos", [&] { return std::to_string(x) + "," + std::to_string(y); });
    if (auto shown = win32impl::display()) shown->warpPointer(x, y);
    return TRUE;
}

HCURSOR SetCursor(HCURSOR c) {
    HCURSOR old;
    {
        // The swap of old and new shape happens under one lock, so two callers cannot both get the
        // same previous cursor. The lock ends before the call is recorded and the display is told.
        auto& s = platform::automation::st();
        std::lock_guard<std::mutex> g(s.m);
        old = s.cursorShape;
        s.cursorShape = c;
    }
    platform::record("win32", "SetCursor", [&] { return std::to_string(reinterpret_cast<uintptr_t>(c)); });
    if (auto shown = win32impl::display()) shown->setCursor(c);
    return old;
}

HCURSOR GetCursor() {
    auto& s = platform::automation::st();
    std::lock_guard<std::mutex> g(s.m);
    return s.cursorShape;
}

// ---- pop-up menus ----
namespace platform::automation {
namespace {
// The choices still to be given and the menus already tracked, under a mutex separate from that of
// the message boxes.
struct MenuAnswers {
    std::deque<int> answers;
    std::vector<TrackedMenu> tracked;
};
using MenuScripts = platform::Guarded<MenuAnswers>;
MenuScripts& automationMenus() { return platform::processState<MenuScripts>(); }

// Searches depth first. An entry that opens a submenu is never matched by its own id, only through
// its items; separators and items that are greyed or disabled do not count.
bool hasEnabledItem(const std::vector<TrackedMenuItem>& items, UINT id) {
    for (auto& it : items) {
        if (it.popup) {
            if (hasEnabledItem(it.submenu, id)) return true;
        } else if (!it.separator && it.id == id && !(it.flags & (MF_GRAYED | MF_DISABLED))) {
            return true;
        }
    }
    return false;
}
}  // namespace

void expectPopupMenu(int command) {
    std::lock_guard<std::mutex> g(automationMenus().m);
    automationMenus().answers.push_back(command);
}

int takePopupMenu(TrackedMenu menu) {
    std::lock_guard<std::mutex> g(automationMenus().m);
    int answer = 0;
    if (!automationMenus().answers.empty()) {
        answer = automationMenus().answers.front();
        automationMenus().answers.pop_front();
    }
    // The menu is recorded and its script used up before the check, so a menu that fails with
    // UnscriptedModal can still be found in the record with the command that was asked for. The
    // answer 0 needs no item and skips the check.
    menu.answer = answer;
    automationMenus().tracked.push_back(menu);
    if (answer != 0 && !hasEnabledItem(menu.items, static_cast<UINT>(answer)))
        throw UnscriptedModal("menu", "", "no enabled item with command " + std::to_string(answer));
    return answer;
}

bool hasPopupMenuScript() {
    std::lock_guard<std::mutex> g(automationMenus().m);
    return !automationMenus().answers.empty();
}

const std::vector<TrackedMenu>& trackedMenus() { return automationMenus().tracked; }

// Points into the vector itself; the next tracked menu may move the elements, so read what is
// needed before another menu opens.
const TrackedMenu* lastTrackedMenu() {
    std::lock_guard<std::mutex> g(automationMenus().m);
    return automationMenus().tracked.empty() ? nullptr : &automationMenus().tracked.back();
}

std::vector<std::string> unusedPopupMenuScripts() {
    std::lock_guard<std::mutex> g(automationMenus().m);
    std::vector<std::string> r;
    for (int a : automationMenus().answers) r.push_back("popup menu: " + std::to_string(a));
    return r;
}

}  // namespace platform::automation

namespace {
// A test that leaves a scripted answer unused fails.
const bool unusedScriptChecks = [] {
    // Registered while this file's static objects are initialised, before any test can queue a
    // script through main. A leftover menu choice of 5 is reported as "unused script: popup menu:
    // 5".
    platform::onTestEnd([] {
        std::vector<std::string> r;
        for (auto* list : {platform::automation::unusedScripts, platform::automation::unusedPopupMenuScripts,
                           platform::automation::unusedFileDialogScripts, platform::automation::unusedDialogScripts})
            for (auto& s : list()) r.push_back("unused script: " + s);
        return r;
    });
    return true;
}();
}  // namespace

// ---- modal dialogs ----
namespace platform::automation {
namespace {
// Here 'name' has to equal one of the dialog's names in full, unlike the substring match of the
// message boxes.
struct DialogScript {
    std::string name;
    std::function<void(ModalDialog&)> handler;
};
struct Dialogs {
    std::deque<DialogScript> scripts;
    std::vector<ShownDialog> shown;
};
using DialogScripts = platform::Guarded<Dialogs>;
DialogScripts& dialogs() { return platform::processState<DialogScripts>(); }

// GetWindowText also writes a terminating zero, so the buffer has one character more than the text
// and is cut back afterwards: "Open" needs 5 and ends as a string of 4.
std::string windowText(HWND h) {
    int n = GetWindowTextLength(h);
    std::string s(static_cast<size_t>(n) + 1, '\0');
    GetWindowText(h, s.data(), n + 1);
    s.resize(static_cast<size_t>(n));
    return s;
}
}  // namespace

std::string ModalDialog::caption() const { return windowText(hwnd_); }
// The dialog's own controls come first, so an id used both there and on a page means the dialog's.
// The other methods find their control through this one and therefore reach a sheet's page too.
HWND ModalDialog::item(int id) const {
    if (HWND c = GetDlgItem(hwnd_, id)) return c;
    // A control of the page a sheet shows (a visible child dialog).
    for (HWND page = GetWindow(hwnd_, GW_CHILD); page; page = GetWindow(page, GW_HWNDNEXT)) {
        auto w = win32impl::find(page);
        if (w && w->isDialog && IsWindowVisible(page))
            if (HWND c = GetDlgItem(page, id)) return c;
    }
    return nullptr;
}
// A missing control gives an empty string, the same as a control without text; use item() to tell
// them apart.
std::string ModalDialog::text(int id) const {
    HWND c = item(id);
    return c ? windowText(c) : std::string();
}
void ModalDialog::setText(int id, const std::string& text) {
    if (HWND c = item(id)) SetWindowText(c, text.c_str());
}
void ModalDialog::type(int id, const std::string& text) {
    HWND c = item(id);
    if (!c) return;
    SetFocus(c);
    // Selects the whole text, then deletes it with a backspace, so that typing an empty string
    // empties the control. The backspace is left out when there is nothing to delete, which spares
    // the control a needless key.
    SendMessage(c, EM_SETSEL, 0, -1);
    if (SendMessage(c, WM_GETTEXTLENGTH, 0, 0) > 0) SendMessage(c, WM_CHAR, '\b', 0);
    // The cast through unsigned char keeps bytes above 127 in the range 128 to 255; a signed char
    // such as 0xE4 would otherwise be widened into a huge WPARAM.
    for (char ch : text) SendMessage(c, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(ch)), 0);
}
void ModalDialog::click(int id) {
    if (HWND c = item(id)) SendMessage(c, BM_CLICK, 0, 0);
}
// 0 stands for an unchecked button as well as for a missing control.
int ModalDialog::check(int id) const {
    HWND c = item(id);
    return c ? static_cast<int>(SendMessage(c, BM_GETCHECK, 0, 0)) : 0;
}
bool ModalDialog::select(int id, int index) {
    HWND c = item(id);
    if (!c || SendMessage(c, CB_SETCURSEL, static_cast<WPARAM>(index), 0) == CB_ERR) return false;
    // CB_SETCURSEL does not notify the parent, so the message a user's choice would cause is sent
    // by hand. It goes to the control's own parent, which is the page and not the dialog when the
    // combo box lies on a property sheet.
    SendMessage(GetParent(c), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(c));
    return true;
}
bool ModalDialog::select(int id, const std::string& text) {
    HWND c = item(id);
    if (!c) return false;
    // A start index of -1 searches from the first entry. The hit is then chosen through the index
    // version, so the parent is notified in the same way.
    LRESULT i = SendMessage(c, CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
    return i != CB_ERR && select(id, static_cast<int>(i));
}
int ModalDialog::selection(int id) const {
    HWND c = item(id);
    return c ? static_cast<int>(SendMessage(c, CB_GETCURSEL, 0, 0)) : -1;
}
void ModalDialog::focus(int id) {
    if (HWND c = item(id)) SetFocus(c);
}
void ModalDialog::end(INT_PTR result) { EndDialog(hwnd_, result); }
// A dialog whose window no longer exists counts as ended too.
bool ModalDialog::ended() const {
    auto w = win32impl::find(hwnd_);
    return !w || w->dlgEnded;
}

void expectDialog(std::string templateOrClass, std::function<void(ModalDialog&)> handler) {
    std::lock_guard<std::mutex> g(dialogs().m);
    dialogs().scripts.push_back(DialogScript{std::move(templateOrClass), std::move(handler)});
}

const std::vector<ShownDialog>& shownDialogs() { return dialogs().shown; }

std::vector<std::string> unusedDialogScripts() {
    std::lock_guard<std::mutex> g(dialogs().m);
    std::vector<std::string> r;
    for (auto& s : dialogs().scripts) r.push_back("dialog: " + s.name);
    return r;
}

// Looks at the front script only and leaves it in the queue; a matching script further back does
// not count until those before it are used.
bool dialogScriptWaits(const std::vector<std::string>& names) {
    std::lock_guard<std::mutex> g(dialogs().m);
    const auto& q = dialogs().scripts;
    return !q.empty() && std::find(names.begin(), names.end(), q.front().name) != names.end();
}

// Takes the script out under the lock but runs its handler after the lock is released: the handler
// may open another dialog or queue a script, and both need the same mutex.
void runDialogScript(HWND dialog, const std::vector<std::string>& names) {
    DialogScript script;
    std::string caption = windowText(dialog);
    {
        std::lock_guard<std::mutex> g(dialogs().m);
        auto& q = dialogs().scripts;
        // Scripts are used in order: the first one must be for this dialog.
        if (q.empty() || std::find(names.begin(), names.end(), q.front().name) == names.end()) {
            std::string which = names.empty() ? std::string("(a dialog without a name)") : names.front();
            // The script at the front is not removed, so it still shows up among the unused ones.
            throw UnscriptedModal("dialog", caption, which);
        }
        script = std::move(q.front());
        q.pop_front();
        // Recorded before the handler runs, so an outer dialog comes before those opened from its
        // handler, and the caption is the one it had at the start.
        dialogs().shown.push_back(ShownDialog{names, caption});
    }
    ModalDialog md(dialog);
    script.handler(md);
}

}  // namespace platform::automation
