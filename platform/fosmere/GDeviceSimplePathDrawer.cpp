#include "fosmere/GDeviceSimplePathDrawer.h"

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
