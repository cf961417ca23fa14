/*
 * Finds the grid cell round a point, picks a place in it and shifts a box by the shortest corner
 * move. Cells are kept relative to the origin: findCell subtracts it and snapInCell adds it back.
 * snapPoint runs the two in that order, so cell_ is set before snapInCell reads it.
 */
#include "designwin/PSnapToGrid.h"
#include "wexlin/PBoxForm.h"
#include <cmath>
#include <limits>

namespace {
constexpr double kNoSpacing = 0.0001;
}  // namespace

PSnapToGrid::PSnapToGrid(double xSpacing, double ySpacing, const DPoint& origin, int snapToCentre)
    : PSnap<GRect>(xSpacing, ySpacing, snapToCentre), origin_(origin) {}

int PSnapToGrid::findCell(const DPoint& p) {
    DPoint r(p.x - origin_.x, p.y - origin_.y);
    DPoint floor = r;
    if (xSpacing_ >= kNoSpacing || ySpacing_ >= kNoSpacing) {
        // An axis without spacing keeps the point's own coordinate, so the snap hardly moves it
        // there. With spacing 10, 27 gives a cell from 20 to 30, and -3 truncates to 0, then steps
        // down to -10.
        if (xSpacing_ > kNoSpacing) floor.x = std::trunc(r.x / xSpacing_) * xSpacing_;
        if (ySpacing_ > kNoSpacing) floor.y = std::trunc(r.y / ySpacing_) * ySpacing_;
        // Truncation goes towards zero: below zero the cell starts a step lower.
        if (r.x < 0) floor.x -= xSpacing_;
        if (r.y < 0) floor.y -= ySpacing_;
    }
    cell_ = std::make_unique<GRect>(floor.x, floor.y, floor.x + xSpacing_, floor.y + ySpacing_);
    return 1;
}

void PSnapToGrid::snapInCell(DPoint& result, const DPoint& p) {
    const GRect& c = *cell_;
    if (snapToCentre_) {
        result = DPoint((c.left + c.right) / 2 + origin_.x, (c.top + c.bottom) / 2 + origin_.y);
        return;
    }
    const DPoint r(p.x - origin_.x, p.y - origin_.y);
    const DPoint corners[] = {{c.left, c.top}, {c.right, c.top}, {c.left, c.bottom}, {c.right, c.bottom}};
    double best = std::numeric_limits<double>::max();
    DPoint chosen = corners[0];
    for (const DPoint& k : corners) {
        double d = std::hypot(k.x - r.x, k.y - r.y);
        if (d < best) {
            best = d;
            chosen = k;
        }
    }
    result = DPoint(chosen.x + origin_.x, chosen.y + origin_.y);
}

int PSnapToGrid::snapBox(PBoxForm& box, DVector& displacement) {
    double best = std::numeric_limits<double>::max();
    int found = 0;
    for (int i = 0; i < 4; ++i) {
        // The corner is a local copy, so trying all four leaves the box alone until the best move
        // is known.
        DPoint corner = box.getCornerHandle(i);
        DVector move;
        if (!snapPoint(corner, move)) continue;
        const double length = std::hypot(move.x, move.y);
        if (!found || length < best) {
            best = length;
            displacement = move;
            found = 1;
        }
    }
    if (!found) return 0;
    box.moverel(displacement.x, displacement.y);
    return 1;
}
