// The File, View, Tools, Image, Window and Help families of the main
// window's commands, through the real program's main window: every id of
// the menu bar, the accelerators and the tool bars in these families has a
// row; each answers and leaves the status line as its menu says with no
// window, a read-only one and one in outline and in stitch mode; and the
// commands that keep state (snap, guidelines, the hoop, the picture, the
// workspace, Close) do what a person expects.
#include "designwin/DesignWin.h"
#include "fosmere/PBackdrop.h"
#include "hestor/PProfile.h"
#include "mainwin/MainCommandTable.h"
#include "mainwin/MainMenu.h"
#include "mainwin/MainWindow.h"
#include "mainwin/UserSettingsSheet.h"
#include "mfc/CTreePropSheet.h"
#include "ostrane/ostrane.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/StartedMainApp.h"
#include "win32/automation.h"
#include "win32/filedialog.h"
#include "win32/files.h"
#include "win32/menu.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace automation = platform::automation;

struct ViewToolsMain {
    apptest::StartedMainApp s;
    MainWindow* main() { return s.app.getMainFrame(); }
    int command(int id) {
        PEvent e(main(), WM_COMMAND, static_cast<WPARAM>(id), 0);
        const int answer = main()->processEvent(e);
        automation::pumpMessages();
        return answer;
    }
    UnifiedWindow* open() {
        main()->newUntitledDesignWindow();
        return dynamic_cast<UnifiedWindow*>(main()->getActiveDesignWin());
    }
    static void fillStatusLine() {
        for (int f = 0; f < 4; ++f) statusln("text", f);
    }
    // Which status sections still read "text", as four characters.
    static std::string keptSections() {
        std::string kept;
        for (int f = 0; f < 4; ++f) kept += std::string(getStatusText(f)) == "text" ? 'k' : '-';
        return kept;
    }
};

void viewToolsCollectMenuIds(const MenuTemplateItem* items, int count, std::set<int>& ids) {
    for (int i = 0; i < count; ++i) {
        if (items[i].items) viewToolsCollectMenuIds(items[i].items, items[i].count, ids);
        if (items[i].id) ids.insert(static_cast<int>(items[i].id));
    }
}

std::set<int> viewToolsAcceleratorIds() {
    std::set<int> ids;
#define BRIND_ACCEL(modifiers, key, command) ids.insert(command);
#include "shell/resources/mainaccel.def"
#undef BRIND_ACCEL
    return ids;
}

// The ids of these families: File, View, Tools with the tool-bar commands,
// Image, Window, Help and the hosted drawing's menu.
bool viewToolsOwnFamily(int id) {
    const std::pair<int, int> ranges[] = {
        {101, 142}, {436, 436}, {439, 439}, {460, 460}, {180, 209}, {449, 449}, {210, 238}, {296, 354},   {421, 421},
        {423, 432}, {434, 434}, {437, 437}, {444, 444}, {450, 450}, {457, 457}, {459, 459}, {3091, 3092}, {240, 245},
        {438, 438}, {267, 276}, {277, 280}, {282, 285}, {288, 288}, {458, 458}, {289, 292}, {294, 294},
    };
    for (auto [first, last] : ranges)
        if (id >= first && id <= last) return true;
    return false;
}

// The ids inside those ranges that the dispatcher never handles.
bool viewToolsNeverHandled(int id) {
    const std::set<int> gaps = {131, 233, 302, 324, 326, 331, 332, 337, 338, 346, 347, 348, 349, 350, 431};
    return gaps.count(id) != 0;
}

bool viewToolsInOwnTables(const MainCommandRow* row) {
    for (auto table :
         {fileCommandRows, viewCommandRows, toolsCommandRows, imageCommandRows, windowCommandRows, helpCommandRows})
        for (const MainCommandRow& r : table())
            if (&r == row) return true;
    return false;
}

TEST(MainViewToolsCommands, EveryMenuKeyAndToolBarIdOfTheseFamiliesHasItsRow) {
    std::set<int> ids;
    viewToolsCollectMenuIds(mainMenuTemplate().items, mainMenuTemplate().count, ids);
    for (int id : viewToolsAcceleratorIds()) ids.insert(id);
    // The tool-bar commands of these families.
    for (int id = 101; id <= 3092; ++id)
        if (viewToolsOwnFamily(id)) ids.insert(id);
    int checked = 0;
    for (int id : ids) {
        if (!viewToolsOwnFamily(id) || viewToolsNeverHandled(id)) continue;
        SCOPED_TRACE(id);
        const MainCommandRow* row = findMainCommandRow(id);
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(viewToolsInOwnTables(row));
        ++checked;
    }
    EXPECT_GT(checked, 0);
    // No row takes an id the dispatcher leaves to the design window.
    for (int id : {131, 233, 302, 331, 346, 431})
        for (auto table :
             {fileCommandRows, viewCommandRows, toolsCommandRows, imageCommandRows, windowCommandRows, helpCommandRows})
            for (const MainCommandRow& r : table()) EXPECT_FALSE(id >= r.first && id <= r.last) << id;
}

// The window states of the table: none, read-only, outline mode, stitch mode.
enum ViewToolsState { kViewToolsNoWindow, kViewToolsReadOnly, kViewToolsOutline, kViewToolsStitch };

TEST(MainViewToolsCommands, AnswersAndStatusSectionsWithNoWindowReadOnlyOutlineAndStitchMode) {
    // Expected per state: the answer and which status sections are kept
    // ("k") or cleared ("-"); the handled exit keeps section 3 only.
    struct Expect {
        int answer;
        const char* kept;
    };
    const Expect handled{1, "---k"}, section0{0, "-kkk"}, direct{1, "kkkk"}, untouched{0, "kkkk"};
    struct Case {
        std::vector<int> ids;
        Expect none, readOnly, outline, stitch;
    };
    const Case cases[] = {
        // Handled whatever the window: toggles, tool choices, the rows
        // without effect. (The sequin and chenille tools write their own
        // prompt into section 3 once current: not among them.)
        {{112, 113, 117, 120, 121, 123, 124, 129, 180, 181, 182, 186, 188, 189, 190, 194, 197, 199, 204, 205,  206,
          210, 211, 215, 216, 220, 224, 229, 234, 237, 242, 243, 244, 245, 267, 268, 269, 270, 277, 296, 301,  303,
          318, 323, 325, 339, 340, 345, 351, 354, 423, 426, 427, 432, 434, 436, 438, 439, 457, 459, 460, 3091, 3092},
         handled,
         handled,
         handled,
         handled},
        // Outlines and Repeats need a writable outline window, else the
        // design window is offered them.
        {{183, 449}, section0, section0, handled, handled},
        // Stitches answers 1 without clearing; without a writable outline
        // window section 0 goes and 0 is answered.
        {{185}, section0, section0, direct, direct},
        // Active Group: 0 untouched without a writable outline window.
        {{184}, untouched, untouched, direct, direct},
        // Stitch Exceptions and the stitch list need a window.
        {{187, 274}, section0, handled, handled, handled},
        // The segment and element lists need an outline window.
        {{275, 276}, section0, handled, handled, handled},
    };
    for (ViewToolsState state : {kViewToolsNoWindow, kViewToolsReadOnly, kViewToolsOutline, kViewToolsStitch}) {
        ViewToolsMain d;
        if (state != kViewToolsNoWindow) {
            UnifiedWindow* w = d.open();
            ASSERT_NE(w, nullptr);
            w->setReadOnly(state == kViewToolsReadOnly);
            w->setStitchMode(state == kViewToolsStitch ? 1 : 0);
        }
        for (const Case& c : cases) {
            const Expect& want = state == kViewToolsNoWindow   ? c.none
                                 : state == kViewToolsReadOnly ? c.readOnly
                                 : state == kViewToolsOutline  ? c.outline
                                                               : c.stitch;
            for (int id : c.ids) {
                SCOPED_TRACE(::testing::Message() << "id " << id << ", state " << state);
                ViewToolsMain::fillStatusLine();
                EXPECT_EQ(d.command(id), want.answer);
                EXPECT_EQ(ViewToolsMain::keptSections(), want.kept);
            }
        }
        // The rhinestone items change nothing: no tool, no window.
        auto* tools = dynamic_cast<IToolApp*>(&d.s.app);
        PTool* before = tools->getCurrentTool();
        DesignWin* active = d.main()->getActiveDesignWin();
        for (int id : {351, 352, 353, 354, 434}) d.command(id);
        EXPECT_EQ(tools->getCurrentTool(), before);
        EXPECT_EQ(d.main()->getActiveDesignWin(), active);
    }
}

TEST(MainViewToolsCommands, SnapToGridTwiceShowsAndClearsItsStatusAndCheck) {
    ViewToolsMain d;
    UnifiedWindow* w = d.open();
    ASSERT_NE(w, nullptr);
    w->setSnapOn(0, 0);
    statusln("", 3);
    EXPECT_EQ(d.command(200), 1);
    EXPECT_EQ(w->isSnapOn(), 1);
    EXPECT_STREQ(getStatusText(3), "Snap to Grid");
    EXPECT_EQ(d.main()->getMenu().isChecked(200), 1);
    EXPECT_EQ(d.command(200), 1);
    EXPECT_EQ(w->isSnapOn(), 0);
    EXPECT_STREQ(getStatusText(3), "");
    EXPECT_EQ(d.main()->getMenu().isChecked(200), 0);
}

TEST(MainViewToolsCommands, RemoveAllGuidelinesAnsweredNoKeepsThemAndYesRemovesThem) {
    ViewToolsMain d;
    UnifiedWindow* w = d.open();
    ASSERT_NE(w, nullptr);
    w->addVerticalGuide(10);
    w->addHorizontalGuide(-5);
    automation::expectMessageBox("remove all the guidelines", IDNO);
    EXPECT_EQ(d.command(202), 1);
    EXPECT_EQ(w->getVerticalGuides().length(), 1);
    EXPECT_EQ(w->getHorizontalGuides().length(), 1);
    automation::expectMessageBox("remove all the guidelines", IDYES);
    EXPECT_EQ(d.command(202), 1);
    EXPECT_EQ(w->hasGuidelines(), 0);
}

TEST(MainViewToolsCommands, AHoopThatFailsToLoadKeepsTheHideCheckAndHideShowToggleIt) {
    ViewToolsMain d;
    UnifiedWindow* w = d.open();
    ASSERT_NE(w, nullptr);
    const fs::path folder = fs::temp_directory_path() / ("viewtools-hoop-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path notAHoop = folder / "broken.dxf";
    std::ofstream(notAHoop) << "not a drawing\n";
    d.main()->getMenu().check(205);
    automation::expectFileDialog(notAHoop.string());
    EXPECT_EQ(d.command(203), 1);
    EXPECT_EQ(d.main()->getMenu().isChecked(205), 1);
    EXPECT_EQ(w->getBackdrop()->getHoop(), nullptr);

    // A hoop of 100 by 60: shown, hidden by Hide, shown again; a quarter
    // turn swaps its sides about its centre; Remove takes it away.
    const fs::path hoop = folder / "hoop.dxf";
    std::ofstream(hoop)
        << "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n100\n21\n0\n0\nLINE\n8\n0\n10\n100\n20\n"
           "0\n11\n100\n21\n60\n0\nLINE\n8\n0\n10\n100\n20\n60\n11\n0\n21\n60\n0\nLINE\n8\n0\n10\n0\n20\n"
           "60\n11\n0\n21\n0\n0\nENDSEC\n0\nEOF\n";
    automation::expectFileDialog(hoop.string());
    EXPECT_EQ(d.command(203), 1);
    PHoop* loaded = w->getBackdrop()->getHoop();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(d.main()->getMenu().isChecked(205), 0);
    EXPECT_EQ(loaded->shown, 1);
    d.command(205);
    EXPECT_EQ(loaded->shown, 0);
    EXPECT_EQ(d.main()->getMenu().isChecked(205), 1);
    d.command(205);
    EXPECT_EQ(loaded->shown, 1);
    EXPECT_EQ(d.main()->getMenu().isChecked(205), 0);
    DPoint lo, hi;
    loaded->info.getExtents(lo, hi);
    const DPoint size(hi.x - lo.x, hi.y - lo.y), centre((lo.x + hi.x) / 2, (lo.y + hi.y) / 2);
    d.command(206);
    loaded->info.getExtents(lo, hi);
    EXPECT_DOUBLE_EQ(hi.x - lo.x, size.y);
    EXPECT_DOUBLE_EQ(hi.y - lo.y, size.x);
    EXPECT_DOUBLE_EQ((lo.x + hi.x) / 2, centre.x);
    // Auto Hoop + after a hoop loaded by hand does nothing.
    d.command(208);
    EXPECT_EQ(w->getBackdrop()->getHoop(), loaded);
    d.command(204);
    EXPECT_EQ(w->getBackdrop()->getHoop(), nullptr);
    fs::remove_all(folder);
}

TEST(MainViewToolsCommands, ImageShowTwiceKeepsItsCheckAndLightenAndReductionToggle) {
    ViewToolsMain d;
    UnifiedWindow* w = d.open();
    ASSERT_NE(w, nullptr);
    PBackdrop* backdrop = w->getBackdrop();
    ASSERT_NE(backdrop, nullptr);
    // Without a picture nothing changes.
    d.command(243);
    EXPECT_EQ(d.main()->getMenu().isChecked(243), 0);
    EXPECT_EQ(backdrop->isVisible(), 1);
    ASSERT_EQ(w->loadBackdropImage(PString((fs::path(BRIND_SAMPLES_DIR) / "pictures" / "landscape.png").c_str())), 1);
    d.command(243);
    EXPECT_EQ(backdrop->isVisible(), 0);
    EXPECT_EQ(d.main()->getMenu().isChecked(243), 1);
    d.command(243);
    EXPECT_EQ(backdrop->isVisible(), 1);
    EXPECT_EQ(d.main()->getMenu().isChecked(243), 0);
    d.command(244);
    EXPECT_EQ(backdrop->isLight(), 1);
    EXPECT_EQ(d.main()->getMenu().isChecked(244), 1);
    d.command(438);
    EXPECT_EQ(backdrop->isOptimized(), 1);
    EXPECT_EQ(d.main()->getMenu().isChecked(438), 1);
    d.command(244);
    d.command(438);
    EXPECT_EQ(backdrop->isLight() + backdrop->isOptimized(), 0);
    EXPECT_EQ(d.main()->getMenu().isChecked(244) + d.main()->getMenu().isChecked(438), 0);
    backdrop->setModified(0);
}

std::string viewToolsFileText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(MainViewToolsCommands, RestoreDefaultWorkspaceCopiesTheDefaultsWholeOrLeavesTheProfile) {
    ViewToolsMain d;
    PProfile* state = d.s.app.getStateProfile();
    ASSERT_NE(state, nullptr);
    const fs::path profile(platform::files::hostPath(state->getPath().c_str()));
    fs::path defaults = profile;
    defaults.replace_extension(".def");
    std::ofstream(profile, std::ios::trunc) << "[Layout]\nUser=1\n";
    const std::string before = viewToolsFileText(profile);

    // Answered No: nothing.
    automation::expectMessageBox("restore the default workspace", IDNO);
    EXPECT_EQ(d.command(450), 1);
    EXPECT_EQ(viewToolsFileText(profile), before);

    // Without the defaults: their full path is named, the profile kept.
    fs::remove(defaults);
    automation::expectMessageBox("restore the default workspace", IDYES);
    automation::expectMessageBox("Could not find the file: ", IDOK);
    EXPECT_EQ(d.command(450), 1);
    const auto& shown = automation::shownMessageBoxes();
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown.back().text.find("qrdstate.def"), std::string::npos) << shown.back().text;
    EXPECT_EQ(viewToolsFileText(profile), before);
    EXPECT_EQ(d.main()->isWorkspaceRestored(), 0);

    // A copy that cannot be made whole says so and leaves the profile as
    // it was (the place of the temporary copy is taken by a folder).
    std::ofstream(defaults, std::ios::trunc) << "[Layout]\nUser=0\nDefault=1\n";
    fs::path temporary = profile;
    temporary += ".tmp";
    fs::create_directories(temporary / "in-the-way");
    automation::expectMessageBox("restore the default workspace", IDYES);
    automation::expectMessageBox("An error occurred while copying the defaults.", IDOK);
    EXPECT_EQ(d.command(450), 1);
    EXPECT_EQ(viewToolsFileText(profile), before);
    EXPECT_EQ(d.main()->isWorkspaceRestored(), 0);
    fs::remove_all(temporary);

    // The copy: the profile holds the defaults, and the layout of this run
    // is not written over them at exit.
    automation::expectMessageBox("restore the default workspace", IDYES);
    automation::expectMessageBox("for the change to take effect", IDOK);
    EXPECT_EQ(d.command(450), 1);
    EXPECT_EQ(viewToolsFileText(profile), viewToolsFileText(defaults));
    EXPECT_EQ(d.main()->isWorkspaceRestored(), 1);
    EXPECT_FALSE(fs::exists(temporary));
    d.main()->saveDockState();
    EXPECT_EQ(viewToolsFileText(profile), viewToolsFileText(defaults));
}

TEST(MainViewToolsCommands, ThePrintSheetsPagesCarryTheirIconsAndCancelWritesNothing) {
    ViewToolsMain d;
    std::vector<int> icons;
    automation::expectDialog("Settings", [&](automation::ModalDialog& dialog) {
        auto* sheet = dynamic_cast<CTreePropSheet*>(CWnd::FromHandlePermanent(dialog.hwnd()));
        ASSERT_NE(sheet, nullptr);
        for (int i = 0; i < sheet->GetPageCount(); ++i) icons.push_back(sheet->GetPageIcon(sheet->GetPage(i)));
        dialog.click(IDCANCEL);
    });
    IConsoleApp* console = &d.s.app;
    const fs::path config(platform::files::hostPath(console->getConfigProfile()->getPath().c_str()));
    const std::string before = viewToolsFileText(config);
    EXPECT_EQ(showPrintSettingsSheet(nullptr), IDCANCEL);
    EXPECT_EQ(icons, (std::vector<int>{9, 11, 12, 10, 17}));
    EXPECT_EQ(viewToolsFileText(config), before);
}

TEST(MainViewToolsCommands, CloseAsksAboutUnsavedChangesAndCancelKeepsTheWindow) {
    ViewToolsMain d;
    UnifiedWindow* w = d.open();
    ASSERT_NE(w, nullptr);
    w->getBackdrop()->setModified(1);
    // The in-house box answers 1 for Cancel and 3 for No.
    automation::expectMessageBox("", 1);
    EXPECT_EQ(d.command(107), 1);
    EXPECT_EQ(d.main()->getActiveDesignWin(), w);
    automation::expectMessageBox("", 3);
    EXPECT_EQ(d.command(107), 1);
    EXPECT_EQ(d.main()->getActiveDesignWin(), nullptr);
}

TEST(MainViewToolsCommands, TheGettersAnswerTheirBarsAndTheReservedWindowIsNull) {
    ViewToolsMain d;
    MainWindow* m = d.main();
    PDockableToolBar* const named[] = {
        m->getTextToolBar(),
        m->getFileToolBar(),
        m->getPathEditToolBar(),
        m->getViewsToolBar(),
        m->getChenilleToolBar(),
        m->getPathArtworkToolBar(),
        m->getStitchEditToolBar(),
        m->getSequinToolBar(),
        m->getAutoBoringToolBar(),
        m->getEditToolBar(),
        m->getSettingsPainterToolBar(),
        m->getCommandsToolBar(),
        m->getTransformationToolBar(),
        m->getArtToolsToolBar(),
    };
    for (int i = 0; i < 14; ++i) EXPECT_EQ(named[i], m->getToolBarAt(i)) << i;
    EXPECT_EQ(m->getReservedWindow(), nullptr);
    EXPECT_EQ(m->getPreviewFileDialog(), m->getArtworkDialog());
}

}  // namespace
