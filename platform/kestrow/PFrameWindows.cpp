// The frame's children as a person arranges them: the window menu's list of
// them, cascading and tiling, and the keys and presses that move the
// activation from one to another.
#include "kestrow/PWindowObject.h"
#include "win32/menu.h"
#include "win32/scrollbar.h"
#include <algorithm>
#include <cmath>
#include <string>

namespace {
// The list names at most this many children, as "&1" to "&9".
constexpr int kListed = 9;
constexpr WPARAM kVkF6 = VK_F1 + 5;

bool lives(const PChildFrame* c) { return c && c->getHWND() && IsWindow(c->getHWND()); }
}  // namespace

std::vector<PChildFrame*> PFrame::shownChildren() const {
    std::vector<PChildFrame*> shown;
    for (PChildFrame* c : mdiChildren_)
        if (lives(c) && IsWindowVisible(c->getHWND())) shown.push_back(c);
    return shown;
}

void PFrame::refreshWindowMenu() {
    HMENU menu = windowMenu_;
    if (!menu || !IsMenu(menu)) return;
    // The earlier list goes, with the separator before it.
    bool removed = false;
    for (int i = GetMenuItemCount(menu) - 1; i >= 0; --i) {
        const UINT id = GetMenuItemID(menu, i);
        if (id != static_cast<UINT>(-1) && id >= static_cast<UINT>(kFirstChildCommand) &&
            id < static_cast<UINT>(kFirstChildCommand + 0x100)) {
            RemoveMenu(menu, static_cast<UINT>(i), MF_BYPOSITION);
            removed = true;
        }
    }
    const int count = GetMenuItemCount(menu);
    if ((removed || listed_) && count > 0 &&
        (GetMenuState(menu, static_cast<UINT>(count - 1), MF_BYPOSITION) & MF_SEPARATOR))
        RemoveMenu(menu, static_cast<UINT>(count - 1), MF_BYPOSITION);
    listed_ = false;
    int n = 0;
    for (int i = 0; i < mdiChildren_.length() && n < kListed; ++i) {
        PChildFrame* c = mdiChildren_[i];
        if (!lives(c)) continue;
        if (!listed_) {
            AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
            listed_ = true;
        }
        char title[256] = {};
        GetWindowText(c->getHWND(), title, sizeof title);
        // An ampersand of the caption is shown as one.
        std::string text = "&" + std::to_string(n + 1) + " ";
        for (const char* t = title; *t; ++t) text += *t == '&' ? std::string("&&") : std::string(1, *t);
        AppendMenu(menu, MF_STRING | (c == getActiveChild() ? MF_CHECKED : 0u),
                   static_cast<UINT_PTR>(kFirstChildCommand + i), text.c_str());
        ++n;
    }
}

void PFrame::cascadeChildren() {
    std::vector<PChildFrame*> shown = shownChildren();
    if (shown.empty()) return;
    // The active child comes last, on top.
    auto active = std::find(shown.begin(), shown.end(), getActiveChild());
    if (active != shown.end()) std::rotate(active, active + 1, shown.end());
    const RECT area = getWorkspaceArea();
    const int dx = GetSystemMetrics(SM_CXDLGFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
    const int dy = GetSystemMetrics(SM_CYDLGFRAME) + GetSystemMetrics(SM_CYCAPTION);
    const int width = area.right - area.left, height = area.bottom - area.top;
    // Each one two thirds of the workspace at least, the steps starting over
    // when they would leave less.
    const int steps = std::max(1, std::min((width / 3) / std::max(1, dx), (height / 3) / std::max(1, dy)));
    for (size_t i = 0; i < shown.size(); ++i) {
        const int k = static_cast<int>(i) % steps;
        const int x = area.left + k * dx, y = area.top + k * dy;
        MoveWindow(shown[i]->getHWND(), x, y, width - (steps - 1) * dx, height - (steps - 1) * dy, TRUE);
        BringWindowToTop(shown[i]->getHWND());
    }
    redrawWorkspace();
}

void PFrame::tileChildren() {
    std::vector<PChildFrame*> shown = shownChildren();
    if (shown.empty()) return;
    const RECT area = getWorkspaceArea();
    const int n = static_cast<int>(shown.size());
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    const int width = area.right - area.left, height = area.bottom - area.top;
    int i = 0;
    for (int col = 0; col < columns; ++col) {
        // The columns to the right take the windows left over.
        const int rows = (n - i) / (columns - col);
        for (int row = 0; row < rows; ++row, ++i) {
            const int left = area.left + col * width / columns, right = area.left + (col + 1) * width / columns;
            const int top = area.top + row * height / rows, bottom = area.top + (row + 1) * height / rows;
            MoveWindow(shown[static_cast<size_t>(i)]->getHWND(), left, top, right - left, bottom - top, TRUE);
        }
    }
    redrawWorkspace();
}

void PFrame::redrawWorkspace() {
    // The places the children left are the frame's again, and the children
    // are drawn over it in their order.
    if (getHWND()) RedrawWindow(getHWND(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void PFrame::activateNextChild(int forward) {
    std::vector<PChildFrame*> shown = shownChildren();
    if (shown.size() < 2) return;
    auto at = std::find(shown.begin(), shown.end(), getActiveChild());
    const size_t n = shown.size();
    const size_t index = at == shown.end() ? 0 : static_cast<size_t>(at - shown.begin());
    activateChild(shown[forward ? (index + 1) % n : (index + n - 1) % n]);
}

int PFrame::translateChildMessage(const MSG& m) {
    if ((m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN) && m.wParam == kVkF6 &&
        (GetKeyState(VK_CONTROL) & 0x8000) && !(GetKeyState(VK_MENU) & 0x8000)) {
        activateNextChild((GetKeyState(VK_SHIFT) & 0x8000) ? 0 : 1);
        return 1;
    }
    const bool press = m.message == WM_LBUTTONDOWN || m.message == WM_RBUTTONDOWN || m.message == WM_MBUTTONDOWN ||
                       m.message == WM_LBUTTONDBLCLK || m.message == WM_NCLBUTTONDOWN;
    if (!press || !m.hwnd) return 0;
    // The child the press lies in: the window, or the nearest parent of it,
    // that is one of the frame's children.
    for (HWND h = m.hwnd; h; h = GetParent(h)) {
        auto* child = dynamic_cast<PChildFrame*>(PWindowObject::getWinPtr(h));
        if (child && child->getParent() == this && mdiChildren_.find(child) >= 0) {
            if (child != getActiveChild()) activateChild(child);
            break;
        }
    }
    return 0;
}
