/*
 * Runs stitch picking as a state machine in mode_: 1 drags one stitch, 2 draws a selection band, 3
 * drags the selection, and otherwise the tool is idle. handleIdle finds the stitch under the
 * pointer, and a press there updates the selection and picks the mode that takes the following
 * events. Releasing the button ends a drag; if it went far enough, a command waits in pending_,
 * and produce tells the caller to fetch it with makeCommand. Circles, lines and previews are drawn
 * in XOR, so each has to be erased with the values it was drawn with.
 */
#include "stitchedit/PSelStitch.h"
#include "core/platform.h"
#include "corrith/contexts.h"
#include "corrith/corrith.h"
#include "designwin/ActiveToolApp.h"
#include "designwin/DesWinGC.h"
#include "designwin/PBoxTool.h"
#include "designwin/PCanvas.h"
#include "designwin/PClipboardEdit.h"
#include "designwin/PSnapToGrid.h"
#include "designwin/PchWin.h"
#include "designwin/WindowKind.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "fosmere/PStcSelection.h"
#include "kestrow/PCursor.h"
#include "kestrow/PInputEvent.h"
#include "kestrow/PMenu.h"
#include "kestrow/PStringResManager.h"
#include "ostrane/ostrane.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/IToolRegistry.h"
#include "outlinewin/UnifiedWindow.h"
#include "stitchedit/PMoveStitchCmd.h"
#include "stitchedit/StitchGroupCmds.h"
#include "win32/menu.h"
#include "win32/windows.h"
#include <cmath>
#include <cstdio>

namespace {
constexpr UINT kStcMoved = 0x601, kStcLeftDown = 0x602, kStcLeftUp = 0x603, kStcRightUp = 0x605;
// Pick tolerances and the drag threshold, in pixels.
constexpr int kStcPickPixels = 6, kStcShiftPickPixels = 12, kStcDragPixels = 9, kStcMarkPixels = 5;
constexpr int kStcDragText = 941;  // "Distance: %1 Angle: %2 "
constexpr int kStcPasteItem = 237, kStcSaurerItem = 721;
constexpr double kStcDegree = 0.017453292522222223;

// The window's pointer is hidden by one drag at a time, whichever tool.
struct HiddenPointer {
    int hidden = 0;
};
HiddenPointer& hiddenPointer() { return platform::processState<HiddenPointer>(); }

DPoint stcEventPoint(const PEvent& e) {
    if (auto* l = dynamic_cast<const PLocatorEvent*>(&e)) return l->getPoint();
    return DPoint(e.getLocation().x, e.getLocation().y);
}
int stcShift(const PEvent& e) { return PKeyboardEvent(e).isShiftKeyDown(); }
int stcCtrl(const PEvent& e) { return PKeyboardEvent(e).isControlKeyDown(); }

// Null for a window that is not a stitch window, which callers take as nothing to do.
PchWin* stitchLayerOf(DesignWin* window) {
    return window && isStitchWindow(window) ? dynamic_cast<PchWin*>(window) : nullptr;
}

DPoint stitchPoint(const PStitch& s) { return DPoint(s.x, s.y); }

int rangeMode(DesignWin* window) {
    auto* outline = dynamic_cast<DozWin*>(window);
    return outline ? outline->isRangeSelect() : 0;
}
}  // namespace

PSelStitch::PSelStitch() : pointCursor_(std::make_unique<PCursor>("POINT_D")) {}
PSelStitch::~PSelStitch() = default;

PCommand* PSelStitch::makeCommand(PEvent&) { return pending_.release(); }

// A repaint wipes the hover circle, so it is forgotten here; otherwise the next markStitch would
// try to erase it and draw it instead.
int PSelStitch::paintEvent(GContext&) {
    markedIndex_ = -1;
    return 1;
}

int PSelStitch::processEvent(PEvent& e, int& produce) {
    produce = 0;
    // A command that was not collected is dropped at the next event, so makeCommand has to be
    // called right after produce was set.
    pending_.reset();
    PWindowObject* canvas = e.getWindow();
    if (!canvas || !canvas->isValidWindow()) return 0;
    auto* window = dynamic_cast<DesignWin*>(canvas->getParent());
    if (!window) return 0;
    // While the outline layer hides its stitches, they cannot be picked.
    if (isOutlineWindow(window))
        if (auto* outline = dynamic_cast<DozWin*>(window); outline && !outline->isShowStitchesOn()) return 0;
    const UINT msg = e.getMessage();
    // Everything from 0x601 to 0x605 goes on to the mode handlers. The drag handlers single out
    // only the left release and treat the rest as movement.
    if (msg < kStcMoved || msg > kStcRightUp) return 0;
    int answer = 0;
    // Taken before the switch, because the handler that finishes a drag sets mode_ back to 0.
    const int dragging = mode_ == 1 || mode_ == 3;
    switch (mode_) {
    case 1:
        answer = dragStitch(e, window);
        if (answer) justDragged_ = 1;
        break;
    case 2: answer = trackBand(e, window); break;
    case 3:
        answer = dragSelection(e, window);
        if (answer) justDragged_ = 1;
        break;
    default: answer = handleIdle(e, window);
    }
    // A finished drag produces, also a click that moved nothing (no command).
    if (dragging && mode_ == 0) produce = 1;
    return answer;
}

// ---- idle: hover, presses, the menu ----

int PSelStitch::handleIdle(PEvent& e, DesignWin* window) {
    PchWin* w = stitchLayerOf(window);
    if (!w) return 0;
    PchWinGC gc(window);
    const DPoint at = stcEventPoint(e);
    // The pick distance is fixed in pixels and converted at the current zoom, so a stitch is
    // equally easy to hit at any scale. Shift doubles it from 6 to 12.
    const double tolerance = gc.lengthDeviceToLogical(stcShift(e) ? kStcShiftPickPixels : kStcPickPixels);
    PStcDesign& list = w->getStcDesign();
    PStcNode* hit = w->hitStitch(at, tolerance);
    int hitIndex = hit ? list.find(hit) : -1;
    // A hidden stitch counts as a miss. The result is kept in hitIndex_, which the drag handlers
    // use for the whole drag.
    if (hitIndex >= 0 && !stitchedit::StitchShown(*w).isVisible(hitIndex)) hitIndex = -1;
    hitIndex_ = hitIndex;
    const UINT msg = e.getMessage();
    const int ctrl = stcCtrl(e);

    if (hitIndex < 0) {
        if (window->isDrawDone()) markStitch(gc, *w, nullptr);
        // A press on empty ground starts a band. Without Ctrl the old selection goes at once; with
        // Ctrl it is kept so that trackBand can toggle stitches in it.
        if (msg == kStcLeftDown) {
            if (!ctrl) w->setStcSelection(nullptr);
            bandTool_ = std::make_unique<PBoxTool>(1);
            bandTool_->setAnchor(e.getLocation());
            bandStart_ = at;
            bandStarted_ = 0;
            bandDone_ = 0;
            mode_ = 2;
        } else if (msg == kStcMoved) {
            PCursor().set(window);
        }
        return 0;
    }

    int inSelection = 0;
    PStcSelection* selection = w->getStitchSelection();
    // The first event over a stitch after a drag skips both the membership test and the circle, so
    // inSelection stays 0 for that event. The flag is then cleared and hovering works as usual.
    if (!justDragged_ && window->isDrawDone()) {
        inSelection = selection && selection->isIn(list.getStitchNode(hitIndex)) ? 1 : 0;
        markStitch(gc, *w, list.getStitchNode(hitIndex));
    }
    justDragged_ = 0;
    pointCursor_->set(window);
    if (msg == kStcLeftDown) {
        pressPoint_ = at;
        // Pressing a selected stitch drags the whole selection, any other stitch is dragged alone.
        // The corners gathered here start from the pressed stitch and grow over the selected ones;
        // drawSelectionPreview shifts them to draw the frame.
        if (selection && inSelection) {
            mode_ = 3;
            PCoord<short> lo, hi;
            lo = hi = list.getStitchNode(hitIndex)->getPoint();
            for (const PIndexedStitchNode& n : selection->getIndexedSortedStitches()) {
                lo.x = std::min(lo.x, n.node->x), lo.y = std::min(lo.y, n.node->y);
                hi.x = std::max(hi.x, n.node->x), hi.y = std::max(hi.y, n.node->y);
            }
            selectionMin_ = DPoint(lo.x, lo.y);
            selectionMax_ = DPoint(hi.x, hi.y);
        } else {
            mode_ = 1;
        }
        // Stays 1 until the pointer gets beyond the drag threshold, which is how a plain click
        // ends without a command.
        notMoved_ = 1;
        previewDrawn_ = 0;
        lastDragPoint_ = stitchPoint(*list.getStitchNode(hitIndex));
        // The circle is erased before the drag starts, since the drag handlers do not maintain it.
        if (window->isDrawDone()) markStitch(gc, *w, nullptr);
        pressOnStitch(e, *w, inSelection);
    } else if (msg == kStcRightUp) {
        PCursor().set(window);
        if (window->isDrawDone()) markStitch(gc, *w, nullptr);
        // A right click outside the selection drops it, so the menu is built for the clicked
        // stitch alone; inside, the selection is kept for the menu.
        if (!inSelection) w->setStcSelection(nullptr);
        moveNavigator(*w, hitIndex);
        openMenu(e, window, *w);
    }
    return 0;
}

// Sets the current stitch in the window and in its navigator together so that the two do not drift
// apart. A negative index changes nothing.
void PSelStitch::moveNavigator(PchWin& w, int index) {
    if (index < 0) return;
    w.setCurrentStitch(index);
    if (PStcNavigator* n = w.getStitchNavigator()) n->setCurrentStitch(index);
}

void PSelStitch::addRange(PchWin& w, PStcSelection& selection, int hitIndex) {
    int from = w.getAnchorStitch();
    // Without an anchor the range starts at the current stitch, so callers must add the range
    // before they move the navigator; otherwise it would start at the hit itself and be empty.
    if (from < 0) from = w.getCurrentStitch();
    PStcDesign& list = w.getStcDesign();
    if (!list.getStitchNode(from)) return;
    const stitchedit::StitchShown shown(w);
    // The range includes its lower end but not its upper one, whichever way it was picked: anchor
    // 3 with hit 7 and anchor 7 with hit 3 both give stitches 3 to 6. Equal ends add nothing.
    const int lo = from <= hitIndex ? from : hitIndex;
    const int hi = from <= hitIndex ? hitIndex : from;  // not included
    for (int i = lo; i < hi; ++i) {
        PStcNode* n = list.getStitchNode(i);
        if (!n || shown.isLocked(i) || selection.isIn(n)) continue;
        selection.add(n);
    }
}

void PSelStitch::pressOnStitch(PEvent& e, PchWin& w, int inSelection) {
    const int shift = stcShift(e), ctrl = stcCtrl(e);
    const int range = rangeMode(dynamic_cast<DesignWin*>(&w));
    PStcDesign& list = w.getStcDesign();
    const int hit = hitIndex_;
    PStcNode* node = list.getStitchNode(hit);
    PStcSelection* selection = w.getStitchSelection();
    // On a stitch already selected, Ctrl alone takes it out. Any other press leaves the selection
    // as it is, since the same press may begin a drag of all of it.
    if (inSelection) {
        if (ctrl && !shift && !range) {
            selection->remove(node);
            return;
        }
        moveNavigator(w, hit);
        w.setAnchorStitch(hit);
        return;
    }
    // Shift with Ctrl, or the window's range mode, extends the selection. The anchor is left where
    // it is, so a further range click measures from the same stitch.
    if ((shift && ctrl) || range) {
        if (!selection) {
            auto fresh = std::make_unique<PStcSelection>(list);
            addRange(w, *fresh, hit);
            w.setStcSelection(fresh.release());
        } else {
            addRange(w, *selection, hit);
            // The selection was changed in place, without going through setStcSelection, so the
            // repaint is asked for here.
            w.repaint(1);
        }
        moveNavigator(w, hit);
        return;
    }
    // Shift alone replaces the selection with the range, again keeping the anchor.
    if (shift) {
        w.setStcSelection(nullptr);
        auto fresh = std::make_unique<PStcSelection>(list);
        addRange(w, *fresh, hit);
        w.setStcSelection(fresh.release());
        moveNavigator(w, hit);
        return;
    }
    // Ctrl adds the stitch. With no selection yet, the current stitch joins it: with stitch 5
    // current, a Ctrl click on 9 selects 5 and 9, leaving out either one if it is locked.
    if (ctrl) {
        const stitchedit::StitchShown shown(w);
        if (selection) {
            if (!shown.isLocked(hit)) selection->add(node);
            w.repaint(1);
        } else {
            auto fresh = std::make_unique<PStcSelection>(list);
            if (!shown.isLocked(hit)) fresh->add(node);
            const int current = w.getCurrentStitch();
            if (PStcNode* c = list.getStitchNode(current); c && !shown.isLocked(current)) fresh->add(c);
            w.setStcSelection(fresh.release());
        }
        w.setAnchorStitch(hit);
        moveNavigator(w, hit);
        return;
    }
    // A plain press selects nothing; it makes the stitch both the current one and the anchor for
    // later ranges.
    w.setStcSelection(nullptr);
    w.setAnchorStitch(hit);
    moveNavigator(w, hit);
}

void PSelStitch::openMenu(PEvent& e, DesignWin* window, PchWin& w) {
    auto* unified = dynamic_cast<UnifiedWindow*>(window);
    PStcNode* node = w.getStcDesign().getStitchNode(hitIndex_);
    if (!unified || !node) return;
    PMenu& menu = unified->getPopupMenu();
    if (!unified->buildStitchMenu(menu, w.getStitchSelection() ? 1 : 0, node)) return;
    HMENU popup = menu.getSubMenu(0);
    // Paste stays in the menu but is greyed while the clipboard holds no stitches.
    EnableMenuItem(popup, kStcPasteItem, MF_BYCOMMAND | (isStitchClipboardAvailable() ? MF_ENABLED : MF_GRAYED));
    menu.deleteMenuItem(kStcSaurerItem);
    PCanvas* canvas = window->getCanvas();
    if (!canvas) return;
    PchWinGC gc(window);
    // The popup needs screen coordinates, so the event point goes from logical to device units and
    // then from client to screen.
    GPoint screen = gc.logicalToDevice(stcEventPoint(e));
    canvas->clientToScreen(screen);
    unified->trackPopupMenu(screen);
}

// ---- the hover circle ----

void PSelStitch::markStitch(GDevice& dc, PchWin& w, PStcNode* stitch) {
    const int index = stitch ? w.getStcDesign().find(stitch) : -1;
    // Nothing is drawn while the pointer stays on the same stitch, because a second XOR circle
    // would erase the first.
    if (index == markedIndex_) return;
    const double radius = dc.lengthDeviceToLogical(kStcMarkPixels);
    dc.setXOR(1);
    dc.setPen(GPen(GColor(255, 255, 255)));
    // The old circle is erased at its remembered place rather than at the stitch, which may have
    // moved since.
    if (markedIndex_ >= 0) dc.circle(markedAt_, radius);
    markedIndex_ = index;
    if (stitch) {
        markedAt_ = stitchPoint(*stitch);
        dc.circle(markedAt_, radius);
    }
    dc.setXOR(0);
}

// ---- drags ----

DPoint PSelStitch::snapped(DesignWin* window, const PEvent& e) const {
    DPoint at = stcEventPoint(e);
    PchWinGC gc(window);
    // Snapping starts only beyond 9 pixels from the press. Otherwise a click with a slightly
    // unsteady hand could be pulled to a distant grid point and count as a move.
    if (window->isSnapOn() && at.distance(pressPoint_) > gc.lengthDeviceToLogical(kStcDragPixels)) {
        const GPoint origin = window->getRulerOrigin();
        PSnapToGrid grid(window->getGridStepX(), window->getGridStepY(), DPoint(origin.x, origin.y),
                         window->isSnapToCenter());
        DVector by;
        grid.snapPoint(at, by);
    }
    return at;
}

void PSelStitch::hidePointer(DesignWin* window) {
    // Each drag event calls this, but the shared flag lets only the first one hide the pointer, so
    // a single showPointer brings it back.
    if (hiddenPointer().hidden) return;
    window->hideCursor();
    hiddenPointer().hidden = 1;
}

void PSelStitch::showPointer(DesignWin* window) {
    if (!hiddenPointer().hidden) return;
    window->showCursor();
    hiddenPointer().hidden = 0;
}

void PSelStitch::showDragStatus(DesignWin* window, const DPoint& at) {
    PStcNode* node = stitchLayerOf(window) ? stitchLayerOf(window)->getStcDesign().getStitchNode(hitIndex_) : nullptr;
    if (!node) return;
    double factor = window->getUnitFactor();
    // A zero or non-finite unit factor is replaced by 1 so that the divisions below stay
    // meaningful.
    if (std::abs(factor) <= 1e-9 || !std::isfinite(factor)) factor = 1.0;
    double dx = (at.x - node->x) / factor, dy = (at.y - node->y) / factor;
    const double angle = std::atan2(dy, dx) / kStcDegree;
    IConsoleApp* console = getConsoleApp();
    PProfileUserContext* user = console ? console->getUserContext() : nullptr;
    PUnitPreferences* units = user ? user->getUnitPreferences() : nullptr;
    const bool metric = !units || units->isMetric();
    char length[48], degrees[48], size[96];
    // Without unit preferences metric is used. With factor 1 and an offset of (30, 40), the metric
    // text gives 5.0mm, 53.1deg and 3.0 mm x -4.0 mm, the vertical part being printed with its
    // sign turned.
    dx *= metric ? 0.1 : 0.003937007874015748;
    dy *= metric ? 0.1 : 0.003937007874015748;
    std::snprintf(length, sizeof length, metric ? "%.1fmm" : "%.2fin", std::sqrt(dx * dx + dy * dy));
    std::snprintf(degrees, sizeof degrees, "%.1fdeg", angle);
    std::snprintf(size, sizeof size, metric ? "%.1f mm x %.1f mm" : " %.2f in x %.2f in", dx, -dy);
    PStringResManager* strings = getStringResManager();
    if (!strings) return;
    PString text = strings->getFormatMsg(kStcDragText, PString(length), PString(degrees));
    text += PString(size);
    statusln(text.c_str(), 0);
}

void PSelStitch::drawStitchLines(GDevice& dc, PchWin& w, const DPoint& at) {
    PStcDesign& list = w.getStcDesign();
    PStcNode* node = list.getStitchNode(hitIndex_);
    if (!node) return;
    // The lines go to the hard neighbours because PMoveStitchCmd lays the soft stitches in between
    // evenly on them. Where there is no hard neighbour, the adjacent stitch in the list stands in,
    // and at an end of the list that line is left out.
    PStcNode* prev = list.getPrevHardNode(node);
    PStcNode* next = list.getNextHardNode(node);
    if (!prev) prev = hitIndex_ > 0 ? list.getStitchNode(hitIndex_ - 1) : nullptr;
    if (!next) next = list.getStitchNode(hitIndex_ + 1);
    dc.setXOR(1);
    if (prev) {
        dc.setPen(GPen(GColor(192, 192, 192)));
        dc.moveTo(stitchPoint(*prev));
        dc.lineTo(at);
    }
    if (next) {
        dc.setPen(GPen(GColor(128, 128, 128)));
        dc.moveTo(at);
        dc.lineTo(stitchPoint(*next));
    }
    dc.setXOR(0);
}

int PSelStitch::dragStitch(PEvent& e, DesignWin* window) {
    PchWin* w = stitchLayerOf(window);
    if (!w) return 0;
    PchWinGC gc(window);
    const double threshold = gc.lengthDeviceToLogical(kStcDragPixels);
    const DPoint at = snapped(window, e);
    // With the mouse captured, the release arrives even if it happens outside the canvas.
    e.getWindow()->setMouseCapture();
    hidePointer(window);
    PStcNode* node = w->getStcDesign().getStitchNode(hitIndex_);
    if (!node) return 0;
    // The distance is measured from the stitch itself. Once notMoved_ is 0 it stays so for the
    // rest of the drag, even if the pointer comes back close to the start.
    if (at.distance(stitchPoint(*node)) > threshold) {
        notMoved_ = 0;
        showDragStatus(window, at);
    }
    // The old lines must be erased before lastDragPoint_ changes, as it is their end point.
    if (previewDrawn_) drawStitchLines(gc, *w, lastDragPoint_);
    lastDragPoint_ = at;
    if (e.getMessage() == kStcLeftUp) {
        previewDrawn_ = 0;
        showPointer(window);
        if (!notMoved_) pending_.reset(makeMoveStitchCmd(w, node, at));
        e.getWindow()->releaseMouseCapture();
        mode_ = 0;
        return 1;
    }
    drawStitchLines(gc, *w, lastDragPoint_);
    previewDrawn_ = 1;
    return 0;
}

void PSelStitch::drawSelectionPreview(GDevice& dc, PchWin& w, const DPoint& at) {
    PStcSelection* selection = w.getStitchSelection();
    if (!selection) return;
    const double vx = at.x - pressPoint_.x, vy = at.y - pressPoint_.y;
    PStcDesign& list = w.getStcDesign();
    // Gives the place a stitch has in the preview: shifted by the drag if it is selected,
    // unchanged otherwise. A selected stitch thus stays joined to a neighbour that does not move.
    auto moved = [&](int i) {
        const PStitch& s = list.stitches()[static_cast<size_t>(i)];
        return selection->isIn(&list.stitches()[static_cast<size_t>(i)])
                   ? DPoint(std::trunc(s.x + vx), std::trunc(s.y + vy))
                   : stitchPoint(s);
    };
    const int count = list.getStcNumber();
    dc.setXOR(1);
    // Each selected stitch draws a line to both neighbours, so the line between two selected ones
    // is drawn twice, once in each pen. That still erases cleanly, because the second pass repeats
    // the same strokes.
    for (const PIndexedStitchNode& n : selection->getIndexedSortedStitches()) {
        const DPoint here = moved(n.index);
        if (n.index > 0) {
            dc.setPen(GPen(GColor(255, 255, 255)));
            dc.moveTo(moved(n.index - 1));
            dc.lineTo(here);
        }
        if (n.index + 1 < count) {
            dc.setPen(GPen(GColor(192, 192, 192)));
            dc.moveTo(moved(n.index + 1));
            dc.lineTo(here);
        }
    }
    dc.setPen(GPen(GColor(255, 255, 255)));
    dc.rectangle(DPoint(selectionMin_.x + vx, selectionMin_.y + vy),
                 DPoint(selectionMax_.x + vx, selectionMax_.y + vy));
    dc.setXOR(0);
}

int PSelStitch::dragSelection(PEvent& e, DesignWin* window) {
    PchWin* w = stitchLayerOf(window);
    if (!w) return 0;
    PchWinGC gc(window);
    const double threshold = gc.lengthDeviceToLogical(kStcDragPixels);
    const DPoint at = snapped(window, e);
    e.getWindow()->setMouseCapture();
    hidePointer(window);
    PStcNode* node = w->getStcDesign().getStitchNode(hitIndex_);
    if (!node) return 0;
    if (at.distance(stitchPoint(*node)) > threshold) {
        notMoved_ = 0;
        showDragStatus(window, at);
    }
    if (previewDrawn_) drawSelectionPreview(gc, *w, lastDragPoint_);
    previewDrawn_ = 0;
    lastDragPoint_ = at;
    if (e.getMessage() == kStcLeftUp) {
        showPointer(window);
        // The shift runs from the press point, not from the stitch, and is cut towards zero: a
        // press at (100, 50) and a release at (112.7, 41.2) move the selection by (12, -8).
        if (!notMoved_)
            pending_.reset(
                new PMoveStitchGroupCmd(w, w->getStitchSelection(),
                                        DVector(std::trunc(at.x - pressPoint_.x), std::trunc(at.y - pressPoint_.y))));
        e.getWindow()->releaseMouseCapture();
        mode_ = 0;
        return 1;
    }
    drawSelectionPreview(gc, *w, lastDragPoint_);
    previewDrawn_ = 1;
    // Unlike dragStitch, this answers 1 for every move too, so processEvent sets justDragged_
    // throughout the drag.
    return 1;
}

// ---- the band ----

int PSelStitch::trackBand(PEvent& e, DesignWin* window) {
    PchWin* w = stitchLayerOf(window);
    if (!w || !bandTool_) return 0;
    const DPoint at = stcEventPoint(e);
    if (!bandStarted_ && at.distance(bandStart_) > 0.0001) bandStarted_ = 1;
    e.getWindow()->setMouseCapture();
    if (!bandDone_) {
        int answer = 0, done = 0;
        // Moves are held back from the box tool until the pointer has left the starting point;
        // other messages always go through, so a release without movement still ends the band.
        if (bandStarted_ || e.getMessage() != kStcMoved) answer = bandTool_->processEvent(e, done);
        if (!done) return answer;
        bandDone_ = 1;
    }
    const int ctrl = stcCtrl(e);
    const GRect r = bandTool_->getRect();
    PchWinGC gc(window);
    // The double-click size is a count of pixels: the band is measured on
    // the screen, whatever the zoom.
    const double wide = gc.lengthLogicalToDevice(std::abs(static_cast<double>(r.right - r.left)));
    const double high = gc.lengthLogicalToDevice(std::abs(static_cast<double>(r.bottom - r.top)));
    e.getWindow()->releaseMouseCapture();
    mode_ = 0;
    // A band too small in either direction counts as a click on empty ground and clears the
    // selection, with or without Ctrl. If the system's double-click size is 4 by 4 pixels, a band
    // of 50 by 2 is such a click.
    if (wide < GetSystemMetrics(SM_CXDOUBLECLK) || high < GetSystemMetrics(SM_CYDOUBLECLK)) {
        w->setStcSelection(nullptr);
        w->repaint(1);
        PCursor().set(window);
        return 0;
    }
    PStcDesign& list = w->getStcDesign();
    // The band may be drawn towards any corner, so its edges are sorted before stitches are
    // compared; those lying on an edge are inside.
    const int left = std::min(r.left, r.right), right = std::max(r.left, r.right);
    const int top = std::min(r.top, r.bottom), bottom = std::max(r.top, r.bottom);
    std::vector<int> inside;
    const stitchedit::StitchShown shown(*w);
    const std::span<const PStitch> stitches = list.stitches();
    for (size_t i = 0; i < stitches.size(); ++i) {
        const PStitch& s = stitches[i];
        if (s.x < left || s.x > right || s.y < top || s.y > bottom) continue;
        const int index = static_cast<int>(i);
        if (!shown.isVisible(index) || shown.isLocked(index) || s.isEndRewind()) continue;
        inside.push_back(index);
    }
    PStcSelection* current = w->getStitchSelection();
    // An empty band clears the selection unless Ctrl is held, which keeps it.
    if (inside.empty()) {
        if (!ctrl) w->setStcSelection(nullptr);
        w->repaint(1);
        PCursor().set(window);
        return 0;
    }
    // Toggling works on a copy of the current selection: with 2, 3 and 8 selected and 3 to 5 in
    // the band, the result is 2, 4, 5 and 8.
    const bool toggle = ctrl && current;
    auto fresh = toggle ? std::make_unique<PStcSelection>(*current) : std::make_unique<PStcSelection>(list);
    for (int i : inside) {
        PStcNode* n = list.getStitchNode(i);
        if (toggle && fresh->isIn(n))
            fresh->remove(n);
        else
            fresh->add(n);
    }
    w->setStcSelection(fresh.release());
    w->repaint(1);
    PCursor().set(window);
    return 1;
}

// ---- activation ----

int PSelStitch::beforeActivation() {
    auto* child = dynamic_cast<DesignWin*>(getActiveDesignChild());
    if (!child) return 0;
    if (auto* unified = dynamic_cast<UnifiedWindow*>(child)) {
        // The played stitch is read before the player stops, so that the navigator can be set to
        // the place where playing ended; -1 means there is no such stitch.
        const int played = unified->getPlayerStitch();
        if (played != -1) {
            unified->stopPlayer();
            if (PStcNavigator* n = unified->getStitchNavigator()) n->setCurrent(played);
        }
    }
    if (isOutlineWindow(child)) child->repaint(1);
    return 1;
}

void PSelStitch::afterActivation() {
    justDragged_ = 0;
    markedIndex_ = -1;
    auto* child = dynamic_cast<DesignWin*>(getActiveDesignChild());
    if (!child) return;
    auto* app = dynamic_cast<IToolApp*>(child->getApp());
    IToolRegistry* registry = getToolRegistry();
    // When the tool sequence began with the lasso, its fresh selection must survive, so this
    // returns before the clearing below.
    if (app && registry && app->getSequenceHead() && app->getSequenceHead() == registry->getLassoStitchSelectTool())
        return;
    PchWin* w = stitchLayerOf(child);
    if (auto* unified = dynamic_cast<UnifiedWindow*>(child); unified && w) {
        UnifiedDesign* d = unified->getUnifiedDesign();
        auto segments = std::make_unique<PSelection>();
        // Adds the segment a stitch belongs to, once however many of its stitches are selected,
        // and skips locked segments and stitches without one.
        auto take = [&](PStcNode* node) {
            const int at = node ? d->findSegment(node) : -1;
            GenericSegment* s = at >= 0 ? d->segment(at) : nullptr;
            if (s && !s->isLocked() && !segments->isSegmentIn(s)) segments->add(s);
        };
        take(w->getCurrentStitchNode());
        if (PStcSelection* selection = w->getStitchSelection())
            for (PStcNode* n : selection->getSelectionStitchList()) take(n);
        // The outline side is told only if a segment was found. This has to come before the stitch
        // selection is cleared below, as the segments are derived from it.
        if (segments->getNumSegments() > 0) unified->notifySelection(segments.release());
    }
    if (w) {
        w->setStcSelection(nullptr);
        w->repaint(1);
    }
}

void PSelStitch::removeStitchSelection() {
    if (PchWin* w = stitchLayerOf(dynamic_cast<DesignWin*>(getActiveDesignChild()))) w->setStcSelection(nullptr);
    // Both indexes are forgotten, so no later step refers to a stitch picked before the selection
    // was removed.
    markedIndex_ = -1;
    hitIndex_ = -1;
}

// Passes the request to the unified window; any other window has no stitch menu and gives 0.
int buildStitchMenu(PMenu& out, int hasSelection, PWindowObject* window, PStcNode* stitch) {
    auto* unified = dynamic_cast<UnifiedWindow*>(window);
    return unified ? unified->buildStitchMenu(out, hasSelection, stitch) : 0;
}
