// The drags of the selection outline, from the press that started them to
// the release that ends them in one command.
#include "besko/PQuantity.h"
#include "corrith/corrith.h"
#include "corvane/PCommand.h"
#include "corvane/Seg2PickSession.h"
#include "corvane/UpdateMsg.h"
#include "designwin/PBoxTool.h"
#include "designwin/POleWin.h"
#include "designwin/PSite.h"
#include "designwin/PSnapToGrid.h"
#include "editcmds/BoxCmds.h"
#include "editcmds/GroupTransformCmds.h"
#include "editcmds/OleCmds.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "kestrow/GContext.h"
#include "kestrow/PInputEvent.h"
#include "kestrow/PStringResManager.h"
#include "ostrane/ostrane.h"
#include "outlinewin/BoxFormHandles.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/DozWinGC.h"
#include "outlinewin/PPicker.h"
#include "seltools/PSelOutline.h"
#include "win32/gdi.h"
#include <algorithm>
#include <cmath>

namespace {
// The message values the drags compare with getMessage(). A drag acts on the release, on moves,
// and in some cases on a press that arrives while it already runs.
constexpr UINT kGestureMoved = 0x601, kGestureLeftDown = 0x602, kGestureLeftUp = 0x603;
constexpr int kResizingText = 879, kMoveStatusText = 1624;
// kLeast is the distance a point must travel, in design units, before a release makes a command or
// a rubber band counts as moved. kZeroDivisor is the size below which a divisor is treated as
// zero.
constexpr double kLeast = 0.0001, kZeroDivisor = 1e-9;
// The margin round the dragged content's picture, in design units, so that
// the outermost lines are not cut at its edge.
constexpr double kMoveImageMargin = 10;

// A locator event supplies its own point; other events fall back to their plain location, so
// callers need not care which kind arrived.
DPoint gesturePoint(const PEvent& e) {
    if (auto* l = dynamic_cast<const PLocatorEvent*>(&e)) return l->getPoint();
    return DPoint(e.getLocation().x, e.getLocation().y);
}

int gestureCtrl(const PEvent& e) { return PKeyboardEvent(e).isControlKeyDown(); }

// The window behind a gesture's event: the event window's parent.
DozWin* gestureWindow(const PEvent& e) {
    // Null when the event has no window or when the parent is some other kind of window; callers
    // must test the result before they use it.
    PWindowObject* w = e.getWindow();
    return w ? dynamic_cast<DozWin*>(w->getParent()) : nullptr;
}

// Nonzero when the user works in metric units; a missing context counts as
// inches.
int gestureMetric() {
    IConsoleApp* console = getConsoleApp();
    PProfileUserContext* user = console ? console->getUserContext() : nullptr;
    PUnitPreferences* units = user ? user->getUnitPreferences() : nullptr;
    return units && units->isMetric() ? 1 : 0;
}

// Takes millimetres whatever the user's unit is, and converts here: 50.8 stays 50.8 for a metric
// user and becomes 2 for one who works in inches.
PString selOutlineGesturesLengthText(double millimetres) {
    if (gestureMetric()) return PMillimeter(millimetres).getString(0, 1);
    return PInch(millimetres / 25.4).getString(0, 2);
}

// Millimetres per design unit of the window's design.
double millimetreFactor(DozWin& window) {
    // A design unit is a tenth of a millimetre divided by the unit factor: factor 2 gives 0.05 mm
    // per unit. A factor too near zero to divide by counts as 1, giving 0.1.
    const double f = window.getUnitFactor();
    return std::fabs(f) < kZeroDivisor ? 0.1 : 0.1 / f;
}

PProfileWorkstationContext* gestureWorkstation() {
    IConsoleApp* console = getConsoleApp();
    return console ? console->getWorkstationContext() : nullptr;
}

}  // namespace

// ---- status texts ----

void PSelOutline::formatPositionTexts(PEvent& e, double x, double y, double width, double height, PString& xText,
                                      PString& yText, PString& widthText, PString& heightText) const {
    // Without an outline window the four texts stay as the caller passed them.
    DozWin* window = gestureWindow(e);
    if (!window) return;
    double f = window->getUnitFactor();
    if (std::fabs(f) < kZeroDivisor) f = 1;
    // Positions are measured from the ruler's origin, while sizes are not. With factor 1, an x
    // lying 254 units right of the origin is 25.4 mm, or 1 inch.
    const GPoint origin = window->getRulerOrigin();
    // Embroidery points are tenths of a millimetre.
    xText = selOutlineGesturesLengthText((x - origin.x) / f / 10);
    yText = selOutlineGesturesLengthText((y - origin.y) / f / 10);
    widthText = selOutlineGesturesLengthText(width / f / 10);
    heightText = selOutlineGesturesLengthText(height / f / 10);
}

void PSelOutline::showMoveStatus(PEvent& e, const DVector& offset) const {
    PString x, y, w, h;
    // The zero sizes only satisfy the signature; w and h are not shown. The vertical offset
    // changes sign before it is formatted.
    formatPositionTexts(e, offset.x, -offset.y, 0, 0, x, y, w, h);
    statusln(getStringResManager()->getFormatMsg(kMoveStatusText, x, y).c_str(), 2);
}

void PSelOutline::showResizeStatus(DozWin* window, double width, double height, double sx, double sy) const {
    // Lengths arrive in design units and are turned into millimetres here; the factors are plain
    // ratios, so 1.5 reads as 150 percent.
    const double mm = millimetreFactor(*window);
    const PString text = getStringResManager()->get(kResizingText) + PPercent(sx * 100).getString(0, 0) + " x " +
                         PPercent(sy * 100).getString(0, 0) + ", " + selOutlineGesturesLengthText(width * mm) + " x " +
                         selOutlineGesturesLengthText(height * mm);
    statusln(text.c_str(), 2);
}

// ---- shared steps ----

DPoint PSelOutline::snapped(DozWin* window, const DPoint& p) const {
    if (!window || !window->isSnapOn()) return p;
    const GPoint origin = window->getRulerOrigin();
    // The grid is anchored at the ruler's origin, so moving that origin moves the points a drag
    // snaps to.
    PSnapToGrid snap(window->getGridStepX(), window->getGridStepY(), DPoint(origin.x, origin.y),
                     window->isSnapToCenter());
    DPoint q = p;
    DVector moved;
    // The point is snapped in place; the displacement also handed back is not needed here.
    snap.snapPoint(q, moved);
    return q;
}

void PSelOutline::xorBox(GDevice& device, const PBoxForm& box) const {
    // Erasing works only with exactly the box that was drawn. Callers therefore call this before
    // they change the preview's handles and again afterwards.
    device.setPen(GPen(GColor::Black, 0, 0));
    device.setXOR(1);
    drawBoxFormHandles(box, device, GColor::White);
    device.setXOR(0);
}

void PSelOutline::eraseBoxPreview(DozWin* window) {
    // Must run while preview_ still has the shape last drawn, so before a release places new
    // corners and before endGesture drops the box. Does nothing when no box is on the canvas, so a
    // click without a drag leaves no stray handles.
    if (!boxPreviewShown_ || !preview_ || !window) return;
    DozWinGC gc(window);
    xorBox(gc, *preview_);
    boxPreviewShown_ = 0;
}

void PSelOutline::endGesture(PEvent& e, DozWin* window) {
    // Drops the preview box and the move picture without erasing either from the canvas. Callers
    // first take the preview off the screen and copy whatever they need from preview_, then make
    // their command from those copies.
    showCursorAgain(window);
    state_ = kIdle;
    preview_.reset();
    moveImage_.clear();
    if (PWindowObject* w = e.getWindow()) w->releaseMouseCapture();
    PCursor().set(window);
}

void PSelOutline::drawMoveCrosshair(DozWin* window, GDevice& device, PBoxForm* box, const GColor& colour) {
    if (!window || !box) return;
    device.setPen(GPen(colour, 0, 0));
    // XOR mode is still on when this returns; the caller switches it off. Drawing again with the
    // same box and colour removes the lines.
    device.setXOR(1);
    // Corners 0 and 3 are diagonal opposites, so their midpoint is the centre of the box.
    const DPoint centre = (box->getCornerHandle(0) + box->getCornerHandle(3)) * 0.5;
    PWindowObject* canvas = window->getCanvas();
    if (!canvas) return;
    const RECT area = canvas->getClientArea();
    // The client area is converted to logical coordinates, so the lines span the visible canvas at
    // the current scale and scroll position.
    const DPoint a = device.deviceToLogical(GPoint(area.left, area.top));
    const DPoint b = device.deviceToLogical(GPoint(area.right, area.bottom));
    device.moveTo(a.x, centre.y);
    device.lineTo(b.x, centre.y);
    device.moveTo(centre.x, a.y);
    device.lineTo(centre.x, b.y);
}

// ---- corner drag ----

int PSelOutline::processCornerDrag(PEvent& e, int& produce) {
    // Runs in one of two ways: a single handle that follows the pointer freely, or a resize that
    // keeps the proportions and holds the opposite corner still. Both change only preview_; the
    // selection's own box is left to the command made at the release.
    DozWin* window = gestureWindow(e);
    if (!window) return 0;
    const DPoint m = snapped(window, gesturePoint(e));
    PSelection* selection = getSelection(window);
    PHandle<PBoxForm> box = selection ? selection->getHandles() : PHandle<PBoxForm>();
    int first = 0, second = 0;
    if (box) getBridgeFlags(box.get(), first, second);
    // One handle alone (an envelope with bridges in use: a corner, or a bent
    // side's bend handle), or the proportional resize, which needs the
    // corners on the grabbed one's axes.
    const bool single = first || second;
    int corner = -1;
    // Points into preview_, so it is valid only until endGesture resets that box.
    PBoxPoint* handle = single && preview_ ? preview_->getHandleHit(hitToken_) : nullptr;
    // A gesture that cannot run still ends at the release.
    if (!box || !preview_ || (single ? !handle : !box->getHandleOnAxis(hitToken_, 2, corner))) {
        // Moves are reported as unused here, but the release is still consumed and resets the
        // state, so the tool cannot stay stuck in a drag.
        if (e.getMessage() != kGestureLeftUp) return 0;
        endGesture(e, window);
        produce = 1;
        return 1;
    }
    if (e.getMessage() == kGestureLeftDown) return 1;
    DozWinGC gc(window);
    if (single) {
        if (e.getMessage() == kGestureLeftUp) {
            // Copied by value before endGesture destroys the box the handle belongs to.
            const DPoint to = *handle;
            eraseBoxPreview(window);
            endGesture(e, window);
            if (to.distance(dragAnchor_) > kLeast) {
                PProfileDesignContext* design = getConsoleApp() ? getConsoleApp()->getDesignContext() : nullptr;
                setCommand(new PMoveHandleCmd(window, hitToken_, dragAnchor_, to,
                                              design ? design->getGenerateOnEnvelopeEdit() : 0));
            }
            produce = 1;
            return 1;
        }
        // With the capture held, moves and the release keep arriving even when the pointer leaves
        // the canvas.
        e.getWindow()->setMouseCapture();
        if (m != *handle) {
            // The old handles are erased before the handle moves; after it, the XOR drawing would
            // no longer match what is on the canvas.
            if (boxPreviewShown_) xorBox(gc, *preview_);
            handle->moveabs(m);
            preview_->resetMidHandles();
            xorBox(gc, *preview_);
            boxPreviewShown_ = 1;
        }
        return 1;
    }
    // l0 is the grabbed corner as it stood at the press, l1 its neighbour across the width, l2 its
    // neighbour across the height and l3 the opposite corner. Each move is worked out afresh from
    // these, so rounding does not build up during the drag.
    const DPoint l0 = corners_[0], l1 = corners_[1], l2 = corners_[2], l3 = corners_[3];
    const double w = std::fabs(l0.x - l1.x), h = std::fabs(l0.y - l2.y);
    // Only the pointer's horizontal travel sets the size; the height follows from the proportions.
    // The box grows when the pointer lies beyond both the grabbed corner and its horizontal
    // neighbour on the same side.
    double d = std::fabs(m.x - l0.x);
    const int grow = (m.x > l0.x && m.x > l1.x) || (m.x < l0.x && m.x < l1.x) ? 1 : 0;
    const int flipX = l1.x > l0.x ? 1 : 0, flipY = l2.y > l0.y ? 1 : 0;
    // Past the opposite corner the box would turn inside out: it stops where
    // it last was.
    const bool crossed = (m.x < l3.x && grow && !flipX) || (m.x > l3.x && grow && flipX);
    const bool release = e.getMessage() == kGestureLeftUp;
    if (crossed && !release) return 1;
    // The height changes in the same ratio as the width. For a box of 100 by 50 and a travel of
    // 20, e2 is 120 * 50 / 100 - 50 = 10, giving 120 by 60 when growing and 80 by 40 when
    // shrinking. A box without width uses the travel itself for the height.
    double e2 = w > 0 ? ((w + d) * h) / w - h : d;
    if (!grow) {
        d = -d;
        e2 = -e2;
    }
    const double newW = w + d, newH = h + e2;
    // Up to here d and e2 are changes of size; now they become shifts of coordinates. When the
    // neighbour lies at the larger coordinate, growing means moving the grabbed corner towards
    // smaller values, so the sign turns. The new sizes must be taken before this.
    if (flipY) e2 = -e2;
    if (flipX) d = -d;
    // The grabbed corner moves both ways, each neighbour only along the axis it shares with the
    // moving sides, and the opposite corner not at all.
    const DPoint p0(l0.x + d, l0.y + e2), p1(l1.x, l1.y + e2), p2(l2.x + d, l2.y), p3 = l3;
    int grabbed = 0;
    preview_->getHandleOnAxis(hitToken_, 0, grabbed);
    // Corner k of the box lies on axis (k ^ grabbed) - 1 of the grabbed one
    // (0: the grabbed corner itself).
    auto inOrder = [grabbed](const DPoint& a, const DPoint& b, const DPoint& c, const DPoint& dd) {
        // Turns points listed relative to the grabbed corner into the box's own corner order. With
        // grabbed = 1, corners 0 to 3 receive b, a, dd and c.
        PList<DPoint> out;
        const DPoint* byAxis[4] = {&a, &b, &c, &dd};
        for (int k = 0; k < 4; ++k) out.add(*byAxis[k ^ grabbed]);
        return out;
    };
    auto place = [&](PBoxForm& form) {
        const PList<DPoint> points = inOrder(p0, p1, p2, p3);
        for (int k = 0; k < 4; ++k) form.getHandleHit(PBoxFormHitToken{k})->moveabs(points[k]);
        form.resetMidHandles();
    };
    if (release) {
        // The shown handles go first, because place() changes the box they were drawn from. After
        // a crossing the preview keeps its last accepted shape, and that is what the command
        // receives.
        eraseBoxPreview(window);
        if (!crossed) place(*preview_);
        // The box as the preview last showed it.
        const DPoint q0 = preview_->getCornerHandle(grabbed);
        const double wNew = std::fabs(q0.x - preview_->getCornerHandle(grabbed ^ 1).x);
        const double hNew = std::fabs(q0.y - preview_->getCornerHandle(grabbed ^ 2).y);
        // The new list holds the four corners in box order, then the handles of sides 2 and 3
        // until getSideHandle finds no more; the old list holds just the corners. Everything is
        // gathered before endGesture drops the preview.
        PList<DPoint> newList;
        for (int k = 0; k < 4; ++k) newList.add(preview_->getCornerHandle(k));
        DPoint at;
        for (int side : {2, 3})
            for (int i = 0; preview_->getSideHandle(side, i, at); ++i) newList.add(at);
        const PList<DPoint> oldList = inOrder(l0, l1, l2, l3);
        endGesture(e, window);
        if (q0.distance(dragAnchor_) > kLeast) {
            // The scale comes from the widths, from the heights when a width is practically zero,
            // and is 1 when neither pair can be used. A width going from 100 to 120 gives 1.2.
            const double scale = std::fabs(wNew) > kZeroDivisor && std::fabs(w) > kZeroDivisor   ? wNew / w
                                 : std::fabs(hNew) > kZeroDivisor && std::fabs(h) > kZeroDivisor ? hNew / h
                                                                                                 : 1;
            setCommand(new PMoveMultiHandlesCmd(window, oldList, newList, scale));
        }
        produce = 1;
        return 1;
    }
    e.getWindow()->setMouseCapture();
    if (m != l0) {
        const double sx = std::fabs(w) < kZeroDivisor ? 1 : newW / w, sy = std::fabs(h) < kZeroDivisor ? 1 : newH / h;
        if (boxPreviewShown_) xorBox(gc, *preview_);
        place(*preview_);
        xorBox(gc, *preview_);
        boxPreviewShown_ = 1;
        showResizeStatus(window, newW, newH, sx, sy);
    }
    return 1;
}

// ---- side drag ----

int PSelOutline::processSideDrag(PEvent& e, int& produce) {
    // Shifts the grabbed side of the preview step by step, sideways for sides 0 and 1 and
    // vertically for the others. The running width and height are kept in members, because each
    // step knows only the distance since the last one.
    if (!hitToken_.isHit()) return 0;
    DozWin* window = gestureWindow(e);
    if (!window) return 0;
    const DPoint m = snapped(window, gesturePoint(e));
    if (e.getMessage() == kGestureLeftDown) return 1;
    if (e.getMessage() == kGestureLeftUp) {
        // The end point is the last one previewed, not the position carried by the release itself.
        const DPoint to = sidePoint_;
        eraseBoxPreview(window);
        endGesture(e, window);
        PSelection* selection = getSelection(window);
        PHandle<PBoxForm> box = selection ? selection->getHandles() : PHandle<PBoxForm>();
        // The anchor takes the side point's place along the side, so that
        // only a move across the side counts.
        DPoint anchor = dragAnchor_;
        if (sideIndex_ == 0 || sideIndex_ == 1)
            anchor.y = to.y;
        else
            anchor.x = to.x;
        // The selection's box is fetched afresh, and no command is made unless it still has the
        // grabbed side.
        if (to.distance(anchor) > kLeast && box && box->getSideHit(hitToken_))
            setCommand(new PMoveSideCmd(window, hitToken_, to, anchor));
        dragAnchor_ = DPoint();
        produce = 1;
        return 1;
    }
    e.getWindow()->setMouseCapture();
    if (m == sidePoint_ || !preview_) return 1;
    DozWinGC gc(window);
    if (boxPreviewShown_) xorBox(gc, *preview_);
    double dx = 0, dy = 0;
    if (PBaseXForm* side = preview_->getSideHit(hitToken_)) {
        if (sideIndex_ == 0 || sideIndex_ == 1) {
            dx = m.x - sidePoint_.x;
            side->relmove(dx, 0);
        } else {
            dy = m.y - sidePoint_.y;
            side->relmove(0, dy);
        }
    }
    // The whole pointer position is stored, including travel along the side that moved nothing.
    // The release cancels that part by adjusting its anchor.
    sidePoint_.moveabs(m);
    preview_->resetMidHandles();
    xorBox(gc, *preview_);
    boxPreviewShown_ = 1;
    // Sides 0 and 2 are at the low end of their axis, so moving them towards smaller values
    // enlarges the box: side 0 shifted by -5 adds 5 to the width.
    if (sideIndex_ == 0) dx = -dx;
    if (sideIndex_ == 2) dy = -dy;
    currentWidth_ += dx;
    currentHeight_ += dy;
    const double sx = std::fabs(widthAtPress_) < kZeroDivisor ? 1 : currentWidth_ / widthAtPress_;
    const double sy = std::fabs(heightAtPress_) < kZeroDivisor ? 1 : currentHeight_ / heightAtPress_;
    showResizeStatus(window, currentWidth_, currentHeight_, sx, sy);
    return 1;
}

// ---- move ----

int PSelOutline::buildMoveImage(DozWin* window, PSelection* selection, GDevice& device) {
    return moveImage_.build(window, selection, device, kMoveImageMargin, 0);
}

void PSelOutline::invertMoveImage(GDevice& device, const DVector& offset) const {
    moveImage_.invert(device, movePressPoint_, offset);
}

// Each event first inverts the preview at the old offset to erase it, then takes the new pointer
// position and, for a move, draws again. The selection itself stays put until the command made at
// the release.
int PSelOutline::processMove(PEvent& e, int& produce) {
    const UINT message = e.getMessage();
    if (message != kGestureMoved && message != kGestureLeftUp) return 0;
    DozWin* window = gestureWindow(e);
    if (!window) return 0;
    PSelection* selection = getSelection(window);
    PHandle<PBoxForm> box = selection ? selection->getHandles() : PHandle<PBoxForm>();
    if (!box) return 0;
    PProfileWorkstationContext* ws = gestureWorkstation();
    // Without a workstation context the drag shows the box's handles and the crosshair instead of
    // the content.
    const int content = ws ? ws->isDraggingContent() : 0;
    const int crosshair = ws ? ws->isDrawCrosshairsWhenMoving() : 1;
    DozWinGC gc(window);
    if (content) {
        // A new view scale makes the picture the wrong size.
        if (scaleChanged_) {
            moveImage_.clear();
            scaleChanged_ = 0;
        }
        // The picture is made at the first move that needs it and kept until the gesture ends or
        // the scale changes. If it cannot be made, the move is given up without a command.
        if (!moveImage_.isValid() && !buildMoveImage(window, selection, gc)) {
            previewShown_ = 0;
            endGesture(e, window);
            return 1;
        }
    }
    // The box moved by the pointer's offset, its nearest corner snapped.
    auto movedBox = [&](DVector& offset) {
        // Works on a copy of the selection's box. The raw pointer offset is applied first and the
        // box as a whole is snapped, not the pointer. The correction goes into the offset, so the
        // picture, the status line and the command all use the same snapped value.
        PBoxForm moved(*box);
        offset = moveLastPoint_ - movePressPoint_;
        moved.moverel(offset.x, offset.y);
        if (window->isSnapOn()) {
            const GPoint origin = window->getRulerOrigin();
            PSnapToGrid snap(window->getGridStepX(), window->getGridStepY(), DPoint(origin.x, origin.y),
                             window->isSnapToCenter());
            DVector correction;
            if (snap.snapBox(moved, correction)) offset = offset + correction;
        }
        return moved;
    };
    // The preview: the moved content, or the moved box's handles.
    auto invertPreview = [&](PBoxForm& moved, const DVector& offset) {
        if (content)
            invertMoveImage(gc, offset);
        else
            xorBox(gc, moved);
        if (crosshair) drawMoveCrosshair(window, gc, &moved, GColor::DarkGrey);
        // Needed after the crosshair and the picture, since drawMoveCrosshair leaves the device in
        // XOR mode.
        gc.setXOR(0);
    };
    DVector offset;
    // Must come before moveLastPoint_ is replaced: the box is rebuilt from the old point so that
    // the drawing matches the one on the canvas and cancels it.
    if (previewShown_) {
        PBoxForm shown = movedBox(offset);
        invertPreview(shown, offset);
    }
    moveLastPoint_ = gesturePoint(e);
    PBoxForm moved = movedBox(offset);
    if (message == kGestureMoved) {
        e.getWindow()->setMouseCapture();
        hideCursorOnce(window);
        showMoveStatus(e, offset);
        invertPreview(moved, offset);
        previewShown_ = 1;
        // Once the pointer has moved, this is no longer a click held still, so the pending timer
        // must not fire.
        killPressTimer(window);
        return 1;
    }
    // The preview was already erased above and is not drawn again, so ending the gesture leaves
    // nothing behind on the canvas.
    previewShown_ = 0;
    endGesture(e, window);
    if (std::hypot(offset.x, offset.y) > kLeast) setCommand(new PMoveGroupCmd(window, offset));
    produce = 1;
    return 1;
}

// ---- vertex and bead drags ----

int PSelOutline::processPickDrag(PEvent& e, int& produce) {
    // The pick session holds the geometry and the feedback; this method feeds it the pointer and
    // the keys, and asks for a command at the release. Messages other than a move or a release are
    // swallowed.
    if (!pickSession_) return 0;
    DozWin* window = gestureWindow(e);
    if (!window) return 0;
    DozWinGC gc(window);
    if (e.getMessage() == kGestureMoved) {
        Seg2PickSession::Input input;
        input.point = snapped(window, gesturePoint(e));
        // Shift is passed on only while the grid snap is off; with snapping on, the grid alone
        // constrains the point.
        input.shift = window->isSnapOn() ? 0 : PKeyboardEvent(e).isShiftKeyDown();
        input.control = gestureCtrl(e);
        // The session draws in XOR, so it is drawn once before the move to erase the old feedback
        // and once after it to show the new.
        pickSession_->xorDraw(gc);
        pickSession_->pickerMoved(input);
        pickSession_->xorDraw(gc);
        if (const PString status = pickSession_->getStatusMessage(); !status.isEmpty()) statusln(status.c_str(), 0);
        return 1;
    }
    if (e.getMessage() != kGestureLeftUp) return 1;
    pickSession_->xorDraw(gc);
    showCursorAgain(window);
    // The command has to be made while the session and the gesture state still exist; both are
    // cleared further down.
    setCommand(createPickCommand(e));
    produce = 1;
    if (PWindowObject* w = e.getWindow()) w->releaseMouseCapture();
    window->redrawSelectionBox(1);
    state_ = kIdle;
    pickSession_.reset();
    return 1;
}

// ---- rubber band ----

int PSelOutline::processRubberBand(PEvent& e, int& produce) {
    DozWin* window = gestureWindow(e);
    if (!window || !rubberBand_) return 0;
    // Moves that stay at the press point are swallowed, so a slight tremor does not open the band.
    // After the first real move the flag stays set, and later moves pass even when they return to
    // the start.
    if (!rubberBandMoved_ && e.getMessage() == kGestureMoved) {
        if (gesturePoint(e).distance(rubberBandStart_) <= kLeast) return 1;
        rubberBandMoved_ = 1;
    }
    // The box tool handles the events until it reports that it is done; only then does the
    // selection below run.
    if (!rubberBandDone_) {
        int done = 0;
        rubberBand_->processEvent(e, done);
        if (!done) return 1;
        rubberBandDone_ = 1;
    }
    produce = 1;
    PCursor().set(window);
    PList<GenericSegment*> candidates;
    // Hidden and locked segments are left out before picking, so a band drawn over them cannot
    // select them.
    if (PDesign* design = window->designAsPDesign())
        for (int i = 0; i < design->numSegs(); ++i)
            if (GenericSegment* s = design->segment(i); s && !design->getFilterMap().isHidden(s) && !s->isLocked())
                candidates.add(s);
    // The rectangle is read before the box tool is destroyed.
    const GRect r = rubberBand_->getRect();
    const PList<GenericSegment*> inside =
        PPicker(candidates).pickSegmentsInBox(DPoint(r.left, r.top), DPoint(r.right, r.bottom));
    rubberBand_.reset();
    state_ = kIdle;
    // A band that caught nothing leaves the current selection as it was.
    if (inside.isEmpty()) return 0;
    if (PWindowObject* w = e.getWindow()) w->releaseMouseCapture();
    PSelection* current = window->getSelection(0);
    PList<GenericSegment*> chosen;
    // Ctrl adds to the selection: segments already in it stay and are not listed twice. Without
    // Ctrl, or with no current selection, the band's content replaces it.
    if (gestureCtrl(e) && current) {
        chosen = current->getSegments();
        for (GenericSegment* s : inside)
            if (!current->isSegmentIn(s)) chosen.add(s);
    } else {
        chosen = inside;
    }
    // The new selection is announced through the design, not set on the window here.
    if (PDesign* design = window->designAsPDesign()) design->notify(UnifiedUpdateMsg(UUM_SelectionChanged, chosen));
    return 1;
}

// ---- embedded objects ----

int PSelOutline::processObjectResize(PEvent& e, int& produce) {
    // The preview changes the tracker rectangle of the selected site directly, while the command
    // is given the handle, the press point and the snapped end point.
    DozWin* window = gestureWindow(e);
    if (!window) return 0;
    const DPoint m = snapped(window, gesturePoint(e));
    auto* canvas = dynamic_cast<POleWin*>(window->getCanvas());
    PSite* site = canvas ? canvas->getSelectedSite() : nullptr;
    if (e.getMessage() == kGestureLeftUp) {
        // The command reads trackerFlags_, so the flags are cleared only afterwards.
        if (m.distance(objectPressPoint_) > kLeast)
            setCommand(new PMoveOleHandleCmd(window, trackerFlags_, objectPressPoint_, m));
        produce = 1;
        trackerFlags_ = 0;
        endGesture(e, window);
        window->repaint(0);
        return 1;
    }
    if (m != objectLastPoint_ && site) {
        e.getWindow()->setMouseCapture();
        DozWinGC gc(window);
        // Drawing the tracker before and after the edges move erases the old outline and shows the
        // new one. The flags moveEdges returns replace the held ones, so the next step works with
        // the handle it reports.
        static_cast<RRect&>(*site).draw(gc);
        trackerFlags_ = site->moveEdges(trackerFlags_, m);
        static_cast<RRect&>(*site).draw(gc);
        objectLastPoint_ = m;
    }
    return 1;
}

// Shows a shifted copy of the tracker while the site keeps its place until the command runs. Each
// offset is measured from the press point, not from the previous move.
int PSelOutline::processObjectMove(PEvent& e, int& produce) {
    DozWin* window = gestureWindow(e);
    if (!window) return 0;
    const DPoint m = snapped(window, gesturePoint(e));
    auto* canvas = dynamic_cast<POleWin*>(window->getCanvas());
    PSite* site = canvas ? canvas->getSelectedSite() : nullptr;
    if (e.getMessage() == kGestureLeftUp) {
        const DVector offset = m - objectPressPoint_;
        if (std::hypot(offset.x, offset.y) > kLeast)
            setCommand(new PMoveOleObjectCmd(window, static_cast<float>(offset.x), static_cast<float>(offset.y)));
        produce = 1;
        endGesture(e, window);
        // The release does not erase the last tracker outline itself; the repaint takes it off the
        // canvas.
        window->repaint(0);
        return 1;
    }
    if (m == objectLastPoint_ || !site) return 1;
    e.getWindow()->setMouseCapture();
    // The tracker follows from the third move on; the first two only count.
    if (objectMoveCount_ < 2) {
        ++objectMoveCount_;
        objectLastPoint_ = m;
        return 1;
    }
    DozWinGC gc(window);
    RRect tracker(*site);
    auto drawAt = [&](const DPoint& at) {
        RRect moved(tracker);
        const DVector by = at - objectPressPoint_;
        moved.left += by.x;
        moved.right += by.x;
        moved.top += by.y;
        moved.bottom += by.y;
        moved.draw(gc);
    };
    // A count of 3 means an outline is on the canvas at objectLastPoint_. Erasing at any other
    // count would draw a stray one instead.
    if (objectMoveCount_ == 3) drawAt(objectLastPoint_);
    objectMoveCount_ = 3;
    drawAt(m);
    objectLastPoint_ = m;
    return 1;
}
