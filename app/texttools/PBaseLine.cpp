#include "texttools/PBaseLine.h"
#include "designwin/DesWinGC.h"
#include "designwin/DesignWin.h"
#include "designwin/DesignWinPathWorkspace.h"
#include "designwin/PSnapToGrid.h"
#include "kestrow/PCursor.h"
#include "kestrow/PEvent.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/DozWinTool.h"
#include <cmath>
#include <memory>

namespace {
constexpr UINT kLineMoved = 0x601, kLineLeftDown = 0x602, kLineLeftUp = 0x603, kLineRightUp = 0x605;
constexpr int kEscapeKey = 27;
// How far a release must lie from the press to end a line, in design
// units, where no outline window says otherwise.
constexpr double kBaseLineTolerance = 2.0;

DesignWin* lineDesignWindow(const PEvent& e) {
    PWindowObject* w = e.getWindow();
    return w ? dynamic_cast<DesignWin*>(w->getParent()) : nullptr;
}

// An XOR context with a 1-pixel pen of the colour on the event's design
// window; null without one.
std::unique_ptr<DesWinGC> lineXorContext(const PEvent& e, const GColor& colour) {
    DesignWin* window = lineDesignWindow(e);
    if (!window) return nullptr;
    auto gc = std::make_unique<DesWinGC>(window);
    gc->setXOR(1);
    gc->setPen(GPen(colour, 0, 0));
    return gc;
}

// The outline window's drag tolerance (five pixels in design units), else
// the fixed one.
double lineTolerance(const PEvent& e) {
    auto* dozWin = dynamic_cast<DozWin*>(lineDesignWindow(e));
    return dozWin ? dozWin->getPathWorkspace()->getPickTolerance(e) : kBaseLineTolerance;
}

// The event's design point, on the grid when the window snaps to it.
DPoint snappedPoint(const PEvent& e) {
    DPoint p = eventPoint(e);
    DesignWin* window = lineDesignWindow(e);
    if (window && window->isSnapOn()) {
        const GPoint origin = window->getRulerOrigin();
        PSnapToGrid snap(window->getGridStepX(), window->getGridStepY(), DPoint(origin.x, origin.y),
                         window->isSnapToCenter());
        DVector moved;
        snap.snapPoint(p, moved);
    }
    return p;
}

bool isEscapeChar(const PEvent& e) { return e.getMessage() == WM_CHAR && e.getVirtualKey() == kEscapeKey; }

// The signed distance of p from the line from a to b: positive on its
// left (above a line drawn rightwards).
double baseLineSignedDistance(const DPoint& p, const DPoint& a, const DPoint& b) {
    const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
    if (length == 0) return p.distance(a);
    return (dx * (p.y - a.y) - dy * (p.x - a.x)) / length;
}
}  // namespace

// ---- the base line ----

PBaseLine::PBaseLine(int cancellable) : colour_(GColor::White), cancellable_(cancellable) {}

PBaseLine::PBaseLine(const PBaseLine& o)
    : PTool(),
      state_(o.state_),
      lineShown_(o.lineShown_),
      start_(o.start_),
      end_(o.end_),
      colour_(o.colour_),
      cancellable_(o.cancellable_) {}

double PBaseLine::getLength() const { return state_ == 1 ? start_.distance(end_) : -1; }

void PBaseLine::drawLine(const PEvent& e) const {
    if (auto gc = lineXorContext(e, colour_)) {
        gc->moveTo(start_);
        gc->lineTo(end_);
        gc->setXOR(0);
    }
}

int PBaseLine::processEvent(PEvent& e, int& done) {
    done = 0;
    const UINT msg = e.getMessage();
    if (msg == kLineLeftDown) {
        if (state_ == 1) return 0;
        start_ = end_ = snappedPoint(e);
        state_ = 1;
        return 1;
    }
    if (msg == kLineMoved) {
        PCursor(IDC_CROSS).set(e.getWindow());
        if (state_ != 1) return 0;
        if (lineShown_) drawLine(e);
        lineShown_ = 1;
        end_ = snappedPoint(e);
        drawLine(e);
        return 1;
    }
    if (msg == kLineLeftUp) {
        if (state_ != 1) return 0;
        // Too short a line goes on following the pointer: a click, a move
        // and a second click draw one too.
        if (start_.distance(end_) <= lineTolerance(e)) return 0;
        state_ = 0;
        drawLine(e);
        done = 1;
        return 1;
    }
    if (msg == kLineRightUp || msg == WM_CHAR) {
        if (cancellable_ == 1 && (msg == kLineRightUp || isEscapeChar(e))) {
            if (lineShown_ && state_ == 1) drawLine(e);
            if (state_ == 0) start_ = textBaseLineUnset;
            end_ = textBaseLineUnset;
            done = 1;
        }
        return 1;
    }
    return 0;
}

int PBaseLine::paintEvent(GContext&) {
    lineShown_ = 0;
    return 1;
}

void PBaseLine::cleanup(int) {
    start_ = end_ = DPoint(0, 0);
    state_ = 0;
    lineShown_ = 1;
}

// ---- the text box ----

PTextBox::PTextBox(int cancellable) : baseLine_(cancellable), colour_(GColor::White) {}

void PTextBox::drawBoxOn(GContext& gc) const {
    // The rectangle on the base line, height to its left.
    const DPoint a = baseLine_.getStartPoint(), b = baseLine_.getEndPoint();
    const double length = a.distance(b);
    if (length <= 0) return;
    const DPoint up(-(b.y - a.y) / length * height_, (b.x - a.x) / length * height_);
    gc.setXOR(1);
    gc.setPen(GPen(colour_, 0, 0));
    gc.moveTo(a);
    gc.lineTo(b);
    gc.lineTo(DPoint(b.x + up.x, b.y + up.y));
    gc.lineTo(DPoint(a.x + up.x, a.y + up.y));
    gc.lineTo(a);
    gc.setXOR(0);
}

void PTextBox::drawBox(const PEvent& e) const {
    if (auto gc = lineXorContext(e, colour_)) drawBoxOn(*gc);
}

int PTextBox::processEvent(PEvent& e, int& done) {
    done = 0;
    if (mode_ == 0) {
        int lineDone = 0;
        const int used = baseLine_.processEvent(e, lineDone);
        if (used) height_ = -1;
        if (!lineDone) return used;
        if (baseLine_.getStartPoint() == textBaseLineUnset || baseLine_.getEndPoint() == textBaseLineUnset) {
            // A cancelled base line finishes the box without a height.
            height_ = 0;
            done = 1;
            return 1;
        }
        mode_ = 1;
        height_ = 0;
        return used;
    }
    const UINT msg = e.getMessage();
    if (msg == kLineMoved) {
        PCursor(IDC_CROSS).set(e.getWindow());
        drawBox(e);
        const double h = baseLineSignedDistance(snappedPoint(e), baseLine_.getStartPoint(), baseLine_.getEndPoint());
        height_ = h > 0 ? h : 0;
        drawBox(e);
        return 1;
    }
    if (msg == kLineLeftDown) {
        mode_ = 0;
        drawBox(e);
        done = 1;
        return 1;
    }
    if (msg == kLineRightUp || msg == WM_CHAR) {
        if (msg == kLineRightUp || isEscapeChar(e)) {
            drawBox(e);
            height_ = 0;
            done = 1;
        }
        return 1;
    }
    return 0;
}

int PTextBox::paintEvent(GContext& gc) {
    PWindowObject* w = gc.getWindow();
    if (auto* window = w ? dynamic_cast<DesignWin*>(w->getParent()) : nullptr) {
        const float* v = window->getViewExtent();
        gc.setWindow(v[0], v[2], v[1], v[3]);
    }
    if (mode_ == 0) return baseLine_.paintEvent(gc);
    // The repaint removed the box: drawn again, it shows.
    drawBoxOn(gc);
    return 1;
}

void PTextBox::cleanup(int flag) {
    baseLine_.cleanup(flag);
    height_ = -1;
    mode_ = 0;
}
