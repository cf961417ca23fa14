// Print and Print Setup from the main window: one print dialog record made
// at set-up serves both, so the printer chosen in Print Setup is the one
// Print starts from; neither reaches the family or File handlers.
#include "mainwin/MainSeams.h"
#include "mainwin/MainWindow.h"
#include "printing/PPrintDialog.h"
#include "testing/app/StartedMainApp.h"
#include "win32/automation.h"
#include "win32/printdialog.h"
#include <gtest/gtest.h>

namespace automation = platform::automation;

TEST(MainPrintCommands, PrintSetupAndPrintShareTheMainWindowsRecord) {
    apptest::StartedMainApp s;
    int elsewhere = 0;
    mainSeams().familyCommand = [&](MainWindow&, PEvent&) { return ++elsewhere, 1; };
    mainSeams().fileCommand = [&](MainWindow&, int) { ++elsewhere; };
    MainWindow* main = s.app.getMainFrame();
    PrintDialogWithSettings* record = main->getPrintDialog();
    ASSERT_TRUE(record);
    automation::Printer landscape;
    landscape.output = "unused.pdf";
    landscape.landscape = 1;
    automation::expectPrintDialog(landscape);
    PEvent setup(main, WM_COMMAND, 110, 0);
    EXPECT_EQ(main->processEvent(setup), 1);
    ASSERT_EQ(automation::shownPrintDialogs().size(), 1u);
    EXPECT_TRUE(automation::shownPrintDialogs()[0].flags & PD_PRINTSETUP);
    EXPECT_TRUE(automation::shownPrintDialogs()[0].flags & PD_ENABLESETUPHOOK);
    EXPECT_EQ(main->getPrintDialog(), record);
    ASSERT_TRUE(record->record().hDevMode);
    EXPECT_EQ(static_cast<automation::Printer*>(record->record().hDevMode)->landscape, 1);
    // Print without a design window prints nothing and asks nothing.
    PEvent print(main, WM_COMMAND, 109, 0);
    EXPECT_EQ(main->processEvent(print), 1);
    EXPECT_EQ(automation::shownPrintDialogs().size(), 1u);
    EXPECT_EQ(elsewhere, 0);
}
