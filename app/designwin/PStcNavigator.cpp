/*
 * Moves a current stitch through the design, gathers highlighted stitches and turns them into the
 * window's selection. Each move first calls sync to take over the window's current stitch, then
 * looks for a target and hands it to land, which marks the way if asked, draws and tells the
 * window. The highlight is a run from rangeStart_ to rangeEnd_ plus the loose marks_;
 * selectHighlighted gathers both into committed_, which the navigator owns. Marker and bands are
 * drawn by inversion, so erasing one means drawing it again before the indexes behind it change.
 */
#include "designwin/PStcNavigator.h"
#include "core/platform.h"
#include "corrith/corrith.h"
#include "designwin/PCanvas.h"
#include "designwin/PchWin.h"
#include "designwin/StitchDrawing.h"
#include "kestrow/GDevice.h"
#include "kestrow/PMessageBox.h"
#include "kestrow/PStringResManager.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {
// The refusals' texts in the string table.
enum : int { kNoGroups = 779, kNoStitchesSelected = 781, kAlreadySelected = 782 };
}  // namespace

PStcNavigator::PStcNavigator(PchWin* window) : PNavigator(window), win_(window) {}

PStcNavigator::~PStcNavigator() = default;

int PStcNavigator::count() const { return win_->getStcDesign().getStcNumber(); }

int PStcNavigator::flagsAt(int i) const {
    PStcNode* n = win_->getStcDesign().getStitchNode(i);
    return n ? n->getStitch().getFlags() : -1;
}

// The range is tested first, so the window is not asked about an index outside the design; the
// searches rely on this when they run past an end.
int PStcNavigator::eligible(int i) const {
    return i >= 0 && i < count() && win_->isStcVisible(i) && !win_->isStcLocked(i) ? 1 : 0;
}

int PStcNavigator::endStitch(int i) const { return flagsAt(i) == PSF_EndRewind ? 1 : 0; }

// Answers n itself when n is already a colour change or end stitch, and 0 when none comes before
// it.
int PStcNavigator::findPreviousGroup(int n) {
    while (n > 0 && flagsAt(n) != PSF_ColorChange && flagsAt(n) != PSF_EndRewind) --n;
    return n;
}

int PStcNavigator::findNextGroup(int a) {
    int last = count() - 1;
    while (a < last && flagsAt(a) != PSF_ColorChange && flagsAt(a) != PSF_EndRewind) ++a;
    return a;
}

void PStcNavigator::sync(GDevice* dc) {
    // The layer's current stitch is read before the marker is drawn: drawing
    // first would move the layer back to where the navigator last stood,
    // undoing a move a tool made meanwhile.
    int i = win_->getStcDesign().find(win_->getCurrentStitchNode());
    // A current node the design does not find puts the navigator at stitch 0. In an empty design
    // that index is not valid either, so the moves test the count after this call.
    current_ = i < 0 ? 0 : i;
    drawMarker(dc);
}

int PStcNavigator::land(GDevice* dc, int k, int extend) {
    if (extend) {
        // Walks from the old stitch to the new one in either direction, both ends included: from 5
        // to 2 it tries 5, 4, 3 and 2. Hidden and locked stitches on the way get no mark.
        int step = k >= current_ ? 1 : -1;
        for (int i = current_;; i += step) {
            if (eligible(i)) marks_.add(i);
            if (i == k) break;
        }
    }
    drawMarker(dc);
    previous_ = current_;
    // Set to the old stitch before current_ changes, so that the next drawMarker sees a difference
    // and can draw the travel between the two.
    markerIndex_ = current_;
    current_ = k;
    win_->setCurrentStitchNode(win_->getStcDesign().getStitchNode(k));
    win_->setAnchorStitch(k);
    drawMarker(dc);
    return current_;
}

int PStcNavigator::forward(GDevice* dc, int step, int extend) {
    if (step == 0) {
        // The stitch groups of the design: this design keeps none.
        message(kNoGroups);
        return -1;
    }
    sync(dc);
    int last = count() - 1;
    if (last < 0 || current_ >= last) return -1;
    // Only the size of the step counts. The search starts at the full step, cut to the last
    // stitch, and goes outward: from 97 of 100 stitches a step of 10 starts at 99. Eligible
    // stitches nearer than the step are not tried.
    for (int k = std::min(last, current_ + std::abs(step)); k <= last; ++k)
        if (eligible(k)) return land(dc, k, extend);
    return -1;
}

int PStcNavigator::rewind(GDevice* dc, int step, int extend) {
    if (step == 0) {
        message(kNoGroups);
        return -1;
    }
    sync(dc);
    if (count() == 0 || current_ <= 0) return -1;
    for (int k = std::max(0, current_ - std::abs(step)); k >= 0; --k)
        if (eligible(k)) return land(dc, k, extend);
    return -1;
}

// Here n only has to be nonzero; the move is one group whatever its value.
int PStcNavigator::nextGroup(GDevice* dc, int n, int extend) {
    if (n == 0) return -1;
    sync(dc);
    int last = count() - 1;
    if (last < 0 || current_ >= last) return -1;
    int i = findNextGroup(current_ + 1);
    while (i <= last && !eligible(i)) ++i;
    // With nothing eligible ahead the navigator lands where it stands and answers that index, not
    // -1.
    if (i > last) i = current_;
    return land(dc, i, extend);
}

int PStcNavigator::previousGroup(GDevice* dc, int n, int extend) {
    if (n == 0) return -1;
    sync(dc);
    if (count() == 0 || current_ <= 0) return -1;
    int e = current_ - 1;
    while (e > 0) {
        // Takes the first eligible stitch from the group's start up to, but not including, e. With
        // colour changes at 10 and 20, stitch 25 goes to 20. From 21, e is 20 and its own group
        // start, which leaves nothing to try, so the search passes on to the group at 10.
        int a = findPreviousGroup(e);
        int i = a;
        while (i < e && !eligible(i)) ++i;
        if (i < e) {
            e = i;
            break;
        }
        e = a - 1;
    }
    // The search went below stitch 0 without a find, so the position stays.
    if (e < 0) e = current_;
    return land(dc, e, extend);
}

int PStcNavigator::toStart(GDevice* dc, int extend) {
    sync(dc);
    if (count() == 0 || current_ == 0) return -1;
    for (int k = 0; k < count(); ++k)
        if (eligible(k)) return land(dc, k, extend);
    return -1;
}

int PStcNavigator::toEnd(GDevice* dc, int extend) {
    sync(dc);
    int last = count() - 1;
    if (last < 0 || current_ == last) return -1;
    for (int k = last; k >= 0; --k)
        if (eligible(k)) return land(dc, k, extend);
    return -1;
}

int PStcNavigator::highlight(GDevice* dc, int s) {
    if (s == 0) return -1;
    sync(dc);
    if (count() == 0) return -1;
    // A step smaller than the distance from previous_ to current_ means the position moved by
    // other means. With previous_ 10, current_ 50 and a step of 5, the old run becomes marks and a
    // new one starts at 50, so the stitches between are not highlighted.
    if (highlighting_ && std::abs(s) < std::abs(current_ - previous_) && rangeStart_ < rangeEnd_) {
        // The position jumped since the last step: keep the run as marks.
        for (int i = rangeStart_; i <= rangeEnd_; ++i)
            if (eligible(i)) marks_.add(i);
        rangeStart_ = rangeEnd_ = current_;
    }
    // Equal ends stand for an empty run, which the drawing and the selection both pass over.
    if (!highlighting_) rangeStart_ = rangeEnd_ = current_;
    growHighlight(dc, s);
    previous_ = current_;
    markerIndex_ = current_;
    win_->setCurrentStitchNode(win_->getStcDesign().getStitchNode(current_));
    return current_;
}

int PStcNavigator::selectHighlighted(GDevice* dc, int add) {
    highlighting_ = 0;
    if (count() == 0) return -1;
    if (rangeStart_ >= rangeEnd_ && marks_.getNumStcIndexes() == 0) {
        message(kNoStitchesSelected);
        return 0;
    }
    auto chosen = std::make_unique<PIndexSelection>();
    // Marks are tested against the count again, since the design may have become shorter after
    // they were set.
    marks_.traverse([&](int i) {
        if (i >= 0 && i < count() && !endStitch(i)) chosen->add(i);
    });
    marks_.empty();
    // The run's last index is left out: 10 to 15 selects 10 to 14.
    for (int i = rangeStart_; i < rangeEnd_; ++i)
        if (eligible(i) && !endStitch(i)) chosen->add(i);
    committed_ = std::move(chosen);
    // Reached when the run and marks held only end, hidden or locked stitches; the window's
    // selection is then not touched.
    if (committed_->getNumStcIndexes() == 0) {
        clearHighlight(dc);
        message(kAlreadySelected);
        committed_.reset();
        return 0;
    }
    if (add)
        win_->addToStitchSelection(committed_.get());
    else
        win_->selectStitchIndices(committed_.get());
    // Must come before current_ changes, because the marker is inverted at the stitch current_
    // names. The position then steps off the run, for example from 15 to 16 when the run ended at
    // 15.
    drawMarker(dc);
    int last = count() - 1;
    if (current_ == rangeEnd_ && current_ < last)
        ++current_;
    else if (current_ == rangeStart_ && current_ > 0)
        --current_;
    drawIndexSet(dc, *committed_);
    // Collapsing all indexes onto the current stitch empties the run and leaves no travel for the
    // next drawMarker.
    rangeEnd_ = rangeStart_ = previous_ = markerIndex_ = current_;
    win_->setCurrentStitchNode(win_->getStcDesign().getStitchNode(current_));
    drawMarker(dc);
    return 1;
}

int PStcNavigator::nextCommand(GDevice* dc, int extend) {
    sync(dc);
    int last = count() - 1;
    if (last < 0 || current_ >= last) return -1;
    // Passes normal and jump stitches, stopping at the last stitch at the latest. The second loop
    // no longer looks at flags, so a locked command gives way to the next eligible stitch of
    // whatever kind. Unlike the group moves, success answers 1 and not the index.
    int i = current_ + 1;
    while (i < last && (flagsAt(i) == PSF_Normal || flagsAt(i) == PSF_Jump)) ++i;
    while (i <= last && !eligible(i)) ++i;
    if (i > last) i = current_;
    land(dc, i, extend);
    return 1;
}

int PStcNavigator::previousCommand(GDevice* dc, int extend) {
    sync(dc);
    if (count() == 0 || current_ <= 0) return -1;
    int i = current_ - 1;
    while (i > 0 && (flagsAt(i) == PSF_Normal || flagsAt(i) == PSF_Jump)) --i;
    while (i >= 0 && !eligible(i)) --i;
    if (i < 0) i = current_;
    land(dc, i, extend);
    return 1;
}

int PStcNavigator::clearCommitted() {
    // Without a committed set the window's selection is left alone, as it did not come from here.
    if (!committed_) return 0;
    committed_.reset();
    win_->setStcSelection(nullptr);
    return 1;
}

void PStcNavigator::clearHighlight(GDevice* dc) {
    // The bands are inverted again from the old run and marks, so both may be reset only
    // afterwards.
    drawRange(dc, rangeStart_, rangeEnd_);
    drawIndexSet(dc, marks_);
    rangeStart_ = rangeEnd_ = current_;
    highlighting_ = 0;
    marks_.empty();
}

namespace {
// The marker: white, inverted into the design so that drawing it twice
// removes it.
const GColor kMarkerColour(255, 255, 255);
// Reaches, arrow limits and band width are in device pixels and get multiplied by the logical
// length of one pixel, which keeps them the same size at every zoom.
constexpr double kCrossReach = 10, kMarkerWidth = 3, kArrowMin = 10, kArrowMax = 50, kBandHalfWidth = 2.5;

// The canvas's visible part in the device's logical coordinates.
struct Visible {
    double x0, y0, x1, y1;
    explicit Visible(const GDevice& dc) {
        RECT area = dc.getDeviceArea();
        DPoint a = dc.deviceToLogical(GPoint(area.left, area.top));
        DPoint b = dc.deviceToLogical(GPoint(area.right, area.bottom));
        // Either axis may run the other way in logical coordinates, so the corners are put in
        // order here.
        x0 = std::min(a.x, b.x);
        x1 = std::max(a.x, b.x);
        y0 = std::min(a.y, b.y);
        y1 = std::max(a.y, b.y);
    }
    bool inside(const DPoint& p) const { return p.x > x0 && p.x < x1 && p.y > y0 && p.y < y1; }
    // One bit for each side the point lies beyond; a point exactly on an edge gets 0, though
    // inside refuses it.
    int outcode(const DPoint& p) const {
        return (p.x < x0 ? 1 : 0) | (p.x > x1 ? 2 : 0) | (p.y < y0 ? 4 : 0) | (p.y > y1 ? 8 : 0);
    }
    // Cohen-Sutherland: false when the line lies wholly outside.
    bool clip(DPoint& a, DPoint& b) const {
        int ca = outcode(a), cb = outcode(b);
        while (ca | cb) {
            // A shared bit puts both ends beyond the same side. Past this test the ends differ in
            // the coordinate being cut, so the divisions below are never by zero. In an area from
            // 0 to 100, a line from (-50,50) to (50,50) has its first end moved to (0,50).
            if (ca & cb) return false;
            int c = ca ? ca : cb;
            DPoint p;
            if (c & 8)
                p = DPoint(a.x + (b.x - a.x) * (y1 - a.y) / (b.y - a.y), y1);
            else if (c & 4)
                p = DPoint(a.x + (b.x - a.x) * (y0 - a.y) / (b.y - a.y), y0);
            else if (c & 2)
                p = DPoint(x1, a.y + (b.y - a.y) * (x1 - a.x) / (b.x - a.x));
            else
                p = DPoint(x0, a.y + (b.y - a.y) * (x0 - a.x) / (b.x - a.x));
            if (c == ca) {
                a = p;
                ca = outcode(a);
            } else {
                b = p;
                cb = outcode(b);
            }
        }
        return true;
    }
};

// Switches the device to inverting in the marker colour and back.
class XorScope {
public:
    // The old pen is copied before the new one is set. The destructor turns inverting off rather
    // than back to an earlier mode, so scopes on one device must not be nested.
    XorScope(GDevice& dc, int width) : dc_(dc), pen_(dc.getPen()) {
        dc.setPen(GPen(kMarkerColour, width));
        dc.setXOR(1);
    }
    ~XorScope() {
        dc_.setXOR(0);
        dc_.setPen(pen_);
    }
    XorScope(const XorScope&) = delete;
    XorScope& operator=(const XorScope&) = delete;

private:
    GDevice& dc_;
    GPen pen_;
};
}  // namespace

// The index must have a node in the design; the drawing methods keep to the count before calling
// this.
DPoint PStcNavigator::stitchAt(int i) const {
    const PStitch& s = win_->getStcDesign().getStitchNode(i)->getStitch();
    return DPoint(s.x, s.y);
}

void PStcNavigator::drawMarker(GDevice* dc) {
    int n = count();
    if (n == 0) return;
    // An index left outside the design, for instance after stitches were removed, falls back to
    // the last stitch.
    if (current_ < 0 || current_ >= n) current_ = n - 1;
    if (showGrey_ && markerIndex_ != current_) {
        // The travel: forward in thread colours, backward in grey.
        if (dc) {
            int a = std::min(markerIndex_, current_), b = std::max(markerIndex_, current_);
            PCanvas* canvas = win_->getCanvas();
            GColor grey = greyForBackground(canvas ? GColor(canvas->getBackground()) : GColor(255, 255, 255));
            drawStitchRun(
                *dc, win_->getStcDesign(), a, b, [this](int i) { return win_->isStcVisible(i) != 0; },
                markerIndex_ < current_ ? nullptr : &grey);
        }
        // The travel counts as shown even without a device, so it is not drawn late by a later
        // call.
        markerIndex_ = current_;
    }
    if (dc) {
        XorScope xor_(*dc, static_cast<int>(kMarkerWidth));
        Visible visible(*dc);
        DPoint c = stitchAt(current_);
        double px = dc->lengthDeviceToLogical(1);
        if (visible.inside(c)) {
            double r = kCrossReach * px;
            dc->moveTo(c.x - r, c.y);
            dc->lineTo(c.x + r, c.y);
            dc->moveTo(c.x, c.y - r);
            dc->lineTo(c.x, c.y + r);
        }
        if (current_ > 0) {
            DPoint p = stitchAt(current_ - 1);
            DPoint v(c.x - p.x, c.y - p.y);
            double len = std::hypot(v.x, v.y);
            // The arrowhead is 0.3 of the stitch, at most 50 pixels, and is left out at 10 or
            // less: a 100 pixel stitch gets 30, a 20 pixel one none. The lower limit also keeps
            // zero length stitches from the division by len.
            double l = std::min(0.3 * len, kArrowMax * px);
            if (l > kArrowMin * px) {
                DPoint u(v.x / len, v.y / len), o(-u.y, u.x);
                DPoint base(c.x - u.x * l, c.y - u.y * l);
                DPoint w1(base.x + o.x * l / 4, base.y + o.y * l / 4), w2(base.x - o.x * l / 4, base.y - o.y * l / 4);
                // The line ends at the arrowhead's base, since running it on under the head would
                // invert those pixels back. The ends are copies because clip moves them.
                DPoint from = p, to = base;
                if (visible.clip(from, to)) {
                    dc->moveTo(from);
                    dc->lineTo(to);
                }
                if (visible.inside(c) || visible.inside(w1) || visible.inside(w2))
                    dc->polygon({c, w1, w2}, kMarkerColour);
            }
        }
    }
    win_->setCurrentStitchNode(win_->getStcDesign().getStitchNode(current_));
}

void PStcNavigator::drawBand(GDevice& dc, int i, int j) {
    const int fi = flagsAt(i), fj = flagsAt(j);
    if (fi == PSF_Jump || fj == PSF_Jump || fi == PSF_EndRewind || fj == PSF_EndRewind) return;
    if (!win_->isStcVisible(i) || !win_->isStcVisible(j)) return;
    DPoint a = stitchAt(i), b = stitchAt(j);
    double len = std::hypot(b.x - a.x, b.y - a.y);
    if (len <= 0) return;
    double h = kBandHalfWidth * dc.lengthDeviceToLogical(1);
    // The offset is at right angles to the stitch: from (0,0) to (10,0) with one unit per pixel it
    // is (0,2.5), a band 5 wide.
    DPoint o(-(b.y - a.y) / len * h, (b.x - a.x) / len * h);
    dc.polygon({DPoint(a.x + o.x, a.y + o.y), DPoint(b.x + o.x, b.y + o.y), DPoint(b.x - o.x, b.y - o.y),
                DPoint(a.x - o.x, a.y - o.y)},
               kMarkerColour);
}

void PStcNavigator::drawRange(GDevice* dc, int from, int to) {
    if (!dc || from >= to) return;
    XorScope xor_(*dc, 1);
    // Each band joins a stitch to the one before it, so 10 to 12 draws two bands.
    for (int i = std::max(from, 0) + 1; i <= to && i < count(); ++i) drawBand(*dc, i - 1, i);
}

void PStcNavigator::drawIndexSet(GDevice* dc, const PIndexSelection& set) {
    if (!dc || set.getNumStcIndexes() < 2) return;
    XorScope xor_(*dc, 1);
    std::vector<int> sorted = set.getSortedStcIndexList();
    // Only neighbours in the design are joined: 4, 5 and 9 give one band, from 4 to 5.
    for (size_t k = 1; k < sorted.size(); ++k)
        if (sorted[k] - sorted[k - 1] < 2 && sorted[k] < count()) drawBand(*dc, sorted[k - 1], sorted[k]);
}

// Meant for a freshly painted design: over an image that still shows the marker and bands, the
// same calls would take them away.
void PStcNavigator::redraw(GDevice* dc) {
    drawMarker(dc);
    drawRange(dc, rangeStart_, rangeEnd_);
    drawIndexSet(dc, marks_);
}

// Setting all three together leaves neither a travel to draw nor a jump for highlight to notice.
// The window is not told, so a later sync replaces this index with the window's own current
// stitch.
void PStcNavigator::setCurrentStitch(int index) { current_ = previous_ = markerIndex_ = index; }
