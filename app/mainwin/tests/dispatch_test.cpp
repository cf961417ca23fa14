// The main window's command dispatcher, through the real program's main
// window: which ids it handles and how each exit leaves the status line, the
// tool-bar buttons it chooses, the nudge timer, and nudging ended by any
// other command.
#include "corvane/PCommandLog.h"
#include "corvane/PDockableToolBar.h"
#include "corvane/PTool.h"
#include "corvane/PToolBar.h"
#include "designwin/DesignWin.h"
#include "mainwin/MainWindow.h"
#include "ostrane/ostrane.h"
#include "outlinewin/PMeasureTool.h"
#include "outlinewin/QLNToolBar.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/StartedMainApp.h"
#include "testing/corvane/TestCommand.h"
#include "win32/automation.h"
#include <gtest/gtest.h>

namespace {

struct Dispatch {
    apptest::StartedMainApp s;

    MainWindow* main() { return s.app.getMainFrame(); }
    // The command as the frame gets it, then what it posted (a chosen button
    // selects itself through its queue).
    int command(int id) {
        PEvent e(main(), WM_COMMAND, static_cast<WPARAM>(id), 0);
        int answer = main()->processEvent(e);
        platform::automation::pumpMessages();
        return answer;
    }
    void fillStatusLine() {
        for (int f = 0; f < 4; ++f) statusln("text", f);
    }
};

TEST(MainCommandDispatch, HandledAndNotHandledExits) {
    Dispatch d;
    struct Case {
        int id;
        int handled;
    } cases[] = {
        {104, 1}, {132, 1}, {436, 1}, {143, 1},   {150, 1},  {32774, 1}, {1000, 1}, {131, 0},
        {246, 0}, {233, 0}, {99, 0},  {32807, 0}, {1006, 0}, {112, 1},   {352, 1},  {417, 0},
    };
    for (const Case& c : cases) {
        d.fillStatusLine();
        SCOPED_TRACE(c.id);
        EXPECT_EQ(d.command(c.id), c.handled);
        // Handled: sections 0 to 2 cleared; not handled: the whole line.
        EXPECT_STREQ(getStatusText(0), "");
        EXPECT_STREQ(getStatusText(2), "");
        EXPECT_STREQ(getStatusText(3), c.handled ? "text" : "");
    }
    // A row whose window is missing may still pass the command on: Generate
    // All without a design window answers 0 and keeps the status line.
    d.fillStatusLine();
    EXPECT_EQ(d.command(179), 0);
    EXPECT_STREQ(getStatusText(3), "text");
}

TEST(MainCommandDispatch, ToolBarCommandsChooseTheirButton) {
    Dispatch d;
    auto* tools = dynamic_cast<IToolApp*>(&d.s.app);
    ASSERT_NE(tools, nullptr);
    d.main()->newUntitledDesignWindow();
    auto* views = dynamic_cast<QLNToolBar*>(d.main()->getToolBarAt(3));
    ASSERT_NE(views, nullptr);
    views->updateForWindow(d.main()->getActiveDesignWin());
    PCButton* measure = views->getToolBar()->getButtonById(210);
    ASSERT_NE(measure, nullptr);
    EXPECT_EQ(measure->isGreyed(), 0);
    d.command(210);  // Measure, on the Views bar
    EXPECT_NE(dynamic_cast<PMeasureTool*>(tools->getCurrentTool()), nullptr);
}

TEST(MainCommandDispatch, TheNudgeTimerAndTheEndOfNudging) {
    Dispatch d;
    d.command(367);
    const UINT_PTR timer = d.main()->getNudgeTimerId();
    EXPECT_NE(timer, 0u);
    d.command(369);
    EXPECT_EQ(d.main()->getNudgeTimerId(), timer);  // no second timer
    d.main()->stopNudgeTimer();
    EXPECT_EQ(d.main()->getNudgeTimerId(), 0u);
    d.command(370);
    EXPECT_NE(d.main()->getNudgeTimerId(), 0u);

    // While the nudge tool is current a nudge keeps it; any other command
    // brings back the tool before it.
    auto* tools = dynamic_cast<IToolApp*>(&d.s.app);
    d.main()->newUntitledDesignWindow();
    dynamic_cast<QLNToolBar*>(d.main()->getToolBarAt(3))->updateForWindow(d.main()->getActiveDesignWin());
    d.command(210);
    PTool* measure = tools->getCurrentTool();
    ASSERT_NE(measure, nullptr);
    PMeasureTool nudgeTool;
    d.s.app.setNudgeTool(&nudgeTool);
    PTool* t = &nudgeTool;
    tools->setCurrentTool(t);
    d.command(368);
    EXPECT_EQ(tools->getCurrentTool(), &nudgeTool);
    d.command(436);
    EXPECT_EQ(tools->getCurrentTool(), measure);
    d.s.app.setNudgeTool(nullptr);
    PTool* none = nullptr;
    tools->setCurrentTool(none);
}

TEST(MainCommandDispatch, UndoAndRedoWorkTheActiveWindowsLogUnlessAToolIsBusy) {
    Dispatch d;
    d.command(143);  // no window: nothing to do
    d.main()->newUntitledDesignWindow();
    DesignWin* w = d.main()->getActiveDesignWin();
    ASSERT_NE(w, nullptr);
    long done = 0;
    PCommand* c = new TestCommand(w, &done);
    w->getCommandLog()->add(c);
    ASSERT_EQ(done, 1);
    EXPECT_EQ(d.command(143), 1);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(d.command(144), 1);
    EXPECT_EQ(done, 1);
    // While the current tool is in the middle of an interaction, nothing.
    auto* tools = dynamic_cast<IToolApp*>(&d.s.app);
    PMeasureTool busy;
    PTool* t = &busy;
    tools->setCurrentTool(t);
    ASSERT_EQ(tools->getCurrentTool(), &busy);
    busy.setToolBusy(1);
    d.command(143);
    EXPECT_EQ(done, 1);
    busy.setToolBusy(0);
    d.command(143);
    EXPECT_EQ(done, 0);
    PTool* none = nullptr;
    tools->setCurrentTool(none);
}

TEST(MainCommandDispatch, CutCopyAndPasteOfTheOutlineLayer) {
    Dispatch d;
    EXPECT_EQ(d.command(146), 1);  // no window: nothing to do
    d.main()->newUntitledDesignWindow();
    auto* w = dynamic_cast<UnifiedWindow*>(d.main()->getActiveDesignWin());
    ASSERT_NE(w, nullptr);
    UnifiedDesign& design = *w->getUnifiedDesign();
    for (const char* name : {"a", "b"}) {
        auto s = std::make_unique<PStitchSeg>();
        s->setName(name);
        design.addSegment(std::move(s));
    }
    w->setInsertIndex(design.numSegs());
    auto names = [&] {
        std::string r;
        for (int i = 0; i < design.numSegs(); ++i) r += design.segment(i)->getName().str();
        return r;
    };
    // Paste before any copy changes nothing; a copy enters no undo list.
    d.command(147);
    EXPECT_EQ(names(), "ab");
    w->setSelection(new PSelection(design.segment(1)), 1);
    d.command(146);
    EXPECT_FALSE(w->getCommandLog()->moreUndos());
    d.command(147);
    EXPECT_EQ(names(), "abb");
    d.command(143);
    EXPECT_EQ(names(), "ab");
    w->setSelection(new PSelection(design.segment(0)), 1);
    d.command(145);
    EXPECT_EQ(names(), "b");
    d.command(143);
    EXPECT_EQ(names(), "ab");
    // A read-only window takes no paste.
    w->setReadOnly(1);
    d.command(147);
    EXPECT_EQ(names(), "ab");
}

}  // namespace
