// The canvas's input filter as the program runs it: pointer messages become
// pointer events in design units for the current tool, the wheel zooms or
// scrolls, navigation keys pan, a drag off the canvas pans automatically, the
// crosshair and the ruler markers follow the pointer; and the modified flags
// follow the command log and its save points.
#include "corvane/PTool.h"
#include "designwin/DesignWin.h"
#include "designwin/PCanvas.h"
#include "kestrow/PInputEvent.h"
#include "kestrow/PRuler.h"
#include "testing/app/StartedApp.h"
#include "testing/corvane/TestCommand.h"
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using apptest::StartedApp;
using apptest::TestDesignWin;

namespace {

// Keeps every event the tool hook hands it, using none.
class CanvasRecordingTool : public PTool {
public:
    PCommand* makeCommand(PEvent&) override { return nullptr; }
    int processEvent(PEvent& e, int&) override {
        messages.push_back(e.getMessage());
        if (auto* p = dynamic_cast<PLocatorEvent*>(&e)) pointer.push_back(*p);
        return 0;
    }
    std::vector<UINT> messages;
    std::vector<PLocatorEvent> pointer;
};

class QuietCommand : public TestCommand {
public:
    int modifiesWindow() override { return 0; }
};

struct Canvas : ::testing::Test {
    Canvas() {
        win = app.openWindow<TestDesignWin>(false);
        canvas = win->getCanvas();
        PTool* t = &tool;
        app.setCurrentTool(t);
    }
    // The canvas's answer to one message, as its window procedure asks it.
    int send(UINT msg, WPARAM wp = 0, LPARAM lp = 0) {
        PEvent e(canvas, msg, wp, lp);
        return canvas->processEvent(e);
    }
    GRect view() const {
        const float* e = win->getViewExtent();
        return GRect(e[0], e[3], e[2], e[1]);
    }
    CanvasRecordingTool tool;  // outlives the application, which lets go of it
    StartedApp app;
    TestDesignWin* win = nullptr;
    PCanvas* canvas = nullptr;
};

TEST_F(Canvas, PointerMessagesReachTheToolAsPointerEventsInDesignUnits) {
    struct Case {
        UINT msg;
        WPARAM keys;
        UINT code;
        int flags[5];  // Ctrl, Shift, left, right, middle
    } cases[] = {
        {WM_MOUSEMOVE, 0, 0x601, {0, 0, 0, 0, 0}},
        {WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, 0x602, {1, 0, 1, 0, 0}},
        {WM_LBUTTONUP, MK_SHIFT, 0x603, {0, 1, 0, 0, 0}},
        {WM_RBUTTONDOWN, MK_RBUTTON, 0x604, {0, 0, 0, 1, 0}},
        {WM_RBUTTONUP, 0, 0x605, {0, 0, 0, 0, 0}},
        {WM_MBUTTONDOWN, MK_MBUTTON | MK_SHIFT | MK_CONTROL, 0x607, {1, 1, 0, 0, 1}},
        {WM_MBUTTONUP, 0, 0x608, {0, 0, 0, 0, 0}},
    };
    GRect v = view();
    GPoint size = canvas->getClientSize();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        tool.pointer.clear();
        EXPECT_EQ(send(c.msg, c.keys, MAKELPARAM(size.x / 2, 0)), 1);
        ASSERT_EQ(tool.pointer.size(), 1u);
        const PLocatorEvent& p = tool.pointer[0];
        EXPECT_EQ(p.getMessage(), c.code);
        EXPECT_EQ(p.getWindow(), canvas);
        // The canvas's top edge is the view's upper (larger) y.
        EXPECT_NEAR(p.getPoint().x, (v.left + v.right) / 2, 1e-3 * v.width());
        EXPECT_NEAR(p.getPoint().y, v.bottom, 1e-3 * v.height());
        int flags[5] = {p.isCtrl(), p.isShift(), p.isLeftButton(), p.isRightButton(), p.isMiddleButton()};
        for (int i = 0; i < 5; ++i) EXPECT_EQ(flags[i], c.flags[i]) << i;
    }
    // A double-click is no pointer event: the tool hook gets it raw.
    tool.pointer.clear();
    tool.messages.clear();
    SendMessage(canvas->getHWND(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_TRUE(tool.pointer.empty());
    EXPECT_EQ(tool.messages, std::vector<UINT>{WM_LBUTTONDBLCLK});
}

TEST_F(Canvas, TheWheelZoomsOrScrollsByWholeClicks) {
    GPoint size = canvas->getClientSize();
    GPoint pointer(size.x / 4, size.y / 4);
    GPoint screen = pointer;
    canvas->clientToScreen(screen);
    LPARAM at = MAKELPARAM(screen.x, screen.y);
    struct Case {
        int mode, swap, delta, ctrl;
        double widthFactor;  // the view's new width over the old
        double fx, fy;       // the pan, in view widths and heights
    } cases[] = {
        {3, 0, 119, 0, 1, 0, 0},                                  // less than a click: nothing
        {3, 0, -119, 0, 1, 0, 0},    {3, 0, 240, 0, 0.25, 0, 0},  // two steps in
        {3, 0, -120, 0, 2, 0, 0},    {3, 1, 120, 0, 2, 0, 0},     // swapped: up zooms out
        {3, 1, -120, 0, 0.5, 0, 0},  {3, 0, 120, 1, 0.5, 0, 0},   // Ctrl: about the view's centre
        {1, 0, 120, 0, 1, 0, -0.25}, {1, 0, -240, 1, 1, -0.5, 0}, {2, 0, 120, 0, 1, 0.25, 0},
        {2, 0, 120, 1, 1, 0, -0.25}, {0, 0, 120, 0, 1, 0, 0},  // no wheel mode: nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.mode << " " << c.swap << " " << c.delta << " " << c.ctrl);
        app.workstation.setMouseWheelMode(c.mode);
        app.workstation.setSwapZoom(c.swap);
        win->zoomToRect(GRect(-1000, -1000, 1000, 1000));
        win->clearZoomHistory();  // zooming out doubles rather than going back
        GRect before = view();
        WPARAM wp = MAKEWPARAM(c.ctrl ? static_cast<int>(MK_CONTROL) : 0, c.delta);
        EXPECT_EQ(send(WM_MOUSEWHEEL, wp, at), 1);
        GRect after = view();
        EXPECT_NEAR(after.width() / before.width(), c.widthFactor, 1e-3);
        if (c.mode == 3 && c.ctrl) {
            EXPECT_NEAR((after.left + after.right) / 2, (before.left + before.right) / 2, 1e-3 * before.width());
            EXPECT_NEAR((after.top + after.bottom) / 2, (before.top + before.bottom) / 2, 1e-3 * before.height());
        } else if (c.mode != 3) {
            EXPECT_NEAR(after.left - before.left, c.fx * before.width(), 1e-3 * before.width());
            EXPECT_NEAR(after.top - before.top, c.fy * before.height(), 1e-3 * before.height());
        }
    }
    // Without the Ctrl key the zoom centres on the pointer's design point.
    app.workstation.setMouseWheelMode(3);
    app.workstation.setSwapZoom(0);
    win->zoomToRect(GRect(-1000, -1000, 1000, 1000));
    DPoint under = win->deviceToDesign(pointer.x, pointer.y);
    send(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), at);
    GRect after = view();
    EXPECT_NEAR((after.left + after.right) / 2, under.x, 1e-3 * after.width());
    EXPECT_NEAR((after.top + after.bottom) / 2, under.y, 1e-3 * after.height());

    app.hasWorkstation = false;
    EXPECT_EQ(send(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), at), 0);
}

TEST_F(Canvas, NavigationKeysPanByQuartersOfTheViewUnlessAModifierIsHeld) {
    struct Case {
        int vk;
        double fx, fy;
    } cases[] = {
        {VK_UP, 0, -0.25},       {VK_DOWN, 0, 0.25},    {VK_RIGHT, 0.25, 0},   {VK_LEFT, -0.25, 0},
        {VK_HOME, -0.25, -0.25}, {VK_END, -0.25, 0.25}, {VK_NEXT, 0.25, 0.25}, {VK_PRIOR, 0.25, -0.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vk);
        GRect before = view();
        EXPECT_EQ(send(WM_KEYDOWN, static_cast<WPARAM>(c.vk)), 1);
        GRect after = view();
        EXPECT_NEAR(after.left - before.left, c.fx * before.width(), 1e-3 * before.width());
        EXPECT_NEAR(after.top - before.top, c.fy * before.height(), 1e-3 * before.height());
    }
    for (int modifier : {VK_SHIFT, VK_CONTROL, VK_MENU}) {
        SCOPED_TRACE(modifier);
        platform::automation::setKeyDown(modifier, true);
        GRect before = view();
        EXPECT_EQ(send(WM_KEYDOWN, VK_LEFT), 0);
        EXPECT_EQ(view(), before);
        platform::automation::setKeyDown(modifier, false);
    }
    // Alt's key-up and arrow system-key-ups go to the tool as key events.
    tool.messages.clear();
    send(WM_KEYUP, VK_MENU);
    send(WM_KEYUP, 'A');
    send(WM_SYSKEYUP, VK_LEFT);
    EXPECT_EQ(tool.messages, (std::vector<UINT>{WM_KEYUP, WM_SYSKEYUP}));
}

TEST_F(Canvas, ADragOffTheCanvasPansByAnEighthAndMovesThePointerBack) {
    GPoint size = canvas->getClientSize();
    int w = size.x - 1;
    struct Case {
        WPARAM keys;
        int autoPan;
        double panPixels;
    } cases[] = {
        {MK_LBUTTON, 1, w / 8.0},
        {0, 1, 0},           // no button, no capture: no pan
        {MK_LBUTTON, 0, 0},  // switched off
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        app.workstation.setAutoPan(c.autoPan);
        GRect before = view();
        double scale = win->getZoomScale();
        tool.pointer.clear();
        EXPECT_EQ(send(WM_MOUSEMOVE, c.keys, MAKELPARAM(w + 3, size.y / 2)), 1);
        GRect after = view();
        // The panned rectangle is a pixel narrower than the canvas: fitting
        // it may move the view by up to a pixel more.
        EXPECT_NEAR(after.left - before.left, c.panPixels * scale, scale);
        EXPECT_NEAR(after.top, before.top, scale);
        ASSERT_EQ(tool.pointer.size(), 1u);  // at the pointer before the pan
        EXPECT_NEAR(tool.pointer[0].getPoint().x, before.left + (w + 3) * scale, 1e-3 * before.width());
        if (c.panPixels > 0) {
            POINT p;
            GetCursorPos(&p);
            GPoint expected(static_cast<int>(w + 3 - c.panPixels), size.y / 2);
            canvas->clientToScreen(expected);
            EXPECT_EQ(p.x, expected.x);
            EXPECT_EQ(p.y, expected.y);
        }
    }
}

TEST_F(Canvas, TheCrosshairAndTheRulerMarkersFollowThePointerAndLeaveWithIt) {
    app.workstation.setShowCrosshairs(1);
    PRuler* across = win->getHorzRuler();
    PRuler* down = win->getVertRuler();
    send(WM_MOUSEMOVE, 0, MAKELPARAM(40, 30));
    DPoint at = win->deviceToDesign(40, 30);
    EXPECT_EQ(win->getCrosshairPoint(), at);
    EXPECT_EQ(across->getMarker(), 40);
    EXPECT_EQ(down->getMarker(), 30);
    send(WM_MOUSEMOVE, 0, MAKELPARAM(41, 31));
    EXPECT_EQ(across->getMarker(), 41);

    EXPECT_EQ(send(PCanvas::kPointerLeft), 0);
    EXPECT_EQ(win->getCrosshairPoint(), DPoint(-10000, -10000));
    EXPECT_EQ(across->getMarker(), PRuler::kNoMarker);
    EXPECT_EQ(down->getMarker(), PRuler::kNoMarker);

    // Without crosshairs the crosshair stays parked.
    app.workstation.setShowCrosshairs(0);
    send(WM_MOUSEMOVE, 0, MAKELPARAM(40, 30));
    EXPECT_EQ(win->getCrosshairPoint(), DPoint(-10000, -10000));
}

TEST_F(Canvas, MarkerAndCrosshairDrawnTwiceLeaveThePixelsAsTheyWere) {
    app.workstation.setShowCrosshairs(1);
    PRuler* across = win->getHorzRuler();
    platform::automation::pumpMessages();
    uint32_t rulerBefore = platform::automation::pixelAt(across->getHWND(), 40, 2);
    uint32_t canvasBefore = platform::automation::pixelAt(canvas->getHWND(), 40, 5);
    send(WM_MOUSEMOVE, 0, MAKELPARAM(40, 30));
    EXPECT_NE(platform::automation::pixelAt(across->getHWND(), 40, 2), rulerBefore);
    EXPECT_NE(platform::automation::pixelAt(canvas->getHWND(), 40, 5), canvasBefore);
    send(PCanvas::kPointerLeft);
    EXPECT_EQ(platform::automation::pixelAt(across->getHWND(), 40, 2), rulerBefore);
    EXPECT_EQ(platform::automation::pixelAt(canvas->getHWND(), 40, 5), canvasBefore);
}

TEST_F(Canvas, ModifiedFlagsFollowTheLogAndItsSavePoints) {
    PCommandLog* log = canvas->getCommandLog();
    auto add = [&](PCommand* c) { log->add(c); };
    struct Step {
        const char* what;
        std::function<void()> act;
        int modified, sinceFullSave;
    } steps[] = {
        {"a quiet command", [&] { add(new QuietCommand); }, 0, 0},
        {"a command", [&] { add(new TestCommand); }, 1, 1},
        {"saved, not in full", [&] { canvas->setModified(0); }, 0, 1},
        {"undo after the save", [&] { log->undo(); }, 1, 1},
        {"redo to the save point", [&] { log->execute(); }, 0, 1},
        {"saved in full", [&] { canvas->setModifiedSinceFullSave(0); }, 0, 0},
        {"changed outside the log", [&] { canvas->setModified(1); }, 1, 1},
        {"undone to the start", [&] { log->undo(), log->undo(); }, 1, 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(canvas->isModified(), s.modified);
        EXPECT_EQ(canvas->isModifiedSinceFullSave(), s.sinceFullSave);
    }
}

}  // namespace
