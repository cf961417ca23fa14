// A hoop as a DXF file describes it: round (a circle, by its radius) or
// rectangular (by the width and height of its drawing), with the drawing's
// extent. The reader is bounded: a file too large, a line too long, too
// many entities or a value that is not a number refuses the file.
#pragma once
#include "besko/PString.h"
#include "besko/geometry.h"
#include <cstddef>
#include <cstdint>

class PHoopInfo {
public:
    // Reads the file: 1 when it describes a hoop, 0 for a file that cannot
    // be read, is not DXF, is malformed or holds no figure (the hoop then
    // unchanged). Only a regular file of at most kMaxFileSize is read: a
    // FIFO, a device or a folder is refused at once.
    int load(const PString& path);
    // The same from bytes.
    int read(const uint8_t* data, size_t size);

    // The hoop as measured before (a design file keeps it so).
    void set(int circle, double radius, const DPoint& min, const DPoint& max) {
        circle_ = circle ? 1 : 0;
        radius_ = radius;
        min_ = min;
        max_ = max;
    }

    int getIsCircle() const { return circle_; }
    double getRadius() const { return radius_; }
    // Width and height of a rectangular hoop (a round one: its diameter).
    DPoint getDimensions() const { return DPoint(max_.x - min_.x, max_.y - min_.y); }
    // The extent of every figure of the drawing, in its own units.
    void getExtents(DPoint& min, DPoint& max) const {
        min = min_;
        max = max_;
    }
    // The size hoops are compared by: (2r, 2r) for a round hoop, else the
    // dimensions.
    DPoint getSize() const { return circle_ ? DPoint(2 * radius_, 2 * radius_) : getDimensions(); }
    // The area figure: 4 r x r for a round hoop, else width x height.
    double getArea() const;

    static constexpr size_t kMaxFileSize = 4u << 20;

private:
    int circle_ = 0;
    double radius_ = 0;
    DPoint min_, max_;
};
