// The thread bar: which swatches show and which scroll buttons with them,
// the anchoring the scroll buttons turn round, a swatch click that offers
// the thread as a new needle, and the swatch menu that changes only the
// custom chart, in its file at once, keeping file and bar as they were when
// the file cannot be written.
#include "althrom/ThreadDB.h"
#include "core/SafeFile.h"
#include "corvane/PCommandLog.h"
#include "kestrow/PMessageBox.h"
#include "outlinewin/PTNeedleBar.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/PaletteWindow.h"
#include "testing/platform/Golden.h"
#include "testing/platform/ShippedCharts.h"
#include "testing/platform/TempDir.h"
#include "threads/PTPropertyPG.h"
#include "threads/PThreadBar.h"
#include "threads/PThreadBarButtons.h"
#include "threads/ThreadCommands.h"
#include "win32/automation.h"
#include "win32/menu.h"
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace automation = platform::automation;

namespace {

// Gives each index its own colour, name and code, so a test can tell which thread ended up where:
// index 2 is RGB(24, 198, 90), "Mine 2", "M2". The largest chart here has 40 threads, which keeps
// the colour parts within a byte.
ThreadProperty threadbarCustomThread(int i) {
    return ThreadProperty(RGB(20 + 2 * i, 200 - i, 90), PString(("Mine " + std::to_string(i)).c_str()),
                          PString(("M" + std::to_string(i)).c_str()), 1);
}

// Reads the bytes unchanged, without line end translation, so two results can be compared for an
// exact match. A file that cannot be opened gives an empty string.
std::string threadbarFileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The main window's thread bar with the needle bar in it, over a design
// window whose palette has three threads; the custom chart holds `custom`
// threads and the bar shows the chart used last.
struct BarFixture {
    // Declared before app and therefore destroyed after it, so the directory with the custom chart
    // outlasts the application that uses it.
    TempDir threads;
    apptest::StartedApp app;
    PThreadBar* bar = nullptr;
    PTNeedleBar* needles = nullptr;
    UnifiedWindow* window = nullptr;

    // The order matters: the thread directory is set before threads are added, so they go into the
    // temporary chart, and the chart used last is set before the bar is made, since the bar opens
    // on it. The design and the needle bar then get equal palettes, so that an appended thread
    // becomes needle 4 in both.
    explicit BarFixture(int custom, const char* chart = "Custom", int width = 600) {
        useShippedThreadCharts();
        ThreadDB::setThreadDir(PString(threads.str().c_str()));
        for (int i = 0; i < custom; ++i) EXPECT_EQ(ThreadDB::addThread(threadbarCustomThread(i)), ThreadDB::kSaved);
        ThreadDB::setRecentUsedDB(chart);
        installThreadCommands();
        bar = new PThreadBar(app.frame(), 22, &app);
        EXPECT_NE(app.makeWindow(bar), nullptr);
        needles = new PTNeedleBar(app.frame(), bar, 46, &app);
        EXPECT_NE(app.makeWindow(needles), nullptr);
        bar->setNeedleBar(needles);
        outlineSeams().needleBar = needles;
        window = app.openWindow<UnifiedWindow>(PString("Bar.tvx"));
        window->setDesignPalette(apptest::numberedPalette(3));
        needles->setPalette(apptest::numberedPalette(3));
        resize(width);
    }
    // Changes the width and paints at once, so that the swatch rectangles a test asks for next
    // belong to the new size.
    void resize(int width) {
        bar->size(width, PThreadBar::kHeight);
        paint();
    }
    void paint() {
        bar->repaint(1);
        automation::pumpMessages();
    }
    // SendMessage returns after the bar has handled the message, including any modal box it
    // opened, so expected answers have to be registered before this call. The pump then handles
    // what the message left in the queue.
    void send(UINT message, const GPoint& p) {
        SendMessage(bar->getHWND(), message, 0, MAKELPARAM(p.x, p.y));
        automation::pumpMessages();
    }
    // The middle of a swatch in the bar's client coordinates, which is what send() packs into the
    // message. It needs a thread that is shown at present.
    GPoint centre(int thread) const {
        const GRect r = bar->getSwatchRect(thread);
        return GPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    std::string customFile() const { return threads.file(ThreadDB::kCustomFile); }
    // Activates the button directly instead of sending mouse messages, then pumps so that the bar
    // has settled before it is looked at.
    void clickButton(PCButton* b) {
        b->activation();
        automation::pumpMessages();
    }
};

}  // namespace

// Buttons are expected when the chart is longer than the bar: three threads or none fit in 600,
// while 40 threads in 400 do not. The left button is then shown but greyed, as there is nothing
// before the first swatch.
TEST(ThreadBar, AChartThatFitsHidesBothScrollButtonsAndALongerOneStartsWithOnlyTheRightOne) {
    struct Case {
        const char* chart;
        int custom;
        int width;
        bool buttons;
    } cases[] = {
        {"Custom", 3, 600, false},
        {"Custom", 0, 600, false},
        {"Brindle Rayon 40", 0, 600, true},
        {"Custom", 40, 400, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.chart << " " << c.custom << " threads, " << c.width << " wide");
        BarFixture f(c.custom, c.chart, c.width);
        PLeftScrollButton* left = f.bar->getLeftButton();
        PRightScrollButton* right = f.bar->getRightButton();
        ASSERT_TRUE(left && right && f.bar->getPlusButton());
        EXPECT_EQ(left->isVisible() != 0, c.buttons);
        EXPECT_EQ(right->isVisible() != 0, c.buttons);
        EXPECT_EQ(f.bar->getFirstVisible(), 0);
        if (c.buttons) {
            EXPECT_EQ(left->isGreyed(), 1);
            EXPECT_EQ(right->isGreyed(), 0);
            EXPECT_LT(f.bar->getLastVisible(), f.bar->getLastIndex());
        } else {
            // Without scroll buttons there is no way to reach a hidden swatch, so the last visible
            // one must be the last of the chart. The empty chart has to satisfy this too.
            EXPECT_EQ(f.bar->getLastVisible(), f.bar->getLastIndex());
        }
        // Every shown swatch lies between the scroll buttons' places.
        for (int i = f.bar->getFirstVisible(); i <= f.bar->getLastVisible(); ++i)
            EXPECT_GT(f.bar->getSwatchRect(i).width(), 0) << i;
    }
}

// The bar along the bottom as a person first sees it on the shipped rayon
// chart: its swatches from the first, the plus button, and the right scroll
// button of a chart longer than the bar.
TEST(ThreadBar, TheShippedChartLooksAsReviewed) {
    BarFixture f(0, "Brindle Rayon 40");
    TempDir dir;
    const std::string png = dir.file("thread-bar.png");
    ASSERT_TRUE(automation::renderWindowToPng(f.bar->getHWND(), png));
    EXPECT_GOLDEN(png, "thread-bar");
}

TEST(ThreadBar, ScrollingToTheEndAnchorsThereAndTheFirstClickBackTurnsTheAnchoringRound) {
    BarFixture f(0, "Brindle Rayon 40");
    const int last = f.bar->getLastIndex();
    // The chart must be much longer than the bar, or the scrolling below would prove nothing.
    ASSERT_GT(last, 100);
    f.clickButton(f.bar->getRightButton());
    EXPECT_EQ(f.bar->isAnchoredAtStart(), 0) << "the first click right anchors at the end";
    // The limit of 100 clicks ends the loop if the bar stops making progress; the check on the
    // last visible swatch then fails instead of the test hanging.
    for (int clicks = 0; clicks < 100 && f.bar->canScrollRight(); ++clicks) f.clickButton(f.bar->getRightButton());
    EXPECT_EQ(f.bar->getLastVisible(), last);
    EXPECT_EQ(f.bar->getRightButton()->isGreyed(), 1);
    // The last thread sits at the right end, next to the plus button.
    const GRect end = f.bar->getSwatchRect(last);
    // GetWindowRect answers in screen coordinates while swatch rectangles are in the bar's client
    // coordinates, so the corner is converted before the two are compared. The last swatch ends 3
    // pixels left of the plus button.
    RECT plus{};
    GetWindowRect(f.bar->getPlusButton()->getHWND(), &plus);
    POINT corner{plus.left, plus.top};
    ScreenToClient(f.bar->getHWND(), &corner);
    EXPECT_EQ(static_cast<int>(end.right), corner.x - 3);
    // Kept from before the click, to show that the first click back both turns the anchoring round
    // and really moves the swatches, without going below index 0.
    const int first = f.bar->getFirstVisible();
    f.clickButton(f.bar->getLeftButton());
    EXPECT_EQ(f.bar->isAnchoredAtStart(), 1);
    EXPECT_LT(f.bar->getFirstVisible(), first);
    EXPECT_GE(f.bar->getFirstVisible(), 0);
}

// Swatch 1 of the custom chart is offered to a design with three threads, so the question names
// needle 4, which is palette index 3. Yes gives four threads and one entry in the command log; No
// leaves three.
TEST(ThreadBar, ASwatchClickAsksForTheNextNeedleAndYesAppendsTheThreadUndoably) {
    struct Case {
        int answer;
        int needles;
    } cases[] = {{PMessageBox::Yes, 4}, {PMessageBox::No, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        BarFixture f(3);
        // The answer is registered before the click, because the question opens and is answered
        // while the click is being handled.
        automation::expectMessageBox("Add Thread to Design", c.answer);
        f.send(WM_LBUTTONDOWN, f.centre(1));
        ASSERT_FALSE(automation::shownMessageBoxes().empty());
        EXPECT_EQ(automation::shownMessageBoxes().back().text,
                  "Do you want to add this thread to your current design's needle number 4?");
        const ThreadPalette& palette = f.window->getUnifiedDesign()->getPalette();
        ASSERT_EQ(palette.length(), c.needles);
        if (c.needles == 4) {
            EXPECT_TRUE(palette[3].isSameThread(threadbarCustomThread(1)));
            EXPECT_EQ(f.needles->getPalette().length(), 4);
            // The whole addition has to be one command, so that the single undo below takes the
            // design back to three threads.
            ASSERT_EQ(f.window->getCommandLog()->length(), 1);
            f.window->getCommandLog()->undo();
            EXPECT_EQ(f.window->getUnifiedDesign()->getPalette().length(), 3);
        }
    }
    // No active design window: a click asks nothing.
    BarFixture f(3);
    // With no active window there is no design to add to. The number of boxes shown must stay the
    // same, which also rules out an error message.
    f.app.frame()->activateChild(nullptr);
    const size_t boxes = automation::shownMessageBoxes().size();
    f.send(WM_LBUTTONDOWN, f.centre(0));
    EXPECT_EQ(automation::shownMessageBoxes().size(), boxes);
}

TEST(ThreadBar, TheSwatchMenuDeletesAndClearsOnlyCustomThreadsAndNothingBetweenSwatches) {
    struct Case {
        const char* chart;
        UINT state;
    } cases[] = {{"Custom", MF_ENABLED}, {"Brindle Rayon 40", MF_GRAYED}, {"Brindle Poly 40", MF_GRAYED}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chart);
        BarFixture f(3, c.chart);
        // Between two swatches: no menu.
        const size_t menus = automation::trackedMenus().size();
        const GRect a = f.bar->getSwatchRect(0);
        // One pixel past the right edge of swatch 0 lies in the gap before swatch 1, so the click
        // hits neither.
        f.send(WM_RBUTTONDOWN, GPoint(a.right + 1, (a.top + a.bottom) / 2));
        EXPECT_EQ(automation::trackedMenus().size(), menus);
        f.send(WM_RBUTTONDOWN, f.centre(1));
        ASSERT_EQ(automation::trackedMenus().size(), menus + 1);
        const auto& items = automation::trackedMenus().back().items;
        ASSERT_EQ(items.size(), 4u);
        EXPECT_EQ(items[0].id, static_cast<UINT>(PThreadBar::kCmdDelete));
        // MF_ENABLED is 0, so masking with MF_GRAYED gives 0 for an item that can be chosen and
        // MF_GRAYED for one that cannot; both compare directly with the case's state.
        EXPECT_EQ(items[0].flags & MF_GRAYED, c.state);
        EXPECT_EQ(items[1].id, static_cast<UINT>(PThreadBar::kCmdClear));
        EXPECT_EQ(items[1].flags & MF_GRAYED, c.state);
        // The last item stays enabled for every chart, shipped ones included.
        EXPECT_EQ(items[3].flags & MF_GRAYED, static_cast<UINT>(MF_ENABLED));
        EXPECT_EQ(f.bar->getMenuThread(), 1);
        // A command the menu greys does nothing when it comes all the same.
        if (c.state == MF_GRAYED) {
            const ThreadPalette before = f.bar->getPalette();
            // A command message can arrive without the menu, so greying the item is not enough;
            // the handler has to refuse it as well. The palette is copied beforehand for the
            // comparison.
            SendMessage(f.bar->getHWND(), WM_COMMAND, PThreadBar::kCmdDelete, 0);
            SendMessage(f.bar->getHWND(), WM_COMMAND, PThreadBar::kCmdClear, 0);
            EXPECT_EQ(f.bar->getPalette(), before);
        }
    }
}

TEST(ThreadBar, DeleteMovesTheLastThreadIntoItsPlaceInTheFileTooAndAFailedWriteChangesNothing) {
    BarFixture f(5);
    f.send(WM_RBUTTONDOWN, f.centre(1));
    // The disk is full: the bar and the file stay, the user is told.
    const std::string before = threadbarFileText(f.customFile());
    // The failure applies to the next write alone, so the second Delete further down goes through
    // without anything being reset.
    platform::files::failNextWriteAt(platform::files::WriteStep::Write);
    automation::expectMessageBox("Error saving the file.", PMessageBox::OK);
    SendMessage(f.bar->getHWND(), WM_COMMAND, PThreadBar::kCmdDelete, 0);
    // The file must match byte for byte and the bar must still hold five threads: the deletion may
    // not show in the bar unless it has been stored.
    EXPECT_EQ(threadbarFileText(f.customFile()), before);
    ASSERT_EQ(f.bar->getPalette().length(), 5);
    EXPECT_EQ(f.bar->getPalette()[1].name, PString("Mine 1"));
    // Written: the last thread takes the deleted one's place.
    f.send(WM_RBUTTONDOWN, f.centre(1));
    SendMessage(f.bar->getHWND(), WM_COMMAND, PThreadBar::kCmdDelete, 0);
    ASSERT_EQ(f.bar->getPalette().length(), 4);
    // From "Mine 0" to "Mine 4", deleting index 1 moves "Mine 4" into the gap and gives 0, 4, 2,
    // 3. The threads after the gap do not shift, so those at 2 and 3 keep their indexes.
    EXPECT_EQ(f.bar->getPalette()[1].name, PString("Mine 4"));
    // The menu's thread is forgotten after the deletion, since its index now belongs to a
    // different thread.
    EXPECT_EQ(f.bar->getMenuThread(), -1);
    ThreadDB::setThreadDir(PString(f.threads.str().c_str()));  // as at the next start
    ThreadPalette kept;
    ASSERT_EQ(ThreadDB::readData(1, kept), 0);
    EXPECT_EQ(kept, f.bar->getPalette());
}

TEST(ThreadBar, ClearEmptiesTheCustomChartUnlessCancelled) {
    struct Case {
        int answer;
        bool failWrite;
        // Threads expected afterwards, both in the bar and in the file read again. Cancel and a
        // failed write keep all four; a confirmed and stored clear leaves none.
        int left;
    } cases[] = {{PMessageBox::Cancel, false, 4}, {PMessageBox::OK, true, 4}, {PMessageBox::OK, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.answer << " " << c.failWrite);
        BarFixture f(4);
        f.send(WM_RBUTTONDOWN, f.centre(0));
        automation::expectMessageBox("You are about to empty your thread database.", c.answer);
        if (c.failWrite) {
            // Fails at the renaming step, later than in the delete test, so the new contents are
            // already written when the error comes. The old file must survive that as well.
            platform::files::failNextWriteAt(platform::files::WriteStep::Rename);
            automation::expectMessageBox("Error saving the file.", PMessageBox::OK);
        }
        SendMessage(f.bar->getHWND(), WM_COMMAND, PThreadBar::kCmdClear, 0);
        EXPECT_EQ(f.bar->getPalette().length(), c.left);
        // Setting the directory again makes the database start over from the file, so the count
        // below is what was stored and not what was held in memory.
        ThreadDB::setThreadDir(PString(f.threads.str().c_str()));
        ThreadPalette kept;
        ThreadDB::readData(1, kept);
        EXPECT_EQ(kept.length(), c.left);
    }
}

TEST(ThreadBar, PropertiesOfAShippedThreadShowAReadOnlyPageAndNeverWrite) {
    // The two custom threads give the custom file some contents, so that comparing it before and
    // after is a real check even though the bar shows a shipped chart.
    BarFixture f(2, "Brindle Rayon 40");
    const std::string before = threadbarFileText(f.customFile());
    const ThreadProperty shown = f.bar->getPalette()[2];
    f.send(WM_RBUTTONDOWN, f.centre(2));
    automation::expectDialog("Thread Property Page", [](automation::ModalDialog& d) {
        for (int id : {PTPropertyPG::kColourName, PTPropertyPG::kThickness, PTPropertyPG::kType})
            EXPECT_FALSE(IsWindowEnabled(d.item(id))) << id;
        // The type list offers just the thread's own type, Rayon, and is disabled like the name
        // and the thickness.
        EXPECT_EQ(SendMessage(d.item(PTPropertyPG::kType), CB_GETCOUNT, 0, 0), 1);
        EXPECT_EQ(d.text(PTPropertyPG::kType), "Rayon");
        // The page is closed with OK and not Cancel, because OK is the path that could store
        // something.
        d.click(IDOK);
    });
    SendMessage(f.bar->getHWND(), WM_COMMAND, PThreadBar::kCmdProperties, 0);
    EXPECT_EQ(f.bar->getPalette()[2], shown);
    EXPECT_EQ(threadbarFileText(f.customFile()), before);
}

TEST(ThreadBar, PropertiesOfACustomThreadStoreItsNewNameAtOnce) {
    BarFixture f(3);
    f.send(WM_RBUTTONDOWN, f.centre(2));
    automation::expectDialog("Thread Property Page", [](automation::ModalDialog& d) {
        d.setText(PTPropertyPG::kColourName, "Sky");
        // The unit is typed along with the number and has to be parsed away: the thickness read
        // back from the file is 0.3.
        d.setText(PTPropertyPG::kThickness, "0.3mm");
        d.click(IDOK);
    });
    // Returns once the dialog has been closed by the script above, so the bar and the file can be
    // checked right after it.
    SendMessage(f.bar->getHWND(), WM_COMMAND, PThreadBar::kCmdProperties, 0);
    EXPECT_EQ(f.bar->getPalette()[2].name, PString("Sky"));
    ThreadDB::setThreadDir(PString(f.threads.str().c_str()));
    ThreadPalette kept;
    ASSERT_EQ(ThreadDB::readData(1, kept), 0);
    ASSERT_EQ(kept.length(), 3);
    EXPECT_EQ(kept[2].name, PString("Sky"));
    EXPECT_DOUBLE_EQ(kept[2].getThickness(), 0.3);
}
