// The outline strip of a design window in the started program: its filter
// button opens the Filters dialog over the window (the run's stitch type
// moved to the hidden ones and OK hide the run, the button answers 1; Cancel
// hides nothing), and its display toggles check and uncheck their items of
// the main window's View menu as they go on and off.
#include "fosmere/PDesign.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/DozRibbon.h"
#include "outlinewin/FilterDialog.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/StartedMainApp.h"
#include "testing/corvane/Input.h"
#include "testing/platform/TestPaths.h"
#include "win32/automation.h"
#include "win32/listbox.h"
#include "win32/menu.h"
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
namespace automation = platform::automation;

namespace {

TEST(ProgramStripFilter, TheFilterButtonOpensTheFiltersDialogWhoseOkHidesTheChosenStitchType) {
    apptest::StartedMainApp s;
    const fs::path design = s.folder.root() / "shapes.tvx";
    fs::copy_file(fs::path(BRIND_SAMPLES_DIR) / "designs" / "shapes.tvx", design);
    UnifiedWindow* w = s.app.getMainFrame()->openFileWithOwnFormat(design.c_str(), 0, 1);
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->getDozRibbon(), nullptr);
    DozFilterButton* button = w->getDozRibbon()->getDozFilterButton();
    ASSERT_NE(button, nullptr);
    PDesign& d = *w->getDesign();
    ASSERT_EQ(d.numSegs(), 3);
    auto hidden = [&] {
        std::vector<int> out;
        for (int i = 0; i < d.numSegs(); ++i)
            if (d.getFilterMap().isHidden(d.segment(i))) out.push_back(i);
        return out;
    };
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        automation::expectDialog("FilterDlg", [&](automation::ModalDialog& dlg) {
            const HWND list = dlg.item(FilterDialog::kShowTypes);
            const LRESULT run =
                SendMessage(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("Run"));
            ASSERT_GE(run, 0);
            SendMessage(list, LB_SETSEL, TRUE, run);
            dlg.click(FilterDialog::kTypesToHide);
            dlg.click(ok ? IDOK : IDCANCEL);
        });
        EXPECT_EQ(button->handleValidClick(), ok ? 1 : 0);
        EXPECT_TRUE(automation::unusedDialogScripts().empty()) << "the dialog opened";
        EXPECT_EQ(hidden(), ok ? std::vector<int>{0} : std::vector<int>{});
    }
}

TEST(ProgramStripToggles, TheOutlineTogglesCheckTheirViewMenuItemsAsTheyGoOnAndOff) {
    apptest::StartedMainApp s;
    const fs::path design = s.folder.root() / "shapes.tvx";
    fs::copy_file(fs::path(BRIND_SAMPLES_DIR) / "designs" / "shapes.tvx", design);
    UnifiedWindow* w = s.app.getMainFrame()->openFileWithOwnFormat(design.c_str(), 0, 1);
    ASSERT_NE(w, nullptr);
    DozRibbon* strip = w->getDozRibbon();
    ASSERT_NE(strip, nullptr);
    HMENU menu = GetMenu(s.app.getMainFrame()->getHWND());
    ASSERT_NE(menu, nullptr);
    struct Case {
        PCButton* toggle;
        int item;
        int (DozWin::*flag)() const;
    };
    const Case cases[] = {{strip->getShowBeadsCheck(), 182, &DozWin::isShowBeadsOn},
                          {strip->getShowStitchCheck(), 185, &DozWin::isShowStitchesOn},
                          {strip->getShowOutlinesCheck(), 183, &DozWin::isShowOutlinesOn},
                          {strip->getShowRepeatsCheck(), 449, &DozWin::isShowDesignRepeatsOn},
                          {strip->getShowSEITLaserBoxesCheck(), 188, &DozWin::isShowSEITLaserBoxesOn}};
    auto checked = [&](int item) {
        return (GetMenuState(menu, static_cast<UINT>(item), MF_BYCOMMAND) & MF_CHECKED) != 0;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        ASSERT_NE(c.toggle, nullptr);
        // Two clicks: the flag and the menu's check mark turn and turn back.
        const bool before = (w->*c.flag)() != 0;
        for (const bool on : {!before, before}) {
            testinput::click(c.toggle);
            ASSERT_EQ((w->*c.flag)() != 0, on);
            EXPECT_EQ(checked(c.item), on);
        }
    }
}

}  // namespace
