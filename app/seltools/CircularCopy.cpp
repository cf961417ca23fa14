/*
 * Copies the selection round a circle, set by a dialog and by dragging two handles, the anchor and
 * the rotation centre. processEvent opens the dialog at the first event and turns drags into
 * target points; updateFromDialog combines them with the dialog's values into the positions and
 * redraws the preview. The preview is drawn in XOR, so drawing it again with the same values
 * removes it, and previewShown_ tells whether it is on the screen. When the dialog closes, finish
 * removes the preview, hands over the command and returns to the default tool.
 */
#include "seltools/CircularCopy.h"
#include "corrith/contexts.h"
#include "corrith/corrith.h"
#include "designwin/ActiveToolApp.h"
#include "editcmds/AddSegListCmd.h"
#include "editcmds/HandleCmds.h"
#include "fosmere/PSelection.h"
#include "kestrow/GContext.h"
#include "kestrow/GDevice.h"
#include "kestrow/PInputEvent.h"
#include "mfc/CWnd.h"
#include "ostrane/ostrane.h"
#include "outlinewin/CommandHandOver.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/DozWinGC.h"
#include "seltools/CircularCopyCommand.h"
#include "seltools/CircularCopyDlg.h"
#include "seltools/SelectionPreview.h"
#include <cmath>

namespace {
constexpr UINT kCircularCopyMoved = 0x601, kCircularCopyLeftDown = 0x602, kCircularCopyLeftUp = 0x603;
constexpr int kCircularCopyMeasurePane = 2;
// In screen pixels; drawPreview converts it to logical units each time, so the handles keep their
// size on the screen at different zooms.
constexpr double kCircularCopyHandlePixels = 5;
constexpr double kCircularCopyTenthsPerMillimetre = 10;

// A locator event carries its own shift state. For other events the keyboard is asked, where the
// high bit of GetKeyState means that the key is down.
bool shiftHeldFor(const PEvent& e) {
    if (auto* locator = dynamic_cast<const PLocatorEvent*>(&e)) return locator->isShift();
    return (GetKeyState(VK_SHIFT) & 0x8000) != 0;
}

// The point at the distance from the centre towards p; straight to the
// positive x side when p lies on the centre.
DPoint atDistance(const DPoint& centre, const DPoint& p, double distance) {
    // Scales the vector to the wanted length: from (0, 0) towards (3, 4) at distance 10 the length
    // is 5, the factor 2 and the answer (6, 8). The check for a zero vector has to come before the
    // division.
    const DVector v = p - centre;
    const double length = std::hypot(v.x, v.y);
    if (IS_ZERO(v.x, 1e-9) && IS_ZERO(v.y, 1e-9)) return centre + DVector(distance, 0);
    return centre + v * (distance / length);
}

// The disc is a polygon of 16 corners, 22.5 degrees apart.
void discAt(GDevice& device, const DPoint& centre, double radius) {
    constexpr int kSides = 16;
    std::vector<DPoint> points;
    points.reserve(kSides);
    for (int i = 0; i < kSides; ++i) {
        const double a = 2 * 3.14159265358979323846 * i / kSides;
        points.emplace_back(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a));
    }
    device.polygon(points, GColor::DarkGrey);
}
}  // namespace

// The shapes for the preview are captured once, here, and drawCopy uses them for each copy it
// draws.
CircularCopy::CircularCopy(PSelection* selection) : GroupTool(selection), handleCursor_("POINT_D") {
    seltools::captureSelectionPreview(selection, stitchSegments_, curves_);
}

CircularCopy::~CircularCopy() {
    // The dialog calls the tool: it must not outlive it.
    if (std::unique_ptr<CircularCopyDlg> dialog = std::move(dialog_)) dialog->DestroyWindow();
    // A closed dialog may have lost its window already, so the handle is checked before the window
    // is destroyed.
    if (std::unique_ptr<CircularCopyDlg> dialog = std::move(closedDialog_))
        if (IsWindow(dialog->m_hWnd)) dialog->DestroyWindow();
    // Only a command nobody has fetched is still here: makeCommand and finish clear the member
    // when they pass the command on.
    delete pendingCommand_;
    pendingCommand_ = nullptr;
}

PCommand* CircularCopy::makeCommand(PEvent&) {
    PCommand* command = pendingCommand_;
    pendingCommand_ = nullptr;
    return command;
}

// The dialog's radius in design units: 25 mm at a unit factor of 1 gives 250. A factor that is not
// positive counts as 1, and without a dialog the distance is 0. The drag code in processEvent does
// the reverse and must stay in step with this.
double CircularCopy::dialogDistance() const {
    if (!dialog_) return 0;
    const double factor = window_ && window_->getUnitFactor() > 0 ? window_->getUnitFactor() : 1.0;
    return dialog_->getRadius() * kCircularCopyTenthsPerMillimetre * factor;
}

void CircularCopy::openDialog() {
    if (dialog_ || !window_ || !selection_) return;
    if (std::unique_ptr<CircularCopyDlg> dialog = std::move(closedDialog_))
        if (IsWindow(dialog->m_hWnd)) dialog->DestroyWindow();
    DPoint min, max;
    selection_->getMinMax(min, max);
    // The anchor is the middle of the selection's bounding box. The targets start on the same
    // point, so the first update puts the centre straight to the right: anchor (100, 50) and
    // distance 250 give (350, 50).
    anchor_ = DPoint((min.x + max.x) / 2, (min.y + max.y) / 2);
    anchorTarget_ = rotationTarget_ = rotationPoint_ = anchor_;
    const int metric = window_->getLengthUnitMode() == PUnitPreferences::kInches ? 0 : 1;
    // Stored before its window exists: its set-up already reports to the tool.
    dialog_ = std::make_unique<CircularCopyDlg>(CWnd::FromHandle(window_->getHWND()), this, metric);
    dialog_->Create(static_cast<UINT>(CircularCopyDlg::IDD), nullptr);
    state_ = kDialogOpen;
}

void CircularCopy::updateFromDialog() {
    if (!dialog_ || !window_) return;
    DozWinGC gc(window_);
    // The old preview has to be removed before a value changes, since XOR cancels only what is
    // drawn again exactly alike.
    if (previewShown_) drawPreview(gc);
    const int count = dialog_->getCount();
    const double r = dialogDistance();
    stepAngle_ = dialog_->getAngle();
    // While the anchor is dragged the rotation centre stays and the anchor is placed at the radius
    // from it. In other states, also when a dialog value changes, the anchor stays and the centre
    // is placed.
    if (state_ == kDraggingAnchor) {
        anchor_ = atDistance(rotationPoint_, anchorTarget_, r);
    } else {
        rotationPoint_ = atDistance(anchor_, rotationTarget_, r);
    }
    positions_ = circularcopy::copyPositions(anchor_, rotationPoint_, count, stepAngle_);
    drawPreview(gc);
    previewShown_ = 1;
}

void CircularCopy::onDialogClosed(int result) {
    // Result 1 is OK. With another result no copies are built, but finish still removes the
    // preview and gives up the tool.
    if (result == 1) buildCommand();
    // The dialog is still in its own OK or Cancel: it is kept alive (its
    // window ends itself) and freed with the tool or the next dialog.
    closedDialog_ = std::move(dialog_);
    // Set before finish, and different from kNotStarted, for which cleanup would return without
    // doing anything.
    state_ = kDialogClosed;
    finish();
}

void CircularCopy::finish() {
    if (!window_) return;
    DozWin* window = window_;
    // Taken out of the member first, so that the destructor cannot delete a command that has been
    // handed over.
    PCommand* command = pendingCommand_;
    pendingCommand_ = nullptr;
    // The preview goes before the copies are drawn, so no XOR picture of
    // them is left over what the command adds.
    cleanup(1);
    outlinewin::handOverCommand(*window, command);
    if (IToolApp* app = getActiveToolApp()) {
        setToolBusy(0);
        PTool* fallback = app->getDefaultTool();
        // Only if this tool is still the current one, so a tool chosen in the meantime is kept.
        if (app->getCurrentTool() == this) app->setCurrentTool(fallback);
    }
}

void CircularCopy::buildCommand() {
    AddSegListCmd* copies = circularcopy::makeCopiesCommand(window_, selection_, positions_, anchor_, stepAngle_);
    if (!copies) return;
    if (!pendingCommand_) pendingCommand_ = new PMetaHandleCmd(window_);
    pendingCommand_->addCommand(copies);
}

int CircularCopy::processEvent(PEvent& e, int& produce) {
    produce = 0;
    window_ = getEventDozWin(e);
    if (!window_) return 0;
    // Also true after cleanup, which sets the state back: a tool used again opens a new dialog and
    // starts from a new anchor.
    if (state_ == kNotStarted) openDialog();
    const DPoint p = eventPoint(e);
    switch (e.getMessage()) {
    case kCircularCopyMoved:
        if (state_ == kDialogOpen) {
            // The plain cursor is set only on the move that leaves a handle, not on each move
            // elsewhere.
            if (near(p, rotationPoint_) || near(p, anchor_))
                handleCursor_.set(window_);
            else if (near(lastPointer_, rotationPoint_) || near(lastPointer_, anchor_))
                PCursor().set(window_);
        } else if (state_ == kDraggingCentre || state_ == kDraggingAnchor) {
            // The handle being dragged moves and the other one is the fixed end from which the
            // radius is measured.
            const bool centre = state_ == kDraggingCentre;
            const DPoint& fixed = centre ? anchor_ : rotationPoint_;
            DPoint& target = centre ? rotationTarget_ : anchorTarget_;
            if (shiftHeldFor(e) && dialog_) {
                // The distance stays; only the direction follows the pointer.
                target = atDistance(fixed, p, dialogDistance());
            } else {
                target = p;
                const double factor = window_->getUnitFactor() > 0 ? window_->getUnitFactor() : 1.0;
                // A distance of 250 at factor 1 is shown as 25. The radius must be set before
                // updateFromDialog, which reads it back from the dialog to place the dragged
                // point.
                if (dialog_) dialog_->setRadius(target.distance(fixed) / (kCircularCopyTenthsPerMillimetre * factor));
            }
            updateFromDialog();
        }
        lastPointer_ = p;
        return 1;
    case kCircularCopyLeftDown:
        if (state_ == kDialogOpen || state_ == kDraggingCentre || state_ == kDraggingAnchor) {
            // The rotation centre is tested first, so it is the one taken when both handles lie
            // under the pointer.
            if (near(p, rotationPoint_))
                state_ = kDraggingCentre;
            else if (near(p, anchor_))
                state_ = kDraggingAnchor;
        }
        return 1;
    case kCircularCopyLeftUp:
        if (state_ == kDraggingCentre || state_ == kDraggingAnchor) {
            PCursor().set(window_);
            state_ = kDialogOpen;
        }
        return 1;
    default:
        // finish returns early without a window and leaves this state standing; the next message
        // of another kind then cleans up and brings back the default tool.
        if (state_ != kDialogClosed) return 0;
        cleanup(1);
        if (IToolApp* app = getActiveToolApp()) {
            PTool* fallback = app->getDefaultTool();
            app->setCurrentTool(fallback);
        }
        produce = 1;
        return 1;
    }
}

void CircularCopy::drawCopy(GDevice& device, const DPoint& at, double angle) {
    device.setPen(GPen(GColor::White, 0, 0));
    device.setXOR(1);
    device.moveTo(at);
    device.lineTo(rotationPoint_);
    // The captured shapes lie round the anchor, so v carries them to the copy's place and the turn
    // is made about that place. With the anchor at (100, 50) and a copy at (350, 300), v is (250,
    // 250).
    const DVector v = at - anchor_;
    const P2DTrans m = circularcopy::rotationAbout(angle, at).compose(P2DTrans::translation(v.x, v.y));
    seltools::drawSelectionPreview(device, m, window_ ? window_->getStitchFactor() : 1.0, stitchSegments_, curves_);
    device.setXOR(0);
}

void CircularCopy::drawPreview(GDevice& device) {
    handleRadius_ = device.lengthDeviceToLogical(kCircularCopyHandlePixels);
    if (positions_.empty()) return;
    device.setPen(GPen(GColor::White, 0, 0));
    device.setXOR(1);
    device.moveTo(anchor_);
    device.lineTo(rotationPoint_);
    device.setXOR(0);
    for (size_t k = 0; k < positions_.size(); ++k) {
        // The selection itself stands at angle 0, so the copies start one step on: with a step of
        // 30 they are at 30, 60, 90 and so on.
        const double a = static_cast<double>(k + 1) * stepAngle_;
        // In XOR a copy drawn exactly over an earlier one would wipe it out.
        if (circularcopy::coversEarlierCopy(a, stepAngle_)) continue;
        drawCopy(device, positions_[k], a);
    }
    device.setXOR(1);
    device.setPen(GPen(GColor::DarkGrey, 2, 0));
    discAt(device, rotationPoint_, handleRadius_);
    discAt(device, anchor_, handleRadius_);
    device.setXOR(0);
}

int CircularCopy::paintEvent(GContext& gc) {
    PWindowObject* w = gc.getWindow();
    auto* window = w ? dynamic_cast<DesignWin*>(w->getParent()) : nullptr;
    if (!window) return 0;
    // The preview's points are design coordinates, so the context is first mapped to the part of
    // the design in view.
    const float* extent = window->getViewExtent();
    gc.setWindow(extent[0], extent[2], extent[1], extent[3]);
    // Only a preview the window shows is drawn again: one taken away since
    // must not come back as a stray picture.
    if (previewShown_) drawPreview(gc);
    return 1;
}

void CircularCopy::cleanup(int flag) {
    // Makes a repeated call do nothing, as when setActiveWindow follows a finish that has already
    // cleaned up.
    if (!window_ || state_ == kNotStarted) return;
    if (previewShown_) {
        DozWinGC gc(window_);
        drawPreview(gc);
    }
    // Let go first: what the dialog says while its window goes reaches no one.
    if (std::unique_ptr<CircularCopyDlg> dialog = std::move(dialog_)) dialog->DestroyWindow();
    // Cleared before the repaint below, or paintEvent would draw the preview again.
    previewShown_ = 0;
    state_ = kNotStarted;
    GroupTool::cleanup(flag);
    PCursor().set(window_);
    window_->repaint(1);
    window_->releaseMouseCapture();
}

void CircularCopy::afterActivation() { clearStatusLine(kCircularCopyMeasurePane); }

void CircularCopy::setActiveWindow(PWindowObject* w) {
    // Comes before the base class learns of the new window, so the preview is removed from the
    // window it was drawn in.
    cleanup(0);
    GroupTool::setActiveWindow(w);
}
