// The box form of segments and selections: the four corners of the box the
// user drags, in zig-zag order (0 top-left, 1 top-right, 2 bottom-left,
// 3 bottom-right; 0 is opposite 3, the outline runs 0, 1, 3, 2, 0), over the
// source rectangle the box was made on. The box stays a parallelogram: every
// change to it is affine, so xform and xforminv are exact inverses.
#pragma once
#include "besko/geometry.h"

class PBoxForm {
public:
    // A box on the rectangle min..max (y grows upward: the top has the
    // larger y); source and box agree.
    PBoxForm(const DPoint& min, const DPoint& max);
    // A box from its corners in zig-zag order; corner 1 follows from the
    // other three. The source is a rectangle of the box's side lengths at
    // the origin, its left-bottom on corner 2.
    PBoxForm(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3);
    virtual ~PBoxForm() = default;

    DPoint getCornerHandle(int i) const { return corner_[i & 3]; }
    // The middle of side 0 top, 1 right, 2 bottom, 3 left.
    DPoint getSideHandle(int side) const;
    // The eight handles: the corners in zig-zag order, then the sides.
    void getHandles(DPoint out[8]) const;
    // The handle within tol of p: 0..3 corners, 4..7 sides, -1 none.
    int getHandleHit(const DPoint& p, double tol) const;

    void moverel(double dx, double dy);
    void transform(const P2DTrans& t);
    // Source point → box point, and back.
    DPoint xform(const DPoint& p) const;
    DPoint xforminv(const DPoint& p) const;
    // The affine map that xform applies.
    P2DTrans getXForm() const;
    int inside(const DPoint& p) const;
    void getMinMax(DPoint& min, DPoint& max) const;
    // Makes the source min..max and the box the same rectangle again.
    void setSourceAndDestRect(const DPoint& min, const DPoint& max);
    void getSourceRect(DPoint& min, DPoint& max) const {
        min = srcMin_;
        max = srcMax_;
    }

    bool operator==(const PBoxForm& o) const;

private:
    DPoint corner_[4];
    DPoint srcMin_, srcMax_;
};

// The box form of a selection of several segments.
class PGroupForm : public PBoxForm {
public:
    using PBoxForm::PBoxForm;
};
