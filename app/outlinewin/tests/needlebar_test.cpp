// The needle bar as a person meets it: swatches laid out between the scroll
// buttons, paging, the current needle's mark, the palette menu, the "Bkgd"
// swatch and its colour dialog, and the bar following the active window.
#include "althrom/ThreadDB.h"
#include "core/platform.h"
#include "corvane/PCommandLog.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include "hestor/PProfile.h"
#include "kestrow/GContext.h"
#include "kestrow/PTooltip.h"
#include "outlinewin/FramePainters.h"
#include "outlinewin/PTNeedleBar.h"
#include "outlinewin/PTScrollButtons.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/NeedleBar.h"
#include "testing/app/StartedApp.h"
#include "testing/corvane/FakeDesignWin.h"
#include "testing/corvane/RasterDevice.h"
#include "testing/platform/ShippedCharts.h"
#include "testing/platform/TempDir.h"
#include "threads/CEditPaletteDlg.h"
#include "threads/PTChartDialog.h"
#include "threads/PTPropertyPG.h"
#include "threads/PThreadBar.h"
#include "threads/PaletteDialogs.h"
#include "threads/ThreadCommands.h"
#include "threads/ThreadDialogs.h"
#include "win32/automation.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace automation = platform::automation;
using apptest::StartedApp;

// The red part carries the index: entry 2 is RGB(20, 100, 200). The tests read from it which
// thread sits on a needle after a move, a removal or an undo. With 20 needles the last red is 190;
// beyond 26 it would no longer fit a byte.
ThreadPalette needlebarPaletteOf(int n) {
    ThreadPalette p;
    for (int i = 0; i < n; ++i) p.add(ThreadProperty(RGB(10 * i, 100, 200)));
    return p;
}

// Each application gets a data folder of its own, so the files written there, such as
// ndlcolor.ini, neither reach the user's folder nor carry over between tests.
struct NeedlebarApp : StartedApp {
    TempDir data;
    void getDataFolder(PString& folder) override { folder = PString(data.path.string()); }
};

// A bar of the test's frame, width pixels wide, showing n needles.
struct Bar {
    NeedlebarApp app;
    PTNeedleBar* bar = nullptr;
    // The order matters: the window is made before it is sized, and the paint comes last because
    // it lays out the swatches for the final width and palette. The tests read needle rectangles
    // straight afterwards. The seam is pointed at this bar so that the outline windows work with
    // it.
    explicit Bar(int width, int needles = 0) {
        bar = new PTNeedleBar(app.frame(), nullptr, 22, &app);
        EXPECT_NE(app.makeWindow(bar), nullptr);
        outlineSeams().needleBar = bar;
        bar->size(width, PTNeedleBar::kHeight);
        if (needles) bar->setPalette(needlebarPaletteOf(needles));
        paint();
    }
    void paint() { bar->repaint(0); }
    int leftOn() const { return bar->getLeftScrollButton()->isGreyed() ? 0 : 1; }
    int rightOn() const { return bar->getRightScrollButton()->isGreyed() ? 0 : 1; }
    // Presses a scroll button as the mouse does: a greyed one ignores it.
    void press(PCButton* button) {
        // The message goes to the button's own window, so the button decides whether it is greyed.
        // The pump then lets posted messages run, and the caller sees the bar after the scroll.
        SendMessage(button->getHWND(), PCButton::kSelectMessage, 0, 0);
        automation::pumpMessages();
    }
    void rightClickAt(int x, int y) {
        SendMessage(bar->getHWND(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(x, y));
        automation::pumpMessages();
    }
};

// Swatches are 14 pixels wide and start every 17, which leaves a gap of 3. "Bkgd" takes the last
// 50 pixels, from 750 to 800. Three needles fit easily, so both scroll buttons are grey.
TEST(NeedleBar, AFewNeedlesAllShowFromThreePixelsRightOfTheLeftButton) {
    Bar t(800, 3);
    EXPECT_EQ(t.bar->getNeedleRect(0).left, PTNeedleBar::kButtonSize + 3);
    EXPECT_EQ(t.bar->getNeedleRect(1).left, PTNeedleBar::kButtonSize + 3 + 17);
    EXPECT_EQ(t.bar->getNeedleRect(2).top, 5);
    EXPECT_EQ(t.bar->getNeedleRect(2).width(), 14);
    EXPECT_EQ(t.leftOn(), 0);
    EXPECT_EQ(t.rightOn(), 0);
    EXPECT_EQ(t.bar->getBackgroundArea(), GRect(750, 0, 800, PTNeedleBar::kHeight));
    // The right button sits just left of "Bkgd".
    EXPECT_EQ(t.bar->getRightScrollButton()->getPosition().x, 750 - 17);
}

TEST(NeedleBar, TheTipNamesTheSwatchUnderThePointerAndAShownTipFollowsIt) {
    Bar t(800, 3);
    PTooltip* tip = t.bar->getTooltip();
    ASSERT_NE(tip, nullptr);
    // The coordinates are the bar's own, and y = 10 lies inside the swatches, whose top is 5.
    // GetWindowRect answers in screen coordinates instead, which is why the checks below add
    // bar.left.
    auto moveTo = [&](int x) {
        SendMessage(t.bar->getHWND(), WM_MOUSEMOVE, 0, MAKELPARAM(x, 10));
        automation::pumpMessages();
    };
    auto tipRect = [&] {
        RECT r;
        GetWindowRect(tip->getHWND(), &r);
        return r;
    };
    RECT bar;
    GetWindowRect(t.bar->getHWND(), &bar);
    // Three pixels into a 14-pixel swatch, so that moving two further still stays on the same one.
    const int first = static_cast<int>(t.bar->getNeedleRect(0).left) + 3;
    const int third = static_cast<int>(t.bar->getNeedleRect(2).left) + 3;
    // Hidden, the tip takes the texts and stays where it is.
    moveTo(first);
    EXPECT_EQ(tip->getTipText(t.bar).str(), "1  ");
    const RECT hidden = tipRect();
    moveTo(third);
    EXPECT_EQ(tip->getTipText(t.bar).str(), "3  ");
    EXPECT_EQ(tipRect().left, hidden.left);
    // Shown, it goes to the pointer's x on the bar, keeping its top.
    ShowWindow(tip->getHWND(), SW_SHOWNA);
    // The last text was that of the third swatch, so this move changes it, and a change of text is
    // what makes the shown tip follow. The numbers count from 1 while the rectangles count from 0.
    moveTo(first);
    EXPECT_EQ(tip->getTipText(t.bar).str(), "1  ");
    EXPECT_EQ(tipRect().left, bar.left + first);
    EXPECT_EQ(tipRect().top, hidden.top);
    // Within the same swatch the text is the same and the tip stays.
    moveTo(first + 2);
    EXPECT_EQ(tipRect().left, bar.left + first);
    // Between swatches there is no text, and the tip stays.
    moveTo(static_cast<int>(t.bar->getNeedleRect(0).right) + 1);
    // One pixel past the right edge falls in the gap between two swatches. The text becomes empty
    // but the tip does not jump, and it moves again only at the next swatch.
    EXPECT_EQ(tip->getTipText(t.bar).str(), "");
    EXPECT_EQ(tipRect().left, bar.left + first);
    moveTo(third);
    EXPECT_EQ(tipRect().left, bar.left + third);
    // Over "Bkgd" it names the background.
    moveTo(780);
    EXPECT_EQ(tip->getTipText(t.bar).str(), "Change Background Color");
}

TEST(NeedleBar, TwentyNeedlesWithRoomForEightPageOneNeedlePerPress) {
    // Room for 8: available width 50 + 35 + 8 * 17 = 221 ... 237.
    Bar t(50 + 35 + 8 * 17, 20);
    EXPECT_EQ(t.bar->getFirstVisible(), 0);
    EXPECT_EQ(t.bar->getLastVisible(), 7);
    EXPECT_EQ(t.leftOn(), 0);
    EXPECT_EQ(t.rightOn(), 1);
    // Of 20 needles 8 show, so 12 presses bring the last one into view: after press 12 the range
    // is 12 to 19. Paging to the right fixes the row at the right end, hence an anchor of 0;
    // paging back fixes it at the left.
    for (int press = 1; press <= 12; ++press) {
        t.press(t.bar->getRightScrollButton());
        EXPECT_EQ(t.bar->getFirstVisible(), press);
        EXPECT_EQ(t.bar->getLastVisible(), press + 7);
        EXPECT_EQ(t.bar->getAnchorLeft(), 0);
    }
    EXPECT_EQ(t.rightOn(), 0) << "the last needle shows";
    EXPECT_EQ(t.leftOn(), 1);
    // A thirteenth press would go past the end, but the button is grey by now and the range stays.
    t.press(t.bar->getRightScrollButton());
    EXPECT_EQ(t.bar->getLastVisible(), 19) << "a greyed button does nothing";
    for (int press = 1; press <= 12; ++press) {
        t.press(t.bar->getLeftScrollButton());
        EXPECT_EQ(t.bar->getFirstVisible(), 12 - press);
        EXPECT_EQ(t.bar->getAnchorLeft(), 1);
    }
    EXPECT_EQ(t.leftOn(), 0);
    EXPECT_EQ(t.rightOn(), 1);
    // Anchored on the right, the last visible needle ends at the right button.
    t.bar->selectNeedle(15);
    t.paint();
    EXPECT_EQ(t.bar->getLastVisible(), 15);
    EXPECT_EQ(t.bar->getAnchorLeft(), 0);
    // The sum is 221 - 50 - 17 = 154 for the left edge of the right button, less 136 for eight
    // swatches gives 18, plus 119 for the seven before it gives 137. The swatch ends at 151, and
    // the usual gap of 3 leads up to the button.
    EXPECT_EQ(t.bar->getNeedleRect(15).left, 50 + 35 + 8 * 17 - 50 - 17 - 8 * 17 + 7 * 17);
    t.bar->selectNeedle(2);
    EXPECT_EQ(t.bar->getFirstVisible(), 2) << "before the range: it becomes the first";
    EXPECT_EQ(t.bar->getAnchorLeft(), 1);
}

TEST(NeedleBar, ARowFixedLeftThatRunsPastTheEndIsPulledBackWhenTheBarWidens) {
    Bar t(50 + 35 + 8 * 17, 20);
    for (int i = 0; i < 12; ++i) t.press(t.bar->getRightScrollButton());
    // Twelve presses to the right make needle 12 the first, and one back makes it 11 with the row
    // fixed at the left. The new width has room for 16 swatches, but only 9 remain from there on.
    // The row is pulled back until needle 19 is the last, so the first is 19 - 15 = 4.
    t.press(t.bar->getLeftScrollButton());  // anchored left at needle 11
    t.bar->size(50 + 35 + 16 * 17, PTNeedleBar::kHeight);
    t.paint();
    EXPECT_EQ(t.bar->getLastVisible(), 19);
    EXPECT_EQ(t.bar->getFirstVisible(), 4) << "no needle hidden at the left while room is free at the right";
}

// The first two fills differ by one step of blue only, so they mark the exact border between black
// and white numbers.
TEST(NeedleBar, NumbersAreBlackOnLightThreadsAndWhiteOnDarkOnes) {
    struct Case {
        GColor fill, text;
    } cases[] = {{GColor(200, 100, 80), GColor::Black},
                 {GColor(200, 100, 79), GColor::White},
                 {GColor(255, 255, 255), GColor::Black},
                 {GColor(0, 0, 0), GColor::White}};
    for (const Case& c : cases) EXPECT_EQ(needleNumberColour(c.fill), c.text);
}

TEST(NeedleBar, TheBackgroundSwatchReadsTheStateProfileWithoutADesignWindow) {
    Bar t(400, 3);
    // The profile is given its path before anything is written to it, so the values land in the
    // temporary data folder.
    t.app.state.setPath((t.app.data.path / "qrdstate.ini").string().c_str());
    struct Case {
        const char* value;
        GColor colour;
    } cases[] = {
        {"1 10 20 30", GColor::MediumGrey}, {"\"1 10 20 30\"", GColor::MediumGrey},
        {"0 10 20 30", GColor(10, 20, 30)}, {"\"0 10 20 30\"", GColor(10, 20, 30)},
        {"...", GColor::MediumGrey},        {"0 10 256 30", GColor::MediumGrey},
        {"  0 1 2 3", GColor(1, 2, 3)},
    };
    // A leading 0 means that the three numbers behind it are the colour, while a leading 1 gives
    // medium grey whatever follows. Text that is no number and a part above 255 also fall back to
    // grey. Quotes and blanks in front make no difference.
    for (const Case& c : cases) {
        t.app.state.setString("Outline Window", "Background Brush", c.value);
        EXPECT_EQ(t.bar->getBackgroundSwatchColour(), c.colour) << c.value;
    }
    // The swatch shows it, inside a 5-pixel margin of the "Bkgd" area.
    t.app.state.setString("Outline Window", "Background Brush", "0 10 20 30");
    t.paint();
    // The area starts at 350 and the swatch 5 pixels further in, so (358, 9) is well inside it.
    // The pixel value has red in the high byte: 0a, 14, 1e are 10, 20, 30.
    EXPECT_EQ(automation::pixelAt(t.bar->getHWND(), 400 - 50 + 8, 9), 0x0a141eu);
}

TEST(NeedleBar, TheCurrentNeedlesMarkDrawnTwiceLeavesThePictureAsItWas) {
    TestNeedleBar bar;
    bar.setPalette(needlebarPaletteOf(3));
    RasterDevice d(200, 24, RGB(192, 192, 192));
    GContext gc(d.getHDC());
    // The bar laid its swatches out as a paint does; the mark's frame is
    // drawn once by the paint.
    PEvent paint;
    // The context travels in the event, so the paint draws on the raster and not in a window. The
    // snapshot follows the paint because it must already hold the laid-out swatches and the frame
    // that the paint itself draws.
    paint.setContext(&gc);
    bar.paintEvent(paint);
    const std::vector<uint32_t> painted = d.snapshot();
    bar.drawCurrentMark(gc, 1);
    EXPECT_NE(d.snapshot(), painted) << "the outline shows";
    // Drawing the mark again has to undo it pixel by pixel. This lets the bar move the mark
    // without painting the swatches anew, and it holds only while each drawing is paired with
    // exactly one more.
    bar.drawCurrentMark(gc, 1);
    EXPECT_EQ(d.snapshot(), painted);
}

TEST(NeedleBar, FramePaintersOpenOnlyWhereASwatchCrossesAButtonsEdge) {
    // A swatch holding neither point gets the closed sunken frame; one holding
    // both is framed as holding the first.
    auto draw = [](auto paint) {
        RasterDevice d(40, 30, RGB(255, 0, 255));
        GContext gc(d.getHDC());
        paint(gc);
        return d.snapshot();
    };
    const GRect r(5, 5, 25, 20);
    // The rectangle runs from x = 5 to 25. Points at 100 and 200 lie outside it, 10 and 20 inside,
    // which gives the three cases: neither, both, or only the first.
    EXPECT_EQ(draw([&](GDevice& d) { drawSunkenFrameOpenAt(d, r, GPoint(100, 5), GPoint(200, 5)); }),
              draw([&](GDevice& d) { drawSunkenFrame(d, r); }));
    EXPECT_EQ(draw([&](GDevice& d) { drawSunkenFrameOpenAt(d, r, GPoint(10, 5), GPoint(20, 5)); }),
              draw([&](GDevice& d) { drawSunkenFrameOpenAt(d, r, GPoint(10, 5), GPoint(200, 5)); }));
    const std::vector<uint32_t> open =
        draw([&](GDevice& d) { drawSunkenFrameOpenAt(d, r, GPoint(10, 5), GPoint(200, 5)); });
    // A pixel's index is row * 40 + column, so this is row 12, column 5, the left edge. Column 24
    // is the last one inside the rectangle, as its right side of 25 is exclusive.
    EXPECT_EQ(open[static_cast<size_t>(12 * 40 + 5)], 0xff00ffu) << "the left edge stays open";
    EXPECT_NE(open[static_cast<size_t>(12 * 40 + 24)], 0xff00ffu) << "the right edge is framed";
}

TEST(NeedleBar, RemovingAndInsertingNeedlesKeepsTheCurrentOneOnItsThread) {
    struct Case {
        int current, removed, expected;
    } cases[] = {{3, 1, 2}, {1, 3, 1}, {4, 4, 3}, {2, 2, 2}, {2, 9, 2}, {2, -1, 2}};
    // Removing a needle before the current one moves it down by one: 3 becomes 2. One behind it
    // changes nothing. Removing the current needle leaves its number, now on the following thread,
    // unless it was the last: 4 becomes 3. The numbers 9 and -1 name no needle, so the palette
    // keeps its five.
    for (const Case& c : cases) {
        TestNeedleBar bar;
        bar.setPalette(needlebarPaletteOf(5));
        bar.selectNeedle(c.current);
        bar.removeNeedle(c.removed);
        EXPECT_EQ(bar.getCurrentNeedle(), c.expected) << c.current << " " << c.removed;
        EXPECT_EQ(bar.getPalette().length(), c.removed >= 0 && c.removed < 5 ? 4 : 5);
    }
    TestNeedleBar bar;
    bar.setPalette(needlebarPaletteOf(2));
    // Inserting at 1 puts the thread before the old entry 1, which makes three threads. The next
    // needle's number counts from 1 and is therefore 4. A needle beyond the palette, like 7,
    // answers with the default thread of that number.
    bar.insertNeedle(ThreadProperty(RGB(1, 2, 3)), 1);
    EXPECT_EQ(bar.getPalette()[1].colour, RGB(1, 2, 3));
    EXPECT_EQ(bar.getNewNeedleNumber(), 4);
    EXPECT_EQ(bar.getThreadForNeedle(7), ThreadDB::getDefaultThread(7));
}

TEST(NeedleBar, PaletteCopyNamesTakeTheFirstFreeNumber) {
    NeedlebarApp app;
    ThreadPalette p = needlebarPaletteOf(2);
    // A palette without a name is shown under its position, counted from 1. Once a name is set,
    // that one is used.
    EXPECT_EQ(activePaletteName(p), PString("Palette 1"));
    p.setPaletteName(0, "A");
    EXPECT_EQ(activePaletteName(p), PString("A"));
    // The first copy has no number and the second starts at 2. Each proposed name is then given to
    // a palette, so the next call finds it taken and has to go one further.
    EXPECT_EQ(uniquePaletteCopyName("A", p), PString("Copy of A"));
    p.addPalette();
    p.setPaletteName(1, "Copy of A");
    EXPECT_EQ(uniquePaletteCopyName("A", p), PString("Copy (2) of A"));
    p.addPalette();
    p.setPaletteName(2, "Copy (2) of A");
    EXPECT_EQ(uniquePaletteCopyName("A", p), PString("Copy (3) of A"));
}

// The program's thread and palette dialogs answer as the test works them.
struct NeedlebarWindow : Bar {
    UnifiedWindow* w = nullptr;
    // The dialogs and commands are installed before a test can ask for them. The window and the
    // bar each hold a palette of their own, so both get the same four threads, and the last paint
    // lays out the swatches that centreOf needs.
    NeedlebarWindow() : Bar(600) {
        installThreadDialogs();
        installPaletteDialogs();
        installThreadCommands();
        w = app.openWindow<UnifiedWindow>(PString("Design.tvx"));
        w->setDesignPalette(needlebarPaletteOf(4));
        bar->setPalette(needlebarPaletteOf(4));
        paint();
    }
    // The palette menu's command as the menu posts it.
    int command(int id) {
        // The command goes straight to the bar and its answer comes back: 1 when it was handled, 0
        // when it was not, as for a needle command without a clicked needle.
        PEvent e(bar, WM_COMMAND, static_cast<WPARAM>(id), 0);
        return bar->processCommandEvent(e);
    }
    GPoint centreOf(int needle) const {
        GRect r = bar->getNeedleRect(needle);
        return GPoint(static_cast<int>(r.left + 7), static_cast<int>(r.top + 7));
    }
};

TEST(NeedleBar, ARightClickBetweenSwatchesGreysTheNeedleCommands) {
    NeedlebarWindow t;
    const GRect first = t.bar->getNeedleRect(0);
    // The menu has to be announced before the click, because it opens while the click is being
    // handled. The commands are sent by hand afterwards, and they act on the needle that this
    // click remembered.
    automation::expectPopupMenu(0);
    t.rightClickAt(static_cast<int>(first.right) + 1, 10);
    const automation::TrackedMenu* menu = automation::lastTrackedMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(t.bar->getClickedNeedle(), -1);
    auto flagsOf = [&](UINT id) {
        for (const automation::TrackedMenuItem& i : menu->items)
            if (i.id == id) return i.flags;
        return ~0u;
    };
    EXPECT_NE(flagsOf(kCmdThreadProperties) & MF_GRAYED, 0u);
    EXPECT_NE(flagsOf(kCmdThreadChange) & MF_GRAYED, 0u);
    EXPECT_EQ(flagsOf(kCmdLaserSettings) & MF_GRAYED, 0u);
    // The one named palette is listed, checked, and cannot be deleted.
    const automation::TrackedMenuItem& palettes = menu->items[1];
    ASSERT_TRUE(palettes.popup);
    EXPECT_EQ(palettes.submenu[0].text, "Palette 1");
    EXPECT_NE(palettes.submenu[0].flags & MF_CHECKED, 0u);
    EXPECT_EQ(t.command(kCmdThreadProperties), 0) << "no clicked needle";

    // On a swatch, the needle commands act on it.
    automation::expectPopupMenu(0);
    t.rightClickAt(t.centreOf(2).x, t.centreOf(2).y);
    EXPECT_EQ(t.bar->getClickedNeedle(), 2);
    automation::expectDialog("Thread Property Page", [](automation::ModalDialog& page) { page.click(IDOK); });
    // The clicked needle also becomes the current one, in the window as well as in the bar, and
    // the two must agree.
    EXPECT_EQ(t.command(kCmdThreadProperties), 1);
    EXPECT_EQ(t.w->getCurrentNeedle(), 2);
    EXPECT_EQ(t.bar->getCurrentNeedle(), 2);
}

TEST(NeedleBar, ThreadChangeFromTheChartIsOneUndoableCommand) {
    NeedlebarWindow t;
    // The main window's thread bar on the custom chart, which holds one thread.
    TempDir threadFolder;
    useShippedThreadCharts();
    // The thread folder is the temporary one before the first thread is saved. The custom chart
    // must hold its thread and be the recently used one before the thread bar is made, since the
    // bar has one thread right from the start.
    ThreadDB::setThreadDir(PString(threadFolder.str().c_str()));
    ASSERT_EQ(ThreadDB::addThread(ThreadProperty(RGB(9, 9, 9), "Navy", "N1", 1)), ThreadDB::kSaved);
    ThreadDB::setRecentUsedDB("Custom");
    auto* threads = new PThreadBar(t.app.frame(), 46, &t.app);
    ASSERT_NE(t.app.makeWindow(threads), nullptr);
    ASSERT_EQ(threads->getPalette().length(), 1);
    // The needle bar of the main window knows the thread bar: made anew here.
    auto* bar = new PTNeedleBar(t.app.frame(), threads, 22, &t.app);
    ASSERT_NE(t.app.makeWindow(bar), nullptr);
    // Both bars have to know each other: the needle bar got the thread bar in its constructor, the
    // way back is set here. The seam then has to point at the new bar, as the fixture had set it
    // to its own.
    threads->setNeedleBar(bar);
    outlineSeams().needleBar = bar;
    bar->size(600, PTNeedleBar::kHeight);
    bar->setPalette(*t.w->getThreadPalette());
    bar->repaint(0);
    GRect r = bar->getNeedleRect(1);
    automation::expectPopupMenu(0);
    SendMessage(bar->getHWND(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(r.left + 7, r.top + 7));
    // No chart would answer -2, so the check for 0 below fails if the dialog never opened.
    int startIndex = -2;
    automation::expectDialog("PTChartDialog", [&](automation::ModalDialog& d) {
        auto* chart = dynamic_cast<PTChartDialog*>(PWindowObject::getWinPtr(d.hwnd()));
        ASSERT_NE(chart, nullptr);
        // Messages the dialog posted while opening are handled first, so that the index read next
        // is the one it settled on.
        automation::pumpMessages();
        startIndex = chart->getIndex();
        // A thread added to the custom chart here changes the custom threads.
        automation::expectDialog("Thread Property Page", [](automation::ModalDialog& page) {
            page.setText(PTPropertyPG::kColourName, "Moss");
            page.click(IDOK);
        });
        SendMessage(GetDlgItem(d.hwnd(), PTChartDialog::kAdd), BM_CLICK, 0, 0);
        automation::pumpMessages();
        // Goes back to the first entry, Navy with RGB(9, 9, 9), so that OK takes it whatever the
        // adding of Moss had selected.
        chart->showEntry(0);
        d.click(IDOK);
    });
    PEvent change(bar, WM_COMMAND, kCmdThreadChange, 0);
    EXPECT_EQ(bar->processCommandEvent(change), 1);
    EXPECT_EQ(startIndex, 0) << "the needle's thread is not in the chart: the chart opens on its first thread";
    EXPECT_EQ(bar->getPalette()[1].colour, RGB(9, 9, 9));
    EXPECT_EQ((*t.w->getThreadPalette())[1].colour, RGB(9, 9, 9));
    EXPECT_EQ(threads->getPalette().length(), 2) << "the custom threads changed: the thread bar read them again";
    t.w->getCommandLog()->undo();
    // The needle clicked was entry 1, whose thread was RGB(10, 100, 200) before the change. A
    // single undo must bring it back.
    EXPECT_EQ((*t.w->getThreadPalette())[1].colour, RGB(10, 100, 200));
}

TEST(NeedleBar, AnAddedNeedleShowsAtTheRightEndAndUndoTakesItBack) {
    NeedlebarWindow t;
    const ThreadPalette before = t.bar->getPalette();
    // The thread is appended, so four become five and the new needle's index is 4. The palette
    // copied beforehand lets the undo be compared as a whole, and the current needle falls back to
    // 0 because 4 no longer exists.
    t.bar->logAddThread(t.w, ThreadProperty(RGB(5, 6, 7)));
    EXPECT_EQ(t.bar->getPalette().length(), 5);
    EXPECT_EQ(t.w->getThreadPalette()->length(), 5);
    EXPECT_EQ(t.w->getCurrentNeedle(), 4);
    t.w->getCommandLog()->undo();
    EXPECT_EQ(t.bar->getPalette(), before);
    EXPECT_EQ(t.w->getThreadPalette()->length(), 4);
    EXPECT_EQ(t.bar->getCurrentNeedle(), 0);
}

TEST(NeedleBar, NamedPalettesAreAddedRenamedAndDeletedForTheWindow) {
    NeedlebarWindow t;
    std::string proposed;
    // The proposed name is read out before OK, as the dialog is gone afterwards. Since the palette
    // has no name of its own, the copy is named after the shown "Palette 1".
    automation::expectDialog("#7050", [&](automation::ModalDialog& d) {
        proposed = d.text(1000);
        d.click(IDOK);
    });
    EXPECT_EQ(t.command(kCmdAddPalette), 1);
    EXPECT_EQ(proposed, "Copy of Palette 1");
    EXPECT_EQ(t.bar->getPalette().getNumPalettes(), 2);
    EXPECT_EQ(t.w->getThreadPalette()->getNumPalettes(), 2);
    EXPECT_EQ(t.command(kCmdDeletePalette), 1);
    EXPECT_EQ(t.w->getThreadPalette()->getNumPalettes(), 1);
    // The only one left stays, and the window still takes the bar's palette.
    EXPECT_EQ(t.command(kCmdDeletePalette), 1);
    EXPECT_EQ(t.w->getThreadPalette()->getNumPalettes(), 1);
    automation::expectDialog("#7050", [](automation::ModalDialog& d) { d.click(IDCANCEL); });
    EXPECT_EQ(t.command(kCmdRenamePalette), 1);
    // The cancelled rename leaves the stored name empty. "Palette 1" is only what an unnamed
    // palette is shown as, and it must not be written back as a real name.
    EXPECT_EQ(t.bar->getPalette().getPaletteName(0), PString());
}

TEST(NeedleBar, CustomColoursRoundTripAndAreWrittenOnlyOnOk) {
    NeedlebarWindow t;
    t.app.state.setPath((t.app.data.path / "qrdstate.ini").string().c_str());
    const std::filesystem::path file = t.app.data.path / "ndlcolor.ini";
    PProfile colours{PString(file.string())};
    // Only the odd colours 1, 3, ... 15 are written, so that the eight even ones are missing. This
    // lets the test tell a colour that was read and kept from one that was filled in.
    for (int n = 1; n <= 16; n += 2)
        colours.setString("Custom Color", PString("Color " + std::to_string(n)), PString(std::to_string(n) + ",2,3"));
    // Both the time and the text are kept: the same text written again would leave the content
    // alike and still change the time.
    const auto before = std::filesystem::last_write_time(file);
    std::ifstream in(file);
    const std::string original((std::istreambuf_iterator<char>(in)), {});

    automation::expectDialog("ChooseColor", [](automation::ModalDialog& d) { d.end(IDCANCEL); });
    t.bar->chooseBackgroundColour();
    std::ifstream again(file);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), {}), original) << "nothing written on cancel";
    EXPECT_EQ(std::filesystem::last_write_time(file), before);

    automation::expectDialog("ChooseColor", [](automation::ModalDialog& d) {
        // These three fields of the system colour dialog take red, green and blue, so the chosen
        // colour is (10, 20, 30).
        d.setText(706, "10");
        d.setText(707, "20");
        d.setText(708, "30");
        d.click(IDOK);
    });
    t.bar->chooseBackgroundColour();
    // A new profile object reads the file, so the values seen are those that reached the disk. The
    // odd colours must be unchanged, the even ones must now be there.
    PProfile written{PString(file.string())};
    for (int n = 1; n <= 16; ++n) {
        PString value = written.getString("Custom Color", PString("Color " + std::to_string(n)), "...");
        if (n % 2)
            EXPECT_EQ(value, PString(std::to_string(n) + ",2,3")) << n;
        else
            EXPECT_NE(value, PString("...")) << "a missing colour is written as the system colour " << n;
    }
    EXPECT_EQ(t.app.state.getString("Outline Window", "Background Brush", "..."), PString("0 10 20 30"))
        << "written in quotes, which the profile takes off";
    GColor c;
    // The window takes the new colour at once, besides the profile entry, whose leading 0 marks a
    // chosen colour as in the swatch test.
    EXPECT_EQ(t.w->getBackgroundColour(c), GColor(10, 20, 30));
}

TEST(NeedleBar, ARemoveUnusedThreadsCommandGoesToTheWindowsLog) {
    NeedlebarWindow t;
    auto s = std::make_unique<GenericSegment>();
    s->setVirtualNeedle(3);  // needle numbers count from 1: palette entry 2
    // The needle has to be set first, as the pointer is empty once the design has taken the
    // segment over.
    t.w->getUnifiedDesign()->addSegment(std::move(s));
    EXPECT_EQ(t.command(kCmdRemoveUnusedThreads), 1);
    EXPECT_EQ(t.w->getCommandLog()->moreUndos(), 1);
    ASSERT_EQ(t.w->getThreadPalette()->length(), 1) << "only the used thread stays";
    // Needle 3 is palette entry 2, whose red is 20. It has become entry 0, since the three unused
    // threads are gone. The bar has to follow the window both here and after the undo.
    EXPECT_EQ((*t.w->getThreadPalette())[0].colour, RGB(20, 100, 200));
    EXPECT_EQ(t.bar->getPalette(), *t.w->getThreadPalette());
    t.w->getCommandLog()->undo();
    EXPECT_EQ(*t.w->getThreadPalette(), needlebarPaletteOf(4));
    EXPECT_EQ(t.bar->getPalette(), needlebarPaletteOf(4));
}

TEST(NeedleBar, TheEditedPaletteReplacesTheWindowsOneUndoably) {
    NeedlebarWindow t;
    useShippedThreadCharts();
    // Two threads of a shipped chart appended; no needle moves.
    automation::expectDialog("#7051", [](automation::ModalDialog& d) {
        // The chart must be selected before Add has threads to take. Two presses append two
        // threads behind the four there are, which makes six.
        ASSERT_TRUE(d.select(CEditPaletteDlg::kChartList, "Brindle Rayon 40"));
        d.click(CEditPaletteDlg::kAdd);
        d.click(CEditPaletteDlg::kAdd);
        d.click(IDOK);
    });
    EXPECT_EQ(t.command(kCmdEditPalette), 1);
    const ThreadPalette edited = *t.w->getThreadPalette();
    ASSERT_EQ(edited.length(), 6);
    // The first four entries stay in their places, so each needle number used in the design still
    // means the same thread. The edited palette was copied because the undo below changes the
    // window's own.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(edited[i].colour, needlebarPaletteOf(4)[i].colour) << i;
    EXPECT_EQ(t.bar->getPalette(), edited);
    t.w->getCommandLog()->undo();
    EXPECT_EQ(*t.w->getThreadPalette(), needlebarPaletteOf(4));
    EXPECT_EQ(t.bar->getPalette(), needlebarPaletteOf(4));
}

}  // namespace
