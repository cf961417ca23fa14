// The recorded-call log is a test seam: the running program, given many
// commands through its own loop, keeps nothing in it while nobody records.
#include "corvane/PDockableToolBar.h"
#include "corvane/PTool.h"
#include "corvane/PToolBar.h"
#include "designwin/PTask.h"
#include "kestrow/PCButton.h"
#include "mainwin/MainWindow.h"
#include "testing/app/StartedMainApp.h"
#include "testing/corvane/FakeDesignWin.h"
#include "testing/corvane/Input.h"
#include "testing/corvane/TestCommand.h"
#include "testing/platform/Recording.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// Keeps the idle hook turning: a task that never finishes.
class Busy : public PTask {
public:
    explicit Busy(int* calls) : calls_(calls) {}
    int step(int) override {
        ++*calls_;
        return 0;
    }
    void stop() override { done_ = 1; }
    int isIncomplete() override { return 1; }

private:
    int* calls_;
};

// A drawing tool that stays current: each click in the design is a command.
class Stamp : public PTool {
public:
    Stamp() { setNextTool(this); }
    int processEvent(PEvent& e, int& done) override {
        done = e.getMessage() == WM_LBUTTONUP ? 1 : 0;
        return 1;
    }
    PCommand* makeCommand(PEvent& e) override { return new TestCommand(e.getWindow(), &made); }
    long made = 0;
};

// The program started, a design open in its main window, and a user at work.
struct CalllogSession {
    apptest::StartedMainApp s;
    FakeDesignWin* design = new FakeDesignWin(s.app.getMainFrame());
    Stamp stamp;
    int idleCalls = 0;

    CalllogSession() {
        s.app.addPendingObject(new Busy(&idleCalls));
        s.app.makeWindow(design);
        design->show();
        s.app.getMainFrame()->activateChild(design);
    }
    ~CalllogSession() {
        PTool* none = nullptr;
        s.app.setCurrentTool(none);
    }

    // What the program's loop does until nothing waits, then one idle step.
    void loop() {
        MainWindow* main = s.app.getMainFrame();
        int code = 0;
        MSG m;
        while (PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE) && main->eventLoopStep(code)) {
        }
        main->eventLoopStep(code);
    }
    void press(PWindowObject* w, int x, int y) {
        PostMessage(w->getHWND(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        PostMessage(w->getHWND(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        loop();
    }

    // Every button of every tool bar pointed at and pressed (the File bar's
    // only pointed at: its commands open the file, print and help windows a
    // person answers), clicks in the design, a key and a repaint of the main
    // window, 'rounds' times.
    void work(int rounds) {
        MainWindow* main = s.app.getMainFrame();
        for (int r = 0; r < rounds; ++r) {
            for (PDockableToolBar* bar : s.app.getToolBars())
                for (int i = 0; bar->getToolBar() && i < bar->getToolBar()->numTools(); ++i) {
                    PCButton* button = bar->getToolBar()->getButtonAtIndex(i);
                    testinput::hover(button, 2, 2);
                    if (std::string(bar->getClassName()) != "FileToolBar") press(button, 3, 3);
                }
            PTool* tool = &stamp;
            s.app.setCurrentTool(tool);
            for (int i = 0; i < 5; ++i) press(design->canvas(), 10 + i, 10);
            testinput::hover(main, 40, 40);
            PostMessage(main->getHWND(), WM_KEYDOWN, VK_ESCAPE, 0);
            PostMessage(main->getHWND(), WM_KEYUP, VK_ESCAPE, 0);
            InvalidateRect(main->getHWND(), nullptr, TRUE);
            loop();
        }
    }
};

TEST(CallLog, TheRunningProgramKeepsNothingInItOverManyCommands) {
    ScopedRecording off(false);
    {
        CalllogSession session;
        session.work(10);
        EXPECT_EQ(session.stamp.made, 50);
        EXPECT_GT(session.idleCalls, 300);
    }
    EXPECT_TRUE(platform::callLog().empty())
        << platform::callLog().size() << " calls kept, the first " << platform::callLog().front().op;
}

TEST(CallLog, TheSameWorkIsRecordedWhileATestRecords) {
    CalllogSession session;
    session.work(1);
    // Cursor changes, repaints and status texts: what the program would
    // otherwise have kept.
    EXPECT_EQ(platform::countCalls("kestrow", "waitCursor"), 10);
    EXPECT_GT(platform::countCalls("kestrow", "repaint"), 0);
    EXPECT_GT(platform::countCalls("ostrane", "statusln"), 0);
}

}  // namespace
