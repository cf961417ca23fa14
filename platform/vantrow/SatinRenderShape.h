// A satin shape as the satin renderer takes it: two rails (Bézier curves the
// stitches run between) and the lines across them that set the stitch angle,
// some of which turn a corner in a given way.
#pragma once
#include "orrimet/PBezier.h"
#include <vector>

// A line across the shape: a place on the first rail and one on the second.
struct PBezierSatinAngleLine {
    PBezierCurvePosition first;
    PBezierCurvePosition second;
    bool operator==(const PBezierSatinAngleLine& o) const { return first == o.first && second == o.second; }
};

// A line across a corner, with how the corner is turned (a line tag: 1
// mitered, 2 hand-sewn, 3 capped, 4 shortened, 5 and 6 the second mitered and
// capped kinds). Equal to another when both places are.
struct CorneringAngleLine {
    CorneringAngleLine() = default;
    CorneringAngleLine(const PBezierCurvePosition& a, const PBezierCurvePosition& b, int t = 0)
        : first(a), second(b), tag(t) {}
    PBezierCurvePosition first;
    PBezierCurvePosition second;
    int tag = 0;
    bool operator==(const CorneringAngleLine& o) const { return first == o.first && second == o.second; }
};

class SatinRenderShape {
public:
    SatinRenderShape() = default;
    SatinRenderShape(const PBezierCurve& first, const PBezierCurve& second) : rails_{first, second} {}

    // Rail 0 or 1.
    PBezierCurve& getRail(int i) { return rails_[i & 1]; }
    const PBezierCurve& getRail(int i) const { return rails_[i & 1]; }
    const std::vector<PBezierSatinAngleLine>& getAngleLines() const { return angleLines_; }
    void addAngleLine(const PBezierSatinAngleLine& line) { angleLines_.push_back(line); }
    const std::vector<CorneringAngleLine>& getCorneringLines() const { return corneringLines_; }
    void addCorneringLine(const CorneringAngleLine& line) { corneringLines_.push_back(line); }
    // The cornering line equal to the angle line (same two places); null
    // when it turns no corner.
    const CorneringAngleLine* findCorneringLine(const PBezierSatinAngleLine& line) const;
    // Scales both rails about the origin (the places on them stay valid).
    void resize(double sx, double sy);
    // The point of a line's place on each rail: 0, or 1 off the rails.
    int locate(const PBezierSatinAngleLine& line, DPoint& onFirst, DPoint& onSecond) const;
    // Whether the shape was made of one closed outline alone (its rails
    // meet at both ends).
    int isSingleClosedContour() const { return singleClosedContour_; }
    void setSingleClosedContour(int on) { singleClosedContour_ = on ? 1 : 0; }
    // The angle lines replaced.
    void setAngleLines(const std::vector<PBezierSatinAngleLine>& lines) { angleLines_ = lines; }

private:
    PBezierCurve rails_[2];
    std::vector<PBezierSatinAngleLine> angleLines_;
    std::vector<CorneringAngleLine> corneringLines_;
    int singleClosedContour_ = 0;
};
