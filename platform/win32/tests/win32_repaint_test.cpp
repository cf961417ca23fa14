// What a person sees after a window's paint: every window draws into its
// top-level window's one surface, so a parent's paint is followed by its
// children's; a child moved inside its parent is drawn at its new place and
// its old one shows the parent again; check boxes and radio buttons draw
// afresh at each paint (no focus frame left behind, no label darkening), and
// a radio button's group shows one mark; a dialog opens centred on its owner
// (the main window when it has none) and wholly on the work area, unless it
// placed itself.
#include "win32/automation.h"
#include "win32/controlstyles.h"
#include "win32/windows.h"
#include "win32_test_util.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace automation = platform::automation;
using namespace w32test;

namespace {

constexpr uint32_t kWin32RepaintWhite = 0xFFFFFF, kWin32RepaintRed = 0xFF0000, kWin32RepaintBlack = 0;

// Runs the queue dry: posted messages, then the paints it makes.
void paintQueued() {
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
}

std::vector<uint32_t> pixelsOf(HWND h) {
    RECT r;
    GetClientRect(h, &r);
    std::vector<uint32_t> out;
    for (int y = 0; y < r.bottom; ++y)
        for (int x = 0; x < r.right; ++x) out.push_back(automation::pixelAt(h, x, y));
    return out;
}

// A child that is its red background and nothing else.
HWND makeRedChild(HWND parent, int x, int y) {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "RedChild";
    wc.hbrBackground = CreateSolidBrush(RGB(255, 0, 0));
    RegisterClass(&wc);
    return CreateWindowEx(0, "RedChild", "", WS_CHILD | WS_VISIBLE, x, y, 20, 20, parent, nullptr, nullptr, nullptr);
}

// A window no paint covers wholly (no background brush, a paint that draws
// nothing): grown, the place it gains shows what a fresh window of that size
// shows there, never the black of an unpainted surface.
TEST(Repaint, AGrownWindowShowsInWhatItGainedWhatAFreshWindowOfThatSizeShows) {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "Win32RepaintUnbrushed";
    RegisterClass(&wc);
    const auto make = [](int w, int h) {
        HWND top =
            CreateWindowEx(0, "Win32RepaintUnbrushed", "", WS_POPUP, 0, 0, w, h, nullptr, nullptr, nullptr, nullptr);
        ShowWindow(top, SW_SHOW);
        paintQueued();
        return top;
    };
    HWND fresh = make(200, 150);
    const uint32_t freshShows = automation::pixelAt(fresh, 150, 120);
    DestroyWindow(fresh);
    HWND grown = make(100, 80);
    SetWindowPos(grown, nullptr, 0, 0, 200, 150, SWP_NOZORDER | SWP_NOACTIVATE);
    paintQueued();
    EXPECT_EQ(automation::pixelAt(grown, 150, 120), freshShows);
    EXPECT_NE(automation::pixelAt(grown, 150, 120), kWin32RepaintBlack);
    DestroyWindow(grown);
}

TEST(Repaint, AParentsPaintIsFollowedByItsChildrensAndAMovedChildsOldPlaceShowsTheParent) {
    registerLogClass();
    HWND top = makeTop("parent", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 200, 150);
    HWND child = makeRedChild(top, 10, 10);
    ASSERT_TRUE(child);
    ShowWindow(top, SW_SHOW);
    paintQueued();
    EXPECT_EQ(automation::pixelAt(top, 15, 15), kWin32RepaintRed);
    EXPECT_EQ(automation::pixelAt(top, 100, 100), kWin32RepaintWhite);

    // The parent paints its whole client area again: the child shows after.
    InvalidateRect(top, nullptr, TRUE);
    paintQueued();
    EXPECT_EQ(automation::pixelAt(top, 15, 15), kWin32RepaintRed) << "the child painted after its parent";
    EXPECT_EQ(automation::pixelAt(child, 5, 5), kWin32RepaintRed);

    // Moved: drawn at its new place, its old one the parent's again.
    MoveWindow(child, 100, 60, 20, 20, TRUE);
    paintQueued();
    EXPECT_EQ(automation::pixelAt(top, 15, 15), kWin32RepaintWhite) << "the old place erased";
    EXPECT_EQ(automation::pixelAt(top, 105, 65), kWin32RepaintRed) << "drawn at the new place";
    // The whole client area read at once is what pixel by pixel gives, for
    // the child at its offset as for the top-level window below its caption.
    for (HWND h : {child, top}) {
        const std::vector<uint32_t> whole = automation::clientPixels(h);
        EXPECT_EQ(whole, pixelsOf(h));
        EXPECT_EQ(whole.front(), h == child ? kWin32RepaintRed : kWin32RepaintWhite);
    }
    DestroyWindow(top);
}

// Check boxes and radio buttons with a push button to take the focus.
enum : int { kBox = 201, kOther, kFirstRadio, kSecondRadio, kThirdRadio, kAfter };
const DialogItem kWin32RepaintItems[] = {
    {WC_BUTTON, kBox, "S&nap to grid", BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 4, 4, 70, 10},
    {WC_BUTTON, kOther, "Other", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 4, 18, 40, 14},
    {WC_BUTTON, kFirstRadio, "Lines", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP | WS_VISIBLE, 90, 4, 60, 10},
    {WC_BUTTON, kSecondRadio, "Dots", BS_AUTORADIOBUTTON | WS_VISIBLE, 90, 16, 60, 10},
    {WC_BUTTON, kThirdRadio, "Crosses", BS_AUTORADIOBUTTON | WS_VISIBLE, 90, 28, 60, 10},
    {WC_BUTTON, kAfter, "After", BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP | WS_VISIBLE, 90, 42, 40, 14},
};
const DialogTemplate kWin32RepaintTemplate{
    WS_POPUP | WS_CAPTION,        "Marks", "MS Sans Serif", 8, 0, 0, 160, 64, kWin32RepaintItems,
    std::size(kWin32RepaintItems)};

INT_PTR marksProc(HWND, UINT m, WPARAM, LPARAM) { return m == WM_INITDIALOG; }

class Marks : public ::testing::Test {
protected:
    void SetUp() override {
        dlg = CreateDialogIndirectParam(nullptr, &kWin32RepaintTemplate, nullptr, marksProc, 0);
        ASSERT_TRUE(dlg);
        ShowWindow(dlg, SW_SHOW);
        paintQueued();
    }
    void TearDown() override { DestroyWindow(dlg); }
    HWND item(int id) const { return GetDlgItem(dlg, id); }
    // A left click in the middle of the control, as the mouse gives it.
    void click(int id) {
        RECT r;
        GetClientRect(item(id), &r);
        const LPARAM at = MAKELPARAM(r.right / 2, r.bottom / 2);
        PostMessage(item(id), WM_LBUTTONDOWN, MK_LBUTTON, at);
        PostMessage(item(id), WM_LBUTTONUP, 0, at);
        paintQueued();
    }
    // Whether the radio button's well shows its dot.
    bool showsMark(int id) const {
        RECT r;
        GetClientRect(item(id), &r);
        return automation::pixelAt(item(id), 6, (r.bottom - 12) / 2 + 6) == kWin32RepaintBlack;
    }
    HWND dlg = nullptr;
};

TEST_F(Marks, ACheckBoxLeftByTheFocusShowsNoFocusFrameAndKeepsItsLabelThroughTenRepaints) {
    // The box checked and without the focus, as a first paint draws it.
    SetFocus(item(kOther));
    SendMessage(item(kBox), BM_SETCHECK, BST_CHECKED, 0);
    paintQueued();
    const std::vector<uint32_t> checked = pixelsOf(item(kBox));
    SendMessage(item(kBox), BM_SETCHECK, BST_UNCHECKED, 0);
    paintQueued();

    click(kBox);
    ASSERT_EQ(GetFocus(), item(kBox));
    ASSERT_EQ(SendMessage(item(kBox), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_NE(pixelsOf(item(kBox)), checked) << "focused, it shows its focus frame";
    SetFocus(item(kOther));
    paintQueued();
    EXPECT_EQ(pixelsOf(item(kBox)), checked) << "the focus frame left with the focus";
    for (int i = 0; i < 10; ++i) {
        InvalidateRect(item(kBox), nullptr, TRUE);
        paintQueued();
        ASSERT_EQ(pixelsOf(item(kBox)), checked) << "after repaint " << i + 1;
    }
}

TEST_F(Marks, ARadioGroupShowsOneMarkAfterEveryClick) {
    const int radios[] = {kFirstRadio, kSecondRadio, kThirdRadio};
    // The dialog checked the first; each click comes while the focus is
    // elsewhere (a person went on to another control between them).
    SendMessage(item(kFirstRadio), BM_SETCHECK, BST_CHECKED, 0);
    for (int clicked : {kSecondRadio, kThirdRadio, kFirstRadio, kThirdRadio}) {
        SetFocus(item(kOther));
        paintQueued();
        click(clicked);
        for (int id : radios) {
            EXPECT_EQ(SendMessage(item(id), BM_GETCHECK, 0, 0), id == clicked ? BST_CHECKED : BST_UNCHECKED) << id;
            EXPECT_EQ(showsMark(id), id == clicked) << "radio " << id << " after a click on " << clicked;
        }
    }
}

// Dialogs of 100 x 50 dialog units: 200 x 100 pixels.
const DialogTemplate kSmall{WS_POPUP | WS_CAPTION, "Small", "MS Sans Serif", 8, 0, 0, 100, 50, nullptr, 0};
const DialogTemplate kHuge{WS_POPUP | WS_CAPTION, "Huge", "MS Sans Serif", 8, 0, 0, 800, 700, nullptr, 0};

INT_PTR placesItselfProc(HWND h, UINT m, WPARAM, LPARAM) {
    if (m == WM_INITDIALOG) SetWindowPos(h, nullptr, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    return m == WM_INITDIALOG;
}

TEST(Placement, ADialogOpensCentredOnItsOwnerOrTheMainWindowAndWhollyOnTheWorkArea) {
    registerLogClass();
    HWND main = makeTop("main", WS_OVERLAPPEDWINDOW, 600, 400);
    MoveWindow(main, 100, 200, 600, 400, TRUE);
    ShowWindow(main, SW_SHOW);
    HWND button = makeChild(main, 7, 500, 300, 60, 20);
    RECT work{};
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
    EXPECT_EQ(work.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_LE(work.bottom, GetSystemMetrics(SM_CYSCREEN));

    struct Case {
        const char* what;
        const DialogTemplate* t;
        HWND owner;
        DLGPROC proc;
        POINT mainAt;   // where the main window stands
        RECT expected;  // the dialog's rectangle once shown
    };
    const Case cases[] = {
        {"owned by the main window", &kSmall, main, marksProc, {100, 200}, {300, 350, 500, 450}},
        {"opened from a button", &kSmall, button, marksProc, {100, 200}, {300, 350, 500, 450}},
        {"without an owner", &kSmall, nullptr, marksProc, {100, 200}, {300, 350, 500, 450}},
        {"over a main window off the corner", &kSmall, main, marksProc, {1000, 900}, {1080, 894, 1280, 994}},
        {"placed by itself", &kSmall, main, placesItselfProc, {100, 200}, {30, 40, 230, 140}},
        {"larger than the work area", &kHuge, main, marksProc, {100, 200}, work},
    };
    for (const Case& c : cases) {
        MoveWindow(main, c.mainAt.x, c.mainAt.y, 600, 400, TRUE);
        HWND dlg = CreateDialogIndirectParam(nullptr, c.t, c.owner, c.proc, 0);
        ASSERT_TRUE(dlg) << c.what;
        ShowWindow(dlg, SW_SHOW);
        RECT r;
        GetWindowRect(dlg, &r);
        EXPECT_EQ(r.left, c.expected.left) << c.what;
        EXPECT_EQ(r.top, c.expected.top) << c.what;
        EXPECT_EQ(r.right, c.expected.right) << c.what;
        EXPECT_EQ(r.bottom, c.expected.bottom) << c.what;
        // Shown again later, it stays where the person left it.
        ShowWindow(dlg, SW_HIDE);
        MoveWindow(dlg, 5, 6, r.right - r.left, r.bottom - r.top, TRUE);
        ShowWindow(dlg, SW_SHOW);
        GetWindowRect(dlg, &r);
        EXPECT_EQ(r.left, 5) << c.what;
        DestroyWindow(dlg);
    }
    DestroyWindow(main);
}

}  // namespace
