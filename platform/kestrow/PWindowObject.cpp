/*
 * Ties window handles to window objects and routes their messages to virtual handlers. create
 * makes the window with the object as creation parameter; WM_NCCREATE attaches the two in a
 * process-wide map, and WM_NCDESTROY parts them again. In between, the window procedure looks the
 * object up by handle and offers the message to its handlers, then to an owner-drawn control, and
 * last to the system's default. Objects form a tree in which a parent deletes its children. Frames
 * also keep a list of MDI children and decide which one is active as children are chosen, closed
 * or deleted.
 */
#include "kestrow/PWindowObject.h"
#include "core/platform.h"
#include "kestrow/GContext.h"
#include "kestrow/PControl.h"
#include "kestrow/PScroller.h"
#include "win32/automation.h"
#include "win32/menu.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>

namespace {
[[noreturn]] void exitProcess(const PString&) {
    // _Exit need not write out buffered stdio output, so it is flushed here first.
    std::fflush(nullptr);
    // No destructors: a fatal error can come from deep inside start-up.
    std::_Exit(3);
}

// The mutex is held wherever the handle map and the set of registered class names are read or
// changed. It is not recursive, so no function that locks it may be called while it is held.
struct Registry {
    std::mutex m;
    std::map<HWND, PWindowObject*> byHandle;
    std::set<std::string> registered;
    PAppInterface* app = nullptr;
    int reportedError = -1;
    PError::FatalExit fatalExit = exitProcess;
    // The objects of windows that still live stay known: their windows go
    // with the window system's own reset.
    void resetState() {
        std::lock_guard<std::mutex> g(m);
        registered.clear();
        app = nullptr;
        reportedError = -1;
        fatalExit = exitProcess;
    }
};
Registry& reg() { return platform::processState<Registry>(); }
PAppInterface*& theApp() { return reg().app; }
int& reportedError() { return reg().reportedError; }
PError::FatalExit& fatalExit() { return reg().fatalExit; }
}  // namespace

// ---- errors and the application ----

void PError::setFatalExit(FatalExit fn) { fatalExit() = fn ? fn : exitProcess; }

void PError::fatalError(const PString& text) {
    platform::record("kestrow", "fatalError", [&] { return text.str(); });
    platform::automation::takeMessageBox("kestrow", "Error", text.str(), MB_OK | MB_ICONERROR);
    // The platform's override runs first, then the handler given to setFatalExit. Either can leave
    // by throwing; if both return, exitProcess ends the program.
    if (const platform::FatalExit& over = platform::fatalExitOverride()) over(text.str());
    fatalExit()(text);
    // A handler that returns still must not let start-up go on.
    exitProcess(text);
}
void PError::warningError(const PString& text) {
    platform::record("kestrow", "warningError", [&] { return text.str(); });
    platform::automation::takeMessageBox("kestrow", "Warning", text.str(), MB_OK | MB_ICONWARNING);
}
void PError::reportError(int kind) {
    reportedError() = kind;
    platform::record("kestrow", "reportError", [&] { return std::to_string(kind); });
}
int PError::getReportedError() { return reportedError(); }
void PError::clearReportedError() { reportedError() = -1; }

PWindowObject* PAppInterface::makeWindow(PWindowObject* w) {
    if (!w) return nullptr;
    // getApp also asks the parents, so an object whose parent already has an application keeps
    // that one.
    if (!w->getApp()) w->setApp(this);
    if (w->registerWindow() && w->create()) return w;
    warningError(PString("Unable to create window ") + w->getClassName());
    w->destroy();
    return nullptr;
}

PAppInterface* getApplication() { return theApp(); }
void setApplication(PAppInterface* app) { theApp() = app; }

// ---- event dispatch ----
int PRespond::processEvent(PEvent& e) {
    switch (e.getMessage()) {
    case WM_CREATE: return createEvent(e);
    case WM_DESTROY: return destroyEvent(e);
    case WM_PAINT: {
        PWindowObject* w = e.getWindow();
        // Without a living window there is nothing to begin painting on, so the handler runs
        // without a context made here.
        if (!w || !w->getHWND()) return paintEvent(e);
        PAINTSTRUCT ps;
        // BeginPaint validates the update region, so even if the handler answers 0 and the message
        // goes on to default processing, the area is not reported as dirty again. The context
        // lives on this stack frame, which is why the event's pointer to it is cleared before
        // leaving.
        HDC dc = BeginPaint(w->getHWND(), &ps);
        GContext gc(dc, w);
        e.setContext(&gc);
        int r = paintEvent(e);
        e.setContext(nullptr);
        EndPaint(w->getHWND(), &ps);
        return r;
    }
    case WM_SIZE: return resizeEvent(e);
    // For WM_COMMAND a nonzero lParam is the handle of the control that sent it; menu entries and
    // accelerators send 0.
    case WM_COMMAND: return e.getLParam() ? processNotificationEvent(e) : processCommandEvent(e);
    case WM_NOTIFY: return notifyEvent(e);
    case WM_LBUTTONDOWN: return mouseLDownEvent(e);
    case WM_LBUTTONUP: return mouseLUpEvent(e);
    case WM_RBUTTONDOWN: return mouseRDownEvent(e);
    case WM_RBUTTONUP: return mouseRUpEvent(e);
    case WM_MOUSEMOVE: return mouseMoveEvent(e);
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: return keyDownEvent(e);
    case WM_TIMER: return timerEvent(e);
    case WM_HSCROLL:
    case WM_VSCROLL: return scrollEvent(e);
    }
    return 0;
}

int PGeneralProc(PEvent& e) {
    PWindowObject* w = e.getWindow();
    return w ? w->processEvent(e) : 0;
}

LRESULT PGeneralWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    // WM_NCCREATE carries the creation parameter, the object that makeHandle passed. Attaching
    // here lets WM_CREATE and later messages find the object; messages that come earlier find none
    // and get the default.
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCT*>(lp);
        if (cs && cs->lpCreateParams) static_cast<PWindowObject*>(cs->lpCreateParams)->attach(hwnd);
        return DefWindowProc(hwnd, msg, wp, lp);
    }
    PWindowObject* obj = PWindowObject::getWinPtr(hwnd);
    if (!obj) return DefWindowProc(hwnd, msg, wp, lp);
    // WM_NCDESTROY is the last message of a window. Detaching clears the object's handle, so the
    // default procedure is called with the hwnd argument.
    if (msg == WM_NCDESTROY) {
        obj->detach();
        return DefWindowProc(hwnd, msg, wp, lp);
    }
    if (msg == WM_DESTROY) {
        // The frame hears first that its window goes, then each child: a
        // closing child gives up activation while it is still whole.
        if (auto* frame = dynamic_cast<PFrame*>(obj)) frame->frameClosing();
        if (auto* child = dynamic_cast<PChildFrame*>(obj))
            if (auto* frame = dynamic_cast<PFrame*>(child->getParent())) frame->childClosing(child);
    }
    PEvent e(obj, msg, wp, lp);
    return obj->defaultProcessing(e);
}

// Four stages, each reached only if the one before did not use the event: the control that sent a
// command, this object's own handlers, the object of an owner-drawn control, and the default. A
// handler that answers nonzero therefore also decides the message's result, through the event.
LRESULT PWindowObject::defaultProcessing(PEvent& e) {
    if (e.getMessage() == WM_COMMAND && e.getLParam())
        if (auto* c = dynamic_cast<PControl*>(getWinPtr(reinterpret_cast<HWND>(e.getLParam()))))
            if (c->onChildCommand(HIWORD(e.getWParam()))) return 0;
    if (PGeneralProc(e)) return e.getResult();
    if (passOwnerDraw(e)) return TRUE;
    return defProc(e);
}

// WM_DRAWITEM names the control by handle, but WM_MEASUREITEM gives only its id, so that one is
// looked up among this window's children. A control without a PControl object is left to the
// default.
int PWindowObject::passOwnerDraw(PEvent& e) {
    if ((e.getMessage() != WM_DRAWITEM && e.getMessage() != WM_MEASUREITEM) || !e.getLParam()) return 0;
    // An owner-drawn control's object draws its own entries.
    HWND ctl = e.getMessage() == WM_DRAWITEM
                   ? reinterpret_cast<DRAWITEMSTRUCT*>(e.getLParam())->hwndItem
                   : GetDlgItem(hwnd_, static_cast<int>(reinterpret_cast<MEASUREITEMSTRUCT*>(e.getLParam())->CtlID));
    auto* c = dynamic_cast<PControl*>(getWinPtr(ctl));
    if (!c) return 0;
    return e.getMessage() == WM_DRAWITEM ? c->drawItem(*reinterpret_cast<DRAWITEMSTRUCT*>(e.getLParam()))
                                         : c->measureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(e.getLParam()));
}

// MDI children need their own default procedure, as the system implements part of their behaviour
// there.
LRESULT PWindowObject::defProc(PEvent& e) {
    auto* pw = dynamic_cast<PWindow*>(this);
    if (pw && pw->isMDIChild()) return DefMDIChildProc(hwnd_, e.getMessage(), e.getWParam(), e.getLParam());
    return DefWindowProc(hwnd_, e.getMessage(), e.getWParam(), e.getLParam());
}

// ---- window objects ----
PWindowObject::PWindowObject(PWindowObject* parent, const PString& title, PAppInterface* app)
    : parent_(parent), app_(app), title_(title) {
    // Joining the parent's list hands over ownership: the parent's destructor deletes this object.
    // The child style replaces the overlapped-window default that an object without a parent
    // keeps.
    if (parent_) {
        parent_->children_.add(this);
        style_ = WS_CHILD | WS_CLIPSIBLINGS;
    }
}

// Copies the settings but not the window, the children or the error kind. The copy starts without
// a window and becomes a further child of the same parent.
PWindowObject::PWindowObject(const PWindowObject& o)
    : PRespond(o),
      parent_(o.parent_),
      app_(o.app_),
      title_(o.title_),
      style_(o.style_),
      exStyle_(o.exStyle_),
      id_(o.id_),
      x_(o.x_),
      y_(o.y_),
      w_(o.w_),
      h_(o.h_) {
    if (parent_) parent_->children_.add(this);
}

// Takes over the settings while keeping this object's own window and children. An existing window
// follows to the new parent through setParent, but its caption, style and place are not touched;
// only the stored values change.
PWindowObject& PWindowObject::operator=(const PWindowObject& o) {
    if (this == &o) return *this;
    setParent(o.parent_);
    app_ = o.app_;
    title_ = o.title_;
    style_ = o.style_;
    exStyle_ = o.exStyle_;
    id_ = o.id_;
    x_ = o.x_;
    y_ = o.y_;
    w_ = o.w_;
    h_ = o.h_;
    return *this;
}

// Derived parts are already gone here, so messages sent during DestroyWindow reach only this
// class's versions of the virtual functions. Destroying the window also destroys its child windows
// before the child objects are deleted below.
PWindowObject::~PWindowObject() {
    deleting_ = true;
    if (hwnd_ && IsWindow(hwnd_)) {
        HWND h = hwnd_;
        DestroyWindow(h);
    }
    detach();
    // Children are owned: each is deleted once, newest first.
    while (children_.length() > 0) {
        PWindowObject* c = children_.last();
        children_.remove(children_.length() - 1);
        // Clearing the parent first keeps the child's destructors from reaching back:
        // ~PWindowObject would search this list, and ~PChildFrame would call into a frame whose
        // own part no longer exists.
        c->parent_ = nullptr;
        delete c;
    }
    if (parent_) parent_->children_.removeValue(this);
}

void PWindowObject::setParent(PWindowObject* p) {
    if (p == parent_) return;
    if (parent_) parent_->children_.removeValue(this);
    parent_ = p;
    if (parent_) parent_->children_.add(this);
    if (hwnd_) SetParent(hwnd_, p ? p->hwnd_ : nullptr);
}

PAppInterface* PWindowObject::getApp() const {
    if (app_) return app_;
    return parent_ ? parent_->getApp() : nullptr;
}

WNDPROC PWindowObject::getWindowProc() const { return PGeneralWindowProc; }

// The lock is released while the system registers the class. If RegisterClass fails but
// GetClassInfo finds the name, that counts as success, which covers a class the system knows
// although the set does not. Failures are not remembered, so a later call tries again.
int PWindowObject::registerWindow() {
    std::string name = getClassName();
    {
        std::lock_guard<std::mutex> g(reg().m);
        if (reg().registered.count(name)) return 1;
    }
    WNDCLASS wc{};
    wc.lpfnWndProc = getWindowProc();
    wc.lpszClassName = name.c_str();
    // A class brush may be given as a system colour index plus one, the addition keeping index 0
    // apart from a null brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_WINDOW + 1));
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    if (!RegisterClass(&wc) && !GetClassInfo(nullptr, name.c_str(), nullptr)) return 0;
    std::lock_guard<std::mutex> g(reg().m);
    reg().registered.insert(name);
    return 1;
}

HWND PWindowObject::makeHandle(HWND parentH) {
    if (!registerWindow()) return nullptr;
    // WS_VISIBLE is held back so that the window is not seen before its children and setup are
    // done; create shows it afterwards. For a child window the menu argument carries its id.
    return CreateWindowEx(exStyle_, getClassName(), title_.c_str(), style_ & ~WS_VISIBLE, x_, y_, w_, h_, parentH,
                          reinterpret_cast<HMENU>(static_cast<uintptr_t>(id_)), nullptr, this);
}

// Answers 1 at once when the window already lives, so repeated calls do no harm. A child-style
// object fails while its parent has no window, hence parents must be created first.
int PWindowObject::create() {
    if (hwnd_ && IsWindow(hwnd_)) return 1;
    HWND parentH = parent_ ? parent_->hwnd_ : nullptr;
    if ((style_ & WS_CHILD) && !parentH) return 0;
    // Reset before the window is made, because a dialog runs its setup during creation and marks
    // it as run; the block below is then skipped instead of running twice.
    setupRan_ = false;
    HWND h = makeHandle(parentH);
    if (!h) return 0;
    // A window whose procedure did not attach the object during WM_NCCREATE is attached here.
    if (hwnd_ != h) attach(h);
    if (!setupRan_) {
        createChildren();
        setupRan_ = true;
        // A failed setup leaves the window standing. The caller has to destroy it, as makeWindow
        // does.
        if (!setupWindow()) return 0;
    }
    if (style_ & WS_VISIBLE) show();
    return 1;
}

void PWindowObject::createChildren() {
    // Children that opted out or already have a living window are passed over, so this can run
    // again without making a second window for a child.
    for (PWindowObject* c : children_)
        if (c->autoCreate() && !c->noAutoCreate_ && !(c->hwnd_ && IsWindow(c->hwnd_))) c->create();
}

void PWindowObject::attach(HWND h) {
    hwnd_ = h;
    std::lock_guard<std::mutex> g(reg().m);
    reg().byHandle[h] = this;
}

void PWindowObject::detach() {
    if (!hwnd_) return;
    std::lock_guard<std::mutex> g(reg().m);
    auto it = reg().byHandle.find(hwnd_);
    // The entry is erased only if it still names this object, so another object attached to the
    // same handle since then stays known.
    if (it != reg().byHandle.end() && it->second == this) reg().byHandle.erase(it);
    hwnd_ = nullptr;
}

PWindowObject* PWindowObject::getWinPtr(HWND hwnd) {
    std::lock_guard<std::mutex> g(reg().m);
    auto it = reg().byHandle.find(hwnd);
    return it == reg().byHandle.end() ? nullptr : it->second;
}

void PWindowObject::destroy() {
    if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

int PWindowObject::closeWindow() {
    if (!canClose()) return 0;
    destroy();
    return 1;
}

void PWindowObject::setCaption(const PString& text) {
    title_ = text;
    if (hwnd_) SetWindowText(hwnd_, text.c_str());
}

// The wish is also kept in the style, so calling this before the window exists decides whether
// create shows it.
void PWindowObject::show(int cmd) {
    if (hwnd_) ShowWindow(hwnd_, cmd);
    if (cmd == SW_HIDE)
        style_ &= ~WS_VISIBLE;
    else
        style_ |= WS_VISIBLE;
}

void PWindowObject::enable(int on) {
    if (hwnd_) EnableWindow(hwnd_, on ? TRUE : FALSE);
}
int PWindowObject::isVisible() const { return hwnd_ && IsWindowVisible(hwnd_) ? 1 : 0; }
void PWindowObject::setFocus() {
    if (hwnd_) SetFocus(hwnd_);
}
void PWindowObject::setMouseCapture() {
    if (hwnd_) SetCapture(hwnd_);
}
void PWindowObject::releaseMouseCapture() { ReleaseCapture(); }

// The stored position is what makeHandle uses, so a move before creation takes effect when the
// window is made.
void PWindowObject::move(int x, int y) {
    x_ = x;
    y_ = y;
    if (hwnd_) SetWindowPos(hwnd_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void PWindowObject::size(int w, int h) {
    w_ = w;
    h_ = h;
    if (hwnd_) SetWindowPos(hwnd_, nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER);
}

GPoint PWindowObject::getPosition() const {
    if (!hwnd_) return GPoint(x_, y_);
    RECT r;
    GetWindowRect(hwnd_, &r);
    POINT p{r.left, r.top};
    // The system reports screen coordinates. For a child they are converted: with the parent's
    // client origin at (100, 80), a child at (130, 90) answers (30, 10). Windows without the child
    // style keep screen coordinates.
    if (HWND ph = GetParent(hwnd_); ph && (GetWindowLong(hwnd_, GWL_STYLE) & WS_CHILD)) ScreenToClient(ph, &p);
    return GPoint(p.x, p.y);
}

GPoint PWindowObject::getClientSize() const {
    if (!hwnd_) return GPoint(w_, h_);
    RECT r;
    GetClientRect(hwnd_, &r);
    return GPoint(r.right, r.bottom);
}

RECT PWindowObject::getClientArea() const {
    RECT r{0, 0, w_, h_};
    if (hwnd_) GetClientRect(hwnd_, &r);
    return r;
}

void PWindowObject::clientToScreen(GPoint& p) const {
    POINT q{p.x, p.y};
    if (hwnd_) ClientToScreen(hwnd_, &q);
    p = GPoint(q.x, q.y);
}

void PWindowObject::screenToClient(GPoint& p) const {
    POINT q{p.x, p.y};
    if (hwnd_) ScreenToClient(hwnd_, &q);
    p = GPoint(q.x, q.y);
}

void PWindowObject::makeForeground() {
    if (hwnd_) SetForegroundWindow(hwnd_);
}

int PWindowObject::getWindowPlacement(WINDOWPLACEMENT& wp) const {
    return hwnd_ && GetWindowPlacement(hwnd_, &wp) ? 1 : 0;
}

LRESULT PWindowObject::sendEvent(UINT msg, WPARAM wp, LPARAM lp) const {
    return hwnd_ ? SendMessage(hwnd_, msg, wp, lp) : 0;
}
int PWindowObject::postEvent(UINT msg, WPARAM wp, LPARAM lp) const {
    return hwnd_ && PostMessage(hwnd_, msg, wp, lp) ? 1 : 0;
}

int PWindowObject::eventLoopStep(int& quitCode) {
    MSG m;
    // GetMessage answers 0 for WM_QUIT, whose wParam is the exit code given to PostQuitMessage.
    if (!GetMessage(&m, nullptr, 0, 0)) {
        quitCode = static_cast<int>(m.wParam);
        return 0;
    }
    TranslateMessage(&m);
    DispatchMessage(&m);
    return 1;
}

// The main window is looked up once, before the loop. Each turn goes through its virtual
// eventLoopStep, so a main window class can filter messages or add work; without a main window a
// plain loop runs.
int PWindowObject::eventLoop() {
    PAppInterface* app = getApplication();
    PWindowObject* main = app ? app->getMainWindow() : nullptr;
    int code = 0;
    if (main) {
        while (main->eventLoopStep(code)) {
        }
        return code;
    }
    MSG m;
    while (GetMessage(&m, nullptr, 0, 0)) {
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    return static_cast<int>(m.wParam);
}

// ---- windows and frames ----
void PWindow::repaint(int onlyInvalidate) {
    platform::record("kestrow", "repaint", [&] { return std::to_string(onlyInvalidate); });
    if (!hwnd_) return;
    // Invalidating only marks the area, with its background to be erased; the paint message comes
    // when the queue is otherwise empty. UpdateWindow sends it at once.
    InvalidateRect(hwnd_, nullptr, TRUE);
    if (!onlyInvalidate) UpdateWindow(hwnd_);
}

void PWindow::repaint(const RECT& area, int onlyInvalidate) {
    platform::record("kestrow", "repaint", [&] { return std::to_string(onlyInvalidate) + " area"; });
    if (!hwnd_) return;
    InvalidateRect(hwnd_, &area, TRUE);
    if (!onlyInvalidate) UpdateWindow(hwnd_);
}

void PWindow::updateWindow() {
    if (hwnd_) UpdateWindow(hwnd_);
}

int PFrame::processEvent(PEvent& e) {
    // The frame holds its children itself (there is no separate client
    // window): asked to refresh the window menu, it answers its menu bar,
    // which the asker then redraws.
    if (e.getMessage() == WM_MDIREFRESHMENU) {
        refreshWindowMenu();
        e.setResult(reinterpret_cast<LRESULT>(GetMenu(getHWND())));
        return 1;
    }
    // Only commands from menus and accelerators, with a zero lParam, take the path below; control
    // notifications and other messages go through the ordinary dispatch.
    if (e.getMessage() != WM_COMMAND || e.getLParam()) return PWindow::processEvent(e);
    // An entry of the window menu's list activates its child.
    const int listed = LOWORD(e.getWParam()) - kFirstChildCommand;
    // The position in the list comes from the command number: 0xFF02 less 0xFF00 is 2, the third
    // child. Commands outside that range go on to the frame's handler, then to the active child's.
    // A listed child whose window is gone is not activated, but the command still counts as used.
    if (listed >= 0 && listed < mdiChildren_.length()) {
        PChildFrame* chosen = mdiChildren_[listed];
        if (chosen->getHWND() && IsWindow(chosen->getHWND())) activateChild(chosen);
        return 1;
    }
    if (processCommandEvent(e)) return 1;
    return activeChild_ ? activeChild_->processCommandEvent(e) : 0;
}

// The new active child is stored before the old one is told, so getActiveChild already answers the
// new one inside mdiDeactivate. Null only deactivates; a child not in this frame's list is
// ignored.
void PFrame::activateChild(PChildFrame* c) {
    if (c && mdiChildren_.find(c) < 0) return;
    if (c == activeChild_) return;
    PChildFrame* previous = activeChild_;
    activeChild_ = c;
    if (previous) {
        if (previous->getHWND()) SendMessage(previous->getHWND(), WM_NCACTIVATE, FALSE, 0);
        previous->mdiDeactivate();
    }
    // The deactivated child may have changed activation itself meanwhile.
    if (c && activeChild_ == c) {
        // The active child is drawn over the others, its caption lit.
        if (c->getHWND()) {
            BringWindowToTop(c->getHWND());
            SendMessage(c->getHWND(), WM_NCACTIVATE, TRUE, 0);
        }
        c->mdiActivate();
    }
    refreshWindowMenu();
}

// Searches from the newest child back. The closing child must be excluded explicitly, since during
// WM_DESTROY its handle still counts as a window.
PChildFrame* PFrame::successorOf(PChildFrame* c) const {
    for (int i = mdiChildren_.length() - 1; i >= 0; --i) {
        PChildFrame* other = mdiChildren_[i];
        if (other != c && other->getHWND() && IsWindow(other->getHWND())) return other;
    }
    return nullptr;
}

void PFrame::childClosing(PChildFrame* c) {
    if (!c || c != activeChild_) return;
    if (closing_) {
        activeChild_ = nullptr;
        return;
    }
    // Cleared before the child is told, so its handler sees no active child and the later
    // activateChild does not deactivate it a second time. If the handler activates another child
    // itself, that choice stands and no successor is sought.
    activeChild_ = nullptr;
    c->mdiDeactivate();
    if (activeChild_) return;
    if (PChildFrame* next = successorOf(c)) activateChild(next);
}

void PFrame::addMDIChild(PChildFrame* c) {
    // A child is listed once, in the order added. Adding does not activate it.
    if (c && mdiChildren_.find(c) < 0) mdiChildren_.add(c);
}

void PFrame::removeMDIChild(PChildFrame* c) {
    // The child leaves the list first, so neither the rebuilt menu nor the choice of a successor
    // can pick it.
    mdiChildren_.removeValue(c);
    refreshWindowMenu();
    // A child going without its window having been destroyed (its own part
    // is gone already, so it is not told): the newest remaining one takes
    // over.
    if (activeChild_ != c) return;
    activeChild_ = nullptr;
    if (closing_) return;
    PChildFrame* next = successorOf(c);
    if (!next && !mdiChildren_.isEmpty()) {
        // No remaining child has a window, so the newest one is only recorded as active; it gets
        // no mdiActivate call.
        activeChild_ = mdiChildren_.last();
        return;
    }
    if (next) activateChild(next);
}

PChildFrame::PChildFrame(PWindowObject* parent, const PString& title, PWindowObject* client, PAppInterface* app,
                         unsigned long style)
    : PWindow(parent, title, app), client_(client) {
    // WS_CHILD is added whatever style the caller passes, and the MDI mark makes defProc use the
    // MDI child's default procedure. The client is only pointed to; this class does not delete it.
    setStyle(static_cast<DWORD>(style) | WS_CHILD);
    setMDIChild(1);
    if (auto* f = dynamic_cast<PFrame*>(parent)) f->addMDIChild(this);
}

int PWindow::getCaptionSize() const { return GetSystemMetrics(SM_CYCAPTION); }
GPoint PWindow::getWindowSize() const {
    RECT r{0, 0, 0, 0};
    if (getHWND()) GetWindowRect(getHWND(), &r);
    return GPoint(r.right - r.left, r.bottom - r.top);
}
int PWindow::scrollEvent(PEvent& e) {
    if (!scroller_) return 0;
    int request = LOWORD(e.getWParam()), thumb = HIWORD(e.getWParam());
    if (request == SB_THUMBTRACK || request == SB_THUMBPOSITION) {
        // The message holds 16 bits of the thumb; the bar holds all of them.
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
        // At position 70000 the message's 16 bits hold only 4464, while nTrackPos gives 70000. If
        // the query fails, the short value is used.
        if (GetScrollInfo(getHWND(), e.getMessage() == WM_HSCROLL ? SB_HORZ : SB_VERT, &info)) thumb = info.nTrackPos;
    }
    return scroller_->scroll(e.getMessage(), request, thumb);
}
void PWindow::hideCursor() { platform::record("kestrow", "hideCursor"); }
void PWindow::showCursor() { platform::record("kestrow", "showCursor"); }

// The bottom and right offsets are negative and so are added. An 800 by 600 client area with
// offsets of 30 at the top and -22 at the bottom leaves rows 30 to 578. Offsets larger than the
// window give an empty area, not an inverted one.
RECT PFrame::getWorkspaceArea() const {
    RECT r = getClientArea();
    r.top += tOffset_;
    r.bottom += bOffset_;
    r.left += lOffset_;
    r.right += rOffset_;
    if (r.bottom < r.top) r.bottom = r.top;
    if (r.right < r.left) r.right = r.left;
    return r;
}

void PChildFrame::setClient(PWindowObject* client) {
    client_ = client;
    layoutClient();
}

// Here the bottom offset is positive, unlike the frame's. A 400 by 300 area with offsets left 10,
// top 20 and bottom 15 puts the client at (10, 20), 390 wide and 265 high. A client that has no
// window yet is left alone, so it needs another layout once it has one.
void PChildFrame::layoutClient() {
    if (!client_ || !client_->getHWND()) return;
    RECT r = getClientArea();
    int w = std::max(0, static_cast<int>(r.right - r.left) - lOffset_);
    int h = std::max(0, static_cast<int>(r.bottom - r.top) - tOffset_ - bOffset_);
    MoveWindow(client_->getHWND(), lOffset_, tOffset_, w, h, TRUE);
}

int PChildFrame::resizeEvent(PEvent&) {
    layoutClient();
    // Answering 0 lets WM_SIZE go on to the MDI default procedure, which needs it to handle
    // maximized children.
    return 0;
}

// The copy points to the same client as the original and is listed with the frame as a child of
// its own.
PChildFrame::PChildFrame(const PChildFrame& o)
    : PWindow(o), client_(o.client_), lOffset_(o.lOffset_), tOffset_(o.tOffset_), bOffset_(o.bOffset_) {
    if (auto* f = dynamic_cast<PFrame*>(getParent())) f->addMDIChild(this);
}

PChildFrame& PChildFrame::operator=(const PChildFrame& o) {
    PWindow::operator=(o);
    client_ = o.client_;
    lOffset_ = o.lOffset_;
    tOffset_ = o.tOffset_;
    bOffset_ = o.bOffset_;
    return *this;
}

// Runs while the parent link is still set, so the frame can drop this child and choose a
// successor. When the frame itself is deleting its children the link is already null and nothing
// is done.
PChildFrame::~PChildFrame() {
    if (auto* f = dynamic_cast<PFrame*>(getParent())) f->removeMDIChild(this);
}

PWaitCursor::PWaitCursor(PWindowObject*) { platform::record("kestrow", "waitCursor", "on"); }
PWaitCursor::~PWaitCursor() { platform::record("kestrow", "waitCursor", "off"); }
