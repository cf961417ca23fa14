// The digitizing tablet as a user meets it: a workstation with a digitizer
// asks for three reference points whenever an outline window that can be
// edited opens; the pen's packets then reach the tools as pointer events in
// design units, with a crosshair where the pen is.
#include "corvane/IOutlineWin.h"
#include "corvane/PTool.h"
#include "designwin/DesWinGC.h"
#include "designwin/DesignWin.h"
#include "designwin/PCanvas.h"
#include "designwin/PTablet.h"
#include "designwin/TabRefDialog.h"
#include "kestrow/PInputEvent.h"
#include "testing/app/StartedApp.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include "win32/module.h"
#include "wintab/wintab.h"
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

using apptest::StartedApp;
using apptest::TestDesignWin;
namespace automation = platform::automation;
using T = TabRefsBase;

namespace {

// The application with the workstation's configuration file.
class TabletApp : public StartedApp {
public:
    // The digitizer setting is looked up in this profile, so a test can switch the tablet on or
    // off by writing to it.
    PProfile* getConfigProfile() override { return &config; }
    PProfile config;
};

// A design window with an outline layer, as the canvas tells them apart.
class OutlineTestWin : public TestDesignWin, public IOutlineWin {
public:
    OutlineTestWin(PWindow* parent, bool notEditable, double unitFactor = 1.0)
        : TestDesignWin(parent, notEditable, unitFactor) {}
    IOutlineWin* getOutlineWin() override { return this; }
    // The factor is static because the reference point dialog runs while the window is still
    // opening, before a test has an object to set it on.
    double getStitchFactor() override { return stitchFactor; }
    int insertSegment(GenericSegment*, int, int) override { return -1; }
    int removeSegment(GenericSegment*) override { return 2; }
    PSelection* getSelection(int) override { return nullptr; }
    void setSelection(PSelection*, int) override {}
    void redrawSelectionBox(int) override {}
    BeadArray getBeadArray() override { return BeadArray(); }
    IDozRibbon* getRibbonLink() override { return nullptr; }
    static inline double stitchFactor = 1.0;
};

// Keeps a copy of each pointer event in order of arrival and ignores other events, so a test can
// compare the whole sequence after pumping messages.
class TabletRecordingTool : public PTool {
public:
    PCommand* makeCommand(PEvent&) override { return nullptr; }
    int processEvent(PEvent& e, int&) override {
        if (auto* p = dynamic_cast<PLocatorEvent*>(&e)) pointer.push_back(*p);
        return 0;
    }
    std::vector<PLocatorEvent> pointer;
};

// Presses and lifts the pen at a tablet point, letting the packets arrive.
void tabletPress(DWORD buttons, LONG x, LONG y) {
    // The lift matters as much as the press: a press is a button going from up to down, so without
    // the packet of 0 the next press with the same button would be no change.
    platform::wintab::queuePacket(buttons, x, y);
    platform::wintab::queuePacket(0, x, y);
    automation::pumpMessages();
}

// The members are declared so that the folder, the tablet and the tool outlive the application,
// which may still hold the tool as its current one. The tablet and the setting have to be in place
// before an outline window opens, because opening it is what asks for the reference points.
struct Tablet : ::testing::Test {
    Tablet() {
        app.config.setPath(dir.file("qrdcfg.ini").c_str());
        app.config.setIntVal("Workstation Context", "digitizerInstalled", 1);
        platform::wintab::install(tablet);
        app.user.getUnitPreferences()->setImperial();
        // A button change is judged against the buttons of the packet before, so each test starts
        // from none pressed.
        resetTabletButtons();
        OutlineTestWin::stitchFactor = 1.0;
    }
    // Opens an outline window whose reference points the script enters.
    OutlineTestWin* open(std::function<void(automation::ModalDialog&)> script, bool notEditable = false) {
        // The dialog is modal and runs inside openWindow, so its script must be registered first.
        // With no script a dialog is not expected at all.
        if (script) automation::expectDialog("TabRefs", std::move(script));
        win = app.openWindow<OutlineTestWin>(notEditable);
        canvas = win->getCanvas();
        return win;
    }
    // The dialog object behind the running dialog.
    static TabRefDialog* dialogOf(automation::ModalDialog& d) {
        // Gives null when the window behind the handle is not a TabRefDialog; callers check before
        // use.
        return dynamic_cast<TabRefDialog*>(PWindowObject::getWinPtr(d.hwnd()));
    }
    static void enter(const DPoint (&points)[3]) {
        for (const DPoint& p : points) tabletPress(1, static_cast<LONG>(p.x), static_cast<LONG>(p.y));
    }
    TempDir dir;
    platform::wintab::Tablet tablet;
    TabletRecordingTool tool;
    TabletApp app;
    OutlineTestWin* win = nullptr;
    PCanvas* canvas = nullptr;
};

}  // namespace

TEST(TabletPacket, ButtonChanges) {
    struct Case {
        DWORD before, after;
        int change, button;
    } cases[] = {
        {0x0, 0x1, 2, 0}, {0x5, 0x4, 1, 0}, {0x4, 0x6, 2, 1}, {0x3, 0x3, 0, -1}, {0x8, 0x0, 1, 3},
    };
    for (const Case& c : cases) {
        // The change is 2 for a button going down, 1 for one coming up and 0 for none, with button
        // -1. From 0x4 to 0x6 bit 1 is newly set, so the answer is 2 and button 1; the held bit 2
        // plays no part.
        PTEData d(TabletPacket{c.after, 10, 20}, c.before);
        EXPECT_EQ(d.getButtonChange(), c.change) << c.before << " -> " << c.after;
        EXPECT_EQ(d.getChangedButton(), c.button) << c.before << " -> " << c.after;
    }
}

TEST(TabletMappingTest, MapsTheReferenceRectangleOntoTheArtwork) {
    TabletMapping m;
    // The first two points are the bottom edge of the artwork. The third gives the height by its
    // distance from that edge, 500 here, and its 300 along the edge does not count. Design y runs
    // downwards, so tablet y 0 maps to 50 and y 250 to 25.
    m.set(100, 50, DPoint(0, 0), DPoint(1000, 0), DPoint(300, 500));
    struct Case {
        DPoint tablet, design;
    } cases[] = {
        {{500, 0}, {50, 50}}, {{0, 250}, {0, 25}}, {{0, 0}, {0, 50}}, {{1000, 0}, {100, 50}}, {{1000, 500}, {100, 0}},
    };
    for (const Case& c : cases) {
        DPoint d = m.map(c.tablet);
        EXPECT_NEAR(d.x, c.design.x, 1e-9) << c.tablet.x << "," << c.tablet.y;
        EXPECT_NEAR(d.y, c.design.y, 1e-9) << c.tablet.x << "," << c.tablet.y;
    }
    // A turned tablet rectangle maps the same way.
    m.set(100, 50, DPoint(100, 100), DPoint(100, 1100), DPoint(-400, 100));
    // The bottom edge now runs up the tablet from (100, 100) and is 1000 long. The point lies 500
    // along it and no distance off it, which gives half the width, 50, and the bottom, 50.
    DPoint d = m.map(DPoint(100, 600));
    EXPECT_NEAR(d.x, 50, 1e-9);
    EXPECT_NEAR(d.y, 50, 1e-9);

    // When the first two points coincide there is no direction to take, and the x axis falls back
    // to (1, 0).
    m.set(10, 10, DPoint(5, 5), DPoint(5, 5), DPoint(5, 10));
    EXPECT_EQ(m.getXAxis(), DVector(1, 0));
    // Points on one line leave no y axis: nothing divides by its zero length.
    m.set(10, 10, DPoint(0, 0), DPoint(10, 0), DPoint(20, 0));
    d = m.map(DPoint(5, 3));
    EXPECT_TRUE(std::isfinite(d.x) && std::isfinite(d.y));
}

TEST_F(Tablet, OpensAContextForThePacketsItNeeds) {
    PWindow* w = app.frame();
    PTablet t(w);
    ASSERT_NE(t.getLibrary(), nullptr);
    ASSERT_EQ(t.open(), 0);
    auto contexts = platform::wintab::openContexts();
    ASSERT_EQ(contexts.size(), 1u);
    const LOGCONTEXTA& c = contexts[0].context;
    EXPECT_STREQ(c.lcName, "Digitizing Tablet [1]");
    EXPECT_TRUE(c.lcOptions & CXO_MESSAGES);
    EXPECT_EQ(c.lcPktData, 0x1C0u);
    EXPECT_EQ(c.lcPktMode, 0u);
    // The move mask equals the packet data, so a change in anything the packet carries brings a
    // new packet. The up and down masks agree too, so that a button reporting its press also
    // reports its lift.
    EXPECT_EQ(c.lcMoveMask, 0x1C0u);
    EXPECT_EQ(c.lcBtnUpMask, c.lcBtnDnMask);
    // With the default message base, packets arrive under the WT_PACKET constant itself.
    EXPECT_EQ(c.lcMsgBase, static_cast<UINT>(WT_DEFBASE));
    EXPECT_EQ(contexts[0].window, w->getHWND());
    EXPECT_TRUE(contexts[0].enabled);
    EXPECT_EQ(t.getExtentX(), tablet.extentX);
    EXPECT_EQ(t.getExtentY(), tablet.extentY);
    EXPECT_EQ(t.isEnabled(), 1);

    t.disable();
    EXPECT_FALSE(platform::wintab::openContexts()[0].enabled);
    t.enable();
    EXPECT_TRUE(platform::wintab::openContexts()[0].enabled);
    EXPECT_EQ(t.close(), 0);
    // Closing twice is allowed: the second call answers 2, and the extents read -1 once no context
    // is open.
    EXPECT_EQ(t.close(), 2);
    EXPECT_EQ(t.getExtentX(), -1);
    EXPECT_TRUE(platform::wintab::openContexts().empty());
}

TEST_F(Tablet, OpenFailures) {
    struct Case {
        const char* what;
        int digitizer;
        UINT contextSize;
        const char* missing;
        bool refuse, window;
        int answer;
    } cases[] = {
        {"no window", 1, 172, nullptr, false, false, 1},     {"no digitizer", 0, 172, nullptr, false, true, 2},
        {"short context", 1, 100, nullptr, false, true, 3},  {"no WTOpenA", 1, 172, "WTOpenA", false, true, 2},
        {"no WTInfoA", 1, 172, "WTInfoA", false, true, 2},   {"refused", 1, 172, nullptr, true, true, 2},
        {"longer context", 1, 200, nullptr, false, true, 0},
    };
    // Without a window the answer is 1 and with too short a context 3. A missing digitizer, a
    // missing entry point or a refused context all give 2. A context longer than expected still
    // opens, as the size 200 shows.
    for (const Case& c : cases) {
        app.config.setIntVal("Workstation Context", "digitizerInstalled", c.digitizer);
        platform::wintab::Tablet t;
        t.defaultContextSize = c.contextSize;
        if (c.missing) t.missing = {c.missing};
        t.refuseOpen = c.refuse;
        platform::wintab::install(t);
        {
            // The inner block destroys the tablet object before the load count and the contexts
            // are checked, so the successful case has to clean up as well as the failed ones.
            PTablet pt(c.window ? app.frame() : nullptr);
            EXPECT_EQ(pt.open(), c.answer) << c.what;
        }
        // Every load of the library is freed again.
        EXPECT_EQ(platform::modules::loadCount("wintab32"), 0) << c.what;
        EXPECT_TRUE(platform::wintab::openContexts().empty()) << c.what;
    }
}

TEST_F(Tablet, PacketsThatCannotBeReadGiveNothing) {
    PTablet t(app.frame());
    ASSERT_EQ(t.open(), 0);
    // The serial number returned here is what a WT_PACKET message carries to name its packet.
    UINT serial = platform::wintab::queuePacket(1, 30, 40);
    struct Case {
        WPARAM serial;
        LPARAM context;
        bool read;
    } cases[] = {
        {serial + 1, reinterpret_cast<LPARAM>(t.getContext()), false},
        {serial, 0x1234, false},
        {serial, 0, false},
        {serial, reinterpret_cast<LPARAM>(t.getContext()), true},
        {serial, reinterpret_cast<LPARAM>(t.getContext()), false},  // taken already
    };
    // The order of the cases counts. The three failing reads must leave the packet in the queue
    // for the fourth, which takes it, so that the same request finds nothing the fifth time.
    for (const Case& c : cases) {
        PEvent e(app.frame(), WT_PACKET, c.serial, c.context);
        PHandle<PTabletEventInfo> p = readTabletPacket(e);
        EXPECT_EQ(!p.isNull(), c.read);
        if (!p.isNull()) {
            EXPECT_EQ(p->getX(), 30);
            EXPECT_EQ(p->getY(), 40);
            EXPECT_EQ(p->getButtonChange(), 2);
        }
    }
    // Without the digitizer setting the library is not even loaded.
    platform::wintab::queuePacket(0, 1, 1);
    // The setting is looked up at each read, so turning it off stops packets even while a context
    // is open.
    app.config.setIntVal("Workstation Context", "digitizerInstalled", 0);
    PEvent e(app.frame(), WT_PACKET, serial + 1, reinterpret_cast<LPARAM>(t.getContext()));
    EXPECT_TRUE(readTabletPacket(e).isNull());
    EXPECT_EQ(platform::modules::loadCount("wintab32"), 1);  // the context's own
}

TEST_F(Tablet, ReferencePointsByFactor) {
    // 6 x 3 inches on the tablet drawn three times as large as the design.
    open([](automation::ModalDialog& d) {
        EXPECT_EQ(d.caption(), "Enter Digitizer Reference Points");
        EXPECT_EQ(d.text(T::kTabletSize), "Tablet size: 12.00 in x 9.00 in");
        EXPECT_FALSE(IsWindowEnabled(d.item(T::kOk)));
        // The preview shows the tablet's area upright: its origin at the
        // bottom left.
        TabRefDialog* dialog = dialogOf(d);
        ASSERT_NE(dialog, nullptr);
        const RECT preview{10, 20, 110, 220};
        // The preview is 100 wide and 200 high for a tablet of 12000 x 9000. So x is 10 + 6000 /
        // 12000 * 100 = 60, and y is counted up from the bottom: 220 - 4500 / 9000 * 200 = 120.
        EXPECT_EQ(dialog->tabletToPreview(DPoint(6000, 4500), preview), GPoint(60, 120));
        EXPECT_EQ(dialog->tabletToPreview(DPoint(0, 0), preview), GPoint(10, 220));
        EXPECT_EQ(dialog->tabletToPreview(DPoint(12000, 9000), preview), GPoint(110, 20));
        d.click(T::kByFactor);
        EXPECT_TRUE(d.select(T::kFactor, "3x"));
        // Tablet units are thousandths of an inch. The bottom edge is 7000 - 1000 = 6 inches, and
        // the third point lies 3000 above it, giving 3 inches.
        enter({{1000, 1000}, {7000, 1000}, {4000, 4000}});
        EXPECT_TRUE(IsWindowEnabled(d.item(T::kOk)));
        EXPECT_EQ(d.text(T::kArtworkSize), "Artwork size: 6.00 in x 3.00 in");
        d.click(T::kOk);
    });
    ASSERT_NE(canvas->getTablet(), nullptr);
    double w = 0, h = 0;
    // The artwork size comes back in millimetres and already divided by the factor: 6 x 3 inches
    // at 3x make 2 x 1 inches.
    ASSERT_EQ(canvas->getTabletArtworkSize(w, h), 1);
    EXPECT_NEAR(w, 2 * 25.4, 1e-9);
    EXPECT_NEAR(h, 1 * 25.4, 1e-9);
    // The dialog's context is gone; the canvas's takes the packets again.
    ASSERT_EQ(platform::wintab::openContexts().size(), 1u);
    EXPECT_EQ(platform::wintab::openContexts()[0].window, canvas->getHWND());
}

TEST_F(Tablet, ReferencePointsByHeightAndWidth) {
    struct Case {
        bool metric;
        int mode;
        const char* typed;
        double stitchFactor, width, height;
    } cases[] = {
        // The fields' first text is their value: confirming at once uses it.
        {false, 0, nullptr, 1, 101.6, 50.8}, {true, 0, nullptr, 1, 100, 50}, {false, 1, nullptr, 1, 50.8, 25.4},
        {false, 1, "4", 2, 50.8, 25.4},      {true, 0, "2 cm", 1, 40, 20},   {false, 0, "10 mm", 0.5, 40, 20},
    };
    // The points span 2000 x 1000, so the width is twice the height whichever of them is typed.
    // The typed size is divided by the stitch factor: a width of 4 inches at factor 2 gives 50.8
    // mm, and a height of 10 mm at 0.5 gives 20. A unit in the text goes before the preference, as
    // 10 mm does under inches.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "untouched");
        if (c.metric)
            app.user.getUnitPreferences()->setMetric();
        else
            app.user.getUnitPreferences()->setImperial();
        // The factor and the units are set before the window opens, since the dialog already works
        // with them.
        OutlineTestWin::stitchFactor = c.stitchFactor;
        open([&](automation::ModalDialog& d) {
            const char* start = c.metric ? "5.00 cm" : "2.00 in";
            EXPECT_EQ(d.text(T::kHeight), start);
            EXPECT_EQ(d.text(T::kWidth), start);
            EXPECT_EQ(d.check(T::kByHeight), BST_CHECKED);
            enter({{0, 0}, {2000, 0}, {0, 1000}});
            if (c.mode == 1) d.click(T::kByWidth);
            if (c.typed) {
                int field = c.mode == 0 ? T::kHeight : T::kWidth;
                d.type(field, c.typed);
                // Moving the focus away lets the field take its text before Ok is clicked.
                d.focus(T::kOk);
                d.click(T::kOk);
            } else {
                // Enter, the focus still in the field the user never left.
                SendMessage(d.hwnd(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            }
            EXPECT_TRUE(d.ended());
        });
        double w = 0, h = 0;
        ASSERT_EQ(canvas->getTabletArtworkSize(w, h), 1);
        EXPECT_NEAR(w, c.width, 1e-9);
        EXPECT_NEAR(h, c.height, 1e-9);
        // The window goes before the next case opens its own, so one case's tablet is not left
        // open during the next.
        win->closeWindow();
    }
}

TEST_F(Tablet, PointsOnOneLineOrNoSizeAreRefusedAndTheDialogStaysOpen) {
    open([](automation::ModalDialog& d) {
        enter({{0, 0}, {1000, 0}, {3000, 0}});
        // The message box is modal too, so it has to be expected before the click that brings it
        // up.
        automation::expectMessageBox("one line", 0);
        d.click(T::kOk);
        EXPECT_FALSE(d.ended());
        // The same first point twice is no line either.
        enter({{500, 500}, {500, 500}, {500, 900}});
        automation::expectMessageBox("one line", 0);
        d.click(T::kOk);
        EXPECT_FALSE(d.ended());
        enter({{0, 0}, {1000, 0}, {0, 500}});
        d.type(T::kHeight, "0");
        d.focus(T::kOk);
        automation::expectMessageBox("width and a height", 0);
        d.click(T::kOk);
        EXPECT_FALSE(d.ended());
        // The refusal for size left the points in place, so a new height is enough. One inch high
        // with points 1000 x 500 gives 25.4 x 50.8 mm.
        d.type(T::kHeight, "1");
        d.focus(T::kOk);
        d.click(T::kOk);
        EXPECT_TRUE(d.ended());
    });
    double w = 0, h = 0;
    ASSERT_EQ(canvas->getTabletArtworkSize(w, h), 1);
    EXPECT_NEAR(h, 25.4, 1e-9);
    EXPECT_NEAR(w, 50.8, 1e-9);
}

TEST_F(Tablet, ReturnTakesThePointsOnlyOnceOkIsOn) {
    open([](automation::ModalDialog& d) {
        // Return as the dialog's loop hands it over, in the height field
        // that has the focus.
        auto pressReturn = [&] {
            MSG m{GetFocus(), WM_KEYDOWN, VK_RETURN, 1, 0, {}};
            // A dialog's loop offers a key to IsDialogMessage first, which turns Return into the
            // default button's command. What it does not take is dispatched as usual.
            if (!IsDialogMessage(d.hwnd(), &m)) DispatchMessage(&m);
        };
        d.focus(T::kHeight);
        pressReturn();
        EXPECT_FALSE(d.ended()) << "Ok is off until three points are in";
        enter({{0, 0}, {1000, 0}, {0, 500}});
        pressReturn();
        EXPECT_TRUE(d.ended());
    });
    double w = 0, h = 0;
    ASSERT_EQ(canvas->getTabletArtworkSize(w, h), 1);
    // Nothing was typed, so the height is the field's starting 2 inches, 50.8 mm, and the points
    // make the width twice that.
    EXPECT_NEAR(h, 50.8, 1e-9);
    EXPECT_NEAR(w, 101.6, 1e-9);
}

TEST_F(Tablet, AFourthPressStartsANewSetAndLettersAreNoSize) {
    open([](automation::ModalDialog& d) {
        TabRefDialog* dialog = dialogOf(d);
        ASSERT_NE(dialog, nullptr);
        enter({{0, 0}, {1000, 0}, {0, 500}});
        EXPECT_TRUE(IsWindowEnabled(d.item(T::kOk)));
        // Any button enters a point, here the second one. The new set drops all three earlier
        // points, so Ok goes off again.
        tabletPress(2, 700, 700);
        EXPECT_EQ(dialog->getPointCount(), 1);
        EXPECT_EQ(dialog->getPoint(0), DPoint(700, 700));
        EXPECT_FALSE(IsWindowEnabled(d.item(T::kOk)));
        // Moves and releases enter nothing.
        platform::wintab::queuePacket(0, 10, 10);
        automation::pumpMessages();
        EXPECT_EQ(dialog->getPointCount(), 1);

        d.type(T::kHeight, "abc");
        d.focus(T::kByHeight);
        // Text that is no size sends the focus back to its field and stays there to be corrected,
        // while the height keeps its last good value, 2 inches.
        EXPECT_EQ(GetFocus(), d.item(T::kHeight));
        EXPECT_EQ(d.text(T::kHeight), "abc");
        EXPECT_NEAR(dialog->getHeightMm(), 50.8, 1e-9);
        d.click(T::kDisable);
    });
    EXPECT_EQ(canvas->getTablet(), nullptr);
    double w = -7, h = -7;
    // With the tablet disabled the answer is 0 and the caller's variables are left untouched.
    EXPECT_EQ(canvas->getTabletArtworkSize(w, h), 0);
    EXPECT_EQ(w, -7);
    EXPECT_TRUE(platform::wintab::openContexts().empty());
    EXPECT_EQ(platform::modules::loadCount("wintab32"), 0);
}

TEST_F(Tablet, OnlyEditableOutlineWindowsOnAWorkstationWithADigitizerAskForPoints) {
    // View-only: no dialog (an unscripted one would fail the test).
    open(nullptr, true);
    EXPECT_EQ(canvas->getTablet(), nullptr);
    win->closeWindow();
    // A window without an outline layer has no tablet either.
    app.openWindow<TestDesignWin>(false);
    // Without a digitizer nothing is loaded.
    app.config.setIntVal("Workstation Context", "digitizerInstalled", 0);
    open(nullptr);
    EXPECT_EQ(canvas->getTablet(), nullptr);
    EXPECT_EQ(platform::modules::loadCount("wintab32"), 0);
    // None of the three windows brought up a dialog.
    EXPECT_TRUE(automation::shownDialogs().empty());
}

TEST_F(Tablet, PacketsBecomePointerEventsForTheTool) {
    open([](automation::ModalDialog& d) {
        enter({{0, 0}, {1000, 0}, {0, 500}});
        d.click(T::kByFactor);
        d.select(T::kFactor, "6x");
        d.click(T::kOk);
    });
    ASSERT_NE(canvas->getTablet(), nullptr);
    PTool* t = &tool;
    app.setCurrentTool(t);
    // The mapping from the dialog: 1000 x 500 thousandths drawn six times
    // as large.
    const double w = 25.4 / 6, h = 12.7 / 6;
    automation::pumpMessages();  // the window's paint after the dialog

    // Moves too soon after the last accepted one are dropped. The 100 ms let the first pass; the
    // second comes 10 ms after it and is lost; the third, 20 ms after the first, passes.
    platform::clock::advance(100);
    platform::wintab::queuePacket(0, 500, 0);
    platform::clock::advance(10);
    platform::wintab::queuePacket(0, 600, 0);  // 10 ms later: dropped
    platform::clock::advance(10);
    platform::wintab::queuePacket(0, 700, 0);
    // Button changes are not held to that interval, so this press goes through at the same moment
    // as the move and its lift 1 ms later.
    platform::wintab::queuePacket(2, 700, 250);  // a press passes at once
    platform::clock::advance(1);
    platform::wintab::queuePacket(0, 700, 250);
    platform::wintab::queuePacket(1, 0, 0);
    // The buttons go from 1 to 9 and back to 1: button 3 is pressed and lifted while button 0
    // stays down, and only button 3's change is reported.
    platform::wintab::queuePacket(9, 0, 0);
    platform::wintab::queuePacket(1, 0, 0);
    automation::pumpMessages();
    struct Expected {
        UINT code;
        double x, y;
    } expected[] = {
        {0x601, 0.5 * w, h}, {0x601, 0.7 * w, h}, {0x604, 0.7 * w, h / 2}, {0x605, 0.7 * w, h / 2},
        {0x602, 0, h},       {0x607, 0, h},       {0x608, 0, h},
    };
    // Eight packets were queued and one move was dropped, which leaves seven events. Each button
    // has codes of its own: 0x602 is button 0 going down, 0x604 and 0x605 are button 1 down and
    // up, 0x607 and 0x608 button 3.
    ASSERT_EQ(tool.pointer.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const PLocatorEvent& e = tool.pointer[i];
        EXPECT_EQ(e.getMessage(), expected[i].code);
        EXPECT_NEAR(e.getPoint().x, expected[i].x, 1e-9);
        EXPECT_NEAR(e.getPoint().y, expected[i].y, 1e-9);
        EXPECT_EQ(e.getWParam(), 0u);
    }
    EXPECT_EQ(PCanvas::getTabletCrosshairPoint(), tool.pointer.back().getPoint());
    // Erasing the background takes the crosshair away first.
    PEvent erase(canvas, WM_ERASEBKGND, 0, 0);
    EXPECT_EQ(canvas->processEvent(erase), 0);
    // The point (-1, -1) stands for no crosshair on the canvas.
    EXPECT_EQ(PCanvas::getTabletCrosshairPoint(), DPoint(-1, -1));
    platform::clock::advance(20);
    // Button 0 was still down after the last packet, so this one counts as its lift. Tablet x 1000
    // is the far end of the bottom edge, which maps to the full width.
    platform::wintab::queuePacket(0, 1000, 0);
    automation::pumpMessages();
    EXPECT_EQ(PCanvas::getTabletCrosshairPoint(), tool.pointer.back().getPoint());
    EXPECT_NEAR(tool.pointer.back().getPoint().x, w, 1e-9);
    // A repaint wipes the crosshair.
    canvas->repaint(0);
    automation::pumpMessages();
    EXPECT_EQ(PCanvas::getTabletCrosshairPoint(), DPoint(-1, -1));

    // Ctrl+M puts the tablet off, Ctrl+D on again; both reach the tool.
    automation::setKeyDown(VK_CONTROL, true);
    PEvent m(canvas, WM_KEYDOWN, 'M', 0), dKey(canvas, WM_KEYDOWN, 'D', 0);
    EXPECT_EQ(canvas->processEvent(m), 0);
    // The queue gives serial 0 when no enabled context takes the packet, which shows the tablet is
    // off.
    EXPECT_EQ(platform::wintab::queuePacket(0, 1, 1), 0u);
    EXPECT_EQ(canvas->processEvent(dKey), 0);
    automation::setKeyDown(VK_CONTROL, false);
    EXPECT_NE(platform::wintab::queuePacket(0, 1, 1), 0u);
}

TEST_F(Tablet, TheCrosshairIsDrawnInXorAndTakenAwayAgain) {
    open(nullptr, true);
    automation::pumpMessages();
    HWND h = canvas->getHWND();
    const GPoint at(40, 30);
    // The pixel is turned into design units so that the crosshair's lines run through that very
    // pixel and the samples below hit them.
    const DPoint p = win->deviceToDesign(at.x, at.y);
    // A pixel on each line, away from where they cross.
    auto pixels = [&] {
        return std::vector<uint32_t>{automation::pixelAt(h, at.x + 10, at.y), automation::pixelAt(h, at.x, at.y + 10)};
    };
    std::vector<uint32_t> before = pixels();
    {
        // The drawing context is gone at the end of the block, before the pixels are read.
        DesWinGC gc(win);
        drawTabletCrosshair(win, gc, p);
    }
    const std::vector<uint32_t> drawn = pixels();
    EXPECT_NE(drawn[0], before[0]);
    EXPECT_NE(drawn[1], before[1]);
    {
        DesWinGC gc(win);
        // Drawing the same crosshair at the same point a second time inverts the same pixels back,
        // so erasing needs exactly the point that was drawn.
        drawTabletCrosshair(win, gc, p);
    }
    EXPECT_EQ(pixels(), before);
}
