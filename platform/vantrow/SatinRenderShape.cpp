/*
 * Matches angle lines to cornering lines, scales both rails, and turns a line's two places into
 * points.
 */
#include "vantrow/SatinRenderShape.h"

const CorneringAngleLine* SatinRenderShape::findCorneringLine(const PBezierSatinAngleLine& line) const {
    CorneringAngleLine wanted(line.first, line.second);
    for (const CorneringAngleLine& c : corneringLines_)
        if (c == wanted) return &c;
    return nullptr;
}

void SatinRenderShape::resize(double sx, double sy) {
    rails_[0].resize(sx, sy);
    rails_[1].resize(sx, sy);
}

int SatinRenderShape::locate(const PBezierSatinAngleLine& line, DPoint& onFirst, DPoint& onSecond) const {
    // The first rail is tried first; when it fails, onSecond is left untouched.
    if (rails_[0].locateCurvePosition(line.first, onFirst) != 0) return 1;
    return rails_[1].locateCurvePosition(line.second, onSecond) != 0 ? 1 : 0;
}
