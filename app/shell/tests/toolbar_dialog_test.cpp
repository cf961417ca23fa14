// Tools > Configuration > Toolbars... (421): the "Toolbars" dialog lists one
// checked item per tool bar, sorted by name; Cancel changes nothing; an
// unchecked docked bar hides and gives its room in the dock port back, and
// takes it again when checked; a floating bar's frame hides; and a hidden
// bar stays hidden when the program starts again.
#include "corvane/PDockableToolBar.h"
#include "kestrow/PDockFrame.h"
#include "mainwin/MainWindow.h"
#include "mainwin/ToolbarDlg.h"
#include "shell/MainApp.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include "win32/listbox.h"
#include "win32/windows.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace automation = platform::automation;

namespace {

// Starts the main window on a test folder, operates the dialog through a script and then reads the
// result from the bars and dock ports. runToolbars registers the script, sends the command and
// returns once the dialog has closed. A restart is played by destroying one RunningApp and
// building another on the same ProgramFolder, after the dock state was saved.
constexpr int kToolbarsCommand = 421;
constexpr int kSequinSlot = 7;

struct RunningApp {
    MainApp app;
    // The program path is set before the profile paths are refreshed and the application is
    // initialised. main() is used only after createWindow.
    explicit RunningApp(const ProgramFolder& folder) {
        app.setProgramFilePath(folder.program().string().c_str());
        app.setSplashEnabled(false);
        app.refreshProfilePaths();
        app.initApplication();
        app.createWindow();
        // Shown, so that its dock ports lay their bars out.
        ShowWindow(main()->getHWND(), SW_SHOW);
        main()->layoutDockPorts();
    }
    MainWindow* main() { return app.getMainFrame(); }
    PDockableToolBar* bar(int slot) { return main()->getToolBarAt(slot); }
};

// Positions in the result equal list box indexes, which setCheck relies on. LB_GETTEXT takes no
// buffer size, so names must fit in 256 bytes with their terminator. A failed count of -1 gives an
// empty result.
std::vector<std::pair<std::string, int>> toolbarDialogListed(automation::ModalDialog& d) {
    std::vector<std::pair<std::string, int>> items;
    HWND list = d.item(ToolbarDlg::kBarList);
    const int n = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        char text[256] = {};
        SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        items.emplace_back(text, static_cast<int>(SendMessage(list, LBX_GETCHECK, static_cast<WPARAM>(i), 0)));
    }
    return items;
}

// The name must match exactly; one that is not listed changes nothing and raises no failure here.
void setCheck(automation::ModalDialog& d, const std::string& name, int check) {
    HWND list = d.item(ToolbarDlg::kBarList);
    const auto items = toolbarDialogListed(d);
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].first == name) SendMessage(list, LBX_SETCHECK, static_cast<WPARAM>(i), check);
}

// The script has to be registered before the command is sent, because the modal dialog runs inside
// processEvent. It must end by clicking OK or Cancel, or the call does not come back.
void runToolbars(MainWindow* main, std::function<void(automation::ModalDialog&)> script) {
    bool shown = false;
    automation::expectDialog("#7029", [&](automation::ModalDialog& d) {
        shown = true;
        script(d);
    });
    PEvent e(main, WM_COMMAND, kToolbarsCommand, 0);
    main->processEvent(e);
    // Without this check, a command that opened no dialog would skip the script's expectations
    // unnoticed.
    EXPECT_TRUE(shown);
}

TEST(ToolbarDialog, ListsTheBarsSortedAndCancelChangesNothing) {
    ProgramFolder folder;
    RunningApp r(folder);
    const int topBefore = r.main()->getDockPort(1).getThickness();
    runToolbars(r.main(), [&](automation::ModalDialog& d) {
        EXPECT_EQ(d.caption(), "Toolbars");
        std::vector<std::string> names;
        for (const auto& [name, check] : toolbarDialogListed(d)) {
            names.push_back(name);
            EXPECT_EQ(check, 1) << name << " is shown";
        }
        EXPECT_EQ(names, (std::vector<std::string>{"Artwork", "Artwork Tools", "Auto Boring", "Chenille", "Command",
                                                   "Edit", "File", "Lettering", "Segment Edit", "Sequin",
                                                   "Settings Painter", "Stitch Edit", "Transformation", "View"}));
        d.click(ToolbarDlg::kUncheckAll);
        for (const auto& item : toolbarDialogListed(d)) EXPECT_EQ(item.second, 0) << item.first;
        d.click(ToolbarDlg::kCheckAll);
        for (const auto& item : toolbarDialogListed(d)) EXPECT_EQ(item.second, 1) << item.first;
        // Everything is unchecked again before Cancel, so if Cancel applied the list, all fourteen
        // bars would be hidden below.
        d.click(ToolbarDlg::kUncheckAll);
        d.click(IDCANCEL);
    });
    for (int slot = 0; slot < 14; ++slot) EXPECT_TRUE(ToolbarDlg::isBarShown(r.bar(slot))) << slot;
    EXPECT_EQ(r.main()->getDockPort(1).getThickness(), topBefore);
}

TEST(ToolbarDialog, AnUncheckedBarHidesAndGivesItsRoomBackAndStaysHiddenAfterARestart) {
    ProgramFolder folder;
    // Kept outside the block because the width is compared once more after the restart.
    int without = 0;
    {
        RunningApp r(folder);
        // The Sequin bar on the left side, beside the workspace bar; the
        // Artwork bar floating.
        PDockPort& left = r.main()->getDockPort(0);
        without = left.getSize().x;
        PDockableToolBar* sequin = r.bar(kSequinSlot);
        sequin->dockWindow(0, GPoint(0, 100));
        // The port's size is read only after this layout, which takes the newly docked bar in.
        r.main()->layoutDockPorts();
        const int width = left.getSize().x;
        // If the port had not grown, finding the old width again after hiding the bar would prove
        // nothing.
        ASSERT_GT(width, without);
        PDockableToolBar* artwork = r.bar(5);
        artwork->floatWindow(GPoint(300, 300));
        ASSERT_NE(artwork->getFloatingFrame(), nullptr);
        ASSERT_TRUE(artwork->getFloatingFrame()->isVisible());

        runToolbars(r.main(), [&](automation::ModalDialog& d) {
            setCheck(d, "Sequin", 0);
            setCheck(d, "Artwork", 0);
            d.click(IDOK);
        });
        EXPECT_FALSE(ToolbarDlg::isBarShown(sequin));
        EXPECT_EQ(left.getSize().x, without) << "the room goes back to the design windows";
        EXPECT_FALSE(artwork->getFloatingFrame()->isVisible());
        EXPECT_TRUE(ToolbarDlg::isBarShown(r.bar(0))) << "the other bars stay";

        // Opening the dialog again shows that it reads the bars' present state: two unchecked, the
        // others checked. Only Sequin is checked now, so Artwork stays hidden up to the restart.
        runToolbars(r.main(), [&](automation::ModalDialog& d) {
            for (const auto& [name, check] : toolbarDialogListed(d))
                EXPECT_EQ(check, name == "Sequin" || name == "Artwork" ? 0 : 1) << name;
            setCheck(d, "Sequin", 1);
            d.click(IDOK);
        });
        EXPECT_TRUE(ToolbarDlg::isBarShown(sequin));
        EXPECT_EQ(left.getSize().x, width) << "the port grows by the bar again";

        // Sequin is hidden a second time, so that both bars are hidden when the state is saved.
        runToolbars(r.main(), [&](automation::ModalDialog& d) {
            setCheck(d, "Sequin", 0);
            d.click(IDOK);
        });
        // Must come before the block ends, since the application is destroyed there.
        r.main()->saveDockState();
    }
    // The next start: the bars the user hid stay hidden.
    RunningApp again(folder);
    EXPECT_FALSE(ToolbarDlg::isBarShown(again.bar(kSequinSlot)));
    EXPECT_FALSE(ToolbarDlg::isBarShown(again.bar(5)));
    // Hiding does not undock: the bar still belongs to its port but takes no width there.
    EXPECT_TRUE(again.bar(kSequinSlot)->isDocked()) << "hidden where it was";
    EXPECT_EQ(again.main()->getDockPort(0).getSize().x, without);
    EXPECT_TRUE(ToolbarDlg::isBarShown(again.bar(0)));
}

}  // namespace
