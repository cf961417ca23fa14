// "Toggle Sequin View" as the user chooses it: the active window's switch
// flips and is stored, the previous tool stays current, and without a design
// window nothing changes.
#include "testing/app/StartedApp.h"
#include "testing/platform/TempDir.h"
#include "texttools/ToggleSequinViewTool.h"
#include <gtest/gtest.h>

using apptest::StartedApp;
using apptest::TestDesignWin;

namespace {

TEST(ToggleSequinView, FlipsTheActiveWindowsSwitchAndLeavesThePreviousTool) {
    TempDir dir;
    StartedApp app;
    app.state.setPath((dir.path / "qrdstate.ini").string().c_str());
    ToggleSequinViewTool toggle;

    // No design window: nothing to flip.
    PTool* chosen = &toggle;
    app.setCurrentTool(chosen);
    EXPECT_NE(app.getCurrentTool(), &toggle);

    auto* w = app.openWindow<TestDesignWin>(false);
    PTool* before = app.getCurrentTool();
    for (int expected : {1, 0}) {
        chosen = &toggle;
        app.setCurrentTool(chosen);
        EXPECT_EQ(w->isSequinGravityOn(), expected);
        EXPECT_EQ(app.state.getIntVal("Default Settings", "Sequins with Gravity", -1), expected);
        EXPECT_EQ(app.getCurrentTool(), before);
    }
    int done = 0;
    PEvent e;
    EXPECT_EQ(toggle.processEvent(e, done), 1);
    EXPECT_EQ(done, 1);
}

}  // namespace
