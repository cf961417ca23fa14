// "Move..." on the outline layer: the typed offsets in the user's unit
// become one logged move of the selection, made through the application's
// seam; offsets that are zero or name no finite number move nothing, and
// the user is told of an offset beyond any design.
#include "dialogs/MoveDlg.h"
#include "outlinewin/OutlineSeams.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/StartedApp.h"
#include "testing/corvane/TestCommand.h"
#include "win32/automation.h"
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace automation = platform::automation;

namespace {

constexpr int kMoveCommand = 32776;

// A window with one selected segment; the seam records the vectors it was
// asked to move by and answers a command the log can keep.
struct MoveFixture {
    apptest::StartedApp app;
    UnifiedWindow* win = app.openWindow<UnifiedWindow>(PString("Move.tvx"));
    std::vector<DVector> asked;
    int busyWhileAsked = -1;
    MoveFixture() {
        win->getUnifiedDesign()->addSegment(std::make_unique<GenericSegment>());
        win->setSelection(new PSelection(win->getUnifiedDesign()->segment(0)), 1);
        outlineSeams().makeMoveGroupCmd = [this](DozWin* w, const DVector& by) -> PCommand* {
            asked.push_back(by);
            busyWhileAsked = w->isCommandBusy();
            return new TestCommand(w);
        };
    }
    ~MoveFixture() { outlineSeams().makeMoveGroupCmd = nullptr; }
    // Sends "Move..." with the texts typed (OK), or cancelled.
    int move(const char* x, const char* y, bool ok = true) {
        automation::expectDialog(MoveDlg::kTemplate, [&](automation::ModalDialog& d) {
            d.type(MoveDlg::kXEdit, x);
            d.type(MoveDlg::kYEdit, y);
            d.click(ok ? IDOK : IDCANCEL);
        });
        PEvent e(win, WM_COMMAND, kMoveCommand, 0);
        return win->processCommandEvent(e);
    }
};

TEST(MoveByDistance, TypedOffsetsBecomeOneLoggedMoveInDesignUnits) {
    struct Case {
        const char* what;
        bool metric;
        double unitFactor;
        const char *x, *y;
        std::optional<DVector> by;
        bool told = false;  // "The result does not fit in the design area."
    };
    const Case cases[] = {
        {"1 mm right and up: y counts upwards", true, 1, "1", "1", DVector(10, -10)},
        {"inches", false, 1, "1", "0", DVector(254, 0)},
        {"the window's unit factor", true, 2.5, "2", "-4", DVector(50, 100)},
        {"two zeros move nothing", true, 1, "0", "0", std::nullopt},
        {"no number is zero", true, 1, "abc", "", std::nullopt},
        {"an infinite offset moves nothing", true, 1, "inf", "1", std::nullopt, true},
        {"an offset beyond a double moves nothing", true, 1, "1", "1e999", std::nullopt, true},
        {"NaN moves nothing", true, 1, "nan", "0", std::nullopt, true},
        {"finite, but not once scaled", true, 10, "1e308", "0", std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MoveFixture f;
        if (c.metric)
            f.app.user.getUnitPreferences()->setMetric();
        else
            f.app.user.getUnitPreferences()->setImperial();
        f.win->getUnifiedDesign()->setUnitFactor(c.unitFactor);
        if (c.told) automation::expectMessageBox("does not fit in the design area", 0);
        EXPECT_EQ(f.move(c.x, c.y), 1);
        EXPECT_TRUE(automation::unusedScripts().empty());
        ASSERT_EQ(f.asked.size(), c.by ? 1u : 0u);
        EXPECT_EQ(f.win->getCommandLog()->length(), c.by ? 1 : 0);
        if (c.by) {
            EXPECT_DOUBLE_EQ(f.asked[0].x, c.by->x);
            EXPECT_DOUBLE_EQ(f.asked[0].y, c.by->y);
            EXPECT_EQ(f.busyWhileAsked, 1);
        }
        EXPECT_EQ(f.win->isCommandBusy(), 0);
    }
}

TEST(MoveByDistance, NothingSelectedOrCancelledMovesNothing) {
    MoveFixture f;
    EXPECT_EQ(f.move("1", "1", false), 1);
    f.win->setSelection(nullptr, 1);
    PEvent e(f.win, WM_COMMAND, kMoveCommand, 0);
    EXPECT_EQ(f.win->processCommandEvent(e), 0);  // no dialog is shown
    EXPECT_TRUE(f.asked.empty());
    EXPECT_EQ(f.win->getCommandLog()->length(), 0);
}

TEST(MoveByDistance, CommandsGoToTheLayerOfTheWindowsMode) {
    MoveFixture f;
    PEvent other(f.win, WM_COMMAND, 1026, 0);
    EXPECT_EQ(f.win->processCommandEvent(other), 0);
    // In stitch mode the outline layer never sees "Move...".
    f.win->setStitchMode(1);
    PEvent move(f.win, WM_COMMAND, kMoveCommand, 0);
    EXPECT_EQ(f.win->processCommandEvent(move), 0);
    EXPECT_TRUE(f.asked.empty());
}

}  // namespace
