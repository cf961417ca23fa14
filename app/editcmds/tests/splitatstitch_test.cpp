// Split at stitch on a design window's current stitch: a stitch segment
// comes apart into two that share the stitch, locked as it was; a segment
// of a stitch type that cannot be cut stays whole and nothing is logged; a
// segment of another type becomes a stitch segment first, undone after the
// split; a fill is sliced through the stitch along its fill angle (which
// runs from the line's second end to its first), a satin shape along the
// stitch; a compound is broken up first, and a split failing after that
// leaves the design as it was.
#include "app/editcmds/tests/EditFixture.h"
#include "editcmds/ConvertCmds.h"
#include "editcmds/SplitAtStitchCmd.h"
#include "fosmere/PathSegGlobals.h"
#include "outlinewin/DozWinGC.h"
#include "outlinewin/OutlineSeams.h"
#include "rastock/rastock.h"
#include "shell/Registrations.h"
#include "tamsic/PFStyle.h"
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

std::vector<PStitch> splitRow(int n, int y) {
    std::vector<PStitch> s;
    for (int i = 0; i < n; ++i) s.emplace_back(static_cast<int16_t>(100 + 10 * i), static_cast<int16_t>(y));
    return s;
}

// The stitches' x, from the segment's own stitches.
std::vector<int> splitXs(GenericSegment* s) {
    std::vector<int> xs;
    for (const PStitch& p : s->getStitches()) xs.push_back(p.x);
    return xs;
}

// A run-like path segment of the client type over a closed square, with
// stitches of its own along the bottom.
PathSeg* splitPathSegment(UnifiedDesign& d, int clientType, const char* name) {
    registerStitchTypes();
    auto seg = std::make_unique<PathSeg>();
    seg->addSimplePath(d.adoptSimplePath(std::make_unique<SimplePath>(
        std::vector<SimplePathVertexTriple>{
            SimplePathVertexTriple(DPoint(100, 0)), SimplePathVertexTriple(DPoint(190, 0)),
            SimplePathVertexTriple(DPoint(190, 90)), SimplePathVertexTriple(DPoint(100, 90))},
        1)));
    seg->addStitchClient(d.adoptStitchClient(std::unique_ptr<StitchClientBase>(
        PathSegGlobals::createStitchClient(StitchClientType(clientType), *seg->getStitchClientPath()))));
    seg->setName(name);
    seg->setStitches(splitRow(10, 0));
    PathSeg* p = seg.get();
    d.insertSegment(std::move(seg), 1);
    d.updateStitchDesign();
    return p;
}

struct SplitFixture : edittest::EditFixture {
    SplitFixture() : EditFixture(2) {}
    // Makes the segment's stitch at i (of its own) the current stitch; the
    // window has no insert position inside the design.
    void current(int segment, int i) {
        w->setInsertMode(0);
        w->setCurrentStitch(design().getSegmentFirstStitch(segment) + i);
    }
    std::vector<int> counts() {
        std::vector<int> r;
        for (int i = 0; i < design().numSegs(); ++i) r.push_back(design().segment(i)->getNumStitches());
        return r;
    }
};

TEST(SplitAtStitchCmd, CutsAStitchSegmentIntoTwoThatShareTheStitch) {
    for (int locked : {0, 1}) {
        SplitFixture f;
        auto ten = std::make_unique<PStitchSeg>(splitRow(10, 3));
        ten->setName("ten");
        ten->setLocked(locked);
        GenericSegment* original = ten.get();
        f.design().insertSegment(std::move(ten), 1);
        f.design().updateStitchDesign();
        f.current(1, 3);
        f.run(new SplitAtStitchCmd(f.w));
        ASSERT_EQ(f.log().length(), 1);
        EXPECT_EQ(f.order(), "s0 ten ten s1");
        EXPECT_EQ(f.counts(), (std::vector<int>{2, 4, 7, 2}));
        EXPECT_EQ(splitXs(f.seg(1)), (std::vector<int>{100, 110, 120, 130}));
        EXPECT_EQ(splitXs(f.seg(2)), (std::vector<int>{130, 140, 150, 160, 170, 180, 190}));
        EXPECT_EQ(f.seg(1)->isLocked(), locked);
        EXPECT_EQ(f.seg(2)->isLocked(), locked);
        f.log().undo();
        EXPECT_EQ(f.order(), "s0 ten s1");
        EXPECT_EQ(f.seg(1), original);
        f.log().execute();
        EXPECT_EQ(f.counts(), (std::vector<int>{2, 4, 7, 2}));
    }
}

TEST(SplitAtStitchCmd, AtTheFirstStitchTheFirstPartHoldsOnlyIt) {
    SplitFixture f;
    f.design().insertSegment(std::make_unique<PStitchSeg>(splitRow(10, 3)), 1);
    f.design().updateStitchDesign();
    f.current(1, 0);
    f.run(new SplitAtStitchCmd(f.w));
    EXPECT_EQ(f.counts(), (std::vector<int>{2, 1, 10, 2}));
}

TEST(SplitAtStitchCmd, LeavesWhatItCannotCutWholeAndLogsNothing) {
    // Rhinestones, laser cut and fill, auto boring and artwork.
    for (int type : {28, 29, 24, 26, 30, 9}) {
        SplitFixture f;
        PathSeg* seg = splitPathSegment(f.design(), type, "p");
        f.current(1, 4);
        auto* cmd = new SplitAtStitchCmd(f.w);
        f.run(cmd);
        EXPECT_EQ(f.log().length(), 0) << type;
        EXPECT_EQ(f.seg(1), seg) << type;
        EXPECT_EQ(f.order(), "s0 p s1") << type;
    }
    // A connection stitch belongs to no segment.
    SplitFixture f;
    f.w->setCurrentStitch(2);
    ASSERT_EQ(f.design().findSegment(f.w->getCurrentStitchNode()), -1);
    SplitAtStitchCmd none(f.w);
    EXPECT_EQ(none.execute(), 0);
    EXPECT_EQ(f.order(), "s0 s1");
}

TEST(SplitAtStitchCmd, TurnsAnotherTypeIntoStitchesFirstAndUndoesBoth) {
    SplitFixture f;
    outlineSeams().makeConvertCmd = [](UnifiedWindow* window, uint16_t code) -> PCommand* {
        return new PConvertCmd(window, code, PHandle<PFEffect>(new PFEffect));
    };
    PathSeg* seg = splitPathSegment(f.design(), 19, "p");  // cascade fill
    f.current(1, 5);
    auto* cmd = new SplitAtStitchCmd(f.w);
    f.run(cmd);
    EXPECT_EQ(cmd->getSplitKind(), kSplitConvert);
    ASSERT_EQ(f.log().length(), 1);
    ASSERT_EQ(f.design().numSegs(), 4);
    EXPECT_TRUE(f.seg(1)->isStitchSeg());
    EXPECT_TRUE(f.seg(2)->isStitchSeg());
    EXPECT_EQ(f.counts(), (std::vector<int>{2, 6, 5, 2}));
    f.log().undo();
    EXPECT_EQ(f.design().numSegs(), 3);
    EXPECT_EQ(f.seg(1), seg);
    outlineSeams().makeConvertCmd = nullptr;
}

// An open run outline (0, 0) - (100, 0) - (100, 100) with its stitch at p.
PathSeg* splitOpenRun(UnifiedDesign& d, const DPoint& p) {
    registerStitchTypes();
    auto seg = std::make_unique<PathSeg>();
    seg->addSimplePath(d.adoptSimplePath(std::make_unique<SimplePath>(std::vector<SimplePathVertexTriple>{
        SimplePathVertexTriple(DPoint(0, 0)), SimplePathVertexTriple(DPoint(100, 0)),
        SimplePathVertexTriple(DPoint(100, 100))})));
    seg->addStitchClient(d.adoptStitchClient(std::unique_ptr<StitchClientBase>(
        PathSegGlobals::createStitchClient(StitchClientType(8), *seg->getStitchClientPath()))));
    seg->setName("run");
    seg->setStitches({PStitch(0, 0), PStitch(static_cast<int16_t>(p.x), static_cast<int16_t>(p.y)), PStitch(100, 100)});
    PathSeg* r = seg.get();
    d.insertSegment(std::move(seg), 1);
    d.updateStitchDesign();
    return r;
}

std::vector<int> splitPathSizes(PathSeg* seg) {
    std::vector<int> n;
    for (const auto& p : seg->getSimplePaths()) n.push_back(p->numTriples());
    return n;
}

TEST(SplitAtStitchCmd, SplitsAnOpenOutlineAtTheAnchorNearTheStitchOrAtANewVertex) {
    struct Case {
        const char* name;
        bool nearAnchor;
        std::vector<int> sizes;
    };
    for (const Case& c : {Case{"beside the corner", true, {2, 2}}, Case{"along the side", false, {2, 3}}}) {
        SplitFixture f;
        DozWinGC gc(f.w);
        const double sixPixels = gc.lengthDeviceToLogical(6.0);
        ASSERT_GT(sixPixels, 2.0);
        const DPoint p = c.nearAnchor ? DPoint(100, std::floor(sixPixels / 2)) : DPoint(50, 0);
        PathSeg* run = splitOpenRun(f.design(), p);
        f.current(1, 1);
        auto* cmd = new SplitAtStitchCmd(f.w);
        f.run(cmd);
        EXPECT_EQ(cmd->getSplitKind(), kSplitPath) << c.name;
        ASSERT_EQ(f.log().length(), 1) << c.name;
        EXPECT_EQ(splitPathSizes(run), c.sizes) << c.name;
        f.log().undo();
        EXPECT_EQ(splitPathSizes(run), (std::vector<int>{3})) << c.name;
        EXPECT_EQ(run->getSimplePaths()[0]->getTriple(1).vertex, DPoint(100, 0)) << c.name;
    }
}

TEST(SplitAtStitchCmd, ConvertsAClosedRunAndCutsItsStitches) {
    SplitFixture f;
    outlineSeams().makeConvertCmd = [](UnifiedWindow* window, uint16_t code) -> PCommand* {
        return new PConvertCmd(window, code, PHandle<PFEffect>(new PFEffect));
    };
    PathSeg* seg = splitPathSegment(f.design(), 8, "p");
    f.current(1, 2);
    f.run(new SplitAtStitchCmd(f.w));
    ASSERT_EQ(f.log().length(), 1);
    EXPECT_EQ(f.counts(), (std::vector<int>{2, 3, 8, 2}));
    EXPECT_TRUE(f.seg(1)->isStitchSeg());
    f.log().undo();
    EXPECT_EQ(f.seg(1), seg);
    outlineSeams().makeConvertCmd = nullptr;
}

TEST(SplitFillAngle, RunsFromTheSecondEndToTheFirst) {
    struct Case {
        DPoint pMinusQ;
        double degrees;
    };
    const Case cases[] = {{{100, 100}, 45}, {{100, 0}, 0},   {{-100, 0}, 180}, {{0, -50}, 270},
                          {{0, 50}, 90},    {{-1, -1}, 225}, {{0, 0}, 0}};
    const DPoint q(7, -3);
    for (const Case& c : cases) {
        const double a = splitFillAngle(q + c.pMinusQ, q);
        EXPECT_NEAR(a, c.degrees, 1e-6) << c.pMinusQ.x << "," << c.pMinusQ.y;
        // Back in radians with the same pi, the line points along P' - Q'.
        if (c.pMinusQ != DPoint(0, 0)) {
            const DVector direction = splitFillDirection(a);
            const double len = std::hypot(c.pMinusQ.x, c.pMinusQ.y);
            EXPECT_NEAR(direction.x, c.pMinusQ.x / len, 1e-8);
            EXPECT_NEAR(direction.y, c.pMinusQ.y / len, 1e-8);
        }
    }
}

TEST(SplitKindOfClientType, OneMethodPerStitchType) {
    struct Case {
        int type;
        SplitKind kind;
    };
    const Case cases[] = {{0, kSplitSliceStitch}, {1, kSplitSliceFillAngle}, {2, kSplitPath},    {3, kSplitPath},
                          {8, kSplitPath},        {14, kSplitPath},          {15, kSplitPath},   {17, kSplitPath},
                          {22, kSplitPath},       {9, kSplitNone},           {24, kSplitNone},   {26, kSplitNone},
                          {27, kSplitNone},       {28, kSplitNone},          {29, kSplitNone},   {30, kSplitNone},
                          {5, kSplitConvert},     {19, kSplitConvert},       {33, kSplitConvert}};
    for (const Case& c : cases) EXPECT_EQ(splitKindOfClientType(c.type), c.kind) << c.type;
}

}  // namespace

namespace {

// A closed square (0, 0)-(100, 100) path segment "shape" of one client of
// the type, its own stitches (10, 30), (50, 40), (90, 90); the stitch at
// (50, 40) is made current.
struct SplitSquare : SplitFixture {
    PathSeg* shape = nullptr;
    GenericStitchClient* client = nullptr;
    explicit SplitSquare(int clientType) {
        auto s = std::make_unique<PathSeg>();
        s->addSimplePath(design().adoptSimplePath(std::make_unique<SimplePath>(
            std::vector<SimplePathVertexTriple>{
                SimplePathVertexTriple(DPoint(0, 0)), SimplePathVertexTriple(DPoint(100, 0)),
                SimplePathVertexTriple(DPoint(100, 100)), SimplePathVertexTriple(DPoint(0, 100))},
            1)));
        client = static_cast<GenericStitchClient*>(
            design().adoptStitchClient(std::make_unique<GenericStitchClient>(clientType)));
        s->addStitchClient(client);
        s->setName("shape");
        s->setStitches({PStitch(10, 30), PStitch(50, 40), PStitch(90, 90)});
        shape = s.get();
        design().insertSegment(std::move(s), 1);
        design().updateStitchDesign();
        current(1, 1);
    }
    // Each path segment's paths as their anchor polygons' areas, smallest
    // first, segment by segment.
    std::vector<double> areas() {
        std::vector<double> r;
        for (int i = 0; i < design().numSegs(); ++i)
            if (auto* p = dynamic_cast<PathSeg*>(design().segment(i)))
                for (const auto& path : p->getSimplePaths()) {
                    double twice = 0;
                    const int n = path->numTriples();
                    for (int k = 0; k < n; ++k) {
                        const DPoint a = path->getTriple(k).vertex, b = path->getTriple((k + 1) % n).vertex;
                        twice += a.x * b.y - b.x * a.y;
                    }
                    r.push_back(std::fabs(twice) / 2);
                }
        std::sort(r.begin(), r.end());
        return r;
    }
    // Whether every path of every path segment has an anchor at the point.
    bool everyPieceHas(const DPoint& point) {
        for (int i = 0; i < design().numSegs(); ++i)
            if (auto* p = dynamic_cast<PathSeg*>(design().segment(i)))
                for (const auto& path : p->getSimplePaths()) {
                    bool found = false;
                    for (int k = 0; k < path->numTriples(); ++k)
                        found = found || path->getTriple(k).vertex.distance(point) < 1e-6;
                    if (!found) return false;
                }
        return true;
    }
};

StitchClientGenericPoint squarePlace(int piece, double t) {
    return StitchClientGenericPoint(StitchClientPathPosition(0, SimplePathPosition(piece, t)));
}

TEST(SplitAtStitchCmd, AComplexFillIsCutThroughTheStitchAlongItsFillAngleIntoTwoSegments) {
    struct Case {
        const char* what;
        StitchClientGenericPoint east, west;  // P' and Q'
        std::vector<double> areas;
        DPoint cutFrom, cutTo;
    };
    // P' - Q' = (100, 100), (100, 0), (-100, 0), (0, -50).
    const Case cases[] = {
        {"45", squarePlace(2, 0), squarePlace(0, 0), {4050, 5950}, {10, 0}, {100, 90}},
        {"0", squarePlace(1, 0), squarePlace(0, 0), {4000, 6000}, {0, 40}, {100, 40}},
        {"180", squarePlace(0, 0), squarePlace(1, 0), {4000, 6000}, {0, 40}, {100, 40}},
        {"270", squarePlace(1, 0), squarePlace(1, 0.5), {5000, 5000}, {50, 0}, {50, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SplitSquare f(SCT_ComplexFill);
        f.client->setFillLine(c.east, c.west);
        const SimplePath before = *f.shape->getSimplePaths()[0];
        auto* cmd = new SplitAtStitchCmd(f.w);
        f.run(cmd);
        EXPECT_EQ(cmd->getSplitKind(), kSplitSliceFillAngle);
        ASSERT_EQ(f.log().length(), 1);
        EXPECT_EQ(f.design().numSegs(), 4) << f.order();
        const std::vector<double> areas = f.areas();
        ASSERT_EQ(areas.size(), 2u);
        EXPECT_NEAR(areas[0], c.areas[0], 1e-6);
        EXPECT_NEAR(areas[1], c.areas[1], 1e-6);
        EXPECT_TRUE(f.everyPieceHas(c.cutFrom));
        EXPECT_TRUE(f.everyPieceHas(c.cutTo));
        f.log().undo();
        EXPECT_EQ(f.order(), "s0 shape s1");
        EXPECT_EQ(f.seg(1), f.shape);
        ASSERT_EQ(f.shape->getSimplePaths().length(), 1);
        EXPECT_EQ(*f.shape->getSimplePaths()[0], before);
        f.log().execute();
        EXPECT_EQ(f.design().numSegs(), 4);
        EXPECT_EQ(f.areas().size(), 2u);
    }
}

TEST(SplitAtStitchCmd, ASatinShapeIsCutAlongTheStitchThatEndsAtTheCurrentOne) {
    // The stitch from (10, 30) to (50, 40) runs along y = x / 4 + 27.5,
    // which leaves the square at (0, 27.5) and (100, 52.5), farther than 6
    // pixels from a corner.
    SplitSquare f(SCT_Tatami);
    ASSERT_LT(DozWinGC(f.w).lengthDeviceToLogical(6.0), 27.5);
    auto* cmd = new SplitAtStitchCmd(f.w);
    f.run(cmd);
    EXPECT_EQ(cmd->getSplitKind(), kSplitSliceStitch);
    ASSERT_EQ(f.log().length(), 1);
    // Its two parts are the rails of one satin column: one segment.
    EXPECT_EQ(f.order(), "s0 shape s1");
    EXPECT_EQ(f.shape->getSimplePaths().length(), 2);
    const std::vector<double> areas = f.areas();
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_NEAR(areas[0], 4000, 1e-6);
    EXPECT_NEAR(areas[1], 6000, 1e-6);
    EXPECT_TRUE(f.everyPieceHas({0, 27.5}));
    EXPECT_TRUE(f.everyPieceHas({100, 52.5}));
    f.log().undo();
    EXPECT_EQ(f.order(), "s0 shape s1");
    EXPECT_EQ(f.areas(), (std::vector<double>{10000}));
}

}  // namespace

namespace {

// A compound: the segment (second in the design) gains a second run client;
// whole() tells whether it is back in its place as it was.
struct SplitCompound {
    SplitFixture& f;
    PathSeg* seg;
    SimplePath path;
    std::vector<PStitch> stitches;
    SplitCompound(SplitFixture& fixture, PathSeg* s) : f(fixture), seg(s), path(*s->getSimplePaths()[0]) {
        seg->addStitchClient(f.design().adoptStitchClient(std::make_unique<GenericStitchClient>(SCT_Run)));
        stitches = seg->getStitches().copy();
    }
    void expectWhole(const std::string& order) {
        EXPECT_EQ(f.order(), order);
        EXPECT_EQ(f.seg(1), seg);
        EXPECT_EQ(seg->getNumClients(), 2);
        ASSERT_EQ(seg->getSimplePaths().length(), 1);
        EXPECT_EQ(*seg->getSimplePaths()[0], path);
        EXPECT_EQ(seg->getStitches(), stitches);
    }
};

TEST(SplitAtStitchCmd, ACompoundIsBrokenUpFirstAndUndoRestoresItWhole) {
    SplitFixture f;
    PathSeg* run = splitOpenRun(f.design(), DPoint(50, 0));
    SplitCompound compound(f, run);
    f.current(1, 1);
    auto* cmd = new SplitAtStitchCmd(f.w);
    f.run(cmd);
    ASSERT_EQ(f.log().length(), 1);
    EXPECT_EQ(cmd->getSplitKind(), kSplitPath) << "the piece holding the stitch is a run";
    EXPECT_EQ(f.design().getSegmentIndex(run), -1);
    // The first client's piece cut in two, then the second client's piece.
    ASSERT_EQ(f.design().numSegs(), 5) << f.order();
    for (int i = 1; i < 4; ++i) {
        auto* piece = dynamic_cast<PathSeg*>(f.seg(i));
        ASSERT_TRUE(piece);
        EXPECT_EQ(piece->getNumClients(), 1);
        EXPECT_EQ(piece->getSimplePaths().length(), 1);
    }
    f.log().undo();
    compound.expectWhole("s0 run s1");
    f.log().execute();
    EXPECT_EQ(f.design().numSegs(), 5);
}

TEST(SplitAtStitchCmd, ASplitThatFailsAfterTheBreakUpLeavesTheDesignAsItWas) {
    // The pieces are closed runs, which are cut as stitches; without a way
    // to convert them the cut fails after the compound was broken up.
    SplitFixture f;
    ASSERT_FALSE(outlineSeams().makeConvertCmd);
    SplitCompound compound(f, splitPathSegment(f.design(), SCT_Run, "p"));
    f.current(1, 2);
    SplitAtStitchCmd cmd(f.w);
    EXPECT_EQ(cmd.execute(), 0);
    compound.expectWhole("s0 p s1");
    EXPECT_EQ(cmd.undo(), 0);
}

}  // namespace
