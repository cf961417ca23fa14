// Automatic break-up of an outline into satin shapes: each shape is two
// rails with the lines across them that set the stitch angle, and the
// outline is cut by slice lines where one shape ends and the next begins.
//
// The break-up a session gets is scripted by tests (scriptAutoBreakUp);
// unscripted it answers a small honest one: every closed outline of the
// group becomes one shape whose rails are its two halves (from its start
// to halfway round, and from its start the other way), with evenly spaced
// lines across them, and no slice line. An open outline cannot be broken up.
#pragma once
#include "besko/geometry.h"
#include "orrimet/PBezier.h"
#include "vantrow/SatinRenderShape.h"
#include <list>
#include <utility>
#include <vector>

// The settings of one break-up.
struct PAutoBreakUpData {
    // Whether corners are turned smoothly (1) or cut by slice lines (0).
    int smoothCorners = 1;
    // The largest gap between two lines across a shape, in the units of
    // the curves handed over.
    double angleLineSpacing = 40;
};

class PAutoBreakUp {
public:
    // Takes one group of curves (an outline and its holes) with the
    // settings: nonzero when the group can be broken up.
    int beginAutoBreakUp(const std::list<PBezierCurve>& group, const PAutoBreakUpData& data);
    // The shapes and the slice lines (pairs of end points) of the group
    // begun, appended: nonzero on success; 0 when nothing was begun or the
    // break-up failed (nothing appended).
    int endAutoBreakUp(std::list<SatinRenderShape>& shapes, std::vector<std::pair<DPoint, DPoint>>& slices);

private:
    int begun_ = 0;
    std::list<PBezierCurve> group_;
    PAutoBreakUpData data_;
};

namespace tolvex {

// One scripted answer: what begin and end answer, and what end hands out.
struct BreakUpAnswer {
    int beginAnswer = 1;
    int endAnswer = 1;
    std::list<SatinRenderShape> shapes;
    std::vector<std::pair<DPoint, DPoint>> slices;
};

// The answers the next break-ups give, in order (one per begun group);
// unscripted break-ups follow once the script is used up.
void scriptAutoBreakUp(const BreakUpAnswer& answer);
// The groups handed to beginAutoBreakUp since the last reset, in order.
const std::vector<std::list<PBezierCurve>>& breakUpGroupsSeen();

// The piece of the curve between two places (first before second), as a
// curve of its own; empty when a place is not on the curve.
PBezierCurve curveBetween(const PBezierCurve& curve, const PBezierCurvePosition& from, const PBezierCurvePosition& to);

}  // namespace tolvex
