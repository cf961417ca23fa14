// The design window the condensed export converts in: never shown and never
// the active design window, while the one the person works in stays active;
// discarded without a question, it is gone from the main window's children.
#include "mainwin/MainWindow.h"
#include "outlinewin/DozWin.h"
#include "testing/app/StartedMainApp.h"
#include "win32/automation.h"
#include <gtest/gtest.h>

TEST(HiddenDesignWindow, IsNeverShownNorActiveAndGoesWithoutAQuestion) {
    apptest::StartedMainApp s;
    MainWindow* main = s.app.getMainFrame();
    DozWin* working = main->newDesignWindow(PString("Working"));
    ASSERT_NE(working, nullptr);
    DozWin* hidden = main->newHiddenDesignWindow(PString("*cnd*"));
    ASSERT_NE(hidden, nullptr);
    const HWND handle = hidden->getHWND();
    ASSERT_TRUE(IsWindow(handle));
    EXPECT_FALSE(IsWindowVisible(handle));
    EXPECT_EQ(main->getActiveDesignWin(), working);
    platform::automation::pumpMessages();
    EXPECT_FALSE(IsWindowVisible(handle));
    // Its outlines were only a step of an export: nothing asks to keep them.
    main->discardHiddenDesignWindow(hidden);
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_EQ(main->getActiveDesignWin(), working);
}
