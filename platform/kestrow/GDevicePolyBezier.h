// A figure of joined cubic Bezier pieces for GDevice::polyBezier: a start
// point and then three points per piece (two controls and the piece's end),
// in logical units. Its room is given when it is made.
#pragma once
#include "besko/geometry.h"
#include <vector>

class GDevicePolyBezier {
public:
    // Room for that many pieces; the map mode is the device's, as the
    // figure is drawn through it.
    explicit GDevicePolyBezier(int pieces) { points_.reserve(1 + 3 * static_cast<size_t>(pieces > 0 ? pieces : 0)); }
    // Where the figure starts; forgets the pieces added before.
    void start(const DPoint& p) {
        points_.clear();
        points_.push_back(p);
    }
    // Adds a piece from the end of the last one (or the start).
    void add(const DPoint& control1, const DPoint& control2, const DPoint& end) {
        if (points_.empty()) points_.push_back(control1);
        points_.push_back(control1);
        points_.push_back(control2);
        points_.push_back(end);
    }
    int numPieces() const { return points_.empty() ? 0 : static_cast<int>((points_.size() - 1) / 3); }
    const std::vector<DPoint>& getPoints() const { return points_; }

private:
    std::vector<DPoint> points_;
};
