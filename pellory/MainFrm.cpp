/*
 * Runs the viewer's frame window and swaps the view that fills it. The constructor records the
 * frame in a slot, through which SwitchToView reaches it; the destructor empties the slot again.
 * Views are told apart by child window ID: the one on show carries AFX_IDW_PANE_FIRST, while one
 * put away carries its kind number, by which SwitchView finds it later. GetBackground and
 * ReleaseBackground share one bitmap through a user count.
 */
#include "pellory/MainFrm.h"
#include "core/platform.h"
#include "imaging/Image.h"
#include "mfc/CDocument.h"
#include "pellory/BrowseView.h"
#include "pellory/FavoritesView.h"
#include "pellory/PelloryDLLApp.h"
#include "pellory/Resources.h"
#include "pellory/VersionInfo.h"
#include "win32/framestyles.h"
#include "win32/gdi.h"
#include "win32/libresource.h"
#include "win32/menu.h"
#include "win32/module.h"
#include "win32/resource.h"

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

namespace {
struct Frame {
    CMainFrame* frame = nullptr;
};
Frame& theFrame() { return platform::processState<Frame>(); }

// The window menu's About item.
constexpr UINT kAboutCommand = 16;

// The view kinds: 1 browse, 2 favourites, 0 none or another class.
int kindOf(const CView* view) {
    if (dynamic_cast<const CBrowseView*>(view)) return 1;
    if (dynamic_cast<const CFavoritesView*>(view)) return 2;
    return 0;
}
}  // namespace

CMainFrame* TheMainFrame() { return theFrame().frame; }

void SwitchToView(int kind) {
    if (CMainFrame* f = TheMainFrame()) f->SwitchView(kind);
}

CMainFrame::CMainFrame() { theFrame().frame = this; }

CMainFrame::~CMainFrame() {
    // A newer frame may have taken the slot already, and its entry must survive the end of this
    // one.
    if (theFrame().frame == this) theFrame().frame = nullptr;
    if (m_hBackground) DeleteObject(m_hBackground);
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) {
    cs.style =
        static_cast<LONG>(WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    int screenW = 0, screenH = 0;
    if (HDC screen = ::GetDC(nullptr)) {
        screenW = GetDeviceCaps(screen, HORZRES);
        screenH = GetDeviceCaps(screen, VERTRES);
        ::ReleaseDC(nullptr, screen);
    }
    // The window is centred along each axis where it is smaller than the screen. At 1920 by 1080
    // it is 960 by 720 at x = 480, y = 180; at 800 by 600 the position stays as it came in. A
    // screen that could not be read counts as width 0: small size, no centring.
    const int w = screenW < 1024 ? 800 : 960, h = screenW < 1024 ? 600 : 720;
    cs.cx = w;
    cs.cy = h;
    if (screenW > 0) {
        if (w < screenW) cs.x = (screenW - w) / 2;
        if (h < screenH) cs.y = (screenH - h) / 2;
    }
    cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW),
                                       reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_MENU + 1)),
                                       LoadIcon(nullptr, MAKEINTRESOURCE(IDR_MAINFRAME)));
    m_strTitle = GetVersionField(CVersionInfo::ProductName);
    // Only a pointer is stored, so the text is kept in a member that outlasts this call.
    cs.lpszName = m_strTitle.c_str();
    return TRUE;
}

int CMainFrame::OnCreate(CREATESTRUCT* cs) {
    if (CFrameWnd::OnCreate(cs) == -1) return -1;
    m_nNewViewKind = kindOf(m_pViewActive);
    char about[256] = {};
    LoadString(nullptr, IDS_ABOUT_MENU, about, sizeof about);
    if (about[0])
        if (HMENU menu = GetSystemMenu(m_hWnd, FALSE)) {
            AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
            AppendMenu(menu, MF_STRING, kAboutCommand, about);
        }
    return 0;
}

BOOL CMainFrame::OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
    // Windows uses the low four bits of a WM_SYSCOMMAND wParam itself, so they are masked off
    // before comparing. The command ID must therefore have them clear, as 16 (0x10) has.
    if (msg == WM_SYSCOMMAND && (wp & 0xFFF0) == kAboutCommand) {
        thePelloryApp().OnAppAbout();
        if (result) *result = 0;
        return TRUE;
    }
    return CFrameWnd::OnWndMsg(msg, wp, lp, result);
}

void CMainFrame::OnSize(UINT type, int cx, int cy) {
    CFrameWnd::OnSize(type, cx, cy);
    CDocument* doc = GetActiveDocument();
    if (!doc) return;
    // Views that are not active are laid out as well, with 0 in place of 1 to tell them so.
    for (CView* v : doc->GetViews())
        if (auto* browse = dynamic_cast<CBrowseView*>(v))
            browse->Layout(v == m_pViewActive ? 1 : 0);
        else if (auto* favorites = dynamic_cast<CFavoritesView*>(v))
            favorites->LayoutToFrame(v == m_pViewActive ? 1 : 0);
}

void CMainFrame::SwitchView(int kind) {
    CView* active = GetActiveView();
    // A view put away earlier answers to its kind number and is used again; one not found is made
    // below. After a switch from browse to favourites, browse has ID 1 and favourites the pane ID,
    // so SwitchView(1) finds the old browse window.
    CWnd* target = GetDlgItem(kind);
    auto* view = dynamic_cast<CView*>(target);
    if (!view) {
        CView* made = nullptr;
        if (kind == 1)
            made = new CBrowseView;
        else if (kind == 2)
            made = new CFavoritesView;
        else
            return;
        CCreateContext context;
        context.m_pCurrentDoc = GetActiveDocument();
        // The frame's client area: the layout below places the view there.
        RECT client{0, 0, 0, 0};
        GetClientRect(&client);
        if (!made->Create(nullptr, nullptr, WS_CHILD, client, this, static_cast<UINT>(kind), &context)) {
            delete made;
            return;
        }
        if (context.m_pCurrentDoc) context.m_pCurrentDoc->AddView(made);
        made->OnInitialUpdate();
        view = made;
    }
    m_nNewViewKind = kindOf(view);
    m_nPrevViewKind = kindOf(active);
    if (view == active) return;
    SetActiveView(view);
    view->ShowWindow(SW_SHOW);
    if (active) {
        active->ShowWindow(SW_HIDE);
        if (m_nPrevViewKind) ::SetWindowLong(active->m_hWnd, GWL_ID, m_nPrevViewKind);
    }
    ::SetWindowLong(view->m_hWnd, GWL_ID, static_cast<LONG>(AFX_IDW_PANE_FIRST));
    // The frame lays out the child that has the pane ID, so this must follow the exchange of IDs
    // above.
    RecalcLayout();
    // The view shown again paints its background over the places of its
    // controls and sheets: they are painted anew after it.
    ::RedrawWindow(view->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// Loads the picture from the program's own folder when no bitmap is held, and otherwise hands out
// the same handle. Each successful call adds one user and needs one ReleaseBackground; a null
// return adds none. The frame keeps ownership, so callers must not delete the bitmap.
HBITMAP CMainFrame::GetBackground() {
    if (!m_hBackground) {
        char path[1024] = {};
        DWORD n = GetModuleFileName(nullptr, path, sizeof path);
        // A length that fills the buffer means the path was cut off, which counts as a failure
        // just as 0 does.
        if (n == 0 || n >= sizeof path) return nullptr;
        std::string p(path, n);
        size_t sep = p.find_last_of("\\/");
        if (sep == std::string::npos || sep + 1 == p.size()) return nullptr;
        p = p.substr(0, sep + 1) + "QRBack.jpg";
        imaging::Image picture;
        if (!imaging::loadImageFile(p, picture) || !picture.isValid()) return nullptr;
        m_hBackground = CreateBitmap(picture.width, picture.height, 1, 32, picture.pixels.data());
        if (!m_hBackground) return nullptr;
        m_nBackgroundUsers = 0;
    }
    ++m_nBackgroundUsers;
    return m_hBackground;
}

// The last user's release deletes the bitmap, and the next GetBackground reads the file again.
void CMainFrame::ReleaseBackground() {
    if (!m_hBackground || m_nBackgroundUsers <= 0) return;
    if (--m_nBackgroundUsers == 0) {
        DeleteObject(m_hBackground);
        m_hBackground = nullptr;
    }
}
