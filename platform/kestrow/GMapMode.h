// The mapping of a drawing device: a logical window (left, right, top,
// bottom; y may grow upward, top above bottom) laid onto the device area, so
// that left and right fall on the area's left and right edges and top and
// bottom on its top and bottom edges. Unmapped, logical is device.
#pragma once
#include "besko/geometry.h"
#include "win32/wintypes.h"

// A mapping of kind kWindowToViewport is given as a window (origin and
// extent, logical units) and a viewport (origin and extent, device pixels):
// the window's origin falls on the viewport's origin and each axis is scaled
// by its own extents, so a negative extent turns that axis round (a window
// of design units, y upward, shown on a page: the origin at the design's
// top-left corner and a negative y extent).
class GMapMode {
public:
    static constexpr int kDeviceWindow = 0;
    static constexpr int kWindowToViewport = -2;
    explicit GMapMode(int kind = kDeviceWindow) : kind_(kind) {}
    int getKind() const { return kind_; }

    void setDeviceArea(const RECT& area) {
        area_ = area;
        areaSet_ = 1;
    }
    // The area the window is laid onto for now without its being given (a
    // device's own clipping box, read again when the device is asked).
    void useDeviceArea(const RECT& area) { area_ = area; }
    const RECT& getDeviceArea() const { return area_; }
    // Nonzero once a device area (or a viewport) was given.
    int hasDeviceArea() const { return areaSet_; }

    // The window and viewport of a kWindowToViewport mapping; the mapping
    // holds once both extents have width and height. A mapping of another
    // kind ignores them.
    void setWindowOrg(const DPoint& origin);
    void setWindowExt(const DPoint& extent);
    void setViewportOrg(const GPoint& origin);
    void setViewportExt(const GPoint& extent);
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
    int kind_ = kDeviceWindow;
    int areaSet_ = 0;
    DPoint windowOrg_, windowExt_;
    GPoint viewportOrg_, viewportExt_;
    void layWindowOntoViewport();
};
