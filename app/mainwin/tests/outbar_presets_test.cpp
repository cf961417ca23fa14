// The workspace bar's "Presets" submenu in the started program: a button
// whose command has a tool that works with presets offers the design's
// fitting presets, numbered as the tool's own presets menu numbers them; a
// chosen preset goes to the tool, and then the button's command runs.
#include "corvane/PDockableToolBar.h"
#include "corvane/PHotTable.h"
#include "corvane/PTool.h"
#include "kestrow/PHotKey.h"
#include "mainwin/COutBarCtrl.h"
#include "mainwin/MainWindow.h"
#include "mainwin/POutlookDockBar.h"
#include "outlinewin/IToolRegistry.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/StartedMainApp.h"
#include "win32/automation.h"
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace automation = platform::automation;

namespace {

constexpr toolType kSatin = 2, kOutbarPresetsRun = 8;
// The text tool's command: the main window makes its tool bar's tool current.
constexpr int kTextCommand = 296;

int cmd(int number) { return number | 0xBB00; }

// A tool that works with presets, for one stitch type; it notes each preset
// command it is given and which tool was current then.
class PresetTool : public PTool {
public:
    PCommand* makeCommand(PEvent&) override { return nullptr; }
    int hasCurrentEffect() override { return effects; }
    int getToolType(toolType& t) override {
        t = type;
        return type == -1 ? -1 : 0;
    }
    int handleAssignEffectCommand(unsigned short id) override {
        assigned.push_back(id);
        currentThen = getToolApp() ? getToolApp()->getCurrentTool() : nullptr;
        return 1;
    }
    int effects = 1;
    toolType type = kSatin;
    std::vector<int> assigned;
    PTool* currentThen = nullptr;
};

void storeEffect(const std::string& name, std::initializer_list<int> types) {
    PFEffect e;
    e.setName(name.c_str());
    PList<int> t;
    for (int x : types) t.add(x);
    e.setStitchTypes(t);
    PFEffect::storeEffect(e);
}

using Entries = std::vector<std::pair<int, std::string>>;

// An item list as a test compares it: "---" for a separator, a submenu by
// its title with id -1.
Entries entriesOf(const std::vector<automation::TrackedMenuItem>& items) {
    Entries r;
    for (const auto& i : items) r.emplace_back(i.popup ? -1 : static_cast<int>(i.id), i.separator ? "---" : i.text);
    return r;
}

struct PresetsDesk : ::testing::Test {
    apptest::StartedMainApp started;
    PresetTool tool;
    IToolRegistry* registry = nullptr;
    COutBarCtrl* bar = nullptr;
    UnifiedWindow* window = nullptr;

    void SetUp() override {
        registry = getToolRegistry();
        ASSERT_NE(registry, nullptr);
        MainWindow* main = started.app.getMainFrame();
        ASSERT_NE(main->getWorkspaceBar(), nullptr);
        bar = &main->getWorkspaceBar()->getBar();
        main->newUntitledDesignWindow();
        window = dynamic_cast<UnifiedWindow*>(main->getActiveDesignWin());
        ASSERT_NE(window, nullptr);
        ASSERT_GE(bar->currentFolder, 0);
        registry->setTextTool(&tool);
    }
    void TearDown() override {
        registry->forgetTools({&tool});
        EXPECT_FALSE(automation::hasPopupMenuScript());
    }
    void assign(std::initializer_list<const char*> names) {
        PList<PString> l;
        for (const char* n : names) l.add(n);
        window->getUnifiedDesign()->setAssignedEffects(l);
    }
    // Right-clicks a button of the open folder that stands for the command,
    // choosing `choice` (0: none) from the menu; answers the menu's items.
    Entries rightClick(int command, int choice = 0) {
        bar->InsertButton(bar->currentFolder, 0, "Tool", 0, command);
        const RECT r = bar->ButtonIconRect(bar->currentFolder, 0);
        automation::expectPopupMenu(choice);
        bar->OnRButtonDown(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        bar->DeleteButton(bar->currentFolder, 0, 0);
        EXPECT_EQ(bar->getMenuTargetKind(), COutBarCtrl::kHitButton);
        const auto* menu = automation::lastTrackedMenu();
        return menu ? entriesOf(menu->items) : Entries{};
    }
    // The items after "Reset folders": what the right click on a tool's
    // button adds.
    Entries presetPart(const Entries& menu) {
        for (size_t i = 0; i < menu.size(); ++i)
            if (menu[i].first == COutBarCtrl::kCmdResetFolders) return Entries(menu.begin() + i + 1, menu.end());
        ADD_FAILURE() << "no Reset folders";
        return {};
    }
    // The entries of the "&Presets" submenu of the last menu.
    Entries presets() {
        const auto* menu = automation::lastTrackedMenu();
        if (menu)
            for (const auto& i : menu->items)
                if (i.popup && i.text == "&Presets") return entriesOf(i.submenu);
        ADD_FAILURE() << "no Presets submenu";
        return {};
    }
};

TEST_F(PresetsDesk, TheSubmenuListsTheFittingPresetsInTheDesignsOrder) {
    storeEffect("Soft", {kSatin, kOutbarPresetsRun});
    storeEffect("Running", {kOutbarPresetsRun});
    storeEffect("Dense", {kSatin});
    struct Case {
        std::vector<const char*> assigned;
        Entries expected;
    } cases[] = {
        {{"Soft", "Running", "Missing", "Dense"},
         {{cmd(1), "Soft"}, {cmd(4), "Dense"}, {0, "---"}, {cmd(5), "No Preset"}, {cmd(6), "Add a New Preset..."}}},
        // Nothing fits: no "No Preset", the numbers still count every
        // assigned preset.
        {{"Running", "Missing"}, {{cmd(4), "Add a New Preset..."}}},
        {{}, {{cmd(2), "Add a New Preset..."}}},
    };
    for (const Case& c : cases) {
        PList<PString> l;
        for (const char* n : c.assigned) l.add(n);
        window->getUnifiedDesign()->setAssignedEffects(l);
        const Entries menu = rightClick(kTextCommand);
        EXPECT_EQ(presetPart(menu), (Entries{{0, "---"}, {-1, "&Presets"}})) << c.assigned.size();
        EXPECT_EQ(presets(), c.expected) << c.assigned.size() << " assigned";
        EXPECT_EQ(bar->getPresetCommand(), kTextCommand);
        EXPECT_EQ(bar->getPresetTool(), &tool);
    }
}

TEST_F(PresetsDesk, APresetWithAHotKeyShowsItAfterATab) {
    storeEffect("Soft", {kSatin});
    storeEffect("Dense", {kSatin});
    assign({"Soft", "Dense"});
    PHandle<PHotTable> table = getToolApp()->getHotTable();
    ASSERT_TRUE(table);
    PHandle<PFEffect> soft(new PFEffect);
    ASSERT_GE(soft->loadEffect("Soft"), 0);
    PHotKeyHandle key('Q', PHotKeyHandle::MOD_CONTROL_KEY);
    ASSERT_NE(table->setHotKeyEffect(key, soft), 1);
    ASSERT_NE(key.getHotKeyString().str(), "");
    rightClick(kTextCommand);
    EXPECT_EQ(presets(), (Entries{{cmd(1), "Soft\t" + key.getHotKeyString().str()},
                                  {cmd(2), "Dense"},
                                  {0, "---"},
                                  {cmd(3), "No Preset"},
                                  {cmd(4), "Add a New Preset..."}}));
}

TEST_F(PresetsDesk, NoSubmenuWithoutAToolThatOffersPresetsOrWithoutADesignWindow) {
    storeEffect("Soft", {kSatin});
    assign({"Soft"});
    const Entries separatorOnly = {{0, "---"}};
    // A tool that offers no presets, or has no stitch type: the separator
    // only.
    tool.effects = 0;
    EXPECT_EQ(presetPart(rightClick(kTextCommand)), separatorOnly) << "no presets";
    tool.effects = 1;
    tool.type = -1;
    EXPECT_EQ(presetPart(rightClick(kTextCommand)), separatorOnly) << "no stitch type";
    tool.type = kSatin;
    // A command with an empty slot, and one that has no tool at all: nothing.
    EXPECT_EQ(registry->getRunTool(), nullptr);
    EXPECT_EQ(presetPart(rightClick(306)), Entries{}) << "empty slot";
    EXPECT_EQ(bar->getPresetCommand(), 306);
    EXPECT_EQ(bar->getPresetTool(), nullptr);
    EXPECT_EQ(presetPart(rightClick(104)), Entries{}) << "no tool for the command";
    // No design window open: nothing either.
    EXPECT_EQ(presetPart(rightClick(kTextCommand)).size(), 2u);
    started.app.getMainFrame()->activateChild(nullptr);
    ASSERT_EQ(started.app.getMainFrame()->getActiveChild(), nullptr);
    EXPECT_EQ(presetPart(rightClick(kTextCommand)), Entries{}) << "no active child";
}

TEST_F(PresetsDesk, AChosenPresetGoesToTheToolAndThenItsCommandRuns) {
    storeEffect("Soft", {kSatin});
    storeEffect("Dense", {kSatin});
    assign({"Soft", "Dense"});
    PDockableToolBar* textBar = started.app.getMainFrame()->getToolBarAt(0);
    ASSERT_TRUE(textBar && textBar->getToolBar());
    PTool* textTool = textBar->getToolBar()->getToolByButtonId(kTextCommand);
    ASSERT_NE(textTool, nullptr);
    PTool* before = getToolApp()->getCurrentTool();
    ASSERT_NE(before, textTool);
    rightClick(kTextCommand, cmd(2));
    EXPECT_EQ(tool.assigned, std::vector<int>{cmd(2)});
    EXPECT_EQ(tool.currentThen, before) << "the preset first, then the command";
    // The command reached the main window, which chose the text tool bar's
    // button: its tool is current once the button hears it.
    automation::pumpMessages();
    EXPECT_EQ(getToolApp()->getCurrentTool(), textTool);
    EXPECT_EQ(bar->getPresetCommand(), -1);
    EXPECT_EQ(bar->getPresetTool(), nullptr);
    // Cleared: the same command again reaches nothing.
    SendMessage(bar->GetSafeHwnd(), WM_COMMAND, static_cast<WPARAM>(cmd(1)), 0);
    EXPECT_EQ(tool.assigned.size(), 1u);
}

TEST_F(PresetsDesk, APresetCommandLaterReachesTheToolOnlyWhileItIsStillKept) {
    storeEffect("Soft", {kSatin});
    assign({"Soft"});
    // Closed without a choice: the tool and command stay for a later command.
    rightClick(kTextCommand);
    EXPECT_EQ(bar->getPresetTool(), &tool);
    SendMessage(bar->GetSafeHwnd(), WM_COMMAND, static_cast<WPARAM>(cmd(3)), 0);
    automation::pumpMessages();
    EXPECT_EQ(tool.assigned, std::vector<int>{cmd(3)});
    // The tool went between the right click and the command: it is not used.
    rightClick(kTextCommand);
    PTool* current = getToolApp()->getCurrentTool();
    registry->setTextTool(nullptr);
    SendMessage(bar->GetSafeHwnd(), WM_COMMAND, static_cast<WPARAM>(cmd(1)), 0);
    automation::pumpMessages();
    EXPECT_EQ(tool.assigned.size(), 1u);
    EXPECT_EQ(getToolApp()->getCurrentTool(), current) << "the command did not run either";
    EXPECT_EQ(bar->getPresetTool(), nullptr);
}

}  // namespace
