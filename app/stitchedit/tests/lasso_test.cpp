// The lasso stitch-selection tool: what a polygon round stitches selects,
// with and without Ctrl, and what it never takes.
#include "app/editcmds/tests/EditFixture.h"
#include "designwin/PCanvas.h"
#include "fosmere/DesignRecords.h"
#include "fosmere/PStcSelection.h"
#include "kestrow/PInputEvent.h"
#include "stitchedit/PLassoStcSelTool.h"
#include "umbrel/PTPolygon.h"
#include <gtest/gtest.h>

using edittest::EditFixture;

namespace {

// Stitches A (0, 0), B (100, 0), C (200, 0), and an end stitch at (150, 0).
struct LassoFixture : EditFixture {
    // The stitches take list indices 0 to 3 in the order given, so the end stitch is index 3 even
    // though it lies between B and C. The list is rebuilt after the segment is added, because the
    // tests address stitches through the window's list and not through the segment.
    LassoFixture() : EditFixture(0) {
        std::vector<PStitch> s{PStitch(0, 0), PStitch(100, 0), PStitch(200, 0), PStitch(150, 0, PSF_EndRewind)};
        design().addSegment(std::make_unique<PStitchSeg>(s));
        design().updateStitchDesign();
        w->setStitchMode(1);
    }
    // A window without a selection gives an empty vector, the same answer as an empty selection.
    std::vector<int> selected() {
        std::vector<int> r;
        if (PStcSelection* s = w->getStitchSelection())
            for (const PIndexedStitchNode& n : s->getIndexedSortedStitches()) r.push_back(n.index);
        return r;
    }
    // The window is handed the new selection by raw pointer and nothing here deletes it.
    void select(std::initializer_list<int> l) {
        auto* s = new PStcSelection(w->getStcDesign());
        for (int i : l) s->add(w->getStcDesign().getStitchNode(i));
        w->setStcSelection(s);
    }
};

// The first corner is added again as the last vertex, so the outline is closed explicitly.
PTPolygon box(double x0, double y0, double x1, double y1) {
    PTPolygon p;
    for (const DPoint& v : {DPoint(x0, y0), DPoint(x1, y0), DPoint(x1, y1), DPoint(x0, y1), DPoint(x0, y0)})
        p.addVertex(v);
    return p;
}

TEST(LassoStitchSelect, CtrlTogglesWhatTheLassoHoldsAndEndStitchesAreNeverTaken) {
    LassoFixture f;
    f.select({0, 1});
    // The box holds stitches 1 and 2 and the end stitch 3. Toggling {1, 2} against the selected
    // {0, 1} drops 1, adds 2 and leaves 0, which is outside, as it was.
    EXPECT_EQ(PLassoStcSelTool::selectInside(*f.w, box(50, -10, 250, 10), 1), 1);
    EXPECT_EQ(f.selected(), (std::vector<int>{0, 2}));
    // Without Ctrl the lasso's stitches replace the selection; the end
    // stitch inside is left out.
    EXPECT_EQ(PLassoStcSelTool::selectInside(*f.w, box(50, -10, 250, 10), 0), 1);
    EXPECT_EQ(f.selected(), (std::vector<int>{1, 2}));
}

// The stitches of a locked or hidden segment are never taken; another
// segment's beside them are.
TEST(LassoStitchSelect, TheStitchesOfALockedOrHiddenSegmentAreNeverTaken) {
    for (int hide : {0, 1}) {
        LassoFixture f;
        f.design().addSegment(std::make_unique<PStitchSeg>(std::vector<PStitch>{PStitch(100, 50), PStitch(200, 50)}));
        f.design().updateStitchDesign();
        // Taken from the count after the rebuild, since the list may hold connection stitches
        // between the two segments. It is the index of the stitch at (200, 50).
        const int far = f.w->getStcDesign().getStcNumber() - 1;
        if (hide) {
            PList<GenericSegment*> hidden;
            hidden.add(f.seg(0));
            f.design().getFilterMap().setHiddenSegments(hidden, 1);
        } else {
            f.seg(0)->setLocked(1);
        }
        // The box reaches y = 60, so it surrounds stitches of both segments and only the lock or
        // the filter can keep the first one's out.
        EXPECT_EQ(PLassoStcSelTool::selectInside(*f.w, box(50, -10, 250, 60), 0), 1) << hide;
        const std::vector<int> taken = f.selected();
        ASSERT_FALSE(taken.empty()) << hide;
        EXPECT_EQ(taken.back(), far) << hide;
        // Indices 0 to 3 belong to the first segment, so a higher index shows that none of its
        // stitches was taken.
        for (int i : taken) EXPECT_GT(i, 3) << (hide ? "hidden" : "locked") << " stitch " << i;
    }
}

TEST(LassoStitchSelect, ALassoRoundNothingOrWithoutAreaChangesNothing) {
    LassoFixture f;
    f.select({0});
    // Ctrl is off here, yet an empty catch must not replace the selection {0} with nothing.
    EXPECT_EQ(PLassoStcSelTool::selectInside(*f.w, box(300, 300, 400, 400), 0), 0);
    PTPolygon line;
    // Every vertex has y = 0, so the outline runs through all four stitches and back without
    // enclosing any area.
    for (const DPoint& v : {DPoint(-10, 0), DPoint(100, 0), DPoint(250, 0), DPoint(-10, 0)}) line.addVertex(v);
    EXPECT_EQ(PLassoStcSelTool::selectInside(*f.w, line, 0), 0);
    EXPECT_EQ(f.selected(), (std::vector<int>{0}));
}

TEST(LassoStitchSelect, APolygonEnteredWithThePointerSelectsAndEndsTheTool) {
    LassoFixture f;
    PLassoStcSelTool tool(0);
    int done = 0;
    auto send = [&](UINT code, const DPoint& at) {
        PLocatorEvent e(f.w->getCanvas(), code, at, 0, 0, 0, 0, 0, 0);
        e.setLocation(GPoint(static_cast<int>(at.x), static_cast<int>(at.y)));
        tool.processEvent(e, done);
    };
    // Each corner sends the same three codes in order, and the two closing codes follow once at
    // the last corner. The first corner is not sent again, unlike in box(), so the tool has to
    // close the outline itself.
    for (const DPoint& v : {DPoint(50, -20), DPoint(250, -20), DPoint(250, 20), DPoint(50, 20)}) {
        send(0x601, v);
        send(0x602, v);
        send(0x603, v);
    }
    send(0x604, DPoint(50, 20));
    send(0x605, DPoint(50, 20));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(f.selected(), (std::vector<int>{1, 2}));
}

}  // namespace
