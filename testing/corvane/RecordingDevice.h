// A drawing device that draws nowhere and keeps what it was asked to draw: a
// display list in logical and device coordinates, and a ledger of the
// self-erasing draws (XOR and NOT lines and rectangles). Each such draw is
// keyed by kind, raster mode, device points (lines in the direction drawn)
// and pen; an identical second draw cancels it, in whatever order the draws
// come, so feedback drawn twice leaves the ledger empty.
#pragma once
#include "kestrow/GDevice.h"
#include <map>
#include <vector>

class RecordingDevice : public GDevice {
public:
    // The device area is (0, 0, width, height).
    explicit RecordingDevice(int width = 640, int height = 480);

    // Every figure drawn, in order.
    const std::vector<GFigure>& figures() const { return figures_; }
    void clearFigures() { figures_.clear(); }
    // The self-erasing draws not cancelled by a second identical one.
    std::vector<GFigure> xorResidue() const;

protected:
    void figureDrawn(const GFigure& figure) override;

private:
    std::vector<GFigure> figures_;
    std::map<std::vector<long long>, GFigure> ledger_;
};
