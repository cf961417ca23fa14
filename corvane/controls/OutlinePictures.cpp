// The pictures of sequin shapes and connection ends: their outlines drawn in
// black on magenta, the longer extent filling the picture less two pixels.
#include "besko/geometry.h"
#include "corvane/PictureFiles.h"
#include "orrimet/PBezier.h"
#include "trevasse/DrawBuffer.h"
#include "wendle/wendle.h"
#include <algorithm>

namespace pictures {

// Hands draw a magenta buffer of w by h pixels and turns the result into a bitmap. The answer is
// null if the device context, the bitmap or the buffer cannot be made.
HBITMAP drawOutlinePicture(const std::function<void(DrawBuffer&, int, int)>& draw) {
    constexpr int kSideTenths = 80;
    int w = tenthsToPixels(kSideTenths, LOGPIXELSX);
    int h = tenthsToPixels(kSideTenths, LOGPIXELSY);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made from the screen, because a new memory context holds a one-bit bitmap and would yield a
    // monochrome one.
    HBITMAP white = dc ? CreateCompatibleBitmap(screen, w, h) : nullptr;
    ReleaseDC(nullptr, screen);
    DrawBuffer* buffer = white ? DrawBuffer::Build(w, h, nullptr) : nullptr;
    // Each failed step leaves the later results null, so one test covers them all and frees what
    // was made.
    if (!buffer) {
        if (white) DeleteObject(white);
        if (dc) DeleteDC(dc);
        return nullptr;
    }
    HGDIOBJ old = SelectObject(dc, white);
    HBRUSH brush = CreateSolidBrush(RGB(255, 255, 255));
    RECT all{0, 0, w, h};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    buffer->fill(255, 0, 255, 255);
    draw(*buffer, w, h);
    HBITMAP picture = bufferToBitmap(dc, buffer);
    DrawBuffer::Destroy(buffer);
    // The bitmap has to be selected out before it can be deleted.
    SelectObject(dc, old);
    DeleteObject(white);
    DeleteDC(dc);
    return picture;
}

// One scale serves all outlines, so they keep their relative size and place. A box from 0,0 to
// 100,50 in a 30 by 30 picture gets scale 0.28 and offsets 1 and 8, so it covers 1 to 29 across
// and 8 to 22 down.
void fitOutlines(const std::vector<const SimplePath*>& outlines, int w, int h, std::vector<POINT>& points,
                 std::vector<int>& counts) {
    double minX = 2147483647.0, minY = 2147483647.0, maxX = -2147483647.0, maxY = -2147483647.0;
    for (const SimplePath* path : outlines) {
        DPoint lo, hi;
        if (!path->getMinMax(lo, hi)) continue;
        minX = std::min(minX, lo.x), minY = std::min(minY, lo.y);
        maxX = std::max(maxX, hi.x), maxY = std::max(maxY, hi.y);
    }
    double dx = maxX - minX, dy = maxY - minY;
    // Stays 1 when both extents are practically zero, which avoids a division by zero and simply
    // centres the point.
    double s = 1.0;
    if (dy <= dx && !IS_ZERO(dx, 1e-9))
        s = (w - 2) / dx;
    else if (!IS_ZERO(dy, 1e-9))
        s = (h - 2) / dy;
    double ox = w / 2 - (minX + maxX) * s / 2;
    double oy = h / 2 - s * (minY + maxY) / 2;
    for (const SimplePath* path : outlines) {
        PBezierCurve curve;
        createBezierCurve(*path, curve);
        PList<DPoint> line;
        curve.getPolyline(0.5, line);
        for (const DPoint& p : line)
            points.push_back(POINT{static_cast<LONG>(p.x * s + ox), static_cast<LONG>(p.y * s + oy)});
        // Points of all outlines share one list; the count tells where each outline ends.
        counts.push_back(line.length());
    }
}

}  // namespace pictures
