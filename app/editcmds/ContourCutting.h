// Operations on Bezier contours for cutting outlines along a curve: line
// intersection, even-odd containment of integer points, inserting a point
// where a contour passes nearest to a given point, splitting and cutting
// contours, merging coincident points, and the rounded, trimmed polylines on
// which crossings are searched.
#pragma once
#include "editcmds/BezierContours.h"

// Intersection of the infinite lines a1-a2 and b1-b2: 1 with the point, 0
// for none (a degenerate line or parallel slopes).
int intersectLines(const DPoint& a1, const DPoint& a2, const DPoint& b1, const DPoint& b2, DPoint& out);
// True when p lies in the box of s1-s2 widened by 1e-8.
bool withinSegmentBox(const DPoint& s1, const DPoint& s2, const DPoint& p);
// Even-odd containment of q in the contour's rounded polyline: 1 inside, 0
// outside (a contour of no area contains nothing).
int pointInContour(const BezierContour& contour, const POINT& q);
// The same test on the contour's rounded polyline made once
// (roundedContainmentPolyline), for many points against one contour.
int pointInRoundedPolyline(const IntPolyline& polyline, const POINT& q);
IntPolyline roundedContainmentPolyline(const BezierContour& contour);
// Inserts a point on the span of [from, to) passing nearest to p, splitting
// that span without changing the curve; answers its index or -1.
int insertNearestPoint(BezierContour& contour, const DPoint& p);
int insertNearestPoint(BezierContour& contour, const DPoint& p, int from, int to);
// Inserts a point on a drawn curve where, followed from span `from` on, it
// first passes within its flatness and a unit of rounding of p (the points
// crossings are found at, on the flattened and rounded curve, lie that
// near it), else where it passes nearest to p from that span on; answers
// its index or -1. A curve that comes back near a point later is thus cut
// where it first reached it.
int insertPointAlongCurve(BezierContour& curve, const DPoint& p, int from);
// Appends points 0..i to head and i..n-1 to tail (a one-point part gets a
// second copy of its point); nothing for i outside the contour.
void splitContourAt(const BezierContour& contour, int i, BezierContour& head, BezierContour& tail);
// Cuts contour k where it passes nearest to p: 1 when a closed contour
// became one open contour (starting at the cut point moved by (1e-4, 1e-4)),
// 2 when an open contour became two, -1 when there was nothing to cut.
int cutContourAt(CPolyPolyBezier& set, int k, const DPoint& p);
// Merges runs of points within 1e-4 of the run's first anchor into one.
void mergeCoincidentPoints(CPolyPolyBezier& set);
// Moves the contour of the largest integer bounding box to index 0.
void putLargestContourFirst(CPolyPolyBezier& set);
// The curve flattened, trimmed to the bounds widened by 3 and rounded, with
// repeated points dropped.
void buildSlicePolyline(const BezierContour& curve, IntPolyline& polyline, RealRect bounds);
// One such polyline per contour, in order; the bounds widen by 3 more per contour.
void buildContourPolylines(const CPolyPolyBezier& set, CPolyPolyPoint& polylines, RealRect bounds);
