/*
 * Makes a regular polygon by turning one point about the middle of the box, then stretches the
 * result to fill the box. The vertices are rebuilt from the present corners and side count before
 * each drawing and each new segment. The fitting step is static because the spiral uses it too.
 */
#include "pathtools/SimplePathEntryPolygon.h"
#include "kestrow/GDevice.h"
#include "kestrow/PEvent.h"
#include <algorithm>
#include <cmath>

namespace {
constexpr double kPolygonPi = 3.141592654;
constexpr int kPolygonBackspace = 8, kPolygonEnter = 13;
}  // namespace

void SimplePathEntryPolygon::fitToBox(const std::vector<DPoint>& measured, std::vector<DPoint*>& mapped,
                                      const DPoint& first, const DPoint& second) {
    double minX = 1e10, minY = 1e10, maxX = -1e10, maxY = -1e10;
    for (const DPoint& p : measured) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    if (measured.empty()) return;
    const double w = maxX - minX, h = maxY - minY;
    for (DPoint* p : mapped) {
        // The x axis runs from the second corner to the first: measured x of 0 to 10 with corners
        // at 100 and 200 sends 0 to 200 and 10 to 100.
        p->x = w > 0 ? second.x + (p->x - minX) / w * (first.x - second.x) : (first.x + second.x) / 2;
        p->y = h > 0 ? first.y + (p->y - minY) / h * (second.y - first.y) : (first.y + second.y) / 2;
    }
}

void SimplePathEntryPolygon::buildVertices() {
    vertices_.clear();
    // The setter takes any number, so a count out of range ends here with no vertices, and then
    // nothing is drawn or created.
    if (sides_ < kFewestSides || sides_ > kMostSides) return;
    const DPoint& a = getFirstCorner();
    const DPoint& b = getSecondCorner();
    const double cx = (a.x + b.x) / 2, cy = (a.y + b.y) / 2;
    const double theta = 360.0 / sides_ * kPolygonPi / 180.0;
    const double c = std::cos(theta), s = std::sin(theta);
    // The radius is half the box's height; the width comes in only with the fit. A box of no
    // height therefore gives one point in its middle.
    DPoint v(cx, a.y);
    vertices_.push_back(v);
    for (int i = 1; i < sides_; ++i) {
        v = DPoint(cx + (v.x - cx) * c - (v.y - cy) * s, cy + (v.x - cx) * s + (v.y - cy) * c);
        vertices_.push_back(v);
    }
    const std::vector<DPoint> measured = vertices_;
    std::vector<DPoint*> mapped;
    for (DPoint& p : vertices_) mapped.push_back(&p);
    // For three sides in a box from (0, 0) to (100, 100), the turned points (50, 0), (93.3, 75)
    // and (6.7, 75) become (50, 0), (0, 100) and (100, 100). The first vertex ends on the side of
    // lesser y, even when the drag ran the other way.
    fitToBox(measured, mapped, a, b);
}

void SimplePathEntryPolygon::buildTriples(std::vector<SimplePathLocationTriple>& triples) {
    buildVertices();
    triples.clear();
    for (const DPoint& p : vertices_) triples.emplace_back(p, p, p, 2);
}

void SimplePathEntryPolygon::drawShape(GDevice& device) {
    buildVertices();
    if (vertices_.empty()) return;
    GDevicePolyBezier figure(sides_ + 1);
    figure.start(vertices_[0]);
    // Both controls lie on the end vertex, which makes each cubic a straight side.
    for (size_t i = 1; i < vertices_.size(); ++i) figure.add(vertices_[i], vertices_[i], vertices_[i]);
    figure.add(vertices_[0], vertices_[0], vertices_[0]);
    device.polyBezier(figure);
}

int SimplePathEntryPolygon::keyDown(PEvent& event, int& done) {
    readModifiers(event);
    done = 0;
    const int key = static_cast<int>(event.getVirtualKey());
    if (key == kPolygonBackspace && sides_ > kFewestSides) {
        --sides_;
        repaintWindow(event);
    } else if (key == kPolygonEnter && sides_ < kMostSides) {
        ++sides_;
        repaintWindow(event);
    }
    return 1;
}
