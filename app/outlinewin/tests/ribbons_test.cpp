// The strips at the top of an outline window: the control strip with the
// frame's and the outline layer's toggles kept in step with the switches,
// its buttons enabled as they can act, its needle link and navigation mode;
// the player strip shown and hidden under it, stopping the player, with its
// position and the colour bar of the design's runs; both drawn again with
// every paint of the window, whatever step asked for it.
#include "designwin/DrawRibbon.h"
#include "designwin/PCanvas.h"
#include "fosmere/PSelection.h"
#include "kestrow/PRuler.h"
#include "outlinewin/DozRibbon.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/StartedApp.h"
#include "testing/corvane/RasterDevice.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include <functional>
#include <gtest/gtest.h>

using apptest::StartedApp;

namespace {

// The unified window with a player that counts what it is asked.
class PlayerWindow : public UnifiedWindow {
public:
    PlayerWindow(PWindow* frame, const PString& name, int viewOnly = 0) : UnifiedWindow(frame, name, viewOnly) {}
    // Neither override calls the base class, so the counters record the requests while the
    // window's own player code stays out of the test.
    int stopPlayer() override {
        ++stops;
        return 0;
    }
    void resetPlayer() override { ++resets; }
    int stops = 0, resets = 0;
};

// googletest builds a new fixture for each test, so the application, the state file's folder and
// the open windows are not shared between tests. Within one test they are, which is why the table
// tests that open a window per case also delete it per case.
class Ribbons : public ::testing::Test {
protected:
    // The state file lies in the test's own empty folder, so a key no test step has stored is
    // absent and getIntVal answers with the default it was given.
    void SetUp() override { app.state.setPath((dir.path / "qrdstate.ini").string().c_str()); }
    // Segments are added after the window has opened, so a test that depends on them calls
    // updateRibbonChecks before it reads the buttons.
    PlayerWindow* open(int viewOnly = 0, int segments = 0) {
        auto* w = app.openWindow<PlayerWindow>(PString("Design.tvx"), viewOnly);
        for (int i = 0; i < segments; ++i) w->getDesign()->addSegment(std::make_unique<GenericSegment>());
        return w;
    }
    // Sends the select message straight to the button, without mouse input or a message loop, so
    // its effect can be checked on the next line.
    static void press(PCButton* b) { b->sendEvent(PCButton::kSelectMessage); }
    // Declared before the application so that it is destroyed after it: the folder of the state
    // file is still there while the application shuts down.
    TempDir dir;
    StartedApp app;
};

TEST_F(Ribbons, SetUpMakesTheStripsAndShowsThePlayerAsTheWorkstationAsks) {
    for (int byDefault : {1, 0}) {
        // Set before the window opens, since the strips are made and the player strip shown or
        // left hidden while it opens.
        app.workstation.setShowDrawRibbonByDefault(byDefault);
        PlayerWindow* w = open();
        DozRibbon* strip = w->getDozRibbon();
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(w->getRibbonLink(), static_cast<IDozRibbon*>(strip));
        EXPECT_TRUE(strip->getStyle() & WS_VISIBLE);
        ASSERT_NE(w->getDrawRibbon(), nullptr);
        EXPECT_EQ(w->isDrawRibbonVisible(), byDefault);
        // The offset is one row for the control strip and a second one only when the player strip
        // shows: two row heights for byDefault 1, one for 0.
        EXPECT_EQ(w->getTOffset(), strip->getRowHeight() * (1 + byDefault));
        EXPECT_EQ(w->resets, byDefault);
        EXPECT_EQ(strip->getShowDrawRibbonCheck()->isSelected(), byDefault);
        EXPECT_EQ(strip->getShowStitchCheck()->isSelected(), w->isShowStitchesOn());
        EXPECT_EQ(strip->getShowTrimsCheck()->isSelected(), w->isTrimOn());
        // The canvas lies below the strips.
        RECT canvas;
        // Both rectangles are in screen coordinates, and the frame's includes its border and
        // caption. The difference can therefore exceed the offset, so the check asks for at least
        // that much and not for equality.
        GetWindowRect(w->getCanvas()->getHWND(), &canvas);
        RECT frame;
        GetWindowRect(w->getHWND(), &frame);
        EXPECT_GE(canvas.top - frame.top, w->getTOffset());
        w->deleteWindow();
    }
}

TEST_F(Ribbons, PressingAToggleChangesAndStoresItsSwitch) {
    PlayerWindow* w = open();
    DozRibbon* strip = w->getDozRibbon();
    struct Case {
        const char* name;
        DesignRibbonCheck* check;
        std::function<int()> state;
        const char* key;
    } cases[] = {
        {"grid", strip->getShowGridCheck(), [w] { return w->isGridOn(); }, "Grid On"},
        {"trims", strip->getShowTrimsCheck(), [w] { return w->isTrimOn(); }, "Trim On"},
        {"3-D", strip->getShow3DStitchesCheck(), [w] { return w->is3DViewOn(); }, "3DView On"},
        {"beads", strip->getShowBeadsCheck(), [w] { return w->isShowBeadsOn(); }, "Show Beads On"},
        {"dots", strip->getShowDotsCheck(), [w] { return w->isDotsOn(); }, "Dots On"},
        {"stitches", strip->getShowStitchCheck(), [w] { return w->isShowStitchesOn(); }, "Show Stitches On"},
        {"outlines", strip->getShowOutlinesCheck(), [w] { return w->isShowOutlinesOn(); }, "Show Outlines On"},
        {"repeats", strip->getShowRepeatsCheck(), [w] { return w->isShowDesignRepeatsOn(); }, "Show Design Repeats On"},
        {"laser boxes", strip->getShowSEITLaserBoxesCheck(), [w] { return w->isShowSEITLaserBoxesOn(); },
         "Show SEIT Laser Boxes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.check, nullptr);
        // The grid switch is stored in a section of its own; the other eight share one. Reading
        // the wrong section would give -7 and make the check for an unchanged switch pass for
        // nothing.
        const char* section = std::string(c.key) == "Grid On" ? "Grid Setting" : "Default Settings";
        int before = c.state();
        // Setting the toggle to the switch's own state stores nothing.
        w->setRibbonCheck(c.check, before);
        // The switches hold 0 or 1, so a default of -7 tells a key that was never stored from one
        // stored as 0.
        EXPECT_EQ(app.state.getIntVal(section, c.key, -7), -7);
        press(c.check);
        // The negation gives the exact value expected in all three places: a switch that was 0
        // must now be 1, with its toggle selected and 1 in the state file.
        EXPECT_EQ(c.state(), !before);
        EXPECT_EQ(c.check->isSelected(), !before);
        EXPECT_EQ(app.state.getIntVal(section, c.key, -7), !before);
        // The window's own refresh follows the switch.
        w->updateRibbonChecks();
        EXPECT_EQ(c.check->isSelected(), c.state());
    }
}

TEST_F(Ribbons, ThePlayerStripShowsOnceAndStopsThePlayerBeforeHiding) {
    // Starts with the strip hidden, so the first press shows it and the reset counter begins at 0.
    app.workstation.setShowDrawRibbonByDefault(0);
    PlayerWindow* w = open();
    DesignRibbonCheck* toggle = w->getDozRibbon()->getShowDrawRibbonCheck();
    press(toggle);
    EXPECT_EQ(w->isDrawRibbonVisible(), 1);
    EXPECT_EQ(w->getTOffset(), 2 * w->getDozRibbon()->getRowHeight());
    // The strip is already visible, so this second call must change nothing: the one reset counted
    // below comes from the press, and a player in use would not be reset.
    w->showDrawRibbon();
    EXPECT_EQ(w->resets, 1);
    EXPECT_EQ(w->getDrawRibbon()->getPlayerState(), DrawRibbon::kStopped);

    press(toggle);
    EXPECT_EQ(w->isDrawRibbonVisible(), 0);
    EXPECT_EQ(w->stops, 1);
    EXPECT_EQ(w->getTOffset(), w->getDozRibbon()->getRowHeight());
    EXPECT_TRUE(w->getDrawRibbon()->getStopRadio()->isSelected());
    // Hiding a hidden strip must not ask for another stop; the counter stays at the 1 from the
    // press.
    w->hideDrawRibbon();
    EXPECT_EQ(w->stops, 1);
}

TEST_F(Ribbons, TheFilterAndHidingButtonsAreEnabledAsTheyCanAct) {
    // The first three fields set the window up, the last two say which buttons may act. The filter
    // needs segments and an editable window; the hiding buttons need a selection as well. So {0,
    // 2, 0, 1, 0} leaves the filter live and both hiding buttons grey, and a view-only window
    // greys them all.
    struct Case {
        int viewOnly, segments, select;
        int filter, hiding;
    } cases[] = {
        {0, 0, 0, 0, 0},
        {0, 2, 0, 1, 0},
        {0, 2, 1, 1, 1},
        {1, 2, 1, 0, 0},
    };
    for (const Case& c : cases) {
        // Packs the case into one number for the failure message: {0, 2, 1} reads 21 and {1, 2, 1}
        // reads 121.
        SCOPED_TRACE(c.viewOnly * 100 + c.segments * 10 + c.select);
        PlayerWindow* w = open(c.viewOnly, c.segments);
        if (c.select) {
            PList<GenericSegment*> first;
            first.add(w->getDesign()->segment(0));
            w->setSelectionQuietly(new PSelection(first), 1);
        }
        w->updateRibbonChecks();
        DozRibbon* strip = w->getDozRibbon();
        EXPECT_EQ(strip->getDozFilterButton()->isGreyed(), !c.filter);
        EXPECT_EQ(strip->getHideSelectedButton()->isGreyed(), !c.hiding);
        EXPECT_EQ(strip->getHideUnselectedButton()->isGreyed(), !c.hiding);
        // Showing everything stays offered, also when nothing is hidden.
        EXPECT_EQ(strip->getShowAllHiddenButton()->isGreyed(), c.viewOnly);
        w->deleteWindow();
    }
}

TEST_F(Ribbons, TheNeedleLinkAndTheNavigationMode) {
    PlayerWindow* w = open(0, 1);
    DozRibbon* strip = w->getDozRibbon();
    EXPECT_EQ(w->getRibbonLink()->selectNeedle(3), 3);
    EXPECT_EQ(w->getCurrentNeedle(), 3);
    // Without a colour view the strip has nothing to show the needle on.
    w->setCurrentNeedle(2);
    EXPECT_EQ(w->getCurrentNeedle(), 2);

    // Modes 0 and 2 can be left for each other, but mode 1 holds once it is entered: {1, 0, 1} and
    // {1, 2, 1} ask for another mode and stay in 1.
    struct Case {
        int from, to, after;
    } cases[] = {{0, 2, 2}, {2, 0, 0}, {1, 0, 1}, {1, 2, 1}};
    for (const Case& c : cases) {
        // A strip of its own for each case, because mode 1 cannot be left and would carry over
        // into any case that followed.
        DozRibbon fresh(w);
        // From 0 means the strip is left as constructed, so the first case also covers a strip
        // whose mode was never set.
        if (c.from) fresh.setNavigatorMode(c.from);
        fresh.setNavigatorMode(c.to);
        EXPECT_EQ(fresh.getNavigatorMode(), c.after) << c.from << " to " << c.to;
    }
    // Showing stitches without stepping by stitches asks for mode 0.
    strip->setNavigatorMode(2);
    // The strip was put in mode 2 just before, so the 0 read below can only come from this call.
    w->setShowStitches(1, 0);
    EXPECT_EQ(strip->getNavigatorMode(), 0);
}

TEST_F(Ribbons, DestroyingTheWindowForgetsTheStripsAndTheDesignOutlivesNoWatcher) {
    PlayerWindow* w = open();
    // This window never goes through openWindow, so its design gives the number of observers
    // without the strips. The opened window's design has exactly one more.
    UnifiedWindow bare(nullptr, "Bare");
    EXPECT_EQ(w->getDesign()->numObservers(), bare.getDesign()->numObservers() + 1);
    // Destroying and deleting are separate steps, so the accessors can be asked while the window
    // object still exists; the test then deletes the object itself.
    w->destroy();
    EXPECT_EQ(w->getRibbon(), nullptr);
    EXPECT_EQ(w->getDrawRibbon(), nullptr);
    EXPECT_EQ(w->getRibbonLink(), nullptr);
    delete w;  // the strip, deleted after the design, never hears it again
}

TEST_F(Ribbons, ThePositionStaysWithinTheStitchCount) {
    DrawRibbon strip(nullptr);
    EXPECT_EQ(strip.getStitchRange(), 100);
    // A position of -1 stands for the end, so a total of 100 gives 100, while any other negative
    // such as -5 becomes 0. Positions past the total are cut to it, 150 to 100, and a negative
    // total counts as 0.
    struct Case {
        int total, set, position;
    } cases[] = {{100, -1, 100}, {100, 40, 40}, {100, 150, 100}, {100, -5, 0}, {-3, -1, 0}, {0, 10, 0}};
    for (const Case& c : cases) {
        strip.setStitchRange(c.total, {}, {});
        strip.setPosition(c.set);
        EXPECT_EQ(strip.getPosition(), c.position) << c.total << " " << c.set;
    }
}

TEST_F(Ribbons, TheColourBarShowsOneBandPerRunAndTheRestInTheFaceColour) {
    const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255), face = GetSysColor(COLOR_BTNFACE);
    struct Case {
        const char* name;
        int total;
        // Stitches per run, in step with the colours. A run's width is its share of the total: 25
        // of 100 stitches fill 25 of 100 pixels, so x = 10 is red and x = 30 already blue. Runs of
        // 20 and 30 end at 50 and leave the face colour beyond. With a total of 10, a run of 5
        // reaches 50 and the run of 20 after it is cut at the bar's end.
        std::vector<int> counts;
        std::vector<COLORREF> colours;
        // the colour at x = 10, 30, 60, 90 of a bar 100 wide
        COLORREF at[4];
    } cases[] = {
        {"two runs", 100, {25, 75}, {red, blue}, {red, blue, blue, blue}},
        {"short runs", 100, {20, 30}, {red, blue}, {red, blue, face, face}},
        {"no stitches", 0, {5}, {red}, {face, face, face, face}},
        {"runs past the total", 10, {5, 20}, {red, blue}, {red, red, blue, blue}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawRibbon strip(nullptr);
        strip.setStitchRange(c.total, c.counts, c.colours);
        RasterDevice dc(100, 4);
        strip.drawColourBar(dc, RECT{0, 0, 100, 4});
        // The points keep clear of the band edges at 20, 25 and 50, so rounding by a pixel does
        // not decide the result.
        const int xs[] = {10, 30, 60, 90};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(dc.pixel(xs[i], 2), c.at[i]) << "x " << xs[i];
    }
}

// The strips' pixels as the window last drew them, a row at a time.
std::vector<uint32_t> pixelsOf(PWindow* strip) {
    std::vector<uint32_t> out;
    RECT r;
    GetClientRect(strip->getHWND(), &r);
    for (int y = 0; y < r.bottom; ++y)
        for (int x = 0; x < r.right; ++x) out.push_back(platform::automation::pixelAt(strip->getHWND(), x, y));
    return out;
}

TEST_F(Ribbons, TheStripsSurviveAGuideDropARulerOriginReleaseAndTheGridDialog) {
    app.workstation.setShowDrawRibbonByDefault(1);
    PlayerWindow* w = open();
    ASSERT_EQ(w->isDrawRibbonVisible(), 1);
    TempDir pictures;
    // Rendering makes the window draw itself once, so the strips hold a finished picture before
    // their pixels are read. The image file itself is not looked at.
    ASSERT_TRUE(platform::automation::renderWindowToPng(w->getHWND(), pictures.file("window.png")));
    PWindow* strips[] = {w->getDozRibbon(), w->getDrawRibbon()};
    // Taken once, before the first step. Each step is compared with this same picture, so damage
    // from an earlier step that was never repaired fails the later ones too.
    const std::vector<uint32_t> before[] = {pixelsOf(strips[0]), pixelsOf(strips[1])};
    // A canvas pixel in the frame's client coordinates.
    auto onFrame = [&](int x, int y) {
        // Goes through screen coordinates because the canvas and the frame have different origins:
        // the drags end over the canvas, but their messages are sent to the frame.
        GPoint p(x, y);
        w->getCanvas()->clientToScreen(p);
        w->screenToClient(p);
        return MAKELPARAM(p.x, p.y);
    };
    struct Step {
        const char* what;
        std::function<void()> act;
    } steps[] = {
        {"a guide dropped on the canvas",
         [&] {
             HWND ruler = w->getVertRuler()->getHWND();
             SendMessage(ruler, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
             // The negative position is outside the ruler. From here on the drag continues with
             // messages to the frame, in the frame's coordinates.
             SendMessage(ruler, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(-30, -30));
             SendMessage(w->getHWND(), WM_MOUSEMOVE, MK_LBUTTON, onFrame(60, 40));
             SendMessage(w->getHWND(), WM_LBUTTONUP, 0, onFrame(60, 40));
         }},
        {"the ruler origin released",
         [&] {
             RECT box = w->getRulerCornerBox();
             SendMessage(w->getHWND(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(box.left + 5, box.top + 5));
             SendMessage(w->getHWND(), WM_MOUSEMOVE, MK_LBUTTON, onFrame(30, 30));
             SendMessage(w->getHWND(), WM_LBUTTONUP, 0, onFrame(30, 30));
         }},
        {"the grid dialog's OK",
         [&] {
             // The answer is registered first, since the dialog is modal and the call below
             // returns only after it has closed.
             platform::automation::expectDialog("PGridSet", [](platform::automation::ModalDialog& d) { d.end(IDOK); });
             EXPECT_EQ(w->runGridSettingsDialog(), 1);
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        // What the screen shows once every paint the step asked for is done.
        platform::automation::pumpMessages();
        // Compares inside EXPECT_TRUE so that a failure names the strip and does not print pixel
        // vectors. A strip that changed its size fails as well, since the vectors then differ in
        // length.
        for (int i = 0; i < 2; ++i) EXPECT_TRUE(pixelsOf(strips[i]) == before[i]) << "strip " << i << " repainted";
    }
    // Proves that the first step really dropped a guide, so its comparison was not made after a
    // drag that did nothing, and that the later steps added none.
    EXPECT_EQ(w->getVerticalGuides().length(), 1);
}

}  // namespace
