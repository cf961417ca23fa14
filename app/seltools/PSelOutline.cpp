/*
 * Drives selecting, moving and reshaping with the mouse in the outline window as a state machine:
 * processEvent sorts the message, then passes it to the handler for state_. An idle event tests
 * what lies under the pointer, from vertices and beads through the box handles to embedded
 * objects, and a left press there picks the state for the drag that follows. The hover tests leave
 * their findings in shared members such as hitToken_, dragAnchor_ and hitSegment_, which the press
 * relies on within the same event. A command waits in pendingCommand_ until makeCommand fetches
 * it; the next event discards it.
 */
#include "seltools/PSelOutline.h"
#include "corrith/corrith.h"
#include "corvane/PCommand.h"
#include "corvane/PCommandSessionFactory.h"
#include "corvane/PPickSessionFactory.h"
#include "corvane/PToolWin.h"
#include "corvane/Seg2PickInput.h"
#include "corvane/Seg2PickSession.h"
#include "corvane/StitchClientBaseCommandSession.h"
#include "corvane/StitchClientBasePickSession.h"
#include "corvane/UpdateMsg.h"
#include "designwin/ActiveToolApp.h"
#include "designwin/PBoxTool.h"
#include "designwin/POleWin.h"
#include "designwin/PSite.h"
#include "editcmds/BoxCmds.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "kestrow/PInputEvent.h"
#include "kestrow/PStringResManager.h"
#include "ostrane/ostrane.h"
#include "outlinewin/DesignWinStitchClientEvent.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/DozWinGC.h"
#include "outlinewin/PPicker.h"
#include "win32/windows.h"
#include <memory>

namespace {
constexpr UINT kSelOutlineMoved = 0x601, kSelOutlineLeftDown = 0x602, kSelOutlineLeftUp = 0x603,
               kSelOutlineRightDown = 0x604, kSelOutlineRightUp = 0x605;
// These equal the Windows messages WM_KEYDOWN and WM_TIMER.
constexpr UINT kSelOutlineKeyDown = 0x100, kTimer = 0x113;
constexpr int kKeyH = 0x48, kKeyTab = 9;
constexpr int kSegmentNumberText = 1015, kInsertModeText = 1044;
constexpr int kSettingsCommand = 1007, kPowerEditCommand = 1002;
// Pick tolerances in pixels.
constexpr int kPickPixels = 6, kShiftPickPixels = 15, kBeadPixels = 10, kSelOutlineHandlePixels = 8;
// Goes to hitSide as it stands, unlike the pixel tolerances above, which processIdleEvent first
// converts to design units.
constexpr double kSideTolerance = 0.02;
// Ids of the standard Windows cursors, loaded through MAKEINTRESOURCE.
constexpr int kNoEntryCursor = 32648, kNwSeCursor = 32642, kNeSwCursor = 32643, kWeCursor = 32644, kNsCursor = 32645;

// The pointer of a canvas event in design units.
DPoint selOutlinePoint(const PEvent& e) {
    if (auto* l = dynamic_cast<const PLocatorEvent*>(&e)) return l->getPoint();
    return DPoint(e.getLocation().x, e.getLocation().y);
}

// Events without a locator report time 0, so only locator events give the double press tests a
// usable time.
unsigned selOutlineEventTime(const PEvent& e) {
    if (auto* l = dynamic_cast<const PLocatorEvent*>(&e)) return l->getTime();
    return 0;
}

int selOutlineShift(const PEvent& e) { return PKeyboardEvent(e).isShiftKeyDown(); }
int selOutlineCtrl(const PEvent& e) { return PKeyboardEvent(e).isControlKeyDown(); }

// Null without a console application; callers choose their own default for that case.
PProfileDesignContext* selOutlineDesignContext() {
    IConsoleApp* console = getConsoleApp();
    return console ? console->getDesignContext() : nullptr;
}

// The segments a click or rubber band may pick: visible, unlocked.
PList<GenericSegment*> pickableSegments(DozWin& window) {
    PList<GenericSegment*> out;
    PDesign* design = window.designAsPDesign();
    // Without a design the list stays empty, so a press then counts as a press on empty ground.
    if (!design) return out;
    for (int i = 0; i < design->numSegs(); ++i)
        if (GenericSegment* s = design->segment(i); s && !design->getFilterMap().isHidden(s) && !s->isLocked())
            out.add(s);
    return out;
}

POleWin* selOutlineCanvas(DozWin& window) { return dynamic_cast<POleWin*>(window.getCanvas()); }
}  // namespace

PSelOutline::PSelOutline()
    : doubleClickTime_(GetDoubleClickTime()), handCursor_("HAND"), kind2Cursor_("HANDLE_D"), pointCursor_("POINT_D") {}

PSelOutline::~PSelOutline() = default;

// Hands ownership to the caller; a second call for the same event returns null.
PCommand* PSelOutline::makeCommand(PEvent&) { return pendingCommand_.release(); }

void PSelOutline::setCommand(PCommand* command) { pendingCommand_.reset(command); }

// The event comes from the canvas, whose parent is the outline window; an event without a window
// falls back to the active child. The result is null while that window is busy with a command, so
// callers must test it, and most of the work here stops at that point.
DozWin* PSelOutline::eventWindow(PEvent& e) const {
    PWindowObject* w = e.getWindow();
    PWindowObject* parent = w ? w->getParent() : getActiveDesignChild();
    auto* window = dynamic_cast<DozWin*>(parent);
    if (!window || window->isCommandBusy()) return nullptr;
    return window;
}

// cursorHidden_ pairs each hide with one show, so calling this again during a drag doesn't hide
// the cursor twice.
void PSelOutline::hideCursorOnce(DozWin* window) {
    if (cursorHidden_ || !window) return;
    window->hideCursor();
    cursorHidden_ = 1;
}

void PSelOutline::showCursorAgain(DozWin* window) {
    if (!cursorHidden_ || !window) return;
    window->showCursor();
    cursorHidden_ = 0;
}

void PSelOutline::setActiveWindow(PWindowObject* w) { PTool::setActiveWindow(w); }

BeadArray PSelOutline::getBeadTypes(DozWin* window) {
    BeadArray beads = BeadArray::all(1);
    beads.set(10, 0);
    PAppInterface* app = window ? window->getApp() : nullptr;
    // The window's own application comes first. If that is no console application, console stays
    // null and the alternate-tool test is skipped, leaving kinds 2, 3 and 11 on.
    IConsoleApp* console = app ? dynamic_cast<IConsoleApp*>(app) : getConsoleApp();
    PProfileWorkstationContext* ws = console ? console->getWorkstationContext() : nullptr;
    if (ws && ws->isUseAlternateAngleLinesTool())
        for (int k : {2, 3, 11}) beads.set(k, 0);
    return beads;
}

// Only the length comes from getBeadTypes, since the loop overwrites each entry: kinds 6 and 10
// take the default of a new BeadArray and the others become 1. Callers that hit-test displayed
// beads combine this with the window's bead display.
BeadArray PSelOutline::getEditableBeadTypes(DozWin* window) {
    BeadArray beads = getBeadTypes(window);
    const BeadArray fresh;
    for (int k = 0; k < beads.length(); ++k) beads.set(k, k == 6 || k == 10 ? fresh[k] : 1);
    return beads;
}

void PSelOutline::notifyScaleChanged() { scaleChanged_ = 1; }

PSelection* PSelOutline::getSelection(DozWin* window) { return window ? window->getSelection(0) : nullptr; }

int PSelOutline::canTransform(PSelection* selection) { return selection ? 1 : 0; }

void PSelOutline::getBridgeFlags(PBoxForm*, int& first, int& second) { first = second = 0; }

int PSelOutline::openSegmentSettings() {
    // Reset first, so the double press is used up even when there is no main window to post to.
    state_ = kIdle;
    PAppInterface* app = getApplication();
    PWindowObject* main = app ? app->getMainWindow() : nullptr;
    if (!main) return 0;
    main->postCommandEvent(kSettingsCommand);
    return 1;
}

// Only a vertex or bead drag with a live session yields a command. Whether it regenerates stitches
// follows the design profile's setting for that kind of edit, and is 0 without a profile.
PCommand* PSelOutline::createPickCommand(PEvent& e) {
    if (!pickSession_ || (state_ != kVertexDrag && state_ != kBeadDrag)) return nullptr;
    DozWin* window = eventWindow(e);
    if (!window) return nullptr;
    PProfileDesignContext* design = selOutlineDesignContext();
    const int generate = !design               ? 0
                         : state_ == kBeadDrag ? design->getGenerateOnBeadEdit()
                                               : design->getGenerateOnNodeEdit();
    return pickSession_->createCommand(*window, generate);
}

void PSelOutline::killPressTimer(DozWin* window) {
    // The timer belongs to the canvas's HWND, so it has to be killed through the same handle that
    // hoverInsideBox gave to SetTimer.
    if (window && window->getCanvas()) KillTimer(window->getCanvas()->getHWND(), kClickTimer);
}

// ---- activation ----

int PSelOutline::beforeActivation() {
    PAppInterface* app = getApplication();
    if (!app || !app->getMainWindow()) return 0;
    auto* window = dynamic_cast<DozWin*>(getActiveDesignChild());
    if (!window || window->isCommandBusy()) return 1;
    // The saved selection is restored only if the window has none now and the saved one holds
    // segments. The window receives a copy, so the saved object itself is not handed over.
    const PSelection* saved = window->getSavedSelection();
    if (!window->getSelection(0) && saved && saved->getNumSegments() > 0)
        window->setSelection(new PSelection(*saved), 1);
    window->refreshSettingsRibbon(0);
    window->setStitchClientMarkerMode(2);
    window->redrawSelectionBox(1);
    return 1;
}

void PSelOutline::afterActivation() {
    auto* window = dynamic_cast<DozWin*>(getActiveDesignChild());
    if (!window || window->isCommandBusy()) return;
    window->setStitchClientMarkerMode(0);
    window->redrawSelectionBox(1);
}

// ---- routing ----

int PSelOutline::processEvent(PEvent& e, int& produce) {
    produce = 0;
    // Drops a command that was not fetched after the previous event, so an old edit can't be
    // delivered for this one.
    pendingCommand_.reset();
    PWindowObject* w = e.getWindow();
    if (!w || !w->isValidWindow()) return 0;
    switch (e.getMessage()) {
    case kSelOutlineLeftDown: setToolBusy(1); break;
    case kSelOutlineLeftUp: setToolBusy(0); break;
    case kSelOutlineMoved:
    case kSelOutlineRightUp: break;
    case kSelOutlineRightDown:
        // Only an idle right press may open the object menu. If handleRightPress declines, the
        // press goes on to the state handler like other mouse messages.
        if (state_ == kIdle && handleRightPress(e, produce)) return 1;
        break;
    // H and Tab go on to the state handler below even when they found nothing to act on; other
    // keys return 0 here whatever the state.
    case kSelOutlineKeyDown: {
        const int key = e.getVirtualKey();
        DozWin* window = eventWindow(e);
        // GetKeyState returns a negative value while the key is down, so >= 0 means Alt is up. H
        // counts only without Shift, Ctrl and Alt.
        if (key == kKeyH && !selOutlineShift(e) && !selOutlineCtrl(e) && GetKeyState(VK_MENU) >= 0) {
            PSelection* selection = window ? window->getSelection(0) : nullptr;
            PCommandLog* log = window ? window->getCommandLog() : nullptr;
            if (selection && log) {
                // The command gets a selection of just the path segments, so other segments in a
                // mixed selection are left out and the window's selection is not touched. With no
                // path segment, nothing is logged.
                PList<GenericSegment*> paths;
                for (GenericSegment* s : selection->getSegments())
                    if (s && s->isPathSeg()) paths.add(s);
                if (!paths.isEmpty()) {
                    PSelection only(paths, 0);
                    PCommand* close = new PCloseShapeCmd(window, &only);
                    log->add(close);
                }
            }
        } else if (key == kKeyTab) {
            PSelection* selection = window ? window->getSelection(0) : nullptr;
            // Stepping to the next path needs exactly one selected segment; the isPathSeg test is
            // also what makes the static_cast below valid.
            if (selection && selection->getNumSegments() == 1 && selection->getSegment(0)->isPathSeg()) {
                static_cast<PathSeg*>(selection->getSegment(0))->incrementActivePath();
                window->redrawSelectionBox(1);
            }
        } else {
            return 0;
        }
        break;
    }
    case kTimer: {
        // Other timers on the canvas are left to their owners.
        if (e.getWParam() != kClickTimer) return 0;
        DozWin* window = eventWindow(e);
        // Returning before the kill leaves the timer running, so a busy window gets another try at
        // the next tick.
        if (!window) return 0;
        // A Windows timer repeats until killed; this makes it fire once per press.
        killPressTimer(window);
        // A click held still, with no second press: power move takes over.
        if (state_ == kIdle && window->getSelection(0)) {
            showCursorAgain(window);
            produce = 1;
            PEvent command(window, WM_COMMAND, kPowerEditCommand, 0);
            window->processCommandEvent(command);
        }
        return 1;
    }
    default: return 0;
    }
    // kIdle and kDoublePress have no case of their own and both reach processIdleEvent, which
    // tells them apart.
    switch (state_) {
    case kCornerDrag: return processCornerDrag(e, produce);
    case kSideDrag: return processSideDrag(e, produce);
    case kMove: return processMove(e, produce);
    case kVertexDrag:
    case kBeadDrag: return processPickDrag(e, produce);
    case kRubberBand: return processRubberBand(e, produce);
    case kObjectMove: return processObjectMove(e, produce);
    case kObjectResize: return processObjectResize(e, produce);
    default: return processIdleEvent(e, produce);
    }
}

// Clearing the shown flags records that no preview is left on screen. An XOR preview is erased by
// drawing it again, so a stale flag would make the next erase draw a ghost instead. An active pick
// preview is then drawn afresh, and a rubber band paints itself.
int PSelOutline::paintEvent(GContext& gc) {
    // The paint covered every preview.
    previewShown_ = 0;
    boxPreviewShown_ = 0;
    if ((state_ == kVertexDrag || state_ == kBeadDrag) && pickSession_ && hitPoint_) {
        PWindowObject* w = gc.getWindow();
        if (w && dynamic_cast<DozWin*>(w->getParent())) pickSession_->xorDraw(gc);
    }
    if (rubberBand_) return rubberBand_->paintEvent(gc);
    return 1;
}

// Returns 0 unless a move is under way. The window is restored only if an outline window is
// active, but the preview, the saved image and the state are cleared either way, so the tool can't
// stay stuck in kMove.
int PSelOutline::cancelMove() {
    if (state_ != kMove) return 0;
    if (auto* window = dynamic_cast<DozWin*>(getActiveDesignChild())) {
        showCursorAgain(window);
        cursorHidden_ = 0;
        PCursor().set(window);
        if (PWindowObject* canvas = window->getCanvas()) canvas->releaseMouseCapture();
        window->repaint(1);
    }
    preview_.reset();
    moveImage_.clear();
    state_ = kIdle;
    return 1;
}

// ---- idle: hover, presses and clicks ----

int PSelOutline::processIdleEvent(PEvent& e, int& produce) {
    DozWin* window = eventWindow(e);
    if (!window) return 0;
    DozWinGC gc(window);
    const DPoint point = selOutlinePoint(e);
    // Shift widens the reach from 6 to 15 pixels. Converting pixels to design units keeps the
    // reach the same on screen at each zoom.
    const double t6 = gc.lengthDeviceToLogical(selOutlineShift(e) ? kShiftPickPixels : kPickPixels);
    const double t10 = gc.lengthDeviceToLogical(kBeadPixels), t8 = gc.lengthDeviceToLogical(kSelOutlineHandlePixels);
    PSelection* selection = getSelection(window);
    if (selection && selection->getNumSegments() > 0) {
        GenericSegment* first = selection->getSegment(0);
        // A locked first segment switches off dots, beads and handles for the whole selection; a
        // left press then goes straight to pressOnSegments.
        if (first && !first->isLocked()) hoverSelection(e, first, window, point, t6, t10, t8, gc);
    } else {
        hoverEmbeddedObject(e, window, point, t8);
    }
    if (e.getMessage() == kSelOutlineLeftDown) {
        // The hover code above has already seen this press. If it started a drag or paired a
        // double press, state_ is no longer idle and the press must not also change the selection.
        // The reach here stays at 6 pixels because Shift means a range in this step.
        if (state_ == kIdle) pressOnSegments(window, e, gc.lengthDeviceToLogical(kPickPixels), produce);
        return 1;
    }
    // The second press itself returned 1 above, so the settings open on a later event, normally
    // the button's release.
    if (state_ == kDoublePress) return openSegmentSettings();
    return 0;
}

// Tests the targets in a fixed order, and the first hit takes the event: outline dots, beads,
// corner handles, sides, the inside of the box, embedded objects, then empty ground. Dots and
// beads come first because they can lie under a handle or inside the box, where the later tests
// would claim the press.
void PSelOutline::hoverSelection(PEvent& e, GenericSegment* segment, DozWin* window, const DPoint& point,
                                 double tolerance, double beadTolerance, double handleTolerance, GDevice& device) {
    statusln(segment->getSegmentName().c_str(), 2);
    if (window->isInsertingInside()) statusln(getStringResManager()->get(kInsertModeText).c_str(), 0);
    PSelection* selection = getSelection(window);
    if (!selection) return;
    PHandle<PBoxForm> box = selection->getHandles();
    if (!box) return;
    // Cleared on each pass, and set again only by hitBeadPoint, so it tells a vertex hit from a
    // bead hit.
    hitPoint_ = 0;
    const int dotsShown = window->isDotsOn() && window->isOutlineDotsOn() ? 1 : 0;
    if (hitBeadPoint(window, selection, point, tolerance, dotsShown)) {
        hoverPickPoint(e, window, point, tolerance, 0);
        return;
    }
    if (window->isShowBeadsOn() && hitStitchClient(e, window, selection, point, tolerance, beadTolerance)) {
        // Only a right release tries the bead menu; if no menu opens, the event is treated as a
        // hover over the bead.
        if (e.getMessage() == kSelOutlineRightUp && openStitchClientMenu(e, window, point, tolerance, device)) return;
        hoverPickPoint(e, window, point, tolerance, 1);
        return;
    }
    if (selection->getNumSegments() == 1)
        statusln((getStringResManager()->get(kSegmentNumberText) +
                  PString::fromInt(selection->getSegment(0)->getIndex() + 1))
                     .c_str(),
                 1);
    else
        statusln("", 1);
    // With the handles hidden the box can't be grabbed; a left press then changes nothing here and
    // falls through to pressOnSegments.
    if (!window->areHandlesVisible()) {
        hoverOutside(e, window, point, device);
        return;
    }
    hitToken_ = box->hit(point.x, point.y, handleTolerance);
    const int kind = hitToken_.isHit();
    if (kind == 3 || kind == 2) {
        hoverCornerHandle(e, window);
    } else if (kind == 1) {
        // A kind 1 hit is tested again to learn which side it is. This replaces hitToken_ and
        // fills sideIndex_, which hoverSideHandle reads.
        hitToken_ = box->hitSide(point, kSideTolerance, sideIndex_);
        if (hitToken_.isHit()) hoverSideHandle(e, window, point);
    } else if (box->inside(point)) {
        hoverInsideBox(e, window, segment, point, device);
    } else if (!hoverEmbeddedObject(e, window, point, tolerance)) {
        hoverOutside(e, window, point, device);
    }
}

void PSelOutline::hoverCornerHandle(PEvent& e, DozWin* window) {
    PSelection* selection = getSelection(window);
    if (!selection) return;
    if (!canTransform(selection)) {
        PCursor(MAKEINTRESOURCE(kNoEntryCursor)).set(window);
        return;
    }
    PHandle<PBoxForm> box = selection->getHandles();
    if (!box) return;
    int corner = 0;
    box->getHandleOnAxis(hitToken_, 0, corner);
    if (hitToken_.isHit() == 2) {
        kind2Cursor_.set(window);
    } else {
        // The diagonal arrow depends on which way the box is turned. With handle 2 at y 10 and
        // handle 0 at y 50, twoAbove is true, so corners 1 and 2 get the NW-SE arrow and corners 0
        // and 3 the NE-SW one. With those y values swapped, the arrows swap too.
        const bool twoAbove = box->getCornerHandle(2).y < box->getCornerHandle(0).y;
        const bool firstPair = corner == 1 || corner == 2;
        PCursor(MAKEINTRESOURCE(twoAbove == firstPair ? kNwSeCursor : kNeSwCursor)).set(window);
    }
    grabCornerHandle(window, *box, corner, e.getMessage() == kSelOutlineLeftDown);
}

// Runs on hover as well as on a press, so the anchor and corners are current when the drag begins.
// corners_[0] is the grabbed handle and corners_[1] to corners_[3] are its partners along axes 0
// to 2; a kind 2 handle sets only the anchor.
void PSelOutline::grabCornerHandle(DozWin* window, PBoxForm& box, int corner, bool press) {
    if (const PBoxPoint* handle = box.getHandleHit(hitToken_)) {
        dragAnchor_ = *handle;
        if (hitToken_.isHit() != 2) {
            corners_[0] = dragAnchor_;
            for (int axis = 0; axis < 3; ++axis) {
                const PBoxPoint* other = box.getHandleOnAxis(hitToken_, axis, corner);
                // A missing partner ends the call before the press is looked at, so no drag starts
                // and state_ stays idle.
                if (!other) return;
                corners_[axis + 1] = *other;
            }
        }
    }
    if (press) {
        state_ = kCornerDrag;
        // The drag gets its own copy of the box, apart from the one the selection holds.
        preview_ = std::make_unique<PBoxForm>(box);
        hideCursorOnce(window);
    }
}

void PSelOutline::hoverSideHandle(PEvent& e, DozWin* window, const DPoint& point) {
    // Sides 0 and 1 move along x and the others along y. Only the coordinate that can change is
    // stored; the other keeps its earlier value.
    if (sideIndex_ == 0 || sideIndex_ == 1) {
        sidePoint_.x = dragAnchor_.x = point.x;
        PCursor(MAKEINTRESOURCE(kWeCursor)).set(window);
    } else {
        sidePoint_.y = dragAnchor_.y = point.y;
        PCursor(MAKEINTRESOURCE(kNsCursor)).set(window);
    }
    PSelection* selection = getSelection(window);
    PHandle<PBoxForm> box = selection ? selection->getHandles() : PHandle<PBoxForm>();
    if (box) {
        // Width is measured between corner handles 3 and 2, height between 1 and 3. Both are
        // refreshed on hover too, so at the press they hold the size before the drag.
        widthAtPress_ = currentWidth_ = box->getCornerHandle(3).distance(box->getCornerHandle(2));
        heightAtPress_ = currentHeight_ = box->getCornerHandle(1).distance(box->getCornerHandle(3));
    }
    if (e.getMessage() == kSelOutlineLeftDown) {
        state_ = kSideDrag;
        if (box) preview_ = std::make_unique<PBoxForm>(*box);
        hideCursorOnce(window);
    }
}

void PSelOutline::hoverInsideBox(PEvent& e, DozWin* window, GenericSegment*, const DPoint& point, GDevice& device) {
    handCursor_.set(window);
    if (e.getMessage() == kSelOutlineLeftDown) {
        const unsigned now = selOutlineEventTime(e);
        POleWin* canvas = selOutlineCanvas(*window);
        // Decides between a first and a second press. With a limit of 500 ms, a press at 1000 and
        // another at 1300 differ by 300 and make a pair; one at 1600 differs by 600 and starts
        // over as a first press. The subtraction is unsigned, so it stays right when the
        // millisecond clock wraps to 0.
        if (!pressToPair_ || now - lastPressTime_ > doubleClickTime_) {
            if (!window->getCanvas()) return;
            lastPressTime_ = now;
            pressToPair_ = true;
            doubleClickTime_ = GetDoubleClickTime();
            // Remembers the object selected at this press, because hoverEmbeddedObject pairs a
            // later press only with the same object.
            pressedObject_ = canvas ? canvas->getSelectedSite() : nullptr;
            previewShown_ = 0;
            state_ = kMove;
            movePressPoint_ = moveLastPoint_ = point;
            // The timer runs for the same interval as the double press test. If it fires with the
            // tool idle again and a selection present, processEvent starts the power edit; a
            // second press in time kills it first.
            clickTimer_ =
                static_cast<unsigned>(SetTimer(window->getCanvas()->getHWND(), kClickTimer, doubleClickTime_, nullptr));
        } else {
            state_ = kDoublePress;
            // Cleared so that a quick third press counts as a new first press and not as another
            // pair.
            pressToPair_ = false;
            previewShown_ = 0;
            killPressTimer(window);
        }
    } else if (e.getMessage() == kSelOutlineRightUp) {
        // A right release inside the box does the same as one outside it.
        hoverOutside(e, window, point, device);
    }
}

void PSelOutline::hoverOutside(PEvent& e, DozWin* window, const DPoint& point, GDevice& device) {
    if (e.getMessage() == kSelOutlineMoved)
        PCursor().set(window);
    else if (e.getMessage() == kSelOutlineRightUp)
        rightRelease(e, window, point, device);
}

void PSelOutline::rightRelease(PEvent& e, DozWin* window, const DPoint& point, GDevice& device) {
    // The design profile's "Generate stitches on right click" (also on
    // without a profile) makes the release regenerate the selection's
    // stitches instead of opening the group menu.
    PProfileDesignContext* design = selOutlineDesignContext();
    if (!design || design->getGenStitch()) {
        PCursor(IDC_WAIT).set(window);
        window->restitchSelection();
        PCursor(IDC_ARROW).set(window);
        return;
    }
    if (!prepareReleaseMenu(window)) return;
    // The point goes from design units to canvas pixels and then to screen coordinates, which is
    // where a popup menu is placed.
    GPoint at = device.logicalToDevice(point);
    if (PWindowObject* w = e.getWindow()) w->clientToScreen(at);
    window->trackPopupMenu(at);
}

// Must run before trackPopupMenu, since it makes the window set up the group menu for the first
// selected segment. 0 means nothing is selected and no menu should open.
int PSelOutline::prepareReleaseMenu(DozWin* window) {
    PSelection* selection = getSelection(window);
    if (!selection || selection->getNumSegments() == 0) return 0;
    window->showGroupMenu(selection->getSegment(0));
    return 1;
}

// Tries the frame of the selected object first, where a press starts a resize, and then the object
// under the pointer, where a press selects it and starts a move. Returns 1 for a hit even on plain
// hover, so hoverSelection doesn't treat the spot as empty ground.
int PSelOutline::hoverEmbeddedObject(PEvent& e, DozWin* window, const DPoint& point, double tolerance) {
    POleWin* canvas = selOutlineCanvas(*window);
    if (!canvas) return 0;
    PSite* selected = canvas->getSelectedSite();
    int flags = 0;
    if (selected && selected->hitTest(point, &flags, tolerance)) {
        trackerFlags_ = flags;
        PCursor(MAKEINTRESOURCE(RRect::getCursorId(flags))).set(window);
        if (e.getMessage() == kSelOutlineLeftDown) {
            objectPressPoint_ = objectLastPoint_ = point;
            state_ = kObjectResize;
            hideCursorOnce(window);
        }
        return 1;
    }
    PSite* site = canvas->siteAtPoint(point, 0, 1);
    if (!site) return 0;
    PCursor().set(window);
    // If the object can't be selected, state_ stays idle and processIdleEvent passes the press on
    // to pressOnSegments.
    if (e.getMessage() == kSelOutlineLeftDown && canvas->selectSite(site, 1)) {
        const unsigned now = selOutlineEventTime(e);
        // A pair needs the same object as well as the time limit: two quick presses on different
        // objects start two moves.
        if (site == pressedObject_ && pressToPair_ && now - lastPressTime_ <= doubleClickTime_) {
            state_ = kDoublePress;
            pressToPair_ = false;
            site->doVerb(0);
            return 1;
        }
        state_ = kObjectMove;
        objectPressPoint_ = objectLastPoint_ = point;
        objectMoveCount_ = 0;
        {
            DozWinGC gc(window);
            static_cast<RRect&>(*site).draw(gc);
        }
        lastPressTime_ = now;
        pressToPair_ = true;
        doubleClickTime_ = GetDoubleClickTime();
        pressedObject_ = site;
        hideCursorOnce(window);
    }
    return 1;
}

// A hit builds the new list of selected segments and sends it through the design's notification; a
// miss starts a rubber band. Shift or range mode takes a run of segments, Ctrl toggles one, and a
// plain press selects the hit alone.
void PSelOutline::pressOnSegments(DozWin* window, PEvent& e, double tolerance, int& produce) {
    const DPoint point = selOutlinePoint(e);
    const PPicker picker(pickableSegments(*window));
    const PList<GenericSegment*> hits = picker.pickSegments(point, tolerance);
    const int shift = selOutlineShift(e), ctrl = selOutlineCtrl(e), range = window->isRangeSelect();
    PSelection* current = window->getSelection(0);
    PDesign* design = window->designAsPDesign();
    if (!hits.isEmpty() && design) {
        GenericSegment* hit = hits[0];
        PList<GenericSegment*> chosen;
        GenericSegment* anchor = hit;
        if (current && (shift || range)) {
            // The run starts at the range anchor, else at the navigator's segment, else at the hit
            // itself, which then gives a run of one.
            GenericSegment* from = window->getRangeAnchor();
            if (!from) from = window->getNavigatorSegment();
            if (!from) from = hit;
            // The anchor is put back unchanged, so later Shift presses run from the same start.
            // After a plain press on segment 2, Shift on 5 selects 2 to 5 and Shift on 3 then
            // selects 2 to 3.
            anchor = window->getRangeAnchor();
            int a = design->getSegmentIndex(from), b = design->getSegmentIndex(hit);
            // Pressing before the start gives a reversed pair, such as 5 and 2; the loop needs the
            // lower index first.
            if (a > b) std::swap(a, b);
            // Shift alone replaces the selection with the run. Ctrl+Shift or range mode keeps the
            // current segments, and the contains test below prevents duplicates.
            const bool adding = (ctrl && shift) || range;
            if (adding) chosen = current->getSegments();
            for (int i = a; i <= b; ++i)
                if (GenericSegment* s = design->segment(i); s && !chosen.contains(s)) chosen.add(s);
        } else if (current && ctrl) {
            chosen = current->getSegments();
            if (chosen.contains(hit))
                chosen.removeValue(hit);
            else
                chosen.add(hit);
        } else {
            chosen.add(hit);
        }
        design->notify(UnifiedUpdateMsg(UUM_SelectionChanged, chosen));
        window->setNavigatorSegment(hit);
        window->setRangeAnchor(anchor);
    } else if (hits.isEmpty()) {
        // A miss with Shift or in range mode leaves the selection alone and starts no rubber band.
        if (shift || range) {
            window->updateWindow();
            produce = 1;
            return;
        }
        // With Ctrl the selection survives while the rubber band is drawn; without it, the press
        // clears the selection at once.
        if (!ctrl) window->setSelection(nullptr, 1);
        hitSegment_ = nullptr;
        rubberBand_ = std::make_unique<PBoxTool>(1);
        // The box tool takes whole coordinates, so the exact start is kept apart in
        // rubberBandStart_.
        rubberBand_->setAnchor(GPoint(static_cast<int>(std::lround(point.x)), static_cast<int>(std::lround(point.y))));
        rubberBandStart_ = point;
        rubberBandMoved_ = 0;
        rubberBandDone_ = 0;
        state_ = kRubberBand;
    }
    window->updateWindow();
    produce = 1;
}

// Opens the object menu only when no segments are selected and an object lies under the pointer.
// Returning 0 lets processEvent go on with the press.
int PSelOutline::handleRightPress(PEvent& e, int&) {
    DozWin* window = eventWindow(e);
    if (!window) return 0;
    PSelection* selection = window->getSelection(0);
    if (selection) return 0;
    POleWin* canvas = selOutlineCanvas(*window);
    if (!canvas || !canvas->siteAtPoint(selOutlinePoint(e), 1, 1)) return 0;
    canvas->showObjectMenu();
    return 1;
}

// ---- vertices and beads ----

int PSelOutline::hitBeadPoint(DozWin* window, PSelection* selection, const DPoint& point, double tolerance,
                              int dotsShown) {
    // Cleared before the early return, so a hit from an earlier event can't linger when the dots
    // are off.
    hitSegment_ = nullptr;
    if (!dotsShown || !selection) return 0;
    // Asks for dots only, with beads off. A sixth of the tolerance is one pixel's length normally
    // and two and a half with Shift (15 / 6).
    const Seg2PickInput input(0, 1, 1, point, tolerance / 6, 0, 0, getEditableBeadTypes(window));
    PPickSessionFactory factory;
    for (GenericSegment* s : selection->getSegments()) {
        // The session only serves as the hit test: null means a miss, and a hit is thrown away
        // here. startPickSession builds the one that is kept for a drag.
        std::unique_ptr<Seg2PickSession> session(factory.createPickSession(input, s));
        if (session) {
            hitSegment_ = s;
            hitPoint_ = 1;
            return 1;
        }
    }
    return 0;
}

int PSelOutline::hitStitchClient(PEvent& e, DozWin* window, PSelection* selection, const DPoint&, double tolerance,
                                 double beadTolerance) {
    if (!selection) return 0;
    const DesignWinStitchClientEvent event(e, window);
    BeadArray mask = window->getBeadDisplay();
    const BeadArray editable = getEditableBeadTypes(window);
    // A bead can be hit only if its kind is both displayed and editable, so a hidden bead never
    // reacts.
    for (int k = 0; k < mask.length(); ++k) mask.set(k, mask[k] && editable[k] ? 1 : 0);
    PPickSessionFactory factory;
    for (GenericSegment* s : selection->getSegments()) {
        // Beads are sought on path segments only, and the first selected segment with a hit wins.
        if (!s || !s->isPathSeg()) continue;
        PHashablePointer<StitchClientBase> client;
        std::unique_ptr<StitchClientBasePickSession> session(factory.createStitchClientPickSession(
            event, static_cast<PathSeg*>(s), client, tolerance, beadTolerance, mask));
        if (session) {
            hitSegment_ = s;
            return 1;
        }
    }
    return 0;
}

int PSelOutline::openStitchClientMenu(PEvent& e, DozWin* window, const DPoint& point, double tolerance,
                                      GDevice& device) {
    auto* path = hitSegment_ && hitSegment_->isPathSeg() ? static_cast<PathSeg*>(hitSegment_) : nullptr;
    // Relies on hitStitchClient having just set hitSegment_ in the same event.
    if (!path) return 0;
    const DesignWinStitchClientEvent event(e, window);
    BeadArray mask = window->getBeadDisplay();
    const BeadArray editable = getEditableBeadTypes(window);
    for (int k = 0; k < mask.length(); ++k) mask.set(k, mask[k] && editable[k] ? 1 : 0);
    PHashablePointer<StitchClientBase> client;
    std::unique_ptr<StitchClientBaseCommandSession> session(PCommandSessionFactory().createStitchClientCommandSession(
        event, path, client, tolerance, mask, window->isShowBeadsOn()));
    // 0 makes hoverSelection carry on with its normal bead hover.
    if (!session) return 0;
    window->showStitchClientMenu(session.get());
    // The window keeps the session as its pending one: the menu posts its
    // choice, which the window's command handler then applies to the client.
    window->setActiveStitchClient(session.release(), client, path);
    GPoint at = device.logicalToDevice(point);
    if (PWindowObject* w = e.getWindow()) w->clientToScreen(at);
    window->trackPopupMenu(at);
    return 1;
}

// Builds a session for the segment found by the hit test. On hover it only supplies the cursor and
// the status text and is then destroyed; on a left press it moves into pickSession_ and sets the
// drag state. Returns 1 only when a drag has begun.
int PSelOutline::startPickSession(PEvent& e, DozWin* window, const DPoint& point, double tolerance, int beadDrag) {
    // A right press must not disturb anything here, as the menu opens on the release.
    if (!hitSegment_ || e.getMessage() == kSelOutlineRightDown) return 0;
    BeadArray mask = window->getBeadDisplay();
    const BeadArray editable = getEditableBeadTypes(window);
    for (int k = 0; k < mask.length(); ++k) mask.set(k, mask[k] && editable[k] ? 1 : 0);
    const int dotsShown = window->isDotsOn() && window->isOutlineDotsOn() ? 1 : 0;
    const Seg2PickInput input(window->isShowBeadsOn(), dotsShown, 1, point, tolerance / 6, selOutlineShift(e),
                              selOutlineCtrl(e), mask);
    std::unique_ptr<Seg2PickSession> session(PPickSessionFactory().createPickSession(input, hitSegment_));
    if (!session) {
        handCursor_.set(window);
        return 0;
    }
    pointCursor_.set(window);
    statusln(session->getStringDescription().c_str(), 1);
    if (e.getMessage() == kSelOutlineLeftDown) {
        state_ = beadDrag ? kBeadDrag : kVertexDrag;
        pickSession_ = std::move(session);
        return 1;
    }
    state_ = kIdle;
    return 0;
}

// Starts the drag on a press and draws the first preview if a vertex was hit. The state is tested
// before hiding the cursor because startPickSession may have found nothing, and a cursor hidden
// then would have no drag to bring it back.
void PSelOutline::hoverPickPoint(PEvent& e, DozWin* window, const DPoint& point, double tolerance, int beadDrag) {
    startPickSession(e, window, point, tolerance, beadDrag);
    if (e.getMessage() == kSelOutlineLeftDown) {
        previewShown_ = 0;
        if (hitPoint_ && pickSession_) {
            DozWinGC gc(window);
            pickSession_->xorDraw(gc);
        }
        if (state_ == kVertexDrag || state_ == kBeadDrag) hideCursorOnce(window);
    }
}
