#include "fosmere/GDeviceSimplePathDrawer.h"
#include <algorithm>
#include <cmath>

namespace {
const GColor kPathFeedback(0x40, 0x40, 0x40);
}  // namespace

GDeviceSimplePathDrawer::GDeviceSimplePathDrawer(GDevice& device, int flags) : device_(device) { (void)flags; }

void GDeviceSimplePathDrawer::xorDrawCurve(const SimplePathDrawerCurveRep& rep) {
    std::vector<PBezier> pieces = rep.getPieces();
    if (pieces.empty()) return;
    GPen oldPen = device_.getPen();
    int oldXOR = device_.getRasterMode() == R2_XORPEN ? 1 : 0;
    device_.setPen(GPen(kPathFeedback));
    device_.setXOR(1);
    // One curve per run of joined pieces, so no pixel where pieces meet is
    // drawn twice (XOR would take it out again).
    std::vector<PBezier> run;
    auto flush = [&]() {
        if (run.empty()) return;
        GDevicePolyBezier curve(run.size());
        curve.start(run.front()[0]);
        for (const PBezier& b : run) curve.add(b[1], b[2], b[3]);
        device_.polyBezier(curve);
        run.clear();
    };
    for (const PBezier& b : pieces) {
        if (!run.empty() && !(run.back()[3] == b[0])) flush();
        run.push_back(b);
    }
    flush();
    device_.setPen(oldPen);
    device_.setXOR(oldXOR);
}

void GDeviceSimplePathDrawer::xorDrawPath(const SimplePath& path) {
    SimplePathDrawerCurveRep rep;
    path.initializeDrawerCurveRep(rep);
    xorDrawCurve(rep);
}

void GDeviceSimplePathDrawer::xorDrawVertexTriple(const SimplePathVertexTriple& t, double halfMark) {
    GPen oldPen = device_.getPen();
    int oldXOR = device_.getRasterMode() == R2_XORPEN ? 1 : 0;
    device_.setPen(GPen(GColor(255, 255, 255), 0, 0));
    device_.setXOR(1);
    const DPoint v = t.vertex;
    device_.rectangle(DPoint(v.x - halfMark, v.y - halfMark), DPoint(v.x + halfMark, v.y + halfMark));
    // A control point inside the square would draw over its outline and
    // take pixels of it off again; a handle starts on the outline.
    for (const DPoint& c : {t.in, t.out}) {
        const double far = std::max(std::abs(c.x - v.x), std::abs(c.y - v.y));
        if (far <= halfMark) continue;
        const double k = halfMark / far;
        device_.moveTo(c);
        device_.lineTo(DPoint(v.x + (c.x - v.x) * k, v.y + (c.y - v.y) * k));
    }
    device_.setPen(oldPen);
    device_.setXOR(oldXOR);
}
