// Cutting outlines along a curve as the faces of their planar arrangement.
// The closed contours and the curve are flattened, every crossing among
// them (a contour with itself and with other contours too) is found on a
// fine grid with exact predicates, and the region the closed contours
// enclose, taken even-odd, is split into the faces the crossing lines
// bound. Each crossing is one point shared by every piece that meets it, so
// neighbouring pieces meet along the same boundary and never lie on one
// another. Pieces keep the Bezier spans of the outlines and the curve they
// were cut from; open contours are cut wherever the curve crosses them.
#pragma once
#include "editcmds/BezierContours.h"

// Cuts the contours of set along curve into pieces (new contours the set
// owns). Closed contours the curve leaves whole, and open ones it does not
// cross, are copied unchanged. A stretch of curve is taken only where the
// region lies on both sides of it: a chord between two contours is new
// boundary only when it runs inside, and a stretch that ends inside the
// region (a dead end) cuts nothing. Answers false, with pieces empty, when
// the outlines and the curve flatten to more points than a cut may take.
bool cutAlongArrangement(const CPolyPolyBezier& set, const BezierContour& curve, CPolyPolyBezier& pieces);
