// Snapping a point into a cell: the cell that holds the point is found, the
// point moved to where the cell says, and the move handed back. The kind of
// cell and the rule are the concrete snap's.
#pragma once
#include "besko/geometry.h"
#include <memory>

template <class Cell>
class PSnap {
public:
    PSnap(double xSpacing, double ySpacing, int snapToCentre)
        : xSpacing_(xSpacing), ySpacing_(ySpacing), snapToCentre_(snapToCentre) {}
    virtual ~PSnap() = default;
    PSnap(const PSnap&) = delete;
    PSnap& operator=(const PSnap&) = delete;

    // Moves the point into its cell and answers 1 with the move in
    // displacement; 0 leaves the point where it is when no cell holds it.
    int snapPoint(DPoint& point, DVector& displacement) {
        if (findCellPerPoint_) {
            cell_.reset();
            if (!findCell(point)) return 0;
        }
        DPoint candidate;
        snapInCell(candidate, point);
        // Every candidate of the grid is accepted; a stricter snap would
        // fall back here.
        if (!isValid(candidate)) return 0;
        displacement = DVector(candidate.x - point.x, candidate.y - point.y);
        point = candidate;
        return 1;
    }

protected:
    // Makes the cell of the point; 0 when there is none.
    virtual int findCell(const DPoint&) { return 0; }
    // Nonzero when the snapped point may be used.
    virtual int isValid(const DPoint& p) = 0;
    // The point's place in the current cell.
    virtual void snapInCell(DPoint& result, const DPoint& p) = 0;

    int findCellPerPoint_ = 1;
    double xSpacing_, ySpacing_;
    std::unique_ptr<Cell> cell_;
    int snapToCentre_;
};
