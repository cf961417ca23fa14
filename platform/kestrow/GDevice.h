// Drawing devices of the window library: a device over one device context
// (window, memory or screen), its capabilities, fonts and pens, and the
// mapping of a logical window onto the device.
#pragma once
#include "besko/PString.h"
#include "besko/geometry.h"
#include "kestrow/GColor.h"
#include "kestrow/GMapMode.h"
#include "win32/windows.h"
#include <cstdint>
#include <vector>

class GBitmap;
class PImage;

// A font; its system font is made on first use and freed with the object.
class GFont {
public:
    // The system's interface font.
    GFont();
    // size: character height in pixels; family 1 is the interface face, any
    // other value the default face.
    GFont(int size, int family);
    explicit GFont(const LOGFONT& lf);
    GFont(const GFont& o);
    GFont& operator=(const GFont& o);
    ~GFont();

    HFONT getHFONT() const;
    const LOGFONT& getLogFont() const { return lf_; }

private:
    LOGFONT lf_{};
    mutable HFONT font_ = nullptr;
};

// What a device can do.
class GDeviceCaps {
public:
    explicit GDeviceCaps(HDC dc) : dc_(dc) {}
    // Pixels across (x) and down (y).
    GPoint getRes() const;
    // Dots per inch across and down.
    GPoint getLogPixels() const;
    int getBitsPerPixel() const;
    // The printable area's size in millimetres (a screen's whole size).
    DPoint getSize() const;
    // Where the printable area starts on the sheet, in millimetres (0 on a
    // screen).
    DPoint getOffset() const;

private:
    HDC dc_;
};

// A pen: colour, width in pixels (0 and 1 both draw one pixel wide) and line
// style (0 solid, 1 dashed, 2 dotted).
class GPen {
public:
    GPen() = default;
    GPen(const GColor& color, int width = 0, int style = 0) : color_(color), width_(width), style_(style) {}
    const GColor& getColor() const { return color_; }
    int getWidth() const { return width_; }
    int getStyle() const { return style_; }
    bool operator==(const GPen& o) const { return color_ == o.color_ && width_ == o.width_ && style_ == o.style_; }
    bool operator!=(const GPen& o) const { return !(*this == o); }

private:
    GColor color_;
    int width_ = 0;
    int style_ = 0;
};

// One figure a device drew: its kind, the raster mode (R2_*) and pen it was
// drawn with, and its points in logical and in device coordinates.
struct GFigure;
class GDevice;
class GDevicePolyBezier;

// A batch of lines on a device for the life of the object (see
// GDevice::beginLineBatch).
class GLineBatch {
public:
    explicit GLineBatch(GDevice& device);
    ~GLineBatch();
    GLineBatch(const GLineBatch&) = delete;
    GLineBatch& operator=(const GLineBatch&) = delete;

private:
    GDevice& device_;
};

struct GFigure {
    // An ellipse's points are the corners of its bounding box.
    // A Bézier's points are its start, then two control points and an end
    // per piece.
    enum Kind { kLine = 0, kRectangle = 1, kPolygon = 2, kEllipse = 3, kBezier = 4 };
    int kind = kLine;
    int rop2 = R2_COPYPEN;
    GPen pen;
    std::vector<DPoint> logical;
    std::vector<GPoint> device;
};

// Cubic Bézier pieces joined end to start, in logical coordinates: the
// start point, then each piece's two control points and its end.
class GDevicePolyBezier {
public:
    // Room for the number of pieces.
    explicit GDevicePolyBezier(size_t pieces = 0) { points_.reserve(1 + 3 * pieces); }
    // Starts the curve again at the point.
    void start(const DPoint& p) { points_.assign(1, p); }
    // Appends a piece from the current end; without a start, nothing.
    void add(const DPoint& c1, const DPoint& c2, const DPoint& end) {
        if (points_.empty()) return;
        points_.insert(points_.end(), {c1, c2, end});
    }
    int getNumPieces() const { return points_.empty() ? 0 : static_cast<int>((points_.size() - 1) / 3); }
    const std::vector<DPoint>& getPoints() const { return points_; }

private:
    std::vector<DPoint> points_;
};

// The places, in logical coordinates, where one bitmap is drawn again and
// again (GDevice::polyBitmap).
class GDevicePolyBitmapDouble {
public:
    explicit GDevicePolyBitmapDouble(size_t room = 0) { points_.reserve(room); }
    void add(const DPoint& p) { points_.push_back(p); }
    const std::vector<DPoint>& getPoints() const { return points_; }

private:
    std::vector<DPoint> points_;
};

class GDevice {
public:
    explicit GDevice(HDC dc = nullptr) : dc_(dc) {}
    GDevice(const GDevice&) = delete;
    GDevice& operator=(const GDevice&) = delete;
    // Puts back the font that setFont replaced.
    virtual ~GDevice();

    // The device context, with every line drawn so far on it (see
    // beginLineBatch).
    HDC getHDC() const {
        flushLines();
        return dc_;
    }
    // Selects the font (the caller keeps it alive while the device draws).
    void setFont(const GFont& font);
    // The average character width (x) and the cell height (y) of the font.
    GPoint getCellDimensions() const;
    // The extent of the text in the current font.
    GPoint getStringSize(const PString& text) const;
    GDeviceCaps getDeviceCaps() const { return GDeviceCaps(dc_); }
    void setTextColor(COLORREF c);
    // 1 transparent, 2 opaque.
    void setBackgroundMode(int mode);
    void drawText(const PString& text, const RECT& r, UINT format);
    // Device coordinates.
    void fillRectangle(const RECT& r, COLORREF c);
    // Draws the text as a Code 39 bar code whose bars fill the rectangle
    // (device coordinates) in the text colour; a character Code 39 lacks
    // becomes "-". Answers 0, or -1 when nothing could be drawn.
    int drawCode39(const PString& text, const RECT& r);

    // ---- the mapping: logical window onto the device area ----
    // The area in device pixels that the logical window covers: set, or else
    // the device's clipping box.
    RECT getDeviceArea() const;
    void setDeviceArea(const RECT& area);
    // Lays the logical window onto the device area: left and right on its
    // left and right edges, top and bottom on its top and bottom edges (y
    // grows upward when top > bottom). A window without width or height
    // leaves the mapping as it was. Unmapped, logical is device.
    void setWindow(double left, double right, double top, double bottom);
    int isMapped() const { return map_.isMapped(); }
    // The whole mapping, to keep and select again, or to select another
    // (a window-to-viewport mapping, say) in one step.
    const GMapMode& getMapMode() const { return map_; }
    void setMapMode(const GMapMode& mapping);
    DPoint deviceToLogical(const GPoint& p) const;
    DPoint deviceToLogical(double x, double y) const;
    GPoint logicalToDevice(const DPoint& p) const;
    // Lengths along x.
    double lengthDeviceToLogical(double length) const;
    double lengthLogicalToDevice(double length) const;

    // ---- pen and raster mode ----
    // The pen lines and rectangle outlines are drawn with (black, one pixel,
    // solid until set).
    void setPen(const GPen& pen);
    const GPen& getPen() const { return pen_; }
    // 1: lines invert the pen's colour into the pixels (drawing twice puts
    // them back); 0: lines are drawn in the pen's colour.
    void setXOR(int on);
    // Selects the picture's colour table into the device, in the foreground
    // (1) or the background (0); answers how many of the screen's colours
    // changed, which on a true-colour device is none.
    int setPalette(const std::vector<GColor>& palette, int foreground);
    // 1: lines invert the pixels whatever the pen; 0: back to drawing.
    void setNOT(int on);
    // The raster mode lines are drawn in (R2_COPYPEN, R2_XORPEN, R2_NOT).
    int getRasterMode() const { return rop2_; }

    // ---- figures in logical coordinates ----
    void moveTo(double x, double y);
    void moveTo(const DPoint& p) { moveTo(p.x, p.y); }
    // A line from the current position to the point, which becomes current.
    void lineTo(double x, double y);
    // Between these, lines drawn in the copy mode wait to be drawn together,
    // all of one pen in one pass, before anything else is drawn, the pen or
    // mode changes, the context is asked for or the last batch ends: a
    // paint of many stitches draws each colour's run at once. Small convex
    // polygons (a stitch's dot) wait likewise, in one colour; a figure of
    // another colour draws what waits first, so that every pixel ends as
    // drawn one by one. Outside a batch every figure is on the device when
    // its call returns. Batches nest.
    void beginLineBatch() { ++lineBatch_; }
    void endLineBatch() {
        if (lineBatch_ > 0 && --lineBatch_ == 0) flushLines();
    }
    void lineTo(const DPoint& p) { lineTo(p.x, p.y); }
    // The outline of the rectangle between the corners, in the pen.
    void rectangle(const DPoint& a, const DPoint& b);
    // The outline of the circle (an ellipse when the mapping scales the axes
    // differently), in the pen; the radius is in logical units.
    void circle(const DPoint& centre, double radius);
    // The arc of the circle from start to end through the arc point, in the
    // pen; a straight line when the three points make no circle.
    void circularArc(const DPoint& start, const DPoint& end, const DPoint& arcPoint);
    // The inside of the polygon filled with the colour, without an outline,
    // in the raster mode (XOR inverts the colour into the pixels). The
    // figure carries the colour as its pen's. Fewer than 3 points: nothing.
    void polygon(const std::vector<DPoint>& points, const GColor& fill);
    void polygon(const DPoint* points, size_t count, const GColor& fill);
    // Copies the bitmap onto the device with its top-left corner at the
    // device point, combining its pixels with the device's by the raster
    // operation (SRCCOPY, SRCAND, ...). An empty bitmap draws nothing.
    void draw(const GBitmap& bitmap, const GPoint& at, DWORD rop);
    // Draws the bitmap at every place of the list, its hot spot (a pixel of
    // the bitmap) on the place, by the raster operation: with 0x990066
    // (destination XNOR source) a second drawing puts the pixels back.
    void polyBitmap(const GDevicePolyBitmapDouble& places, const GBitmap& bitmap, const GPoint& hotSpot, DWORD rop);
    // The curve's outline in the pen and raster mode, every pixel drawn
    // once (so XOR twice leaves the device as it was). A curve without a
    // piece, or with a point that is not finite, draws nothing.
    void polyBezier(const GDevicePolyBezier& curve);

    // ---- pixels, in device units from the device area's top-left ----
    // Reads width x height pixels of the device's picture into pixels
    // (0x00RRGGBB, rows top to bottom; outside the picture 0). Only one
    // plane of 32 bits; answers the rows read, 0 for a device without a
    // picture or another format.
    int getDIBits(uint32_t* pixels, int width, int height, int planes, int bitCount) const;
    // Copies width x height pixels, as getDIBits reads them, onto the
    // device; answers the rows copied, 0 on failure.
    int drawDIBits(const uint32_t* pixels, int width, int height, int planes, int bitCount);
    // Stretches a picture of width x height pixels (as above) over the
    // device rectangle, nearest pixel; answers the rows drawn.
    int stretchImage(const uint32_t* pixels, int width, int height, const RECT& to);
    // Stretches the part 'source' of the picture (its pixels; cut to the
    // picture) over the device rectangle 'to', nearest pixel. Only SRCCOPY
    // is drawn; answers the rows drawn, 0 for an empty picture or part.
    int zoomImage(const PImage& image, const RECT& source, const RECT& to, DWORD rop);

    // ---- clipping, in device units ----
    // The box the device's drawing is clipped to; answers 1 with it, or 0
    // (box untouched) for a device without a context to clip.
    int getClipRegion(RECT& box) const;
    // Narrows the clipping to the box.
    void intersectClip(const RECT& box);
    // Clips to the box again, which may be wider than the clipping is now:
    // the box a caller kept with getClipRegion before narrowing it. The
    // pens, font, colours and modes selected meanwhile stay selected.
    void selectClipRegion(const RECT& box);

protected:
    void setHDC(HDC dc) {
        flushLines();
        dc_ = dc;
    }
    // Selects back the font setFont replaced.
    void restoreFont();
    // Told of every figure after it is drawn (a device without a device
    // context draws nothing but is told all the same).
    virtual void figureDrawn(const GFigure& figure) { (void)figure; }
    // Selects back the pen and raster mode the device replaced.
    void restorePen();

private:
    // Draws the lines that wait, in the pen they were drawn in, and then
    // the polygons that wait, in their colour.
    void flushLines() const;
    // The fill brush of the colour, kept while the colour repeats.
    HBRUSH fillBrush(COLORREF colour) const;
    // Whether the polygon (device points) can wait in the batch, and if so
    // puts it there: opaque convex polygons of three or four corners, all
    // of one colour and wound one way, filled together as their union.
    bool batchPolygon(const POINT* points, size_t count, COLORREF colour);

    HDC dc_;
    // The lines of a batch that wait to be drawn: polylines of device
    // points (pendingCounts_ points each), all in the selected pen. The room
    // is kept between passes.
    mutable std::vector<POINT> pendingLines_;
    mutable std::vector<DWORD> pendingCounts_;
    // The polygons of a batch that wait, all of one colour and one way of
    // winding (1 or -1; 0 while none has a way), drawn after the lines.
    mutable std::vector<POINT> pendingPolygons_;
    mutable std::vector<int> pendingCorners_;
    COLORREF pendingFill_ = 0;
    int pendingWinding_ = 0;
    int lineBatch_ = 0;
    mutable HBRUSH fillBrush_ = nullptr;
    mutable COLORREF fillColour_ = 0;
    // The figure each drawing hands to figureDrawn, kept so that its room
    // is reused.
    GFigure figure_;
    HGDIOBJ oldFont_ = nullptr;
    bool fontSelected_ = false;
    GMapMode map_;
    GPen pen_;
    HPEN hpen_ = nullptr;
    HGDIOBJ oldPen_ = nullptr;
    int rop2_ = R2_COPYPEN;
    int oldRop2_ = 0;
    bool ropSet_ = false;
    DPoint pos_{0, 0};
    // pos_ on the device, while known (the end of the last line drawn).
    GPoint posDevice_{0, 0};
    bool posDeviceKnown_ = false;
    // The context's save level holding the clipping before the first
    // narrowing (0: not narrowed).
    int clipLevel_ = 0;
};
