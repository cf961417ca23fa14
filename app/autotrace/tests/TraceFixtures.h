// Small pictures for the tracer tests: 0x00RRGGBB pixels, rows bottom-up as a
// trace image holds them, drawn from a predicate on pixel centres.
#pragma once
#include "autotrace/TraceImage.h"
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace tracefix {

constexpr uint32_t kRed = 0xDC1E1E;
constexpr uint32_t kWhite = 0xFFFFFF;

// A trace image w x h: colour where inside(x, y) holds, else background.
inline void paint(TraceImage& image, int w, int h, const std::function<bool(int, int)>& inside, uint32_t colour,
                  uint32_t background = kWhite) {
    image.allocate(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.pixels[size_t(y) * w + x] = inside(x, y) ? colour : background;
}

// A disk of radius r about (cx, cy), by pixel centres.
inline std::function<bool(int, int)> disk(double cx, double cy, double r) {
    return [=](int x, int y) { return std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= r; };
}

// The signed area of a closed curve, flattened finely (positive when it
// turns counter-clockwise with y up).
inline double curveArea(const PBezierCurve& curve) {
    std::vector<DPoint> pts = curve.getPolyline(0.05);
    double a = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const DPoint& p = pts[i];
        const DPoint& q = pts[(i + 1) % pts.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a / 2;
}

}  // namespace tracefix
