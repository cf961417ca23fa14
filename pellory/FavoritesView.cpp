/*
 * Runs a form view that holds a child property sheet, a row of picture buttons along the bottom
 * and print and delete buttons at the right. OnInitialUpdate builds these over a background bitmap
 * borrowed from the main frame, and LayoutToFrame places them, at once or at the next activation.
 * Clicks go on to the document, the sheet or the shell. PrintDesign leaves a print object behind
 * that the File menu's print commands use again, and OnDestroy gives the background back.
 */
#include "pellory/FavoritesView.h"
#include "pellory/CDesignPrint.h"
#include "pellory/DispViewPropSheet.h"
#include "pellory/MainFrm.h"
#include "pellory/PelloryDoc.h"
#include "pellory/Resources.h"
#include "pellory/ResultPageHelpers.h"
#include "win32/dialog.h"
#include "win32/framestyles.h"
#include "win32/launch.h"
#include "win32/libresource.h"
#include <algorithm>

IMPLEMENT_DYNCREATE(CFavoritesView, CFormView)

BEGIN_MESSAGE_MAP(CFavoritesView, CFormView)
ON_BN_CLICKED(IDC_BROWSE_BUTTON, OnBrowse)
ON_BN_CLICKED(IDC_UNITS_BUTTON, OnUnits)
ON_BN_CLICKED(IDC_WEB_BUTTON, OnWeb)
ON_BN_CLICKED(IDC_HELP_BUTTON, OnHelp)
ON_BN_CLICKED(IDC_FAV_PRINT_BUTTON, OnPrintSelected)
ON_BN_CLICKED(IDC_FAV_DELETE_BUTTON, OnDeleteSelected)
ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_DIRECT, OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePrintPreview)
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {
const COLORREF kTransparent = RGB(255, 0, 255);
}  // namespace

CFavoritesView::CFavoritesView() : CFormView(IDD_FAVORITES_FORM) {}

CFavoritesView::~CFavoritesView() {
    // Destroying the view's window takes its child windows along, so the sheet may have no window
    // left by now.
    if (m_pSheet && m_pSheet->GetSafeHwnd()) m_pSheet->DestroyWindow();
}

// Gives null when there is no document or it is of another type, so callers test the result.
CPelloryDoc* CFavoritesView::Document() const { return dynamic_cast<CPelloryDoc*>(GetDocument()); }

void CFavoritesView::OnInitialUpdate() {
    CFormView::OnInitialUpdate();
    m_pFrame = dynamic_cast<CMainFrame*>(GetParentFrame());
    if (m_pFrame) {
        // Fetched before the buttons are set up, since Setup is given this bitmap.
        m_hBackground = m_pFrame->GetBackground();
        if (m_hBackground)
            SendDlgItemMessage(m_hWnd, IDC_FAV_PICTURE, STM_SETIMAGE, IMAGE_BITMAP,
                               reinterpret_cast<LPARAM>(m_hBackground));
    }
    m_pSheet = std::make_unique<CDispViewSBPropSheet>();
    // A sheet that could not be built is dropped, so a null m_pSheet means "no sheet" in the
    // methods below.
    if (!m_pSheet->Build(this)) m_pSheet.reset();
    const struct {
        CFancyButton* button;
        int id;
        UINT bitmap;
    } buttons[] = {{&m_browse, IDC_BROWSE_BUTTON, IDB_BROWSE_UNLIT},
                   {&m_favorites, IDC_FAVORITES_BUTTON, IDB_FAVORITES_LIT},
                   {&m_units, IDC_UNITS_BUTTON, IDB_INCH_UNITS},
                   {&m_help, IDC_HELP_BUTTON, IDB_HELP},
                   {&m_web, IDC_WEB_BUTTON, IDB_WEB},
                   {&m_print, IDC_FAV_PRINT_BUTTON, IDB_PRINT},
                   {&m_delete, IDC_FAV_DELETE_BUTTON, IDB_REMOVE}};
    HCURSOR hover = ::LoadCursor(nullptr, MAKEINTRESOURCE(static_cast<int>(IDC_HOVER)));
    CPelloryDoc* doc = Document();
    for (const auto& b : buttons) {
        b.button->SubclassDlgItem(static_cast<UINT>(b.id), this);
        // The units button shows the unit in use, so its bitmap depends on the document; without
        // one, the inch bitmap from the table stays.
        const UINT bitmap = b.id == IDC_UNITS_BUTTON && doc && !doc->IsInchUnits() ? IDB_MM_UNITS : b.bitmap;
        b.button->Setup(bitmap, m_hBackground, hover, kTransparent);
    }
    m_bButtonsReady = 1;
    SetScrollSizes(MM_TEXT, SIZE{760, 560});
    // Layout comes last because it measures the buttons and the sheet made above.
    LayoutToFrame(1);
}

// With now at 0 this just notes that a layout is due, and OnActivateView carries it out.
void CFavoritesView::LayoutToFrame(int now) {
    if (!now) {
        m_bLayoutPending = 1;
        return;
    }
    RECT client{0, 0, 0, 0};
    if (CWnd* frame = GetParent()) frame->GetClientRect(&client);
    // A minimized frame has an empty client area; the controls then stay where they are.
    if (client.right - client.left <= 0 && client.bottom - client.top <= 0) return;
    const int borderW = GetSystemMetrics(SM_CXBORDER), borderH = GetSystemMetrics(SM_CYBORDER);
    const int width = std::max<int>(client.right - client.left, 800);
    // The layout does not go below a minimum size, even in a smaller frame. With SM_CYSIZE at 22
    // and a border of 1, the least height is 600 - 22 - 2 = 576.
    const int height = std::max<int>(client.bottom - client.top, 600 - GetSystemMetrics(SM_CYSIZE) - 2 * borderH);
    using pellory::pages::ControlRect;
    // The background covers the whole view; the buttons show their part.
    pellory::pages::ShowStretchedBackground(m_hWnd, IDC_FAV_PICTURE, m_hBackground, width, height, m_hScaled);
    const HBITMAP behind = m_hScaled ? m_hScaled : m_hBackground;
    CFancyButton* row[] = {&m_browse, &m_favorites, &m_units, &m_help, &m_web};
    int tallest = 0;
    for (CFancyButton* b : row) {
        const RECT r = ControlRect(m_hWnd, ::GetDlgCtrlID(b->GetSafeHwnd()));
        tallest = std::max<int>(tallest, r.bottom - r.top);
    }
    int x = borderW + 10;
    // The buttons share a top edge, set so that the tallest ends 10 pixels above the bottom:
    // height 600 and tallest 40 give y = 550.
    const int y = height - 10 - tallest;
    for (CFancyButton* b : row) {
        const RECT r = ControlRect(m_hWnd, ::GetDlgCtrlID(b->GetSafeHwnd()));
        ::MoveWindow(b->GetSafeHwnd(), x, y, r.right - r.left, r.bottom - r.top, TRUE);
        // Done after the move, as the part of the picture behind a button depends on where it
        // stands.
        if (behind) b->CaptureBackground(behind);
        b->Invalidate();
        x += (r.right - r.left) + 6;
    }
    const RECT print = ControlRect(m_hWnd, IDC_FAV_PRINT_BUTTON), remove = ControlRect(m_hWnd, IDC_FAV_DELETE_BUTTON);
    const int printW = print.right - print.left, printH = print.bottom - print.top;
    ::MoveWindow(m_print.GetSafeHwnd(), width - 10 - printW, 10, printW, printH, TRUE);
    ::MoveWindow(m_delete.GetSafeHwnd(), width - 10 - (remove.right - remove.left), 10 + printH + 10,
                 remove.right - remove.left, remove.bottom - remove.top, TRUE);
    for (CFancyButton* b : {&m_print, &m_delete}) {
        if (behind) b->CaptureBackground(behind);
        b->Invalidate();
    }
    if (!m_pSheet) return;
    const RECT label = ControlRect(m_hWnd, IDC_FAV_VIEW_LABEL);
    // Leaves room for the label above the sheet: a label 13 high gives 18.2, cut to 18, and the
    // sheet starts at y = 24.
    const int L = static_cast<int>(1.4 * (label.bottom - label.top));
    ::SetWindowPos(m_pSheet->GetSafeHwnd(), nullptr, 10, L + 6, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // The 30 is a 10 pixel margin on each side plus a gap of 10 before the print button: width 800
    // and printW 90 make the sheet 680 wide, from 10 to 690, with the button at 700. Its bottom
    // lands at height - 14 - tallest, 4 pixels above the button row.
    m_pSheet->FitToSize(SIZE{width - 30 - printW, height - 20 - tallest - L});
}

void CFavoritesView::ShowUnit() {
    // Until OnInitialUpdate has set the buttons up there is no bitmap to change.
    if (!m_bButtonsReady) return;
    CPelloryDoc* doc = Document();
    m_units.SetBitmap(!doc || doc->IsInchUnits() ? IDB_INCH_UNITS : IDB_MM_UNITS);
    m_units.Invalidate();
}

// The activate flag is not tested, so this work is done on deactivation too.
void CFavoritesView::OnActivateView(BOOL activate, CView* activated, CView* deactivated) {
    if (m_bLayoutPending) {
        LayoutToFrame(1);
        m_bLayoutPending = 0;
    }
    ShowUnit();
    if (m_pSheet) m_pSheet->Activate();
    CFormView::OnActivateView(activate, activated, deactivated);
}

void CFavoritesView::OnBrowse() { SwitchToView(1); }

void CFavoritesView::OnUnits() {
    CPelloryDoc* doc = Document();
    if (!doc) return;
    doc->SetInchUnits(!doc->IsInchUnits());
    ShowUnit();
    // The pages are activated again after the unit flips, just as when the view itself is
    // activated.
    if (m_pSheet) m_pSheet->Activate();
}

void CFavoritesView::OnWeb() {
    char address[512];
    // LoadString returns 0 when the string is missing, and then nothing is opened.
    if (LoadString(nullptr, IDS_WEB_ADDRESS, address, sizeof address) == 0) return;
    ShellExecute(nullptr, "open", address, nullptr, nullptr, SW_SHOWMAXIMIZED);
}

void CFavoritesView::OnHelp() {
    CPelloryDoc* doc = Document();
    if (!doc) return;
    ShellExecute(m_hWnd, "open", doc->GetHelpFileName().c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void CFavoritesView::OnPrintSelected() {
    if (m_pSheet) m_pSheet->PrintSelected();
}

void CFavoritesView::OnDeleteSelected() {
    if (m_pSheet) m_pSheet->DeleteSelected();
}

void CFavoritesView::PrintDesign(const CDesignItem& item) {
    CPelloryDoc* doc = Document();
    if (!doc) return;
    // Kept in a member, not a local, so that OnFilePrint and OnFilePrintPreview can still use it
    // after the preview closes. The next design replaces it.
    m_pPrint = std::make_unique<CDesignPrint>(item, doc);
    // The preview shows the page; its Print button prints it.
    CDesignPrintPreview preview(m_pPrint.get(), this);
    preview.DoModal();
}

void CFavoritesView::OnDestroy() {
    if (m_hScaled) {
        // The picture control lets go of the scaled bitmap before it is deleted. That bitmap is
        // the view's own to delete, while the background is handed back to the frame.
        SendDlgItemMessage(m_hWnd, IDC_FAV_PICTURE, STM_SETIMAGE, IMAGE_BITMAP, 0);
        DeleteObject(m_hScaled);
        m_hScaled = nullptr;
    }
    // Comparing with the current main frame avoids a call through m_pFrame once that frame is no
    // longer the main one.
    if (m_hBackground && m_pFrame && TheMainFrame() == m_pFrame) m_pFrame->ReleaseBackground();
    m_hBackground = nullptr;
}

void CFavoritesView::OnFilePrint() {
    // Does nothing until PrintDesign has been called with a document present.
    if (m_pPrint) m_pPrint->PrintWithDialog(m_hWnd);
}

void CFavoritesView::OnFilePrintPreview() {
    if (!m_pPrint) return;
    CDesignPrintPreview preview(m_pPrint.get(), this);
    preview.DoModal();
}
