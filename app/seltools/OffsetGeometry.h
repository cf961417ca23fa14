// The geometry of the offset tool: how the pointer sets the signed offset
// distance, and the offset outlines of one segment's outline curves for one
// repeat. Nothing here knows a window; the tool feeds it the curves and its
// settings, and the same computation serves the preview and the result.
#pragma once
#include "besko/PList.h"
#include "orrimet/PBezier.h"
#include <vector>

namespace offsetgeom {

enum OffsetType : int { SideOfSegment = 0, EnclosedSegment = 1 };
enum EndShape : int { NoEnd = 0, MiterEnd = 1, RoundEnd = 2, BevelEnd = 3 };

struct OffsetSettings {
    // Signed, design units: the sign picks the side.
    double distance = 0.0;
    int offsetType = SideOfSegment;
    // 0 miter, 1 bevel, 2 round.
    int cornerShape = 0;
    int endShape = NoEnd;
    int useAreaOffset = 0;
    int reduceNodes = 1;
    // Set while the user drags: a coarser, quicker offset.
    int dragging = 0;
};

// +1 for a clockwise curve, -1 otherwise; an open curve is tested closed.
int orientation(const PBezierCurve& curve);

// The signed distance the pointer sets: its distance from the nearest
// outline (of equal ones the last in segment and curve order), on the side
// the pointer lies. False, distance untouched, without a curve or for a
// pointer that is not finite.
bool measureOffset(const std::vector<std::vector<PBezierCurve>>& sources, const DPoint& pointer, double& distance);

// Each curve whose orientation times the distance is positive is reversed
// (for every repeat); the orientations are appended to the list.
void orientCurvesForSide(std::vector<PBezierCurve>& curves, int repeat, double distance, PList<int>& orientations);
// The i-th result is reversed when the i-th orientation times the distance
// is positive.
void restoreCurveDirections(std::vector<PBezierCurve>& results, int repeat, double distance,
                            const PList<int>& orientations);

// Joins the two side offsets a and b of one source curve into the enclosed
// outline of width x, appended to out.
void buildEnclosingOutline(const PBezierCurve& source, const PBezierCurve& a, const PBezierCurve& b, double x,
                           int endShape, std::vector<PBezierCurve>& out);

// Appends the offset curves of one segment's outline curves for the repeat
// (0 the nearest: repeat j lies at (j + 1) times the distance).
void computeOffsetCurves(const std::vector<PBezierCurve>& source, int repeat, const OffsetSettings& settings,
                         std::vector<PBezierCurve>& out);

}  // namespace offsetgeom
