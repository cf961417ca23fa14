// Duplicate, Power Edit and Circular Copy on the outline layer: the tool made for the
// selection through the application's seam becomes the window's owned,
// busy and current tool, once; without a selection or a tool nothing starts.
#include "corvane/PTool.h"
#include "outlinewin/OutlineSeams.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/StartedApp.h"
#include <gtest/gtest.h>

namespace {

class StartedGroupTool : public PTool {
public:
    explicit StartedGroupTool(PSelection* s) : selection(s) {}
    PCommand* makeCommand(PEvent&) override { return nullptr; }
    PSelection* selection;
};

struct GroupToolStart {
    apptest::StartedApp app;
    UnifiedWindow* win = app.openWindow<UnifiedWindow>(PString("Tools.tvx"));
    int made = 0;
    GroupToolStart() {
        win->getUnifiedDesign()->addSegment(std::make_unique<GenericSegment>());
        auto make = [this](PSelection* s) -> PTool* {
            ++made;
            return new StartedGroupTool(s);
        };
        outlineSeams().makePowerMoveTool = make;
        outlineSeams().makeCircularCopyTool = make;
        outlineSeams().makeDuplicateTool = [make](DozWin*, PSelection* s) { return make(s); };
    }
    ~GroupToolStart() {
        PTool* none = nullptr;
        app.setCurrentTool(none);
        outlineSeams().makePowerMoveTool = nullptr;
        outlineSeams().makeCircularCopyTool = nullptr;
        outlineSeams().makeDuplicateTool = nullptr;
    }
    int command(int id) {
        PEvent e(win, WM_COMMAND, static_cast<WPARAM>(id), 0);
        return win->processCommandEvent(e);
    }
};

TEST(GroupToolStart, TheToolForTheSelectionBecomesOwnedBusyAndCurrentOnce) {
    for (int id : {1000, 1002, 32803}) {
        SCOPED_TRACE(id);
        GroupToolStart t;
        EXPECT_EQ(t.command(id), 0);  // no selection
        EXPECT_EQ(t.made, 0);
        t.win->setSelection(new PSelection(t.win->getUnifiedDesign()->segment(0)), 1);
        EXPECT_EQ(t.command(id), 1);
        auto* tool = dynamic_cast<StartedGroupTool*>(t.app.getCurrentTool());
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(tool, t.win->getOwnedTool());
        EXPECT_EQ(tool->selection, t.win->getSelection(0));
        EXPECT_EQ(tool->isToolBusy(), 1);
        // Not again while the window's tool is at work.
        EXPECT_EQ(t.command(id), 0);
        EXPECT_EQ(t.made, 1);
        outlineSeams().makePowerMoveTool = nullptr;
        outlineSeams().makeCircularCopyTool = nullptr;
        outlineSeams().makeDuplicateTool = nullptr;
        PTool* none = nullptr;
        t.app.setCurrentTool(none);
        EXPECT_EQ(t.command(id), 0);  // the program has no such tool
    }
}

}  // namespace
