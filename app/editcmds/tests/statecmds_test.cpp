// The selection frame of the state commands: redo starts from the first
// execution's selection, undo from what the execution left; equal
// selections are left alone; the wait cursor shows while executing only.
#include "app/editcmds/tests/EditFixture.h"
#include "core/platform.h"
#include "corvane/PTool.h"
#include "editcmds/StateCmds.h"
#include "editcmds/UpdateCodes.h"
#include "kestrow/PCursor.h"
#include "testing/app/StartedApp.h"
#include <gtest/gtest.h>

using edittest::EditFixture;

namespace {

// Selects the segment at index and notes what selection it found.
class SelectingCmd : public PDozStateCmd {
public:
    // The command keeps a reference to the fixture, so it must not outlive it. A negative index
    // makes an execution that leaves the selection as it finds it.
    SelectingCmd(EditFixture& f, int index) : PDozStateCmd(f.w), f_(f), index_(index) {}
    int canUndo() override { return 1; }
    int canPreserveStcEdits() override { return 1; }
    int canLog() override { return 1; }
    // One entry per call, in order. An empty selection is noted as "-", whereas the selection
    // messages the fixture hears give it as "".
    std::vector<std::string> seenOnExecute, seenOnUndo;

protected:
    int doExecute() override {
        // Noted before the selection changes, so the entry shows what the base class had set up
        // for this execution.
        seenOnExecute.push_back(f_.selected());
        if (index_ >= 0) f_.w->setSelection(new PSelection(f_.seg(index_)), 1);
        return 1;
    }
    // Puts nothing back itself, so a selection that differs around an undo is the base class's
    // work.
    int doUndo() override {
        seenOnUndo.push_back(f_.selected());
        return 1;
    }

private:
    EditFixture& f_;
    int index_;
};

// Makes no commands; the tests only compare its address with the app's current tool.
class PlainStateTool : public PTool {
public:
    PCommand* makeCommand(PEvent&) override { return nullptr; }
};

TEST(StateCommands, NothingSelectedClearsTheSelectionBeforeEveryExecution) {
    EditFixture f(3);
    auto* cmd = new SelectingCmd(f, 1);
    f.run(cmd);
    // The empty message comes from the clearing before the execution, "s1" from the command's own
    // selection.
    EXPECT_EQ(f.heard.of(editcmds::kSelectionChanged), (std::vector<std::string>{"", "s1"}));
    EXPECT_EQ(f.selected(), "s1");
    f.log().undo();
    EXPECT_EQ(cmd->seenOnUndo, std::vector<std::string>{"s1"});
    // Dropped so that the check after redo counts the redo's messages alone.
    f.heard.messages.clear();
    f.log().execute();
    EXPECT_EQ(cmd->seenOnExecute, (std::vector<std::string>{"-", "-"}));
    EXPECT_EQ(f.heard.of(editcmds::kSelectionChanged), (std::vector<std::string>{"", "s1"}));
}

TEST(StateCommands, AnEqualSelectionIsLeftAloneAndRedoStartsFromTheFirstSelection) {
    EditFixture f(4);
    f.select({0, 2});
    PSelection* before = f.w->getSelection(1);
    auto* cmd = new SelectingCmd(f, 3);
    f.run(cmd);
    // The equal selection stayed: no 256 before the command's own.
    EXPECT_EQ(f.heard.of(editcmds::kSelectionChanged), std::vector<std::string>{"s3"});
    EXPECT_EQ(cmd->seenOnExecute, std::vector<std::string>{"s0 s2"});
    (void)before;
    f.log().undo();
    f.select({1});  // the user picks another segment before redo
    f.log().execute();
    // The second entry is again "s0 s2", not the "s1" picked in between.
    EXPECT_EQ(cmd->seenOnExecute, (std::vector<std::string>{"s0 s2", "s0 s2"}));
    f.log().undo();
    EXPECT_EQ(cmd->seenOnUndo, (std::vector<std::string>{"s3", "s3"}));
}

TEST(StateCommands, AnEnvelopeSelectionIsRecordedLikeAnyOther) {
    EditFixture f(3);
    f.w->setSelectionQuietly(new PSelection(f.seg(2), 1), 1);
    auto* cmd = new SelectingCmd(f, -1);
    // With index -1 the envelope selection is both what the execution starts from and what it
    // leaves.
    f.run(cmd);
    // With the selection gone, only the command's own record can bring the envelope back on redo.
    f.w->setSelectionQuietly(nullptr, 1);
    f.log().undo();
    f.log().execute();
    ASSERT_NE(f.w->getSelection(1), nullptr);
    EXPECT_EQ(f.w->getSelection(1)->isUsingEnvelope(), 1);
    // An envelope selection is handed out only when asked for with 1; with 0 the window reports
    // none.
    EXPECT_EQ(f.w->getSelection(0), nullptr);
}

TEST(StateCommands, TheWaitCursorShowsOnExecuteAndRedoOnly) {
    EditFixture f(2);
    const std::string wait = PCursor(IDC_WAIT).getName(), arrow = PCursor(IDC_ARROW).getName();
    f.run(new SelectingCmd(f, 0));
    // The counts add up over the test: one of each after the run, the wait cursor still at one
    // after undo, two of each after redo.
    EXPECT_EQ(platform::countCalls("kestrow", "setCursor", wait), 1);
    EXPECT_EQ(platform::countCalls("kestrow", "setCursor", arrow), 1);
    f.log().undo();
    EXPECT_EQ(platform::countCalls("kestrow", "setCursor", wait), 1);
    f.log().execute();
    EXPECT_EQ(platform::countCalls("kestrow", "setCursor", wait), 2);
    EXPECT_EQ(platform::countCalls("kestrow", "setCursor", arrow), 2);
}

TEST(StateCommands, OnlyTheDefaultToolIsActivatedAgain) {
    // Declared before the fixture, so they are destroyed after it and outlive the app's pointers
    // to them.
    PlainStateTool standard, other, third;
    EditFixture f(2);
    f.app.setDefaultTool(&standard);
    struct Case {
        PTool* atExecution;
        PTool* afterRedo;
    } cases[] = {{&standard, &standard}, {&other, &third}};
    // The third tool is current when redo starts. Executed under the default tool, the command
    // brings that one back; executed under another, it leaves the third in place.
    for (const Case& c : cases) {
        PTool* t = c.atExecution;
        f.app.setCurrentTool(t);
        f.run(new SelectingCmd(f, 0));
        EXPECT_EQ(f.app.getCurrentTool(), c.atExecution);
        t = &third;
        f.app.setCurrentTool(t);
        f.log().undo();
        f.log().execute();
        EXPECT_EQ(f.app.getCurrentTool(), c.afterRedo);
    }
    // Leaves the app without pointers to this test's local tools.
    PTool* none = nullptr;
    f.app.setCurrentTool(none);
    f.app.setDefaultTool(nullptr);
}

TEST(StateCommands, ResetSelectionSelectsTheSavedSegmentsInReverse) {
    EditFixture f(4);
    PSelection saved;
    for (int i : {0, 1, 2}) saved.add(f.seg(i));
    f.run(new ResetSelectionCmd(f.w, saved, 1));
    // Added as 0, 1, 2 and selected from the last to the first, so s2 leads and is also the
    // navigator's segment.
    EXPECT_EQ(f.selected(), "s2 s1 s0");
    EXPECT_EQ(f.w->getNavigatorSegment(), f.seg(2));
    // One message for the whole selection, not one per segment.
    EXPECT_EQ(f.heard.of(editcmds::kSelectionChanged), std::vector<std::string>{"s2 s1 s0"});
    f.log().undo();
    EXPECT_EQ(f.selected(), "s2 s1 s0");
}

TEST(StateCommands, TheStitchSnapshotPutsTheCurrentStitchBack) {
    EditFixture f(3);
    struct MoveCurrent : PPchStateCmd {
        MoveCurrent(IDesignWin* w, PchWin* p) : PPchStateCmd(w), pch(p) {}
        int canUndo() override { return 1; }
        int canPreserveStcEdits() override { return 1; }
        int canLog() override { return 1; }
        int doExecute() override {
            pch->setCurrentStitch(4);
            return 1;
        }
        // Leaves the stitch alone, so the return to 4 on undo below is the base class's doing.
        int doUndo() override { return 1; }
        PchWin* pch;
    };
    f.w->setCurrentStitch(1);
    f.run(new MoveCurrent(f.w, f.w));
    EXPECT_EQ(f.w->getCurrentStitch(), 4);
    // Moved off 4 so that undo has something to put back: it returns to 4, where the execution
    // ended, not to the 1 it began with.
    f.w->setCurrentStitch(2);
    f.log().undo();
    EXPECT_EQ(f.w->getCurrentStitch(), 4);
    f.w->setCurrentStitch(0);
    f.log().execute();
    EXPECT_EQ(f.w->getCurrentStitch(), 4);
}

}  // namespace
