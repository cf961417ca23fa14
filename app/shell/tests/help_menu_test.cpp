// The Help menu and View > Grid > Settings... as the main window's commands:
// each help document opens in the desktop's viewer (the recording launcher
// here) or is named as missing, the support pages open in the browser,
// About shows the About box, F1 is Contents, and the grid command opens the
// design window's grid dialog.
#include "core/platform.h"
#include "designwin/DesignWin.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/UnifiedWindow.h"
#include "shell/HelpLaunchers.h"
#include "testing/app/StartedMainApp.h"
#include "testing/platform/TestPaths.h"
#include "win32/automation.h"
#include "win32/files.h"
#include "win32/menu.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace automation = platform::automation;

namespace {

class HelpMenu : public ::testing::Test {
protected:
    MainWindow* main() { return started.app.getMainFrame(); }
    std::string folder() { return getHelpPath(main()).str(); }
    // Makes the document in the help folder.
    void install(const std::string& name) {
        const std::string dir = platform::files::hostPath(folder());
        std::filesystem::create_directories(dir);
        std::ofstream(dir + "/" + name) << "help";
    }
    void command(int id) { SendMessage(main()->getHWND(), WM_COMMAND, static_cast<WPARAM>(id), 0); }
    // The last document or address the launcher was asked to open.
    static std::string opened() {
        auto& log = platform::callLog();
        for (auto it = log.rbegin(); it != log.rend(); ++it)
            if (it->op == "ShellExecute") return it->args;
        return "";
    }
    apptest::StartedMainApp started;
};

TEST_F(HelpMenu, EachHelpDocumentOpensInTheDesktopsViewer) {
    for (const char* name : {"Brindlemar.chm", "Fill Help.chm", "Font Help.chm"}) install(name);
    struct Case {
        int id;
        const char* document;
    } cases[] = {{278, "Brindlemar.chm"},
                 {279, "Brindlemar.chm"},
                 {280, "Brindlemar.chm"},
                 {282, "Fill Help.chm"},
                 {283, "Font Help.chm"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        platform::callLog().clear();
        command(c.id);
        EXPECT_EQ(opened(), std::string("|") + c.document + "||" + folder() + "|1");
    }
}

TEST_F(HelpMenu, AMissingDocumentIsNamedAndNothingOpens) {
    struct Case {
        int id;
        const char* document;
    } cases[] = {{278, "Brindlemar.chm"}, {282, "Fill Help.chm"}, {283, "Font Help.chm"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        automation::expectMessageBox("", IDOK);
        command(c.id);
        ASSERT_FALSE(automation::shownMessageBoxes().empty());
        // The document is named as this system writes its path.
        const std::string named =
            (std::filesystem::path(platform::files::hostPath(folder())).lexically_normal() / c.document).string();
        EXPECT_EQ(automation::shownMessageBoxes().back().text,
                  named + " File not found.\nPlease check the drive and filename.");
    }
    EXPECT_EQ(platform::countCalls("win32", "ShellExecute"), 0);
}

TEST_F(HelpMenu, F1IsContents) {
    install("Brindlemar.chm");
    platform::callLog().clear();
    PostMessage(main()->getHWND(), WM_KEYDOWN, VK_F1, 1);
    int code = 0;
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE) && main()->eventLoopStep(code)) {
    }
    EXPECT_EQ(opened(), "|Brindlemar.chm||" + folder() + "|1");
}

TEST_F(HelpMenu, TheSupportItemsOpenTheirSitesInTheBrowser) {
    for (int id : {284, 458}) {
        platform::callLog().clear();
        command(id);
        const std::string asked = opened();
        EXPECT_EQ(asked.rfind("open|https://", 0), 0u) << id << ": " << asked;
    }
}

TEST_F(HelpMenu, AboutShowsTheAboutBox) {
    std::string caption;
    automation::expectDialog("AboutDialog", [&](automation::ModalDialog& d) {
        caption = d.caption();
        d.end(IDOK);
    });
    command(288);
    EXPECT_EQ(caption, "Tavik Brindlemar");
}

TEST_F(HelpMenu, GridSettingsOpensTheGridDialogOfTheActiveWindowAndTheSnapItemFollowsIt) {
    UnifiedWindow* w = main()->openFileWithOwnFormat(
        PString((std::filesystem::path(BRIND_SAMPLES_DIR) / "designs" / "shapes.tvx").string()), 0, 1);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->isSnapOn(), 0);
    automation::expectDialog("PGridSet", [&](automation::ModalDialog& d) {
        // Snap on, then OK.
        w->setSnapOn(1, 0);
        d.end(IDOK);
    });
    command(201);
    EXPECT_TRUE(GetMenuState(GetMenu(main()->getHWND()), 200, MF_BYCOMMAND) & MF_CHECKED);
}

}  // namespace
