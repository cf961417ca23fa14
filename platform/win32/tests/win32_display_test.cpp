// The window system on a real X server (the test server scripts/test starts):
// what a window draws is what the server shows, and a person's pointer, keys,
// moves and close button come back as the messages injected input gives.
// Skipped without the test server.
#include "core/platform.h"
#include "testing/platform/Golden.h"
#include "testing/platform/Keysyms.h"
#include "testing/platform/OwnXServer.h"
#include "testing/platform/StandardError.h"
#include "testing/platform/TempDir.h"
#include "testing/platform/XClient.h"
#include "win32/automation.h"
#include "win32/clipboard.h"
#include "win32/controls.h"
#include "win32/controlstyles.h"
#include "win32/dialog.h"
#include "win32/display.h"
#include "win32/filedialog.h"
#include "win32/menu.h"
#include "win32/scrollbar.h"
#include "win32/tests/win32_test_util.h"
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <thread>
#include <unistd.h>
#include <xcb/xcb.h>

using namespace w32test;
using platform::automation::pumpMessages;

namespace {

// X key symbols the tests type.

class Display : public ::testing::Test {
protected:
    void SetUp() override {
        if (XClient::testDisplay().empty()) GTEST_SKIP() << "no test X server (BRIND_TEST_DISPLAY)";
        person = std::make_unique<XClient>();
        ASSERT_TRUE(person->ok());
        const char* old = std::getenv("DISPLAY");
        if (old) oldDisplay = old;
        ::setenv("DISPLAY", XClient::testDisplay().c_str(), 1);
        std::string why;
        ASSERT_TRUE(platform::display::open(&why)) << why;
        registerLogClass();
    }
    void TearDown() override {
        platform::display::close();
        if (!oldDisplay.empty())
            ::setenv("DISPLAY", oldDisplay.c_str(), 1);
        else
            ::unsetenv("DISPLAY");
    }
    static void pump() { pumpMessages(); }
    // A shown top-level window, found on the server.
    HWND showTop(const char* title, int x, int y, int w, int h, uint32_t& xwin) {
        HWND top =
            CreateWindowEx(0, "LogWnd", title, WS_OVERLAPPEDWINDOW, x, y, w, h, nullptr, nullptr, nullptr, nullptr);
        ShowWindow(top, SW_SHOW);
        xwin = person->findWindow(title, 5000, pump);
        return top;
    }
    bool waitFor(const std::function<bool()>& done) { return XClient::waitFor(done, 5000, pump); }
    // The logged messages of these kinds, in order.
    std::vector<Logged> got(std::initializer_list<UINT> kinds) {
        std::vector<Logged> r;
        for (const Logged& l : received())
            for (UINT k : kinds)
                if (l.msg == k) r.push_back(l);
        return r;
    }

    std::unique_ptr<XClient> person;
    std::string oldDisplay;
};

TEST_F(Display, TheServerShowsWhatTheWindowDrewAndItsTitle) {
    handlers()[WM_PAINT] = [](HWND h, WPARAM, LPARAM) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        RECT all{0, 0, 240, 160}, band{20, 30, 200, 70};
        HBRUSH white = CreateSolidBrush(RGB(250, 250, 250)), red = CreateSolidBrush(RGB(200, 30, 40));
        FillRect(dc, &all, white);
        FillRect(dc, &band, red);
        SetBkMode(dc, TRANSPARENT);
        TextOut(dc, 24, 90, "Stitches", 8);
        Ellipse(dc, 150, 90, 220, 150);
        DeleteObject(white);
        DeleteObject(red);
        EndPaint(h, &ps);
        return LRESULT(0);
    };
    uint32_t xwin = 0;
    HWND top = showTop("Shown", 40, 50, 240, 160, xwin);
    ASSERT_NE(xwin, 0u);
    EXPECT_EQ(platform::display::xWindowOf(top), xwin);
    EXPECT_EQ(person->findWindowOf(getpid(), "Shown", 1000), xwin) << "the window names the process that shows it";
    XClient::Rect g = person->geometry(xwin);
    EXPECT_EQ(g.width, 240);
    EXPECT_EQ(g.height, 160);
    // Every pixel the server shows is the window's own.
    int w = 0, h = 0;
    std::vector<uint32_t> shot;
    bool same = waitFor([&] {
        shot = person->screenshot(xwin, w, h);
        if (shot.size() != 240u * 160u) return false;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (shot[static_cast<size_t>(y * w + x)] != platform::automation::pixelAt(top, x, y)) return false;
        return true;
    });
    EXPECT_TRUE(same);
    EXPECT_EQ(shot[static_cast<size_t>(40 * w + 100)], 0xC81E28u) << "the red band";

    SetWindowText(top, "Renamed");
    EXPECT_EQ(person->findWindow("Renamed", 5000, pump), xwin);

    // A window of another thread that draws outside painting (as a splash
    // screen does) shows its pixels too.
    std::atomic<bool> done{false};
    std::thread owner([&] {
        WNDCLASS wc{};
        wc.lpszClassName = "OtherThread";
        wc.lpfnWndProc = [](HWND win, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
            if (m != WM_PAINT) return DefWindowProc(win, m, wp, lp);
            PAINTSTRUCT ps;
            BeginPaint(win, &ps);
            HDC dc = GetDC(win);
            RECT all{0, 0, 120, 90};
            HBRUSH blue = CreateSolidBrush(RGB(20, 60, 200));
            FillRect(dc, &all, blue);
            DeleteObject(blue);
            ReleaseDC(win, dc);
            EndPaint(win, &ps);
            return LRESULT(0);
        };
        RegisterClass(&wc);
        HWND win =
            CreateWindowEx(0, "OtherThread", "Other", WS_POPUP, 400, 300, 120, 90, nullptr, nullptr, nullptr, nullptr);
        ShowWindow(win, SW_SHOW);
        while (!done) {
            pumpMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        DestroyWindow(win);
    });
    const uint32_t otherX = person->findWindow("Other", 5000, pump);
    EXPECT_NE(otherX, 0u);
    EXPECT_TRUE(waitFor([&] {
        int ow = 0, oh = 0;
        std::vector<uint32_t> px = person->screenshot(otherX, ow, oh);
        return px.size() == 120u * 90u && px[45 * 120 + 60] == 0x143CC8u;
    }));
    done = true;
    owner.join();
    ShowWindow(top, SW_HIDE);
    EXPECT_TRUE(waitFor([&] { return !person->isShown("Renamed"); }));
}

TEST_F(Display, APingIsAnsweredOnceEverythingBeforeItIsHandledAndShown) {
    // A message asks for a new colour; the window shows it when it paints.
    static COLORREF colour = RGB(10, 20, 30);
    constexpr UINT kRecolour = WM_USER + 7;
    handlers()[WM_PAINT] = [](HWND h, WPARAM, LPARAM) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        RECT all{0, 0, 200, 120};
        HBRUSH b = CreateSolidBrush(colour);
        FillRect(dc, &all, b);
        DeleteObject(b);
        EndPaint(h, &ps);
        return LRESULT(0);
    };
    handlers()[kRecolour] = [](HWND h, WPARAM w, LPARAM) {
        colour = static_cast<COLORREF>(w);
        InvalidateRect(h, nullptr, FALSE);
        return LRESULT(0);
    };
    uint32_t xwin = 0;
    HWND top = showTop("Pinged", 80, 80, 200, 120, xwin);
    ASSERT_NE(xwin, 0u);
    // One message a step: an answer that came before the painting would be
    // seen before the new colour is shown.
    auto pumpOne = [] {
        MSG m;
        if (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
    };
    auto centre = [&] {
        int w = 0, h = 0;
        std::vector<uint32_t> shot = person->screenshot(xwin, w, h);
        return shot.size() == 200u * 120u ? shot[60 * 200 + 100] : 0u;
    };
    ASSERT_TRUE(person->caughtUp(xwin, 5000, pumpOne));
    EXPECT_EQ(centre(), 0x0A141Eu);
    for (COLORREF next : {RGB(200, 30, 40), RGB(20, 160, 60), RGB(30, 60, 220)}) {
        PostMessage(top, kRecolour, next, 0);
        ASSERT_TRUE(person->caughtUp(xwin, 5000, pumpOne));
        EXPECT_EQ(centre(), (static_cast<uint32_t>(GetRValue(next)) << 16) |
                                (static_cast<uint32_t>(GetGValue(next)) << 8) | GetBValue(next));
    }
    DestroyWindow(top);
}

TEST_F(Display, PointerInputIsWhatInjectedInputGives) {
    uint32_t xwin = 0;
    HWND top = showTop("Pointer", 60, 60, 300, 200, xwin);
    HWND child = makeChild(top, 7, 40, 30, 120, 80);
    ASSERT_NE(xwin, 0u);
    XClient::Rect g = person->geometry(xwin);
    received().clear();
    // A left click 5, 7 into the child: down with the button, up without.
    person->click(g.x + 40 + 5, g.y + 30 + 7);
    ASSERT_TRUE(waitFor([&] { return got({WM_LBUTTONUP}).size() == 1; }));
    std::vector<Logged> clicks = got({WM_LBUTTONDOWN, WM_LBUTTONUP});
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[0].hwnd, child);
    EXPECT_EQ(clicks[0].wp, MK_LBUTTON);
    EXPECT_EQ(clicks[0].lp, MAKELPARAM(5, 7));
    EXPECT_EQ(clicks[1].wp, 0u);
    EXPECT_EQ(clicks[1].lp, MAKELPARAM(5, 7));

    // A right click beside the child with Shift held: the message and the key
    // state say so.
    received().clear();
    bool shiftSeen = false;
    handlers()[WM_RBUTTONDOWN] = [&](HWND, WPARAM, LPARAM) {
        shiftSeen = GetKeyState(VK_SHIFT) < 0;
        return LRESULT(0);
    };
    person->click(g.x + 250, g.y + 150, 3, {keysym::kShift});
    ASSERT_TRUE(waitFor([&] { return got({WM_RBUTTONUP}).size() == 1; }));
    std::vector<Logged> right = got({WM_RBUTTONDOWN, WM_RBUTTONUP});
    ASSERT_EQ(right.size(), 2u);
    EXPECT_EQ(right[0].hwnd, top);
    EXPECT_EQ(right[0].wp, MK_RBUTTON | MK_SHIFT);
    EXPECT_EQ(right[0].lp, MAKELPARAM(250, 150));
    EXPECT_EQ(right[1].wp, MK_SHIFT);
    EXPECT_TRUE(shiftSeen);
}

TEST_F(Display, AClickOnAScrollBarScrollsAndNeverReachesTheClient) {
    uint32_t xwin = 0;
    HWND top = showTop("Bars", 60, 60, 300, 200, xwin);
    HWND child = makeChild(top, 7, 20, 20, 200, 150, WS_CHILD | WS_VISIBLE | WS_VSCROLL);
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 999, 100, 0, 0};
    SetScrollInfo(child, SB_VERT, &info, TRUE);
    ASSERT_NE(xwin, 0u);
    XClient::Rect g = person->geometry(xwin);
    RECT down = platform::scrollbars::partRect(child, SB_VERT, platform::scrollbars::kLineForward);
    received().clear();
    person->click(g.x + 20 + (down.left + down.right) / 2, g.y + 20 + (down.top + down.bottom) / 2);
    ASSERT_TRUE(waitFor([&] { return got({WM_VSCROLL}).size() == 2; }));
    std::vector<Logged> scrolls = got({WM_VSCROLL});
    EXPECT_EQ(scrolls[0].hwnd, child);
    EXPECT_EQ(LOWORD(scrolls[0].wp), SB_LINEDOWN);
    EXPECT_EQ(LOWORD(scrolls[1].wp), SB_ENDSCROLL);
    EXPECT_TRUE(got({WM_LBUTTONDOWN, WM_LBUTTONUP}).empty());
}

TEST_F(Display, KeysFollowTheLayoutAndUnmappedKeysAreIgnored) {
    uint32_t xwin = 0;
    HWND top = showTop("Keys", 80, 80, 200, 120, xwin);
    ASSERT_NE(xwin, 0u);
    // The window took the keyboard when it was shown.
    ASSERT_TRUE(person->waitForFocus(xwin, 5000, pump));
    ASSERT_TRUE(waitFor([&] { return GetForegroundWindow() == top && GetFocus() == top; }));
    struct Case {
        const char* what;
        uint32_t keysym;
        std::vector<uint32_t> modifiers;
        UINT down;
        WPARAM vk;
        std::string chars;
    };
    const uint8_t spare = person->mapSpareKey(keysym::kEacute);
    ASSERT_NE(spare, 0);
    const Case cases[] = {
        {"a", keysym::kA, {}, WM_KEYDOWN, 'A', "a"},
        {"Shift+a", keysym::kA, {keysym::kShift}, WM_KEYDOWN, 'A', "A"},
        {"Return", keysym::kReturn, {}, WM_KEYDOWN, VK_RETURN, "\r"},
        {"Alt+a", keysym::kA, {keysym::kAlt}, WM_SYSKEYDOWN, 'A', "a"},
        {"a key that only types a character", keysym::kEacute, {}, WM_KEYDOWN, 0xE7, "\xE9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        received().clear();
        ASSERT_TRUE(person->type(c.keysym, c.modifiers));
        const UINT up = c.down == WM_SYSKEYDOWN ? WM_SYSKEYUP : WM_KEYUP;
        ASSERT_TRUE(waitFor([&] {
            for (const Logged& l : received())
                if (l.msg == up && l.wp == c.vk) return true;
            return false;
        }));
        std::vector<Logged> downs = got({c.down});
        ASSERT_FALSE(downs.empty());
        EXPECT_EQ(downs.back().wp, c.vk);
        std::string chars;
        for (const Logged& l : got({WM_CHAR, WM_SYSCHAR})) chars += static_cast<char>(l.wp);
        EXPECT_EQ(chars, c.chars);
    }
    // A key the layout cannot map (no character, no key of ours) gives nothing.
    person->mapSpareKey(keysym::kAudioMute);
    received().clear();
    ASSERT_TRUE(person->type(keysym::kAudioMute));
    ASSERT_TRUE(person->type(keysym::kA));
    ASSERT_TRUE(waitFor([&] { return !got({WM_KEYUP}).empty(); }));
    std::vector<Logged> keys = got({WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_CHAR});
    ASSERT_EQ(keys.size(), 3u) << "only a's down, character and up";
    EXPECT_EQ(keys[0].wp, static_cast<WPARAM>('A'));
}

TEST_F(Display, AKeyTypedAheadReachesTheFocusTheKeyBeforeItMoved) {
    uint32_t xwin = 0;
    HWND top = showTop("Typed ahead", 80, 80, 300, 120, xwin);
    HWND first = makeChild(top, 1, 10, 10, 80, 20);
    HWND second = makeChild(top, 2, 100, 10, 80, 20);
    ASSERT_NE(xwin, 0u);
    ASSERT_TRUE(person->waitForFocus(xwin, 5000, pump));
    ASSERT_TRUE(waitFor([&] { return GetFocus() == top; }));
    SetFocus(first);
    // The first field hands the focus on with its first key, as a field
    // that is full does.
    handlers()[WM_KEYDOWN] = [&](HWND h, WPARAM, LPARAM) {
        if (h == first) SetFocus(second);
        return LRESULT(0);
    };
    received().clear();
    // Both keys wait in the queue before either is handled: a click typed
    // after them shows that they came.
    ASSERT_TRUE(person->type(keysym::kA));
    ASSERT_TRUE(person->type(keysym::kA));
    const XClient::Rect g = person->geometry(xwin);
    person->click(g.x + 250, g.y + 90);
    MSG m;
    ASSERT_TRUE(
        XClient::waitFor([&] { return PeekMessage(&m, nullptr, WM_LBUTTONUP, WM_LBUTTONUP, PM_NOREMOVE); }, 5000));
    pump();
    EXPECT_EQ(windowsThatGot(WM_KEYDOWN), (std::vector<HWND>{first, second}));
    EXPECT_EQ(windowsThatGot(WM_CHAR), (std::vector<HWND>{first, second}));
    EXPECT_EQ(GetFocus(), second);
}

TEST_F(Display, APressMadeWhileAnotherWindowHeldThePointerReachesTheWindowUnderItOnceThatOneLetGo) {
    uint32_t xwin = 0;
    HWND top = showTop("Pressed ahead", 80, 80, 300, 120, xwin);
    HWND first = makeChild(top, 1, 10, 10, 80, 40);
    HWND second = makeChild(top, 2, 150, 10, 80, 40);
    ASSERT_NE(xwin, 0u);
    // Each child holds the pointer from its press to its release, as a
    // button does.
    handlers()[WM_LBUTTONDOWN] = [](HWND h, WPARAM, LPARAM) {
        SetCapture(h);
        return LRESULT(0);
    };
    handlers()[WM_LBUTTONUP] = [](HWND h, WPARAM, LPARAM) {
        if (GetCapture() == h) ReleaseCapture();
        return LRESULT(0);
    };
    const XClient::Rect g = person->geometry(xwin);
    person->press(g.x + 50, g.y + 30);
    ASSERT_TRUE(waitFor([&] { return GetCapture() == first; }));
    received().clear();
    // The first child's release and a click on the second wait in the
    // queue, behind the first child's hold, before any is handled: a right
    // click after them shows that they came.
    person->release(g.x + 50, g.y + 30);
    person->click(g.x + 190, g.y + 30);
    person->click(g.x + 120, g.y + 90, 3);
    MSG m;
    ASSERT_TRUE(
        XClient::waitFor([&] { return PeekMessage(&m, nullptr, WM_RBUTTONUP, WM_RBUTTONUP, PM_NOREMOVE); }, 5000));
    pump();
    EXPECT_EQ(windowsThatGot(WM_LBUTTONUP), (std::vector<HWND>{first, second}));
    EXPECT_EQ(windowsThatGot(WM_LBUTTONDOWN), (std::vector<HWND>{second}));
    EXPECT_EQ(windowsThatGot(WM_RBUTTONDOWN), (std::vector<HWND>{top}));
    EXPECT_EQ(GetCapture(), nullptr);
    DestroyWindow(top);
}

TEST_F(Display, MovesSizesAndTheCloseButtonComeBackAsMessages) {
    uint32_t xwin = 0;
    HWND top = showTop("Frame", 100, 100, 200, 150, xwin);
    ASSERT_NE(xwin, 0u);
    handlers()[WM_CLOSE] = [](HWND, WPARAM, LPARAM) { return LRESULT(0); };
    received().clear();
    const uint32_t geometry[] = {150, 170, 320, 240};
    xcb_configure_window(person->connection(), xwin,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                         geometry);
    person->sync();
    ASSERT_TRUE(waitFor([&] { return !got({WM_SIZE}).empty() && !got({WM_MOVE}).empty(); }));
    EXPECT_EQ(got({WM_SIZE}).back().lp, MAKELPARAM(320, 240));
    EXPECT_EQ(got({WM_MOVE}).back().lp, MAKELPARAM(150, 170));
    RECT r;
    GetWindowRect(top, &r);
    EXPECT_EQ(r.left, 150);
    EXPECT_EQ(r.bottom, 170 + 240);
    // What the person did is not sent back: the server keeps that geometry.
    XClient::Rect g = person->geometry(xwin);
    EXPECT_EQ(g.width, 320);

    person->close(xwin);
    EXPECT_TRUE(waitFor([&] { return !got({WM_CLOSE}).empty(); }));
    EXPECT_TRUE(IsWindow(top)) << "the window's procedure decides";
}

// The display's news of a move comes later than the move: a person's move
// heard (not yet handled) before the program put the window elsewhere is
// older than the program's place, and the window stays where the program
// put it, on the server and in its own rectangle alike, as it does when
// the program moves it again to where it says it is.
TEST_F(Display, AMoveHeardBeforeTheProgramPutTheWindowElsewhereDoesNotTakeItBack) {
    uint32_t xwin = 0;
    HWND top = showTop("Overruled", 100, 120, 200, 150, xwin);
    ASSERT_NE(xwin, 0u);
    ASSERT_TRUE(person->caughtUp(xwin, 5000, pump));
    person->place(xwin, 150, 170);
    // The program's display hears of it and queues the news, unhandled.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    SetWindowPos(top, nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // And hears of the program's move before it handles the person's.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const auto at = [&](int x, int y) {
        return waitFor([&] {
            RECT r{};
            GetWindowRect(top, &r);
            const XClient::Rect g = person->geometry(xwin);
            return g.x == x && g.y == y && r.left == x && r.top == y;
        });
    };
    EXPECT_TRUE(at(300, 200)) << "put by the program after the person's move";
    RECT r{};
    GetWindowRect(top, &r);
    SetWindowPos(top, nullptr, r.left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_TRUE(at(300, 200)) << "put where it says it is, it stays";
    DestroyWindow(top);
}

// A modal window on the display, answered by the person on a thread of its
// own while this thread runs it.
struct Answering {
    std::thread person;
    ~Answering() {
        if (person.joinable()) person.join();
    }
};

TEST_F(Display, AMessageBoxIsAnsweredByAClickOrAKey) {
    uint32_t mainX = 0;
    HWND main = showTop("Owner", 0, 0, 400, 300, mainX);
    ASSERT_NE(mainX, 0u);
    struct Case {
        const char* caption;
        UINT type;
        uint32_t keysym;  // 0: click the button
        int button;
        int answer;
    };
    const Case cases[] = {
        {"Return takes the default", MB_YESNO, keysym::kReturn, 0, IDYES},
        {"Escape says No", MB_YESNO | MB_ICONQUESTION, keysym::kEscape, 0, IDNO},
        {"Escape cancels", MB_YESNOCANCEL, keysym::kEscape, 0, IDCANCEL},
        {"Return on the second default", MB_OKCANCEL | MB_DEFBUTTON2, keysym::kReturn, 0, IDCANCEL},
        {"A click on No", MB_YESNOCANCEL | MB_ICONWARNING, 0, IDNO, IDNO},
        // A button's first letter answers with it; OK and Cancel have none.
        {"N says No", MB_YESNOCANCEL, keysym::kN, 0, IDNO},
        {"Y says Yes off the default", MB_YESNO | MB_DEFBUTTON2, keysym::kY, 0, IDYES},
        {"R retries", MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, keysym::kR, 0, IDRETRY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        bool mainWaited = false;
        Answering a;
        a.person = std::thread([&] {
            uint32_t box = person->findWindow(c.caption, 20000);
            if (!box || !person->waitForFocus(box, 20000)) return;
            mainWaited = !IsWindowEnabled(main);
            if (c.keysym) {
                person->type(c.keysym);
                return;
            }
            HWND boxWindow = FindWindow("PlatformMessageBox", c.caption);
            RECT b{}, boxRect{};
            GetWindowRect(GetDlgItem(boxWindow, c.button), &b);
            GetWindowRect(boxWindow, &boxRect);
            XClient::Rect g = person->geometry(box);
            person->click(g.x + (b.left - boxRect.left) + 10, g.y + (b.top - boxRect.top) + 10);
        });
        EXPECT_EQ(MessageBox(main, "Go on?", c.caption, c.type), c.answer);
        a.person.join();
        EXPECT_TRUE(mainWaited) << "the owner takes no input while the box is up";
        EXPECT_TRUE(IsWindowEnabled(main));
        EXPECT_EQ(FindWindow("PlatformMessageBox", nullptr), nullptr);
    }

    // A program that ends while its box is up closes the box as Escape
    // would; the quit stays for the loop that waits for it.
    const DWORD thread = GetCurrentThreadId();
    Answering a;
    a.person = std::thread([&] {
        if (person->findWindow("Ending", 5000)) PostThreadMessage(thread, WM_QUIT, 7, 0);
    });
    EXPECT_EQ(MessageBox(main, "Go on?", "Ending", MB_YESNO), IDNO);
    a.person.join();
    MSG m{};
    bool quit = false;
    while (!quit && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
        quit = m.message == WM_QUIT;
        if (!quit) DispatchMessage(&m);
    }
    EXPECT_TRUE(quit);
    EXPECT_EQ(m.wParam, 7u);
}

const DialogItem kNameItems[] = {
    {WC_EDIT, 11, "", WS_TABSTOP | WS_VISIBLE, 4, 4, 92, 12},
    {WC_BUTTON, IDOK, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 4, 22, 44, 14},
    {WC_BUTTON, IDCANCEL, "Cancel", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 52, 22, 44, 14},
};

TEST_F(Display, AModalDialogIsWorkedWithTheKeyboardOrTheMouse) {
    uint32_t mainX = 0;
    HWND main = showTop("Dialog owner", 0, 0, 400, 300, mainX);
    ASSERT_NE(mainX, 0u);
    struct Case {
        const char* caption;
        std::vector<uint32_t> keys;  // typed into the edit, which has the focus
        int clickButton;             // 0: none
        int answer;
        std::string typed;
    };
    const Case cases[] = {
        {"Typed then Return", {keysym::kA, keysym::kA, keysym::kReturn}, 0, IDOK, "aa"},
        {"Escape", {keysym::kA, keysym::kEscape}, 0, IDCANCEL, ""},
        {"A click on Cancel", {}, IDCANCEL, IDCANCEL, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        editDialog() = EditDialog{};
        const DialogTemplate t{WS_POPUP | WS_CAPTION, c.caption, "MS Sans Serif", 8, 20, 20, 100, 40, kNameItems, 3};
        Answering a;
        a.person = std::thread([&] {
            const uint32_t dialog = person->findWindow(c.caption, 20000);
            if (!dialog || !person->waitForFocus(dialog, 20000)) return;
            for (uint32_t k : c.keys) person->type(k);
            if (!c.clickButton) return;
            HWND d = FindWindow(nullptr, c.caption);
            RECT b{}, all{};
            GetWindowRect(GetDlgItem(d, c.clickButton), &b);
            GetWindowRect(d, &all);
            XClient::Rect g = person->geometry(dialog);
            person->click(g.x + (b.left - all.left) + 5, g.y + (b.top - all.top) + 5);
        });
        EXPECT_EQ(DialogBoxIndirectParam(nullptr, &t, main, editDialogProc, 0), c.answer);
        a.person.join();
        EXPECT_EQ(editDialog().onOk, c.typed);
        EXPECT_TRUE(IsWindowEnabled(main));
    }
}

// Keys typed right behind the Return that closes a modal dialog reach the
// owner's focus once the dialog is gone: none is dropped with the dialog
// they were typed in, nor left to the window the dialog stood in front of,
// nor to the root window the server would fall back to between the dialog's
// going and the owner's focus.
TEST_F(Display, KeysTypedAsAModalDialogClosesReachTheOwnersFocus) {
    uint32_t mainX = 0;
    HWND main = showTop("Typed past a dialog", 0, 0, 400, 300, mainX);
    ASSERT_NE(mainX, 0u);
    ASSERT_TRUE(person->waitForFocus(mainX, 5000, pump));
    editDialog() = EditDialog{};
    const DialogTemplate t{
        WS_POPUP | WS_CAPTION, "Closed by Return", "MS Sans Serif", 8, 20, 20, 100, 40, kNameItems, 3};
    Answering a;
    // What the owner receives is counted from before the dialog: keys typed
    // past Return may reach it while the dialog's loop ends.
    received().clear();
    a.person = std::thread([&] {
        const uint32_t dialog = person->findWindow("Closed by Return", 20000);
        if (!dialog || !person->waitForFocus(dialog, 20000)) return;
        // No pause: the keys after Return reach the server while the dialog
        // still has the focus there.
        person->type(keysym::kReturn);
        person->type(keysym::kC, {keysym::kControl});
        person->type(keysym::kA);
    });
    EXPECT_EQ(DialogBoxIndirectParam(nullptr, &t, main, editDialogProc, 0), IDOK);
    a.person.join();
    auto ofMain = [&](UINT message) {
        std::vector<HWND> all = windowsThatGot(message), mine;
        for (HWND h : all)
            if (h == main) mine.push_back(h);
        return mine;
    };
    EXPECT_TRUE(waitFor([&] { return ofMain(WM_KEYDOWN).size() >= 3u && ofMain(WM_CHAR).size() >= 2u; }))
        << "Ctrl, C and A go down after the dialog";
    EXPECT_EQ(GetFocus(), main);
    EXPECT_EQ(ofMain(WM_KEYDOWN), (std::vector<HWND>{main, main, main}));
    EXPECT_EQ(ofMain(WM_CHAR), (std::vector<HWND>{main, main}));
}

// A window without an owner that goes while it has the keyboard hands it to
// the program's next top-level window: the server, left to itself, would send
// the focus to the root window, and keys typed then would reach no window.
TEST_F(Display, KeysTypedAsAnOwnerlessWindowClosesReachTheNextTopLevelWindow) {
    uint32_t mainX = 0;
    HWND main = showTop("Left behind", 0, 0, 400, 300, mainX);
    ASSERT_NE(mainX, 0u);
    ASSERT_TRUE(person->waitForFocus(mainX, 5000, pump));
    auto ofMain = [&](UINT message) {
        std::vector<HWND> all = windowsThatGot(message), mine;
        for (HWND h : all)
            if (h == main) mine.push_back(h);
        return mine;
    };
    // A modal dialog without an owner, closed by Return with keys typed
    // right behind it.
    {
        editDialog() = EditDialog{};
        const DialogTemplate t{
            WS_POPUP | WS_CAPTION, "Ownerless dialog", "MS Sans Serif", 8, 20, 20, 100, 40, kNameItems, 3};
        Answering a;
        received().clear();
        a.person = std::thread([&] {
            const uint32_t dialog = person->findWindow("Ownerless dialog", 20000);
            if (!dialog || !person->waitForFocus(dialog, 20000)) return;
            person->type(keysym::kReturn);
            person->type(keysym::kC, {keysym::kControl});
            person->type(keysym::kA);
        });
        EXPECT_EQ(DialogBoxIndirectParam(nullptr, &t, nullptr, editDialogProc, 0), IDOK);
        a.person.join();
        EXPECT_TRUE(waitFor([&] { return ofMain(WM_KEYDOWN).size() >= 3u && ofMain(WM_CHAR).size() >= 2u; }))
            << "Ctrl, C and A go down after the dialog";
        EXPECT_EQ(GetFocus(), main);
    }
    // A second window of the program, destroyed while it has the keyboard.
    {
        uint32_t otherX = 0;
        HWND other = showTop("Destroyed while focused", 420, 0, 200, 150, otherX);
        ASSERT_NE(otherX, 0u);
        ASSERT_TRUE(person->waitForFocus(otherX, 5000, pump));
        received().clear();
        DestroyWindow(other);
        person->type(keysym::kA);
        EXPECT_TRUE(waitFor([&] { return ofMain(WM_CHAR).size() == 1u; })) << "A reaches the window left";
        EXPECT_EQ(GetFocus(), main);
    }
}

TEST_F(Display, AnXErrorIsLoggedAndABrokenConnectionClosesTheWindows) {
    uint32_t first = 0, second = 0;
    HWND gone = showTop("Gone", 10, 10, 100, 80, first);
    HWND top = showTop("Stays", 200, 10, 100, 80, second);
    ASSERT_TRUE(first && second);
    handlers()[WM_CLOSE] = [](HWND, WPARAM, LPARAM) { return LRESULT(0); };
    // Another client destroys one window: the next request on it fails.
    {
        StandardError err;
        xcb_destroy_window(person->connection(), first);
        person->sync();
        SetWindowText(gone, "Renamed");
        EXPECT_TRUE(waitFor([&] { return err.text().find("X error 3 ") != std::string::npos; })) << err.text();
    }
    SetWindowText(top, "Still here");
    EXPECT_EQ(person->findWindow("Still here", 5000, pump), second);
    EXPECT_FALSE(platform::display::isBroken());

    // The server drops the connection: each shown window is asked to close,
    // and boxes from now on take their default answers.
    received().clear();
    StandardError err;
    xcb_kill_client(person->connection(), second);
    person->sync();
    EXPECT_TRUE(waitFor([&] { return platform::display::isBroken() && got({WM_CLOSE}).size() == 2; }));
    const bool wasStrict = platform::automation::strictModals();
    platform::automation::setStrictModals(false);
    EXPECT_EQ(MessageBox(top, "Save?", "Closing", MB_YESNO), IDYES);
    platform::automation::setStrictModals(wasStrict);
    EXPECT_NE(err.text().find("Closing: Save? [Yes]\n"), std::string::npos) << err.text();
}

// A window with a File menu (a submenu and a greyed item among its rows) and
// an Edit menu on its bar, shown at the screen's corner.
struct MenuWindow {
    HMENU bar = CreateMenu(), file = CreatePopupMenu(), recent = CreatePopupMenu(), edit = CreatePopupMenu();
    HWND top = nullptr;
    MenuWindow() {
        AppendMenu(file, MF_STRING, 101, "&New\tCtrl+N");
        AppendMenu(file, MF_STRING, 102, "&Open...");
        AppendMenu(file, MF_SEPARATOR, 0, nullptr);
        AppendMenu(recent, MF_STRING, 132, "&1 ring.dst");
        AppendMenu(file, MF_POPUP, reinterpret_cast<UINT_PTR>(recent), "Recent &Files");
        AppendMenu(file, MF_STRING | MF_GRAYED, 103, "E&xit");
        AppendMenu(edit, MF_STRING, 201, "&Undo");
        AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
        AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(edit), "&Edit");
        top = CreateWindowEx(0, "LogWnd", "Menus", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, bar, nullptr, nullptr);
    }
    ~MenuWindow() {
        if (IsWindow(top)) DestroyWindow(top);
        DestroyMenu(bar);
    }
};

// The first pop-up menu window shown now; null when none is.
HWND shownPopup() { return FindWindow("#32768", nullptr); }

uint32_t win32DisplayRgbOf(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

TEST_F(Display, TheMenuBarOpensItsPopUpsByPointerOrKeysAndTheChosenCommandReachesTheWindow) {
    MenuWindow w;
    ShowWindow(w.top, SW_SHOW);
    const uint32_t xwin = person->findWindow("Menus", 5000, pump);
    ASSERT_NE(xwin, 0u);
    // The bar takes the top of the window; the client area starts below it.
    const int barHeight = GetSystemMetrics(SM_CYMENU);
    RECT client{};
    GetClientRect(w.top, &client);
    EXPECT_EQ(client.bottom, 300 - barHeight);
    POINT origin{0, 0};
    ClientToScreen(w.top, &origin);
    EXPECT_EQ(origin.y, barHeight);
    int width = 0, height = 0;
    EXPECT_TRUE(waitFor([&] {
        std::vector<uint32_t> shot = person->screenshot(xwin, width, height);
        return shot.size() == 400u * 300u &&
               shot[static_cast<size_t>(5 * width + 300)] == win32DisplayRgbOf(GetSysColor(COLOR_MENU));
    })) << "the bar is on the screen";

    // Rows of the File pop-up: below a 2-pixel border, 19 pixels each, a
    // separator 8.
    auto clickRow = [&](int rowTop) {
        RECT p{};
        GetWindowRect(shownPopup(), &p);
        person->click(p.left + 30, p.top + rowTop + 9);
    };
    // On a loaded machine the pop-up may come late: the person waits long,
    // and one that comes after they gave up is closed, so that the menu's
    // loop never waits for a person who has gone.
    auto openFile = [&] {
        person->click(15, barHeight / 2);
        if (!XClient::waitFor([] { return shownPopup() != nullptr; }, 20000)) return false;
        return person->waitForShown(platform::display::xWindowOf(shownPopup()), 20000);
    };
    auto closeLatePopup = [&] {
        if (XClient::waitFor([] { return shownPopup() != nullptr; }, 20000)) person->type(keysym::kEscape);
    };
    struct Case {
        const char* what;
        std::function<void()> act;  // after File opened
        UINT command;               // 0: none
    };
    const Case cases[] = {
        {"a click on a row", [&] { clickRow(2 + 19); }, 102},
        {"the underlined letters, into a submenu",
         [&] {
             person->type(keysym::kF);
             person->type(keysym::k1);
         },
         132},
        {"the arrows across the bar and down, then Return",
         [&] {
             person->type(keysym::kRight);
             person->type(keysym::kDown);
             person->type(keysym::kReturn);
         },
         201},
        {"Escape", [&] { person->type(keysym::kEscape); }, 0},
        {"a greyed row does nothing",
         [&] {
             clickRow(2 + 19 * 3 + 8);
             person->type(keysym::kEscape);
         },
         0},
        {"a press outside the menu", [&] { person->click(200, 200); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        received().clear();
        std::atomic<bool> acted{false};
        Answering a;
        a.person = std::thread([&] {
            if (openFile())
                c.act();
            else
                closeLatePopup();
            acted = true;
        });
        ASSERT_TRUE(XClient::waitFor([&] { return acted && !shownPopup(); }, 60000, pump));
        a.person.join();
        pump();
        const std::vector<Logged> commands = got({WM_COMMAND});
        if (c.command) {
            ASSERT_EQ(commands.size(), 1u);
            EXPECT_EQ(LOWORD(commands[0].wp), c.command);
        } else {
            EXPECT_TRUE(commands.empty());
        }
        EXPECT_TRUE(got({WM_LBUTTONDOWN}).empty()) << "no press reached the window";
        const std::vector<Logged> inits = got({WM_INITMENUPOPUP});
        ASSERT_FALSE(inits.empty());
        EXPECT_EQ(reinterpret_cast<HMENU>(inits[0].wp), w.file);
        EXPECT_EQ(LOWORD(inits[0].lp), 0);
        const std::vector<Logged> selections = got({WM_MENUSELECT});
        ASSERT_FALSE(selections.empty());
        EXPECT_EQ(HIWORD(selections.back().wp), 0xFFFF) << "the window heard that the menu closed";
    }

    // A pop-up menu tracked by the program is worked the same way, the
    // pointer resting away from its rows.
    person->moveTo(1200, 1000);
    person->sync();
    Answering a;
    a.person = std::thread([&] {
        if (!XClient::waitFor([] { return shownPopup() != nullptr; }, 20000)) return;
        person->waitForShown(platform::display::xWindowOf(shownPopup()), 20000);
        person->type(keysym::kDown);
        person->type(keysym::kDown);
        person->type(keysym::kReturn);
    });
    EXPECT_EQ(TrackPopupMenu(w.file, TPM_RETURNCMD, 100, 100, 0, w.top, nullptr), 102);
    a.person.join();

    // A command chosen by keys while the pointer rests on the window: the
    // window hears the pointer again after the command, as after any menu
    // that closed, so that what the command started (a tool waiting for its
    // first event) is told at once.
    person->moveTo(350, 60);
    person->sync();
    ASSERT_TRUE(waitFor([&] { return !got({WM_MOUSEMOVE}).empty(); }));
    received().clear();
    a.person = std::thread([&] {
        if (!XClient::waitFor([] { return shownPopup() != nullptr; }, 20000)) return;
        person->waitForShown(platform::display::xWindowOf(shownPopup()), 20000);
        person->type(keysym::kDown);
        person->type(keysym::kReturn);
    });
    EXPECT_TRUE(TrackPopupMenu(w.file, TPM_LEFTALIGN, 100, 100, 0, w.top, nullptr));
    a.person.join();
    const auto movedAfterCommand = [&] {
        const std::vector<Logged> heard = got({WM_COMMAND, WM_MOUSEMOVE});
        auto command = std::find_if(heard.begin(), heard.end(), [](const Logged& l) { return l.msg == WM_COMMAND; });
        return command != heard.end() && LOWORD(command->wp) == 101 &&
               std::any_of(command, heard.end(), [](const Logged& l) { return l.msg == WM_MOUSEMOVE; });
    };
    EXPECT_TRUE(waitFor(movedAfterCommand)) << "New was chosen and a move followed it";
}

TEST_F(Display, TheKeyboardOpensTheMenuBarByItsLettersF10OrALoneAltAndMovesAcrossIt) {
    MenuWindow w;
    ShowWindow(w.top, SW_SHOW);
    const uint32_t xwin = person->findWindow("Menus", 5000, pump);
    ASSERT_NE(xwin, 0u);
    ASSERT_TRUE(person->waitForFocus(xwin, 5000, pump));
    // The pointer rests away from the menus, whose rows it would select.
    person->moveTo(1200, 1000);
    person->sync();
    // Where the pop-up shown now lies: File's under the bar's first title,
    // Edit's right of it; -1 while none is shown.
    auto popupLeft = [] {
        HWND p = shownPopup();
        RECT r{};
        return p && IsWindowVisible(p) && GetWindowRect(p, &r) ? static_cast<int>(r.left) : -1;
    };
    auto shownAt = [&](bool edit) {
        return XClient::waitFor(
            [&] {
                const int left = popupLeft();
                return shownPopup() && person->waitForShown(platform::display::xWindowOf(shownPopup()), 0) &&
                       (edit ? left > 10 : left == 0);
            },
            20000);
    };
    struct Case {
        const char* what;
        std::function<bool()> act;  // false when a pop-up did not show as it should
        UINT command;               // 0: none
        HMENU first;                // the pop-up opened first
    };
    const Case cases[] = {
        {"Alt and the underlined letter open that menu, its first row selected",
         [&] {
             person->type(keysym::kE, {keysym::kAlt});
             if (!shownAt(true)) return false;
             person->type(keysym::kReturn);
             return true;
         },
         201, w.edit},
        {"F10 opens the first menu, Right the next, Left goes back",
         [&] {
             person->type(keysym::kF10);
             if (!shownAt(false)) return false;
             person->type(keysym::kRight);
             if (!shownAt(true)) return false;
             person->type(keysym::kLeft);
             if (!shownAt(false)) return false;
             person->type(keysym::kEscape);
             return true;
         },
         0, w.file},
        {"a lone Alt opens the first menu and Escape closes it",
         [&] {
             person->type(keysym::kAlt);
             if (!shownAt(false)) return false;
             person->type(keysym::kEscape);
             return true;
         },
         0, w.file},
        {"Alt with a letter no title underlines opens nothing",
         [&] {
             person->type(keysym::kQ, {keysym::kAlt});
             return !XClient::waitFor([] { return shownPopup() != nullptr; }, 1000);
         },
         0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        received().clear();
        std::atomic<bool> acted{false}, asShown{false};
        Answering a;
        a.person = std::thread([&] {
            asShown = c.act();
            // A pop-up that came after the person gave up is closed.
            if (!asShown && XClient::waitFor([] { return shownPopup() != nullptr; }, 5000))
                person->type(keysym::kEscape);
            acted = true;
        });
        ASSERT_TRUE(XClient::waitFor([&] { return acted && !shownPopup(); }, 60000, pump));
        a.person.join();
        pump();
        EXPECT_TRUE(asShown);
        const std::vector<Logged> commands = got({WM_COMMAND});
        if (c.command) {
            ASSERT_EQ(commands.size(), 1u);
            EXPECT_EQ(LOWORD(commands[0].wp), c.command);
        } else {
            EXPECT_TRUE(commands.empty());
        }
        const std::vector<Logged> inits = got({WM_INITMENUPOPUP});
        if (c.first) {
            ASSERT_FALSE(inits.empty());
            EXPECT_EQ(reinterpret_cast<HMENU>(inits[0].wp), c.first);
        } else {
            EXPECT_TRUE(inits.empty());
        }
    }
}

// Under a window manager (twm on a server of the test's own) a window stands
// where the program put it, its frame around it, and knows where it stands:
// placed again where it says it is, it does not move. A pop-up menu is no
// business of the manager's: unframed, it opens where it was asked to.
TEST(DisplayUnderAWindowManager, AWindowStandsWhereItWasPutAndAPopUpMenuOpensUnframedWhereAsked) {
    if (XClient::testDisplay().empty()) GTEST_SKIP() << "no test X server (BRIND_TEST_DISPLAY)";
    OwnXServer own(true);
    if (!own.ok()) GTEST_SKIP() << "no X server with twm could be started";
    XClient person;
    ASSERT_TRUE(person.ok());
    struct OnTheServer {
        std::string before;
        explicit OnTheServer(const std::string& display) {
            if (const char* old = std::getenv("DISPLAY")) before = old;
            ::setenv("DISPLAY", display.c_str(), 1);
        }
        ~OnTheServer() {
            platform::display::close();
            if (!before.empty())
                ::setenv("DISPLAY", before.c_str(), 1);
            else
                ::unsetenv("DISPLAY");
        }
    } onTheServer(own.display());
    std::string why;
    ASSERT_TRUE(platform::display::open(&why)) << why;
    registerLogClass();
    HWND top =
        CreateWindowEx(0, "LogWnd", "Put", WS_OVERLAPPEDWINDOW, 100, 120, 200, 150, nullptr, nullptr, nullptr, nullptr);
    ShowWindow(top, SW_SHOW);
    const uint32_t xwin = person.findWindow("Put", 5000, pumpMessages);
    ASSERT_NE(xwin, 0u);
    const auto at = [&](int x, int y) {
        return XClient::waitFor(
            [&] {
                RECT r{};
                GetWindowRect(top, &r);
                const XClient::Rect g = person.geometry(xwin);
                return g.x == x && g.y == y && r.left == x && r.top == y;
            },
            5000, pumpMessages);
    };
    EXPECT_TRUE(at(100, 120)) << "shown where it was made";
    SetWindowPos(top, nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_TRUE(at(300, 200)) << "moved where it was put";
    for (int again = 0; again < 3; ++again) {
        RECT r{};
        GetWindowRect(top, &r);
        SetWindowPos(top, nullptr, r.left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        EXPECT_TRUE(at(300, 200)) << "put where it says it is, it stays";
    }

    HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, 101, "&First");
    AppendMenu(menu, MF_STRING, 102, "&Second");
    person.moveTo(700, 700);
    std::atomic<bool> unmanaged{false};
    XClient::Rect menuAt;
    Answering a;
    a.person = std::thread([&] {
        uint32_t menuWindow = 0;
        XClient::waitFor([&] { return (menuWindow = platform::display::xWindowOf(shownPopup())) != 0; }, 10000);
        if (!menuWindow || !person.waitForShown(menuWindow, 10000)) return;
        unmanaged = person.unmanaged(menuWindow);
        menuAt = person.geometry(menuWindow);
        // A press in the window, off the menu, closes it.
        person.click(480, 330);
    });
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 120, 140, 0, top, nullptr), 0);
    a.person.join();
    EXPECT_TRUE(unmanaged) << "no frame around the menu";
    EXPECT_EQ(menuAt.x, 120);
    EXPECT_EQ(menuAt.y, 140);
    DestroyMenu(menu);
    DestroyWindow(top);
}

TEST_F(Display, AnOwnerDrawnMenuItemIsMeasuredAndDrawnByTheOwnerInTheRowItGets) {
    uint32_t mainX = 0;
    HWND main = showTop("Owner drawn", 0, 0, 400, 300, mainX);
    ASSERT_NE(mainX, 0u);
    // The window has settled on top before its menu opens over it, and the
    // pointer rests away from the menu, whose rows it would select.
    ASSERT_TRUE(person->waitForFocus(mainX, 5000, pump));
    person->moveTo(700, 700);
    person->sync();
    HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, 101, "&Plain");
    AppendMenu(menu, MF_STRING | MF_OWNERDRAW, 102, "&Drawn");
    AppendMenu(menu, MF_STRING | MF_OWNERDRAW | MF_CHECKED, 103, "&Ticked");
    constexpr int kWidth = 220, kHeight = 30;
    std::vector<UINT> measured;
    std::map<UINT, UINT> states;  // every state an item was drawn in, or-ed
    std::map<UINT, RECT> rects;
    RECT popupRect{};
    std::atomic<bool> selectedDrawn{false};
    handlers()[WM_MEASUREITEM] = [&](HWND, WPARAM, LPARAM lp) -> LRESULT {
        auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
        if (m->CtlType != ODT_MENU) return FALSE;
        measured.push_back(m->itemID);
        m->itemWidth = kWidth;
        m->itemHeight = kHeight;
        return TRUE;
    };
    handlers()[WM_DRAWITEM] = [&](HWND, WPARAM, LPARAM lp) -> LRESULT {
        auto* d = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
        if (d->CtlType != ODT_MENU) return FALSE;
        states[d->itemID] |= d->itemState;
        rects[d->itemID] = d->rcItem;
        if (d->itemID == 102 && (d->itemState & ODS_SELECTED)) selectedDrawn = true;
        if (HWND shown = shownPopup()) GetWindowRect(shown, &popupRect);
        HBRUSH b = CreateSolidBrush((d->itemState & ODS_SELECTED) ? RGB(0xcc, 0, 0) : RGB(0x20, 0x4a, 0x87));
        FillRect(d->hDC, &d->rcItem, b);
        DeleteObject(b);
        return TRUE;
    };
    // What the person sees of the two drawn rows' middles.
    constexpr uint32_t kDrawn = 0x204a87;
    const int drawnMiddle = 2 + 19 + kHeight / 2, tickedMiddle = drawnMiddle + kHeight;
    std::atomic<bool> looked{false};
    Answering a;
    a.person = std::thread([&] {
        if (!XClient::waitFor([] { return shownPopup() != nullptr; }, 20000)) return;
        const uint32_t popup = platform::display::xWindowOf(shownPopup());
        person->waitForShown(popup, 20000);
        looked = XClient::waitFor(
            [&] {
                int w = 0, h = 0;
                const std::vector<uint32_t> shot = person->screenshot(popup, w, h);
                auto at = [&](int y) {
                    return y < h && 50 < w ? shot[static_cast<size_t>(y * w + 50)] & 0xFFFFFF : 0u;
                };
                return at(drawnMiddle) == kDrawn && at(tickedMiddle) == kDrawn;
            },
            20000);
        person->type(0xff54);  // Down: the plain row
        person->type(0xff54);  // Down: the first drawn one
        XClient::waitFor([&] { return selectedDrawn.load(); }, 20000);
        person->type(keysym::kReturn);
    });
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 100, 100, 0, main, nullptr), 102);
    a.person.join();
    DestroyMenu(menu);
    EXPECT_TRUE(looked) << "the owner's drawing shows in its rows";
    EXPECT_EQ(measured, (std::vector<UINT>{102, 103})) << "only the owner-drawn items are measured";
    // The rows: the plain one 19 pixels below a 2-pixel border, then the
    // two the owner measured, as wide as it asked.
    EXPECT_GE(popupRect.right - popupRect.left, kWidth + 4);
    EXPECT_EQ(popupRect.bottom - popupRect.top, 2 + 19 + 2 * kHeight + 2);
    ASSERT_EQ(rects.count(102), 1u);
    ASSERT_EQ(rects.count(103), 1u);
    EXPECT_EQ(rects[102].top, 2 + 19);
    EXPECT_EQ(rects[102].bottom - rects[102].top, kHeight);
    EXPECT_EQ(rects[103].top, 2 + 19 + kHeight);
    EXPECT_GE(rects[102].right - rects[102].left, kWidth);
    EXPECT_TRUE(states[102] & ODS_SELECTED) << "drawn again as the selection came to it";
    EXPECT_FALSE(states[102] & 0x8u) << "unchecked";
    EXPECT_TRUE(states[103] & 0x8u) << "ODS_CHECKED for the checked item";
    EXPECT_FALSE(states[103] & ODS_SELECTED);
}

TEST_F(Display, TheFileDialogTakesATypedNameAndChecksItAsTheRunAsks) {
    uint32_t mainX = 0;
    HWND main = showTop("Files", 0, 0, 600, 500, mainX);
    ASSERT_NE(mainX, 0u);
    TempDir dir;
    const std::string folder = dir.str();
    for (const char* name : {"a.dst", "b.exp"}) std::fclose(std::fopen(dir.file(name).c_str(), "w"));
    std::filesystem::create_directory(dir.path / "sub");
    const char kFilter[] = "Stitch files (*.dst)\0*.dst\0Expanded (*.exp)\0*.exp\0All files (*.*)\0*.*\0";
    struct Case {
        const char* what;
        bool open;
        DWORD filterIndex;
        // Each typed step is followed by Return ("<Esc>" is Escape alone);
        // a step that puts up or takes down a box is waited out before the
        // next one types, or a slow box would take keys meant for the dialog.
        std::vector<std::pair<std::string, bool>> typed;
        BOOL answer;
        std::string chosen;  // relative to the folder
        DWORD chosenIndex;
    };
    const Case cases[] = {
        {"a name without its extension takes the type's", true, 1, {{"a", false}}, TRUE, "a.dst", 1},
        {"a missing file is refused, then cancelled",
         true,
         1,
         {{"missing.dst", true}, {"", true}, {"<Esc>", false}},
         FALSE,
         "",
         0},
        {"a folder is gone into", true, 3, {{"sub", false}, {"../b.exp", false}}, TRUE, "b.exp", 3},
        {"saving asks before replacing", false, 2, {{"b", true}, {"", false}}, TRUE, "b.exp", 2},
        {"saving a new file", false, 2, {{"new", false}}, TRUE, "new.exp", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        char buffer[1024] = {};
        OPENFILENAME ofn{};
        ofn.hwndOwner = main;
        ofn.lpstrFilter = kFilter;
        ofn.nFilterIndex = c.filterIndex;
        ofn.lpstrFile = buffer;
        ofn.nMaxFile = sizeof buffer;
        ofn.lpstrInitialDir = folder.c_str();
        ofn.Flags = c.open ? OFN_FILEMUSTEXIST | OFN_HIDEREADONLY : OFN_OVERWRITEPROMPT;
        Answering a;
        a.person = std::thread([&] {
            for (const auto& [t, frontChanges] : c.typed) {
                // Each answer goes to the window in front: the dialog, or
                // the box it put up.
                if (!XClient::waitFor([&] { return GetForegroundWindow() && GetForegroundWindow() != main; }, 20000))
                    return;
                const uint32_t front = platform::display::xWindowOf(GetForegroundWindow());
                if (!person->waitForFocus(front, 20000)) return;
                if (t == "<Esc>") {
                    person->type(keysym::kEscape);
                } else {
                    person->typeText(t);
                    person->type(keysym::kReturn);
                }
                if (frontChanges &&
                    !XClient::waitFor([&] { return platform::display::xWindowOf(GetForegroundWindow()) != front; },
                                      30000))
                    return;
            }
        });
        const BOOL answer = c.open ? GetOpenFileName(&ofn) : GetSaveFileName(&ofn);
        a.person.join();
        EXPECT_EQ(answer, c.answer);
        if (c.answer) {
            EXPECT_EQ(std::string(buffer), dir.file(c.chosen));
            EXPECT_EQ(ofn.nFilterIndex, c.chosenIndex);
        }
        EXPECT_TRUE(IsWindowEnabled(main));
    }
}

// The folder-browse dialog is the file dialog's window with folders only:
// its caller's callback hears it open and can move it; Return chooses the
// folder it shows, Escape cancels.
// The open and save dialogs as a person first sees them, compared with
// reviewed pictures. The window exists only on the display; a script works
// it there, so the picture is the window's own render, taken as it opens.
TEST_F(Display, TheOpenAndSaveAsDialogsLookAsReviewed) {
    namespace fs = std::filesystem;
    TempDir dir;
    fs::create_directories(dir.path / "Designs" / "Archive");
    for (const char* name : {"Badge.dst", "Crest.dst", "notes.txt"}) std::ofstream(dir.path / "Designs" / name) << "x";
    // The folder shows by the name it was given, the same on every run.
    WorkingFolder here(dir.path);
    struct Case {
        bool open;
        const char* golden;
        const char* proposed;
    };
    for (const Case& c : {Case{true, "dialog-file-open", ""}, Case{false, "dialog-file-save-as", "Badge copy.dst"}}) {
        SCOPED_TRACE(c.golden);
        char buffer[512] = {};
        std::snprintf(buffer, sizeof buffer, "%s", c.proposed);
        OPENFILENAME ofn{};
        ofn.lpstrFilter = "Embroidery designs (*.dst)\0*.dst\0All files (*.*)\0*.*\0";
        ofn.lpstrFile = buffer;
        ofn.nMaxFile = sizeof buffer;
        ofn.lpstrInitialDir = "Designs";
        const std::string png = (dir.path / (std::string(c.golden) + ".png")).string();
        platform::automation::expectDialog("FileDialog", [&](platform::automation::ModalDialog& d) {
            EXPECT_TRUE(platform::automation::renderWindowToPng(d.hwnd(), png));
            d.end(IDCANCEL);
        });
        EXPECT_FALSE(c.open ? GetOpenFileName(&ofn) : GetSaveFileName(&ofn));
        EXPECT_TRUE(platform::automation::unusedDialogScripts().empty()) << "the dialog was not shown";
        EXPECT_GOLDEN(png, c.golden);
    }
}

TEST_F(Display, TheFolderDialogChoosesAFolderOnTheDisplay) {
    uint32_t mainX = 0;
    HWND main = showTop("Folders", 0, 0, 600, 500, mainX);
    ASSERT_NE(mainX, 0u);
    TempDir dir;
    std::filesystem::create_directory(dir.path / "sub");
    std::fclose(std::fopen(dir.file("file.dst").c_str(), "w"));
    struct Heard {
        std::string sub;
        std::vector<std::string> selections;
        int opened = 0;
    } heard{dir.file("sub"), {}, 0};
    BROWSEINFO info;
    info.hwndOwner = main;
    info.lpszTitle = "Pick a folder";
    info.lpszStartFolder = dir.path.c_str();
    info.lParam = reinterpret_cast<LPARAM>(&heard);
    info.lpfn = [](HWND dialog, UINT what, LPARAM data, LPARAM caller) {
        auto* h = reinterpret_cast<Heard*>(caller);
        if (what == BFFM_INITIALIZED) {
            ++h->opened;
            SendMessage(dialog, BFFM_SETSELECTION, TRUE, reinterpret_cast<LPARAM>(h->sub.c_str()));
        }
        if (what == BFFM_SELCHANGED) h->selections.push_back(reinterpret_cast<const char*>(data));
        return 0;
    };
    for (uint32_t key : {keysym::kReturn, keysym::kEscape}) {
        heard.selections.clear();
        char chosen[MAX_PATH] = {};
        Answering a;
        a.person = std::thread([&] {
            if (!XClient::waitFor([&] { return GetForegroundWindow() && GetForegroundWindow() != main; }, 20000))
                return;
            const uint32_t front = platform::display::xWindowOf(GetForegroundWindow());
            if (person->waitForFocus(front, 20000)) person->type(key);
        });
        const BOOL answer = SHBrowseForFolder(&info, chosen);
        a.person.join();
        EXPECT_EQ(answer, key == keysym::kReturn ? TRUE : FALSE);
        if (key == keysym::kReturn) {
            EXPECT_EQ(std::string(chosen), dir.file("sub"));
        }
        EXPECT_EQ(heard.selections, std::vector<std::string>{dir.file("sub")});
        EXPECT_TRUE(IsWindowEnabled(main));
    }
    EXPECT_EQ(heard.opened, 2);
}

}  // namespace

namespace {

// Whether the server shows the top-level window as its headless render has
// it: every pixel within a small tolerance, the whole window drawn.
bool showsItsHeadlessPixels(XClient& person, HWND top) {
    const uint32_t xwin = platform::display::xWindowOf(top);
    if (!xwin) return false;
    int w = 0, h = 0;
    const std::vector<uint32_t> shot = person.screenshot(xwin, w, h);
    RECT r{};
    GetWindowRect(top, &r);
    if (w != r.right - r.left || h != r.bottom - r.top || shot.size() != static_cast<size_t>(w) * h) return false;
    const int bar = GetMenu(top) ? GetSystemMetrics(SM_CYMENU) : 0;
    // Drawn in full: its texts are there, not only its face.
    if (std::none_of(shot.begin(), shot.end(), [](uint32_t p) { return (p >> 16) < 60 && ((p >> 8) & 0xFF) < 60; }))
        return false;
    auto near = [](uint32_t a, uint32_t b) {
        for (int s = 0; s < 24; s += 8)
            if (std::abs(int((a >> s) & 0xFF) - int((b >> s) & 0xFF)) > 8) return false;
        return true;
    };
    for (int y = bar; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (!near(shot[static_cast<size_t>(y * w + x)], platform::automation::pixelAt(top, x, y - bar)))
                return false;
    return true;
}

}  // namespace

// A control of every kind, in the states a dialog shows them in.
const DialogItem kEveryKind[] = {
    {WC_STATIC, 10, "&Horizontal spacing:", SS_LEFT | WS_VISIBLE, 4, 4, 80, 8},
    {WC_EDIT, 11, "12", WS_BORDER | WS_TABSTOP | WS_VISIBLE, 88, 4, 40, 12},
    {UPDOWN_CLASS, 12, "", UDS_AUTOBUDDY | UDS_ALIGNRIGHT | UDS_SETBUDDYINT | WS_VISIBLE, 0, 0, 10, 10},
    {WC_BUTTON, 13, "Options", BS_GROUPBOX | WS_VISIBLE, 4, 20, 120, 50},
    {WC_BUTTON, 14, "&Lines", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP | WS_VISIBLE, 10, 32, 50, 10},
    {WC_BUTTON, 15, "&Dots", BS_AUTORADIOBUTTON | WS_VISIBLE, 10, 44, 50, 10},
    {WC_BUTTON, 16, "S&nap", BS_AUTO3STATE | WS_TABSTOP | WS_VISIBLE, 64, 32, 50, 10},
    {WC_BUTTON, 17, "Off", BS_AUTOCHECKBOX | WS_DISABLED | WS_VISIBLE, 64, 44, 50, 10},
    {WC_COMBOBOX, 18, "", CBS_DROPDOWNLIST | WS_TABSTOP | WS_VISIBLE, 130, 4, 60, 60},
    {WC_LISTBOX, 19, "", WS_BORDER | WS_VISIBLE, 130, 24, 60, 40},
    {WC_BUTTON, IDOK, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 96, 80, 44, 14},
    {WC_BUTTON, IDCANCEL, "Cancel", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 146, 80, 44, 14},
};

TEST_F(Display, DialogsBoxesAndPopUpsShowInFullAsSoonAsTheyAreShown) {
    uint32_t mainX = 0;
    HWND main = showTop("Painted owner", 0, 0, 700, 500, mainX);
    ASSERT_NE(mainX, 0u);
    const DWORD ownerThread = GetCurrentThreadId();
    // Each window is looked at as soon as it shows, without a pointer move
    // or a key, then closed with Escape.
    // 'before', when given, is what the person does after looking. A window
    // that never shows or never takes the keys fails the step and ends the
    // owner's modal run, so a fault shows as a failure and not as a hang.
    // The person types only once the keys go where they see them go: into
    // the window, or for a pop-up menu (which never takes the keyboard) into
    // its owner; a key typed while the keyboard is still on its way to them
    // would reach no window.
    auto lookThenEscape = [&](const std::function<HWND()>& shown, bool& full,
                              const std::function<void(HWND)>& before = {}, bool takesKeys = true) {
        HWND front = nullptr;
        auto giveUp = [&](const char* what) {
            ADD_FAILURE() << what;
            PostThreadMessage(ownerThread, WM_QUIT, 0, 0);
        };
        if (!XClient::waitFor([&] { return (front = shown()) != nullptr; }, 20000)) return giveUp("no window showed");
        if (!person->waitForShown(platform::display::xWindowOf(front), 20000))
            return giveUp("the window was never mapped");
        full = XClient::waitFor([&] { return showsItsHeadlessPixels(*person, front); }, 20000);
        if (!person->waitForFocus(platform::display::xWindowOf(takesKeys ? front : main), 20000))
            return giveUp("the keys never went to the window");
        if (before) before(front);
        person->type(keysym::kEscape);
        if (!XClient::waitFor([&] { return !IsWindow(front) || !IsWindowVisible(front); }, 5000))
            giveUp("Escape left the window up");
    };
    // The quit message a failed step posted ends only that step's run.
    auto dropQuit = [] {
        MSG m;
        while (PeekMessage(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    };
    // The window this step shows is the one the owner's modal made: a window
    // left by an earlier test of the process may still be in front.
    auto foreground = [main] {
        HWND f = GetForegroundWindow();
        return f && f != main && GetWindow(f, GW_OWNER) == main && platform::display::xWindowOf(f) ? f : nullptr;
    };
    {
        bool full = false, snapped = false;
        Answering a;
        // Alt with the letter "S&nap" marks ticks that check box.
        a.person = std::thread([&] {
            lookThenEscape(foreground, full, [&](HWND dialog) {
                person->type(0x6e /* n */, {keysym::kAlt});
                snapped = XClient::waitFor(
                    [&] { return SendMessage(GetDlgItem(dialog, 16), BM_GETCHECK, 0, 0) == BST_CHECKED; }, 5000);
            });
        });
        const DialogTemplate t{WS_POPUP | WS_CAPTION,
                               "Painted dialog",
                               "MS Sans Serif",
                               8,
                               20,
                               20,
                               200,
                               100,
                               kEveryKind,
                               static_cast<int>(std::size(kEveryKind))};
        EXPECT_EQ(DialogBoxIndirectParam(nullptr, &t, main, editDialogProc, 0), IDCANCEL);
        a.person.join();
        dropQuit();
        EXPECT_TRUE(full) << "the dialog";
        EXPECT_TRUE(snapped) << "Alt+N";
    }
    {
        bool full = false;
        Answering a;
        a.person = std::thread([&] { lookThenEscape(foreground, full); });
        EXPECT_EQ(MessageBox(main, "Go on?", "Painted box", MB_YESNO | MB_ICONQUESTION), IDNO);
        a.person.join();
        dropQuit();
        EXPECT_TRUE(full) << "the message box";
    }
    {
        TempDir dir;
        char buffer[512] = {};
        OPENFILENAME ofn{};
        ofn.hwndOwner = main;
        ofn.lpstrFilter = "All files (*.*)\0*.*\0";
        ofn.lpstrFile = buffer;
        ofn.nMaxFile = sizeof buffer;
        const std::string folder = dir.str();
        ofn.lpstrInitialDir = folder.c_str();
        bool full = false;
        Answering a;
        a.person = std::thread([&] { lookThenEscape(foreground, full); });
        EXPECT_FALSE(GetOpenFileName(&ofn));
        a.person.join();
        dropQuit();
        EXPECT_TRUE(full) << "the open dialog";
    }
    {
        MenuWindow w;
        bool full = false;
        // The pointer rests away from the menu: resting on a row selects it,
        // and on Recent Files opens its submenu, which Escape alone closes.
        person->moveTo(1200, 1000);
        person->sync();
        Answering a;
        a.person = std::thread([&] { lookThenEscape(shownPopup, full, {}, false); });
        EXPECT_EQ(TrackPopupMenu(w.file, TPM_RETURNCMD, 100, 100, 0, main, nullptr), 0);
        a.person.join();
        dropQuit();
        EXPECT_TRUE(full) << "the pop-up menu";
    }
}

namespace {

std::string textOf(HWND h) {
    char buf[256] = {};
    GetWindowText(h, buf, sizeof buf);
    return buf;
}

// Another program on the desktop, on its own connection: it reads the
// clipboard's text as a desktop program does, or holds the clipboard and
// hands out its own text (none when `text` is empty) while it is asked.
class DesktopProgram {
public:
    DesktopProgram() : c_(xcb_connect(XClient::testDisplay().c_str(), nullptr)) {
        const xcb_setup_t* setup = xcb_get_setup(c_);
        xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
        window_ = xcb_generate_id(c_);
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        clipboard_ = intern("CLIPBOARD");
        utf8_ = intern("UTF8_STRING");
        property_ = intern("DESKTOP_PROGRAM_PASTE");
    }
    ~DesktopProgram() {
        stopServing();
        xcb_disconnect(c_);
    }
    DesktopProgram(const DesktopProgram&) = delete;
    DesktopProgram& operator=(const DesktopProgram&) = delete;

    // The clipboard's text as UTF-8; "(none)" when its owner gives none. It
    // stops handing out its own.
    std::string paste() {
        stopServing();
        xcb_convert_selection(c_, window_, clipboard_, utf8_, property_, XCB_CURRENT_TIME);
        xcb_flush(c_);
        xcb_atom_t got = XCB_ATOM_NONE;
        bool answered = false;
        XClient::waitFor(
            [&] {
                while (xcb_generic_event_t* ev = xcb_poll_for_event(c_)) {
                    if ((ev->response_type & 0x7F) == XCB_SELECTION_NOTIFY) {
                        answered = true;
                        got = reinterpret_cast<xcb_selection_notify_event_t*>(ev)->property;
                    }
                    free(ev);
                }
                return answered;
            },
            3000);
        if (got == XCB_ATOM_NONE) return "(none)";
        xcb_get_property_reply_t* r = xcb_get_property_reply(
            c_, xcb_get_property(c_, 1, window_, property_, XCB_GET_PROPERTY_TYPE_ANY, 0, 4096), nullptr);
        std::string text(static_cast<const char*>(xcb_get_property_value(r)),
                         static_cast<size_t>(xcb_get_property_value_length(r)));
        free(r);
        return text;
    }
    // Takes the clipboard and answers every ask with the text until stopped.
    void copy(const std::string& text) {
        stopServing();
        xcb_set_selection_owner(c_, window_, clipboard_, XCB_CURRENT_TIME);
        free(xcb_get_selection_owner_reply(c_, xcb_get_selection_owner(c_, clipboard_), nullptr));
        serving_ = true;
        server_ = std::thread([this, text] {
            while (serving_) {
                xcb_generic_event_t* ev = xcb_poll_for_event(c_);
                if (!ev) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                    continue;
                }
                if ((ev->response_type & 0x7F) == XCB_SELECTION_REQUEST) {
                    auto* e = reinterpret_cast<xcb_selection_request_event_t*>(ev);
                    xcb_selection_notify_event_t answer{};
                    answer.response_type = XCB_SELECTION_NOTIFY;
                    answer.time = e->time;
                    answer.requestor = e->requestor;
                    answer.selection = e->selection;
                    answer.target = e->target;
                    answer.property = XCB_ATOM_NONE;
                    if (!text.empty() && e->target == utf8_) {
                        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, e->requestor, e->property, utf8_, 8,
                                            static_cast<uint32_t>(text.size()), text.data());
                        answer.property = e->property;
                    }
                    ++asked;
                    xcb_send_event(c_, 0, e->requestor, XCB_EVENT_MASK_NO_EVENT,
                                   reinterpret_cast<const char*>(&answer));
                    xcb_flush(c_);
                }
                free(ev);
            }
        });
    }
    // Takes the clipboard and never answers an ask, as a program that hangs.
    void holdWithoutAnswering() {
        stopServing();
        xcb_set_selection_owner(c_, window_, clipboard_, XCB_CURRENT_TIME);
        free(xcb_get_selection_owner_reply(c_, xcb_get_selection_owner(c_, clipboard_), nullptr));
    }
    std::atomic<int> asked{0};

private:
    xcb_atom_t intern(const char* name) {
        xcb_intern_atom_reply_t* r =
            xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
        free(r);
        return a;
    }
    void stopServing() {
        serving_ = false;
        if (server_.joinable()) server_.join();
    }
    xcb_connection_t* c_;
    xcb_window_t window_ = 0;
    xcb_atom_t clipboard_ = 0, utf8_ = 0, property_ = 0;
    std::atomic<bool> serving_{false};
    std::thread server_;
};

}  // namespace

TEST_F(Display, AnEditsTextReachesOtherProgramsThroughTheDesktopClipboardAndTheirsReachesIt) {
    uint32_t xwin = 0;
    HWND top = showTop("Clipboard owner", 0, 0, 300, 120, xwin);
    ASSERT_NE(xwin, 0u);
    HWND edit = CreateWindowEx(0, WC_EDIT, "Z\xFCrich 12.5 mm", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 200, 22, top,
                               nullptr, nullptr, nullptr);
    DesktopProgram other;

    // The suite's copy: the other program reads it in UTF-8.
    SendMessage(edit, EM_SETSEL, 0, 6);
    SendMessage(edit, WM_COPY, 0, 0);
    EXPECT_EQ(other.paste(), "Z\xC3\xBCrich");

    // The other program's copy: the edit pastes it in its own characters, up
    // to the line's end; the program's store is not asked.
    other.copy(
        "Gr\xC3\xBC\xC3\x9F"
        "e\nsecond line");
    SendMessage(edit, EM_SETSEL, 0, -1);
    SendMessage(edit, WM_PASTE, 0, 0);
    EXPECT_EQ(textOf(edit),
              "Gr\xFC\xDF"
              "e");
    EXPECT_GE(other.asked.load(), 1);

    // An owner with no text: nothing to paste, and the format is not offered.
    other.copy("");
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    SendMessage(edit, WM_PASTE, 0, 0);
    EXPECT_EQ(textOf(edit),
              "Gr\xFC\xDF"
              "e");

    // Copying again takes the desktop clipboard back.
    SendMessage(edit, EM_SETSEL, 0, 2);
    SendMessage(edit, WM_CUT, 0, 0);
    EXPECT_EQ(other.paste(), "Gr");
    EXPECT_EQ(textOf(edit),
              "\xFC\xDF"
              "e");
}

TEST_F(Display, AClipboardOwnerThatNeverAnswersIsGivenUpAndTheFieldKeepsItsText) {
    uint32_t xwin = 0;
    HWND top = showTop("Silent owner", 0, 0, 300, 120, xwin);
    ASSERT_NE(xwin, 0u);
    HWND edit = CreateWindowEx(0, WC_EDIT, "kept", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 200, 22, top, nullptr,
                               nullptr, nullptr);
    platform::display::setSelectionAnswerTime(300);
    DesktopProgram other;
    other.holdWithoutAnswering();
    SendMessage(edit, EM_SETSEL, 0, -1);
    const auto before = std::chrono::steady_clock::now();
    SendMessage(edit, WM_PASTE, 0, 0);
    const auto waited = std::chrono::steady_clock::now() - before;
    EXPECT_EQ(textOf(edit), "kept");
    EXPECT_GE(waited, std::chrono::milliseconds(300)) << "it waited for the answer";
    EXPECT_LT(waited, std::chrono::milliseconds(2000)) << "and then gave up";
}

namespace {

// Makes xclip hold the primary selection with the bytes, until one paste.
// xclip goes on in the background and takes the selection a moment later:
// this waits until it answers with the bytes (one of its two answers), so
// the paste that follows finds them.
bool xclipIn(const std::string& bytes) {
    const std::string command =
        "DISPLAY=" + XClient::testDisplay() + " xclip -i -selection primary -loops 2 >/dev/null 2>&1";
    FILE* p = popen(command.c_str(), "w");
    if (!p) return false;
    fwrite(bytes.data(), 1, bytes.size(), p);
    if (pclose(p) != 0) return false;
    return XClient::waitFor([&] { return XClient::xclipOut("primary") == bytes; }, 5000);
}

}  // namespace

TEST_F(Display, APersonSelectsInAnEditWithThePointerAndKeysAndOtherProgramsGetTheSelections) {
    if (std::system("command -v xclip >/dev/null 2>&1") != 0) GTEST_SKIP() << "xclip is not installed";
    uint32_t xwin = 0;
    HWND top = showTop("Selections", 60, 60, 320, 120, xwin);
    ASSERT_NE(xwin, 0u);
    HWND edit = CreateWindowEx(0, WC_EDIT, "Hello brave world", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 280, 24, top,
                               nullptr, nullptr, nullptr);
    ASSERT_TRUE(person->waitForFocus(xwin, 5000, pump));
    const XClient::Rect g = person->geometry(xwin);
    // The screen x of the boundary before character i, as the edit lays out
    // its text: inside its border and a pixel more.
    auto xAt = [&](int i) {
        const std::string t = textOf(edit);
        HDC dc = GetDC(nullptr);
        HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        RECT r{0, 0, 0, 0};
        DrawText(dc, t.c_str(), i, &r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        SelectObject(dc, old);
        ReleaseDC(nullptr, dc);
        return g.x + 10 + 3 + static_cast<int>(r.right - r.left);
    };
    const int y = g.y + 10 + 12;
    auto selected = [&] {
        DWORD a = 0, b = 0;
        SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
        return std::make_pair(static_cast<int>(a), static_cast<int>(b));
    };

    // A click at the fourth character, then typing: it goes in there.
    person->click(xAt(4), y);
    person->typeText("X");
    ASSERT_TRUE(waitFor([&] { return textOf(edit) == "HellXo brave world"; })) << textOf(edit);

    // A double click selects the word: offered as the primary selection (the
    // offer reaches the desktop a moment after the selection is made).
    person->click(xAt(9), y);
    person->click(xAt(9), y);
    ASSERT_TRUE(waitFor([&] { return selected() == std::make_pair(7, 12); }));
    EXPECT_TRUE(waitFor([&] { return XClient::xclipOut("primary") == "brave"; })) << XClient::xclipOut("primary");
    // Copied, it is the clipboard's text, exactly.
    person->type(keysym::kC, {keysym::kControl});
    ASSERT_TRUE(waitFor([&] { return platform::clipboard::contents(CF_TEXT).rfind("brave", 0) == 0; }));
    EXPECT_TRUE(waitFor([&] { return XClient::xclipOut("clipboard") == "brave"; })) << XClient::xclipOut("clipboard");

    // Shift+End selects to the end.
    person->click(xAt(13), y);
    person->type(keysym::kEnd, {keysym::kShift});
    ASSERT_TRUE(waitFor([&] { return selected() == std::make_pair(13, 18); }));
    EXPECT_TRUE(waitFor([&] { return XClient::xclipOut("primary") == "world"; })) << XClient::xclipOut("primary");

    // A drag selects what it passed.
    person->press(xAt(1), y);
    person->release(xAt(5), y);
    ASSERT_TRUE(waitFor([&] { return selected() == std::make_pair(1, 5); }));
    EXPECT_TRUE(waitFor([&] { return XClient::xclipOut("primary") == "ellX"; })) << XClient::xclipOut("primary");

    // Another program's primary selection, pasted by a middle click where it
    // points: in the edit's characters, its control characters dropped.
    ASSERT_TRUE(
        xclipIn("Gr\xC3\xBC\xC3\x9F\x01"
                "e "));
    person->click(xAt(0), y, 2);
    ASSERT_TRUE(waitFor([&] {
        return textOf(edit) ==
               "Gr\xFC\xDF"
               "e HellXo brave world";
    })) << textOf(edit);
}

namespace {
// What another program (xclip) reads from the desktop clipboard under the
// target, through a file (data may hold NUL bytes).
std::string desktopPaste(const std::string& target, const std::filesystem::path& file) {
    std::filesystem::remove(file);
    const std::string command = "DISPLAY=" + XClient::testDisplay() + " timeout 10 xclip -o -selection clipboard -t '" +
                                target + "' > '" + file.string() + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0) return "(none)";
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
}  // namespace

namespace {
// Text of about `bytes` bytes in numbered CR LF lines, the clipboard's way.
std::string numberedLines(size_t bytes) {
    std::string text;
    text.reserve(bytes + 64);
    for (int i = 0; text.size() < bytes; ++i) text += "line " + std::to_string(i) + " of a long text\r\n";
    return text;
}
std::string withoutCr(const std::string& crlf) {
    std::string r;
    r.reserve(crlf.size());
    for (char ch : crlf)
        if (ch != '\r') r += ch;
    return r;
}
}  // namespace

// Text larger than one request to the display server holds goes to another
// program in pieces (INCR), and text another program hands over in pieces
// is taken whole.
TEST_F(Display, LargeTextCrossesTheDesktopClipboardInPiecesBothWays) {
    if (std::system("command -v xclip >/dev/null 2>&1") != 0) GTEST_SKIP() << "xclip is not installed";
    uint32_t xwin = 0;
    HWND top = showTop("Large text", 0, 0, 300, 120, xwin);
    ASSERT_NE(xwin, 0u);
    TempDir dir;
    // Over the largest single property handed out (a quarter MiB).
    const std::string ours = numberedLines(3u << 20);
    ASSERT_TRUE(OpenClipboard(top));
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_TRUE(platform::clipboard::setData(CF_TEXT, ours.data(), ours.size()));
    CloseClipboard();
    const std::string read = desktopPaste("UTF8_STRING", dir.path / "ours");
    EXPECT_EQ(read.size(), withoutCr(ours).size());
    EXPECT_TRUE(read == withoutCr(ours)) << "another program reads the whole text";

    // A few MiB that xclip hands over in pieces.
    const std::string theirs = withoutCr(numberedLines(3u << 20));
    { std::ofstream(dir.path / "theirs", std::ios::binary) << theirs; }
    std::system(("DISPLAY=" + XClient::testDisplay() + " timeout 30 xclip -quiet -selection clipboard -i '" +
                 (dir.path / "theirs").string() + "' >/dev/null 2>&1 &")
                    .c_str());
    ASSERT_TRUE(XClient::waitFor([&] { return XClient::xclipOut("clipboard").size() == theirs.size(); }, 10000));
    std::string got;
    ASSERT_TRUE(OpenClipboard(top));
    EXPECT_TRUE(platform::clipboard::getData(CF_TEXT, got));
    CloseClipboard();
    EXPECT_EQ(got.size(), numberedLines(3u << 20).size());
    EXPECT_TRUE(got == numberedLines(3u << 20)) << "the paste takes the whole text";
}

// A format offered to be made later is listed to other programs before it
// is made, and made when one of them asks for it.
TEST_F(Display, AFormatOfferedLaterIsMadeWhenAnotherProgramAsks) {
    uint32_t xwin = 0;
    HWND top = showTop("Later owner", 0, 0, 300, 120, xwin);
    ASSERT_NE(xwin, 0u);
    TempDir dir;
    const UINT png = RegisterClipboardFormatA("image/png");
    const std::string picture("\x89PNG\r\n\x1a\n\0\0 later", 16);
    std::atomic<int> made{0};
    ASSERT_TRUE(OpenClipboard(top));
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_TRUE(platform::clipboard::setDataLater(png, [&] {
        ++made;
        return picture;
    }));
    CloseClipboard();
    const std::string targets = desktopPaste("TARGETS", dir.path / "targets");
    EXPECT_NE(targets.find("image/png"), std::string::npos) << targets;
    EXPECT_EQ(made, 0);
    EXPECT_EQ(desktopPaste("image/png", dir.path / "png"), picture);
    EXPECT_EQ(desktopPaste("image/png", dir.path / "again"), picture);
    EXPECT_EQ(made, 1);
}

// Every registered format reaches the desktop under its registered name; once
// another program holds the desktop clipboard, only what it offers is there:
// the program's own formats from before (the metafile too) are stale. The
// metafile goes as "image/x-emf".
TEST_F(Display, RegisteredFormatsReachOtherProgramsAndAnotherProgramsCopyMakesTheOwnStale) {
    uint32_t xwin = 0;
    HWND top = showTop("Format owner", 0, 0, 300, 120, xwin);
    ASSERT_NE(xwin, 0u);
    TempDir dir;
    const UINT png = RegisterClipboardFormatA("image/png"), own = RegisterClipboardFormatA("OWNRECORD");
    const std::string picture("\x89PNG\r\n\x1a\n\0\0 bytes", 16), record("record\0with nul", 15);
    ASSERT_TRUE(OpenClipboard(top));
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_TRUE(platform::clipboard::setData(png, picture.data(), picture.size()));
    ASSERT_TRUE(platform::clipboard::setData(own, record.data(), record.size()));
    ASSERT_TRUE(platform::clipboard::setData(CF_ENHMETAFILE, "EMF", 3));
    CloseClipboard();
    const std::string targets = desktopPaste("TARGETS", dir.path / "targets");
    EXPECT_NE(targets.find("image/png"), std::string::npos) << targets;
    EXPECT_NE(targets.find("ownrecord"), std::string::npos) << targets;
    EXPECT_EQ(desktopPaste("image/png", dir.path / "png"), picture);
    EXPECT_EQ(desktopPaste("ownrecord", dir.path / "own"), record);
    EXPECT_EQ(desktopPaste("image/x-emf", dir.path / "emf"), "EMF");
    EXPECT_TRUE(IsClipboardFormatAvailable(own)) << "held here: the store's own data";
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_ENHMETAFILE));

    // Another program copies text: it alone is there.
    std::system(("printf 'their words' | DISPLAY=" + XClient::testDisplay() +
                 " timeout 20 xclip -quiet -selection clipboard >/dev/null 2>&1 &")
                    .c_str());
    ASSERT_TRUE(XClient::waitFor([&] { return IsClipboardFormatAvailable(CF_TEXT) == TRUE; }, 5000));
    std::string got;
    ASSERT_TRUE(OpenClipboard(top));
    EXPECT_TRUE(platform::clipboard::getData(CF_TEXT, got));
    EXPECT_EQ(got, "their words");
    for (UINT format : {png, own, static_cast<UINT>(CF_ENHMETAFILE)}) {
        SCOPED_TRACE(format);
        EXPECT_FALSE(IsClipboardFormatAvailable(format));
        EXPECT_FALSE(platform::clipboard::getData(format, got));
        EXPECT_EQ(got, "");
    }
    // A copy here takes the desktop clipboard back.
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_TRUE(platform::clipboard::setData(own, record.data(), record.size()));
    CloseClipboard();
    EXPECT_TRUE(IsClipboardFormatAvailable(own));
    EXPECT_EQ(desktopPaste("ownrecord", dir.path / "own"), record);
}
