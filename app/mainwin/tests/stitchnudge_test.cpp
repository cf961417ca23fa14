// The nudge keys with Stitch Select current: the current stitch moves one
// stitch unit per key (twenty once the nudge timer fired), or with the
// selection it belongs to, each key one undoable command.
#include "corvane/PCommandLog.h"
#include "corvane/PTool.h"
#include "fosmere/DesignRecords.h"
#include "fosmere/PStcSelection.h"
#include "mainwin/MainSeams.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/IToolRegistry.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/StartedMainApp.h"
#include "win32/automation.h"
#include <gtest/gtest.h>

namespace {

struct NudgeFixture {
    apptest::StartedMainApp s;
    UnifiedWindow* w = nullptr;
    IToolApp* tools = nullptr;
    int outlineNudges = 0;

    NudgeFixture() {
        mainSeams().nudgeSelection = [this](MainWindow&, PEvent&) { ++outlineNudges; };
        w = dynamic_cast<UnifiedWindow*>(main()->newUntitledDesignWindow());
        std::vector<PStitch> st;
        for (int i = 0; i < 6; ++i) st.emplace_back(static_cast<int16_t>(10 * i), 0);
        w->getUnifiedDesign()->addSegment(std::make_unique<PStitchSeg>(st));
        w->getUnifiedDesign()->updateStitchDesign();
        w->setStitchMode(1);
        w->setCurrentStitch(3);
        tools = dynamic_cast<IToolApp*>(&s.app);
    }
    ~NudgeFixture() { mainSeams().nudgeSelection = nullptr; }
    MainWindow* main() { return s.app.getMainFrame(); }
    void stitchSelectCurrent() {
        PTool* t = getToolRegistry()->getStitchSelectTool();
        ASSERT_NE(t, nullptr) << "the stitch editing bar registers Stitch Select";
        tools->setCurrentTool(t);
        w->setStitchMode(1);
    }
    void command(int id) {
        PEvent e(main(), WM_COMMAND, static_cast<WPARAM>(id), 0);
        main()->processEvent(e);
        platform::automation::pumpMessages();
    }
    PStitch at(int i) { return w->getStcDesign().stitches()[static_cast<size_t>(i)]; }
};

TEST(StitchNudge, EachKeyMovesTheCurrentStitchOneUnitAsOneCommand) {
    NudgeFixture f;
    f.stitchSelectCurrent();
    const std::vector<PStitch> before = f.w->getStcDesign().getStitches();
    for (int i = 0; i < 3; ++i) f.command(369);
    EXPECT_EQ(f.at(3).x, 33);
    f.command(368);
    EXPECT_EQ(f.at(3).y, -1);
    EXPECT_EQ(f.outlineNudges, 0);
    PCommandLog* log = f.w->getCommandLog();
    EXPECT_EQ(log->length(), 4);
    log->undo();
    EXPECT_EQ(f.at(3).y, 0);
    EXPECT_EQ(f.at(3).x, 33);
    for (int i = 0; i < 3; ++i) log->undo();
    EXPECT_EQ(f.w->getStcDesign().getStitches(), before);
    // Once the timer has fired the steps are twenty times longer.
    SendMessage(f.main()->getHWND(), WM_TIMER, kNudgeTimer, 0);
    ASSERT_EQ(f.main()->isNudgeElapsed(), 1);
    f.command(367);
    EXPECT_EQ(f.at(3).x, 10);
    f.main()->stopNudgeTimer();
}

TEST(StitchNudge, ACurrentStitchInTheSelectionMovesItAsAGroup) {
    NudgeFixture f;
    f.stitchSelectCurrent();
    auto* selection = new PStcSelection(f.w->getStcDesign());
    for (int i : {2, 3}) selection->add(f.w->getStcDesign().getStitchNode(i));
    f.w->setStcSelection(selection);
    f.command(370);
    EXPECT_EQ(f.at(2).y, 1);
    EXPECT_EQ(f.at(3).y, 1);
    EXPECT_EQ(f.at(4).y, 0);
    EXPECT_EQ(f.w->getCommandLog()->length(), 1);
}

TEST(StitchNudge, WithAnotherToolTheOutlineNudgeTakesTheKey) {
    NudgeFixture f;
    const std::vector<PStitch> before = f.w->getStcDesign().getStitches();
    f.command(369);
    EXPECT_EQ(f.outlineNudges, 1);
    EXPECT_EQ(f.w->getStcDesign().getStitches(), before);
}

}  // namespace
