// Message queues, sent messages across threads, timers on the controllable
// clock, painting, message-box scripts and the system answers.
#include "core/platform.h"
#include "win32/automation.h"
#include "win32_test_util.h"
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace w32test;
namespace automation = platform::automation;
namespace clk = platform::clock;

namespace {

// Fixture for the queue tests. Messages reach test windows whose procedure logs them in received()
// and runs the entry a test puts in handlers(), so a test checks either the log or what its
// handler captured.
class Queues : public ::testing::Test {
protected:
    void SetUp() override { registerLogClass(); }
    // The messages one pump dispatches to h, of the kinds given.
    std::vector<UINT> pumped(HWND h, std::initializer_list<UINT> only) {
        // The log is emptied first, so the result holds just what this pump delivers and not what
        // creating or showing the window sent before.
        received().clear();
        automation::pumpMessages();
        return messagesOf(h, only);
    }
};

// Spins (without sleeping) until cond holds; fails after a generous deadline
// instead of hanging.
template <class F>
bool eventually(F cond) {
    // The deadline uses the real steady clock, because the fake platform clock stands still while
    // this loop spins. The condition is tested before the time, so it runs at least once, and it
    // may do work of its own, such as pumping.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!cond()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::yield();
    }
    return true;
}

// Three consecutive values, so the range kA to kC covers exactly these messages and leaves out
// WM_PAINT and WM_TIMER, which lie below WM_USER.
constexpr UINT kA = WM_USER + 1, kB = WM_USER + 2, kC = WM_USER + 3;

TEST_F(Queues, SendMessageOnTheOwnThreadIsADirectCall) {
    HWND h = makeTop();
    // Starts as TRUE so that the later check for FALSE also proves the handler ran and wrote it.
    BOOL inSend = TRUE;
    handlers()[kA] = [&](HWND, WPARAM w, LPARAM l) -> LRESULT {
        inSend = InSendMessage();
        return static_cast<LRESULT>(w * 10 + static_cast<WPARAM>(l));
    };
    EXPECT_EQ(SendMessage(h, kA, 4, 2), 42);
    EXPECT_FALSE(inSend);
    EXPECT_EQ(SendMessage(reinterpret_cast<HWND>(0x1234), kA, 0, 0), 0) << "no such window";
}

TEST_F(Queues, SendMessageFromAnotherThreadWaitsUntilTheOwnerPumps) {
    HWND h = makeTop();
    DWORD owner = GetCurrentThreadId();
    DWORD ranOn = 0;
    BOOL inSend = FALSE;
    handlers()[kA] = [&](HWND, WPARAM w, LPARAM) -> LRESULT {
        ranOn = GetCurrentThreadId();
        inSend = InSendMessage();
        return static_cast<LRESULT>(w + 1);
    };
    // Atomic because the main thread polls it while the sender runs. The plain result is written
    // before it and read after the join.
    std::atomic<bool> done{false};
    LRESULT result = 0;
    std::thread sender([&] {
        result = SendMessage(h, kA, 41, 0);
        done = true;
    });
    // Waits until the send is really queued. Without this, the two checks below could pass merely
    // because the sender had not started yet.
    ASSERT_TRUE(eventually([] { return automation::pendingSentMessages() == 1; }));
    EXPECT_FALSE(done) << "the sender waits while the owner does not pump";
    EXPECT_EQ(ranOn, 0u);
    // Pumps again on each try: the pump that runs the handler can end before the sender has woken
    // up and set done.
    ASSERT_TRUE(eventually([&] {
        automation::pumpMessages();
        return done.load();
    }));
    sender.join();
    EXPECT_EQ(result, 42);
    EXPECT_EQ(ranOn, owner) << "the procedure runs on the window's thread";
    EXPECT_TRUE(inSend);
}

// Two threads sending to each other's windows at the same time both finish:
// a thread waiting for its send runs what is sent to it meanwhile.
TEST_F(Queues, CrossThreadSendsInBothDirectionsDoNotDeadlock) {
    HWND mainWnd = makeTop("main");
    std::atomic<HWND> workerWnd{nullptr};
    std::atomic<int> mainGot{0}, workerGot{0};
    // One handler serves both windows and so runs on both threads, which is why the counters and
    // the worker's window handle are atomic.
    handlers()[kA] = [&](HWND h, WPARAM w, LPARAM) -> LRESULT {
        if (h == mainWnd) {
            ++mainGot;
            // Sending back from inside the handler nests one more level.
            if (w == 1) return SendMessage(workerWnd.load(), kA, 2, 0) + 100;
            return 7;
        }
        ++workerGot;
        return static_cast<LRESULT>(w);
    };
    std::atomic<bool> ready{false};
    std::atomic<DWORD> workerThread{0};
    std::atomic<LRESULT> workerResult{0};
    std::atomic<bool> workerSent{false};
    std::thread worker([&] {
        workerThread = GetCurrentThreadId();
        // Created on the worker, so that thread owns the window and messages sent to it run there.
        workerWnd = makeTop("worker");
        // Set after the window handle and thread id are stored, so the main thread cannot send to
        // a null window or post to thread 0.
        ready = true;
        // The main handler gets 1 and sends 2 back to this thread, which is still waiting here.
        // The worker must run that nested call, which returns 2, and the outer send then gives 2 +
        // 100 = 102.
        workerResult = SendMessage(mainWnd, kA, 1, 0);
        workerSent = true;
        // Keep serving the main thread's sends until it is done with us.
        MSG m;
        while (GetMessage(&m, nullptr, 0, 0)) DispatchMessage(&m);
        // A window has to be destroyed by the thread that created it, so the worker does this
        // itself after its loop ends.
        DestroyWindow(workerWnd.load());
    });
    ASSERT_TRUE(eventually([&] { return ready.load(); }));
    LRESULT mainResult = SendMessage(workerWnd.load(), kA, 3, 0);
    // The worker's send may still wait for this thread: serve it as a pump
    // would before letting the worker end.
    ASSERT_TRUE(eventually([&] {
        MSG m;
        // Peeking delivers waiting sent messages even though it removes nothing from the posted
        // queue, which is enough to answer the worker's send.
        PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE);
        return workerSent.load();
    }));
    PostThreadMessage(workerThread.load(), WM_QUIT, 0, 0);
    worker.join();
    EXPECT_EQ(mainResult, 3);
    EXPECT_EQ(workerResult, 102);
    EXPECT_EQ(mainGot, 1);
    // The worker's window is called for the nested 2 and for the main thread's 3; the main window
    // is called once, for the 1.
    EXPECT_EQ(workerGot, 2);
}

TEST_F(Queues, PostedMessagesComeInOrderAndFiltersPickOut) {
    HWND h = makeTop();
    HWND other = makeTop();
    PostMessage(h, kA, 1, 0);
    PostMessage(other, kB, 2, 0);
    PostMessage(h, kC, 3, 0);
    // A thread message has no window, so the filter on other below passes it over, and it comes
    // out in the final unfiltered loop.
    PostThreadMessage(GetCurrentThreadId(), kA, 4, 0);
    MSG m;
    ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(m.message, kA);
    ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(m.wParam, 1u) << "PM_NOREMOVE leaves it";
    ASSERT_TRUE(PeekMessage(&m, nullptr, kC, kC, PM_REMOVE));
    EXPECT_EQ(m.wParam, 3u) << "a range filter takes a later message first";
    ASSERT_TRUE(PeekMessage(&m, other, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.wParam, 2u) << "a window filter likewise";
    EXPECT_FALSE(PeekMessage(&m, other, 0, 0, PM_REMOVE));
    std::vector<WPARAM> rest;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) rest.push_back(m.wParam);
    EXPECT_EQ(rest, (std::vector<WPARAM>{1, 4}));
    EXPECT_FALSE(PostMessage(reinterpret_cast<HWND>(0x1234), kA, 0, 0));
}

TEST_F(Queues, QuitComesAfterThePostedMessagesWhateverTheFilter) {
    HWND h = makeTop();
    // Posted before kA on purpose: the quit is held back until the posted messages are gone, so
    // the order of the two calls does not matter.
    PostQuitMessage(3);
    PostMessage(h, kA, 0, 0);
    MSG m;
    ASSERT_TRUE(GetMessage(&m, nullptr, 0, 0));
    EXPECT_EQ(m.message, kA);
    EXPECT_FALSE(GetMessage(&m, h, kB, kB)) << "a modal loop's filter still sees the quit";
    EXPECT_EQ(m.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(m.wParam, 3u);
    EXPECT_FALSE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) << "taken once";
}

TEST_F(Queues, PaintIsMadeOnlyWhenTheQueueIsEmpty) {
    HWND h = makeTop();
    HWND hidden = makeTop();
    ShowWindow(h, SW_SHOW);  // showing invalidates
    InvalidateRect(hidden, nullptr, TRUE);
    PostMessage(h, kA, 0, 0);
    EXPECT_EQ(pumped(h, {kA, WM_PAINT}), (std::vector<UINT>{kA, WM_PAINT}));
    EXPECT_TRUE(messagesOf(hidden, {WM_PAINT}).empty()) << "a hidden window is not painted";
    EXPECT_TRUE(pumped(h, {WM_PAINT}).empty()) << "painted once";

    // The update area is the bounding box of both rectangles: left min(10, 30) = 10, top min(10,
    // 5) = 5, right max(20, 40) = 40, bottom max(20, 15) = 20.
    RECT a{10, 10, 20, 20}, b{30, 5, 40, 15};
    InvalidateRect(h, &a, FALSE);
    InvalidateRect(h, &b, FALSE);
    RECT seen{};
    handlers()[WM_PAINT] = [&](HWND w, WPARAM, LPARAM) -> LRESULT {
        PAINTSTRUCT ps;
        // BeginPaint reports the update area in rcPaint and also validates it, so it must be
        // called for the window to count as painted.
        BeginPaint(w, &ps);
        seen = ps.rcPaint;
        EndPaint(w, &ps);
        return 0;
    };
    MSG m;
    EXPECT_FALSE(PeekMessage(&m, nullptr, kA, kC, PM_NOREMOVE)) << "a range without WM_PAINT does not make it";
    EXPECT_EQ(pumped(h, {WM_PAINT}).size(), 1u) << "two invalidations, one paint";
    EXPECT_EQ(seen.left, 10);
    EXPECT_EQ(seen.top, 5);
    EXPECT_EQ(seen.right, 40);
    EXPECT_EQ(seen.bottom, 20);

    // A handler that never validates is not asked again and again.
    handlers()[WM_PAINT] = [](HWND, WPARAM, LPARAM) -> LRESULT { return 0; };
    InvalidateRect(h, nullptr, FALSE);
    EXPECT_EQ(pumped(h, {WM_PAINT}).size(), 1u);
}

TEST_F(Queues, TimersFireInDueOrderOnTheFakeClock) {
    HWND h = makeTop();
    // The steps below need exact times, so the test stops here if the clock would run by itself.
    ASSERT_TRUE(clk::isFake());
    SetTimer(h, 1, 30, nullptr);
    SetTimer(h, 2, 20, nullptr);
    auto timersPumped = [&] {
        received().clear();
        automation::pumpMessages();
        std::vector<WPARAM> ids;
        for (auto& l : received())
            if (l.msg == WM_TIMER) ids.push_back(l.wp);
        return ids;
    };
    // Each advance is relative to the step before, and fired lists the timer ids in the order
    // their messages must arrive.
    struct Step {
        uint32_t advance;
        std::vector<WPARAM> fired;
    } steps[] = {
        {19, {}},       // t=19
        {1, {2}},       // t=20
        {15, {1}},      // t=35: 1 due at 30; 2 next at 40
        {5, {2}},       // t=40
        {20, {1, 2}},   // t=60: both due at 60; the older timer first
        {100, {2, 1}},  // t=160: each once, however many periods passed; 2 fell due first (80, 1 at 90)
        {0, {}},
    };
    for (auto& s : steps) {
        clk::advance(s.advance);
        EXPECT_EQ(timersPumped(), s.fired) << "after advancing " << s.advance;
    }
}

TEST_F(Queues, APendingTimerIsCoalescedAndKilledWithItsTimer) {
    HWND h = makeTop();
    SetTimer(h, 5, 10, nullptr);
    clk::advance(55);
    EXPECT_EQ(pumped(h, {WM_TIMER}).size(), 1u) << "five periods, one WM_TIMER";
    // The clock is now at 60. A timer re-armed from the pump at 55 would be due at 65 and stay
    // silent here, so this shows that the period keeps its original grid.
    clk::advance(5);
    EXPECT_EQ(pumped(h, {WM_TIMER}).size(), 1u) << "re-armed on its period (due at 60)";

    // At 70 the timer is due again, but nothing has pumped yet, so KillTimer meets a WM_TIMER that
    // is still outstanding.
    clk::advance(10);
    EXPECT_TRUE(KillTimer(h, 5));
    EXPECT_TRUE(pumped(h, {WM_TIMER}).empty()) << "the pending WM_TIMER went with the timer";
    EXPECT_FALSE(KillTimer(h, 5));

    SetTimer(h, 6, 10, nullptr);
    clk::advance(10);
    DestroyWindow(h);
    MSG m;
    EXPECT_FALSE(PeekMessage(&m, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE)) << "a destroyed window's timers stop";
}

TEST_F(Queues, TimerMessagesComeAfterPostedAndPaint) {
    HWND h = makeTop();
    ShowWindow(h, SW_SHOW);
    SetTimer(h, 1, 10, nullptr);
    // The timer falls due before kA is posted, yet its message must still come last, after the
    // paint too.
    clk::advance(10);
    PostMessage(h, kA, 0, 0);
    EXPECT_EQ(pumped(h, {kA, WM_PAINT, WM_TIMER}), (std::vector<UINT>{kA, WM_PAINT, WM_TIMER}));
}

// A timer procedure is a plain function pointer and cannot capture a test's locals, so its calls
// are recorded in this static list. The list outlives a test, so a test using it clears it first.
std::vector<std::pair<HWND, UINT_PTR>>& procCalls() {
    static std::vector<std::pair<HWND, UINT_PTR>> c;
    return c;
}
void recordingTimerProc(HWND h, UINT, UINT_PTR id, DWORD) { procCalls().push_back({h, id}); }

TEST_F(Queues, TimerProceduresAndThreadTimers) {
    procCalls().clear();
    HWND h = makeTop();
    SetTimer(h, 9, 50, recordingTimerProc);
    // With no window the id passed in is not used; the returned one identifies the timer, and
    // KillTimer needs it together with a null window.
    UINT_PTR threadTimer = SetTimer(nullptr, 0, 70, recordingTimerProc);
    EXPECT_NE(threadTimer, 0u);
    // Both timers are due after this, at 50 and at 70, and the procedures are expected in that
    // order.
    Sleep(70);  // the fake clock moves with Sleep
    received().clear();
    automation::pumpMessages();
    EXPECT_TRUE(windowsThatGot(WM_TIMER).empty()) << "a timer with a procedure calls the procedure";
    ASSERT_EQ(procCalls().size(), 2u);
    EXPECT_EQ(procCalls()[0], (std::pair<HWND, UINT_PTR>{h, 9}));
    EXPECT_EQ(procCalls()[1], (std::pair<HWND, UINT_PTR>{nullptr, threadTimer}));
    EXPECT_TRUE(KillTimer(nullptr, threadTimer));
    EXPECT_NE(SetTimer(nullptr, 0, 10, nullptr), threadTimer) << "a new thread timer gets a new id";
}

TEST_F(Queues, TickCountWrapsFromTheStartSet) {
    // Starts 16 ticks before the 32-bit count overflows: 0xFFFFFFF0 + 0x20 is 0x100000010, of
    // which the low 32 bits, 0x10, remain.
    clk::setTickStart(0xFFFFFFF0u);
    EXPECT_EQ(GetTickCount(), 0xFFFFFFF0u);
    clk::advance(0x20);
    EXPECT_EQ(GetTickCount(), 0x10u);
    HWND h = makeTop();
    PostMessage(h, kA, 0, 0);
    MSG m;
    ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.time, 0x10u);
    EXPECT_EQ(GetMessageTime(), 0x10u);
    EXPECT_EQ(GetDoubleClickTime(), 500u);
}

TEST_F(Queues, MessageBoxScriptsAreUsedInOrder) {
    automation::expectMessageBox("Save", IDYES);
    automation::expectMessageBox("", IDCANCEL);
    EXPECT_EQ(MessageBox(nullptr, "Save changes?", "Brindlemar", MB_YESNOCANCEL), IDYES);
    EXPECT_EQ(MessageBox(nullptr, "anything", "caption", MB_OKCANCEL), IDCANCEL);
    // Caught by hand instead of with EXPECT_THROW, because the exception's caption, text and kit
    // are checked as well.
    try {
        MessageBox(nullptr, "Nobody expects this", "Surprise", MB_OK);
        ADD_FAILURE() << "an unscripted message box must throw";
    } catch (const automation::UnscriptedModal& e) {
        EXPECT_EQ(e.caption, "Surprise");
        EXPECT_EQ(e.text, "Nobody expects this");
        EXPECT_EQ(e.kit, "win32");
    }
    automation::expectMessageBox("Delete", IDNO);
    EXPECT_THROW(MessageBox(nullptr, "Save again?", "x", MB_YESNO), automation::UnscriptedModal)
        << "the next script does not fit: scripts are not searched ahead";
    // The box that did not fit leaves the script in place, so the next box can still use it.
    EXPECT_EQ(automation::unusedScripts().size(), 1u);
    EXPECT_EQ(MessageBox(nullptr, "Delete it?", "x", MB_YESNO), IDNO);
    EXPECT_TRUE(automation::unusedScripts().empty());
    auto& shown = automation::shownMessageBoxes();
    // Only the answered boxes are recorded: five were attempted and the two that threw are not in
    // the list, so index 2 is the Delete box.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].type, static_cast<UINT>(MB_YESNOCANCEL));
    EXPECT_EQ(shown[2].answer, IDNO);
}

TEST_F(Queues, SystemAnswersFollowTheScreenMetrics) {
    struct Case {
        int index;
        int expected;
    } cases[] = {{SM_CXSCREEN, 1280}, {SM_CYSCREEN, 1024}, {SM_CXVSCROLL, 17}, {SM_CYHSCROLL, 17}};
    for (auto& c : cases) EXPECT_EQ(GetSystemMetrics(c.index), c.expected) << c.index;
    EXPECT_EQ(GetDeviceCaps(nullptr, LOGPIXELSX), 96);
    // The metrics are changed in place through the returned reference, and the system calls below
    // pick up the new values at once.
    automation::screenMetrics().width = 800;
    automation::screenMetrics().dpiX = 120;
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
    EXPECT_EQ(GetDeviceCaps(nullptr, LOGPIXELSX), 120);
    automation::setKeyDown(VK_SHIFT, true);
    // GetKeyState sets the high bit of its signed 16-bit result while a key is down, which makes
    // the value negative.
    EXPECT_LT(GetKeyState(VK_SHIFT), 0);
    EXPECT_EQ(GetKeyState(VK_CONTROL), 0);
}

}  // namespace
