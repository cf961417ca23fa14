/*
 * Lets the user reshape the selection as an envelope, replacing parts of the outline selection
 * tool's behaviour. Activation swaps the window's plain selection for an envelope one holding the
 * same segments, and deactivation swaps it back. In between, processEvent sends each pointer event
 * to the handler for state_; when idle, the hover methods hit-test the box, set the cursor and, on
 * a left press, store the anchor and enter a drag state. hitToken_, sideIndex_, preview_ and the
 * sizes measured at the press carry over from the hover methods to processSideDrag.
 */
#include "seltools/PEnvelopeTool.h"
#include "corrith/corrith.h"
#include "corvane/PCommand.h"
#include "designwin/ActiveToolApp.h"
#include "designwin/PSnapToGrid.h"
#include "editcmds/BoxCmds.h"
#include "fosmere/PSelection.h"
#include "kestrow/PInputEvent.h"
#include "kestrow/PStringResManager.h"
#include "ostrane/ostrane.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/DozWinGC.h"
#include <cmath>

namespace {
constexpr UINT kEnvMoved = 0x601, kEnvLeftDown = 0x602, kEnvLeftUp = 0x603, kEnvRightDown = 0x604, kEnvRightUp = 0x605;
constexpr int kEnvSegmentNumberText = 1015, kEnvInsertModeText = 1044;
constexpr int kEnvNoEntryCursor = 32648, kEnvWaitCursor = 32514;
constexpr double kEnvSideTolerance = 0.02, kEnvLeast = 0.0001;

DPoint envelopePoint(const PEvent& e) {
    // A locator event brings its own point; other events fall back to their plain location.
    if (auto* l = dynamic_cast<const PLocatorEvent*>(&e)) return l->getPoint();
    return DPoint(e.getLocation().x, e.getLocation().y);
}

// The active outline window that is not busy; null otherwise.
DozWin* activeEnvelopeWindow() {
    auto* window = dynamic_cast<DozWin*>(getActiveDesignChild());
    return window && !window->isCommandBusy() ? window : nullptr;
}
}  // namespace

int PEnvelopeTool::prepareReleaseMenu(DozWin* window) { return window ? window->prepareEnvelopeMenu() : 0; }

int PEnvelopeTool::beforeActivation() {
    PAppInterface* app = getApplication();
    if (!app || !app->getMainWindow()) return 0;
    DozWin* window = activeEnvelopeWindow();
    if (!window) return 1;
    // An envelope selection holds the same segments as the plain one, so it
    // is swapped in rather than compared with it.
    if (PSelection* plain = window->getSelection(0)) window->replaceSelection(new PSelection(plain->getSegments(), 1));
    window->refreshSettingsRibbon(0);
    window->setStitchClientMarkerMode(2);
    window->redrawSelectionBox(1);
    return 1;
}

void PEnvelopeTool::afterActivation() {
    PAppInterface* app = getApplication();
    if (!app || !app->getMainWindow()) return;
    DozWin* window = activeEnvelopeWindow();
    if (!window) return;
    if (PSelection* envelope = window->getEnvelopeSelection())
        window->replaceSelection(new PSelection(envelope->getSegments(), 0));
    window->refreshSettingsRibbon(0);
    window->setStitchClientMarkerMode(0);
    window->redrawSelectionBox(1);
}

BeadArray PEnvelopeTool::getBeadTypes(DozWin*) { return BeadArray(); }

// Null for a plain selection makes the hover and drag methods here do nothing until
// beforeActivation has swapped it.
PSelection* PEnvelopeTool::getSelection(DozWin* window) { return window ? window->getEnvelopeSelection() : nullptr; }

int PEnvelopeTool::canTransform(PSelection* selection) {
    if (!selection || selection->getNumSegments() == 0) return 0;
    // One stitch segment, or a null entry, blocks the whole selection, not just that segment.
    for (GenericSegment* s : selection->getSegments())
        if (!s || s->isStitchSeg()) return 0;
    return 1;
}

void PEnvelopeTool::getBridgeFlags(PBoxForm* box, int& first, int& second) {
    first = second = 0;
    if (box) box->getBridgeFlags(first, second);
}

int PEnvelopeTool::hitBeadPoint(DozWin*, PSelection*, const DPoint&, double, int) {
    // Clears the hit point, so none from an earlier test is left behind.
    hitPoint_ = 0;
    return 0;
}

int PEnvelopeTool::processEvent(PEvent& e, int& produce) {
    PWindowObject* w = e.getWindow();
    if (!w || !w->isValidWindow()) return 0;
    switch (e.getMessage()) {
    // The busy flag follows the left button alone, before the state is looked at, whatever the
    // handler then does.
    case kEnvLeftDown: setToolBusy(1); break;
    case kEnvLeftUp: setToolBusy(0); break;
    case kEnvMoved:
    case kEnvRightDown:
    case kEnvRightUp: break;
    // Other messages return before produce is written, so the caller's value stays as it was.
    default: return 0;
    }
    produce = 0;
    // A command left from the previous event is dropped here, so whatever is pending afterwards
    // came from this one.
    pendingCommand_.reset();
    // Every gesture the idle handling can start ends in its own handler,
    // the embedded objects' included.
    switch (state_) {
    case kCornerDrag: return processCornerDrag(e, produce);
    case kSideDrag: return processSideDrag(e, produce);
    case kMove: return processMove(e, produce);
    case kRubberBand: return processRubberBand(e, produce);
    case kObjectMove: return processObjectMove(e, produce);
    case kObjectResize: return processObjectResize(e, produce);
    // The event after a double press is swallowed and only brings the tool back to idle.
    case kDoublePress: state_ = kIdle; return 1;
    default: return processIdleEvent(e, produce);
    }
}

void PEnvelopeTool::hoverSelection(PEvent& e, GenericSegment* segment, DozWin* window, const DPoint& point, double,
                                   double, double handleTolerance, GDevice& device) {
    if (!segment || !window) return;
    statusln(segment->getSegmentName().c_str(), 2);
    if (window->isInsertingInside()) statusln(getStringResManager()->get(kEnvInsertModeText).c_str(), 0);
    PSelection* selection = getSelection(window);
    PHandle<PBoxForm> box = selection ? selection->getHandles() : PHandle<PBoxForm>();
    if (!box) return;
    // The number shown counts from 1: a single selected segment with index 0 reads 1. With several
    // segments the field is cleared, so no old number stays.
    if (selection->getNumSegments() == 1)
        statusln((getStringResManager()->get(kEnvSegmentNumberText) +
                  PString::fromInt(selection->getSegment(0)->getIndex() + 1))
                     .c_str(),
                 1);
    else
        statusln("", 1);
    // Hidden handles cannot be grabbed, so the pointer counts as outside even when it is within
    // the box.
    if (!window->areHandlesVisible()) {
        hoverOutside(e, window, point, device);
        return;
    }
    hitToken_ = box->hit(point.x, point.y, handleTolerance);
    const int kind = hitToken_.isHit();
    if (kind == 3 || kind == 2) {
        hoverCornerHandle(e, window);
        return;
    }
    if (kind == 1) {
        // The second test replaces the token with one for the side and fills sideIndex_, which
        // processSideDrag needs for its signs. If no side is near enough, nothing happens.
        hitToken_ = box->hitSide(point, kEnvSideTolerance, sideIndex_);
        if (hitToken_.isHit()) hoverSideHandle(e, window, point);
        return;
    }
    if (kind != 0) return;
    int first = 0, second = 0;
    box->getBridgeFlags(first, second);
    // Without a handle hit, the side itself can still be dragged, but only if one of the bridge
    // flags is set. Otherwise the point is judged merely as inside or outside the box.
    hitToken_ = box->hitSide(point, kEnvSideTolerance, sideIndex_);
    if ((first || second) && hitToken_.isHit() == 1)
        hoverSideHandle(e, window, point);
    else if (box->inside(point))
        hoverInsideBox(e, window, segment, point, device);
    else
        hoverOutside(e, window, point, device);
}

void PEnvelopeTool::hoverCornerHandle(PEvent& e, DozWin* window) {
    PSelection* selection = getSelection(window);
    if (!selection) return;
    if (!canTransform(selection)) {
        PCursor(MAKEINTRESOURCE(kEnvNoEntryCursor)).set(window);
        return;
    }
    PHandle<PBoxForm> box = selection->getHandles();
    if (!box) return;
    kind2Cursor_.set(window);
    int corner = 0;
    box->getHandleOnAxis(hitToken_, 0, corner);
    // The last argument is true only for a left press; a plain move passes false.
    grabCornerHandle(window, *box, corner, e.getMessage() == kEnvLeftDown);
}

void PEnvelopeTool::hoverSideHandle(PEvent& e, DozWin* window, const DPoint& point) {
    PSelection* selection = window ? getSelection(window) : nullptr;
    if (!selection) return;
    if (!canTransform(selection)) {
        PCursor(MAKEINTRESOURCE(kEnvNoEntryCursor)).set(window);
        return;
    }
    kind2Cursor_.set(window);
    // Current point and anchor start out equal. On release their distance tells a real drag from a
    // mere click.
    sidePoint_.moveabs(point);
    dragAnchor_ = point;
    PHandle<PBoxForm> box = selection->getHandles();
    if (box) {
        // Width is the distance between corners 3 and 2, height that between corners 1 and 3.
        // Taken again on each hover, so at the press they are up to date.
        widthAtPress_ = currentWidth_ = box->getCornerHandle(3).distance(box->getCornerHandle(2));
        heightAtPress_ = currentHeight_ = box->getCornerHandle(1).distance(box->getCornerHandle(3));
    }
    if (e.getMessage() == kEnvLeftDown) {
        state_ = kSideDrag;
        // The drag bends this copy; the selection's own box stays unchanged until a command is
        // made.
        if (box) preview_ = std::make_unique<PBoxForm>(*box);
        hideCursorOnce(window);
    }
}

void PEnvelopeTool::hoverInsideBox(PEvent& e, DozWin* window, GenericSegment*, const DPoint& point, GDevice& device) {
    if (!window) return;
    PSelection* selection = getSelection(window);
    if (!selection || !canTransform(selection)) {
        PCursor(MAKEINTRESOURCE(kEnvNoEntryCursor)).set(window);
        return;
    }
    handCursor_.set(window);
    // The same point is stored as press and last point, so the move starts with no offset.
    if (e.getMessage() == kEnvLeftDown && window->getCanvas()) {
        previewShown_ = 0;
        state_ = kMove;
        movePressPoint_ = moveLastPoint_ = point;
    } else if (e.getMessage() == kEnvRightUp) {
        hoverOutside(e, window, point, device);
    }
}

int PEnvelopeTool::processSideDrag(PEvent& e, int& produce) {
    if (!hitToken_.isHit()) return 0;
    PWindowObject* w = e.getWindow();
    auto* window = w ? dynamic_cast<DozWin*>(w->getParent()) : nullptr;
    if (!window) return 0;
    const DPoint p = snapped(window, envelopePoint(e));
    if (e.getMessage() != kEnvLeftUp) {
        // Capture keeps moves and the release coming when the pointer leaves the window during the
        // drag.
        w->setMouseCapture();
        hideCursorOnce(window);
    }
    if (e.getMessage() == kEnvLeftUp) {
        eraseBoxPreview(window);
        showCursorAgain(window);
        PCursor(MAKEINTRESOURCE(kEnvWaitCursor)).set(window);
        // The command runs from the anchor to the last point handled by a move; the release's own
        // position is not used. A click without a move has distance 0 and makes no command.
        if (sidePoint_.distance(dragAnchor_) > kEnvLeast) {
            PSelection* selection = getSelection(window);
            PHandle<PBoxForm> box = selection ? selection->getHandles() : PHandle<PBoxForm>();
            if (!box) return 0;
            if (box->getSideHit(hitToken_)) setCommand(new PMoveSideCmd(window, hitToken_, sidePoint_, dragAnchor_));
            dragAnchor_ = DPoint();
            produce = 1;
        }
        endGesture(e, window);
        return 1;
    }
    if (p == sidePoint_) return 1;
    if (!getSelection(window) || !preview_) return 0;
    DozWinGC gc(window);
    // The old preview must be XORed away before the side moves, since only the identical shape
    // erases itself. The first move has none to erase.
    if (boxPreviewShown_) xorBox(gc, *preview_);
    double dx = 0, dy = 0;
    if (PBaseXForm* side = preview_->getSideHit(hitToken_)) {
        dx = p.x - sidePoint_.x;
        dy = p.y - sidePoint_.y;
        side->relmove(dx, dy);
    }
    sidePoint_.moveabs(p);
    // The mid handles are reset after the side has moved and before the new shape is drawn.
    preview_->resetMidHandles();
    xorBox(gc, *preview_);
    boxPreviewShown_ = 1;
    // Sides 0 and 3 grow the box against the axis, so their offset is negated for the size.
    // Dragging side 0 by dx = -10 from a width of 100 gives 110 and a scale of 1.1.
    if (sideIndex_ == 0) dx = -dx;
    if (sideIndex_ == 3) dy = -dy;
    currentWidth_ += dx;
    currentHeight_ += dy;
    // A box with practically no width or height at the press reports scale 1 instead of dividing
    // by zero.
    const double sx = std::fabs(widthAtPress_) < 1e-9 ? 1 : currentWidth_ / widthAtPress_;
    const double sy = std::fabs(heightAtPress_) < 1e-9 ? 1 : currentHeight_ / heightAtPress_;
    showResizeStatus(window, currentWidth_, currentHeight_, sx, sy);
    return 1;
}
