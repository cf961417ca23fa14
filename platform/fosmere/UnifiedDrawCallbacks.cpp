/*
 * Draws stitches on a device as lines, dots and marked squares. setColor and the mode flags decide
 * the colour, setRepeatSettings the offset added to each point, and usePen passes a pen on only
 * when it differs from the last one. Option 0 switches all of this drawing, option 2 the dots and
 * option 3 the squares around exceptional stitches. These settings stay in force between calls, so
 * they must be made before the stitches they concern.
 */
#include "fosmere/UnifiedDrawCallbacks.h"
#include "core/platform.h"
#include "kestrow/GDevice.h"
#include <algorithm>
#include <string>

UnifiedDrawNormalCallback::UnifiedDrawNormalCallback(GDevice& device, const ThreadPalette& palette, double left,
                                                     double bottom, double right, double top, DrawBuffer* buffer,
                                                     const UnifiedDrawOptions& options, int last)
    : device_(device),
      palette_(palette),
      area_{left, bottom, right, top},
      buffer_(buffer),
      options_(options),
      last_(last) {
    // Records the area, options, last and whether there is a buffer, from the members already set
    // above.
    platform::record("fosmere", "UnifiedDrawCallback", [&] {
        std::string args = std::to_string(left) + "," + std::to_string(bottom) + "," + std::to_string(right) + "," +
                           std::to_string(top);
        for (int o : options_) args += " " + std::to_string(o);
        return args + " " + std::to_string(last_) + (buffer_ ? " buffer" : "");
    });
}

UnifiedDrawNormalCallback::~UnifiedDrawNormalCallback() = default;
UnifiedDraw3DCallback::~UnifiedDraw3DCallback() = default;

void UnifiedDrawNormalCallback::setDrawArea(double left, double bottom, double right, double top) {
    area_[0] = left, area_[1] = bottom, area_[2] = right, area_[3] = top;
}

void UnifiedDrawNormalCallback::setRepeatSettings(int position, double dx, double dy) {
    // Where each position puts its copy: 1 right, 2 left, 3 above, 4 below,
    // 5 to 8 the corners (right above, left above, right below, left below).
    static constexpr int kSigns[9][2] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    // A position outside 1 to 8 uses row 0 and so gives no offset, though repeatPosition_ keeps
    // the number as given. Position 6 with dx 100 and dy 50 gives (-100, 50).
    const int p = position >= 1 && position <= 8 ? position : 0;
    repeatPosition_ = position;
    dx_ = kSigns[p][0] * dx;
    dy_ = kSigns[p][1] * dy;
}

int UnifiedDrawNormalCallback::setColor(uint8_t index) {
    // An index past the palette's end draws in black instead of reading beyond it.
    thread_ = index < palette_.length() ? GColor(palette_[index].colour) : GColor::Black;
    return 0;
}

// The first mode set wins: erasing beats inserting, then the override, then the repeat colour; the
// thread's own colour is used when none is set.
GColor UnifiedDrawNormalCallback::lineColour() const {
    if (erase_) return backgroundColour_;
    if (insert_) return grayColour_;
    if (override_) return overrideColour_;
    if (repeat_) return repeatColour_;
    return thread_;
}

// Saves a device call for each stitch of a run in one colour. Code that may change the device's
// pen by another way must clear penSet_, or the old pen would be taken as still set.
void UnifiedDrawNormalCallback::usePen(const GPen& pen) {
    if (!penSet_ || pen != pen_) {
        device_.setPen(pen);
        pen_ = pen;
        penSet_ = true;
    }
}

// A nonzero flag suppresses the line. drawn_ counts only lines that reach the device, not dots or
// squares.
void UnifiedDrawNormalCallback::draw(const PStitch* from, const PStitch* to, int flag) {
    if (flag || hide_ || !options_[0] || !from || !to) return;
    usePen(GPen(lineColour(), lineWidth()));
    device_.moveTo(from->x + dx_, from->y + dy_);
    device_.lineTo(to->x + dx_, to->y + dy_);
    ++drawn_;
}

void UnifiedDrawNormalCallback::drawDot(const PStitch* stitch) {
    if (hide_ || !options_[0] || !options_[2] || !stitch) return;
    // Half the square's side in device pixels: 1, 2 or 3 by the dot size.
    const double h = device_.lengthDeviceToLogical(1 + std::clamp(dotSize_, 0, 2));
    const double x = stitch->x + dx_, y = stitch->y + dy_;
    // XOR mode is on for this one polygon and off again after it, so later lines draw normally.
    if (xor_) device_.setXOR(1);
    const DPoint square[4] = {DPoint(x - h, y - h), DPoint(x + h, y - h), DPoint(x + h, y + h), DPoint(x - h, y + h)};
    device_.polygon(square, 4, xor_ ? GColor::White : lineColour());
    if (xor_) device_.setXOR(0);
    // Makes the next usePen set its pen afresh, whatever pen the polygon left in the device.
    penSet_ = false;
}

// The line comes first so that the square lies over its end. The square needs only to, so it is
// drawn even when a null from leaves out the line.
void UnifiedDrawNormalCallback::drawExceptional(const PStitch* from, const PStitch* to) {
    draw(from, to, 0);
    if (hide_ || !options_[0] || !options_[3] || !to) return;
    const double h = device_.lengthDeviceToLogical(3);
    const double x = to->x + dx_, y = to->y + dy_;
    usePen(GPen(exceptionColour(), 1));
    device_.rectangle(DPoint(x - h, y - h), DPoint(x + h, y + h));
}
