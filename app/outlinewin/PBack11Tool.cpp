/*
 * Puts the active design window at real size in one step, when the tool is activated.
 * beforeActivation works out a scale and a centre point, hands both to the window's zoom, then
 * refreshes the scroller, the percentage and the picture. The centre comes from the design's box,
 * joined with a visible backdrop's box. busy_ is 1 only while that runs, and each way out resets
 * it.
 */
#include "outlinewin/PBack11Tool.h"
#include "designwin/DesignWin.h"
#include "designwin/PCanvas.h"
#include "designwin/PchWin.h"
#include "fosmere/PBackdrop.h"
#include "fosmere/PDesign.h"
#include "outlinewin/PZoomTool.h"
#include <algorithm>

namespace {
// The design's box, top at the larger y; false when it has none.
bool designExtent(DesignWin* window, GRect& box) {
    // Stitch windows take their box from the stitch design. If the cast fails, the outline design
    // below is tried instead.
    if (window->getWindowType() == 2)
        if (auto* stitches = dynamic_cast<PchWin*>(window)) {
            PCoord<short> lo, hi;
            if (!stitches->getStcDesign().getExtent(lo, hi)) return false;
            box = GRect(lo.x, hi.y, hi.x, lo.y);
            return true;
        }
    PDesign* design = window->getDesign();
    DPoint lo, hi;
    if (!design || design->numSegs() == 0 || design->getEntireMinMax(lo, hi) != 0) return false;
    box = GRect(lo.x, hi.y, hi.x, lo.y);
    return true;
}

DPoint centreOf(const GRect& r) { return DPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

// Top is the larger y here, so it takes the maximum and bottom the minimum: tops of 50 and 80 give
// 80, bottoms of -10 and 5 give -10.
GRect bounding(const GRect& a, const GRect& b) {
    return GRect(std::min(a.left, b.left), std::max(a.top, b.top), std::max(a.right, b.right),
                 std::min(a.bottom, b.bottom));
}
}  // namespace

PCommand* PBack11Tool::makeCommand(PEvent&) { return nullptr; }

int PBack11Tool::processEvent(PEvent&, int& done) {
    done = 1;
    return 1;
}

void PBack11Tool::cleanup(int) { busy_ = 0; }

void PBack11Tool::setActiveWindow(PWindowObject* w) {
    cleanup(0);
    PTool::setActiveWindow(w);
}

int PBack11Tool::beforeActivation() {
    busy_ = 1;
    DesignWin* window = activeDesignWindow();
    PCanvas* canvas = window ? window->getCanvas() : nullptr;
    if (!canvas) {
        busy_ = 0;
        return 0;
    }
    // Design units per screen pixel at real size (the screen's calibration
    // included).
    const double scale = window->getScreenPixelSize() * window->getUnitFactor();
    const GPoint area = canvas->getClientSize();
    // Offset from the centre to the corner given to setZoom. An 800 x 600 area at scale 0.5 gives
    // (-200, -150), so a centre of (1000, 500) becomes (800, 350).
    const DPoint half(-area.x * scale / 2, -area.y * scale / 2);

    GRect extent;
    const bool hasExtent = designExtent(window, extent);
    // The origin stays the centre when there is neither a design box nor a visible, valid image.
    DPoint centre(0, 0);
    PBackdrop* backdrop = window->getBackdrop();
    if (backdrop && backdrop->isImageValid() && backdrop->isVisible()) {
        GRect image = backdrop->getScaledMinMax();
        centre = centreOf(hasExtent ? bounding(image, extent) : image);
    } else if (hasExtent) {
        centre = centreOf(extent);
    }
    window->clearZoomHistory();
    window->setZoom(scale, centre.x + half.x, centre.y + half.y);
    canvas->updateScroller();
    window->showZoomPercent();
    window->repaint(1);
    busy_ = 0;
    return 0;
}
