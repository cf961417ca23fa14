// The path design of one path segment: changes of its simple paths are
// applied through the segment and reverted with the segment's memento.
#include "corvane/PathSegPathDesign.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

// Builds three corners and closes the path, leaving out (x, y + size). The bounds still match the
// full square: (0, 0, 10) spans (0, 0) to (10, 10).
SimplePath cmdlogPathdesignSquare(double x, double y, double size) {
    SimplePath p;
    p.addTriple(SimplePathVertexTriple(DPoint(x, y)));
    p.addTriple(SimplePathVertexTriple(DPoint(x + size, y)));
    p.addTriple(SimplePathVertexTriple(DPoint(x + size, y + size)));
    p.setClosed(1);
    return p;
}

// Starts with only the first path in the segment, added by address; the second stays outside until
// a test adds it.
struct Fixture {
    UnifiedDesign design;
    PathSeg seg;
    SimplePath first = cmdlogPathdesignSquare(0, 0, 10);
    SimplePath second = cmdlogPathdesignSquare(20, 20, 5);
    Fixture() { seg.addSimplePath(&first); }
    PathSeg::SimplePathList only(SimplePath* p) {
        PathSeg::SimplePathList l;
        l.add(p);
        return l;
    }
};

// Runs each kind of change on a fresh fixture, then undoes it and expects the starting state. From
// one path, adding gives 2, removing gives 0 and modifying leaves 1.
TEST(PathSegPathDesign, AppliesThroughTheSegmentAndRevertsExactly) {
    struct Row {
        const char* name;
        SimplePathChangeInstruction::Kind kind;
        int pathsAfter;
    };
    for (Row r :
         {Row{"added", SimplePathChangeInstruction::Added, 2}, Row{"removed", SimplePathChangeInstruction::Removed, 0},
          Row{"modified", SimplePathChangeInstruction::Modified, 1}}) {
        SCOPED_TRACE(r.name);
        Fixture f;
        PathSegPathDesign pd(f.seg, f.design);
        SimplePath* target = r.kind == SimplePathChangeInstruction::Added ? &f.second : &f.first;
        // The path is edited before the segment is notified. Vertex 1 moves from (10, 0) to (40,
        // 0), so the high corner of (10, 10) expected after the undo shows that the edit no longer
        // counts.
        if (r.kind == SimplePathChangeInstruction::Modified)
            f.first.changeTriple(1, SimplePathVertexTriple(DPoint(40, 0)));
        // The caller owns the returned memento and keeps it alive until the undo.
        std::unique_ptr<PathDesign::Memento> m(
            pd.simplePathsChanged(f.only(target), SimplePathChangeInstruction(r.kind)));
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->isNull(), 0);
        EXPECT_EQ(f.seg.getSimplePaths().length(), r.pathsAfter);
        EXPECT_EQ(f.seg.isOutOfDate(), 1);
        EXPECT_EQ(f.design.getPathChangeCount(), 1);

        // A copy acts on the same segment and design.
        PathSegPathDesign copy(pd);
        copy.undo(m.get());
        EXPECT_EQ(f.seg.getSimplePaths().length(), 1);
        // Compares addresses: undoing a removal must bring back the same path object, not an equal
        // one.
        EXPECT_EQ(f.seg.getSimplePaths()[0].get(), &f.first);
        EXPECT_EQ(f.seg.isOutOfDate(), 0);
        DPoint lo, hi;
        ASSERT_EQ(f.seg.getExtent(lo, hi), 1);
        EXPECT_EQ(hi, DPoint(10, 10));
        // The undo counts as a path change too, so the counter goes from 1 to 2 instead of back to
        // 0.
        EXPECT_EQ(f.design.getPathChangeCount(), 2);
    }
}

// An empty path list still yields a memento object, but one that reports itself null. Neither
// applying nor undoing it touches the design's counter or the segment's state.
TEST(PathSegPathDesign, NullAndEmptyMementosDoNothing) {
    Fixture f;
    PathSegPathDesign pd(f.seg, f.design);
    pd.undo(nullptr);
    std::unique_ptr<PathDesign::Memento> m(pd.simplePathsChanged(
        PathSeg::SimplePathList(), SimplePathChangeInstruction(SimplePathChangeInstruction::Added)));
    ASSERT_NE(m, nullptr);
    EXPECT_NE(m->isNull(), 0);
    pd.undo(m.get());
    EXPECT_EQ(f.design.getPathChangeCount(), 0);
    EXPECT_EQ(f.seg.isOutOfDate(), 0);
}

TEST(PathSegPathDesign, MementoOfAnotherSegmentIsRefusedBySegment) {
    Fixture a, b;
    PathSegPathDesign pa(a.seg, a.design), pb(b.seg, b.design);
    std::unique_ptr<PathDesign::Memento> m(
        pa.simplePathsChanged(a.only(&a.second), SimplePathChangeInstruction(SimplePathChangeInstruction::Added)));
    pb.undo(m.get());  // ignored: b's segment answers failure
    EXPECT_EQ(b.seg.getSimplePaths().length(), 1);
    EXPECT_EQ(b.design.getPathChangeCount(), 0);
    // The refused memento reverts nothing in its own segment either, so the added path is still
    // there.
    EXPECT_EQ(a.seg.getSimplePaths().length(), 2);
}

}  // namespace
