/*
 * Selects the segments inside a polygon drawn with the pointer. The drawing is left to an inner
 * PolyTool, which gets the events until it reports the polygon closed; then processEvent filters
 * the design's segments, picks those in the polygon and sets or toggles the selection. The inner
 * tool is discarded after a lasso and created again by a later event, so it may be null in
 * between. lassoStarted_ tells a first press, which may mean moving the selection, from later
 * corners.
 */
#include "seltools/PLassoSelectTool.h"
#include "corrith/contexts.h"
#include "corrith/corrith.h"
#include "designwin/ActiveToolApp.h"
#include "designwin/WindowKind.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "jorlane/jorlane.h"
#include "kestrow/PCursor.h"
#include "kestrow/PEvent.h"
#include "kestrow/PStringResManager.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/DozWinTool.h"
#include "outlinewin/PPicker.h"
#include "seltools/PolyTool.h"
#include "umbrel/PTPolygon.h"

namespace {
constexpr UINT kLassoMoved = 0x601, kLassoLeftDown = 0x602;
constexpr int kLassoCommandName = 114;

// The segments a lasso may take, in design order: unlocked, and visible
// under the filter map, or a command segment whatever its visibility.
PList<GenericSegment*> lassoCandidates(PDesign& design) {
    const PString commandName = getStringResManager()->get(kLassoCommandName);
    PList<GenericSegment*> r;
    for (int i = 0; i < design.numSegs(); ++i) {
        GenericSegment* s = design.segment(i);
        // Locked segments drop out before the command test, so a locked command segment is not
        // taken either.
        if (!s || s->isLocked()) continue;
        // The name comparison also catches segments that are called a command but do not report
        // themselves as one.
        const bool command = s->isCmdSeg() || s->getSegmentName() == commandName;
        if (command || !design.getFilterMap().isHidden(s)) r.add(s);
    }
    return r;
}
}  // namespace

PLassoSelectTool::PLassoSelectTool(int rightClickMode)
    : polyTool_(std::make_unique<PolyTool>(rightClickMode)), rightClickMode_(rightClickMode) {}
PLassoSelectTool::~PLassoSelectTool() = default;

void PLassoSelectTool::setRightClickMode(int mode) {
    // Kept here as well as in the inner tool, because a newly created one is given this value.
    rightClickMode_ = mode;
    if (polyTool_) polyTool_->setRightClickMode(mode);
}

void PLassoSelectTool::setActiveWindow(PWindowObject* w) {
    if (polyTool_) polyTool_->setActiveWindow(w);
    PTool::setActiveWindow(w);
}

int PLassoSelectTool::paintEvent(GContext& gc) { return polyTool_ ? polyTool_->paintEvent(gc) : 0; }

int PLassoSelectTool::beforeActivation() {
    PWindowObject* child = getActiveDesignChild();
    if (!child) return 0;
    auto* design = dynamic_cast<IDesignWin*>(child);
    if (design && isOutlineWindow(design)) {
        auto* outline = dynamic_cast<DozWin*>(child);
        if (!outline) return 0;
        outline->redrawSelectionBox(1);
    }
    // Each activation starts without a lasso, even if the last one was left half drawn.
    lassoStarted_ = 0;
    return 1;
}

void PLassoSelectTool::afterActivation() {
    if (auto* outline = dynamic_cast<DozWin*>(getActiveDesignChild())) outline->repaint(1);
}

BeadArray PLassoSelectTool::getBeadTypes(DozWin* window) {
    // Starts with all kinds on; only the workstation's alternate angle lines option takes out 2, 3
    // and 11. Without a window or its application the full set is returned.
    BeadArray b = BeadArray::all(1);
    if (!window || !window->getApp()) return b;
    IConsoleApp* console = getConsoleApp();
    PProfileWorkstationContext* ws = console ? console->getWorkstationContext() : nullptr;
    if (ws && ws->isUseAlternateAngleLinesTool())
        for (int i : {2, 3, 11}) b.set(i, 0);
    return b;
}

int PLassoSelectTool::processEvent(PEvent& e, int& done) {
    done = 0;
    PWindowObject* w = e.getWindow();
    if (!w || !w->isValidWindow() || !w->getParent()) return 0;
    PWindowObject* parent = w->getParent();
    auto* design = dynamic_cast<IDesignWin*>(parent);
    if (!design || !isOutlineWindow(design)) {
        PCursor(MAKEINTRESOURCE(32648)).set(parent);
        return 1;
    }
    const UINT msg = e.getMessage();
    // Tested only until the first corner is set. After that, moves and presses inside the
    // selection's box belong to the lasso, so it can run across the selection.
    if ((msg == kLassoMoved || msg == kLassoLeftDown) && !lassoStarted_) {
        auto* outline = dynamic_cast<DozWin*>(parent);
        if (!outline) return 0;
        PSelection* selection = outline->getSelection(0);
        if (selection && selection->getHandles() && selection->getHandles()->inside(eventPoint(e))) {
            // Inside the selection's box the pointer is for moving the
            // selection, not for a lasso.
            if (msg == kLassoMoved) {
                PCursor(IDC_ARROW).set(outline);
                return 1;
            }
            // A press there hands the selection to power move, which
            // becomes the window's current tool.
            outline->startPowerEditTool(e);
            return 0;
        }
    }
    if (!polyTool_) polyTool_ = std::make_unique<PolyTool>(rightClickMode_);
    int closed = 0;
    const int answer = polyTool_->processEvent(e, closed);
    if (!closed) {
        // Set only after the inner tool has handled the press without closing the polygon.
        if (msg == kLassoLeftDown) lassoStarted_ = 1;
        return answer;
    }
    lassoStarted_ = 0;
    // Taken by value, because the resets below destroy the tool it comes from.
    PTPolygon polygon = polyTool_->getPolygon();
    auto* outline = dynamic_cast<DozWin*>(parent);
    if (!outline) return 0;
    // GetKeyState is negative while the key is down; it covers events whose wParam lacks the
    // Control flag.
    const bool ctrl = (e.getWParam() & MK_CONTROL) || GetKeyState(VK_CONTROL) < 0;
    // Without Control the old selection goes before the polygon is even checked, so a lasso around
    // nothing, or one without area, deselects everything.
    if (!ctrl) outline->setSelection(nullptr, 1);
    PDesign* d = outline->currentDesign();
    // A lasso without area, such as a line drawn out and back, picks nothing and leaves done at 0.
    if (!d || d->numSegs() == 0 || IS_ZERO(polygon.area(), 1e-9)) {
        polyTool_.reset();
        return 1;
    }
    PList<GenericSegment*> from = lassoCandidates(*d);
    if (from.isEmpty()) {
        polyTool_.reset();
        return 0;
    }
    PList<GenericSegment*> picked = PPicker(from).pickSegmentsInPolygon(polygon);
    if (!picked.isEmpty()) {
        PSelection* current = outline->getSelection(0);
        if (ctrl && current) {
            // Control toggles each picked segment, working on a copy: with A and B selected, a
            // lasso around B and C leaves A and C.
            auto copy = std::make_unique<PSelection>(*current);
            for (GenericSegment* s : picked) {
                if (copy->isSegmentIn(s))
                    copy->remove(s);
                else
                    copy->add(s);
            }
            if (copy->getNumSegments() > 0) outline->setSelection(copy.release(), 1);
        } else {
            outline->setSelection(new PSelection(picked), 1);
        }
    }
    // Set even when the polygon held no segment: the lasso is finished either way.
    done = 1;
    polyTool_.reset();
    PCursor(IDC_ARROW).set(w);
    return answer;
}
