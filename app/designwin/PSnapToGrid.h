// The grid snap of a design window: a point goes to the nearest intersection
// of the grid through the origin, or to the centre of the grid cell that
// holds it. Built on the stack for one point from the window's grid steps,
// ruler origin and snap style.
#pragma once
#include "designwin/PSnap.h"
#include "kestrow/GRect.h"

class PBoxForm;

class PSnapToGrid : public PSnap<GRect> {
public:
    PSnapToGrid(double xSpacing, double ySpacing, const DPoint& origin, int snapToCentre);
    // Moves the box so that the corner with the shortest way onto the grid
    // lands there (the earlier corner on equal ways): 1 with the move in
    // displacement; 0, the box untouched, when the snap refuses every corner.
    int snapBox(PBoxForm& box, DVector& displacement);

protected:
    // The cell from the point's grid floor one step each way (relative to
    // the origin).
    int findCell(const DPoint& p) override;
    // Every grid point is accepted.
    int isValid(const DPoint&) override { return 1; }
    // The cell's centre, or its corner nearest the point (left-top,
    // right-top, left-bottom, right-bottom; the first on ties).
    void snapInCell(DPoint& result, const DPoint& p) override;

private:
    DPoint origin_;
};
