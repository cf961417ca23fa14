// The arc for lettering on an arc: a base line, then an arc point (a press
// fixes it), then an offset point (a press finishes). The radius is that of
// the circle through the three points (-1 before the arc point and for
// points on one line); the ends move along their radii by the offset only
// when the offset lies on the side the arc bulges to.
#include "designwin/PCanvas.h"
#include "kestrow/PInputEvent.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/StartedApp.h"
#include "testing/corvane/RecordingDevice.h"
#include "texttools/PTextArc.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {

constexpr UINT kTextarcArcMove = 0x601, kTextarcArcDown = 0x602, kTextarcArcUp = 0x603, kArcRightUp = 0x605;

struct ArcRig {
    apptest::StartedApp app;
    UnifiedWindow* w = app.openWindow<UnifiedWindow>(PString("Design"));
    int send(PTextArc& arc, UINT code, const DPoint& at, int* used = nullptr) {
        PLocatorEvent e(w->getCanvas(), code, at, 0, 0, 0, 0, 0, 0);
        int done = 0;
        const int u = arc.processEvent(e, done);
        if (used) *used = u;
        return done;
    }
    // The base line from (0, 0) to (100, 0), then the arc through a.
    void lineAndArc(PTextArc& arc, const DPoint& a) {
        send(arc, kTextarcArcDown, {0, 0});
        send(arc, kTextarcArcMove, {100, 0});
        send(arc, kTextarcArcUp, {100, 0});
        send(arc, kTextarcArcMove, a);
        send(arc, kTextarcArcDown, a);
    }
};

void expectNear(const DPoint& p, const DPoint& q, const char* what) {
    EXPECT_NEAR(p.x, q.x, 1e-9) << what;
    EXPECT_NEAR(p.y, q.y, 1e-9) << what;
}

TEST(TextArc, TheRadiusIsTheCirclesThroughThePointsAndNoneOnOneLine) {
    ArcRig r;
    PTextArc arc;
    EXPECT_EQ(arc.getArcRadius(), -1) << "phase 0";
    r.send(arc, kTextarcArcDown, {0, 0});
    r.send(arc, kTextarcArcMove, {100, 0});
    EXPECT_EQ(r.send(arc, kTextarcArcUp, {100, 0}), 0);
    ASSERT_EQ(arc.getPhase(), 1);
    r.send(arc, kTextarcArcMove, {50, 50});
    EXPECT_DOUBLE_EQ(arc.getArcRadius(), 50);
    EXPECT_EQ(arc.getRadiusOffset(), 0) << "not yet fixed";
    expectNear(arc.getStartPoint(), {0, 0}, "the base line's start before the offset");
    // Right button, releases and keys are the owner's.
    int used = 1;
    r.send(arc, kArcRightUp, {50, 50}, &used);
    EXPECT_EQ(used, 0);
    r.send(arc, kTextarcArcMove, {50, 0});
    EXPECT_EQ(arc.getArcRadius(), -1) << "the arc point on the base line";
    r.send(arc, kTextarcArcMove, {50, 50});
    EXPECT_EQ(r.send(arc, kTextarcArcDown, {50, 50}), 0);
    EXPECT_TRUE(arc.isArcComplete());
    r.send(arc, kTextarcArcMove, {50, 70});
    EXPECT_DOUBLE_EQ(arc.getRadiusOffset(), 20);
    EXPECT_EQ(r.send(arc, kTextarcArcDown, {50, 70}), 1) << "the second press finishes";
}

TEST(TextArc, TheEndsMoveOnlyWhenTheOffsetLiesOnTheSideTheArcBulgesTo) {
    const struct {
        const char* what;
        DPoint arcPoint, offset;
        DPoint start, end;
    } cases[] = {
        {"bulging up, offset outside", {50, 50}, {50, 70}, {-20, 0}, {120, 0}},
        {"bulging up, offset inside", {50, 50}, {50, 30}, {0, 0}, {100, 0}},
        {"bulging down, offset inside", {50, -50}, {50, -30}, {20, 0}, {80, 0}},
        {"bulging down, offset outside", {50, -50}, {50, -70}, {0, 0}, {100, 0}},
    };
    ArcRig r;
    for (const auto& c : cases) {
        PTextArc arc;
        r.lineAndArc(arc, c.arcPoint);
        r.send(arc, kTextarcArcMove, c.offset);
        expectNear(arc.getStartPoint(), c.start, c.what);
        expectNear(arc.getEndPoint(), c.end, c.what);
        DPoint centre, s, e, a;
        arc.getArcPoints(centre, s, e, a);
        expectNear(centre, {50, 0}, c.what);
        expectNear(s, c.start, c.what);
    }
    // Points on one line: the arc is flat.
    PTextArc flat;
    r.lineAndArc(flat, {50, 0});
    EXPECT_TRUE(flat.isFlat());
    EXPECT_EQ(flat.getArcRadius(), -1);
}

TEST(TextArc, TheArcRunsFromStartToEndThroughItsArcPointAndXorTwiceLeavesNothing) {
    RecordingDevice d;
    d.setXOR(1);
    d.circularArc({0, 0}, {100, 0}, {50, -50});
    std::vector<DPoint> points;
    for (const GFigure& f : d.figures())
        if (f.kind == GFigure::kLine)
            for (const DPoint& p : f.logical) points.push_back(p);
    ASSERT_GT(points.size(), 3u);
    expectNear(points.front(), {0, 0}, "from the start");
    expectNear(points.back(), {100, 0}, "to the end");
    bool below = false;
    for (const DPoint& p : points) {
        EXPECT_NEAR(p.distance({50, 0}), 50, 1e-6);
        EXPECT_LE(p.y, 1e-9) << "on the arc point's side only";
        below = below || p.y < -49;
    }
    EXPECT_TRUE(below) << "through the arc point";
    d.circularArc({0, 0}, {100, 0}, {50, -50});
    EXPECT_TRUE(d.xorResidue().empty());
    // Points on one line: the straight line.
    d.clearFigures();
    d.circularArc({0, 0}, {100, 0}, {50, 0});
    ASSERT_EQ(d.figures().size(), 1u);
    EXPECT_EQ(d.figures()[0].logical, (std::vector<DPoint>{{0, 0}, {100, 0}}));
}

}  // namespace
