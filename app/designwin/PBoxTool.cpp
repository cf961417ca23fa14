/*
 * Follows two corners through press, move and release and shows the box between them as an XOR
 * outline. A press puts both corners on one point, a move replaces the outline, and the release
 * takes the last one away and reports done. The corners stay as dragged, in whatever order, until
 * getRect sorts them.
 */
#include "designwin/PBoxTool.h"
#include "designwin/DesWinGC.h"
#include "designwin/DesignWin.h"
#include "kestrow/PCursor.h"
#include "kestrow/PEvent.h"
#include <utility>

namespace {
constexpr UINT kMoved = 0x601, kBoxToolLeftDown = 0x602, kLeftUp = 0x603;
constexpr UINT kEraseBackground = 20;
}  // namespace

PBoxTool::PBoxTool(int dragging) : dragging_(dragging) {}
PBoxTool::~PBoxTool() = default;

PCommand* PBoxTool::makeCommand(PEvent&) { return nullptr; }

void PBoxTool::setAnchor(const GPoint& p) { anchor_ = moving_ = p; }

// Each axis is swapped on its own: anchor (5, 2) and moving corner (1, 8) become anchor (1, 2) and
// moving corner (5, 8).
GRect PBoxTool::getRect() {
    if (moving_.x < anchor_.x) std::swap(moving_.x, anchor_.x);
    if (moving_.y < anchor_.y) std::swap(moving_.y, anchor_.y);
    return GRect(anchor_.x, anchor_.y, moving_.x, moving_.y);
}

void PBoxTool::drawBox(GDevice& device) const {
    device.setXOR(1);
    device.setPen(GPen(GColor(255, 255, 255)));
    device.rectangle(DPoint(anchor_.x, anchor_.y), DPoint(moving_.x, moving_.y));
    device.setXOR(0);
}

// The outline goes on the parent of the event's window; without a window, or with a parent that is
// no design window, nothing is drawn.
void PBoxTool::drawBox(PWindowObject* eventWindow) const {
    auto* window = eventWindow ? dynamic_cast<DesignWin*>(eventWindow->getParent()) : nullptr;
    if (!window) return;
    DesWinGC gc(window);
    drawBox(gc);
}

void PBoxTool::stretchTo(PWindowObject* eventWindow, const GPoint& p) {
    drawBox(eventWindow);
    moving_ = p;
    drawBox(eventWindow);
}

int PBoxTool::processEvent(PEvent& e, int& done) {
    done = 0;
    PWindowObject* w = e.getWindow();
    switch (e.getMessage()) {
    case kBoxToolLeftDown:
        dragging_ = 1;
        if (w) w->setMouseCapture();
        setAnchor(e.getLocation());
        return 1;
    case kMoved:
        PCursor(IDC_CROSS).set(w);
        if (dragging_) stretchTo(w, e.getLocation());
        return 1;
    case kLeftUp:
        if (dragging_) {
            if (w) w->releaseMouseCapture();
            // Must come before moving_ changes: the XOR has to run over the same corners that were
            // drawn last.
            drawBox(w);
        }
        done = 1;
        dragging_ = 0;
        moving_ = e.getLocation();
        return 1;
    case kEraseBackground:
        // The background is about to cover the box: it is drawn once so
        // that the next XOR takes it away cleanly.
        if (dragging_) drawBox(w);
        return 0;
    default: return 0;
    }
}

int PBoxTool::paintEvent(GContext& gc) {
    if (dragging_) drawBox(gc);
    return 1;
}

void PBoxTool::cleanup(int flag) {
    if (flag && dragging_) ReleaseCapture();
    dragging_ = 0;
    anchor_ = moving_ = GPoint();
}
