// The system's controls as models in their windows: what each message does
// to the state, what the parent is told, and the drop-down list as a window
// of its own.
#include "win32/automation.h"
#include "win32/clipboard.h"
#include "win32/gdi.h"
#include "win32/imagelist.h"
#include "win32/listbox.h"
#include "win32/listview.h"
#include "win32/windows.h"
#include "win32_test_util.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace automation = platform::automation;
using namespace w32test;

namespace {

HWND win32ControlsControl(HWND parent, const char* cls, DWORD style, int id, int x = 10, int y = 10, int w = 100,
                          int h = 20, const char* text = "") {
    return CreateWindowEx(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                          reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), nullptr, nullptr);
}

// The notifications (code, id) the parent got, in order.
std::vector<std::pair<int, int>> notifications(HWND parent) {
    std::vector<std::pair<int, int>> r;
    for (auto& l : received())
        if (l.hwnd == parent && l.msg == WM_COMMAND && l.lp) r.emplace_back(HIWORD(l.wp), LOWORD(l.wp));
    return r;
}

std::string text(HWND h) {
    char buf[256];
    GetWindowText(h, buf, sizeof buf);
    return buf;
}

std::string win32ControlsItem(HWND combo, int i) {
    char buf[256] = {};
    SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
    return buf;
}

LPARAM win32ControlsStr(const char* s) { return reinterpret_cast<LPARAM>(s); }

class Controls : public ::testing::Test {
protected:
    void SetUp() override {
        registerLogClass();
        top = makeTop("top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400, 300);
    }
    HWND top = nullptr;
};

TEST_F(Controls, ComboBoxListKeepsItsEntriesSortedFoundAndSelectedIgnoringCase) {
    HWND c = win32ControlsControl(top, WC_COMBOBOX, CBS_DROPDOWNLIST | CBS_SORT, 5);
    for (const char* s : {"pear", "Apple", "banana", "apricot"}) SendMessage(c, CB_ADDSTRING, 0, win32ControlsStr(s));
    ASSERT_EQ(SendMessage(c, CB_GETCOUNT, 0, 0), 4);
    EXPECT_EQ(win32ControlsItem(c, 0), "Apple");
    EXPECT_EQ(win32ControlsItem(c, 1), "apricot");
    EXPECT_EQ(win32ControlsItem(c, 3), "pear");

    struct Case {
        UINT msg;
        int start;
        const char* key;
        LRESULT want;
    } cases[] = {
        {CB_FINDSTRING, -1, "AP", 0},         // prefix, ignoring case, from the start
        {CB_FINDSTRING, 0, "ap", 1},          // after the start, wrapping
        {CB_FINDSTRING, 1, "ap", 0},          // wraps round
        {CB_FINDSTRINGEXACT, -1, "PEAR", 3},  // whole text only
        {CB_FINDSTRINGEXACT, -1, "pea", CB_ERR},
        {CB_FINDSTRING, -1, "kiwi", CB_ERR},
    };
    for (auto& k : cases)
        EXPECT_EQ(SendMessage(c, k.msg, static_cast<WPARAM>(k.start), win32ControlsStr(k.key)), k.want) << k.key;

    // A selection shows its entry's text; deleting entries keeps it on its entry.
    SendMessage(c, CB_SETCURSEL, 2, 0);
    EXPECT_EQ(text(c), "banana");
    SendMessage(c, CB_DELETESTRING, 0, 0);
    EXPECT_EQ(SendMessage(c, CB_GETCURSEL, 0, 0), 1);
    SendMessage(c, CB_DELETESTRING, 1, 0);
    EXPECT_EQ(SendMessage(c, CB_GETCURSEL, 0, 0), -1);
    EXPECT_EQ(text(c), "");
    EXPECT_EQ(SendMessage(c, CB_SETCURSEL, 9, 0), CB_ERR);

    // Item data, and a text set that names an entry selects it.
    SendMessage(c, CB_SETITEMDATA, 1, 77);
    EXPECT_EQ(SendMessage(c, CB_GETITEMDATA, 1, 0), 77);
    SetWindowText(c, "PEAR");
    EXPECT_EQ(SendMessage(c, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(text(c), "pear");
    SendMessage(c, CB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessage(c, CB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(SendMessage(c, CB_GETCURSEL, 0, 0), -1);
}

// A list-only combo drops from a press anywhere on it; one with a text field
// only from its arrow, a press in the field leaving it shut. A press while
// dropped closes the list wherever it falls.
TEST_F(Controls, ComboDropsItsListFromTheArrowOrAnywhereAsItsKindSays) {
    struct Case {
        DWORD kind;
        int x;  // from the combo's left; negative: from its right
        bool drops;
    } cases[] = {
        {CBS_DROPDOWNLIST, 12, true}, {CBS_DROPDOWNLIST, -8, true}, {CBS_DROPDOWN, 12, false},
        {CBS_DROPDOWN, 60, false},    {CBS_DROPDOWN, -8, true},     {CBS_DROPDOWN, -3, true},
    };
    int id = 20;
    for (const Case& k : cases) {
        HWND c = win32ControlsControl(top, WC_COMBOBOX, k.kind, ++id, 10, 10, 120, 60);
        for (const char* s : {"one", "two"}) SendMessage(c, CB_ADDSTRING, 0, win32ControlsStr(s));
        RECT rc;
        GetClientRect(c, &rc);
        const int x = k.x >= 0 ? k.x : rc.right + k.x;
        const std::string what = (k.kind == CBS_DROPDOWN ? "drop-down at " : "list at ") + std::to_string(k.x);
        SendMessage(c, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, rc.bottom / 2));
        SendMessage(c, WM_LBUTTONUP, 0, MAKELPARAM(x, rc.bottom / 2));
        EXPECT_EQ(SendMessage(c, CB_GETDROPPEDSTATE, 0, 0) != 0, k.drops) << what;
        EXPECT_EQ(GetFocus(), c) << what;
        SendMessage(c, CB_SHOWDROPDOWN, TRUE, 0);
        SendMessage(c, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(12, rc.bottom / 2));
        EXPECT_EQ(SendMessage(c, CB_GETDROPPEDSTATE, 0, 0), FALSE) << what << ", dropped";
        DestroyWindow(c);
    }
}

TEST_F(Controls, DroppedListIsAWindowThatDrawsItsRowsAndTakesAClick) {
    // An owner-drawn list: the parent measures and draws the entries.
    std::vector<int> drawn;
    int selectedDrawn = -1;
    handlers()[WM_MEASUREITEM] = [](HWND, WPARAM, LPARAM lp) {
        reinterpret_cast<MEASUREITEMSTRUCT*>(lp)->itemHeight = 20;
        return LRESULT(1);
    };
    handlers()[WM_DRAWITEM] = [&](HWND, WPARAM, LPARAM lp) {
        auto* di = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
        if (!(di->itemState & ODS_COMBOBOXEDIT)) drawn.push_back(static_cast<int>(di->itemID));
        if (di->itemState & ODS_SELECTED && !(di->itemState & ODS_COMBOBOXEDIT))
            selectedDrawn = static_cast<int>(di->itemID);
        return LRESULT(1);
    };
    HWND c = win32ControlsControl(top, WC_COMBOBOX, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 7, 10, 10,
                                  120, 24);
    for (int i = 0; i < 5; ++i)
        SendMessage(c, CB_ADDSTRING, 0, win32ControlsStr(("item " + std::to_string(i)).c_str()));
    SendMessage(c, CB_SETCURSEL, 1, 0);
    EXPECT_EQ(SendMessage(c, CB_GETITEMHEIGHT, 0, 0), 20);

    EXPECT_FALSE(SendMessage(c, CB_GETDROPPEDSTATE, 0, 0));
    SendMessage(c, CB_SHOWDROPDOWN, TRUE, 0);
    ASSERT_TRUE(SendMessage(c, CB_GETDROPPEDSTATE, 0, 0));
    RECT r;
    SendMessage(c, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&r));
    RECT cr;
    GetWindowRect(c, &cr);
    EXPECT_EQ(r.top, cr.bottom);
    EXPECT_EQ(r.bottom - r.top, 5 * 20 + 2);
    HWND list = WindowFromPoint(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    char cls[32];
    GetClassName(list, cls, sizeof cls);
    EXPECT_STREQ(cls, "ComboLBox");
    automation::pumpMessages();
    EXPECT_EQ(drawn, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(selectedDrawn, 1);

    // A click on the fourth row selects it and closes the list.
    received().clear();
    SendMessage(list, WM_LBUTTONUP, 0, MAKELPARAM(5, 3 * 20 + 4));
    EXPECT_EQ(SendMessage(c, CB_GETCURSEL, 0, 0), 3);
    EXPECT_EQ(text(c), "item 3");
    EXPECT_FALSE(SendMessage(c, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_FALSE(IsWindow(list));
    auto n = notifications(top);
    ASSERT_EQ(n.size(), 3u);
    EXPECT_EQ(n[0], std::make_pair(int(CBN_SELCHANGE), 7));
    EXPECT_EQ(n[2], std::make_pair(int(CBN_CLOSEUP), 7));
}

// A long list dropped anywhere on the 1280 x 1024 screen fits the work area
// wholly: below the box, or above it when there is more room there, cut to
// whole rows with a scroll bar; the bar, the wheel and the keys reach the
// last entry, and the chosen entry shows when the list drops.
TEST_F(Controls, LongDroppedListStaysOnTheScreenAndScrollsToItsLastEntry) {
    std::vector<int> drawn;
    handlers()[WM_MEASUREITEM] = [](HWND, WPARAM, LPARAM lp) {
        reinterpret_cast<MEASUREITEMSTRUCT*>(lp)->itemHeight = 20;
        return LRESULT(1);
    };
    handlers()[WM_DRAWITEM] = [&](HWND, WPARAM, LPARAM lp) {
        auto* di = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
        if (!(di->itemState & ODS_COMBOBOXEDIT)) drawn.push_back(static_cast<int>(di->itemID));
        return LRESULT(1);
    };
    ASSERT_EQ(GetSystemMetrics(SM_CYSCREEN), 1024);
    RECT work;
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    struct Case {
        int y;       // the box's top on the screen
        bool above;  // where the list drops
    } cases[] = {{40, false}, {300, false}, {440, false}, {620, true}, {940, true}};
    for (const Case& k : cases) {
        const std::string where = "box at " + std::to_string(k.y);
        MoveWindow(top, 100, k.y - 40, 400, 300, TRUE);
        HWND c = win32ControlsControl(
            top, WC_COMBOBOX, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL, 9, 10, 0, 160, 24);
        POINT at{0, 0};
        ClientToScreen(c, &at);
        MoveWindow(c, 10, 10 + k.y - at.y, 160, 24, TRUE);
        for (int i = 0; i < 42; ++i)
            SendMessage(c, CB_ADDSTRING, 0, win32ControlsStr(("keyword " + std::to_string(i)).c_str()));
        SendMessage(c, CB_SETCURSEL, 35, 0);
        SendMessage(c, CB_SHOWDROPDOWN, TRUE, 0);
        RECT box, r;
        GetWindowRect(c, &box);
        SendMessage(c, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&r));
        EXPECT_GE(r.top, work.top) << where;
        EXPECT_LE(r.bottom, work.bottom) << where;
        EXPECT_EQ(k.above ? r.bottom : r.top, k.above ? box.top : box.bottom) << where;
        const int rows = (r.bottom - r.top - 2) / 20;
        EXPECT_EQ(r.bottom - r.top, rows * 20 + 2) << where;
        EXPECT_LT(rows, 42) << where;
        HWND list = WindowFromPoint(POINT{r.left + 20, (r.top + r.bottom) / 2});
        char cls[32] = {};
        GetClassName(list, cls, sizeof cls);
        ASSERT_STREQ(cls, "ComboLBox") << where;
        RECT lr;
        GetWindowRect(list, &lr);
        EXPECT_EQ(lr.bottom - lr.top, r.bottom - r.top) << where;
        EXPECT_TRUE(GetWindowLong(list, GWL_STYLE) & WS_VSCROLL) << where;
        SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
        GetScrollInfo(list, SB_VERT, &si);
        EXPECT_EQ(si.nMax, 41) << where;
        EXPECT_EQ(static_cast<int>(si.nPage), rows) << where;
        // The chosen entry shows.
        drawn.clear();
        automation::pumpMessages();
        EXPECT_NE(std::find(drawn.begin(), drawn.end(), 35), drawn.end()) << where;

        // The bar: presses on its down arrow, line by line down to the last
        // row, which a click takes.
        SendMessage(list, WM_VSCROLL, SB_TOP, 0);
        const LPARAM arrow = MAKELPARAM(lr.right - 9, lr.bottom - 6);
        for (int i = 0; i < 60; ++i) SendMessage(list, WM_NCLBUTTONDOWN, HTVSCROLL, arrow);
        GetScrollInfo(list, SB_VERT, &si);
        EXPECT_EQ(si.nPos, 42 - rows) << where;
        drawn.clear();
        automation::pumpMessages();
        ASSERT_FALSE(drawn.empty()) << where;
        EXPECT_EQ(drawn.front(), 42 - rows) << where;
        EXPECT_EQ(drawn.back(), 41) << where;
        SendMessage(list, WM_LBUTTONUP, 0, MAKELPARAM(5, (rows - 1) * 20 + 4));
        EXPECT_EQ(SendMessage(c, CB_GETCURSEL, 0, 0), 41) << where;
        EXPECT_FALSE(SendMessage(c, CB_GETDROPPEDSTATE, 0, 0)) << where;

        // The keys: Home, then Down to the last entry, the view following.
        SendMessage(c, CB_SHOWDROPDOWN, TRUE, 0);
        list = WindowFromPoint(POINT{r.left + 20, (r.top + r.bottom) / 2});
        SendMessage(c, WM_KEYDOWN, VK_HOME, 0);
        GetScrollInfo(list, SB_VERT, &si);
        EXPECT_EQ(si.nPos, 0) << where;
        for (int i = 0; i < 41; ++i) SendMessage(c, WM_KEYDOWN, VK_DOWN, 0);
        EXPECT_EQ(SendMessage(c, CB_GETCURSEL, 0, 0), 41) << where;
        GetScrollInfo(list, SB_VERT, &si);
        EXPECT_EQ(si.nPos, 42 - rows) << where;
        // The wheel turned over the box scrolls the list back three rows.
        SendMessage(c, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
        GetScrollInfo(list, SB_VERT, &si);
        EXPECT_EQ(si.nPos, 42 - rows - 3) << where;
        SendMessage(c, WM_KEYDOWN, VK_ESCAPE, 0);
        DestroyWindow(c);
    }
}

TEST_F(Controls, ButtonsChangeTheirStateByKindAndTellTheParent) {
    struct Case {
        DWORD style;
        std::vector<int> afterClicks;  // BM_GETCHECK after each of three clicks
    } cases[] = {
        {BS_PUSHBUTTON, {0, 0, 0}},
        {BS_CHECKBOX, {0, 0, 0}},  // a plain check box leaves the change to its owner
        {BS_AUTOCHECKBOX, {1, 0, 1}},
        {BS_AUTO3STATE, {1, 2, 0}},
    };
    int id = 100;
    for (auto& k : cases) {
        HWND b = win32ControlsControl(top, WC_BUTTON, k.style, ++id);
        received().clear();
        for (int want : k.afterClicks) {
            SendMessage(b, BM_CLICK, 0, 0);
            EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), want) << k.style;
        }
        EXPECT_EQ(notifications(top).size(), 3u);
    }
    // A disabled button ignores clicks.
    HWND off = win32ControlsControl(top, WC_BUTTON, BS_AUTOCHECKBOX | WS_DISABLED, 150);
    SendMessage(off, BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessage(off, BM_GETCHECK, 0, 0), 0);
    // A two-state box still shows the mixed state when told to.
    SendMessage(off, BM_SETCHECK, BST_INDETERMINATE, 0);
    EXPECT_EQ(SendMessage(off, BM_GETCHECK, 0, 0), BST_INDETERMINATE);
}

TEST_F(Controls, AutoRadioButtonsUncheckOnlyTheirOwnGroup) {
    HWND a = win32ControlsControl(top, WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP, 1);
    HWND b = win32ControlsControl(top, WC_BUTTON, BS_AUTORADIOBUTTON, 2);
    HWND c = win32ControlsControl(top, WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP, 3);
    HWND d = win32ControlsControl(top, WC_BUTTON, BS_AUTORADIOBUTTON, 4);
    SendMessage(a, BM_CLICK, 0, 0);
    SendMessage(c, BM_CLICK, 0, 0);
    SendMessage(b, BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessage(a, BM_GETCHECK, 0, 0), 0);
    EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), 1);
    EXPECT_EQ(SendMessage(c, BM_GETCHECK, 0, 0), 1);
    EXPECT_EQ(SendMessage(d, BM_GETCHECK, 0, 0), 0);
    EXPECT_EQ(SendMessage(b, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON, DLGC_RADIOBUTTON);
}

TEST_F(Controls, EditTakesTypingWithinItsLimitAndReportsEachChange) {
    HWND e = win32ControlsControl(top, WC_EDIT, ES_AUTOHSCROLL, 9);
    SendMessage(e, EM_LIMITTEXT, 5, 0);
    received().clear();
    for (char ch : std::string("abcdefg")) SendMessage(e, WM_CHAR, static_cast<WPARAM>(ch), 0);
    EXPECT_EQ(text(e), "abcde");
    SendMessage(e, EM_SETSEL, 1, 3);
    SendMessage(e, WM_CHAR, 'X', 0);
    EXPECT_EQ(text(e), "aXde");
    SendMessage(e, WM_CHAR, '\b', 0);
    EXPECT_EQ(text(e), "ade");
    int changes = 0;
    for (auto& n : notifications(top)) changes += n.first == EN_CHANGE;
    EXPECT_EQ(changes, 9);  // every key that reached the edit, the refused ones too

    // The caret keys: End then Backspace takes the last character, Home
    // then Delete the first; a side arrow ends a selection at its side.
    struct Keys {
        const char* what;
        std::vector<std::pair<UINT, WPARAM>> keys;  // WM_KEYDOWN or WM_CHAR
        const char* after;
    };
    const Keys cases[] = {
        {"End, Backspace", {{WM_KEYDOWN, VK_END}, {WM_CHAR, '\b'}}, "ad"},
        {"Home, Delete", {{WM_KEYDOWN, VK_HOME}, {WM_KEYDOWN, VK_DELETE}}, "de"},
        {"Home, Right, typing", {{WM_KEYDOWN, VK_HOME}, {WM_KEYDOWN, VK_RIGHT}, {WM_CHAR, 'X'}}, "aXde"},
        {"End, Left, Left, Delete",
         {{WM_KEYDOWN, VK_END}, {WM_KEYDOWN, VK_LEFT}, {WM_KEYDOWN, VK_LEFT}, {WM_KEYDOWN, VK_DELETE}},
         "ae"},
        {"Delete at the end", {{WM_KEYDOWN, VK_END}, {WM_KEYDOWN, VK_DELETE}}, "ade"},
        {"a selection, then Left, typing", {{EM_SETSEL, 1}, {WM_KEYDOWN, VK_LEFT}, {WM_CHAR, 'X'}}, "aXde"},
    };
    for (const Keys& c : cases) {
        SCOPED_TRACE(c.what);
        SetWindowText(e, "ade");
        for (auto [message, key] : c.keys)
            if (message == EM_SETSEL)
                SendMessage(e, EM_SETSEL, key, 3);
            else
                SendMessage(e, message, key, 0);
        EXPECT_EQ(text(e), c.after);
    }
    SetWindowText(e, "ade");

    SendMessage(e, EM_SETREADONLY, TRUE, 0);
    SendMessage(e, WM_KEYDOWN, VK_DELETE, 0);
    SendMessage(e, WM_CHAR, 'z', 0);
    EXPECT_EQ(text(e), "ade");

    HWND m = win32ControlsControl(top, WC_EDIT, ES_MULTILINE, 10, 0, 40, 100, 60, "first\r\nsecond line");
    EXPECT_EQ(SendMessage(m, EM_GETLINECOUNT, 0, 0), 2);
    char buf[32] = {};
    *reinterpret_cast<WORD*>(buf) = 4;
    EXPECT_EQ(SendMessage(m, EM_GETLINE, 1, reinterpret_cast<LPARAM>(buf)), 4);
    EXPECT_EQ(std::string(buf, 4), "seco");
    DWORD a = 9, b = 9;
    SendMessage(m, EM_SETSEL, 0, -1);
    SendMessage(m, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
    EXPECT_EQ(a, 0u);
    EXPECT_EQ(b, 18u);
}

TEST_F(Controls, EditCutsCopiesAndPastesTheClipboardsTextByMessageAndByKey) {
    namespace cb = platform::clipboard;
    HWND e = win32ControlsControl(top, WC_EDIT, ES_AUTOHSCROLL, 9, 10, 10, 100, 20, "12.5 mm");
    HWND m = win32ControlsControl(top, WC_EDIT, ES_MULTILINE, 10, 10, 40, 100, 60);
    auto select = [](HWND h, int a, int b) { SendMessage(h, EM_SETSEL, static_cast<WPARAM>(a), b); };
    auto clipboardText = [] { return cb::contents(CF_TEXT).substr(0, cb::contents(CF_TEXT).find('\0')); };
    // A key with the modifiers held, as the person types it.
    auto typeKey = [](HWND h, int modifier, int vk) {
        automation::setKeyDown(modifier, true);
        SendMessage(h, WM_KEYDOWN, static_cast<WPARAM>(vk), 0);
        automation::setKeyDown(modifier, false);
    };

    select(e, 0, 4);
    SendMessage(e, WM_COPY, 0, 0);
    EXPECT_EQ(clipboardText(), "12.5");
    EXPECT_EQ(text(e), "12.5 mm");
    // An empty selection leaves the clipboard as it was.
    select(e, 2, 2);
    SendMessage(e, WM_COPY, 0, 0);
    EXPECT_EQ(clipboardText(), "12.5");

    select(e, 4, -1);
    typeKey(e, VK_CONTROL, 'X');
    EXPECT_EQ(text(e), "12.5");
    EXPECT_EQ(clipboardText(), " mm");
    select(e, 0, 0);
    typeKey(e, VK_SHIFT, VK_INSERT);
    EXPECT_EQ(text(e), " mm12.5");

    // Lines: a one-line edit takes the first, a several-line edit every line
    // with CR LF, whatever ended them on the clipboard.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    const std::string lines = "one\ntwo\rthree\r\nfour";
    cb::setData(CF_TEXT, lines.data(), lines.size());
    CloseClipboard();
    select(e, 0, -1);
    typeKey(e, VK_CONTROL, 'V');
    EXPECT_EQ(text(e), "one");
    SendMessage(m, WM_PASTE, 0, 0);
    EXPECT_EQ(text(m), "one\r\ntwo\r\nthree\r\nfour");
    typeKey(m, VK_CONTROL, 'A');
    typeKey(m, VK_CONTROL, VK_INSERT);
    EXPECT_EQ(clipboardText(), "one\r\ntwo\r\nthree\r\nfour");

    // A read-only edit copies and neither cuts, clears nor pastes.
    SendMessage(e, EM_SETREADONLY, TRUE, 0);
    select(e, 0, -1);
    for (UINT msg : {WM_CUT, WM_CLEAR, WM_PASTE}) SendMessage(e, msg, 0, 0);
    EXPECT_EQ(text(e), "one");
    SendMessage(e, WM_COPY, 0, 0);
    EXPECT_EQ(clipboardText(), "one");
    SendMessage(e, EM_SETREADONLY, FALSE, 0);
    SendMessage(e, WM_CLEAR, 0, 0);
    EXPECT_EQ(text(e), "");
}

TEST_F(Controls, ProgressBarKeepsItsPositionInRangeAndStartsOverPastTheEnd) {
    HWND p = win32ControlsControl(top, PROGRESS_CLASS, 0, 11);
    SendMessage(p, PBM_SETRANGE, 0, MAKELPARAM(0, 30));
    SendMessage(p, PBM_SETSTEP, 10, 0);
    EXPECT_EQ(SendMessage(p, PBM_SETPOS, 50, 0), 0);
    EXPECT_EQ(SendMessage(p, PBM_GETPOS, 0, 0), 30);
    SendMessage(p, PBM_STEPIT, 0, 0);
    EXPECT_EQ(SendMessage(p, PBM_GETPOS, 0, 0), 0);
    SendMessage(p, PBM_STEPIT, 0, 0);
    EXPECT_EQ(SendMessage(p, PBM_GETPOS, 0, 0), 10);
    EXPECT_EQ(SendMessage(p, PBM_GETRANGE, TRUE, 0), 0);
    EXPECT_EQ(SendMessage(p, PBM_GETRANGE, FALSE, 0), 30);
}

TEST_F(Controls, TrackBarKeepsItsPositionInRangeAndReportsTheUsersMoves) {
    HWND t = win32ControlsControl(top, TRACKBAR_CLASS, 0, 12, 10, 10, 101, 20);
    SendMessage(t, TBM_SETRANGE, TRUE, MAKELPARAM(0, 10));
    SendMessage(t, TBM_SETTICFREQ, 5, 0);
    EXPECT_EQ(SendMessage(t, TBM_GETNUMTICS, 0, 0), 3);
    SendMessage(t, TBM_SETPOS, TRUE, 14);
    EXPECT_EQ(SendMessage(t, TBM_GETPOS, 0, 0), 10);
    size_t before = received().size();
    SendMessage(t, TBM_SETPOS, TRUE, 4);
    EXPECT_EQ(received().size(), before) << "a set position is silent";
    SendMessage(t, WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(SendMessage(t, TBM_GETPOS, 0, 0), 5);
    SendMessage(t, WM_LBUTTONDOWN, 0, MAKELPARAM(80, 5));
    EXPECT_EQ(SendMessage(t, TBM_GETPOS, 0, 0), 8);
    std::vector<std::pair<int, int>> scrolls;
    for (auto& l : received())
        if (l.hwnd == top && l.msg == WM_HSCROLL && reinterpret_cast<HWND>(l.lp) == t)
            scrolls.emplace_back(LOWORD(l.wp), HIWORD(l.wp));
    EXPECT_EQ(scrolls, (std::vector<std::pair<int, int>>{
                           {TB_THUMBPOSITION, 5}, {TB_ENDTRACK, 0}, {TB_THUMBPOSITION, 8}, {TB_ENDTRACK, 0}}));
}

TEST_F(Controls, BitmapStaticTakesThePicturesSize) {
    HWND s = win32ControlsControl(top, WC_STATIC, SS_BITMAP, 12, 5, 5, 1, 1);
    HBITMAP bmp = CreateBitmap(40, 25, 1, 32, nullptr);
    EXPECT_EQ(SendMessage(s, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bmp)), 0);
    RECT r;
    GetClientRect(s, &r);
    EXPECT_EQ(r.right, 40);
    EXPECT_EQ(r.bottom, 25);
    EXPECT_EQ(reinterpret_cast<HBITMAP>(SendMessage(s, STM_GETIMAGE, IMAGE_BITMAP, 0)), bmp);
    DestroyWindow(s);
    DeleteObject(bmp);
}

// A list view draws each item's picture from its small image list in the gap
// before the text, leaving out the pixels of the mask colour; an item
// without a picture, or a list without an image list, leaves the gap empty.
TEST_F(Controls, AListViewDrawsEachItemsPictureFromItsImageList) {
    const COLORREF kMask = RGB(255, 0, 255), kRed = RGB(200, 0, 0), kBlue = RGB(0, 0, 200);
    // A strip of two 16 x 16 pictures: red and blue squares with a masked
    // border of two pixels.
    HBITMAP strip = CreateBitmap(32, 16, 1, 32, nullptr);
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, strip);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) {
            const bool border = x % 16 < 2 || x % 16 >= 14 || y < 2 || y >= 14;
            SetPixel(mem, x, y, border ? kMask : (x < 16 ? kRed : kBlue));
        }
    SelectObject(mem, old);
    DeleteDC(mem);
    HIMAGELIST pictures = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 2, 0);
    EXPECT_EQ(ImageList_AddMasked(pictures, strip, kMask), 0);
    EXPECT_EQ(ImageList_GetImageCount(pictures), 2);

    HWND list = win32ControlsControl(top, WC_LISTVIEW, LVS_SMALLICON, 20, 10, 10, 200, 80);
    const struct {
        const char* text;
        int image;
    } items[] = {{"Blue", 1}, {"Red", 0}, {"None", -1}};
    for (int i = 0; i < 3; ++i) {
        LVITEM it;
        it.mask = LVIF_TEXT | LVIF_IMAGE;
        it.iItem = i;
        it.pszText = const_cast<char*>(items[i].text);
        it.iImage = items[i].image;
        SendMessage(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&it));
    }
    const auto rendered = [&] {
        InvalidateRect(list, nullptr, TRUE);
        UpdateWindow(list);
        // Each row's picture centre and a masked pixel of its border.
        std::vector<std::pair<uint32_t, uint32_t>> rows;
        for (int row = 0; row < 3; ++row)
            rows.emplace_back(automation::pixelAt(list, 2 + 8, 2 + row * 16 + 8),
                              automation::pixelAt(list, 2 + 0, 2 + row * 16 + 0));
        return rows;
    };
    const uint32_t window = automation::pixelAt(list, 150, 70);
    const auto rgb = [](COLORREF c) {
        return (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
    };
    SendMessage(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(pictures));
    const auto drawn = rendered();
    EXPECT_EQ(drawn[0].first, rgb(kBlue));
    EXPECT_EQ(drawn[1].first, rgb(kRed));
    EXPECT_EQ(drawn[2].first, window) << "no picture";
    for (const auto& row : drawn) EXPECT_EQ(row.second, window) << "the mask colour is left out";
    SendMessage(list, LVM_SETIMAGELIST, LVSIL_SMALL, 0);
    for (const auto& row : rendered()) EXPECT_EQ(row.first, window) << "no image list";
    DestroyWindow(list);
    ImageList_Destroy(pictures);
    DeleteObject(strip);
}

// A picture is drawn through its mask: where the mask shows it every pixel
// is copied, black ones too, and elsewhere the background stays. The mask is
// the colour it was added with, or a bitmap of its own (black shows), also
// for a picture replaced; rows drawn by StretchDIBits take its raster
// operation as BitBlt does.
TEST_F(Controls, APictureIsDrawnThroughItsMaskAndKeepsTheBackgroundElsewhere) {
    const COLORREF kBack = RGB(10, 200, 30), kBlack = RGB(0, 0, 0), kBlue = RGB(0, 0, 200);
    auto bitmapOf = [](int w, int h, auto colourAt) {
        HBITMAP b = CreateBitmap(w, h, 1, 32, nullptr);
        HDC mem = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(mem, b);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) SetPixel(mem, x, y, colourAt(x, y));
        SelectObject(mem, old);
        DeleteDC(mem);
        return b;
    };
    // 4 x 4: a black left half and a blue right half; the mask shows the
    // top two rows only.
    HBITMAP picture = bitmapOf(4, 4, [&](int x, int) { return x < 2 ? kBlack : kBlue; });
    HBITMAP mask = bitmapOf(4, 4, [](int, int y) { return y < 2 ? RGB(0, 0, 0) : RGB(255, 255, 255); });
    HBITMAP keyed = bitmapOf(4, 4, [&](int x, int) { return x < 2 ? kBlack : RGB(255, 0, 255); });
    HIMAGELIST list = ImageList_Create(4, 4, ILC_COLOR32 | ILC_MASK, 0, 4);
    EXPECT_EQ(ImageList_Add(list, picture, mask), 0);
    EXPECT_EQ(ImageList_AddMasked(list, keyed, RGB(255, 0, 255)), 1);
    EXPECT_EQ(ImageList_Add(list, picture, nullptr), 2);
    HBITMAP target = CreateBitmap(8, 8, 1, 32, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, target);
    auto drawn = [&](int index) {
        RECT all{0, 0, 8, 8};
        HBRUSH back = CreateSolidBrush(kBack);
        FillRect(dc, &all, back);
        DeleteObject(back);
        EXPECT_TRUE(ImageList_Draw(list, index, dc, 2, 2, ILD_TRANSPARENT));
        std::string rows;
        for (int y = 2; y < 6; ++y) {
            for (int x = 2; x < 6; ++x) {
                const COLORREF c = GetPixel(dc, x, y);
                rows += c == kBack ? '.' : c == kBlack ? 'K' : c == kBlue ? 'B' : '?';
            }
            rows += y < 5 ? "|" : "";
        }
        EXPECT_EQ(GetPixel(dc, 1, 1), kBack) << "nothing outside the picture";
        return rows;
    };
    EXPECT_EQ(drawn(0), "KKBB|KKBB|....|....") << "its own mask";
    EXPECT_EQ(drawn(1), "KK..|KK..|KK..|KK..") << "the mask colour";
    EXPECT_EQ(drawn(2), "KKBB|KKBB|KKBB|KKBB") << "no mask: all of it";
    HBITMAP low = bitmapOf(4, 4, [](int, int y) { return y < 2 ? RGB(255, 255, 255) : RGB(0, 0, 0); });
    EXPECT_TRUE(ImageList_Replace(list, 2, picture, low));
    EXPECT_EQ(drawn(2), "....|....|KKBB|KKBB") << "replaced through its mask";

    // The raster operations of the rows.
    const uint32_t row[2] = {0x00F0F0F0, 0x000F0F0F};
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 2;
    info.bmiHeader.biHeight = -1;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    struct Case {
        DWORD rop;
        COLORREF first, second;
    };
    for (const Case c : {Case{SRCCOPY, RGB(0xF0, 0xF0, 0xF0), RGB(0x0F, 0x0F, 0x0F)},
                         Case{SRCAND, RGB(0x30, 0x30, 0x30), RGB(0x03, 0x03, 0x03)},
                         Case{SRCPAINT, RGB(0xF3, 0xF3, 0xF3), RGB(0x3F, 0x3F, 0x3F)},
                         Case{SRCINVERT, RGB(0xC3, 0xC3, 0xC3), RGB(0x3C, 0x3C, 0x3C)}}) {
        SetPixel(dc, 0, 0, RGB(0x33, 0x33, 0x33));
        SetPixel(dc, 1, 0, RGB(0x33, 0x33, 0x33));
        EXPECT_EQ(StretchDIBits(dc, 0, 0, 2, 1, 0, 0, 2, 1, row, &info, DIB_RGB_COLORS, c.rop), 1);
        EXPECT_EQ(GetPixel(dc, 0, 0), c.first) << std::hex << c.rop;
        EXPECT_EQ(GetPixel(dc, 1, 0), c.second) << std::hex << c.rop;
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    for (HBITMAP b : {target, picture, mask, keyed, low}) DeleteObject(b);
    ImageList_Destroy(list);
}

TEST_F(Controls, IconStaticsShowTheProgramsIconsSizedOrCentred) {
    const ResourceBitmap icon{48, 40, 48, nullptr};
    platform::resources::addTestResource(RT_GROUP_ICON, MAKEINTRESOURCE(701), &icon, sizeof icon);
    EXPECT_EQ(LoadIcon(GetModuleHandle(nullptr), MAKEINTRESOURCE(702)), nullptr) << "no such icon";
    struct Case {
        DWORD style;
        int w, h;  // the control's size after the icon came
    };
    for (const Case& c : {Case{SS_ICON, 48, 40}, Case{SS_ICON | SS_CENTERIMAGE, 100, 60}}) {
        HWND s = win32ControlsControl(top, WC_STATIC, c.style, 13, 5, 5, 100, 60);
        HICON loaded = LoadIcon(GetModuleHandle(nullptr), MAKEINTRESOURCE(701));
        ASSERT_NE(loaded, nullptr);
        SendMessage(s, STM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(loaded));
        RECT r;
        GetClientRect(s, &r);
        EXPECT_EQ(r.right, c.w);
        EXPECT_EQ(r.bottom, c.h);
        EXPECT_EQ(reinterpret_cast<HICON>(SendMessage(s, STM_GETIMAGE, IMAGE_ICON, 0)), loaded);
        DestroyWindow(s);
        EXPECT_TRUE(DestroyIcon(loaded));
    }
}

// The mask method of a transparent copy: colour to monochrome and back.
TEST(MonochromeGdi, MonochromeBlitsConvertThroughTheBackgroundAndTextColours) {
    HDC screen = GetDC(nullptr);
    HDC img = CreateCompatibleDC(screen), mask = CreateCompatibleDC(screen), dst = CreateCompatibleDC(screen);
    HBITMAP ib = CreateCompatibleBitmap(screen, 2, 1), mb = CreateBitmap(2, 1, 1, 1, nullptr),
            db = CreateCompatibleBitmap(screen, 2, 1);
    HGDIOBJ o1 = SelectObject(img, ib), o2 = SelectObject(mask, mb), o3 = SelectObject(dst, db);
    SetPixel(img, 0, 0, RGB(255, 0, 255));  // transparent
    SetPixel(img, 1, 0, RGB(10, 20, 30));
    SetPixel(dst, 0, 0, RGB(1, 2, 3));
    SetPixel(dst, 1, 0, RGB(1, 2, 3));
    SetBkColor(img, RGB(255, 0, 255));
    BitBlt(mask, 0, 0, 2, 1, img, 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(mask, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(mask, 1, 0), RGB(0, 0, 0));
    SetBkColor(img, RGB(0, 0, 0));
    SetTextColor(img, RGB(255, 255, 255));
    BitBlt(img, 0, 0, 2, 1, mask, 0, 0, SRCAND);
    SetBkColor(dst, RGB(255, 255, 255));
    SetTextColor(dst, RGB(0, 0, 0));
    BitBlt(dst, 0, 0, 2, 1, mask, 0, 0, SRCAND);
    BitBlt(dst, 0, 0, 2, 1, img, 0, 0, SRCPAINT);
    EXPECT_EQ(GetPixel(dst, 0, 0), RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(dst, 1, 0), RGB(10, 20, 30));
    SelectObject(img, o1);
    SelectObject(mask, o2);
    SelectObject(dst, o3);
    for (HDC d : {img, mask, dst}) DeleteDC(d);
    for (HBITMAP b : {ib, mb, db}) DeleteObject(b);
    ReleaseDC(nullptr, screen);
}

// A list taller than its window scrolls by rows: its bar, the wheel and a
// selection made from outside move its top row, which a click counts from.
TEST_F(Controls, AListTallerThanItsWindowScrollsByItsBarTheWheelAndItsSelection) {
    HWND list = win32ControlsControl(top, WC_LISTBOX, WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 7, 10, 10, 120, 80);
    for (int i = 0; i < 20; ++i)
        SendMessage(list, LB_ADDSTRING, 0, win32ControlsStr(("row " + std::to_string(100 + i)).c_str()));
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(list, SB_VERT, &si));
    const int shown = static_cast<int>(si.nPage);
    ASSERT_GT(shown, 1);
    ASSERT_LT(shown, 20);
    EXPECT_EQ(si.nMax, 19);
    struct Step {
        const char* what;
        UINT msg;
        WPARAM wp;
        int top;
    } steps[] = {
        {"a line down", WM_VSCROLL, SB_LINEDOWN, 1},
        {"a page down", WM_VSCROLL, SB_PAGEDOWN, 1 + shown},
        {"the thumb to row 4", WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 4), 4},
        {"the bottom: the last row shows last", WM_VSCROLL, SB_BOTTOM, 20 - shown},
        {"a line up", WM_VSCROLL, SB_LINEUP, 19 - shown},
        {"the wheel a notch towards the person", WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 20 - shown},
        {"the wheel a notch away", WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 17 - shown},
        {"the top", WM_VSCROLL, SB_TOP, 0},
        {"a line up at the top stays", WM_VSCROLL, SB_LINEUP, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        SendMessage(list, step.msg, step.wp, 0);
        EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), step.top);
        ASSERT_TRUE(GetScrollInfo(list, SB_VERT, &si));
        EXPECT_EQ(si.nPos, step.top);
    }
    // A row selected below the shown ones comes into view; a click on the
    // first shown row selects that row.
    SendMessage(list, LB_SETCURSEL, 15, 0);
    const int topNow = static_cast<int>(SendMessage(list, LB_GETTOPINDEX, 0, 0));
    EXPECT_EQ(topNow, 16 - shown);
    SendMessage(list, WM_LBUTTONDOWN, 0, MAKELPARAM(20, 4));
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), topNow);
    // Emptied, it starts at its top again.
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 0);
}

// A check list draws a box at each row's left; a click on the box turns
// its check and tells the parent, a click on the text only selects.
TEST_F(Controls, ACheckListsRowTurnsItsCheckByAClickOnItsBoxAndTellsTheParent) {
    HWND list = win32ControlsControl(top, WC_LISTBOX, WS_BORDER | LBS_NOTIFY, 8, 10, 10, 120, 80);
    for (const char* s : {"Trim", "Stop"}) SendMessage(list, LB_ADDSTRING, 0, win32ControlsStr(s));
    EXPECT_EQ(SendMessage(list, LBX_GETCHECK, 1, 0), 0);
    SendMessage(list, LBX_SETCHECK, 0, 1);
    EXPECT_EQ(SendMessage(list, LBX_GETCHECK, 0, 0), 1);
    EXPECT_EQ(SendMessage(list, LBX_GETCHECK, 7, 0), 0) << "outside the rows";
    received().clear();
    // The second row's box (rows are some 16 pixels high), then its text.
    SendMessage(list, WM_LBUTTONDOWN, 0, MAKELPARAM(8, 24));
    EXPECT_EQ(SendMessage(list, LBX_GETCHECK, 1, 0), 1);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1);
    SendMessage(list, WM_LBUTTONDOWN, 0, MAKELPARAM(60, 24));
    EXPECT_EQ(SendMessage(list, LBX_GETCHECK, 1, 0), 1) << "the text selects only";
    SendMessage(list, WM_LBUTTONDOWN, 0, MAKELPARAM(8, 24));
    EXPECT_EQ(SendMessage(list, LBX_GETCHECK, 1, 0), 0);
    int changes = 0;
    for (auto [code, id] : notifications(top))
        if (code == CLBN_CHKCHANGE && id == 8) ++changes;
    EXPECT_EQ(changes, 2);
    // Rows added later come unchecked, and the checks move with their rows.
    SendMessage(list, LB_INSERTSTRING, 0, win32ControlsStr("Begin"));
    EXPECT_EQ(SendMessage(list, LBX_GETCHECK, 0, 0), 0);
    EXPECT_EQ(SendMessage(list, LBX_GETCHECK, 1, 0), 1) << "Trim's check went down with it";
}

}  // namespace

namespace {

// An address field takes what a person types: digits fill a field and pass
// on to the next once it can take no other, a dot passes on from a field
// typed into, a backspace takes back a digit; a click puts the keyboard in
// the field under the pointer. Each change tells the parent.
TEST_F(Controls, AnAddressFieldTakesTypedDigitsDotsAndBackspacesFieldByField) {
    struct Case {
        int clickedField;
        const char* typed;
        const char* shown;
        int filled;  // fields that are not blank
    } cases[] = {
        {0, "192.168.1.37", "192.168.1.37", 4},
        {0, "10.0.0.1", "10.0.0.1", 4},
        {0, "19216813", "192.168.13.", 3},  // full fields pass on without a dot
        {0, "256", "25...", 1},             // a digit past 255 is refused
        {0, "..7", "7...", 1},              // a dot in a blank field stays there
        {0, "1.22\b\b\b5", "5...", 1},      // back through a blank field
        {2, "4", "..4.", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        HWND field = win32ControlsControl(top, WC_IPADDRESS, WS_BORDER, 7, 10, 10, 160, 20);
        ASSERT_EQ(SendMessage(field, WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS, DLGC_WANTCHARS);
        received().clear();
        SendMessage(field, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.clickedField * 40 + 20, 10));
        EXPECT_EQ(GetFocus(), field);
        for (char ch : std::string(c.typed)) SendMessage(field, WM_CHAR, static_cast<WPARAM>(ch), 0);
        EXPECT_EQ(text(field), c.shown);
        EXPECT_EQ(SendMessage(field, IPM_GETADDRESS, 0, 0), c.filled);
        EXPECT_FALSE(notifications(top).empty());
        for (const auto& [code, id] : notifications(top)) EXPECT_EQ(code, EN_CHANGE) << id;
        DestroyWindow(field);
    }
}

}  // namespace
