// Cutting the member paths of one path segment along a drawn curve. The
// region the closed contours enclose (even-odd) is split into the faces the
// curve and the contours bound (SliceArrangement.h): wherever the curve
// runs through the region it becomes new boundary of the pieces on both
// sides, sharing each crossing point; an outer boundary and a hole the curve
// joins become one contour along both sides of the chord; open contours are
// cut wherever the curve crosses them. The chord-by-chord operations below
// (findCrossing, cutAlongChord and their helpers) cut one pair of crossings
// at a time; the whole cut no longer goes through them.
#pragma once
#include "editcmds/ContourCutting.h"

// Cuts memberPaths along slicingPath (same coordinates) into result, which
// receives new paths the caller owns (also when nothing was cut). Answers 0,
// with result empty and nothing else changed, when the curve cannot be used
// (under 2 points, a point not finite or beyond 2^30 units, or nowhere near
// the outlines), a member path holds such a point, or the cut would lose
// part of the region or an anchor.
int sliceContoursAlongCurve(const std::list<PHashablePointer<SimplePath>>& memberPaths,
                            const PHashablePointer<SimplePath>& slicingPath,
                            std::list<PHashablePointer<SimplePath>>& result);

// Whether the result's closed contours, taken even-odd, cover the region of
// the original's closed contours within the flattening tolerance and take
// in nothing beyond it, each taken alone covers no place more often than
// the original's did, and the result keeps every original anchor within
// 1e-4 of an anchor of its own (open contours are cut apart and never join
// the region).
bool sliceKeepsRegionAndAnchors(const CPolyPolyBezier& original, const CPolyPolyBezier& result);

// The x positions, in order, where the row at height y crosses the
// polygons, each taken as closed by its closing line (a polygon of under
// two points crosses nothing); between the first and second, the third and
// fourth, ... the row is inside them, taken even-odd.
std::vector<double> evenOddRowCrossings(const std::vector<RealPolyline>& polygons, double y);
// The even-odd area of the polygons (each closed by its closing line),
// summed over rows equal rows between top and bottom, each measured along
// its middle line; 0 for no rows.
double evenOddRowArea(const std::vector<RealPolyline>& polygons, double top, double bottom, int rows);

// The first crossing of the slice polyline with the contour polylines from
// position on (in/out); contours lists the crossed contours. True when found.
bool findCrossing(const CPolyPolyBezier& set, const CPolyPolyPoint& contourPolylines, const IntPolyline& slice,
                  POINT& point, int& position, std::vector<int>& contours);
// Adds the contours with an anchor within 4 units of slice point index
// (advancing index to the slice point nearest that anchor).
void snapToNearVertex(const CPolyPolyBezier& set, const IntPolyline& slice, int& index, std::vector<int>& contours);
// Brings the pending contour indices up to date after cutAlongChord
// answered r for contours a and b (r = 4: both were open and each was cut
// in two, in whichever order they stand in the set).
void renumberPendingContours(std::vector<int>& pending, int a, int b, int r);
// Rebuilds contours a and b along the curve's stretch from p1 on to p2, p1
// the earlier crossing along the curve (the curve loses its front up to
// p2): -1 nothing cut, 0 nothing cut and nothing changed (the split of a
// closed contour would leave a sliver narrower than the flattening
// tolerance), 1 b joined into a, 2 a closed contour split in two, 3 an open
// contour in three, or the sum of two open contours' cuts.
int cutAlongChord(CPolyPolyBezier& set, BezierContour& curve, int a, int b, const DPoint& p1, const DPoint& p2,
                  bool inside);
