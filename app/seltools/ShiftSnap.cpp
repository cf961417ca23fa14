/*
 * Rounds the direction from anchor to point to a 15-degree step; 20 degrees becomes 15, 23 becomes
 * 30.
 */
#include "seltools/ShiftSnap.h"

namespace seltools {

DPoint snapTo15Degrees(const DPoint& anchor, const DPoint& p) {
    const DVector d = p - anchor;
    const double r = std::hypot(d.x, d.y);
    // Written as a negated comparison so that a NaN distance also returns p unchanged.
    if (!(r >= 1e-9) || !std::isfinite(r)) return p;
    const double step = 3.14159265358979323846 / 12;
    const double a = std::round(std::atan2(d.y, d.x) / step) * step;
    return DPoint(anchor.x + r * std::cos(a), anchor.y + r * std::sin(a));
}

}  // namespace seltools
