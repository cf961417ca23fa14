/*
 * Strokes one-pixel outlines, polylines and circles into a cairo image and hands the result out as
 * single pixels, as a pointer, blended onto a device context or as a new bitmap. Build is the way
 * to get a buffer; it turns anti-aliasing off and sets the line width once, and the later drawing
 * relies on both. The drawing methods build a path and finish in stroke, which paints it and
 * leaves the path empty for the next call. Reading pixels flushes the surface first, so that
 * finished drawing is in memory.
 */
#include "trevasse/DrawBuffer.h"
#include "core/platform.h"
#include "win32/gdi.h"
#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {
// At this limit on both sides a picture takes 16384 x 16384 x 4 bytes, which is 1 GiB.
constexpr int kMaxSide = 16384;

// Adds the outline to the path; an outline that shrank to one point becomes
// that pixel's square, which a stroke would leave out.
void addOutline(cairo_t* cr, const POINT* p, int n, bool closed) {
    // Stays true for a single point, since the loop then has nothing to compare. n must be at
    // least 1, because p[0] is read either way; both callers see to that.
    bool dot = true;
    for (int k = 1; k < n && dot; ++k) dot = p[k].x == p[0].x && p[k].y == p[0].y;
    if (dot) {
        // For point (3, 4) the square spans 3.25 to 3.75 across. Stroked one unit wide it covers
        // 2.75 to 4.25, which holds only the pixel centre 3.5, so exactly one pixel is set.
        cairo_rectangle(cr, p[0].x + 0.25, p[0].y + 0.25, 0.5, 0.5);
        return;
    }
    // Makes the first cairo_line_to act as a move; without it a line would run from the previous
    // outline to this one.
    cairo_new_sub_path(cr);
    for (int k = 0; k < n; ++k) cairo_line_to(cr, p[k].x + 0.5, p[k].y + 0.5);
    if (closed) cairo_close_path(cr);
}
}  // namespace

struct DrawBuffer::Cairo {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
};

DrawBuffer::DrawBuffer(int width, int height) : width_(width), height_(height), cairo_(new Cairo) {}

// The context goes before the surface it draws on. It is still null when Build gives up on a
// failed surface and deletes the buffer.
DrawBuffer::~DrawBuffer() {
    if (cairo_->cr) cairo_destroy(cairo_->cr);
    if (cairo_->surface) cairo_surface_destroy(cairo_->surface);
    delete cairo_;
}

DrawBuffer* DrawBuffer::Build(int width, int height, const uint32_t* pixels) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
    auto* buffer = new DrawBuffer(width, height);
    buffer->cairo_->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo reports a failed creation through the status of the surface and does not return null.
    if (cairo_surface_status(buffer->cairo_->surface) != CAIRO_STATUS_SUCCESS) {
        delete buffer;
        return nullptr;
    }
    // The pixels are copied unchanged, so they must already be in cairo's form, with colour
    // channels multiplied by alpha. Flush and mark_dirty have to frame the direct write, or cairo
    // could work with stale contents.
    if (pixels) {
        cairo_surface_flush(buffer->cairo_->surface);
        unsigned char* data = cairo_image_surface_get_data(buffer->cairo_->surface);
        int stride = cairo_image_surface_get_stride(buffer->cairo_->surface);
        // Copied row by row because the surface's stride is cairo's choice, while the source rows
        // follow each other without gaps.
        for (int y = 0; y < height; ++y)
            std::memcpy(data + static_cast<size_t>(y) * static_cast<size_t>(stride),
                        pixels + static_cast<size_t>(y) * static_cast<size_t>(width), static_cast<size_t>(width) * 4);
        cairo_surface_mark_dirty(buffer->cairo_->surface);
    }
    buffer->cairo_->cr = cairo_create(buffer->cairo_->surface);
    cairo_set_antialias(buffer->cairo_->cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(buffer->cairo_->cr, 1.0);
    return buffer;
}

void DrawBuffer::Destroy(DrawBuffer* buffer) { delete buffer; }

// The memory belongs to the surface, so the pointer is good only as long as the buffer lives.
const uint32_t* DrawBuffer::getPixels() const {
    cairo_surface_flush(cairo_->surface);
    return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(cairo_->surface));
}

uint32_t DrawBuffer::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    cairo_surface_flush(cairo_->surface);
    const unsigned char* data = cairo_image_surface_get_data(cairo_->surface);
    int stride = cairo_image_surface_get_stride(cairo_->surface);
    return reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * static_cast<size_t>(stride))[x];
}

void DrawBuffer::fill(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    cairo_t* cr = cairo_->cr;
    cairo_save(cr);
    // SOURCE replaces pixels where the default operator would blend, so a fill with alpha 0 really
    // clears the picture. The restore brings blending back for later strokes.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, r / 255.0, g / 255.0, b / 255.0, a / 255.0);
    cairo_paint(cr);
    cairo_restore(cr);
}

void DrawBuffer::stroke(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    // The colour is given unmultiplied and cairo multiplies it by alpha: red 255 with alpha 128 on
    // a clear pixel is stored as 0x80800000.
    cairo_set_source_rgba(cairo_->cr, r / 255.0, g / 255.0, b / 255.0, a / 255.0);
    cairo_stroke(cairo_->cr);
}

// Pixel (x, y) is the square from (x, y) to (x + 1, y + 1): a one-pixel line
// through its centre covers it exactly.
void DrawBuffer::strokePolygon(const POINT* points, const int* counts, int polygons, uint8_t r, uint8_t g, uint8_t b,
                               uint8_t a) {
    platform::record("trevasse", "strokePolygon", [&] {
        std::string s;
        for (int i = 0; i < polygons; ++i) s += (i ? "," : "") + std::to_string(counts[i]);
        return s;
    });
    if (!points || !counts) return;
    cairo_t* cr = cairo_->cr;
    const POINT* p = points;
    for (int i = 0; i < polygons; ++i) {
        // An empty outline takes no points: counts of 4, 0 and 3 use points 0 to 3 and then 4 to
        // 6.
        if (counts[i] <= 0) continue;
        addOutline(cr, p, counts[i], true);
        p += counts[i];
    }
    // All outlines are stroked in one go, so a half-transparent colour is not laid twice on a
    // pixel that two of them share.
    stroke(r, g, b, a);
}

void DrawBuffer::strokePolyline(const POINT* points, int count, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    platform::record("trevasse", "strokePolyline", [&] { return std::to_string(count); });
    if (!points || count <= 0) return;
    cairo_t* cr = cairo_->cr;
    cairo_new_path(cr);
    addOutline(cr, points, count, false);
    stroke(r, g, b, a);
}

namespace {
std::string circleArgs(const DPoint& c, double radius) {
    // Three %g numbers take at most 13 characters each, so the text always fits.
    char s[96];
    std::snprintf(s, sizeof s, "%g,%g %g", c.x, c.y, radius);
    return s;
}
}  // namespace

void DrawBuffer::drawCircle(const DPoint& centre, double radius, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    platform::record("trevasse", "drawCircle", [&] { return circleArgs(centre, radius); });
    cairo_new_path(cairo_->cr);
    // The centre is used as given, without the half-pixel shift that outline points get: the
    // middle of pixel (10, 10) is (10.5, 10.5).
    cairo_arc(cairo_->cr, centre.x, centre.y, radius, 0, 2 * M_PI);
    stroke(r, g, b, a);
}

void DrawBuffer::drawHalfCircle(const DPoint& centre, double radius, uint8_t r, uint8_t g, uint8_t b, uint8_t a,
                                int half) {
    platform::record("trevasse", "drawHalfCircle", [&] { return circleArgs(centre, radius); });
    cairo_new_path(cairo_->cr);
    // Rows grow downward: the upper half runs from angle pi to 2 pi.
    if (half == 1)
        cairo_arc(cairo_->cr, centre.x, centre.y, radius, M_PI, 2 * M_PI);
    else
        cairo_arc(cairo_->cr, centre.x, centre.y, radius, 0, M_PI);
    // The path is left open, so only the arc is drawn and not the diameter.
    stroke(r, g, b, a);
}

int DrawBuffer::blendToDC(HDC dc, int x, int y) const {
    if (!dc) return -1;
    for (int j = 0; j < height_; ++j)
        for (int i = 0; i < width_; ++i) {
            const uint32_t px = pixelAt(i, j);
            const uint32_t a = px >> 24;
            if (a == 0) continue;
            // src is already multiplied by alpha, so only dst is scaled; adding 127 rounds to the
            // nearest. With a = 128, src 128 over dst 100 gives 128 + 12827 / 255 = 178. The cap
            // matters for initial pixels whose colour exceeds their alpha.
            auto channel = [&](uint32_t src, uint32_t dst) {
                return std::min<uint32_t>(255, src + (dst * (255 - a) + 127) / 255);
            };
            const uint32_t r = (px >> 16) & 255, g = (px >> 8) & 255, b = px & 255;
            if (a == 255) {
                SetPixel(dc, x + i, y + j, RGB(r, g, b));
                continue;
            }
            const COLORREF under = GetPixel(dc, x + i, y + j);
            // GetPixel answers this value for a place outside the clipping region, where there is
            // nothing to blend with.
            if (under == static_cast<COLORREF>(-1)) continue;
            SetPixel(dc, x + i, y + j,
                     RGB(channel(r, GetRValue(under)), channel(g, GetGValue(under)), channel(b, GetBValue(under))));
        }
    return 0;
}

// CreateBitmap copies the bits, so the bitmap stays valid after the buffer is destroyed.
HBITMAP bufferToBitmap(HDC dc, const DrawBuffer* buffer) {
    (void)dc;  // every bitmap here is a 32-bit picture, whatever the device
    if (!buffer) return nullptr;
    // The buffer's rows are 32-bit 0xAARRGGBB, as a 32-bit bitmap's bits are.
    return CreateBitmap(buffer->getWidth(), buffer->getHeight(), 1, 32, buffer->getPixels());
}
