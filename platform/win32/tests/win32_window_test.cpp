// The headless window manager: creation, destruction and lookup.
#include "core/platform.h"
#include "win32/automation.h"
#include "win32_test_util.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <set>

using namespace w32test;

namespace {

// Checks the window manager through its public calls and through the messages a logging window
// class receives. The fixture registers that class; tests then create windows, often clear the
// log, act, and read back which window got which message and in what order. They cover creation
// and its failures, the order of destruction, lookup by class, title, id and point, coordinates,
// visibility, repainting and the window menu. Several depend on clearing the log first, because
// creating a window already logs messages of its own.
class Windows : public ::testing::Test {
protected:
    void SetUp() override { registerLogClass(); }
};

// Finds the first place in the log where the window got the message. SIZE_MAX stands for not found
// and is greater than any real index, so a missing entry on the right of a less-than check would
// pass unless it is ruled out first.
size_t indexOf(const std::vector<Logged>& log, HWND h, UINT msg) {
    for (size_t i = 0; i < log.size(); ++i)
        if (log[i].hwnd == h && log[i].msg == msg) return i;
    return SIZE_MAX;
}

TEST_F(Windows, CreationSendsNcCreateCreateThenSize) {
    HWND h = makeTop("t", WS_OVERLAPPEDWINDOW, 120, 80);
    ASSERT_TRUE(h);
    auto msgs = messagesOf(h);
    ASSERT_GE(msgs.size(), 3u);
    EXPECT_EQ(msgs[0], static_cast<UINT>(WM_NCCREATE));
    EXPECT_EQ(msgs[1], static_cast<UINT>(WM_CREATE));
    EXPECT_EQ(msgs[2], static_cast<UINT>(WM_SIZE));
    // The size travels as width in the low word and height in the high word. It equals the size
    // asked for, so the frame takes no room from the client area here.
    EXPECT_EQ(received()[indexOf(received(), h, WM_SIZE)].lp, MAKELPARAM(120, 80));
    EXPECT_FALSE(IsWindowVisible(h)) << "no WS_VISIBLE, not shown";
    char cls[32];
    // The length returned leaves out the terminator: "LogWnd" has six characters.
    EXPECT_EQ(GetClassName(h, cls, sizeof cls), 6);
    EXPECT_STREQ(cls, "LogWnd");
    char title[4];
    EXPECT_EQ(GetWindowText(h, title, sizeof title), 1);
    EXPECT_STREQ(title, "t");
}

TEST_F(Windows, DestroyTellsTheParentFirstAndFreesChildrenBeforeIt) {
    HWND p = makeTop();
    HWND c1 = makeChild(p, 1);
    HWND c2 = makeChild(p, 2);
    HWND g = makeChild(c1, 3);
    // A popup's parent argument makes it an owned window rather than a child, yet it has to go
    // down together with its owner.
    HWND owned = CreateWindowEx(0, "LogWnd", "owned", WS_POPUP, 0, 0, 5, 5, p, nullptr, nullptr, nullptr);
    // Drops the messages from creation, so the log holds only what the destruction sends.
    received().clear();
    ASSERT_TRUE(DestroyWindow(p));
    auto& log = received();
    // WM_DESTROY: every window once, each after its parent's.
    struct Rel {
        // WM_DESTROY runs from the top down: the parent hears it while its children still exist,
        // then each child before its own children.
        HWND before, after;
    } destroyOrder[] = {{p, c1}, {p, c2}, {c1, g}, {p, owned}};
    for (auto& r : destroyOrder) {
        size_t a = indexOf(log, r.before, WM_DESTROY), b = indexOf(log, r.after, WM_DESTROY);
        ASSERT_NE(a, SIZE_MAX);
        ASSERT_NE(b, SIZE_MAX);
        EXPECT_LT(a, b);
    }
    // WM_NCDESTROY: children gone before their parent finishes.
    Rel ncOrder[] = {{c1, p}, {c2, p}, {g, c1}, {owned, p}};
    for (auto& r : ncOrder) EXPECT_LT(indexOf(log, r.before, WM_NCDESTROY), indexOf(log, r.after, WM_NCDESTROY));
    // Being reached both as a descendant and as an owned window must not lead to a second
    // WM_DESTROY, so each handle has to occur exactly once.
    auto destroyed = windowsThatGot(WM_DESTROY);
    for (HWND h : {p, c1, c2, g, owned}) {
        EXPECT_FALSE(IsWindow(h));
        EXPECT_EQ(std::count(destroyed.begin(), destroyed.end(), h), 1);
    }
    EXPECT_FALSE(DestroyWindow(p)) << "a second destroy finds nothing";
}

TEST_F(Windows, DestroyingAChildLeavesItsSiblings) {
    HWND p = makeTop();
    HWND c1 = makeChild(p, 1);
    HWND c2 = makeChild(p, 2);
    DestroyWindow(c1);
    EXPECT_FALSE(IsWindow(c1));
    EXPECT_TRUE(IsWindow(c2));
    // With the first child gone, the sibling takes its place as the first one GW_CHILD finds.
    EXPECT_EQ(GetWindow(p, GW_CHILD), c2);
    EXPECT_EQ(GetDlgItem(p, 1), nullptr);
}

TEST_F(Windows, HandlesAreNeverReused) {
    std::set<HWND> seen;
    for (int i = 0; i < 200; ++i) {
        HWND h = makeTop();
        ASSERT_TRUE(seen.insert(h).second) << "handle reused after " << i;
        // Every second window is destroyed, so new handles are compared both with those of living
        // windows and with those already given up.
        if (i % 2) DestroyWindow(h);
    }
    platform::resetForTests();
    // The window made next is of the log class, so the class is registered once more after the
    // reset.
    registerLogClass();
    HWND h = makeTop();
    EXPECT_FALSE(seen.count(h)) << "not even across a reset";
    EXPECT_FALSE(IsWindow(*seen.begin())) << "the reset destroyed every window";
}

TEST_F(Windows, CreationFailures) {
    // Answering -1 to WM_CREATE refuses the window, and the creating call then returns null.
    handlers()[WM_CREATE] = [](HWND, WPARAM, LPARAM) -> LRESULT { return -1; };
    HWND refused = makeTop();
    EXPECT_EQ(refused, nullptr);
    ASSERT_FALSE(received().empty());
    // The caller never receives the refused window's handle, so it is taken from the first message
    // the window was sent.
    HWND attempted = received().front().hwnd;
    EXPECT_FALSE(IsWindow(attempted));
    EXPECT_EQ(messagesOf(attempted, {WM_DESTROY, WM_NCDESTROY}), (std::vector<UINT>{WM_DESTROY, WM_NCDESTROY}))
        << "a refused window is destroyed";
    // Without this the handler would go on refusing every window created below, whatever its class
    // or parent.
    handlers().clear();

    // A WS_CHILD window without a living parent gives error 1406, and a class that cannot be found
    // gives 1407. The handle of the refused window serves as the destroyed parent.
    struct Case {
        const char* what;
        const char* cls;
        DWORD style;
        HWND parent;
        DWORD error;
    } cases[] = {
        {"child without a parent", "LogWnd", WS_CHILD, nullptr, 1406},
        {"child of a destroyed window", "LogWnd", WS_CHILD, attempted, 1406},
        {"unknown class", "NoSuchClass", WS_OVERLAPPED, nullptr, 1407},
        {"null class", nullptr, WS_OVERLAPPED, nullptr, 1407},
    };
    for (auto& c : cases) {
        // Resets the error so that a code left by the previous case cannot satisfy this one.
        SetLastError(0);
        EXPECT_EQ(CreateWindowEx(0, c.cls, "x", c.style, 0, 0, 1, 1, c.parent, nullptr, nullptr, nullptr), nullptr)
            << c.what;
        EXPECT_EQ(GetLastError(), c.error) << c.what;
    }
}

TEST_F(Windows, ClassesAreFoundByNameIgnoringCaseOrByAtom) {
    WNDCLASS wc{};
    wc.lpfnWndProc = logProc;
    wc.lpszClassName = "SecondWnd";
    ATOM atom = RegisterClass(&wc);
    ASSERT_NE(atom, 0);
    EXPECT_EQ(RegisterClass(&wc), 0) << "a class name is registered once";
    EXPECT_EQ(GetLastError(), 1410u);
    // The atom takes the place of the name pointer, and the window still reports the name the
    // class was registered under.
    HWND h = CreateWindowEx(0, MAKEINTRESOURCE(atom), "by atom", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(h);
    char cls[32];
    GetClassName(h, cls, sizeof cls);
    EXPECT_STREQ(cls, "SecondWnd");
    // A null output pointer makes this a pure lookup, here with the name in another case.
    EXPECT_TRUE(GetClassInfo(nullptr, "secondwnd", nullptr));
    EXPECT_TRUE(CreateWindowEx(0, "SECONDWND", "by name", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr));
}

TEST_F(Windows, GetDlgItemLooksAtDirectChildrenById) {
    HWND p = makeTop();
    HWND a = makeChild(p, 10);
    HWND b = makeChild(p, 11);
    // This window is a grandchild of p: asking p for id 12 finds nothing, while asking a finds it.
    HWND g = makeChild(a, 12);
    struct Case {
        HWND parent;
        int id;
        HWND expected;
    } cases[] = {{p, 10, a}, {p, 11, b}, {p, 12, nullptr}, {a, 12, g}, {p, 99, nullptr}, {nullptr, 10, nullptr}};
    for (auto& c : cases) EXPECT_EQ(GetDlgItem(c.parent, c.id), c.expected) << c.id;
    EXPECT_EQ(GetDlgCtrlID(b), 11);
    std::vector<HWND> all;
    // The callback has no captures, so the list reaches it through the LPARAM. Returning TRUE
    // keeps the enumeration going.
    EnumChildWindows(
        p,
        [](HWND h, LPARAM l) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(l)->push_back(h);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&all));
    // Unlike GetDlgItem, the enumeration goes below the direct children: a is followed by its own
    // child g before b comes.
    EXPECT_EQ(all, (std::vector<HWND>{a, g, b})) << "every descendant, depth first";
}

TEST_F(Windows, FindWindowMatchesClassIgnoringCaseAndTitleExactly) {
    HWND first = makeTop("Main Frame");
    HWND second = makeTop("Other");
    HWND child = makeChild(first, 1);
    SetWindowText(child, "Inner");
    // A null class or title matches anything, and of several matches the window made first is
    // found. The class is compared without regard to case, but "main frame" does not match "Main
    // Frame".
    struct Case {
        const char* cls;
        const char* title;
        HWND expected;
    } cases[] = {
        {"LogWnd", nullptr, first},  {"logwnd", nullptr, first},        {"LOGWND", "Other", second},
        {nullptr, "Other", second},  {"logwnd", "main frame", nullptr}, {"Unknown", nullptr, nullptr},
        {nullptr, "Inner", nullptr},  // child windows are not top-level
    };
    for (auto& c : cases)
        EXPECT_EQ(FindWindow(c.cls, c.title), c.expected)
            << (c.cls ? c.cls : "-") << " / " << (c.title ? c.title : "-");
    // Once the earlier match is destroyed, the same search moves on to the next window of the
    // class.
    DestroyWindow(first);
    EXPECT_EQ(FindWindow("LogWnd", nullptr), second);
}

TEST_F(Windows, PlacementAndCoordinates) {
    HWND p =
        CreateWindowEx(0, "LogWnd", "p", WS_OVERLAPPEDWINDOW, 100, 50, 200, 150, nullptr, nullptr, nullptr, nullptr);
    // The child's place counts from the parent's client area, which starts at the parent's own
    // corner here: 100 + 10 = 110 and 50 + 20 = 70, with right and bottom 30 and 40 further.
    HWND c = makeChild(p, 1, 10, 20, 30, 40);
    RECT r;
    GetWindowRect(c, &r);
    EXPECT_EQ(r.left, 110);
    EXPECT_EQ(r.top, 70);
    EXPECT_EQ(r.right, 140);
    EXPECT_EQ(r.bottom, 110);
    GetClientRect(c, &r);
    EXPECT_EQ(r.right, 30);
    EXPECT_EQ(r.bottom, 40);
    POINT pt{5, 5};
    ClientToScreen(c, &pt);
    // The point (5, 5) is moved by the child's screen corner (110, 70), giving (115, 75), and
    // ScreenToClient takes the same amount off again.
    EXPECT_EQ(pt.x, 115);
    EXPECT_EQ(pt.y, 75);
    ScreenToClient(c, &pt);
    EXPECT_EQ(pt.x, 5);
    received().clear();
    // Both the position and the size change, from (10, 20) to (0, 0) and from 30 by 40 to 50 by
    // 60, so both messages are due, the move first.
    MoveWindow(c, 0, 0, 50, 60, TRUE);
    EXPECT_EQ(messagesOf(c, {WM_MOVE, WM_SIZE}), (std::vector<UINT>{WM_MOVE, WM_SIZE}));
    // Accepting this would close the chain of parents into a ring. The refused call must leave the
    // existing relation as it was.
    EXPECT_EQ(SetParent(p, c), nullptr) << "a window cannot go under its own child";
    EXPECT_EQ(GetParent(c), p);
}

TEST_F(Windows, StyleVisibilityAndEnabledState) {
    HWND p = makeTop();
    HWND c = makeChild(p, 1);
    // WS_VISIBLE is the window's own bit, while IsWindowVisible also asks the windows above it.
    // Showing the parent therefore makes the child visible without touching the child's style.
    EXPECT_TRUE(GetWindowLong(c, GWL_STYLE) & WS_VISIBLE) << "the child's own bit";
    EXPECT_FALSE(IsWindowVisible(c)) << "a child of a hidden parent is not visible";
    EXPECT_FALSE(ShowWindow(p, SW_SHOW));
    EXPECT_TRUE(IsWindowVisible(c));
    EXPECT_TRUE(ShowWindow(p, SW_HIDE)) << "answers whether it was visible";
    received().clear();
    // The result tells whether the window was disabled before the call: FALSE the first time, TRUE
    // the second. Only the first call changes anything, so a single WM_ENABLE is logged.
    EXPECT_FALSE(EnableWindow(c, FALSE));
    EXPECT_FALSE(IsWindowEnabled(c));
    EXPECT_TRUE(EnableWindow(c, FALSE)) << "answers whether it was disabled";
    EXPECT_EQ(messagesOf(c, {WM_ENABLE}).size(), 1u) << "WM_ENABLE only on a change";
}

}  // namespace

namespace {

// A group box made after the buttons it frames lets the pointer through to
// them; a window hidden has its parent repaint only its place, and a sibling
// lying there paints itself over that again.
TEST_F(Windows, AGroupBoxLetsThePointerThroughAndAHiddenChildsSiblingsPaintAgain) {
    HWND top = makeTop("frames", WS_OVERLAPPEDWINDOW, 300, 200);
    ShowWindow(top, SW_SHOW);
    // In the parent's coordinates the button covers 20 to 100 across and 100 to 124 down, entirely
    // within the box, which covers 10 to 210 and 10 to 160. The third child starts at 220 and
    // stays clear of the box.
    HWND button = CreateWindowEx(0, "BUTTON", "Add", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 20, 100, 80, 24, top,
                                 reinterpret_cast<HMENU>(1), nullptr, nullptr);
    HWND group = CreateWindowEx(0, "BUTTON", "Summary", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 10, 10, 200, 150, top,
                                reinterpret_cast<HMENU>(2), nullptr, nullptr);
    HWND beside = makeChild(top, 3, 220, 10, 60, 60);
    ShowWindow(beside, SW_SHOW);
    ASSERT_TRUE(button && group && beside);
    // The first point is the middle of the button. The second lies inside the box but away from
    // the button.
    POINT onButton{60, 112}, inFrame{150, 50};
    ClientToScreen(top, &onButton);
    ClientToScreen(top, &inFrame);
    EXPECT_EQ(WindowFromPoint(onButton), button) << "the box made after the button does not take its clicks";
    EXPECT_EQ(WindowFromPoint(inFrame), top) << "inside the frame, off its controls, is the parent";

    // Everything painted; then the group box hidden.
    for (HWND h : {top, button, group, beside}) UpdateWindow(h);
    // The update areas were emptied just before, so whatever is waiting after this call comes from
    // hiding the box.
    ShowWindow(group, SW_HIDE);
    RECT parentArea{}, buttonArea{};
    ASSERT_TRUE(GetUpdateRect(top, &parentArea, FALSE));
    // The area ends where the box did: 10 + 200 = 210 across and 10 + 150 = 160 down, well short
    // of the parent's own size.
    EXPECT_EQ(parentArea.right, 210) << "the parent repaints the box's place only";
    EXPECT_EQ(parentArea.bottom, 160);
    EXPECT_TRUE(GetUpdateRect(button, &buttonArea, FALSE)) << "the button lying there paints itself again";
    EXPECT_FALSE(GetUpdateRect(beside, nullptr, FALSE)) << "a sibling elsewhere keeps its pixels";
    DestroyWindow(top);
}

}  // namespace

// A top-level window with a window menu gets one on request, holding Close;
// the owner's items come back as WM_SYSCOMMAND when Alt+Space opened the
// menu and the person chose them, and Close closes the window.
TEST_F(Windows, TheWindowMenuHoldsCloseAndOpensWithAltSpace) {
    HWND h = makeTop("t", WS_OVERLAPPEDWINDOW, 120, 80);
    HMENU menu = GetSystemMenu(h, FALSE);
    ASSERT_NE(menu, nullptr);
    // Asking again gives the same menu, so items added to it are kept for the next time it opens.
    EXPECT_EQ(GetSystemMenu(h, FALSE), menu);
    ASSERT_EQ(GetMenuItemCount(menu), 1);
    EXPECT_EQ(GetMenuItemID(menu, 0), 0xF060u);
    // Neither a child window nor a popup created without a window menu style gets one.
    EXPECT_EQ(GetSystemMenu(makeChild(h, 1), FALSE), nullptr);
    EXPECT_EQ(GetSystemMenu(makeTop("p", WS_POPUP), FALSE), nullptr);

    AppendMenu(menu, MF_STRING, 16, "&About");
    // Sets the answer for the menu that opens next, so no person is needed to choose. It must be
    // in place before the key is sent.
    platform::automation::expectPopupMenu(16);
    // Bit 29 of the key data says that Alt is held down, which makes the space bar a request for
    // the window menu.
    SendMessage(h, WM_SYSKEYDOWN, VK_SPACE, LPARAM(1) << 29);
    const auto& log = received();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(),
                            [&](const Logged& l) { return l.hwnd == h && l.msg == WM_SYSCOMMAND && l.wp == 16; }));
    // Choosing the added item only reports its id to the window; nothing closes.
    EXPECT_TRUE(IsWindow(h));

    // Reverted, the menu is made anew with Close alone.
    EXPECT_EQ(GetSystemMenu(h, TRUE), nullptr);
    menu = GetSystemMenu(h, FALSE);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(GetMenuItemCount(menu), 1);
    // 0xF060 is the id the menu gave for Close. Choosing it ends with the window destroyed.
    platform::automation::expectPopupMenu(0xF060);
    SendMessage(h, WM_SYSKEYDOWN, VK_SPACE, LPARAM(1) << 29);
    EXPECT_FALSE(IsWindow(h));
}
