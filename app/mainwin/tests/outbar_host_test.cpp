// The workspace bar host in the started program: the folders of a first
// start, the arrangement kept over a restart, the reconcile with the commands
// offered now, a change of language, sizes read from the state profile, and
// which commands may run in which window.
#include "hestor/PProfile.h"
#include "kestrow/PStringResManager.h"
#include "mainwin/MainWindow.h"
#include "mainwin/POutlookDockBar.h"
#include "outlinewin/QLNToolBar.h"
#include "shell/MainApp.h"
#include "testing/platform/Golden.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include "win32/controls.h"
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Program {
    ProgramFolder folder;
    std::optional<MainApp> app;
    explicit Program(const std::string& state = {}) {
        fs::create_directories(folder.data());
        if (!state.empty()) std::ofstream(folder.data() / "qrdstate.ini", std::ios::binary) << state;
        start();
    }
    void start() {
        app.emplace();
        app->setProgramFilePath(folder.program().string().c_str());
        app->setSplashEnabled(false);
        app->refreshProfilePaths();
        app->initApplication();
        app->createWindow();
    }
    // As at a normal close: the layout is saved; then the program starts again.
    void restart() {
        main()->saveDockState();
        app.reset();
        start();
    }
    MainWindow* main() { return app->getMainFrame(); }
    POutlookDockBar& host() { return *main()->getWorkspaceBar(); }
    COutBarCtrl& bar() { return host().getBar(); }
    std::vector<std::string> folderNames() {
        std::vector<std::string> out;
        for (int i = 0; i < bar().FolderCount(); ++i) out.push_back(bar().FolderName(i).GetString());
        return out;
    }
};

std::string outbarHostText(int id) { return getStringResManager()->get(id).str(); }

// A tool bar that offers every command of its resource, named as a menu
// names it ("&Command 104...\tCtrl+4"); the ids listed in `hidden` are not
// offered now.
class OfferingBar : public QLNToolBar {
public:
    explicit OfferingBar(PWindow* parent) : QLNToolBar(parent, "bar", 0, 0, 0, 16, 15) {}
    PTool* makeTool(int, PString&) override { return nullptr; }
    void updateForWindow(IDesignWin*) override {}
    int getCommandText(int id, CString& out) override {
        out = CString("&Command " + std::to_string(id) + "...\tCtrl+4");
        return 1;
    }
    int hasCommand(int id) override { return hidden.count(id) ? 0 : 1; }
    std::set<int> hidden;
};

// The host of the started program rebuilt over bars that offer every
// command, in every slot.
struct Offered : Program {
    // Child window objects of the main window, which deletes them.
    std::vector<OfferingBar*> bars;
    Offered() {
        for (int i = 0; i < 14; ++i) bars.push_back(new OfferingBar(main()));
        host().setToolBarSource([this](int slot) -> QLNToolBar* { return bars[static_cast<size_t>(slot)]; });
        host().buildCategories();
        host().computeAvailability();
        host().buildDefaultFolders(0);
    }
    ~Offered() { app.reset(); }
};

TEST(OutBarHost, FirstStartGivesOneFolderPerToolBarInTableOrder) {
    Offered p;
    std::vector<std::string> expected;
    for (int r = 0; r < 14; ++r)
        if (r != kArtToolsRow) expected.push_back(outbarHostText(kOutbarCategoryRows[r].nameString));
    EXPECT_EQ(p.folderNames(), expected);
    EXPECT_EQ(p.bar().currentFolder, 0);
    EXPECT_TRUE(p.bar().isSmallIcons());
    // The Art Tools bar's commands sit in "Artwork", after its own.
    const int art = p.bar().FolderIndexByName(outbarHostText(32778).c_str());
    ASSERT_GE(art, 0);
    EXPECT_EQ(p.bar().ButtonData(art, 0), 339);
    EXPECT_EQ(p.bar().ButtonData(art, 10), 1021);
    // Names are the commands' texts without "&", what follows a tab, or
    // trailing full stops; pictures follow the commands in order.
    EXPECT_EQ(std::string(p.bar().folderAt(0)->itemAt(1)->name.GetString()), "Command 102");
    EXPECT_EQ(p.bar().ButtonImage(0, 1), 1);
    EXPECT_EQ(p.bar().ButtonImage(1, 0), 11);
}

TEST(OutBarHost, TheProgramsOwnBarsGiveAFolderEachWhenTheyOfferCommands) {
    Program real;
    ASSERT_NE(real.main()->getWorkspaceBar(), nullptr);
    const auto& categories = real.host().getCategories();
    std::vector<std::string> expected;
    for (const auto& c : categories)
        if (!c->commands.empty()) expected.push_back(c->name.GetString());
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(real.folderNames(), expected);
}

TEST(OutBarHost, TheArrangementComesBackAfterARestart) {
    Program p;
    COutBarCtrl& bar = p.bar();
    const int mine = bar.AppendFolder("Mine", CFolder::kUserFolder);
    bar.InsertButton(mine, -1, "Open it", 0, 104);
    bar.SelectFolder(mine);
    const auto before = p.folderNames();
    p.restart();
    EXPECT_TRUE(fs::exists(p.folder.data() / "QRDOutBar.CFG"));
    EXPECT_EQ(p.folderNames(), before);
    EXPECT_EQ(std::string(p.bar().FolderName(-1).GetString()), "Mine");
    PProfile& state = *p.app->getStateProfile();
    EXPECT_EQ(state.getIntVal("Workspace Bar", "Version", 0), 8);
}

TEST(OutBarHost, UnknownCommandsGoAndUnavailableOnesHideUntilOffered) {
    Offered p;
    COutBarCtrl& bar = p.bar();
    const int mine = bar.AppendFolder("Mine", CFolder::kUserFolder);
    bar.InsertButton(mine, -1, "Gone", 0, 65000);
    bar.InsertButton(mine, -1, "New", 0, 102);
    p.host().reconcileFolders();
    ASSERT_EQ(bar.ButtonCount(mine), 1);
    EXPECT_EQ(bar.ButtonData(mine, 0), 102);
    // The bar no longer offers the command: its buttons hide, then come back
    // where they were once it is offered again.
    p.bars[1]->hidden = {102};
    p.host().computeAvailability();
    p.host().reconcileFolders();
    EXPECT_EQ(bar.ButtonIndexByData(mine, 102), -1);
    EXPECT_EQ(bar.ButtonIndexByData(0, 102), -1);
    EXPECT_GT(bar.removedCount(), 0);
    p.bars[1]->hidden.clear();
    p.host().computeAvailability();
    p.host().reconcileFolders();
    EXPECT_EQ(bar.ButtonIndexByData(mine, 102), 0);
    EXPECT_EQ(bar.ButtonIndexByData(0, 102), 1);
    EXPECT_EQ(bar.removedCount(), 0);
    // A category none of whose commands is offered is not enabled.
    p.bars[1]->hidden = {294, 102, 104, 118, 103, 412, 228, 109, 108, 277, 278};
    p.host().computeAvailability();
    EXPECT_EQ(p.host().getCategory(0)->enabled, 0);
}

TEST(OutBarHost, ResetKeepsTheUsersFoldersWhenAsked) {
    for (int preserve : {1, 0}) {
        Offered p;
        const int mine = p.bar().AppendFolder("Mine", CFolder::kUserFolder);
        p.bar().InsertButton(mine, -1, "x", 0, 102);
        p.bar().DeleteFolder(0);
        platform::automation::expectDialog("#32452", [&](platform::automation::ModalDialog& d) {
            EXPECT_EQ(d.check(1007), BST_CHECKED);
            EXPECT_EQ(d.check(1009), BST_CHECKED);
            if (!preserve) d.click(1009);
            d.click(IDOK);
        });
        EXPECT_EQ(p.host().onBarNotice(kNoticeReset, 0), 1);
        EXPECT_EQ(p.bar().FolderCount(), preserve ? 14 : 13) << preserve;
        EXPECT_EQ(std::string(p.bar().FolderName(0).GetString()), outbarHostText(32770));
        EXPECT_EQ(p.bar().FolderIndexByName("Mine"), preserve ? 13 : -1);
    }
}

// As a person first sees it from the bar: the system default, the user's
// folders kept.
TEST(OutBarHost, TheResetDialogLooksAsReviewed) {
    Program p;
    TempDir dir;
    const std::string png = dir.file("dialog-reset-workspace-bar.png");
    platform::automation::expectDialog("#32452", [&](platform::automation::ModalDialog& d) {
        ASSERT_TRUE(platform::automation::renderWindowToPng(d.hwnd(), png));
        d.click(IDCANCEL);
    });
    EXPECT_EQ(p.host().onBarNotice(kNoticeReset, 0), 0);
    EXPECT_GOLDEN(png, "dialog-reset-workspace-bar");
}

// As a person first sees it from the bar of the started program: its first
// category's commands with their pictures, nothing added yet.
TEST(OutBarHost, TheAddCommandsDialogLooksAsReviewed) {
    Program p;
    TempDir dir;
    const std::string png = dir.file("dialog-add-commands.png");
    platform::automation::expectDialog("#32450", [&](platform::automation::ModalDialog& d) {
        ASSERT_TRUE(platform::automation::renderWindowToPng(d.hwnd(), png));
        d.click(IDCANCEL);
    });
    EXPECT_EQ(p.host().onBarNotice(kNoticeAdd, 1), 1);
    EXPECT_GOLDEN(png, "dialog-add-commands");
}

TEST(OutBarHost, ALanguageChangeRenamesCategoryFoldersOnly) {
    Program p;
    ASSERT_GT(p.bar().FolderCount(), 0);
    auto categoryName = [&](int folder) {
        return std::string(p.host().getCategory(p.bar().FolderData(folder) >> 16)->name.GetString());
    };
    const int command = p.bar().ButtonData(0, 0);
    const std::string commandName = p.bar().folderAt(0)->itemAt(0)->name.GetString();
    p.bar().SetFolderName(0, "Renamed");
    const int mine = p.bar().AppendFolder("Mine", CFolder::kUserFolder);
    p.bar().InsertButton(mine, -1, "My name", 0, command);
    p.restart();
    // The same language: the user's names stay.
    EXPECT_EQ(std::string(p.bar().FolderName(0).GetString()), "Renamed");
    p.app->getStateProfile()->setIntVal("Workspace Bar", "LanguageCode", 3);
    p.restart();
    EXPECT_EQ(std::string(p.bar().FolderName(0).GetString()), categoryName(0));
    const int again = p.bar().FolderIndexByName("Mine");
    ASSERT_GE(again, 0);
    EXPECT_EQ(std::string(p.bar().folderAt(again)->itemAt(0)->name.GetString()), commandName);
    EXPECT_EQ(p.app->getStateProfile()->getIntVal("Workspace Bar", "LanguageCode", -1), 0);
}

TEST(OutBarHost, ABadFileGivesTheDefaultFolders) {
    for (const std::string& bytes :
         {std::string("\x07\x00", 2), std::string("\x08\x00\x04", 3),
          std::string("\x08\x00\x04\x00\x00\x00\x00\x00\x00\x00\xFF\xFF\xFF\xFF\xFF\x7F", 16)}) {
        Program fresh;
        const auto defaults = fresh.folderNames();
        std::ofstream(fresh.folder.data() / "QRDOutBar.CFG", std::ios::binary) << bytes;
        fresh.app.reset();
        fresh.start();
        EXPECT_EQ(fresh.folderNames(), defaults);
    }
}

TEST(OutBarHost, SizesOfNoSizeOrBeyondTheScreenGiveTheDefault) {
    Program p(
        "[Workspace Bar]\nDockSize.cx=0\nDockSize.cy=300\nFloatSize.cx=5000\nFloatSize.cy=100\n"
        "FloatFrame.cx=300\nFloatFrame.cy=400\n");
    EXPECT_EQ(p.host().getDockSize(), GPoint(200, 250));
    EXPECT_EQ(p.host().getFloatSize(), GPoint(200, 250));
    EXPECT_EQ(p.host().getFloatFrameSize(), GPoint(300, 400));
}

TEST(OutBarHost, TheMayRunTable) {
    using H = POutlookDockBar;
    struct Case {
        int command, kinds, active, readOnly, expected;
    } cases[] = {
        {102, -1, H::kNoWindow, 0, 1},         // always
        {294, 1, H::kNoWindow, 0, 1},          // always
        {104, 7, H::kNoWindow, 0, 0},          // needs a window
        {999, -1, H::kOutlineWindow, 0, 0},    // in no category
        {339, 1, H::kOutlineWindow, 0, 1},     // design window, bit 0
        {146, 7, H::kOutlineWindow, 1, 1},     // read-only list
        {143, 7, H::kOutlineWindow, 1, 0},     // not on the read-only list
        {146, 1, H::kOutlineWindow, 1, 0},     // category without bit 1
        {104, 7, H::kStitchOnlyWindow, 0, 1},  // stitch window, bit 2
        {104, 7, H::kStitchOnlyWindow, 1, 0},  // writable only
        {103, 7, H::kStitchOnlyWindow, 0, 0},  // never in a stitch window
        {339, 1, H::kStitchOnlyWindow, 0, 0},  // category without bit 2
        {104, 7, H::kOtherWindow, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(H::mayRunIn(c.command, c.kinds, c.active, c.readOnly), c.expected)
            << c.command << " kinds " << c.kinds << " window " << c.active << " read-only " << c.readOnly;
    // In the program: without a window only the always-commands run.
    Program p;
    EXPECT_EQ(p.host().mayRun(102), 1);
    EXPECT_EQ(p.host().mayRun(104), 0);
}

}  // namespace
