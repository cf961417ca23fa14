// The geometry of the power move tool: where its handles lie around the
// selection's box, which one a point hits, how a point follows the change
// made so far (scale and shear about the box centre, a rotation about the
// pivot, a move), the sizing cursor for a handle's direction and the
// snapping of a uniform scale. All in design units; nothing here draws or
// changes a design.
#pragma once
#include "besko/angles.h"

namespace powermove {

// Hit codes, tested in this order: shear, rotation, pivot, corner, side.
enum Hit : int {
    kOutside = 1,
    kInside = 2,
    kRotationHandle = 3,
    kShearHandle = 4,
    kCorner = 5,
    kHorizontalSide = 6,
    kVerticalSide = 7,
    kPivot = 8
};

// The box's corners in zig-zag order (3 next to 1 and 2, 0 opposite 3).
struct Corners {
    DPoint c[4];
    // Half the side from corner 3 to corner 2, and to corner 1.
    DVector h() const { return (c[2] - c[3]) * 0.5; }
    DVector v() const { return (c[1] - c[3]) * 0.5; }
    DPoint centre() const { return c[3] + h() + v(); }
};

// Whether the angles are a quarter or three quarters of a turn either way,
// within 1e-9: a shear by their tangent is not defined.
bool isQuarterTurn(double radians);

// The shear that squares the box (by -tan of its skew); false, with the
// shear untouched, for a box whose sides 3-1 and 3-2 lie on one line.
bool squaringShear(const Corners& corners, P2DTrans& shear);

// A vector of the larger coordinate d in size, pointing away from the box
// along the side vector w.
DVector handleOffset(const DVector& w, double d);
// The shear handle lies at corner 3 plus this: on the line of side 1-3,
// d beyond corner 3.
DVector shearHandleOffset(const Corners& corners, double d);
// The rotation handle lies at corner 3 plus this: d outside the middle of
// side 3-1, parallel to side 3-2.
DVector rotationHandleOffset(const Corners& corners, double d);

// The handles a point is tested against.
struct Handles {
    DPoint shear, rotation, pivot, centre;
    double radius = 0;
};
// The first handle within the radius of p, or inside and outside; out gets
// the handle's position (corner 3 for the shear handle), and is left alone
// for inside and outside.
int hitTest(const DPoint& p, const Corners& corners, const Handles& handles, DPoint& out);
// Where a point lies against the box: kInside or kOutside. A point on the
// outline counts as outside.
int insideTest(const DPoint& p, const Corners& corners);

// The sizing cursor (32642 to 32645) for the direction from one point to
// another.
int resizeCursorFor(const DPoint& from, const DPoint& to);

// A uniform scale snapped toward zero to a multiple of 0.05.
double snapScale(double s);

// The scale of a corner drag from grab to pointer about the centre. Each
// axis answers 1 where its distance is zero within 1e-9. uniform: both by
// the factor of the larger magnitude (the vertical one on ties), snapped
// with snap.
P2DTrans cornerScale(const DPoint& pointer, const DPoint& grab, const DPoint& centre, bool uniform, bool snap);

// The change the user made so far, as the preview and the command apply it.
struct Change {
    DPoint referenceCentre;
    P2DTrans scale, shear;
    DPoint pivot, rotationGrab, rotationCurrent;
    double typedAngle = 0;  // radians
    DVector move;

    // The rotation part: false when there is none (no drag and no typed
    // angle), else the rotation turning the grab direction into the
    // current one, then by the typed angle.
    bool makeRotation(P2DTrans& rotation) const;
    // The point after the scale and shear about the reference centre, the
    // rotation about the pivot and the move.
    DPoint map(const DPoint& p) const;
    // The angle the command turns by: the typed one when above 0, else
    // from the grab to the current direction, from 0 up to a full turn.
    double rotationAngle() const;
    // Scale, then shear.
    P2DTrans scaleAndShear() const { return P2DTrans().compose(scale).compose(shear); }
    // The whole change as one affine map, for mapping many points.
    P2DTrans matrix() const;
};

}  // namespace powermove
