// Tool bars: buttons that activate their tools, the effects menu round trip,
// and the ownership of the tools.
#include "corvane/PToolBar.h"
#include "testing/corvane/FakeDesignWin.h"
#include "testing/corvane/FakeToolApp.h"
#include "toolbar_support.h"
#include <algorithm>
#include <gtest/gtest.h>

using namespace toolbar_test;

namespace {

constexpr int kFirstId = 100;

// A bar of three radio buttons, ids 100-102, over tools t0-t2; t1 supports
// effects. The bar is a child object of the main frame, so it and its tools
// go after the application has left its current tool.
struct BarFixture : ::testing::Test {
    Census census;
    BarTool dflt{"default", nullptr};
    FakeToolApp app;
    PToolBar* bar = nullptr;
    BarTool* tools[3] = {};

    void SetUp() override {
        bar = new PToolBar(app.frame(), "Tools", 24, 22, &app);
        ASSERT_TRUE(app.makeWindow(bar));
        bar->show();
        for (int i = 0; i < 3; ++i) {
            tools[i] = new BarTool("t" + std::to_string(i), &census, i == 1 ? 1 : 0);
            auto* b = new PCRadio(kFirstId + i, 0, 0, 24, 22);
            b->setTipText(("tip " + std::to_string(i)).c_str());
            ASSERT_EQ(bar->addButton(b, tools[i]), 1);
        }
    }
    PCButton* button(int i) { return bar->getButtonAtIndex(i); }
    std::vector<int> selection() {
        std::vector<int> s;
        for (int i = 0; i < bar->numButtons(); ++i) s.push_back(button(i)->isSelected());
        return s;
    }
    // A notification as a button sends it, delivered straight to the bar.
    int notify(int messageId, int id, GPoint at = GPoint()) {
        PNotifyData d{messageId, id, at};
        PEvent e(bar, WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&d));
        return bar->notifyEvent(e);
    }
    int command(int id) {
        PEvent e(bar, WM_COMMAND, static_cast<WPARAM>(id), 0);
        return bar->processCommandEvent(e);
    }
};

TEST_F(BarFixture, ButtonsAreLaidOutInOneRowAndTheBarFitsThem) {
    for (int i = 0; i < 3; ++i) EXPECT_EQ(button(i)->getPosition(), GPoint(24 * i, 0)) << i;
    EXPECT_EQ(bar->getClientSize(), GPoint(72, 22));
    EXPECT_EQ(bar->getStyle() & 0x80000000u, 0x80000000u);
}

TEST_F(BarFixture, ClickActivatesTheButtonsToolAndSelectsOnlyThatButton) {
    click(button(1));
    EXPECT_EQ(app.getCurrentTool(), tools[1]);
    EXPECT_EQ(bar->getCurrentTool(), tools[1]);
    EXPECT_EQ(selection(), (std::vector<int>{0, 1, 0}));
    click(button(2));
    EXPECT_EQ(app.getCurrentTool(), tools[2]);
    EXPECT_EQ(selection(), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(census.log, (std::vector<std::string>{"activate t1", "activate t2"}));
}

TEST_F(BarFixture, PressReleasedOutsideTheButtonDoesNothing) {
    PostMessage(button(0)->getHWND(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    PostMessage(button(0)->getHWND(), WM_LBUTTONUP, 0, MAKELPARAM(40, 3));
    platform::automation::pumpMessages();
    EXPECT_EQ(app.getCurrentTool(), nullptr);
    EXPECT_EQ(selection(), (std::vector<int>{0, 0, 0}));
}

TEST_F(BarFixture, SelectButtonPostsTheSelectMessageToTheButton) {
    EXPECT_EQ(bar->selectButton(kFirstId + 2), 1);
    // Posted, not sent: nothing happens before the queue is pumped.
    EXPECT_EQ(app.getCurrentTool(), nullptr);
    platform::automation::pumpMessages();
    EXPECT_EQ(app.getCurrentTool(), tools[2]);
    EXPECT_EQ(selection(), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(bar->selectButton(999), 0);
}

TEST_F(BarFixture, GreyedButtonIgnoresClicksRightClicksAndTheSelectMessage) {
    button(1)->setGreyed(1);
    click(button(1));
    rightClick(button(1), 4, 4);
    bar->selectButton(kFirstId + 1);
    platform::automation::pumpMessages();
    // Even a notification that got through is ignored by the bar.
    EXPECT_EQ(notify(0, kFirstId + 1), 1);
    EXPECT_EQ(notify(WM_RBUTTONUP, kFirstId + 1), 1);
    EXPECT_EQ(app.getCurrentTool(), nullptr);
    EXPECT_EQ(bar->getCurrentTool(), nullptr);
    EXPECT_EQ(bar->getEffectTool(), nullptr);
    EXPECT_TRUE(tools[1]->menuBars.empty());
    EXPECT_EQ(selection(), (std::vector<int>{0, 0, 0}));
    EXPECT_TRUE(census.log.empty());
    // Ungreyed, it works again.
    button(1)->setGreyed(0);
    click(button(1));
    EXPECT_EQ(app.getCurrentTool(), tools[1]);
}

TEST_F(BarFixture, RightClickWithoutEffectSupportOpensNoMenuButMakesTheToolCurrentOnTheBar) {
    click(button(0));
    rightClick(button(2), 5, 6);
    EXPECT_TRUE(tools[2]->menuBars.empty());
    EXPECT_EQ(bar->getCurrentTool(), tools[2]);
    EXPECT_EQ(bar->getEffectTool(), tools[2]);
    EXPECT_EQ(bar->getEffectButtonIndex(), 2);
    // Not activated: the application keeps its tool.
    EXPECT_EQ(app.getCurrentTool(), tools[0]);
    EXPECT_EQ(census.log, (std::vector<std::string>{"activate t0"}));
}

TEST_F(BarFixture, RightClickOnAToolWithEffectsOpensItsMenuAtThePointOnTheBar) {
    rightClick(button(1), 5, 6);
    ASSERT_EQ(tools[1]->menuBars.size(), 1u);
    EXPECT_EQ(tools[1]->menuBars[0], bar);
    // The point in the bar's client coordinates: the button sits at x 24.
    EXPECT_EQ(tools[1]->menuPoints[0], GPoint(29, 6));
    EXPECT_EQ(bar->getCurrentTool(), tools[1]);
    EXPECT_EQ(app.getCurrentTool(), nullptr);
}

TEST_F(BarFixture, NotificationsOtherThanPressAndRightReleaseAreNotHandled) {
    EXPECT_EQ(notify(WM_LBUTTONDOWN, kFirstId), 0);
    EXPECT_EQ(notify(0, 999), 1);  // no such button: used, nothing done
    EXPECT_EQ(app.getCurrentTool(), nullptr);
    PEvent plain(bar, WM_NOTIFY, 0, 0);
    EXPECT_EQ(bar->notifyEvent(plain), 0);
}

// The commands of the effects menu: which are handled, and what each does to
// the active tool.
TEST_F(BarFixture, EffectCommands) {
    struct Case {
        const char* what;
        bool rightClickFirst;  // makes t1 the effect tool
        int assignAnswer;
        int id;
        int handled;
        bool reactivated;
    };
    const Case cases[] = {
        {"assigned effect", true, 1, 0xBB01, 1, true},
        {"tool refuses the command", true, 0, 0xBB01, 0, false},
        {"other command", true, 1, 0x1234, 0, false},
        {"no effect tool", false, 1, 0xBB01, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* effectTool = new BarTool("fx", &census, 1, c.assignAnswer);
        auto* b = new PCRadio(200, 0, 0, 24, 22);
        PToolBar* fxBar = new PToolBar(app.frame(), "Effects", 24, 22, &app);
        ASSERT_TRUE(app.makeWindow(fxBar));
        fxBar->addButton(b, effectTool);
        fxBar->hideOnSelection();
        fxBar->show();
        app.setDefaultTool(&dflt);
        PTool* none = nullptr;
        app.setCurrentTool(none);
        click(button(1));
        click(button(0));  // t0 active, t1 the previous tool
        if (c.rightClickFirst) rightClick(b, 2, 2);
        census.log.clear();

        PEvent e(fxBar, WM_COMMAND, static_cast<WPARAM>(c.id), 0);
        EXPECT_EQ(fxBar->processCommandEvent(e), c.handled);
        EXPECT_EQ(effectTool->assigned.size(), c.rightClickFirst && (c.id & 0xFF00) == 0xBB00 ? 1u : 0u);
        if (c.reactivated) {
            // The previous tool, then the effect tool again.
            EXPECT_EQ(census.log, (std::vector<std::string>{"activate t1", "activate fx"}));
            EXPECT_EQ(app.getCurrentTool(), effectTool);
            EXPECT_FALSE(fxBar->isVisible());
        } else {
            EXPECT_TRUE(census.log.empty());
            EXPECT_EQ(app.getCurrentTool(), tools[0]);
            EXPECT_TRUE(fxBar->isVisible());
        }
        app.setCurrentTool(none);
        app.setDefaultTool(nullptr);
        delete fxBar;
    }
}

TEST_F(BarFixture, EffectCommandWithoutPreviousToolGoesThroughTheDefaultTool) {
    app.setDefaultTool(&dflt);
    rightClick(button(1), 1, 1);
    EXPECT_EQ(command(0xBB02), 1);
    EXPECT_EQ(census.log, (std::vector<std::string>{"activate t1"}));
    EXPECT_EQ(app.getCurrentTool(), tools[1]);
    EXPECT_EQ(app.getPreviousTool(), &dflt);
    app.setDefaultTool(nullptr);
}

TEST_F(BarFixture, ShowSelectedTool) {
    EXPECT_EQ(bar->showSelectedTool(tools[2]), 0);
    EXPECT_EQ(selection(), (std::vector<int>{0, 0, 1}));
    BarTool foreign("foreign", nullptr);
    EXPECT_EQ(bar->showSelectedTool(&foreign), -1);
    EXPECT_EQ(bar->showSelectedTool(nullptr), -1);
    EXPECT_EQ(selection(), (std::vector<int>{0, 0, 1}));
    bar->unselectAll();
    EXPECT_EQ(selection(), (std::vector<int>{0, 0, 0}));
    // Showing a tool does not activate it.
    EXPECT_EQ(app.getCurrentTool(), nullptr);
}

TEST_F(BarFixture, ToolLookups) {
    EXPECT_EQ(bar->getToolByButtonId(kFirstId + 1), tools[1]);
    EXPECT_EQ(bar->getToolByButtonId(999), nullptr);
    EXPECT_EQ(bar->numTools(), 3);
    EXPECT_EQ(bar->getTool(2), tools[2]);
    // Outside the list there is no tool (the list itself would wrap).
    EXPECT_EQ(bar->getTool(3), nullptr);
    EXPECT_EQ(bar->getTool(-1), nullptr);
}

TEST_F(BarFixture, InsertedButtonsKeepEachToolAtItsButtonsIndex) {
    auto* front = new BarTool("front", &census);
    ASSERT_EQ(bar->addButton(new PCRadio(300, 0, 0, 24, 22), front, 0), 1);
    // A button without a tool keeps its place in the tool list.
    ASSERT_EQ(bar->addButton(new PCRadio(301, 0, 0, 24, 22), nullptr, 2), 1);
    EXPECT_EQ(bar->numButtons(), 5);
    EXPECT_EQ(bar->getTool(0), front);
    EXPECT_EQ(bar->getTool(1), tools[0]);
    EXPECT_EQ(bar->getTool(2), nullptr);
    EXPECT_EQ(bar->getTool(3), tools[1]);
    click(button(0));
    EXPECT_EQ(app.getCurrentTool(), front);
    click(button(3));
    EXPECT_EQ(app.getCurrentTool(), tools[1]);
    // The tool-less button activates nothing.
    click(button(2));
    EXPECT_EQ(app.getCurrentTool(), tools[1]);
    EXPECT_EQ(button(3)->getPosition(), GPoint(72, 0));
}

TEST(ToolBarOwnership, DestroyingABarDeletesEachToolOnce) {
    Census census;
    FakeToolApp app;
    auto* bar = new PToolBar(nullptr, "Tools", 24, 24, &app);
    ASSERT_TRUE(app.makeWindow(bar));
    auto* a = new BarTool("a", &census);
    auto* b = new BarTool("b", &census);
    bar->addButton(new PCRadio(1, 0, 0, 24, 24), a);
    bar->addButton(new PCRadio(2, 0, 0, 24, 24), b);
    bar->addButton(new PCRadio(3, 0, 0, 24, 24), b);  // one tool behind two buttons
    bar->addButton(new PCRadio(4, 0, 0, 24, 24), nullptr);
    // A refused button leaves its tool with the caller.
    auto* refused = new BarTool("refused", &census);
    EXPECT_EQ(bar->addButton(nullptr, refused), 0);
    EXPECT_EQ(bar->numTools(), 4);
    delete bar;
    std::sort(census.deleted.begin(), census.deleted.end());
    EXPECT_EQ(census.deleted, (std::vector<std::string>{"a", "b"}));
    delete refused;
}

TEST(ToolBarOwnership, AButtonCannotBeAddedTwice) {
    FakeToolApp app;
    Census census;
    PToolBar bar(nullptr, "Tools", 24, 24, &app);
    auto* b = new PCRadio(1, 0, 0, 24, 24);
    auto* t = new BarTool("t", &census);
    EXPECT_EQ(bar.addButton(b, t), 1);
    auto* again = new BarTool("again", &census);
    EXPECT_EQ(bar.addButton(b, again), 0);
    auto* other = new PCRadio(2, 0, 0, 24, 24);
    EXPECT_EQ(bar.addButton(other, again, -2), 0);
    EXPECT_EQ(bar.numTools(), 1);
    delete other;
    delete again;
}

}  // namespace
