// Checking, creating and owning window objects, exit, and the start-up run.
#include "testing/app/StartedApp.h"
#include <gtest/gtest.h>

using namespace apptest;

namespace {

// Exercises the application base with RecordingWindow objects: checking a window object, creating
// its system window, asking it before exit, deleting the main window, and the start-up run. Each
// test builds an application of its own, and a flag set by the window's destructor shows when the
// object was deleted. The recorded error outlives a single window, so the table tests clear it
// before each row; -1 means none.
TEST(AppWindows, CheckAndMakeWindowCases) {
    StartedBaseApp app;
    struct Case {
        const char* what;
        int error;      // -1: none
        bool child;     // a child without a parent window cannot be created
        bool answered;  // the window comes back
        bool deleted;   // the application deleted the object
        int reported;   // the application's error afterwards
    };
    const Case cases[] = {
        {"a sound window", -1, false, true, false, -1},
        {"a window in error 2", 2, false, false, true, 2},
        {"a window in error 0", 0, false, false, true, 0},
        {"a window that cannot be created", -1, true, false, false, -1},
    };
    for (const auto& c : cases) {
        PError::clearReportedError();
        bool deleted = false;
        auto* w = new RecordingWindow(&app, &deleted);
        // 0 is a real error code and -1 the mark for none, so the test must be >= 0; a plain truth
        // test would skip the third row.
        if (c.error >= 0) w->setError(c.error);
        if (c.child) w->setStyle(WS_CHILD);
        PWindowObject* made = app.makeWindow(w);
        EXPECT_EQ(made != nullptr, c.answered) << c.what;
        EXPECT_EQ(deleted, c.deleted) << c.what;
        EXPECT_EQ(PError::getReportedError(), c.reported) << c.what;
        if (made) {
            EXPECT_TRUE(IsWindow(w->getHWND())) << c.what;
        }
        // The flag also guards against deleting twice: rows two and three were already freed
        // inside makeWindow.
        if (!deleted) delete w;  // a failed window object is left to the caller
    }
    EXPECT_EQ(app.makeWindow(nullptr), nullptr);
    EXPECT_EQ(app.checkWindow(nullptr), nullptr);
}

TEST(AppWindows, CheckWindowLeavesASoundWindowAlone) {
    StartedBaseApp app;
    RecordingWindow w(&app);
    EXPECT_EQ(app.checkWindow(&w), &w);
    EXPECT_EQ(w.getHWND(), nullptr);  // checked, not created
    EXPECT_EQ(PError::getReportedError(), -1);
}

TEST(AppWindows, ExitAsksTheMainWindow) {
    StartedBaseApp app;
    // Without a main window there is nobody to refuse, so exit answers 1.
    EXPECT_EQ(app.exit(), 1);
    auto* w = new RecordingWindow(&app);
    app.setMainWindow(w);
    w->canClose_ = 0;
    EXPECT_EQ(app.exit(), 0);
    w->canClose_ = 1;
    EXPECT_EQ(app.exit(), 1);
}

TEST(AppWindows, TheApplicationDeletesItsMainWindow) {
    // Declared outside the block because the window's destructor writes to it while the
    // application goes down.
    bool deleted = false;
    {
        StartedBaseApp app;
        auto* w = new RecordingWindow(&app, &deleted);
        ASSERT_EQ(app.makeWindow(w), w);
        app.setMainWindow(w);
    }
    EXPECT_TRUE(deleted);
}

// An application whose program level makes the main window (or not), or
// records a start-up error first.
class StartingApp : public StartedBaseApp {
public:
    void initApplication() override {
        ++initApplications;
        if (errorAtStart >= 0) reportError(errorAtStart);
    }
    void initInstance() override {
        ++initInstances;
        // The window is handed over without being created; run has to do that, as the IsWindow
        // check shows.
        if (makeMainWindow) setMainWindow(new RecordingWindow(this));
    }
    int initApplications = 0;
    int initInstances = 0;
    int errorAtStart = -1;
    bool makeMainWindow = true;
};

TEST(AppWindows, RunCreatesAndShowsTheMainWindowThenLoops) {
    StartingApp app;
    app.setShowCommand(SW_SHOW);
    // The quit message waits in the thread's queue until run starts to fetch messages.
    PostQuitMessage(0);  // the loop ends at once
    app.run();
    EXPECT_EQ(app.initApplications, 1);
    EXPECT_EQ(app.initInstances, 1);
    ASSERT_NE(app.getMainWindow(), nullptr);
    EXPECT_TRUE(IsWindow(app.getMainWindow()->getHWND()));
    EXPECT_EQ(app.getMainWindow()->isVisible(), 1);
    EXPECT_EQ(PError::getReportedError(), -1);
}

TEST(AppWindows, RunStopsAtARecordedError) {
    struct Case {
        const char* what;
        int errorAtStart;
        bool mainWindow;
        int instances;
        int reported;
    };
    const Case cases[] = {
        {"another instance runs", 4, true, 0, 4},
        {"no main window", -1, false, 1, 0},
    };
    for (const auto& c : cases) {
        PError::clearReportedError();
        StartingApp app;
        app.errorAtStart = c.errorAtStart;
        app.makeMainWindow = c.mainWindow;
        app.run();  // no loop: it would wait for ever
        // Error 4 comes from initApplication and keeps initInstance from running; in the other row
        // initInstance runs once, and run records error 0 because it left no main window.
        EXPECT_EQ(app.initInstances, c.instances) << c.what;
        EXPECT_EQ(PError::getReportedError(), c.reported) << c.what;
    }
}

TEST(AppWindows, TheCursorPositionIsInScreenCoordinates) {
    StartedBaseApp app;
    SetCursorPos(120, 45);
    GPoint p = app.getCursorPosition();
    EXPECT_EQ(p.x, 120);
    EXPECT_EQ(p.y, 45);
}
}  // namespace
