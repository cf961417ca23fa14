/*
 * Runs point entry as a state machine: window messages enter through processEvent, which first
 * settles the Shift angle constraint and then routes moves, presses and releases to the handler of
 * the current mode. The handlers grow one path or a list of entered points, while setMode and
 * setConstraint change how later input is read and rewrite the hint text. A raised finish only
 * signals that the path is complete; the path itself stays until createPathCommand packs its
 * triples into a command and resets the engine. The console and workspace pointers are borrowed
 * and may be null.
 */
#include "pathtools/SPEntryTool.h"
#include "corrith/contexts.h"
#include "corrith/corrith.h"
#include "designwin/DesignWin.h"
#include "designwin/PSnapToGrid.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include "kestrow/GDevice.h"
#include "kestrow/PCursor.h"
#include "kestrow/PInputEvent.h"
#include "kestrow/PStringResManager.h"
#include "ostrane/ostrane.h"
#include "outlinewin/DozWin.h"
#include "pathtools/CreateSimplePathCommand.h"
#include <cmath>
#include <memory>

namespace {

constexpr int kForceHorizontal = 1432, kForceVertical = 1433, kAngleText = 1440, kConnectText = 1396;
constexpr int kHintB = 1435, kHintA = 1436, kHintF = 1438, kHintR = 1439, kHintU = 2568;
constexpr int kKeyHintLine = 2, kModeLine = 1;

// Returns string literals, so cursor_ can hold the bare pointer without owning it.
const char* modeCursor(int mode) {
    switch (mode) {
    case SPEntryTool::Bezier: return "SPENTRYT_BEZIER";
    case SPEntryTool::Straight: return "SPENTRYT_STRAIGHT";
    case SPEntryTool::Arc: return "SPENTRYT_ARC";
    case SPEntryTool::Circle: return "SPENTRYT_CIRCLE";
    case SPEntryTool::Freehand: return "SPENTRYT_FREEHAND";
    default: return "SPENTRYT_ENHANCEDCURVE";
    }
}

PString engineText(int id) { return getStringResManager()->get(id); }

// Comparisons with a NaN are false, so such a point would slip through later distance tests;
// callers drop it before it is stored.
bool pointFinite(const DPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Whether the window scrolls by itself while the pointer is held at its edge
// (the capture is kept then); the window library has no such windows yet.
int enginePans(PWindowObject*) { return 0; }

}  // namespace

SPEntryToolOwnerXorDraw::~SPEntryToolOwnerXorDraw() = default;

SPEntryTool::SPEntryTool(PathUserConsole* console, PathUserWorkspace* workspace, int straightOnly, int qHint,
                         int rightClickEntry, int noAngleConstraint)
    : console_(console),
      workspace_(workspace),
      keyHints_(" "),
      shown_(" "),
      straightOnly_(straightOnly),
      rightClickEntry_(rightClickEntry),
      noAngleConstraint_(noAngleConstraint),
      qHint_(qHint) {
    // Reads straightOnly_ and qHint_, so it has to run after the initializers above.
    chooseInitialMode();
}

// path_ and pick_ are raw owning pointers, and reset is what frees them.
SPEntryTool::~SPEntryTool() { reset(); }

void SPEntryTool::chooseInitialMode() {
    // Stays at 6 when there is no application, user or draw setting; 6 matches no case below, so
    // the mode remains Enhanced.
    int setting = 6;
    if (IConsoleApp* app = getConsoleApp()) {
        PProfileUserContext* user = app->getUserContext();
        PDefaultDrawModeSettings* draw = user ? user->getDefaultDrawModeSettings() : nullptr;
        if (draw) setting = draw->getDrawMode();
    }
    // The setting has its own numbering, different from the Mode enum: setting 0 gives Arc,
    // although Bezier is 0 in the enum, and setting 3 gives Bezier, although 3 is Circle there.
    // The numbers must not be cast to Mode.
    int mode = Enhanced;
    if (straightOnly_)
        mode = Straight;
    else if (setting == 0)
        mode = Arc;
    else if (setting == 1)
        mode = Circle;
    else if (setting == 5)
        mode = Freehand;
    else if (setting == 3)
        mode = Bezier;
    // Both are set alike so that no earlier mode appears to have been left; the Bezier release
    // looks at previousMode_.
    mode_ = previousMode_ = mode;
    cursor_ = modeCursor(mode);
    rebuildKeyHints();
    shown_ = keyHints_;
}

// Leaves mode_ and the traced paths alone, so the next click starts a new path in the same mode.
// The pointers are nulled after each delete because the destructor calls this again.
void SPEntryTool::reset() {
    stroke_ = 0;
    constraint_ = 0;
    straightClick_ = 0;
    delete path_;
    path_ = nullptr;
    delete pick_;
    pick_ = nullptr;
    newVertex_ = 0;
    entered_.clear();
    arcContinues_ = 0;
    angleConstrained_ = 0;
    // A default SnapKit tests false, which is how activeKit and the Bezier handlers see that no
    // constraint is on.
    constraintKit_ = SnapKit();
    angleKit_ = SnapKit();
}

// Lists the keys for the modes one could switch to, leaving out the current one; in Arc mode the A
// hint is missing. A straight-only engine keeps just the single space. It must run after each
// change of mode_.
void SPEntryTool::rebuildKeyHints() {
    keyHints_ = " ";
    if (straightOnly_) return;
    if (mode_ != Arc) keyHints_ += engineText(kHintA);
    if (mode_ != Bezier) keyHints_ += engineText(kHintB);
    if (mode_ != Freehand) keyHints_ += engineText(kHintF);
    if (mode_ != Circle) keyHints_ += engineText(kHintR);
    if (mode_ != Enhanced) keyHints_ += engineText(kHintU);
    if (qHint_) keyHints_ += "Q ";
    if (mode_ == Bezier) keyHints_ += "Shift F2 Shift+F2";
}

void SPEntryTool::showShown() { statusln(shown_.c_str(), kKeyHintLine); }

// The design window is the parent of the window that receives the events, so snapping and cursors
// work on the parent. Null when the event has no valid window.
PWindowObject* SPEntryTool::eventParent(const PEvent& event) const {
    PWindowObject* w = event.getWindow();
    if (!w || !w->isValidWindow()) return nullptr;
    return w->getParent();
}

void SPEntryTool::setModeCursor(const PEvent& event) {
    if (PWindowObject* parent = eventParent(event)) PCursor(cursor_).set(parent);
}

int SPEntryTool::isAlternateClick(const PEvent& event) const {
    if (PKeyboardEvent(event).isControlKeyDown()) return 1;
    UINT m = event.getMessage();
    return rightClickEntry_ && (m == WM_RBUTTONUP || m == 0x605) ? 1 : 0;
}

// With grid snap on, the grid is laid out from the ruler origin, so moving the rulers moves the
// points that clicks can reach. With snap off, or under a parent that is no DesignWin, the
// workspace point comes back unchanged.
DPoint SPEntryTool::snappedEventPoint(const PEvent& event) {
    DPoint p = workspace_ ? workspace_->getEventPoint(event) : DPoint();
    if (auto* window = dynamic_cast<DesignWin*>(eventParent(event))) {
        if (window->isSnapOn()) {
            GPoint origin = window->getRulerOrigin();
            PSnapToGrid snap(window->getGridStepX(), window->getGridStepY(), DPoint(origin.x, origin.y),
                             window->isSnapToCenter());
            DVector moved;
            snap.snapPoint(p, moved);
            return p;
        }
    }
    return p;
}

// A horizontal or vertical constraint wins over the angle constraint when both kits are set.
SnapKit* SPEntryTool::activeKit() {
    if (constraintKit_) return &constraintKit_;
    if (angleKit_) return &angleKit_;
    return nullptr;
}

DPoint SPEntryTool::bend(const DPoint& p, int movesOrigin) {
    SnapKit* kit = activeKit();
    if (!kit) return p;
    DPoint bent = kit->dragging(p);
    // Moving the origin makes the bent point the start for the next one; callers that only preview
    // a position must pass 0.
    if (movesOrigin) kit->setPO(bent);
    return bent;
}

void SPEntryTool::startAngleConstraint() {
    // Without a path there is no last point to measure from, and a fixed direction already in
    // force is not overridden.
    if (!path_ || constraint_) return;
    if (mode_ != Bezier && mode_ != Straight && mode_ != Enhanced) return;
    angleConstrained_ = 1;
    angleKit_ = SnapKit(lastPoint_, SnapKit::Angle15);
    shown_ = engineText(kAngleText);
    showShown();
}

// Puts the key hints back in place of the angle text. Without a path it changes nothing, since
// reset has already cleared the angle state.
void SPEntryTool::stopAngleConstraint() {
    if (!path_) return;
    angleConstrained_ = 0;
    angleKit_ = SnapKit();
    shown_ = keyHints_;
    showShown();
}

// Handles both real modes and the requests Finish and Close, which leave the drawing mode as it
// is. A constraint of either kind refuses them all, requests included. Leaving a mode is settled
// before the new one is entered.
int SPEntryTool::setMode(int mode, PEvent& event, int& finish) {
    if (mode == mode_ || constraint_ || angleConstrained_) return 1;
    // A half-entered arc or circle would be lost, so the switch is refused: with one point entered
    // the user is told that two are needed, otherwise that one is.
    if ((mode_ == Arc || mode_ == Circle) && !entered_.empty()) {
        if (console_) {
            if (entered_.size() == 1)
                console_->reportArcNeedsTwoPoints();
            else
                console_->reportArcNeedsOnePoint();
        }
        return 1;
    }
    if (mode_ == Freehand) {
        // The raw samples must become curve pieces before the mode changes, since the next mode
        // continues from the path.
        fitFreehandSamples();
        if (workspace_) workspace_->refreshWindow(event);
    } else if (mode_ == Enhanced) {
        if (workspace_) workspace_->refreshWindow(event);
    }
    int next = mode;
    switch (mode) {
    case Bezier:
    case Straight:
    case Arc:
    case Freehand: cursor_ = modeCursor(mode); break;
    case Circle:
        // A circle cannot continue an open path, so the path entered so far is finished first.
        if (path_) finish = 1;
        cursor_ = modeCursor(Circle);
        break;
    case Finish:
        if (path_) finish = 1;
        next = mode_;
        break;
    case Close: {
        next = mode_;
        if (!path_) break;
        std::unique_ptr<GDevice> device(workspace_ ? workspace_->createXorDevice(event) : nullptr);
        if (!device) return 1;
        // The closing vertices are smoothed while the path is still open; if that fails, the path
        // stays open and the request is refused.
        if (mode_ == Enhanced && smoothClosingVertices() != 0) return 1;
        path_->setClosed(1);
        finish = 1;
        break;
    }
    case Enhanced:
        if (path_ && enhancedClicks_ == 0) noRubberBand_ = 1;
        cursor_ = modeCursor(Enhanced);
        break;
    default: return 1;
    }
    setModeCursor(event);
    // previousMode_ must be taken before mode_ is overwritten. After Finish or Close both end up
    // equal, because next was set to the current mode.
    previousMode_ = mode_;
    mode_ = straightOnly_ ? Straight : next;
    if (straightOnly_) cursor_ = modeCursor(Straight);
    rebuildKeyHints();
    shown_ = keyHints_;
    showShown();
    return 0;
}

// Takes 1 for horizontal and 2 for vertical; another value removes the constraint and brings the
// key hints back. The kit is anchored at lastPoint_, so the next point is bent relative to the
// last vertex.
int SPEntryTool::setConstraint(int constraint, PEvent& event) {
    (void)event;
    constraintKit_ = SnapKit();
    if (!path_ || stroke_ || (mode_ != Bezier && mode_ != Straight && mode_ != Enhanced)) return 1;
    // Has to come before the new text is chosen, because stopping the angle constraint writes the
    // key hints into shown_.
    if (angleConstrained_) stopAngleConstraint();
    constraint_ = constraint;
    if (constraint == 1) {
        shown_ = engineText(kForceHorizontal);
        constraintKit_ = SnapKit(lastPoint_, SnapKit::Horizontal);
    } else if (constraint == 2) {
        shown_ = engineText(kForceVertical);
        constraintKit_ = SnapKit(lastPoint_, SnapKit::Vertical);
    } else {
        constraint_ = 0;
        shown_ = keyHints_;
    }
    showShown();
    return 0;
}

void SPEntryTool::setConnectMode(int on) {
    // Normalised to 0 or 1 so that the comparisons below catch real changes only; repeating the
    // same call leaves the status line alone.
    on = on ? 1 : 0;
    if (on && !connectMode_) statusln(engineText(kConnectText).c_str(), kModeLine);
    if (!on && connectMode_) clearStatusLine(kModeLine);
    connectMode_ = on;
    // Otherwise a later click could still see an old target as being shown.
    if (!on) snapTargetShown_ = 0;
}

// Undoes one step per call. Points waiting in entered_ go first, and only when none are left does
// the path lose its last triple. During a stroke it refuses, because the pick works on a vertex of
// the path.
int SPEntryTool::removeLastPoint() {
    if (stroke_) return 1;
    if (!entered_.empty()) {
        entered_.pop_back();
        return 0;
    }
    if (!path_ || path_->numTriples() == 0) return 0;
    if (path_->deleteVertex(path_->numTriples() - 1) != 0) return 1;
    if (path_->numTriples() > 0) {
        // New constraints are anchored at lastPoint_, so it must follow the path back to its new
        // end.
        lastPoint_ = path_->getTriple(path_->numTriples() - 1).vertex;
        angleKit_ = SnapKit();
        if (constraint_) {
            constraint_ = 0;
            constraintKit_ = SnapKit();
            shown_ = keyHints_;
        }
    } else {
        // An empty path is deleted rather than kept: startNewPath records firstPoint_ only when
        // path_ is null.
        reset();
    }
    return 0;
}

void SPEntryTool::reportPosition(const PEvent& event) {
    if (!workspace_) return;
    DPoint p = workspace_->getEventPoint(event);
    // The offset runs from the last press: pressed at (100, 50) with the pointer now at (130, 40),
    // it shows 30 and -10. During a stroke only the position is shown.
    if ((mode_ == Bezier || mode_ == Straight) && path_ && !stroke_)
        workspace_->showPositionAndOffset(event, p.x, p.y, p.x - lastDownPoint_.x, p.y - lastDownPoint_.y);
    else
        workspace_->showPosition(event, p.x, p.y);
}

// Raises finish but never clears it, so the caller passes it in as 0. Key messages answer 1
// although they only serve the Shift handling here.
int SPEntryTool::processEvent(PEvent& event, int& finish) {
    const UINT m = event.getMessage();
    PKeyboardEvent keys(event);
    int shift = keys.isShiftKeyDown();
    // For the Shift key's own messages the message decides, not the reported key state, so the
    // constraint changes with that very event.
    if (m == WM_KEYDOWN && event.getVirtualKey() == VK_SHIFT) shift = 1;
    if (m == WM_KEYUP && event.getVirtualKey() == VK_SHIFT) shift = 0;
    // Without a path the start does nothing and leaves the flag at 0, so it is tried again on
    // later events while Shift is held.
    if (shift && !angleConstrained_ && !noAngleConstraint_)
        startAngleConstraint();
    else if (angleConstrained_ && (!shift || noAngleConstraint_))
        stopAngleConstraint();

    int answer = 1;
    switch (m) {
    case WM_MOUSEMOVE:
    case 0x601:
        reportPosition(event);
        onMouseMove(event, finish);
        break;
    case WM_LBUTTONDOWN:
    case 0x602:
        reportPosition(event);
        onButtonDown(event, finish);
        break;
    case WM_LBUTTONUP:
    case 0x603:
        reportPosition(event);
        onButtonUp(event, finish);
        break;
    case WM_RBUTTONUP:
    case 0x605:
        if (rightClickEntry_) {
            reportPosition(event);
            // In right-click entry the release of the right button acts as the press that places a
            // point.
            onButtonDown(event, finish);
        } else {
            answer = 0;
        }
        break;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR: break;
    default: return 0;
    }
    if (PWindowObject* w = event.getWindow()) {
        if (w->isValidWindow()) {
            // Capture is held only while something is being entered and the window scrolls by
            // itself; in other cases it is given back after each handled event.
            bool entering = (path_ && path_->numTriples() > 0) || !entered_.empty() || keepCapture_;
            if (entering && enginePans(w))
                w->setMouseCapture();
            else
                w->releaseMouseCapture();
        }
    }
    return answer;
}

void SPEntryTool::onButtonDown(PEvent& event, int& finish) {
    auto* window = dynamic_cast<DesignWin*>(eventParent(event));
    if (traceKind_ != NoTrace) {
        // While tracing, a click asks for the backdrop's region, never a point.
        const DPoint at = workspace_ ? workspace_->getEventPoint(event) : DPoint();
        // A repaint is needed only when the trace produced paths.
        if (pointFinite(at) && traceBackdrop(window, at) > 0 && workspace_) workspace_->refreshWindow(event);
        return;
    }
    DPoint p = snappedEventPoint(event);
    // Grid snap has priority: the connect target replaces the clicked point only when the grid is
    // off and a target is currently shown.
    if (!(window && window->isSnapOn()) && connectMode_ && snapTargetShown_) p = snapTarget_;
    if (!pointFinite(p)) return;
    switch (mode_) {
    case Bezier: bezierButtonDown(event, p); break;
    case Straight: straightButtonDown(event, p); break;
    case Arc: arcOrCircleClick(event, p, 0, finish); break;
    case Circle: arcOrCircleClick(event, p, 1, finish); break;
    // The press opens the stroke without storing a point; the release closes it by clearing the
    // flag.
    case Freehand: stroke_ = 1; break;
    case Enhanced: enhancedButtonDown(event, p); break;
    default: break;
    }
}

void SPEntryTool::onMouseMove(PEvent& event, int& finish) {
    (void)finish;
    showShown();
    // While a connect target is shown, its own cursor must not be replaced by the mode cursor.
    if (!snapTargetShown_) setModeCursor(event);
    switch (mode_) {
    case Bezier: bezierMouseMove(event); break;
    case Freehand: freehandMouseMove(event); break;
    case Enhanced: enhancedMouseMove(event); break;
    default: break;
    }
}

void SPEntryTool::onButtonUp(PEvent& event, int& finish) {
    showShown();
    switch (mode_) {
    case Bezier: bezierButtonUp(event, finish); break;
    case Straight: straightButtonUp(event, finish); break;
    case Freehand: stroke_ = 0; break;
    default: break;
    }
}

// Answers 1 when a path is ready, whether new or already there, and 0 only when memory runs out.
// firstPoint_ is therefore set once per path.
int SPEntryTool::startNewPath(const DPoint& point) {
    if (path_) return 1;
    path_ = new (std::nothrow) SimplePath;
    if (!path_) {
        if (console_) console_->reportOutOfMemory();
        return 0;
    }
    firstPoint_ = point;
    return 1;
}

// Looks for a vertex in the path being entered first, then in the window's segments, and stops at
// the first hit rather than the nearest. The caller stores the answer in snapTargetShown_.
int SPEntryTool::snapToNearbyVertex(const DPoint& point, PWindowObject* window, double tolerance) {
    if (!pointFinite(point)) return 0;
    int found = 0;
    // Holds on to the current target while it is in reach: with a target at (100, 100) and
    // tolerance 5, a pointer at (103, 104) is exactly 5 away and keeps it.
    if (snapTargetShown_ && std::hypot(point.x - snapTarget_.x, point.y - snapTarget_.y) <= tolerance) return 1;
    int vertex = 0;
    SimplePathTriplePart part = SPT_Vertex;
    if (path_ && path_->pickVertex(point, tolerance, vertex, part) == 0) {
        snapTarget_ = path_->getTriple(vertex).vertex;
        found = 1;
    }
    auto* dozwin = dynamic_cast<DozWin*>(window);
    GenericSegDesign* design = dozwin ? dozwin->getGenericSegDesign() : nullptr;
    for (int i = 0; !found && design && i < design->numSegs(); ++i) {
        auto* seg = dynamic_cast<PathSeg*>(design->segment(i));
        if (!seg) continue;
        SimplePath* hit = nullptr;
        int v = 0;
        PHashablePointer<StitchClientBase> client;
        // A hit that comes with a client is passed over, so only vertices picked without one can
        // be targets.
        if (seg->pickSimplePathVertex(point, tolerance, hit, v, part, client) != 0 || !hit || client.get()) continue;
        DPoint at = hit->getTriple(v).vertex;
        if (!pointFinite(at)) continue;
        snapTarget_ = at;
        found = 1;
    }
    if (!found) return 0;
    // snapTargetShown_ still holds the previous answer here, so the cursor is set only when a
    // target first appears.
    if (!snapTargetShown_ && window) PCursor("CLOSE").set(window);
    return 1;
}

CreateSimplePathCommand* SPEntryTool::createPathCommand(PWindowObject* window) {
    // Traced paths go first, one command each.
    while (!traced_.empty()) {
        std::vector<SimplePathLocationTriple> triples;
        traced_.front()->getLocationTripleList(triples);
        const int closed = traced_.front()->isClosedSimplePath();
        auto* command = new (std::nothrow) CreateSimplePathCommand(window, console_, triples, closed);
        if (!command || !command->getSimplePath()) {
            delete command;
            if (console_) console_->reportOutOfMemory();
            return nullptr;
        }
        // Removed only once its command exists; after a failure the traced path is still first in
        // line for another try.
        traced_.erase(traced_.begin());
        return command;
    }
    if (!path_) return nullptr;
    std::vector<SimplePathLocationTriple> triples;
    path_->getLocationTripleList(triples);
    auto* command = new (std::nothrow) CreateSimplePathCommand(window, console_, triples, path_->isClosedSimplePath());
    // A command that cannot be made keeps the path, so nothing entered is lost.
    if (!command || !command->getSimplePath()) {
        delete command;
        if (console_) console_->reportOutOfMemory();
        return nullptr;
    }
    // The triples were copied out above, so the path can be freed now.
    reset();
    return command;
}

// An open path also answers 0, so a caller must look at the list to tell it from no path.
int SPEntryTool::getLocationTriples(std::vector<SimplePathLocationTriple>& list) const {
    if (!path_ || path_->numTriples() == 0) return 0;
    path_->getLocationTripleList(list);
    return path_->isClosedSimplePath();
}

int SPEntryTool::isOnPath(const DPoint& point, double tolerance) const {
    SimplePathPosition pos;
    // The pick functions answer 0 for a hit, which is turned into 1 here.
    return path_ && path_->pickPosition(point, tolerance, pos) == 0 ? 1 : 0;
}

int SPEntryTool::isOnVertex(const DPoint& point, double tolerance) const {
    int vertex = 0;
    SimplePathTriplePart part = SPT_Vertex;
    return path_ && path_->pickVertex(point, tolerance, vertex, part) == 0 ? 1 : 0;
}
