// Text fields, combo boxes, list boxes and tool tips as a person works them
// with the mouse and the keyboard: the caret and the selection in an edit and
// in a combo box's field, the primary selection a middle click pastes, text
// from outside as a field takes it, the keys of a dropped list and of a list
// box, and a tip that shows after the hover delay.
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include "win32/clipboard.h"
#include "win32/clock.h"
#include "win32/controls.h"
#include "win32/controlstyles.h"
#include "win32/framestyles.h"
#include "win32/gdi.h"
#include "win32/windows.h"
#include "win32_test_util.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace automation = platform::automation;
namespace cb = platform::clipboard;
using namespace w32test;

namespace textfields {

HWND control(HWND parent, const char* cls, DWORD style, int id, int x, int y, int w, int h, const char* text = "") {
    return CreateWindowEx(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                          reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), nullptr, nullptr);
}

std::string text(HWND h) {
    char buf[256] = {};
    GetWindowText(h, buf, sizeof buf);
    return buf;
}

LPARAM str(const char* s) { return reinterpret_cast<LPARAM>(s); }

std::pair<int, int> selection(HWND e, UINT message = EM_GETSEL) {
    DWORD a = 99, b = 99;
    SendMessage(e, message, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
    return {static_cast<int>(a), static_cast<int>(b)};
}

// The x (client coordinates) of the boundary before character i of a
// one-line field's text that starts `left` pixels in, as the field lays its
// text out in its font.
LONG xOf(HWND field, const std::string& t, int i, LONG left) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    RECT r{0, 0, 0, 0};
    DrawText(dc, t.c_str(), i, &r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    (void)field;
    return left + (r.right - r.left);
}

// The height of a line of the controls' font.
int lineHeight() {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return tm.tmHeight;
}

// An edit's text starts inside its two-pixel border and one pixel more.
constexpr LONG kEditLeft = 3;

// A key with the modifiers held, as the person types it.
void typeKey(HWND h, std::initializer_list<int> modifiers, WPARAM vk, UINT message = WM_KEYDOWN) {
    for (int m : modifiers) automation::setKeyDown(m, true);
    SendMessage(h, message, vk, 0);
    for (int m : modifiers) automation::setKeyDown(m, false);
}

class TextFields : public ::testing::Test {
protected:
    void SetUp() override {
        registerLogClass();
        top = makeTop("top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400, 300);
    }
    // A press and a release at a boundary of the edit's text.
    void clickAt(HWND e, int i, WPARAM keys = 0) {
        const LPARAM at = MAKELPARAM(xOf(e, text(e), i, kEditLeft), 10);
        SendMessage(e, WM_LBUTTONDOWN, MK_LBUTTON | keys, at);
        SendMessage(e, WM_LBUTTONUP, keys, at);
    }
    HWND top = nullptr;
};

TEST_F(TextFields, AClickPutsTheCaretUnderThePointerAndEndsTheSelection) {
    HWND e = control(top, WC_EDIT, ES_AUTOHSCROLL, 9, 10, 10, 200, 22, "Hello world");
    SetFocus(e);
    SendMessage(e, EM_SETSEL, 0, -1);
    clickAt(e, 4);
    EXPECT_EQ(selection(e), std::make_pair(4, 4));
    SendMessage(e, WM_CHAR, 'X', 0);
    EXPECT_EQ(text(e), "HellXo world");
    // Beyond the text's end the caret goes to the end; before it, to the start.
    SendMessage(e, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(190, 10));
    SendMessage(e, WM_LBUTTONUP, 0, MAKELPARAM(190, 10));
    EXPECT_EQ(selection(e), std::make_pair(12, 12));
    SendMessage(e, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(0, 10));
    SendMessage(e, WM_LBUTTONUP, 0, MAKELPARAM(0, 10));
    EXPECT_EQ(selection(e), std::make_pair(0, 0));
    // A click gives an unfocused edit the keyboard.
    HWND other = control(top, WC_EDIT, 0, 10, 10, 40, 200, 22, "abc");
    clickAt(other, 2);
    EXPECT_EQ(GetFocus(), other);
    EXPECT_EQ(selection(other), std::make_pair(2, 2));
}

TEST_F(TextFields, ADragADoubleClickAndAShiftClickSelectAndOfferThePrimarySelection) {
    HWND e = control(top, WC_EDIT, ES_AUTOHSCROLL, 9, 10, 10, 200, 22, "Hello brave world");
    SetFocus(e);
    // A drag from the second character past the fifth, back to the fifth.
    SendMessage(e, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(xOf(e, text(e), 1, kEditLeft), 10));
    SendMessage(e, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(xOf(e, text(e), 8, kEditLeft), 10));
    SendMessage(e, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(xOf(e, text(e), 5, kEditLeft), 10));
    EXPECT_EQ(GetCapture(), e) << "the drag holds the pointer";
    SendMessage(e, WM_LBUTTONUP, 0, MAKELPARAM(xOf(e, text(e), 5, kEditLeft), 10));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(selection(e), std::make_pair(1, 5));
    std::string primary;
    ASSERT_TRUE(cb::selectionText(primary));
    EXPECT_EQ(primary, "ello");
    // Moving the pointer without the button selects nothing more.
    SendMessage(e, WM_MOUSEMOVE, 0, MAKELPARAM(xOf(e, text(e), 9, kEditLeft), 10));
    EXPECT_EQ(selection(e), std::make_pair(1, 5));

    // A double click selects the word under the pointer, and only it.
    const struct {
        int at;
        std::pair<int, int> word;
    } words[] = {{8, {6, 11}}, {6, {6, 11}}, {0, {0, 5}}, {15, {12, 17}}};
    for (const auto& w : words) {
        SCOPED_TRACE(w.at);
        const LPARAM p = MAKELPARAM(xOf(e, text(e), w.at, kEditLeft) + 1, 10);
        SendMessage(e, WM_LBUTTONDOWN, MK_LBUTTON, p);
        SendMessage(e, WM_LBUTTONUP, 0, p);
        SendMessage(e, WM_LBUTTONDBLCLK, MK_LBUTTON, p);
        SendMessage(e, WM_LBUTTONUP, 0, p);
        EXPECT_EQ(selection(e), w.word);
    }
    ASSERT_TRUE(cb::selectionText(primary));
    EXPECT_EQ(primary, "world");
    // Copied, the clipboard holds exactly the word.
    typeKey(e, {VK_CONTROL}, 'C');
    const std::string copied = cb::contents(CF_TEXT);
    EXPECT_EQ(copied.substr(0, copied.find('\0')), "world");

    // Shift+click: from the caret to the pointer, either way.
    clickAt(e, 2);
    clickAt(e, 9, MK_SHIFT);
    EXPECT_EQ(selection(e), std::make_pair(2, 9));
    clickAt(e, 0, MK_SHIFT);
    EXPECT_EQ(selection(e), std::make_pair(0, 2));
    SendMessage(e, WM_CHAR, 'J', 0);
    EXPECT_EQ(text(e), "Jllo brave world");
}

TEST_F(TextFields, ShiftWithTheCaretKeysMovesTheSelectionsEnd) {
    HWND e = control(top, WC_EDIT, ES_AUTOHSCROLL, 9, 10, 10, 200, 22);
    const struct Case {
        const char* what;
        int caret;
        std::vector<std::pair<std::vector<int>, WPARAM>> keys;  // modifiers, key
        std::pair<int, int> selected;
        const char* primary;  // the primary selection after them (a selection ended stays offered)
    } cases[] = {
        {"Shift+End", 3, {{{VK_SHIFT}, VK_END}}, {3, 11}, "lo world"},
        {"Shift+Home", 5, {{{VK_SHIFT}, VK_HOME}}, {0, 5}, "Hello"},
        {"Shift+Left twice", 5, {{{VK_SHIFT}, VK_LEFT}, {{VK_SHIFT}, VK_LEFT}}, {3, 5}, "lo"},
        {"Shift+Right, then back",
         2,
         {{{VK_SHIFT}, VK_RIGHT}, {{VK_SHIFT}, VK_RIGHT}, {{VK_SHIFT}, VK_LEFT}},
         {2, 3},
         "l"},
        {"Ctrl+Shift+Right: a word", 0, {{{VK_CONTROL, VK_SHIFT}, VK_RIGHT}}, {0, 6}, "Hello "},
        {"Ctrl+Shift+Left from the end", 11, {{{VK_CONTROL, VK_SHIFT}, VK_LEFT}}, {6, 11}, "world"},
        {"Shift+End, then Left ends it at its start", 3, {{{VK_SHIFT}, VK_END}, {{}, VK_LEFT}}, {3, 3}, "lo world"},
        {"Shift+Home, then Right ends it at its end", 5, {{{VK_SHIFT}, VK_HOME}, {{}, VK_RIGHT}}, {5, 5}, "Hello"},
        {"Ctrl+Right skips a word", 0, {{{VK_CONTROL}, VK_RIGHT}}, {6, 6}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetWindowText(e, "Hello world");
        SendMessage(e, EM_SETSEL, static_cast<WPARAM>(c.caret), c.caret);
        cb::offerSelection("");
        for (const auto& [modifiers, key] : c.keys) {
            for (int m : modifiers) automation::setKeyDown(m, true);
            SendMessage(e, WM_KEYDOWN, key, 0);
            for (int m : modifiers) automation::setKeyDown(m, false);
        }
        EXPECT_EQ(selection(e), c.selected);
        std::string primary;
        cb::selectionText(primary);
        EXPECT_EQ(primary, c.primary);
    }
    // Typing replaces what Shift+End selected.
    SetWindowText(e, "Hello world");
    SendMessage(e, EM_SETSEL, 5, 5);
    typeKey(e, {VK_SHIFT}, VK_END);
    SendMessage(e, WM_CHAR, '!', 0);
    EXPECT_EQ(text(e), "Hello!");
}

TEST_F(TextFields, AMiddleClickPastesThePrimarySelectionWhereItPoints) {
    HWND source = control(top, WC_EDIT, 0, 9, 10, 10, 200, 22, "copy this");
    HWND target = control(top, WC_EDIT, 0, 10, 10, 40, 200, 22, "abcdef");
    HWND readOnly = control(top, WC_EDIT, ES_READONLY, 11, 10, 70, 200, 22, "fixed");
    // Nothing selected anywhere yet: nothing to paste.
    SendMessage(target, WM_MBUTTONDOWN, MK_MBUTTON, MAKELPARAM(xOf(target, "abcdef", 3, kEditLeft), 10));
    EXPECT_EQ(text(target), "abcdef");

    SetFocus(source);
    typeKey(source, {VK_SHIFT}, VK_END);  // from 0: the whole text, offered
    const LPARAM at3 = MAKELPARAM(xOf(target, "abcdef", 3, kEditLeft), 10);
    SendMessage(target, WM_MBUTTONDOWN, MK_MBUTTON, at3);
    SendMessage(target, WM_MBUTTONUP, 0, at3);
    EXPECT_EQ(text(target), "abccopy thisdef");
    EXPECT_EQ(selection(target), std::make_pair(12, 12));
    EXPECT_EQ(GetFocus(), target);
    // The clipboard is another store: a middle click leaves it alone.
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    SendMessage(readOnly, WM_MBUTTONDOWN, MK_MBUTTON, MAKELPARAM(10, 10));
    EXPECT_EQ(text(readOnly), "fixed");
}

TEST_F(TextFields, TextFromOutsideLosesControlCharactersAndIsCutToTheFieldsLimit) {
    HWND e = control(top, WC_EDIT, 0, 9, 10, 10, 200, 22);
    HWND m = control(top, WC_EDIT, ES_MULTILINE, 10, 10, 40, 200, 60);
    const struct Case {
        const char* what;
        std::string pasted;
        int limit;
        const char* single;
        const char* multi;
    } cases[] = {
        {"controls dropped, tab kept",
         std::string("a\x01"
                     "b\tc\x7f"
                     "d\x1b"),
         100, "ab\tcd", "ab\tcd"},
        {"lines", "one\ntwo\r\nthree", 100, "one", "one\r\ntwo\r\nthree"},
        {"a terminator ends it", std::string("ab\0cd", 5), 100, "ab", "ab"},
        {"cut to the limit", "abcdefgh", 5, "abcde", "abcde"},
        {"only controls", "\x02\x03", 100, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (HWND f : {e, m}) {
            SetWindowText(f, "");
            SendMessage(f, EM_LIMITTEXT, static_cast<WPARAM>(c.limit), 0);
        }
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        cb::setData(CF_TEXT, c.pasted.data(), c.pasted.size());
        CloseClipboard();
        SendMessage(e, WM_PASTE, 0, 0);
        SendMessage(m, WM_PASTE, 0, 0);
        EXPECT_EQ(text(e), c.single);
        EXPECT_EQ(text(m), c.multi);
    }
}

// The combo box's field starts inside its border, four pixels in.
constexpr LONG kComboLeft = 5;

TEST_F(TextFields, AComboBoxsFieldShowsAndKeepsWhatIsTyped) {
    HWND c = control(top, WC_COMBOBOX, CBS_DROPDOWN | CBS_SORT | WS_VSCROLL, 428, 10, 10, 160, 200);
    HWND plain = control(top, WC_COMBOBOX, CBS_DROPDOWN, 429, 10, 60, 160, 200);
    HWND elsewhere = control(top, WC_EDIT, 0, 430, 10, 120, 100, 22);
    for (const char* s : {"[None]", "Alpha", "Beta"}) SendMessage(c, CB_ADDSTRING, 0, str(s));
    SendMessage(c, CB_SELECTSTRING, static_cast<WPARAM>(-1), str("[None]"));
    EXPECT_EQ(text(c), "[None]");
    EXPECT_EQ(selection(c, CB_GETEDITSEL), std::make_pair(0, 6)) << "a chosen entry shows selected";

    // Typing replaces the selected entry; the caret keys and a click edit it.
    SetFocus(c);
    received().clear();
    for (char ch : std::string("ABC")) SendMessage(c, WM_CHAR, static_cast<WPARAM>(ch), 0);
    EXPECT_EQ(text(c), "ABC");
    SendMessage(c, WM_KEYDOWN, VK_LEFT, 0);
    SendMessage(c, WM_CHAR, 'x', 0);
    EXPECT_EQ(text(c), "ABxC");
    SendMessage(c, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(xOf(c, "ABxC", 1, kComboLeft), 8));
    SendMessage(c, WM_LBUTTONUP, 0, MAKELPARAM(xOf(c, "ABxC", 1, kComboLeft), 8));
    SendMessage(c, WM_CHAR, '\b', 0);
    EXPECT_EQ(text(c), "BxC");
    typeKey(c, {VK_SHIFT}, VK_END);
    SendMessage(c, WM_CHAR, 'y', 0);
    EXPECT_EQ(text(c), "y");
    int edits = 0;
    for (auto& l : received())
        if (l.hwnd == top && l.msg == WM_COMMAND && HIWORD(l.wp) == CBN_EDITCHANGE) ++edits;
    EXPECT_EQ(edits, 6);
    // A middle click pastes the primary selection into the field.
    cb::offerSelection("Zed");
    SendMessage(c, WM_MBUTTONDOWN, MK_MBUTTON, MAKELPARAM(xOf(c, "y", 0, kComboLeft), 8));
    EXPECT_EQ(text(c), "Zedy");
    SendMessage(c, WM_CHAR, '\b', 0);
    SendMessage(c, WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(text(c), "Ze");
    SetWindowText(c, "y");

    // What shows is what was typed: the same pixels as a box given that text.
    SetFocus(elsewhere);
    SendMessage(plain, WM_SETTEXT, 0, str("y"));
    TempDir tmp;
    ASSERT_TRUE(automation::renderWindowToPng(top, tmp.file("combo.png")));
    RECT rc;
    GetClientRect(c, &rc);
    int differ = 0;
    for (int y = 0; y < rc.bottom; ++y)
        for (int x = 0; x < rc.right; ++x) differ += automation::pixelAt(c, x, y) != automation::pixelAt(plain, x, y);
    EXPECT_EQ(differ, 0) << "the typed text shows, not the entry chosen before";
}

// A double click in a combo box's field selects the word under it as in an
// edit, and offers it as the primary selection; a drop-down list's double
// click opens and closes its list as two presses do.
TEST_F(TextFields, ADoubleClickInAComboBoxsFieldSelectsAWord) {
    WNDCLASS wc{};
    ASSERT_TRUE(GetClassInfo(nullptr, WC_COMBOBOX, &wc));
    EXPECT_TRUE(wc.style & CS_DBLCLKS) << "the desktop gives combo boxes double clicks";

    HWND c = control(top, WC_COMBOBOX, CBS_DROPDOWN, 431, 10, 10, 200, 200);
    SetWindowText(c, "Hello brave world");
    SetFocus(c);
    const struct {
        int at;
        std::pair<int, int> word;
    } words[] = {{8, {6, 11}}, {0, {0, 5}}, {15, {12, 17}}};
    for (const auto& w : words) {
        SCOPED_TRACE(w.at);
        const LPARAM p = MAKELPARAM(xOf(c, text(c), w.at, kComboLeft) + 1, 8);
        SendMessage(c, WM_LBUTTONDOWN, MK_LBUTTON, p);
        SendMessage(c, WM_LBUTTONUP, 0, p);
        SendMessage(c, WM_LBUTTONDBLCLK, MK_LBUTTON, p);
        SendMessage(c, WM_LBUTTONUP, 0, p);
        EXPECT_EQ(selection(c, CB_GETEDITSEL), w.word);
        EXPECT_FALSE(SendMessage(c, CB_GETDROPPEDSTATE, 0, 0)) << "the field's double click drops no list";
    }
    std::string primary;
    ASSERT_TRUE(cb::selectionText(primary));
    EXPECT_EQ(primary, "world");
    SendMessage(c, WM_CHAR, 'X', 0);
    EXPECT_EQ(text(c), "Hello brave X");

    HWND list = control(top, WC_COMBOBOX, CBS_DROPDOWNLIST, 432, 10, 60, 160, 200);
    for (const char* s : {"one", "two"}) SendMessage(list, CB_ADDSTRING, 0, str(s));
    SendMessage(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 8));
    SendMessage(list, WM_LBUTTONUP, 0, MAKELPARAM(20, 8));
    EXPECT_TRUE(SendMessage(list, CB_GETDROPPEDSTATE, 0, 0));
    SendMessage(list, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(20, 8));
    SendMessage(list, WM_LBUTTONUP, 0, MAKELPARAM(20, 8));
    EXPECT_FALSE(SendMessage(list, CB_GETDROPPEDSTATE, 0, 0));
}

// A program that lets go of the chosen entry as the person types (the text
// no longer names it) leaves the field to the person: the typed text, the
// caret and a selection stay, so typing goes on where it was.
TEST_F(TextFields, AComboBoxsFieldKeepsTextAndCaretWhenTheProgramLetsGoOfItsEntry) {
    HWND c = control(top, WC_COMBOBOX, CBS_DROPDOWN, 431, 10, 10, 160, 200);
    for (const char* s : {"Normal", "Wide"}) SendMessage(c, CB_ADDSTRING, 0, str(s));
    SendMessage(c, CB_SETCURSEL, 0, 0);
    SetFocus(c);
    SendMessage(c, WM_KEYDOWN, VK_END, 0);
    for (char ch : std::string("AB")) {
        SendMessage(c, WM_CHAR, static_cast<WPARAM>(ch), 0);
        SendMessage(c, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        EXPECT_EQ(SendMessage(c, CB_GETCURSEL, 0, 0), CB_ERR);
    }
    EXPECT_EQ(text(c), "NormalAB");
    EXPECT_EQ(selection(c, CB_GETEDITSEL), std::make_pair(8, 8)) << "the caret stays after the typed text";
    // A selection the person made stays too; choosing an entry selects it whole.
    typeKey(c, {VK_SHIFT}, VK_HOME);
    SendMessage(c, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    EXPECT_EQ(selection(c, CB_GETEDITSEL), std::make_pair(0, 8));
    SendMessage(c, CB_SETCURSEL, 1, 0);
    EXPECT_EQ(text(c), "Wide");
    EXPECT_EQ(selection(c, CB_GETEDITSEL), std::make_pair(0, 4));
    // A drop-down list has no field: letting go of its entry empties it.
    HWND list = control(top, WC_COMBOBOX, CBS_DROPDOWNLIST, 432, 10, 60, 160, 200);
    SendMessage(list, CB_ADDSTRING, 0, str("Normal"));
    SendMessage(list, CB_SETCURSEL, 0, 0);
    SendMessage(list, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    EXPECT_EQ(text(list), "");
}

TEST_F(TextFields, AComboBoxsListOpensMovesAndClosesByKeysAndEscapeLeavesTheDialog) {
    HWND c = control(top, WC_COMBOBOX, CBS_DROPDOWNLIST, 5, 10, 10, 160, 200);
    for (const char* s : {"one", "two", "three", "four"}) SendMessage(c, CB_ADDSTRING, 0, str(s));
    SendMessage(c, CB_SETCURSEL, 0, 0);
    SetFocus(c);
    auto dialogKey = [&](WPARAM vk) {
        MSG m{c, WM_KEYDOWN, vk, 0, 0, {}};
        if (!IsDialogMessage(top, &m)) SendMessage(c, WM_KEYDOWN, vk, 0);
    };
    received().clear();

    typeKey(c, {}, VK_F1 + 3);  // F4
    EXPECT_TRUE(SendMessage(c, CB_GETDROPPEDSTATE, 0, 0));
    dialogKey(VK_DOWN);
    dialogKey(VK_DOWN);
    EXPECT_EQ(SendMessage(c, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(text(c), "three");
    dialogKey(VK_ESCAPE);
    EXPECT_FALSE(SendMessage(c, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_TRUE(windowsThatGot(WM_CLOSE).empty());
    for (auto& l : received())
        EXPECT_FALSE(l.hwnd == top && l.msg == WM_COMMAND && LOWORD(l.wp) == IDCANCEL) << "Escape cancelled the dialog";

    // Alt+Down opens it; End, then Enter takes the last entry and closes it.
    typeKey(c, {VK_MENU}, VK_DOWN, WM_SYSKEYDOWN);
    EXPECT_TRUE(SendMessage(c, CB_GETDROPPEDSTATE, 0, 0));
    dialogKey(VK_END);
    dialogKey(VK_RETURN);
    EXPECT_FALSE(SendMessage(c, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(text(c), "four");
    bool ended = false;
    for (auto& l : received()) ended = ended || (l.hwnd == top && l.msg == WM_COMMAND && LOWORD(l.wp) == IDOK);
    EXPECT_FALSE(ended) << "Enter in the list ended the dialog";
    // With the list closed, Escape is the dialog's again.
    dialogKey(VK_ESCAPE);
    bool cancelled = false;
    for (auto& l : received())
        cancelled = cancelled || (l.hwnd == top && l.msg == WM_COMMAND && LOWORD(l.wp) == IDCANCEL);
    EXPECT_TRUE(cancelled);

    // A list longer than its dropped rows scrolls to keep the chosen entry
    // in view, by the arrows and the page keys.
    HWND longer = control(top, WC_COMBOBOX, CBS_DROPDOWNLIST, 6, 10, 40, 160, 200);
    for (int i = 0; i < 40; ++i) SendMessage(longer, CB_ADDSTRING, 0, str(("row " + std::to_string(100 + i)).c_str()));
    SendMessage(longer, CB_SETCURSEL, 0, 0);
    SetFocus(longer);
    SendMessage(longer, CB_SHOWDROPDOWN, TRUE, 0);
    const LRESULT rows = 30;  // a dropped list shows thirty rows at most
    SendMessage(longer, WM_KEYDOWN, VK_NEXT, 0);
    EXPECT_EQ(SendMessage(longer, CB_GETCURSEL, 0, 0), rows - 1);
    EXPECT_EQ(SendMessage(longer, CB_GETTOPINDEX, 0, 0), 0);
    SendMessage(longer, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(SendMessage(longer, CB_GETTOPINDEX, 0, 0), 1);
    SendMessage(longer, WM_KEYDOWN, VK_END, 0);
    EXPECT_EQ(SendMessage(longer, CB_GETCURSEL, 0, 0), 39);
    EXPECT_EQ(SendMessage(longer, CB_GETTOPINDEX, 0, 0), 40 - rows);
    SendMessage(longer, WM_KEYDOWN, VK_PRIOR, 0);
    EXPECT_EQ(SendMessage(longer, CB_GETCURSEL, 0, 0), 39 - (rows - 1));
    EXPECT_EQ(SendMessage(longer, CB_GETTOPINDEX, 0, 0), 39 - (rows - 1));
    SendMessage(longer, WM_KEYDOWN, VK_PRIOR, 0);
    EXPECT_EQ(SendMessage(longer, CB_GETCURSEL, 0, 0), 0) << "no further than the first";
    SendMessage(longer, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_FALSE(SendMessage(longer, CB_GETDROPPEDSTATE, 0, 0));
}

TEST_F(TextFields, AListBoxMovesItsSelectionByArrowsPagesEndsAndTypedFirstLetters) {
    HWND l = control(top, WC_LISTBOX, LBS_NOTIFY | WS_VSCROLL, 7, 10, 10, 120, 80);
    for (const char* s : {"apple", "banana", "blueberry", "cherry", "date", "elder", "fig", "grape", "kiwi", "lemon"})
        SendMessage(l, LB_ADDSTRING, 0, str(s));
    SetFocus(l);
    received().clear();
    // The rows the list shows whole.
    const int rows = (80 - 4) / (lineHeight() + 2);
    ASSERT_GT(rows, 1);
    const struct Case {
        const char* what;
        UINT message;
        WPARAM key;
        int selected;
    } cases[] = {
        {"Down from none: the first", WM_KEYDOWN, VK_DOWN, 0},
        {"Down", WM_KEYDOWN, VK_DOWN, 1},
        {"Up", WM_KEYDOWN, VK_UP, 0},
        {"Up at the top stays", WM_KEYDOWN, VK_UP, 0},
        {"End", WM_KEYDOWN, VK_END, 9},
        {"Down at the end stays", WM_KEYDOWN, VK_DOWN, 9},
        {"Home", WM_KEYDOWN, VK_HOME, 0},
        {"b: the first b", WM_CHAR, 'b', 1},
        {"b again: the next b", WM_CHAR, 'B', 2},
        {"b again: round to the first", WM_CHAR, 'b', 1},
        {"g", WM_CHAR, 'g', 7},
        {"z: none, nothing moves", WM_CHAR, 'z', 7},
        {"Page Up: a page less one row up", WM_KEYDOWN, VK_PRIOR, 7 - (rows - 1)},
        {"Page Down", WM_KEYDOWN, VK_NEXT, 7},
    };
    int changes = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LRESULT before = SendMessage(l, LB_GETCURSEL, 0, 0);
        SendMessage(l, c.message, c.key, 0);
        EXPECT_EQ(SendMessage(l, LB_GETCURSEL, 0, 0), c.selected);
        changes += SendMessage(l, LB_GETCURSEL, 0, 0) != before;
    }
    int told = 0;
    for (auto& r : received()) told += r.hwnd == top && r.msg == WM_COMMAND && HIWORD(r.wp) == LBN_SELCHANGE;
    EXPECT_EQ(told, changes) << "the parent hears of each change and only of changes";
    // The row the keys moved to is in view.
    SendMessage(l, WM_KEYDOWN, VK_END, 0);
    EXPECT_GT(SendMessage(l, LB_GETTOPINDEX, 0, 0), 0);
    SendMessage(l, WM_KEYDOWN, VK_HOME, 0);
    EXPECT_EQ(SendMessage(l, LB_GETTOPINDEX, 0, 0), 0);
    EXPECT_EQ(SendMessage(l, WM_GETDLGCODE, 0, 0) & (DLGC_WANTARROWS | DLGC_WANTCHARS),
              DLGC_WANTARROWS | DLGC_WANTCHARS);
}

class Tips : public TextFields {
protected:
    void SetUp() override {
        TextFields::SetUp();
        button = control(top, WC_BUTTON, BS_PUSHBUTTON, 40, 10, 10, 60, 24, "Open");
        other = control(top, WC_BUTTON, BS_PUSHBUTTON, 41, 100, 10, 60, 24, "Save");
        tip = CreateWindowEx(0, TOOLTIPS_CLASS, "", WS_CHILD, 0, 0, 0, 0, top, nullptr, nullptr, nullptr);
        TOOLINFO ti{};
        ti.cbSize = sizeof ti;
        ti.uFlags = TTF_SUBCLASS;
        ti.hwnd = button;
        ti.uId = 1;
        ti.lpszText = const_cast<LPSTR>("Open a design");
        SendMessage(tip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti));
    }
    // The pointer rests on a window at a point of it.
    void moveOver(HWND h, int x = 5, int y = 5) {
        PostMessage(h, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
        automation::pumpMessages();
    }
    void wait(uint32_t ms) {
        platform::clock::advance(ms);
        automation::pumpMessages();
    }
    // The tip's pop-up: a shown top-level window titled with the text.
    HWND shownTip() {
        HWND h = FindWindow(nullptr, "Open a design");
        return h && IsWindowVisible(h) ? h : nullptr;
    }
    HWND button = nullptr, other = nullptr, tip = nullptr;
};

TEST_F(Tips, ATipShowsAfterTheHoverDelayBelowThePointerAndHidesOnLeaveClickOrKey) {
    moveOver(button, 20, 12);
    wait(GetDoubleClickTime() - 1);
    EXPECT_EQ(shownTip(), nullptr) << "not before the delay";
    wait(1);
    HWND popup = shownTip();
    ASSERT_NE(popup, nullptr);
    const DWORD style = static_cast<DWORD>(GetWindowLong(popup, GWL_STYLE));
    EXPECT_TRUE((style & WS_POPUP) && !(style & WS_CHILD)) << "a pop-up of its own, not clipped by the bar";
    EXPECT_NE(style & WS_CAPTION, WS_CAPTION) << "no frame";
    EXPECT_TRUE(GetWindowLong(popup, GWL_EXSTYLE) & WS_EX_NOACTIVATE)
        << "never activated: no window manager frames it or gives it the keyboard";
    EXPECT_NE(GetFocus(), popup);
    RECT r, b;
    GetWindowRect(popup, &r);
    GetWindowRect(button, &b);
    EXPECT_EQ(r.left, b.left + 20);
    EXPECT_GT(r.top, b.top + 12) << "below the pointer";

    // Leaving the tool hides it.
    moveOver(other);
    EXPECT_EQ(shownTip(), nullptr);
    wait(GetDoubleClickTime());
    EXPECT_EQ(shownTip(), nullptr) << "the other button has no tip";

    // A click hides it, and it stays hidden while the pointer stays.
    moveOver(button);
    wait(GetDoubleClickTime());
    ASSERT_NE(shownTip(), nullptr);
    PostMessage(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessage(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    automation::pumpMessages();
    EXPECT_EQ(shownTip(), nullptr);
    moveOver(button, 6, 6);
    wait(GetDoubleClickTime());
    EXPECT_EQ(shownTip(), nullptr);

    // Away and back: it shows again; a key hides it.
    moveOver(other);
    moveOver(button);
    wait(GetDoubleClickTime());
    ASSERT_NE(shownTip(), nullptr);
    PostMessage(button, WM_KEYDOWN, VK_SPACE, 0);
    automation::pumpMessages();
    EXPECT_EQ(shownTip(), nullptr);
}

TEST_F(Tips, NoTipShowsWithTipsTurnedOffOrTheTipInactive) {
    platform::tooltips::setShown(false);
    moveOver(button);
    wait(GetDoubleClickTime());
    EXPECT_EQ(shownTip(), nullptr);
    platform::tooltips::setShown(true);
    moveOver(other);
    moveOver(button);
    wait(GetDoubleClickTime());
    ASSERT_NE(shownTip(), nullptr);
    // Turned off while one shows: it goes.
    platform::tooltips::setShown(false);
    EXPECT_EQ(shownTip(), nullptr);
    platform::tooltips::setShown(true);
    SendMessage(tip, TTM_ACTIVATE, FALSE, 0);
    moveOver(other);
    moveOver(button);
    wait(GetDoubleClickTime());
    EXPECT_EQ(shownTip(), nullptr);
}

}  // namespace textfields
