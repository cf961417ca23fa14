// GDI over cairo. Raster operations other than plain copy are computed here
// per pixel, bitwise, because cairo's XOR operator is not bitwise and XOR
// feedback must erase itself exactly when drawn twice.
#include "core/LazyLibrary.h"
#include "core/SafeFile.h"
#include "core/platform.h"
#include "win32/automation.h"
#include "win32/controlstyles.h"
#include "win32/dibsection.h"
#include "win32/fonts.h"
#include "win32/internal.h"
#include "win32/printdialog.h"
#include "win32/printer.h"
#include <algorithm>
#include <cairo-pdf.h>
#include <cairo.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cups/cups.h>
#include <dlfcn.h>
#include <fontconfig/fontconfig.h>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <set>
#include <string>
#include <strings.h>
#include <unistd.h>
#include <unordered_map>
#include <utility>

namespace {

enum class Kind { Pen, Brush, Font, Bitmap };

struct GdiObject {
    Kind kind;
    COLORREF color = 0;
    int style = 0;
    int width = 1;
    LOGFONT font{};
    cairo_surface_t* bitmap = nullptr;
    bool stock = false;
    bool nullObject = false;
    bool mono = false;  // a 1-bit bitmap: pixels are black or white
    // A DIB section's pixel memory and header; a drawable one's surface
    // (bitmap) lies over that memory, another section has no surface.
    std::unique_ptr<unsigned char[]> dib{};
    BITMAPINFOHEADER dibHeader{};
};

// A printer context's device and its document in progress.
struct Printing {
    platform::automation::Printer printer;
    std::string output;  // the document's file while one is open
    bool inPage = false;
    // The open document's bytes go here: beside a PDF file, renamed over it
    // only when the document ends whole.
    std::unique_ptr<platform::files::SafeWriter> writer;
    // A system printer's job: the document goes to this temporary file and
    // is sent when it ends.
    std::string spool;
    ABORTPROC abortProc = nullptr;
    std::string title;
    // Asks the abort procedure whether to go on (one page or band done).
    bool goOn(HDC dc) { return !abortProc || abortProc(dc, 0); }
};

struct DC {
    HWND hwnd = nullptr;  // window DCs
    cairo_surface_t* target = nullptr;
    POINT origin{0, 0};     // device origin within the target
    RECT clip{0, 0, 0, 0};  // in target coordinates
    GdiObject* pen;
    GdiObject* brush;
    GdiObject* font;
    GdiObject* bitmap = nullptr;  // memory DCs
    COLORREF textColor = 0;
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    POINT pos{0, 0};
    POINT viewportOrg{0, 0};
    POINT windowOrg{0, 0};
    bool screen = false;  // GetDC(null): measures and answers caps; draws nowhere visible
    int mapMode = MM_TEXT;
    SIZE windowExt{1, 1};
    SIZE viewportExt{1, 1};
    int stretchMode = BLACKONWHITE;
    int polyFillMode = ALTERNATE;
    // Printer contexts: the target is the open document's PDF surface, whose
    // units are points; clipping and drawing are in the printer's pixels.
    std::unique_ptr<Printing> printing;
    struct Saved;
    std::vector<Saved>* saved = nullptr;
};

// What SaveDC keeps.
struct DC::Saved {
    GdiObject* pen;
    GdiObject* brush;
    GdiObject* font;
    COLORREF textColor, bkColor;
    int bkMode, rop2;
    POINT viewportOrg, windowOrg;
    RECT clip;
    int mapMode;
    SIZE windowExt, viewportExt;
    int polyFillMode;
};

// GDI state (objects, device contexts, backing surfaces) is shared by every
// thread that draws: the splash window draws on its own thread. Its objects
// and device contexts belong to whoever made them, across a test reset too.
struct Gdi {
    std::recursive_mutex m;
    std::set<GdiObject*> objects;
    std::set<DC*> dcs;
    GdiObject stock[18]{};
    // The 1 x 1 bitmap a new memory DC holds, so that selecting the answer of
    // the first SelectObject back in frees the caller's bitmap.
    GdiObject defaultBitmap{Kind::Bitmap};
    // System-colour brushes: (COLOR_x + 1) as a brush handle, as window
    // classes use.
    GdiObject sysColorBrushes[32]{};
    Gdi() {
        for (auto& s : stock) s.stock = true;
        auto brush = [&](int i, COLORREF c) {
            stock[i].kind = Kind::Brush;
            stock[i].color = c;
        };
        brush(WHITE_BRUSH, RGB(255, 255, 255));
        brush(LTGRAY_BRUSH, RGB(192, 192, 192));
        brush(GRAY_BRUSH, RGB(128, 128, 128));
        brush(DKGRAY_BRUSH, RGB(64, 64, 64));
        brush(BLACK_BRUSH, RGB(0, 0, 0));
        brush(NULL_BRUSH, 0);
        stock[NULL_BRUSH].nullObject = true;
        stock[WHITE_PEN].kind = Kind::Pen;
        stock[WHITE_PEN].color = RGB(255, 255, 255);
        stock[BLACK_PEN].kind = Kind::Pen;
        stock[NULL_PEN].kind = Kind::Pen;
        stock[NULL_PEN].nullObject = true;
        stock[NULL_PEN].style = PS_NULL;
        stock[DEFAULT_GUI_FONT].kind = Kind::Font;
        stock[DEFAULT_GUI_FONT].font.lfHeight = -11;
        stock[DEFAULT_GUI_FONT].font.lfWeight = FW_NORMAL;
        std::strcpy(stock[DEFAULT_GUI_FONT].font.lfFaceName, "MS Sans Serif");
        defaultBitmap.stock = true;
        defaultBitmap.bitmap = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    }
    void resetState() {}
};
Gdi& gdi() { return platform::processState<Gdi>(); }

struct GdiLock {
    std::lock_guard<std::recursive_mutex> g{gdi().m};
};

std::set<GdiObject*>& objects() { return gdi().objects; }
std::set<DC*>& dcs() { return gdi().dcs; }
GdiObject* defaultBitmap() { return &gdi().defaultBitmap; }

GdiObject* stockObject(int which) {
    if (which < 0 || which >= 18) return nullptr;
    return &gdi().stock[which];
}

GdiObject* sysColorBrush(uintptr_t v) {
    if (v == 0 || v > 31) return nullptr;
    auto& b = gdi().sysColorBrushes[v];
    b.kind = Kind::Brush;
    b.stock = true;
    b.color = GetSysColor(static_cast<int>(v - 1));
    return &b;
}

GdiObject* obj(HGDIOBJ h) {
    auto v = reinterpret_cast<uintptr_t>(h);
    if (v > 0 && v < 32) return sysColorBrush(v);
    auto* o = reinterpret_cast<GdiObject*>(h);
    if (objects().count(o)) return o;
    for (int i = 0; i < 18; ++i)
        if (stockObject(i) == o) return o;
    if (o == defaultBitmap()) return o;
    return nullptr;
}

DC* dcOf(HDC h) {
    auto* d = reinterpret_cast<DC*>(h);
    return dcs().count(d) ? d : nullptr;
}

DC* newDC() {
    auto* d = new DC;
    d->pen = stockObject(BLACK_PEN);
    d->brush = stockObject(WHITE_BRUSH);
    d->font = stockObject(DEFAULT_GUI_FONT);
    dcs().insert(d);
    return d;
}

void setColor(cairo_t* cr, COLORREF c) {
    cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// Logical to target coordinates.
double tx(DC* d, double x) { return x - d->windowOrg.x + d->viewportOrg.x + d->origin.x; }
double ty(DC* d, double y) { return y - d->windowOrg.y + d->viewportOrg.y + d->origin.y; }

// The map mode's scale from logical to device units on each axis.
void mapScale(const DC* d, double& sx, double& sy) {
    sx = sy = 1;
    if (d->mapMode == MM_TEXT || !d->windowExt.cx || !d->windowExt.cy) return;
    sx = static_cast<double>(d->viewportExt.cx) / d->windowExt.cx;
    sy = static_cast<double>(d->viewportExt.cy) / d->windowExt.cy;
    if (d->mapMode == MM_ISOTROPIC) {
        double s = std::min(std::abs(sx), std::abs(sy));
        sx = std::copysign(s, sx);
        sy = std::copysign(s, sy);
    }
}

// Drawing is expressed through tx and ty, which leave out the map mode's
// scale: the context scales about the viewport origin instead, so pens,
// fonts and text extents scale with the coordinates.
void applyMapping(cairo_t* cr, const DC* d) {
    double sx, sy;
    mapScale(d, sx, sy);
    if (sx == 1 && sy == 1) return;
    double cx = d->viewportOrg.x + d->origin.x, cy = d->viewportOrg.y + d->origin.y;
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, sx, sy);
    cairo_translate(cr, -cx, -cy);
}

// A pen of width 0 or 1 is one device pixel wide whatever the map mode.
double lineWidth(const DC* d) {
    int w = d->pen ? d->pen->width : 1;
    if (w > 1) return w;
    double sx, sy;
    mapScale(d, sx, sy);
    return 1.0 / std::max(1e-9, std::min(std::abs(sx), std::abs(sy)));
}

cairo_t* begin(DC* d) {
    if (!d || !d->target) return nullptr;
    cairo_t* cr = cairo_create(d->target);
    if (d->printing) {
        // Device pixels start at the printable area's corner, as on a sheet printer.
        const auto& p = d->printing->printer;
        cairo_scale(cr, 72.0 / p.dpiX, 72.0 / p.dpiY);
        cairo_translate(cr, p.offsetX, p.offsetY);
    }
    cairo_rectangle(cr, d->clip.left, d->clip.top, d->clip.right - d->clip.left, d->clip.bottom - d->clip.top);
    cairo_clip(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    applyMapping(cr, d);
    return cr;
}

// A binary raster operation on 24-bit colours: code - 1 is the truth table,
// bit (P << 1 | D) holding the result for pen bit P and destination bit D.
uint32_t rop2(int code, uint32_t pen, uint32_t dst) {
    unsigned table = static_cast<unsigned>(code - 1) & 0xF;
    if (code < R2_BLACK || code > R2_WHITE) table = R2_COPYPEN - 1;
    uint32_t r = 0;
    for (unsigned i = 0; i < 4; ++i) {
        if (!((table >> i) & 1)) continue;
        r |= ((i & 2) ? pen : ~pen) & ((i & 1) ? dst : ~dst);
    }
    return r & 0x00FFFFFF;
}

// A box in the path's coordinates that holds every point of a figure, and
// how far (in the same units) its ink reaches beyond them.
struct InkBox {
    double left, top, right, bottom, reach;
};

// Applies a ROP2 mode to the pixels a path covers: the path is drawn into a
// mask and the operation is done bitwise on the target. The mask covers only
// the box the figure's ink can reach, so a short line on a large surface
// (one step of an XOR preview of many stitches) costs its own size, not the
// surface's.
void applyRop2(DC* d, const std::function<void(cairo_t*)>& drawMask, COLORREF pen, const InkBox* inkBox = nullptr) {
    if (cairo_surface_get_type(d->target) != CAIRO_SURFACE_TYPE_IMAGE) {
        // A printed document's page has no pixels to read back: the figure
        // is drawn in the colour the operation gives over the white sheet.
        const uint32_t over = rop2(d->rop2,
                                   (static_cast<uint32_t>(GetRValue(pen)) << 16) |
                                       (static_cast<uint32_t>(GetGValue(pen)) << 8) | GetBValue(pen),
                                   0xFFFFFFu);
        cairo_t* cr = begin(d);
        cairo_set_source_rgb(cr, ((over >> 16) & 0xFF) / 255.0, ((over >> 8) & 0xFF) / 255.0, (over & 0xFF) / 255.0);
        drawMask(cr);
        cairo_destroy(cr);
        return;
    }
    const int w = cairo_image_surface_get_width(d->target), h = cairo_image_surface_get_height(d->target);
    // Where the figure's ink lies, with a pixel of margin each way for
    // rounding at the edges; within the clip and the surface. A figure that
    // knows its box says so; any other is drawn once on a recording surface
    // to find it (which costs more than a short line itself).
    int x0 = std::max(0, static_cast<int>(d->clip.left)), y0 = std::max(0, static_cast<int>(d->clip.top));
    int x1 = std::min(w, static_cast<int>(d->clip.right)), y1 = std::min(h, static_cast<int>(d->clip.bottom));
    if (inkBox) {
        double sx, sy;
        mapScale(d, sx, sy);
        const double cx = d->viewportOrg.x + d->origin.x, cy = d->viewportOrg.y + d->origin.y;
        const double ax = cx + (inkBox->left - cx) * sx, bx = cx + (inkBox->right - cx) * sx;
        const double ay = cy + (inkBox->top - cy) * sy, by = cy + (inkBox->bottom - cy) * sy;
        const double margin = inkBox->reach * std::max(std::abs(sx), std::abs(sy)) + 2;
        const auto clamped = [](double v, int hi) { return std::clamp(v, 0.0, static_cast<double>(hi)); };
        if (std::isfinite(ax) && std::isfinite(bx) && std::isfinite(ay) && std::isfinite(by) && std::isfinite(margin)) {
            x0 = std::max(x0, static_cast<int>(clamped(std::floor(std::min(ax, bx) - margin), w)));
            y0 = std::max(y0, static_cast<int>(clamped(std::floor(std::min(ay, by) - margin), h)));
            x1 = std::min(x1, static_cast<int>(clamped(std::ceil(std::max(ax, bx) + margin), w)));
            y1 = std::min(y1, static_cast<int>(clamped(std::ceil(std::max(ay, by) + margin), h)));
        }
    } else {
        cairo_surface_t* ink = cairo_recording_surface_create(CAIRO_CONTENT_ALPHA, nullptr);
        cairo_t* ic = cairo_create(ink);
        cairo_set_antialias(ic, CAIRO_ANTIALIAS_NONE);
        applyMapping(ic, d);
        cairo_set_source_rgba(ic, 0, 0, 0, 1);
        drawMask(ic);
        cairo_destroy(ic);
        double ex = 0, ey = 0, ew = 0, eh = 0;
        cairo_recording_surface_ink_extents(ink, &ex, &ey, &ew, &eh);
        cairo_surface_destroy(ink);
        if (std::isfinite(ex) && std::isfinite(ey) && std::isfinite(ew) && std::isfinite(eh)) {
            x0 = std::max(x0, static_cast<int>(std::clamp(std::floor(ex) - 2, 0.0, static_cast<double>(w))));
            y0 = std::max(y0, static_cast<int>(std::clamp(std::floor(ey) - 2, 0.0, static_cast<double>(h))));
            x1 = std::min(x1, static_cast<int>(std::clamp(std::ceil(ex + ew) + 2, 0.0, static_cast<double>(w))));
            y1 = std::min(y1, static_cast<int>(std::clamp(std::ceil(ey + eh) + 2, 0.0, static_cast<double>(h))));
        }
    }
    if (x1 <= x0 || y1 <= y0) return;
    // The mask's pixel (0, 0) is the surface's (x0, y0): the device offset
    // moves every drawing, whatever the mapping, as the box moved.
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, x1 - x0, y1 - y0);
    cairo_surface_set_device_offset(mask, -x0, -y0);
    cairo_t* mc = cairo_create(mask);
    cairo_rectangle(mc, d->clip.left, d->clip.top, d->clip.right - d->clip.left, d->clip.bottom - d->clip.top);
    cairo_clip(mc);
    cairo_set_antialias(mc, CAIRO_ANTIALIAS_NONE);
    applyMapping(mc, d);
    cairo_set_source_rgba(mc, 0, 0, 0, 1);
    drawMask(mc);
    cairo_destroy(mc);
    cairo_surface_flush(mask);
    cairo_surface_flush(d->target);
    const unsigned char* md = cairo_image_surface_get_data(mask);
    const int ms = cairo_image_surface_get_stride(mask);
    unsigned char* td = cairo_image_surface_get_data(d->target);
    const int ts = cairo_image_surface_get_stride(d->target);
    const uint32_t p =
        (static_cast<uint32_t>(GetRValue(pen)) << 16) | (static_cast<uint32_t>(GetGValue(pen)) << 8) | GetBValue(pen);
    const int width = x1 - x0;
    for (int y = y0; y < y1; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(td + y * ts) + x0;
        const unsigned char* mrow = md + (y - y0) * ms;
        for (int x = 0; x < width; ++x) {
            // The mask of a thin figure is mostly empty: eight empty mask
            // pixels are passed over at once.
            if ((x & 7) == 0 && x + 8 <= width) {
                uint64_t eight;
                std::memcpy(&eight, mrow + x, sizeof eight);
                if (eight == 0) {
                    x += 7;
                    continue;
                }
            }
            if (mrow[x] < 128) continue;
            const uint32_t px = row[x] & 0x00FFFFFF;
            row[x] = 0xFF000000u | rop2(d->rop2, p, px);
        }
    }
    cairo_surface_mark_dirty(d->target);
    cairo_surface_destroy(mask);
}

// The gaps of dashed and dotted pens leave the pixels as they are.
void setDash(cairo_t* cr, int style) {
    static const double dash[] = {18, 6}, dot[] = {3, 3};
    if (style == PS_DASH) cairo_set_dash(cr, dash, 2, 0);
    if (style == PS_DOT) cairo_set_dash(cr, dot, 2, 0);
}

// Strokes (and optionally fills) a path built by 'path' with the DC's pen,
// brush and ROP2 mode.
// fillPath, when given, is the area to fill (else the stroked path is).
void drawShape(DC* d, const std::function<void(cairo_t*)>& path, bool fill,
               const std::function<void(cairo_t*)>& fillPath = nullptr, const InkBox* strokeBox = nullptr) {
    if (!d || !d->target) return;
    bool stroke = d->pen && !d->pen->nullObject && d->pen->style != PS_NULL;
    bool doFill = fill && d->brush && !d->brush->nullObject;
    double lw = lineWidth(d);
    if (d->rop2 == R2_COPYPEN) {
        cairo_t* cr = begin(d);
        if (doFill) {
            if (fillPath)
                fillPath(cr);
            else
                path(cr);
            setColor(cr, d->brush->color);
            cairo_fill(cr);
        }
        if (stroke) {
            path(cr);
            setColor(cr, d->pen->color);
            cairo_set_line_width(cr, lw);
            setDash(cr, d->pen->style);
            cairo_stroke(cr);
        }
        cairo_destroy(cr);
        return;
    }
    if (doFill)
        applyRop2(
            d,
            [&](cairo_t* mc) {
                if (fillPath)
                    fillPath(mc);
                else
                    path(mc);
                cairo_fill(mc);
            },
            d->brush->color);
    if (stroke)
        applyRop2(
            d,
            [&](cairo_t* mc) {
                path(mc);
                cairo_set_line_width(mc, lw);
                setDash(mc, d->pen->style);
                cairo_stroke(mc);
            },
            d->pen->color, strokeBox);
}

// cairo and fontconfig keep font caches for the life of the process; they are
// handed back at exit so that leak checkers see a clean process.
void releaseFontCaches() {
    cairo_debug_reset_static_data();
    using Fini = void (*)();
    if (auto fini = reinterpret_cast<Fini>(dlsym(RTLD_DEFAULT, "FcFini"))) fini();
}

void selectFont(cairo_t* cr, const LOGFONT& lf) {
    static const bool cleanupRegistered = std::atexit(releaseFontCaches) == 0;
    (void)cleanupRegistered;
    std::string face = lf.lfFaceName;
    // The classic UI faces map to the metric-compatible free fonts.
    if (face.empty() || face == "MS Sans Serif" || face == "Arial" || face == "Tahoma" || face == "MS Shell Dlg")
        face = "Liberation Sans";
    cairo_select_font_face(cr, face.c_str(), lf.lfItalic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                           lf.lfWeight >= FW_BOLD ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    double px = lf.lfHeight == 0 ? 11 : std::abs(lf.lfHeight);
    cairo_set_font_size(cr, px);
    // Text looks the same on every machine, whatever its font settings:
    // grey antialiasing, slight hinting, whole-pixel advances.
    static cairo_font_options_t* const pinned = [] {
        cairo_font_options_t* o = cairo_font_options_create();
        cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_subpixel_order(o, CAIRO_SUBPIXEL_ORDER_DEFAULT);
        cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_SLIGHT);
        cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_ON);
        return o;
    }();
    cairo_set_font_options(cr, pinned);
}

}  // namespace

namespace win32impl {

cairo_surface_t* backingSurface(HWND top) {
    GdiLock gdiGuard;
    auto w = find(top);
    if (!w) return nullptr;
    int wd = std::max<LONG>(1, w->rect.right - w->rect.left), ht = std::max<LONG>(1, w->rect.bottom - w->rect.top);
    if (w->backing &&
        (cairo_image_surface_get_width(w->backing) != wd || cairo_image_surface_get_height(w->backing) != ht)) {
        // What the window gains starts as a fresh surface starts (white),
        // not the black of new memory: a place no paint covers shows alike
        // whether the window opened at this size or grew to it.
        cairo_surface_t* n = cairo_image_surface_create(CAIRO_FORMAT_RGB24, wd, ht);
        cairo_t* cr = cairo_create(n);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_set_source_surface(cr, w->backing, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(w->backing);
        w->backing = n;
    }
    if (!w->backing) {
        w->backing = cairo_image_surface_create(CAIRO_FORMAT_RGB24, wd, ht);
        cairo_t* cr = cairo_create(w->backing);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    return w->backing;
}

namespace {
RECT intersect(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
    return r;
}
}  // namespace

HDC makeWindowDC(HWND hwnd, bool wholeWindow) {
    GdiLock gdiGuard;
    if (!hwnd) {
        // The screen: a private scratch surface, so drawing is harmless.
        DC* d = newDC();
        d->screen = true;
        d->target = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
        d->clip = RECT{0, 0, 1, 1};
        return reinterpret_cast<HDC>(d);
    }
    if (!IsWindow(hwnd)) return nullptr;
    cairo_surface_t* target = backingSurface(topLevelOf(hwnd));
    if (!target) return nullptr;
    DC* d = newDC();
    d->hwnd = hwnd;
    // The DC keeps the surface alive even when the window goes or is resized.
    d->target = cairo_surface_reference(target);
    d->origin = offsetInTopLevel(hwnd);
    // A whole-window DC starts at the window's corner, above a menu bar.
    if (wholeWindow) d->origin.y -= menuBarHeight(hwnd) + captionHeight(hwnd);
    // Clipped to the window's client area, to each parent's, and to the surface.
    RECT clip{0, 0, cairo_image_surface_get_width(target), cairo_image_surface_get_height(target)};
    for (HWND h = hwnd; h;) {
        RECT r;
        POINT o = offsetInTopLevel(h);
        if (h == hwnd && wholeWindow) {
            GetWindowRect(h, &r);
            r = RECT{0, 0, r.right - r.left, r.bottom - r.top};
            o = d->origin;
        } else {
            GetClientRect(h, &r);
        }
        clip = intersect(clip, RECT{o.x, o.y, o.x + r.right, o.y + r.bottom});
        auto w = find(h);
        h = w ? w->parent : nullptr;
    }
    d->clip = clip;
    return reinterpret_cast<HDC>(d);
}

void releaseWindowDC(HDC h) {
    GdiLock gdiGuard;
    DC* d = dcOf(h);
    if (!d || (!d->hwnd && !d->screen)) return;
    // What was drawn in a window appears on the display.
    if (d->hwnd)
        if (auto shown = display()) shown->present(topLevelOf(d->hwnd), d->target, d->clip);
    dcs().erase(d);
    delete d->saved;
    cairo_surface_destroy(d->target);
    delete d;
}

void clipWindowDC(HDC h, const RECT& client) {
    GdiLock gdiGuard;
    DC* d = dcOf(h);
    if (!d) return;
    d->clip = intersect(d->clip, RECT{d->origin.x + client.left, d->origin.y + client.top, d->origin.x + client.right,
                                      d->origin.y + client.bottom});
}

void withBacking(HWND top, const std::function<void(cairo_surface_t*)>& fn) {
    GdiLock gdiGuard;
    if (cairo_surface_t* backing = backingSurface(top)) fn(backing);
}

void destroySurface(cairo_surface_t* s) {
    GdiLock gdiGuard;
    if (s) cairo_surface_destroy(s);
}

}  // namespace win32impl

using namespace win32impl;

HWND WindowFromDC(HDC dc) {
    GdiLock gdiGuard;
    DC* d = dcOf(dc);
    return d ? d->hwnd : nullptr;
}

HPEN CreatePen(int style, int width, COLORREF color) {
    GdiLock gdiGuard;
    auto* o = new GdiObject{Kind::Pen};
    o->style = style;
    o->width = width < 1 ? 1 : width;
    o->color = color;
    o->nullObject = style == PS_NULL;
    objects().insert(o);
    return reinterpret_cast<HPEN>(o);
}

HBRUSH CreateSolidBrush(COLORREF color) {
    GdiLock gdiGuard;
    auto* o = new GdiObject{Kind::Brush};
    o->color = color;
    objects().insert(o);
    return reinterpret_cast<HBRUSH>(o);
}

HBRUSH GetSysColorBrush(int index) {
    GdiLock gdiGuard;
    return reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(index + 1));
}

HFONT CreateFontIndirect(const LOGFONT* lf) {
    GdiLock gdiGuard;
    if (!lf) return nullptr;
    auto* o = new GdiObject{Kind::Font};
    o->font = *lf;
    objects().insert(o);
    return reinterpret_cast<HFONT>(o);
}

HGDIOBJ GetStockObject(int which) {
    GdiLock gdiGuard;
    return reinterpret_cast<HGDIOBJ>(stockObject(which));
}

// Bits are rows of 1 (set: white), 24 (B, G, R) or 32 bits (B, G, R, x) per
// pixel, each row padded to 16 bits; other depths leave the bitmap black.
HBITMAP CreateBitmap(int w, int h, UINT, UINT bitsPerPixel, const void* bits) {
    GdiLock gdiGuard;
    if (w <= 0 || h <= 0 || w > 32768 || h > 32768) return nullptr;
    auto* o = new GdiObject{Kind::Bitmap};
    o->bitmap = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    o->mono = bitsPerPixel == 1;
    if (bits && (bitsPerPixel == 1 || bitsPerPixel == 24 || bitsPerPixel == 32)) {
        cairo_surface_flush(o->bitmap);
        auto* dst = cairo_image_surface_get_data(o->bitmap);
        int stride = cairo_image_surface_get_stride(o->bitmap);
        size_t rowBytes = ((static_cast<size_t>(w) * bitsPerPixel + 15) / 16) * 2;
        auto* src = static_cast<const unsigned char*>(bits);
        for (int y = 0; y < h; ++y) {
            const unsigned char* row = src + static_cast<size_t>(y) * rowBytes;
            auto* out = reinterpret_cast<uint32_t*>(dst + y * stride);
            for (int x = 0; x < w; ++x) {
                uint32_t v;
                if (bitsPerPixel == 1) {
                    v = (row[x / 8] & (0x80 >> (x % 8))) ? 0xFFFFFF : 0;
                } else {
                    const unsigned char* p = row + static_cast<size_t>(x) * (bitsPerPixel / 8);
                    v = (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[1]) << 8) | p[0];
                }
                out[x] = 0xFF000000u | v;
            }
        }
        cairo_surface_mark_dirty(o->bitmap);
    }
    objects().insert(o);
    return reinterpret_cast<HBITMAP>(o);
}

HBITMAP CreateCompatibleBitmap(HDC, int w, int h) {
    GdiLock gdiGuard;
    return CreateBitmap(w, h, 1, 32, nullptr);
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT, void** bits, HANDLE section, DWORD) {
    constexpr size_t kDibSectionMaxBytes = size_t(1) << 30;
    GdiLock gdiGuard;
    if (bits) *bits = nullptr;
    if (!info || section) return nullptr;
    const BITMAPINFOHEADER& bh = info->bmiHeader;
    const long long w = bh.biWidth, h = bh.biHeight < 0 ? -static_cast<long long>(bh.biHeight) : bh.biHeight;
    if ((bh.biBitCount != 1 && bh.biBitCount != 32) || bh.biCompression != BI_RGB || w <= 0 || h <= 0 || w > 32768 ||
        h > 32768)
        return nullptr;
    const size_t row = ((static_cast<size_t>(w) * bh.biBitCount + 31) / 32) * 4;
    const size_t bytes = row * static_cast<size_t>(h);
    if (bytes > kDibSectionMaxBytes) return nullptr;
    std::unique_ptr<unsigned char[]> memory(new (std::nothrow) unsigned char[bytes]());
    if (!memory) return nullptr;
    auto* o = new GdiObject{Kind::Bitmap};
    o->dibHeader = bh;
    o->dibHeader.biSize = sizeof(BITMAPINFOHEADER);
    o->dibHeader.biPlanes = 1;
    o->dibHeader.biSizeImage = static_cast<DWORD>(bytes);
    o->mono = bh.biBitCount == 1;
    if (bh.biBitCount == 32 && bh.biHeight < 0) {
        // Top-down rows of 32 bits are the surface's own layout.
        o->bitmap = cairo_image_surface_create_for_data(memory.get(), CAIRO_FORMAT_RGB24, static_cast<int>(w),
                                                        static_cast<int>(h), static_cast<int>(row));
        if (cairo_surface_status(o->bitmap) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(o->bitmap);
            delete o;
            return nullptr;
        }
    }
    o->dib = std::move(memory);
    if (bits) *bits = o->dib.get();
    objects().insert(o);
    platform::record("gdi", "CreateDIBSection",
                     std::to_string(w) + "x" + std::to_string(bh.biHeight) + "x" + std::to_string(bh.biBitCount));
    return reinterpret_cast<HBITMAP>(o);
}

BOOL GdiFlush() {
    GdiLock gdiGuard;
    for (GdiObject* o : objects())
        if (o->dib && o->bitmap) cairo_surface_flush(o->bitmap);
    return TRUE;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ h) {
    GdiLock gdiGuard;
    DC* d = dcOf(dc);
    GdiObject* o = obj(h);
    if (!d || !o) return nullptr;
    GdiObject* old = nullptr;
    switch (o->kind) {
    case Kind::Pen:
        old = d->pen;
        d->pen = o;
        break;
    case Kind::Brush:
        old = d->brush;
        d->brush = o;
        break;
    case Kind::Font:
        old = d->font;
        d->font = o;
        break;
    case Kind::Bitmap:
        if (d->hwnd || !o->bitmap) return nullptr;
        // A bitmap lives in one memory DC at a time.
        for (DC* other : dcs())
            if (other != d && other->bitmap == o && o != defaultBitmap()) return nullptr;
        old = d->bitmap;
        d->bitmap = o;
        d->target = o->bitmap;
        d->clip = RECT{0, 0, cairo_image_surface_get_width(o->bitmap), cairo_image_surface_get_height(o->bitmap)};
        break;
    }
    return reinterpret_cast<HGDIOBJ>(old);
}

BOOL DeleteObject(HGDIOBJ h) {
    GdiLock gdiGuard;
    auto* o = reinterpret_cast<GdiObject*>(h);
    if (!objects().count(o)) return FALSE;
    for (DC* d : dcs())
        if (d->pen == o || d->brush == o || d->font == o || d->bitmap == o) return FALSE;  // still selected
    objects().erase(o);
    if (o->bitmap) cairo_surface_destroy(o->bitmap);
    delete o;
    return TRUE;
}

int GetObject(HGDIOBJ h, int size, LPVOID out) {
    GdiLock gdiGuard;
    GdiObject* o = obj(h);
    if (!o || !out) return 0;
    if (o->kind == Kind::Bitmap && o->dib && size >= static_cast<int>(sizeof(BITMAP))) {
        const BITMAPINFOHEADER& bh = o->dibHeader;
        DIBSECTION ds{};
        ds.dsBm = BITMAP{0,
                         bh.biWidth,
                         bh.biHeight < 0 ? -bh.biHeight : bh.biHeight,
                         static_cast<LONG>(((static_cast<size_t>(bh.biWidth) * bh.biBitCount + 31) / 32) * 4),
                         1,
                         bh.biBitCount,
                         o->dib.get()};
        ds.dsBmih = bh;
        if (size >= static_cast<int>(sizeof(DIBSECTION))) {
            *static_cast<DIBSECTION*>(out) = ds;
            return sizeof(DIBSECTION);
        }
        *static_cast<BITMAP*>(out) = ds.dsBm;
        return sizeof(BITMAP);
    }
    if (o->kind == Kind::Bitmap && size >= static_cast<int>(sizeof(BITMAP))) {
        auto* b = static_cast<BITMAP*>(out);
        *b = BITMAP{0,
                    cairo_image_surface_get_width(o->bitmap),
                    cairo_image_surface_get_height(o->bitmap),
                    cairo_image_surface_get_stride(o->bitmap),
                    1,
                    static_cast<WORD>(o->mono ? 1 : 32),
                    cairo_image_surface_get_data(o->bitmap)};
        return sizeof(BITMAP);
    }
    if (o->kind == Kind::Font && size >= static_cast<int>(sizeof(LOGFONT))) {
        *static_cast<LOGFONT*>(out) = o->font;
        return sizeof(LOGFONT);
    }
    return 0;
}

HDC CreateCompatibleDC(HDC) {
    GdiLock gdiGuard;
    DC* d = newDC();
    d->bitmap = defaultBitmap();
    d->target = d->bitmap->bitmap;
    d->clip = RECT{0, 0, 1, 1};
    return reinterpret_cast<HDC>(d);
}

BOOL DeleteDC(HDC dc) {
    GdiLock gdiGuard;
    DC* d = dcOf(dc);
    if (!d || d->hwnd) return FALSE;
    if (d->printing && d->target) AbortDoc(dc);
    dcs().erase(d);
    if (d->screen) cairo_surface_destroy(d->target);
    delete d->saved;
    delete d;
    return TRUE;
}

namespace {
// Gives a device context's attribute a new value when `valid`; the old
// value, or 0 for no context or a refused value.
template <class T>
T exchangeAttribute(HDC dc, T DC::*attribute, T value, bool valid = true) {
    GdiLock gdiGuard;
    DC* d = dcOf(dc);
    if (!d || !valid) return T{};
    return std::exchange(d->*attribute, value);
}
}  // namespace

COLORREF SetTextColor(HDC dc, COLORREF c) { return exchangeAttribute(dc, &DC::textColor, c); }
COLORREF SetBkColor(HDC dc, COLORREF c) { return exchangeAttribute(dc, &DC::bkColor, c); }
int SetBkMode(HDC dc, int mode) { return exchangeAttribute(dc, &DC::bkMode, mode); }
int SetROP2(HDC dc, int rop) { return exchangeAttribute(dc, &DC::rop2, rop); }
int GetROP2(HDC dc) {
    GdiLock gdiGuard;
    DC* d = dcOf(dc);
    return d ? d->rop2 : 0;
}

BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* old) {
    GdiLock gdiGuard;
    DC* d = dcOf(dc);
    if (!d) return FALSE;
    if (old) *old = d->viewportOrg;
    d->viewportOrg = POINT{x, y};
    return TRUE;
}

BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* old) {
    GdiLock gdiGuard;
    DC* d = dcOf(dc);
    if (!d) return FALSE;
    if (old) *old = d->windowOrg;
    d->windowOrg = POINT{x, y};
    return TRUE;
}

BOOL MoveToEx(HDC dc, int x, int y, POINT* old) {
    GdiLock gdiGuard;
    DC* d = dcOf(dc);
    if (!d) return FALSE;
    if (old) *old = d->pos;
    d->pos = POINT{x, y};
    return TRUE;
}

namespace {
// ---- Small figures from remembered pixel patterns ----
// A stitch design paints up to millions of short lines and dots, and each
// through cairo costs a drawing context and a stroke or fill of its own,
// over a microsecond. A figure small enough is drawn once by cairo onto a
// mask, kept by its shape (its points relative to its first), and written
// straight into the picture wherever the same shape comes again: the pixels
// cairo gives, at the cost of a copy. Only opaque drawing on a picture in
// memory at the scale of its pixels goes this way.

bool figurePatternsOn = true;

// Pixels x0 .. x1 - 1 of row dy, counted from the figure's first point.
struct PatternRow {
    int dy, x0, x1;
};
using Pattern = std::vector<PatternRow>;

// The farthest a remembered line reaches from its first point, and a
// polygon's corners.
constexpr int kLineReach = 127, kCornerReach = 63;

struct FigurePatterns {
    std::unordered_map<uint64_t, Pattern> kept;
    // The patterns last found, by a few bits of their key, before the map
    // is asked (most figures of a paint are of few shapes).
    struct Recent {
        uint64_t key = 0;
        const Pattern* pattern = nullptr;
    };
    std::vector<Recent> recent = std::vector<Recent>(1024);
    COLORREF colour = 0;
    cairo_format_t format = CAIRO_FORMAT_INVALID;
    uint32_t pixel = 0;
    bool pixelKnown = false;
};

FigurePatterns& figurePatterns() {
    static auto* patterns = new FigurePatterns;
    return *patterns;
}

// The mask's rows as runs of set pixels, from the figure's first point at
// mask pixel (ax, ay).
Pattern runsOf(cairo_surface_t* mask, int ax, int ay) {
    Pattern out;
    cairo_surface_flush(mask);
    const unsigned char* data = cairo_image_surface_get_data(mask);
    const int stride = cairo_image_surface_get_stride(mask), w = cairo_image_surface_get_width(mask),
              h = cairo_image_surface_get_height(mask);
    for (int y = 0; y < h; ++y) {
        const unsigned char* row = data + static_cast<ptrdiff_t>(y) * stride;
        for (int x = 0; x < w;) {
            if (row[x] < 128) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < w && row[x] >= 128) ++x;
            out.push_back(PatternRow{y - ay, start - ax, x - ax});
        }
    }
    return out;
}

// Draws the figure (points relative to the first, in pixels, all within
// reach) on a mask as cairo draws it on a picture, and answers its pixels.
Pattern rasterizeFigure(const POINT* rel, int n, bool line, double width, cairo_fill_rule_t rule) {
    int lox = 0, hix = 0, loy = 0, hiy = 0;
    for (int i = 0; i < n; ++i) {
        lox = std::min<int>(lox, rel[i].x), hix = std::max<int>(hix, rel[i].x);
        loy = std::min<int>(loy, rel[i].y), hiy = std::max<int>(hiy, rel[i].y);
    }
    const int margin = static_cast<int>(std::ceil(width)) + 2;
    const int ax = margin - lox, ay = margin - loy;
    cairo_surface_t* mask =
        cairo_image_surface_create(CAIRO_FORMAT_A8, hix - lox + 2 * margin + 1, hiy - loy + 2 * margin + 1);
    cairo_t* cr = cairo_create(mask);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    if (line) {
        // As LineTo draws: half-pixel centres, the end pulled back half a
        // pixel so that it is left out.
        const double x0 = ax + 0.5, y0 = ay + 0.5;
        double x1 = ax + rel[1].x + 0.5, y1 = ay + rel[1].y + 0.5;
        const double len = std::hypot(x1 - x0, y1 - y0);
        if (len > 0) {
            x1 -= (x1 - x0) / len * 0.5;
            y1 -= (y1 - y0) / len * 0.5;
        }
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
    } else {
        cairo_set_fill_rule(cr, rule);
        cairo_move_to(cr, ax + rel[0].x + 0.5, ay + rel[0].y + 0.5);
        for (int i = 1; i < n; ++i) cairo_line_to(cr, ax + rel[i].x + 0.5, ay + rel[i].y + 0.5);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    Pattern out = runsOf(mask, ax, ay);
    cairo_surface_destroy(mask);
    return out;
}

// A picture the patterns can be written into: opaque drawing on a picture
// in memory at the scale of its pixels, within the clip.
struct PatternTarget {
    uint32_t* data = nullptr;
    ptrdiff_t stride = 0;  // in pixels
    RECT box{0, 0, 0, 0};  // the clip within the picture
    int ox = 0, oy = 0;    // logical to picture coordinates
    uint32_t pixel = 0;
    bool written = false;
    DC* d = nullptr;

    // Ready for figures in the colour; false when the DC draws otherwise.
    bool open(DC* dc, COLORREF colour) {
        d = dc;
        if (!figurePatternsOn || !dc || !dc->target || dc->printing || dc->rop2 != R2_COPYPEN) return false;
        if (cairo_surface_get_type(dc->target) != CAIRO_SURFACE_TYPE_IMAGE) return false;
        const cairo_format_t format = cairo_image_surface_get_format(dc->target);
        if (format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_ARGB32) return false;
        double sx, sy;
        mapScale(dc, sx, sy);
        if (sx != 1 || sy != 1) return false;
        FigurePatterns& p = figurePatterns();
        if (!p.pixelKnown || p.colour != colour || p.format != format) {
            // The pixel cairo writes for the colour, read back once.
            cairo_surface_t* one = cairo_image_surface_create(format, 1, 1);
            cairo_t* cr = cairo_create(one);
            cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
            setColor(cr, colour);
            cairo_rectangle(cr, 0, 0, 1, 1);
            cairo_fill(cr);
            cairo_destroy(cr);
            cairo_surface_flush(one);
            p.pixel = *reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(one));
            cairo_surface_destroy(one);
            p.colour = colour, p.format = format, p.pixelKnown = true;
        }
        pixel = p.pixel;
        const int w = cairo_image_surface_get_width(dc->target), h = cairo_image_surface_get_height(dc->target);
        box = RECT{std::max<LONG>(0, dc->clip.left), std::max<LONG>(0, dc->clip.top), std::min<LONG>(w, dc->clip.right),
                   std::min<LONG>(h, dc->clip.bottom)};
        ox = static_cast<int>(tx(dc, 0)), oy = static_cast<int>(ty(dc, 0));
        cairo_surface_flush(dc->target);
        data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(dc->target));
        stride = cairo_image_surface_get_stride(dc->target) / 4;
        return data != nullptr;
    }

    // Writes the pattern with its first point at the logical point.
    void write(const Pattern& pattern, POINT at) {
        const long ax = at.x + ox, ay = at.y + oy;
        for (const PatternRow& r : pattern) {
            const long y = ay + r.dy;
            if (y < box.top || y >= box.bottom) continue;
            const long x0 = std::max<long>(box.left, ax + r.x0), x1 = std::min<long>(box.right, ax + r.x1);
            if (x0 >= x1) continue;
            std::fill(data + y * stride + x0, data + y * stride + x1, pixel);
            written = true;
        }
    }

    // A line from a to b as LineTo draws it in a pen of the width; false
    // when the line is too long to be remembered.
    bool line(POINT a, POINT b, int width) {
        const long dx = static_cast<long>(b.x) - a.x, dy = static_cast<long>(b.y) - a.y;
        if (dx < -kLineReach || dx > kLineReach || dy < -kLineReach || dy > kLineReach || width < 1 || width > 15)
            return false;
        const uint64_t key = 1u | static_cast<uint64_t>(width) << 4 | static_cast<uint64_t>(dx + 128) << 8 |
                             static_cast<uint64_t>(dy + 128) << 16;
        write(kept(key,
                   [&] {
                       const POINT rel[2] = {{0, 0}, {static_cast<LONG>(dx), static_cast<LONG>(dy)}};
                       return rasterizeFigure(rel, 2, true, width, CAIRO_FILL_RULE_WINDING);
                   }),
              a);
        return true;
    }

    // The inside of a polygon of three or four points under the rule, as
    // Polygon fills it; false when it is too large to be remembered.
    bool polygon(const POINT* pts, int n, cairo_fill_rule_t rule) {
        if (n < 3 || n > 4) return false;
        uint64_t key = 2u | (rule == CAIRO_FILL_RULE_EVEN_ODD ? 4u : 0u) | static_cast<uint64_t>(n) << 3;
        POINT rel[4];
        for (int i = 0; i < n; ++i) {
            const long rx = static_cast<long>(pts[i].x) - pts[0].x, ry = static_cast<long>(pts[i].y) - pts[0].y;
            if (rx < -kCornerReach || rx > kCornerReach || ry < -kCornerReach || ry > kCornerReach) return false;
            rel[i] = POINT{static_cast<LONG>(rx), static_cast<LONG>(ry)};
            if (i > 0)
                key |= (static_cast<uint64_t>(rx + 64) | static_cast<uint64_t>(ry + 64) << 7) << (8 + 14 * (i - 1));
        }
        write(kept(key, [&] { return rasterizeFigure(rel, n, false, 0, rule); }), pts[0]);
        return true;
    }

    template <class Make>
    const Pattern& kept(uint64_t key, Make make) {
        FigurePatterns& p = figurePatterns();
        FigurePatterns::Recent& recent = p.recent[(key ^ key >> 16 ^ key >> 29) & (p.recent.size() - 1)];
        if (recent.pattern && recent.key == key) return *recent.pattern;
        auto found = p.kept.find(key);
        if (found == p.kept.end()) {
            // Shapes seen once too often are let go rather than kept for ever.
            if (p.kept.size() >= 1u << 16) {
                p.kept.clear();
                std::fill(p.recent.begin(), p.recent.end(), FigurePatterns::Recent{});
            }
            found = p.kept.emplace(key, make()).first;
        }
        recent = FigurePatterns::Recent{key, &found->second};
        return found->second;
    }

    // Tells cairo that the picture was written behind its back.
    void close() {
        if (written && d && d->target) cairo_surface_mark_dirty(d->target);
        written = false;
    }
};
}  // namespace

namespace win32impl {
void setFigurePatterns(bool on) {
    GdiLock gdiGuard;
    figurePatternsOn = on;
}
}  // namespace win32impl

BOOL LineTo(HDC dc, int x, int y) {
    GdiLock gdiGuard;
    DC* d = dcOf(dc);
    if (!d) return FALSE;
    POINT a = d->pos;
    if (d->rop2 == R2_COPYPEN && d->target && d->pen && !d->pen->nullObject && d->pen->style == PS_SOLID) {
        PatternTarget fast;
        const bool drawn = fast.open(d, d->pen->color) && fast.line(a, POINT{x, y}, d->pen->width);
        fast.close();
        if (drawn) {
            d->pos = POINT{x, y};
            return TRUE;
        }
    }
    // Half-pixel centres give crisp one-pixel lines; the end point is excluded as in GDI.
    const double x0 = tx(d, a.x) + 0.5, y0 = ty(d, a.y) + 0.5;
    double x1 = tx(d, x) + 0.5, y1 = ty(d, y) + 0.5;
    const double len = std::hypot(x1 - x0, y1 - y0);
    if (len > 0) {
        x1 -= (x1 - x0) / len * 0.5;
        y1 -= (y1 - y0) / len * 0.5;
    }
    // A straight stroke with butt ends reaches half its width past its ends.
    const InkBox box{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1), lineWidth(d) / 2};
    drawShape(
        d,
        [&](cairo_t* cr) {
            cairo_move_to(cr, x0, y0);
            cairo_line_to(cr, x1, y1);
        },
        false, nullptr, &box);
    d->pos = POINT{x, y};
    return TRUE;
}

namespace {
// The path of one polyline as LineTo draws each of its lines: half-pixel
// centres, the last point pulled back half a pixel so that it is left out.
void polylinePath(cairo_t* cr, DC* d, const POINT* pts, DWORD n) {
    double x = tx(d, pts[0].x) + 0.5, y = ty(d, pts[0].y) + 0.5;
    cairo_move_to(cr, x, y);
    for (DWORD i = 1; i < n; ++i) {
        double x1 = tx(d, pts[i].x) + 0.5, y1 = ty(d, pts[i].y) + 0.5;
        if (i + 1 == n) {
            const double len = std::hypot(x1 - x, y1 - y);
            if (len > 0) {
                x1 -= (x1 - x) / len * 0.5;
                y1 -= (y1 - y) / len * 0.5;
            }
        }
        cairo_line_to(cr, x1, y1);
        x = x1;
        y = y1;
    }
}
}  // namespace

BOOL PolyPolyline(HDC dc, const POINT* pts, const DWORD* counts, DWORD polylines) {
    GdiLock gdiGuard;
    DC* d = dcOf(dc);
    if (!d || !pts || !counts) return FALSE;
    for (DWORD i = 0; i < polylines; ++i)
        if (counts[i] < 2) return FALSE;
    if (d->rop2 == R2_COPYPEN) {
        // Opaque lines of one pen: one drawing context for all of them, each
        // stroked on its own so that its pixels are those LineTo gives.
        if (!d->target || !d->pen || d->pen->nullObject || d->pen->style == PS_NULL) return TRUE;
        // Short solid lines come from remembered patterns; the rest go
        // through one cairo context made when the first of them comes.
        PatternTarget fast;
        const bool patterns = d->pen->style == PS_SOLID && fast.open(d, d->pen->color);
        cairo_t* cr = nullptr;
        const POINT* p = pts;
        for (DWORD i = 0; i < polylines; p += counts[i++]) {
            if (patterns && counts[i] == 2 && fast.line(p[0], p[1], d->pen->width)) continue;
            if (!cr) {
                fast.close();
                cr = begin(d);
                setColor(cr, d->pen->color);
                cairo_set_line_width(cr, lineWidth(d));
                setDash(cr, d->pen->style);
            }
            polylinePath(cr, d, p, counts[i]);
            cairo_stroke(cr);
        }
        if (cr) cairo_destroy(cr);
        fast.close();
        return TRUE;
    }
    // Any other raster mode combines each line with the pixels on its own,
    // as separate calls would.
    const POINT* p = pts;
    for (DWORD i = 0; i < polylines; p += counts[i++]) {
        double l = 1e300, t = 1e300, r = -1e300, b = -1e300;
        for (DWORD k = 0; k < counts[i]; ++k) {
            const double x = tx(d, p[k].x) + 0.5, y = ty(d, p[k].y) + 0.5;
            l = std::min(l, x), t = std::min(t, y), r = std::max(r, x), b = std::max(b, y);
        }
        const InkBox box{l, t, r, b, lineWidth(d) / 2};
        drawShape(
            d, [&](cairo_t* cr) { polylinePath(cr, d, p, counts[i]); }, false, nullptr, &box);
    }
    return TRUE;
}

BOOL Polyline(HDC dc, const POINT* pts, int n) {
    GdiLock gdiGuard;
    DC* d = dcOf(dc);
    if (!d || !pts || n < 2) return FALSE;
    drawShape(
        d,
        [&](cairo_t* cr) {
            cairo_move_to(cr, tx(d, pts[0].x) + 0.5, ty(d, pts[0].y) + 0.5);
            for (int i = 1; i < n; ++i) cairo_line_to(cr, tx(d, pts[i].x) + 0.5, ty(d, pts[i].y) + 0.5);
        },
        false);
    return TRUE;
}

namespace {
cairo_fill_rule_t fillRule(const DC* d) {
    return d->polyFillMode == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD;
}

// Whether the polygon's corners all turn one way (1 left, -1 right, 0 on a
// line): a polygon of three or four such corners is convex, and filling
// it under either rule fills the same pixels.
int turning(const POINT* p, int n) {
    int sign = 0;
    for (int i = 0; i < n; ++i) {
        const POINT& a = p[i];
        const POINT& b = p[(i + 1) % n];
        const POINT& c = p[(i + 2) % n];
        const long long cross =
            static_cast<long long>(b.x - a.x) * (c.y - b.y) - static_cast<long long>(b.y - a.y) * (c.x - b.x);
        const int s = cross > 0 ? 1 : cross < 0 ? -1 : 0;
        if (s == 0) continue;
        if (sign != 0 && s != sign) return 2;
        sign = s;
    }
    return sign;
}

bool fillsOnly(const DC* d) {
    return d->rop2 == R2_COPYPEN && d->target && d->brush && !d->brush->nullObject &&
           (!d->pen || d->pen->nullObject || d->pen->style == PS_NULL);
}
}  // namespace

int SetPolyFillMode(HDC dc, int mode) {
    if (mode != ALTERNATE && mode != WINDING) return 0;
    return exchangeAttribute(dc, &DC::polyFillMode, mode);
}

int GetPolyFillMode(HDC dc) {
    GdiLock gdiGuard;
    DC* d = dcOf(dc);
    return d ? d->polyFillMode : 0;
}

BOOL PolyPolygon(HDC dc, const POINT* pts, const int* counts, int polygons) {
    GdiLock gdiGuard;
    DC* d = dcOf(dc);
    if (!d || !pts || !counts || polygons < 1) return FALSE;
    for (int i = 0; i < polygons; ++i)
        if (counts[i] < 2) return FALSE;
    // Under the winding rule, convex polygons all wound one way fill their
    // union: each is filled on its own, the pixels Polygon gives it.
    bool apart = d->polyFillMode == WINDING && fillsOnly(d);
    int way = 0;
    for (int i = 0, at = 0; apart && i < polygons; at += counts[i++]) {
        const int t = counts[i] <= 4 ? turning(pts + at, counts[i]) : 2;
        if (t == 2 || (t != 0 && way != 0 && t != way)) apart = false;
        if (t != 0) way = t;
    }
    if (apart) {
        PatternTarget fast;
        const bool patterns = fast.open(d, d->brush->color);
        cairo_t* cr = nullptr;
        const POINT* p = pts;
        for (int i = 0; i < polygons; p += counts[i++]) {
            if (patterns && fast.polygon(p, counts[i], CAIRO_FILL_RULE_WINDING)) continue;
            if (!cr) {
                fast.close();
                cr = begin(d);
                setColor(cr, d->brush->color);
                cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            }
            cairo_move_to(cr, tx(d, p[0].x) + 0.5, ty(d, p[0].y) + 0.5);
            for (int k = 1; k < counts[i]; ++k) cairo_line_to(cr, tx(d, p[k].x) + 0.5, ty(d, p[k].y) + 0.5);
            cairo_close_path(cr);
            cairo_fill(cr);
        }
        if (cr) cairo_destroy(cr);
        fast.close();
        return TRUE;
    }
    drawShape(
        d,
        [&](cairo_t* cr) {
            cairo_set_fill_rule(cr, fillRule(d));
            const POINT* p = pts;
            for (int i = 0; i < polygons; p += counts[i++]) {
                cairo_move_to(cr, tx(d, p[0].x) + 0.5, ty(d, p[0].y) + 0.5);
                for (int k = 1; k < counts[i]; ++k) cairo_line_to(cr, tx(d, p[k].x) + 0.5, ty(d, p[k].y) + 0.5);
                cairo_close_path(cr);
            }
        },
        true);
    return TRUE;
}

BOOL Polygon(HDC dc, const POINT* pts, int n) {
    GdiLock gdiGuard;
    DC* d = dcOf(dc);
    if (!d || !pts || n < 2) return FALSE;
    if (fillsOnly(d)) {
        PatternTarget fast;
        const bool drawn = fast.open(d, d->brush->color) && fast.polygon(pts, n, fillRule(d));
        fast.close();
        if (drawn) return TRUE;
    }
    drawShape(
        d,
        [&](cairo_t* cr) {
            cairo_set_fill_rule(cr, fillRule(d));
            cairo_move_to(cr, tx(d, pts[0].x) + 0.5, ty(d, pts[0].y) + 0.5);
            for (int i = 1; i < n; ++i) cairo_line_to(cr, tx(d, pts[i].x) + 0.5, ty(d, pts[i].y) + 0.5);
            cairo_close_path(cr);
        },
        true);
    return TRUE;
}

BOOL PolyBezier(HDC dc, const POINT* pts, DWORD n) {
    GdiLock gdiGuard;
    DC* d = dcOf(dc);
    if (!d || !pts || n < 4 || (n - 1) % 3 != 0) return FALSE;
    drawShape(
        d,
        [&](cairo_t* cr) {
            cairo_move_to(cr, tx(d, pts[0].x) + 0.5, ty(d, pts[0].y) + 0.5);
            for (DWORD i = 1; i + 2 < n; i += 3)
                cairo_curve_to(cr, tx(d, pts[i].x) + 0.5, ty(d, pts[i].y) + 0.5, tx(d, pts[i + 1].x) + 0.5,
                               ty(d, pts[i + 1].y) + 0.5, tx(d, pts[i + 2].x) + 0.5, ty(d, pts[i + 2].y) + 0.5);
        },
        false);
    return TRUE;
}

BOOL Rectangle(HDC dc, int l, int t, int r, int b) {
    GdiLock gdiGuard;
    DC* d = dcOf(dc);
    if (!d) return FALSE;
    // The outline lies inside the rectangle; right and bottom are exclusive.
    // The fill covers whole pixels, the outline runs through pixel centres.
    if (r < l) std::swap(l, r);
    if (b < t) std::swap(t, b);
    drawShape(
        d, [&](cairo_t* cr) { cairo_rectangle(cr, tx(d, l) + 0.5, ty(d, t) + 0.5, r - l - 1, b - t - 1); }, true,
        [&](cairo_t* cr) { cairo_rectangle(cr, tx(d, l), ty(d, t), r - l, b - t); });
    return TRUE;
}

BOOL Ellipse(HDC dc, int l, int t, int r, int b) {
    GdiLock gdiGuard;
    DC* d = dcOf(dc);
    if (!d || r <= l || b <= t) return FALSE;
    drawShape(
        d,
        [&](cairo_t* cr) {
            cairo_save(cr);
            cairo_translate(cr, tx(d, (l + r) / 2.0), ty(d, (t + b) / 2.0));
            cairo_scale(cr, (r - l - 1) / 2.0, (b - t - 1) / 2.0);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
        },
        true);
    return TRUE;
}

int FillRect(HDC dc, const RECT* r, HBRUSH brush) {
    GdiLock gdiGuard;
    DC* d = dcOf(dc);
    GdiObject* b = obj(brush);
    if (!d || !r || !b || b->nullObject || !d->target) return 0;
    cairo_t* cr = begin(d);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_rectangle(cr, tx(d, r->left), ty(d, r->top), r->right - r->left, r->bottom - r->top);
    setColor(cr, b->color);
    cairo_fill(cr);
    cairo_destroy(cr);
    return 1;
}

int FrameRect(HDC dc, const RECT* r, HBRUSH brush) {
    GdiLock gdiGuard;
    DC* d = dcOf(dc);
    GdiObject* b = obj(brush);
    if (!d || !r || !b || !d->target) return 0;
    cairo_t* cr = begin(d);
    cairo_rectangle(cr, tx(d, r->left) + 0.5, ty(d, r->top) + 0.5, r->right - r->left - 1, r->bottom - r->top - 1);
    setColor(cr, b->color);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_destroy(cr);
    return 1;
}

BOOL GetTextExtentPoint32(HDC dc, LPCSTR text, int n, SIZE* out) {
    GdiLock gdiGuard;
    DC* d = dcOf(dc);
    if (!d || !out) return FALSE;
    std::string s(text ? text : "", text ? static_cast<size_t>(n < 0 ? std::strlen(text) : n) : 0);
    cairo_surface_t* tmp = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(tmp);
    selectFont(cr, d->font ? d->font->font : LOGFONT{});
    cairo_text_extents_t te;
    cairo_font_extents_t fe;
    cairo_text_extents(cr, s.c_str(), &te);
    cairo_font_extents(cr, &fe);
    out->cx = static_cast<LONG>(std::lround(te.x_advance));
    out->cy = static_cast<LONG>(std::lround(fe.ascent + fe.descent));
    cairo_destroy(cr);
    cairo_surface_destroy(tmp);
    return TRUE;
}

BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int n) {
    GdiLock gdiGuard;
    DC* d = dcOf(dc);
    if (!d || !text || !d->target) return FALSE;
    std::string s(text, static_cast<size_t>(n < 0 ? std::strlen(text) : n));
    cairo_t* cr = begin(d);
    selectFont(cr, d->font ? d->font->font : LOGFONT{});
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    cairo_text_extents_t te;
    cairo_text_extents(cr, s.c_str(), &te);
    if (d->bkMode == OPAQUE) {
        cairo_rectangle(cr, tx(d, x), ty(d, y), te.x_advance, fe.ascent + fe.descent);
        setColor(cr, d->bkColor);
        cairo_fill(cr);
    }
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
    setColor(cr, d->textColor);
    cairo_move_to(cr, tx(d, x), ty(d, y) + fe.ascent);
    cairo_show_text(cr, s.c_str());
    cairo_destroy(cr);
    return TRUE;
}

namespace {

// A line of laid-out text: a run of the text without its marks, and which of
// its characters are underlined.
struct TextLine {
    std::string text;
    std::vector<size_t> underlined;  // indices into text
};

// Measures text in the DC's font, as GetTextExtentPoint32 does.
struct TextMeasure {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(surface);
    explicit TextMeasure(const DC* d) { selectFont(cr, d->font ? d->font->font : LOGFONT{}); }
    ~TextMeasure() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    TextMeasure(const TextMeasure&) = delete;
    TextMeasure& operator=(const TextMeasure&) = delete;
    int width(const std::string& s) const {
        cairo_text_extents_t te;
        cairo_text_extents(cr, s.c_str(), &te);
        return static_cast<int>(std::lround(te.x_advance));
    }
    int height() const {
        cairo_font_extents_t fe;
        cairo_font_extents(cr, &fe);
        return static_cast<int>(std::lround(fe.ascent + fe.descent));
    }
};

// The text without its "&" marks, and where the marked letters are.
void stripMarks(const std::string& in, std::string& out, std::vector<size_t>& marks) {
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] == '&' && i + 1 < in.size()) {
            ++i;
            if (in[i] != '&') marks.push_back(out.size());
        }
        out += in[i];
    }
}

// The part of the line that fits in 'room' with "..." after it.
void cutWithEllipsis(const TextMeasure& m, TextLine& line, int room) {
    if (m.width(line.text) <= room) return;
    std::string t = line.text;
    while (!t.empty() && m.width(t + "...") > room) t.pop_back();
    while (!t.empty() && t.back() == ' ') t.pop_back();
    line.underlined.erase(
        std::remove_if(line.underlined.begin(), line.underlined.end(), [&](size_t i) { return i >= t.size(); }),
        line.underlined.end());
    line.text = t + "...";
}

// Breaks a paragraph [from, to) of the plain text into lines no wider than
// room, between words; a word wider than a line stays whole (or is broken
// between letters for an edit control).
void wrapParagraph(const TextMeasure& m, const std::string& plain, size_t from, size_t to, int room, bool breakWords,
                   std::vector<std::pair<size_t, size_t>>& out) {
    size_t at = from;
    while (true) {
        size_t end = at, fit = std::string::npos;
        // The longest run ending at a word's end that fits.
        while (end < to) {
            size_t next = end;
            while (next < to && plain[next] == ' ') ++next;
            while (next < to && plain[next] != ' ') ++next;
            if (m.width(plain.substr(at, next - at)) > room) break;
            fit = end = next;
        }
        if (fit == std::string::npos) {
            // Not even the first word fits.
            size_t next = at;
            while (next < to && plain[next] == ' ') ++next;
            while (next < to && plain[next] != ' ') ++next;
            if (breakWords) {
                size_t cut = at + 1;
                while (cut < next && m.width(plain.substr(at, cut + 1 - at)) <= room) ++cut;
                next = cut;
            }
            fit = next;
        }
        out.emplace_back(at, fit);
        at = fit;
        while (at < to && plain[at] == ' ') ++at;
        if (at >= to) return;
    }
}

}  // namespace

int DrawText(HDC dc, LPCSTR text, int n, RECT* r, UINT format) {
    GdiLock gdiGuard;
    DC* d = dcOf(dc);
    if (!d || !text || !r) return 0;
    std::string raw(text, static_cast<size_t>(n < 0 ? std::strlen(text) : n));
    std::string plain;
    std::vector<size_t> marks;
    if (format & DT_NOPREFIX)
        plain = raw;
    else
        stripMarks(raw, plain, marks);
    if (format & DT_EXPANDTABS)
        for (char& c : plain)
            if (c == '\t') c = ' ';
    const TextMeasure m(d);
    const int lineH = m.height();
    const int room = std::abs(r->right - r->left);
    const bool single = format & DT_SINGLELINE;
    const bool ellipsis = format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS);
    // The lines as runs of the plain text.
    std::vector<std::pair<size_t, size_t>> runs;
    size_t from = 0;
    while (true) {
        size_t nl = single ? std::string::npos : plain.find('\n', from);
        size_t to = nl == std::string::npos ? plain.size() : nl;
        size_t end = to > from && plain[to - 1] == '\r' ? to - 1 : to;
        if ((format & DT_WORDBREAK) && !single && end > from)
            wrapParagraph(m, plain, from, end, room, format & DT_EDITCONTROL, runs);
        else
            runs.emplace_back(from, end);
        if (nl == std::string::npos) break;
        from = nl + 1;
    }
    std::vector<TextLine> lines;
    for (auto [a, b] : runs) {
        TextLine line{plain.substr(a, b - a), {}};
        for (size_t k : marks)
            if (k >= a && k < b) line.underlined.push_back(k - a);
        lines.push_back(std::move(line));
    }
    // Lines below the rectangle are cut, the last shown one ending in "...".
    const int rows = std::abs(r->bottom - r->top) / std::max(1, lineH);
    if (ellipsis && !single && static_cast<int>(lines.size()) > std::max(1, rows)) {
        lines.resize(static_cast<size_t>(std::max(1, rows)));
        lines.back().text += "...";
    }
    if (ellipsis && !(format & DT_CALCRECT))
        for (TextLine& line : lines) cutWithEllipsis(m, line, room);
    int widest = 0;
    for (const TextLine& line : lines) widest = std::max(widest, m.width(line.text));
    const int height = lineH * static_cast<int>(lines.size());
    if (format & DT_CALCRECT) {
        r->right = r->left + widest;
        r->bottom = r->top + height;
        return height;
    }
    if (!d->target) return height;
    int y = r->top;
    if (single && (format & DT_VCENTER))
        y = r->top + (r->bottom - r->top - lineH) / 2;
    else if (single && (format & DT_BOTTOM))
        y = r->bottom - lineH;
    cairo_t* cr = begin(d);
    // Clipped to the rectangle; under a scaling map mode the rectangle's
    // sides may come in either order, so it is left unclipped there.
    if (!(format & DT_NOCLIP) && d->mapMode == MM_TEXT) {
        cairo_rectangle(cr, tx(d, r->left), ty(d, r->top), r->right - r->left, r->bottom - r->top);
        cairo_clip(cr);
    }
    selectFont(cr, d->font ? d->font->font : LOGFONT{});
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    const int step = r->bottom >= r->top ? lineH : -lineH;
    for (const TextLine& line : lines) {
        const int w = m.width(line.text);
        int x = r->left;
        if (format & DT_CENTER)
            x = r->left + (r->right - r->left - w) / 2;
        else if (format & DT_RIGHT)
            x = r->right - w;
        if (d->bkMode == OPAQUE) {
            cairo_rectangle(cr, tx(d, x), ty(d, y), w, lineH);
            setColor(cr, d->bkColor);
            cairo_fill(cr);
        }
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
        setColor(cr, d->textColor);
        cairo_move_to(cr, tx(d, x), ty(d, y) + fe.ascent);
        cairo_show_text(cr, line.text.c_str());
        if (!(format & DT_HIDEPREFIX)) {
            // The underline: a line of the text's colour one pixel below the
            // baseline, as wide as the letter.
            cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
            for (size_t k : line.underlined) {
                const int left = m.width(line.text.substr(0, k));
                const int letter = std::max(1, m.width(line.text.substr(k, 1)));
                cairo_rectangle(cr, tx(d, x + left), std::floor(ty(d, y) + fe.ascent) + 1, letter, 1);
                cairo_fill(cr);
            }
        }
        y += step;
    }
    cairo_destroy(cr);
    return height;
}

BOOL DrawEdge(HDC dc, RECT* r, UINT edge, UINT flags) {
    GdiLock gdiGuard;
    DC* d = dcOf(dc);
    if (!d || !r) return FALSE;
    // Each band of the edge: its top-left and bottom-right colours.
    auto band = [&](RECT b, COLORREF topLeft, COLORREF bottomRight) {
        auto line = [&](int l, int t, int rr, int bb, COLORREF c) {
            RECT at{l, t, rr, bb};
            HBRUSH brush = CreateSolidBrush(c);
            FillRect(dc, &at, brush);
            DeleteObject(brush);
        };
        if (flags & BF_LEFT) line(b.left, b.top, b.left + 1, b.bottom - 1, topLeft);
        if (flags & BF_TOP) line(b.left, b.top, b.right - 1, b.top + 1, topLeft);
        if (flags & BF_RIGHT) line(b.right - 1, b.top, b.right, b.bottom, bottomRight);
        if (flags & BF_BOTTOM) line(b.left, b.bottom - 1, b.right, b.bottom, bottomRight);
    };
    const COLORREF light = GetSysColor(COLOR_3DLIGHT), highlight = GetSysColor(COLOR_BTNHIGHLIGHT),
                   shadow = GetSysColor(COLOR_BTNSHADOW), dark = GetSysColor(COLOR_3DDKSHADOW);
    RECT in = *r;
    auto shrink = [&] {
        if (flags & BF_LEFT) ++in.left;
        if (flags & BF_TOP) ++in.top;
        if (flags & BF_RIGHT) --in.right;
        if (flags & BF_BOTTOM) --in.bottom;
    };
    if (edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER)) {
        if (edge & BDR_RAISEDOUTER)
            band(in, light, dark);
        else
            band(in, shadow, highlight);
        shrink();
    }
    if (edge & (BDR_RAISEDINNER | BDR_SUNKENINNER)) {
        if (edge & BDR_RAISEDINNER)
            band(in, highlight, shadow);
        else
            band(in, dark, light);
        shrink();
    }
    if (flags & BF_MIDDLE) {
        HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
        FillRect(dc, &in, face);
        DeleteObject(face);
    }
    if (flags & BF_ADJUST) *r = in;
    return TRUE;
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF c) {
    GdiLock gdiGuard;
    DC* d = dcOf(dc);
    if (!d || !d->target) return static_cast<COLORREF>(-1);
    int px = static_cast<int>(tx(d, x)), py = static_cast<int>(ty(d, y));
    if (px < d->clip.left || py < d->clip.top || px >= d->clip.right || py >= d->clip.bottom)
        return static_cast<COLORREF>(-1);
    if (px < 0 || py < 0 || px >= cairo_image_surface_get_width(d->target) ||
        py >= cairo_image_surface_get_height(d->target))
        return static_cast<COLORREF>(-1);
    cairo_surface_flush(d->target);
    auto* row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(d->target) +
                                            py * cairo_image_surface_get_stride(d->target));
    row[px] = 0xFF000000u | (static_cast<uint32_t>(GetRValue(c)) << 16) | (static_cast<uint32_t>(GetGValue(c)) << 8) |
              GetBValue(c);
    cairo_surface_mark_dirty(d->target);
    return c;
}

COLORREF GetPixel(HDC dc, int x, int y) {
    GdiLock gdiGuard;
    DC* d = dcOf(dc);
    if (!d || !d->target) return static_cast<COLORREF>(-1);
    int px = static_cast<int>(tx(d, x)), py = static_cast<int>(ty(d, y));
    int w = cairo_image_surface_get_width(d->target), h = cairo_image_surface_get_height(d->target);
    if (px < 0 || py < 0 || px >= w || py >= h) return static_cast<COLORREF>(-1);
    cairo_surface_flush(d->target);
    auto* row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(d->target) +
                                            py * cairo_image_surface_get_stride(d->target));
    uint32_t v = row[px];
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

// Any ternary raster operation, from its truth-table byte: bit (P<<2 | S<<1 | D)
// of the byte is the result for those pattern, source and destination bits.
static uint32_t rop3(uint8_t code, uint32_t p, uint32_t s, uint32_t dst) {
    uint32_t r = 0;
    for (int i = 0; i < 8; ++i) {
        if (!((code >> i) & 1)) continue;
        r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? dst : ~dst);
    }
    return r & 0x00FFFFFF;
}

BOOL BitBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, DWORD rop) {
    GdiLock gdiGuard;
    DC* d = dcOf(dst);
    DC* s = src ? dcOf(src) : nullptr;
    if (!d || !d->target || w <= 0 || h <= 0) return FALSE;
    uint8_t code = static_cast<uint8_t>((rop >> 16) & 0xFF);
    uint32_t pat = 0;
    if (d->brush && !d->brush->nullObject) {
        COLORREF c = d->brush->color;
        pat = (static_cast<uint32_t>(GetRValue(c)) << 16) | (static_cast<uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
    }
    cairo_surface_flush(d->target);
    if (s && s->target) cairo_surface_flush(s->target);
    int dw = cairo_image_surface_get_width(d->target), dh = cairo_image_surface_get_height(d->target);
    unsigned char* dd = cairo_image_surface_get_data(d->target);
    int ds = cairo_image_surface_get_stride(d->target);
    bool srcMono = s && s->bitmap && s->bitmap->mono;
    bool dstMono = d->bitmap && d->bitmap->mono;
    auto packed = [](COLORREF c) {
        return (static_cast<uint32_t>(GetRValue(c)) << 16) | (static_cast<uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
    };
    // Colour to monochrome: the source's background colour becomes white, all
    // else black. Monochrome to colour: white becomes the target's background
    // colour, black its text colour.
    auto convert = [&](uint32_t px) -> uint32_t {
        if (srcMono && !dstMono) return px ? packed(d->bkColor) : packed(d->textColor);
        if (dstMono && !srcMono) return px == packed(s->bkColor) ? 0xFFFFFFu : 0u;
        return px;
    };
    // Logical to device is a translation, so each row is one run of pixels:
    // the bounds and the clip are met once a row, not once a pixel. A source
    // pixel off its surface is black.
    const unsigned char* sd = nullptr;
    int sh = 0, ss = 0, sx0 = 0, sy0 = 0, from = 0, to = 0;
    if (s && s->target) {
        const int sw = cairo_image_surface_get_width(s->target);
        sh = cairo_image_surface_get_height(s->target);
        sd = cairo_image_surface_get_data(s->target);
        ss = cairo_image_surface_get_stride(s->target);
        sx0 = static_cast<int>(tx(s, sx));
        sy0 = static_cast<int>(ty(s, sy));
        from = std::max(0, -sx0);
        to = std::min(w, sw - sx0);
    }
    // The source row j of the blit into out[0, w).
    auto readRow = [&](int j, uint32_t* out) {
        const int py = sy0 + j;
        if (!sd || py < 0 || py >= sh || from >= to) {
            std::fill(out, out + w, 0u);
            return;
        }
        const auto* row = reinterpret_cast<const uint32_t*>(sd + py * ss);
        std::fill(out, out + from, 0u);
        if (srcMono == dstMono)
            for (int i = from; i < to; ++i) out[i] = row[sx0 + i] & 0x00FFFFFF;
        else
            for (int i = from; i < to; ++i) out[i] = convert(row[sx0 + i] & 0x00FFFFFF);
        std::fill(out + to, out + w, 0u);
    };
    // A blit within one surface reads the old pixels: its whole source is
    // copied first. From another surface (a picture kept in memory drawn on
    // a window) a row at a time is enough.
    const bool within = sd && s->target == d->target;
    std::vector<uint32_t> srcPix(within ? static_cast<size_t>(w) * static_cast<size_t>(h) : static_cast<size_t>(w));
    if (within)
        for (int j = 0; j < h; ++j) readRow(j, srcPix.data() + static_cast<size_t>(j) * static_cast<size_t>(w));
    const int dx0 = static_cast<int>(tx(d, x)), dy0 = static_cast<int>(ty(d, y));
    const int left = std::max({0, static_cast<int>(d->clip.left), dx0}),
              right = std::min({dw, static_cast<int>(d->clip.right), dx0 + w});
    const int top = std::max({0, static_cast<int>(d->clip.top), dy0}),
              bottom = std::min({dh, static_cast<int>(d->clip.bottom), dy0 + h});
    for (int py = top; py < bottom && left < right; ++py) {
        auto* row = reinterpret_cast<uint32_t*>(dd + py * ds);
        const uint32_t* in = srcPix.data();
        if (within)
            in += static_cast<size_t>(py - dy0) * static_cast<size_t>(w);
        else
            readRow(py - dy0, srcPix.data());
        for (int px = left; px < right; ++px) {
            const uint32_t source = in[px - dx0];
            uint32_t r = code == 0xCC ? source : rop3(code, pat, source, row[px] & 0x00FFFFFF);
            if (dstMono) {
                // A monochrome target keeps black or white by brightness.
                unsigned lum = ((r >> 16) & 0xFF) * 3 + ((r >> 8) & 0xFF) * 6 + (r & 0xFF);
                r = lum >= 128 * 10 ? 0xFFFFFFu : 0u;
            }
            row[px] = 0xFF000000u | r;
        }
    }
    cairo_surface_mark_dirty(d->target);
    return TRUE;
}

BOOL PatBlt(HDC dc, int x, int y, int w, int h, DWORD rop) {
    GdiLock gdiGuard;
    return BitBlt(dc, x, y, w, h, nullptr, 0, 0, rop);
}

int GetDeviceCaps(HDC dc, int index) {
    GdiLock gdiGuard;
    if (DC* d = dcOf(dc); d && d->printing) {
        const auto& p = d->printing->printer;
        const int w = std::max(0, p.width - 2 * p.offsetX), h = std::max(0, p.height - 2 * p.offsetY);
        switch (index) {
        case LOGPIXELSX: return p.dpiX;
        case LOGPIXELSY: return p.dpiY;
        case HORZRES: return w;
        case VERTRES: return h;
        case HORZSIZE: return p.dpiX > 0 ? static_cast<int>(std::lround(w * 25.4 / p.dpiX)) : 0;
        case VERTSIZE: return p.dpiY > 0 ? static_cast<int>(std::lround(h * 25.4 / p.dpiY)) : 0;
        case PHYSICALWIDTH: return p.width;
        case PHYSICALHEIGHT: return p.height;
        case PHYSICALOFFSETX: return p.offsetX;
        case PHYSICALOFFSETY: return p.offsetY;
        case BITSPIXEL: return 24;
        }
        return 0;
    }
    auto& m = platform::automation::screenMetrics();
    switch (index) {
    case LOGPIXELSX: return m.dpiX;
    case LOGPIXELSY: return m.dpiY;
    case HORZRES: return m.width;
    case VERTRES: return m.height;
    case HORZSIZE: return m.dpiX > 0 ? static_cast<int>(std::lround(m.width * 25.4 / m.dpiX)) : 0;
    case VERTSIZE: return m.dpiY > 0 ? static_cast<int>(std::lround(m.height * 25.4 / m.dpiY)) : 0;
    case BITSPIXEL: return m.bitsPerPixel;
    }
    return 0;
}

BOOL GetTextMetrics(HDC dc, TEXTMETRIC* tm) {
    GdiLock gdiGuard;
    DC* d = dcOf(dc);
    if (!d || !tm) return FALSE;
    cairo_surface_t* tmp = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(tmp);
    const LOGFONT& lf = d->font ? d->font->font : LOGFONT{};
    selectFont(cr, lf);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    static const char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    cairo_text_extents_t te;
    cairo_text_extents(cr, kAlphabet, &te);
    *tm = TEXTMETRIC{};
    tm->tmAscent = static_cast<LONG>(std::lround(fe.ascent));
    tm->tmDescent = static_cast<LONG>(std::lround(fe.descent));
    tm->tmHeight = tm->tmAscent + tm->tmDescent;
    tm->tmExternalLeading = static_cast<LONG>(std::lround(std::max(0.0, fe.height - fe.ascent - fe.descent)));
    tm->tmAveCharWidth = static_cast<LONG>((te.x_advance / 26 + 1) / 2);
    tm->tmMaxCharWidth = static_cast<LONG>(std::lround(fe.max_x_advance));
    tm->tmWeight = lf.lfWeight ? lf.lfWeight : FW_NORMAL;
    tm->tmCharSet = lf.lfCharSet;
    cairo_destroy(cr);
    cairo_surface_destroy(tmp);
    return TRUE;
}

int SaveDC(HDC dc) {
    GdiLock gdiGuard;
    DC* d = dcOf(dc);
    if (!d) return 0;
    if (!d->saved) d->saved = new std::vector<DC::Saved>;
    d->saved->push_back(DC::Saved{d->pen, d->brush, d->font, d->textColor, d->bkColor, d->bkMode, d->rop2,
                                  d->viewportOrg, d->windowOrg, d->clip, d->mapMode, d->windowExt, d->viewportExt,
                                  d->polyFillMode});
    return static_cast<int>(d->saved->size());
}

BOOL RestoreDC(HDC dc, int level) {
    GdiLock gdiGuard;
    DC* d = dcOf(dc);
    if (!d || !d->saved || d->saved->empty()) return FALSE;
    int n = static_cast<int>(d->saved->size());
    int to = level < 0 ? n + level + 1 : level;
    if (to < 1 || to > n) return FALSE;
    DC::Saved s = (*d->saved)[static_cast<size_t>(to - 1)];
    d->saved->resize(static_cast<size_t>(to - 1));
    d->pen = s.pen;
    d->brush = s.brush;
    d->font = s.font;
    d->textColor = s.textColor;
    d->bkColor = s.bkColor;
    d->bkMode = s.bkMode;
    d->rop2 = s.rop2;
    d->viewportOrg = s.viewportOrg;
    d->windowOrg = s.windowOrg;
    d->clip = s.clip;
    d->mapMode = s.mapMode;
    d->polyFillMode = s.polyFillMode;
    d->windowExt = s.windowExt;
    d->viewportExt = s.viewportExt;
    return TRUE;
}

int GetClipBox(HDC dc, RECT* r) {
    GdiLock gdiGuard;
    DC* d = dcOf(dc);
    if (!d || !r) return 0;
    POINT corners[2] = {{d->clip.left - d->origin.x, d->clip.top - d->origin.y},
                        {d->clip.right - d->origin.x, d->clip.bottom - d->origin.y}};
    DPtoLP(dc, corners, 2);
    *r = RECT{std::min(corners[0].x, corners[1].x), std::min(corners[0].y, corners[1].y),
              std::max(corners[0].x, corners[1].x), std::max(corners[0].y, corners[1].y)};
    return r->right > r->left && r->bottom > r->top ? 2 : 1;  // SIMPLEREGION, NULLREGION
}

COLORREF GetTextColor(HDC dc) {
    GdiLock gdiGuard;
    DC* d = dcOf(dc);
    return d ? d->textColor : 0;
}

COLORREF GetBkColor(HDC dc) {
    GdiLock gdiGuard;
    DC* d = dcOf(dc);
    return d ? d->bkColor : 0;
}

HGDIOBJ GetCurrentObject(HDC dc, UINT type) {
    GdiLock gdiGuard;
    DC* d = dcOf(dc);
    if (!d) return nullptr;
    switch (type) {
    case OBJ_PEN: return reinterpret_cast<HGDIOBJ>(d->pen);
    case OBJ_BRUSH: return reinterpret_cast<HGDIOBJ>(d->brush);
    case OBJ_FONT: return reinterpret_cast<HGDIOBJ>(d->font);
    case OBJ_BITMAP: return reinterpret_cast<HGDIOBJ>(d->bitmap);
    }
    return nullptr;
}

DWORD GetObjectType(HGDIOBJ h) {
    GdiLock gdiGuard;
    const GdiObject* o = obj(h);
    if (!o) return 0;
    switch (o->kind) {
    case Kind::Pen: return OBJ_PEN;
    case Kind::Brush: return OBJ_BRUSH;
    case Kind::Font: return OBJ_FONT;
    case Kind::Bitmap: return OBJ_BITMAP;
    }
    return 0;
}

BOOL SystemParametersInfo(UINT action, UINT, LPVOID out, UINT) {
    if (action == SPI_GETWORKAREA && out) {
        constexpr int kTaskBar = 30;
        *static_cast<RECT*>(out) =
            RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), std::max(1, GetSystemMetrics(SM_CYSCREEN) - kTaskBar)};
        return TRUE;
    }
    if (action != SPI_GETNONCLIENTMETRICS || !out) return FALSE;
    auto* m = static_cast<NONCLIENTMETRICS*>(out);
    LOGFONT ui{};
    ui.lfHeight = -11;
    ui.lfWeight = FW_NORMAL;
    std::strcpy(ui.lfFaceName, "MS Sans Serif");
    m->iBorderWidth = 1;
    m->iScrollWidth = m->iScrollHeight = GetSystemMetrics(SM_CXVSCROLL);
    m->iCaptionWidth = m->iCaptionHeight = GetSystemMetrics(SM_CYCAPTION);
    m->iMenuWidth = m->iMenuHeight = GetSystemMetrics(SM_CYMENU);
    m->lfCaptionFont = m->lfSmCaptionFont = m->lfMenuFont = m->lfStatusFont = m->lfMessageFont = ui;
    m->lfCaptionFont.lfWeight = FW_BOLD;
    return TRUE;
}

int EnumFontFamiliesEx(HDC dc, LOGFONT* filter, FONTENUMPROC proc, LPARAM data, DWORD) {
    if (!dc || !proc) return 0;
    BYTE charset = filter ? filter->lfCharSet : static_cast<BYTE>(DEFAULT_CHARSET);
    std::string only = filter ? std::string(filter->lfFaceName, strnlen(filter->lfFaceName, LF_FACESIZE)) : "";
    struct Family {
        bool outline = false;
        bool latin = false;
    };
    std::map<std::string, Family> families;
    {
        FcPattern* all = FcPatternCreate();
        FcObjectSet* wanted = FcObjectSetBuild(FC_FAMILY, FC_OUTLINE, FC_CHARSET, nullptr);
        FcFontSet* set = FcFontList(nullptr, all, wanted);
        for (int i = 0; set && i < set->nfont; ++i) {
            FcChar8* name = nullptr;
            if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &name) != FcResultMatch) continue;
            Family& f = families[reinterpret_cast<const char*>(name)];
            FcBool outline = FcFalse;
            if (FcPatternGetBool(set->fonts[i], FC_OUTLINE, 0, &outline) == FcResultMatch && outline) f.outline = true;
            FcCharSet* chars = nullptr;
            if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &chars) == FcResultMatch &&
                FcCharSetHasChar(chars, 'A') && FcCharSetHasChar(chars, 'z'))
                f.latin = true;
        }
        if (set) FcFontSetDestroy(set);
        FcObjectSetDestroy(wanted);
        FcPatternDestroy(all);
    }
    int answer = 1;
    for (const auto& [name, f] : families) {
        if (!only.empty() && strcasecmp(name.c_str(), only.c_str()) != 0) continue;
        if (charset == ANSI_CHARSET && !f.latin) continue;
        if (charset == SYMBOL_CHARSET && f.latin) continue;
        ENUMLOGFONTEX lf{};
        snprintf(lf.elfLogFont.lfFaceName, LF_FACESIZE, "%s", name.c_str());
        lf.elfLogFont.lfCharSet = f.latin ? ANSI_CHARSET : SYMBOL_CHARSET;
        lf.elfLogFont.lfHeight = 16;
        lf.elfLogFont.lfWeight = FW_NORMAL;
        snprintf(reinterpret_cast<char*>(lf.elfFullName), sizeof lf.elfFullName, "%s", name.c_str());
        NEWTEXTMETRICEX tm{};
        tm.ntmTm.tmHeight = 16;
        tm.ntmTm.tmCharSet = lf.elfLogFont.lfCharSet;
        answer = proc(&lf.elfLogFont, &tm.ntmTm, f.outline ? TRUETYPE_FONTTYPE : RASTER_FONTTYPE, data);
        if (!answer) break;
    }
    return answer;
}

int SetMapMode(HDC dc, int mode) {
    return exchangeAttribute(dc, &DC::mapMode, mode, mode == MM_TEXT || mode == MM_ISOTROPIC || mode == MM_ANISOTROPIC);
}

int GetMapMode(HDC dc) {
    GdiLock gdiGuard;
    DC* d = dcOf(dc);
    return d ? d->mapMode : 0;
}

// Extents only count in the scaling map modes; in MM_TEXT they are ignored.
BOOL SetWindowExtEx(HDC dc, int x, int y, SIZE* old) {
    GdiLock gdiGuard;
    DC* d = dcOf(dc);
    if (!d || !x || !y) return FALSE;
    if (old) *old = d->windowExt;
    if (d->mapMode != MM_TEXT) d->windowExt = SIZE{x, y};
    return TRUE;
}

BOOL SetViewportExtEx(HDC dc, int x, int y, SIZE* old) {
    GdiLock gdiGuard;
    DC* d = dcOf(dc);
    if (!d || !x || !y) return FALSE;
    if (old) *old = d->viewportExt;
    if (d->mapMode != MM_TEXT) d->viewportExt = SIZE{x, y};
    return TRUE;
}

BOOL DPtoLP(HDC dc, POINT* pts, int n) {
    GdiLock gdiGuard;
    DC* d = dcOf(dc);
    if (!d || n < 0 || (!pts && n)) return FALSE;
    double sx, sy;
    mapScale(d, sx, sy);
    for (int i = 0; i < n; ++i) {
        pts[i].x = static_cast<LONG>(std::lround((pts[i].x - d->viewportOrg.x) / sx + d->windowOrg.x));
        pts[i].y = static_cast<LONG>(std::lround((pts[i].y - d->viewportOrg.y) / sy + d->windowOrg.y));
    }
    return TRUE;
}

BOOL LPtoDP(HDC dc, POINT* pts, int n) {
    GdiLock gdiGuard;
    DC* d = dcOf(dc);
    if (!d || n < 0 || (!pts && n)) return FALSE;
    double sx, sy;
    mapScale(d, sx, sy);
    for (int i = 0; i < n; ++i) {
        pts[i].x = static_cast<LONG>(std::lround((pts[i].x - d->windowOrg.x) * sx + d->viewportOrg.x));
        pts[i].y = static_cast<LONG>(std::lround((pts[i].y - d->windowOrg.y) * sy + d->viewportOrg.y));
    }
    return TRUE;
}

int IntersectClipRect(HDC dc, int l, int t, int r, int b) {
    GdiLock gdiGuard;
    DC* d = dcOf(dc);
    if (!d) return 0;  // ERROR
    POINT corners[2] = {{l, t}, {r, b}};
    LPtoDP(dc, corners, 2);
    RECT area{std::min(corners[0].x, corners[1].x) + d->origin.x, std::min(corners[0].y, corners[1].y) + d->origin.y,
              std::max(corners[0].x, corners[1].x) + d->origin.x, std::max(corners[0].y, corners[1].y) + d->origin.y};
    d->clip = intersect(d->clip, area);
    return d->clip.right > d->clip.left && d->clip.bottom > d->clip.top ? 2 : 1;  // SIMPLEREGION, NULLREGION
}

int SetStretchBltMode(HDC dc, int mode) {
    return exchangeAttribute(dc, &DC::stretchMode, mode, mode >= BLACKONWHITE && mode <= HALFTONE);
}

BOOL StretchBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh, DWORD rop) {
    GdiLock gdiGuard;
    DC* d = dcOf(dst);
    DC* s = src ? dcOf(src) : nullptr;
    if (!d || !d->target || !s || !s->target || w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return FALSE;
    double msx, msy;
    mapScale(d, msx, msy);
    if (rop != SRCCOPY) {
        if (w != sw || h != sh || msx != 1 || msy != 1 || d->printing) return FALSE;
        return BitBlt(dst, x, y, w, h, src, sx, sy, rop);
    }
    // The source rectangle as a picture of its own, monochrome mapped to the
    // target's colours.
    cairo_surface_flush(s->target);
    int srcW = cairo_image_surface_get_width(s->target), srcH = cairo_image_surface_get_height(s->target);
    const unsigned char* sd = cairo_image_surface_get_data(s->target);
    int ss = cairo_image_surface_get_stride(s->target);
    if (!sd) return FALSE;
    cairo_surface_t* pic = cairo_image_surface_create(CAIRO_FORMAT_RGB24, sw, sh);
    unsigned char* pd = cairo_image_surface_get_data(pic);
    int ps = cairo_image_surface_get_stride(pic);
    auto packed = [](COLORREF c) {
        return (static_cast<uint32_t>(GetRValue(c)) << 16) | (static_cast<uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
    };
    bool mono = s->bitmap && s->bitmap->mono;
    for (int j = 0; j < sh; ++j)
        for (int i = 0; i < sw; ++i) {
            int px = static_cast<int>(tx(s, sx + i)), py = static_cast<int>(ty(s, sy + j));
            uint32_t v = 0xFFFFFFu;
            if (px >= 0 && py >= 0 && px < srcW && py < srcH)
                v = reinterpret_cast<const uint32_t*>(sd + py * ss)[px] & 0x00FFFFFF;
            if (mono) v = v ? packed(d->bkColor) : packed(d->textColor);
            reinterpret_cast<uint32_t*>(pd + j * ps)[i] = 0xFF000000u | v;
        }
    cairo_surface_mark_dirty(pic);
    cairo_t* cr = begin(d);
    cairo_translate(cr, tx(d, x), ty(d, y));
    cairo_scale(cr, static_cast<double>(w) / sw, static_cast<double>(h) / sh);
    cairo_set_source_surface(cr, pic, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr),
                             d->stretchMode == HALFTONE ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, 0, 0, sw, sh);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(pic);
    return TRUE;
}

namespace {
Printing* printingOf(HDC dc) {
    DC* d = dcOf(dc);
    return d ? d->printing.get() : nullptr;
}

// Closes the open document's surface; false when it could not be written.
bool closeDocument(DC* d) {
    cairo_surface_finish(d->target);
    bool ok = cairo_surface_status(d->target) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(d->target);
    d->target = nullptr;
    d->printing->inPage = false;
    return ok;
}

cairo_status_t writeDocument(void* closure, const unsigned char* data, unsigned int length) {
    auto* w = static_cast<platform::files::SafeWriter*>(closure);
    return w->write(std::string_view(reinterpret_cast<const char*>(data), length)) ? CAIRO_STATUS_SUCCESS
                                                                                   : CAIRO_STATUS_WRITE_ERROR;
}

// Forgets the document's bytes: the old PDF file stays, the spool file goes.
void dropDocument(Printing* p) {
    p->writer.reset();
    if (!p->spool.empty()) std::remove(p->spool.c_str());
    p->spool.clear();
}
}  // namespace

int SetAbortProc(HDC dc, ABORTPROC proc) {
    GdiLock gdiGuard;
    Printing* p = printingOf(dc);
    if (!p) return SP_ERROR;
    p->abortProc = proc;
    return 1;
}

int StartDoc(HDC dc, const DOCINFO* di) {
    GdiLock gdiGuard;
    Printing* p = printingOf(dc);
    DC* d = dcOf(dc);
    if (!p || d->target) return SP_ERROR;
    const auto& pr = p->printer;
    std::string out = di && di->lpszOutput ? di->lpszOutput : pr.output;
    const bool job = (!di || !di->lpszOutput) && !pr.destination.empty();
    if ((out.empty() && !job) || pr.dpiX <= 0 || pr.dpiY <= 0 || pr.width <= 0 || pr.height <= 0) return SP_ERROR;
    const double w = pr.width * 72.0 / pr.dpiX, h = pr.height * 72.0 / pr.dpiY;
    cairo_surface_t* s = nullptr;
    if (job) {
        // A system printer is sent the finished document from a private spool file.
        const char* tmp = std::getenv("TMPDIR");
        std::string spool = std::string(tmp && *tmp ? tmp : "/tmp") + "/print-XXXXXX";
        int fd = mkstemp(spool.data());
        if (fd < 0) return SP_ERROR;
        ::close(fd);
        s = cairo_pdf_surface_create(spool.c_str(), w, h);
        p->spool = spool;
        out = spool;
    } else {
        p->writer = std::make_unique<platform::files::SafeWriter>(out);
        if (!p->writer->ok()) {
            p->writer.reset();
            return SP_ERROR;
        }
        s = cairo_pdf_surface_create_for_stream(writeDocument, p->writer.get(), w, h);
    }
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        dropDocument(p);
        return SP_ERROR;
    }
    p->title = di && di->lpszDocName ? di->lpszDocName : "";
    if (!p->title.empty()) cairo_pdf_surface_set_metadata(s, CAIRO_PDF_METADATA_TITLE, p->title.c_str());
    d->target = s;
    p->output = out;
    p->inPage = false;
    return 1;
}

int StartPage(HDC dc) {
    GdiLock gdiGuard;
    Printing* p = printingOf(dc);
    if (!p || !dcOf(dc)->target || p->inPage) return SP_ERROR;
    p->inPage = true;
    return 1;
}

int EndPage(HDC dc) {
    GdiLock gdiGuard;
    Printing* p = printingOf(dc);
    DC* d = dcOf(dc);
    if (!p || !d->target || !p->inPage) return SP_ERROR;
    p->inPage = false;
    cairo_surface_show_page(d->target);
    if (cairo_surface_status(d->target) != CAIRO_STATUS_SUCCESS) return SP_ERROR;
    // The page is spooled: the application may stop the job here.
    if (!p->goOn(dc)) {
        AbortDoc(dc);
        return SP_APPABORT;
    }
    return 1;
}

int EndDoc(HDC dc) {
    GdiLock gdiGuard;
    Printing* p = printingOf(dc);
    DC* d = dcOf(dc);
    if (!p || !d->target) return SP_ERROR;
    if (p->inPage) {
        p->inPage = false;
        cairo_surface_show_page(d->target);
    }
    bool ok = closeDocument(d);
    if (ok && p->writer) ok = p->writer->commit();
    if (ok && !p->spool.empty()) {
        // A refused job fails the document.
        ok = win32impl::cupsLibrary().available() &&
             CUPS_CALL(cupsPrintFile)(p->printer.destination.c_str(), p->spool.c_str(),
                                      p->title.empty() ? "Document" : p->title.c_str(), 0, nullptr) > 0;
    }
    dropDocument(p);
    return ok ? 1 : SP_ERROR;
}

int AbortDoc(HDC dc) {
    GdiLock gdiGuard;
    Printing* p = printingOf(dc);
    DC* d = dcOf(dc);
    if (!p || !d->target) return SP_ERROR;
    closeDocument(d);
    dropDocument(p);
    return 1;
}

namespace win32impl {

HDC makePrinterDC(const platform::automation::Printer& printer) {
    GdiLock gdiGuard;
    DC* d = newDC();
    d->printing = std::make_unique<Printing>();
    d->printing->printer = printer;
    d->clip =
        RECT{0, 0, std::max(0, printer.width - 2 * printer.offsetX), std::max(0, printer.height - 2 * printer.offsetY)};
    return reinterpret_cast<HDC>(d);
}

}  // namespace win32impl

namespace platform::automation {

bool writeDeviceToPng(HDC dc, const std::string& path) {
    GdiLock gdiGuard;
    DC* d = dcOf(dc);
    if (!d || d->hwnd || d->screen || d->printing || !d->target) return false;
    cairo_surface_flush(d->target);
    return cairo_surface_write_to_png(d->target, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace platform::automation

// ---- device-independent bitmaps and palettes ----
namespace {
size_t dibRowBytes(int width, int bitCount) { return ((static_cast<size_t>(width) * bitCount + 31) / 32) * 4; }

// GetDIBits asked for no bits: the header of a w x h bitmap (32 bits a pixel
// unless the caller asked for a depth), and its number of rows.
int describeDIB(BITMAPINFOHEADER& bh, int w, int h) {
    bh.biWidth = w;
    bh.biHeight = h;
    bh.biPlanes = 1;
    if (bh.biBitCount == 0) bh.biBitCount = 32;
    bh.biSizeImage = static_cast<DWORD>(dibRowBytes(w, bh.biBitCount) * static_cast<size_t>(h));
    return h;
}

// GetDIBits of a DIB section without a surface: a bottom-up 32-bit one's
// rows as they lie; 0 for a 1-bit one.
int sectionDIBits(const GdiObject& o, UINT start, UINT lines, LPVOID bits, BITMAPINFO& info) {
    const BITMAPINFOHEADER& own = o.dibHeader;
    const int w = own.biWidth, h = own.biHeight < 0 ? -own.biHeight : own.biHeight;
    BITMAPINFOHEADER& bh = info.bmiHeader;
    if (!bits) return describeDIB(bh, w, h);
    if (own.biBitCount != 32 || (bh.biBitCount != 24 && bh.biBitCount != 32)) return 0;
    const size_t row = dibRowBytes(w, bh.biBitCount), ownRow = dibRowBytes(w, 32);
    UINT done = 0;
    for (UINT r = start; r < start + lines && static_cast<int>(r) < h; ++r, ++done) {
        const unsigned char* src = o.dib.get() + static_cast<size_t>(r) * ownRow;
        auto* out = static_cast<unsigned char*>(bits) + static_cast<size_t>(r - start) * row;
        for (int x = 0; x < w; ++x) {
            unsigned char* p = out + static_cast<size_t>(x) * (bh.biBitCount / 8);
            std::memcpy(p, src + size_t(x) * 4, 3);
            if (bh.biBitCount == 32) p[3] = 0;
        }
    }
    return static_cast<int>(done);
}
}  // namespace

int GetDIBits(HDC, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, BITMAPINFO* info, UINT) {
    GdiLock gdiGuard;
    GdiObject* o = obj(bitmap);
    if (o && o->kind == Kind::Bitmap && !o->bitmap && o->dib && info)
        return sectionDIBits(*o, start, lines, bits, *info);
    if (!o || o->kind != Kind::Bitmap || !o->bitmap || !info) return 0;
    cairo_surface_flush(o->bitmap);
    int w = cairo_image_surface_get_width(o->bitmap), h = cairo_image_surface_get_height(o->bitmap);
    BITMAPINFOHEADER& bh = info->bmiHeader;
    if (!bits) return describeDIB(bh, w, h);
    if (bh.biBitCount != 24 && bh.biBitCount != 32) return 0;
    const size_t row = dibRowBytes(w, bh.biBitCount);
    const unsigned char* data = cairo_image_surface_get_data(o->bitmap);
    int stride = cairo_image_surface_get_stride(o->bitmap);
    UINT done = 0;
    for (UINT r = start; r < start + lines && static_cast<int>(r) < h; ++r, ++done) {
        // DIB row r counts from the bottom.
        auto* src = reinterpret_cast<const uint32_t*>(data + (h - 1 - static_cast<int>(r)) * stride);
        auto* out = static_cast<unsigned char*>(bits) + static_cast<size_t>(r - start) * row;
        for (int x = 0; x < w; ++x) {
            unsigned char* p = out + static_cast<size_t>(x) * (bh.biBitCount / 8);
            p[0] = static_cast<unsigned char>(src[x] & 0xFF);
            p[1] = static_cast<unsigned char>((src[x] >> 8) & 0xFF);
            p[2] = static_cast<unsigned char>((src[x] >> 16) & 0xFF);
            if (bh.biBitCount == 32) p[3] = 0;
        }
    }
    return static_cast<int>(done);
}

int StretchDIBits(HDC dc, int x, int y, int w, int h, int sx, int sy, int sw, int sh, const void* bits,
                  const BITMAPINFO* info, UINT, DWORD rop) {
    GdiLock gdiGuard;
    DC* d = dcOf(dc);
    if (!d || !d->target || !bits || !info || w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return 0;
    const BITMAPINFOHEADER& bh = info->bmiHeader;
    if ((bh.biBitCount != 24 && bh.biBitCount != 32) || bh.biWidth <= 0 || bh.biHeight == 0) return 0;
    const int bw = bh.biWidth, bhgt = bh.biHeight < 0 ? -bh.biHeight : bh.biHeight;
    const size_t row = dibRowBytes(bw, bh.biBitCount);
    if (d->printing) {
        // A band of a printed picture: drawn as a picture scaled onto the
        // page, then the abort procedure is asked whether to go on.
        const int cw = std::min(sw, bw - std::max(0, sx)), ch = std::min(sh, bhgt - std::max(0, sy));
        if (sx < 0 || sy < 0 || cw <= 0 || ch <= 0) return 0;
        cairo_surface_t* pic = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cw, ch);
        unsigned char* pd = cairo_image_surface_get_data(pic);
        const int ps = cairo_image_surface_get_stride(pic);
        for (int j = 0; j < ch; ++j) {
            const int srcY = sy + j;
            const int dibRow = bh.biHeight > 0 ? bhgt - 1 - srcY : srcY;
            auto* src = static_cast<const unsigned char*>(bits) + static_cast<size_t>(dibRow) * row;
            auto* out = reinterpret_cast<uint32_t*>(pd + j * ps);
            for (int i = 0; i < cw; ++i) {
                const unsigned char* q = src + static_cast<size_t>(sx + i) * (bh.biBitCount / 8);
                out[i] = 0xFF000000u | (static_cast<uint32_t>(q[2]) << 16) | (static_cast<uint32_t>(q[1]) << 8) | q[0];
            }
        }
        cairo_surface_mark_dirty(pic);
        cairo_t* cr = begin(d);
        cairo_translate(cr, tx(d, x), ty(d, y));
        cairo_scale(cr, static_cast<double>(w) / sw, static_cast<double>(h) / sh);
        cairo_set_source_surface(cr, pic, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_rectangle(cr, 0, 0, cw, ch);
        cairo_fill(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(pic);
        d->printing->goOn(dc);
        return h;
    }
    // On the screen the raster operation works as BitBlt's does, the pixels
    // of the rows being the source (a mask blit is two of them).
    const uint8_t code = static_cast<uint8_t>((rop >> 16) & 0xFF);
    uint32_t pat = 0;
    if (d->brush && !d->brush->nullObject) {
        const COLORREF c = d->brush->color;
        pat = (static_cast<uint32_t>(GetRValue(c)) << 16) | (static_cast<uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
    }
    cairo_surface_flush(d->target);
    unsigned char* td = cairo_image_surface_get_data(d->target);
    int ts = cairo_image_surface_get_stride(d->target);
    for (int j = 0; j < h; ++j) {
        int py = static_cast<int>(ty(d, y + j));
        if (py < d->clip.top || py >= d->clip.bottom) continue;
        int srcY = sy + static_cast<int>(static_cast<long long>(j) * sh / h);
        if (srcY < 0 || srcY >= bhgt) continue;
        // Source row srcY counts from the top of the picture.
        int dibRow = bh.biHeight > 0 ? bhgt - 1 - srcY : srcY;
        auto* src = static_cast<const unsigned char*>(bits) + static_cast<size_t>(dibRow) * row;
        auto* out = reinterpret_cast<uint32_t*>(td + py * ts);
        for (int i = 0; i < w; ++i) {
            int px = static_cast<int>(tx(d, x + i));
            if (px < d->clip.left || px >= d->clip.right) continue;
            int srcX = sx + static_cast<int>(static_cast<long long>(i) * sw / w);
            if (srcX < 0 || srcX >= bw) continue;
            const unsigned char* p = src + static_cast<size_t>(srcX) * (bh.biBitCount / 8);
            const uint32_t source = (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[1]) << 8) | p[0];
            out[px] = 0xFF000000u | (code == 0xCC ? source : rop3(code, pat, source, out[px] & 0x00FFFFFF));
        }
    }
    cairo_surface_mark_dirty(d->target);
    return h;
}

namespace {
// The palettes made, by handle; the screen realises none of their entries.
struct Palettes {
    std::mutex m;
    std::map<uintptr_t, std::vector<PALETTEENTRY>> entries;
    uintptr_t next = 0x6F000000;
    void resetState() {}
};
Palettes& palettes() { return platform::processState<Palettes>(); }
}  // namespace

HPALETTE CreatePalette(const LOGPALETTE* palette) {
    if (!palette || palette->palVersion != 0x300) return nullptr;
    auto& p = palettes();
    std::lock_guard<std::mutex> g(p.m);
    uintptr_t h = p.next;
    p.next += 4;
    p.entries[h].assign(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
    return reinterpret_cast<HPALETTE>(h);
}

HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL background) {
    platform::record("win32", "SelectPalette", [&] { return background ? std::string("background") : "foreground"; });
    (void)dc;
    return palette;
}

UINT RealizePalette(HDC) { return 0; }

UINT GetPaletteEntries(HPALETTE palette, UINT first, UINT count, PALETTEENTRY* out) {
    auto& p = palettes();
    std::lock_guard<std::mutex> g(p.m);
    auto it = p.entries.find(reinterpret_cast<uintptr_t>(palette));
    if (it == p.entries.end()) return 0;
    UINT n = 0;
    for (UINT i = first; i < it->second.size() && n < count; ++i, ++n)
        if (out) out[n] = it->second[i];
    return n;
}

BOOL DrawFrameControl(HDC dc, RECT* r, UINT kind, UINT state) {
    GdiLock gdiGuard;
    if (!dcOf(dc) || !r) return FALSE;
    platform::record("win32", "DrawFrameControl", [&] { return std::to_string(kind) + " " + std::to_string(state); });
    HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    FillRect(dc, r, face);
    DeleteObject(face);
    RECT edge = *r;
    DrawEdge(dc, &edge, (state & DFCS_PUSHED) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    if (kind != DFC_SCROLL) return TRUE;
    // The arrow: a triangle a third of the smaller side wide, pointing the
    // way the part scrolls; pushed moves it one pixel down and right.
    int w = r->right - r->left, h = r->bottom - r->top;
    int side = std::max(2, std::min(w, h) / 3);
    int cx = r->left + w / 2 + ((state & DFCS_PUSHED) ? 1 : 0), cy = r->top + h / 2 + ((state & DFCS_PUSHED) ? 1 : 0);
    int half = side / 2;
    POINT pts[3];
    switch (state & 0xF) {
    case DFCS_SCROLLUP:
        pts[0] = {cx - half, cy + half / 2}, pts[1] = {cx + half, cy + half / 2}, pts[2] = {cx, cy - half / 2};
        break;
    case DFCS_SCROLLLEFT:
        pts[0] = {cx + half / 2, cy - half}, pts[1] = {cx + half / 2, cy + half}, pts[2] = {cx - half / 2, cy};
        break;
    case DFCS_SCROLLRIGHT:
        pts[0] = {cx - half / 2, cy - half}, pts[1] = {cx - half / 2, cy + half}, pts[2] = {cx + half / 2, cy};
        break;
    default:
        pts[0] = {cx - half, cy - half / 2}, pts[1] = {cx + half, cy - half / 2}, pts[2] = {cx, cy + half / 2};
        break;
    }
    auto triangle = [&](int dx, COLORREF colour) {
        POINT at[3];
        for (int i = 0; i < 3; ++i) at[i] = {pts[i].x + dx, pts[i].y + dx};
        HBRUSH b = CreateSolidBrush(colour);
        HPEN p = CreatePen(PS_SOLID, 1, colour);
        HGDIOBJ ob = SelectObject(dc, b), op = SelectObject(dc, p);
        Polygon(dc, at, 3);
        SelectObject(dc, ob);
        SelectObject(dc, op);
        DeleteObject(b);
        DeleteObject(p);
    };
    if (state & DFCS_INACTIVE) {
        triangle(1, GetSysColor(COLOR_BTNHIGHLIGHT));
        triangle(0, GetSysColor(COLOR_BTNSHADOW));
    } else {
        triangle(0, GetSysColor(COLOR_BTNTEXT));
    }
    return TRUE;
}

BOOL DrawFocusRect(HDC dc, const RECT* r) {
    GdiLock gdiGuard;
    if (!dcOf(dc) || !r) return FALSE;
    HPEN dots = CreatePen(PS_DOT, 1, 0);
    HGDIOBJ oldPen = SelectObject(dc, dots), oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    int oldRop = SetROP2(dc, R2_NOT);
    Rectangle(dc, r->left, r->top, r->right, r->bottom);
    SetROP2(dc, oldRop);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(dots);
    return TRUE;
}
