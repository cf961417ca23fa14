// The mapping of a drawing device: a logical window (left, right, top,
// bottom; y may grow upward, top above bottom) laid onto the device area, so
// that left and right fall on the area's left and right edges and top and
// bottom on its top and bottom edges. Unmapped, logical is device.
#pragma once
#include "besko/geometry.h"
#include "win32/wintypes.h"

class GMapMode {
public:
    void setDeviceArea(const RECT& area) { area_ = area; }
    const RECT& getDeviceArea() const { return area_; }
    // A window of zero width or height leaves the mapping as it was.
    void setWindow(double left, double right, double top, double bottom);
    int isMapped() const { return mapped_; }

    DPoint deviceToLogical(const GPoint& p) const;
    DPoint deviceToLogical(double x, double y) const;
    // The device pixel a logical point falls in (rounded to the nearest).
    GPoint logicalToDevice(const DPoint& p) const;
    DPoint logicalToDeviceExact(const DPoint& p) const;
    // Lengths along x (the y scale may differ: the window can be anisotropic).
    double lengthDeviceToLogical(double length) const;
    double lengthLogicalToDevice(double length) const;

private:
    RECT area_{0, 0, 0, 0};
    double left_ = 0, right_ = 1, top_ = 0, bottom_ = 1;
    int mapped_ = 0;
};
