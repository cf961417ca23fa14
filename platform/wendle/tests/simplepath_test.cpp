// Simple paths: their curve, picks and positions on it, the dragged-vertex
// context and the operations, each undone exactly.
#include "wendle/VertexMode.h"
#include "wendle/wendle.h"
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

namespace {

// A rounded square of four smooth vertices, closed.
SimplePath roundSquare() {
    // Handle and vertex points are listed as in, vertex, out, so the path runs (0,0), (0,100),
    // (100,100), (100,0) and, once closed, back to the start. Every handle is 20 long.
    SimplePath p;
    p.addTriple({{0, -20}, {0, 0}, {0, 20}});
    p.addTriple({{-20, 100}, {0, 100}, {20, 100}});
    p.addTriple({{100, 120}, {100, 100}, {100, 80}});
    // The one symmetric vertex (mode 2); the mirroring case of the drag test depends on it, while
    // the other three keep the default smooth mode 0.
    p.addTriple({{120, 0}, {100, 0}, {80, 0}, 2});
    p.setClosed(1);
    return p;
}

// Four vertices give four pieces when closed and three when open, since the piece from the last
// vertex back to the first exists only on a closed path.
TEST(SimplePath, CurvePiecesFollowTheTriplesAndClosure) {
    SimplePath p = roundSquare();
    EXPECT_EQ(p.getCurve().numSegments(), 4);
    p.setClosed(0);
    EXPECT_EQ(p.getCurve().numSegments(), 3);
    // Piece 1 runs from vertex 1 to vertex 2, so its inner control points are the out handle of
    // vertex 1 and the in handle of vertex 2.
    EXPECT_EQ(p.getCurve().getSegments()[1], PBezier({0, 100}, {20, 100}, {100, 120}, {100, 100}));
    EXPECT_EQ(SimplePath().getCurve().numSegments(), 0);
    // A lone open vertex makes no piece, so the search has nothing to measure against and answers
    // -1 instead of the distance to the vertex.
    SimplePath one;
    one.addTriple(SimplePathVertexTriple(DPoint(5, 5)));
    EXPECT_EQ(one.getCurve().numSegments(), 0);
    DPoint c;
    SimplePathPosition pos;
    EXPECT_EQ(one.findClosestPosition({0, 0}, pos, c), -1);
}

// Checks that the search for the closest position and the lookup of a position are inverses, then
// that bad positions and non-finite coordinates are refused.
TEST(SimplePath, PositionsMapPointsToThePathAndBack) {
    SimplePath p = roundSquare();
    struct Case {
        DPoint probe;
        double tol;
        int picked;  // 0 within tol
    };
    DPoint onFirst;
    // Halfway along piece 0, with control points (0,0), (0,20), (-20,100), (0,100), this is (-7.5,
    // 57.5): left of the straight side, because one handle leans outwards.
    ASSERT_EQ(p.locatePosition(SimplePathPosition(0, 0.5), onFirst), 0);
    // The first and third probes lie at most 1 and 1.5 from the path, inside their tolerance of 2.
    // The centre is at least 50 from every side, and (50,130) is over 20 above the top piece,
    // which rises to about y 109.
    const Case cases[] = {{onFirst + DPoint(1, 0), 2, 0}, {{50, 50}, 5, 1}, {{100, 101.5}, 2, 0}, {{50, 130}, 1, 1}};
    for (const Case& c : cases) {
        SimplePathPosition pos;
        DPoint closest, located;
        double d = p.findClosestPosition(c.probe, pos, closest);
        ASSERT_GE(d, 0);
        ASSERT_EQ(p.locatePosition(pos, located), 0);
        // The position, the closest point and the distance come out of one search and have to
        // agree: the position must lead to the closest point, and that point must lie at the
        // reported distance.
        EXPECT_NEAR(located.distance(closest), 0, 1e-9);
        EXPECT_NEAR(closest.distance(c.probe), d, 1e-9);
        EXPECT_EQ(p.pickPosition(c.probe, c.tol, pos), c.picked);
    }
    DPoint v;
    // Vertex 2 starts piece 2, so its anchor is index 2 at t 0 and leads back to the vertex
    // exactly.
    ASSERT_EQ(p.locatePosition(p.getAnchorPosition(2), v), 0);
    EXPECT_EQ(v, DPoint(100, 100));
    // The closed path has pieces 0 to 3; index 4 is refused with 1 and does not wrap round to
    // piece 0.
    EXPECT_EQ(p.locatePosition(SimplePathPosition(4, 0), v), 1);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    SimplePathPosition pos;
    EXPECT_EQ(p.findClosestPosition({nan, 1}, pos, v), -1);
    // One NaN coordinate in a vertex is enough: the search answers -1 and the flattened curve is
    // empty, so no NaN reaches a caller as a distance or a point.
    SimplePath bad;
    bad.addTriple(SimplePathVertexTriple(DPoint(0, 0)));
    bad.addTriple(SimplePathVertexTriple(DPoint(nan, 3)));
    EXPECT_EQ(bad.findClosestPosition({1, 1}, pos, v), -1);
    EXPECT_TRUE(bad.getCurve().getPolyline(0.1).empty());
}

// The outputs start with values that differ from the expected ones, so a pick that answered 0
// without writing them would show.
TEST(SimplePath, PickVertexPrefersVerticesThenHandles) {
    SimplePath p = roundSquare();
    int v = -1;
    SimplePathTriplePart part = SPT_In;
    // (1,1) is about 1.41 from vertex 0, inside the tolerance of 2.
    ASSERT_EQ(p.pickVertex({1, 1}, 2, v, part), 0);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(part, SPT_Vertex);
    // (19,101) is about 1.41 from the out handle (20,100) of vertex 1 and about 19 from the vertex
    // itself, so only the later handle passes can find it.
    ASSERT_EQ(p.pickVertex({19, 101}, 2, v, part), 0);
    EXPECT_EQ(v, 1);
    EXPECT_EQ(part, SPT_Out);
    EXPECT_EQ(p.pickVertex({50, 50}, 2, v, part), 1);
}

// Drags one part of one vertex through a pick context, compares the triple it works out, and then
// runs and undoes the operation made from it.
TEST(SimplePath, DraggedPartsMoveAsTheirVertexModeSays) {
    struct Case {
        const char* name;
        int vertex;
        SimplePathTriplePart part;
        DPoint to;
        int cusp;
        SimplePathVertexTriple expected;
    };
    // In the smooth case the arm from (0,100) to (20,110) is (20,10), with length 10 times the
    // root of 5. The in handle keeps its length 20 on the opposite side, which puts it 40/root 5
    // to the left and 20/root 5 below the vertex. In the symmetric case the dragged handle is 40
    // long, so the other moves from 80 to 60.
    const Case cases[] = {
        {"vertex takes its handles", 0, SPT_Vertex, {10, 5}, 0, {{10, -15}, {10, 5}, {10, 25}}},
        {"smooth keeps the other length",
         1,
         SPT_Out,
         {20, 110},
         0,
         {{-40 / std::sqrt(5.0), 100 - 20 / std::sqrt(5.0)}, {0, 100}, {20, 110}}},
        {"symmetric mirrors", 3, SPT_In, {140, 0}, 0, {{140, 0}, {100, 0}, {60, 0}, 2}},
        {"cusp moves one handle", 1, SPT_Out, {20, 110}, 1, {{-20, 100}, {0, 100}, {20, 110}, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimplePath p = roundSquare();
        const SimplePathVertexTriple& t = p.getTriple(c.vertex);
        // The drag begins exactly on the grabbed point, so the displacement brings that part to
        // the target without an offset.
        DPoint start = c.part == SPT_Vertex ? t.vertex : c.part == SPT_In ? t.in : t.out;
        SimplePathVertexPickContext ctx(p, c.vertex, c.part, start);
        // The cusp setting must come before the move, because the move reads it when it decides
        // what the opposite handle does.
        ctx.setCuspMode(c.cusp);
        EXPECT_EQ(ctx.commit(), nullptr);  // nothing moved yet
        ctx.move(c.to);
        const SimplePathVertexTriple& got = ctx.getPickedTriple();
        for (auto [a, b] :
             {std::pair{got.in, c.expected.in}, {got.vertex, c.expected.vertex}, {got.out, c.expected.out}}) {
            // Coordinates are compared with a tolerance because the smooth and symmetric cases go
            // through a square root and a division.
            EXPECT_NEAR(a.x, b.x, 1e-9);
            EXPECT_NEAR(a.y, b.y, 1e-9);
        }
        EXPECT_EQ(got.mode, c.expected.mode);
        EXPECT_EQ(p, roundSquare());  // the path waits for the operation
        std::unique_ptr<SimplePathOperation> op(ctx.commit());
        ASSERT_NE(op, nullptr);
        ASSERT_EQ(op->execute(), 0);
        // The operation stores the context's triple unchanged, so here exact equality is right,
        // and undo brings back the whole path.
        EXPECT_EQ(p.getTriple(c.vertex), got);
        ASSERT_EQ(op->undo(), 0);
        EXPECT_EQ(p, roundSquare());
    }
}

// Runs operations through execute, undo and redo on one path, then checks a refused operation and
// a memento used directly.
TEST(SimplePath, OperationsAndMementosRestoreExactly) {
    SimplePath p = roundSquare();
    // Sets the strict flag as well, since a memento carries it beside the triples and the closed
    // flag.
    p.setStrictClosed(1);
    const SimplePath before = p;
    // The operations are built on the same path before one of them has run. That works because
    // they hold the path and their arguments, and take their snapshot at execute time.
    std::unique_ptr<SimplePathOperation> ops[] = {
        std::unique_ptr<SimplePathOperation>(SimplePathOperationFactory::createDeleteVertexOperation(p, 2)),
        std::unique_ptr<SimplePathOperation>(SimplePathOperationFactory::createDeleteOperation(p)),
        std::unique_ptr<SimplePathOperation>(
            SimplePathOperationFactory::createVertexPickOperation(p, 0, SimplePathVertexTriple(DPoint(7, 7)))),
    };
    for (auto& op : ops) {
        ASSERT_EQ(op->execute(), 0);
        SimplePath after = p;
        EXPECT_NE(p, before);
        ASSERT_EQ(op->undo(), 0);
        EXPECT_EQ(p, before);
        ASSERT_EQ(op->execute(), 0);  // redo equals the first execute
        EXPECT_EQ(p, after);
        // Leaves the path as it was, so the next operation starts from the same state and can be
        // compared with the same copy.
        op->undo();
    }
    // Creating the operation with a bad index succeeds; the index is judged by execute. Since
    // nothing ran, there is no snapshot and undo answers 1.
    std::unique_ptr<SimplePathOperation> missing(SimplePathOperationFactory::createDeleteVertexOperation(p, 9));
    EXPECT_EQ(missing->execute(), 1);
    EXPECT_EQ(missing->undo(), 1);
    EXPECT_EQ(p, before);

    SimplePath::Memento* m = nullptr;
    ASSERT_EQ(p.createMemento(m), 0);
    // This form of createMemento hands out a newly allocated object, which the caller has to free.
    std::unique_ptr<SimplePath::Memento> owned(m);
    // Turning back by -0.3 would leave rounding errors. The memento copies the old coordinates
    // back, so exact equality can be asked for.
    p.transform(P2DTrans::rotation(0.3));
    p.setClosed(0);
    p.setStrictClosed(0);
    p.undo(*owned);
    EXPECT_EQ(p, before);
}

// A table of vertex operations, each run on a fresh copy of the same three-vertex path. Code 0
// means the check runs and undo must restore the path; another code means the path must be
// untouched.
TEST(SimplePath, VertexOperationsChangeThePathAsNamedAndUndoExactly) {
    using F = SimplePathOperationFactory;
    SimplePath other;
    SimplePath open3;  // three vertices on a line, open
    // The in handle is about 2.24 long and slants while the out handle is 3 long and level.
    // Neither length nor direction matches, so a change of mode that touches the handles is
    // visible.
    for (double x : {0.0, 10.0, 20.0}) open3.addTriple(SimplePathVertexTriple({x - 2, 1}, {x, 0}, {x + 3, 0}));
    struct Case {
        const char* what;
        bool closed;
        std::function<SimplePathOperation*(SimplePath&)> make;
        int code;  // the execute's answer
        std::function<void(const SimplePath&)> check;
    };
    // The refusals also tell the codes apart: 1 for a join that names one vertex twice or another
    // path, 2 for a vertex that is not an end, 3 for splitting an open path, 5 for a position or
    // averaging mode out of range.
    const Case cases[] = {
        {"split opens a closed path at the vertex", true,
         [](SimplePath& p) { return F::createSplitVertexOperation(p, 1); }, 0,
         [](const SimplePath& p) {
             // Split at vertex 1, the closed ring 0, 1, 2 becomes the open run 1, 2, 0, 1: four
             // vertices, with (10,0) at both ends.
             EXPECT_EQ(p.isClosedSimplePath(), 0);
             ASSERT_EQ(p.numTriples(), 4);
             EXPECT_EQ(p.getTriple(0).vertex, DPoint(10, 0));
             EXPECT_EQ(p.getTriple(3).vertex, DPoint(10, 0));
         }},
        {"split of an open path", false, [](SimplePath& p) { return F::createSplitVertexOperation(p, 1); }, 3, {}},
        {"join closes at the ends", false, [](SimplePath& p) { return F::createJoinVerticesOperation(p, 0, 2, p); }, 0,
         [](const SimplePath& p) {
             // The ends (0,0) and (20,0) lie apart, so they are not merged: the path gains a
             // closing piece and keeps three vertices.
             EXPECT_EQ(p.isClosedSimplePath(), 1);
             EXPECT_EQ(p.numTriples(), 3);
         }},
        {"join of a vertex with itself",
         false,
         [](SimplePath& p) { return F::createJoinVerticesOperation(p, 1, 1, p); },
         1,
         {}},
        {"join of an inner vertex",
         false,
         [](SimplePath& p) { return F::createJoinVerticesOperation(p, 0, 1, p); },
         2,
         {}},
        {"join across paths",
         false,
         [&other](SimplePath& p) { return F::createJoinVerticesOperation(p, 0, 0, other); },
         1,
         {}},
        {"cusp keeps the handles", false, [](SimplePath& p) { return F::createSetCuspModeOperation(p, 1); }, 0,
         [](const SimplePath& p) {
             EXPECT_EQ(p.getTriple(1), SimplePathVertexTriple({8, 1}, {10, 0}, {13, 0}, 1));
         }},
        {"straight pulls the handles in", false, [](SimplePath& p) { return F::createSetStraightModeOperation(p, 1); },
         0,
         [](const SimplePath& p) {
             EXPECT_EQ(p.getTriple(1), SimplePathVertexTriple({10, 0}, {10, 0}, {10, 0}, 1));
         }},
        {"symmetric gives both the mean length in line", false,
         [](SimplePath& p) { return F::createSetSymmetricModeOperation(p, 1); }, 0,
         [](const SimplePath& p) {
             // The handle lengths 2.24 and 3 give a mean of about 2.62 for both. With equal
             // lengths in opposite directions, the midpoint of the handles falls on the vertex,
             // hence x 10.
             const SimplePathVertexTriple& t = p.getTriple(1);
             EXPECT_EQ(t.mode, 2);
             EXPECT_NEAR(t.in.distance(t.vertex), t.out.distance(t.vertex), 1e-9);
             EXPECT_NEAR((t.in + t.out).x / 2, 10, 1e-9);
         }},
        {"an added vertex keeps the curve's shape", false,
         [](SimplePath& p) { return F::createAddVertexAtPositionOperation(p, SimplePathPosition(0, 0.5)); }, 0,
         [&open3](const SimplePath& p) {
             ASSERT_EQ(p.numTriples(), 4);
             // The expected place is read from the untouched path. Piece 0 has control points
             // (0,0), (3,0), (8,1), (10,0), so halfway is (5.375, 0.375).
             DPoint at;
             open3.locatePosition(SimplePathPosition(0, 0.5), at);
             EXPECT_NEAR(p.getTriple(1).vertex.distance(at), 0, 1e-9);
         }},
        {"a place off the path",
         false,
         [](SimplePath& p) { return F::createAddVertexAtPositionOperation(p, SimplePathPosition(7, 0.5)); },
         5,
         {}},
        {"average in line horizontally", false,
         [](SimplePath& p) { return F::createAverageVertexOperation(p, 1, DPoint(4, 6), 1); }, 0,
         [](const SimplePath& p) {
             // Mode 1 changes y alone: the vertex goes from (10,0) to (10,6), and both handles
             // rise by the same 6.
             EXPECT_EQ(p.getTriple(1), SimplePathVertexTriple({8, 7}, {10, 6}, {13, 6}));
         }},
        {"average onto the point", false,
         [](SimplePath& p) { return F::createAverageVertexOperation(p, 1, DPoint(4, 6), 3); }, 0,
         [](const SimplePath& p) { EXPECT_EQ(p.getTriple(1).vertex, DPoint(4, 6)); }},
        {"average of another mode",
         false,
         [](SimplePath& p) { return F::createAverageVertexOperation(p, 1, DPoint(4, 6), 4); },
         5,
         {}},
        {"a moved handle moves alone", false,
         [](SimplePath& p) { return F::createMoveSelectedVerticesOperation(p, 2, DVector(0, 5), SPT_Out); }, 0,
         [](const SimplePath& p) {
             // Only the out handle moves, from (23,0) to (23,5); the mode stays, although the
             // handles are not in line.
             EXPECT_EQ(p.getTriple(2), SimplePathVertexTriple({18, 1}, {20, 0}, {23, 5}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimplePath p = open3;
        p.setClosed(c.closed);
        const SimplePath before = p;
        std::unique_ptr<SimplePathOperation> op(c.make(p));
        ASSERT_NE(op, nullptr);
        ASSERT_EQ(op->execute(), c.code);
        // A refused execute takes no snapshot, so undo has nothing to put back and answers 1.
        if (c.code) {
            EXPECT_EQ(p, before);
            EXPECT_EQ(op->undo(), 1);
            continue;
        }
        c.check(p);
        ASSERT_EQ(op->undo(), 0);
        EXPECT_EQ(p, before);
    }
}

// Covers a group of operations on two paths: the order they run in, how they are reported, how a
// failure rolls back, and then the neighbours of a vertex.
TEST(SimplePath, AMetaOperationRunsItsVerticesLastAddedFirstAndFailsWhole) {
    SimplePath p;
    for (double x : {0.0, 10.0, 20.0, 30.0}) p.addTriple(SimplePathVertexTriple(DPoint(x, 0)));
    const SimplePath before = p;
    SimplePath q = p;
    SimplePathMetaOperation meta;
    // Vertices 0 and 2 as the path stood: 10 and 30 stay.
    meta.addOperation(SimplePathOperationFactory::createDeleteVertexOperation(p, 0));
    // Added last among the deletions on p, this one runs before the deletion of vertex 0. The
    // other way round, index 2 would by then name the vertex at 30 and not the one at 20.
    meta.addOperation(SimplePathOperationFactory::createDeleteVertexOperation(p, 2));
    meta.addOperation(SimplePathOperationFactory::createSetCuspModeOperation(q, 0));
    std::vector<SimplePath*> paths;
    meta.getPaths(paths);
    // Two of the operations work on p, yet it is listed once, in the order of adding.
    EXPECT_EQ(paths, (std::vector<SimplePath*>{&p, &q}));
    PList<PHashablePointer<SimplePath>> changed;
    SimplePathChangeInstruction instruction;
    ASSERT_EQ(meta.executeOperation(changed, instruction), 0);
    EXPECT_EQ(changed.length(), 2);
    ASSERT_EQ(p.numTriples(), 2);
    EXPECT_EQ(p.getTriple(0).vertex, DPoint(10, 0));
    EXPECT_EQ(p.getTriple(1).vertex, DPoint(30, 0));
    EXPECT_EQ(q.getTriple(0).mode, 1);
    // One undo takes back the whole group on both paths; a second finds nothing executed and
    // answers 1.
    ASSERT_EQ(meta.undo(), 0);
    EXPECT_EQ(p, before);
    EXPECT_EQ(q, before);
    EXPECT_EQ(meta.undo(), 1);

    // One that cannot run leaves every path as it was.
    SimplePathMetaOperation first;
    // Added first, so it runs last: the deletion of vertex 1 has already succeeded when index 9 is
    // refused, and has to be rolled back.
    first.addOperation(SimplePathOperationFactory::createDeleteVertexOperation(p, 9));
    first.addOperation(SimplePathOperationFactory::createDeleteVertexOperation(p, 1));
    // A null operation is dropped, so the count stays at two.
    first.addOperation(nullptr);
    EXPECT_EQ(first.numOperations(), 2);
    EXPECT_EQ(first.execute(), 1);
    EXPECT_EQ(p, before);
    // A group without operations counts as a success.
    EXPECT_EQ(SimplePathMetaOperation().execute(), 0);

    int previous = 0, next = 0;
    SimplePathVertexTriple t;
    // On the open path the first vertex has no predecessor, shown as -1; once closed, its
    // predecessor is the last vertex, 3.
    ASSERT_EQ(p.getVertexInfo(0, previous, t, next), 0);
    EXPECT_EQ(previous, -1);
    EXPECT_EQ(next, 1);
    p.setClosed(1);
    ASSERT_EQ(p.getVertexInfo(0, previous, t, next), 0);
    EXPECT_EQ(previous, 3);
    EXPECT_EQ(p.getVertexInfo(4, previous, t, next), 1);
}

}  // namespace

namespace {

// Bends a path through a map that is not affine and checks that vertices are added where the bend
// needs them and nowhere else.
TEST(SimplePathWarp, StraightPiecesBendWithTheMapAndKeepTheirVertices) {
    // A closed square of straight pieces, its right side bowed out by a map
    // that moves x by a sine of y: the vertices stay, the side bends.
    SimplePath square(
        std::vector<SimplePathVertexTriple>{
            SimplePathVertexTriple(DPoint(0, 0)), SimplePathVertexTriple(DPoint(100, 0)),
            SimplePathVertexTriple(DPoint(100, 100), DPoint(100, 100), DPoint(100, 100), 1),
            SimplePathVertexTriple(DPoint(0, 100))},
        1);
    // The push grows with x and peaks halfway up: (100,50) goes to (120,50), while points with x 0
    // stay put.
    auto bow = [](const DPoint& p) { return DPoint(p.x + p.x / 100 * 20 * std::sin(M_PI * p.y / 100), p.y); };
    ASSERT_EQ(square.warp(bow, 0.1), 0);
    // A single cubic piece cannot follow the sine to within 0.1, so the right side has to be
    // split.
    EXPECT_GT(square.numTriples(), 4);
    EXPECT_TRUE(square.isClosedSimplePath());
    // The four vertices are still there, in order, with their modes.
    std::vector<DPoint> corners;
    for (const SimplePathVertexTriple& t : square.getTripleList())
        if (t.vertex == DPoint(0, 0) || t.vertex == DPoint(100, 0) || t.vertex == DPoint(100, 100) ||
            t.vertex == DPoint(0, 100)) {
            corners.push_back(t.vertex);
            EXPECT_EQ(t.mode, t.vertex == DPoint(100, 100) ? 1 : 0);
        }
    EXPECT_EQ(corners, (std::vector<DPoint>{{0, 0}, {100, 0}, {100, 100}, {0, 100}}));
    // Every point of the bent side is within the tolerance of the map.
    SimplePathPosition pos;
    DPoint closest;
    // Samples the right side at 21 heights, sends the points through the map, and measures how far
    // the warped path runs from them.
    for (double y = 0; y <= 100; y += 5) {
        EXPECT_LE(square.findClosestPosition(bow(DPoint(100, y)), pos, closest), 0.1) << y;
    }
    // The left side (x = 0) does not move and gains no vertex.
    for (const SimplePathVertexTriple& t : square.getTripleList()) {
        if (t.vertex.x == 0) {
            EXPECT_TRUE(t.vertex.y == 0 || t.vertex.y == 100);
        }
    }
    // An affine map splits nothing.
    SimplePath open(std::vector<SimplePathVertexTriple>{SimplePathVertexTriple(DPoint(0, 0)),
                                                        SimplePathVertexTriple(DPoint(10, 5))});
    // The tolerance is tight enough that any needless split would show as an extra vertex. (10,5)
    // goes to (21,2).
    open.warp([](const DPoint& p) { return DPoint(2 * p.x + 1, p.y - 3); }, 1e-9);
    EXPECT_EQ(open.numTriples(), 2);
    EXPECT_EQ(open.getTriple(1).vertex, DPoint(21, 2));
}

}  // namespace

namespace {
// Checks each outcome of the mode rule, including values just inside its tolerances.
TEST(VertexMode, TheHandlesAroundAVertexTellItsMode) {
    struct Case {
        DPoint in, out;
        int mode;
    };
    // The vertex is off the origin, so code that measured handles from (0,0) and not from the
    // vertex would fail.
    const DPoint v(5, 5);
    const Case cases[] = {
        {{0, 5}, {10, 5}, 2},                // opposite, one length: symmetric
        {{0, 5}, {20, 5}, 0},                // opposite, two lengths: smooth
        {{0, 0}, {10, 10}, 2},               // a diagonal line through the vertex
        {{0, 5}, {10, 6}, 1},                // a kink: cusp
        {{0, 5}, {0, 5}, 1},                 // both handles on one side
        {{5, 5}, {10, 5}, 1},                // a handle on its vertex
        {{5, 5}, {5, 5}, 1},                 // no handles at all
        {{0, 5}, {10, 5 + 1e-7}, 2},         // opposite within the tolerance
        {{0, 5}, {10 * (1 + 1e-12), 5}, 2},  // one length within the tolerance
    };
    // For the kink to (10,6) the sine between the handles is about 0.2, far over the limit of
    // 1e-6. An offset of 1e-7 gives about 2e-8 and still counts as a straight line.
    for (const Case& c : cases)
        EXPECT_EQ(inferVertexMode(c.in, v, c.out), c.mode)
            << "(" << c.in.x << "," << c.in.y << ") (" << c.out.x << "," << c.out.y << ")";
}
}  // namespace

namespace {

// The triple's own entry point has to give the same answers as the free function, here with the
// vertex at the origin.
TEST(SimplePathVertexTriple, TheModeFollowsTheHandles) {
    struct Case {
        DPoint in, out;
        int mode;
    } cases[] = {
        {{-1, 0}, {1, 0}, 2},  // mirrored
        {{-1, 0}, {3, 0}, 0},  // one line, other lengths
        {{-1, 0}, {0, 1}, 1},  // a corner
        {{0, 0}, {1, 0}, 1},   // a handle on the vertex
        {{0, 0}, {0, 0}, 1},   // a plain point
        {{1, 1}, {2, 2}, 1},   // both on one side
    };
    for (const Case& c : cases)
        EXPECT_EQ(SimplePathVertexTriple::inferTripleMode(c.in, DPoint(0, 0), c.out), c.mode)
            << c.in.x << "," << c.in.y << " " << c.out.x << "," << c.out.y;
}

}  // namespace
