// Deleting segments, stitches and embedded objects: undo brings back exactly
// what went, where it was, selected; what a command took out dies with it.
#include "app/editcmds/tests/EditFixture.h"
#include "designwin/POleWin.h"
#include "editcmds/DeleteCmds.h"
#include "editcmds/UpdateCodes.h"
#include "fosmere/PStcSelection.h"
#include "ole/ole.h"
#include <algorithm>
#include <gtest/gtest.h>

using edittest::EditFixture;

namespace {

TEST(DeleteSegments, UndoPutsEachBackAtItsIndexSelectedAndRedoDeletesAgain) {
    struct Case {
        std::vector<int> deleted;  // in selection order
        const char* left;
        const char* selectedAfterUndo;
    } cases[] = {
        {{1, 2}, "s0 s3 s4", "s1 s2"},
        {{3, 0}, "s1 s2 s4", "s3 s0"},
        {{4, 1, 2}, "s0 s3", "s4 s1 s2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        EditFixture f(5);
        PSelection sel;
        for (int i : c.deleted) sel.add(f.seg(i));
        auto* cmd = new PDeleteGroupCmd(f.w, sel);
        f.run(cmd);
        EXPECT_EQ(f.order(), c.left);
        EXPECT_EQ(f.selected(), "-");
        EXPECT_EQ(cmd->getDeletedCount(), static_cast<int>(c.deleted.size()));
        EXPECT_EQ(f.heard.of(editcmds::kSegmentsDeleted).size(), 1u);
        f.log().undo();
        EXPECT_EQ(f.order(), "s0 s1 s2 s3 s4");
        EXPECT_EQ(f.selected(), c.selectedAfterUndo);
        EXPECT_EQ(cmd->getDeletedCount(), 0);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(f.seg(i)->getIndex(), i);
        f.log().execute();
        EXPECT_EQ(f.order(), c.left);
    }
}

TEST(DeleteSegments, TheStitchListFollowsAndUndoGivesItBack) {
    EditFixture f(3);
    std::vector<PStitch> before = f.design().getStcDesign().getStitches();
    f.run(new PDeleteGroupCmd(f.w, PSelection(f.seg(1))));
    EXPECT_EQ(f.design().getStcDesign().getStcNumber(), 5);  // two segments and the jump between
    f.log().undo();
    EXPECT_EQ(f.design().getStcDesign().getStitches(), before);
}

TEST(DeleteSegments, AnExecutedCommandFreesItsSegmentsAnUndoneOneLeavesThem) {
    // The sanitizer run shows a leak or a double free here.
    EditFixture f(3);
    f.run(new PDeleteGroupCmd(f.w, PSelection(f.seg(0))));
    f.run(new PDeleteGroupCmd(f.w, PSelection(f.seg(0))));
    f.log().undo();
    f.log().clearLog();
    EXPECT_EQ(f.order(), "s1 s2");
}

TEST(DeleteStitches, HighestFirstAndBackLowestFirstSelectedWithTheirMarks) {
    // The list: s0 0 1, jump 2, s1 3 4, jump 5, s2 6 7, jump 8, s3 9 10.
    EditFixture f(4);
    f.w->setStitchMode(1);
    PStcDesign& list = f.w->getStcDesign();
    ASSERT_EQ(list.getStcNumber(), 11);
    f.seg(2)->markStitchesModified(1);  // s2 was edited by hand already
    PStcSelection sel(list);
    for (int i : {8, 3, 7}) sel.add(list.getStitchNode(i));
    auto* cmd = new PDeleteStcGroupCmd(f.w, sel);
    EXPECT_EQ(cmd->getIndices(), (std::vector<int>{3, 7, 8}));
    std::vector<PStitch> before = list.getStitches();
    f.run(cmd);
    EXPECT_EQ(list.getStcNumber(), 8);
    EXPECT_EQ(f.seg(1)->getNumStitches(), 1);
    EXPECT_EQ(f.seg(1)->isStitchesModified(), 1);
    EXPECT_EQ(f.seg(2)->getNumStitches(), 1);
    // Stitch 8 leads into s3: its connection is marked as edited by hand.
    EXPECT_EQ(f.design().isConnectionStitchesModified(PSelection(f.seg(3))), 1);
    f.log().undo();
    EXPECT_EQ(list.getStitches(), before);
    EXPECT_EQ(f.seg(1)->isStitchesModified(), 0);
    EXPECT_EQ(f.seg(2)->isStitchesModified(), 1);
    EXPECT_EQ(f.design().isConnectionStitchesModified(PSelection(f.seg(3))), 0);
    ASSERT_NE(f.w->getStitchSelection(), nullptr);
    std::vector<int> selected;
    for (const auto& n : f.w->getStitchSelection()->getIndexedSortedStitches()) selected.push_back(n.index);
    EXPECT_EQ(selected, (std::vector<int>{3, 7, 8}));
    // The deletion of the segments' own stitches also holds when the list
    // is built again from the segments.
    f.log().execute();
    f.design().updateStitchDesign();
    EXPECT_EQ(f.seg(1)->getNumStitches(), 1);
    EXPECT_EQ(f.design().getStcDesign().getStcNumber(), 9);
}

TEST(DeleteStitches, AConnectionStitchIsMarkedWhileDeletedAndNodesOfNoDesignAreLeftOut) {
    EditFixture f(2);  // s0 (0, 5), jump, s1 (10, 15)
    f.w->setStitchMode(1);
    PStcDesign& list = f.w->getStcDesign();
    PStcDesign elsewhere;
    PStcSelection foreign(elsewhere);
    foreign.add(elsewhere.add(PStitch(1, 1)));
    f.run(new PDeleteStcGroupCmd(f.w, foreign));
    EXPECT_EQ(list.getStcNumber(), 5);  // nothing found: execute answered 0
    EXPECT_EQ(f.log().undo(), 0);

    f.run(new PDeleteStcPointCmd(f.w, list.getStitchNode(2)));
    EXPECT_EQ(list.getStcNumber(), 4);
    EXPECT_EQ(f.design().isConnectionStitchesModified(PSelection(f.seg(1))), 1);
    f.log().undo();
    EXPECT_EQ(f.design().isConnectionStitchesModified(PSelection(f.seg(1))), 0);
    EXPECT_EQ(list.getStcNumber(), 5);
}

// Many stitches of one segment of two, in runs and alone, at its ends and
// inside: the list and the segment lose exactly those, and undo and redo
// give each back where it was and take it again.
TEST(DeleteStitches, ManyOfOneSegmentGoAndComeBackInPlace) {
    EditFixture f(2);
    GenericSegment* s = f.seg(0);
    std::vector<PStitch> own;
    for (int k = 0; k < 40; ++k) own.push_back(PStitch(static_cast<int16_t>(k * 3), static_cast<int16_t>(k % 5)));
    own[8].setComment("kept with its stitch");
    s->setStitches(std::vector<PStitch>(own));
    f.design().updateStitchDesign();
    f.w->setStitchMode(1);
    PStcDesign& list = f.w->getStcDesign();
    const std::vector<PStitch> before = list.getStitches();
    ASSERT_GT(before.size(), own.size());
    const std::vector<int> gone = {0, 1, 2, 7, 10, 11, 20, 38, 39};
    PStcSelection sel(list);
    for (int i : gone) sel.add(list.getStitchNode(i));
    f.run(new PDeleteStcGroupCmd(f.w, sel));
    auto without = [&gone](const std::vector<PStitch>& all) {
        std::vector<PStitch> left;
        for (size_t k = 0; k < all.size(); ++k)
            if (std::find(gone.begin(), gone.end(), static_cast<int>(k)) == gone.end()) left.push_back(all[k]);
        return left;
    };
    EXPECT_EQ(list.getStitches(), without(before));
    EXPECT_EQ(s->getStitches(), without(own));
    f.log().undo();
    EXPECT_EQ(list.getStitches(), before);
    EXPECT_EQ(s->getStitches(), own);
    EXPECT_STREQ(list.stitches()[8].getComment(), "kept with its stitch");
    f.log().execute();
    EXPECT_EQ(s->getStitches(), without(own));
    f.design().updateStitchDesign();
    EXPECT_EQ(f.design().getStcDesign().getStitches(), without(before));
}

TEST(DeleteObject, RedoFindsTheObjectAgainByItsIdentifier) {
    apptest::StartedApp app;
    auto* win = app.openWindow<apptest::TestDesignWin>(false, 1.0, 1);
    auto* canvas = dynamic_cast<POleWin*>(win->getCanvas());
    ASSERT_NE(canvas, nullptr);
    for (double at : {0.0, 50.0}) {
        IDataObject* data = platform::ole::makeDataObject(S_OK);
        ASSERT_EQ(canvas->dropData(data, DPoint(at, at), DVASPECT_CONTENT), S_OK);
        data->Release();
    }
    ASSERT_EQ(canvas->getSiteCount(), 2);
    canvas->selectIndex(canvas->siteAt(0)->getId() == 1 ? 0 : 1, 0);  // object 1
    PCommand* cmd = new PDeleteOleObjectCmd(win);
    win->getCommandLog()->add(cmd);
    ASSERT_EQ(canvas->getSiteCount(), 1);
    EXPECT_EQ(canvas->findSite(1), nullptr);
    win->getCommandLog()->undo();
    ASSERT_NE(canvas->findSite(1), nullptr);
    // Object 2 is selected now; redo still deletes object 1.
    canvas->selectIndex(canvas->siteAt(0)->getId() == 2 ? 0 : 1, 0);
    ASSERT_EQ(canvas->getSelectedSite()->getId(), 2);
    win->getCommandLog()->execute();
    EXPECT_EQ(canvas->findSite(1), nullptr);
    EXPECT_NE(canvas->findSite(2), nullptr);
}

TEST(DeleteObject, NothingSelectedAnswersZero) {
    apptest::StartedApp app;
    auto* win = app.openWindow<apptest::TestDesignWin>(false, 1.0, 1);
    PDeleteOleObjectCmd cmd(win);
    EXPECT_EQ(cmd.execute(), 0);
}

}  // namespace
