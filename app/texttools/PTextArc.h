// The arc lettering on an arc stands on: a base line dragged first, then an
// arc point bending the arc through the line's ends (a press fixes it),
// then an offset point setting how far the lettering stands off the arc (a
// press finishes). The owner feeds it every event, reads its measures for
// the status line and, once finished, the arc's points. It draws its own
// feedback in XOR and makes no command.
#pragma once
#include "besko/geometry.h"
#include "corvane/PTool.h"
#include "kestrow/GColor.h"
#include "texttools/PBaseLine.h"

class PTextArc : public PTool {
public:
    PTextArc();
    PCommand* makeCommand(PEvent&) override { return nullptr; }
    // 1 when the event was used; done becomes 1 on the press that fixes
    // the offset.
    int processEvent(PEvent& e, int& done) override;
    // Back to the base line; the arc point stays.
    void cleanup(int n) override;
    void setActiveWindow(PWindowObject* w) override { PTool::setActiveWindow(w); }

    int isArcComplete() const { return phase_ == 2; }
    int getPhase() const { return phase_; }
    // -1 before the arc point and when the three points make no circle.
    double getArcRadius();
    // The offset point's distance outside the circle (negative inside); 0
    // until the arc is fixed.
    double getRadiusOffset() const;
    // The base line's ends, moved along their radii by the offset when the
    // offset lies on the side the arc bulges to.
    DPoint getStartPoint() const;
    DPoint getEndPoint() const;
    void getArcPoints(DPoint& centre, DPoint& start, DPoint& end, DPoint& arcPoint) const;
    // Whether the three points make no circle (a straight arc).
    int isFlat() const { return flat_; }

private:
    void drawFeedback(const PEvent& e) const;
    // The point moved along its radius by the offset, by the rule above.
    DPoint offsetPoint(const DPoint& p) const;

    int phase_ = 0;
    PBaseLine baseLine_;
    DPoint arcPoint_;
    GColor colour_;
    int flat_ = 0;
    DPoint centre_;
    DPoint offset_;
};
