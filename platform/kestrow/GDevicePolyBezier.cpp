#include "kestrow/GDevicePolyBezier.h"
#include "kestrow/GDevice.h"
#include <algorithm>
#include <cmath>

namespace {
// Flattening: steps of at most this many device pixels along a piece's
// control polygon, and a bound on the steps of one piece.
constexpr double kPolyBezierStepPixels = 2.0;
constexpr int kPolyBezierMaxSteps = 256;

DPoint cubicAt(const DPoint* p, double t) {
    const double u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return DPoint(a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x, a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y);
}

bool finitePoint(const DPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }
}  // namespace

void GDevice::polyBezier(const GDevicePolyBezier& figure) {
    const std::vector<DPoint>& pts = figure.getPoints();
    if (pts.size() < 4) return;
    for (const DPoint& p : pts)
        if (!finitePoint(p)) return;
    // One polyline for the whole figure, so that no joint is drawn twice
    // (XOR would take it out again).
    beginLineBatch();
    moveTo(pts[0]);
    for (size_t i = 0; i + 3 < pts.size(); i += 3) {
        const DPoint* piece = &pts[i];
        double length = 0;
        for (int k = 0; k < 3; ++k) length += std::hypot(piece[k + 1].x - piece[k].x, piece[k + 1].y - piece[k].y);
        const double pixels = lengthLogicalToDevice(length);
        const int steps =
            std::clamp(static_cast<int>(std::ceil(std::fabs(pixels) / kPolyBezierStepPixels)), 1, kPolyBezierMaxSteps);
        for (int s = 1; s <= steps; ++s) lineTo(cubicAt(piece, static_cast<double>(s) / steps));
    }
    endLineBatch();
}
