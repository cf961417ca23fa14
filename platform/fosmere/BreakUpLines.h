// What the design model answers about the lines the automatic break-up puts
// on a satin outline: where the end of a line lies (on one of the outline's
// paths, or on a slice line already placed), and which lines across a shape
// made of one closed outline hold together.
#pragma once
#include "besko/PList.h"
#include "besko/geometry.h"
#include "fosmere/GenericSegment.h"
#include "jorlane/SliceLinePlaces.h"
#include "jorlane/StitchClient.h"
#include "orrimet/PBezier.h"
#include "vantrow/SatinRenderShape.h"
#include "wendle/wendle.h"
#include <utility>

// The slice lines placed so far, by their two end points, in the order the
// stitch type holds them (a place on slice line i names index i).
typedef PList<std::pair<DPoint, DPoint>> BreakUpSliceList;

// How far (design units) a point may lie from a path or a slice line and
// still be taken as a place on it.
constexpr double kBreakUpOnLine = 0.5;

// The path (its index in the list) nearest to the point and the place on it:
// 1 when the point lies on it, else 0 (nothing set).
int getOrgPathPos(const PathSeg::SimplePathList& paths, const DPoint& point, int& pathIndex, SimplePathPosition& pos);

// An end found on path pathIndex at pos: its place is that position, unless
// the path there runs along a slice line (the point lies on a slice line
// away from both of its ends), when it is the place on that slice line.
// Answers 1 for a place on a slice line, 0 for one on the path.
int checkOverlapSliceLine(int pathIndex, const SimplePathPosition& pos, StitchClientPathPosition& place,
                          const DPoint& point, const BreakUpSliceList& slices);

// The place on the nearest slice line the point lies on: 1 with place set
// (a place on a slice line: jorlane/SliceLinePlaces.h), or 0 when it lies on none.
int getPosOnSliceLine(const BreakUpSliceList& slices, const DPoint& point, StitchClientPathPosition& place);

// Removes the shape's lines that cannot be sewn on the outline: an end off
// its side (firstSide for the first end, the shape's second side for the
// second), not on one of the paths, or both ends at one point. Answers the
// number removed.
int verifyAngleLines(SatinRenderShape& shape, const PBezierCurve& firstSide, const PathSeg::SimplePathList& paths);

// One step of sorting out the lines of a shape made of one closed outline:
// two lines cross when their first ends come along the first side in the
// other order than their second ends along the second. When no two lines of
// lines cross, answers 1; otherwise moves the line that crosses the most
// others (the first of them) from lines to the end of removed and answers
// 0. A line whose first end is not on firstSide crosses every other.
int furtherVerifyAngleLinesForSingleClosedContour(const PBezierCurve& firstSide, PList<PBezierSatinAngleLine>& lines,
                                                  PList<PBezierSatinAngleLine>& removed);

// The mean length of the lines given by their end points; 0 for none.
double getAveAngleLineLength(const PList<std::pair<DPoint, DPoint>>& lines);
