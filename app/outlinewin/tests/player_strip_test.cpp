// The player strip steering the window's player: the position slider seeks
// and shows Pause, a colour step keeps the radio it interrupted, the radios
// play and stop, added segments stop and recount while other changes only
// recount, and the settings reach the window on OK only.
#include "designwin/DrawRibbon.h"
#include "dialogs/CDrawRibbonSetting.h"
#include "dialogs/CZipSliderCtl.h"
#include "mfc/CControls.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/StartedApp.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using apptest::StartedApp;
namespace automation = platform::automation;

namespace {

// The unified window whose player keeps what it is asked.
class RecordingPlayer : public UnifiedWindow {
public:
    // The overrides below record a request without passing it on to UnifiedWindow, so nothing
    // really plays and calls lists what the strip asked for, in order. The draw mode and stop
    // options are not overridden and work as in the real window.
    RecordingPlayer(PWindow* frame, const PString& name) : UnifiedWindow(frame, name, 0) {}
    void seekDraw(int position, double fraction) override {
        // std::to_string writes a double with six decimals, so a fraction of 0.2 is recorded as
        // "0.200000".
        calls.push_back("seek " + std::to_string(position) + " " + std::to_string(fraction));
    }
    void setDrawSpeed(int speed) override { calls.push_back("speed " + std::to_string(speed)); }
    void playForward(int) override { calls.push_back("forward"); }
    void playBackward(int) override { calls.push_back("backward"); }
    void pauseDraw() override { calls.push_back("pause"); }
    int stopPlayer() override {
        calls.push_back("stop");
        return 0;
    }
    void nextColor() override { calls.push_back("next colour"); }
    void refreshDrawRange() override { calls.push_back("recount"); }
    std::vector<std::string> calls;
};

class PlayerStrip : public ::testing::Test {
protected:
    void SetUp() override {
        // The state path and the ribbon default are set before the window opens: the settings then
        // go to the temporary directory, and the window comes up with its strip.
        app.state.setPath((dir.path / "qrdstate.ini").string().c_str());
        app.workstation.setShowDrawRibbonByDefault(1);
        w = app.openWindow<RecordingPlayer>(PString("Design.tvx"));
        strip = w->getDrawRibbon();
        ASSERT_NE(strip, nullptr);
        // Drops whatever opening the window asked of the player, so a test starts from an empty
        // list.
        w->calls.clear();
    }
    static void press(PCButton* b) { b->sendEvent(PCButton::kSelectMessage); }
    // Which radio shows: backward, forward, pause, stop.
    std::string shown() const {
        // One digit for a radio in the order above, so "0010" means Pause alone is selected. A
        // missing radio reads as 0.
        std::string s;
        for (PCRadio* r : {strip->getPlayBackwardRadio(), strip->getPlayForwardRadio(), strip->getPauseRadio(),
                           strip->getStopRadio()})
            s += r && r->isSelected() ? "1" : "0";
        return s;
    }
    // Declared before app and so destroyed after it: the directory with the state file outlasts
    // the application using it.
    TempDir dir;
    StartedApp app;
    RecordingPlayer* w = nullptr;
    DrawRibbon* strip = nullptr;
};

TEST_F(PlayerStrip, ThePositionSliderSeeksShowsPauseAndAppliesTheSpeed) {
    CZipSliderCtl* slider = strip->getPositionSlider();
    ASSERT_NE(slider, nullptr);
    ASSERT_NE(strip->getSpeedSlider(), nullptr);
    EXPECT_EQ(GetDlgCtrlID(slider->GetSafeHwnd()), 1000);
    EXPECT_EQ(GetDlgCtrlID(strip->getSpeedSlider()->GetSafeHwnd()), 2000);
    strip->setStitchRange(200, {100, 100}, {RGB(255, 0, 0), RGB(0, 0, 255)});
    EXPECT_EQ(slider->getMaximum(), 200);
    // Moving the slider from code sends the strip no scroll message. The 7 is picked up when the
    // strip next handles one.
    strip->getSpeedSlider()->SetPos(7);
    press(strip->getPlayForwardRadio());
    w->calls.clear();
    slider->setPosition(40);
    // The strip tells its two sliders apart by the window handle in lParam.
    SendMessage(strip->getHWND(), WM_HSCROLL, 0, reinterpret_cast<LPARAM>(slider->GetSafeHwnd()));
    // Position 40 of 200 is the fraction 0.2. The seek comes first and the speed after it.
    EXPECT_EQ(w->calls, (std::vector<std::string>{"seek 40 0.200000", "speed 7"}));
    EXPECT_EQ(shown(), "0010");
    // The speed slider alone sets the pace, read within 0..10.
    w->calls.clear();
    SendMessage(strip->getHWND(), WM_HSCROLL, 0, reinterpret_cast<LPARAM>(strip->getSpeedSlider()->GetSafeHwnd()));
    EXPECT_EQ(w->calls, (std::vector<std::string>{"speed 7"}));
}

TEST_F(PlayerStrip, TheSlidersTakeTheirOwnWidthsAndThePictureControlsThePictureWidthPlusSeven) {
    // Measures the whole window, borders included.
    auto width = [](HWND h) {
        RECT r{};
        GetWindowRect(h, &r);
        return static_cast<int>(r.right - r.left);
    };
    ASSERT_NE(strip->getPositionSlider(), nullptr);
    ASSERT_NE(strip->getSpeedSlider(), nullptr);
    EXPECT_EQ(width(strip->getPositionSlider()->GetSafeHwnd()), 500);
    EXPECT_EQ(width(strip->getSpeedSlider()->GetSafeHwnd()), 100);
    // The pictures are 27 wide in the large layout, 16 in the small one.
    const int picture = DesignWinRibbon::stripHeight() == 34 ? 27 : 16;
    // The casts give the list one element type, since the radios and the button come as different
    // pointer types.
    for (PCButton* b : {static_cast<PCButton*>(strip->getStopRadio()), static_cast<PCButton*>(strip->getPauseRadio()),
                        static_cast<PCButton*>(strip->getNextColorButton())})
        EXPECT_EQ(width(b->getHWND()), picture + 7);
    // Left to right, the sliders keep the controls after them clear.
    RECT position{}, next{}, speed{};
    GetWindowRect(strip->getPositionSlider()->GetSafeHwnd(), &position);
    GetWindowRect(strip->getSpeedSlider()->GetSafeHwnd(), &speed);
    GetWindowRect(strip->getNextColorButton()->getHWND(), &next);
    // The right edge of a RECT lies just outside it, so equal values mean the controls touch
    // without overlapping.
    EXPECT_LE(position.right, next.left);
    EXPECT_LE(next.right, speed.left);
}

TEST_F(PlayerStrip, AColourStepKeepsThePlayingRadioItInterrupted) {
    struct Case {
        const char* name;
        // A pointer to the getter lets the table name a radio without a strip at hand. It is
        // called on the fixture's strip in the loop.
        PCRadio* (DrawRibbon::*radio)() const;
        const char* call;
        std::string after;
    } cases[] = {
        {"playing backward", &DrawRibbon::getPlayBackwardRadio, "backward", "1000"},
        {"playing forward", &DrawRibbon::getPlayForwardRadio, "forward", "0100"},
        {"stopped", &DrawRibbon::getStopRadio, "stop", "0010"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w->calls.clear();
        press((strip->*c.radio)());
        press(strip->getNextColorButton());
        EXPECT_EQ(w->calls, (std::vector<std::string>{c.call, "next colour"}));
        // A step out of play leaves the playing radio selected, while a step after Stop moves the
        // selection to Pause.
        EXPECT_EQ(shown(), c.after);
        // The state tells of the colour step even where the radio still shows play.
        EXPECT_EQ(strip->getPlayerState(), DrawRibbon::kNextColor);
    }
}

TEST_F(PlayerStrip, AddedSegmentsStopAndRecountOtherChangesOnlyRecount) {
    // A message that carries nothing but its number, which is enough for the strip to choose what
    // to do.
    struct Code : PUpdateMessage {
        explicit Code(int c) : code(c) {}
        int getMessageId() const override { return code; }
        int code;
    };
    struct Case {
        int code;
        std::vector<std::string> calls;
    } cases[] = {
        {258, {"stop", "recount"}},
        {259, {"stop", "recount"}},
        {280, {"recount"}},
        {261, {"recount"}},
        {263, {}},
        {300, {}},
    };
    for (const Case& c : cases) {
        w->calls.clear();
        // Handed to the strip directly, so the design itself need not change. Where both calls are
        // expected, the stop has to come before the recount.
        strip->update(nullptr, Code(c.code));
        EXPECT_EQ(w->calls, c.calls) << c.code;
    }
}

TEST_F(PlayerStrip, TheSettingsReachTheWindowOnOkOnly) {
    w->setDrawMode(0);
    // Sets bit 3, the value 8, to be found unchanged after the dialog.
    w->setStopOptions(1 << 3);
    // The dialog is modal, so press returns only once it has closed. Its answers must therefore be
    // in place before the button is pressed.
    automation::expectDialog("#400", [](automation::ModalDialog& d) {
        EXPECT_EQ(d.check(CDrawRibbonSetting::kNormal), BST_CHECKED);
        d.click(CDrawRibbonSetting::kInsideOnly);
        d.click(IDCANCEL);
    });
    press(strip->getSettingsButton());
    EXPECT_EQ(w->getDrawMode(), 0);
    automation::expectDialog("#400", [](automation::ModalDialog& d) {
        // Clicked again because Cancel dropped the first choice.
        d.click(CDrawRibbonSetting::kInsideOnly);
        d.click(CDrawRibbonSetting::kStopAtPlayback);
        d.click(IDOK);
    });
    press(strip->getSettingsButton());
    // kInsideOnly is draw mode 2, as kNormal is 0.
    EXPECT_EQ(w->getDrawMode(), 2);
    // Stop at playback is kept apart from the stop options: ticking it leaves the mask at 8.
    EXPECT_EQ(w->getStopOptions(), 1 << 3);
    EXPECT_EQ(w->isStopAtPlayback(), 1);
    // The default of -7 is no draw mode, so a missing entry cannot pass for a saved one.
    EXPECT_EQ(app.state.getIntVal("Draw Ribbon", "Draw Mode", -7), 2);
}

}  // namespace
