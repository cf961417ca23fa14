#include "corvane/PToolWin.h"

PToolWin::PToolWin(PWindowObject* parent, const PString& title, PAppInterface* app) : PWindow(parent, title, app) {}

PToolWin::~PToolWin() = default;

WNDPROC PToolWin::getWindowProc() const { return PToolWinProc; }

void PToolWin::commandExecuted(PCommand*) {}

void PToolWin::commandUndone() {}

LRESULT PToolWinProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    // Binding the object to its window and releasing it again are the window
    // library's own bookkeeping.
    if (msg == WM_NCCREATE || msg == WM_NCDESTROY) return PGeneralWindowProc(hwnd, msg, wp, lp);
    PWindowObject* win = PWindowObject::getWinPtr(hwnd);
    if (!win) return DefWindowProc(hwnd, msg, wp, lp);
    PEvent e(win, msg, wp, lp);

    PAppInterface* app = win->getApp();
    IToolApp* toolApp = app && app->isToolApp() ? dynamic_cast<IToolApp*>(app) : nullptr;

    int handled = 0;
    if (!toolApp || !toolApp->interceptsEvent(e)) handled = PGeneralProc(e);
    // Paint and destroy go on to the tool hook even when the framework
    // handled them, so the current tool can draw over the window and let go
    // of it.
    if (handled && msg != WM_DESTROY && msg != WM_PAINT) return 0;
    if (toolApp && toolApp->dispatchToolEvent(e)) return 1;

    auto* pw = dynamic_cast<PWindow*>(win);
    if (pw && pw->isMDIChild()) return DefMDIChildProc(hwnd, msg, wp, lp);
    return DefWindowProc(hwnd, msg, wp, lp);
}

IDesignWin::IDesignWin(PWindow* parent, const PString& title) : PChildFrame(parent, title, nullptr, nullptr) {}

IDesignWin::IDesignWin(PWindow* parent, const PString& title, unsigned long style)
    : PChildFrame(parent, title, nullptr, nullptr, style) {}

IDesignWin::~IDesignWin() = default;

IToolApp* getToolApp() {
    PAppInterface* app = getApplication();
    if (!app || !app->isToolApp()) return nullptr;
    return dynamic_cast<IToolApp*>(app);
}
