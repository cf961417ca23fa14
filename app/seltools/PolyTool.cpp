/*
 * Collects polygon vertices from pointer events and keeps their XOR picture on screen in step.
 * processEvent adds vertices and moves the rubber band, close erases the picture and ends the
 * entry, and paintEvent draws it again after a repaint. They share drawing_, lastVertex_ and
 * pointer_. XOR drawing erases only when repeated with the same points, so pointer_ may change
 * only after the old band has been drawn over.
 */
#include "seltools/PolyTool.h"
#include "designwin/DesWinGC.h"
#include "designwin/DesignWin.h"
#include "kestrow/PCursor.h"
#include "kestrow/PEvent.h"
#include "outlinewin/DozWinTool.h"
#include "umbrel/PTPolygon.h"

namespace {
constexpr UINT kPolyMoved = 0x601, kPolyLeftDown = 0x602, kPolyLeftUp = 0x603, kPolyRightUp = 0x605,
               kPolyThirdUp = 0x608;

DesignWin* polyDesignWindow(const PEvent& e) {
    PWindowObject* w = e.getWindow();
    return w ? dynamic_cast<DesignWin*>(w->getParent()) : nullptr;
}

// An XOR context on the event's design window, the pen set; null without
// one.
std::unique_ptr<DesWinGC> polyXorContext(const PEvent& e, const GColor& colour) {
    DesignWin* window = polyDesignWindow(e);
    if (!window) return nullptr;
    auto gc = std::make_unique<DesWinGC>(window);
    gc->setXOR(1);
    gc->setPen(GPen(colour, 0, 0));
    return gc;
}
}  // namespace

PolyTool::PolyTool(int rightClickMode) : polygon_(std::make_unique<PTPolygon>()), rightClickMode_(rightClickMode) {}
PolyTool::~PolyTool() = default;

void PolyTool::drawBand(GDevice& d) const {
    d.moveTo(lastVertex_);
    d.lineTo(pointer_);
}

void PolyTool::close(PEvent& e, int& done) {
    if (auto gc = polyXorContext(e, penColour_)) {
        drawBand(*gc);
        const int n = polygon_->numSides();
        if (n > 0) {
            gc->moveTo(polygon_->getVertex(0));
            for (int i = 1; i < n; ++i) gc->lineTo(polygon_->getVertex(i));
        }
        gc->setXOR(0);
    }
    // The first vertex is repeated only after the erasing loop, which must retrace just the edges
    // that were drawn. A, B, C becomes A, B, C, A.
    if (polygon_->numSides() > 0) polygon_->addVertex(polygon_->getVertex(0));
    done = 1;
    drawing_ = 0;
    PCursor(IDC_ARROW).set(e.getWindow());
}

int PolyTool::processEvent(PEvent& e, int& done) {
    done = 0;
    if (!polygon_) return 0;
    const UINT msg = e.getMessage();
    const DPoint at = eventPoint(e);
    switch (msg) {
    case kPolyLeftDown:
        polygon_->addVertex(at);
        drawing_ = 1;
        // The band from the previous vertex is not erased here: it stays on screen as the new
        // edge, and the next band starts at this vertex with no length.
        lastVertex_ = pointer_ = at;
        if (auto gc = polyXorContext(e, penColour_)) {
            drawBand(*gc);
            gc->setXOR(0);
        }
        return 1;
    case kPolyMoved:
        PCursor(IDC_CROSS).set(e.getWindow());
        if (drawing_) {
            if (auto gc = polyXorContext(e, penColour_)) {
                drawBand(*gc);
                pointer_ = at;
                drawBand(*gc);
                gc->setXOR(0);
            } else {
                // Without a context nothing can be drawn, but the pointer is still followed so
                // that the next band starts from its latest position.
                pointer_ = at;
            }
        }
        return 1;
    case kPolyLeftUp: return 1;
    case kPolyRightUp:
        if (drawing_ && rightClickMode_ == 0) close(e, done);
        return 1;
    case kPolyThirdUp:
        if (drawing_ && rightClickMode_ != 0 && polyDesignWindow(e)) close(e, done);
        return 1;
    case WM_KEYDOWN:
        if (e.getVirtualKey() != VK_RETURN) return 0;
        if (rightClickMode_ != 0 && drawing_ && polyDesignWindow(e)) close(e, done);
        // Enter is answered with 1 even when it closes nothing.
        return 1;
    default: return 0;
    }
}

int PolyTool::paintEvent(GContext& gc) {
    if (!drawing_) return 0;
    PWindowObject* w = gc.getWindow();
    auto* window = w ? dynamic_cast<DesignWin*>(w->getParent()) : nullptr;
    if (window) {
        const float* v = window->getViewExtent();
        gc.setWindow(v[0], v[2], v[1], v[3]);
    }
    gc.setXOR(1);
    gc.setPen(GPen(penColour_, 0, 0));
    const int n = polygon_->numSides();
    if (n > 0) {
        gc.moveTo(polygon_->getVertex(0));
        for (int i = 1; i < n; ++i) gc.lineTo(polygon_->getVertex(i));
        // One stroke covers edges and band: with vertices A and B it runs A, B, pointer.
        gc.lineTo(pointer_);
    }
    gc.setXOR(0);
    return 1;
}
