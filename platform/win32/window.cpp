// Windows, classes and procedures of the headless window manager.
#include "core/platform.h"
#include "win32/automation.h"
#include "win32/clipboard.h"
#include "win32/framestyles.h"
#include "win32/internal.h"
#include "win32/scrollbar.h"
#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace win32impl {

namespace {
void registerBuiltinClasses();

// Handles, atoms and registered message numbers are never reused, not even
// after a test reset.
struct WindowState {
    std::recursive_mutex m;
    std::map<std::string, ClassInfo> classes;              // key: lower-case class name
    std::map<uintptr_t, std::shared_ptr<Window>> windows;  // by handle value
    std::vector<HWND> topLevels;                           // creation order
    uintptr_t nextHandle = 0x10000;
    ATOM nextAtom = 0xC000;
    HWND focus = nullptr;
    HWND capture = nullptr;
    HWND foreground = nullptr;
    std::vector<HWND> activated;  // top-level windows, the one active last first
    std::map<std::string, UINT> registeredMessages;
    UINT nextRegistered = 0xC000;
    DWORD lastError = 0;
    // The windows a test left are destroyed (their procedures see it), then
    // only the built-in classes are left.
    void resetState() {
        std::vector<HWND> tops;
        {
            std::lock_guard<std::recursive_mutex> g(m);
            tops = topLevels;
        }
        for (auto it = tops.rbegin(); it != tops.rend(); ++it) DestroyWindow(*it);
        std::lock_guard<std::recursive_mutex> g(m);
        windows.clear();
        topLevels.clear();
        activated.clear();
        classes.clear();
        focus = capture = foreground = nullptr;
        registerBuiltinClasses();
    }
};
WindowState& windowSt() { return platform::processState<WindowState>(); }

std::string windowLower(const char* s) {
    std::string r = s ? s : "";
    for (auto& c : r) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return r;
}

// A class by name (ignoring case) or by the atom RegisterClass answered.
std::map<std::string, ClassInfo>::iterator findClass(LPCSTR name) {
    auto& c = windowSt().classes;
    if (IS_INTRESOURCE(name)) {
        auto atom = static_cast<ATOM>(reinterpret_cast<uintptr_t>(name));
        for (auto it = c.begin(); it != c.end(); ++it)
            if (atom && it->second.atom == atom) return it;
        return c.end();
    }
    return c.find(windowLower(name));
}

void registerBuiltinClasses() {
    // The system's controls (controls.cpp) and the dialog class (dialog.cpp).
    for (const char* n : {"STATIC", "BUTTON", "EDIT", "COMBOBOX", "ComboLBox", "LISTBOX", "SCROLLBAR",
                          "msctls_progress32", "msctls_updown32", "msctls_trackbar32", "tooltips_class32",
                          "SysIPAddress32", "SysAnimate32", "SysListView32", "SysTreeView32", "#32770"}) {
        ClassInfo ci;
        ci.name = n;
        ci.wc.lpfnWndProc = std::string(n) == "#32770" ? dialogClassProc : builtinControlProc(windowLower(n));
        ci.wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_BTNFACE + 1));
        // A double click in an edit, or in a combo box's field, selects a word.
        if (windowLower(n) == "edit" || windowLower(n) == "combobox") ci.wc.style = CS_DBLCLKS;
        windowSt().classes[windowLower(n)] = ci;
    }
}
}  // namespace

std::recursive_mutex& lock() { return windowSt().m; }

std::vector<HWND> allTopLevels() {
    std::lock_guard<std::recursive_mutex> g(lock());
    return windowSt().topLevels;
}

HWND firstWindowNeedingPaint(DWORD threadId, HWND filter) {
    std::lock_guard<std::recursive_mutex> g(lock());
    auto& s = windowSt();
    // Asked each time a queue runs dry: it walks the tables in place, with no
    // copies of the lists and no hold taken on each window.
    std::vector<std::pair<const std::vector<HWND>*, size_t>> stack{{&s.topLevels, 0}};
    while (!stack.empty()) {
        auto& [list, next] = stack.back();
        if (next == list->size()) {
            stack.pop_back();
            continue;
        }
        HWND h = (*list)[next++];
        auto it = s.windows.find(reinterpret_cast<uintptr_t>(h));
        if (it == s.windows.end() || !it->second) continue;
        const Window& w = *it->second;
        if (!(w.style & WS_VISIBLE)) continue;
        if (w.threadId == threadId && w.needsPaint && (!filter || filter == h)) return h;
        if (!w.children.empty()) stack.emplace_back(&w.children, 0);
    }
    return nullptr;
}

std::shared_ptr<Window> find(HWND hwnd) {
    std::lock_guard<std::recursive_mutex> g(lock());
    auto it = windowSt().windows.find(reinterpret_cast<uintptr_t>(hwnd));
    return it == windowSt().windows.end() ? nullptr : it->second;
}

HWND topLevelOf(HWND hwnd) {
    std::lock_guard<std::recursive_mutex> g(lock());
    auto w = find(hwnd);
    while (w && w->parent) {
        auto p = find(w->parent);
        if (!p) break;
        w = p;
    }
    return w ? w->handle : nullptr;
}

int menuBarHeightOf(const Window& w) {
    return !w.parent && w.menu && !(w.style & WS_CHILD) ? GetSystemMetrics(SM_CYMENU) : 0;
}

int menuBarHeight(HWND top) {
    auto w = find(top);
    return w ? menuBarHeightOf(*w) : 0;
}

POINT offsetInTopLevel(HWND hwnd) {
    std::lock_guard<std::recursive_mutex> g(lock());
    POINT p{0, 0};
    auto w = find(hwnd);
    while (w && w->parent) {
        p.x += w->rect.left;
        p.y += w->rect.top + captionHeightOf(*w);
        w = find(w->parent);
    }
    // The top-level window's client area starts below its menu bar.
    if (w) p.y += menuBarHeightOf(*w);
    return p;
}

}  // namespace win32impl

using namespace win32impl;

ATOM RegisterClass(const WNDCLASS* wc) {
    if (!wc || !wc->lpszClassName || !*wc->lpszClassName || !wc->lpfnWndProc) return 0;
    std::lock_guard<std::recursive_mutex> g(lock());
    if (windowSt().classes.empty()) registerBuiltinClasses();
    auto key = windowLower(wc->lpszClassName);
    if (windowSt().classes.count(key)) {
        windowSt().lastError = 1410;
        return 0;
    }  // class already exists
    ClassInfo ci;
    ci.wc = *wc;
    ci.name = wc->lpszClassName;
    if (wc->lpszMenuName && !IS_INTRESOURCE(wc->lpszMenuName)) ci.menuName = wc->lpszMenuName;
    ci.wc.lpszClassName = nullptr;
    ci.wc.lpszMenuName = nullptr;
    ci.atom = windowSt().nextAtom++;
    windowSt().classes[key] = ci;
    return ci.atom;
}

BOOL UnregisterClass(LPCSTR name, HINSTANCE) {
    std::lock_guard<std::recursive_mutex> g(lock());
    auto it = findClass(name);
    if (it == windowSt().classes.end()) return FALSE;
    windowSt().classes.erase(it);
    return TRUE;
}

BOOL GetClassInfo(HINSTANCE, LPCSTR name, WNDCLASS* out) {
    std::lock_guard<std::recursive_mutex> g(lock());
    if (windowSt().classes.empty()) registerBuiltinClasses();
    auto it = findClass(name);
    if (it == windowSt().classes.end()) return FALSE;
    if (out) *out = it->second.wc;
    return TRUE;
}

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menuOrId, HINSTANCE inst, LPVOID param) {
    auto w = std::make_shared<Window>();
    {
        std::lock_guard<std::recursive_mutex> g(lock());
        if (windowSt().classes.empty()) registerBuiltinClasses();
        auto it = findClass(className);
        if (it == windowSt().classes.end()) {
            windowSt().lastError = 1407;
            return nullptr;
        }  // no such class
        if ((style & WS_CHILD) && !find(parent)) {
            windowSt().lastError = 1406;
            return nullptr;
        }
        w->handle = reinterpret_cast<HWND>(windowSt().nextHandle);
        windowSt().nextHandle += 4;
        w->className = it->second.name;
        w->cls = it->second.wc;
        w->proc = it->second.wc.lpfnWndProc;
        w->text = windowName ? windowName : "";
        w->style = style & ~WS_VISIBLE;
        w->exStyle = exStyle;
        if (style & WS_CHILD) {
            w->parent = parent;
            w->id = static_cast<int>(reinterpret_cast<uintptr_t>(menuOrId));
        } else {
            w->owner = parent;
            w->menu = menuOrId;
        }
        if (style & WS_DISABLED) w->style |= WS_DISABLED;
        constexpr int kDefault = static_cast<int>(0x80000000u);
        if (x == kDefault) x = 0;
        if (y == kDefault) y = 0;
        if (width == kDefault || width < 0) width = 0;
        if (height == kDefault || height < 0) height = 0;
        w->rect = RECT{x, y, x + width, y + height};
        w->threadId = GetCurrentThreadId();
        windowSt().windows[reinterpret_cast<uintptr_t>(w->handle)] = w;
        if (w->parent)
            find(parent)->children.push_back(w->handle);
        else
            windowSt().topLevels.push_back(w->handle);
    }
    CREATESTRUCT cs{param,      inst,      menuOrId, parent, height, width, y, x, static_cast<LONG>(style),
                    windowName, className, exStyle};
    HWND h = w->handle;
    if (!SendMessage(h, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) ||
        SendMessage(h, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(h);
        return nullptr;
    }
    if (!IsWindow(h)) return nullptr;
    RECT client;
    GetClientRect(h, &client);
    SendMessage(h, WM_SIZE, 0, MAKELPARAM(client.right, client.bottom));
    if (style & WS_VISIBLE) ShowWindow(h, SW_SHOW);
    return h;
}

BOOL DestroyWindow(HWND hwnd) {
    auto w = find(hwnd);
    if (!w || w->destroying) return FALSE;
    w->destroying = true;
    if (IsWindowVisible(hwnd)) ShowWindow(hwnd, SW_HIDE);
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    // Children go after their parent was told, newest first.
    std::vector<HWND> kids;
    {
        std::lock_guard<std::recursive_mutex> g(lock());
        kids = w->children;
    }
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) DestroyWindow(*it);
    // Owned top-level windows go too.
    std::vector<HWND> owned;
    {
        std::lock_guard<std::recursive_mutex> g(lock());
        for (auto t : windowSt().topLevels) {
            auto tw = find(t);
            if (tw && tw->owner == hwnd) owned.push_back(t);
        }
    }
    for (auto o : owned) DestroyWindow(o);
    SendMessage(hwnd, WM_NCDESTROY, 0, 0);
    if (!w->parent)
        if (auto shown = display()) shown->destroyWindow(hwnd);
    // Timers first, outside the window lock: the queue lock is never taken
    // inside it.
    killWindowTimers(hwnd);
    cairo_surface_t* back = nullptr;
    {
        std::lock_guard<std::recursive_mutex> g(lock());
        if (w->parent) {
            if (auto p = find(w->parent)) {
                // Looked for from the newest: children go newest first, so
                // a parent with many loses each at once.
                auto& c = p->children;
                auto at = std::find(c.rbegin(), c.rend(), hwnd);
                if (at != c.rend()) c.erase(std::next(at).base());
            }
        } else {
            auto& t = windowSt().topLevels;
            t.erase(std::remove(t.begin(), t.end(), hwnd), t.end());
            auto& a = windowSt().activated;
            a.erase(std::remove(a.begin(), a.end(), hwnd), a.end());
        }
        if (windowSt().focus == hwnd) windowSt().focus = nullptr;
        if (windowSt().capture == hwnd) windowSt().capture = nullptr;
        if (windowSt().foreground == hwnd) windowSt().foreground = nullptr;
        back = w->backing;
        w->backing = nullptr;
        windowSt().windows.erase(reinterpret_cast<uintptr_t>(hwnd));
    }
    // Outside the window lock: drawing takes the GDI lock first, then this one.
    destroySurface(back);
    return TRUE;
}

BOOL IsWindow(HWND hwnd) { return find(hwnd) ? TRUE : FALSE; }

HWND GetParent(HWND hwnd) {
    auto w = find(hwnd);
    if (!w) return nullptr;
    return w->parent ? w->parent : w->owner;
}

namespace {
HWND setParentLocked(HWND child, HWND parent) {
    std::lock_guard<std::recursive_mutex> g(lock());
    auto w = find(child);
    if (!w) return nullptr;
    // A window cannot become a child of itself or of one of its descendants.
    for (auto p = find(parent); p; p = p->parent ? find(p->parent) : nullptr)
        if (p->handle == child) return nullptr;
    HWND old = w->parent;
    if (old) {
        if (auto p = find(old))
            p->children.erase(std::remove(p->children.begin(), p->children.end(), child), p->children.end());
    } else {
        windowSt().topLevels.erase(std::remove(windowSt().topLevels.begin(), windowSt().topLevels.end(), child),
                                   windowSt().topLevels.end());
    }
    if (parent && find(parent)) {
        w->parent = parent;
        find(parent)->children.push_back(child);
    } else {
        w->parent = nullptr;
        windowSt().topLevels.push_back(child);
    }
    return old;
}
}  // namespace

HWND SetParent(HWND child, HWND parent) {
    const bool wasTop = find(child) && !find(child)->parent;
    HWND old = setParentLocked(child, parent);
    // A window that stops or starts being a top-level window leaves or joins
    // the display (outside the window lock: the display takes its own).
    auto w = find(child);
    if (auto shown = display(); shown && w) {
        if (wasTop && w->parent)
            shown->destroyWindow(child);
        else if (!wasTop && !w->parent && (w->style & WS_VISIBLE))
            shown->showWindow(child, SW_SHOWNA);
    }
    return old;
}

HWND GetWindow(HWND hwnd, UINT cmd) {
    std::lock_guard<std::recursive_mutex> g(lock());
    auto w = find(hwnd);
    if (!w) return nullptr;
    if (cmd == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
    if (cmd == GW_OWNER) return w->owner;
    const std::vector<HWND>* sibs = &windowSt().topLevels;
    if (w->parent) sibs = &find(w->parent)->children;
    auto it = std::find(sibs->begin(), sibs->end(), hwnd);
    if (it == sibs->end()) return nullptr;
    if (cmd == GW_HWNDNEXT) return (it + 1) == sibs->end() ? nullptr : *(it + 1);
    if (cmd == GW_HWNDPREV) return it == sibs->begin() ? nullptr : *(it - 1);
    return nullptr;
}

HWND GetDlgItem(HWND parent, int id) {
    std::lock_guard<std::recursive_mutex> g(lock());
    auto w = find(parent);
    if (!w) return nullptr;
    for (auto c : w->children) {
        auto cw = find(c);
        if (cw && cw->id == id) return c;
    }
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
    auto w = find(hwnd);
    return w ? w->id : 0;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC fn, LPARAM lParam) {
    std::vector<HWND> all;
    {
        std::lock_guard<std::recursive_mutex> g(lock());
        std::vector<HWND> stack;
        if (auto w = find(parent)) stack.assign(w->children.rbegin(), w->children.rend());
        while (!stack.empty()) {
            HWND h = stack.back();
            stack.pop_back();
            all.push_back(h);
            if (auto w = find(h)) stack.insert(stack.end(), w->children.rbegin(), w->children.rend());
        }
    }
    for (auto h : all)
        if (IsWindow(h) && !fn(h, lParam)) return FALSE;
    return TRUE;
}

int GetClassName(HWND hwnd, LPSTR buf, int max) {
    auto w = find(hwnd);
    if (!w || !buf || max <= 0) return 0;
    int n = std::min<int>(static_cast<int>(w->className.size()), max - 1);
    std::memcpy(buf, w->className.data(), static_cast<size_t>(n));
    buf[n] = 0;
    return n;
}

HWND FindWindow(LPCSTR className, LPCSTR windowName) {
    std::lock_guard<std::recursive_mutex> g(lock());
    for (auto h : windowSt().topLevels) {
        auto w = find(h);
        if (!w || w->destroying) continue;
        if (className && IS_INTRESOURCE(className)) {
            auto it = findClass(className);
            if (it == windowSt().classes.end() || strcasecmp(it->second.name.c_str(), w->className.c_str()) != 0)
                continue;
        } else if (className && strcasecmp(w->className.c_str(), className) != 0) {
            continue;
        }
        if (windowName && w->text != windowName) continue;
        return h;
    }
    return findRemoteWindow(className, windowName);
}

BOOL SetWindowText(HWND hwnd, LPCSTR text) {
    return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE : FALSE;
}

int GetWindowText(HWND hwnd, LPSTR buf, int max) {
    if (!buf || max <= 0) return 0;
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(max), reinterpret_cast<LPARAM>(buf)));
}

int GetWindowTextLength(HWND hwnd) { return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0)); }

LONG_PTR GetWindowLongPtr(HWND hwnd, int index) {
    auto w = find(hwnd);
    if (!w) return 0;
    switch (index) {
    // The window's own WS_VISIBLE bit, whatever its parents' state.
    case GWL_STYLE: return static_cast<LONG_PTR>(w->style);
    case GWL_EXSTYLE: return w->exStyle;
    case GWL_ID: return w->id;
    case GWL_USERDATA: return w->userData;
    case GWL_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    }
    if (w->isDialog) {
        if (index == 0) return w->dlgMsgResult;  // DWLP_MSGRESULT
        if (index == 8) return w->dlgProc;       // DWLP_DLGPROC
        if (index == 16) return w->dlgUser;      // DWLP_USER
    }
    return 0;
}

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value) {
    std::lock_guard<std::recursive_mutex> g(lock());
    auto w = find(hwnd);
    if (!w) return 0;
    LONG_PTR old = GetWindowLongPtr(hwnd, index);
    switch (index) {
    case GWL_STYLE: w->style = static_cast<DWORD>(value); break;
    case GWL_EXSTYLE: w->exStyle = static_cast<DWORD>(value); break;
    case GWL_ID: w->id = static_cast<int>(value); break;
    case GWL_USERDATA: w->userData = value; break;
    case GWL_WNDPROC: w->proc = reinterpret_cast<WNDPROC>(value); break;
    }
    if (w->isDialog) {
        if (index == 0) w->dlgMsgResult = value;
        if (index == 8) w->dlgProc = value;
        if (index == 16) w->dlgUser = value;
    }
    return old;
}

LONG GetWindowLong(HWND hwnd, int index) { return static_cast<LONG>(GetWindowLongPtr(hwnd, index)); }
LONG SetWindowLong(HWND hwnd, int index, LONG value) {
    return static_cast<LONG>(
        SetWindowLongPtr(hwnd, index, index == GWL_STYLE ? static_cast<LONG_PTR>(static_cast<DWORD>(value)) : value));
}

BOOL SetWindowPos(HWND hwnd, HWND after, int x, int y, int w, int h, UINT flags) {
    auto win = find(hwnd);
    if (!win) return FALSE;
    {
        WINDOWPOS pos{hwnd, after, x, y, w, h, flags};
        SendMessage(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
        x = pos.x, y = pos.y, w = pos.cx, h = pos.cy, flags = pos.flags;
    }
    RECT old, nr;
    {
        std::lock_guard<std::recursive_mutex> g(lock());
        old = win->rect;
        nr = old;
        if (!(flags & SWP_NOMOVE)) {
            nr.right = x + (old.right - old.left);
            nr.bottom = y + (old.bottom - old.top);
            nr.left = x;
            nr.top = y;
        }
        if (!(flags & SWP_NOSIZE)) {
            nr.right = nr.left + std::max(0, w);
            nr.bottom = nr.top + std::max(0, h);
        }
        win->rect = nr;
    }
    if (!win->parent && !win->placedByDisplay &&
        (nr.left != old.left || nr.top != old.top || nr.right != old.right || nr.bottom != old.bottom))
        if (auto shown = display()) shown->placeWindow(hwnd, nr);
    if (nr.left != old.left || nr.top != old.top) SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(nr.left, nr.top));
    if (nr.right - nr.left != old.right - old.left || nr.bottom - nr.top != old.bottom - old.top) {
        RECT client;
        GetClientRect(hwnd, &client);
        SendMessage(hwnd, WM_SIZE, 0, MAKELPARAM(client.right, client.bottom));
    }
    if (flags & SWP_SHOWWINDOW) ShowWindow(hwnd, SW_SHOW);
    if (flags & SWP_HIDEWINDOW) ShowWindow(hwnd, SW_HIDE);
    const bool moved = nr.left != old.left || nr.top != old.top;
    const bool sized = nr.right - nr.left != old.right - old.left || nr.bottom - nr.top != old.bottom - old.top;
    // A child that moved or changed size leaves its old place to its parent
    // to paint again (with whatever else lay under it).
    if (win->parent && (moved || sized) && IsWindowVisible(hwnd)) InvalidateRect(win->parent, &old, TRUE);
    // A top-level window that only moved keeps what it drew: its surface
    // goes with it.
    if (win->parent || sized || !moved) InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int w, int h, BOOL) {
    return SetWindowPos(hwnd, nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL GetWindowRect(HWND hwnd, RECT* r) {
    auto w = find(hwnd);
    if (!w || !r) return FALSE;
    POINT p{w->rect.left, w->rect.top};
    if (w->parent) ClientToScreen(w->parent, &p);
    *r = RECT{p.x, p.y, p.x + (w->rect.right - w->rect.left), p.y + (w->rect.bottom - w->rect.top)};
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* r) {
    auto w = find(hwnd);
    if (!w || !r) return FALSE;
    // The scroll bars take the right and bottom edges.
    int bars = scrollBarsOf(*w);
    int width = w->rect.right - w->rect.left - ((bars & 2) ? GetSystemMetrics(SM_CXVSCROLL) : 0);
    int height = w->rect.bottom - w->rect.top - ((bars & 1) ? GetSystemMetrics(SM_CYHSCROLL) : 0) -
                 menuBarHeightOf(*w) - captionHeightOf(*w);
    *r = RECT{0, 0, std::max(0, width), std::max(0, height)};
    return TRUE;
}

// The non-client parts here are scroll bars, on the right and bottom edges,
// and a top-level window's menu bar along its top: the client area starts
// at the window's corner or below its menu bar.
BOOL ClientToScreen(HWND hwnd, POINT* p) {
    std::lock_guard<std::recursive_mutex> g(lock());
    auto w = find(hwnd);
    if (!w || !p) return FALSE;
    while (w) {
        p->x += w->rect.left;
        p->y += w->rect.top + menuBarHeightOf(*w) + captionHeightOf(*w);
        w = w->parent ? find(w->parent) : nullptr;
    }
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* p) {
    if (!p) return FALSE;
    POINT o{0, 0};
    if (!ClientToScreen(hwnd, &o)) return FALSE;
    p->x -= o.x;
    p->y -= o.y;
    return TRUE;
}

namespace {
// The window a dialog without a shown owner opens over: the program's first
// shown top-level window that no other window owns and that is no dialog.
HWND mainWindowBeside(HWND dialog) {
    for (HWND top : allTopLevels()) {
        auto t = find(top);
        if (t && top != dialog && !t->owner && !t->isDialog && (t->style & WS_VISIBLE) && !t->minimized &&
            t->threadId == GetCurrentThreadId())
            return top;
    }
    return nullptr;
}

// A dialog shown for the first time opens where a person looks for it:
// centred on its owner's top-level window (the main window when it has
// none), wholly on the screen's work area and made no larger than that. A
// dialog that placed itself before it was shown stays where it put itself.
void placeForFirstShow(HWND dialog) {
    auto w = find(dialog);
    if (!w) return;
    w->placeOnShow = false;
    const RECT r = w->rect;
    if (r.left != w->templatePlace.x || r.top != w->templatePlace.y) return;
    RECT work{};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    const int width = std::min<int>(r.right - r.left, work.right - work.left);
    const int height = std::min<int>(r.bottom - r.top, work.bottom - work.top);
    HWND owner = w->owner ? topLevelOf(w->owner) : nullptr;
    if (!owner || owner == dialog || !IsWindowVisible(owner) || IsIconic(owner)) owner = mainWindowBeside(dialog);
    RECT over = work;
    if (owner) GetWindowRect(owner, &over);
    int x = over.left + ((over.right - over.left) - width) / 2;
    int y = over.top + ((over.bottom - over.top) - height) / 2;
    x = std::max<int>(work.left, std::min<int>(x, work.right - width));
    y = std::max<int>(work.top, std::min<int>(y, work.bottom - height));
    if (x != r.left || y != r.top || width != r.right - r.left || height != r.bottom - r.top)
        SetWindowPos(dialog, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}
}  // namespace

BOOL ShowWindow(HWND hwnd, int cmd) {
    auto w = find(hwnd);
    if (!w) return FALSE;
    bool was = (w->style & WS_VISIBLE) != 0;
    bool show = cmd != SW_HIDE;
    if (show && !was && w->placeOnShow && !w->parent) placeForFirstShow(hwnd);
    // A top-level window maximised fills the screen and keeps its normal
    // place for the restore.
    bool maximize = false, restore = false;
    RECT normal{};
    {
        std::lock_guard<std::recursive_mutex> g(lock());
        w->minimized = (cmd == SW_MINIMIZE || cmd == SW_SHOWMINIMIZED);
        if (cmd == SW_RESTORE || cmd == SW_SHOWNORMAL) w->minimized = false;
        if (!w->parent && cmd == SW_SHOWMAXIMIZED && !w->maximized) {
            w->normalRect = w->rect;
            w->maximized = maximize = true;
        } else if (w->maximized && (cmd == SW_RESTORE || cmd == SW_SHOWNORMAL)) {
            w->maximized = false;
            restore = true;
            normal = w->normalRect;
        }
        if (show)
            w->style |= WS_VISIBLE;
        else
            w->style &= ~WS_VISIBLE;
    }
    if (maximize)
        MoveWindow(hwnd, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), TRUE);
    else if (restore)
        MoveWindow(hwnd, normal.left, normal.top, normal.right - normal.left, normal.bottom - normal.top, TRUE);
    if (was != show) {
        SendMessage(hwnd, WM_SHOWWINDOW, show ? 1 : 0, 0);
        if (show) {
            InvalidateRect(hwnd, nullptr, TRUE);
        } else if (w->parent) {
            // The parent paints its background where the child was, and
            // the siblings lying there paint themselves over it again: none
            // is lost under the parent's background.
            const RECT place = w->rect;
            RedrawWindow(w->parent, &place, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        }
    }
    if (!w->parent && (was || show)) {
        if (auto shown = display()) {
            // Showing a window that is shown already changes no activation.
            const bool minimize = cmd == SW_MINIMIZE || cmd == SW_SHOWMINIMIZED;
            // An active window without an owner that hides (or goes) leaves
            // the program's next window active, not none: keys typed into it
            // meanwhile go there (the display hands that window its focus as
            // it hides this one).
            const HWND heir =
                was && !show && !w->owner && GetForegroundWindow() == hwnd ? nextActiveWindow(hwnd) : nullptr;
            shown->showWindow(hwnd, was && show && !minimize ? SW_SHOWNA : cmd);
            if (!was && show && activatingShow(cmd)) activateTopLevel(hwnd, true);
            if (heir) activateTopLevel(heir, false);
        }
    }
    return was ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hwnd) {
    std::lock_guard<std::recursive_mutex> g(lock());
    auto w = find(hwnd);
    while (w) {
        if (!(w->style & WS_VISIBLE)) return FALSE;
        w = w->parent ? find(w->parent) : nullptr;
    }
    return find(hwnd) ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd) {
    auto w = find(hwnd);
    return w && w->minimized ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    auto w = find(hwnd);
    if (!w) return FALSE;
    bool wasDisabled = (w->style & WS_DISABLED) != 0;
    if (enable)
        w->style &= ~WS_DISABLED;
    else
        w->style |= WS_DISABLED;
    if (wasDisabled == static_cast<bool>(enable)) SendMessage(hwnd, WM_ENABLE, enable ? 1 : 0, 0);
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
    auto w = find(hwnd);
    return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

HWND SetFocus(HWND hwnd) {
    HWND old;
    {
        std::lock_guard<std::recursive_mutex> g(lock());
        old = windowSt().focus;
        if (hwnd && !find(hwnd)) return nullptr;
        windowSt().focus = hwnd;
    }
    if (old != hwnd) {
        if (old && IsWindow(old)) SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
        if (hwnd) SendMessage(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    }
    return old;
}

HWND GetFocus() {
    std::lock_guard<std::recursive_mutex> g(lock());
    return windowSt().focus;
}
HWND SetCapture(HWND hwnd) {
    std::lock_guard<std::recursive_mutex> g(lock());
    HWND o = windowSt().capture;
    windowSt().capture = hwnd;
    return o;
}
BOOL ReleaseCapture() {
    std::lock_guard<std::recursive_mutex> g(lock());
    windowSt().capture = nullptr;
    return TRUE;
}
HWND GetCapture() {
    std::lock_guard<std::recursive_mutex> g(lock());
    return windowSt().capture;
}

BOOL SetForegroundWindow(HWND hwnd) {
    HWND top = topLevelOf(hwnd);
    if (!top) return FALSE;
    platform::record("win32", "SetForegroundWindow");
    // On the display the window becomes the active one, as the person sees it.
    if (display()) {
        activateTopLevel(top, true);
        return TRUE;
    }
    std::lock_guard<std::recursive_mutex> g(lock());
    windowSt().foreground = top;
    return TRUE;
}

namespace win32impl {
namespace {
constexpr WPARAM kActive = 1, kInactive = 0;  // WA_ACTIVE, WA_INACTIVE
}  // namespace

bool activatingShow(int cmd) {
    return cmd == SW_SHOW || cmd == SW_SHOWNORMAL || cmd == SW_RESTORE || cmd == SW_SHOWMAXIMIZED;
}

void tellActivation(HWND top, bool active) {
    auto w = find(top);
    if (!w) return;
    if (w->threadId != GetCurrentThreadId()) {
        // The window's procedures run on its own thread.
        PostMessage(top, kDisplayActivate, active ? kActive : kInactive, kTellActivation);
        return;
    }
    SendMessage(top, WM_ACTIVATE, active ? kActive : kInactive, 0);
    // An activated window takes the keyboard unless one of its own windows
    // has it already.
    HWND focus = GetFocus();
    if (active && IsWindow(top) && (!focus || topLevelOf(focus) != top)) SetFocus(top);
}

void activateTopLevel(HWND top, bool askDisplay) {
    HWND old = nullptr;
    {
        std::lock_guard<std::recursive_mutex> g(lock());
        old = windowSt().foreground;
        if (old == top) return;
        windowSt().foreground = top;
        if (top) {
            auto& a = windowSt().activated;
            a.erase(std::remove(a.begin(), a.end(), top), a.end());
            a.insert(a.begin(), top);
        }
    }
    if (old) tellActivation(old, false);
    if (!top) return;
    tellActivation(top, true);
    if (askDisplay)
        if (auto shown = display()) shown->activateWindow(top);
}

HWND nextActiveWindow(HWND going) {
    std::vector<HWND> candidates;
    {
        std::lock_guard<std::recursive_mutex> g(lock());
        candidates = windowSt().activated;
        candidates.insert(candidates.end(), windowSt().topLevels.rbegin(), windowSt().topLevels.rend());
    }
    // A window owned (at any depth) by the one going goes with it.
    auto ownedByGoing = [&](const Window& c) {
        constexpr int kDeepest = 64;  // owners never loop; this only bounds the walk
        HWND o = c.owner;
        for (int depth = 0; o && depth < kDeepest; ++depth) {
            const HWND ownerTop = topLevelOf(o);
            if (ownerTop == going) return true;
            auto next = find(ownerTop);
            o = next ? next->owner : nullptr;
        }
        return false;
    };
    for (HWND h : candidates) {
        auto c = find(h);
        if (!c || h == going || c->parent || !IsWindowVisible(h) || !IsWindowEnabled(h)) continue;
        // A pop-up that is never activated (a tool tip) takes no keyboard.
        if (c->exStyle & WS_EX_NOACTIVATE) continue;
        if (!ownedByGoing(*c)) return h;
    }
    return nullptr;
}

// A group box only frames the controls inside it: the pointer passes
// through it to them (and to its parent between them), whichever was made
// first.
bool passesPointer(const Window& w) {
    return strcasecmp(w.className.c_str(), "button") == 0 && (w.style & 0xF) == BS_GROUPBOX;
}

HWND windowAtPoint(HWND top, POINT& point) {
    std::lock_guard<std::recursive_mutex> g(lock());
    auto w = find(top);
    if (!w || !(w->style & WS_VISIBLE)) return nullptr;
    RECT r{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top - menuBarHeightOf(*w)};
    if (point.x < r.left || point.y < r.top || point.x >= r.right || point.y >= r.bottom) return nullptr;
    HWND at = top;
    // Later children are drawn over earlier ones, so they are hit first.
    for (bool deeper = true; deeper;) {
        deeper = false;
        for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
            auto c = find(*it);
            if (!c || !(c->style & WS_VISIBLE) || passesPointer(*c)) continue;
            if (point.x >= c->rect.left && point.x < c->rect.right && point.y >= c->rect.top &&
                point.y < c->rect.bottom) {
                point.x -= c->rect.left;
                // A point on its caption lies above its client area.
                point.y -= c->rect.top + captionHeightOf(*c);
                at = *it;
                w = c;
                deeper = true;
                break;
            }
        }
    }
    return at;
}
}  // namespace win32impl
HWND GetForegroundWindow() {
    std::lock_guard<std::recursive_mutex> g(lock());
    return windowSt().foreground;
}
HWND GetActiveWindow() { return GetForegroundWindow(); }
BOOL BringWindowToTop(HWND hwnd) {
    HWND parent = nullptr;
    {
        // A child goes to the top of its siblings: drawn over them and hit first.
        std::lock_guard<std::recursive_mutex> g(lock());
        auto w = find(hwnd);
        if (!w) return FALSE;
        parent = w->parent;
        if (auto p = parent ? find(parent) : nullptr) {
            auto& kids = p->children;
            auto it = std::find(kids.begin(), kids.end(), hwnd);
            if (it != kids.end()) std::rotate(it, it + 1, kids.end());
        }
    }
    if (!parent) return SetForegroundWindow(hwnd);
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    paintCaption(hwnd);
    return TRUE;
}

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* wp) {
    auto w = find(hwnd);
    if (!w || !wp) return FALSE;
    wp->flags = 0;
    wp->showCmd = w->minimized            ? SW_SHOWMINIMIZED
                  : w->maximized          ? SW_SHOWMAXIMIZED
                  : IsWindowVisible(hwnd) ? SW_SHOWNORMAL
                                          : SW_HIDE;
    wp->ptMinPosition = POINT{-1, -1};
    wp->ptMaxPosition = POINT{-1, -1};
    wp->rcNormalPosition = w->maximized ? w->normalRect : w->rect;
    return TRUE;
}

BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* wp) {
    if (!wp || !IsWindow(hwnd)) return FALSE;
    const RECT& r = wp->rcNormalPosition;
    MoveWindow(hwnd, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    ShowWindow(hwnd, static_cast<int>(wp->showCmd));
    return TRUE;
}

HMENU GetSystemMenu(HWND hwnd, BOOL revert) {
    auto w = find(hwnd);
    if (!w || w->parent || !(w->style & WS_SYSMENU)) return nullptr;
    if (revert) {
        if (w->systemMenu) DestroyMenu(w->systemMenu);
        w->systemMenu = nullptr;
        return nullptr;
    }
    if (!w->systemMenu) {
        HMENU menu = CreatePopupMenu();
        constexpr UINT_PTR kClose = 0xF060;  // SC_CLOSE
        AppendMenu(menu, MF_STRING, kClose, "&Close\tAlt+F4");
        w->systemMenu = menu;
    }
    return w->systemMenu;
}

HMENU GetMenu(HWND hwnd) {
    auto w = find(hwnd);
    return w ? w->menu : nullptr;
}
BOOL SetMenu(HWND hwnd, HMENU menu) {
    auto w = find(hwnd);
    if (!w || w->parent) return FALSE;
    int before = 0, after = 0;
    {
        std::lock_guard<std::recursive_mutex> g(lock());
        before = menuBarHeightOf(*w);
        w->menu = menu;
        after = menuBarHeightOf(*w);
    }
    // The bar takes its height from the client area, or gives it back.
    if (before != after) {
        RECT client;
        GetClientRect(hwnd, &client);
        SendMessage(hwnd, WM_SIZE, 0, MAKELPARAM(client.right, client.bottom));
    }
    InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

BOOL DrawMenuBar(HWND hwnd) {
    auto w = find(hwnd);
    if (!w || !menuBarHeightOf(*w)) return FALSE;
    platform::record("win32", "DrawMenuBar");
    paintMenuBar(hwnd);
    return TRUE;
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    return proc ? proc(hwnd, msg, wp, lp) : 0;
}

namespace {
// The F4 and F10 keys, and WM_SYSCOMMAND's commands for the window menu's
// Close and for the menu bar by keyboard (its lParam: the letter, 0 for
// the first menu).
constexpr WPARAM kVkF4 = VK_F1 + 3, kWindowVkF10 = VK_F1 + 9, kScClose = 0xF060, kScKeyMenu = 0xF100;
}  // namespace

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    auto w = find(hwnd);
    if (!w) return 0;
    switch (msg) {
    case WM_NCCREATE: return TRUE;
    case WM_SETTEXT:
        w->text = lp ? reinterpret_cast<const char*>(lp) : "";
        if (!w->parent)
            if (auto shown = display()) shown->setWindowText(hwnd, w->text);
        paintCaption(hwnd);
        return TRUE;
    case WM_NCACTIVATE:
        // A child's caption shows whether it is the active one.
        w->captionActive = wp != 0;
        paintCaption(hwnd);
        return TRUE;
    case WM_GETTEXT: {
        char* buf = reinterpret_cast<char*>(lp);
        int max = static_cast<int>(wp);
        if (!buf || max <= 0) return 0;
        int n = std::min<int>(static_cast<int>(w->text.size()), max - 1);
        std::memcpy(buf, w->text.data(), static_cast<size_t>(n));
        buf[n] = 0;
        return n;
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_SYSKEYDOWN:
        // Alt+Space opens the top-level window's window menu at its corner;
        // the command chosen comes back to it as WM_SYSCOMMAND.
        if (wp == VK_SPACE && ((lp & (LPARAM(1) << 29)) || (GetKeyState(VK_MENU) & 0x8000))) {
            const HWND top = topLevelOf(hwnd);
            if (HMENU menu = GetSystemMenu(top, FALSE)) {
                RECT r{};
                GetWindowRect(top, &r);
                const UINT chosen = static_cast<UINT>(
                    TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY, r.left, r.top, 0, top, nullptr));
                if (chosen) SendMessage(top, WM_SYSCOMMAND, chosen, 0);
            }
            return 0;
        }
        // Alt+F4 anywhere in a window asks its top-level window to close, as
        // the window menu's Close does.
        if (wp == kVkF4 && ((lp & (LPARAM(1) << 29)) || (GetKeyState(VK_MENU) & 0x8000)) &&
            !(GetKeyState(VK_CONTROL) & 0x8000))
            PostMessage(topLevelOf(hwnd), WM_SYSCOMMAND, kScClose, 0);
        return 0;
    case WM_SYSCHAR:
        // Alt and a letter no one took opens the menu that underlines it.
        if (std::isalnum(static_cast<unsigned char>(wp)) && !(GetKeyState(VK_CONTROL) & 0x8000))
            SendMessage(topLevelOf(hwnd), WM_SYSCOMMAND, kScKeyMenu, static_cast<LPARAM>(wp));
        return 0;
    case WM_SYSKEYUP:
        // F10, or Alt pressed and let go alone, selects the first menu.
        if ((wp == kWindowVkF10 && !(GetKeyState(VK_SHIFT) & 0x8000)) || (wp == VK_MENU && takeLoneAlt()))
            SendMessage(topLevelOf(hwnd), WM_SYSCOMMAND, kScKeyMenu, 0);
        return 0;
    case WM_SYSCOMMAND:
        if ((wp & 0xFFF0) == kScClose) SendMessage(hwnd, WM_CLOSE, 0, 0);
        if ((wp & 0xFFF0) == kScKeyMenu && !keyMenu(hwnd, static_cast<char>(lp)) && lp) MessageBeep(0);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND: {
        HBRUSH br = w->cls.hbrBackground;
        if (!br) return 0;
        RECT r;
        GetClientRect(hwnd, &r);
        FillRect(reinterpret_cast<HDC>(wp), &r, br);
        return 1;
    }
    case WM_SETCURSOR: return 0;
    case WM_NCLBUTTONDOWN:
        if (wp == HTCAPTION && captionHeight(hwnd))
            dragByCaption(hwnd, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
        else
            pressScrollBar(hwnd, static_cast<int>(wp), POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
        return 0;
    }
    return 0;
}

LRESULT DefMDIChildProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProc(hwnd, msg, wp, lp); }

DWORD GetLastError() {
    std::lock_guard<std::recursive_mutex> g(lock());
    return windowSt().lastError;
}
void SetLastError(DWORD e) {
    std::lock_guard<std::recursive_mutex> g(lock());
    windowSt().lastError = e;
}

UINT RegisterWindowMessage(LPCSTR name) {
    if (!name || !*name) return 0;
    std::lock_guard<std::recursive_mutex> g(lock());
    auto key = windowLower(name);
    auto it = windowSt().registeredMessages.find(key);
    if (it != windowSt().registeredMessages.end()) return it->second;
    UINT id = windowSt().nextRegistered++;
    windowSt().registeredMessages[key] = id;
    return id;
}

UINT RegisterClipboardFormatA(LPCSTR name) { return RegisterWindowMessage(name); }

namespace win32impl {
std::string registeredName(UINT id) {
    std::lock_guard<std::recursive_mutex> g(lock());
    for (const auto& [name, number] : windowSt().registeredMessages)
        if (number == id) return name;
    return {};
}
}  // namespace win32impl
