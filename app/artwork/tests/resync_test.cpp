// Places carried from an old outline to a new one by their share of the arc
// length, shapes turned back into simple paths, and which types keep their
// start and stop.
#include "artwork/CorelResync.h"
#include <gtest/gtest.h>

namespace {

// Corners run from the origin along x first. Closed, the path has four pieces and a length of 4 *
// side; open, the last piece is missing and the length is 3 * side.
std::unique_ptr<SimplePath> resyncSquare(double side, bool closed = true) {
    auto p = std::make_unique<SimplePath>();
    for (DPoint v : {DPoint(0, 0), DPoint(side, 0), DPoint(side, side), DPoint(0, side)})
        p->addTriple(SimplePathVertexTriple(v));
    p->setClosed(closed ? 1 : 0);
    return p;
}

TEST(CorelResync, APlaceKeepsItsShareOfTheLengthOnTheNewOutline) {
    auto small = resyncSquare(10), large = resyncSquare(20);
    // Vertex 1 lies 10 along an outline of 40, a share of 0.25. On the large square that is 20 of
    // 80, the corner (20, 0). The point is compared, not the index, because the end of piece 0 and
    // the start of piece 1 are the same place.
    const double t = relativeLengthOfPosition(*small, SimplePathPosition(1, 0));
    EXPECT_DOUBLE_EQ(t, 0.25);
    SimplePathPosition there = positionAtRelativeLength(*large, t);
    const PBezierCurve curve = large->getCurve();
    const DPoint at = curve.getSegments().at(static_cast<size_t>(there.index)).pointAt(there.t);
    EXPECT_NEAR(at.x, 20, 1e-6);
    EXPECT_NEAR(at.y, 0, 1e-6);
    // Half way along a piece.
    EXPECT_NEAR(relativeLengthOfPosition(*small, SimplePathPosition(2, 0.5)), 0.625, 1e-9);

    // The whole length ends an open path at its end, a closed one at its start.
    auto open = resyncSquare(10, false);
    EXPECT_EQ(positionAtRelativeLength(*open, 1.0), SimplePathPosition(3, 0));
    // The four pieces are numbered 0 to 3, so the start reached again after a full turn is index
    // 4, not 0.
    EXPECT_EQ(positionAtRelativeLength(*small, 1.0), SimplePathPosition(4, 0));
    // An index beyond the last vertex counts as the end of the path.
    EXPECT_DOUBLE_EQ(relativeLengthOfPosition(*open, SimplePathPosition(7, 0)), 1);

    // A single vertex has no length to divide by, so each share leads to that vertex and each
    // position has share 0.
    SimplePath dot;
    dot.addTriple(SimplePathVertexTriple(DPoint(3, 3)));
    EXPECT_EQ(positionAtRelativeLength(dot, 0.7), SimplePathPosition(0, 0));
    EXPECT_EQ(relativeLengthOfPosition(dot, SimplePathPosition(0, 0.5)), 0);
}

TEST(CorelResync, ShapesBecomePathsThatCloseThemselves) {
    CorelShape record;
    CorelSubPath sub;
    sub.closed = 1;
    for (DPoint v : {DPoint(0, 0), DPoint(10, 0), DPoint(10, 10), DPoint(0, 0)})
        sub.nodes.push_back({{v.x, v.y}, {v.x, v.y}, {v.x, v.y}});
    // The last node repeats the first, so the two merge and four nodes give three triples. The
    // merged triple takes its in handle from the last node and its out handle from the first; as
    // these lie opposite each other it gets mode 2, while a corner without handles gets mode 1.
    sub.nodes[3].inHandle = {-1, 1};
    sub.nodes[0].outHandle = {1, -1};
    record.subPaths.push_back(sub);
    CorelSubPath line;
    line.nodes.push_back({{0, 0}, {0, 0}, {0, 0}});
    line.nodes.push_back({{5, 5}, {5, 5}, {5, 5}});
    record.subPaths.push_back(line);
    auto paths = shapeToSimplePaths(record);
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_TRUE(paths[0]->isClosedSimplePath());
    ASSERT_EQ(paths[0]->numTriples(), 3);
    EXPECT_EQ(paths[0]->getTriple(0).in, DPoint(-1, 1));
    EXPECT_EQ(paths[0]->getTriple(0).mode, 2);
    EXPECT_EQ(paths[0]->getTriple(1).mode, 1);
    EXPECT_FALSE(paths[1]->isClosedSimplePath());
    EXPECT_EQ(paths[1]->numTriples(), 2);
}

// Three groups: 0, 19, 42 and 43 keep neither end, 47, 51, 52, 54 and 56 keep the start alone, and
// 7 and 9 keep both.
TEST(CorelResync, OnlySomeTypesKeepTheirStartAndStop) {
    struct Case {
        int type, start, stop;
    } cases[] = {{0, 0, 0},  {19, 0, 0}, {42, 0, 0}, {43, 0, 0}, {47, 1, 0}, {51, 1, 0},
                 {52, 1, 0}, {54, 1, 0}, {56, 1, 0}, {7, 1, 1},  {9, 1, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(typeHasStart(c.type), c.start) << c.type;
        EXPECT_EQ(typeHasStop(c.type), c.stop) << c.type;
    }
}

}  // namespace
