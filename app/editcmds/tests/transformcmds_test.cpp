// Moving, reflecting, rotating and transforming the selection: outlines by
// the box, stitches in whole stitch units, steil widths by a uniform scale.
#include "app/editcmds/tests/EditFixture.h"
#include "app/editcmds/tests/PathSegFixture.h"
#include "app/editcmds/tests/SteilSquare.h"
#include "besko/PQuantity.h"
#include "editcmds/GroupTransformCmds.h"
#include "editcmds/UpdateCodes.h"
#include "fosmere/PathSegGlobals.h"
#include "rastock/generate.h"
#include "shell/Registrations.h"
#include <functional>
#include <gtest/gtest.h>
#include <numbers>

using edittest::EditFixture;

namespace {

// Gives the whole-unit coordinates of the stitches in their stored order, so that one comparison
// covers their number, order and position. Flags and other stitch values are left out of it.
std::vector<std::pair<int, int>> pointsOf(GenericSegment* s) {
    std::vector<std::pair<int, int>> r;
    for (const PStitch& st : s->getStitches()) r.emplace_back(st.xval(), st.yval());
    return r;
}

using TransformcmdsPoints = std::vector<std::pair<int, int>>;

// The offset (2.4, -3.6) reaches the stitches as (2, -4): (10, 0) goes to (12, -4) and (15, 5) to
// (17, 1). The expected numbers need rounding to the nearest unit, since truncation would give -3
// for y.
TEST(MoveGroup, StitchesMoveInWholeUnitsBothWaysAnd269IsSentEachTime) {
    EditFixture f(3);
    f.select({1});
    // Drops what was heard while the segment was being selected, so the list checked below holds
    // just what the move sends.
    f.heard.messages.clear();
    f.run(new PMoveGroupCmd(f.w, DVector(2.4, -3.6)));
    EXPECT_EQ(pointsOf(f.seg(1)), (TransformcmdsPoints{{12, -4}, {17, 1}}));
    EXPECT_EQ(pointsOf(f.seg(0)), (TransformcmdsPoints{{0, 0}, {5, 5}}));
    EXPECT_EQ(f.heard.of(editcmds::kSelectionMoved), std::vector<std::string>{"s1"});
    // The stitch list follows, connections included.
    EXPECT_EQ(f.design().getStcDesign().getStitches().size(), 8u);
    f.log().undo();
    EXPECT_EQ(pointsOf(f.seg(1)), (TransformcmdsPoints{{10, 0}, {15, 5}}));
    // The recorder is not cleared between the steps, so its list grows: one entry from the move, a
    // second from the undo.
    EXPECT_EQ(f.heard.of(editcmds::kSelectionMoved), (std::vector<std::string>{"s1", "s1"}));
    f.log().execute();
    EXPECT_EQ(pointsOf(f.seg(1)), (TransformcmdsPoints{{12, -4}, {17, 1}}));
}

// By the time of the undo another selection is current, so the command has to reach the moved
// segments without relying on the selection it started from, put them back and select them again.
TEST(MoveGroup, UndoWorksOnACopyOfTheSelectionMadeSince) {
    EditFixture f(3);
    auto path = std::make_unique<PathSeg>();
    path->setName("p");
    path->addSimplePath(f.design().adoptSimplePath(std::make_unique<SimplePath>(std::vector<SimplePathVertexTriple>{
        SimplePathVertexTriple(DPoint(0, 0)), SimplePathVertexTriple(DPoint(10, 10))})));
    // The design takes the segment over below; this bare pointer is how the test still reaches the
    // outline afterwards.
    PathSeg* outline = path.get();
    f.design().addSegment(std::move(path));
    // Index 3 is the outline just appended after s0, s1 and s2, so a single move covers a stitch
    // segment and an outline together.
    f.select({0, 3});
    f.run(new PMoveGroupCmd(f.w, DVector(100, 0)));
    DPoint lo, hi;
    outline->getMinMax(lo, hi);
    EXPECT_NEAR(lo.x, 100, 1e-9);
    f.select({2});  // the user selects elsewhere; undo brings a copy back
    // Another selection made meanwhile (the copy must not be found equal to
    // the first one by its address).
    auto meanwhile = std::make_unique<PSelection>(f.seg(1));
    f.log().undo();
    EXPECT_EQ(pointsOf(f.seg(0)), (TransformcmdsPoints{{0, 0}, {5, 5}}));
    outline->getMinMax(lo, hi);
    EXPECT_NEAR(lo.x, 0, 1e-9);
    EXPECT_NEAR(hi.x, 10, 1e-9);
    // s2 was selected just before the undo, so this pair can only come from the undo setting the
    // selection again.
    EXPECT_EQ(f.selected(), "s0 p");
    // Its handles stand on the segments put back.
    f.w->getSelection(1)->getHandles()->getMinMax(lo, hi);
    EXPECT_NEAR(hi.x, 10, 1e-9);
}

// The command is built before either mark is made and is never run. Its answer changes from 1 to 0
// between the two calls, so it is worked out when asked, not fixed at construction. Edited
// stitches inside the moved segment leave it at 1; edited connection stitches turn it to 0.
TEST(MoveGroup, OnlyEditedConnectionsKeepItFromPreservingStitchEdits) {
    EditFixture f(3);
    f.select({1});
    PMoveGroupCmd move(f.w, DVector(1, 1));
    f.seg(1)->markStitchesModified(1);
    EXPECT_EQ(move.canPreserveStcEdits(), 1);
    f.design().markConnectionStitchesModified(f.seg(1), 1);
    EXPECT_EQ(move.canPreserveStcEdits(), 0);
}

TEST(ReflectGroup, TwiceIsTheIdentityAndNoMessageIsSent) {
    EditFixture f(2);
    f.select({0, 1});
    TransformcmdsPoints a = pointsOf(f.seg(0)), b = pointsOf(f.seg(1));
    f.heard.messages.clear();
    // The mirror line runs through the two points, here x = 0, so x changes sign and y stays: (15,
    // 5) goes to (-15, 5).
    f.run(new PReflectGroupCmd(f.w, DPoint(0, 0), DPoint(0, 100)));
    EXPECT_EQ(pointsOf(f.seg(1)), (TransformcmdsPoints{{-10, 0}, {-15, 5}}));
    EXPECT_TRUE(f.heard.of(editcmds::kSelectionMoved).empty());
    f.run(new PReflectGroupCmd(f.w, DPoint(0, 0), DPoint(0, 100)));
    EXPECT_EQ(pointsOf(f.seg(0)), a);
    EXPECT_EQ(pointsOf(f.seg(1)), b);
    f.log().undo();
    f.log().undo();
    EXPECT_EQ(pointsOf(f.seg(1)), b);
}

// The entry and exit of a segment's stitching go with its outline through
// every change of the whole selection, and undo brings them back.
TEST(GroupChanges, EntryAndExitFollowTheOutline) {
    // The command is made by a function because it needs the window of the design that the loop
    // builds afresh for each case, with the selection already in place.
    struct Case {
        const char* name;
        std::function<PSelCmd*(IDesignWin*)> make;
        DPoint entry, exit;  // where (0, 0) and (100, 60) go
    };
    // The expected points follow from the outline's ends. The mirror at x = 50 swaps x = 0 and x =
    // 100; the quarter turn about the origin takes (x, y) to (-y, x), so (100, 60) goes to (-60,
    // 100); the scale doubles both coordinates.
    const std::vector<Case> cases = {
        {"move", [](IDesignWin* w) { return new PMoveGroupCmd(w, DVector(30, -20)); }, {30, -20}, {130, 40}},
        {"reflect",
         [](IDesignWin* w) { return new PReflectGroupCmd(w, DPoint(50, 0), DPoint(50, 100)); },
         {100, 0},
         {0, 60}},
        {"rotate",
         [](IDesignWin* w) {
             return new PRotateGroupCmd(w, std::numbers::pi / 2, DPoint(0, 0), DPoint(), DPoint(), 0);
         },
         {0, 0},
         {-60, 100}},
        {"transform",
         [](IDesignWin* w) { return new PTransformGroupCmd(w, P2DTrans::scaling(2, 2), DPoint(0, 0)); },
         {0, 0},
         {200, 120}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::unique_ptr<SimplePath>> paths;
        paths.push_back(edittest::polygonPath({{0, 0}, {100, 0}, {100, 60}}, 0));
        edittest::PathSegTestDesign d(std::move(paths));
        // Entry and exit are put on the first and last vertex of the open path, so their expected
        // places are simply where those vertices go.
        d.client->setEntryPoint(DPoint(0, 0));
        d.client->setExitPoint(DPoint(100, 60));
        d.f.select({0});
        d.f.run(c.make(d.f.w));
        EXPECT_NEAR(d.client->getEntryPoint().x, c.entry.x, 1e-9);
        EXPECT_NEAR(d.client->getEntryPoint().y, c.entry.y, 1e-9);
        EXPECT_NEAR(d.client->getExitPoint().x, c.exit.x, 1e-9);
        EXPECT_NEAR(d.client->getExitPoint().y, c.exit.y, 1e-9);
        d.f.log().undo();
        EXPECT_NEAR(d.client->getEntryPoint().x, 0, 1e-9);
        EXPECT_NEAR(d.client->getEntryPoint().y, 0, 1e-9);
        EXPECT_NEAR(d.client->getExitPoint().x, 100, 1e-9);
        EXPECT_NEAR(d.client->getExitPoint().y, 60, 1e-9);
    }
}

// The centre (123.7, -45.2) is cut to (123, -45), toward zero on both axes. From there (0, 0) lies
// at (-123, 45); a quarter turn makes that (-45, -123), which is (78, -168) in the design. In the
// same way (5, 5) goes to (73, -163).
TEST(RotateGroup, TurnsStitchesAboutTheTruncatedCentre) {
    EditFixture f(1);
    f.select({0});
    // The factor differs slightly from pi / 180, but at this distance from the centre the
    // difference is far below one stitch unit, so the whole-unit results are not affected.
    const double angle = 90 * 0.017453292522222223;
    f.run(new PRotateGroupCmd(f.w, angle, DPoint(123.7, -45.2), DPoint(), DPoint(), 0));
    // (0, 0) and (5, 5) about (123, -45).
    EXPECT_EQ(pointsOf(f.seg(0)), (TransformcmdsPoints{{78, -168}, {73, -163}}));
    f.log().undo();
    EXPECT_EQ(pointsOf(f.seg(0)), (TransformcmdsPoints{{0, 0}, {5, 5}}));
}

TEST(RotateGroup, NothingToTurnAndEnvelopeSelectionsAnswerZero) {
    EditFixture f(2);
    f.select({0});
    const DPoint c(10, 10);
    // These commands stand on the stack and are executed directly, since the test wants their
    // return value; they do not go through the log. With angle 0 and coinciding points there is no
    // turn to make, and execute answers 0.
    PRotateGroupCmd still(f.w, 0.0, c, c, c, 0);
    EXPECT_EQ(still.execute(), 0);
    // A non-zero angle turns even with coinciding points.
    PRotateGroupCmd turning(f.w, std::numbers::pi, DPoint(0, 0), DPoint(0, 0), DPoint(0, 0), 0);
    EXPECT_EQ(turning.execute(), 1);
    EXPECT_EQ(pointsOf(f.seg(0)), (TransformcmdsPoints{{0, 0}, {-5, -5}}));

    // The second argument 1 makes the envelope selection. The rotation below has a non-zero angle,
    // so its 0 comes from the kind of selection and not from a missing turn as above.
    f.w->setSelectionQuietly(new PSelection(f.seg(1), 1), 1);
    PRotateGroupCmd rotate(f.w, 1.0, c, c, c, 0);
    PReflectGroupCmd reflect(f.w, DPoint(0, 0), DPoint(0, 1));
    EXPECT_EQ(rotate.execute(), 0);
    EXPECT_EQ(reflect.execute(), 0);
    PMoveGroupCmd move(f.w, DVector(3, 0));
    EXPECT_EQ(move.execute(), 1);  // move works on it
    EXPECT_EQ(pointsOf(f.seg(1)), (TransformcmdsPoints{{13, 0}, {18, 5}}));
}

TEST(RotateGroup, FromOneDirectionToAnother) {
    EditFixture f(1);
    f.select({0});
    // A quarter turn about the origin, named by two points.
    f.run(new PRotateGroupCmd(f.w, std::numbers::pi / 2, DPoint(0, 0), DPoint(10, 0), DPoint(0, 10), 1));
    // The angle and the two points, (10, 0) and (0, 10), describe the same quarter turn, which
    // takes (5, 5) to (-5, 5). The box checked next must follow the turned stitches.
    EXPECT_EQ(pointsOf(f.seg(0)), (TransformcmdsPoints{{0, 0}, {-5, 5}}));
    DPoint lo, hi;
    f.seg(0)->getMinMax(lo, hi);
    EXPECT_NEAR(lo.x, -5, 1e-9);
    EXPECT_NEAR(hi.y, 5, 1e-9);
}

// The steil starts with width 4. Scaling by 2 on both axes doubles it to 8; scaling by 2 and 1 has
// no single factor for a width, so it stays 4 while the outline is still stretched.
TEST(TransformGroup, AUniformScaleScalesSteilWidthsAndUndoTakesThemBack) {
    struct Case {
        double sx, sy;
        double width;
    } cases[] = {{2, 2, 8}, {2, 1, 4}};
    for (const Case& c : cases) {
        // Both cases have sx = 2, so sy is what tells them apart in a failure message.
        SCOPED_TRACE(c.sy);
        EditFixture f(0);
        PathSeg* steil = edittest::addSteilSquare(f.design(), 1);
        f.select({0});
        f.run(new PTransformGroupCmd(f.w, P2DTrans::scaling(c.sx, c.sy), DPoint(0, 0)));
        EXPECT_NEAR(edittest::steilWidth(steil), c.width, 1e-9);
        DPoint lo, hi;
        steil->getMinMax(lo, hi);
        EXPECT_NEAR(hi.x, 10 * c.sx, 1e-9);
        f.log().undo();
        EXPECT_NEAR(edittest::steilWidth(steil), 4, 1e-9);
        steil->getMinMax(lo, hi);
        EXPECT_NEAR(hi.x, 10, 1e-9);
    }
}

}  // namespace
