// The tool-bar manager: group buttons that activate a group's tool on the
// first press and pop up the group's bar on the second.
#include "core/platform.h"
#include "corvane/PTBManager.h"
#include "corvane/PToolBar.h"
#include "testing/corvane/FakeDesignWin.h"
#include "testing/corvane/FakeToolApp.h"
#include "toolbar_support.h"
#include <gtest/gtest.h>

using namespace toolbar_test;

namespace {

constexpr int kMultiGroup = 10, kSingleGroup = 11;

// Two groups: "multi" (tools m0, m1 on bitmap buttons) and "single" (s0).
// Every window is a child object of the main frame.
struct ManagerFixture : ::testing::Test {
    Census census;
    FakeToolApp app;
    PTBManager* mgr = nullptr;
    PToolBar* multi = nullptr;
    PToolBar* single = nullptr;
    BarTool *m0 = nullptr, *m1 = nullptr, *s0 = nullptr;
    // Each bar button's three pictures, by button.
    GBitmap pics[3][3];

    PToolBar* makeBar(const char* name) {
        auto* bar = new PToolBar(app.frame(), name, 24, 24, &app);
        EXPECT_TRUE(app.makeWindow(bar));
        return bar;
    }
    PCButton* pictureButton(int id, int k) {
        for (int j = 0; j < 3; ++j) pics[k][j] = GBitmap(24, 24, RGB(10 * k, 20 * j, 30));
        auto* b = new PCBitmapRadio(id, pics[k][0], pics[k][1], pics[k][2], 0, 0, 24, 24);
        b->setTipText(("tip " + std::to_string(k)).c_str());
        return b;
    }
    void SetUp() override {
        multi = makeBar("Multi");
        m0 = new BarTool("m0", &census);
        m1 = new BarTool("m1", &census);
        multi->addButton(pictureButton(201, 0), m0);
        multi->addButton(pictureButton(202, 1), m1);
        single = makeBar("Single");
        s0 = new BarTool("s0", &census);
        single->addButton(pictureButton(301, 2), s0);
        mgr = new PTBManager(app.frame(), "Groups", 30, 30, &app);
        ASSERT_EQ(mgr->addToolBar(multi, kMultiGroup, 30, 30), 1);
        ASSERT_EQ(mgr->addToolBar(single, kSingleGroup, 30, 30), 1);
        ASSERT_TRUE(app.makeWindow(mgr));
        mgr->move(100, 200);
        mgr->show();
    }
    PCButton* group(int i) { return mgr->getButtonAtIndex(i); }
    PCLookBitmap* lookOf(PCButton* b) { return dynamic_cast<PCLookBitmap*>(b->getLook()); }
};

TEST_F(ManagerFixture, AddedBarsAreHiddenHideOnSelectionAndKnowTheirManager) {
    for (PToolBar* bar : {multi, single}) {
        EXPECT_FALSE(bar->isVisible());
        EXPECT_EQ(bar->isHidingOnSelection(), 1);
        EXPECT_EQ(bar->manager(), mgr);
    }
    ASSERT_EQ(mgr->numButtons(), 2);
    EXPECT_EQ(group(0)->getId(), kMultiGroup);
    EXPECT_EQ(group(1)->getClientSize(), GPoint(30, 30));
    EXPECT_NE(dynamic_cast<PCBitmapRadio*>(group(1)), nullptr);
    EXPECT_EQ(mgr->getShownGroup(), -1);
}

TEST_F(ManagerFixture, MissingGroupBitmapsGiveEmptyPicturesAndAreRecorded) {
    // Three named loads per group, none of which the program module has.
    EXPECT_EQ(platform::countCalls("kestrow", "GBitmap::load"), 6);
    int ugroup = 0;
    for (auto& c : platform::callLog())
        if (c.op == "GBitmap::load" && c.args.rfind("UGROUP", 0) == 0) ++ugroup;
    EXPECT_EQ(ugroup, 2);
    PToolBar* empty = makeBar("Empty");
    PTBManager fresh(nullptr, "Fresh", 30, 30, &app);
    ASSERT_EQ(fresh.addToolBar(empty, 1, 30, 30), 1);
    PCLookBitmap* look = lookOf(fresh.getButtonAtIndex(0));
    ASSERT_NE(look, nullptr);
    EXPECT_FALSE(look->getUnselected().isValid());
    EXPECT_FALSE(look->getSelected().isValid());
    EXPECT_FALSE(look->getActive().isValid());
    // Set up with a bar without buttons: the group keeps its empty look.
    ASSERT_TRUE(app.makeWindow(&fresh));
    EXPECT_FALSE(look->getUnselected().isValid());
}

TEST_F(ManagerFixture, SetupGivesEachGroupButtonTheLookOfItsBarsFirstButton) {
    struct Case {
        int groupIndex;
        int picture;
        const char* tip;
    };
    for (Case c : {Case{0, 0, "tip 0"}, Case{1, 2, "tip 2"}}) {
        PCLookBitmap* look = lookOf(group(c.groupIndex));
        ASSERT_NE(look, nullptr);
        EXPECT_EQ(look->getUnselected(), pics[c.picture][0]);
        EXPECT_EQ(look->getSelected(), pics[c.picture][1]);
        EXPECT_EQ(look->getActive(), pics[c.picture][2]);
        EXPECT_EQ(group(c.groupIndex)->getTipText(), PString(c.tip));
    }
    EXPECT_EQ(mgr->getShownGroup(), -1);
}

TEST_F(ManagerFixture, FirstPressActivatesTheGroupsToolSecondPressPopsUpItsBar) {
    click(group(0));
    EXPECT_EQ(app.getCurrentTool(), m0);
    EXPECT_EQ(mgr->getLastGroupBar(), multi);
    EXPECT_FALSE(multi->isVisible());
    EXPECT_EQ(mgr->getShownGroup(), -1);

    click(group(0));
    EXPECT_TRUE(multi->isVisible());
    EXPECT_EQ(mgr->getShownGroup(), 0);
    // At the group button's right edge, level with its middle.
    RECT r;
    ASSERT_TRUE(GetWindowRect(group(0)->getHWND(), &r));
    EXPECT_EQ(multi->getPosition(), GPoint(r.right, r.top + 15));
    EXPECT_EQ(r.left, 100);
    // Not activated a second time.
    EXPECT_EQ(census.log, (std::vector<std::string>{"activate m0"}));
}

TEST_F(ManagerFixture, ChoosingFromThePoppedUpBarActivatesHidesAndShowsTheChoiceOnTheGroupButton) {
    click(group(0));
    click(group(0));
    ASSERT_TRUE(multi->isVisible());
    click(multi->getButtonAtIndex(1));
    EXPECT_EQ(app.getCurrentTool(), m1);
    EXPECT_FALSE(multi->isVisible());
    EXPECT_EQ(mgr->getShownGroup(), -1);
    PCLookBitmap* look = lookOf(group(0));
    EXPECT_EQ(look->getUnselected(), pics[1][0]);
    EXPECT_EQ(look->getSelected(), pics[1][1]);
    EXPECT_EQ(look->getActive(), pics[1][2]);
    EXPECT_EQ(group(0)->getTipText(), PString("tip 1"));
    // The other group's button is untouched.
    EXPECT_EQ(lookOf(group(1))->getUnselected(), pics[2][0]);
    // The chosen tool is now the group's: pressing again pops the bar up.
    click(group(0));
    EXPECT_TRUE(multi->isVisible());
    EXPECT_EQ(census.log, (std::vector<std::string>{"activate m0", "activate m1"}));
}

TEST_F(ManagerFixture, AGroupOfOneToolOnlyActivatesIt) {
    click(group(1));
    EXPECT_EQ(app.getCurrentTool(), s0);
    click(group(1));
    EXPECT_FALSE(single->isVisible());
    EXPECT_EQ(mgr->getShownGroup(), -1);
    EXPECT_EQ(app.getCurrentTool(), s0);
    EXPECT_EQ(census.count("activate s0"), 1);
}

TEST_F(ManagerFixture, PressingAnotherGroupHidesThePoppedUpBarAndActivatesItsTool) {
    click(group(0));
    click(group(0));
    ASSERT_TRUE(multi->isVisible());
    click(group(1));
    EXPECT_FALSE(multi->isVisible());
    EXPECT_EQ(mgr->getShownGroup(), -1);
    EXPECT_EQ(app.getCurrentTool(), s0);
    // Back to the first group: its tool is not current, so it is activated,
    // not popped up.
    click(group(0));
    EXPECT_EQ(app.getCurrentTool(), m0);
    EXPECT_FALSE(multi->isVisible());
}

TEST_F(ManagerFixture, CommandsOfNoGroupButtonAreNotHandled) {
    PEvent e(mgr, WM_COMMAND, 999, 0);
    EXPECT_EQ(mgr->processCommandEvent(e), 0);
    EXPECT_EQ(mgr->getLastGroupBar(), nullptr);
}

TEST_F(ManagerFixture, DestroyingTheManagerDeletesNoneOfItsBars) {
    delete mgr;
    mgr = nullptr;
    EXPECT_TRUE(census.deleted.empty());
    EXPECT_EQ(multi->numTools(), 2);
    EXPECT_TRUE(multi->isValidWindow());
    // The bars forget the manager and still work on their own.
    EXPECT_EQ(multi->manager(), nullptr);
    EXPECT_EQ(single->manager(), nullptr);
    multi->show();
    click(multi->getButtonAtIndex(0));
    EXPECT_EQ(app.getCurrentTool(), m0);
}

TEST_F(ManagerFixture, ABarDeletedBeforeItsManagerLeavesAnEmptyGroup) {
    delete single;
    single = nullptr;
    EXPECT_EQ(census.deleted, (std::vector<std::string>{"s0"}));
    EXPECT_EQ(mgr->getGroups()[1], nullptr);
    PEvent e(mgr, WM_COMMAND, kSingleGroup, 0);
    EXPECT_EQ(mgr->processCommandEvent(e), 0);
    click(group(0));
    EXPECT_EQ(app.getCurrentTool(), m0);
}

}  // namespace
