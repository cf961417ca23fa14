// The box form of segments and selections: the four corners of the box the
// user drags, in zig-zag order (0 top-left, 1 top-right, 2 bottom-left,
// 3 bottom-right; 0 is opposite 3, the outline runs 0, 1, 3, 2, 0), over the
// source rectangle the box was made on. A plain box's corners stay a
// parallelogram: every change to them is affine, so xform and xforminv are
// exact inverses. An envelope's corners move one at a time and its sides may
// bend; warp and unwarp then map through the sides as drawn.
#pragma once
#include "besko/geometry.h"

class PBoxForm;

// One handle of a box form: a point the user drags.
struct PBoxPoint : DPoint {
    PBoxPoint() = default;
    PBoxPoint(double x_, double y_) : DPoint(x_, y_) {}
    PBoxPoint(const DPoint& p) : DPoint(p) {}  // NOLINT: a handle is a point
    // Puts the handle at the point.
    void moveabs(const DPoint& p) {
        x = p.x;
        y = p.y;
    }
};

// Which handle a hit test found: 0..3 the corners in zig-zag order, 4..7
// the middles of the sides (top, right, bottom, left), 8..11 the bend
// handles of the sides of an envelope; -1 none.
struct PBoxFormHitToken {
    int handle = -1;
    // The kind of the hit: 0 none, 1 a side, 2 a bend handle, 3 a corner.
    int isHit() const { return handle < 0 ? 0 : handle < 4 ? 3 : handle < 8 ? 1 : handle < 12 ? 2 : 0; }
};

// One side of a box form as the user bends or moves it: a straight line
// between two corners, or on an envelope a curve through its bend handle.
class PBaseXForm {
public:
    PBaseXForm(PBoxForm* box, int side) : box_(box), side_(side) {}
    DPoint startPoint() const;
    DPoint endPoint() const;
    // The point at t (0 the start, 1 the end) along the side.
    DPoint point(double t) const;
    // 3 for an envelope side (one bend handle), 1 for a straight side.
    int getType() const;
    // The bend handle: the curve's point at t = 0.5.
    DPoint getControlPoint() const;
    // Moves the side by the offset: on an envelope the side bends (its
    // bend handle follows the offset in both directions); otherwise both
    // corners of the side move, so the box stays a parallelogram.
    void relmove(double dx, double dy);
    int getSide() const { return side_; }

private:
    friend class PBoxForm;
    PBoxForm* box_;
    int side_;
};

class PBoxForm {
public:
    // A box on the rectangle min..max (y grows upward: the top has the
    // larger y); source and box agree.
    PBoxForm(const DPoint& min, const DPoint& max);
    // A box from its corners in zig-zag order; corner 1 follows from the
    // other three. The source is a rectangle of the box's side lengths at
    // the origin, its left-bottom on corner 2.
    PBoxForm(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3);
    PBoxForm(const PBoxForm& o);
    PBoxForm& operator=(const PBoxForm& o);
    virtual ~PBoxForm() = default;

    DPoint getCornerHandle(int i) const { return corner_[i & 3]; }
    // The middle of side 0 top, 1 right, 2 bottom, 3 left.
    DPoint getSideHandle(int side) const;
    // The eight handles: the corners in zig-zag order, then the sides.
    void getHandles(DPoint out[8]) const;
    // The handle within tol of p: 0..3 corners, 4..7 sides, -1 none.
    int getHandleHit(const DPoint& p, double tol) const;

    // The handle under (x, y) within tol: a corner first, then (on an
    // envelope with a bent side) a bend handle, then a side's middle.
    PBoxFormHitToken hit(double x, double y, double tol) const;
    // The side whose line passes nearest the point, when that is within tol
    // times the box's larger side length; side is 0 left, 1 right (they move
    // along x), 2 bottom, 3 top (along y). No hit leaves side unchanged.
    PBoxFormHitToken hitSide(const DPoint& p, double tol, int& side) const;
    // The handle a token names: a corner, or on an envelope a side's bend
    // handle; null for a side's middle (it moves with its side) or no hit.
    // A bend handle moved through the pointer bends its side at the next
    // resetMidHandles (or at the next call that changes the box).
    PBoxPoint* getHandleHit(const PBoxFormHitToken& hit);
    // The corner beside a corner token's: along x (axis 0), along y (1) or
    // opposite (2); corner is set to the token's own corner. Null for a
    // token that names no corner.
    PBoxPoint* getHandleOnAxis(const PBoxFormHitToken& hit, int axis, int& corner);
    // The side object of a side or bend token; null otherwise.
    PBaseXForm* getSideHit(const PBoxFormHitToken& hit);
    // Side 0 top, 1 right, 2 bottom, 3 left.
    PBaseXForm* getSide(int side) { return &sides_[side & 3]; }
    // The i-th middle handle of the side: 1 with the point for i = 0, else 0.
    int getSideHandle(int side, int i, DPoint& at) const;
    // Middles follow the corners here; an envelope's bend handles keep
    // their bends, except one moved through getHandleHit, whose side then
    // bends to pass through it.
    void resetMidHandles() { takeBendHandles(); }
    // Whether bend handles are in use: first for the top and bottom sides,
    // second for the left and right; both 0 on a plain box.
    void getBridgeFlags(int& first, int& second) const;
    int isDrawHandles() const { return 1; }
    // An envelope's sides bend when moved; a plain box's move straight.
    int isEnvelope() const { return envelope_; }
    // Makes the box an envelope with straight sides (or a plain box again).
    void setEnvelope(int on);
    // The bend handle of the side (on a plain box, the middle).
    DPoint getControlPoint(int side) const;
    // The point at t (0 the start, 1 the end) along side 0 top, 1 right,
    // 2 bottom or 3 left, through its bend.
    DPoint sidePoint(int side, double t) const;
    // Whether a side is bent or an envelope's corners left the
    // parallelogram, so that warp is not affine.
    int isWarped() const;
    // Source point → box point through the four sides as they are drawn
    // (bent or straight): the surface between them that meets every side
    // along its whole length. Without a bend it is xform.
    DPoint warp(const DPoint& p) const;
    // Box point → source point, the inverse of warp: 0 with src set, 1 when
    // no source point maps there (a side bent over itself, a point that is
    // not finite); src is then xforminv(p).
    int unwarp(const DPoint& p, DPoint& src) const;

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
    friend class PBaseXForm;
    PBoxPoint corner_[4];
    DPoint srcMin_, srcMax_;
    int envelope_ = 0;
    // Each side's bend: the offset of its bend handle from the middle.
    DVector bend_[4];
    PBaseXForm sides_[4]{{this, 0}, {this, 1}, {this, 2}, {this, 3}};
    // The bend handles getHandleHit hands out, and where each stood then.
    PBoxPoint bendHandle_[4];
    DPoint bendHandedOut_[4];
    // A handed-out bend handle that was moved becomes its side's bend.
    void takeBendHandles();
    int isBent(int side) const;
    // warp on the unit square: u along the bottom, v up the left side.
    DPoint warpUnit(double u, double v) const;
};

// The box form of a selection of several segments.
class PGroupForm : public PBoxForm {
public:
    using PBoxForm::PBoxForm;
};
