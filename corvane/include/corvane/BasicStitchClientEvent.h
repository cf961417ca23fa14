// A stitch-client event made of values: one point, a pixel size and the two
// keys, as the pick sessions hand a move to a stitch client's session.
#pragma once
#include "corvane/corvane_export.h"
#include "jorlane/PickContexts.h"

class CORVANE_API BasicStitchClientEvent : public StitchClientEvent {
public:
    BasicStitchClientEvent(const DPoint& point, double pixelSize, int shift, int control)
        : point_(point), pixelSize_(pixelSize), shift_(shift), control_(control) {}
    // The point.
    DPoint getLocation() const override { return point_; }
    // The point alone.
    void getPoints(std::vector<DPoint>& out) const override { out.assign(1, point_); }
    // None.
    void getIndices(std::list<int>& out) const override { out.clear(); }
    // The stored size.
    double getPixelSize() const override { return pixelSize_; }
    // The stored states.
    int isShiftKeyDown() const override { return shift_; }
    int isControlKeyDown() const override { return control_; }

private:
    DPoint point_;
    double pixelSize_;
    int shift_;
    int control_;
};
