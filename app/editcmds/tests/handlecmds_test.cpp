// The handle-refreshing composite, moving one segment and resetting box
// forms.
#include "app/editcmds/tests/EditFixture.h"
#include "editcmds/HandleCmds.h"
#include "editcmds/UpdateCodes.h"
#include <gtest/gtest.h>

using edittest::EditFixture;

namespace {

std::pair<int, int> firstStitch(GenericSegment* s) { return {s->getStitches()[0].xval(), s->getStitches()[0].yval()}; }

TEST(MetaHandle, AnEmptyCompositeIsDroppedByTheLog) {
    EditFixture f(1);
    f.run(new PMetaHandleCmd(f.w));
    EXPECT_EQ(f.log().length(), 0);
}

TEST(MetaHandle, TheSameSelectionHears266BeforeItsHandlesAreRebuilt) {
    EditFixture f(3);
    f.select({0, 2});
    auto* meta = new PMetaHandleCmd(f.w);
    meta->addCommand(new MoveSegCmd(f.w, f.seg(0), DVector(3, -2)));
    meta->addCommand(new MoveSegCmd(f.w, f.seg(2), DVector(3, -2)));
    f.heard.messages.clear();
    f.run(meta);
    EXPECT_EQ(firstStitch(f.seg(0)), std::make_pair(3, -2));
    EXPECT_EQ(f.heard.of(editcmds::kChangedInPlace), std::vector<std::string>{"s0 s2"});
    // The handles stand on the moved segments.
    DPoint lo, hi;
    f.w->getSelection(1)->getHandles()->getMinMax(lo, hi);
    EXPECT_NEAR(lo.x, 3, 1e-9);
    f.log().undo();
    EXPECT_EQ(firstStitch(f.seg(0)), std::make_pair(0, 0));
    EXPECT_EQ(firstStitch(f.seg(2)), std::make_pair(20, 0));
}

TEST(MoveSeg, MovesByTheVectorAndBackAndRegeneratesOnExecuteOnly) {
    EditFixture f(2);
    f.run(new MoveSegCmd(f.w, f.seg(1), DVector(3, -2)));
    EXPECT_EQ(firstStitch(f.seg(1)), std::make_pair(13, -2));
    EXPECT_EQ(platform::countCalls("fosmere", "generateStitchesCascade", "1"), 1);
    f.log().undo();
    EXPECT_EQ(firstStitch(f.seg(1)), std::make_pair(10, 0));
    EXPECT_EQ(platform::countCalls("fosmere", "generateStitchesCascade"), 1);
    MoveSegCmd none(f.w, nullptr, DVector(1, 1));
    EXPECT_EQ(none.execute(), 0);
}

TEST(SegResetHandle, OldBoxFormsComeBackAndAnEmptyListUndoesNothing) {
    EditFixture f(1);
    PHandle<PBoxForm> box = f.seg(0)->getBoxform();
    box->moverel(7, 7);
    PBoxForm moved = *box;
    PList<GenericSegment*> one;
    one.add(f.seg(0));
    f.run(new SegResetHandleCmd(f.w, one));
    EXPECT_FALSE(*f.seg(0)->getBoxform() == moved);
    f.log().undo();
    EXPECT_TRUE(*f.seg(0)->getBoxform() == moved);

    SegResetHandleCmd empty(f.w, PList<GenericSegment*>());
    EXPECT_EQ(empty.execute(), 1);
    EXPECT_EQ(empty.undo(), 0);
}

}  // namespace
