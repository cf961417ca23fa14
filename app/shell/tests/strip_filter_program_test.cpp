// The outline strip's filter button in the started program opens the Filters
// dialog over the design window: the run's stitch type moved to the hidden
// ones and OK hide the run (the button answers 1); Cancel hides nothing.
#include "fosmere/PDesign.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/DozRibbon.h"
#include "outlinewin/FilterDialog.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/StartedMainApp.h"
#include "win32/automation.h"
#include "win32/listbox.h"
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
namespace automation = platform::automation;

namespace {

// Runs one started program through two rounds on the same open design, Cancel and then OK. Each
// round queues a script for the dialog, presses the button, and compares its answer and the hidden
// segments with what that round expects.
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
    // Asks the filter map afresh at each call and gives segment indexes, so {0} means that only
    // the first of the three segments is hidden.
    auto hidden = [&] {
        std::vector<int> out;
        for (int i = 0; i < d.numSegs(); ++i)
            if (d.getFilterMap().isHidden(d.segment(i))) out.push_back(i);
        return out;
    };
    // Cancel goes first because the design is shared: a run hidden by OK would still be hidden in
    // a later Cancel round.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        automation::expectDialog("FilterDlg", [&](automation::ModalDialog& dlg) {
            const HWND list = dlg.item(FilterDialog::kShowTypes);
            // Starting at -1 searches the whole list; a missing entry gives LB_ERR, which is
            // negative.
            const LRESULT run =
                SendMessage(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("Run"));
            ASSERT_GE(run, 0);
            SendMessage(list, LB_SETSEL, TRUE, run);
            dlg.click(FilterDialog::kTypesToHide);
            dlg.click(ok ? IDOK : IDCANCEL);
        });
        EXPECT_EQ(button->handleValidClick(), ok ? 1 : 0);
        // Without this check the Cancel round could pass with no dialog shown, since it expects 0
        // and nothing hidden.
        EXPECT_TRUE(automation::unusedDialogScripts().empty()) << "the dialog opened";
        EXPECT_EQ(hidden(), ok ? std::vector<int>{0} : std::vector<int>{});
    }
}

}  // namespace
