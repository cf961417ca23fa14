// The start-up step that makes the fourteen tool bars: their order, captions,
// button size, and their state once the main window has set them up.
#include "corvane/PCommandLog.h"
#include "corvane/PSRibbon.h"
#include "corvane/PTool.h"
#include "designwin/PCanvas.h"
#include "fosmere/PDesign.h"
#include "fosmere/PathSegGlobals.h"
#include "hestor/PProfile.h"
#include "kestrow/PInputEvent.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/IToolRegistry.h"
#include "outlinewin/QLNToolBar.h"
#include "outlinewin/ViewsToolBar.h"
#include "shell/ChenilleToolBar.h"
#include "shell/MainApp.h"
#include "shell/VorContexts.h"
#include "tamsic/GlobalLabels.h"
#include "testing/app/StartedMainApp.h"
#include "testing/platform/TempDir.h"
#include "texttools/AutoBoringToolBar.h"
#include "texttools/PArtTool.h"
#include "texttools/ToggleSequinViewTool.h"
#include "win32/automation.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

using MainappToolbarsFolder = ProgramFolder;

using MainappToolbarsStarted = apptest::StartedMainApp;

// Each row stores a different ButtonSize, builds a workstation context from it and asks
// chooseButtonSize for the result. The small 23 by 22 size comes only from a stored 0 here: a
// missing key, 1, 2 and the out-of-range -5 give 34 by 32.
TEST(MainAppToolBars, ButtonSizeFollowsTheWorkstationSetting) {
    struct Case {
        const char* stored;  // null: no key
        int width, height;
    };
    const Case cases[] = {{nullptr, 34, 32}, {"1", 34, 32}, {"0", 23, 22}, {"2", 34, 32}, {"-5", 34, 32}};
    MainappToolbarsFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "none");
        // One file serves all rows. Opening an ofstream truncates it, so no key from the row
        // before survives, and the stream is a temporary that closes at the end of its statement,
        // so the text is on disk before PProfile is built on the file.
        fs::path file = folder.data() / "size.ini";
        std::ofstream(file) << "[Workstation Context]\r\n"
                            << (c.stored ? std::string("ButtonSize=") + c.stored : "") << "\r\n";
        PProfile profile(file.string().c_str());
        // The context is made from a pointer to the profile, so it is declared after it: locals
        // are destroyed in reverse order, and the context goes first.
        std::unique_ptr<VorWorkstationContext> ws(createWorkstationContext(&profile, PString()));
        GPoint size = MainApp::chooseButtonSize(ws.get());
        EXPECT_EQ(size.x, c.width);
        EXPECT_EQ(size.y, c.height);
    }
    // A null context is accepted too and gives the width of the large button.
    EXPECT_EQ(MainApp::chooseButtonSize(nullptr).x, 34);
}

// The row number in the table does three jobs: it is the bar's place in the application's list,
// its slot in the main window, and the index by which the later checks pick out single bars.
// Moving a row means changing those indexes as well, here and in the tests below that use list[0],
// list[3], list[5] and list[7].
TEST(MainAppToolBars, FourteenBarsInOrderWithTheirCaptions) {
    MainappToolbarsStarted s;
    ASSERT_EQ(PError::getReportedError(), -1);
    MainWindow* main = s.app.getMainFrame();
    ASSERT_NE(main, nullptr);
    struct Expected {
        const char* cls;
        const char* caption;
    };
    const Expected expected[] = {
        {"TextToolBar", "Lettering"},
        {"FileToolBar", "File"},
        {"PathEditToolBar", "Segment Edit"},
        {"ViewsToolBar", "View"},
        {"ChenilleToolBar", "Chenille"},
        {"PathSegArtworkToolBar", "Artwork"},
        {"StitchEditToolBar", "Stitch Edit"},
        {"SequinToolBar", "Sequin"},
        {"AutoBoringToolBar", "Auto Boring"},
        {"EditToolBar", "Edit"},
        {"SettingsPainterToolBar", "Settings Painter"},
        {"CommandsToolBar", "Command"},
        {"TransformationToolBar", "Transformation"},
        {"ArtToolsToolBar", "Artwork Tools"},
    };
    const PList<PDockableToolBar*>& list = s.app.getToolBars();
    // Stops the test on a wrong count, because the loop below indexes the list up to 13 without
    // asking its length again.
    ASSERT_EQ(list.length(), 14);
    for (int i = 0; i < 14; ++i) {
        SCOPED_TRACE(expected[i].cls);
        PDockableToolBar* bar = list[i];
        EXPECT_STREQ(bar->getClassName(), expected[i].cls);
        EXPECT_EQ(bar->getTitle().str(), expected[i].caption);
        // The main window's slot for the bar, in its setter order.
        EXPECT_EQ(main->getToolBarAt(i), bar);
        EXPECT_EQ(bar->getParent(), main);
        EXPECT_EQ(bar->getButtonSizeX(), 34);
        EXPECT_EQ(bar->getButtonSizeY(), 32);
        // Docked along the top and shown, every button greyed until a
        // design window is active, but the File bar's New, Open and Help.
        EXPECT_TRUE(bar->isValidWindow());
        EXPECT_TRUE(bar->isDocked());
        // Reads the bar's own WS_VISIBLE bit. IsWindowVisible would not do, since it also wants
        // every parent window to be visible.
        EXPECT_TRUE(GetWindowLong(bar->getHWND(), GWL_STYLE) & WS_VISIBLE);  // the main window itself is hidden here
        PChildToolBar* tb = bar->getToolBar();
        ASSERT_NE(tb, nullptr);
        for (PCButton* b : tb->getButtons()) {
            // Both the bar and the id must match: row 1 is the File bar, so a button with one of
            // these three ids on another bar is still expected to be greyed.
            const bool needsNoWindow = i == 1 && (b->getId() == 294 || b->getId() == 102 || b->getId() == 278);
            EXPECT_EQ(b->isGreyed(), needsNoWindow ? 0 : 1) << b->getId();
        }
    }
    // The seven bars of the application have every button, the File and
    // Artwork Tools bars those of the commands they offer.
    for (int i : {0, 4, 6, 9, 10, 11, 12}) EXPECT_GT(list[i]->getToolBar()->numButtons(), 0) << i;
    // These two bars get exact counts where the loop above only asks for more than none, so adding
    // or removing one of their buttons means changing the number here.
    EXPECT_EQ(list[1]->getToolBar()->numButtons(), 8);
    EXPECT_EQ(list[13]->getToolBar()->numButtons(), 5);
    // The registry holds the tools of the bars and of the tool chains.
    EXPECT_NE(s.app.getTextTool(), nullptr);
    EXPECT_NE(s.app.getChenilleTool(), nullptr);
    EXPECT_NE(s.app.getStitchSelectTool(), nullptr);
    EXPECT_NE(s.app.getEntryTool(), nullptr);
    EXPECT_NE(s.app.getTatamiEntryTool(), nullptr);
    EXPECT_NE(s.app.getDogstitchWaveTool(), nullptr);
    // The Chenille bar, set up after the chains, has the new-fill angle tool.
    auto* chenille = dynamic_cast<ChenilleToolBar*>(list[4]);
    ASSERT_NE(chenille, nullptr);
    // Compares pointers: the application must hand out the very tool at index 6 of the bar's
    // sequence, not another one of the same type.
    EXPECT_EQ(s.app.getNewFillAngleTool(), chenille->getSequenceTool(6));
}

// The same setting as in the first test, but taken through a whole start: the profile text is
// given to the fixture, and the size is then read back from each finished bar instead of from
// chooseButtonSize.
TEST(MainAppToolBars, SmallButtonsUseTheSmallImages) {
    MainappToolbarsStarted s("[Workstation Context]\r\nButtonSize=0\r\n");
    ASSERT_EQ(PError::getReportedError(), -1);
    const PList<PDockableToolBar*>& list = s.app.getToolBars();
    ASSERT_EQ(list.length(), 14);
    for (PDockableToolBar* bar : list) {
        EXPECT_EQ(bar->getButtonSizeX(), 23);
        EXPECT_EQ(bar->getButtonSizeY(), 22);
    }
    // The static_cast checks nothing at run time, so these two lines rely on the Lettering bar
    // being at 0 and the View bar at 3, the order the test above pins down.
    EXPECT_EQ(static_cast<QLNToolBar*>(list[0])->getResourceId(), 9131);
    EXPECT_EQ(static_cast<QLNToolBar*>(list[3])->getResourceId(), 9010);
}

}  // namespace

namespace {

TEST(MainAppToolBars, TheShapeButtonsReachTheirToolsAndLeaveTheArtworkSettingsThePenTools) {
    MainappToolbarsStarted s;
    IToolRegistry* registry = getToolRegistry();
    ASSERT_NE(registry, nullptr);
    for (PTool* t :
         {registry->getRectangleTool(), registry->getEllipseTool(), registry->getPolygonTool(),
          registry->getHelixTool(), registry->getAutoBoringEllipseTool(), registry->getAutoBoringTriangleTool(),
          registry->getAutoBoringSquareTool(), registry->getSequinFillTool()})
        EXPECT_NE(t, nullptr);
    // Artwork shapes get the Pen Tool's settings: the shapes' own empty
    // lists did not replace them.
    const PList<PSetting*>* artwork = PathSegGlobals::theTTSettingListRegistry.getSettingList(9);
    ASSERT_NE(artwork, nullptr);
    ASSERT_NE(registry->getPenTool(), nullptr);
    PList<PSetting*> pens;
    registry->getPenTool()->getAllSettingList(pens);
    // Without this, two empty lists would have equal lengths and the comparison below would pass
    // without looking at a single setting.
    ASSERT_GT(pens.length(), 0);
    ASSERT_EQ(artwork->length(), pens.length());
    for (int i = 0; i < pens.length(); ++i) EXPECT_EQ((*artwork)[i]->getLabel(), pens[i]->getLabel()) << i;
    // Looks the setting up by the address of the global that defines it, so the check does not
    // depend on its label or its place in the list.
    EXPECT_NE(PSetBag(*artwork).findFirst(&gSegmentColor), nullptr) << "an artwork segment takes a needle";
    // Each boring button's settings under its own tool type, all 26.
    for (int type : {30, 63, 64}) {
        const PList<PSetting*>* boring = PathSegGlobals::theTTSettingListRegistry.getSettingList(type);
        ASSERT_NE(boring, nullptr) << type;
        EXPECT_EQ(boring->length(), 26) << type;
    }
    // Merge Design's settings (it has none) under its own tool type.
    const PList<PSetting*>* merge = PathSegGlobals::theTTSettingListRegistry.getSettingList(44);
    // Null and empty mean different things here: null is a type nobody registered, while a list of
    // length 0 is a type registered with no settings.
    ASSERT_NE(merge, nullptr) << "the File bar registers the merge tool's settings";
    EXPECT_EQ(merge->length(), 0);
}

// For each kind the test goes from the factory to the ribbon to a drawn segment, and looks for the
// same kind number at each stage. All three passes share one window and one design, so segments
// pile up and counts are taken relative to the start of the pass.
TEST(MainAppToolBars, EachBoringButtonBoresItsOwnKindAndFillsTheRibbonUnlessTheWindowIsBusy) {
    MainappToolbarsStarted s;
    IToolRegistry* registry = getToolRegistry();
    MainWindow* main = s.app.getMainFrame();
    DozWin* w = main->newDesignWindow(PString("Boring"));
    PSRibbon* ribbon = main->getRibbon();
    ASSERT_TRUE(registry && w && ribbon);
    // The order matters: the index is also the factory's index and the expected pattern type, so
    // ellipse is 0, triangle 1 and square 2.
    PTool* tools[3] = {registry->getAutoBoringEllipseTool(), registry->getAutoBoringTriangleTool(),
                       registry->getAutoBoringSquareTool()};
    for (int kind = 0; kind < 3; ++kind) {
        PTool* tool = tools[kind];
        ASSERT_NE(tool, nullptr) << kind;
        // A factory of its own, set to the button's kind.
        EXPECT_EQ(gAutoBoringToolFactories[kind].getType(), kind);
        std::unique_ptr<StitchClientBase> client(gAutoBoringToolFactories[kind].createClient(StitchClientPath()));
        ASSERT_NE(client, nullptr);
        ASSERT_NE(client->getSetting(gBoringPatternType), nullptr);
        EXPECT_EQ(client->getSetting(gBoringPatternType)->getSelectedInd(), kind);

        // Emptied on each pass, as the settings left by the kind before would otherwise hide
        // whether this activation filled the ribbon.
        ribbon->clear();
        w->setCommandBusy(1);
        // Activation returns 1 whether the window is busy or not, so only the ribbon's length
        // tells the two cases apart.
        EXPECT_EQ(tool->beforeActivation(), 1);
        EXPECT_EQ(ribbon->getSettingBag().length(), 0) << kind << ": a busy window keeps its ribbon";
        // Ends the busy activation before the tool is activated again, so each beforeActivation is
        // paired with an afterActivation, the second one following the drag.
        tool->afterActivation();
        w->setCommandBusy(0);
        EXPECT_EQ(tool->beforeActivation(), 1);
        EXPECT_GT(ribbon->getSettingBag().length(), 0) << kind;

        // A dragged shape becomes a boring segment of the button's kind.
        const int before = w->currentDesign()->numSegs();
        int produce = 0;
        for (auto [code, p] : {std::pair{0x602u, DPoint(10, 10)}, std::pair{0x601u, DPoint(90, 70)},
                               std::pair{0x603u, DPoint(90, 70)}}) {
            // The events go in order to one tool, from (10, 10) to (90, 70), a shape 80 by 60. The
            // tool reports through produce, which must be 1 after the last event before a command
            // is asked for.
            PLocatorEvent e(w->getCanvas(), code, p, 0, 0, 0, 0, 0, 0);
            tool->processEvent(e, produce);
        }
        ASSERT_EQ(produce, 1) << kind;
        // The loop's events are gone by now, so the closing one is built again with the same code
        // and point for makeCommand.
        PLocatorEvent up(w->getCanvas(), 0x603u, DPoint(90, 70), 0, 0, 0, 0, 0, 0);
        PCommand* made = tool->makeCommand(up);
        ASSERT_NE(made, nullptr) << kind;
        s.app.logCommand(w->getCanvas(), made);
        tool->afterActivation();
        // Checked before the new segment is fetched. Indexes start at 0, so with one segment
        // already there, before is 1, the count becomes 2 and the new segment is segment(1).
        ASSERT_EQ(w->currentDesign()->numSegs(), before + 1) << kind;
        auto* seg = dynamic_cast<PathSeg*>(w->currentDesign()->segment(before));
        ASSERT_NE(seg, nullptr);
        // The type is 30 for all three kinds, although settings are registered under 30, 63 and
        // 64. What tells the finished segments apart is the pattern type setting checked below.
        EXPECT_EQ(seg->getStitchClientType(), 30);
        PList<PSetting*> got;
        seg->getAllSettingList(got);
        const PSetting* type = PSetBag(got).findFirst(&gBoringPatternType);
        ASSERT_NE(type, nullptr) << kind;
        EXPECT_EQ(type->getSelectedInd(), kind);
    }
}

// The Sequin bar's last button flips the sequin view: its tool, its tip.
TEST(MainAppToolBars, TheSequinBarTogglesTheSequinView) {
    MainappToolbarsStarted s;
    const PList<PDockableToolBar*>& list = s.app.getToolBars();
    ASSERT_EQ(list.length(), 14);
    auto* bar = dynamic_cast<QLNToolBar*>(list[7]);
    ASSERT_NE(bar, nullptr);
    // Confirms that index 7 is the Sequin bar before button 189 is looked up on it.
    ASSERT_STREQ(bar->getClassName(), "SequinToolBar");
    PChildToolBar* tb = bar->getToolBar();
    ASSERT_NE(tb, nullptr);
    EXPECT_NE(dynamic_cast<ToggleSequinViewTool*>(tb->getToolByButtonId(189)), nullptr);
    EXPECT_EQ(bar->hasCommand(189), 1);
    CString tip;
    ASSERT_EQ(bar->getCommandText(189, tip), 1);
    EXPECT_STREQ(static_cast<const char*>(tip), "Toggle Sequin View");
}

// The Artwork bar's import buttons show with their tips and are kept in the
// registry, but a click leaves the active tool; its last button asks the
// main window for the drawing program; none of them replaces the Pen Tool's
// settings.
TEST(MainAppToolBars, TheArtworkImportButtonsShowAndLeaveTheActiveTool) {
    MainappToolbarsStarted s;
    const PList<PDockableToolBar*>& list = s.app.getToolBars();
    ASSERT_EQ(list.length(), 14);
    auto* bar = dynamic_cast<QLNToolBar*>(list[5]);
    ASSERT_NE(bar, nullptr);
    ASSERT_STREQ(bar->getClassName(), "PathSegArtworkToolBar");
    PChildToolBar* tb = bar->getToolBar();
    ASSERT_NE(tb, nullptr);
    IToolRegistry* registry = getToolRegistry();
    ASSERT_NE(registry, nullptr);
    struct Case {
        int id;
        const char* tip;
        PTool* kept;
    };
    const Case cases[] = {{342, "Import Artwork", registry->getImportArtworkTool()},
                          {343, "Autotrace", registry->getAutotraceTool()},
                          {344, "Import TrueType\u00ae", registry->getImportTrueTypeTool()}};
    MainWindow* main = s.app.getMainFrame();
    // With a design window open, the lack of one cannot be the reason why the active tool stays
    // the same below.
    ASSERT_NE(main->newDesignWindow(PString("Imports")), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        PTool* tool = tb->getToolByButtonId(c.id);
        ASSERT_NE(tool, nullptr) << "the button shows";
        // The registry and the button must share one tool object, so the pointers are compared.
        EXPECT_EQ(c.kept, tool);
        CString tip;
        ASSERT_EQ(bar->getCommandText(c.id, tip), 1);
        EXPECT_STREQ(static_cast<const char*>(tip), c.tip);
        // Read afresh for each button, so the comparison is with the tool active just before this
        // call. The call to setCurrentTool plays the part of the click.
        PTool* before = s.app.getCurrentTool();
        PTool* chosen = tool;
        s.app.setCurrentTool(chosen);
        EXPECT_EQ(s.app.getCurrentTool(), before) << "a click does nothing";
    }
    EXPECT_NE(dynamic_cast<PArtTool*>(tb->getToolByButtonId(227)), nullptr);
    // An id without a button gives null from the lookup, so callers have to test the result.
    EXPECT_EQ(tb->getToolByButtonId(218), nullptr) << "218 has no button";
    const PList<PSetting*>* artwork = PathSegGlobals::theTTSettingListRegistry.getSettingList(9);
    ASSERT_NE(artwork, nullptr);
    EXPECT_GT(artwork->length(), 0) << "the Pen Tool's settings stay";
}

}  // namespace
