// Helpers shared by the window-system tests: a window class whose procedure
// logs what it receives, and a private temporary folder.
#pragma once
#include "testing/platform/TempDir.h"
#include "win32/dialog.h"
#include "win32/windows.h"
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace w32test {

struct Logged {
    HWND hwnd;
    UINT msg;
    WPARAM wp;
    LPARAM lp;
};

// What the "LogWnd" procedure received, in order.
inline std::vector<Logged>& received() {
    static std::vector<Logged> r;
    return r;
}

// Per-message handlers of the logging class; an entry answers for the message
// (else DefWindowProc does).
inline std::map<UINT, std::function<LRESULT(HWND, WPARAM, LPARAM)>>& handlers() {
    static std::map<UINT, std::function<LRESULT(HWND, WPARAM, LPARAM)>> h;
    return h;
}

inline LRESULT logProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    received().push_back({h, m, w, l});
    auto it = handlers().find(m);
    if (it != handlers().end()) return it->second(h, w, l);
    return DefWindowProc(h, m, w, l);
}

// Registers "LogWnd" (once per test: the reset forgets classes) and clears
// the log and the handlers.
inline void registerLogClass() {
    received().clear();
    handlers().clear();
    WNDCLASS wc{};
    wc.lpfnWndProc = logProc;
    wc.lpszClassName = "LogWnd";
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_WINDOW + 1));
    RegisterClass(&wc);
}

inline HWND makeTop(const char* title = "top", DWORD style = WS_OVERLAPPEDWINDOW, int w = 100, int h = 100) {
    return CreateWindowEx(0, "LogWnd", title, style, 0, 0, w, h, nullptr, nullptr, nullptr, nullptr);
}

inline HWND makeChild(HWND parent, int id, int x = 0, int y = 0, int w = 10, int h = 10,
                      DWORD style = WS_CHILD | WS_VISIBLE) {
    return CreateWindowEx(0, "LogWnd", "child", style, x, y, w, h, parent,
                          reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), nullptr, nullptr);
}

// The messages of one kind the log holds, by window.
inline std::vector<HWND> windowsThatGot(UINT msg) {
    std::vector<HWND> r;
    for (auto& l : received())
        if (l.msg == msg) r.push_back(l.hwnd);
    return r;
}

inline std::vector<UINT> messagesOf(HWND h, std::initializer_list<UINT> only = {}) {
    std::vector<UINT> r;
    for (auto& l : received()) {
        if (l.hwnd != h) continue;
        bool keep = only.size() == 0;
        for (UINT m : only) keep = keep || m == l.msg;
        if (keep) r.push_back(l.msg);
    }
    return r;
}

// A dialog procedure that ends on OK, keeping the text of edit 11, or on
// Cancel; while `stubborn` it ends on nothing it is given.
struct EditDialog {
    std::string onOk;
    bool stubborn = false;
};
inline EditDialog& editDialog() {
    static EditDialog d;
    return d;
}
inline INT_PTR editDialogProc(HWND h, UINT m, WPARAM wp, LPARAM) {
    if (m != WM_COMMAND || editDialog().stubborn) return m == WM_INITDIALOG;
    if (LOWORD(wp) == IDOK) {
        char buf[64];
        GetDlgItemText(h, 11, buf, sizeof buf);
        editDialog().onOk = buf;
    }
    if (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL) EndDialog(h, LOWORD(wp));
    return TRUE;
}

// A private temporary folder, removed with everything in it.
using ::TempDir;

}  // namespace w32test
