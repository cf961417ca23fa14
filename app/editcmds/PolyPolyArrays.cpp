/*
 * Turns polylines to a wanted direction by the sign of a sum over their anchors; the handles do
 * not influence the choice.
 */
#include "editcmds/PolyPolyArrays.h"
#include <algorithm>
#include <utility>

int CPolyPolyBezier::orient(BezierContour& polyline, bool counterClockwise) {
    const size_t n = polyline.size();
    if (n <= 1) return 0;
    double s = 0;
    for (size_t j = 0; j < n; ++j) {
        const DPoint& a = polyline[j].anchor;
        const DPoint& b = polyline[(j + 1) % n].anchor;
        // The square (0,0), (1,0), (1,1), (0,1) gives 0 + 0 - 2 + 0 = -2, which counts as
        // counter-clockwise.
        s += (b.x - a.x) * (a.y + b.y);
    }
    if (counterClockwise ? s <= 0 : s > 0) return 0;
    std::reverse(polyline.begin(), polyline.end());
    // Travelling backwards, a point is left by the handle it was entered by; without the exchange
    // the curves would change shape.
    for (BPOINT& p : polyline) std::swap(p.in, p.out);
    return 1;
}

void CPolyPolyBezier::orientAll(bool counterClockwise) {
    for (int i = 0; i < GetSize(); ++i)
        if (BezierContour* c = getAt(i)) orient(*c, counterClockwise);
}
