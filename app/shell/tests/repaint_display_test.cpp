// A person at an X server, with and without a window manager (twm), sizes
// the real program's main window to 1000 x 760 and back, grows it from
// 1000 x 760 to the whole screen at once and by a drag's steps, and moves
// the grid settings by 200 pixels. Both programs start with the shipped thread charts,
// so the thread bar shows a chart's swatches. After the program has caught
// up each shows the pixels the same window of that size shows when drawn
// afresh headless (the program laid out in the test's own process), the tool
// bars, the design window and the dialog's controls whole, no blank region
// left. The grid style's radio buttons show one mark after each click, and
// the colour dialog, which has no owner, opens centred on the main window,
// framed or not. Skipped without an X server, and when another test ran
// before it in its process.
#include "SelectionWalk.h"
#include "designwin/DrawRibbon.h"
#include "designwin/PGridSetBase.h"
#include "dialogs/CZipSliderCtl.h"
#include "kestrow/PRuler.h"
#include "outlinewin/PTNeedleBar.h"
#include "testing/platform/HeadlessPicture.h"
#include "testing/platform/OwnXServer.h"
#include "threads/PThreadBar.h"
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace automation = platform::automation;
using testpicture::Picture;

constexpr const char* kRepaintDisplayGridCaption = "Grid Settings";

// The walk's X server: the test display, or one of the walk's own with twm
// on it. A base of the walk, so that it outlives the programs and the
// person the walk's other parts hold.
struct ServerOfTheWalk {
    ServerOfTheWalk() {
        if (::testing::WithParamInterface<bool>::GetParam()) own = std::make_unique<OwnXServer>(true);
    }
    std::unique_ptr<OwnXServer> own;
};

class RepaintWalk : private ServerOfTheWalk, public apptest::SelectionWalk, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        if (own && !own->ok()) GTEST_SKIP() << "no X server with twm could be started";
        // Laid out as installed: the thread bar shows the first shipped chart.
        withShippedCharts = true;
        SelectionWalk::SetUp();
    }

    // The whole of a top-level window laid out here, its menu bar included,
    // as a fresh headless paint draws it.
    static Picture wholeWindow(HWND top) {
        EXPECT_TRUE(automation::renderWindowToPng(top, ::testing::TempDir() + "repaint-walk.png"));
        RECT r{};
        GetWindowRect(top, &r);
        POINT client{0, 0};
        ClientToScreen(top, &client);
        const int menu = client.y - r.top;
        Picture p;
        p.width = r.right - r.left;
        p.height = r.bottom - r.top;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) p.pixels.push_back(automation::pixelAt(top, x, y - menu) & 0xFFFFFF);
        return p;
    }
    // Where the display's window differs from the picture (nothing when it
    // shows the picture before the time is up): the count and the first. A
    // field's caret may be hidden while another window has the keyboard (a
    // window manager's focus follows the pointer): a caret's pixels may differ.
    static constexpr int kCaret = 16;
    std::string differences(uint32_t window, const Picture& headless) {
        std::string why = "never shown";
        const auto near = [](uint32_t a, uint32_t b) {
            for (int shift : {0, 8, 16})
                if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 40) return false;
            return true;
        };
        const bool same = XClient::waitFor(
            [&] {
                // The part of the window on the screen (a frame's title may
                // push the bottom of a tall window off it).
                const XClient::Rect g = person->geometry(window), screen = person->screenArea();
                if (g.width != headless.width || g.height != headless.height) {
                    why = "shown at " + std::to_string(g.width) + " x " + std::to_string(g.height);
                    return false;
                }
                XClient::Rect part{std::max(0, -g.x), std::max(0, -g.y), 0, 0};
                part.width = std::min(g.x + g.width, screen.width) - std::max(g.x, 0);
                part.height = std::min(g.y + g.height, screen.height) - std::max(g.y, 0);
                const std::vector<uint32_t> shot = person->screenshot(window, part);
                if (shot.empty()) {
                    why = "not on the screen";
                    return false;
                }
                int count = 0;
                std::ostringstream s;
                for (int y = 0; y < part.height; ++y)
                    for (int x = 0; x < part.width; ++x) {
                        const uint32_t want =
                            headless.pixels[static_cast<size_t>((part.y + y) * headless.width + part.x + x)];
                        const uint32_t got = shot[static_cast<size_t>(y * part.width + x)];
                        if (near(got, want)) continue;
                        if (!count++)
                            s << "the first at " << part.x + x << "," << part.y + y << ": " << std::hex << got
                              << " for " << want << std::dec;
                    }
                why = std::to_string(count) + " pixels differ, " + s.str();
                return count <= kCaret;
            },
            10000);
        return same ? std::string() : why;
    }

    // The program laid out here on the shipped sample with the default tool
    // (the program works on a design opened at start-up with it, its button
    // shown pressed), and started on the same sample.
    ::testing::AssertionResult bothOnTheSample() {
        if (!layOut("shapes.tvx")) return ::testing::AssertionFailure() << "laid out here";
        if (here->app.getMainFrame()->getThreadBar()->getPalette().length() <= 0)
            return ::testing::AssertionFailure() << "the thread bar shows a chart";
        PTool* tool = here->app.getDefaultTool();
        here->app.setCurrentTool(tool);
        if (!startOn(work / "shapes.tvx")) return ::testing::AssertionFailure() << program->standardError();
        if (!person->caughtUp(main, 10000)) return ::testing::AssertionFailure() << "the program keeps up";
        return ::testing::AssertionSuccess();
    }
    // The person sizes the main window through the sizes given, one after
    // the other without waiting (as a drag of its corner does), its corner
    // kept; once the program has caught up it shows what the window laid out
    // here at the last size shows.
    std::string sizedThrough(const std::vector<SIZE>& sizes, const XClient::Rect& at) {
        for (const SIZE size : sizes) person->place(main, at.x, at.y, size.cx, size.cy);
        const SIZE last = sizes.back();
        if (!XClient::waitFor(
                [&] {
                    const XClient::Rect g = person->geometry(main);
                    return g.width == last.cx && g.height == last.cy;
                },
                5000))
            return "never sized to " + std::to_string(last.cx) + " x " + std::to_string(last.cy);
        if (!person->caughtUp(main, 10000)) return "the program never caught up";
        const HWND frame = here->app.getMainFrame()->getHWND();
        RECT frameAt{};
        GetWindowRect(frame, &frameAt);
        MoveWindow(frame, frameAt.left, frameAt.top, last.cx, last.cy, TRUE);
        return differences(main, wholeWindow(frame));
    }
};

TEST_P(RepaintWalk, TheMainWindowSizedAndSizedBackShowsWhatAFreshWindowOfThatSizeShows) {
    ASSERT_TRUE(bothOnTheSample());
    // The sample opens with the player strip: the display shows its sliders
    // as wide as they are here.
    DrawRibbon* strip = laidOut->getDrawRibbon();
    ASSERT_TRUE(strip && strip->getPositionSlider() && strip->getSpeedSlider());
    const auto width = [](HWND h) {
        RECT r{};
        GetWindowRect(h, &r);
        return static_cast<int>(r.right - r.left);
    };
    EXPECT_EQ(width(strip->getPositionSlider()->GetSafeHwnd()), 500);
    EXPECT_EQ(width(strip->getSpeedSlider()->GetSafeHwnd()), 100);
    const XClient::Rect opened = person->geometry(main);
    for (const SIZE size : {SIZE{1000, 760}, SIZE{opened.width, opened.height}})
        EXPECT_EQ(sizedThrough({size}, opened), "") << "at " << size.cx << " x " << size.cy << program->standardError();
    person->close(main);
    EXPECT_EQ(program->wait(10000), 0) << program->standardError();
}

// Grown from 1000 x 760 to the whole screen, at once and by a drag's steps:
// the places the window gains (the thread bar's right end among them) are
// painted, none left black.
TEST_P(RepaintWalk, TheMainWindowGrownFrom1000x760ToTheScreenShowsWhatAFreshWindowOfThatSizeShows) {
    ASSERT_TRUE(bothOnTheSample());
    const XClient::Rect screen = person->screenArea();
    const XClient::Rect at{0, 0, 0, 0};
    const SIZE small{1000, 760}, whole{screen.width, screen.height};
    ASSERT_EQ(sizedThrough({small}, at), "") << program->standardError();
    EXPECT_EQ(sizedThrough({whole}, at), "") << "grown at once" << program->standardError();
    ASSERT_EQ(sizedThrough({small}, at), "") << program->standardError();
    std::vector<SIZE> drag;
    for (int step = 1; step <= 8; ++step)
        drag.push_back(SIZE{small.cx + step * (whole.cx - small.cx) / 8, small.cy + step * (whole.cy - small.cy) / 8});
    EXPECT_EQ(sizedThrough(drag, at), "") << "grown by a drag" << program->standardError();
    person->close(main);
    EXPECT_EQ(program->wait(10000), 0) << program->standardError();
}

TEST_P(RepaintWalk, TheGridSettingsMovedBy200PixelsShowTheirControlsWhole) {
    ASSERT_TRUE(layOut("shapes.tvx"));
    const HWND ruler = laidOut->getHorzRuler() ? laidOut->getHorzRuler()->getHWND() : nullptr;
    ASSERT_NE(ruler, nullptr);
    Picture headless;
    // The wells of the grid style's radio buttons, from the dialog's corner.
    const int styles[] = {PGridSetBase::kSolidLines, PGridSetBase::kDashedLines, PGridSetBase::kDots};
    std::vector<POINT> wells;
    automation::expectDialog("PGridSet", [&](automation::ModalDialog& d) {
        for (int id : styles) {
            RECT dialogRect{}, r{};
            GetWindowRect(d.hwnd(), &dialogRect);
            GetWindowRect(d.item(id), &r);
            wells.push_back(
                POINT{r.left - dialogRect.left + 6, r.top - dialogRect.top + (r.bottom - r.top - 12) / 2 + 6});
        }
        ASSERT_TRUE(automation::renderWindowToPng(d.hwnd(), (work / "grid.png").string()));
        headless = testpicture::pictureOf(d.hwnd());
        d.click(IDCANCEL);
    });
    laidOut->runGridSettingsDialog();
    ASSERT_FALSE(headless.pixels.empty());

    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    const auto onRuler = screenCentreOf(ruler);
    ASSERT_TRUE(onRuler);
    uint32_t dialog = 0;
    for (int attempt = 0; attempt < 3 && !dialog; ++attempt) {
        clickOn(*onRuler, 3);
        dialog = shownWindow(kRepaintDisplayGridCaption, 4000);
    }
    ASSERT_NE(dialog, 0u) << "the ruler's right click opens the grid settings" << program->standardError();
    ASSERT_TRUE(person->caughtUp(dialog, 5000));
    EXPECT_EQ(differences(dialog, headless), "") << "as first shown";

    const XClient::Rect at = person->geometry(dialog);
    const XClient::Rect mainAt = person->geometry(main);
    // Centred on the main window (a window manager puts the frame where
    // the dialog asked to be: its title pushes it down a little).
    const int slack = GetParam() ? 40 : 2;
    EXPECT_NEAR(at.x + at.width / 2, mainAt.x + mainAt.width / 2, slack);
    EXPECT_NEAR(at.y + at.height / 2, mainAt.y + mainAt.height / 2, slack);
    person->place(dialog, at.x + 200, at.y - 200);
    ASSERT_TRUE(person->movedFrom(dialog, at, 5000)) << "moved";
    ASSERT_TRUE(person->caughtUp(dialog, 5000));
    EXPECT_EQ(differences(dialog, headless), "") << "moved by 200 pixels" << program->standardError();
    // Moved back over where it was, and the main window under it.
    person->place(dialog, at.x, at.y);
    ASSERT_TRUE(person->caughtUp(dialog, 5000));
    EXPECT_EQ(differences(dialog, headless), "") << "moved back";

    // The grid style's radio buttons: one mark on the display after each
    // click, the one clicked.
    ASSERT_EQ(wells.size(), 3u);
    for (size_t clicked : {1u, 2u, 0u, 2u}) {
        const XClient::Rect g = person->geometry(dialog);
        person->click(g.x + wells[clicked].x, g.y + wells[clicked].y);
        ASSERT_TRUE(person->caughtUp(dialog, 5000));
        const auto marks = [&] {
            std::string shown;
            for (const POINT& well : wells) {
                const std::vector<uint32_t> dot = person->screenshot(dialog, XClient::Rect{well.x, well.y, 1, 1});
                shown += !dot.empty() && dot[0] == 0 ? '*' : '-';
            }
            return shown;
        };
        std::string want = "---";
        want[clicked] = '*';
        EXPECT_TRUE(XClient::waitFor([&] { return marks() == want; }, 3000))
            << "shows " << marks() << " after a click on radio " << clicked;
    }

    person->close(dialog);
    ASSERT_TRUE(XClient::waitFor([&] { return !shownWindow(kRepaintDisplayGridCaption, 0); }, 10000))
        << "its close button ends it";
    person->close(main);
    EXPECT_EQ(program->wait(10000), 0) << program->standardError();
}

// The colour dialog has no owner: it opens centred on the main window,
// wholly on the screen, not at the screen's corner; under a window manager
// too, whose frames push neither window down.
TEST_P(RepaintWalk, TheColourDialogOpensCentredOnTheMainWindow) {
    ASSERT_TRUE(layOut("shapes.tvx"));
    PTNeedleBar* bar = here->app.getMainFrame()->getNeedleBar();
    ASSERT_NE(bar, nullptr);
    const GRect area = bar->getBackgroundArea();
    ASSERT_GT(area.width(), 0);
    RECT barAt{}, mainRect{};
    GetWindowRect(bar->getHWND(), &barAt);
    GetWindowRect(here->app.getMainFrame()->getHWND(), &mainRect);

    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    const XClient::Rect mainAt = person->geometry(main);
    const POINT background{mainAt.x + (barAt.left - mainRect.left) + static_cast<int>((area.left + area.right) / 2),
                           mainAt.y + (barAt.top - mainRect.top) + static_cast<int>((area.top + area.bottom) / 2)};
    uint32_t dialog = 0;
    for (int attempt = 0; attempt < 3 && !dialog; ++attempt) {
        clickOn(background);
        dialog = shownWindow("Color", 4000);
    }
    ASSERT_NE(dialog, 0u) << "a click on the background colour opens the colour dialog" << program->standardError();
    const XClient::Rect at = person->geometry(dialog), screen = person->screenArea();
    EXPECT_NEAR(at.x + at.width / 2, mainAt.x + mainAt.width / 2, 2);
    EXPECT_NEAR(at.y + at.height / 2, mainAt.y + mainAt.height / 2, 2);
    EXPECT_TRUE(at.x >= 0 && at.y >= 0 && at.x + at.width <= screen.width && at.y + at.height <= screen.height);
    person->close(dialog);
    ASSERT_TRUE(XClient::waitFor([&] { return !shownWindow("Color", 0); }, 10000)) << "its close button ends it";
    person->close(main);
    EXPECT_EQ(program->wait(10000), 0) << program->standardError();
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutAWindowManager, RepaintWalk, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? std::string("UnderTwm") : std::string("Bare");
                         });

}  // namespace
