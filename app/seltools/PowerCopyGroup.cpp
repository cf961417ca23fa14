/*
 * Copies the selected segments repeatedly by means of two dragged lines: a baseline, drawn once,
 * and a copy line for each step, whose position, length and direction against the baseline give
 * the move, scale and turn. processEvent runs the states from waiting for and dragging the
 * baseline to waiting for and dragging copy lines, and makeStep turns each finished copy line into
 * a sub-command of command_. finish ends the tool and sets the produce flag, after which
 * makeCommand hands the collected command over. The drag feedback is XOR drawing, so it must be
 * repeated with unchanged state before that state may change.
 */
#include "seltools/PowerCopyGroup.h"
#include "besko/PQuantity.h"
#include "corrith/contexts.h"
#include "corrith/corrith.h"
#include "corvane/PMetaCmd.h"
#include "designwin/ActiveToolApp.h"
#include "editcmds/AddSegListCmd.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "kestrow/GContext.h"
#include "kestrow/GDevice.h"
#include "kestrow/PCursor.h"
#include "kestrow/PInputEvent.h"
#include "kestrow/PStringResManager.h"
#include "mfc/CWnd.h"
#include "ostrane/ostrane.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/DozWinGC.h"
#include "seltools/SelectionPreview.h"
#include "wendle/wendle.h"
#include <cmath>
#include <string>

namespace {
constexpr UINT kPowerCopyGroupKeyDown = 0x100, kPowerCopyGroupKeyUp = 0x101, kPowerCopyGroupMoved = 0x601,
               kPowerCopyGroupLeftDown = 0x602, kPowerCopyGroupLeftUp = 0x603, kPowerCopyGroupRightUp = 0x605,
               kPowerCopyGroupMiddleUp = 0x608;
constexpr int kPowerCopyGroupBackspace = 8, kPowerCopyGroupEnter = 13, kPowerCopyGroupEscape = 27, kKeyR = 82,
              kKeyF3 = 114;
constexpr int kPowerCopyGroupArrowCursor = 32512, kPowerCopyGroupCrossCursor = 32515;
constexpr int kPowerCopyGroupStatusPane = 2;
constexpr int kStatusText = 1907, kStatusFlippedText = 1908, kBaselineText = 1909, kCopyLineText = 1910;
// Lengths up to this count as zero, which keeps them out of divisions and angle calculations.
constexpr double kTiny = 1e-9;
constexpr double kPowerCopyGroupPi = 3.14159265358979323846;

double powerCopyGroupLength(const DVector& v) { return std::hypot(v.x, v.y); }

// The linear map about the origin that mirrors across the direction u.
P2DTrans mirrorAcross(const DVector& u) {
    const double theta = std::atan2(u.y, u.x);
    const double c = std::cos(2 * theta), s = std::sin(2 * theta);
    return P2DTrans{c, s, 0, s, -c, 0};
}

short powerCopyGroupStitchUnits(double v) {
    const double r = std::round(v);
    // Clamped before the cast, since a value outside the range of short could not be converted
    // reliably.
    return static_cast<short>(r < -32768 ? -32768 : r > 32767 ? 32767 : r);
}

int powerCopyGroupMetricUnits() {
    IConsoleApp* console = getConsoleApp();
    PProfileUserContext* user = console ? console->getUserContext() : nullptr;
    PUnitPreferences* units = user ? user->getUnitPreferences() : nullptr;
    // Inches are the answer whenever a link in the chain to the preferences is missing.
    return units && units->isMetric() ? 1 : 0;
}
}  // namespace

namespace powercopy {

P2DTrans rotationBetween(const DVector& from, const DVector& to) {
    const double lf = powerCopyGroupLength(from), lt = powerCopyGroupLength(to);
    // The negated comparisons also catch NaN, so a line without a usable direction gives the
    // identity map. Callers rely on this when a drag has no length yet.
    if (!(lf > kTiny) || !(lt > kTiny) || !std::isfinite(lf) || !std::isfinite(lt)) return P2DTrans();
    const double angle = std::atan2(to.y, to.x) - std::atan2(from.y, from.x);
    return P2DTrans::rotation(angle);
}

P2DTrans StepTransform::map() const {
    // q -> centre + T (q + move - centre)
    const DPoint origin = transform.apply(move - centre);
    // The transform is linear, so T(q + move - centre) splits into T(q) and T(move - centre). The
    // second part plus the centre is the fixed translation.
    return P2DTrans{transform.a, transform.b, centre.x + origin.x, transform.d, transform.e, centre.y + origin.y};
}

// Takes the baseline p0-p1 onto the copy line a-b. With baseline (0,0)-(10,0) and copy line
// (50,0)-(50,20), move and centre are (50,0), the scale is 20 / 10 = 2 and the turn 90 degrees;
// the point (10,0) moves to (60,0) and, doubled and turned about the centre, ends at (50,20).
// scale is read as well as written: if either line has no length, the caller's value is used
// unchanged.
StepTransform computeStepTransform(const DPoint& p0, const DPoint& p1, const DPoint& a, const DPoint& b, int flipped,
                                   double& scale) {
    StepTransform step;
    step.move = a - p0;
    step.centre = a;
    const DVector u = p1 - p0, w = b - a;
    P2DTrans t;
    if (flipped && powerCopyGroupLength(u) > kTiny) t = mirrorAcross(u);
    if (powerCopyGroupLength(u) > kTiny && powerCopyGroupLength(w) > kTiny)
        scale = powerCopyGroupLength(w) / powerCopyGroupLength(u);
    t = P2DTrans::scaling(scale, scale).compose(t);
    t = rotationBetween(u, w).compose(t);
    step.transform = t;
    return step;
}

// Whole degrees from 0 to 359, or -1 for a line without length. A line along (0, -1) has the angle
// -90 and gives 270; 359.6 rounds to 360 and is returned as 0.
int lineDegrees(const DVector& line) {
    const double l = powerCopyGroupLength(line);
    if (!(l > kTiny)) return -1;
    double a = std::atan2(line.y / l, line.x / l);
    if (a < 0) a += 2 * kPowerCopyGroupPi;
    long d = std::lround(a * 180.0 / kPowerCopyGroupPi);
    return d == 360 ? 0 : static_cast<int>(d);
}

bool placeCopies(const std::vector<GenericSegment*>& segments, const StepTransform& step, double stitchFactor,
                 std::vector<std::unique_ptr<GenericSegment>>& copies) {
    // A factor that is not finite or not positive is replaced by 1, because the stitch coordinates
    // are found by dividing by it.
    const double f = std::isfinite(stitchFactor) && stitchFactor > 0 ? stitchFactor : 1.0;
    const P2DTrans map = step.map();
    // Stitches first move by whole units, then turn about the centre, all
    // in stitch units.
    const short sx = powerCopyGroupStitchUnits(step.move.x / f), sy = powerCopyGroupStitchUnits(step.move.y / f);
    const DPoint c(step.centre.x / f, step.centre.y / f);
    const DPoint o = step.transform.apply(DPoint(-c.x, -c.y));
    // The same construction as StepTransform::map without the move: turning about c needs the
    // translation c + T(-c).
    const P2DTrans stitchTurn{step.transform.a, step.transform.b, c.x + o.x,
                              step.transform.d, step.transform.e, c.y + o.y};
    std::vector<std::unique_ptr<GenericSegment>> made;
    for (GenericSegment* segment : segments) {
        if (!segment) continue;
        std::unique_ptr<GenericSegment> copy = segment->copy();
        if (!copy) return false;
        // The stitches are set aside before applyXForm and put back afterwards, so they get only
        // the rounded move and the turn below, whatever applyXForm leaves in the copy's own list.
        std::vector<PStitch> stitches = copy->getStitches().copy();
        copy->applyXForm(map);
        for (PStitch& s : stitches) {
            s.translate(sx, sy);
            s.transform(stitchTurn);
        }
        copy->setStitches(std::move(stitches));
        made.push_back(std::move(copy));
    }
    // Copies reach the caller only when the whole selection has been copied; a failure on the way
    // frees those in made and leaves copies untouched.
    for (auto& m : made) copies.push_back(std::move(m));
    return true;
}

}  // namespace powercopy

PowerCopyGroup::PowerCopyGroup(DozWin* window, PSelection* selection, int, int rightClickCurvePoint)
    : GroupTool(selection), window_(window), rightClickCurvePoint_(rightClickCurvePoint) {
    PDesign* design = window ? window->currentDesign() : nullptr;
    if (!design) return;
    // Copies go in behind the segments the design already has.
    insertionIndex_ = design->numSegs();
    if (!selection) return;
    PHandle<PBoxForm> box = selection->getHandles();
    if (box) {
        for (int i = 0; i < 4; ++i) corners_[i] = box->getCornerHandle(i);
        // The middle of the box, from one corner and the two next to it: (0,0), (10,0) and (0,4)
        // give (5,2). The start of the baseline snaps relative to this point.
        referencePoint_ = corners_[0] + (corners_[1] - corners_[0]) * 0.5 + (corners_[2] - corners_[0]) * 0.5;
    }
    for (GenericSegment* s : selection->getSegments())
        if (s) selected_.push_back(s);
    seltools::captureSelectionPreview(selection, stitchSegments_, curves_);
    showStatus();
}

// A command still here was never collected through makeCommand, which clears the pointer when it
// gives the command away.
PowerCopyGroup::~PowerCopyGroup() { delete command_; }

PCommand* PowerCopyGroup::makeCommand(PEvent&) {
    PCommand* c = command_;
    command_ = nullptr;
    return c;
}

bool PowerCopyGroup::ownsWindowSelection() const {
    // Compares the objects themselves, not their contents: an equal selection in a different
    // object does not count as the tool's own.
    return selection_ && window_ && window_->getSelection(0) == selection_;
}

DPoint PowerCopyGroup::snapped(const DPoint& p, const DPoint& anchor) const {
    return shift_ ? SnapKit(anchor, SnapKit::Angle15).dragging(p) : p;
}

void PowerCopyGroup::showStatus() {
    if (!window_) return;
    PStringResManager* strings = getStringResManager();
    if (!strings) return;
    PString text;
    switch (state_) {
    case kEnded: break;
    case kWaitBaseline: text = strings->get(kBaselineText); break;
    case kWaitCopyLine:
    case kWaitNext: text = strings->get(kCopyLineText); break;
    case kDragBaseline:
    case kDragCopyLine: {
        // While the baseline is dragged it is measured against itself, so the percentage is 100,
        // or a question mark as long as it has no length.
        const DVector t = state_ == kDragBaseline ? baseEnd_ - baseStart_ : copyEnd_ - copyStart_;
        const DVector u = baseEnd_ - baseStart_;
        const double f = window_->getUnitFactor() > 0 ? window_->getUnitFactor() : 1.0;
        // Ten times the unit factor makes one millimetre: at factor 1 a length of 254 is 25.4 mm,
        // shown as 1 inch when units are not metric.
        const double mm = powerCopyGroupLength(t) / (10.0 * f);
        const PString size =
            powerCopyGroupMetricUnits() ? PMillimeter(mm).getString(0, 2) : PInch(mm / 25.4).getString(0, 2);
        const int degrees = powercopy::lineDegrees(t);
        const PString angle = degrees < 0 ? PString("?") : PString(std::to_string(degrees).c_str());
        const PString percent =
            powerCopyGroupLength(u) <= kTiny
                ? PString("?")
                : PPercent(powerCopyGroupLength(t) / powerCopyGroupLength(u) * 100.0).getString(0, 0);
        text = strings->getFormatMsg(flipped_ ? kStatusFlippedText : kStatusText, size, angle, percent);
        break;
    }
    default: return;
    }
    // In state kEnded the text is empty, which clears the pane.
    status_ = text;
    statusln(text.c_str(), kPowerCopyGroupStatusPane);
}

// Calling this a second time with the same points takes the line off the screen again. The same
// holds for drawStepBox and drawStepShapes, which also depend on the baseline and flipped_.
void PowerCopyGroup::drawLine(GDevice& device, const DPoint& a, const DPoint& b) {
    device.setPen(GPen(GColor::White, 0, 0));
    device.setXOR(1);
    device.moveTo(a);
    device.lineTo(b);
    device.setXOR(0);
}

void PowerCopyGroup::drawStepBox(GDevice& device, const DPoint& a, const DPoint& b) {
    if (powerCopyGroupLength(b - a) <= 0) return;
    // A local copy, because computeStepTransform writes to it and a preview must not change the
    // scale that later steps fall back on.
    double scale = scale_;
    const P2DTrans map = powercopy::computeStepTransform(baseStart_, baseEnd_, a, b, flipped_, scale).map();
    device.setPen(GPen(GColor::White, 2, 0));
    device.setXOR(1);
    device.moveTo(map.apply(corners_[0]));
    device.lineTo(map.apply(corners_[1]));
    // Corner 3 lies opposite corner 0, so the outline runs 0, 1, 3, 2, 0; taking them in numerical
    // order would draw crossing diagonals.
    device.lineTo(map.apply(corners_[3]));
    device.lineTo(map.apply(corners_[2]));
    device.lineTo(map.apply(corners_[0]));
    device.setXOR(0);
}

void PowerCopyGroup::drawStepShapes(GDevice& device) {
    if (powerCopyGroupLength(copyEnd_ - copyStart_) <= 0) return;
    double scale = scale_;
    const P2DTrans map =
        powercopy::computeStepTransform(baseStart_, baseEnd_, copyStart_, copyEnd_, flipped_, scale).map();
    device.setPen(GPen(GColor::White, 0, 0));
    device.setXOR(1);
    seltools::drawSelectionPreview(device, map, window_ ? window_->getStitchFactor() : 1.0, stitchSegments_, curves_);
    device.setXOR(0);
}

void PowerCopyGroup::makeStep() {
    if (!window_) return;
    double scale = scale_;
    const powercopy::StepTransform step =
        powercopy::computeStepTransform(baseStart_, baseEnd_, copyStart_, copyEnd_, flipped_, scale);
    std::vector<std::unique_ptr<GenericSegment>> copies;
    if (!powercopy::placeCopies(selected_, step, window_->getStitchFactor(), copies) || copies.empty()) {
        // The step's copies are freed; earlier steps and the window's
        // selection stay as they were.
        statusln("The selection could not be copied.", kPowerCopyGroupStatusPane);
        return;
    }
    // Stored only once the copies exist, so a failed step leaves the earlier scale in force.
    scale_ = scale;
    if (!command_) command_ = new PMetaCmd(window_);
    PList<GenericSegment*> list;
    std::vector<GenericSegment*> kept;
    for (auto& c : copies) {
        kept.push_back(c.get());
        // The pointer is released to the list for the command, while kept holds plain pointers
        // that serve paintEvent and must not be deleted through steps_.
        list.add(c.release());
    }
    command_->addCommand(PHandle<PCommand>(new AddSegListCmd(window_, insertionIndex_, list)));
    copiesPerStep_ = static_cast<int>(kept.size());
    // With 5 segments in the design and 2 selected, the first step goes in at 5 and the next at 7.
    // Backspace takes the same amount off again.
    insertionIndex_ += copiesPerStep_;
    steps_.push_back(std::move(kept));
    copyLines_.emplace_back(copyStart_, copyEnd_);
    // The window selects the same segments afresh after each step (its views
    // hear of it), and the tool follows the window's new selection object.
    if (ownsWindowSelection()) {
        // Copied before the window's selection is cleared, since selection_ may not be used after
        // that. Reading the new object back at the end matters as well: with the old pointer
        // ownsWindowSelection would fail, and the next event would end the tool.
        auto* again = new PSelection(*selection_);
        window_->setSelection(nullptr, 1);
        window_->setSelection(again, 1);
        selection_ = window_->getSelection(0);
    }
}

void PowerCopyGroup::finish(int& produce) {
    // Finishing without a step hands over nothing.
    if (command_ && command_->getCommandCount() == 0) {
        delete command_;
        command_ = nullptr;
    }
    cleanup(1);
    // Set even when no step was made; makeCommand then returns null.
    produce = 1;
}

int PowerCopyGroup::processEvent(PEvent& e, int& produce) {
    produce = 0;
    DozWin* window = getEventDozWin(e);
    if (!window) return 0;
    window_ = window;
    if (!ownsWindowSelection()) {
        // Another operation changed the selection: the steps made so far
        // are handed over.
        finish(produce);
        return 1;
    }
    DozWinGC gc(window_);
    const UINT message = e.getMessage();
    auto readModifiers = [&] {
        // Locator events bring their own Ctrl and Shift state; for other events, and for Alt in
        // each case, the keyboard is asked, where the high bit means pressed.
        auto* locator = dynamic_cast<PLocatorEvent*>(&e);
        ctrl_ = locator ? locator->isCtrl() : (GetKeyState(VK_CONTROL) & 0x8000) != 0;
        shift_ = locator ? locator->isShift() : (GetKeyState(VK_SHIFT) & 0x8000) != 0;
        alt_ = (GetKeyState(VK_MENU) & 0x8000) != 0;
    };
    switch (message) {
    case kPowerCopyGroupLeftDown: {
        PCursor(MAKEINTRESOURCE(kPowerCopyGroupCrossCursor)).set(window_);
        // Captured so that the release arrives even when the pointer has left the window.
        if (PWindowObject* w = e.getWindow()) w->setMouseCapture();
        readModifiers();
        if (state_ == kWaitBaseline) {
            baseStart_ = baseEnd_ = snapped(eventPoint(e), referencePoint_);
            state_ = kDragBaseline;
        } else if (state_ == kWaitCopyLine || state_ == kWaitNext) {
            copyStart_ = copyEnd_ = snapped(eventPoint(e), baseStart_);
            state_ = kDragCopyLine;
        }
        showStatus();
        return 0;
    }
    case kPowerCopyGroupLeftUp: {
        if (state_ == kDragBaseline) {
            const DPoint p = snapped(eventPoint(e), referencePoint_);
            // The release point only tells a drag from a click. The baseline's end stays as the
            // last move set it, with snapping and Alt applied; after a click the tool waits for a
            // baseline again.
            state_ = p != baseStart_ ? kWaitCopyLine : kWaitBaseline;
            if (state_ == kWaitBaseline) drawLine(gc, baseStart_, baseEnd_);
            showStatus();
        } else if (state_ == kDragCopyLine) {
            const DPoint p = snapped(eventPoint(e), baseStart_);
            // The preview is erased while copyEnd_ still holds the points it was drawn with, and
            // makeStep must run before both ends are reset because it reads them.
            drawStepBox(gc, copyStart_, copyEnd_);
            drawStepShapes(gc);
            drawLine(gc, copyStart_, copyEnd_);
            if (p != copyStart_ && copyEnd_ != copyStart_) makeStep();
            // Entered even if no step was made, so another copy line can be drawn at once.
            state_ = kWaitNext;
            copyStart_ = copyEnd_ = DPoint(0, 0);
            showStatus();
            window_->repaint(1);
        }
        PCursor(MAKEINTRESOURCE(kPowerCopyGroupArrowCursor)).set(window_);
        window_->releaseMouseCapture();
        return 0;
    }
    case kPowerCopyGroupMoved: {
        readModifiers();
        if (state_ == kDragBaseline) {
            drawLine(gc, baseStart_, baseEnd_);
            const DVector old = baseEnd_ - baseStart_;
            baseEnd_ = snapped(eventPoint(e), baseStart_);
            if (alt_) {
                const DVector now = baseEnd_ - baseStart_;
                // Alt holds the direction and lets only the length follow the pointer: an old line
                // (10,0) and a new one (0,20) give (20,0). Before the line has a length the
                // rotation is the identity and the direction is free.
                baseEnd_ = baseStart_ + powercopy::rotationBetween(now, old).apply(now);
            }
            drawLine(gc, baseStart_, baseEnd_);
            showStatus();
        } else if (state_ == kDragCopyLine) {
            drawLine(gc, copyStart_, copyEnd_);
            drawStepBox(gc, copyStart_, copyEnd_);
            drawStepShapes(gc);
            const DPoint oldEnd = copyEnd_;
            const DVector old = copyEnd_ - copyStart_, u = baseEnd_ - baseStart_;
            copyEnd_ = snapped(eventPoint(e), copyStart_);
            DVector now = copyEnd_ - copyStart_;
            if (alt_) {
                // As for the baseline, but a copy line that has no length yet takes the baseline's
                // direction.
                copyEnd_ = copyStart_ +
                           powercopy::rotationBetween(now, powerCopyGroupLength(old) > kTiny ? old : u).apply(now);
                now = copyEnd_ - copyStart_;
            }
            if (ctrl_) {
                // The copy line keeps its length (or takes the baseline's)
                // and turns with the pointer.
                const DVector kept = powerCopyGroupLength(old) > kTiny ? oldEnd - copyStart_ : u;
                const DVector from = powerCopyGroupLength(old) > kTiny ? old : u;
                // The old line (10,0) with the pointer at (0,30) from the start gives (0,10). If
                // Alt is down too, now already has the old direction, so the line stays as it was.
                copyEnd_ = copyStart_ + powercopy::rotationBetween(from, now).apply(kept);
            }
            drawLine(gc, copyStart_, copyEnd_);
            drawStepBox(gc, copyStart_, copyEnd_);
            drawStepShapes(gc);
            showStatus();
        }
        return 0;
    }
    case kPowerCopyGroupRightUp:
        // rightClickCurvePoint_ decides which button finishes: the right one when it is 0,
        // otherwise the middle one or Enter.
        if (!rightClickCurvePoint_) {
            finish(produce);
            return 1;
        }
        return 0;
    case kPowerCopyGroupMiddleUp:
        if (rightClickCurvePoint_) {
            finish(produce);
            return 1;
        }
        return 0;
    case kPowerCopyGroupKeyDown: {
        const auto key = static_cast<int>(e.getWParam());
        // Takes back the last step, and only between copy lines; during a drag the key does
        // nothing.
        if (key == kPowerCopyGroupBackspace && state_ == kWaitNext && !copyLines_.empty()) {
            if (!command_) return 0;
            copyLines_.pop_back();
            // The step's pointers and its sub-command go together, or paintEvent would still walk
            // segments the command no longer holds.
            steps_.pop_back();
            command_->removeCommand(command_->getCommandCount() - 1);
            insertionIndex_ -= copiesPerStep_;
            state_ = copyLines_.empty() ? kWaitCopyLine : kWaitNext;
            showStatus();
            window_->repaint(1);
        } else if (key == kKeyR || key == kKeyF3) {
            if (state_ == kDragCopyLine) {
                // Erased with the old flip setting and drawn again after the change; toggling
                // first would leave the old preview on screen.
                drawLine(gc, copyStart_, copyEnd_);
                drawStepBox(gc, copyStart_, copyEnd_);
                drawStepShapes(gc);
            }
            flipped_ = !flipped_;
            if (state_ == kDragCopyLine) {
                drawLine(gc, copyStart_, copyEnd_);
                drawStepBox(gc, copyStart_, copyEnd_);
                drawStepShapes(gc);
            }
            showStatus();
        } else if (key == kPowerCopyGroupEnter && rightClickCurvePoint_) {
            finish(produce);
            return 1;
        }
        return 0;
    }
    case kPowerCopyGroupKeyUp:
        // Escape does not discard anything: it finishes like the other ways out, and the steps
        // made so far are handed over.
        if (static_cast<int>(e.getWParam()) == kPowerCopyGroupEscape) {
            finish(produce);
            return 1;
        }
        return 0;
    default: return 0;
    }
}

int PowerCopyGroup::paintEvent(GContext& gc) {
    DozWin* window = getContextDozWin(gc);
    if (!window || !selection_ || window->getSelection(0) != selection_) return 0;
    // A repaint has wiped the XOR feedback, so it is drawn once more to match what the next move
    // will erase.
    if (state_ == kDragCopyLine) {
        drawLine(gc, copyStart_, copyEnd_);
        drawStepBox(gc, copyStart_, copyEnd_);
        drawStepShapes(gc);
    }
    if (state_ == kDragBaseline || state_ == kDragCopyLine || state_ == kWaitCopyLine || state_ == kWaitNext)
        drawLine(gc, baseStart_, baseEnd_);
    // The steps' copies, which are not in the design yet.
    const double f = window->getStitchFactor();
    gc.setPen(GPen(GColor::LightGrey, 0, 0));
    for (const auto& step : steps_)
        for (GenericSegment* s : step) {
            // Path segments are drawn from their curves, flattened to polylines; other segments
            // are drawn as the line through their stitches.
            if (auto* path = dynamic_cast<PathSeg*>(s)) {
                for (const auto& simple : path->getSimplePaths()) {
                    if (!simple) continue;
                    const std::vector<DPoint> line = simple->getCurve().getPolyline(seltools::kPreviewFlatness);
                    for (size_t i = 0; i < line.size(); ++i) {
                        if (i == 0)
                            gc.moveTo(line[i]);
                        else
                            gc.lineTo(line[i]);
                    }
                }
                continue;
            }
            bool first = true;
            for (const PStitch& st : s->getStitches()) {
                // Stitch coordinates times the factor give design coordinates, the reverse of the
                // division in placeCopies.
                const DPoint p(st.xval() * f, st.yval() * f);
                if (first)
                    gc.moveTo(p);
                else
                    gc.lineTo(p);
                first = false;
            }
        }
    return 1;
}

void PowerCopyGroup::cleanup(int flag) {
    if (state_ == kEnded) return;
    // Set before the calls below, so that a cleanup reached again through the tool change returns
    // at once and showStatus clears the pane.
    state_ = kEnded;
    GroupTool::cleanup(flag);
    showStatus();
    copyLines_.clear();
    // Drops only the pointers; command_ keeps its sub-commands for makeCommand.
    steps_.clear();
    if (IToolApp* app = getActiveToolApp()) {
        PTool* previous = app->getPreviousTool();
        if (previous != this) app->setCurrentTool(previous);
    }
    if (window_) {
        window_->repaint(1);
        PCursor(MAKEINTRESOURCE(kPowerCopyGroupArrowCursor)).set(window_);
        window_->releaseMouseCapture();
    }
}

void PowerCopyGroup::setActiveWindow(PWindowObject* w) {
    // Any call ends the tool, even with the same window. The produce flag is not set on this path,
    // so steps already made stay in command_ until makeCommand or the destructor.
    cleanup(0);
    GroupTool::setActiveWindow(w);
}
