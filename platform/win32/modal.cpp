// Modal runs: the loop a modal window on the display runs until it is
// answered, a dialog's keyboard (Tab, Return, Escape), and the answer a
// dialog takes when nobody can give one.
#include "besko/StringConv.h"
#include "win32/automation.h"
#include "win32/controls.h"
#include "win32/dialog.h"
#include "win32/internal.h"
#include "win32/propsheet.h"
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

namespace win32impl {
namespace {

// DM_GETDEFID's answer carries this in its high word when there is a
// default button.
constexpr WORD kHasDefaultId = 0x534B;

bool nobodyCanAnswer(HWND modal) {
    auto modalShown = display();
    return !modalShown || modalShown->isBroken() || !IsWindow(modal);
}

bool isInside(HWND dialog, HWND hwnd) {
    for (HWND h = hwnd; h; h = GetParent(h))
        if (h == dialog) return true;
    return false;
}

// The dialog's default button: DM_GETDEFID's, else OK when the dialog has one,
// else Cancel.
int defaultButtonOf(HWND dialog) {
    LRESULT def = SendMessage(dialog, DM_GETDEFID, 0, 0);
    if (HIWORD(static_cast<uintptr_t>(def)) == kHasDefaultId) return LOWORD(static_cast<uintptr_t>(def));
    return GetDlgItem(dialog, IDOK) ? IDOK : IDCANCEL;
}

void modalPress(HWND dialog, int id) {
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

bool modalEnded(HWND dialog) {
    auto w = find(dialog);
    return !w || w->dlgEnded;
}

// Cancel, as the close button does; a dialog that stays is ended so.
void modalCancel(HWND dialog) {
    if (!IsWindow(dialog)) return;
    modalPress(dialog, IDCANCEL);
    if (!modalEnded(dialog)) EndDialog(dialog, IDCANCEL);
}

// The letter a control's text marks with "&" (a doubled "&" is none), upper
// case; 0 when it marks none.
char markedLetter(const std::string& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1])));
    }
    return 0;
}

bool modalShown(HWND c) { return (GetWindowLong(c, GWL_STYLE) & WS_VISIBLE) != 0; }

// Every shown control of the dialog, its pages' controls included, in order.
void shownControls(HWND parent, std::vector<HWND>& out) {
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (!modalShown(c)) continue;
        out.push_back(c);
        shownControls(c, out);
    }
}

std::string modalTextOf(HWND h) {
    auto w = find(h);
    return w ? w->text : std::string();
}

// The letter a person typed with Alt (or the control, when none is focused
// that takes text): the control whose text marks it acts. A label or a group
// box hands the focus to the next control that takes it; a push button is
// pressed; a check box or radio button takes the focus and is clicked.
bool takeMarkedLetter(HWND dialog, char letter) {
    std::vector<HWND> all;
    shownControls(dialog, all);
    const HWND focus = GetFocus();
    const auto here = std::find(all.begin(), all.end(), focus);
    const size_t start = here == all.end() ? 0 : static_cast<size_t>(here - all.begin()) + 1;
    for (size_t k = 0; k < all.size(); ++k) {
        HWND c = all[(start + k) % all.size()];
        if (!IsWindowEnabled(c) || markedLetter(modalTextOf(c)) != letter) continue;
        const LRESULT code = SendMessage(c, WM_GETDLGCODE, 0, 0);
        if (code & DLGC_STATIC) {
            for (HWND n = GetWindow(c, GW_HWNDNEXT); n; n = GetWindow(n, GW_HWNDNEXT)) {
                if (!modalShown(n) || !IsWindowEnabled(n) || !(GetWindowLong(n, GWL_STYLE) & WS_TABSTOP) ||
                    (SendMessage(n, WM_GETDLGCODE, 0, 0) & DLGC_STATIC))
                    continue;
                SetFocus(n);
                if (SendMessage(n, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessage(n, EM_SETSEL, 0, -1);
                return true;
            }
            continue;
        }
        if (code & DLGC_BUTTON) {
            if (!(code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) SetFocus(c);
            SendMessage(c, BM_CLICK, 0, 0);
            return true;
        }
    }
    return false;
}

}  // namespace

void runModalLoop(HWND modal, const std::function<bool()>& isEnded, const std::function<void(bool quitting)>& giveUp,
                  const std::function<bool(MSG&)>& preTranslate) {
    while (!isEnded()) {
        if (nobodyCanAnswer(modal)) {
            giveUp(false);
            return;
        }
        MSG m;
        if (!GetMessage(&m, nullptr, 0, 0)) {
            // The program is ending: the quit message stays for the loop that
            // waits for it.
            PostQuitMessage(static_cast<int>(m.wParam));
            giveUp(true);
            return;
        }
        if (nobodyCanAnswer(modal)) {
            // The display went away while the window waited: it gives up
            // before anything else runs; the message waits for the loop the
            // modal run returns to.
            PostMessage(m.hwnd, m.message, m.wParam, m.lParam);
            giveUp(false);
            return;
        }
        if (preTranslate && preTranslate(m)) continue;
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
}

void runDialogOnDisplay(HWND dialog) {
    if (!IsWindowVisible(dialog)) ShowWindow(dialog, SW_SHOW);
    SetForegroundWindow(dialog);
    HWND focus = GetFocus();
    if (!focus || !isInside(dialog, focus))
        if (HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE)) SetFocus(first);
    runModalLoop(
        dialog, [dialog] { return modalEnded(dialog); }, [dialog](bool) { modalCancel(dialog); },
        [dialog](MSG& m) { return IsDialogMessage(dialog, &m) != FALSE; });
}

void answerDialogOnStandardError(HWND dialog) {
    const int id = defaultButtonOf(dialog);
    char caption[256] = {}, button[64] = {};
    GetWindowText(dialog, caption, sizeof caption);
    if (HWND b = GetDlgItem(dialog, id)) GetWindowText(b, button, sizeof button);
    std::string name;
    for (const char* c = button; *c; ++c)
        if (*c != '&') name += *c;
    std::fprintf(stderr, "%s: a dialog nobody can answer here [%s]\n", cp1252ToUtf8(PString(caption)).c_str(),
                 cp1252ToUtf8(PString(name.empty() ? std::string(id == IDOK ? "OK" : "Cancel") : name)).c_str());
    std::fflush(stderr);
    modalPress(dialog, id);
    if (!modalEnded(dialog)) modalCancel(dialog);
}

void snapshotDialogAndClose(HWND dialog, const std::string& png) {
    if (!platform::automation::renderWindowToPng(dialog, png))
        std::fprintf(stderr, "%s: the picture could not be written\n", png.c_str());
    modalPress(dialog, IDCANCEL);
    if (!modalEnded(dialog)) modalCancel(dialog);
}

}  // namespace win32impl

using namespace win32impl;

BOOL IsDialogMessage(HWND dialog, MSG* msg) {
    if (!msg || !IsWindow(dialog) || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) ||
        !isInside(dialog, msg->hwnd))
        return FALSE;
    HWND focus = GetFocus();
    const LRESULT code = focus && isInside(dialog, focus)
                             ? SendMessage(focus, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg))
                             : 0;
    // A letter or digit with Alt works the control whose text marks it.
    const int vk = static_cast<int>(msg->wParam);
    const bool markable = (vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9');
    if (msg->message == WM_SYSKEYDOWN)
        return markable && GetKeyState(VK_CONTROL) >= 0 && takeMarkedLetter(dialog, static_cast<char>(vk)) ? TRUE
                                                                                                           : FALSE;
    // A property sheet turns its pages by Ctrl+Tab and Ctrl+Page Up/Down,
    // whichever of its controls has the focus.
    if (GetKeyState(VK_CONTROL) < 0 && (vk == VK_TAB || vk == VK_NEXT || vk == VK_PRIOR))
        if (auto w = find(dialog); w && w->dlgTemplate == "PropertySheet" &&
                                   SendMessage(dialog, PSM_ISDIALOGMESSAGE, 0, reinterpret_cast<LPARAM>(msg)))
            return TRUE;
    if (code & DLGC_WANTALLKEYS) return FALSE;
    switch (static_cast<int>(msg->wParam)) {
    case VK_TAB: {
        if (code & DLGC_WANTTAB) return FALSE;
        if (HWND next = GetNextDlgTabItem(dialog, focus, GetKeyState(VK_SHIFT) < 0)) {
            SetFocus(next);
            win32impl::showFocusOnSheet(dialog, next);
        }
        return TRUE;
    }
    case VK_RETURN: {
        // A focused push button is the one Return presses; else the default.
        // A greyed button cannot be clicked, and Return does not press it
        // either: a dialog that greys OK until its input is complete is not
        // ended half filled.
        const int id = focus && (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) ? GetDlgCtrlID(focus)
                                                                                     : defaultButtonOf(dialog);
        const HWND button = GetDlgItem(dialog, id);
        if (!button || IsWindowEnabled(button)) modalPress(dialog, id);
        return TRUE;
    }
    case VK_ESCAPE: modalPress(dialog, IDCANCEL); return TRUE;
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT: {
        // Arrows move through a radio group, choosing the button they reach.
        if (!(code & DLGC_RADIOBUTTON) || (code & DLGC_WANTARROWS)) return FALSE;
        const BOOL back = vk == VK_UP || vk == VK_LEFT;
        // Other controls of the group (its frame) are passed over.
        HWND next = focus;
        for (int guard = 0; guard < 64; ++guard) {
            next = GetNextDlgGroupItem(GetParent(focus), next, back);
            if (!next || next == focus || (SendMessage(next, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)) break;
        }
        if (!next || next == focus) return TRUE;
        SetFocus(next);
        win32impl::showFocusOnSheet(dialog, next);
        SendMessage(next, BM_CLICK, 0, 0);
        return TRUE;
    }
    }
    return FALSE;
}
