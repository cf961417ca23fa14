#include "pendrix/CurveConverter.h"
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

using Point = std::pair<double, double>;
constexpr double kTension = 12;

constexpr int kStepX[4] = {1, 0, -1, 0};
constexpr int kStepY[4] = {0, 1, 0, -1};

// The outward side of a step: the region lies on the other side.
int outwardOf(int code) { return (code + 1) & 3; }

double distanceToLine(const Point& p, const Point& a, const Point& b) {
    const double dx = b.first - a.first, dy = b.second - a.second;
    const double len = std::hypot(dx, dy);
    if (len == 0) return std::hypot(p.first - a.first, p.second - a.second);
    return std::fabs((p.first - a.first) * dy - (p.second - a.second) * dx) / len;
}

// Marks the points of the open run first..last that a straight line
// through its ends does not cover within tolerance (Douglas-Peucker, with
// an explicit stack so that a long outline cannot exhaust the call stack).
void keepAwayFromLines(const std::vector<Point>& pts, int first, int last, double tolerance, std::vector<char>& keep) {
    std::vector<std::pair<int, int>> stack{{first, last}};
    while (!stack.empty()) {
        auto [a, b] = stack.back();
        stack.pop_back();
        if (b - a < 2) continue;
        double worst = -1;
        int at = -1;
        for (int i = a + 1; i < b; ++i) {
            double d = distanceToLine(pts[i], pts[a], pts[b]);
            if (d > worst) {
                worst = d;
                at = i;
            }
        }
        if (worst > tolerance) {
            keep[at] = 1;
            stack.push_back({a, at});
            stack.push_back({at, b});
        }
    }
}

}  // namespace

CurveConverter::CurveConverter(double smoothing)
    : smoothing_(std::isfinite(smoothing) && smoothing > 0 ? smoothing : 2.0) {}

bool CurveConverter::getCurveData(const unsigned char* codes, int count, POINT start) {
    polygon.clear();
    curves.clear();
    corners_.clear();
    if (!codes || count <= 0) return false;
    long long sumX = 0, sumY = 0;
    for (int i = 0; i < count; ++i) {
        if (codes[i] > 3) return false;
        sumX += kStepX[codes[i]];
        sumY += kStepY[codes[i]];
    }
    if (sumX != 0 || sumY != 0) return false;
    // Pixel centres lie at half pixels; the outer edges of the pixels lie
    // half a pixel outward of the chain through the centres.
    double cx = start.x + 0.5, cy = start.y + 0.5;
    for (int i = 0; i < count; ++i) {
        const int in = codes[(i + count - 1) % count], out = codes[i];
        const int nIn = outwardOf(in), nOut = outwardOf(out);
        if (out == ((in + 1) & 3) || out == ((in + 3) & 3)) {
            polygon.push_back({cx + 0.5 * (kStepX[nIn] + kStepX[nOut]), cy + 0.5 * (kStepY[nIn] + kStepY[nOut])});
        } else if (out == ((in + 2) & 3)) {
            // The tip of a line one pixel wide: round its end.
            polygon.push_back({cx + 0.5 * (kStepX[nIn] + kStepX[in]), cy + 0.5 * (kStepY[nIn] + kStepY[in])});
            polygon.push_back({cx + 0.5 * (kStepX[nOut] + kStepX[in]), cy + 0.5 * (kStepY[nOut] + kStepY[in])});
        }
        cx += kStepX[out];
        cy += kStepY[out];
    }
    if (polygon.size() < 3) {
        polygon.clear();
        return false;
    }
    corners_.assign(polygon.size(), 0);
    return true;
}

bool CurveConverter::dropSmartMedian() {
    const size_t n = polygon.size();
    if (n < 3) return false;
    auto edgeLength = [&](size_t i) {
        const Point& a = polygon[i];
        const Point& b = polygon[(i + 1) % n];
        return std::hypot(b.first - a.first, b.second - a.second);
    };
    // The way the outline turns at each vertex (+1 left, -1 right, 0 none).
    std::vector<int> turn(n);
    for (size_t i = 0; i < n; ++i) {
        const Point& p = polygon[(i + n - 1) % n];
        const Point& q = polygon[i];
        const Point& r = polygon[(i + 1) % n];
        const double cross = (q.first - p.first) * (r.second - q.second) - (q.second - p.second) * (r.first - q.first);
        turn[i] = cross > 0 ? 1 : cross < 0 ? -1 : 0;
    }
    // A short edge turned the same way at both ends is the end of a thin
    // strip or the top of a small bump, not a step of a slope.
    auto shortEnd = [&](size_t i) {
        return edgeLength(i) <= smoothing_ && turn[i] != 0 && turn[i] == turn[(i + 1) % n];
    };
    std::vector<Point> out;
    std::vector<char> corners;
    out.reserve(2 * n);
    for (size_t i = 0; i < n; ++i) {
        // A vertex between two long edges, or at the end of a thin strip, is
        // a true corner of the shape: it stays.
        const size_t before = (i + n - 1) % n;
        if ((edgeLength(before) > smoothing_ && edgeLength(i) > smoothing_) || shortEnd(before) || shortEnd(i)) {
            out.push_back(polygon[i]);
            corners.push_back(1);
        }
        const Point& a = polygon[i];
        const Point& b = polygon[(i + 1) % n];
        out.push_back({(a.first + b.first) / 2, (a.second + b.second) / 2});
        corners.push_back(0);
    }
    polygon = std::move(out);
    corners_ = std::move(corners);
    return true;
}

void CurveConverter::editStraightLines() {
    curves.clear();
    const int n = static_cast<int>(polygon.size());
    if (n < 3) return;
    if (corners_.size() != polygon.size()) corners_.assign(polygon.size(), 0);
    // Rotate so that the polygon starts on a fixed point: a corner, or else
    // the first point; the point farthest from it is fixed too.
    int first = 0;
    for (int i = 0; i < n; ++i)
        if (corners_[i]) {
            first = i;
            break;
        }
    std::vector<Point> pts(n + 1);
    std::vector<char> keep(n + 1, 0);
    for (int i = 0; i <= n; ++i) {
        pts[i] = polygon[(first + i) % n];
        keep[i] = corners_[(first + i) % n];
    }
    keep[0] = keep[n] = 1;
    if (std::count(keep.begin(), keep.end() - 1, 1) < 2) {
        int far = 0;
        double worst = -1;
        for (int i = 1; i < n; ++i) {
            double d = std::hypot(pts[i].first - pts[0].first, pts[i].second - pts[0].second);
            if (d > worst) {
                worst = d;
                far = i;
            }
        }
        keep[far] = 1;
    }
    const double tolerance = smoothing_ / 4;
    // The fixed points split the outline into runs; each run is merged on
    // its own (the points a run adds are never fixed points of another).
    std::vector<int> fixed;
    for (int i = 0; i <= n; ++i)
        if (keep[i]) fixed.push_back(i);
    for (size_t k = 1; k < fixed.size(); ++k) keepAwayFromLines(pts, fixed[k - 1], fixed[k], tolerance, keep);
    std::vector<Point> v;
    std::vector<char> sharp;
    for (int i = 0; i < n; ++i)
        if (keep[i]) {
            v.push_back(pts[i]);
            sharp.push_back(corners_[(first + i) % n]);
        }
    const int m = static_cast<int>(v.size());
    if (m < 2) return;
    // A vertex where the outline turns by more than about 70 degrees is a
    // corner as well: its handles lie along its edges.
    for (int i = 0; i < m; ++i) {
        const Point& p = v[(i + m - 1) % m];
        const Point& q = v[i];
        const Point& r = v[(i + 1) % m];
        const double ax = q.first - p.first, ay = q.second - p.second, bx = r.first - q.first, by = r.second - q.second;
        const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
        if (la > 0 && lb > 0 && (ax * bx + ay * by) / (la * lb) < 0.34) sharp[i] = 1;
    }
    curves.reserve(m);
    for (int i = 0; i < m; ++i) {
        const Point& p0 = v[(i + m - 1) % m];
        const Point& p1 = v[i];
        const Point& p2 = v[(i + 1) % m];
        const Point& p3 = v[(i + 2) % m];
        Cubic c{};
        c.p[0][0] = p1.first;
        c.p[0][1] = p1.second;
        c.p[3][0] = p2.first;
        c.p[3][1] = p2.second;
        if (sharp[i]) {
            c.p[1][0] = p1.first + (p2.first - p1.first) / 3;
            c.p[1][1] = p1.second + (p2.second - p1.second) / 3;
        } else {
            c.p[1][0] = p1.first + (p2.first - p0.first) / kTension;
            c.p[1][1] = p1.second + (p2.second - p0.second) / kTension;
        }
        if (sharp[(i + 1) % m]) {
            c.p[2][0] = p2.first - (p2.first - p1.first) / 3;
            c.p[2][1] = p2.second - (p2.second - p1.second) / 3;
        } else {
            c.p[2][0] = p2.first - (p3.first - p1.first) / kTension;
            c.p[2][1] = p2.second - (p3.second - p1.second) / kTension;
        }
        curves.push_back(c);
    }
}
