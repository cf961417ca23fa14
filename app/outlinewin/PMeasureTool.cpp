/*
 * Measures a distance by dragging a line across a design window. A press fixes the start and sets
 * state_, each move redraws the line and its status text, and the release erases the line and ends
 * the tool. The line is drawn in XOR, so drawing it a second time removes it; drawn_ tells a move
 * whether an old line is there to remove. A repaint clears drawn_ and the next move sets it again.
 */
#include "outlinewin/PMeasureTool.h"
#include "corvane/PToolWin.h"
#include "designwin/ActiveToolApp.h"
#include "designwin/DesWinGC.h"
#include "designwin/DesignWin.h"
#include "kestrow/PEvent.h"
#include "kestrow/PStringResManager.h"
#include "ostrane/ostrane.h"
#include <cmath>
#include <cstdio>

namespace {
constexpr UINT kMoved = 0x601, kLeftDown = 0x602, kLeftUp = 0x603, kMeasureToolRightUp = 0x605;
constexpr int kDistanceText = 941;
constexpr double kZero = 1e-9;
constexpr double kDegree = 0.017453292522222223;
constexpr double kTenthMmToInch = 0.003937007874015748;
constexpr int kTickPixels = 16;

std::string measureToolFormat(const char* pattern, double a, double b = 0) {
    char buf[128];
    std::snprintf(buf, sizeof buf, pattern, a, b);
    return buf;
}

}  // namespace

PMeasureTool::PMeasureTool() : cursor_("MEASURE") {}

PCommand* PMeasureTool::makeCommand(PEvent&) { return nullptr; }

std::string PMeasureTool::measureText(DesignWin* window, const DPoint& start, const DPoint& end) {
    double f = window->getUnitFactor();
    // A factor of zero would make the divisions below fail, so it counts as 1.
    if (IS_ZERO(f, kZero)) f = 1;
    double dx = (end.x - start.x) / f, dy = (end.y - start.y) / f;
    const double angle = atan3(dy, dx) / kDegree;
    std::string distance, sides;
    // Lengths are in tenths of a millimetre at this point. A dx of 254 shows as 25.4 mm here, or
    // as 1.00 in in the other branch.
    if (window->getHorzRulerUnits() == 1) {
        dx *= 0.1;
        dy *= 0.1;
        distance = measureToolFormat("%.1fmm", std::sqrt(dx * dx + dy * dy));
        sides = measureToolFormat("%.1f mm x %.1f mm", dx, dy);
    } else {
        dx *= kTenthMmToInch;
        dy *= kTenthMmToInch;
        distance = measureToolFormat("%.2fin", std::sqrt(dx * dx + dy * dy));
        sides = measureToolFormat(" %.2f in x %.2f in", dx, dy);
    }
    PString text = getStringResManager()->getFormatMsg(kDistanceText, PString(distance.c_str()),
                                                       PString(measureToolFormat("%.1fdeg", angle).c_str()));
    return text.str() + sides;
}

void PMeasureTool::drawLine(DesignWin* window) {
    DesWinGC gc(window);
    drawLine(gc);
}

void PMeasureTool::drawLine(GDevice& device) {
    // A white pen in XOR inverts what lies under the line.
    device.setPen(GPen(GColor(255, 255, 255)));
    device.setXOR(1);
    line_.draw(device);
    device.setXOR(0);
}

int PMeasureTool::processEvent(PEvent& e, int& done) {
    done = 0;
    PWindowObject* w = e.getWindow();
    // Events arrive from a child of the design window, so the window is looked up through the
    // parent. Without one the event is left alone and the tool stays active.
    auto* window = w ? dynamic_cast<DesignWin*>(w->getParent()) : nullptr;
    if (!window) return 0;
    const DPoint at(e.getLocation().x, e.getLocation().y);
    switch (e.getMessage()) {
    case kMoved:
        cursor_.set(w);
        if (state_) {
            {
                DesWinGC gc(window);
                // This must come before line_.end(at), since only the old end point retraces the
                // old line. After a repaint it is skipped, because XOR would then put the old line
                // back.
                if (drawn_) drawLine(gc);  // takes the old line away
                drawn_ = 1;
                line_.end(at);
                drawLine(gc);
            }
            statusln(measureText(window, line_.getStart(), at).c_str(), 0);
        }
        return 0;
    case kLeftDown: {
        // A second press during a measurement keeps the first start point.
        if (state_) return 0;
        w->setMouseCapture();
        if (PRuler* ruler = window->getHorzRuler()) line_.getDivide() = ruler->getDivide();
        DesWinGC gc(window);
        // Converts the tick height from pixels, so that ticks look equally tall at any zoom.
        line_.height(gc.lengthDeviceToLogical(kTickPixels));
        line_.start(at);
        line_.end(at);
        state_ = 1;
        return 1;
    }
    case kLeftUp:
        if (state_) {
            w->releaseMouseCapture();
            state_ = 0;
            // The line still holds its last end point, so this drawing cancels the one made by the
            // last move.
            drawLine(window);
            done = 1;
        }
        return 0;
    case kMeasureToolRightUp: {
        if (IToolApp* app = getActiveToolApp()) {
            PTool* fallback = app->getDefaultTool();
            app->setCurrentTool(fallback);
        }
        PCursor().set(window);
        done = 1;
        return 1;
    }
    default: return 0;
    }
}

int PMeasureTool::paintEvent(GContext&) {
    drawn_ = 0;
    return 1;
}

void PMeasureTool::cleanup(int) {
    drawn_ = 1;
    state_ = 0;
}

void PMeasureTool::setActiveWindow(PWindowObject* w) {
    cleanup(0);
    PTool::setActiveWindow(w);
}
