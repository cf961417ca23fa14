/*
 * Turns the dragged box into four cubic arcs, used both for the new segment and for the rubber
 * band, so the two have the same outline.
 */
#include "pathtools/SimplePathEntryEllipse.h"
#include "kestrow/GDevice.h"

namespace {
// The arm of each vertex as a share of the whole box's side.
constexpr double kEllipseArm = 0.27;
}  // namespace

void SimplePathEntryEllipse::buildTriples(std::vector<SimplePathLocationTriple>& triples) {
    const DPoint& a = getFirstCorner();
    const DPoint& b = getSecondCorner();
    const double cx = (a.x + b.x) / 2, cy = (a.y + b.y) / 2;
    // The arms keep the sign of the drag, so they point along the path whichever way the box was
    // drawn. A box from (0, 0) to (100, 50) gives arms of 27 and 13.5, and a first vertex (50, 0)
    // with controls (23, 0) and (77, 0).
    const double kx = kEllipseArm * (b.x - a.x), ky = kEllipseArm * (b.y - a.y);
    triples.clear();
    triples.emplace_back(DPoint(cx - kx, a.y), DPoint(cx, a.y), DPoint(cx + kx, a.y), 0);
    triples.emplace_back(DPoint(b.x, cy - ky), DPoint(b.x, cy), DPoint(b.x, cy + ky), 0);
    triples.emplace_back(DPoint(cx + kx, b.y), DPoint(cx, b.y), DPoint(cx - kx, b.y), 0);
    triples.emplace_back(DPoint(a.x, cy + ky), DPoint(a.x, cy), DPoint(a.x, cy - ky), 0);
}

void SimplePathEntryEllipse::drawShape(GDevice& device) {
    std::vector<SimplePathLocationTriple> t;
    buildTriples(t);
    GDevicePolyBezier figure(4);
    figure.start(t[0].vertex);
    for (size_t i = 0; i < t.size(); ++i) {
        // The index wraps, so the fourth arc ends on the first vertex.
        const SimplePathLocationTriple& next = t[(i + 1) % t.size()];
        figure.add(t[i].out, next.in, next.vertex);
    }
    device.polyBezier(figure);
}
