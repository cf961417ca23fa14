// Dragging one handle of a box form: a corner keeps the opposite corner in
// place, a side the opposite side; the box stays a parallelogram, so the
// change is one affine map of the box (and of what the box carries). An
// envelope's corner moves alone: what the box carries then follows the
// warp between the old and the new envelope.
#pragma once
#include "wexlin/PBoxForm.h"

// The token of the handle within tol of the point (none: handle -1).
PBoxFormHitToken hitBoxHandle(const PBoxForm& box, const DPoint& p, double tol);
// Moves the handle to the point (a side only across its length; an
// envelope's corner alone; an envelope's bend handle bends its side through
// the point): 0, or 1 for a token naming no handle (a bend handle on a plain
// box among them), a box without area or a point that is not finite
// (nothing moves).
int moveBoxHandle(PBoxForm& box, const PBoxFormHitToken& hit, const DPoint& to);
// Moves the side of the token (a corner token moves nothing) by the
// offset, across its length only: 0, or 1 as above.
int moveBoxSide(PBoxForm& box, const PBoxFormHitToken& hit, double dx, double dy);
