// Draws stitch-client pick feedback on a drawing device in XOR, so the same
// picture drawn twice leaves the device as it was; and the texts of the
// display ids that name picked beads.
#pragma once
#include "jorlane/PickContexts.h"
#include "kestrow/GDevice.h"

class GDeviceStitchClientDrawer : public StitchClientDrawer {
public:
    // The device is not owned; flags are kept for the callers (pass 0).
    GDeviceStitchClientDrawer(GDevice& device, int flags);
    // Puts back the device's pen and raster mode.
    ~GDeviceStitchClientDrawer() override;
    GDeviceStitchClientDrawer(const GDeviceStitchClientDrawer&) = delete;
    GDeviceStitchClientDrawer& operator=(const GDeviceStitchClientDrawer&) = delete;

    void drawLine(const DPoint& a, const DPoint& b, LineStyle style) override;
    void drawBead(const DPoint& p) override;
    void drawPolygon(const std::vector<DPoint>& points) override;
    // The selected sequins, one outline with its hole at each centre: half
    // sizes across and along and the hole's, in design units, turned by the
    // direction in degrees. The shape and the proportional flag choose no
    // more than the outline here.
    void drawSelSequins(const std::vector<DPoint>& centres, double halfSizeA, double halfSizeB, int proportional,
                        double halfSizeC, const PGUIDWrapper& shape, double direction);

    // The text of a display id; empty for an id without one.
    static PString getText(const SCStringId& id);

private:
    GDevice& device_;
    GPen oldPen_;
    int oldXOR_;
};
