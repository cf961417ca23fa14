// The three-dimensional frames of the colour bars and their swatches, in the
// system's 3-D colours. Each line is one pixel wide and solid; the painters
// leave the device's pen changed. The open forms frame a swatch that
// straddles the inner edge of a scroll button: only the x of the two points
// counts, the first being the left button's inner edge, the second the
// right one's.
#pragma once
#include "besko/geometry.h"
#include "kestrow/GRect.h"

class GDevice;

// Highlight along the left and top, dark shadow along the right and bottom.
void drawRaisedThinFrame(GDevice& device, const GRect& r);
// Two pixels: highlight and light along the bottom and right, dark shadow
// and shadow along the top and left.
void drawSunkenFrame(GDevice& device, const GRect& r);
// The sunken frame, open on the left when the rectangle holds p1 (framed
// only right of p1.x), else open on the right when it holds p2.
void drawSunkenFrameOpenAt(GDevice& device, const GRect& r, const GPoint& p1, const GPoint& p2);
// The same with the colours of the raised form.
void drawRaisedFrameOpenAt(GDevice& device, const GRect& r, const GPoint& p1, const GPoint& p2);
// Whether the point lies in the rectangle (left and top in, right and
// bottom out), as the bars test their bounds.
bool rectHolds(const GRect& r, const GPoint& p);
