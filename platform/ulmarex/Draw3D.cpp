/*
 * Maps line and stitch coordinates to pixels and strokes them into a buffer as polylines. moveTo
 * and lineTo gather points in run_; a new colour or a move elsewhere flushes them as one stroke,
 * and drawStitches feeds stitches through the same calls. Destroy flushes what is still pending,
 * which the destructor alone does not.
 */
#include "ulmarex/Draw3D.h"
#include "core/platform.h"
#include "trevasse/DrawBuffer.h"
#include <algorithm>
#include <cmath>
#include <string>

Draw3D* Draw3D::Build(const _DRAW3DPARAM* p) {
    // Equal edges are refused because toPixel divides by their difference.
    if (!p || !p->buffer || p->left == p->right || p->top == p->bottom) return nullptr;
    platform::record("ulmarex", "Draw3D::Build", [&] {
        return std::to_string(p->left) + "," + std::to_string(p->top) + "," + std::to_string(p->right) + "," +
               std::to_string(p->bottom) + " thickness " + std::to_string(p->thickness) + " jumps " +
               std::to_string(p->jumpsPerTrim) + " shade " + std::to_string(p->shadeAngle1) + "," +
               std::to_string(p->shadeAngle2) + "," + std::to_string(p->shadeFactor);
    });
    return new Draw3D(*p);
}

void Draw3D::Destroy(Draw3D* drawer) {
    if (drawer) drawer->flush();
    delete drawer;
}

Draw3D::Draw3D(const _DRAW3DPARAM& p) : p_(p) {}
Draw3D::~Draw3D() = default;

void Draw3D::prepare() { run_.clear(); }

void Draw3D::setColor(COLORREF colour) {
    if (colour == colour_) return;
    // The pending run must be stroked first, since flush reads colour_.
    flush();
    colour_ = colour;
}

int Draw3D::setThreadType(int type) {
    platform::record("ulmarex", "Draw3D::setThreadType", [&] { return std::to_string(type); });
    type_ = type;
    return 0;
}

// The rectangle fills the buffer; the larger y is up whichever of top and
// bottom holds it.
POINT Draw3D::toPixel(double x, double y) const {
    double w = p_.buffer->getWidth(), h = p_.buffer->getHeight();
    double hiY = std::max(p_.top, p_.bottom), loY = std::min(p_.top, p_.bottom);
    double px = (x - p_.left) / (p_.right - p_.left) * w;
    double py = (hiY - y) / (hiY - loY) * h;
    // Clamping before rounding keeps far-off points within the range of LONG.
    auto clampPixel = [](double v) { return static_cast<LONG>(std::lround(std::clamp(v, -1e6, 1e6))); };
    return POINT{clampPixel(px), clampPixel(py)};
}

void Draw3D::moveTo(double x, double y) {
    POINT p = toPixel(x, y);
    // Moving to where the line already is keeps one polyline going.
    if (!run_.empty() && run_.back().x == p.x && run_.back().y == p.y) return;
    flush();
    run_.assign(1, p);
}

void Draw3D::lineTo(double x, double y) {
    POINT p = toPixel(x, y);
    // Without a moveTo before it, the line starts and ends at the same point.
    if (run_.empty()) run_.push_back(p);
    run_.push_back(p);
    ++lines_;
}

void Draw3D::flush() {
    if (run_.size() >= 2)
        p_.buffer->strokePolyline(run_.data(), static_cast<int>(run_.size()), GetRValue(colour_), GetGValue(colour_),
                                  GetBValue(colour_), 255);
    if (!run_.empty()) {
        POINT last = run_.back();
        // The last point stays, so a following lineTo goes on from there, perhaps in a new colour.
        run_.assign(1, last);
    }
}

void Draw3D::drawStitches(const PStitch* const* stitches, int count, const PCoord<short>& min, int flag,
                          const std::vector<COLORREF>& colours) {
    (void)min;
    (void)flag;
    const PStitch* last = nullptr;
    for (int i = 0; i < count; ++i) {
        const PStitch* s = stitches[i];
        if (!s) continue;
        size_t c = s->getColor();
        setColor(c < colours.size() ? colours[c] : 0);
        bool sewn = s->flags == PSF_Normal || s->flags == PSF_Slow || s->flags == PSF_Fast;
        if (sewn && last) {
            moveTo(last->x, last->y);
            lineTo(s->x, s->y);
        }
        // Stitches that are not sewn also set the start of the next line, so a jump leaves a gap.
        last = s;
    }
    flush();
}
