/*
 * Ties objects to windows through a locked map from handle to object, and sends each message of
 * such a window to its object. AfxWndProc finds the object and calls WindowProc, which tries
 * reflection and the message maps in OnWndMsg and then the default procedure. A window whose class
 * uses AfxWndProc gets its object from tlsCreating at its first message, while one of another
 * class is subclassed after creation. WM_NCDESTROY cuts the tie again. Dialogs use the same route:
 * dialogProc subclasses the new window at WM_INITDIALOG, before OnInitDialog fills the controls.
 */
#include "mfc/CWnd.h"
#include "core/platform.h"
#include "mfc/CDataExchange.h"
#include "mfc/CWinThread.h"
#include "win32/automation.h"
#include "win32/dialog.h"
#include <map>
#include <memory>
#include <mutex>

namespace {
// The objects of windows: those that own their windows, and temporary
// wrappers for the others (kept until the next reset).
struct HandleMaps {
    // Guards both maps. It is not recursive, so no function may call another that takes it while
    // holding it; FromHandle calls FromHandlePermanent before locking for that reason.
    std::mutex m;
    std::map<HWND, CWnd*> permanent;
    std::map<HWND, std::unique_ptr<CWnd>> temporary;
    void resetState() {
        // The wrappers are destroyed when this map leaves scope, after the lock is released. With
        // m_hWnd already null, ~CWnd then neither destroys a window nor comes back to the maps.
        std::map<HWND, std::unique_ptr<CWnd>> gone;
        {
            std::lock_guard<std::mutex> g(m);
            gone.swap(temporary);
        }
        // A wrapper never owned its window.
        for (auto& [h, w] : gone) w->m_hWnd = nullptr;
    }
};
HandleMaps& maps() { return platform::processState<HandleMaps>(); }

// The object whose window is being created on this thread: its first
// messages attach it.
thread_local CWnd* tlsCreating = nullptr;

// Enters the object for the handle, replacing one entered before; a null object removes the entry.
void setPermanent(HWND h, CWnd* w) {
    std::lock_guard<std::mutex> g(maps().m);
    if (w)
        maps().permanent[h] = w;
    else
        maps().permanent.erase(h);
}
}  // namespace

CWnd::~CWnd() {
    if (m_hWnd && ::IsWindow(m_hWnd)) {
        // The derived parts of the object are gone by now, so messages sent during this call reach
        // only CWnd's own handlers. A class that must see WM_DESTROY has to destroy its window
        // before its destructor ends.
        HWND h = m_hWnd;
        ::DestroyWindow(h);
    }
    // Still set only when no WM_NCDESTROY passed through AfxWndProc to detach the object.
    if (m_hWnd) Detach();
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd) {
    std::lock_guard<std::mutex> g(maps().m);
    auto it = maps().permanent.find(hwnd);
    return it == maps().permanent.end() ? nullptr : it->second;
}

CWnd* CWnd::FromHandle(HWND hwnd) {
    if (!hwnd) return nullptr;
    if (CWnd* w = FromHandlePermanent(hwnd)) return w;
    std::lock_guard<std::mutex> g(maps().m);
    // The first request for a handle makes an empty slot that is filled below; later requests get
    // the same wrapper. It is not in the permanent map, so AfxWndProc does not send it messages.
    auto& t = maps().temporary[hwnd];
    if (!t) {
        t = std::make_unique<CWnd>();
        t->m_hWnd = hwnd;
    }
    return t.get();
}

BOOL CWnd::Attach(HWND hwnd) {
    // An object holds one window at a time: a second Attach fails until Detach is called.
    if (!hwnd || m_hWnd) return FALSE;
    m_hWnd = hwnd;
    // Taken at the first attachment only; Detach leaves it, so a later window of this object is
    // served with the same state.
    if (!m_pModuleState) m_pModuleState = AfxGetModuleState();
    setPermanent(hwnd, this);
    return TRUE;
}

HWND CWnd::Detach() {
    HWND h = m_hWnd;
    // Removes the entry only if it is this object's own. A temporary wrapper, or an object whose
    // place another has taken, leaves the owner's entry alone.
    if (h && FromHandlePermanent(h) == this) setPermanent(h, nullptr);
    m_hWnd = nullptr;
    return h;
}

BOOL CWnd::SubclassWindow(HWND hwnd) {
    if (!Attach(hwnd)) return FALSE;
    PreSubclassWindow();
    m_pfnSuper =
        reinterpret_cast<WNDPROC>(::SetWindowLongPtr(hwnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    // A window already served by AfxWndProc must not have it as its super procedure: DefWindowProc
    // would call AfxWndProc, which would come back to DefWindowProc without end. Null sends
    // unhandled messages to the system's default instead.
    if (m_pfnSuper == &AfxWndProc) m_pfnSuper = nullptr;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
    HWND h = parent ? ::GetDlgItem(parent->m_hWnd, static_cast<int>(id)) : nullptr;
    return h ? SubclassWindow(h) : FALSE;
}

LRESULT AfxWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    CWnd* w = CWnd::FromHandlePermanent(hwnd);
    // The first message of a window under creation arrives before CreateWindowEx returns, so its
    // object is not in the map yet. The pointer is cleared before the message is handled, so a
    // window created by the handler does not attach to the same object.
    if (!w && tlsCreating) {
        w = tlsCreating;
        tlsCreating = nullptr;
        w->Attach(hwnd);
    }
    if (!w) return ::DefWindowProc(hwnd, msg, wp, lp);
    AFX_MANAGE_STATE(w->m_pModuleState ? w->m_pModuleState : AfxGetModuleState())
    LRESULT r = w->WindowProc(msg, wp, lp);
    // The object has handled this last message with its handle still in place; only then is the
    // tie cut. PostNcDestroy comes last because an override may delete the object, so w is not
    // touched after it and the result is already in r.
    if (msg == WM_NCDESTROY) {
        // A thread's main window that is gone is no longer its main window.
        if (CWinThread* t = AfxGetThread(); t && t->m_pMainWnd == w) t->m_pMainWnd = nullptr;
        if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == w) app->m_pMainWnd = nullptr;
        w->Detach();
        w->PostNcDestroy();
    }
    return r;
}

LPCTSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon) {
    // The name is made of the attributes, so equal attributes share one class: style 3 with no
    // cursor, background or icon gives "Afx:3:0:0:0".
    std::string name = "Afx:" + std::to_string(classStyle) + ":" + std::to_string(reinterpret_cast<uintptr_t>(cursor)) +
                       ":" + std::to_string(reinterpret_cast<uintptr_t>(background)) + ":" +
                       std::to_string(reinterpret_cast<uintptr_t>(icon));
    struct Names {
        std::map<std::string, std::unique_ptr<std::string>> names;
        void resetState() {}  // the classes outlive a reset's window table only by name
    };
    auto& names = platform::processState<Names>().names;
    auto& slot = names[name];
    // The text stays in the table, so the returned pointer remains valid after the call.
    if (!slot) slot = std::make_unique<std::string>(name);
    WNDCLASS wc{};
    wc.style = classStyle;
    wc.lpfnWndProc = &AfxWndProc;
    wc.hCursor = cursor;
    wc.hbrBackground = background;
    wc.hIcon = icon;
    wc.lpszClassName = slot->c_str();
    // Asks the window system and not the table, so a name that is stored but no longer registered
    // is registered again, and a registered one is not registered twice.
    if (!GetClassInfo(nullptr, slot->c_str(), nullptr)) RegisterClass(&wc);
    return slot->c_str();
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y, int w, int h,
                    HWND parent, HMENU idOrMenu, LPVOID param) {
    if (m_hWnd) return FALSE;
    tlsCreating = this;
    HWND hwnd = ::CreateWindowEx(exStyle, className, windowName, style, x, y, w, h, parent, idOrMenu, nullptr, param);
    // Cleared here as well, since a class with another procedure never consumes it; left set, it
    // would attach the next framework window on this thread to this object.
    tlsCreating = nullptr;
    if (!hwnd) {
        // An early message may have attached the object before creation failed; detaching lets it
        // be used for another try.
        if (m_hWnd) Detach();
        return FALSE;
    }
    // A class of another procedure (a system control) is subclassed now.
    if (!m_hWnd) SubclassWindow(hwnd);
    return TRUE;
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& r, CWnd* parent,
                    UINT id, LPVOID param) {
    // The window system takes a child's id and a top-level window's menu in the same argument, so
    // the id is passed on only with WS_CHILD and dropped otherwise.
    HMENU idOrMenu = (style & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)) : nullptr;
    // The rectangle holds edges while the call wants a size: left 10, top 20, right 110, bottom 50
    // becomes a window at 10, 20 of 100 by 30.
    return CreateEx(exStyle, className, windowName, style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                    parent ? parent->m_hWnd : nullptr, idOrMenu, param);
}

BOOL CWnd::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id, LPVOID) {
    return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id, nullptr);
}

BOOL CWnd::DestroyWindow() {
    if (!m_hWnd) return FALSE;
    HWND h = m_hWnd;
    // A wrapper the framework's window procedure serves is detached on
    // WM_NCDESTROY and may delete itself there (PostNcDestroy): it is not
    // touched once the window is gone.
    bool served =
        FromHandlePermanent(h) == this && ::GetWindowLongPtr(h, GWL_WNDPROC) == reinterpret_cast<LONG_PTR>(&AfxWndProc);
    BOOL r = ::DestroyWindow(h);
    // The order of the tests matters: served is checked first because m_hWnd may not be read once
    // a served object has deleted itself. An object that is not served gets no WM_NCDESTROY here,
    // so it is detached by hand, provided the window is really gone.
    if (!served && m_hWnd == h && !::IsWindow(h)) Detach();
    return r;
}

CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }

void CWnd::GetWindowText(CString& text) const {
    int n = ::GetWindowTextLength(m_hWnd);
    // One more byte than the length, for the terminating null that GetWindowText writes; the
    // resize below cuts it off again.
    std::string s(static_cast<size_t>(n) + 1, '\0');
    ::GetWindowText(m_hWnd, s.data(), n + 1);
    s.resize(static_cast<size_t>(n));
    text = CString(s);
}

BOOL CWnd::SetWindowPos(const CWnd* after, int x, int y, int cx, int cy, UINT flags) {
    return ::SetWindowPos(m_hWnd, after ? after->m_hWnd : nullptr, x, y, cx, cy, flags);
}

void CWnd::MoveWindow(const RECT* r, BOOL repaint) {
    if (r) ::MoveWindow(m_hWnd, r->left, r->top, r->right - r->left, r->bottom - r->top, repaint);
}

void CWnd::ClientToScreen(RECT* r) const {
    POINT a{r->left, r->top}, b{r->right, r->bottom};
    ::ClientToScreen(m_hWnd, &a);
    ::ClientToScreen(m_hWnd, &b);
    *r = RECT{a.x, a.y, b.x, b.y};
}

void CWnd::ScreenToClient(RECT* r) const {
    POINT a{r->left, r->top}, b{r->right, r->bottom};
    ::ScreenToClient(m_hWnd, &a);
    ::ScreenToClient(m_hWnd, &b);
    *r = RECT{a.x, a.y, b.x, b.y};
}

CDC* CWnd::GetDC() {
    HDC dc = ::GetDC(m_hWnd);
    return dc ? CDC::FromHandle(dc) : nullptr;
}

int CWnd::ReleaseDC(CDC* dc) { return dc ? ::ReleaseDC(m_hWnd, dc->m_hDC) : 0; }

void CWnd::SetFont(CFont* font, BOOL redraw) {
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->GetSafeHandle() : nullptr), redraw);
}

CFont* CWnd::GetFont() const {
    HGDIOBJ f = reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT));
    return f ? static_cast<CFont*>(CGdiObject::FromHandle(f)) : nullptr;
}

CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }

int CWnd::MessageBox(LPCTSTR text, LPCTSTR caption, UINT type) {
    if (!caption) {
        CWinApp* app = AfxGetApp();
        caption = app && app->m_pszAppName ? app->m_pszAppName : "Error";
    }
    return ::MessageBox(m_hWnd, text, caption, type);
}

BOOL CWnd::UpdateData(BOOL saveAndValidate) {
    CDataExchange dx(this, saveAndValidate);
    // A failed check leaves DoDataExchange by an exception, so later fields are not exchanged,
    // while members already filled keep their new values. The exception is thrown by pointer and
    // freed here; exceptions of other types pass on to the caller.
    try {
        DoDataExchange(&dx);
    } catch (CUserException* e) {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

LRESULT CWnd::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    LRESULT r = 0;
    if (!OnWndMsg(msg, wp, lp, &r)) r = DefWindowProc(msg, wp, lp);
    return r;
}

LRESULT CWnd::DefWindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    if (m_pfnSuper) return ::CallWindowProc(m_pfnSuper, m_hWnd, msg, wp, lp);
    return ::DefWindowProc(m_hWnd, msg, wp, lp);
}

BOOL CWnd::OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
    LRESULT r = 0;
    if (msg == WM_COMMAND) {
        // A command nobody takes is reported as unhandled, so WindowProc still gives it to the
        // default procedure.
        if (!OnCommand(wp, lp)) return FALSE;
        if (result) *result = 1;
        return TRUE;
    }
    if (msg == WM_DRAWITEM || msg == WM_MEASUREITEM) {
        // Owner-drawn controls draw themselves through their own objects.
        UINT id = msg == WM_DRAWITEM ? reinterpret_cast<DRAWITEMSTRUCT*>(lp)->CtlID
                                     : reinterpret_cast<MEASUREITEMSTRUCT*>(lp)->CtlID;
        // WM_MEASUREITEM carries the control's id but no window handle, so the control is looked
        // up among this window's children. If it has no object or declines, the message goes on to
        // this window's own map.
        HWND ctl = msg == WM_DRAWITEM ? reinterpret_cast<DRAWITEMSTRUCT*>(lp)->hwndItem
                                      : ::GetDlgItem(m_hWnd, static_cast<int>(id));
        if (CWnd* child = FromHandlePermanent(ctl))
            if (child->OnChildNotify(msg, wp, lp, &r)) {
                if (result) *result = TRUE;
                return TRUE;
            }
    }
    // Window entries are stored with code 0 and id 0, so both are searched as 0.
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(msg, 0, 0);
    if (!e) return FALSE;
    r = e->pfn(this, 0, wp, lp);
    if (result) *result = r;
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wp, LPARAM lp) {
    // Holds the control's handle for a notification and is null for a menu or accelerator command,
    // which goes straight to the map.
    auto ctl = reinterpret_cast<HWND>(lp);
    if (ctl) {
        LRESULT r = 0;
        if (CWnd* child = FromHandlePermanent(ctl);
            child && child != this && child->OnChildNotify(WM_COMMAND, wp, lp, &r))
            return TRUE;
    }
    // The low word is the id and the high word the notification code: 0x00010064 is id 100 with
    // code 1.
    return OnCmdMsg(LOWORD(wp), static_cast<int>(HIWORD(wp)));
}

BOOL CWnd::OnChildNotify(UINT msg, WPARAM wp, LPARAM, LRESULT*) {
    if (msg != WM_COMMAND) return FALSE;
    // The added base keeps reflected entries apart from ordinary commands in the same map: 0x0111
    // + 0xBC00 = 0xBD11. Id 0 matches because ON_CONTROL_REFLECT stores no id.
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(WM_COMMAND + WM_REFLECT_BASE, HIWORD(wp), 0);
    if (!e) return FALSE;
    e->pfn(this, LOWORD(wp), wp, 0);
    return TRUE;
}

IMPLEMENT_DYNAMIC(CWnd, CObject)
IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

// ---- dialogs ----
namespace {
// How scripts name a template: its name, or "#" and its number.
std::string templateLabel(LPCTSTR name) {
    if (!name) return std::string();
    // A numbered template is a small integer in a pointer's place and must not be read as text:
    // MAKEINTRESOURCE(129) gives "#129".
    if (IS_INTRESOURCE(name)) return "#" + std::to_string(reinterpret_cast<uintptr_t>(name));
    return name;
}
}  // namespace

CDialog::CDialog(LPCTSTR templateName, CWnd* parent)
    : m_lpszTemplateName(templateName), m_pParentWnd(parent), name_(templateLabel(templateName)) {}
CDialog::CDialog(UINT templateId, CWnd* parent)
    : m_lpszTemplateName(MAKEINTRESOURCE(static_cast<int>(templateId))),
      m_pParentWnd(parent),
      name_(templateLabel(MAKEINTRESOURCE(static_cast<int>(templateId)))) {}

INT_PTR CDialog::dialogProc(HWND hwnd, UINT msg, WPARAM, LPARAM lp) {
    if (msg != WM_INITDIALOG) return FALSE;
    auto* d = reinterpret_cast<CDialog*>(lp);
    if (!d) return TRUE;
    // From here on messages reach AfxWndProc first and the dialog's former procedure becomes the
    // super one. It has to precede OnInitDialog, which needs m_hWnd to reach the controls.
    d->SubclassWindow(hwnd);
    return d->OnInitDialog();
}

HWND CDialog::make(CWnd* parent) {
    // A null parent keeps the one given to the constructor, which is what DoModal relies on.
    if (parent) m_pParentWnd = parent;
    return CreateDialogParam(nullptr, m_lpszTemplateName, m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr,
                             &CDialog::dialogProc, reinterpret_cast<LPARAM>(this));
}

INT_PTR CDialog::DoModal() {
    // A dialog made without a parent belongs to the window the user is
    // working in, as the framework makes it: that window is disabled while
    // the dialog runs and takes the keyboard back when it ends.
    HWND owner = m_pParentWnd ? m_pParentWnd->m_hWnd : ::GetActiveWindow();
    HWND h = make(nullptr);
    if (!h) return -1;
    if (owner == h) owner = nullptr;
    // OnInitDialog has already run inside make and may have closed the window, so it is shown only
    // if it still exists.
    if (::IsWindow(h)) ::ShowWindow(h, SW_SHOW);
    return platform::dialogs::runModal(h, owner, {name_});
}

BOOL CDialog::Create(LPCTSTR templateName, CWnd* parent) {
    m_lpszTemplateName = templateName;
    name_ = templateLabel(templateName);
    HWND h = make(parent);
    if (h) ::ShowWindow(h, SW_SHOW);
    return h ? TRUE : FALSE;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
    return Create(MAKEINTRESOURCE(static_cast<int>(templateId)), parent);
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::EndDialog(int result) { ::EndDialog(m_hWnd, result); }

BOOL CDialog::OnCommand(WPARAM wp, LPARAM lp) {
    // Reflection and the message map come first, so a map entry for IDOK or IDCANCEL takes the
    // place of OnOK or OnCancel.
    if (CWnd::OnCommand(wp, lp)) return TRUE;
    // Only code 0, a button click or menu choice, may close the dialog; other notifications from a
    // control with one of these ids do not.
    if (HIWORD(wp) != 0) return FALSE;
    switch (LOWORD(wp)) {
    case IDOK: OnOK(); return TRUE;
    case IDCANCEL: OnCancel(); return TRUE;
    }
    return FALSE;
}
