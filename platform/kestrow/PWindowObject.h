// Window objects of the in-house window library: each attaches to one window
// of the window system; its handlers receive that window's messages.
#pragma once
#include "besko/PList.h"
#include "besko/PString.h"
#include "kestrow/PEvent.h"
#include <vector>

class PWindowObject;
class GContext;
class PHotKeyHandle;
class PMenu;
class PScroller;

// The error reporter every application is. A reported error makes the
// application's run stop.
class PError {
public:
    virtual ~PError() = default;
    // Shows the text as a fatal error and ends the program: it never returns
    // into the caller.
    virtual void fatalError(const PString& text);
    // What ends the program after a fatal error (the process exit by
    // default; tests make it throw).
    using FatalExit = void (*)(const PString& text);
    static void setFatalExit(FatalExit fn);
    virtual void warningError(const PString& text);
    // Records a start-up failure of the given kind (4: another instance runs,
    // 0: no main window).
    void reportError(int kind);
    static int getReportedError();  // -1 when none
    static void clearReportedError();
};

// The application as the window library sees it.
class PAppInterface : public PError {
public:
    // Called when no message is waiting.
    virtual void onIdle() {}
    virtual int isToolApp() { return 0; }
    virtual PWindowObject* getMainWindow() { return nullptr; }
    // Called when the program is to end: 0 keeps it running, 1 lets it end.
    virtual int exit() { return 1; }
    // Registers and creates the window object; answers it, or null after a
    // warning (the object is then left to the caller, its window destroyed).
    virtual PWindowObject* makeWindow(PWindowObject* w);
    virtual HINSTANCE getInstance() { return nullptr; }
    // System-wide hot keys. registerHotKey answers 0 when the key was
    // registered and a copy of the event stored for it (sent to the event's
    // window when the key is pressed); unregisterHotKey 0 when a registration
    // was removed, 1 when there was none; isHotKeyUsed nonzero when the key
    // may not be bound.
    virtual int registerHotKey(const PHotKeyHandle& key, const PEvent& event) {
        (void)key;
        (void)event;
        return 1;
    }
    virtual int unregisterHotKey(const PHotKeyHandle& key) {
        (void)key;
        return 1;
    }
    virtual int isHotKeyUsed(const PHotKeyHandle& key) {
        (void)key;
        return 1;
    }
};

PAppInterface* getApplication();
void setApplication(PAppInterface* app);

// The event interface: one handler per kind of message. Each answers nonzero
// when it used the event.
class PRespond {
public:
    virtual ~PRespond() = default;
    virtual int processEvent(PEvent& e);  // the entry: dispatches to the handlers below
    virtual int createEvent(PEvent&) { return 0; }
    virtual int destroyEvent(PEvent&) { return 0; }
    virtual int paintEvent(PEvent&) { return 0; }
    virtual int resizeEvent(PEvent&) { return 0; }
    virtual int processCommandEvent(PEvent&) { return 0; }
    // A control's notification (WM_COMMAND from a control, or the library's
    // own through notifyEvent); unhandled ones are treated as commands.
    virtual int processNotificationEvent(PEvent& e) {
        return e.getMessage() == WM_COMMAND ? processCommandEvent(e) : 0;
    }
    virtual int notifyEvent(PEvent& e) { return processNotificationEvent(e); }
    virtual int mouseLDownEvent(PEvent&) { return 0; }
    virtual int mouseLUpEvent(PEvent&) { return 0; }
    virtual int mouseRDownEvent(PEvent&) { return 0; }
    virtual int mouseRUpEvent(PEvent&) { return 0; }
    virtual int mouseMoveEvent(PEvent&) { return 0; }
    virtual int keyDownEvent(PEvent&) { return 0; }
    virtual int timerEvent(PEvent&) { return 0; }
    // WM_HSCROLL and WM_VSCROLL.
    virtual int scrollEvent(PEvent&) { return 0; }
    // An MDI child became the active child of its frame; answers 0.
    virtual int mdiActivate() { return 0; }
    // An MDI child stopped being the active child (another became active,
    // none is, or it is closing); answers 0.
    virtual int mdiDeactivate() { return 0; }
};

class PWindowObject : public PRespond {
public:
    PWindowObject(PWindowObject* parent, const PString& title, PAppInterface* app = nullptr);
    PWindowObject(const PWindowObject& o);
    PWindowObject& operator=(const PWindowObject& o);
    ~PWindowObject() override;

    virtual const char* getClassName() const { return "PWindowObject"; }
    // Runs once the window exists; answers nonzero on success.
    virtual int setupWindow() { return 1; }
    virtual int canClose() { return 1; }
    virtual WNDPROC getWindowProc() const;

    // Registers the class (once) and creates the window; answers 1 on success.
    int registerWindow();
    int create();
    void destroy();
    void deleteWindow() {
        destroy();
        delete this;
    }
    int closeWindow();

    HWND getHWND() const { return hwnd_; }
    static PWindowObject* getWinPtr(HWND hwnd);
    PWindowObject* getParent() const { return parent_; }
    void setParent(PWindowObject* p);
    PAppInterface* getApp() const;
    void setApp(PAppInterface* app) { app_ = app; }
    const PString& getTitle() const { return title_; }
    void setCaption(const PString& text);

    DWORD getStyle() const { return style_; }
    void setStyle(DWORD s) { style_ = s; }
    DWORD getExStyle() const { return exStyle_; }
    void setExStyle(DWORD s) { exStyle_ = s; }
    int getId() const { return id_; }
    void setId(int id) { id_ = id; }
    void setInitialRect(int x, int y, int w, int h) {
        x_ = x;
        y_ = y;
        w_ = w;
        h_ = h;
    }

    void show(int cmd = SW_SHOW);
    void hide() { show(SW_HIDE); }
    void enable(int on = 1);
    int isVisible() const;
    int isValidWindow() const { return IsWindow(hwnd_) ? 1 : 0; }
    // A window object that could not be set up carries an error kind (-1:
    // none); the application reports it and deletes the object.
    int isError() const { return error_ >= 0 ? 1 : 0; }
    int getError() const { return error_; }
    void setError(int kind) { error_ = kind; }
    void setFocus();
    void setMouseCapture();
    void releaseMouseCapture();
    void move(int x, int y);
    void size(int w, int h);
    GPoint getPosition() const;  // in the parent's client coordinates
    GPoint getClientSize() const;
    RECT getClientArea() const;
    void clientToScreen(GPoint& p) const;
    void screenToClient(GPoint& p) const;
    void makeForeground();
    int getWindowPlacement(WINDOWPLACEMENT& wp) const;
    // Prepares a pop-up menu in the library's look before it is tracked;
    // with a picture strip, item i shows picture (command id - first id).
    void createCoolMenu(PMenu* menu, int imagesResourceId = 0, int firstCommandId = 0);

    LRESULT sendEvent(UINT msg, WPARAM wp = 0, LPARAM lp = 0) const;
    int postEvent(UINT msg, WPARAM wp = 0, LPARAM lp = 0) const;
    LRESULT sendCommandEvent(int id) const { return sendEvent(WM_COMMAND, static_cast<WPARAM>(id), 0); }
    int postCommandEvent(int id) const { return postEvent(WM_COMMAND, static_cast<WPARAM>(id), 0); }

    // The window is no longer made when its parent's is (a child whose
    // window was made by hand, or closed for good).
    void disableAutoCreate() { noAutoCreate_ = true; }
    int isAutoCreateDisabled() const { return noAutoCreate_ ? 1 : 0; }

    // Child objects are owned and deleted with their parent.
    const PList<PWindowObject*>& getChildren() const { return children_; }

    // The library's loop: runs the main window's step until the quit
    // message; answers its code.
    static int eventLoop();
    // One iteration of the loop: waits for a message and dispatches it.
    // Answers 0 once the quit message came (its code in quitCode).
    virtual int eventLoopStep(int& quitCode);

    // The window library's general processing of one event of this window.
    LRESULT defaultProcessing(PEvent& e);
    // Hands a WM_DRAWITEM or WM_MEASUREITEM of this window to the object of
    // the owner-drawn control it names; nonzero when that object did it.
    int passOwnerDraw(PEvent& e);

protected:
    friend LRESULT PGeneralWindowProc(HWND, UINT, WPARAM, LPARAM);
    void attach(HWND h);
    void detach();
    // Makes the object's window (create's step): registers the class and
    // creates the window with this object as its creation parameter.
    virtual HWND makeHandle(HWND parent);
    // What an event no handler used gets: the system's default processing.
    virtual LRESULT defProc(PEvent& e);
    // Child objects answering nonzero get their windows when this window is
    // created (controls made by code or found in a dialog template).
    virtual int autoCreate() const { return 0; }
    // Creates the windows of the auto-created children that have none.
    void createChildren();
    // Marks setupWindow as run (a dialog runs it during WM_INITDIALOG).
    void setSetupRan() { setupRan_ = true; }
    HWND hwnd_ = nullptr;

private:
    PWindowObject* parent_ = nullptr;
    PAppInterface* app_ = nullptr;
    PString title_;
    DWORD style_ = WS_OVERLAPPEDWINDOW;
    DWORD exStyle_ = 0;
    int id_ = 0;
    int x_ = 0, y_ = 0, w_ = 0, h_ = 0;
    PList<PWindowObject*> children_;
    bool deleting_ = false;
    int error_ = -1;
    bool setupRan_ = false;
    bool noAutoCreate_ = false;
};

// The framework's general processing: the event goes to the object's handlers.
int PGeneralProc(PEvent& e);
// The procedure of the library's window classes: general processing, then the
// system's default.
LRESULT PGeneralWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

class PWindow : public PWindowObject {
public:
    PWindow(PWindowObject* parent, const PString& title, PAppInterface* app = nullptr)
        : PWindowObject(parent, title, app) {}
    const char* getClassName() const override { return "PWindow"; }
    // Repaints the whole window (0) or just marks it (1).
    void repaint(int onlyInvalidate = 0);
    // The same for the area of the client (device pixels; right and bottom
    // outside it).
    void repaint(const RECT& area, int onlyInvalidate);
    void updateWindow();
    void setBackground(COLORREF c) {
        background_ = c;
        hasBackground_ = true;
    }
    COLORREF getBackground() const { return background_; }
    int hasBackground() const { return hasBackground_ ? 1 : 0; }
    // MDI children answer nonzero: their unhandled messages go to the MDI default.
    int isMDIChild() const { return mdiChild_ ? 1 : 0; }
    void setMDIChild(int on) { mdiChild_ = on != 0; }
    // The height of a window caption.
    int getCaptionSize() const;
    // The window's outer width and height.
    GPoint getWindowSize() const;
    // The scroller its scroll messages go to (not owned; null for none).
    void setScroller(PScroller* scroller) { scroller_ = scroller; }
    PScroller* getScroller() const { return scroller_; }
    // Hands a scroll message to the scroller.
    int scrollEvent(PEvent& e) override;
    // The pointer's shape is hidden over the window until shown again (recorded).
    void hideCursor();
    void showCursor();

private:
    COLORREF background_ = RGB(255, 255, 255);
    bool hasBackground_ = false;
    PScroller* scroller_ = nullptr;
    bool mdiChild_ = false;
};

class PChildFrame;

// A frame window; with MDI children it knows the active one.
class PFrame : public PWindow {
public:
    PFrame(PWindowObject* parent, const PString& title, PAppInterface* app = nullptr) : PWindow(parent, title, app) {}
    const char* getClassName() const override { return "PFrame"; }
    PChildFrame* getActiveChild() const { return activeChild_; }
    // Makes the child (one of the frame's, or null for none) the active one:
    // the child losing activation is told mdiDeactivate first, then the one
    // gaining it mdiActivate. The active child again: nothing.
    virtual void activateChild(PChildFrame* c);
    // The child's window is being destroyed: when it is the active child it
    // is deactivated and the newest child whose window lives becomes active,
    // unless the frame's own window is going too.
    void childClosing(PChildFrame* c);
    // The frame's window is being destroyed: its children change activation
    // no more.
    void frameClosing() { closing_ = true; }
    // A command the frame does not handle goes on to the active child.
    int processEvent(PEvent& e) override;
    const PList<PChildFrame*>& getMDIChildren() const { return mdiChildren_; }
    void addMDIChild(PChildFrame* c);
    void removeMDIChild(PChildFrame* c);
    int getTOffset() const { return tOffset_; }
    void setTOffset(int v) { tOffset_ = v; }
    // The bottom offset is negative: the room the bottom bars take.
    int getBOffset() const { return bOffset_; }
    void setBOffset(int v) { bOffset_ = v; }
    // The room of the bars along the left edge, and (negative, as the bottom
    // offset) along the right one.
    int getLOffset() const { return lOffset_; }
    void setLOffset(int v) { lOffset_ = v; }
    int getROffset() const { return rOffset_; }
    void setROffset(int v) { rOffset_ = v; }
    // The client area less the room of the offsets: where children lie.
    RECT getWorkspaceArea() const;

    // ---- the children's windows as a person arranges them ----
    // The pop-up of the frame's menu that lists the children (null: none).
    void setWindowMenu(HMENU menu) { windowMenu_ = menu; }
    HMENU getWindowMenu() const { return windowMenu_; }
    // The command of the window menu's entry for the child at the index.
    static constexpr int kFirstChildCommand = 0xFF00;
    // Lists the children whose windows live at the end of the window menu,
    // after a separator, "&1 caption" and so on, the active one checked; an
    // earlier list is replaced.
    void refreshWindowMenu();
    // The children whose windows live and are shown, in the order made.
    std::vector<PChildFrame*> shownChildren() const;
    // Places the shown children one step below and right of the one before
    // over the workspace, the active one on top.
    void cascadeChildren();
    // Places the shown children side by side in a grid filling the
    // workspace, columns first.
    void tileChildren();
    // Activates the next shown child after the active one (forward), or the
    // one before it, wrapping.
    void activateNextChild(int forward);
    // The frame's keys of its children (Ctrl+F6, Ctrl+Shift+F6 the next and
    // the previous child) and a press in a child that is not the active one,
    // which makes it active first: nonzero when the message was a key the
    // frame used (it then goes nowhere else).
    int translateChildMessage(const MSG& m);

private:
    // Draws the frame and all its windows again after the children moved.
    void redrawWorkspace();
    // The newest child other than c whose window lives; null for none.
    PChildFrame* successorOf(PChildFrame* c) const;
    PChildFrame* activeChild_ = nullptr;
    PList<PChildFrame*> mdiChildren_;
    HMENU windowMenu_ = nullptr;
    bool listed_ = false;  // the window menu ends with the children's list
    bool closing_ = false;
    int tOffset_ = 0;
    int bOffset_ = 0;
    int lOffset_ = 0;
    int rOffset_ = 0;
};

// An MDI child frame of a PFrame.
class PChildFrame : public PWindow {
public:
    PChildFrame(PWindowObject* parent, const PString& title, PWindowObject* client = nullptr,
                PAppInterface* app = nullptr, unsigned long style = WS_CHILD | WS_CLIPCHILDREN);
    PChildFrame(const PChildFrame& o);
    PChildFrame& operator=(const PChildFrame& o);
    ~PChildFrame() override;
    const char* getClassName() const override { return "PChildFrame"; }
    PWindowObject* getClient() const { return client_; }
    // The client fills the frame's client area less the offsets: room kept
    // free at the left, top and bottom edges.
    void setClient(PWindowObject* client);
    short getLOffset() const { return lOffset_; }
    void setLOffset(short v) { lOffset_ = v; }
    short getTOffset() const { return tOffset_; }
    void setTOffset(short v) { tOffset_ = v; }
    short getBOffset() const { return bOffset_; }
    void setBOffset(short v) { bOffset_ = v; }
    // Lays the client out within the offsets.
    void layoutClient();
    int resizeEvent(PEvent& e) override;

private:
    PWindowObject* client_ = nullptr;
    short lOffset_ = 0, tOffset_ = 0, bOffset_ = 0;
};

// Shows the wait cursor while it lives (recorded).
class PWaitCursor {
public:
    explicit PWaitCursor(PWindowObject* w = nullptr);
    ~PWaitCursor();
};
