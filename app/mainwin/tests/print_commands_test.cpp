// Print and Print Setup from the main window: one print dialog record made
// at set-up serves both, so the printer chosen in Print Setup is the one
// Print starts from.
#include "kestrow/PControl.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/UnifiedWindow.h"
#include "printing/PPrintDialog.h"
#include "printing/Preview.h"
#include "testing/app/StartedMainApp.h"
#include "win32/automation.h"
#include "win32/printdialog.h"
#include <gtest/gtest.h>

namespace automation = platform::automation;

TEST(MainPrintCommands, PrintSetupAndPrintShareTheMainWindowsRecord) {
    apptest::StartedMainApp s;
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
}

// Print Preview covers the main window with the active design's worksheet
// and its Close gives the menu, the bars and the design window back.
TEST(MainPrintCommands, PrintPreviewCoversTheWindowAndCloseGivesItBack) {
    apptest::StartedMainApp s;
    MainWindow* main = s.app.getMainFrame();
    main->show();
    PEvent preview(main, WM_COMMAND, 108, 0);
    // Without a design window there is nothing to preview.
    EXPECT_EQ(main->processEvent(preview), 1);
    EXPECT_EQ(main->getPrintPreview(), nullptr);

    auto* w = new UnifiedWindow(main, PString("rose"));
    s.app.makeWindow(w);
    w->show();
    main->activateChild(w);
    HMENU menu = GetMenu(main->getHWND());
    ASSERT_NE(menu, nullptr);
    const int topOffset = main->getTOffset();
    EXPECT_EQ(main->processEvent(preview), 1);
    Preview* p = main->getPrintPreview();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->isVisible(), 1);
    EXPECT_EQ(GetMenu(main->getHWND()), nullptr);
    EXPECT_EQ(w->isVisible(), 0);
    EXPECT_GE(p->getPageCount(), 1);
    p->getButton(Preview::kClose)->click();
    EXPECT_EQ(GetMenu(main->getHWND()), menu);
    EXPECT_EQ(w->isVisible(), 1);
    EXPECT_EQ(main->getTOffset(), topOffset);
    // A second preview replaces the closed one.
    EXPECT_EQ(main->processEvent(preview), 1);
    EXPECT_NE(main->getPrintPreview(), nullptr);
    EXPECT_EQ(main->getPrintPreview()->isVisible(), 1);
    // The program ends with it open.
}
