#include "fosmere/GDeviceSimplePathDrawer.h"

namespace {
const GColor kPathFeedback(0x40, 0x40, 0x40);
// Flattening tolerance in device pixels.
constexpr double kPathFlatPixels = 0.25;
}  // namespace

GDeviceSimplePathDrawer::GDeviceSimplePathDrawer(GDevice& device, int flags) : device_(device) { (void)flags; }

void GDeviceSimplePathDrawer::xorDrawCurve(const SimplePathDrawerCurveRep& rep) {
    std::vector<PBezier> pieces = rep.getPieces();
    if (pieces.empty()) return;
    GPen oldPen = device_.getPen();
    int oldXOR = device_.getRasterMode() == R2_XORPEN ? 1 : 0;
    device_.setPen(GPen(kPathFeedback));
    device_.setXOR(1);
    double tol = device_.lengthDeviceToLogical(kPathFlatPixels);
    if (!(tol > 0)) tol = kPathFlatPixels;
    // One polyline per run of joined pieces, so no pixel where pieces meet
    // is drawn twice (XOR would take it out again).
    std::vector<PBezier> run;
    auto flush = [&]() {
        if (run.empty()) return;
        PBezierCurve curve;
        curve.setSegments(run);
        std::vector<DPoint> line = curve.getPolyline(tol);
        if (line.size() > 1) {
            device_.beginLineBatch();
            device_.moveTo(line.front());
            for (size_t i = 1; i < line.size(); ++i) device_.lineTo(line[i]);
            device_.endLineBatch();
        }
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
