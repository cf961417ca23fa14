// "Move..." on the outline layer with the real move command: the typed
// 10 and 0 mm move the selected segment 10 mm right, Undo and Redo of the
// window's log put it back and move it again, and the other segments stay.
#include "app/editcmds/tests/EditFixture.h"
#include "dialogs/MoveDlg.h"
#include "editcmds/GroupTransformCmds.h"
#include "outlinewin/OutlineSeams.h"
#include "win32/automation.h"
#include <gtest/gtest.h>

namespace {

double moveRoadLeft(GenericSegment* s) {
    DPoint lo, hi;
    s->getMinMax(lo, hi);
    return lo.x;
}

TEST(MoveRoad, TheTypedDistanceMovesTheSelectionAndUndoRedoFollow) {
    edittest::EditFixture f(3);
    outlineSeams().makeMoveGroupCmd = [](DozWin* w, const DVector& by) -> PCommand* {
        return new PMoveGroupCmd(w, by);
    };
    f.app.user.getUnitPreferences()->setMetric();
    const double left0 = moveRoadLeft(f.seg(0)), left1 = moveRoadLeft(f.seg(1));
    const double tenMillimetres = 100 * f.w->getUnitFactor();
    f.select({0});
    platform::automation::expectDialog(MoveDlg::kTemplate, [](platform::automation::ModalDialog& d) {
        d.type(MoveDlg::kXEdit, "10");
        d.type(MoveDlg::kYEdit, "0");
        d.click(IDOK);
    });
    PEvent move(f.w, WM_COMMAND, 32776, 0);
    EXPECT_EQ(f.w->processCommandEvent(move), 1);
    EXPECT_DOUBLE_EQ(moveRoadLeft(f.seg(0)), left0 + tenMillimetres);
    EXPECT_DOUBLE_EQ(moveRoadLeft(f.seg(1)), left1);
    f.log().undo();
    EXPECT_DOUBLE_EQ(moveRoadLeft(f.seg(0)), left0);
    f.log().execute();
    EXPECT_DOUBLE_EQ(moveRoadLeft(f.seg(0)), left0 + tenMillimetres);
    outlineSeams().makeMoveGroupCmd = nullptr;
}

}  // namespace
