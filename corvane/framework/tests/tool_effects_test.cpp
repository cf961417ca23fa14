// Effects: the pop-up menu of presets on a tool's button and applying,
// replacing and reverting a preset's settings.
#include "core/platform.h"
#include "corvane/PHotTable.h"
#include "corvane/PTool.h"
#include "corvane/PToolBar.h"
#include "fosmere/PDesign.h"
#include "testing/corvane/FakeDesignWin.h"
#include "testing/corvane/FakeToolApp.h"
#include "win32/automation.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::automation::TrackedMenu;
using platform::automation::TrackedMenuItem;

// The settings are built with the addresses of these labels, so the labels sit at file scope and
// outlive the tools and effects of each test.
PLabel kWidth(901, "Width");
PLabel kDensity(902, "Density");
PLabel kPattern(903, "Pattern");

constexpr toolType kSatin = 2;
constexpr toolType kRun = 8;

// A tool with effect support and three settings of its own.
class EffectTool : public PTool {
public:
    // The starting values, width 2.0 and density 4.0, are what a full revert must bring back in
    // the tests below.
    EffectTool() {
        settings.push_back(std::make_unique<PSetting>(&kWidth, 2.0));
        settings.push_back(std::make_unique<PSetting>(&kDensity, 4.0));
        settings.push_back(std::make_unique<PSetting>(&kPattern, 1));
    }
    PCommand* makeCommand(PEvent&) override { return nullptr; }
    // Setting effects to 0 takes away effect support; getCurrentEffect then answers -1 as well.
    int hasCurrentEffect() override { return effects; }
    void setCurrentEffect(PHandle<PFEffect>& e) override {
        current = e;
        ++setCalls;
    }
    int getCurrentEffect(PHandle<PFEffect>& e) override {
        e = current;
        return effects ? 0 : -1;
    }
    void setToolType(toolType t) override { type = t; }
    // A type of -1 stands for a tool without a type and makes the answer -1.
    int getToolType(toolType& t) override {
        t = type;
        return type == -1 ? -1 : 0;
    }
    // The list receives pointers to the tool's own settings, so a value set through the list
    // changes the tool directly. The tool keeps ownership.
    void getAllSettingList(PList<PSetting*>& list) override {
        for (auto& s : settings) list.add(s.get());
    }
    using PTool::revertPreviousEffect;
    using PTool::showEffectsMenu;

    // Throws for an unknown label instead of returning a null that a test would then dereference.
    PSetting& setting(const PLabel& l) {
        for (auto& s : settings)
            if (*s->getLabel() == l) return *s;
        throw std::logic_error("no such setting");
    }
    // Works for width and density, which hold doubles; the pattern holds an int, and std::get
    // would throw for it.
    double value(const PLabel& l) { return std::get<double>(setting(l).getValue()); }

    std::vector<std::unique_ptr<PSetting>> settings;
    PHandle<PFEffect> current;
    int effects = 1;
    // Counts the calls to setCurrentEffect, which lets a test tell "the same effect was set again"
    // from "nothing was set".
    int setCalls = 0;
    toolType type = kSatin;
};

// Stores an effect under its name together with the tool types it fits. Storing does not put it in
// a menu: the design must also list the name, which assign does.
void storeEffect(const std::string& name, std::initializer_list<int> types, std::vector<PSetting*> settings) {
    PFEffect e;
    e.setName(name.c_str());
    PList<int> t;
    for (int x : types) t.add(x);
    e.setStitchTypes(t);
    for (PSetting* s : settings) e.add(s);
    PFEffect::storeEffect(e);
}

// Puts the command marker BB in the high byte and the menu number in the low one: 1 gives 0xBB01
// and 255 gives 0xBBFF. Numbers must stay below 256, since 256 would give 0xBB00, the same as 0.
int cmd(int number) { return number | 0xBB00; }

// An item of the menu as a test compares it: "---" for a separator.
std::vector<std::pair<int, std::string>> entriesOf(const std::vector<TrackedMenuItem>& items) {
    std::vector<std::pair<int, std::string>> r;
    for (auto& i : items) r.emplace_back(static_cast<int>(i.id), i.separator ? "---" : i.text);
    return r;
}

// The owner of the menu: a window that notes the commands it receives.
class CommandSink : public PWindow {
public:
    // The window sits away from its parent's corner, so a client point taken for a screen point
    // would show up as a wrong position.
    explicit CommandSink(PWindowObject* parent) : PWindow(parent, "Bar") { setInitialRect(120, 40, 200, 30); }
    int processCommandEvent(PEvent& e) override {
        commands.push_back(e.getCommandId());
        return 1;
    }
    std::vector<int> commands;
};

struct EffectsFixture : ::testing::Test {
    // Members are destroyed in reverse order, so the application and its windows go before the
    // design that the window points to.
    EffectTool tool;
    UnifiedDesign design;
    FakeToolApp app;
    FakeDesignWin* win = nullptr;

    void SetUp() override {
        win = app.openDesignWindow();
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use win without checking it.
        ASSERT_NE(win, nullptr);
        win->setDesign(&design);
        win->setCurrentNeedle(2);
    }
    // Fails a test that scripted a menu choice when no menu came up to use it.
    void TearDown() override { EXPECT_TRUE(platform::automation::unusedPopupMenuScripts().empty()); }
    // The order of the names matters: a name's position in this list, counted from 1, becomes its
    // menu number.
    void assign(std::initializer_list<const char*> names) {
        PList<PString> l;
        for (const char* n : names) l.add(n);
        design.setAssignedEffects(l);
    }
    // Shows the menu over a fresh owner and answers what was tracked (null
    // when nothing was).
    const TrackedMenu* showMenu() {
        auto* owner = new CommandSink(app.frame());  // owned by the frame
        if (!app.makeWindow(owner)) return nullptr;
        // The record of menus outlives one call, so the count is compared before and after.
        // Without that, a call that shows nothing would return the previous menu.
        size_t before = platform::automation::trackedMenus().size();
        GPoint p(5, 6);
        tool.showEffectsMenu(owner, p);
        if (platform::automation::trackedMenus().size() == before) return nullptr;
        return platform::automation::lastTrackedMenu();
    }
    // The entries of the one submenu of the tracked menu.
    static std::vector<std::pair<int, std::string>> submenuOf(const TrackedMenu* m) {
        // On an unexpected shape the failure is recorded and an empty list returned, so the
        // caller's comparison fails too instead of reading a missing item.
        if (!m || m->items.size() != 1 || !m->items[0].popup) {
            ADD_FAILURE() << "the menu is not one untitled submenu";
            return {};
        }
        EXPECT_EQ(m->items[0].text, "");
        return entriesOf(m->items[0].submenu);
    }
};

using Entries = std::vector<std::pair<int, std::string>>;

TEST_F(EffectsFixture, MenuListsTheFittingEffectsWithTheirPositions) {
    storeEffect("Soft", {kSatin, kRun}, {new PSetting(&kWidth, 3.0)});
    storeEffect("Running", {kRun}, {});
    storeEffect("Dense", {kSatin}, {new PSetting(&kDensity, 8.0)});
    assign({"Soft", "Running", "Missing", "Dense"});
    // Numbers follow the position in the assigned list, including names that are not shown.
    // "Running" does not fit the tool and "Missing" is not stored, yet they use up 2 and 3, so
    // "Dense" keeps 4. The two fixed entries take the count plus 1 and plus 2, here 5 and 6.
    Entries expected = {
        {cmd(1), "Soft"}, {cmd(4), "Dense"}, {0, "---"}, {cmd(5), "No Preset"}, {cmd(6), "Add a New Preset..."}};
    EXPECT_EQ(submenuOf(showMenu()), expected);
}

TEST_F(EffectsFixture, MenuShowsAnEffectsHotKeyAfterATab) {
    storeEffect("Soft", {kSatin}, {});
    storeEffect("Dense", {kSatin}, {});
    assign({"Soft", "Dense"});
    PHandle<PHotTable> table(new PHotTable(&app));
    PHandle<PFEffect> soft(new PFEffect);
    ASSERT_GE(soft->loadEffect("Soft"), 0);
    PHotKeyHandle key(0x74, PHotKeyHandle::MOD_CONTROL_KEY);
    // Only answer 1 leaves the key unbound; with 0 or 2 the table holds the binding that the menu
    // looks up.
    ASSERT_NE(table->setHotKeyEffect(key, soft), 1);
    app.setHotTable(table);
    // An empty key text would let the comparison below pass for an entry that ends in a bare tab.
    ASSERT_NE(key.getHotKeyString().str(), "");
    Entries expected = {{cmd(1), "Soft\t" + key.getHotKeyString().str()},
                        {cmd(2), "Dense"},
                        {0, "---"},
                        {cmd(3), "No Preset"},
                        {cmd(4), "Add a New Preset..."}};
    EXPECT_EQ(submenuOf(showMenu()), expected);
    // Drops the application's handle so that the table, which was built on the application, does
    // not stay alive until the application is torn down.
    app.setHotTable(PHandle<PHotTable>());
}

TEST_F(EffectsFixture, MenuWithoutFittingEffectsOnlyOffersANewPreset) {
    storeEffect("Running", {kRun}, {});
    for (auto names : {std::vector<const char*>{"Running", "Missing"}, std::vector<const char*>{}}) {
        PList<PString> l;
        for (const char* n : names) l.add(n);
        design.setAssignedEffects(l);
        int n = static_cast<int>(names.size());
        // The number still counts the assigned names that were left out: two names give cmd(4),
        // none give cmd(2). The separator and "No Preset" disappear along with the fitting
        // effects.
        Entries expected = {{cmd(n + 2), "Add a New Preset..."}};
        EXPECT_EQ(submenuOf(showMenu()), expected) << n << " assigned";
    }
}

TEST_F(EffectsFixture, NoMenuWithoutEffectSupportToolTypeOrUnifiedWindow) {
    storeEffect("Soft", {kSatin}, {});
    assign({"Soft"});
    // One condition at a time is broken and then restored. The menu at the end proves that the
    // setup was good throughout and that each null came from the broken condition.
    tool.type = -1;
    EXPECT_EQ(showMenu(), nullptr) << "no tool type";
    tool.type = kSatin;
    tool.effects = 0;
    EXPECT_EQ(showMenu(), nullptr) << "no effect support";
    tool.effects = 1;
    win->setDesign(nullptr);
    EXPECT_EQ(showMenu(), nullptr) << "no design";
    win->setDesign(&design);
    auto* flat = new FakeDesignWin(app.frame(), 0);
    ASSERT_NE(app.makeWindow(flat), nullptr);
    // The menu depends on the active child window, so the other window has to be brought forward;
    // merely opening the unified one is not enough.
    app.frame()->activateChild(flat);
    EXPECT_EQ(showMenu(), nullptr) << "not a unified window";
    app.frame()->activateChild(win);
    EXPECT_NE(showMenu(), nullptr);
}

TEST_F(EffectsFixture, MenuOpensAtTheScreenPointAndSendsTheChoiceToItsOwner) {
    storeEffect("Soft", {kSatin}, {new PSetting(&kWidth, 3.0)});
    assign({"Soft"});
    auto* owner = new CommandSink(app.frame());
    ASSERT_NE(app.makeWindow(owner), nullptr);
    POINT expected{5, 6};
    ClientToScreen(owner->getHWND(), &expected);
    // The choice has to be scripted before the menu opens, because it is answered while the menu
    // is being tracked.
    platform::automation::expectPopupMenu(cmd(1));
    GPoint p(5, 6);
    tool.showEffectsMenu(owner, p);
    EXPECT_EQ(p, GPoint(expected.x, expected.y));  // written back
    const TrackedMenu* m = platform::automation::lastTrackedMenu();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->x, expected.x);
    EXPECT_EQ(m->y, expected.y);
    EXPECT_EQ(m->owner, owner->getHWND());
    EXPECT_EQ(platform::countCalls("kestrow", "createCoolMenu"), 1);
    EXPECT_TRUE(owner->commands.empty());  // posted, not sent
    // The command reaches the owner only when the message queue runs, after showEffectsMenu has
    // returned.
    platform::automation::pumpMessages();
    EXPECT_EQ(owner->commands, std::vector<int>{cmd(1)});
}

TEST_F(EffectsFixture, ToolBarOwnsTheMenuOfItsButton) {
    storeEffect("Soft", {kSatin}, {});
    assign({"Soft"});
    auto* bar = new PToolBar(app.frame(), "Tools", 24, 24, &app);  // owned by the frame
    bar->setInitialRect(300, 20, 100, 30);
    ASSERT_NE(app.makeWindow(bar), nullptr);
    POINT expected{3, 4};
    ClientToScreen(bar->getHWND(), &expected);
    GPoint p(3, 4);
    // Goes in through the tool bar's route; the bar itself must end up as the menu's owner, since
    // the owner receives the chosen command.
    tool.doEffectsMenu(bar, p);
    EXPECT_EQ(p, GPoint(expected.x, expected.y));
    const TrackedMenu* m = platform::automation::lastTrackedMenu();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->owner, bar->getHWND());
    EXPECT_EQ(m->x, expected.x);
    EXPECT_EQ(m->y, expected.y);
}

// ---- assignment and revert ----

TEST_F(EffectsFixture, SecondEffectFirstRestoresWhatTheFirstOverwrote) {
    storeEffect("A", {kSatin}, {new PSetting(&kWidth, 5.0), new PSetting(&kDensity, 6.0)});
    storeEffect("B", {kSatin}, {new PSetting(&kWidth, 7.0)});
    assign({"A", "B"});
    // A takes width from 2 to 5 and density from 4 to 6, and the tool's own 2 and 4 are saved.
    EXPECT_EQ(tool.handleAssignEffectCommand(cmd(1)), 1);
    EXPECT_EQ(tool.value(kWidth), 5.0);
    EXPECT_EQ(tool.value(kDensity), 6.0);
    EXPECT_EQ(tool.current->getName(), PString("A"));

    // A is reverted first, back to 2 and 4, and then B sets width to 7. Applying B without that
    // step would leave density at 6.
    EXPECT_EQ(tool.handleAssignEffectCommand(cmd(2)), 1);
    EXPECT_EQ(tool.value(kWidth), 7.0);
    EXPECT_EQ(tool.value(kDensity), 4.0);  // A's change undone
    ASSERT_EQ(tool.getSavedSettings().length(), 1);
    // The saved width is 2.0 and not A's 5.0, which shows that the revert came before the saving.
    // In the opposite order "No Preset" would bring back A's width.
    EXPECT_EQ(std::get<double>(tool.getSavedSettings().get(0)->getValue()), 2.0);  // the tool's own width

    EXPECT_EQ(tool.handleAssignEffectCommand(cmd(3)), 1);  // "No Preset"
    EXPECT_EQ(tool.value(kWidth), 2.0);
    EXPECT_EQ(tool.value(kDensity), 4.0);
    // "No Preset" installs an effect without settings, so the current effect is empty rather than
    // null.
    ASSERT_FALSE(tool.current.isNull());
    EXPECT_EQ(tool.current->length(), 0);
}

TEST_F(EffectsFixture, EffectThatFailsToLoadBecomesCurrentAndChangesNothing) {
    storeEffect("A", {kSatin}, {new PSetting(&kWidth, 5.0)});
    assign({"A", "Gone"});
    ASSERT_EQ(tool.handleAssignEffectCommand(cmd(1)), 1);
    // "Gone" is assigned but was not stored. The command still counts as handled: A is reverted,
    // and an empty effect becomes current.
    EXPECT_EQ(tool.handleAssignEffectCommand(cmd(2)), 1);
    ASSERT_FALSE(tool.current.isNull());
    EXPECT_EQ(tool.current->length(), 0);
    EXPECT_EQ(tool.setCalls, 2);
    EXPECT_EQ(tool.value(kWidth), 2.0);  // A reverted before; "Gone" sets nothing
    EXPECT_EQ(tool.value(kDensity), 4.0);
    EXPECT_EQ(win->getCurrentNeedle(), 2);
    // Nothing of the failed effect is reverted later either.
    EXPECT_EQ(tool.handleAssignEffectCommand(cmd(3)), 1);
    // The width stays at 2.0 because no saved value was left over from the failed effect.
    EXPECT_EQ(tool.value(kWidth), 2.0);
}

TEST_F(EffectsFixture, SegmentColourEffectSetsAndRestoresTheNeedle) {
    // The segment colour is not one of the tool's settings; it goes to the window's needle instead
    // and is saved apart from the others.
    storeEffect("Red", {kSatin}, {new PSetting(&gSegmentColor, ThreadIdentifier{5}), new PSetting(&kWidth, 3.0)});
    storeEffect("Plain", {kSatin}, {new PSetting(&kDensity, 9.0)});
    assign({"Red", "Plain"});
    ASSERT_EQ(tool.handleAssignEffectCommand(cmd(1)), 1);
    EXPECT_EQ(win->getCurrentNeedle(), 4);  // needle numbers start at 1, the window's at 0
    // Needle 2 was selected in SetUp, and the tool remembers it until the effect is reverted.
    // Afterwards the saved needle is -1, meaning that there is nothing to restore.
    EXPECT_EQ(tool.getSavedNeedle(), 2);
    ASSERT_EQ(tool.handleAssignEffectCommand(cmd(2)), 1);
    EXPECT_EQ(win->getCurrentNeedle(), 2);
    EXPECT_EQ(tool.getSavedNeedle(), -1);
    EXPECT_EQ(tool.value(kWidth), 2.0);
    EXPECT_EQ(tool.value(kDensity), 9.0);
}

TEST_F(EffectsFixture, SettingTheUserChangedSurvivesRevert) {
    storeEffect("A", {kSatin}, {new PSetting(&kWidth, 5.0), new PSetting(&kDensity, 6.0)});
    assign({"A"});
    ASSERT_EQ(tool.handleAssignEffectCommand(cmd(1)), 1);
    // Simulates a change by hand after the effect was applied. Width is now 9 and no longer the
    // effect's 5, so the revert leaves it alone; density still holds the effect's 6 and goes back
    // to 4.
    tool.setting(kWidth).setValue(PSetting(&kWidth, 9.0));
    EXPECT_EQ(tool.handleAssignEffectCommand(cmd(2)), 1);  // "No Preset"
    EXPECT_EQ(tool.value(kWidth), 9.0);
    EXPECT_EQ(tool.value(kDensity), 4.0);
}

TEST_F(EffectsFixture, SettingsTheEffectAlreadyHadAreNotSaved) {
    storeEffect("A", {kSatin}, {new PSetting(&kWidth, 2.0), new PSetting(&kDensity, 6.0)});
    assign({"A"});
    ASSERT_EQ(tool.handleAssignEffectCommand(cmd(1)), 1);
    // Width was 2.0 before and after, so there is nothing to restore, and density is the single
    // saved setting.
    ASSERT_EQ(tool.getSavedSettings().length(), 1);
    EXPECT_EQ(*tool.getSavedSettings().get(0)->getLabel(), kDensity);
    ASSERT_EQ(tool.handleAssignEffectCommand(cmd(2)), 1);
    EXPECT_EQ(tool.value(kWidth), 2.0);
    EXPECT_EQ(tool.value(kDensity), 4.0);
}

TEST_F(EffectsFixture, CommandAnswers) {
    storeEffect("A", {kSatin}, {new PSetting(&kWidth, 5.0)});
    assign({"A"});
    struct Case {
        const char* what;
        int effects;  // effect support
        bool unified;
        int id;
        int answer;
    };
    // The answers also fix the order of the checks. A tool without effect support answers 1 even
    // for 0x1234, so support is looked at before the command number. With one name assigned the
    // valid numbers are 1 to 3, and 0 and 9 are answered with 1 but do nothing.
    const Case cases[] = {
        {"not an effect command", 1, true, 0xBA01, 0},
        {"no effect support", 0, true, cmd(1), 1},
        {"no effect support, any id", 0, true, 0x1234, 1},
        {"no unified window", 1, false, cmd(1), 0},
        {"number 0", 1, true, cmd(0), 1},
        {"past the last entry", 1, true, cmd(9), 1},
    };
    for (const Case& c : cases) {
        tool.effects = c.effects;
        // Without a design the window does not count as unified.
        win->setDesign(c.unified ? &design : nullptr);
        EXPECT_EQ(tool.handleAssignEffectCommand(static_cast<unsigned short>(c.id)), c.answer) << c.what;
        EXPECT_EQ(tool.value(kWidth), 2.0) << c.what;
        EXPECT_EQ(tool.setCalls, 0) << c.what;
    }
    EXPECT_EQ(app.newEffectPresetCalls(), 0);
}

TEST_F(EffectsFixture, AddANewPresetAsksTheApplication) {
    assign({"A", "B"});
    // Neither name is stored, which does not matter here: two assigned names put "Add a New
    // Preset..." at 2 plus 2. The current effect is left alone, as the zero calls show.
    EXPECT_EQ(tool.handleAssignEffectCommand(cmd(4)), 1);
    EXPECT_EQ(app.newEffectPresetCalls(), 1);
    EXPECT_EQ(tool.setCalls, 0);
}

// A tool without a current effect cannot revert, so it cannot take another.
class NoCurrentEffectTool : public EffectTool {
public:
    // hasCurrentEffect still says yes, so the command passes the support check and fails later, at
    // the revert.
    int getCurrentEffect(PHandle<PFEffect>&) override { return -1; }
};

TEST_F(EffectsFixture, NothingChangesWhenThePreviousEffectCannotBeReverted) {
    storeEffect("A", {kSatin}, {new PSetting(&kWidth, 5.0)});
    assign({"A"});
    NoCurrentEffectTool t;
    EXPECT_EQ(t.handleAssignEffectCommand(cmd(1)), 0);
    // With one name assigned this is "No Preset". It needs the revert as well, so it is refused
    // like the effect before it.
    EXPECT_EQ(t.handleAssignEffectCommand(cmd(2)), 0);
    EXPECT_EQ(t.value(kWidth), 2.0);
    EXPECT_EQ(t.setCalls, 0);
    EXPECT_EQ(t.revertPreviousEffect(), 0);
    // The fixture's tool was given no effect yet, but its getCurrentEffect succeeds, and that is
    // enough for the revert to succeed with nothing to do.
    EXPECT_EQ(tool.revertPreviousEffect(), 1);  // a null current effect is an empty one
}

// Menu numbers live in the low byte beside "No Preset" and "Add a New
// Preset...": the menu lists at most 253 effects so that every entry keeps a
// command of its own, and the commands mean what the menu showed.
TEST_F(EffectsFixture, AtMost253EffectsSoEveryEntryKeepsItsCommand) {
    PList<PString> names;
    for (int i = 0; i < 300; ++i) {
        std::string n = "E" + std::to_string(i);
        // Each effect sets a width of its own, 10 plus its index, so the width tells which effect
        // a command applied.
        storeEffect(n, {kSatin}, {new PSetting(&kWidth, 10.0 + i)});
        names.add(n.c_str());
    }
    design.setAssignedEffects(names);
    Entries entries = submenuOf(showMenu());
    // The three extra entries are the separator and the two fixed ones.
    ASSERT_EQ(entries.size(), 253u + 3u);
    std::vector<int> seen;
    for (auto& [id, text] : entries) {
        // The separator has no command of its own and would fail the high-byte check.
        if (text == "---") continue;
        EXPECT_EQ(id >> 8, 0xBB) << text;
        EXPECT_EQ(std::count(seen.begin(), seen.end(), id), 0) << text;
        seen.push_back(id);
    }
    EXPECT_EQ(entries[252], std::make_pair(cmd(253), std::string("E252")));
    // The fixed entries count from the 253 listed effects and not from the 300 assigned: 253 plus
    // 1 is 254, and plus 2 is 255, the last value that fits in the low byte.
    EXPECT_EQ(entries[254], std::make_pair(cmd(254), std::string("No Preset")));
    EXPECT_EQ(entries[255], std::make_pair(0xBBFF, std::string("Add a New Preset...")));

    ASSERT_EQ(tool.handleAssignEffectCommand(static_cast<unsigned short>(cmd(253))), 1);
    // Number 253 is the effect at index 252, so the width becomes 262.
    EXPECT_EQ(tool.value(kWidth), 10.0 + 252);
    // Command 254 must not apply the assigned effect at index 253; the handler has to use the same
    // limit as the menu.
    ASSERT_EQ(tool.handleAssignEffectCommand(static_cast<unsigned short>(cmd(254))), 1);  // "No Preset"
    EXPECT_EQ(tool.value(kWidth), 2.0);
    EXPECT_EQ(tool.current->length(), 0);
    ASSERT_EQ(tool.handleAssignEffectCommand(0xBBFF), 1);
    EXPECT_EQ(app.newEffectPresetCalls(), 1);
    ASSERT_EQ(tool.handleAssignEffectCommand(static_cast<unsigned short>(cmd(1))), 1);
    EXPECT_EQ(tool.value(kWidth), 10.0);
}

}  // namespace
