// Automatic sequencing reached as the running program reaches it: the group
// menu's "Sequence..." and the main menu's "Auto Se&quence" on the bundled
// "shapes.tvx" with its three segments selected open "Auto Sequence"; OK
// with "Minimize &jump" reorders the design from the hoop's centre outwards
// as one step that undo takes back; Cancel changes nothing.
#include "corvane/PCommandLog.h"
#include "dialogs/AutoSequenceDlg.h"
#include "fosmere/PSelection.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/StartedMainApp.h"
#include "testing/platform/TestPaths.h"
#include "win32/automation.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace automation = platform::automation;

namespace {

constexpr int kCmdSequence = 32773;

std::string seqRoadOrder(UnifiedWindow* w) {
    std::string r;
    for (int i = 0; i < w->getDesign()->numSegs(); ++i)
        r += (i ? ", " : "") + std::string(w->getDesign()->segment(i)->getName().str());
    return r;
}

TEST(AutoSequenceRoad, GroupAndMainMenuOpenTheOptionsAndOkReordersAsOneUndoableStep) {
    for (const bool fromMainMenu : {false, true}) {
        SCOPED_TRACE(fromMainMenu ? "main menu" : "group menu");
        apptest::StartedMainApp started;
        MainWindow* main = started.app.getMainFrame();
        main->show(SW_SHOW);
        UnifiedWindow* w = main->openFileWithOwnFormat(
            PString((std::filesystem::path(BRIND_SAMPLES_DIR) / "designs" / "shapes.tvx").string()), 0, 1);
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(seqRoadOrder(w), "Run, Satin column, Fill");
        PList<GenericSegment*> all;
        for (int i = 0; i < 3; ++i) all.add(w->getDesign()->segment(i));
        w->setSelection(new PSelection(all), 1);
        const auto send = [&] {
            SendMessage(fromMainMenu ? main->getHWND() : w->getHWND(), WM_COMMAND, kCmdSequence, 0);
            automation::pumpMessages();
        };

        automation::expectDialog("#30200", [](automation::ModalDialog& d) { d.click(IDCANCEL); });
        send();
        EXPECT_EQ(seqRoadOrder(w), "Run, Satin column, Fill") << "Cancel changes nothing";

        automation::expectDialog("#30200", [](automation::ModalDialog& d) {
            d.click(AutoSequenceDlg::IDC_MIN_JUMP);
            d.click(IDOK);
        });
        send();
        EXPECT_EQ(seqRoadOrder(w), "Satin column, Run, Fill");
        w->getCommandLog()->undo();
        EXPECT_EQ(seqRoadOrder(w), "Run, Satin column, Fill");
        EXPECT_TRUE(automation::unusedDialogScripts().empty());
    }
}

}  // namespace
