// The framework's windows: CWnd over one window of the window system, with
// message maps (the window entries below), control notifications reflected
// to the control's own object, data exchange, and dialogs from templates
// whose modal runs go through the automation seam.
#pragma once
#include "mfc/CGdi.h"
#include "mfc/CString.h"
#include "mfc/mfc.h"

class CDataExchange;

// The window messages of message maps.
#define WM_REFLECT_BASE 0xBC00
#define AFX_WINDOW_ENTRY(msg, body)                                                                 \
    {static_cast<UINT>(msg), 0, 0, 0, [](CCmdTarget* t_, UINT, WPARAM wp_, LPARAM lp_) -> LRESULT { \
         (void)wp_, (void)lp_;                                                                      \
         auto* self_ = static_cast<TheClass*>(t_);                                                  \
         body;                                                                                      \
     }},
#define ON_WM_PAINT() AFX_WINDOW_ENTRY(WM_PAINT, self_->OnPaint(); return 0)
#define ON_WM_ERASEBKGND() \
    AFX_WINDOW_ENTRY(WM_ERASEBKGND, return self_->OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(wp_))))
#define ON_WM_DESTROY() AFX_WINDOW_ENTRY(WM_DESTROY, self_->OnDestroy(); return 0)
#define ON_WM_SIZE() \
    AFX_WINDOW_ENTRY(WM_SIZE, self_->OnSize(static_cast<UINT>(wp_), LOWORD(lp_), HIWORD(lp_)); return 0)
#define ON_WM_TIMER() AFX_WINDOW_ENTRY(WM_TIMER, self_->OnTimer(static_cast<UINT_PTR>(wp_)); return 0)
#define ON_WM_LBUTTONDOWN()                                                                                      \
    AFX_WINDOW_ENTRY(WM_LBUTTONDOWN,                                                                             \
                     self_->OnLButtonDown(static_cast<UINT>(wp_), CPoint(GET_X_LPARAM(lp_), GET_Y_LPARAM(lp_))); \
                     return 0)
#define ON_WM_LBUTTONUP()                                                                                      \
    AFX_WINDOW_ENTRY(WM_LBUTTONUP,                                                                             \
                     self_->OnLButtonUp(static_cast<UINT>(wp_), CPoint(GET_X_LPARAM(lp_), GET_Y_LPARAM(lp_))); \
                     return 0)
#define ON_WM_MOUSEMOVE()                                                                                      \
    AFX_WINDOW_ENTRY(WM_MOUSEMOVE,                                                                             \
                     self_->OnMouseMove(static_cast<UINT>(wp_), CPoint(GET_X_LPARAM(lp_), GET_Y_LPARAM(lp_))); \
                     return 0)
// The handler decides and then calls CWnd::OnWindowPosChanging for the
// default processing.
#define ON_WM_WINDOWPOSCHANGING() \
    AFX_WINDOW_ENTRY(WM_WINDOWPOSCHANGING, self_->OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(lp_)); return 0)
#define ON_MESSAGE(msg, fn) AFX_WINDOW_ENTRY(msg, return self_->fn(wp_, lp_))
// A notification the control's parent reflects back to the control's object.
#define ON_CONTROL_REFLECT(code, fn) \
    {WM_COMMAND + WM_REFLECT_BASE, static_cast<UINT>(code), 0, 0, AFX_CALL(self_->fn())},

class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)
public:
    CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    // Destroys the window it still has.
    ~CWnd() override;

    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }
    // The object of the window: its own one, else a temporary wrapper (valid
    // until the next reset); null for no window.
    static CWnd* FromHandle(HWND hwnd);
    static CWnd* FromHandlePermanent(HWND hwnd);
    BOOL Attach(HWND hwnd);
    HWND Detach();
    // Routes the window's messages through this object (its procedure stays
    // for what the object does not handle).
    BOOL SubclassWindow(HWND hwnd);
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    // Told once the object has its window, before it serves the window's
    // messages (subclassing, and creating a system control).
    virtual void PreSubclassWindow() {}

    BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                LPVOID context = nullptr);
    BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y, int w, int h,
                  HWND parent, HMENU idOrMenu, LPVOID param = nullptr);
    BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                  UINT id, LPVOID param = nullptr);
    virtual BOOL DestroyWindow();

    CWnd* GetDlgItem(int id) const;
    CWnd* GetParent() const;
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_STYLE)); }
    void SetWindowText(LPCTSTR text) { ::SetWindowText(m_hWnd, text); }
    int GetWindowText(LPSTR buf, int max) const { return ::GetWindowText(m_hWnd, buf, max); }
    void GetWindowText(CString& text) const;
    int GetWindowTextLength() const { return ::GetWindowTextLength(m_hWnd); }
    BOOL ShowWindow(int cmd) { return ::ShowWindow(m_hWnd, cmd); }
    BOOL SetWindowPos(const CWnd* after, int x, int y, int cx, int cy, UINT flags);
    void MoveWindow(int x, int y, int w, int h, BOOL repaint = TRUE) { ::MoveWindow(m_hWnd, x, y, w, h, repaint); }
    void MoveWindow(const RECT* r, BOOL repaint = TRUE);
    void GetClientRect(RECT* r) const { ::GetClientRect(m_hWnd, r); }
    void GetWindowRect(RECT* r) const { ::GetWindowRect(m_hWnd, r); }
    void ClientToScreen(POINT* p) const { ::ClientToScreen(m_hWnd, p); }
    void ClientToScreen(RECT* r) const;
    void ScreenToClient(POINT* p) const { ::ScreenToClient(m_hWnd, p); }
    void ScreenToClient(RECT* r) const;
    BOOL EnableWindow(BOOL enable = TRUE) { return ::EnableWindow(m_hWnd, enable); }
    BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    void Invalidate(BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, erase); }
    void InvalidateRect(const RECT* r, BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, r, erase); }
    BOOL RedrawWindow(const RECT* r = nullptr, HRGN rgn = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE) {
        return ::RedrawWindow(m_hWnd, r, rgn, flags);
    }
    void UpdateWindow() { ::UpdateWindow(m_hWnd); }
    LRESULT SendMessage(UINT msg, WPARAM wp = 0, LPARAM lp = 0) const { return ::SendMessage(m_hWnd, msg, wp, lp); }
    BOOL PostMessage(UINT msg, WPARAM wp = 0, LPARAM lp = 0) const { return ::PostMessage(m_hWnd, msg, wp, lp); }
    // A context on the client area; give it back with ReleaseDC.
    CDC* GetDC();
    int ReleaseDC(CDC* dc);
    void SetFont(CFont* font, BOOL redraw = TRUE);
    CFont* GetFont() const;
    CWnd* SetFocus();
    static CWnd* GetFocus();
    int MessageBox(LPCTSTR text, LPCTSTR caption = nullptr, UINT type = MB_OK);

    // Moves data between the controls and the members (DoDataExchange):
    // FALSE when a check failed (the user was told; the focus is on the field).
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* dx) { (void)dx; }

    // The message route: the map first, then the default procedure.
    virtual LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp);
    virtual BOOL OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result);
    // A command or a control's notification: first reflected to the
    // control's own object, then the map.
    virtual BOOL OnCommand(WPARAM wp, LPARAM lp);
    // A notification this control's parent reflects to it; TRUE when used.
    virtual BOOL OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result);
    virtual LRESULT DefWindowProc(UINT msg, WPARAM wp, LPARAM lp);
    // The window is about to move or change size: the default processing.
    void OnWindowPosChanging(WINDOWPOS* pos) { DefWindowProc(WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(pos)); }
    // After the window is gone (WM_NCDESTROY).
    virtual void PostNcDestroy() {}

    HWND m_hWnd = nullptr;
    // The module state current when the object took its window: its
    // messages are served with it current (a library's windows find the
    // library's application and resources).
    AFX_MODULE_STATE* m_pModuleState = nullptr;

protected:
    friend LRESULT AfxWndProc(HWND, UINT, WPARAM, LPARAM);
    WNDPROC m_pfnSuper = nullptr;
    DECLARE_MESSAGE_MAP()
};

// The procedure of the framework's windows.
LRESULT AfxWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
// A window class of the framework's procedure with the attributes; its name
// is the same for the same attributes.
LPCTSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                            HICON icon = nullptr);

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog() = default;
    explicit CDialog(LPCTSTR templateName, CWnd* parent = nullptr);
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);

    // Runs the dialog modally (a dialog script works it): IDOK, IDCANCEL or
    // what EndDialog was given; -1 when it cannot be made.
    virtual INT_PTR DoModal();
    // A modeless dialog.
    BOOL Create(LPCTSTR templateName, CWnd* parent = nullptr);
    BOOL Create(UINT templateId, CWnd* parent = nullptr);
    // Moves the members into the controls; TRUE gives the focus to the first.
    virtual BOOL OnInitDialog();
    // Takes and checks the controls' data, then ends with IDOK; a failed
    // check keeps the dialog open.
    virtual void OnOK();
    virtual void OnCancel();
    void EndDialog(int result);
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;

    const char* m_lpszTemplateName = nullptr;
    CWnd* m_pParentWnd = nullptr;

private:
    static INT_PTR dialogProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    HWND make(CWnd* parent);
    std::string name_;
};
