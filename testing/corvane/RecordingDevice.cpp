#include "testing/corvane/RecordingDevice.h"
#include <algorithm>

RecordingDevice::RecordingDevice(int width, int height) { setDeviceArea(RECT{0, 0, width, height}); }

namespace {
bool selfErasing(int rop2) { return rop2 == R2_XORPEN || rop2 == R2_NOT || rop2 == R2_NOTXORPEN; }

// Two draws with one key cover the same pixels the same way. A line is kept
// as drawn: it leaves out its end point, and a dashed pen starts at its start.
std::vector<long long> keyOf(const GFigure& f) {
    // Under NOT the pen's colour does not matter.
    long long colour = f.rop2 == R2_NOT ? -1 : static_cast<long long>(f.pen.getColor().getColorRef());
    std::vector<long long> key{f.kind, f.rop2, colour, std::max(1, f.pen.getWidth()), f.pen.getStyle()};
    for (const GPoint& p : f.device) {
        key.push_back(p.x);
        key.push_back(p.y);
    }
    return key;
}
}  // namespace

void RecordingDevice::figureDrawn(const GFigure& figure) {
    figures_.push_back(figure);
    if (!selfErasing(figure.rop2)) return;
    auto key = keyOf(figure);
    auto it = ledger_.find(key);
    if (it != ledger_.end())
        ledger_.erase(it);
    else
        ledger_.emplace(std::move(key), figure);
}

std::vector<GFigure> RecordingDevice::xorResidue() const {
    std::vector<GFigure> rest;
    for (const auto& [key, figure] : ledger_) rest.push_back(figure);
    return rest;
}
