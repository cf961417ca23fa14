// Dockable tool bars: their sizes, their layout in rows and columns in both
// directions, the gripper, and the saved layout.
#include "core/platform.h"
#include "corvane/PDockableToolBar.h"
#include "hestor/PProfile.h"
#include "testing/corvane/FakeDesignWin.h"
#include "testing/corvane/FakeToolApp.h"
#include "toolbar_support.h"
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

using namespace toolbar_test;

namespace {

// System metrics at 96 dpi, as the formulas use them.
constexpr int CXBORDER = 1, CYBORDER = 1, CXFRAME = 4, CYFRAME = 4, CYCAPTION = 19;

// Compared with what pixelAt returns. White and mid grey read the same in either byte order, so
// only kFace depends on the order pixelAt uses.
constexpr COLORREF kFace = 0xD4D0C8, kHighlight = 0xFFFFFF, kShadow = 0x808080;

// Builds dockable bars for the tests and keeps the record their tools write to. The census is
// declared before app and so destroyed after it: a tool that dies along with app still has a live
// census to report its deletion to.
struct DockFixture : ::testing::Test {
    Census census;
    FakeToolApp app;

    // A dockable over the main frame at (40, 50) with n radio buttons.
    PDockableToolBar* make(int n, PDockState state = PDockState::floating(), int bw = 24, int bh = 22, int rows = 0,
                           int cols = 0) {
        // The dock state goes in before the window is made, because setup places the inner tool
        // bar by it. Buttons can only follow after makeWindow: until setup has run, getToolBar()
        // answers null.
        auto* d = new PDockableToolBar(app.frame(), "Bar", GPoint(40, 50), bw, bh, rows, cols, &app);
        d->setDockState(state);
        EXPECT_TRUE(app.makeWindow(d));
        for (int i = 0; i < n; ++i)
            d->getToolBar()->addButton(new PCRadio(400 + i, 0, 0, bw, bh, nullptr, i == 0),
                                       new BarTool("b" + std::to_string(i), &census));
        return d;
    }
    // Needs a dockable that was set up floating. One that was docked from the start has no
    // floating frame, and the call would go through a null pointer.
    static GPoint frameSize(PDockable* d) { return d->getFloatingFrame()->getClientSize(); }
};

TEST_F(DockFixture, SizesFollowTheirFormulas) {
    struct Case {
        int bw, bh, rows, cols, n;
    };
    // The buttons are mostly not square and the grids not full, so that a formula mixing up width
    // and height, or grid cells and buttons, gives another number. The last case has 8 cells for 7
    // buttons.
    const Case cases[] = {
        {24, 22, 1, 5, 5}, {32, 16, 2, 3, 6}, {16, 16, 0, 0, 0}, {34, 34, 3, 1, 3}, {20, 30, 4, 2, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.bw << "x" << c.bh << " " << c.rows << "x" << c.cols << " n=" << c.n);
        PDockableToolBar* d = make(c.n, PDockState::dockedOn(1), c.bw, c.bh, c.rows, c.cols);
        // For the last case, 20 x 30 buttons: the least height is 30 + 2 + 3 = 35 and the least
        // width 20 + 2 + 3 = 25, room for one button whatever the grid.
        EXPECT_EQ(d->getMinimumHeight(), c.bh + 2 * CYBORDER + 3);
        EXPECT_EQ(d->getMinimumWidth(), c.bw + 2 * CXBORDER + 3);
        // The height passed in plays no part: 7 and 500 give the same width, that of one line of n
        // buttons. Seven buttons 20 wide give 7 * 20 + 2 + 13 = 155.
        EXPECT_EQ(d->getWidthFromHeight(7), c.n * c.bw + 2 * CYBORDER + 13);
        EXPECT_EQ(d->getWidthFromHeight(500), c.n * c.bw + 2 * CYBORDER + 13);
        // The height is also reckoned from the button width. For the 20 x 30 buttons it is 155
        // again, where the button height would give 7 * 30 + 15 = 225.
        EXPECT_EQ(d->getHeightFromWidth(9), c.n * c.bw + 2 * CYBORDER + 13);
        // The natural size counts the cells of the grid, not the buttons. Four rows of 30 give 120
        // + 16 + 1 + 4 = 141, and two columns of 20 give 40 + 8 + 2 + 4 = 54.
        EXPECT_EQ(d->getNaturalHeight(), c.rows * c.bh + 4 * CYFRAME + CYBORDER + 4);
        EXPECT_EQ(d->getNaturalWidth(), c.cols * c.bw + 2 * CXFRAME + 2 * CXBORDER + 4);
        EXPECT_EQ(d->getButtonSizeX(), c.bw);
        EXPECT_EQ(d->getButtonSizeY(), c.bh);
        delete d;
    }
}

TEST_F(DockFixture, SetRowsBeforeSetupWindowDoesNothing) {
    PDockableToolBar d(app.frame(), "Bar", GPoint(0, 0), 24, 22, 2, 3, &app);
    // This dockable never gets a window, so it has no inner tool bar. The three setters leave the
    // constructor's 2 rows and 3 columns as they were, and getTBState reports those too.
    d.setRows(5);
    d.setCols(7);
    d.setTBState(PTBState(4, 4));
    EXPECT_EQ(d.getToolBar(), nullptr);
    EXPECT_EQ(d.getRows(), 2);
    EXPECT_EQ(d.getCols(), 3);
    EXPECT_EQ(d.getTBState().getRows(), 2);
    EXPECT_EQ(d.getTBState().getCols(), 3);
}

TEST_F(DockFixture, SetupMakesTheInnerToolBarPastTheGripper) {
    struct Case {
        PDockState state;
        GPoint offset;
    };
    // The inner bar starts 3 pixels in, and the gripper adds 9 in one direction only: to x on
    // sides 1 and 3, to y on sides 0 and 2. A floating dockable has no gripper and stays at (3,
    // 3).
    const Case cases[] = {{PDockState::floating(), GPoint(3, 3)},
                          {PDockState::dockedOn(1), GPoint(12, 3)},
                          {PDockState::dockedOn(3), GPoint(12, 3)},
                          {PDockState::dockedOn(0), GPoint(3, 12)},
                          {PDockState::dockedOn(2), GPoint(3, 12)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "docked " << c.state.docked << " side " << c.state.side);
        PDockableToolBar* d = make(0, c.state, 24, 22, 2, 5);
        PChildToolBar* tb = d->getToolBar();
        ASSERT_NE(tb, nullptr);
        EXPECT_EQ(tb->getPosition(), c.offset);
        // A logical size is (columns, rows), the reverse of the constructor's order: 2 rows and 5
        // columns read back as (5, 2).
        EXPECT_EQ(tb->getLogicalSize(), GPoint(5, 2));
        // With WS_VISIBLE masked out, WS_CHILD must be the one bit left, so a border or caption
        // style would fail here whether the bar is shown or not.
        EXPECT_EQ(tb->getStyle() & ~WS_VISIBLE, 0x40000000u);
        char cls[64] = {};
        GetClassName(tb->getHWND(), cls, sizeof cls);
        EXPECT_STREQ(cls, "PChildToolBar");
        EXPECT_EQ(tb->getBackground(), GetSysColor(COLOR_3DFACE));
        // The floating frame is made in setup only for a dockable that starts out floating.
        EXPECT_EQ(d->getFloatingFrame() != nullptr, c.state.docked == 0);
        delete d;
    }
}

TEST_F(DockFixture, AnEmptySavedStateGivesOneRowOfAllButtons) {
    PDockableToolBar* d = make(5);
    // Starts at 7 x 7 so that the zeros below can only come from the read, which overwrites both
    // values even when there is no file.
    PTBState empty(7, 7);
    PProfile none("/nonexistent/folder/state.ini");
    empty.read(none, "Bar");
    ASSERT_EQ(empty.getRows(), 0);
    ASSERT_EQ(empty.getCols(), 0);
    // A state of 0 x 0 stands for nothing saved. The dockable then takes its layout from the
    // buttons it has: one row, five columns.
    d->setTBState(empty);
    EXPECT_EQ(d->getRows(), 1);
    EXPECT_EQ(d->getCols(), 5);
    PChildToolBar* tb = d->getToolBar();
    EXPECT_EQ(tb->getLogicalSize(), GPoint(5, 1));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(tb->getButtonAtIndex(i)->getPosition(), GPoint(24 * i, 0)) << i;
    // The bar snaps to its buttons and the dockable and its frame follow.
    EXPECT_EQ(tb->getClientSize(), GPoint(120, 22));
    EXPECT_EQ(d->getClientSize(), GPoint(120 + 5, 22 + 15));
    // The sizes build on each other from the inside out: a bar of 120 x 22 gives a dockable of 125
    // x 37, and that a frame of 125 + 8 = 133 by 37 + 19 + 8 = 64.
    EXPECT_EQ(frameSize(d), GPoint(125 + 2 * CXFRAME, 37 + CYCAPTION + 2 * CYFRAME));
}

TEST_F(DockFixture, ADockedBarKeepsARestoredStateWithoutResizingAFloatingOneResizes) {
    struct Case {
        PDockState state;
    };
    for (Case c : {Case{PDockState::floating()}, Case{PDockState::dockedOn(1)}, Case{PDockState::dockedOn(0)}}) {
        SCOPED_TRACE(::testing::Message() << "docked " << c.state.docked << " side " << c.state.side);
        // Even the docked cases start out floating and reach their side through dockWindow, so the
        // restore is tried on a bar that has already been moved.
        PDockableToolBar* d = make(6);
        d->setTBState(PTBState(1, 6));
        if (c.state.docked) d->dockWindow(c.state.side, GPoint(0, 0));
        // Taken after docking, which itself changes the layout and size; taken earlier, they would
        // differ from the later values without any fault of the restore.
        GPoint before = d->getClientSize();
        GPoint logicalBefore = d->getToolBar()->getLogicalSize();
        d->setTBState(PTBState(2, 3));
        // The new rows and columns are remembered in both cases. What depends on docking is
        // whether the buttons are laid out by them at once.
        EXPECT_EQ(d->getRows(), 2);
        EXPECT_EQ(d->getCols(), 3);
        if (c.state.docked) {
            EXPECT_EQ(d->getClientSize(), before);
            EXPECT_EQ(d->getToolBar()->getLogicalSize(), logicalBefore);
        } else {
            EXPECT_EQ(d->getToolBar()->getLogicalSize(), GPoint(3, 2));
            EXPECT_EQ(d->getClientSize(), GPoint(3 * 24 + 5, 2 * 22 + 15));
            EXPECT_EQ(frameSize(d), GPoint(77 + 2 * CXFRAME, 59 + CYCAPTION + 2 * CYFRAME));
            // Buttons fill the grid row by row. With three columns, index 4 is in the second row
            // and second column, at (1 * 24, 1 * 22).
            EXPECT_EQ(d->getToolBar()->getButtonAtIndex(4)->getPosition(), GPoint(24, 22));
        }
        delete d;
    }
}

TEST_F(DockFixture, DockingLaysTheButtonsOutAlongTheSide) {
    struct Case {
        int side;
        GPoint toolBarAt;
        GPoint logical;
        GPoint size;
    };
    // Four 24 x 22 buttons: one line along the side.
    const Case cases[] = {{1, GPoint(12, 3), GPoint(4, 1), GPoint(4 * 24 + 15, 22 + 5)},
                          {3, GPoint(12, 3), GPoint(4, 1), GPoint(4 * 24 + 15, 22 + 5)},
                          {0, GPoint(3, 12), GPoint(1, 4), GPoint(24 + 5, 4 * 22 + 15)},
                          {2, GPoint(3, 12), GPoint(1, 4), GPoint(24 + 5, 4 * 22 + 15)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "side " << c.side);
        PDockableToolBar* d = make(4);
        // A 2 x 2 grid to begin with, so that the single line found after docking must come from
        // the docking itself.
        d->setTBState(PTBState(2, 2));
        d->dockWindow(c.side, GPoint(0, 0));
        EXPECT_EQ(d->getToolBar()->getPosition(), c.toolBarAt);
        EXPECT_EQ(d->getToolBar()->getLogicalSize(), c.logical);
        // The 15 goes to the direction that holds the gripper, the 5 to the other: 111 x 27 on
        // sides 1 and 3, 29 x 103 on sides 0 and 2.
        EXPECT_EQ(d->getClientSize(), c.size);
        // Docking hides the frame but keeps it, which is why the pointer may still be used here
        // and the same frame can be shown again.
        EXPECT_FALSE(d->getFloatingFrame()->isVisible());
        // Floating again puts the bar back at (3, 3) in a shown frame.
        d->floatWindow(GPoint(300, 300));
        EXPECT_EQ(d->getToolBar()->getPosition(), GPoint(3, 3));
        EXPECT_TRUE(d->getFloatingFrame()->isVisible());
        EXPECT_EQ(d->getFloatingFrame()->getPosition(), GPoint(300, 300));
        delete d;
    }
}

TEST_F(DockFixture, ResizingTheFloatingFrameReflowsTheButtonsAndTheFrameSnaps) {
    PDockableToolBar* d = make(6);
    d->setTBState(PTBState(1, 6));
    ASSERT_EQ(d->getClientSize(), GPoint(6 * 24 + 5, 22 + 15));
    // The user drags the frame narrower and taller.
    d->getFloatingFrame()->size(90, 200);
    // A frame for three columns is 3 * 24 + 5 + 8 = 85 wide and one for four would be 109, so 90
    // has room for three, and six buttons then make two rows.
    EXPECT_EQ(d->getRows(), 2);
    EXPECT_EQ(d->getCols(), 3);
    EXPECT_EQ(d->getToolBar()->getButtonAtIndex(3)->getPosition(), GPoint(0, 22));
    EXPECT_EQ(d->getClientSize(), GPoint(3 * 24 + 5, 2 * 22 + 15));
    // The frame gives up the space the buttons do not fill: from 90 x 200 it shrinks to 85 x 86.
    EXPECT_EQ(frameSize(d), GPoint(77 + 2 * CXFRAME, 59 + CYCAPTION + 2 * CYFRAME));
    // The dragged layout is also what getTBState hands out, so it is the one that would be saved.
    EXPECT_EQ(d->getTBState().getRows(), 2);
    EXPECT_EQ(d->getTBState().getCols(), 3);
}

// The gripper's two raised lines, by pixel: light on the top and left, dark
// on the bottom and right; nothing while floating.
TEST_F(DockFixture, TheGripperIsDrawnWhileDockedOnly) {
    struct Case {
        PDockState state;
    };
    for (Case c : {Case{PDockState::floating()}, Case{PDockState::dockedOn(1)}, Case{PDockState::dockedOn(2)}}) {
        SCOPED_TRACE(::testing::Message() << "docked " << c.state.docked << " side " << c.state.side);
        PDockableToolBar* d = make(4);
        d->setTBState(PTBState(1, 4));
        if (c.state.docked) d->dockWindow(c.state.side, GPoint(10, 10));
        std::string png = ::testing::TempDir() + "gripper.png";
        ASSERT_TRUE(platform::automation::renderWindowToPng(d->getHWND(), png));
        // The picture file is not looked at and goes at once; the colours are read from the window
        // through pixelAt.
        std::remove(png.c_str());
        GPoint s = d->getClientSize();
        HWND h = d->getHWND();
        auto across = [&](int k) {  // k pixels into the gripper, halfway along it
            return c.state.isHorizontal() ? platform::automation::pixelAt(h, k, s.y / 2)
                                          : platform::automation::pixelAt(h, s.x / 2, k);
        };
        if (c.state.docked) {
            // Each line is three pixels thick, light, face, dark: the first at 2 to 4, the second
            // at 6 to 8. Pixel 9 is face again, short of the inner bar at 12.
            EXPECT_EQ(across(2), kHighlight);
            EXPECT_EQ(across(3), kFace);
            EXPECT_EQ(across(4), kShadow);
            EXPECT_EQ(across(6), kHighlight);
            EXPECT_EQ(across(8), kShadow);
            EXPECT_EQ(across(9), kFace);
        } else {
            // Where either gripper's first line would be, the face shows (the
            // bar itself starts at 3).
            EXPECT_EQ(platform::automation::pixelAt(h, 2, s.y / 2), kFace);
            EXPECT_EQ(platform::automation::pixelAt(h, s.x / 2, 2), kFace);
        }
        delete d;
    }
}

TEST_F(DockFixture, ASystemColourChangeReachesTheToolBar) {
    PDockableToolBar* d = make(2);
    d->sendEvent(WM_SYSCOLORCHANGE, 0, 0);
    // The colour change is sent to the dockable, yet it is the inner command bar that must record
    // it, and just once.
    EXPECT_EQ(platform::countCalls("kestrow", "PCommandBar::sysColorChange"), 1);
}

TEST_F(DockFixture, APressBesideTheButtonsDragsTheDockableAPressOnAButtonDoesNot) {
    PDockableToolBar* d = make(2);
    d->setTBState(PTBState(1, 2));
    click(d->getToolBar()->getButtonAtIndex(1));
    EXPECT_EQ(platform::countCalls("kestrow", "PDockable::drag"), 0);
    EXPECT_EQ(app.getCurrentTool(), d->getToolBar()->getTool(1));
    // Two buttons 24 wide end at x = 48, so (60, 5) lies to the right of them. The message is
    // posted and takes effect only when the queue is pumped below.
    PostMessage(d->getToolBar()->getHWND(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(60, 5));
    platform::automation::pumpMessages();
    EXPECT_EQ(platform::countCalls("kestrow", "PDockable::drag", "Bar"), 1);
}

// A dockable that watches the notifications of its bar.
class WatchingBar : public PDockableToolBar {
public:
    using PDockableToolBar::PDockableToolBar;
    // Answers 0, after which the tool bar still carries out the command. The current tool is noted
    // at this moment, and a notification without data is recorded as -1.
    int notifyEvent(PEvent& e) override {
        const PNotifyData* d = PCommandBar::getNotifyData(e);
        seen.push_back(d ? d->commandId : -1);
        toolWhenSeen.push_back(getToolApp()->getCurrentTool());
        return 0;
    }
    std::vector<int> seen;
    // Runs parallel to seen: the same index belongs to the same notification.
    std::vector<PTool*> toolWhenSeen;
};

TEST_F(DockFixture, TheDockableSeesEachNotificationBeforeTheToolBarActs) {
    auto* d = new WatchingBar(app.frame(), "Watched", GPoint(0, 0), 24, 24, 1, 2, &app);
    ASSERT_TRUE(app.makeWindow(d));
    auto* t = new BarTool("t", &census);
    d->getToolBar()->addButton(new PCRadio(77, 0, 0, 24, 24), t);
    d->setTBState(PTBState(1, 1));
    click(d->getToolBar()->getButtonAtIndex(0));
    ASSERT_EQ(d->seen, (std::vector<int>{77}));
    // No tool was current yet when the dockable was told, but t is current once the click is over,
    // which proves the order.
    EXPECT_EQ(d->toolWhenSeen[0], nullptr);
    EXPECT_EQ(app.getCurrentTool(), t);
}

TEST(TBState, RowsAndColsSurviveARoundTripThroughAProfileFile) {
    // Must be a writable array: mkdtemp puts the real name in place of the six X's.
    char dir[] = "/tmp/tbstateXXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    std::string path = std::string(dir) + "/state.ini";
    {
        std::ofstream seed(path);
        // A section that belongs to someone else. Writing the states must leave it in the file.
        seed << "[Other]\nKeep=1\n";
    }
    PProfile profile(path.c_str());
    PTBState(3, 7).write(profile, "Views Toolbar");
    PTBState(0, 0).write(profile, "Zero");

    struct Case {
        const char* section;
        int rows, cols;
    };
    // A saved 0 x 0, a missing section and a section without the two keys all read back as zeros
    // and cannot be told apart.
    const Case cases[] = {{"Views Toolbar", 3, 7}, {"Zero", 0, 0}, {"Missing", 0, 0}, {"Other", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        PTBState s(9, 9);
        // A new profile object for each read, so that the values come from the file and not from
        // anything the writing object may hold.
        PProfile again(path.c_str());
        s.read(again, c.section);
        EXPECT_EQ(s.getRows(), c.rows);
        EXPECT_EQ(s.getCols(), c.cols);
    }
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("Rows=3"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("Cols=7"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("Keep=1"), std::string::npos) << text.str();
    // The file has to go first, since rmdir removes only an empty directory.
    std::remove(path.c_str());
    rmdir(dir);
}

}  // namespace
