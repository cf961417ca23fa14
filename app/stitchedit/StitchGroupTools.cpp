/*
 * Turns pointer, key and prompt input into one pending command that resizes, rotates or mirrors a
 * copied stitch selection about the centre of its box. The shared base measures the box, finds the
 * design window behind an event and holds the command until makeCommand hands it over. In resize
 * and rotate, processEvent takes the old XOR feedback off, moves current_ and draws again, with
 * nothingDrawn_ telling whether there is anything to take off. In all three tools processEvent
 * returns 1 exactly when it also sets done, with a command pending or, after a cancel, with none.
 */
#include "stitchedit/StitchGroupTools.h"
#include "corrith/contexts.h"
#include "corrith/corrith.h"
#include "designwin/ActiveToolApp.h"
#include "designwin/DesWinGC.h"
#include "designwin/DesignWin.h"
#include "designwin/PCanvas.h"
#include "designwin/PchWin.h"
#include "designwin/WindowKind.h"
#include "dialogs/PPromptDialog.h"
#include "dialogs/RotateDlg.h"
#include "fosmere/PStcSelection.h"
#include "kestrow/PInputEvent.h"
#include "kestrow/PStringResManager.h"
#include "mfc/CWnd.h"
#include "ostrane/ostrane.h"
#include "outlinewin/UnifiedWindow.h"
#include "stitchedit/StitchGroupCmds.h"
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
// processEvent takes every message from kGrpMoved to kGrpRightUp as a pointer event, so these two
// must stay the ends of that range.
constexpr UINT kGrpMoved = 0x601, kGrpLeftUp = 0x603, kGrpRightUp = 0x605, kGrpKeyDown = 0x100;
constexpr int kGrpEscape = 27;
constexpr int kResizingText = 879, kRotatingText = 394;
// Radians per degree, from the same rounded pi (3.141592654) that the conversions further down
// write out.
constexpr double kGrpDegree = 0.017453292522222223;

DPoint grpEventPoint(const PEvent& e) {
    if (auto* l = dynamic_cast<const PLocatorEvent*>(&e)) return l->getPoint();
    return DPoint(e.getLocation().x, e.getLocation().y);
}

// A length in design units as the user reads it: millimetres or inches.
std::string grpLength(DesignWin* window, double units) {
    double factor = window ? window->getUnitFactor() : 1.0;
    // The negated test also catches NaN, so a zero, negative or non-finite factor becomes 1 before
    // the division.
    if (!(factor > 0) || !std::isfinite(factor)) factor = 1.0;
    const double tenths = units / factor;
    IConsoleApp* console = getConsoleApp();
    PProfileUserContext* user = console ? console->getUserContext() : nullptr;
    PUnitPreferences* prefs = user ? user->getUnitPreferences() : nullptr;
    char text[48];
    // Without preferences the length is metric. 508 tenths of a millimetre read as 50.8 mm or, at
    // 254 tenths to the inch, as 2.00 in.
    if (!prefs || prefs->isMetric())
        std::snprintf(text, sizeof text, "%.1f mm", tenths / 10);
    else
        std::snprintf(text, sizeof text, "%.2f in", tenths / 254);
    return text;
}

constexpr int kResizePromptLabel = 998, kResizePromptCaption = 999;
constexpr double kMostResizePercent = 1073741823;

// The number a typed text starts with (leading blanks skipped); false for a
// text that starts with none.
bool grpTypedNumber(const std::string& text, double& value) {
    const char* start = text.c_str();
    while (*start == ' ' || *start == '\t') ++start;
    char* end = nullptr;
    // strtod stops at the first character that does not fit, so "50%" gives 50. It also reads
    // "inf" and "nan", which the finite test refuses; value is then left as it was.
    const double v = std::strtod(start, &end);
    if (end == start || !std::isfinite(v)) return false;
    value = v;
    return true;
}

// Ends the tool without a command: done is set while pending is empty, so makeCommand returns
// null. Taking the feedback off is left to the repaint of the design window.
void cancelTool(PEvent& e, int& done, std::unique_ptr<PCommand>& pending) {
    pending.reset();
    done = 1;
    if (PWindowObject* w = e.getWindow())
        if (auto* parent = dynamic_cast<DesignWin*>(w->getParent())) parent->repaint(1);
}
}  // namespace

// ---- the base ----

StitchGroupTool::StitchGroupTool(const PStcSelection* selection) {
    if (!selection) return;
    selection_ = std::make_unique<PStcSelection>(*selection);
    const auto sorted = selection_->getIndexedSortedStitches();
    if (sorted.empty()) return;
    // The box starts on a real stitch, so that no point outside the group can stretch it.
    min_ = max_ = DPoint(sorted[0].node->x, sorted[0].node->y);
    for (const PIndexedStitchNode& n : sorted) {
        min_.x = std::min<double>(min_.x, n.node->x), min_.y = std::min<double>(min_.y, n.node->y);
        max_.x = std::max<double>(max_.x, n.node->x), max_.y = std::max<double>(max_.y, n.node->y);
    }
    // The middle of the box, not the mean of the stitches: x values 0, 10 and 100 give 50.
    centre_ = DPoint((min_.x + max_.x) / 2, (min_.y + max_.y) / 2);
}

// Defined here because the header only declares PStcSelection, and unique_ptr needs the complete
// type to delete it.
StitchGroupTool::~StitchGroupTool() = default;

// The caller takes ownership; a second call, or one after a cancel, returns null.
PCommand* StitchGroupTool::makeCommand(PEvent&) { return pending_.release(); }

int StitchGroupTool::beforeActivation() {
    auto* child = dynamic_cast<DesignWin*>(getActiveDesignChild());
    if (!child) return 0;
    // A stitch tool works in the stitch layer.
    if (auto* unified = dynamic_cast<UnifiedWindow*>(child)) unified->setStitchMode(1);
    if (PCanvas* canvas = child->getCanvas()) SetFocus(canvas->getHWND());
    return 1;
}

// A pending command was built for the window of its event, so it must not outlive a change of
// window.
void StitchGroupTool::setActiveWindow(PWindowObject* w) {
    pending_.reset();
    PTool::setActiveWindow(w);
}

// With a previous tool set, noCommand makes no difference: a cancel and a finished command lead
// back to the same tool.
PTool* StitchGroupTool::getNextTool(IToolApp* app, int noCommand) {
    return previous_ ? previous_ : PTool::getNextTool(app, noCommand);
}

DesignWin* StitchGroupTool::eventWindow(PEvent& e) {
    PWindowObject* w = e.getWindow();
    if (!w || !w->isValidWindow()) return nullptr;
    auto* window = dynamic_cast<DesignWin*>(w->getParent());
    return window && isStitchWindow(window) ? window : nullptr;
}

// ---- resize ----

ResizeStitchGroup::ResizeStitchGroup(const PStcSelection* selection)
    : StitchGroupTool(selection), halfWidth_(centre_.x - min_.x), current_(centre_) {}

// Only the distance counts, not the direction, so the scale is never negative. With a half width
// of 50, a point 75 away gives 1.5; the centre itself gives 0, which the resize command refuses.
double ResizeStitchGroup::scaleAt(const DPoint& p) const {
    if (std::abs(halfWidth_) <= 1e-9) return 1.0;
    return p.distance(centre_) / halfWidth_;
}

// Drawn in XOR, so a second call with the same current_ takes the first drawing off again. Callers
// must therefore erase before they change current_.
void ResizeStitchGroup::drawFeedback(GDevice& dc, DesignWin* window) {
    const double s = scaleAt(current_);
    const DPoint lo(centre_.x + (min_.x - centre_.x) * s, centre_.y + (min_.y - centre_.y) * s);
    const DPoint hi(centre_.x + (max_.x - centre_.x) * s, centre_.y + (max_.y - centre_.y) * s);
    char percent[32];
    std::snprintf(percent, sizeof percent, "%.0f %%", s * 100);
    if (PStringResManager* strings = getStringResManager()) {
        PString text = strings->get(kResizingText);
        text += PString(percent);
        text +=
            PString((", " + grpLength(window, std::abs(hi.x - lo.x)) + " x " + grpLength(window, std::abs(hi.y - lo.y)))
                        .c_str());
        statusln(text.c_str(), 0);
    }
    dc.setXOR(1);
    dc.setPen(GPen(GColor(255, 255, 255)));
    if (selection_) {
        const PStcDesign& list = selection_->getDesign();
        // Scaled positions are cut to whole units towards zero: with centre 5 and scale 1.5, x =
        // 10 gives 12.5 and is shown at 12.
        auto scaled = [&](const PStitch& p) {
            return DPoint(std::trunc((p.x - centre_.x) * s + centre_.x), std::trunc((p.y - centre_.y) * s + centre_.y));
        };
        // A neighbour outside the selection stays where it is, so the threads joining it to the
        // group are seen to stretch.
        auto shown = [&](int i) {
            const PStitch& p = list.stitches()[static_cast<size_t>(i)];
            return selection_->isIn(&p) ? scaled(p) : DPoint(p.x, p.y);
        };
        const int count = list.getStcNumber();
        for (const PIndexedStitchNode& n : selection_->getIndexedSortedStitches()) {
            // The first stitch of the list has no thread leading in and the last has none leading
            // out.
            if (n.index > 0) {
                dc.setPen(GPen(GColor(255, 255, 255)));
                dc.moveTo(shown(n.index - 1));
                dc.lineTo(shown(n.index));
            }
            if (n.index + 1 < count) {
                dc.setPen(GPen(GColor(192, 192, 192)));
                dc.moveTo(shown(n.index + 1));
                dc.lineTo(shown(n.index));
            }
        }
    }
    dc.setPen(GPen(GColor(255, 255, 255)));
    dc.moveTo(centre_);
    dc.lineTo(current_);
    dc.rectangle(lo, hi);
    dc.setXOR(0);
    nothingDrawn_ = 0;
}

int ResizeStitchGroup::processEvent(PEvent& e, int& done) {
    done = 0;
    DesignWin* window = eventWindow(e);
    if (!window) return 0;
    const UINT msg = e.getMessage();
    if (msg == kGrpKeyDown && e.getVirtualKey() == kGrpEscape) {
        cancelTool(e, done, pending_);
        clearStatusLine(0);
        return 1;
    }
    if (msg == kGrpRightUp) {
        // A typed percentage; one out of range is passed over and the
        // tracking goes on.
        PString typed("          ");
        PPromptDialog prompt(window);
        if (PStringResManager* strings = getStringResManager()) {
            prompt.setLabel(strings->get(kResizePromptLabel));
            prompt.setCaption(strings->get(kResizePromptCaption));
        }
        prompt.setString(&typed);
        // Leaving the prompt any other way cancels the whole tool, not just the typing.
        if (prompt.execute() != 1) {
            cancelTool(e, done, pending_);
            clearStatusLine(0);
            return 1;
        }
        double percent = 0;
        if (!grpTypedNumber(typed.str(), percent) || !(percent > 0) || percent > kMostResizePercent) return 0;
        PchWinGC gc(window);
        if (!nothingDrawn_) drawFeedback(gc, window);
        nothingDrawn_ = 1;
        // Puts current_ where scaleAt gives the typed scale: 150 with a half width of 40 lies 60
        // to the right, and 60 / 40 = 1.5. The command gets the percentage directly, so typing
        // also works for a selection without width.
        current_ = DPoint(centre_.x + halfWidth_ * percent / 100, centre_.y);
        pending_.reset(new PResizeStitchGroupCmd(window, selection_.get(), centre_, percent / 100));
        done = 1;
        clearStatusLine(0);
        return 1;
    }
    if (msg != kGrpKeyDown && (msg < kGrpMoved || msg > kGrpRightUp)) return 0;
    PchWinGC gc(window);
    // The old feedback has to go while current_ still holds the point it was drawn with; after the
    // move the same lines could not be found again.
    if (!nothingDrawn_) drawFeedback(gc, window);
    nothingDrawn_ = 1;
    // A key press other than Escape keeps the last point and just redraws the feedback there.
    if (msg != kGrpKeyDown) current_ = grpEventPoint(e);
    if (msg == kGrpLeftUp) {
        pending_.reset(new PResizeStitchGroupCmd(window, selection_.get(), centre_, scaleAt(current_)));
        done = 1;
        clearStatusLine(0);
        return 1;
    }
    drawFeedback(gc, window);
    return 0;
}

int ResizeStitchGroup::paintEvent(GContext& gc) {
    // The painted canvas no longer holds the XOR lines; erasing them at the next event would draw
    // them instead.
    nothingDrawn_ = 1;
    (void)gc;
    return 1;
}

// ---- rotate ----

RotateStitchGroup::RotateStitchGroup(const PStcSelection* selection) : StitchGroupTool(selection) {}

// Measured from the positive x axis, not from where the drag began, and within -180 to 180. A
// point with the centre's x and a greater y gives 90.
double RotateStitchGroup::angleAt(const DPoint& p) const {
    return std::atan2(p.y - centre_.y, p.x - centre_.x) / kGrpDegree;
}

int RotateStitchGroup::shownDegrees(double angle) {
    double radians = angle * kGrpDegree;
    // One full turn is added, enough for angles down to -360: -90 is shown as 270. Rounding comes
    // last, so -0.2 becomes 359.8 and is shown as 360.
    if (radians < 0) radians += 6.283185308;
    return static_cast<int>(std::lround(radians * 180 / 3.141592654));
}

void RotateStitchGroup::drawFeedback(GDevice& dc, DesignWin*) {
    // The centre gives no direction. Returning before nothingDrawn_ is cleared keeps the next
    // event from erasing lines that were never drawn.
    if (current_.distance(centre_) <= 1e-9) return;
    const double a = angleAt(current_) * kGrpDegree;
    auto turned = [&](double x, double y) { return DPoint(x, y).rotate(a, centre_); };
    if (PStringResManager* strings = getStringResManager()) {
        const PString text = strings->getFormatMsg(kRotatingText, PString::fromInt(shownDegrees(angleAt(current_))));
        statusln(text.c_str(), 2);
    }
    dc.setXOR(1);
    dc.setPen(GPen(GColor(255, 255, 255)));
    dc.moveTo(centre_);
    dc.lineTo(current_);
    const DPoint c[4] = {turned(min_.x, min_.y), turned(max_.x, min_.y), turned(max_.x, max_.y),
                         turned(min_.x, max_.y)};
    dc.moveTo(c[0]);
    // The index wraps at 4, so the last line closes the box at c[0].
    for (int i = 1; i <= 4; ++i) dc.lineTo(c[i % 4]);
    // The orientation mark turns with the box: an F standing on the centre.
    const double m = dc.lengthDeviceToLogical(15);
    auto mark = [&](double x, double y) { return turned(centre_.x + x * m, centre_.y + y * m); };
    dc.setPen(GPen(GColor(0, 255, 0), 3));
    dc.moveTo(mark(1, -1));
    dc.lineTo(mark(-1, -1));
    dc.lineTo(mark(-1, 1));
    dc.moveTo(mark(-1, 0));
    dc.lineTo(mark(1, 0));
    dc.setXOR(0);
    nothingDrawn_ = 0;
}

int RotateStitchGroup::processEvent(PEvent& e, int& done) {
    done = 0;
    DesignWin* window = eventWindow(e);
    if (!window) return 0;
    const UINT msg = e.getMessage();
    if (msg == kGrpKeyDown && e.getVirtualKey() == kGrpEscape) {
        cancelTool(e, done, pending_);
        return 1;
    }
    if (msg == kGrpRightUp) {
        // A typed angle in degrees, from -360 to 360; another is passed
        // over and the tracking goes on.
        CString typed("0");
        RotateDlg prompt(CWnd::FromHandle(window->getHWND()), &typed);
        if (prompt.DoModal() != IDOK) {
            cancelTool(e, done, pending_);
            clearStatusLine(2);
            return 1;
        }
        double degrees = 0;
        if (!grpTypedNumber(std::string(typed.GetString()), degrees) || degrees < -360 || degrees > 360) return 0;
        PchWinGC gc(window);
        if (!nothingDrawn_) drawFeedback(gc, window);
        nothingDrawn_ = 1;
        const double a = degrees * 3.141592654 / 180;
        // Any distance would do, as only the direction matters to angleAt. The command gets the
        // typed degrees themselves: 350 stays 350, where angleAt would give -10.
        current_ = DPoint(centre_.x + 10 * std::cos(a), centre_.y + 10 * std::sin(a));
        pending_.reset(new PRotateStitchGroupCmd(window, selection_.get(), centre_, degrees));
        done = 1;
        clearStatusLine(2);
        return 1;
    }
    if (msg != kGrpKeyDown && (msg < kGrpMoved || msg > kGrpRightUp)) return 0;
    PchWinGC gc(window);
    if (!nothingDrawn_) drawFeedback(gc, window);
    nothingDrawn_ = 1;
    if (msg != kGrpKeyDown) current_ = grpEventPoint(e);
    if (msg == kGrpLeftUp) {
        pending_.reset(new PRotateStitchGroupCmd(window, selection_.get(), centre_, angleAt(current_)));
        done = 1;
        clearStatusLine(2);
        return 1;
    }
    // While the window is still drawing, no feedback is added; nothingDrawn_ stays 1, so the next
    // event has nothing to erase.
    if (window->isDrawDone()) drawFeedback(gc, window);
    return 0;
}

int RotateStitchGroup::paintEvent(GContext&) {
    nothingDrawn_ = 1;
    return 1;
}

// ---- mirror ----

MirrorStitchGroup::MirrorStitchGroup(const PStcSelection* selection, int direction)
    : StitchGroupTool(selection), direction_(direction) {}

// Needs no feedback, since even a plain pointer move makes the command. Key messages lie below the
// accepted range, so Escape is ignored here.
int MirrorStitchGroup::processEvent(PEvent& e, int& done) {
    done = 0;
    DesignWin* window = eventWindow(e);
    const UINT msg = e.getMessage();
    if (!window || msg < kGrpMoved || msg > kGrpRightUp) return 0;
    pending_.reset(new PMirrorStitchGroupCmd(window, selection_.get(), min_, max_, centre_, direction_));
    done = 1;
    return 1;
}
