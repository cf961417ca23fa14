/*
 * Holds a dragged point to a horizontal, a vertical or a 15 degree ray through the origin, and
 * turns paths into Bézier pieces for drawing. A path hands its triples to the drawer node by node,
 * then closes or ends it. The drawer joins neighbouring nodes into pieces, leaving out those with
 * a node that is not finite.
 */
#include "wendle/wendle.h"
#include <cmath>

namespace {
bool kitFinite(const DPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }
constexpr double kSnapStep = 3.14159265358979323846 / 12;  // 15 degrees
}  // namespace

DPoint SnapKit::dragging(const DPoint& p) const {
    if (!mode_) return p;
    if (!kitFinite(p) || !kitFinite(origin_)) return origin_;
    switch (mode_) {
    case Horizontal: return DPoint(p.x, origin_.y);
    case Vertical: return DPoint(origin_.x, p.y);
    default: {
        double dx = p.x - origin_.x, dy = p.y - origin_.y;
        double d = std::hypot(dx, dy);
        if (d == 0 || !std::isfinite(d)) return origin_;
        // Only the angle is rounded; the distance stays. An offset of (10, 3) lies at 16.7 degrees
        // and lands at 15, still 10.44 away.
        double a = std::round(std::atan2(dy, dx) / kSnapStep) * kSnapStep;
        return DPoint(origin_.x + d * std::cos(a), origin_.y + d * std::sin(a));
    }
    }
}

std::vector<PBezier> SimplePathDrawerCurveRep::getPieces() const {
    std::vector<PBezier> pieces;
    auto good = [](const Node& n) { return kitFinite(n.in) && kitFinite(n.point) && kitFinite(n.out); };
    auto piece = [&](const Node& a, const Node& b) {
        if (good(a) && good(b)) pieces.emplace_back(a.point, a.out, b.in, b.point);
    };
    for (size_t i = 1; i < nodes_.size(); ++i) piece(nodes_[i - 1], nodes_[i]);
    if (closed_ && nodes_.size() > 1) piece(nodes_.back(), nodes_.front());
    return pieces;
}

void SimplePath::initializeDrawerCurveRep(SimplePathDrawerCurveRep& rep) const {
    for (const SimplePathVertexTriple& t : triples_) rep.addNode(t.in, t.vertex, t.out);
    if (closed_)
        rep.close();
    else
        rep.end();
}

PathUserWorkspace::~PathUserWorkspace() = default;
