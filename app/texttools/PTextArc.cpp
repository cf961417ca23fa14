/*
 * Builds an arc from three mouse gestures, with phase_ saying which one is under way. Phase 0
 * passes events to the base line, phase 1 moves the arc point, and phase 2 moves the offset point
 * until a press finishes. The feedback is drawn in XOR from the current state, so each change is
 * bracketed by one draw that erases and one that shows. The measures stay readable after the
 * finish, until cleanup returns to phase 0.
 */
#include "texttools/PTextArc.h"
#include "besko/angles.h"
#include "designwin/DesWinGC.h"
#include "designwin/DesignWin.h"
#include "kestrow/PCursor.h"
#include "kestrow/PEvent.h"
#include "outlinewin/DozWinTool.h"
#include <cmath>

namespace {
constexpr UINT kArcMoved = 0x601, kArcLeftDown = 0x602;

// The cross product of the vectors a to b and c to d: positive when the
// second turns left of the first (y up).
double arcCross(const DPoint& a, const DPoint& b, const DPoint& c, const DPoint& d) {
    return (b.x - a.x) * (d.y - c.y) - (b.y - a.y) * (d.x - c.x);
}

// A radius of no length counts as one: the point does not move off it.
DPoint alongRadius(const DPoint& p, const DPoint& c, double by) {
    double length = p.distance(c);
    if (IS_ZERO(length, 1e-9)) length = 1;
    return DPoint(p.x + (p.x - c.x) * by / length, p.y + (p.y - c.y) * by / length);
}
}  // namespace

PTextArc::PTextArc() : baseLine_(0), colour_(GColor::White) {}

// Not const because it refreshes centre_ as it measures, which lets the radius follow the arc
// point while it is still moving in phase 1.
double PTextArc::getArcRadius() {
    if (phase_ == 0) return -1;
    const DPoint s = baseLine_.getStartPoint(), e = baseLine_.getEndPoint();
    if (computeCentre(centre_, s, e, arcPoint_) != 0) return -1;
    return e.distance(centre_);
}

double PTextArc::getRadiusOffset() const {
    if (phase_ != 2) return 0;
    return offset_.distance(centre_) - baseLine_.getEndPoint().distance(centre_);
}

// Moves p only when the offset and the cross product share a sign; otherwise p comes back
// unchanged. With ends (0, 0) and (10, 0) and arc point (5, 5), the centre is (5, 0) and the cross
// product is 50. An offset point at (5, 8) gives 8 - 5 = 3 and moves the start to (-3, 0), while
// one at (5, 3) gives -2 and moves nothing.
DPoint PTextArc::offsetPoint(const DPoint& p) const {
    const double off = getRadiusOffset();
    if (off == 0) return p;
    const DPoint s = baseLine_.getStartPoint(), e = baseLine_.getEndPoint();
    const double k = arcCross(s, e, s, arcPoint_);
    if (!((off < 0 && k < 0) || (off > 0 && k > 0))) return p;
    return alongRadius(p, centre_, off);
}

DPoint PTextArc::getStartPoint() const { return offsetPoint(baseLine_.getStartPoint()); }
DPoint PTextArc::getEndPoint() const { return offsetPoint(baseLine_.getEndPoint()); }

void PTextArc::getArcPoints(DPoint& centre, DPoint& start, DPoint& end, DPoint& arcPoint) const {
    centre = centre_;
    start = getStartPoint();
    end = getEndPoint();
    arcPoint = offsetPoint(arcPoint_);
}

void PTextArc::drawFeedback(const PEvent& e) const {
    PWindowObject* w = e.getWindow();
    auto* window = w ? dynamic_cast<DesignWin*>(w->getParent()) : nullptr;
    if (!window) return;
    DesWinGC gc(window);
    gc.setXOR(1);
    gc.setPen(GPen(colour_, 0, 0));
    const DPoint s = baseLine_.getStartPoint(), en = baseLine_.getEndPoint();
    gc.circularArc(s, en, arcPoint_);
    if (phase_ == 2 && flat_) {
        // The base line shifted parallel by the offset point's distance.
        const double d = distanceToVector(offset_, s, en);
        const DVector along = s - en;
        // The base line turned a quarter: ends (0, 0) and (10, 0) give n = (0, -10), so d = 2
        // yields v = (0, -2).
        DVector n(-along.y, along.x);
        double length = std::hypot(n.x, n.y);
        if (IS_ZERO(length, 1e-9)) length = 1;
        const DVector v(n.x * d / length, n.y * d / length);
        gc.moveTo(s);
        gc.lineTo(s + v);
        gc.lineTo(en + v);
        gc.lineTo(en);
    } else if (phase_ == 2) {
        const double delta = offset_.distance(centre_) - s.distance(centre_);
        const DPoint s2 = alongRadius(s, centre_, delta), e2 = alongRadius(en, centre_, delta),
                     a2 = alongRadius(arcPoint_, centre_, delta);
        gc.moveTo(s);
        gc.lineTo(s2);
        gc.moveTo(en);
        gc.lineTo(e2);
        gc.circularArc(s2, e2, a2);
        gc.moveTo(centre_);
        gc.lineTo(offset_);
    }
    gc.setXOR(0);
}

int PTextArc::processEvent(PEvent& e, int& done) {
    done = 0;
    const UINT msg = e.getMessage();
    if (phase_ == 0) {
        int lineDone = 0;
        const int used = baseLine_.processEvent(e, lineDone);
        if (lineDone) {
            phase_ = 1;
            arcPoint_ = eventPoint(e);
            // This single draw leaves the image on the screen that the next move or press erases.
            drawFeedback(e);
        }
        return used;
    }
    if (msg == kArcMoved) {
        PCursor(IDC_CROSS).set(e.getWindow());
        drawFeedback(e);
        if (phase_ == 1)
            arcPoint_ = eventPoint(e);
        else
            offset_ = eventPoint(e);
        drawFeedback(e);
        return 1;
    }
    if (msg == kArcLeftDown) {
        // Erases with the old phase still set, because phase 2 draws more than phase 1 and would
        // not cancel the image shown.
        drawFeedback(e);
        if (phase_ == 1) {
            phase_ = 2;
            // The offset starts on the arc point, so the offset arc first coincides with the arc
            // itself.
            arcPoint_ = offset_ = eventPoint(e);
            flat_ = computeCentre(centre_, baseLine_.getStartPoint(), baseLine_.getEndPoint(), arcPoint_);
            drawFeedback(e);
            return 1;
        }
        if (PWindowObject* w = e.getWindow()) w->releaseMouseCapture();
        offset_ = eventPoint(e);
        done = 1;
        return 1;
    }
    return 0;
}

// flat_ keeps its old value too; the press that enters phase 2 sets it again before the feedback
// reads it.
void PTextArc::cleanup(int n) {
    baseLine_.cleanup(n);
    centre_ = offset_ = DPoint(0, 0);
    phase_ = 0;
}
