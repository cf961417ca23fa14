#include "outlinewin/FramePainters.h"
#include "kestrow/GDevice.h"
#include "kestrow/PSysColorManager.h"

namespace {

struct Colours {
    COLORREF outerBottomRight, outerTopLeft, innerBottomRight, innerTopLeft;
};

// The sunken frame's colours; the raised one exchanges each pair.
Colours sunken() {
    return {PSysColorManager::getHighlight3D(), PSysColorManager::getDarkShadow3D(), PSysColorManager::getLight3D(),
            PSysColorManager::getShadow3D()};
}
Colours framePaintersRaised() {
    return {PSysColorManager::getDarkShadow3D(), PSysColorManager::getHighlight3D(), PSysColorManager::getShadow3D(),
            PSysColorManager::getLight3D()};
}

void pen(GDevice& d, COLORREF c) { d.setPen(GPen(GColor(c))); }

void framed(GDevice& d, const GRect& r, const GPoint& p1, const GPoint& p2, const Colours& c) {
    const double l = r.left, t = r.top, rt = r.right, b = r.bottom;
    if (rectHolds(r, p1)) {
        pen(d, c.outerBottomRight);
        d.moveTo(p1.x, b - 1);
        d.lineTo(rt - 1, b - 1);
        d.lineTo(rt - 1, t);
        pen(d, c.outerTopLeft);
        d.lineTo(p1.x - 1, t);
        pen(d, c.innerBottomRight);
        d.moveTo(p1.x, b - 2);
        d.lineTo(rt - 2, b - 2);
        d.lineTo(rt - 2, t + 1);
        pen(d, c.innerTopLeft);
        d.lineTo(p1.x - 1, t + 1);
    } else if (rectHolds(r, p2)) {
        pen(d, c.outerTopLeft);
        d.moveTo(p2.x - 1, t);
        d.lineTo(l, t);
        d.lineTo(l, b - 1);
        pen(d, c.outerBottomRight);
        d.lineTo(p2.x, b - 1);
        pen(d, c.innerTopLeft);
        d.moveTo(p2.x - 1, t + 1);
        d.lineTo(l + 1, t + 1);
        d.lineTo(l + 1, b - 2);
        pen(d, c.innerBottomRight);
        d.lineTo(p2.x, b - 2);
    } else {
        pen(d, c.outerBottomRight);
        d.moveTo(l, b - 1);
        d.lineTo(rt - 1, b - 1);
        d.lineTo(rt - 1, t);
        pen(d, c.outerTopLeft);
        d.lineTo(l, t);
        d.lineTo(l, b - 1);
        pen(d, c.innerBottomRight);
        d.moveTo(l + 1, b - 2);
        d.lineTo(rt - 2, b - 2);
        d.lineTo(rt - 2, t + 1);
        pen(d, c.innerTopLeft);
        d.lineTo(l + 1, t + 1);
        d.lineTo(l + 1, b - 2);
    }
}

}  // namespace

bool rectHolds(const GRect& r, const GPoint& p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

void drawRaisedThinFrame(GDevice& d, const GRect& r) {
    pen(d, PSysColorManager::getHighlight3D());
    d.moveTo(r.left, r.bottom - 1);
    d.lineTo(r.left, r.top);
    d.lineTo(r.right - 1, r.top);
    pen(d, PSysColorManager::getDarkShadow3D());
    d.lineTo(r.right - 1, r.bottom - 1);
    d.lineTo(r.left, r.bottom - 1);
}

void drawSunkenFrame(GDevice& d, const GRect& r) {
    // Points that no rectangle holds: the closed frame.
    const GPoint nowhere(-100000, -100000);
    framed(d, r, nowhere, nowhere, sunken());
}

void drawSunkenFrameOpenAt(GDevice& d, const GRect& r, const GPoint& p1, const GPoint& p2) {
    framed(d, r, p1, p2, sunken());
}

void drawRaisedFrameOpenAt(GDevice& d, const GRect& r, const GPoint& p1, const GPoint& p2) {
    framed(d, r, p1, p2, framePaintersRaised());
}
