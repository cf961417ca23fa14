// The stitch selection tool on a design window's stitch layer: what a
// press, a drag, a band and the modifiers do to the stitch selection, the
// current stitch and the command log.
#include "app/editcmds/tests/EditFixture.h"
#include "designwin/DesWinGC.h"
#include "designwin/PCanvas.h"
#include "fosmere/DesignRecords.h"
#include "fosmere/PStcSelection.h"
#include "kestrow/PInputEvent.h"
#include "stitchedit/PSelStitch.h"
#include "win32/windows.h"
#include <gtest/gtest.h>

using edittest::EditFixture;

namespace {

// One stitch segment of eight stitches along x, `gap` pixels apart at the
// window's zoom (its first stitch begins the segment).
struct SelFixture : EditFixture {
    SelFixture() : EditFixture(0) {
        PchWinGC gc(w);
        px = gc.lengthDeviceToLogical(1);
        std::vector<PStitch> s;
        for (int i = 0; i < 8; ++i) s.emplace_back(static_cast<int16_t>(std::lround(i * kGap * px)), 0);
        s[0].setMark(PSM_Begin, 1);
        auto seg = std::make_unique<PStitchSeg>(s);
        seg->setName("s0");
        design().addSegment(std::move(seg));
        design().updateStitchDesign();
        w->setStitchMode(1);
    }
    static constexpr int kGap = 60;
    DPoint stitch(int i) { return DPoint(w->getStcDesign().stitches()[static_cast<size_t>(i)].x, 0); }
    // The point `pixels` to the right of and below stitch i.
    DPoint near(int i, double pixels) { return DPoint(stitch(i).x + pixels * px, pixels * px); }
    int send(UINT code, const DPoint& at, int ctrl = 0, int shift = 0) {
        PLocatorEvent e(w->getCanvas(), code, at, 0, ctrl, shift, 0, 0, 0);
        // As the canvas sends it: the location is the design point rounded.
        e.setLocation(GPoint(static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y))));
        int produce = 0;
        const int answer = tool.processEvent(e, produce);
        if (produce)
            if (PCommand* c = tool.makeCommand(e)) run(c);
        return answer;
    }
    void click(const DPoint& at, int ctrl = 0, int shift = 0) {
        send(0x601, at, ctrl, shift);
        send(0x602, at, ctrl, shift);
        send(0x603, at, ctrl, shift);
    }
    void drag(const DPoint& from, const DPoint& to, int ctrl = 0) {
        send(0x601, from, ctrl);
        send(0x602, from, ctrl);
        send(0x601, DPoint((from.x + to.x) / 2, (from.y + to.y) / 2), ctrl);
        send(0x601, to, ctrl);
        send(0x603, to, ctrl);
    }
    std::vector<int> selected() {
        std::vector<int> r;
        if (PStcSelection* s = w->getStitchSelection())
            for (const PIndexedStitchNode& n : s->getIndexedSortedStitches()) r.push_back(n.index);
        return r;
    }
    double px = 1;
    PSelStitch tool;
};

TEST(SelStitch, APressHitsWithinSixPixelsOrTwelveWithShift) {
    SelFixture f;
    f.w->setCurrentStitch(0);
    f.click(f.near(3, 4));
    EXPECT_EQ(f.w->getCurrentStitch(), 3);
    EXPECT_EQ(f.w->getAnchorStitch(), 3);
    // Eight and a half pixels away: no stitch without Shift (a band starts),
    // one with it.
    f.click(f.near(5, 6));
    EXPECT_EQ(f.w->getCurrentStitch(), 3);
    EXPECT_EQ(f.tool.getMode(), 0);
    f.click(f.near(5, 6), 0, 1);
    EXPECT_EQ(f.w->getCurrentStitch(), 5);
    // A click makes no command.
    EXPECT_EQ(f.log().length(), 0);
}

// The stitches of a locked segment are hit but never selected; those of a
// hidden segment are never hit, nor taken by a band.
TEST(SelStitch, LockedStitchesAreHitButNeverAddedAndHiddenOnesAreNeverHit) {
    SelFixture f;
    f.w->setCurrentStitch(1);
    f.seg(0)->setLocked(1);
    f.click(f.stitch(4), 1);
    EXPECT_EQ(f.w->getCurrentStitch(), 4) << "hit";
    EXPECT_TRUE(f.selected().empty()) << "never added";
    f.drag(DPoint(f.stitch(2).x - 10 * f.px, -10 * f.px), DPoint(f.stitch(3).x + 10 * f.px, 10 * f.px));
    EXPECT_TRUE(f.selected().empty()) << "nor by a band";
    f.seg(0)->setLocked(0);
    PList<GenericSegment*> hidden;
    hidden.add(f.seg(0));
    f.design().getFilterMap().setHiddenSegments(hidden, 1);
    f.click(f.stitch(6), 1);
    EXPECT_EQ(f.w->getCurrentStitch(), 4) << "a hidden stitch is not hit";
    EXPECT_TRUE(f.selected().empty());
    f.drag(DPoint(f.stitch(2).x - 10 * f.px, -10 * f.px), DPoint(f.stitch(3).x + 10 * f.px, 10 * f.px));
    EXPECT_TRUE(f.selected().empty());
    f.design().getFilterMap().showHiddenSegments();
    f.click(f.stitch(6), 1);
    EXPECT_EQ(f.w->getCurrentStitch(), 6);
    EXPECT_EQ(f.selected(), (std::vector<int>{4, 6})) << "the clicked stitch and the current one";
}

TEST(SelStitch, CtrlAddsAndRemovesShiftSelectsTheRangeFromTheAnchor) {
    SelFixture f;
    f.w->setCurrentStitch(1);
    f.click(f.stitch(2));
    EXPECT_TRUE(f.selected().empty());
    // Ctrl without a selection: the stitch and the current one.
    f.click(f.stitch(4), 1);
    EXPECT_EQ(f.selected(), (std::vector<int>{2, 4}));
    f.click(f.stitch(6), 1);
    EXPECT_EQ(f.selected(), (std::vector<int>{2, 4, 6}));
    f.click(f.stitch(4), 1);
    EXPECT_EQ(f.selected(), (std::vector<int>{2, 6}));
    // Shift: a new selection from the anchor (6) towards lower indices
    // takes the clicked stitch and leaves the anchor out.
    f.click(f.stitch(3), 0, 1);
    EXPECT_EQ(f.selected(), (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(f.w->getAnchorStitch(), 6);
    // Towards higher indices it takes the anchor and leaves the clicked one.
    f.w->setStcSelection(nullptr);
    f.w->setAnchorStitch(1);
    f.click(f.stitch(4), 0, 1);
    EXPECT_EQ(f.selected(), (std::vector<int>{1, 2, 3}));
    // A plain click on an unselected stitch clears the selection.
    f.click(f.stitch(7));
    EXPECT_TRUE(f.selected().empty());
}

TEST(SelStitch, DraggingAStitchMovesItAndDraggingTheSelectionMovesTheGroup) {
    SelFixture f;
    const std::vector<PStitch> before = f.w->getStcDesign().getStitches();
    const DPoint to(f.stitch(3).x + 5, 30 * f.px);
    f.drag(f.stitch(3), to);
    ASSERT_EQ(f.log().length(), 1);
    EXPECT_EQ(f.w->getStcDesign().stitches()[3].x, std::lround(to.x));
    EXPECT_EQ(f.w->getStcDesign().stitches()[3].y, std::lround(to.y));
    f.log().undo();
    EXPECT_EQ(f.w->getStcDesign().getStitches(), before);
    // A press and release within nine pixels makes nothing.
    f.drag(f.stitch(3), f.near(3, 4));
    EXPECT_EQ(f.w->getStcDesign().getStitches(), before);
    EXPECT_EQ(f.log().length(), 1);

    f.click(f.stitch(4), 1);
    f.click(f.stitch(5), 1);
    ASSERT_EQ(f.selected().size(), 3u);
    f.drag(f.stitch(5), DPoint(f.stitch(5).x + 40 * f.px, 20 * f.px));
    const auto& s = f.w->getStcDesign().stitches();
    EXPECT_EQ(s[4].x - before[4].x, static_cast<int>(std::trunc(40 * f.px)));
    EXPECT_EQ(s[5].y, static_cast<int>(std::trunc(20 * f.px)));
    EXPECT_EQ(s[6].x, before[6].x);
    f.log().undo();
    EXPECT_EQ(f.w->getStcDesign().getStitches(), before);
}

TEST(SelStitch, ABandSelectsTheStitchesInsideItAndASmallOneClearsEvenWithCtrl) {
    SelFixture f;
    const double half = SelFixture::kGap / 2.0;
    const DPoint from(f.stitch(2).x - half * f.px, -half * f.px), to(f.stitch(4).x + half * f.px, half * f.px);
    f.drag(from, to);
    EXPECT_EQ(f.selected(), (std::vector<int>{2, 3, 4}));
    // With Ctrl a band toggles what it covers.
    f.drag(DPoint(f.stitch(4).x - half * f.px, -half * f.px), DPoint(f.stitch(5).x + half * f.px, half * f.px), 1);
    EXPECT_EQ(f.selected(), (std::vector<int>{2, 3, 5}));
    // Smaller than the double-click size on the screen: cleared, with Ctrl too.
    const double small = (GetSystemMetrics(SM_CXDOUBLECLK) - 1) * f.px;
    f.drag(DPoint(f.stitch(6).x + 10 * f.px, 10 * f.px), DPoint(f.stitch(6).x + 10 * f.px + small, 10 * f.px + small),
           1);
    EXPECT_TRUE(f.selected().empty());
}

}  // namespace
