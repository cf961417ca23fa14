/*
 * Runs the mouse, tablet and key handling that the shapes share, from the press to the finished
 * segment. A press sets the anchor, moves set the pointer, and updateShape turns the two and the
 * modifier keys into the corners that the derived shapes draw and build from. The rubber band is
 * drawn in XOR, so each image must be drawn over once, with the same corners, to vanish. Setting
 * done to 1 reports a finished shape, and createCommands then makes the segment's command from the
 * corners left behind.
 */
#include "pathtools/SimplePathEntryShape.h"
#include "besko/PQuantity.h"
#include "corrith/contexts.h"
#include "corrith/corrith.h"
#include "designwin/DesignWin.h"
#include "designwin/DesignWinPathWorkspace.h"
#include "designwin/PSnapToGrid.h"
#include "dialogs/PDimensionDlg.h"
#include "kestrow/GDevice.h"
#include "kestrow/PInputEvent.h"
#include "kestrow/PStringResManager.h"
#include "ostrane/ostrane.h"
#include "pathtools/CreateSimplePathCommand.h"
#include <algorithm>
#include <cmath>
#include <memory>

namespace {
constexpr UINT kShapeTabletMove = 0x601, kShapeTabletDown = 0x602, kShapeTabletUp = 0x603, kShapeTabletRight = 0x604;
constexpr int kSizeCaption = 2215;  // "Enter Size Parameters"
// Design units per typed unit, over the window's units per tenth of a
// millimetre.
constexpr double kTenthsPerMillimetre = 10, kTenthsPerInch = 254;

// Nonzero when the user works in millimetres; inches when nobody can tell.
int shapeSizesMetric() {
    IConsoleApp* console = getConsoleApp();
    PProfileUserContext* user = console ? console->getUserContext() : nullptr;
    PUnitPreferences* units = user ? user->getUnitPreferences() : nullptr;
    return units && units->isMetric() ? 1 : 0;
}
}  // namespace

SimplePathEntryShape::SimplePathEntryShape(PathUserWorkspace* workspace, PathUserConsole* console)
    : workspace_(workspace), console_(console) {}

// With the anchor at (10, 10) and the pointer at (40, 20), plain dragging gives those two corners.
// Shift gives (10, 10) to (40, 40), Ctrl gives (-20, 0) to (40, 20) about the anchor, and both
// together give (-20, -20) to (40, 40).
void SimplePathEntryShape::cornersFor(const DPoint& anchor, const DPoint& pointer, int modifiers, DPoint& first,
                                      DPoint& second) {
    const double dx = pointer.x - anchor.x, dy = pointer.y - anchor.y;
    const float r = static_cast<float>(std::max(std::fabs(dx), std::fabs(dy)));
    switch (modifiers) {
    case kShiftBit: {
        // A drag with no extent on one axis counts as positive there, so Shift still gives a full
        // square.
        const double sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
        first = anchor;
        second = DPoint(anchor.x + sx * r, anchor.y + sy * r);
        break;
    }
    case kCtrlBit:
        first = DPoint(2 * anchor.x - pointer.x, 2 * anchor.y - pointer.y);
        second = pointer;
        break;
    case kCtrlBit | kShiftBit:
        first = DPoint(anchor.x - r, anchor.y - r);
        second = DPoint(anchor.x + r, anchor.y + r);
        break;
    default:
        // No modifier, or Alt with any other: corner to corner.
        first = anchor;
        second = pointer;
        break;
    }
}

void SimplePathEntryShape::readModifiers(const PEvent& event) {
    PKeyboardEvent keys(event);
    const int alt = GetKeyState(VK_MENU) < 0 ? 1 : 0;
    modifiers_ =
        (keys.isControlKeyDown() ? kCtrlBit : 0) | (keys.isShiftKeyDown() ? kShiftBit : 0) | (alt ? kAltBit : 0);
}

// Without a workspace the point is a default one. When centreAllowed is 0, snapping to the centre
// stays off whatever the window is set to.
DPoint SimplePathEntryShape::snappedPoint(PEvent& event, int centreAllowed) {
    DPoint p = workspace_ ? workspace_->getEventPoint(event) : DPoint();
    DesignWin* window = getPathEventWindow(event);
    if (window && window->isSnapOn()) {
        const GPoint origin = window->getRulerOrigin();
        PSnapToGrid snap(window->getGridStepX(), window->getGridStepY(), DPoint(origin.x, origin.y),
                         centreAllowed ? window->isSnapToCenter() : 0);
        DVector moved;
        snap.snapPoint(p, moved);
    }
    return p;
}

void SimplePathEntryShape::repaintWindow(PEvent& event) {
    if (workspace_) workspace_->refreshWindow(event);
}

// White in XOR mode inverts the pixels, so a second identical call restores them. The device gets
// its pen and raster mode back afterwards.
void SimplePathEntryShape::xorDraw(GDevice& device) {
    if (!visible_) return;
    const GPen oldPen = device.getPen();
    const int oldXOR = device.getRasterMode() == R2_XORPEN ? 1 : 0;
    device.setPen(GPen(GColor(0xFF, 0xFF, 0xFF), 0));
    device.setXOR(1);
    drawShape(device);
    device.setPen(oldPen);
    device.setXOR(oldXOR);
}

// Puts the rubber band back after a repaint, so that the next updateShape has an image to take
// away.
int SimplePathEntryShape::paint(GDevice& device) {
    xorDraw(device);
    return 1;
}

void SimplePathEntryShape::updateShape(PEvent& event) {
    std::unique_ptr<GDevice> device(workspace_ ? workspace_->createXorDevice(event) : nullptr);
    // The first draw uses the old corners and takes away the old image; it must come before
    // cornersFor changes them. Without a device the corners are still brought up to date.
    if (device) xorDraw(*device);
    cornersFor(anchor_, pointer_, modifiers_, first_, second_);
    visible_ = 1;
    if (device) xorDraw(*device);
}

void SimplePathEntryShape::showStatus(PEvent& event) {
    if (!workspace_) return;
    // A shape whose readout leaves out centre snapping, such as the ellipse, can show a position
    // other than the point a press would take.
    const DPoint p = snappedPoint(event, readoutUsesSnapToCentre());
    if (dragging_)
        workspace_->showPositionAndOffset(event, p.x, p.y, p.x - anchor_.x, p.y - anchor_.y);
    else
        workspace_->showPosition(event, p.x, p.y);
}

int SimplePathEntryShape::buttonDown(PEvent& event, int& done) {
    const DPoint p = snappedPoint(event, 1);
    readModifiers(event);
    dragging_ = 1;
    anchor_ = pointer_ = p;
    done = 0;
    // Cleared so that updateShape does not first draw the corners of an earlier shape.
    visible_ = 0;
    if (workspace_) workspace_->showArrowCursor();
    // The capture brings the moves and the release here even when the pointer leaves the window.
    if (PWindowObject* w = event.getWindow()) w->setMouseCapture();
    updateShape(event);
    return 1;
}

int SimplePathEntryShape::mouseMove(PEvent& event, int& done) {
    done = 0;
    if (dragging_) {
        // The modifiers are not read here; they come from the press or from the last key event.
        pointer_ = snappedPoint(event, 1);
        updateShape(event);
        if (workspace_) workspace_->showArrowCursor();
    } else if (workspace_) {
        workspace_->showCrossCursor();
    }
    return 1;
}

// The release position is not taken: the shape keeps the corners of the last update. A release
// without a drag leaves done at 0.
int SimplePathEntryShape::buttonUp(PEvent& event, int& done) {
    done = 0;
    if (dragging_) {
        if (PWindowObject* w = event.getWindow()) w->releaseMouseCapture();
        dragging_ = 0;
        // The image stays: the repaint after the new segment takes it away.
        visible_ = 0;
        done = 1;
    }
    if (workspace_) workspace_->showCrossCursor();
    return 1;
}

int SimplePathEntryShape::sizeDialog(PEvent& event, int& done) {
    if (dragging_) return 0;
    // Only Shift counts for a typed size, so Ctrl and Alt held during the click have no effect.
    modifiers_ = PKeyboardEvent(event).isShiftKeyDown() ? kShiftBit : 0;
    const int metric = shapeSizesMetric();
    PDimensionDlg dialog(event.getWindow(), metric, modifiers_ & kShiftBit);
    dialog.setCaption(getStringResManager()->get(kSizeCaption));
    PString x = metric ? PMillimeter(0).getString(0, 1) : PInch(0).getString(4, 2);
    PString y = x;
    dialog.setStrings(&x, &y);
    if (dialog.execute() != IDOK) return 1;
    const DPoint click = snappedPoint(event, 1);
    PWindowObject* w = event.getWindow();
    auto* window = w ? dynamic_cast<DesignWin*>(w->getParent()) : nullptr;
    if (!window) return 0;
    // An inch is 254 tenths of a millimetre, so a unit factor of 2 gives 508 design units per
    // typed inch and 20 per typed millimetre.
    const double perTyped = window->getUnitFactor() * (metric ? kTenthsPerMillimetre : kTenthsPerInch);
    double sx = 0, sy = 0;
    // A size that is not finite or out of all proportion makes nothing.
    if (!PDimensionDlg::readSize(x, perTyped, sx) || !PDimensionDlg::readSize(y, perTyped, sy)) return 1;
    // Reached only with two good sizes, so a cancelled or refused entry leaves the old corners
    // alone. The click becomes the first corner; with Shift, sizes of 30 and 20 give a square of
    // 30.
    anchor_ = click;
    pointer_ = DPoint(click.x + sx, click.y + sy);
    updateShape(event);
    visible_ = 0;
    done = 1;
    if (workspace_) workspace_->showCrossCursor();
    return 1;
}

int SimplePathEntryShape::keyDown(PEvent& event, int& done) {
    readModifiers(event);
    // Redraws at once, so that pressing Shift or Ctrl reshapes the drag without a mouse move.
    if (dragging_) updateShape(event);
    done = 0;
    return 1;
}

int SimplePathEntryShape::keyUp(PEvent& event, int& done) {
    readModifiers(event);
    if (dragging_) updateShape(event);
    done = 0;
    return 1;
}

int SimplePathEntryShape::abandonDrag(PEvent& event, int& done) {
    done = 0;
    if (!dragging_) return 0;
    std::unique_ptr<GDevice> device(workspace_ ? workspace_->createXorDevice(event) : nullptr);
    // Takes the image away, and so must come before visible_ is cleared, as xorDraw does nothing
    // after that.
    if (device) xorDraw(*device);
    visible_ = 0;
    dragging_ = 0;
    if (PWindowObject* w = event.getWindow()) w->releaseMouseCapture();
    if (workspace_) workspace_->showCrossCursor();
    return 1;
}

// Returns 1 for an event dealt with and 0 for one left to others. The status is shown before the
// handler runs, so a press still shows the position alone and a release still shows the offset
// from the anchor.
int SimplePathEntryShape::processEvent(PEvent& event, int& done) {
    switch (event.getMessage()) {
    case WM_KEYDOWN:
        // Escape drops the shape being dragged; the next press starts anew.
        if (event.getVirtualKey() == VK_ESCAPE && dragging_) return abandonDrag(event, done);
        return keyDown(event, done);
    case WM_KEYUP: return keyUp(event, done);
    case WM_CHAR: done = 0; return 1;
    case WM_MOUSEMOVE:
    case kShapeTabletMove: showStatus(event); return mouseMove(event, done);
    case WM_LBUTTONDOWN:
    case kShapeTabletDown: showStatus(event); return buttonDown(event, done);
    case WM_LBUTTONUP:
    case kShapeTabletUp: showStatus(event); return buttonUp(event, done);
    case WM_RBUTTONDOWN:
    case kShapeTabletRight: showStatus(event); return sizeDialog(event, done);
    default: return 0;
    }
}

void SimplePathEntryShape::createCommands(SimplePathCommandGroups& groups, PWindowObject* window) {
    std::vector<SimplePathLocationTriple> triples;
    buildTriples(triples);
    if (triples.empty()) return;
    // One coordinate that is not finite drops the whole shape, before a command is made.
    for (const SimplePathLocationTriple& t : triples)
        for (const DPoint& p : {t.in, t.vertex, t.out})
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    // Whether the path is closed comes from the shape; the spiral answers 0. The group's pointer
    // takes the new command.
    auto* command = new CreateSimplePathCommand(window, console_, triples, isClosedShape());
    groups.push_back(SimplePathCommandGroup{PHashablePointer<CreateSimplePathCommand>(command)});
}

int SimplePathEntryShape::beforeActivation() {
    statusln(getStringResManager()->get(promptId()).c_str(), 2);
    return 1;
}
