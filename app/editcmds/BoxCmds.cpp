/*
 * Undoable commands that reshape the selection through its box form, by one handle, by all corners
 * or by one side, and one that closes open paths. A box command changes the selection's box first,
 * then has the selection apply that change to its segments and keeps the returned memento for
 * undo. Afterwards the stitches are either made again or just laid out anew, and the design is
 * notified. Undo hands the memento to undoBoxChange along with a callback that reverses the box
 * movement. The closing command instead works on path segments gathered at construction and
 * records which paths it closed.
 */
#include "editcmds/BoxCmds.h"
#include "editcmds/EditWindow.h"
#include "editcmds/UpdateCodes.h"
#include "outlinewin/UnifiedWindow.h"
#include "rastock/generate.h"

using namespace editcmds;

namespace {
void refresh(IDesignWin* window) {
    if (DozWin* w = outlineLayer(window)) w->redrawSelectionBox(1);
}

// The design's stitch list laid out again from its segments' stitches: a box
// change (or its undo) moves them in place, and the list drawn and played
// must not keep where they were.
void relayStitches(IDesignWin* window) {
    if (UnifiedWindow* w = unifiedWindow(window)) w->getUnifiedDesign()->updateStitchDesign();
}

// The affine map that takes the box's corners 0, 1, 2 onto the points;
// false when either triangle has no area.
bool cornersOnto(const PBoxForm& box, const DPoint& p0, const DPoint& p1, const DPoint& p2, P2DTrans& out) {
    const DPoint c0 = box.getCornerHandle(0), c1 = box.getCornerHandle(1), c2 = box.getCornerHandle(2);
    // Both matrices take the unit axes to the two edges leaving corner 0, so the result shifts
    // corner 0 to the origin, undoes the old edges, applies the new ones and shifts to p0. Corners
    // (0,0), (10,0), (0,5) sent to (2,3), (22,3), (2,13) double both axes, and (5,5) lands on
    // (12,13). Inversion fails when the box's corners lie on one line.
    const P2DTrans src{c1.x - c0.x, c2.x - c0.x, 0, c1.y - c0.y, c2.y - c0.y, 0};
    const P2DTrans dst{p1.x - p0.x, p2.x - p0.x, 0, p1.y - p0.y, p2.y - p0.y, 0};
    P2DTrans inverse;
    if (!src.invert(inverse)) return false;
    out = P2DTrans::translation(p0.x, p0.y).compose(dst).compose(inverse).compose(P2DTrans::translation(-c0.x, -c0.y));
    return true;
}

}  // namespace

// ---- one handle ----

PMoveHandleCmd::PMoveHandleCmd(IDesignWin* window, const PBoxFormHitToken& hit, const DPoint& from, const DPoint& to,
                               int regenerate)
    : PSelCmd(window, 1.0), hit_(hit), from_(from), to_(to), regenerate_(regenerate) {}
PMoveHandleCmd::~PMoveHandleCmd() = default;

int PMoveHandleCmd::canPreserveStcEdits() {
    // Without regeneration or a width change the existing stitches are moved along, so hand edits
    // survive; otherwise the base class decides.
    if (!regenerate_ && !getSteilWidthFlag()) return 1;
    return PSelCmd::canPreserveStcEdits();
}

int PMoveHandleCmd::doExecute() {
    IDesignWin* window = designWindow();
    PSelection* selection = currentSelection();
    if (!selection) return 0;
    PHandle<PBoxForm> box = selection->getHandles();
    // A non-zero answer means the handle was not moved, and the command stops before any segment
    // is touched.
    if (!box || moveBoxHandle(*box, hit_, to_) != 0) return 0;
    refresh(window);
    memento_ = selection->applyHandleChange();
    UnifiedWindow* w = unifiedWindow(window);
    if (regenerate_ && w) {
        UnifiedDesign& design = *w->getUnifiedDesign();
        // The order matters: the state is captured before segments are processed and marked out of
        // date, generation follows, and postprocessing uses the same commandData_. Undo later
        // needs both stitchGenState_ and commandData_.
        preprocessUnifiedSegmentCommand(design, stitchGenState_, commandData_);
        for (GenericSegment* s : selection->getSegments()) {
            if (!s) continue;
            processUnifiedSegmentCommand(design, commandData_, s);
            s->setOutOfDate(1);
        }
        generateDesignStitches(design);
        postprocessUnifiedSegmentCommand(design, commandData_);
    }
    relayStitches(window);
    notifyDesign(window, kChangedInPlace, selection->getSegments());
    refresh(window);
    return 1;
}

int PMoveHandleCmd::doUndo() {
    IDesignWin* window = designWindow();
    PSelection* selection = currentSelection();
    if (!selection) return 0;
    // Checked before any change, so a handle outside 0 to 11 leaves the segments as they are.
    if (hit_.handle < 0 || hit_.handle > 11) return 0;
    // What the change covered is painted again too: the segments may go back
    // inside it (a side bent less), and the canvas beyond them would keep
    // their picture.
    refresh(window);
    undoBoxChange(*selection, memento_, [&](PBoxForm& b) { moveBoxHandle(b, hit_, from_); });
    refresh(window);
    UnifiedWindow* w = unifiedWindow(window);
    // Execute fills the state and command data in its regenerating branch, so the same condition
    // has to guard their use here.
    if (regenerate_ && w) undoUnifiedSegmentCommand(*w->getUnifiedDesign(), stitchGenState_, commandData_);
    relayStitches(window);
    notifyDesign(window, kChangedInPlace, selection->getSegments());
    refresh(window);
    return 1;
}

// ---- every box point ----

PMoveMultiHandlesCmd::PMoveMultiHandlesCmd(IDesignWin* window, const PList<DPoint>& from, const PList<DPoint>& to,
                                           double scale)
    : PSelCmd(window, scale), from_(from), to_(to) {}
PMoveMultiHandlesCmd::~PMoveMultiHandlesCmd() = default;

int PMoveMultiHandlesCmd::moveTo(int undoing) {
    IDesignWin* window = designWindow();
    PSelection* selection = currentSelection();
    if (!selection) return 0;
    const PList<DPoint>& points = undoing ? from_ : to_;
    // Three points fix an affine map; further entries in the list are not used.
    if (points.length() < 3) return 0;
    PHandle<PBoxForm> box = selection->getHandles();
    if (!box) return 0;
    P2DTrans onto;
    // Undo through the memento puts the segments back with the stitches they
    // had: making them again would show stitches the design did not show.
    const bool restored = undoing && memento_;
    if (undoing) {
        undoBoxChange(*selection, memento_, [&](PBoxForm& b) {
            // The map is computed inside the callback, from the corners of the box it is handed.
            // If it cannot be formed, that box is left unchanged.
            if (cornersOnto(b, points[0], points[1], points[2], onto)) b.transform(onto);
        });
    } else {
        // Fails before the box or a segment has changed, so nothing needs rolling back.
        if (!cornersOnto(*box, points[0], points[1], points[2], onto)) return 0;
        box->transform(onto);
        refresh(window);
        memento_ = selection->applyHandleChange();
    }
    refresh(window);
    // Widths are scaled, or scaled back on undo, before regeneration so that new stitches are made
    // with them.
    scaleSteilWidths(selection, undoing);
    if (!restored) {
        regenerateSelection(window, selection);
    } else if (window) {
        relayStitches(window);
        window->repaint(1);
    }
    notifyDesign(window, kChangedInPlace, selection->getSegments());
    refresh(window);
    return 1;
}

int PMoveMultiHandlesCmd::doExecute() { return moveTo(0); }
int PMoveMultiHandlesCmd::doUndo() { return moveTo(1); }

// ---- one side ----

PMoveSideCmd::PMoveSideCmd(IDesignWin* window, const PBoxFormHitToken& hit, const DPoint& to, const DPoint& from)
    : PSelCmd(window, 1.0), hit_(hit), to_(to), from_(from) {}
PMoveSideCmd::~PMoveSideCmd() = default;

// Moves the side by a relative offset and answers 0 on success, like moveBoxSide; callers treat
// any other value as refusal.
int PMoveSideCmd::moveSide(PBoxForm& box, double dx, double dy) const {
    if (!box.isEnvelope()) return moveBoxSide(box, hit_, dx, dy);
    // An envelope's side bends: its corners stay.
    PBaseXForm* side = box.getSideHit(hit_);
    if (!side) return 1;
    side->relmove(dx, dy);
    return 0;
}

int PMoveSideCmd::doExecute() {
    IDesignWin* window = designWindow();
    refresh(window);
    PSelection* selection = currentSelection();
    if (!selection) return 0;
    PHandle<PBoxForm> box = selection->getHandles();
    // The offset is the drag's difference: from (10,10) to (10,25) moves the side by (0,15), and
    // undo passes (0,-15).
    if (!box || moveSide(*box, to_.x - from_.x, to_.y - from_.y) != 0) return 0;
    memento_ = selection->applyHandleChange();
    notifyDesign(window, kChangedInPlace, selection->getSegments());
    regenerateSelection(window, selection);
    refresh(window);
    return 1;
}

int PMoveSideCmd::doUndo() {
    IDesignWin* window = designWindow();
    refresh(window);
    PSelection* selection = currentSelection();
    // Hit codes 0 and 3 are refused before any segment is touched.
    if (!selection || hit_.isHit() == 0 || hit_.isHit() == 3) return 0;
    // Through the memento the segments come back with their stitches.
    const bool restored = memento_ != nullptr;
    undoBoxChange(*selection, memento_, [&](PBoxForm& b) { moveSide(b, from_.x - to_.x, from_.y - to_.y); });
    notifyDesign(window, kChangedInPlace, selection->getSegments());
    if (!restored) {
        regenerateSelection(window, selection);
    } else if (window) {
        relayStitches(window);
        window->repaint(1);
    }
    refresh(window);
    return 1;
}

// ---- closing shapes ----

PCloseShapeCmd::PCloseShapeCmd(IDesignWin* window, PSelection* selection) : PSelCmd(window, 1.0) {
    // The list comes from the selection given here, not the one current at execution. Undo finds
    // segments by their position in it, so the list must stay unchanged between execute and undo.
    if (!selection) return;
    for (int i = 0; i < selection->getNumSegments(); ++i)
        if (GenericSegment* s = selection->getSegment(i); s && s->isPathSeg())
            pathSegments_.add(static_cast<PathSeg*>(s));
}

int PCloseShapeCmd::getStcEditWarningType() {
    // Without a unified window or a selection the answer is 0, and the base class is not asked.
    if (!unifiedWindow(designWindow()) || !currentSelection(0)) return 0;
    return PSelCmd::getStcEditWarningType();
}

int PCloseShapeCmd::canPreserveStcEdits() {
    if (!unifiedWindow(designWindow()) || !currentSelection(0)) return 1;
    return PSelCmd::canPreserveStcEdits();
}

namespace {
void regenerateClosed(IDesignWin* window) {
    if (UnifiedWindow* w = unifiedWindow(window)) generateDesignStitches(*w->getUnifiedDesign());
    // The window is used unchecked here, so callers must rule out null first, as both do.
    window->repaint(1);
}
}  // namespace

int PCloseShapeCmd::doExecute() {
    IDesignWin* window = designWindow();
    if (!window) return 0;
    // Each execute records afresh, so a redo does not keep entries from the run before.
    closedPaths_.clear();
    for (int i = 0; i < pathSegments_.length(); ++i) {
        PathSeg* seg = pathSegments_[i];
        if (!seg || seg->getSimplePaths().isEmpty()) continue;
        int j = 0;
        for (SimplePath* path : seg->getSimplePaths()) {
            if (path && !path->isClosedSimplePath()) {
                path->setClosed(1);
                path->setStrictClosed(1);
                // The key pairs the segment's index with the path's index inside it. Paths open,
                // closed, open in segment 0 record {0,0} and {0,2}, so undo leaves the middle one
                // closed.
                closedPaths_.insert({i, j});
            }
            // Null and already closed paths are counted too; undo counts the same way, which keeps
            // the recorded indices valid.
            ++j;
        }
        seg->markStitchesOutOfDate(1, 0);
    }
    regenerateClosed(window);
    return 1;
}

int PCloseShapeCmd::doUndo() {
    IDesignWin* window = designWindow();
    if (!window) return 0;
    for (int i = 0; i < pathSegments_.length(); ++i) {
        PathSeg* seg = pathSegments_[i];
        if (!seg || seg->getSimplePaths().isEmpty()) continue;
        int j = 0;
        for (SimplePath* path : seg->getSimplePaths()) {
            // Reopens just the recorded paths. This relies on each segment still holding its paths
            // in the order execute saw.
            if (path && closedPaths_.count({i, j})) {
                path->setClosed(0);
                path->setStrictClosed(0);
            }
            ++j;
        }
        seg->markStitchesOutOfDate(1, 0);
    }
    regenerateClosed(window);
    return 1;
}
