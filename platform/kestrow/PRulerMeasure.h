// A measuring line over a drawing: from a start to an end point in logical
// units, with a tick across each end, carrying the divisions of the ruler
// it measures against.
#pragma once
#include "besko/geometry.h"
#include "kestrow/PRuler.h"

class GDevice;

class PRulerMeasure {
public:
    void start(const DPoint& p) { start_ = p; }
    const DPoint& getStart() const { return start_; }
    void end(const DPoint& p) { end_ = p; }
    const DPoint& getEnd() const { return end_; }
    // The length of the end ticks, in logical units.
    void height(double h) { height_ = h; }
    double getHeight() const { return height_; }
    PRulerDivide& getDivide() { return divide_; }
    // The line and its two ticks in the device's pen and mode.
    void draw(GDevice& device) const;

private:
    DPoint start_, end_;
    double height_ = 0;
    PRulerDivide divide_;
};
