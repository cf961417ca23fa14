/*
 * Captures the device's pen and raster mode on construction, switches to a grey XOR pen, and puts
 * both back on destruction, so the device must outlive the drawer. Lines, beads and polygons set
 * pen and mode again on every call, so they don't depend on what was drawn before. Sequins are
 * handed to drawSequin, one call per centre, with this drawer as the target.
 */
#include "fosmere/GDeviceStitchClientDrawer.h"

namespace {
// The half side of a bead's square, in device pixels.
constexpr double kBeadHalfPixels = 3;
const GColor kFeedback(0x40, 0x40, 0x40);
}  // namespace

GDeviceStitchClientDrawer::GDeviceStitchClientDrawer(GDevice& device, int flags)
    : device_(device), oldPen_(device.getPen()), oldXOR_(device.getRasterMode() == R2_XORPEN ? 1 : 0) {
    (void)flags;
    device_.setPen(GPen(kFeedback));
    device_.setXOR(1);
}

GDeviceStitchClientDrawer::~GDeviceStitchClientDrawer() {
    device_.setPen(oldPen_);
    device_.setXOR(oldXOR_);
}

void GDeviceStitchClientDrawer::drawLine(const DPoint& a, const DPoint& b, LineStyle style) {
    device_.setPen(GPen(kFeedback, 0, style == DashedLine ? 1 : 0));
    device_.setXOR(1);
    device_.moveTo(a.x, a.y);
    device_.lineTo(b.x, b.y);
}

void GDeviceStitchClientDrawer::drawBead(const DPoint& p) {
    device_.setPen(GPen(kFeedback));
    device_.setXOR(1);
    // Converted on each call, so the square stays about 6 device pixels wide whatever the current
    // scale.
    double h = device_.lengthDeviceToLogical(kBeadHalfPixels);
    device_.rectangle(DPoint(p.x - h, p.y - h), DPoint(p.x + h, p.y + h));
}

void GDeviceStitchClientDrawer::drawPolygon(const std::vector<DPoint>& points) {
    if (points.size() < 2) return;
    device_.setPen(GPen(kFeedback));
    device_.setXOR(1);
    // Starting from the last point closes the outline without a separate final line: A, B, C gives
    // C-A, A-B, B-C.
    device_.moveTo(points.back().x, points.back().y);
    for (const DPoint& p : points) device_.lineTo(p.x, p.y);
}

void GDeviceStitchClientDrawer::drawSelSequins(const std::vector<DPoint>& centres, double halfSizeA, double halfSizeB,
                                               int proportional, double halfSizeC, const PGUIDWrapper& shape,
                                               double direction) {
    (void)proportional;
    (void)shape;
    for (const DPoint& c : centres) drawSequin(*this, c, halfSizeA, halfSizeB, halfSizeC, direction);
}

namespace {
struct BeadText {
    int id;
    const char* text;
};
// Each JORLANE_BEAD_TEXT entry of the included list becomes one row here.
constexpr BeadText kBeadTexts[] = {
#define JORLANE_BEAD_TEXT(n, text) {n, text},
#include "jorlane/beadtexts.def"
};
}  // namespace

PString GDeviceStitchClientDrawer::getText(const SCStringId& id) {
    // A linear search; the first row wins if an id occurs twice.
    for (const BeadText& t : kBeadTexts)
        if (t.id == id.getId()) return t.text;
    return PString();
}
