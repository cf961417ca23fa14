// How the standard controls look and how the keyboard reaches them, asserted
// on shapes a person sees: a radio button's well is round with a dot, a
// check box is ticked (grey in its third state), a push button stands out
// with its focus frame, a group box's caption breaks its frame, fields sit
// in a sunken border, disabled controls are grey, a marked letter is
// underlined and Alt with it works the control.
#include "testing/platform/Golden.h"
#include "win32/automation.h"
#include "win32/controlstyles.h"
#include "win32/windows.h"
#include "win32_test_util.h"
#include <algorithm>
#include <cairo.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace automation = platform::automation;
using namespace w32test;

namespace {

constexpr uint32_t kFace = 0xD4D0C8, kWin32ControllookWhite = 0xFFFFFF, kShadow = 0x808080, kDark = 0x404040,
                   kWin32ControllookBlack = 0;

// Rows of the test dialog; a dialog unit is two pixels each way.
enum : int {
    kRadio = 101,
    kCheck,
    kPush,
    kGroup,
    kEdit,
    kList,
    kLabel,
    kPlain,
    kDoubled,
    kDoubledPlain,
    kTrailing,
    kTrailingPlain,
    kWrapped,
    kCut,
    kSpinEdit,
    kSpin,
    kCombo,
    kBelowCombo,
    kSnap,
    kApply
};
const DialogItem kWin32ControllookItems[] = {
    {WC_BUTTON, kRadio, "Round", BS_AUTORADIOBUTTON | WS_TABSTOP | WS_VISIBLE, 4, 4, 60, 10},
    {WC_BUTTON, kCheck, "Ticked", BS_AUTO3STATE | WS_TABSTOP | WS_VISIBLE, 4, 16, 60, 10},
    {WC_BUTTON, kPush, "Push", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 4, 28, 40, 14},
    {WC_BUTTON, kGroup, "Frame", BS_GROUPBOX | WS_VISIBLE, 70, 4, 80, 40},
    {WC_EDIT, kEdit, "12", WS_BORDER | WS_TABSTOP | WS_VISIBLE, 4, 46, 40, 12},
    {WC_LISTBOX, kList, "", WS_BORDER | WS_VISIBLE, 50, 46, 40, 30},
    {WC_STATIC, kLabel, "&Horizontal spacing:", SS_LEFT | WS_VISIBLE, 4, 80, 100, 8},
    {WC_STATIC, kPlain, "Horizontal spacing:", SS_LEFT | WS_VISIBLE, 4, 90, 100, 8},
    {WC_STATIC, kDoubled, "Save && close", SS_LEFT | WS_VISIBLE, 110, 80, 60, 8},
    {WC_STATIC, kDoubledPlain, "Save & close", SS_LEFT | SS_NOPREFIX | WS_VISIBLE, 110, 90, 60, 8},
    {WC_STATIC, kTrailing, "Rock&", SS_LEFT | WS_VISIBLE, 180, 80, 40, 8},
    {WC_STATIC, kTrailingPlain, "Rock&", SS_LEFT | SS_NOPREFIX | WS_VISIBLE, 180, 90, 40, 8},
    {WC_STATIC, kWrapped, "one two three four five six", SS_LEFT | WS_VISIBLE, 4, 100, 40, 20},
    {WC_STATIC, kCut, "one two three four five six", SS_LEFT | SS_ENDELLIPSIS | WS_VISIBLE, 50, 100, 40, 20},
    {WC_EDIT, kSpinEdit, "5", WS_BORDER | WS_TABSTOP | WS_VISIBLE, 100, 100, 40, 12},
    {UPDOWN_CLASS, kSpin, "", UDS_AUTOBUDDY | UDS_ALIGNRIGHT | UDS_SETBUDDYINT | UDS_ARROWKEYS | WS_VISIBLE, 100, 114,
     40, 8},
    {WC_COMBOBOX, kCombo, "", CBS_DROPDOWNLIST | WS_TABSTOP | WS_VISIBLE, 160, 4, 60, 60},
    {WC_STATIC, kBelowCombo, "", SS_LEFT | WS_VISIBLE, 160, 30, 60, 8},
    {WC_BUTTON, kSnap, "S&nap to grid", BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 160, 46, 60, 10},
    {WC_BUTTON, kApply, "&Apply", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 160, 60, 40, 14},
};
const DialogTemplate kWin32ControllookTemplate{WS_POPUP | WS_CAPTION,
                                               "Look",
                                               "MS Sans Serif",
                                               8,
                                               0,
                                               0,
                                               240,
                                               130,
                                               kWin32ControllookItems,
                                               std::size(kWin32ControllookItems)};

std::vector<int>& win32ControllookCommands() {
    static std::vector<int> c;
    return c;
}

INT_PTR lookProc(HWND, UINT m, WPARAM wp, LPARAM) {
    if (m == WM_COMMAND && HIWORD(wp) == BN_CLICKED) win32ControllookCommands().push_back(LOWORD(wp));
    return m == WM_INITDIALOG;
}

int darkness(uint32_t c) { return 255 - std::min({int(c >> 16) & 0xFF, int(c >> 8) & 0xFF, int(c & 0xFF)}); }

class Look : public ::testing::Test {
protected:
    void SetUp() override {
        win32ControllookCommands().clear();
        dlg = CreateDialogIndirectParam(nullptr, &kWin32ControllookTemplate, nullptr, lookProc, 0);
        ASSERT_TRUE(dlg);
    }
    HWND item(int id) const { return GetDlgItem(dlg, id); }
    void render() { ASSERT_TRUE(automation::renderWindowToPng(dlg, tmp.file("look.png"))); }
    uint32_t at(int id, int x, int y) const { return automation::pixelAt(item(id), x, y); }
    SIZE size(int id) const {
        RECT r;
        GetClientRect(item(id), &r);
        return SIZE{r.right, r.bottom};
    }
    // The rows of a control's pixels.
    std::vector<std::vector<uint32_t>> pixels(int id) const {
        SIZE s = size(id);
        std::vector<std::vector<uint32_t>> rows(static_cast<size_t>(s.cy));
        for (int y = 0; y < s.cy; ++y)
            for (int x = 0; x < s.cx; ++x) rows[static_cast<size_t>(y)].push_back(at(id, x, y));
        return rows;
    }
    // The darkest pixel of a band of rows of a control.
    int inkIn(int id, int top, int bottom, int left = 0, int right = -1) const {
        SIZE s = size(id);
        if (right < 0) right = s.cx;
        int most = 0;
        for (int y = top; y < std::min<int>(bottom, s.cy); ++y)
            for (int x = left; x < right; ++x) most = std::max(most, darkness(at(id, x, y)));
        return most;
    }
    bool altKey(char letter) {
        HWND focus = GetFocus();
        MSG m{focus ? focus : dlg, WM_SYSKEYDOWN, static_cast<WPARAM>(letter), LPARAM(1) << 29, 0, {}};
        return IsDialogMessage(dlg, &m) != FALSE;
    }
    TempDir tmp;
    HWND dlg = nullptr;
};

TEST_F(Look, RadioButtonIsRoundWithADotWhenChecked) {
    // The well is a 12-pixel circle centred on the left of the button.
    const int top = (size(kRadio).cy - 12) / 2;
    render();
    for (POINT corner : {POINT{0, top}, POINT{11, top}, POINT{0, top + 11}, POINT{11, top + 11}})
        EXPECT_EQ(at(kRadio, corner.x, corner.y), kFace) << corner.x << "," << corner.y;
    EXPECT_EQ(at(kRadio, 6, top + 6), kWin32ControllookWhite);
    EXPECT_NE(at(kRadio, 6, top), kFace);  // the rim
    SendMessage(item(kRadio), BM_SETCHECK, BST_CHECKED, 0);
    render();
    EXPECT_EQ(at(kRadio, 5, top + 5), kWin32ControllookBlack);
    EXPECT_EQ(at(kRadio, 6, top + 6), kWin32ControllookBlack);
    EXPECT_EQ(at(kRadio, 0, top), kFace);
}

TEST_F(Look, CheckBoxIsTickedAndGreyInItsThirdState) {
    const int top = (size(kCheck).cy - 13) / 2;
    // The tick's low point and its upper right arm.
    const POINT low{5, top + 3 + 4 + 1}, arm{9, top + 3 + 1};
    render();
    EXPECT_EQ(at(kCheck, 0, top), kShadow);  // the sunken edge
    EXPECT_EQ(at(kCheck, low.x, low.y), kWin32ControllookWhite);
    SendMessage(item(kCheck), BM_SETCHECK, BST_CHECKED, 0);
    render();
    EXPECT_EQ(at(kCheck, low.x, low.y), kWin32ControllookBlack);
    EXPECT_EQ(at(kCheck, arm.x, arm.y), kWin32ControllookBlack);
    EXPECT_EQ(at(kCheck, 3, top + 3), kWin32ControllookWhite);  // the well around the tick
    SendMessage(item(kCheck), BM_SETCHECK, BST_INDETERMINATE, 0);
    render();
    EXPECT_EQ(at(kCheck, low.x, low.y), kShadow);
    EXPECT_EQ(at(kCheck, 3, top + 3), kFace);
}

TEST_F(Look, PushButtonStandsOutAndShowsItsFocus) {
    const SIZE s = size(kPush);
    render();
    EXPECT_EQ(at(kPush, 1, 1), kWin32ControllookWhite);
    EXPECT_EQ(at(kPush, s.cx - 1, s.cy - 1), kDark);
    EXPECT_EQ(at(kPush, s.cx - 2, s.cy - 2), kShadow);
    EXPECT_EQ(inkIn(kPush, 4, 5, 4, s.cx - 4), darkness(kFace)) << "no focus frame yet";
    SetFocus(item(kPush));
    render();
    EXPECT_EQ(at(kPush, 0, 0), kWin32ControllookBlack);
    EXPECT_GT(inkIn(kPush, 4, 5, 4, s.cx - 4), darkness(kFace)) << "the dotted focus frame";
    SendMessage(item(kPush), BM_SETSTATE, TRUE, 0);
    render();
    EXPECT_EQ(at(kPush, 1, 1), kShadow);  // pushed in
}

TEST_F(Look, GroupBoxCaptionBreaksItsFrame) {
    const SIZE s = size(kGroup);
    int line = -1;
    render();
    for (int y = 0; y < s.cy && line < 0; ++y)
        if (at(kGroup, s.cx - 4, y) == kShadow) line = y;
    ASSERT_GT(line, 0);
    EXPECT_EQ(at(kGroup, s.cx - 4, line + 1), kWin32ControllookWhite);  // etched: a dark and a light line
    EXPECT_EQ(at(kGroup, 7, line), kFace);                              // the gap before the caption
    EXPECT_GT(inkIn(kGroup, 0, 2 * line + 2, 8, 40), 150) << "the caption";
    EXPECT_EQ(at(kGroup, 2, line), kShadow);  // the frame before the gap
    EXPECT_EQ(at(kGroup, 0, s.cy - 5), kShadow);
}

TEST_F(Look, FieldsSitInASunkenBorder) {
    render();
    for (int id : {kEdit, kList, kCombo}) {
        const SIZE s = size(id);
        EXPECT_EQ(at(id, 0, 0), kShadow) << id;
        EXPECT_EQ(at(id, 1, 1), kDark) << id;
        EXPECT_EQ(at(id, s.cx - 1, s.cy - 1), kWin32ControllookWhite) << id;
        EXPECT_EQ(at(id, 3, 3), kWin32ControllookWhite) << id;
    }
}

TEST_F(Look, RectangleAndFrameStaticsFillOrOutlineInTheirColour) {
    struct Case {
        DWORD kind;
        uint32_t edge;
        uint32_t inside;
    } cases[] = {{SS_BLACKRECT, kWin32ControllookBlack, kWin32ControllookBlack},
                 {SS_GRAYRECT, kShadow, kShadow},
                 {SS_WHITERECT, kWin32ControllookWhite, kWin32ControllookWhite},
                 {SS_BLACKFRAME, kWin32ControllookBlack, kFace},
                 {SS_GRAYFRAME, kShadow, kFace},
                 {SS_WHITEFRAME, kWin32ControllookWhite, kFace}};
    std::vector<HWND> statics;
    int y = 130;
    for (const Case& c : cases) {
        statics.push_back(CreateWindowEx(0, WC_STATIC, "", WS_CHILD | WS_VISIBLE | c.kind, 300, y, 20, 10, dlg, nullptr,
                                         nullptr, nullptr));
        y += 12;
    }
    render();
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].kind);
        ASSERT_TRUE(statics[i]);
        EXPECT_EQ(automation::pixelAt(statics[i], 0, 0), cases[i].edge);
        EXPECT_EQ(automation::pixelAt(statics[i], 19, 9), cases[i].edge);
        EXPECT_EQ(automation::pixelAt(statics[i], 10, 5), cases[i].inside);
    }
}

TEST_F(Look, AProgressBarShowsItsSunkenEdgeEmptyAndFillsInside) {
    HWND bar =
        CreateWindowEx(0, PROGRESS_CLASS, "", WS_CHILD | WS_VISIBLE, 300, 130, 100, 12, dlg, nullptr, nullptr, nullptr);
    ASSERT_TRUE(bar);
    SendMessage(bar, PBM_SETRANGE32, 0, 10);
    render();
    EXPECT_EQ(automation::pixelAt(bar, 0, 0), kShadow);
    EXPECT_EQ(automation::pixelAt(bar, 99, 11), kWin32ControllookWhite);
    EXPECT_EQ(automation::pixelAt(bar, 50, 6), kFace);
    // Under way: the part done in the highlight, the part to come the face.
    SendMessage(bar, PBM_SETPOS, 4, 0);
    render();
    const COLORREF done = GetSysColor(COLOR_HIGHLIGHT);
    EXPECT_EQ(automation::pixelAt(bar, 20, 6),
              (uint32_t{GetRValue(done)} << 16) | (uint32_t{GetGValue(done)} << 8) | GetBValue(done))
        << "the part done";
    EXPECT_EQ(automation::pixelAt(bar, 80, 6), kFace) << "the part to come";
    SendMessage(bar, PBM_SETPOS, 10, 0);
    render();
    EXPECT_EQ(automation::pixelAt(bar, 0, 0), kShadow);
    EXPECT_EQ(automation::pixelAt(bar, 99, 11), kWin32ControllookWhite);
    EXPECT_EQ(automation::pixelAt(bar, 98, 6), automation::pixelAt(bar, 1, 6)) << "full: filled edge to edge";
    EXPECT_NE(automation::pixelAt(bar, 50, 6), kFace);
}

TEST_F(Look, DisabledControlsAreGrey) {
    render();
    EXPECT_GT(inkIn(kPlain, 0, size(kPlain).cy), 200);
    EXPECT_GT(inkIn(kSnap, 0, size(kSnap).cy, 17), 200);
    for (int id : {kPlain, kSnap, kEdit, kApply}) EnableWindow(item(id), FALSE);
    render();
    // The text only: after a check box's square, inside a field's border.
    for (int id : {kPlain, kSnap, kEdit, kApply}) {
        const int left = id == kSnap ? 17 : 2;
        EXPECT_LE(inkIn(id, 2, size(id).cy - 2, left, size(id).cx - 2), darkness(kShadow)) << id;
        EXPECT_GT(inkIn(id, 2, size(id).cy - 2, left, size(id).cx - 2), darkness(kFace)) << id;
    }
    EXPECT_EQ(at(kEdit, 3, 3), kFace);
}

TEST_F(Look, MarkedLetterIsUnderlinedAndTheMarkNotDrawn) {
    render();
    auto marked = pixels(kLabel), plain = pixels(kPlain);
    ASSERT_EQ(marked.size(), plain.size());
    std::vector<int> differing;
    for (size_t y = 0; y < marked.size(); ++y)
        if (marked[y] != plain[y]) differing.push_back(static_cast<int>(y));
    // One row differs: the underline under the H, and nothing beyond it.
    ASSERT_EQ(differing.size(), 1u);
    const auto& row = marked[static_cast<size_t>(differing[0])];
    EXPECT_EQ(row[1], kWin32ControllookBlack);
    EXPECT_EQ(row[5], kWin32ControllookBlack);
    for (size_t x = 12; x < row.size(); ++x) ASSERT_EQ(row[x], plain[static_cast<size_t>(differing[0])][x]) << x;
    // "&&" is one "&"; a trailing "&" is drawn.
    EXPECT_EQ(pixels(kDoubled), pixels(kDoubledPlain));
    EXPECT_EQ(pixels(kTrailing), pixels(kTrailingPlain));
}

TEST_F(Look, StaticTextWrapsOrIsCutWithAnEllipsisAsItsStyleSays) {
    HDC dc = GetDC(item(kWrapped));
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(item(kWrapped), WM_GETFONT, 0, 0)));
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(item(kWrapped), dc);
    const int lh = tm.tmHeight;
    render();
    EXPECT_GT(inkIn(kWrapped, lh, 2 * lh), 150) << "a second line";
    EXPECT_GT(inkIn(kCut, 0, lh), 150);
    EXPECT_EQ(inkIn(kCut, lh, size(kCut).cy), darkness(kFace)) << "one line only";
    // It ends in dots: the last inked columns hold ink only near the baseline.
    int last = -1;
    for (int x = size(kCut).cx - 1; x >= 0 && last < 0; --x)
        if (inkIn(kCut, 0, lh, x, x + 1) > 100) last = x;
    ASSERT_GT(last, size(kCut).cx - 12);
    EXPECT_EQ(inkIn(kCut, 0, tm.tmAscent - 3, last - 1, last + 1), darkness(kFace));
    EXPECT_GT(inkIn(kCut, tm.tmAscent - 3, tm.tmAscent + 1, last - 1, last + 1), 100);
}

TEST_F(Look, AltWithAMarkedLetterWorksTheControl) {
    SetFocus(item(kPush));
    // A label hands the focus to the field after it, its text selected.
    EXPECT_TRUE(altKey('H'));
    EXPECT_EQ(GetFocus(), item(kSpinEdit)) << "the next control taking the focus after the label";
    DWORD from = 9, to = 9;
    SendMessage(item(kSpinEdit), EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    EXPECT_EQ(from, 0u);
    EXPECT_EQ(to, 1u);
    // A check box is focused and clicked; a push button pressed.
    SetFocus(item(kEdit));
    EXPECT_TRUE(altKey('N'));
    EXPECT_EQ(GetFocus(), item(kSnap));
    EXPECT_EQ(SendMessage(item(kSnap), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_TRUE(altKey('A'));
    EXPECT_EQ(win32ControllookCommands(), (std::vector<int>{kSnap, kApply}));
    // A letter nobody marks, or a doubled "&", is not taken.
    EXPECT_FALSE(altKey('Z'));
    EXPECT_FALSE(altKey('C'));
}

TEST_F(Look, UpDownSitsAtItsBuddysRightEdgeAndStepsItsNumber) {
    RECT edit, spin;
    GetWindowRect(item(kSpinEdit), &edit);
    GetWindowRect(item(kSpin), &spin);
    // The edit was 80 pixels wide at x 200; the arrows take its right end.
    EXPECT_EQ(spin.right, 280);
    EXPECT_EQ(spin.right - spin.left, 16);
    EXPECT_EQ(spin.top, edit.top);
    EXPECT_EQ(spin.bottom, edit.bottom);
    EXPECT_EQ(edit.right, spin.left + 2);
    SendMessage(item(kSpin), UDM_SETRANGE32, 0, 10);
    SendMessage(item(kSpin), WM_LBUTTONDOWN, 0, MAKELPARAM(8, 3));
    EXPECT_EQ(GetDlgItemInt(dlg, kSpinEdit, nullptr, FALSE), 6u);
    SendMessage(item(kSpin), WM_LBUTTONDOWN, 0, MAKELPARAM(8, 20));
    SendMessage(item(kSpin), WM_LBUTTONDOWN, 0, MAKELPARAM(8, 20));
    EXPECT_EQ(GetDlgItemInt(dlg, kSpinEdit, nullptr, FALSE), 4u);
    render();
    // Arrows: dark in the middle of each half.
    EXPECT_GT(inkIn(kSpin, 2, 10, 4, 12), 150);
    EXPECT_GT(inkIn(kSpin, 14, 22, 4, 12), 150);
}

TEST_F(Look, UpAndDownInTheBuddyStepItsNumberAsTheArrowsDo) {
    SendMessage(item(kSpin), UDM_SETRANGE32, 0, 6);
    SetFocus(item(kSpinEdit));
    // As a modal loop delivers a key: the dialog's own keys first, then the
    // focused control.
    auto key = [&](WPARAM vk) {
        MSG m{GetFocus(), WM_KEYDOWN, vk, 1, 0, {}};
        if (!IsDialogMessage(dlg, &m)) DispatchMessage(&m);
    };
    auto value = [&] { return GetDlgItemInt(dlg, kSpinEdit, nullptr, FALSE); };
    key(VK_UP);
    EXPECT_EQ(value(), 6u);
    key(VK_UP);
    EXPECT_EQ(value(), 6u) << "held at the top of the range";
    key(VK_DOWN);
    key(VK_DOWN);
    EXPECT_EQ(value(), 4u);
    EXPECT_EQ(GetFocus(), item(kSpinEdit)) << "the keys step; they do not move the focus";
    // Without UDS_ARROWKEYS, or in a field with no arrows, the keys step nothing.
    SetWindowLong(item(kSpin), GWL_STYLE, GetWindowLong(item(kSpin), GWL_STYLE) & ~LONG(UDS_ARROWKEYS));
    key(VK_UP);
    EXPECT_EQ(value(), 4u);
    SetFocus(item(kEdit));
    key(VK_UP);
    EXPECT_EQ(GetDlgItemInt(dlg, kEdit, nullptr, FALSE), 12u);
}

TEST_F(Look, DropDownComboStandsAtItsFieldHeightWithItsArrow) {
    RECT combo;
    GetWindowRect(item(kCombo), &combo);
    EXPECT_LT(combo.bottom - combo.top, 30) << "made 120 pixels tall, the list's room";
    EXPECT_EQ(combo.bottom - combo.top, SendMessage(item(kCombo), CB_GETITEMHEIGHT, WPARAM(-1), 0) + 2);
    render();
    // The label below it is not covered.
    for (int y = 0; y < size(kBelowCombo).cy; ++y) ASSERT_EQ(at(kBelowCombo, 10, y), kFace) << y;
    // The arrow button at the right: face coloured with a dark arrow.
    const SIZE s = size(kCombo);
    EXPECT_EQ(at(kCombo, s.cx - 6, 4), kFace);
    EXPECT_GT(inkIn(kCombo, s.cy / 2 - 2, s.cy / 2 + 2, s.cx - 14, s.cx - 4), 150);
    SendMessage(item(kCombo), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Lines"));
    SendMessage(item(kCombo), CB_SHOWDROPDOWN, TRUE, 0);
    RECT list;
    SendMessage(item(kCombo), CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&list));
    EXPECT_EQ(list.top, combo.bottom);
    SendMessage(item(kCombo), CB_SHOWDROPDOWN, FALSE, 0);
    GetWindowRect(item(kCombo), &list);
    EXPECT_EQ(list.bottom, combo.bottom);
}

// A focused field shows where typing goes: its caret, a one-pixel upright
// line before, between or after the characters as the selection's end
// says, or its selection in the highlight colours; without the keyboard
// it shows neither.
TEST_F(Look, AFocusedFieldShowsItsCaretOrItsSelection) {
    const COLORREF h = GetSysColor(COLOR_HIGHLIGHT);
    const uint32_t highlight = (uint32_t(GetRValue(h)) << 16) | (uint32_t(GetGValue(h)) << 8) | GetBValue(h);
    render();
    const auto resting = pixels(kEdit);
    // The columns in which a picture differs from the resting one.
    auto changedColumns = [&](const std::vector<std::vector<uint32_t>>& now) {
        std::vector<int> columns;
        for (size_t x = 0; x < resting[0].size(); ++x)
            for (size_t y = 0; y < resting.size(); ++y)
                if (now[y][x] != resting[y][x]) {
                    columns.push_back(static_cast<int>(x));
                    break;
                }
        return columns;
    };
    // The leftmost and rightmost columns of the text's ink at rest.
    int inkLeft = -1, inkRight = -1;
    for (size_t x = 3; x + 3 < resting[0].size(); ++x)
        for (size_t y = 3; y + 3 < resting.size(); ++y)
            if (darkness(resting[y][x]) > 128) {
                if (inkLeft < 0) inkLeft = static_cast<int>(x);
                inkRight = static_cast<int>(x);
            }
    ASSERT_GE(inkLeft, 0) << "the field shows its text";

    struct Case {
        int from, to;
        const char* what;
    } cases[] = {{0, 0, "caret before the text"}, {2, 2, "caret after the text"}, {1, 1, "caret between"}};
    SetFocus(item(kEdit));
    for (const Case& c : cases) {
        SendMessage(item(kEdit), EM_SETSEL, static_cast<WPARAM>(c.from), c.to);
        render();
        const auto now = pixels(kEdit);
        const std::vector<int> columns = changedColumns(now);
        ASSERT_EQ(columns.size(), 1u) << c.what;
        const int x = columns[0];
        int tall = 0;
        for (size_t y = 0; y < now.size(); ++y)
            tall += now[y][static_cast<size_t>(x)] == kWin32ControllookBlack ? 1 : 0;
        EXPECT_GE(tall, 8) << c.what << ": an upright line as high as the text";
        if (c.from == 0) {
            EXPECT_LE(x, inkLeft) << c.what;
        } else if (c.from == 2) {
            EXPECT_GT(x, inkRight) << c.what;
        } else {
            EXPECT_TRUE(x > inkLeft && x < inkRight) << c.what;
        }
    }

    // The whole text selected: the highlight behind it, the text still seen.
    SendMessage(item(kEdit), EM_SETSEL, 0, -1);
    render();
    const auto selected = pixels(kEdit);
    int highlighted = 0, left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
    for (size_t y = 0; y < selected.size(); ++y)
        for (size_t x = 0; x < selected[y].size(); ++x)
            if (selected[y][x] == highlight) {
                ++highlighted;
                left = std::min(left, static_cast<int>(x)), right = std::max(right, static_cast<int>(x));
                top = std::min(top, static_cast<int>(y)), bottom = std::max(bottom, static_cast<int>(y));
            }
    ASSERT_GT(highlighted, 40) << "the selection is highlighted";
    EXPECT_LE(left, inkLeft);
    EXPECT_GE(right, inkRight);
    EXPECT_LT(highlighted, (right - left + 1) * (bottom - top + 1)) << "the text shows on the highlight";

    // The keyboard elsewhere: the field as at rest.
    SetFocus(item(kPush));
    render();
    EXPECT_TRUE(changedColumns(pixels(kEdit)).empty());
}

// A several-line field shows its caret and its selection as a one-line one
// does, on the line they fall in: the caret an upright line on the second
// line only, a selection across the line break highlighted on both lines.
TEST(MultilineLook, AFocusedSeveralLineFieldShowsItsCaretAndSelectionOnTheirLines) {
    const DialogItem items[] = {
        {WC_EDIT, 100, "ab\r\ncd", ES_MULTILINE | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 4, 4, 100, 40},
        {WC_BUTTON, 101, "Push", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 4, 50, 40, 14}};
    const DialogTemplate t{WS_POPUP | WS_CAPTION, "Lines", "MS Sans Serif", 8, 0, 0, 120, 70, items, 2};
    HWND dlg = CreateDialogIndirectParam(nullptr, &t, nullptr, lookProc, 0);
    ASSERT_TRUE(dlg);
    HWND edit = GetDlgItem(dlg, 100);
    TempDir tmp;
    RECT r;
    GetClientRect(edit, &r);
    auto picture = [&] {
        EXPECT_TRUE(automation::renderWindowToPng(dlg, tmp.file("lines.png")));
        std::vector<std::vector<uint32_t>> rows(static_cast<size_t>(r.bottom));
        for (int y = 0; y < r.bottom; ++y)
            for (int x = 0; x < r.right; ++x) rows[static_cast<size_t>(y)].push_back(automation::pixelAt(edit, x, y));
        return rows;
    };
    SetFocus(GetDlgItem(dlg, 101));
    const auto resting = picture();
    // The rows holding each line's ink at rest.
    std::vector<int> inkRows;
    for (int y = 0; y < r.bottom; ++y)
        for (int x = 3; x + 3 < r.right; ++x)
            if (darkness(resting[static_cast<size_t>(y)][static_cast<size_t>(x)]) > 128) {
                inkRows.push_back(y);
                break;
            }
    ASSERT_FALSE(inkRows.empty());
    const int middle = (inkRows.front() + inkRows.back()) / 2;
    ASSERT_GT(inkRows.back() - inkRows.front(), 8) << "two lines of text";

    // The caret after "c": changed pixels, every one of them in the second line.
    SetFocus(edit);
    SendMessage(edit, EM_SETSEL, 5, 5);
    auto now = picture();
    int changed = 0, changedTop = 1 << 20;
    for (int y = 0; y < r.bottom; ++y)
        for (int x = 0; x < r.right; ++x)
            if (now[static_cast<size_t>(y)][static_cast<size_t>(x)] !=
                resting[static_cast<size_t>(y)][static_cast<size_t>(x)]) {
                ++changed;
                changedTop = std::min(changedTop, y);
            }
    EXPECT_GE(changed, 8) << "the caret shows";
    EXPECT_GT(changedTop, middle) << "on the second line";

    // All of it selected: the highlight on both lines.
    const COLORREF h = GetSysColor(COLOR_HIGHLIGHT);
    const uint32_t highlight = (uint32_t(GetRValue(h)) << 16) | (uint32_t(GetGValue(h)) << 8) | GetBValue(h);
    SendMessage(edit, EM_SETSEL, 0, -1);
    now = picture();
    int above = 0, below = 0;
    for (int y = 0; y < r.bottom; ++y)
        for (int x = 0; x < r.right; ++x)
            if (now[static_cast<size_t>(y)][static_cast<size_t>(x)] == highlight) ++(y < middle ? above : below);
    EXPECT_GT(above, 20);
    EXPECT_GT(below, 20);
    DestroyWindow(dlg);
}

// The whole dialog, every control kind, as a person sees it at rest and in
// its other states, against reviewed pictures (the pinned fonts make these
// the same on every machine).
TEST_F(Look, EveryControlKindInEachStateLooksAsItsGoldenPicture) {
    render();
    EXPECT_GOLDEN(tmp.file("look.png"), "controls-at-rest");
    SendMessage(item(kRadio), BM_SETCHECK, BST_CHECKED, 0);
    SendMessage(item(kCheck), BM_SETCHECK, BST_INDETERMINATE, 0);
    SendMessage(item(kSnap), BM_SETCHECK, BST_CHECKED, 0);
    SendMessage(item(kList), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Satin"));
    SendMessage(item(kList), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Fill"));
    SendMessage(item(kList), LB_SETCURSEL, 1, 0);
    SendMessage(item(kCombo), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Lines"));
    SendMessage(item(kCombo), CB_SETCURSEL, 0, 0);
    SetFocus(item(kPush));
    SendMessage(item(kApply), BM_SETSTATE, TRUE, 0);
    for (int id : {kPlain, kEdit, kGroup}) EnableWindow(item(id), FALSE);
    render();
    EXPECT_GOLDEN(tmp.file("look.png"), "controls-set-focused-pressed-disabled");
}

// A label takes the brush its parent answers for it, and the face when the
// parent answers none.
INT_PTR whiteLabelsProc(HWND, UINT m, WPARAM, LPARAM lp) {
    if (m == WM_CTLCOLORSTATIC && GetDlgCtrlID(reinterpret_cast<HWND>(lp)) == kLabel)
        return reinterpret_cast<INT_PTR>(GetStockObject(WHITE_BRUSH));
    return m == WM_INITDIALOG;
}

TEST(LabelLook, StandsOnTheBrushItsParentGives) {
    HWND dlg = CreateDialogIndirectParam(nullptr, &kWin32ControllookTemplate, nullptr, whiteLabelsProc, 0);
    ASSERT_TRUE(dlg);
    TempDir tmp;
    ASSERT_TRUE(automation::renderWindowToPng(dlg, tmp.file("look.png")));
    RECT r;
    GetClientRect(GetDlgItem(dlg, kLabel), &r);
    // Right of the text, clear of any ink.
    EXPECT_EQ(automation::pixelAt(GetDlgItem(dlg, kLabel), r.right - 2, r.bottom - 2), kWin32ControllookWhite);
    EXPECT_EQ(automation::pixelAt(GetDlgItem(dlg, kPlain), r.right - 2, r.bottom - 2), kFace);
    DestroyWindow(dlg);
}

// An address field shows four fields of equal width with a dot between two,
// blank ones too: never "..." crowded at its left like a text cut short.
TEST(AddressLook, FourFieldsWithADotBetweenTwo) {
    const DialogItem items[] = {{WC_IPADDRESS, 100, "", WS_BORDER | WS_VISIBLE, 4, 4, 100, 12}};
    const DialogTemplate t{WS_POPUP | WS_CAPTION, "Address", "MS Sans Serif", 8, 0, 0, 120, 30, items, 1};
    HWND dlg = CreateDialogIndirectParam(nullptr, &t, nullptr, lookProc, 0);
    ASSERT_TRUE(dlg);
    HWND field = GetDlgItem(dlg, 100);
    RECT r;
    GetClientRect(field, &r);
    TempDir tmp;
    // The darkest pixel of a band of columns, inside the border.
    auto ink = [&](int left, int right) {
        int most = 0;
        for (int y = 3; y < r.bottom - 3; ++y)
            for (int x = left; x < right; ++x) most = std::max(most, darkness(automation::pixelAt(field, x, y)));
        return most;
    };
    const int quarter = r.right / 4;
    ASSERT_TRUE(automation::renderWindowToPng(dlg, tmp.file("blank.png")));
    for (int i = 1; i <= 3; ++i) EXPECT_GT(ink(i * quarter - 4, i * quarter + 4), 100) << "a dot at " << i;
    EXPECT_LT(ink(3, quarter - 6), 60) << "the first field is blank";
    SendMessage(field, IPM_SETADDRESS, 0, MAKEIPADDRESS(192, 168, 1, 37));
    ASSERT_TRUE(automation::renderWindowToPng(dlg, tmp.file("set.png")));
    for (int i = 0; i < 4; ++i)
        EXPECT_GT(ink(i * quarter + quarter / 2 - 3, i * quarter + quarter / 2 + 3), 100) << "a number in field " << i;
    DestroyWindow(dlg);
}

// The headless render of a top-level window reads as the desktop shows it:
// the caption with the title, then the menu bar, then the client area.
TEST(Render, TopLevelWindowShowsCaptionThenMenuBarThenClient) {
    registerLogClass();
    HMENU bar = CreateMenu();
    AppendMenu(bar, MF_STRING, 1, "&File");
    HWND top =
        CreateWindowEx(0, "LogWnd", "Rendered", WS_OVERLAPPEDWINDOW, 0, 0, 200, 120, nullptr, bar, nullptr, nullptr);
    ASSERT_TRUE(top);
    TempDir tmp;
    ASSERT_TRUE(automation::renderWindowToPng(top, tmp.file("top.png")));
    cairo_surface_t* png = cairo_image_surface_create_from_png(tmp.file("top.png").c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    const int caption = GetSystemMetrics(SM_CYCAPTION), menu = GetSystemMetrics(SM_CYMENU);
    EXPECT_EQ(cairo_image_surface_get_height(png), 120 + caption);
    auto at = [&](int x, int y) {
        cairo_surface_flush(png);
        const unsigned char* row = cairo_image_surface_get_data(png) + y * cairo_image_surface_get_stride(png);
        return reinterpret_cast<const uint32_t*>(row)[x] & 0x00FFFFFF;
    };
    const uint32_t captionColour = 0x0A246A, menuColour = kFace;
    EXPECT_EQ(at(190, 2), captionColour);
    EXPECT_EQ(at(190, caption - 1), captionColour);
    EXPECT_EQ(at(190, caption + 2), menuColour);
    EXPECT_EQ(at(190, caption + menu + 5), kWin32ControllookWhite) << "the client area";
    // The title is written on the caption.
    int ink = 0;
    for (int x = 0; x < 60; ++x)
        for (int y = 0; y < caption; ++y) ink = std::max(ink, 255 - darkness(at(x, y)));
    EXPECT_GT(ink, 200);
    cairo_surface_destroy(png);
}

}  // namespace
