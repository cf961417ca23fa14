/*
 * Draws lines, curves, figures, text and images on a GDI device context, turning logical
 * coordinates into device pixels through the mapping in map_. Within a line batch, opaque lines
 * and small convex polygons wait in shared buffers, and flushLines sends them out. Whatever
 * changes the pen, the raster operation or the clipping, or draws in another way, must flush
 * first, or the waiting figures would come out in the wrong order or look. The objects selected at
 * the start are remembered and put back at the end. Shape methods also hand their figure to
 * figureDrawn, with or without a device context.
 */
#include "kestrow/GDevice.h"
#include "core/platform.h"
#include "kestrow/GBitmap.h"
#include "kestrow/GContext.h"
#include "kestrow/PImage.h"
#include "kestrow/PWindowObject.h"
#include "win32/printer.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace {
// Device coordinates are held within 1048576 pixels either side of zero before they go to GDI.
constexpr int kFarPixel = 1 << 20;
// The most line points that wait to be drawn together.
constexpr size_t kLineBatch = 4096;

LOGFONT interfaceFont(int size) {
    LOGFONT lf{};
    // A negative height asks GDI for the height of the characters themselves; a positive one would
    // mean the whole cell with its inner leading.
    lf.lfHeight = -size;
    lf.lfWeight = FW_NORMAL;
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "MS Sans Serif");
    return lf;
}
}  // namespace

GFont::GFont() : lf_(interfaceFont(11)) {}
GFont::GFont(int size, int family) : lf_(interfaceFont(size)) {
    // With the face name empty, GDI picks a font by the remaining fields, here the height and the
    // weight.
    if (family != 1) lf_.lfFaceName[0] = 0;
}
GFont::GFont(const LOGFONT& lf) : lf_(lf) {}
// Only the description is copied. The handle stays with its owner, since two objects holding it
// would both delete it.
GFont::GFont(const GFont& o) : lf_(o.lf_) {}
GFont& GFont::operator=(const GFont& o) {
    if (this == &o) return *this;
    // The old handle was made from the old description, so it goes, and the next getHFONT makes a
    // fresh one.
    if (font_) DeleteObject(font_);
    font_ = nullptr;
    lf_ = o.lf_;
    return *this;
}
GFont::~GFont() {
    if (font_) DeleteObject(font_);
}
// Creates the font on first use and keeps it. The handle belongs to this object, which must
// outlive its selection into a device.
HFONT GFont::getHFONT() const {
    if (!font_) font_ = CreateFontIndirect(&lf_);
    return font_;
}

GPoint GDeviceCaps::getRes() const { return GPoint(GetDeviceCaps(dc_, HORZRES), GetDeviceCaps(dc_, VERTRES)); }
GPoint GDeviceCaps::getLogPixels() const {
    return GPoint(GetDeviceCaps(dc_, LOGPIXELSX), GetDeviceCaps(dc_, LOGPIXELSY));
}
int GDeviceCaps::getBitsPerPixel() const { return GetDeviceCaps(dc_, BITSPIXEL); }

namespace {
// Pixels to millimetres at the device's resolution along one axis.
double pixelsToMm(int pixels, int dpi) { return dpi > 0 ? pixels * 25.4 / dpi : 0.0; }
}  // namespace

// An inch is 25.4 mm, so 600 pixels at 300 dots per inch give 50.8 mm. A resolution of zero or
// less gives 0 instead of a division by zero.
DPoint GDeviceCaps::getSize() const {
    return DPoint(pixelsToMm(GetDeviceCaps(dc_, HORZRES), GetDeviceCaps(dc_, LOGPIXELSX)),
                  pixelsToMm(GetDeviceCaps(dc_, VERTRES), GetDeviceCaps(dc_, LOGPIXELSY)));
}

// On a printer this is the distance from the paper's edge to where printing can start, in
// millimetres.
DPoint GDeviceCaps::getOffset() const {
    return DPoint(pixelsToMm(GetDeviceCaps(dc_, PHYSICALOFFSETX), GetDeviceCaps(dc_, LOGPIXELSX)),
                  pixelsToMm(GetDeviceCaps(dc_, PHYSICALOFFSETY), GetDeviceCaps(dc_, LOGPIXELSY)));
}

// Waiting figures are drawn first, while the narrowed clipping and the pen they were meant for
// still hold. The saved clipping level is undone before the font and pen, so that what was
// selected at the very start is what remains in the context.
GDevice::~GDevice() {
    flushLines();
    if (fillBrush_) DeleteObject(fillBrush_);
    if (clipLevel_ && dc_) RestoreDC(dc_, clipLevel_);
    restoreFont();
    restorePen();
}

void GDevice::restorePen() {
    if (!dc_) return;
    // The waiting lines need the pen and raster operation that are about to be taken away.
    flushLines();
    if (ropSet_) SetROP2(dc_, oldRop2_);
    ropSet_ = false;
    if (hpen_) {
        // The old pen is selected before ours is deleted, because GDI won't properly delete an
        // object still in use.
        SelectObject(dc_, oldPen_);
        DeleteObject(hpen_);
        hpen_ = nullptr;
    }
}

void GDevice::restoreFont() {
    if (fontSelected_ && dc_) SelectObject(dc_, oldFont_);
    fontSelected_ = false;
}

void GDevice::setFont(const GFont& font) {
    if (!dc_) return;
    HGDIOBJ old = SelectObject(dc_, font.getHFONT());
    // Only the first font replaced is kept. Later calls replace one of the caller's fonts, and
    // restoring that would leave a possibly deleted handle selected.
    if (!fontSelected_) {
        oldFont_ = old;
        fontSelected_ = true;
    }
}

GPoint GDevice::getCellDimensions() const {
    TEXTMETRIC tm{};
    if (!dc_ || !GetTextMetrics(dc_, &tm)) return GPoint(0, 0);
    return GPoint(tm.tmAveCharWidth, tm.tmHeight);
}

GPoint GDevice::getStringSize(const PString& text) const {
    SIZE s{0, 0};
    if (dc_) GetTextExtentPoint32(dc_, text.c_str(), text.length(), &s);
    return GPoint(s.cx, s.cy);
}

void GDevice::setTextColor(COLORREF c) {
    if (dc_) SetTextColor(dc_, c);
}
void GDevice::setBackgroundMode(int mode) {
    if (dc_) SetBkMode(dc_, mode);
}
void GDevice::drawText(const PString& text, const RECT& r, UINT format) {
    flushLines();
    RECT rc = r;
    if (dc_) DrawText(dc_, text.c_str(), text.length(), &rc, format);
}
void GDevice::fillRectangle(const RECT& r, COLORREF c) {
    if (!dc_) return;
    flushLines();
    FillRect(dc_, &r, fillBrush(c));
}

// Keeps one brush and remakes it only when the colour changes. The device owns the handle, and a
// caller may use it only until another colour is asked for; it must not stay selected, since the
// next change deletes it.
HBRUSH GDevice::fillBrush(COLORREF colour) const {
    if (!fillBrush_ || fillColour_ != colour) {
        if (fillBrush_) DeleteObject(fillBrush_);
        fillBrush_ = CreateSolidBrush(colour);
        fillColour_ = colour;
    }
    return fillBrush_;
}

// The batch lasts as long as this object, so it also ends on an early return. The device must
// outlive it.
GLineBatch::GLineBatch(GDevice& device) : device_(device) { device_.beginLineBatch(); }
GLineBatch::~GLineBatch() { device_.endLineBatch(); }

// Sends out the lines, then the polygons, and empties the buffers even without a device context.
// That order can differ from the order of the calls only where both have the same colour, since
// lineTo flushes before a line in another colour than the waiting polygons.
void GDevice::flushLines() const {
    if (!pendingCounts_.empty()) {
        if (dc_)
            PolyPolyline(dc_, pendingLines_.data(), pendingCounts_.data(), static_cast<DWORD>(pendingCounts_.size()));
        pendingLines_.clear();
        pendingCounts_.clear();
    }
    if (!pendingCorners_.empty()) {
        if (dc_) {
            // Convex and wound one way, under the winding rule the polygons
            // fill their union: each the pixels it fills on its own.
            HGDIOBJ oldBrush = SelectObject(dc_, fillBrush(pendingFill_));
            // Without an outline only the insides are painted, as for a polygon drawn alone.
            HGDIOBJ oldPen = SelectObject(dc_, GetStockObject(NULL_PEN));
            const int oldMode = SetPolyFillMode(dc_, WINDING);
            PolyPolygon(dc_, pendingPolygons_.data(), pendingCorners_.data(), static_cast<int>(pendingCorners_.size()));
            SetPolyFillMode(dc_, oldMode);
            SelectObject(dc_, oldPen);
            SelectObject(dc_, oldBrush);
        }
        pendingPolygons_.clear();
        pendingCorners_.clear();
    }
}

// Takes a triangle or quadrilateral into the batch and answers true, or false when the caller must
// draw it itself. More corners are refused because a star can turn one way at each corner and
// still cross itself.
bool GDevice::batchPolygon(const POINT* points, size_t count, COLORREF colour) {
    if (!dc_ || lineBatch_ <= 0 || rop2_ != R2_COPYPEN || count < 3 || count > 4) return false;
    // The way the corners turn: all one way (or on a line) is convex.
    int way = 0;
    for (size_t i = 0; i < count; ++i) {
        const POINT& a = points[i];
        const POINT& b = points[(i + 1) % count];
        const POINT& c = points[(i + 2) % count];
        // The sign tells which way the path bends at b. For (0,0), (2,0), (2,2) it is 2*2 - 0*0 =
        // 4, so way becomes 1; a later corner with a negative result means a dent or a crossing.
        // The product is taken in long long so that far coordinates don't overflow.
        const long long cross =
            static_cast<long long>(b.x - a.x) * (c.y - b.y) - static_cast<long long>(b.y - a.y) * (c.x - b.x);
        const int turn = cross > 0 ? 1 : cross < 0 ? -1 : 0;
        if (turn != 0 && way != 0 && turn != way) return false;
        if (turn != 0) way = turn;
    }
    // Polygons of another colour or winding that wait are drawn first (the
    // lines that wait are drawn before the polygons in any case).
    if (!pendingCorners_.empty() &&
        (pendingFill_ != colour || (way != 0 && pendingWinding_ != 0 && way != pendingWinding_)))
        flushLines();
    if (pendingCorners_.empty()) pendingWinding_ = 0;
    pendingFill_ = colour;
    // A polygon with all its corners on one line has no winding and joins either kind, leaving the
    // batch's winding open for the next one.
    if (way != 0) pendingWinding_ = way;
    pendingPolygons_.insert(pendingPolygons_.end(), points, points + count);
    pendingCorners_.push_back(static_cast<int>(count));
    // The limit counts corners, so 1024 quadrilaterals fill a batch.
    if (pendingPolygons_.size() >= kLineBatch) flushLines();
    return true;
}

RECT GDevice::getDeviceArea() const {
    // An area set in the mapping wins; otherwise the current clip box stands in for it, and so can
    // change as the clipping does.
    if (map_.hasDeviceArea() || !dc_) return map_.getDeviceArea();
    RECT r{0, 0, 0, 0};
    GetClipBox(dc_, &r);
    return r;
}

void GDevice::setDeviceArea(const RECT& area) {
    map_.setDeviceArea(area);
    posDeviceKnown_ = false;
}

void GDevice::setWindow(double left, double right, double top, double bottom) {
    // The window is mapped onto a device area, so one must be in place first; an area set earlier
    // is kept.
    if (!map_.hasDeviceArea()) map_.useDeviceArea(getDeviceArea());
    map_.setWindow(left, right, top, bottom);
    // The device point kept from the last line was worked out with the old mapping and would start
    // the next line in the wrong place.
    posDeviceKnown_ = false;
}

void GDevice::setMapMode(const GMapMode& mapping) {
    map_ = mapping;
    posDeviceKnown_ = false;
}

DPoint GDevice::deviceToLogical(const GPoint& p) const { return map_.deviceToLogical(p); }
DPoint GDevice::deviceToLogical(double x, double y) const { return map_.deviceToLogical(x, y); }
GPoint GDevice::logicalToDevice(const DPoint& p) const { return map_.logicalToDevice(p); }
double GDevice::lengthDeviceToLogical(double length) const { return map_.lengthDeviceToLogical(length); }
double GDevice::lengthLogicalToDevice(double length) const { return map_.lengthLogicalToDevice(length); }

void GDevice::setPen(const GPen& pen) {
    // The pen already selected is not made again: a run of one colour is
    // drawn with one pen.
    if (dc_ && hpen_ && pen == pen_) return;
    pen_ = pen;
    if (!dc_) return;
    // GDI draws with the pen selected at that moment, so lines waiting for the old colour go out
    // before the switch.
    flushLines();
    HPEN made = CreatePen(pen.getStyle(), pen.getWidth(), pen.getColor().getColorRef());
    HGDIOBJ old = SelectObject(dc_, made);
    // The first time, the pen replaced is the context's own and is kept for restorePen; after that
    // it is one made here and is deleted, now that it is no longer selected.
    if (hpen_)
        DeleteObject(hpen_);
    else
        oldPen_ = old;
    hpen_ = made;
}

namespace {
void setRop(HDC dc, int rop, int& mine, int& old, bool& set) {
    mine = rop;
    if (!dc) return;
    int before = SetROP2(dc, rop);
    // Only the first change remembers the former operation, so switching several times still leads
    // back to the context's own.
    if (!set) old = before;
    set = true;
}
}  // namespace

void GDevice::setXOR(int on) {
    flushLines();
    setRop(dc_, on ? R2_XORPEN : R2_COPYPEN, rop2_, oldRop2_, ropSet_);
}
int GDevice::setPalette(const std::vector<GColor>& palette, int foreground) {
    platform::record("kestrow", "setPalette",
                     [&] { return std::to_string(palette.size()) + " " + std::to_string(foreground); });
    // Every device here shows true colours: no screen colour has to change.
    return 0;
}

void GDevice::setNOT(int on) {
    flushLines();
    setRop(dc_, on ? R2_NOT : R2_COPYPEN, rop2_, oldRop2_, ropSet_);
}

void GDevice::moveTo(double x, double y) {
    // Back to where the last line ended (the next stitch from the last):
    // its device point is known.
    if (posDeviceKnown_ && x == pos_.x && y == pos_.y) return;
    pos_ = DPoint(x, y);
    posDeviceKnown_ = false;
}

// Draws from the current position and moves it to the end. The end's device point is kept, so a
// connected run maps each joint once and its lines meet at the same pixel.
void GDevice::lineTo(double x, double y) {
    GFigure& f = figure_;
    f.kind = GFigure::kLine;
    f.rop2 = rop2_;
    f.pen = pen_;
    const DPoint to(x, y);
    f.logical.assign({pos_, to});
    const GPoint from = posDeviceKnown_ ? posDevice_ : logicalToDevice(pos_);
    posDevice_ = logicalToDevice(to);
    posDeviceKnown_ = true;
    f.device.assign({from, posDevice_});
    pos_ = to;
    if (dc_) {
        // Far beyond any surface: held where the drawing library still
        // counts exactly, still off the surface.
        auto held = [](int v) { return std::clamp(v, -kFarPixel, kFarPixel); };
        const POINT a{held(f.device[0].x), held(f.device[0].y)}, b{held(f.device[1].x), held(f.device[1].y)};
        // Under XOR or NOT, or outside a batch, the line goes to the device at once.
        if (rop2_ == R2_COPYPEN && lineBatch_ > 0) {
            // Opaque lines wait to be drawn together, each on its own as
            // LineTo draws it (a polyline would join them at the corners);
            // polygons of another colour that wait go first.
            if (!pendingCorners_.empty() && pendingFill_ != pen_.getColor().getColorRef()) flushLines();
            pendingLines_.push_back(a);
            pendingLines_.push_back(b);
            pendingCounts_.push_back(2);
            if (pendingLines_.size() >= kLineBatch) flushLines();
        } else {
            MoveToEx(dc_, a.x, a.y, nullptr);
            LineTo(dc_, b.x, b.y);
        }
    }
    figureDrawn(f);
}

void GDevice::draw(const GBitmap& bitmap, const GPoint& at, DWORD rop) {
    platform::record("kestrow", "GDevice::draw", [&] {
        return std::to_string(at.x) + "," + std::to_string(at.y) + " " + std::to_string(bitmap.getWidth()) + "x" +
               std::to_string(bitmap.getHeight()) + " " + std::to_string(rop);
    });
    // The call is recorded even when there is nothing to draw on or with.
    if (!dc_ || !bitmap.isValid()) return;
    flushLines();
    HDC source = CreateCompatibleDC(dc_);
    HGDIOBJ old = SelectObject(source, bitmap.getHandle());
    BitBlt(dc_, at.x, at.y, bitmap.getWidth(), bitmap.getHeight(), source, 0, 0, rop);
    SelectObject(source, old);
    DeleteDC(source);
}

void GDevice::polyBitmap(const GDevicePolyBitmapDouble& places, const GBitmap& bitmap, const GPoint& hotSpot,
                         DWORD rop) {
    if (!bitmap.isValid()) return;
    for (const DPoint& p : places.getPoints()) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        const GPoint d = logicalToDevice(p);
        // The hot spot is the bitmap's pixel that lands on the place: a place at (100, 50) with
        // hot spot (8, 8) puts the top left corner at (92, 42).
        draw(bitmap, GPoint(d.x - hotSpot.x, d.y - hotSpot.y), rop);
    }
}

void GDevice::polyBezier(const GDevicePolyBezier& curve) {
    if (curve.getNumPieces() < 1) return;
    GFigure f;
    f.kind = GFigure::kBezier;
    f.rop2 = rop2_;
    f.pen = pen_;
    // Each piece adds two control points and an end to the shared start, so two pieces take 1 + 3
    // * 2 = 7 points; further ones are ignored.
    f.logical.assign(curve.getPoints().begin(), curve.getPoints().begin() + 1 + 3 * curve.getNumPieces());
    for (const DPoint& p : f.logical) {
        // One point that is not finite drops the whole curve, as its neighbours can't be joined
        // without it.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
        const GPoint d = logicalToDevice(p);
        f.device.push_back(GPoint(std::clamp(d.x, -kFarPixel, kFarPixel), std::clamp(d.y, -kFarPixel, kFarPixel)));
    }
    if (dc_) {
        flushLines();
        std::vector<POINT> points;
        points.reserve(f.device.size());
        for (const GPoint& d : f.device) points.push_back(POINT{d.x, d.y});
        PolyBezier(dc_, points.data(), static_cast<DWORD>(points.size()));
    }
    figureDrawn(f);
}

namespace {
BITMAPINFO topDownInfo(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height tells GDI that the first row in memory is the top one; a positive one
    // would show the picture upside down.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}
}  // namespace

int GDevice::getDIBits(uint32_t* pixels, int width, int height, int planes, int bitCount) const {
    if (!dc_ || !pixels || width <= 0 || height <= 0 || planes != 1 || bitCount != 32) return 0;
    flushLines();
    auto bitmap = static_cast<HBITMAP>(GetCurrentObject(dc_, OBJ_BITMAP));
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biBitCount = 32;
    // Without a buffer this call only fills in the bitmap's size and format, which the buffer
    // below is sized by.
    if (!bitmap || GetDIBits(dc_, bitmap, 0, 0, nullptr, &info, DIB_RGB_COLORS) <= 0) return 0;
    const int bw = info.bmiHeader.biWidth, bh = info.bmiHeader.biHeight;
    if (bw <= 0 || bh <= 0) return 0;
    // The picture's rows come bottom-up; the area's corner picks the part.
    std::vector<uint32_t> whole(static_cast<size_t>(bw) * static_cast<size_t>(bh));
    if (GetDIBits(dc_, bitmap, 0, static_cast<UINT>(bh), whole.data(), &info, DIB_RGB_COLORS) <= 0) return 0;
    const RECT area = getDeviceArea();
    for (int y = 0; y < height; ++y) {
        // Device row py is stored at bh - 1 - py: in a picture 100 rows high, the top row is read
        // from row 99. Pixels outside the bitmap become 0, and the mask clears the unused top byte
        // of the others.
        const int py = area.top + y;
        for (int x = 0; x < width; ++x) {
            const int px = area.left + x;
            const bool inside = px >= 0 && py >= 0 && px < bw && py < bh;
            pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                inside ? whole[static_cast<size_t>(bh - 1 - py) * static_cast<size_t>(bw) + static_cast<size_t>(px)] &
                             0x00FFFFFFu
                       : 0;
        }
    }
    return height;
}

int GDevice::drawDIBits(const uint32_t* pixels, int width, int height, int planes, int bitCount) {
    if (planes != 1 || bitCount != 32) return 0;
    const RECT area = getDeviceArea();
    // The target has the picture's own size, so pixels are copied one to one from the area's top
    // left corner.
    return stretchImage(pixels, width, height, RECT{area.left, area.top, area.left + width, area.top + height});
}

int GDevice::stretchImage(const uint32_t* pixels, int width, int height, const RECT& to) {
    platform::record("kestrow", "GDevice::stretchImage", [&] {
        return std::to_string(width) + "x" + std::to_string(height) + " to " + std::to_string(to.left) + "," +
               std::to_string(to.top) + "," + std::to_string(to.right) + "," + std::to_string(to.bottom);
    });
    if (!dc_ || !pixels || width <= 0 || height <= 0) return 0;
    flushLines();
    const BITMAPINFO info = topDownInfo(width, height);
    return StretchDIBits(dc_, to.left, to.top, to.right - to.left, to.bottom - to.top, 0, 0, width, height, pixels,
                         &info, DIB_RGB_COLORS, SRCCOPY);
}

int GDevice::zoomImage(const PImage& image, const RECT& source, const RECT& to, DWORD rop) {
    const imaging::Image& picture = image.getImage();
    if (rop != SRCCOPY || !picture.isValid()) return 0;
    // The source's corners may come in either order and reach past the picture. In one of 100 by
    // 80, source (90, 10, -5, 200) becomes left 0, top 10, right 90, bottom 80.
    const LONG left = std::max<LONG>(0, std::min(source.left, source.right));
    const LONG top = std::max<LONG>(0, std::min(source.top, source.bottom));
    const LONG right = std::min<LONG>(picture.width, std::max(source.left, source.right));
    const LONG bottom = std::min<LONG>(picture.height, std::max(source.top, source.bottom));
    if (right <= left || bottom <= top || to.right <= to.left || to.bottom <= to.top) return 0;
    const int w = right - left, h = bottom - top;
    if (w == picture.width && h == picture.height) return stretchImage(picture.pixels.data(), w, h, to);
    // stretchImage expects rows that follow each other without gaps, so a part is first copied out
    // of the wider rows.
    std::vector<uint32_t> part(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
        std::copy_n(picture.pixels.data() + static_cast<size_t>(top + y) * picture.width + left, w,
                    part.data() + static_cast<size_t>(y) * w);
    return stretchImage(part.data(), w, h, to);
}

int GDevice::getClipRegion(RECT& box) const {
    if (!dc_) return 0;
    RECT r{};
    // The caller's box is written only on success. An empty clipping is not a failure: it gives 1
    // and an empty box.
    if (!GetClipBox(dc_, &r)) return 0;
    box = r;
    return 1;
}

void GDevice::intersectClip(const RECT& box) {
    if (!dc_) return;
    flushLines();
    // Only the first narrowing saves the context, so one restore brings back the clipping from
    // before them all, however many followed.
    if (!clipLevel_) clipLevel_ = SaveDC(dc_);
    IntersectClipRect(dc_, box.left, box.top, box.right, box.bottom);
}

void GDevice::selectClipRegion(const RECT& box) {
    if (!dc_) return;
    flushLines();
    if (clipLevel_) {
        // Going back to the saved level brings the wider clipping back, and
        // with it what was selected then: what is selected now is selected
        // again.
        HGDIOBJ pen = GetCurrentObject(dc_, OBJ_PEN), brush = GetCurrentObject(dc_, OBJ_BRUSH),
                font = GetCurrentObject(dc_, OBJ_FONT);
        const COLORREF text = GetTextColor(dc_), back = GetBkColor(dc_);
        // SetBkMode is called here for the former mode it returns; that mode is set again after
        // the restore.
        const int mode = SetBkMode(dc_, OPAQUE), rop2 = GetROP2(dc_);
        RestoreDC(dc_, clipLevel_);
        clipLevel_ = 0;
        SelectObject(dc_, pen);
        SelectObject(dc_, brush);
        SelectObject(dc_, font);
        SetTextColor(dc_, text);
        SetBkColor(dc_, back);
        SetBkMode(dc_, mode);
        SetROP2(dc_, rop2);
    }
    // Clips only if the box cuts something off. With (0, 0, 100, 100) visible, a box ending at x =
    // 50 is applied, while a larger one on all sides changes nothing and saves no level.
    RECT now{};
    if (GetClipBox(dc_, &now) &&
        (box.left > now.left || box.top > now.top || box.right < now.right || box.bottom < now.bottom))
        intersectClip(box);
}

void GDevice::rectangle(const DPoint& a, const DPoint& b) {
    GFigure f;
    f.kind = GFigure::kRectangle;
    f.rop2 = rop2_;
    f.pen = pen_;
    f.logical = {a, b};
    f.device = {logicalToDevice(a), logicalToDevice(b)};
    if (dc_) {
        flushLines();
        HGDIOBJ oldBrush = SelectObject(dc_, GetStockObject(NULL_BRUSH));
        const GPoint& p = f.device[0];
        const GPoint& q = f.device[1];
        // GDI leaves out the right and bottom edge, hence the added pixel. Corners (10, 20) and
        // (4, 8) become 4, 8, 11, 21.
        Rectangle(dc_, std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x) + 1, std::max(p.y, q.y) + 1);
        SelectObject(dc_, oldBrush);
    }
    figureDrawn(f);
}

void GDevice::circularArc(const DPoint& start, const DPoint& end, const DPoint& arcPoint) {
    DPoint c;
    moveTo(start);
    // With no circle through the three points, such as when they lie on a line, the arc becomes a
    // straight line to the end.
    if (computeCentre(c, start, arcPoint, end) != 0) {
        lineTo(end);
        return;
    }
    // From start's angle to end's the way that passes the arc point, in
    // steps of at most five degrees.
    const double pi = std::acos(-1.0);
    const double a0 = std::atan2(start.y - c.y, start.x - c.x);
    // The angle from the start to p, counter-clockwise, brought to zero or more so that the two
    // turns can be compared.
    auto turn = [&](const DPoint& p) {
        double a = std::atan2(p.y - c.y, p.x - c.x) - a0;
        while (a < 0) a += 2 * pi;
        return a;
    };
    const double toArc = turn(arcPoint);
    // With the arc point at 90 degrees and the end at 180, the sweep stays at 180. With the arc
    // point at 270, the end would come first, so the sweep becomes 180 - 360 = -180, which is
    // clockwise and passes the arc point.
    double toEnd = turn(end);
    // Counter-clockwise reaches the arc point first, or else clockwise.
    if (toArc > toEnd) toEnd -= 2 * pi;
    const double radius = start.distance(c);
    // A sweep of 92 degrees needs 19 steps, as 92 / 5 is 18.4. The loop draws 18 of them.
    const int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(toEnd) / (5 * pi / 180))));
    for (int i = 1; i < steps; ++i) {
        const double a = a0 + toEnd * i / steps;
        lineTo(DPoint(c.x + radius * std::cos(a), c.y + radius * std::sin(a)));
    }
    // The last step goes to the given end itself, so rounding in the sine and cosine leaves no gap
    // before the next line.
    lineTo(end);
}

void GDevice::circle(const DPoint& centre, double radius) {
    GFigure f;
    f.kind = GFigure::kEllipse;
    f.rop2 = rop2_;
    f.pen = pen_;
    // The circle is mapped by the corners of its bounding square, so it turns into an ellipse
    // where the axes have different scales.
    f.logical = {DPoint(centre.x - radius, centre.y - radius), DPoint(centre.x + radius, centre.y + radius)};
    f.device = {logicalToDevice(f.logical[0]), logicalToDevice(f.logical[1])};
    if (dc_) {
        flushLines();
        HGDIOBJ oldBrush = SelectObject(dc_, GetStockObject(NULL_BRUSH));
        const GPoint& p = f.device[0];
        const GPoint& q = f.device[1];
        auto held = [](int v) { return std::clamp(v, -kFarPixel, kFarPixel); };
        Ellipse(dc_, held(std::min(p.x, q.x)), held(std::min(p.y, q.y)), held(std::max(p.x, q.x) + 1),
                held(std::max(p.y, q.y) + 1));
        SelectObject(dc_, oldBrush);
    }
    figureDrawn(f);
}

void GDevice::polygon(const std::vector<DPoint>& points, const GColor& fill) {
    polygon(points.data(), points.size(), fill);
}

void GDevice::polygon(const DPoint* points, size_t count, const GColor& fill) {
    if (count < 3) return;
    GFigure& f = figure_;
    f.kind = GFigure::kPolygon;
    f.rop2 = rop2_;
    f.pen = GPen(fill);
    f.logical.assign(points, points + count);
    f.device.clear();
    for (size_t i = 0; i < count; ++i) {
        // Each axis maps on its own: a corner sharing an x or a y with one
        // before takes that one's (a dot's square has two of each).
        GPoint d(0, 0);
        // Here i stands for "none found". For the square (0,0), (2,0), (2,2), (0,2) the first
        // three corners are mapped, and the last takes its x from the first and its y from the
        // third.
        size_t sameX = i, sameY = i;
        for (size_t k = 0; k < i; ++k) {
            if (sameX == i && points[k].x == points[i].x) sameX = k;
            if (sameY == i && points[k].y == points[i].y) sameY = k;
        }
        if (sameX < i && sameY < i)
            d = GPoint(f.device[sameX].x, f.device[sameY].y);
        else
            d = logicalToDevice(points[i]);
        f.device.push_back(d);
    }
    if (dc_) {
        // A stitch's dot is a square: its corners need no room of their own.
        POINT few[8];
        std::vector<POINT> many;
        POINT* pts = few;
        if (count > std::size(few)) {
            many.resize(count);
            pts = many.data();
        }
        for (size_t i = 0; i < count; ++i)
            pts[i] = POINT{std::clamp(f.device[i].x, -kFarPixel, kFarPixel),
                           std::clamp(f.device[i].y, -kFarPixel, kFarPixel)};
        // Once in the batch it is drawn by a later flush, but it is reported right away, so
        // figureDrawn sees figures in the order of the calls.
        if (batchPolygon(pts, count, fill.getColorRef())) {
            figureDrawn(f);
            return;
        }
        flushLines();
        HGDIOBJ oldBrush = SelectObject(dc_, fillBrush(fill.getColorRef()));
        HGDIOBJ oldPen = SelectObject(dc_, GetStockObject(NULL_PEN));
        Polygon(dc_, pts, static_cast<int>(count));
        SelectObject(dc_, oldPen);
        SelectObject(dc_, oldBrush);
    }
    figureDrawn(f);
}

GContext::GContext(PWindowObject* window) : GDevice(nullptr), window_(window) {
    owned_ = window ? window->getHWND() : nullptr;
    // Without a window the handle is null, and GetDC then gives the whole screen. The base starts
    // with no context, so it has to be set before the device area.
    setHDC(GetDC(owned_));
    ownsDC_ = true;
    if (owned_) setDeviceArea(window->getClientArea());
}

GContext::~GContext() {
    if (!ownsDC_) return;
    // The font and pen go back before the context is released.
    restoreFont();
    // This also draws the lines still waiting, which needs the context to be held.
    restorePen();
    ReleaseDC(owned_, getHDC());
    // The base destructor runs after this one; with the context null it leaves the released one
    // alone and only frees its own objects.
    setHDC(nullptr);
}
