// Curve geometry over lists of cubic Bézier pieces: where two shapes cross.
#pragma once
#include "besko/PList.h"
#include "orrimet/PBezier.h"
#include <vector>

// One crossing: the piece of each list and the parameter on it.
struct CurveIntersection {
    int pieceA = -1;
    double tA = 0;
    int pieceB = -1;
    double tB = 0;
    DPoint point;
};

// The number of places where the pieces of a cross or touch the pieces of b,
// found within tolerance (design units; 0 or less takes one millionth of the
// shapes' size). Crossings closer than the tolerance to one another count
// once. With firstOnly the search ends at the first crossing (the answer is
// then 0 or 1); shapes that lie along one another stop at 1000. A piece
// whose points are not finite meets nothing. When found
// is given it receives the crossings.
int findCurvesIntersections(const PList<PBezier>& a, const PList<PBezier>& b, double tolerance, bool firstOnly,
                            std::vector<CurveIntersection>* found = nullptr);

#include <list>

// Cleans curves into groups of nice outlines, one group per outline: pieces
// that are not finite or stand on one point are dropped (an open curve
// breaks in two there), curves left without pieces are dropped, and with
// orient set a closed curve runs counter-clockwise (reversed when it ran
// clockwise). mode is kept for the callers (pass 0); maxGroups limits the
// groups (-1: no limit); count, when given, receives the number of groups;
// with keepOpen false an open curve of three or more pieces is closed.
// Answers 1 when at least one group was made, else 0 (groups then empty).
int bezierCurvesToNiceOutlines(const std::list<PBezierCurve>& curves, std::list<std::list<PBezierCurve>>& groups,
                               int mode, int orient, int maxGroups, int* count, bool keepOpen);

// Fits the curve again, by least squares, with as few cubic pieces as keep
// every point of the old curve within tolerance (design units) of the new
// one. Anchors where the old curve turns a corner stay anchors, as do its
// two ends; a closed curve stays closed. The old curve is sampled with at
// most samplesPerPiece points on each piece (at least 2). Answers 0 when the
// curve holds the refit (a refit with no fewer pieces leaves the curve as
// it was), 1 when it was refused and left as it was: no pieces, a point
// that is not finite, or a tolerance that is not finite and positive.
int curveNodesReduction(PBezierCurve& curve, double tolerance, int samplesPerPiece);

// Corner shapes of an offset: where two offset spans part, they are joined
// by a point (miter, cut at 5 times the distance), a straight line (bevel)
// or an arc (round).
enum CornerShape : int { kMiterCorner = 0, kBevelCorner = 1, kRoundCorner = 2 };

// The offset of one curve by distance (design units), on the left of its
// direction of travel for a positive distance (on a y-up plane), as a curve
// of straight spans running the same way. A closed curve gives the outline
// of the area grown or shrunk by the distance (the largest one where a
// shrink parts it), closed; an open curve the line beside it, open. The
// curve is flattened within tolerance (0 or less: 0.5), finer while not
// dragging; with reduceNodes, points on a straight line between their
// neighbours are dropped. Answers 0 when out holds a result, 1 when the
// result is empty (out then empty): no spans, a point that is not finite,
// a distance that is not finite, or a shrink that leaves nothing.
int offset(const PBezierCurve& curve, double distance, int cornerShape, int reduceNodes, int dragging, double tolerance,
           PBezierCurve& out);
// As offset, every part of the result: a closed curve that a shrink parts
// gives one closed curve per part, largest first, each running the way the
// curve ran. Answers the number of curves appended to out (0 for an empty
// result).
int offsetParts(const PBezierCurve& curve, double distance, int cornerShape, int reduceNodes, int dragging,
                double tolerance, std::list<PBezierCurve>& out);

// The offset of an area: the closed curves together (even-odd, holes
// included) grown by distance (shrunk for a negative one), every outline of
// the result appended to out as a closed curve of straight spans, outer
// outlines counter-clockwise and holes clockwise. Open curves are closed
// first. Answers the number of curves appended (0 for an empty result or
// input that is not finite).
int areaOffset(const std::list<PBezierCurve>& curves, std::list<PBezierCurve>& out, double distance, int cornerShape,
               int reduceNodes);

// Cuts the loops out of a curve that crosses itself: where a later span
// crosses an earlier one, everything between the two is dropped and the
// curve goes on from the crossing. The curve keeps its direction.
void filterCurve(PBezierCurve& curve);
