// Cubic Bézier curves: one segment, curves of joined segments, positions on
// them. Lengths, nearest points and flattening are real maths; a curve with a
// point that is not finite yields nothing (no point, no polyline, length 0)
// rather than recursing without end.
#pragma once
#include "besko/PList.h"
#include "besko/geometry.h"
#include <vector>

// One cubic segment: start, two control points, end.
class PBezier {
public:
    PBezier() = default;
    PBezier(const DPoint& p0, const DPoint& p1, const DPoint& p2, const DPoint& p3) : p_{p0, p1, p2, p3} {}
    const DPoint& operator[](int i) const { return p_[i & 3]; }
    DPoint& operator[](int i) { return p_[i & 3]; }
    bool operator==(const PBezier& o) const {
        return p_[0] == o.p_[0] && p_[1] == o.p_[1] && p_[2] == o.p_[2] && p_[3] == o.p_[3];
    }

    // The point at parameter t (0 to 1) and the derivative there.
    DPoint pointAt(double t) const;
    DPoint derivativeAt(double t) const;
    // The arc length from parameter 0 to u.
    double length(double u = 1.0) const;
    // The parameter at arc length s from parameter t0 (clamped to the end).
    double findNextPos(double t0, double s) const;
    // Nonzero when all four points coincide.
    int isAPoint() const;
    // Nonzero when every coordinate is finite.
    int isFinite() const;
    // The parameter of the point nearest p; dist receives the distance.
    double nearestParameter(const DPoint& p, double& dist) const;

private:
    DPoint p_[4];
};

// A place on a curve: the segment and the parameter within it.
struct PBezierCurvePosition {
    int segment = -1;
    double t = 0;
    PBezierCurvePosition() = default;
    PBezierCurvePosition(int s, double u) : segment(s), t(u) {}
    int isValid() const { return segment >= 0 ? 1 : 0; }
    bool operator==(const PBezierCurvePosition& o) const { return segment == o.segment && t == o.t; }
};

// Joined cubic segments; a strictly closed curve ends where it starts.
class PBezierCurve {
public:
    PBezierCurve() = default;
    explicit PBezierCurve(const std::vector<PBezier>& segments, int closed = 0)
        : segments_(segments), closed_(closed ? 1 : 0) {}

    const std::vector<PBezier>& getSegments() const { return segments_; }
    void setSegments(const std::vector<PBezier>& s) { segments_ = s; }
    int numSegments() const { return static_cast<int>(segments_.size()); }
    int strictIsClosed() const { return closed_; }
    void setStrictIsClosed(int on) { closed_ = on ? 1 : 0; }
    int isFinite() const;

    // The flattened curve, within tol of it, appended to list: 0, or 1 for
    // a curve that is empty or not finite (list unchanged).
    int getPolyline(double tol, PList<DPoint>& list) const;
    std::vector<DPoint> getPolyline(double tol) const;
    // The position of the point nearest p: the distance, or -1 for an empty
    // or non-finite curve (pos then invalid).
    double findNearestPoint(const DPoint& p, PBezierCurvePosition& pos, DPoint& nearest) const;
    // The point at a position: 0, or 1 for a position not on the curve.
    int locateCurvePosition(const PBezierCurvePosition& pos, DPoint& out) const;
    // The position at arc length s from the start: 0, or 1 beyond the end
    // (pos then the end).
    int positionAtLength(double s, PBezierCurvePosition& pos) const;
    double length() const;
    // The box of the curve itself (not of its control points); 0 when empty.
    int getBoundingBox(DPoint& min, DPoint& max) const;
    // The box of every control point; 0 when empty.
    int getMinMax(DPoint& min, DPoint& max) const;
    // Nonzero when the closed polyline turns clockwise in a y-up plane.
    int isClockwise() const;
    void reverse();
    // Scales about the origin.
    void resize(double sx, double sy);
    // Nonzero when strictly closed or when the last point is the first
    // (within 1e-9).
    int isClose() const;
    // The two velocity vectors at a position: back points back along the
    // curve from it, forward on along it. At a joint they come from the
    // spans on either side (across the start of a closed curve too); at an
    // open end the missing one is the other reversed. A span whose handle
    // lies on its end takes the direction of its next control point. 0, or 1
    // for a position not on the curve (both then (0, 0)).
    int getVelocityVectors(const PBezierCurvePosition& pos, DVector& back, DVector& forward) const;
    PBezierCurvePosition firstPos() const {
        return segments_.empty() ? PBezierCurvePosition() : PBezierCurvePosition(0, 0);
    }
    PBezierCurvePosition lastPos() const {
        return segments_.empty() ? PBezierCurvePosition() : PBezierCurvePosition(numSegments() - 1, 1);
    }

private:
    std::vector<PBezier> segments_;
    int closed_ = 0;
};

// Closes the curve: a straight span from its end back to its start unless
// it already ends there (within 1e-9), then strictly closed. An empty curve
// stays as it is.
void makeClosedCurve(PBezierCurve& curve);

// The span and parameter of a point of the curve: the nearest place when it
// lies within tol; a place at the start of a span but the first is given as
// the end (t = 1) of the span before. 0 when found, 1 otherwise.
int whichSegment(const PBezierCurve& curve, const DPoint& point, double tol, int& span, double& t);
