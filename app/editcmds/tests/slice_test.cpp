// Straight slices of a path segment through the window's command log: where
// the cut points become vertices, what each kind of cut leaves, and undo,
// redo and failure leaving the segment exactly as it was.
#include "app/editcmds/tests/PathSegFixture.h"
#include "editcmds/SliceCmds.h"
#include "rastock/rastock.h"
#include "win32/automation.h"
#include <gtest/gtest.h>

using edittest::PathSegTestDesign;
using edittest::polygonPath;
using platform::automation::expectMessageBox;
using platform::automation::shownMessageBoxes;

namespace {

// A design of one path segment "p" with the given paths and one client.
struct SliceDesign : PathSegTestDesign {
    using PathSegTestDesign::PathSegTestDesign;
    // The ints a and b pick paths, while pa and pb give a piece index and a parameter along that
    // piece. The last constructor argument stays 0, so the result is left in one segment; tests
    // that want it broken up build the command themselves. The raw pointer is meant to go straight
    // to d.f.run.
    SliceCmd* slice(int a, const SimplePathPosition& pa, int b, const SimplePathPosition& pb, int split = 0) {
        return new SliceCmd(f.w, seg, paths[size_t(a)], pa, paths[size_t(b)], pb, split, 0);
    }
};

// Pieces are numbered from the corner they leave: 0 is the bottom, 1 the right side, 2 the top
// running back from x = 10 to x = 0, and 3 the closing left side. So {0, 0.5} is (5,0) and {2,
// 0.5} is (5,10).
std::vector<std::unique_ptr<SimplePath>> sliceSquare() {
    std::vector<std::unique_ptr<SimplePath>> r;
    r.push_back(polygonPath({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 1));
    return r;
}
// The square with its bottom side bowed outwards (down): its x still runs
// evenly along the piece, so a chord between two places on that one piece
// runs inside the outline.
std::vector<std::unique_ptr<SimplePath>> bowedSquare() {
    std::vector<std::unique_ptr<SimplePath>> r = sliceSquare();
    // The triples are edited as copies, so each has to be written back with changeTriple before
    // the path bows.
    SimplePathVertexTriple a = r[0]->getTriple(0), b = r[0]->getTriple(1);
    // With handles at x = 10/3 and 20/3 and y = -5, the piece is x = 10t, y = -15t(1 - t). That
    // gives (2,-2.4) at t = 0.2 and (6,-3.6) at t = 0.6, the vertices the cases expect. On the
    // straight side the same chord would run along the outline.
    a.out = DPoint(10.0 / 3, -5);
    b.in = DPoint(20.0 / 3, -5);
    r[0]->changeTriple(0, a);
    r[0]->changeTriple(1, b);
    return r;
}
// Four vertices and no closing side make three pieces, 0 to 2, so {2, 1} is the open end at
// (30,0).
std::vector<std::unique_ptr<SimplePath>> sliceLine() {
    std::vector<std::unique_ptr<SimplePath>> r;
    r.push_back(polygonPath({{0, 0}, {10, 0}, {20, 0}, {30, 0}}, 0));
    return r;
}
// Both rings are listed in the same direction. When a cut joins them, the expected outline walks
// the hole backwards, from 6,5 by way of 6,4 and 4,4, and passes both cut points twice.
std::vector<std::unique_ptr<SimplePath>> sliceRing() {
    std::vector<std::unique_ptr<SimplePath>> r = sliceSquare();
    r.push_back(polygonPath({{4, 4}, {6, 4}, {6, 6}, {4, 6}}, 1));
    return r;
}
// The closed path has three corners; its piece 1 runs up from (10,20) to (10,30), so {1, 0.5} is
// (10,25).
std::vector<std::unique_ptr<SimplePath>> lineAndSquare() {
    std::vector<std::unique_ptr<SimplePath>> r = sliceLine();
    r.push_back(polygonPath({{0, 20}, {10, 20}, {10, 30}}, 1));
    return r;
}

TEST(SliceCommand, CutsAsItsPlacesAndModeSayAndUndoRedoRepeatItOrFailsChangingNothing) {
    struct Case {
        const char* what;
        // A function rather than the paths themselves: a vector of unique_ptr cannot be copied out
        // of a const table, and each case needs fresh paths to cut.
        std::vector<std::unique_ptr<SimplePath>> (*paths)();
        int a;
        SimplePathPosition pa;
        int b;
        SimplePathPosition pb;
        int split;
        // The outline after the cut; null for a cut that fails part way.
        const char* after;
    };
    // In the outline text a semicolon separates paths and a bar ends a closed one. A slice closes
    // both halves of the square along the chord, while a split leaves them open with the cut
    // points as their ends. On an open line the two modes give the same three paths.
    const Case cases[] = {
        {"across a square", sliceSquare, 0, {0, 0.5}, 0, {2, 0.5}, 0, "5,0 10,0 10,10 5,10 |; 5,10 0,10 0,0 5,0 |"},
        // The second point is rescaled onto the piece the first vertex left:
        // (0.6 - 0.2) / (1 - 0.2) puts it at x = 6, not at 0.6 of 2..10.
        {"two points on one piece",
         bowedSquare,
         0,
         {0, 0.2},
         0,
         {0, 0.6},
         0,
         "2,-2.4 6,-3.6 |; 6,-3.6 10,0 10,10 0,10 0,0 2,-2.4 |"},
        {"the same points given the other way round",
         bowedSquare,
         0,
         {0, 0.6},
         0,
         {0, 0.2},
         0,
         "2,-2.4 6,-3.6 |; 6,-3.6 10,0 10,10 0,10 0,0 2,-2.4 |"},
        {"from corner to corner adds no vertex",
         sliceSquare,
         0,
         {0, 0},
         0,
         {2, 0},
         0,
         "0,0 10,0 10,10 |; 10,10 0,10 0,0 |"},
        {"from the end of a piece adds no vertex either",
         sliceSquare,
         0,
         {0, 1},
         0,
         {2, 1},
         0,
         "10,0 10,10 0,10 |; 0,10 0,0 10,0 |"},
        {"an outline and its hole",
         sliceRing,
         0,
         {1, 0.5},
         1,
         {1, 0.5},
         0,
         "10,5 10,10 0,10 0,0 10,0 10,5 6,5 6,4 4,4 4,6 6,6 6,5 |"},
        {"an open line sliced", sliceLine, 0, {0, 0.5}, 0, {2, 0.5}, 0, "0,0 5,0; 5,0 10,0 20,0 25,0; 25,0 30,0"},
        {"an open line split", sliceLine, 0, {0, 0.5}, 0, {2, 0.5}, 1, "0,0 5,0; 5,0 10,0 20,0 25,0; 25,0 30,0"},
        {"a square split opens it twice",
         sliceSquare,
         0,
         {0, 0.5},
         0,
         {2, 0.5},
         1,
         "5,0 10,0 10,10 5,10; 5,10 0,10 0,0 5,0"},
        {"two paths split each at its place",
         lineAndSquare,
         0,
         {1, 0},
         1,
         {1, 0.5},
         1,
         "0,0 10,0; 10,0 20,0 30,0; 10,25 10,30 0,20 10,20 10,25"},
        // Each of these makes its cut points vertices before the cut itself
        // fails.
        {"sliced across an open and a closed path", lineAndSquare, 0, {0, 0.5}, 1, {1, 0.5}, 0, nullptr},
        {"split at the open end of a line", sliceLine, 0, {0, 0.5}, 0, {2, 1}, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SliceDesign d(c.paths());
        const std::vector<SimplePath> before = d.state();
        if (!c.after) {
            // Built on the stack and executed directly, so that the return value of the failed cut
            // can be checked and undo called on the command itself.
            SliceCmd cmd(d.f.w, d.seg, d.paths[size_t(c.a)], c.pa, d.paths[size_t(c.b)], c.pb, c.split, 0);
            // The list of shown boxes carries over from earlier cases, so only its growth by one
            // is meaningful.
            const size_t shown = shownMessageBoxes().size();
            expectMessageBox("", 0);
            EXPECT_EQ(cmd.execute(), 0);
            ASSERT_EQ(shownMessageBoxes().size(), shown + 1) << "the console tells why";
            // Equality here means the vertices added before the failure were taken out again, not
            // merely that no path was divided.
            EXPECT_EQ(d.state(), before);
            EXPECT_EQ(cmd.undo(), 0);
            continue;
        }
        const std::string outlineBefore = d.outline();
        d.f.run(d.slice(c.a, c.pa, c.b, c.pb, c.split));
        EXPECT_EQ(d.outline(), c.after);
        // Taken before the undo, so the redo is compared with the whole path state and not just
        // with the outline text.
        const std::vector<SimplePath> after = d.state();
        d.f.log().undo();
        EXPECT_EQ(d.state(), before);
        EXPECT_EQ(d.outline(), outlineBefore);
        d.f.log().execute();
        EXPECT_EQ(d.state(), after) << "redo repeats the first cut";
    }
}

TEST(SliceCommand, ASatinPathCutGainsAngleLinesEitherSideOfTheCut) {
    for (int split : {0, 1}) {
        SCOPED_TRACE(split ? "split" : "slice");
        std::vector<std::unique_ptr<SimplePath>> paths = sliceSquare();
        paths.push_back(polygonPath({{20, 0}, {30, 0}, {30, 10}, {20, 10}}, 1));
        SliceDesign d(std::move(paths), SCT_Tatami);
        auto* client = static_cast<GenericStitchClient*>(d.client);
        // Pins the starting condition with two outlines in the segment, before the cut adds any.
        ASSERT_EQ(d.seg->getBreakupCode(1), 6);
        d.f.run(d.slice(0, {0, 0.5}, 0, {2, 0.5}, split));
        std::vector<int> tags;
        for (const TaggedLine& l : client->getTaggedLines()) tags.push_back(l.tag);
        EXPECT_EQ(tags, (std::vector<int>{LT_AngleLine, LT_AngleLine}));
        // The check on the tags does not stop the test, so the size is asserted before the two
        // lines are indexed.
        ASSERT_EQ(client->getTaggedLines().size(), 2u);
        // The first line just inside the stretch between the cut points,
        // the second just outside it, both ends on the first path.
        const TaggedLine inside = client->getTaggedLines()[0], outside = client->getTaggedLines()[1];
        struct End {
            StitchClientGenericPoint at;
            int index;
            double t;
        };
        // The cut meets pieces 0 and 2 at 0.5, and each end lies 0.01 to one side. The stretch
        // between the cut points leaves piece 0 upwards from 0.5 and reaches piece 2 from below
        // 0.5, hence 0.51 with 0.49 inside and the reverse outside. Because the top runs
        // backwards, both ends of a line fall on the same side of x = 5.
        for (const End& e : {End{inside.west, 0, 0.51}, End{inside.east, 2, 0.49}, End{outside.west, 0, 0.49},
                             End{outside.east, 2, 0.51}}) {
            EXPECT_EQ(e.at.getPos().getIndex(), 0);
            EXPECT_EQ(e.at.getPos().getPosition().index, e.index);
            EXPECT_NEAR(e.at.getPos().getPosition().t, e.t, 1e-12);
        }
        d.f.log().undo();
        EXPECT_TRUE(client->getTaggedLines().empty());
    }
}

// The cut turns the first square into two outlines and leaves the second whole, so breaking up
// yields three segments. One undo has to reverse both the cut and the breaking up.
TEST(SliceCommand, ACompoundCutAndBrokenUpGivesOneSegmentPerPiece) {
    std::vector<std::unique_ptr<SimplePath>> paths = sliceSquare();
    paths.push_back(polygonPath({{20, 0}, {30, 0}, {30, 10}, {20, 10}}, 1));
    SliceDesign d(std::move(paths), SCT_Run);
    d.f.run(new SliceCmd(d.f.w, d.seg, d.paths[0], {0, 0.5}, d.paths[0], {2, 0.5}, 0, 1));
    ASSERT_EQ(d.f.design().numSegs(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(static_cast<PathSeg*>(d.f.design().segment(i))->getSimplePaths().length(), 1);
    d.f.log().undo();
    ASSERT_EQ(d.f.design().numSegs(), 1);
    EXPECT_EQ(d.outline(), "0,0 10,0 10,10 0,10 |; 20,0 30,0 30,10 20,10 |");
}

TEST(SliceCommand, ASingleOutlineCutWithBreakUpAskedBecomesTwoSegments) {
    // One outline is no compound until the cut makes two of it.
    for (int type : {SCT_Run, SCT_ComplexFill}) {
        SliceDesign d(sliceSquare(), type);
        // The uncut segment reports 0 here, so a decision to break up based on its state before
        // the cut would leave one segment instead of two.
        ASSERT_EQ(d.seg->getBreakupCode(1), 0);
        d.f.run(new SliceCmd(d.f.w, d.seg, d.paths[0], {0, 0.5}, d.paths[0], {2, 0.5}, 0, 1));
        ASSERT_EQ(d.f.design().numSegs(), 2) << "type " << type;
        for (int i = 0; i < 2; ++i) {
            auto* piece = static_cast<PathSeg*>(d.f.design().segment(i));
            EXPECT_EQ(piece->getSimplePaths().length(), 1);
            // Asserted because the next check indexes the first client; each piece must carry one
            // client of the original type.
            ASSERT_EQ(piece->getStitchClients().length(), 1);
            EXPECT_EQ(piece->getStitchClients()[0]->getClientType(), type);
        }
        d.f.log().undo();
        ASSERT_EQ(d.f.design().numSegs(), 1);
        EXPECT_EQ(d.outline(), "0,0 10,0 10,10 0,10 |");
        d.f.log().execute();
        EXPECT_EQ(d.f.design().numSegs(), 2);
    }
}

// These commands are executed directly and never enter the log. The closing outline check covers
// both refusals, and a command with a null segment must still answer undo and canPreserveStcEdits.
TEST(SliceCommand, RefusesACutOfNoLengthAndACommandWithoutASegment) {
    SliceDesign d(sliceSquare());
    SliceCmd none(d.f.w, d.seg, d.paths[0], {1, 0.5}, d.paths[0], {1, 0.5}, 0, 0);
    EXPECT_EQ(none.execute(), 0);
    SliceCmd noSegment(d.f.w, nullptr, d.paths[0], {0, 0.5}, d.paths[0], {2, 0.5}, 0, 0);
    EXPECT_EQ(noSegment.execute(), 0);
    EXPECT_EQ(noSegment.undo(), 0);
    EXPECT_EQ(noSegment.canPreserveStcEdits(), 1);
    EXPECT_EQ(d.outline(), "0,0 10,0 10,10 0,10 |");
}

TEST(SliceCommand, PositionsClampOneStepOntoTheNeighbouringPiece) {
    const std::unique_ptr<SimplePath> path = polygonPath({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 1);
    struct Case {
        SimplePathPosition in, out;
    };
    // A parameter above 1 moves to the next piece less one, and one below 0 to the previous piece
    // plus one. There is no wrapping, even on this closed path: piece 3 stops at 1 and piece 0 at
    // 0. Only one step is taken, so {1, 2.5} becomes {2, 1.5}, still beyond the end of its piece.
    const Case cases[] = {
        {{1, 1.25}, {2, 0.25}}, {{3, 1.25}, {3, 1}},  {{1, -0.25}, {0, 0.75}},
        {{0, -0.25}, {0, 0}},   {{2, 0.5}, {2, 0.5}}, {{1, 2.5}, {2, 1.5}},
    };
    for (const Case& c : cases) {
        const SimplePathPosition r = clampPathPosition(c.in, *path);
        EXPECT_EQ(r.index, c.out.index) << c.in.index << " " << c.in.t;
        EXPECT_DOUBLE_EQ(r.t, c.out.t) << c.in.index << " " << c.in.t;
    }
}

}  // namespace
