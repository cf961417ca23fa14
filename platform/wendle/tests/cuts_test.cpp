// Cutting simple paths: splits, closing, straight slices and the replacement
// of a segment's paths by a cut made elsewhere; what each reports as changed,
// and every one undone exactly.
#include "wendle/wendle.h"
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>

namespace {

using F = SimplePathOperationFactory;

// A polygon path: straight pieces with their handles at the thirds, so a
// piece's parameter runs evenly along it.
SimplePath polygon(std::initializer_list<DPoint> points, int closed) {
    const std::vector<DPoint> v(points);
    const size_t n = v.size();
    SimplePath p;
    for (size_t i = 0; i < n; ++i) {
        // The outer ends of an open path have no neighbour on one side, so the handle there sits
        // on the vertex itself.
        const bool hasPrev = closed || i > 0, hasNext = closed || i + 1 < n;
        // Adding n before taking the remainder keeps the unsigned index from wrapping below zero
        // at i = 0. For open ends the neighbour found here is the opposite end, and the flags
        // above keep it out of the handles.
        const DPoint prev = v[(i + n - 1) % n], next = v[(i + 1) % n];
        p.addTriple({hasPrev ? v[i] + (prev - v[i]) * (1.0 / 3) : v[i], v[i],
                     hasNext ? v[i] + (next - v[i]) * (1.0 / 3) : v[i], 1});
    }
    p.setClosed(closed);
    return p;
}

// The vertices as "x,y x,y ..." with a trailing "|" for a closed path; "-"
// for an empty one.
std::string anchors(const SimplePath& p) {
    if (!p.numTriples()) return "-";
    std::ostringstream o;
    for (int i = 0; i < p.numTriples(); ++i) o << (i ? " " : "") << p.getTriple(i).vertex.x << "," << p.getTriple(i).vertex.y;
    if (p.isClosedSimplePath()) o << " |";
    return o.str();
}

// What the operation told of its change: "named / removed", each as the
// letters of the paths in the map.
std::string change(SimplePathOperation& op, const std::vector<std::pair<SimplePath*, char>>& names) {
    PList<PHashablePointer<SimplePath>> changed;
    SimplePathChangeInstruction instruction;
    op.getChange(changed, instruction);
    // Letters come out in the order of the operation's list, not of names, so the expected strings
    // fix that order too. A path missing from names adds no letter.
    auto letters = [&](const PList<PHashablePointer<SimplePath>>& list) {
        std::string r;
        for (const auto& p : list)
            for (const auto& [path, c] : names)
                if (path == p.get()) r += c;
        return r;
    };
    return letters(changed) + "/" + letters(instruction.getRemovedPaths());
}

// Twice the signed area of the vertex polygon.
double area2(const SimplePath& p) {
    // The shoelace sum, positive when the vertices run counterclockwise with y upwards: kSquare
    // gives 200. Handles are ignored, so it is the outline's area only where the pieces are
    // straight.
    double s = 0;
    const int n = p.numTriples();
    for (int i = 0; i < n; ++i) {
        const DPoint &a = p.getTriple(i).vertex, &b = p.getTriple((i + 1) % n).vertex;
        s += a.x * b.y - b.x * a.y;
    }
    return s;
}

// Piece i starts at vertex i, so on the square {0, 0.5} is (5, 0) and {2, 0.5} is (5, 10). The
// line has three pieces, and {2, 1} is its last vertex.
const SimplePath kSquare = polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 1);
const SimplePath kLine = polygon({{0, 0}, {10, 0}, {20, 0}, {30, 0}}, 0);

TEST(PathCuts, SlicesCutAsTheirPathsAskAndUndoExactly) {
    struct Case {
        const char* what;
        SimplePath first;
        SimplePathPosition a;
        bool twoPaths;
        SimplePath second;
        SimplePathPosition b;
        int result;
        std::string first_after, made, alsoMade, change;
    };
    const SimplePath hole = polygon({{4, 4}, {6, 4}, {6, 6}, {4, 6}}, 1);
    // Among these results 0 is a cut made, 4 nothing cut and 5 a position off the path. The
    // outline and hole join into one path in which both cut points, (10, 5) and (6, 5), appear
    // twice: the cut is walked once inwards and once back. The hole's own vertices are then taken
    // backwards, since it was drawn the same way round as the outline.
    const Case cases[] = {
        {"closed square across the middle", kSquare, {0, 0.5}, false, {}, {2, 0.5}, 0, "5,0 10,0 10,10 5,10 |",
         "5,10 0,10 0,0 5,0 |", "-", "fm/"},
        {"closed square, points given the other way round", kSquare, {2, 0.5}, false, {}, {0, 0.5}, 0,
         "5,0 10,0 10,10 5,10 |", "5,10 0,10 0,0 5,0 |", "-", "fm/"},
        {"closed square from corner to corner", kSquare, {0, 0}, false, {}, {2, 0}, 0, "0,0 10,0 10,10 |",
         "10,10 0,10 0,0 |", "-", "fm/"},
        {"two points on one piece", kSquare, {0, 0.2}, false, {}, {0, 0.6}, 0, "2,0 6,0 |",
         "6,0 10,0 10,10 0,10 0,0 2,0 |", "-", "fm/"},
        {"open line splits at both", kLine, {0, 0.5}, false, {}, {2, 0.5}, 0, "0,0 5,0", "5,0 10,0 20,0 25,0",
         "25,0 30,0", "fma/"},
        {"open line cut at its start and inside", kLine, {0, 0}, false, {}, {1, 0}, 0, "0,0 10,0",
         "10,0 20,0 30,0", "-", "fm/"},
        {"open line cut at both ends cuts nothing", kLine, {0, 0}, false, {}, {2, 1}, 4, "0,0 10,0 20,0 30,0", "-",
         "-", ""},
        {"cut of no length", kSquare, {1, 0.5}, false, {}, {1, 0.5}, 4, "0,0 10,0 10,10 0,10 |", "-", "-", ""},
        {"position off the path", kSquare, {4, 0}, false, {}, {1, 0.5}, 5, "0,0 10,0 10,10 0,10 |", "-", "-", ""},
        {"outline and its hole", kSquare, {1, 0.5}, true, hole, {1, 0.5}, 0,
         "10,5 10,10 0,10 0,0 10,0 10,5 6,5 6,4 4,4 4,6 6,6 6,5 |", "-", "-", "f/s"},
        {"open path and closed path", kLine, {1, 0.5}, true, hole, {1, 0.5}, 4, "0,0 10,0 20,0 30,0", "-", "-", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimplePath first = c.first, second = c.second, made, alsoMade;
        // For a cut within one path both arguments are the same object, which is how the operation
        // is told that a single path is meant.
        SimplePath& to = c.twoPaths ? second : first;
        const SimplePath firstBefore = first, secondBefore = second;
        std::unique_ptr<SimplePathOperation> op(F::createSlicePathOperation(first, c.a, to, c.b, &made, &alsoMade));
        ASSERT_EQ(op->execute(), c.result);
        EXPECT_EQ(anchors(first), c.first_after);
        EXPECT_EQ(anchors(made), c.made);
        EXPECT_EQ(anchors(alsoMade), c.alsoMade);
        if (c.result != 0) {
            // An operation whose execute failed has nothing to take back, and its undo must report
            // that.
            EXPECT_EQ(op->undo(), 1);
            continue;
        }
        EXPECT_EQ(change(*op, {{&first, 'f'}, {&second, 's'}, {&made, 'm'}, {&alsoMade, 'a'}}), c.change);
        const SimplePath firstAfter = first, madeAfter = made;
        ASSERT_EQ(op->undo(), 0);
        EXPECT_EQ(first, firstBefore);
        EXPECT_EQ(second, secondBefore);
        EXPECT_EQ(made, SimplePath());
        // Executing again after the undo must give the same paths, so the operation has to work
        // from restored state and leave nothing over from its first run.
        ASSERT_EQ(op->execute(), 0);
        EXPECT_EQ(first, firstAfter);
        EXPECT_EQ(made, madeAfter);
    }
}

TEST(PathCuts, CutEndsAreCuspsWithStraightCutsAndCurvesKeepTheirShape) {
    // Unlike the polygons, this outline has handles that line up at each vertex, so cusps at the
    // cut ends show that the cut itself made them.
    SimplePath round;
    round.addTriple({{0, -5}, {0, 0}, {0, 5}});
    round.addTriple({{5, 10}, {10, 10}, {15, 10}});
    round.addTriple({{20, 5}, {20, 0}, {20, -5}});
    round.addTriple({{15, -10}, {10, -10}, {5, -10}});
    round.setClosed(1);
    DPoint mid;
    ASSERT_EQ(round.locatePosition({0, 0.5}, mid), 0);
    SimplePath copy = round, made;
    // The copy keeps the stretch from the cut at mid over (10, 10) to (20, 0), three vertices. The
    // rest, from (20, 0) round to mid, goes to made.
    std::unique_ptr<SimplePathOperation> op(F::createSlicePathOperation(copy, {0, 0.5}, copy, {2, 0}, &made));
    ASSERT_EQ(op->execute(), 0);
    ASSERT_EQ(copy.numTriples(), 3);
    EXPECT_EQ(copy.getTriple(0).vertex, mid);
    for (const SimplePath* piece : {&copy, &made}) {
        const SimplePathVertexTriple &start = piece->getTriple(0), &end = piece->getTriple(piece->numTriples() - 1);
        // With the closing piece's two handles on their own vertices, that piece is a straight
        // line: the cut.
        EXPECT_EQ(start.in, start.vertex);
        EXPECT_EQ(end.out, end.vertex);
        EXPECT_EQ(start.mode, 1);
        EXPECT_EQ(end.mode, 1);
    }
    // The half piece before the new vertex follows the old curve.
    DPoint onNew, onOld;
    // The piece numbered numTriples() - 1 is the closing cut, so the one before it is the half of
    // old piece 0 that ends at mid. Its parameter covers 0 to 0.5 of the old piece, so 0.5 here
    // matches 0.25 there.
    ASSERT_EQ(made.locatePosition({made.numTriples() - 2, 0.5}, onNew), 0);
    ASSERT_EQ(round.locatePosition({0, 0.25}, onOld), 0);
    EXPECT_NEAR(onNew.distance(onOld), 0, 1e-9);
}

TEST(PathCuts, TheJoinedOutlineAndHoleKeepTheAreaBetweenThem) {
    for (bool holeReversed : {false, true}) {
        SimplePath outline = kSquare, hole = polygon({{4, 4}, {6, 4}, {6, 6}, {4, 6}}, 1);
        // The same hole with its vertices the other way round; the join has to choose the hole's
        // direction by its winding.
        if (holeReversed) hole = polygon({{4, 6}, {6, 6}, {6, 4}, {4, 4}}, 1);
        std::unique_ptr<SimplePathOperation> op(F::createSlicePathOperation(outline, {1, 0.5}, hole, {0, 0.5}));
        ASSERT_EQ(op->execute(), 0);
        // The cut is walked both ways and cancels in the sum, leaving 100 for the square less 4
        // for the hole. A hole walked in the outline's direction would give 104 instead.
        EXPECT_DOUBLE_EQ(area2(outline) / 2, 100 - 4) << "hole reversed: " << holeReversed;
    }
}

TEST(PathCuts, SplitsOpenClosedPathsAndCutOpenOnesInTwo) {
    struct Case {
        const char* what;
        SimplePath path;
        SimplePathPosition at;
        bool intoNew;  // first and second given
        int result;
        std::string path_after, first, second, change;
    };
    // A closed path that is opened repeats its cut point at both ends, so four vertices become
    // five, or six when the cut falls inside a piece. Without a path for the head, an open path
    // keeps the head itself and is reported as changed. With one, it stays as it was and is
    // reported as removed.
    const Case cases[] = {
        {"closed opens at a vertex", kSquare, {2, 0}, false, 0, "10,10 0,10 0,0 10,0 10,10", "-", "-", "p/"},
        {"closed opens inside a piece", kSquare, {0, 0.5}, false, 0, "5,0 10,0 10,10 0,10 0,0 5,0", "-", "-", "p/"},
        {"open keeps its head", kLine, {1, 0.5}, false, 0, "0,0 10,0 15,0", "-", "15,0 20,0 30,0", "ps/"},
        {"open into two new paths", kLine, {2, 0}, true, 0, "0,0 10,0 20,0 30,0", "0,0 10,0 20,0", "20,0 30,0",
         "fs/p"},
        {"open at its end", kLine, {2, 1}, false, 3, "0,0 10,0 20,0 30,0", "-", "-", ""},
        {"off the path", kLine, {3, 0}, false, 5, "0,0 10,0 20,0 30,0", "-", "-", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimplePath path = c.path, first, second;
        std::unique_ptr<SimplePathOperation> op(
            F::createSplitVertexOperation(path, c.at, c.intoNew ? &first : nullptr, &second));
        ASSERT_EQ(op->execute(), c.result);
        EXPECT_EQ(anchors(path), c.path_after);
        EXPECT_EQ(anchors(first), c.first);
        EXPECT_EQ(anchors(second), c.second);
        if (c.result) continue;
        EXPECT_EQ(change(*op, {{&path, 'p'}, {&first, 'f'}, {&second, 's'}}), c.change);
        ASSERT_EQ(op->undo(), 0);
        EXPECT_EQ(path, c.path);
        EXPECT_EQ(second, SimplePath());
    }
}

TEST(PathCuts, ClosingClosesOnlyOpenPathsOfTwoVerticesOrMore) {
    // One path of each kind: an open one to close, one closed already, and a single vertex that
    // has no piece to close.
    SimplePath open = kLine, closed = kSquare, single = polygon({{1, 1}}, 0);
    PList<PHashablePointer<SimplePath>> paths;
    for (SimplePath* p : {&open, &closed, &single}) paths.add(p);
    std::unique_ptr<SimplePathOperation> op(F::createClosePathsOperation(paths));
    ASSERT_EQ(op->execute(), 0);
    EXPECT_EQ(open.isClosedSimplePath(), 1);
    EXPECT_EQ(open.isStrictClosed(), 1);
    EXPECT_EQ(single.isClosedSimplePath(), 0);
    // Only the path that really changed is reported, though all three were handed in and execute
    // answered 0.
    EXPECT_EQ(change(*op, {{&open, 'o'}, {&closed, 'c'}, {&single, 's'}}), "o/");
    ASSERT_EQ(op->undo(), 0);
    EXPECT_EQ(open, kLine);
}

TEST(PathCuts, ACurvedSliceReplacesTheOldPathsByTheNew) {
    SimplePath a = kSquare, b = kLine, x = kSquare, y = kLine;
    std::unique_ptr<SimplePathOperation> op(F::createCurvedSlicePathOperation({&a, &b}, {&x, &y}));
    ASSERT_EQ(op->execute(), 0);
    // The new paths are named as changed and the old ones as removed; the operation only reports
    // the exchange and leaves the old paths' contents alone.
    EXPECT_EQ(change(*op, {{&a, 'a'}, {&b, 'b'}, {&x, 'x'}, {&y, 'y'}}), "xy/ab");
    EXPECT_EQ(a, kSquare) << "the paths themselves stay";
    EXPECT_EQ(op->undo(), 0);
    // Without new paths there is nothing to put in place of the old, and the answer is 4, as for a
    // slice that cuts nothing.
    std::unique_ptr<SimplePathOperation> nothing(F::createCurvedSlicePathOperation({&a}, {}));
    EXPECT_EQ(nothing->execute(), 4);
}

}  // namespace
