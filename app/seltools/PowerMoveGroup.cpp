/*
 * Runs the interactive move, scale, shear and turn of a window's selection. A press picks the
 * gesture from the handle it hits, pointer moves update one Change, and the release turns that
 * into a pending command, which the caller collects through makeCommand when processEvent sets
 * produce. The box, handles and preview are drawn in XOR mode, so drawing the same picture twice
 * removes it. A finished gesture sets the state to kFresh, and the next event or paint reads the
 * selection anew. kCancel leads back to the default tool.
 */
#include "seltools/PowerMoveGroup.h"
#include "besko/PQuantity.h"
#include "besko/angles.h"
#include "corrith/contexts.h"
#include "corvane/PToolWin.h"
#include "designwin/ActiveToolApp.h"
#include "designwin/PCanvas.h"
#include "dialogs/RotateDlg.h"
#include "editcmds/GroupTransformCmds.h"
#include "editcmds/HandleCmds.h"
#include "fosmere/PSelection.h"
#include "kestrow/GContext.h"
#include "kestrow/GDevice.h"
#include "kestrow/PInputEvent.h"
#include "kestrow/PStringResManager.h"
#include "mfc/CWnd.h"
#include "ostrane/ostrane.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/DozWinGC.h"
#include "outlinewin/UnifiedWindow.h"
#include "seltools/ResizeDlg.h"
#include "seltools/SelectionPreview.h"
#include <cmath>
#include <cstdio>
#include <cstdlib>

using namespace powermove;

namespace {
constexpr UINT kPowerMoveGroupKeyDown = 256, kPowerMoveGroupMoved = 0x601, kPowerMoveGroupLeftDown = 0x602,
               kPowerMoveGroupLeftUp = 0x603, kPowerMoveGroupRightUp = 0x605;
constexpr int kPowerMoveGroupEscape = 27, kPowerMoveGroupEnter = 13;
constexpr int kPowerMoveGroupArrowCursor = 32512;
constexpr int kMeasureText = 1942, kResizeCaption = 2168;
constexpr int kPowerMoveGroupMeasurePane = 2;
constexpr double kHandleRadiusPixels = 5, kHandleDistancePixels = 20, kCornerSquarePixels = 3;
constexpr double kPowerMoveGroupRadiansPerDegree = 0.017453292522222223;
constexpr double kMillimetresPerInch = 25.4;
// A release this near the press moved nothing.
constexpr double kNoMove = 0.0001;

// Whether Shift (16) or Ctrl (17) is held with the event.
bool keyHeld(const PEvent& e, int key) {
    // A pointer event carries its own key state; other events ask the keyboard, where the high bit
    // means held. For pointer events a key other than VK_SHIFT is taken as Ctrl.
    if (auto* locator = dynamic_cast<const PLocatorEvent*>(&e))
        return key == VK_SHIFT ? locator->isShift() : locator->isCtrl();
    return (GetKeyState(key) & 0x8000) != 0;
}

// A filled round handle: a polygon fine enough to look round at 5 pixels.
void drawDisc(GDevice& device, const DPoint& centre, double radius) {
    constexpr int kSides = 16;
    std::vector<DPoint> points;
    points.reserve(kSides);
    for (int i = 0; i < kSides; ++i) {
        const double a = 2 * 3.14159265358979323846 * i / kSides;
        points.emplace_back(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a));
    }
    device.polygon(points, GColor::DarkGrey);
}

void powerMoveGroupOutline(GDevice& device, const Corners& c) {
    // The corners are stored in zig-zag order, so the outline runs 0, 1, 3, 2; the order 0, 1, 2,
    // 3 would draw both diagonals.
    device.moveTo(c.c[0]);
    device.lineTo(c.c[1]);
    device.lineTo(c.c[3]);
    device.lineTo(c.c[2]);
    device.lineTo(c.c[0]);
}

Corners cornersOf(PSelection* selection) {
    Corners c;
    if (!selection) return c;
    PHandle<PBoxForm> box = selection->getHandles();
    if (!box) return c;
    for (int i = 0; i < 4; ++i) c.c[i] = box->getCornerHandle(i);
    return c;
}

PString powerMoveGroupLengthText(double millimetres, bool metric) {
    return metric ? PMillimeter(millimetres).getString(0, 2) : PInch(millimetres / kMillimetresPerInch).getString(4, 2);
}

PString numberText(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", value);
    return PString(text);
}

bool powerMoveGroupMetricUnits(DozWin* window) {
    return !window || window->getLengthUnitMode() != PUnitPreferences::kInches;
}
}  // namespace

PowerMoveGroup::PowerMoveGroup(PSelection* selection)
    : GroupTool(selection), handCursor_("HAND"), rotationCursor_("ROTATION_CURSOR"), shearCursor_("SHEAR_CURSOR") {
    resetFromSelection();
}

PowerMoveGroup::~PowerMoveGroup() { dropPendingCommand(); }

void PowerMoveGroup::dropPendingCommand() {
    // The pointer must be cleared after the delete: the destructor comes here again, and
    // makeCommand would otherwise hand out a deleted command.
    delete pendingCommand_;
    pendingCommand_ = nullptr;
}

PCommand* PowerMoveGroup::makeCommand(PEvent&) {
    // Ownership passes to the caller, so the member is cleared and the destructor leaves the
    // command alone. The result is null when nothing is pending.
    PCommand* command = pendingCommand_;
    pendingCommand_ = nullptr;
    return command;
}

bool PowerMoveGroup::selectionIsCurrent() const {
    return selection_ && window_ && window_->getSelection(0) == selection_;
}

void PowerMoveGroup::resetFromSelection() {
    if (!selection_) return;
    layoutNeeded_ = 1;
    // A new Change also clears the typed angle and the rotation points, so an old turn cannot act
    // on the new box. The pivot and savedPivot_ must start equal, because a scale drag derives the
    // pivot from savedPivot_.
    change_ = Change();
    scaleBase_ = P2DTrans();
    reference_ = cornersOf(selection_);
    const DPoint centre = reference_.centre();
    change_.referenceCentre = currentCentre_ = pointer_ = change_.pivot = savedPivot_ = centre;
    P2DTrans shear;
    if (squaringShear(reference_, shear))
        change_.shear = shear;
    else
        state_ = kCancel;  // the box has no area to turn or scale
    transformed_ = rotated_ = moved_ = 0;
    curves_.clear();
    stitchSegments_.clear();
    seltools::captureSelectionPreview(selection_, stitchSegments_, curves_);
}

void PowerMoveGroup::getCurrentCorners(Corners& corners) {
    // The corners stay as passed in when the selection is not the window's, which is why callers
    // fill them from reference_ first.
    if (!selectionIsCurrent()) return;
    for (int i = 0; i < 4; ++i) corners.c[i] = change_.map(reference_.c[i]);
}

int PowerMoveGroup::hitTest(const DPoint& p, const Corners& corners, DPoint& handle) {
    Handles handles;
    handles.shear = shearHandle_;
    handles.rotation = rotationHandle_;
    handles.pivot = change_.pivot;
    handles.centre = currentCentre_;
    handles.radius = handleRadius_;
    return powermove::hitTest(p, corners, handles, handle);
}

void PowerMoveGroup::placeLevers(const Corners& corners, bool shear, bool rotation) {
    if (shear) shearHandle_ = corners.c[3] + shearHandleOffset(corners, handleDistance_);
    if (rotation) rotationHandle_ = corners.c[3] + rotationHandleOffset(corners, handleDistance_);
}

void PowerMoveGroup::layOutHandles(GDevice& device) {
    // Pixel sizes become design units here, so hit tests and drawn discs share one radius.
    // handleDistance_ must be set before placeLevers reads it.
    handleRadius_ = device.lengthDeviceToLogical(kHandleRadiusPixels);
    handleDistance_ = device.lengthDeviceToLogical(kHandleDistancePixels);
    Corners corners = reference_;
    getCurrentCorners(corners);
    placeLevers(corners, true, true);
    layoutNeeded_ = 0;
}

void PowerMoveGroup::setCursor(const PCursor& cursor) {
    if (window_) cursor.set(window_);
}

void PowerMoveGroup::setResizeCursor(const DPoint& from, const DPoint& to) {
    if (!window_) return;
    PCursor(MAKEINTRESOURCE(resizeCursorFor(from, to))).set(window_);
}

// ---- drawing ----

void PowerMoveGroup::drawReferenceBox(GDevice& device) {
    if (!selectionIsCurrent()) return;
    const Corners c = cornersOf(selection_);
    device.setPen(GPen(GColor::White, 0, 0));
    device.setXOR(1);
    powerMoveGroupOutline(device, c);
    const double q = device.lengthDeviceToLogical(kCornerSquarePixels);
    for (const DPoint& p : c.c) device.rectangle(DPoint(p.x - q, p.y - q), DPoint(p.x + q, p.y + q));
    device.setXOR(0);
}

void PowerMoveGroup::drawHandles(GDevice& device) {
    Corners c = reference_;
    getCurrentCorners(c);
    const DVector h = c.h(), v = c.v();
    device.setPen(GPen(GColor::White, 2, 0));
    device.setXOR(1);
    powerMoveGroupOutline(device, c);
    if (!dialogOpen_) {
        device.moveTo(c.c[3]);
        device.lineTo(shearHandle_);
        device.moveTo(change_.pivot);
        device.lineTo(rotationHandle_);
    }
    device.setPen(GPen(GColor::DarkGrey, 2, 0));
    if (!dialogOpen_)
        for (const DPoint& p : {shearHandle_, rotationHandle_, change_.pivot}) drawDisc(device, p, handleRadius_);
    for (const DPoint& p : c.c) drawDisc(device, p, handleRadius_);
    for (const DPoint& p : {currentCentre_ - h, currentCentre_ + h, currentCentre_ - v, currentCentre_ + v})
        drawDisc(device, p, handleRadius_);
    device.setXOR(0);
    showMeasures(h, v);
}

void PowerMoveGroup::drawPreview(GDevice& device) {
    if (dialogOpen_) return;
    // One map for every point: the preview of a large selection costs one
    // multiplication per point.
    const P2DTrans m = change_.matrix();
    device.setPen(GPen(GColor::White, 0, 0));
    device.setXOR(1);
    seltools::drawSelectionPreview(device, m, window_ ? window_->getStitchFactor() : 1.0, stitchSegments_, curves_);
    device.setXOR(0);
}

void PowerMoveGroup::eraseAndDraw(GDevice& device) {
    // Erases the picture if it is there and draws it if not. The pattern is erase, change, draw:
    // altering change_, the levers or currentCentre_ before the erase would leave old lines on the
    // screen.
    drawHandles(device);
    drawPreview(device);
}

void PowerMoveGroup::showMeasures(const DVector& h, const DVector& v) {
    if (!selectionIsCurrent()) return;
    // f turns design units into millimetres: with a unit factor of 1 it is 0.1, so a half side of
    // 500 gives 500 * 2 * 0.1 = 100 mm. A factor of zero or less falls back to 0.1.
    const double f = window_->getUnitFactor() > 0 ? 1.0 / (10.0 * window_->getUnitFactor()) : 0.1;
    const bool metric = powerMoveGroupMetricUnits(window_);
    const double width = std::hypot(h.x, h.y) * 2 * f;
    const double height = distanceToVector(DPoint(0, 0), h, h + v) * 2 * f;
    // The box's turn and its shear, in degrees.
    double turn = std::fmod(angleRad(DPoint(1, 0), DPoint(0, 0), h) / kPowerMoveGroupRadiansPerDegree + 180.0, 360.0);
    // The half turn added above makes a box whose side 3-2 runs toward negative x read 0: 180 +
    // 180 = 360, which fmod brings to 0. fmod keeps the sign of its input, so a negative remainder
    // is lifted by 360.
    if (turn < 0) turn += 360.0;
    const double shear = 90.0 - angleRad(v, DPoint(0, 0), h) / kPowerMoveGroupRadiansPerDegree;
    PStringResManager* strings = getStringResManager();
    if (!strings) return;
    PString text = strings->getFormatMsg(kMeasureText, powerMoveGroupLengthText(width, metric),
                                         powerMoveGroupLengthText(height, metric), numberText(turn));
    std::string filled = text.str();
    // The format call gets three values, so the fourth place is filled by hand; a text without %4
    // is shown as it is.
    if (size_t at = filled.find("%4"); at != std::string::npos) filled.replace(at, 2, numberText(shear).str());
    statusln(filled.c_str(), kPowerMoveGroupMeasurePane);
}

int PowerMoveGroup::paintEvent(GContext& gc) {
    PWindowObject* w = gc.getWindow();
    auto* window = w ? dynamic_cast<DozWin*>(w->getParent()) : nullptr;
    if (!window) return 0;
    const float* extent = window->getViewExtent();
    gc.setWindow(extent[0], extent[2], extent[1], extent[3]);
    if (!selection_ || window->getSelection(0) != selection_) return 0;
    window_ = window;
    drawReferenceBox(gc);
    // After a command was handed over, the box and outlines are read again so that the handles fit
    // the selection as it is now.
    if (state_ == kFresh) {
        resetFromSelection();
        state_ = kIdle;
    }
    // Every paint shows the handles, also the first one after the tool
    // started or handed over a gesture: the person sees them without first
    // moving the pointer. Handles not laid out yet are laid out now, so that
    // the next pointer move erases them where they were drawn.
    if (layoutNeeded_) layOutHandles(gc);
    eraseAndDraw(gc);
    return 1;
}

// ---- events ----

void PowerMoveGroup::leave(int& produce) {
    // cleanup does not touch pendingCommand_, so a command built before the cancel can still be
    // collected once produce is set. With none pending, makeCommand returns null.
    cleanup(1);
    if (IToolApp* app = getActiveToolApp()) {
        PTool* fallback = app->getDefaultTool();
        app->setCurrentTool(fallback);
    }
    produce = 1;
}

int PowerMoveGroup::processEvent(PEvent& e, int& produce) {
    produce = 0;
    window_ = getEventDozWin(e);
    if (!window_) return 0;
    if (!selection_ || window_->getSelection(0) != selection_) {
        selection_ = window_->getSelection(0);
        resetFromSelection();
    } else if (state_ == kFresh) {
        resetFromSelection();
        state_ = kIdle;
    }
    DozWinGC gc(window_);
    switch (e.getMessage()) {
    case kPowerMoveGroupKeyDown:
        if (e.getVirtualKey() == kPowerMoveGroupEscape)
            state_ = kCancel;
        else if (e.getVirtualKey() == kPowerMoveGroupEnter)
            state_ = kFinish;
        else
            return 0;  // the window's keys (undo among them) stay the window's
        break;
    case kPowerMoveGroupMoved: pointerMoved(e, gc); break;
    case kPowerMoveGroupLeftDown: leftPressed(e); break;
    case kPowerMoveGroupLeftUp:
        // False skips the checks for kFinish and kCancel below. A kCancel set by the handler
        // therefore takes effect with the next event that gets that far.
        if (!leftReleased(e, gc)) {
            setToolBusy(0);
            return 1;
        }
        break;
    case kPowerMoveGroupRightUp:
        if (!rightReleased(e, gc, produce)) {
            setToolBusy(0);
            return 1;
        }
        break;
    default: break;
    }
    if (state_ == kFinish) {
        // An uncollected command is deleted first, since buildCommand overwrites the pointer. With
        // the state at kFresh, the next event or paint starts over from the edited selection.
        dropPendingCommand();
        buildCommand();
        state_ = kFresh;
        produce = 1;
    }
    if (state_ == kCancel) leave(produce);
    // Busy only while a gesture runs: between gestures the window's commands
    // (undo among them) work on what the tool made.
    setToolBusy(state_ == kFresh || state_ == kIdle || state_ == kCancel ? 0 : 1);
    return 1;
}

void PowerMoveGroup::pointerMoved(PEvent& e, GDevice& device) {
    const DPoint previous = pointer_;
    pointer_ = eventPoint(e);
    const bool dragging = state_ != kFresh && state_ != kIdle && state_ != kCancel;
    if (dragging) eraseAndDraw(device);
    Corners c = reference_;
    getCurrentCorners(c);
    switch (state_) {
    case kIdle: {
        if (layoutNeeded_) {
            layOutHandles(device);
            eraseAndDraw(device);
        }
        getCurrentCorners(c);
        DPoint handle;
        switch (hitTest(pointer_, c, handle)) {
        case kInside: setCursor(handCursor_); break;
        case kRotationHandle: setCursor(rotationCursor_); break;
        case kShearHandle: setCursor(shearCursor_); break;
        case kCorner:
        case kHorizontalSide:
        case kVerticalSide: setResizeCursor(currentCentre_, handle); break;
        default: setCursor(PCursor()); break;
        }
        break;
    }
    case kMove:
        // The move grows by each pointer step, and the pivot goes along so that it keeps its place
        // in the box.
        change_.move = change_.move + (pointer_ - previous);
        currentCentre_ = change_.referenceCentre + change_.move;
        change_.pivot = change_.pivot + (pointer_ - previous);
        break;
    case kRotate:
        // The lever follows the pointer itself. The centre is mapped again because it swings round
        // when the pivot lies elsewhere, and the side handles are drawn and hit relative to it.
        rotationHandle_ = change_.rotationCurrent = pointer_;
        currentCentre_ = change_.map(change_.referenceCentre);
        break;
    case kShear: {
        // The angle is taken at the middle of side 1-3, between the pointer and the vertical
        // through that middle. A pointer 20 to the side and 50 along the vertical gives a tangent
        // of 0.4 in size. At a quarter turn the tangent has no bound, so the last shear and lever
        // place stay.
        const double a = angleRad(pointer_, shearReference_, DPoint(shearReference_.x, grab_.y));
        if (!isQuarterTurn(a)) {
            change_.shear = xShear(std::tan(a));
            shearHandle_ = pointer_;
        }
        break;
    }
    case kCornerScale: {
        const bool shift = keyHeld(e, VK_SHIFT), ctrl = keyHeld(e, VK_CONTROL);
        // The factor runs from the grab point, not from the last move, and is combined with
        // scaleBase_, so the steps do not pile up. Ctrl snaps only together with Shift.
        const P2DTrans s = cornerScale(pointer_, grab_, currentCentre_, shift, shift && ctrl);
        change_.scale = scaleBase_.compose(s);
        break;
    }
    case kHorizontalScale:
    case kVerticalScale: {
        const bool horizontal = state_ == kHorizontalScale;
        const double now = horizontal ? pointer_.x - currentCentre_.x : pointer_.y - currentCentre_.y;
        const double before = horizontal ? grab_.x - currentCentre_.x : grab_.y - currentCentre_.y;
        // With the centre at 100 and the grab at 150, a pointer at 200 gives k = 100 / 50 = 2, and
        // one at 50 gives -1, a mirror image. On the centre line the last scale is kept, as a
        // factor of 0 would flatten the selection.
        if (IS_ZERO(now, 1e-9) || IS_ZERO(before, 1e-9)) break;
        const double k = now / before;
        change_.scale = scaleBase_.compose(horizontal ? P2DTrans::scaling(k, 1) : P2DTrans::scaling(1, k));
        break;
    }
    case kPivotDrag: change_.pivot = pointer_; break;
    default: break;
    }
    if (state_ == kCornerScale || state_ == kHorizontalScale || state_ == kVerticalScale) {
        // A scale that is no finite number is not taken.
        const P2DTrans& s = change_.scale;
        if (!std::isfinite(s.a) || !std::isfinite(s.e)) change_.scale = scaleBase_;
        // Starts from savedPivot_ at each move; scaling change_.pivot itself would apply the
        // factor once more with every step.
        DPoint pivot = savedPivot_;
        change_.pivot = transformPoint(pivot, change_.scale, change_.referenceCentre);
    }
    if (dragging) {
        getCurrentCorners(c);
        placeLevers(c, state_ != kShear, state_ != kRotate);
        eraseAndDraw(device);
    }
}

void PowerMoveGroup::leftPressed(PEvent& e) {
    pointer_ = press_ = eventPoint(e);
    Corners c = reference_;
    getCurrentCorners(c);
    DPoint handle;
    switch (hitTest(pointer_, c, handle)) {
    case kInside: state_ = kMove; break;
    case kRotationHandle:
        state_ = kRotate;
        // Both points start at the lever, not at the press, so the turn begins at zero. The
        // picture stays the same and needs no redraw here.
        change_.rotationGrab = change_.rotationCurrent = handle;
        break;
    case kShearHandle:
        state_ = kShear;
        shearReference_ = (c.c[1] + c.c[3]) * 0.5;
        grab_ = c.c[3];
        break;
    case kCorner:
    case kHorizontalSide:
    case kVerticalSide: {
        const int hit = hitTest(pointer_, c, handle);
        state_ = hit == kCorner ? kCornerScale : hit == kHorizontalSide ? kHorizontalScale : kVerticalScale;
        // The handle's own position is the grab, so a press slightly beside it does not alter the
        // factor: for a handle 50 from the centre the divisor is 50, even when the press was at
        // 52.
        grab_ = handle;
        break;
    }
    case kPivot: state_ = kPivotDrag; break;
    default: return;
    }
    if (!capture_) {
        if (PWindowObject* w = e.getWindow()) w->setMouseCapture();
        capture_ = 1;
    }
}

bool PowerMoveGroup::leftReleased(PEvent& e, GDevice& device) {
    Corners c = reference_;
    switch (state_) {
    case kMove:
        pointer_ = eventPoint(e);
        // A click without a drag ends the tool. No command is built, and the capture is released
        // by cleanup when the next event acts on kCancel.
        if (pointer_.distance(press_) < kNoMove) {
            dropPendingCommand();
            state_ = kCancel;
            return false;
        }
        moved_ = 1;
        break;
    case kRotate:
        // The lever returns from the pointer to its place beside the box, so the erase has to come
        // before placeLevers, and the drawing after rotationCurrent takes the release point.
        eraseAndDraw(device);
        getCurrentCorners(c);
        placeLevers(c, false, true);
        change_.rotationCurrent = eventPoint(e);
        eraseAndDraw(device);
        setCursor(PCursor());
        rotated_ = 1;
        break;
    case kShear:
        eraseAndDraw(device);
        getCurrentCorners(c);
        placeLevers(c, true, false);
        eraseAndDraw(device);
        setCursor(PCursor());
        transformed_ = 1;
        break;
    case kCornerScale:
    case kHorizontalScale:
    case kVerticalScale:
        scaleBase_ = change_.scale;
        transformed_ = 1;
        break;
    default:
        // A pivot drag ends here: the new pivot is kept as the start for later scaling, but moving
        // it changes no design, so no command is made.
        savedPivot_ = change_.pivot;
        state_ = kIdle;
        if (PWindowObject* w = e.getWindow()) w->releaseMouseCapture();
        capture_ = 0;
        return false;
    }
    savedPivot_ = change_.pivot;
    state_ = kFinish;
    if (PWindowObject* w = e.getWindow()) w->releaseMouseCapture();
    capture_ = 0;
    return true;
}

bool PowerMoveGroup::rightReleased(PEvent& e, GDevice& device, int& produce) {
    pointer_ = eventPoint(e);
    Corners c = reference_;
    getCurrentCorners(c);
    DPoint handle;
    switch (hitTest(pointer_, c, handle)) {
    case kRotationHandle: openRotateDialog(e); break;
    case kCorner: openResizeDialog(e, 1, produce); break;
    case kHorizontalSide:
    case kVerticalSide: openResizeDialog(e, 0, produce); break;
    case kPivot:
        eraseAndDraw(device);
        change_.pivot = currentCentre_;
        eraseAndDraw(device);
        break;
    case kInside:
    case kShearHandle:
        // Ends the tool with the changes made so far; the command waits in pendingCommand_ until
        // the next event leaves the tool.
        dropPendingCommand();
        buildCommand();
        state_ = kCancel;
        return false;
    default:
        dropPendingCommand();
        state_ = kCancel;
        return false;
    }
    return true;
}

void PowerMoveGroup::openRotateDialog(PEvent& e) {
    CString text("0");
    PWindowObject* w = e.getWindow();
    RotateDlg dialog(w ? CWnd::FromHandle(w->getHWND()) : nullptr, &text);
    if (dialog.DoModal() == IDCANCEL) return;
    // The dialog gives a finite angle from 0 to 360.
    const double degrees = std::strtod(text, nullptr);
    if (!std::isfinite(degrees)) return;
    // 90 degrees becomes 1.5708 radians. An angle above 0 takes the place of the dragged one in
    // rotationAngle, and kFinish makes processEvent build the command on return.
    change_.typedAngle = degrees * kPowerMoveGroupRadiansPerDegree;
    state_ = kFinish;
    rotated_ = 1;
}

void PowerMoveGroup::openResizeDialog(PEvent& e, int keepProportions, int& produce) {
    PWindowObject* w = e.getWindow();
    auto* unified = w ? dynamic_cast<UnifiedWindow*>(w->getParent()) : nullptr;
    if (!unified) return;
    const bool metric = powerMoveGroupMetricUnits(unified);
    DPoint min, max;
    if (selection_) selection_->getMinMax(min, max);
    const double f = unified->getUnitFactor() > 0 ? 1.0 / (10.0 * unified->getUnitFactor()) : 0.1;
    const double width = std::fabs(max.x - min.x) * f, height = std::fabs(max.y - min.y) * f;
    PString widthText = powerMoveGroupLengthText(width, metric), heightText = powerMoveGroupLengthText(height, metric);
    ResizeDlg dialog(unified, metric ? 1 : 0);
    if (PStringResManager* strings = getStringResManager(); strings && strings->get(kResizeCaption).length())
        dialog.setCaption(strings->get(kResizeCaption));
    dialog.setValues(&widthText, &heightText, keepProportions);
    // Keeps the levers and the preview out of repaints while the dialog is open. It is reset
    // before the first return below, or they would stay hidden.
    dialogOpen_ = 1;
    const int answer = dialog.execute();
    dialogOpen_ = 0;
    if (answer == 2) return;
    double typedWidth = std::strtod(widthText.c_str(), nullptr), typedHeight = std::strtod(heightText.c_str(), nullptr);
    // The limit below is compared in millimetres, so inches are converted first: 2 inches become
    // 50.8.
    if (!metric) {
        typedWidth *= kMillimetresPerInch;
        typedHeight *= kMillimetresPerInch;
    }
    // The dialog applied the sizes itself; sizes it refused change nothing here.
    if (!std::isfinite(typedWidth) || !std::isfinite(typedHeight)) return;
    if (typedWidth == 0 && typedHeight == 0) return;
    if (typedWidth > ResizeDlg::kLargestSize || typedHeight > ResizeDlg::kLargestSize) return;
    // A command built for the old size is dropped. kFresh has the new box read, and produce is set
    // although nothing is left to collect.
    dropPendingCommand();
    state_ = kFresh;
    produce = 1;
}

void PowerMoveGroup::buildCommand() {
    if (!selectionIsCurrent()) return;
    auto* command = new PMetaHandleCmd(window_);
    // The parts are added in the order in which Change::map applies them: scale and shear, turn,
    // move. Another order could land elsewhere than the preview. Parts whose flag is 0 are left
    // out, so Enter without a change gives an empty command.
    if (transformed_)
        command->addCommand(new PTransformGroupCmd(window_, change_.scaleAndShear(), change_.referenceCentre));
    if (rotated_)
        command->addCommand(new PRotateGroupCmd(window_, change_.rotationAngle(), change_.pivot, change_.rotationGrab,
                                                change_.rotationCurrent, change_.typedAngle > 0 ? 0 : 1));
    if (moved_) command->addCommand(new PMoveGroupCmd(window_, change_.move));
    pendingCommand_ = command;
}

void PowerMoveGroup::cleanup(int flag) {
    // A second call finds kFresh and does nothing, so leave and a later change of window can both
    // come here. The state is set before the base class is called, so that a nested call also
    // stops at this test.
    if (!window_ || state_ == kFresh) return;
    state_ = kFresh;
    GroupTool::cleanup(flag);
    PCursor().set(window_);
    window_->repaint(1);
    window_->releaseMouseCapture();
    capture_ = 0;
}

int PowerMoveGroup::beforeActivation() {
    if (!GroupTool::beforeActivation()) return 0;
    // The whole canvas is painted again, so that the handles show at once:
    // they reach beyond the box, past the part that the tool before this one
    // had repainted.
    DozWin* window = getActiveDozWin();
    if (window && window->getCanvas() && selection_ && window->getSelection(0) == selection_)
        window->getCanvas()->repaint(1);
    return 1;
}

void PowerMoveGroup::afterActivation() {
    clearStatusLine(kPowerMoveGroupMeasurePane);
    setToolBusy(0);
}

void PowerMoveGroup::setActiveWindow(PWindowObject* w) {
    // Must come first: it repaints the old window and releases its capture while window_ still
    // refers to it.
    cleanup(0);
    GroupTool::setActiveWindow(w);
}
