// The splash screen: its window (picture, centred, notice lines), its thread's
// three messages, and the bound on how long closing may wait.
#include "core/platform.h"
#include "corrith/corrith.h"
#include "kestrow/PWindowObject.h"
#include "shell/LanguageLibrary.h"
#include "shell/SplashThread.h"
#include "win32/automation.h"
#include "win32/windows.h"
#include <atomic>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <thread>

using platform::automation::pixelAt;
using platform::automation::screenMetrics;

namespace {

using Clock = std::chrono::steady_clock;

// Waits, in real time and at most `ms`, until the condition holds; the other
// thread runs on its own clock.
template <class F>
bool eventually(F condition, int ms = 5000) {
    // The deadline is fixed once, and the condition is tested before the clock, so one that
    // already holds succeeds even with ms = 0.
    auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (!condition()) {
        if (Clock::now() > end) return false;
        std::this_thread::yield();
    }
    return true;
}

// The application as the splash sees it: a console interface with a name and
// a program module.
struct SplashApp : PAppInterface, IConsoleApp {
    // Needs only to be non-null for the splash window to be made; one test sets it to null to make
    // Create() fail.
    HINSTANCE module = reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(0x400000));
    // Registers itself as the global application for as long as it lives; tests that need a
    // missing application set null themselves in between.
    SplashApp() { setApplication(this); }
    ~SplashApp() override { setApplication(nullptr); }
    PString getApplicationName() override { return "Tavik Brindlemar"; }
    HINSTANCE getInstance() override { return module; }
};

// Each test gets a fresh fixture. The application is declared before the library, which keeps to
// this order because it is given the application's address.
struct SplashTest : ::testing::Test {
    SplashApp app;
    LanguageLibrary lib{&app};
    void SetUp() override {
        lib.useProgramResources();
        installStringResources(lib);
    }
};

// Dark means all three colour channels are below 100. The edge's grey 0x808080 has channels of 128
// and so does not count as dark.
bool isDark(uint32_t rgb) { return ((rgb >> 16) & 0xFF) < 100 && ((rgb >> 8) & 0xFF) < 100 && (rgb & 0xFF) < 100; }

}  // namespace

// ---- the window, made on this thread ----

TEST_F(SplashTest, WindowIsThePictureCentredOnTheScreen) {
    // pos is the expected top-left corner: half of screen minus picture (499 by 374), rounded
    // toward zero. For 1280 by 1024 that is 781 / 2 = 390 and 650 / 2 = 325; for 400 by 300 it is
    // -99 / 2 = -49 and -74 / 2 = -37.
    struct Case {
        int screenW, screenH;
        POINT pos;
    };
    // A screen smaller than the picture clips it equally on both sides.
    const Case cases[] = {{1280, 1024, {390, 325}}, {499, 374, {0, 0}}, {400, 300, {-49, -37}}};
    for (const auto& c : cases) {
        // The screen size must be set before Create(), because the window is expected to be in its
        // place as soon as it is made.
        screenMetrics().width = c.screenW;
        screenMetrics().height = c.screenH;
        CSplashScreen splash;
        ASSERT_TRUE(splash.Create());
        HWND h = splash.GetSafeHwnd();
        RECT r;
        GetWindowRect(h, &r);
        EXPECT_EQ(r.left, c.pos.x) << c.screenW;
        EXPECT_EQ(r.top, c.pos.y) << c.screenW;
        EXPECT_EQ(r.right - r.left, 499);
        EXPECT_EQ(r.bottom - r.top, 374);
        char title[32];
        GetWindowText(h, title, sizeof(title));
        EXPECT_STREQ(title, "Splash");
        // The caption bits are in the mask too, so the comparison fails if the window is a popup
        // with a title bar.
        EXPECT_EQ(static_cast<DWORD>(GetWindowLong(h, GWL_STYLE)) & (WS_POPUP | WS_CAPTION),
                  static_cast<DWORD>(WS_POPUP));
        EXPECT_FALSE(IsWindowVisible(h)) << "made hidden; the thread shows it";
    }
}

TEST_F(SplashTest, PaintsThePictureAnEdgeAndTheNoticeLines) {
    CSplashScreen splash;
    ASSERT_TRUE(splash.Create());
    HWND h = splash.GetSafeHwnd();
    ShowWindow(h, SW_SHOW);
    // SendMessage returns only after the window has handled the paint, so the pixels can be read
    // straight away.
    SendMessage(h, WM_PAINT, 0, 0);
    EXPECT_EQ(pixelAt(h, 1, 1), 0xFFFFFFu) << "the raised edge's light side (inside its outer line)";
    // Row 373 is the last of the 374 rows; the dark line may lie there or one row further in.
    EXPECT_TRUE(pixelAt(h, 250, 373) == 0x808080u || pixelAt(h, 250, 372) == 0x808080u)
        << "the raised edge's dark side";
    EXPECT_TRUE(isDark(pixelAt(h, 20, 20))) << "the picture's field";
    // The notice lines: dark text on the light band, from x = 55.
    int textPixels = 0, leftOfText = 0;
    // The band is 55 rows high and ends 4 rows above the bottom, so rows 315 to 369 are scanned
    // over the full width of 499.
    for (int y = 374 - 4 - 55; y < 374 - 4; ++y)
        for (int x = 0; x < 499; ++x) {
            if (!isDark(pixelAt(h, x, y))) continue;
            if (x < 55)
                ++leftOfText;
            else
                ++textPixels;
        }
    EXPECT_GT(textPixels, 200);
    EXPECT_EQ(leftOfText, 0);
}

TEST_F(SplashTest, NoticeLinesCarryTheApplicationsName) {
    for (int id : CSplashScreen::kNoticeIds) EXPECT_FALSE(CSplashScreen::noticeLine(id).isEmpty()) << id;
    PString line = CSplashScreen::noticeLine(1923);
    // find() gives the position of the text, or a negative number when it is absent.
    EXPECT_GE(line.find("Tavik Brindlemar"), 0) << line.c_str();
    EXPECT_LT(line.find("Tavik Tessiwarp"), 0);
    // With no application to ask for a name, the line is still made, but with "Error" in it.
    setApplication(nullptr);
    line = CSplashScreen::noticeLine(1923);
    EXPECT_GE(line.find("Error"), 0) << line.c_str();
    setApplication(&app);
}

TEST_F(SplashTest, WithoutAConsoleApplicationOrModuleThereIsNoWindow) {
    app.module = nullptr;
    {
        CSplashScreen splash;
        EXPECT_FALSE(splash.Create());
        EXPECT_EQ(splash.GetSafeHwnd(), nullptr);
    }
    // The module is put back so that the second failure can come only from the missing
    // application.
    app.module = reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(0x400000));
    setApplication(nullptr);
    CSplashScreen splash;
    EXPECT_FALSE(splash.Create());
    setApplication(&app);
}

TEST_F(SplashTest, LosingTheActivationHidesTheSplash) {
    CSplashScreen splash;
    ASSERT_TRUE(splash.Create());
    HWND h = splash.GetSafeHwnd();
    ShowWindow(h, SW_SHOW);
    SendMessage(h, WM_ACTIVATE, 0 /* inactive */, 0);
    EXPECT_FALSE(IsWindowVisible(h));
    // Activated by another window: it stays hidden.
    SendMessage(h, WM_ACTIVATE, 1, reinterpret_cast<LPARAM>(reinterpret_cast<HWND>(static_cast<uintptr_t>(0x1234))));
    // The other window's handle need not be real; it only has to be neither null nor the splash
    // itself.
    EXPECT_FALSE(IsWindowVisible(h));
    // Activated by itself or nothing: shown and drawn.
    SendMessage(h, WM_ACTIVATE, 1, 0);
    EXPECT_TRUE(IsWindowVisible(h));
    // No WM_PAINT is sent here, so the activation itself must have drawn the picture.
    EXPECT_EQ(pixelAt(h, 1, 1), 0xFFFFFFu);
}

// ---- the thread ----

TEST_F(SplashTest, TheThreadShowsHidesAndClosesOnItsMessages) {
    SplashControl control;
    control.start();
    ASSERT_TRUE(control.hasThread());
    CSplashThread* thread = control.getThread();
    // The window is made on the splash thread, so its handle appears some time after start()
    // returns.
    ASSERT_TRUE(eventually([&] { return thread->getSplashWindow() != nullptr; }));
    HWND h = thread->getSplashWindow();
    EXPECT_TRUE(IsWindowVisible(h)) << "shown as soon as it is made";
    EXPECT_NE(thread->getThreadId(), GetCurrentThreadId());

    control.hideSplash();
    EXPECT_TRUE(eventually([&] { return !IsWindowVisible(h); }));
    control.showSplash();
    EXPECT_TRUE(eventually([&] { return IsWindowVisible(h) && GetForegroundWindow() == h; }));
    // A text is taken over and dropped; later messages still work.
    EXPECT_TRUE(thread->PostText("Loading fonts..."));
    // This request follows the text in the thread's queue. Once the window is hidden the text has
    // been handled, and the title read below shows that it changed nothing.
    control.hideSplash();
    EXPECT_TRUE(eventually([&] { return !IsWindowVisible(h); }));
    char title[32];
    GetWindowText(h, title, sizeof(title));
    EXPECT_STREQ(title, "Splash");

    auto t0 = Clock::now();
    control.closeSplash();
    // Four seconds is below the default bound of 5 s, so closing must have ended because the
    // thread did, not because the wait ran out.
    EXPECT_LT(Clock::now() - t0, std::chrono::seconds(4));
    EXPECT_FALSE(control.hasThread());
    EXPECT_FALSE(IsWindow(h)) << "the window goes with its thread";
    EXPECT_EQ(platform::countCalls("shell", "splashAbandoned"), 0);
}

TEST_F(SplashTest, AThreadWithoutAWindowEndsAndIsDroppedOnTheNextRequest) {
    // Must come before start(), since the new thread looks for the application when it makes its
    // window.
    setApplication(nullptr);  // the window cannot be made
    SplashControl control;
    control.start();
    ASSERT_TRUE(control.hasThread());
    CSplashThread* thread = control.getThread();
    ASSERT_TRUE(eventually([&] { return !thread->isRunning(); }));
    EXPECT_EQ(thread->getSplashWindow(), nullptr);
    // The raw thread pointer must not be used after this call, as the control gives up its hold on
    // the object.
    control.hideSplash();  // finds the thread ended: drops it without waiting
    EXPECT_FALSE(control.hasThread());
    control.showSplash();  // nothing left to do
    control.closeSplash();
    setApplication(&app);
}

namespace {
// A splash thread that runs its loop without a window.
struct WindowlessSplash : CSplashThread {
    // TRUE without making a window keeps the message loop running; FALSE would end the thread.
    BOOL InitInstance() override { return TRUE; }
};
// A splash thread that does not answer: it is stuck until released.
struct StuckSplash : CSplashThread {
    std::shared_future<void> release;
    // Shared with the test, because the flag is set in the destructor and read after the thread
    // object is gone.
    std::shared_ptr<std::atomic<bool>> gone;
    StuckSplash(std::shared_future<void> r, std::shared_ptr<std::atomic<bool>> g)
        : release(std::move(r)), gone(std::move(g)) {}
    ~StuckSplash() override { *gone = true; }
    BOOL InitInstance() override {
        release.wait();
        return FALSE;
    }
};
}  // namespace

TEST_F(SplashTest, MessagesWithoutAWindowAreHarmlessAndTheTextIsStillFreed) {
    SplashControl control;
    control.start(std::make_shared<WindowlessSplash>());
    ASSERT_TRUE(control.hasThread());
    CSplashThread* thread = control.getThread();
    EXPECT_TRUE(thread->PostText("freed by the thread"));
    control.hideSplash();
    control.showSplash();
    EXPECT_TRUE(control.hasThread());
    // Closing without a count of abandoned threads shows that the loop survived the earlier
    // messages and still obeys the request to end.
    control.closeSplash();
    EXPECT_FALSE(control.hasThread());
    EXPECT_EQ(platform::countCalls("shell", "splashAbandoned"), 0);
}

TEST_F(SplashTest, AThreadThatDoesNotEndIsAbandonedAfterTheBound) {
    EXPECT_EQ(SplashControl().getCloseTimeout(), 5000u) << "the program never waits longer than 5 s";

    std::promise<void> release;
    auto gone = std::make_shared<std::atomic<bool>>(false);
    SplashControl control;
    // A short bound keeps the test quick; the default was checked above on a separate control.
    control.setCloseTimeout(30);
    control.start(std::make_shared<StuckSplash>(release.get_future().share(), gone));
    ASSERT_TRUE(control.hasThread());
    ASSERT_TRUE(control.getThread()->isRunning());

    auto t0 = Clock::now();
    control.closeSplash();
    auto waited = Clock::now() - t0;
    // The lower limit proves that the whole bound was waited out, the upper one that the 30 ms
    // were used and not the default 5000.
    EXPECT_GE(waited, std::chrono::milliseconds(30));
    EXPECT_LT(waited, std::chrono::seconds(3));
    EXPECT_FALSE(control.hasThread());
    EXPECT_EQ(platform::countCalls("shell", "splashAbandoned"), 1);
    EXPECT_FALSE(*gone) << "the abandoned thread still owns its object";

    // Released, the thread ends on its own and frees its object.
    release.set_value();
    // The destructor runs on the other thread, so the flag is polled and not read once.
    EXPECT_TRUE(eventually([&] { return gone->load(); }));
}

TEST_F(SplashTest, ClosingBringsTheMainWindowToTheFront) {
    PWindowObject mainWindow(nullptr, "Main");
    mainWindow.setStyle(WS_OVERLAPPEDWINDOW);
    ASSERT_TRUE(mainWindow.registerWindow());
    ASSERT_TRUE(mainWindow.create());
    SplashControl control;
    control.start(std::make_shared<WindowlessSplash>());
    control.closeSplash(&mainWindow);
    // Checked without polling: the main window must already be in front when closeSplash()
    // returns.
    EXPECT_EQ(GetForegroundWindow(), mainWindow.getHWND());
    mainWindow.destroy();
}
