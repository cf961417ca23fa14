// The geometry that turns outlines into the point records of a condensed
// file: Bezier paths flattened to polylines, polylines and rung lists
// thinned, the ladder of lines across a fill between its angle lines, and
// the rungs with their bend marks. Points are design units; the spacing
// threshold is 0.4 / getExportScale(). A point that is not finite is never
// written: the segment or line that holds it is skipped.
#pragma once
#include "besko/geometry.h"
#include <vector>

using CndPoints = std::vector<DPoint>;

DPoint midpoint(const DPoint& a, const DPoint& b);
// Appends p unless the last point lies closer than 0.1; true when appended.
bool appendDistinctPoint(CndPoints& out, const DPoint& p);
// The two ends of a cubic segment that is straight enough, appended; false
// (nothing appended) otherwise.
bool isStraightCubic(const DPoint& p0, const DPoint& c1, const DPoint& c2, const DPoint& p3, CndPoints& out);
// The cubic flattened until every piece's chord is within the tolerance,
// or the depth bound is reached.
void subdivideCubic(const DPoint& p0, const DPoint& c1, const DPoint& c2, const DPoint& p3, CndPoints& out,
                    double tolerance, int depth);
// The deepest subdivision: pieces of 2^-16 of the chord.
constexpr int kMaxSubdivisionDepth = 16;
// A Bezier path (P0, C1, C2, P1, ...) flattened and appended; force
// subdivides straight segments too.
void flattenBezierPath(const DPoint* points, int count, CndPoints& out, double tolerance, bool force);
bool isRedundantMiddle(const DPoint& m, const DPoint& a, const DPoint& b, double tolerance);
// Drops every other point that lies on the chord of its neighbours.
void thinPolyline(CndPoints& points, double tolerance);
// Drops points within the spacing threshold of the previous kept one; the
// end point survives.
void thinPolylineBySpacing(CndPoints& points);
// Drops lines whose both ends lie within the spacing threshold of the
// previous line's.
void thinPairsBySpacing(CndPoints& pairs);
DPoint boundingBoxCentre(const CndPoints& points);
void scaleAboutPoint(CndPoints& points, const DPoint& centre, double factor);
// The counter-clockwise angle from C->E to C->P, in 0 .. a full turn.
double angleBetween(const DPoint& p, const DPoint& c, const DPoint& e);
bool angleLinesParallel(const CndPoints& lines);
bool linesShareMidpoint(const DPoint& a, const DPoint& b, const DPoint& c, const DPoint& d);
void orientRailsToEntryExit(CndPoints& rail1, CndPoints& rail2, const DPoint& entry, const DPoint& exit);

// ---- a fill between two rails as a ladder of lines ----
double sideValue(const DPoint& p, const DPoint& q, const DPoint& r);
void evenPointsBetween(const DPoint& a, const DPoint& b, int count, CndPoints& out);
// The most points a stretch is divided into.
constexpr int kMaxStepPoints = 100000;
int stepPointsBetween(const DPoint& a, const DPoint& b, CndPoints& out, double step);
double distanceToPolyline(const DPoint& p, const CndPoints& line);
int collectRailUntilCrossing(const CndPoints& rail, int start, const DPoint& a, const DPoint& b, CndPoints& out);
int intersectLineWithPolyline(const DPoint& a, const DPoint& b, double expected, const CndPoints& portion, DPoint& out);
void buildFillLines(const DPoint* lines, int count, const CndPoints& rail1, const CndPoints& rail2, CndPoints& out,
                    double step, bool keepInterior);
void alignPairOrientation(CndPoints& pairs);
void thinPairs(CndPoints& pairs, double tolerance);

// ---- rungs and bends ----
struct FillRung {
    DPoint first, second;
    bool bend = false;
};
void buildFillRungs(const CndPoints& pairs, std::vector<FillRung>& rungs);
void markBendPoints(const CndPoints& points, std::vector<bool>& flags);
bool isRegularBend(const std::vector<FillRung>& rungs, int i);
