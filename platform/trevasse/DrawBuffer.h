// A draw buffer of the drawing library: a 32-bit picture that outlines,
// polylines and circles are stroked into with one-pixel lines, and that
// becomes a screen bitmap. Lines are drawn without anti-aliasing, so every
// pixel is either the background or the line colour: a picture keeps a
// transparent colour exactly.
#pragma once
#include "besko/geometry.h"
#include "win32/windows.h"
#include <cstdint>
#include <vector>

class DrawBuffer {
public:
    // A buffer of width x height pixels, taking the initial pixels
    // (0xAARRGGBB, rows top to bottom) when given; null for an empty or
    // oversized area.
    static DrawBuffer* Build(int width, int height, const uint32_t* pixels = nullptr);
    // Frees a buffer made by Build (null does nothing).
    static void Destroy(DrawBuffer* buffer);

    DrawBuffer(const DrawBuffer&) = delete;
    DrawBuffer& operator=(const DrawBuffer&) = delete;
    ~DrawBuffer();

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    // The pixel at (x, y) as 0xAARRGGBB; 0 outside the buffer.
    uint32_t pixelAt(int x, int y) const;
    // Rows top to bottom, width pixels each.
    const uint32_t* getPixels() const;

    void fill(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    // polygons closed outlines; counts[i] points each, taken in turn from
    // points. Each is closed on itself, never joined to the next.
    void strokePolygon(const POINT* points, const int* counts, int polygons, uint8_t r, uint8_t g, uint8_t b,
                       uint8_t a);
    // One open line through the points.
    void strokePolyline(const POINT* points, int count, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    void drawCircle(const DPoint& centre, double radius, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    // Half a circle: half 1 the upper half (rows above the centre), any other
    // value the lower half.
    void drawHalfCircle(const DPoint& centre, double radius, uint8_t r, uint8_t g, uint8_t b, uint8_t a, int half);

    // Lays the picture over the device context's pixels, its top-left
    // corner at (x, y): each pixel by its alpha, as drawn (premultiplied),
    // so a clear pixel leaves the context's pixel as it was and an opaque
    // one replaces it. 0, or -1 without a context.
    int blendToDC(HDC dc, int x, int y) const;

private:
    DrawBuffer(int width, int height);
    struct Cairo;
    void stroke(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    int width_;
    int height_;
    Cairo* cairo_;
};

// A new bitmap compatible with the device context (the screen for null)
// holding the buffer's pixels; null without a buffer or when no bitmap can be
// made. The caller frees it.
HBITMAP bufferToBitmap(HDC dc, const DrawBuffer* buffer);
