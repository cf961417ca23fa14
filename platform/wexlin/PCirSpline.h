// A circular spline: the arc from a first point through a middle point to a
// last point, as cubic Bezier pieces of at most 90 degrees each.
#pragma once
#include "besko/geometry.h"
#include <array>
#include <vector>

class PCirSpline {
public:
    // One cubic: its four control points.
    using Piece = std::array<DPoint, 4>;

    // The spline between the two points, its middle point halfway between
    // them (a straight spline until the middle point moves).
    PCirSpline(const DPoint& first, const DPoint& last);
    // Moves the middle point: the arc then runs through it.
    void middle(const DPoint& through) { middle_ = through; }
    const DPoint& getMiddle() const { return middle_; }
    const DPoint& getFirst() const { return first_; }
    const DPoint& getLast() const { return last_; }

    // The pieces in order from the first point to the last, each joined end
    // to start. Three points on one line (or two of them on one spot) give
    // straight pieces from the first point over the middle to the last, a
    // spot given once; points that are not finite give none.
    void getSegments(std::vector<Piece>& pieces) const;

private:
    DPoint first_, middle_, last_;
};
