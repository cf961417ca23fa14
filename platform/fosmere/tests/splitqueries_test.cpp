// What cutting a segment at a stitch asks of the design: which segment's own
// stitches hold a node of the stitch list (connection stitches belong to
// none), where a segment's stitches begin there, where a line crosses an
// outline (a touch is no crossing, a crossing at a vertex counts once), the
// outline's box, the anchor or place nearest a point, and new outline paths
// given to a segment wholesale.
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

// Checks the geometric and ownership queries on small shapes whose answers can be worked out by
// hand. Stitch segments from splitQueryStitches feed the node lookup, and the square from
// splitQuerySquare feeds the crossing, picking and path replacement tests. The status calls answer
// 0 for success and 1 for nothing found or input refused, with results passed back through
// reference arguments.
std::unique_ptr<PStitchSeg> splitQueryStitches(std::initializer_list<std::pair<int, int>> points) {
    std::vector<PStitch> s;
    for (const auto& [x, y] : points) s.emplace_back(static_cast<int16_t>(x), static_cast<int16_t>(y));
    return std::make_unique<PStitchSeg>(s);
}

TEST(UnifiedDesignFindSegment, NamesTheSegmentOfEachNodeAndNoneForConnections) {
    UnifiedDesign d;
    d.addSegment(splitQueryStitches({{0, 0}, {1, 0}, {2, 0}}));
    // The empty segment still takes index 1, so the ones after it are 2 and 3.
    d.addSegment(std::make_unique<PStitchSeg>());          // no stitches
    d.addSegment(splitQueryStitches({{50, 0}, {51, 0}}));  // a jump leads here
    d.addSegment(splitQueryStitches({{51, 0}, {52, 0}}));  // it starts where the last ended
    d.updateStitchDesign();
    std::vector<int> owners;
    for (int i = 0; i < d.getStcDesign().getStcNumber(); ++i)
        owners.push_back(d.findSegment(d.getStcDesign().getStitchNode(i)));
    // The segments own 3 + 0 + 2 + 2 = 7 stitches, so whatever else is in the list connects them.
    // The number is worked out rather than fixed, and the test does not depend on how many
    // stitches a jump is cut into.
    const int jumps = d.getStcDesign().getStcNumber() - 7;
    ASSERT_GE(jumps, 1);
    std::vector<int> expected = {0, 0, 0};
    // All connection stitches sit between segments 0 and 2. Segments 2 and 3 meet at (51, 0) and
    // need none.
    expected.insert(expected.end(), size_t(jumps), -1);
    expected.insert(expected.end(), {2, 2, 3, 3});
    EXPECT_EQ(owners, expected);
    EXPECT_EQ(d.getSegmentFirstStitch(0), 0);
    EXPECT_EQ(d.getSegmentFirstStitch(1), -1);
    EXPECT_EQ(d.getSegmentFirstStitch(2), 3 + jumps);
    EXPECT_EQ(d.getSegmentFirstStitch(3), 5 + jumps);
    EXPECT_EQ(d.findSegment(nullptr), -1);
    PStcDesign other;
    // A node of another design is told apart from the design's own, although its position (0, 0)
    // matches a stitch of segment 0.
    EXPECT_EQ(d.findSegment(other.add(PStitch(0, 0))), -1);
}

// The corners are numbered 0 to 3 from (0, 0) by way of (10, 0). With closed at 0 the side from
// (0, 10) back to (0, 0) is missing.
SimplePath splitQuerySquare(int closed) {
    SimplePath p({SimplePathVertexTriple({0, 0}), SimplePathVertexTriple({10, 0}), SimplePathVertexTriple({10, 10}),
                  SimplePathVertexTriple({0, 10})},
                 closed);
    return p;
}

TEST(StitchClientPathCrossings, CountsEachCrossingOnceAndNoTouches) {
    const SimplePath closed = splitQuerySquare(1), open = splitQuerySquare(0);
    struct Case {
        const char* name;
        const SimplePath* path;
        DPoint a, b;
        std::vector<DPoint> crossings;  // in path order
    };
    // The two points stand for an endless line: (4, 3) and (4, 3.001) lie inside the square, yet
    // both y = 0 and y = 10 are crossed. Path order puts (10, 5) on the second side before (0, 5)
    // on the last, though the line reaches x = 0 first. The crossing at the starting corner (0, 0)
    // likewise comes last, as the end of the closing side.
    const std::vector<Case> cases = {
        {"across the middle", &closed, {-5, 5}, {15, 5}, {{10, 5}, {0, 5}}},
        {"through two corners", &closed, {-1, -1}, {11, 11}, {{10, 10}, {0, 0}}},
        {"touching one corner", &closed, {-5, 5}, {5, -5}, {}},
        {"beside the square", &closed, {20, 0}, {20, 1}, {}},
        {"the line given by two short points", &closed, {4, 3}, {4, 3.001}, {{4, 0}, {4, 10}}},
        {"open path, across its missing side", &open, {5, -5}, {5, 15}, {{5, 0}, {5, 10}}},
        {"open path, across from its end", &open, {-5, 5}, {15, 5}, {{10, 5}}},
    };
    for (const Case& c : cases) {
        StitchClientPath path(std::vector<const SimplePath*>{c.path});
        std::vector<StitchClientPathPosition> found;
        // A line that misses the path is still a success with an empty list; only the count below
        // tells the two apart.
        ASSERT_EQ(path.getLineCrossings(c.a, c.b, found), 0) << c.name;
        ASSERT_EQ(found.size(), c.crossings.size()) << c.name;
        for (size_t i = 0; i < found.size(); ++i) {
            DPoint p;
            // A position is a place along the path, so it is turned back into a point before
            // comparing.
            ASSERT_EQ(path.locatePosition(found[i], p), 0) << c.name;
            EXPECT_NEAR(p.x, c.crossings[i].x, 1e-6) << c.name << " " << i;
            EXPECT_NEAR(p.y, c.crossings[i].y, 1e-6) << c.name << " " << i;
        }
    }
    StitchClientPath path(std::vector<const SimplePath*>{&closed});
    std::vector<StitchClientPathPosition> none;
    // Two equal points give no direction, so the call fails instead of reporting no crossings.
    EXPECT_EQ(path.getLineCrossings({1, 1}, {1, 1}, none), 1);
    EXPECT_TRUE(none.empty());
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    ASSERT_EQ(path.getBoundingBox(x1, y1, x2, y2), 0);
    EXPECT_EQ((std::vector<double>{x1, y1, x2, y2}), (std::vector<double>{0, 0, 10, 10}));
    EXPECT_EQ(StitchClientPath().getBoundingBox(x1, y1, x2, y2), 1);
}

TEST(PathSegPicks, AnchorsAndPlacesWithinTheTolerance) {
    // The segment refers to this object rather than a copy, as the address check below shows.
    // Declared before seg, it also outlives it.
    SimplePath square = splitQuerySquare(0);
    PathSeg seg;
    seg.addSimplePath(&square);
    SimplePath* path = nullptr;
    int vertex = -1;
    // Corner 2 at (10, 10) is about 1.12 away, within the tolerance of 2.
    EXPECT_EQ(seg.pickSimplePathAnchor({10.5, 9}, 2, path, vertex), 0);
    EXPECT_EQ(path, &square);
    EXPECT_EQ(vertex, 2);
    // The point lies on the outline, but the nearest corners are 5 away, and only corners count
    // here.
    EXPECT_EQ(seg.pickSimplePathAnchor({5, 0}, 2, path, vertex), 1);
    SimplePathPosition pos;
    PHashablePointer<StitchClientBase> client;
    // The bottom side is 1 away and its nearest place, (5, 0), is halfway along, hence index 0 and
    // t 0.5.
    ASSERT_EQ(seg.pickSimplePathPosition({5, 1}, 2, path, pos, client), 0);
    EXPECT_EQ(pos.index, 0);
    EXPECT_NEAR(pos.t, 0.5, 1e-6);
    EXPECT_EQ(seg.pickSimplePathPosition({5, 5}, 2, path, pos, client), 1);
}

TEST(PathSegUtilities, GivesTheSegmentNewPathsOrNothing) {
    SimplePath square = splitQuerySquare(1);
    SimplePath small({SimplePathVertexTriple({1, 1}), SimplePathVertexTriple({3, 2})});
    PathSeg seg;
    seg.addSimplePath(&square);
    // Cleared first, so that the flag shows whether a later call touched the segment.
    seg.setOutOfDate(0);
    EXPECT_EQ(PathSegUtilities::assignSimplePathRefSet(seg, {}), 1);
    PathSeg::SimplePathList withNull;
    withNull.add(&small);
    // The valid path comes first in the list, so a call that assigned paths before checking all of
    // them would be caught by the checks below.
    withNull.add(PHashablePointer<SimplePath>());
    EXPECT_EQ(PathSegUtilities::assignSimplePathRefSet(seg, withNull), 1);
    ASSERT_EQ(seg.getSimplePaths().length(), 1);
    EXPECT_EQ(seg.getSimplePaths()[0].get(), &square);
    EXPECT_EQ(seg.isOutOfDate(), 0);
    PathSeg::SimplePathList paths;
    paths.add(&small);
    ASSERT_EQ(PathSegUtilities::assignSimplePathRefSet(seg, paths), 0);
    EXPECT_EQ(seg.getSimplePaths()[0].get(), &small);
    EXPECT_EQ(seg.isOutOfDate(), 1);
    DPoint lo, hi;
    // The box follows the new path, with nothing left of the 10 by 10 square.
    ASSERT_TRUE(seg.getMinMax(lo, hi));
    EXPECT_EQ(lo, DPoint(1, 1));
    EXPECT_EQ(hi, DPoint(3, 2));
}

}  // namespace
