// The seven application tool bars: their buttons and texts, the tools behind
// the buttons and where they are registered, and greying for the active
// design window.
#include "fosmere/GenericSegment.h"
#include "fosmere/PSelection.h"
#include "fosmere/PathSegGlobals.h"
#include "kestrow/PCommandBar.h"
#include "outlinewin/IToolRegistry.h"
#include "outlinewin/QLNToolBar.h"
#include "outlinewin/UnifiedWindow.h"
#include "pathtools/PathSegSetEntryTool.h"
#include "pathtools/PathSegSetExitTool.h"
#include "pathtools/PathSegSetFillAngleTool.h"
#include "pathtools/PathSegTool.h"
#include "pathtools/PathSegVertexSelectionTool.h"
#include "progsettings/PFormatCopyTool.h"
#include "progsettings/PFormatPasteTool.h"
#include "seltools/FileTool.h"
#include "seltools/PCmdTool.h"
#include "seltools/PDeleteStitchTool.h"
#include "seltools/PEndLockTool.h"
#include "seltools/PEnvelopeTool.h"
#include "seltools/PLassoSelectTool.h"
#include "seltools/PSelTool.h"
#include "seltools/TransformationTool.h"
#include "shell/ChenilleToolBar.h"
#include "shell/CommandsToolBar.h"
#include "shell/EditToolBar.h"
#include "shell/SettingsPainterToolBar.h"
#include "shell/StaticGlobals.h"
#include "shell/StitchEditToolBar.h"
#include "shell/TextToolBar.h"
#include "shell/TransformationToolBar.h"
#include "stitchedit/PLassoStcSelTool.h"
#include "testing/app/StartedApp.h"
#include "testing/corvane/Input.h"
#include "texttools/ArtToolsToolBar.h"
#include "texttools/FileToolBar.h"
#include "texttools/P3Letter.h"
#include "texttools/PArc.h"
#include "texttools/PArtTool.h"
#include "texttools/PCircle.h"
#include "texttools/PGFillTool.h"
#include "texttools/PGTextTool.h"
#include "texttools/PMergeTool.h"
#include "texttools/PathEditToolBar.h"
#include <functional>
#include <gtest/gtest.h>
#include <typeinfo>

using namespace apptest;
using namespace testinput;

namespace {

// Checks the program's tool bars from the button down to the tool behind it: which buttons a bar
// builds, which tool each one holds, and how buttons grey and post commands as the active design
// window changes. Tables of specs drive the checks that bars have in common, and the fixture
// supplies a started application, a default tool and helpers leading from a command id to its
// tool. Bars write into two shared places, the application's tool slots and the setting-list
// registry keyed by type, so several tests delete the bar and then look for leftovers there.
class DefaultTool : public PTool {
public:
    // Gives no command: the tests need this tool just as an address to recognise in next-tool,
    // current-tool and slot checks.
    PCommand* makeCommand(PEvent&) override { return nullptr; }
};

// The pointer starts as null and the lookup's own answer is not used, so a type without a
// registered list reads as nullptr. The checks made after a bar is deleted rely on that.
const PList<PSetting*>* registeredList(int type) {
    PList<PSetting*>* list = nullptr;
    PathSegGlobals::theTTSettingListRegistry.getSettingList(type, list);
    return list;
}

using Maker = std::function<ListedToolBar*(PWindow*, int, int)>;
// Wraps a bar's constructor in one common signature, so bars of different classes can stand in one
// table. Caption and position are fixed; the size stays open because the width decides which
// images are loaded.
template <class Bar>
Maker maker() {
    return [](PWindow* p, int w, int h) { return new Bar(p, "Caption", 0, 0, w, h); };
}

// ids and tips run in parallel: tips[i] is the string number for the text of button ids[i], and i
// is also the button's index on the bar. For Text, button 0 has id 296 and string 588.
struct BarSpec {
    const char* name;
    Maker make;
    int smallId, largeId;
    std::vector<int> ids;
    std::vector<int> tips;
};

// Command ids and string numbers are separate and overlap: 325 is a button of the Commands bar but
// a text of the Chenille bar. The table is built at the first call and stays, so references into
// it remain valid.
const std::vector<BarSpec>& appbarsBars() {
    static const std::vector<BarSpec> specs = {
        {"Text", maker<TextToolBar>(), 9131, 9132, {296, 297, 298, 299, 300, 301}, {588, 848, 851, 849, 852, 58}},
        {"Chenille", maker<ChenilleToolBar>(), 9040, 9041, {333, 334, 335, 336}, {325, 320, 318, 319}},
        {"Stitch Edit", maker<StitchEditToolBar>(), 9064, 9065, {160, 161, 152}, {2249, 2566, 2668}},
        {"Edit", maker<EditToolBar>(), 9190, 9191, {143, 144, 145, 146, 147, 150}, {426, 427, 428, 429, 430, 432}},
        {"Settings Painter", maker<SettingsPainterToolBar>(), 9090, 9091, {148, 149}, {3069, 3070}},
        {"Commands", maker<CommandsToolBar>(), 9200, 9201, {325, 426}, {314, 3779}},
        {"Transformation",
         maker<TransformationToolBar>(),
         9170,
         9171,
         {1000, 1001, 32803, 1002, 32771, 1004, 1003, 1005, 32776, 32770, 32775},
         {3780, 3781, 3782, 3783, 1943, 3784, 3785, 3786, 3787, 3788, 2000}},
    };
    return specs;
}

struct AppBarTest : ::testing::Test {
    DefaultTool def;  // outlives the application, which may hold it as current tool
    StartedApp app;
    // The default tool must be set before a test makes a bar, since tools take it as their next
    // tool while they are built.
    AppBarTest() { app.setDefaultTool(&def); }

    // Answers the bar in its own class, so a test can reach members such as getSequenceTool.
    // Creating the window is part of it, because the child tool bar does not exist before that.
    template <class Bar>
    Bar* make(int width = 34, int height = 32) {
        auto* bar = new Bar(app.frame(), "Caption", 0, 0, width, height);
        EXPECT_TRUE(app.makeWindow(bar));
        return bar;
    }
    ListedToolBar* make(const BarSpec& s, int width = 34, int height = 32) {
        ListedToolBar* bar = s.make(app.frame(), width, height);
        EXPECT_TRUE(app.makeWindow(bar));
        return bar;
    }
    // Goes from command id to button index to tool. findButton answers -1 for an id the bar has no
    // button for, so callers pass ids the bar offers.
    static PTool* toolOf(QLNToolBar* bar, int id) {
        PChildToolBar* tb = bar->getToolBar();
        return tb->getTool(tb->findButton(id));
    }
    static const PList<PSetting*>* listOf(int type) { return registeredList(type); }
    // Collects into a list of its own, so a match with a registered list means equal contents and
    // not the same object.
    static PList<PSetting*> settingsOf(PTool* t) {
        PList<PSetting*> l;
        t->getAllSettingList(l);
        return l;
    }
    // The type is preset to -1 because a tool may leave it untouched; the trim tool of the
    // Commands bar is read that way.
    static int typeOf(PTool* t) {
        toolType type = -1;
        t->getToolType(type);
        return type;
    }
};

TEST_F(AppBarTest, EachBarBuildsOneButtonPerCommandWithItsText) {
    for (const BarSpec& s : appbarsBars()) {
        // 34 asks for the large set, with images 27 wide; 23 and 24 must both fall to the small
        // set, with images 16 wide.
        for (int width : {34, 23, 24}) {
            SCOPED_TRACE(::testing::Message() << s.name << " width " << width);
            ListedToolBar* bar = make(s, width, width == 34 ? 32 : 22);
            // The large images only with the large button width.
            EXPECT_EQ(bar->getResourceId(), width == 34 ? s.largeId : s.smallId);
            EXPECT_EQ(bar->getImageList().getImageWidth(), width == 34 ? 27 : 16);
            EXPECT_EQ(bar->getImageList().getCount(), static_cast<int>(s.ids.size()));
            PChildToolBar* tb = bar->getToolBar();
            ASSERT_EQ(tb->numButtons(), static_cast<int>(s.ids.size()));
            for (size_t i = 0; i < s.ids.size(); ++i) {
                PCButton* b = tb->getButtonAtIndex(static_cast<int>(i));
                EXPECT_EQ(b->getId(), s.ids[i]);
                EXPECT_EQ(b->isGroupStart(), i == 0 ? 1 : 0);
                EXPECT_EQ(b->getTipText().str(), text(s.tips[i]));
                // Two missing texts would compare equal above, so an empty one is ruled out
                // separately.
                EXPECT_FALSE(b->getTipText().isEmpty());
                EXPECT_NE(tb->getTool(static_cast<int>(i)), nullptr);
                EXPECT_TRUE(bar->hasCommand(s.ids[i]));
                CString name;
                EXPECT_EQ(bar->getCommandText(s.ids[i], name), 1);
                EXPECT_EQ(std::string(name.GetString()), text(s.tips[i]));
            }
            // Ids of no button of this bar: no tool, no name, text untouched.
            for (int other : {0, 9999, 190, s.ids[0] == 143 ? 296 : 143}) {
                // Both strings are filled first so that an unwanted write shows. The last id tried
                // belongs to another bar: 143 is an Edit command, and for the Edit bar itself,
                // whose first id is 143, the Text bar's 296 takes its place.
                CString name = "kept";
                PString tip = "kept";
                EXPECT_FALSE(bar->hasCommand(other));
                EXPECT_EQ(bar->getCommandText(other, name), 0);
                EXPECT_EQ(std::string(name.GetString()), "kept");
                EXPECT_EQ(bar->makeTool(other, tip), nullptr);
                EXPECT_EQ(tip.str(), "kept");
            }
            delete bar;
        }
    }
}

TEST_F(AppBarTest, ButtonsAreGreyedUnlessAnEditableWindowIsActive) {
    // A greyed button's title is a common beginning, string 1003, followed by the cause: 1004 when
    // no design window is active, 1005 when the active one cannot be edited.
    const std::string reason = text(1003);
    struct Case {
        const char* what;
        // A function and not a window, so each bar gets one opened at the moment its row is tried.
        std::function<IDesignWin*()> window;
        bool greyed;
        std::string text;
    };
    // The order matters, as the rows act on the same bar one after another: the last repeats the
    // first to show that buttons enabled by the third row are greyed again.
    const Case cases[] = {
        {"no design window", [] { return nullptr; }, true, reason + text(1004)},
        {"a window that cannot be edited", [&] { return app.openWindow<TestDesignWin>(true); }, true,
         reason + text(1005)},
        {"an editable window", [&] { return app.openWindow<TestDesignWin>(false); }, false, ""},
        {"no window again", [] { return nullptr; }, true, reason + text(1004)},
    };
    for (const BarSpec& s : appbarsBars()) {
        ListedToolBar* bar = make(s);
        PChildToolBar* tb = bar->getToolBar();
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << s.name << ": " << c.what);
            bar->updateForWindow(c.window());
            for (int i = 0; i < tb->numButtons(); ++i) {
                EXPECT_EQ(tb->getButtonAtIndex(i)->isGreyed(), c.greyed ? 1 : 0);
                EXPECT_EQ(tb->getButtonAtIndex(i)->getTitle().str(), c.text);
            }
        }
        delete bar;
    }
}

TEST_F(AppBarTest, PointingAtAGreyedButtonShowsWhyOnTheStatusLine) {
    for (const BarSpec& s : appbarsBars()) {
        SCOPED_TRACE(s.name);
        // The log is shared by the bars in this loop; without clearing, the lines of the bar
        // before would be compared too.
        platform::callLog().clear();
        ListedToolBar* bar = make(s);
        bar->updateForWindow(nullptr);
        PCButton* last = bar->getToolBar()->getButtonAtIndex(bar->getToolBar()->numButtons() - 1);
        // Position 2, 2 is inside the button and brings the reason; -1 lies left of its edge,
        // which counts as leaving and clears the line.
        hover(last, 2, 2);
        hover(last, -1, 2);
        EXPECT_EQ(statusLine(),
                  (std::vector<std::string>{"0:This command is not available because A document window is not active.",
                                            "<clear 0>"}));
        // Enabled, the same button explains nothing.
        bar->updateForWindow(app.openWindow<TestDesignWin>(false));
        hover(last, 2, 2);
        // The count stays at the two entries from the greyed pass, so pointing at an enabled
        // button writes no text.
        EXPECT_EQ(statusLine().size(), 2u);
        delete bar;
    }
}

TEST_F(AppBarTest, TheTextBarRegistersItsToolsAndTheirSettingLists) {
    auto* bar = make<TextToolBar>();
    struct Row {
        int id;
        const std::type_info& cls;
        PTool* (ToolSlots::*get)() const;
        int type;
        int vertical;
    };
    // Ids 297 and 301 share both class and type, 51, so what tells them apart is the vertical
    // flag, 1 against 0, and their slots.
    const Row rows[] = {
        {296, typeid(PGTextTool), &ToolSlots::getTextTool, 51, 0},
        {297, typeid(PGFillTool), &ToolSlots::getLineVerticalTextTool, 51, 1},
        {298, typeid(PArc), &ToolSlots::getArcTextTool, 37, 0},
        {299, typeid(PCircle), &ToolSlots::getCircleTextTool, 38, 0},
        {300, typeid(P3Letter), &ToolSlots::getMonogramTool, 43, 0},
        {301, typeid(PGFillTool), &ToolSlots::getLineAngleTextTool, 51, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        PTool* t = toolOf(bar, r.id);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(typeid(*t), r.cls);
        EXPECT_EQ((app.*r.get)(), t);
        EXPECT_EQ(typeOf(t), r.type);
        EXPECT_EQ(static_cast<PGTextTool*>(t)->isVerticalLine(), r.vertical);
        EXPECT_EQ(t->getNextToolField(), &def);
    }
    // Type 51 is registered by the Text, Line Vertical and Line Angle tools
    // in button order (which one the registry keeps is its own affair); the
    // fill tools add theirs under 36 and 35.
    ASSERT_NE(listOf(51), nullptr);
    EXPECT_TRUE(*listOf(51) == settingsOf(toolOf(bar, 296)) || *listOf(51) == settingsOf(toolOf(bar, 297)) ||
                *listOf(51) == settingsOf(toolOf(bar, 301)));
    // The two fill tools answer 51 when asked for their type, yet each has a second list of its
    // own: 36 for the vertical tool and 35 for the angle tool.
    EXPECT_TRUE(*listOf(36) == settingsOf(toolOf(bar, 297)));
    EXPECT_TRUE(*listOf(35) == settingsOf(toolOf(bar, 301)));
    EXPECT_TRUE(*listOf(37) == settingsOf(toolOf(bar, 298)));
    EXPECT_TRUE(*listOf(38) == settingsOf(toolOf(bar, 299)));
    EXPECT_TRUE(*listOf(43) == settingsOf(toolOf(bar, 300)));
    // Two empty lists would match as well, so the comparison for 51 needs a list with something in
    // it.
    EXPECT_FALSE(listOf(51)->isEmpty());

    delete bar;
    for (int type : {51, 36, 37, 38, 43, 35}) EXPECT_EQ(listOf(type), nullptr) << type;
    // The registry keeps no tool that went with the bar.
    EXPECT_EQ(app.getTextTool(), nullptr);
    EXPECT_EQ(app.getLineAngleTextTool(), nullptr);
}

TEST_F(AppBarTest, ToolsMadeBeforeADefaultToolExistsHaveNoNextTool) {
    // Taken away before the bars are made, since a tool reads the default at that time and the
    // missing one must simply leave the next tool null.
    app.setDefaultTool(nullptr);
    auto* text = make<TextToolBar>();
    auto* edit = make<EditToolBar>();
    auto* commands = make<CommandsToolBar>();
    EXPECT_EQ(toolOf(text, 296)->getNextToolField(), nullptr);
    EXPECT_EQ(toolOf(edit, 143)->getNextToolField(), nullptr);
    EXPECT_EQ(toolOf(commands, 426)->getNextToolField(), nullptr);
}

TEST_F(AppBarTest, TheChenilleBarBuildsEntryToolsWithTheirSequences) {
    // Both switches are set before the bar is made, so that its tools can pick them up while being
    // built.
    app.workstation.setRightClickCurvePoint(1);
    app.design.setGenerateOnBeadEdit(1);
    // Stands in the slot before the bar does its own registration. The bar replaces it without
    // deleting it, so the test frees it at the end.
    PTool* earlierFillAngle = new DefaultTool;
    app.setNewFillAngleTool(earlierFillAngle);
    auto* bar = make<ChenilleToolBar>();
    struct Row {
        int id;
        PTool* (ToolSlots::*get)() const;
        int type;
        StitchClientFactory* factory;
        StitchClientPostProcessFactory* post;
        std::vector<int> sequence;  // indexes of the bar's sequence tools
    };
    // The sequence indexes 0 to 6 each occur in one row, so a sequence tool has just one first
    // tool. For 333 the sequence is 0, 1, 6: set the entry, set the exit, set the fill angle.
    const Row rows[] = {
        {333,
         &ToolSlots::getChenilleTool,
         5,
         getStitchClientFactory(SCT_Latticechen),
         getStitchClientPostProcessFactory(SCT_Latticechen),
         {0, 1, 6}},
        {334,
         &ToolSlots::getSpiroChenilleTool,
         6,
         getStitchClientFactory(SCT_Spirochen),
         getStitchClientPostProcessFactory(SCT_Spirochen),
         {2, 3}},
        {335,
         &ToolSlots::getChainWalkTool,
         14,
         getStitchClientFactory(SCT_Chain),
         getStitchClientPostProcessFactory(SCT_Chain),
         {5}},
        {336,
         &ToolSlots::getMossWalkTool,
         15,
         getStitchClientFactory(SCT_Moss),
         getStitchClientPostProcessFactory(SCT_Moss),
         {4}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        auto* t = dynamic_cast<PathSegTool*>(toolOf(bar, r.id));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ((app.*r.get)(), t);
        EXPECT_EQ(typeOf(t), r.type);
        EXPECT_EQ(t->getFactory(), r.factory);
        EXPECT_EQ(t->getPostProcessFactory(), r.post);
        EXPECT_EQ(t->getConsole(), bar->getConsole());
        EXPECT_EQ(t->getWorkspace(), bar->getWorkspace());
        EXPECT_EQ(t->getRightClickMode(), 1);
        EXPECT_EQ(t->getFactoryArg(), 1);
        EXPECT_EQ(t->getPostProcessArg(), 0);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(t->getArg(i), 0);
        EXPECT_EQ(t->getNextToolField(), &def);
        ASSERT_NE(listOf(r.type), nullptr);
        EXPECT_TRUE(*listOf(r.type) == settingsOf(t));
        const PList<PTool*>& seq = t->getToolSequence();
        ASSERT_EQ(seq.length(), static_cast<int>(r.sequence.size()));
        for (size_t i = 0; i < r.sequence.size(); ++i) {
            EXPECT_EQ(seq[static_cast<int>(i)], bar->getSequenceTool(r.sequence[i]));
            EXPECT_EQ(seq[static_cast<int>(i)]->getFirstTool(), t);
        }
    }
    // Constructor arguments of the sequence tools: (punch-tool check, regenerate, right-click mode).
    struct Point {
        int index, check, regenerate;
    };
    // Index 1 alone regenerates, and 0 and 1 alone have the punch-tool check at 0. Index 6 is left
    // out because it is neither an entry nor an exit tool; it is checked on its own below.
    for (Point p : {Point{0, 0, 0}, Point{1, 0, 1}, Point{2, 1, 0}, Point{3, 1, 0}, Point{4, 1, 0}, Point{5, 1, 0}}) {
        PTool* tool = bar->getSequenceTool(p.index);
        auto* entry = dynamic_cast<PathSegSetEntryTool*>(tool);
        auto* exit = dynamic_cast<PathSegSetExitTool*>(tool);
        ASSERT_TRUE(entry || exit) << p.index;
        EXPECT_EQ(entry ? entry->getPunchToolCheck() : exit->getPunchToolCheck(), p.check) << p.index;
        EXPECT_EQ(entry ? entry->getGenerateFlag() : exit->getGenerateFlag(), p.regenerate) << p.index;
        // Stays 0 although the workstation switch is 1; the switch reaches the four button tools
        // and the fill-angle tool.
        EXPECT_EQ(static_cast<PathSegSetTool*>(tool)->getRightClickMode(), 0) << p.index;
    }
    EXPECT_NE(dynamic_cast<PathSegSetEntryTool*>(bar->getSequenceTool(0)), nullptr);
    EXPECT_NE(dynamic_cast<PathSegSetExitTool*>(bar->getSequenceTool(1)), nullptr);
    // The fill-angle tool takes the switches and replaces the registered one.
    auto* fill = dynamic_cast<PathSegSetFillAngleTool*>(bar->getSequenceTool(6));
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->getMode(), 0);
    EXPECT_EQ(fill->getGenerateOnBeadEdit(), 1);
    EXPECT_EQ(fill->getRightClickMode(), 1);
    EXPECT_EQ(app.getNewFillAngleTool(), fill);

    delete bar;
    for (int type : {5, 6, 14, 15}) EXPECT_EQ(listOf(type), nullptr) << type;
    // The slot is emptied and does not go back to the earlier tool, although that one still
    // exists.
    EXPECT_EQ(app.getNewFillAngleTool(), nullptr);
    EXPECT_EQ(app.getChenilleTool(), nullptr);
    delete earlierFillAngle;
}

TEST_F(AppBarTest, MissingContextsReadAsZero) {
    // Both contexts go before the bars are made: the tools must still be built, with 0 where a
    // switch would have been read.
    app.hasWorkstation = false;
    app.hasDesign = false;
    auto* chenille = make<ChenilleToolBar>();
    auto* stitch = make<StitchEditToolBar>();
    EXPECT_EQ(static_cast<PathSegTool*>(toolOf(chenille, 333))->getRightClickMode(), 0);
    EXPECT_EQ(chenille->getSequenceTool(6)->getGenerateOnBeadEdit(), 0);
    EXPECT_EQ(static_cast<PLassoStcSelTool*>(toolOf(stitch, 161))->getRightClickMode(), 0);
}

TEST_F(AppBarTest, TheLassoReturnsToTheStitchSelectToolOfTheSameBar) {
    app.workstation.setRightClickCurvePoint(1);
    auto* bar = make<StitchEditToolBar>();
    auto* select = dynamic_cast<PSelTool*>(toolOf(bar, 160));
    auto* lasso = dynamic_cast<PLassoStcSelTool*>(toolOf(bar, 161));
    auto* erase = dynamic_cast<PDeleteStitchTool*>(toolOf(bar, 152));
    ASSERT_TRUE(select && lasso && erase);
    EXPECT_EQ(select->getMode(), 2);
    EXPECT_EQ(lasso->getRightClickMode(), 1);
    EXPECT_EQ(app.getStitchSelectTool(), select);
    EXPECT_EQ(app.getLassoStitchSelectTool(), lasso);
    // Compares addresses, so a stitch select tool from another place would not do: after the lasso
    // the work goes back to this bar's own.
    EXPECT_EQ(lasso->getNextToolField(), select);
    // The default tool is not used here.
    EXPECT_EQ(select->getNextToolField(), nullptr);
    EXPECT_EQ(erase->getNextToolField(), nullptr);
    // Counts the whole registry, so a list registered under any type would show.
    EXPECT_EQ(PathSegGlobals::theTTSettingListRegistry.length(), 0);
}

TEST_F(AppBarTest, EditButtonsPostTheirCommandToTheMainWindowAndStayInactive) {
    auto* bar = make<EditToolBar>();
    // Kinds by button position, which do not follow the ids: Undo, 143, is 7 and Redo, 144, is 8,
    // while 145, 146, 147 and 150 are 3 to 6.
    const int kinds[] = {7, 8, 3, 4, 5, 6};
    for (int i = 0; i < 6; ++i) {
        auto* t = dynamic_cast<FileTool*>(bar->getToolBar()->getTool(i));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->getKind(), kinds[i]);
        EXPECT_EQ(t->getNextToolField(), &def);
    }
    // Clears the record first and answers a copy, so each result holds the commands of one round
    // of clicks in button order.
    auto clickAll = [&] {
        app.frame()->commands.clear();
        for (int i = 0; i < 6; ++i) click(bar->getToolBar()->getButtonAtIndex(i));
        return app.frame()->commands;
    };
    // Cut, copy and paste need a design window.
    EXPECT_EQ(clickAll(), (std::vector<int>{143, 144, 150}));
    EXPECT_EQ(app.getCurrentTool(), nullptr);
    bar->updateForWindow(app.openWindow<TestDesignWin>(false));
    // Each refusing button became the sequence head; the next one falls back
    // to it without posting its command again.
    EXPECT_EQ(clickAll(), (std::vector<int>{143, 144, 145, 146, 147, 150}));
    EXPECT_EQ(app.getCurrentTool(), nullptr);
}

TEST_F(AppBarTest, AnEditCommandLeavesTheCurrentToolCurrent) {
    auto* bar = make<EditToolBar>();
    bar->updateForWindow(app.openWindow<TestDesignWin>(false));
    PTool* tool = &def;
    app.setCurrentTool(tool);
    click(bar->getToolBar()->getButtonAtIndex(0));  // Undo
    click(bar->getToolBar()->getButtonAtIndex(1));  // Redo
    EXPECT_EQ(app.frame()->commands, (std::vector<int>{143, 144}));
    EXPECT_EQ(app.getCurrentTool(), &def);
    // The sequence head needs its own check, since a refusing button takes that place when there
    // is no current tool.
    EXPECT_EQ(app.getSequenceHead(), &def);
}

TEST_F(AppBarTest, TransformationButtonsPostToTheActiveDesignWindowOnly) {
    auto* bar = make<TransformationToolBar>();
    const std::vector<int> ids = {1000, 1001, 32803, 1002, 32771, 1004, 1003, 1005, 32776, 32770, 32775};
    for (int i = 0; i < 11; ++i) {
        auto* t = dynamic_cast<TransformationTool*>(bar->getToolBar()->getTool(i));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->getKind(), i);
        EXPECT_EQ(t->getCommand(), ids[static_cast<size_t>(i)]);
        EXPECT_EQ(t->beforeActivation(), 0);  // no window: nothing posted
    }
    // Lets any posted message arrive first; checking the record before that could pass too early.
    platform::automation::pumpMessages();
    EXPECT_TRUE(app.frame()->commands.empty());
    auto* window = app.openWindow<TestDesignWin>(false);
    bar->updateForWindow(window);
    for (int i = 0; i < 11; ++i) click(bar->getToolBar()->getButtonAtIndex(i));
    // Compared as a whole, so the commands must arrive once each and in button order; the frame's
    // record staying empty shows that the main window got none.
    EXPECT_EQ(window->commands, ids);
    EXPECT_TRUE(app.frame()->commands.empty());
    EXPECT_EQ(app.getCurrentTool(), nullptr);
}

TEST_F(AppBarTest, TheCommandsBarRegistersTheTrimToolsListWithoutAToolType) {
    app.setDefaultTool(nullptr);
    auto* bar = make<CommandsToolBar>();
    auto* trim = dynamic_cast<PCmdTool*>(toolOf(bar, 325));
    auto* lock = dynamic_cast<PEndLockTool*>(toolOf(bar, 426));
    ASSERT_TRUE(trim && lock);
    // The tool names no type, yet its list is registered under 49. Asking the tool for its type
    // would therefore not lead to the list that has to go with the bar.
    EXPECT_EQ(typeOf(trim), -1);
    ASSERT_NE(listOf(49), nullptr);
    EXPECT_TRUE(*listOf(49) == settingsOf(trim));
    // One list in all: the lock tool registers none.
    EXPECT_EQ(PathSegGlobals::theTTSettingListRegistry.length(), 1);
    delete bar;
    EXPECT_EQ(listOf(49), nullptr);
}

TEST_F(AppBarTest, TheSettingsPainterToolsWorkForTheMainWindow) {
    auto* bar = make<SettingsPainterToolBar>();
    auto* copy = dynamic_cast<PFormatCopyTool*>(toolOf(bar, 148));
    auto* paste = dynamic_cast<PFormatPasteTool*>(toolOf(bar, 149));
    ASSERT_TRUE(copy && paste);
    EXPECT_EQ(copy->getMainWindow(), app.frame());
    EXPECT_EQ(paste->getMainWindow(), app.frame());
    EXPECT_EQ(copy->getNextToolField(), &def);
    EXPECT_EQ(paste->getNextToolField(), &def);
}

TEST_F(AppBarTest, ThePathEditBarNamesItsCommandsForTheToolCabinet) {
    auto* bar = make<PathEditToolBar>();
    const std::pair<int, const char*> named[] = {{156, "Select (S)"},
                                                 {157, "Lasso Select (Alt+S)"},
                                                 {433, "Envelope Tool"},
                                                 {159, "Vertex Select (N)"},
                                                 {151, "Activates the Delete Outline tool"}};
    for (const auto& [id, name] : named) {
        // Hides the text() helper inside this loop.
        CString text;
        EXPECT_EQ(bar->getCommandText(id, text), 1) << id;
        EXPECT_EQ(std::string(text.GetString()), name);
        PCButton* b = bar->getToolBar()->getButtonAtIndex(bar->getToolBar()->findButton(id));
        ASSERT_NE(b, nullptr) << id;
        EXPECT_EQ(b->getTipText().str(), name);
    }
    delete bar;
}

TEST_F(AppBarTest, ThePathEditBarHandsItsLassoAndEnvelopeToolsToTheRegistry) {
    auto* bar = make<PathEditToolBar>();
    IToolRegistry* registry = getToolRegistry();
    ASSERT_NE(registry, nullptr);
    auto* envelope = dynamic_cast<PEnvelopeTool*>(toolOf(bar, 433));
    auto* lasso = dynamic_cast<PLassoSelectTool*>(toolOf(bar, 157));
    auto* vertex = dynamic_cast<PathSegVertexSelectionTool*>(toolOf(bar, 159));
    ASSERT_TRUE(envelope && lasso && vertex);
    EXPECT_EQ(registry->getEnvelopeTool(), envelope);
    EXPECT_EQ(registry->getLassoSelectTool(), lasso);
    EXPECT_EQ(registry->getVertexSelectTool(), vertex);
    // From here on the three pointers are dangling, so the registry is compared with null and not
    // with them.
    delete bar;
    // The registry never points at a tool that went with the bar.
    EXPECT_EQ(registry->getEnvelopeTool(), nullptr);
    EXPECT_EQ(registry->getLassoSelectTool(), nullptr);
    EXPECT_EQ(registry->getVertexSelectTool(), nullptr);
}

// The two bars of command buttons whose resources hold commands without a
// tool: the File bar and the Artwork Tools bar.
struct CommandBarSpec {
    const char* name;
    std::function<ListedToolBar*(PWindow*)> make;
    // Counts the commands without a tool too: 8 buttons and 3 others make 11 for File, 5 and 4
    // make 9 for Artwork Tools.
    int images;                         // pictures of the resource
    // Parallel lists, one entry per button. A kind below 0 marks a button whose tool is no
    // CommandButtonTool; 103 on the File bar is the only one.
    std::vector<int> ids, tips, kinds;  // of the buttons made
    std::vector<int> without;           // commands of the resource without a tool
};

const std::vector<CommandBarSpec>& commandBars() {
    static const std::vector<CommandBarSpec> specs = {
        {"File",
         [](PWindow* p) { return new FileToolBar(p, "File", 0, 0, 34, 32); },
         11,
         {294, 102, 104, 103, 412, 109, 108, 278},
         {411, 412, 414, 853, 2874, 417, 1000, 665},
         {0, 1, 2, -1, 13, 9, 10, 11},
         {118, 228, 277}},
        {"Artwork Tools",
         [](PWindow* p) { return new ArtToolsToolBar(p, "Artwork Tools", 0, 0, 34, 32); },
         9,
         {1021, 1022, 32796, 32806, 32800},
         {3793, 3794, 3795, 3800, 3801},
         {2, 3, 4, 9, 10},
         {427, 428, 429, 430}},
    };
    return specs;
}

TEST_F(AppBarTest, TheFileAndArtworkToolsBarsMakeAButtonForEachCommandTheyOffer) {
    for (const CommandBarSpec& s : commandBars()) {
        SCOPED_TRACE(s.name);
        ListedToolBar* bar = s.make(app.frame());
        ASSERT_TRUE(app.makeWindow(bar));
        // A command without a tool uses up its picture all the same.
        EXPECT_EQ(bar->getImageList().getCount(), s.images);
        PChildToolBar* tb = bar->getToolBar();
        ASSERT_EQ(tb->numButtons(), static_cast<int>(s.ids.size()));
        for (size_t i = 0; i < s.ids.size(); ++i) {
            SCOPED_TRACE(s.ids[i]);
            PCButton* b = tb->getButtonAtIndex(static_cast<int>(i));
            EXPECT_EQ(b->getId(), s.ids[i]);
            EXPECT_EQ(b->getTipText().str(), text(s.tips[i]));
            EXPECT_FALSE(b->getTipText().isEmpty());
            CString name;
            EXPECT_EQ(bar->getCommandText(s.ids[i], name), 1);
            EXPECT_EQ(std::string(name.GetString()), text(s.tips[i]));
            if (s.kinds[i] < 0) {
                // Merge Design is a tool of its own, not a command button.
                auto* merge = dynamic_cast<PMergeTool*>(tb->getTool(static_cast<int>(i)));
                ASSERT_NE(merge, nullptr);
                EXPECT_EQ(merge->getNextToolField(), &def);
                continue;
            }
            auto* tool = dynamic_cast<CommandButtonTool*>(tb->getTool(static_cast<int>(i)));
            ASSERT_NE(tool, nullptr);
            EXPECT_EQ(tool->getKind(), s.kinds[i]);
            EXPECT_EQ(tool->getCommand(), s.ids[i]);
            EXPECT_EQ(tool->getNextToolField(), &def);
        }
        for (int id : s.without) {
            CString name = "kept";
            EXPECT_FALSE(bar->hasCommand(id)) << id;
            EXPECT_EQ(bar->getCommandText(id, name), 0);
            EXPECT_EQ(tb->findButton(id), -1);
        }
        delete bar;
    }
}

TEST_F(AppBarTest, TheFileBarKeepsOpenNewAndHelpWithoutAWindowAndAllButMergingForOneThatCannotBeEdited) {
    auto* bar = make<FileToolBar>();
    PChildToolBar* tb = bar->getToolBar();
    const std::string reason = text(1003);
    // Lists the greyed ids in button order, so the expected lists below follow the bar, with 104
    // before 103.
    auto greyed = [&] {
        std::vector<int> out;
        for (int i = 0; i < tb->numButtons(); ++i)
            if (tb->getButtonAtIndex(i)->isGreyed()) out.push_back(tb->getButtonAtIndex(i)->getId());
        return out;
    };
    bar->updateForWindow(nullptr);
    EXPECT_EQ(greyed(), (std::vector<int>{104, 103, 412, 109, 108}));
    EXPECT_EQ(tb->getButtonAtIndex(tb->findButton(104))->getTitle().str(), reason + text(1004));
    EXPECT_EQ(tb->getButtonAtIndex(tb->findButton(102))->getTitle().str(), "");
    bar->updateForWindow(app.openWindow<TestDesignWin>(true));
    EXPECT_EQ(greyed(), std::vector<int>{103}) << "nothing merges into a window that cannot be edited";
    // Back to no window first, so that the editable window has to enable all five greyed buttons
    // and not just 103.
    bar->updateForWindow(nullptr);
    bar->updateForWindow(app.openWindow<TestDesignWin>(false));
    EXPECT_EQ(greyed(), std::vector<int>{});
    EXPECT_EQ(tb->getButtonAtIndex(tb->findButton(104))->getTitle().str(), "");
    // Pointing at Save without a window says why it is greyed.
    bar->updateForWindow(nullptr);
    platform::callLog().clear();
    PCButton* save = tb->getButtonAtIndex(tb->findButton(104));
    hover(save, 2, 2);
    hover(save, -1, 2);
    EXPECT_EQ(statusLine(),
              (std::vector<std::string>{"0:This command is not available because A document window is not active.",
                                        "<clear 0>"}));
    delete bar;
}

TEST_F(AppBarTest, FileButtonsPostToTheMainWindowAndArtworkToolsToTheActiveDesignWindow) {
    auto* file = make<FileToolBar>();
    auto* art = make<ArtToolsToolBar>();
    // Pumps after the clicks because commands are posted; the records are read once the messages
    // have arrived.
    auto clickAll = [&](ListedToolBar* bar) {
        for (int i = 0; i < bar->getToolBar()->numButtons(); ++i) click(bar->getToolBar()->getButtonAtIndex(i));
        platform::automation::pumpMessages();
    };
    // Without a window the enabled File buttons post; the greyed ones and the
    // artwork tools do not.
    file->updateForWindow(nullptr);
    art->updateForWindow(nullptr);
    clickAll(file);
    clickAll(art);
    EXPECT_EQ(app.frame()->commands, (std::vector<int>{294, 102, 278}));
    // Kind 1 has no button on the bar, so the tool is tried directly. Once a design window is open
    // it posts command 227 to the main window, unlike the bar's own kinds, which post to the
    // design window.
    PArtTool drawing(1);
    EXPECT_EQ(drawing.beforeActivation(), 0);
    platform::automation::pumpMessages();
    EXPECT_EQ(app.frame()->commands.size(), 3u) << "nothing is posted without a design window";

    app.frame()->commands.clear();
    auto* window = app.openWindow<TestDesignWin>(false);
    file->updateForWindow(window);
    art->updateForWindow(window);
    clickAll(file);
    clickAll(art);
    // 103 is missing though its button is enabled: it is the merge tool, and clicking it posts no
    // command.
    EXPECT_EQ(app.frame()->commands, (std::vector<int>{294, 102, 104, 412, 109, 108, 278}));
    EXPECT_EQ(window->commands, (std::vector<int>{1021, 1022, 32796, 32806, 32800}));
    EXPECT_EQ(app.getCurrentTool(), nullptr) << "no command button becomes the current tool";
    EXPECT_EQ(drawing.beforeActivation(), 0);
    platform::automation::pumpMessages();
    EXPECT_EQ(app.frame()->commands.back(), 227);
    EXPECT_EQ(PArtTool::commandOfKind(5), -1);
    EXPECT_EQ(PArtTool::commandOfKind(11), -1);
}

TEST(AppBarsWithoutApplication, MakeNoTools) {
    // An application left over from an earlier test would make tools possible, so the run stops if
    // there is one.
    ASSERT_EQ(getApplication(), nullptr);
    for (const BarSpec& s : appbarsBars()) {
        SCOPED_TRACE(s.name);
        // There is no application or parent window to own the bar, so the pointer has to free it.
        std::unique_ptr<ListedToolBar> bar(s.make(nullptr, 34, 32));
        for (int id : s.ids) {
            PString tip = "kept";
            EXPECT_EQ(bar->makeTool(id, tip), nullptr);
        }
        // Without a window nothing is there to grey.
        bar->updateForWindow(nullptr);
        // The child tool bar comes with the window, which was never created here, so
        // updateForWindow had to cope with none.
        EXPECT_EQ(bar->getToolBar(), nullptr);
    }
    EXPECT_EQ(PathSegGlobals::theTTSettingListRegistry.length(), 0);
}

}  // namespace

namespace {
// Inserting before the end of the design greys Delete Outline alone, with
// the reason; inserting no more enables it again.
TEST_F(AppBarTest, InsertModeInsideTheDesignGreysDeleteOutlineOnThePathEditBar) {
    auto* bar = make<PathEditToolBar>();
    PChildToolBar* tb = bar->getToolBar();
    auto greyed = [&] {
        std::vector<int> out;
        for (int i = 0; i < tb->numButtons(); ++i)
            if (tb->getButtonAtIndex(i)->isGreyed()) out.push_back(tb->getButtonAtIndex(i)->getId());
        return out;
    };
    // The test never calls updateForWindow: the greying has to reach the bar from the window's own
    // insert mode.
    auto* window = app.openWindow<UnifiedWindow>(PString("Design"));
    // Two segments are needed: with the first one selected, inserting there leaves the second
    // behind it, so the place is inside the design.
    for (int i = 0; i < 2; ++i) window->getUnifiedDesign()->addSegment(std::make_unique<PathSeg>());
    window->setInsertMode(0);  // new segments go after the two
    EXPECT_EQ(greyed(), std::vector<int>{});
    window->setSelection(new PSelection(window->getUnifiedDesign()->segment(0)), 1);
    window->setInsertMode(1);
    EXPECT_EQ(greyed(), std::vector<int>{151});
    // The cause is 1005, the same text a window that cannot be edited gives.
    EXPECT_EQ(tb->getButtonAtIndex(tb->findButton(151))->getTitle().str(), text(1003) + text(1005));
    window->setInsertMode(0);
    EXPECT_EQ(greyed(), std::vector<int>{});
    delete bar;
}
}  // namespace
