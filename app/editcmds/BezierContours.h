// Bezier contours of outline paths and their flattening into polylines: the
// representation on which outlines are cut along a drawn curve. Crossings and
// containment are decided on polylines rounded to integer points. Every
// function here is free and keeps no state.
#pragma once
#include "besko/PHashTable.h"
#include "editcmds/PolyPolyArrays.h"
#include <list>

class SimplePath;

// One cubic span with its flatness tolerance.
struct BezierSpan {
    DPoint p0, p1, p2, p3;
    double tolerance = 1.0;

    BezierSpan() = default;
    BezierSpan(const DPoint& a, const DPoint& b, const DPoint& c, const DPoint& d) : p0(a), p1(b), p2(c), p3(d) {}
    // The span from a's anchor over a's outgoing and b's incoming handle to b's anchor.
    BezierSpan(const BPOINT& a, const BPOINT& b) : p0(a.anchor), p1(a.out), p2(b.in), p3(b.anchor) {}
};

struct RealRect {
    double left = 0, top = 0, right = 0, bottom = 0;
};

// Design coordinates beyond this magnitude are refused before any rounding
// to 32-bit integer points.
constexpr double kContourCoordinateLimit = 1073741824.0;  // 2^30
// The most halvings of one span while it is flattened.
constexpr int kFlattenDepthLimit = 32;
// Flattening stops refining once a polyline holds more points than this.
constexpr size_t kFlattenPointLimit = 100000;

bool nearlyEqual(double a, double b);
// x, or +-1e-8 when x is non-zero and nearer to zero than that.
double nudgeFromZero(double x);
// Rounds half away from zero: 2.5 gives 3, -2.5 gives -3.
int roundHalfAway(double x);
POINT toIntPoint(const DPoint& p);
DPoint toRealPoint(const POINT& q);
// True when every point of the contour is finite and within the coordinate limit.
bool contourIsUsable(const BezierContour& contour);

// Fills a contour from a path's triples (a closed path gets its closing
// duplicate; the end handles of an open run are pulled onto their anchors);
// 0 without a contour or path, else 1.
int pathToContour(const SimplePath* path, BezierContour* contour);
// One new contour per path appended to the set, an unconvertible path as an
// empty contour; 0 only without a set.
int pathsToContours(const std::list<PHashablePointer<SimplePath>>& paths, CPolyPolyBezier* set);
// Appends the contour's points to a path, closing it when the contour is
// closed; 0 without a contour or path or when a point was not finite.
int contourToPath(const BezierContour* contour, SimplePath* path);
// Clears paths and appends one new path per contour (the caller owns them);
// 0 without a set or when a contour failed (its path is then left out).
int contoursToPaths(const CPolyPolyBezier* set, std::list<PHashablePointer<SimplePath>>& paths);

// The point at parameter t; exact anchors at 0 and 1.
DPoint evaluateSpan(const BezierSpan& span, double t);
// The parameter in [0, 1] of the sampled span point nearest p.
double nearestSpanParameter(const BezierSpan& span, const DPoint& p);
// The flatness a span is flattened to: its own tolerance, coarser for long chords.
double spanFlatness(const BezierSpan& span);
// Appends the span's polyline (its start first when the polyline is empty);
// a span with a non-finite control point appends nothing.
void flattenSpan(const BezierSpan& span, RealPolyline& polyline);
// Appends the polyline of all spans of the contour with the given tolerance.
void flattenContour(const BezierContour& contour, RealPolyline& polyline, double tolerance);
RealRect contourBounds(const BezierContour& contour, double tolerance);
RealRect contourSetBounds(const CPolyPolyBezier& set, double tolerance);
RECT intPointBounds(const IntPolyline& points);
