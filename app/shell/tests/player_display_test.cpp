// A person at the test X server plays the bundled "shapes.tvx" with the
// stitch player in the real program: the control strip's player toggle
// shows the player strip under it, Play Forward draws the design again
// stitch by stitch from its first, Stop ends the play with the design drawn
// whole again, and the toggle once more hides the strip and gives back the
// window as it was opened. With the setting as shipped, the window opens
// with the strip shown, and the toggle hides it and shows it again. The
// places of the buttons are read from the same program laid out in this
// process.
// Skipped without the test server, and when another test ran before it in
// its process.
#include "designwin/DesignWinRibbon.h"
#include "designwin/DrawRibbon.h"
#include "kestrow/PSysColorManager.h"
#include "testing/app/LaidOutWalk.h"
#include "testing/platform/Keysyms.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

class PlayerOnDisplay : public apptest::LaidOutWalk {
protected:
    // Both programs open design windows without the player strip, as a
    // person who turned it off in the settings has them; or, for a walk
    // that sets asShipped, with the setting as the program ships it (on).
    void SetUp() override {
        if (!asShipped) config = "[Workstation Context]\r\nShowDrawRibbonByDefault=0\r\n";
        apptest::LaidOutWalk::SetUp();
    }
    bool asShipped = false;
    // What the band the player strip takes at the top of the canvas shows.
    std::vector<uint32_t> band() {
        const RECT keep = canvasArea;
        canvasArea = stripBand;
        std::vector<uint32_t> seen = shown();
        canvasArea = keep;
        return seen;
    }
    // Clicks the toggle until the band shows other than `before`, at most
    // three times, each time only once the program has caught up and had
    // time to show the strip: a click it was slow to see may only have woken
    // its window, and a second one before the first was handled would
    // toggle the strip back. The pointer goes away from the strips after.
    bool toggleUntilBandChanges(const POINT& toggle, const std::vector<uint32_t>& before) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            clickOn(toggle);
            person->moveTo(0, 0);
            (void)person->caughtUp(main, 10000);
            if (XClient::waitFor([&] { return band() != before; }, 4000)) return true;
        }
        return false;
    }
    RECT stripBand{0, 0, 0, 0};
};

TEST_F(PlayerOnDisplay, PlayStopAndHideTheStripGiveTheDesignBackWhole) {
    // The program laid out here, with and without its player strip, gives
    // the buttons' and the canvas's places.
    MainWindow* frame = here->app.getMainFrame();
    UnifiedWindow* laidOut = frame->openFileWithOwnFormat((work / "shapes.tvx").c_str(), 0, 1);
    ASSERT_NE(laidOut, nullptr);
    ASSERT_GT(laidOut->getStcDesign().getStcNumber(), 0);
    ASSERT_FALSE(laidOut->isDrawRibbonVisible()) << "the program opens without the player strip";
    ASSERT_NE(laidOut->getRibbon(), nullptr);
    ASSERT_NE(laidOut->getRibbon()->getShowDrawRibbonCheck(), nullptr);
    const HWND toggle = laidOut->getRibbon()->getShowDrawRibbonCheck()->getHWND();
    measureCanvas(laidOut->getCanvas());
    const RECT openCanvas = canvasArea;
    laidOut->showDrawRibbon();
    ASSERT_TRUE(laidOut->isDrawRibbonVisible());
    DrawRibbon* strip = laidOut->getDrawRibbon();
    ASSERT_NE(strip->getPlayForwardRadio(), nullptr);
    ASSERT_NE(strip->getStopRadio(), nullptr);
    const HWND play = strip->getPlayForwardRadio()->getHWND();
    const HWND stop = strip->getStopRadio()->getHWND();
    measureCanvas(laidOut->getCanvas());
    const RECT playerCanvas = canvasArea;
    ASSERT_GT(playerCanvas.top, openCanvas.top) << "the strip pushes the canvas down";
    stripBand = RECT{openCanvas.left, openCanvas.top, openCanvas.right, playerCanvas.top};

    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    person->moveTo(0, 0);  // the pointer away from the menus and strips
    canvasArea = openCanvas;
    const std::vector<uint32_t> opened = settled();
    ASSERT_FALSE(opened.empty());
    const std::optional<POINT> togglePlace = screenCentreOf(toggle), playPlace = screenCentreOf(play),
                               stopPlace = screenCentreOf(stop);
    ASSERT_TRUE(togglePlace && playPlace && stopPlace);

    // The toggle shows the player strip where the top of the canvas was.
    const std::vector<uint32_t> canvasTop = band();
    ASSERT_TRUE(toggleUntilBandChanges(*togglePlace, canvasTop))
        << "the toggle shows the player strip" << program->standardError();
    canvasArea = playerCanvas;
    const std::vector<uint32_t> whole = settled();
    ASSERT_FALSE(whole.empty());

    // Play Forward starts from the first stitch: the canvas shows less than
    // the whole design while the player draws, at a person's pace.
    ASSERT_TRUE(clickUntilShownChanges(*playPlace, whole))
        << "the player draws the design again" << program->standardError();

    // Stop: the play ends and the design shows whole again, and stays so.
    clickOn(*stopPlace);
    person->moveTo(0, 0);
    EXPECT_TRUE(XClient::waitFor([&] { return settled() == whole; }, 15000))
        << "stopped, the window shows the whole design" << program->standardError();
    EXPECT_FALSE(XClient::waitFor([&] { return shown() != whole; }, 1500)) << "nothing plays on after the stop";

    // The toggle again: the strip goes and the canvas is as it was opened.
    const std::vector<uint32_t> stripShown = band();
    ASSERT_TRUE(toggleUntilBandChanges(*togglePlace, stripShown))
        << "the toggle hides the player strip" << program->standardError();
    canvasArea = openCanvas;
    EXPECT_TRUE(XClient::waitFor([&] { return settled() == opened; }, 15000))
        << "the strip hidden, the window is as opened" << program->standardError();

    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);
}

class PlayerShownAsShipped : public PlayerOnDisplay {
protected:
    PlayerShownAsShipped() { asShipped = true; }
    // Whether a third of the band or more shows the face of a bar (the
    // strip's background between its buttons, sliders and colour bar), not
    // the canvas.
    static bool showsABar(const std::vector<uint32_t>& band) {
        const COLORREF face = PSysColorManager::getFace3D();
        const uint32_t x = static_cast<uint32_t>(GetRValue(face)) << 16 | static_cast<uint32_t>(GetGValue(face)) << 8 |
                           GetBValue(face);
        const auto faces = std::count(band.begin(), band.end(), x);
        return !band.empty() && faces * 3 >= static_cast<long>(band.size());
    }
};

TEST_F(PlayerShownAsShipped, TheWindowOpensWithTheStripAndItsToggleHidesAndShowsIt) {
    // The program laid out here opens the design as the setting says: with
    // the player strip under the outline strip.
    MainWindow* frame = here->app.getMainFrame();
    UnifiedWindow* laidOut = frame->openFileWithOwnFormat((work / "shapes.tvx").c_str(), 0, 1);
    ASSERT_NE(laidOut, nullptr);
    ASSERT_TRUE(laidOut->isDrawRibbonVisible()) << "the setting as shipped shows the player strip";
    ASSERT_NE(laidOut->getRibbon(), nullptr);
    ASSERT_NE(laidOut->getRibbon()->getShowDrawRibbonCheck(), nullptr);
    const HWND toggle = laidOut->getRibbon()->getShowDrawRibbonCheck()->getHWND();
    measureCanvas(laidOut->getCanvas());
    const RECT playerCanvas = canvasArea;
    laidOut->hideDrawRibbon();
    measureCanvas(laidOut->getCanvas());
    const RECT openCanvas = canvasArea;
    laidOut->showDrawRibbon();
    ASSERT_GT(playerCanvas.top, openCanvas.top) << "the strip pushes the canvas down";
    stripBand = RECT{openCanvas.left, openCanvas.top, openCanvas.right, playerCanvas.top};

    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    person->moveTo(0, 0);  // the pointer away from the menus and strips
    canvasArea = playerCanvas;
    const std::vector<uint32_t> opened = settled();
    ASSERT_FALSE(opened.empty());
    const std::vector<uint32_t> stripShown = band();
    EXPECT_TRUE(showsABar(stripShown)) << "the window opens with the player strip shown" << program->standardError();
    const std::optional<POINT> togglePlace = screenCentreOf(toggle);
    ASSERT_TRUE(togglePlace);

    // The toggle hides the strip: the canvas takes its place.
    ASSERT_TRUE(toggleUntilBandChanges(*togglePlace, stripShown))
        << "the toggle hides the player strip" << program->standardError();
    const std::vector<uint32_t> hidden = band();
    EXPECT_FALSE(showsABar(hidden)) << "hidden, the canvas shows where the strip was";

    // And shows it again: the strip is as it opened, showing the design's
    // stitches and colours, and so is the window.
    ASSERT_TRUE(toggleUntilBandChanges(*togglePlace, hidden))
        << "the toggle shows the player strip again" << program->standardError();
    (void)settled();
    EXPECT_TRUE(XClient::waitFor([&] { return band() == stripShown; }, 5000))
        << "the strip shown again is as it opened" << program->standardError();
    canvasArea = playerCanvas;
    EXPECT_TRUE(XClient::waitFor([&] { return settled() == opened; }, 15000))
        << "the strip shown again, the window is as opened" << program->standardError();

    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);
}

}  // namespace
