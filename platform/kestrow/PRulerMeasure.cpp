/*
 * Draws a measured line with a perpendicular tick centred on each end.
 */
#include "kestrow/PRulerMeasure.h"
#include "kestrow/GDevice.h"
#include <cmath>

void PRulerMeasure::draw(GDevice& device) const {
    device.moveTo(start_);
    device.lineTo(end_);
    const double dx = end_.x - start_.x, dy = end_.y - start_.y;
    const double length = std::hypot(dx, dy);
    // A zero length has no direction and would divide by zero below; the line itself is already
    // drawn.
    if (length <= 0 || height_ <= 0) return;
    // Ticks across the line, half the height to either side.
    const DPoint across(-dy / length * height_ / 2, dx / length * height_ / 2);
    for (const DPoint& p : {start_, end_}) {
        device.moveTo(p.x - across.x, p.y - across.y);
        device.lineTo(p.x + across.x, p.y + across.y);
    }
}
