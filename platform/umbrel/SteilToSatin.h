// A satin column (steil) as a satin shape: its centre curve becomes two
// rails at plus and minus half the inner width along the curve's normals,
// with an angle line across the rails at every vertex, and the vertices
// where the curve turns sharply marked as corners.
#pragma once
#include "vantrow/SatinRenderShape.h"
#include <list>

// How corners are found on a satin shape: a line at a vertex where the rails
// turn by more than the angle tolerance (degrees) becomes a cornering line
// of the tag.
class CornerDetectionMethod {
public:
    CornerDetectionMethod(double angleTolerance, int tag) : angleTolerance_(angleTolerance), tag_(tag) {}
    // Marks the shape's corners; answers how many it marked. The flags keep
    // the caller's arguments (use the angle lines, use the vertices, the
    // scale, use cornering, the steil angle is set, reversed): only the
    // first two choose what is looked at here.
    int detect(SatinRenderShape& shape, int angleLines, int vertices, double scale, int cornering, int angleSet,
               int reversed) const;

private:
    double angleTolerance_;
    int tag_;
};

// The steil's curve as satin shapes: one shape whose rails lie at
// +/- inner / 2 along the curve's normals (the first rail on the left of
// travel; swapped when reversed). Nothing for a curve without a piece, one
// with a point that is not finite, or an inner width that is not positive.
// The inset and the corner shape are kept for the renderer: the inset is
// already taken off the inner width, the corner shape tags the corners.
void dirSteilToSatin(const PBezierCurve& curve, double inset, double inner, int cornerShape, bool reversed,
                     std::list<SatinRenderShape>& shapes);
