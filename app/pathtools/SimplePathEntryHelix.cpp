/*
 * Builds a spiral from quarter arcs and stretches it into the dragged box. Drawing and the new
 * segment both start with buildSpiral, which refills the three parallel lists of vertices,
 * incoming controls and outgoing controls from the present corners and count. The keys change only
 * the count.
 */
#include "pathtools/SimplePathEntryHelix.h"
#include "kestrow/GDevice.h"
#include "kestrow/PEvent.h"
#include "pathtools/SimplePathEntryPolygon.h"
#include <cmath>

namespace {
// The arm of a cubic quarter circle, per unit of radius.
constexpr double kHelixArm = 0.5522847498;
constexpr int kHelixBackspace = 8, kHelixEnter = 13;

double helixDistance(const DPoint& a, const DPoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }
}  // namespace

void SimplePathEntryHelix::buildSpiral() {
    vertices_.clear();
    ins_.clear();
    outs_.clear();
    const DPoint& a = getFirstCorner();
    const DPoint& b = getSecondCorner();
    const int n = quarters_;
    const DPoint c((a.x + b.x) / 2, (a.y + b.y) / 2);
    // The growth of the radius per half turn, before fitting. Corners 100 apart with 8 quarters
    // give 25. The fit to the box sets the final size, so only the proportions last.
    const double s = helixDistance(a, b) / (n / 2);
    // Upper half-circles turn about c2, lower ones about c.
    const DPoint c2(c.x - s / 2, c.y);
    const double k = kHelixArm;
    vertices_.push_back(c);
    ins_.emplace_back(c.x, c.y - k * s / 2);
    outs_.emplace_back(c.x, c.y + k * s / 2);
    // In units of s from the centre, the first turn passes (-0.5, 0.5), (-1, 0), (0, -1) and (1,
    // 0), and the next one starts at (-0.5, 1.5).
    for (int i = 1; i <= n; ++i) {
        switch (i % 4) {
        case 1: vertices_.emplace_back(c.x - s / 2, c.y + s / 2 + ((i - 1) / 4) * s); break;
        case 2: vertices_.emplace_back(c.x - ((i + 2) / 4) * s, c.y); break;
        case 3: vertices_.emplace_back(c.x, c.y - ((i + 1) / 4) * s); break;
        default: vertices_.emplace_back(c.x + (i / 4) * s, c.y); break;
        }
    }
    for (int i = 1; i <= n; ++i) {
        const DPoint& v = vertices_[i];
        switch (i % 4) {
        case 1: {
            const double r = helixDistance(c2, v);
            ins_.emplace_back(v.x + k * r, v.y);
            outs_.emplace_back(v.x - k * r, v.y);
            break;
        }
        // The path passes from an upper half-circle to a lower one here, so the two arms have
        // different radii: at i = 2, s / 2 coming in and s going out. A count divisible by four
        // keeps i + 1 within the list.
        case 2: {
            const double r = helixDistance(c2, v);
            const double next = helixDistance(c, vertices_[i + 1]);
            ins_.emplace_back(v.x, v.y + k * r);
            outs_.emplace_back(v.x, v.y - k * next);
            break;
        }
        case 3: {
            const double r = helixDistance(c, v);
            ins_.emplace_back(v.x - k * r, v.y);
            outs_.emplace_back(v.x + k * r, v.y);
            break;
        }
        default: {
            const double r = helixDistance(c, v);
            ins_.emplace_back(v.x, v.y - k * r);
            // The open end has no arc after it, so its outgoing control lies on the vertex.
            if (i == n)
                outs_.push_back(v);
            else
                outs_.emplace_back(v.x, v.y + k * helixDistance(c2, vertices_[i + 1]));
            break;
        }
        }
    }
    // Only the vertices are measured, but the controls move with them, so the curves keep their
    // shape. With 8 quarters the heights run from -2s to 1.5s, so in a box 35 high the start lies
    // 20 from the first corner's side, not in the middle.
    const std::vector<DPoint> measured = vertices_;
    std::vector<DPoint*> mapped;
    for (std::vector<DPoint>* list : {&vertices_, &ins_, &outs_})
        for (DPoint& p : *list) mapped.push_back(&p);
    SimplePathEntryPolygon::fitToBox(measured, mapped, a, b);
}

void SimplePathEntryHelix::buildTriples(std::vector<SimplePathLocationTriple>& triples) {
    buildSpiral();
    triples.clear();
    for (size_t i = 0; i < vertices_.size(); ++i) triples.emplace_back(ins_[i], vertices_[i], outs_[i], 2);
}

void SimplePathEntryHelix::drawShape(GDevice& device) {
    buildSpiral();
    GDevicePolyBezier figure(quarters_ + 2);
    figure.start(vertices_[0]);
    for (size_t i = 0; i + 1 < vertices_.size(); ++i) figure.add(outs_[i], ins_[i + 1], vertices_[i + 1]);
    device.polyBezier(figure);
}

int SimplePathEntryHelix::keyDown(PEvent& event, int& done) {
    readModifiers(event);
    const int key = event.getVirtualKey();
    // Halving and doubling between 8 and 128 keeps the count a multiple of four, as buildSpiral
    // needs.
    if (key == kHelixBackspace && quarters_ > kFewestQuarters) {
        quarters_ /= 2;
        repaintWindow(event);
    } else if (key == kHelixEnter && quarters_ < kMostQuarters) {
        quarters_ *= 2;
        repaintWindow(event);
    }
    if (isDragging()) updateShape(event);
    done = 0;
    return 1;
}
