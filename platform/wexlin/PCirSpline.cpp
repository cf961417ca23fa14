/*
 * Turns three points into a chain of cubic Bezier pieces that runs from the first through the
 * middle to the last. Points with a common centre give a circular arc, cut into pieces of at most
 * about a quarter turn; otherwise straight pieces join them. Points that are not finite leave the
 * list empty.
 */
#include "wexlin/PCirSpline.h"

namespace {
constexpr double kSplinePi = 3.14159265358979323846;

bool splineFinite(const DPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

PCirSpline::Piece straightPiece(const DPoint& a, const DPoint& b) {
    DPoint d((b.x - a.x) / 3, (b.y - a.y) / 3);
    return {a, DPoint(a.x + d.x, a.y + d.y), DPoint(b.x - d.x, b.y - d.y), b};
}
}  // namespace

PCirSpline::PCirSpline(const DPoint& first, const DPoint& last)
    : first_(first), middle_((first.x + last.x) / 2, (first.y + last.y) / 2), last_(last) {}

void PCirSpline::getSegments(std::vector<Piece>& pieces) const {
    pieces.clear();
    if (!splineFinite(first_) || !splineFinite(middle_) || !splineFinite(last_)) return;
    DPoint c;
    if (computeCentre(c, first_, middle_, last_) != 0) {
        // On one line: straight through the points, each spot once.
        const DPoint pts[] = {first_, middle_, last_};
        DPoint at = first_;
        // A point equal to the one before adds no piece, so three equal points give an empty list.
        for (const DPoint& p : pts)
            if (!(p == at)) {
                pieces.push_back(straightPiece(at, p));
                at = p;
            }
        return;
    }
    double r = std::hypot(first_.x - c.x, first_.y - c.y);
    double a0 = std::atan2(first_.y - c.y, first_.x - c.x);
    double am = std::atan2(middle_.y - c.y, middle_.x - c.x);
    double a1 = std::atan2(last_.y - c.y, last_.x - c.x);
    auto turn = [](double a) {
        a = std::fmod(a, 2 * kSplinePi);
        return a < 0 ? a + 2 * kSplinePi : a;
    };
    double toLast = turn(a1 - a0), toMiddle = turn(am - a0);
    // Counterclockwise when the middle comes before the last going that way.
    double sweep = toMiddle < toLast ? toLast : -(2 * kSplinePi - toLast);
    if (toLast == 0) sweep = 2 * kSplinePi;  // first and last on one spot: the whole circle
    // The small subtraction keeps rounding from splitting an exact quarter turn in two.
    int n = static_cast<int>(std::ceil(std::fabs(sweep) / (kSplinePi / 2) - 1e-12));
    if (n < 1) n = 1;
    double step = sweep / n;
    // Takes the sign of step, so the tangents below also suit clockwise arcs.
    double k = 4.0 / 3.0 * std::tan(step / 4) * r;
    DPoint start = first_;
    for (int i = 0; i < n; ++i) {
        double a = a0 + step * i, b = a0 + step * (i + 1);
        // Ending on last_ itself keeps rounding out of the end point.
        DPoint end = i == n - 1 ? last_ : DPoint(c.x + r * std::cos(b), c.y + r * std::sin(b));
        pieces.push_back({start, DPoint(start.x - k * std::sin(a), start.y + k * std::cos(a)),
                          DPoint(end.x + k * std::sin(b), end.y - k * std::cos(b)), end});
        start = end;
    }
}
