/*
 * Runs the browse form: a search sheet on the left, a result sheet on the right and a row of
 * bitmap buttons along the bottom, over a stretched background. OnInitialUpdate builds the sheets
 * and buttons, and LayoutTo places them for a given size. A layout asked for while the view is
 * inactive is only remembered, and OnActivateView carries it out. The unit is held by the
 * document: OnUnits flips it there, then makes the button and both sheets follow. The latest
 * print-out stays in m_pPrint so that the print commands can use it again.
 */
#include "pellory/BrowseView.h"
#include "mfc/CDataExchange.h"
#include "pellory/CDesignPrint.h"
#include "pellory/DispViewPropSheet.h"
#include "pellory/MainFrm.h"
#include "pellory/PelloryDoc.h"
#include "pellory/Resources.h"
#include "pellory/ResultPageHelpers.h"
#include "pellory/SearchPropSheet.h"
#include "win32/dialog.h"
#include "win32/framestyles.h"
#include "win32/launch.h"
#include "win32/libresource.h"
#include "win32/process.h"
#include <algorithm>

IMPLEMENT_DYNCREATE(CBrowseView, CFormView)

BEGIN_MESSAGE_MAP(CBrowseView, CFormView)
ON_BN_CLICKED(IDC_UNITS_BUTTON, OnUnits)
ON_BN_CLICKED(IDC_FAVORITES_BUTTON, OnFavorites)
ON_BN_CLICKED(IDC_HELP_BUTTON, OnHelp)
ON_BN_CLICKED(IDC_WEB_BUTTON, OnWeb)
ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_DIRECT, OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePrintPreview)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CBrowseView::CBrowseView() : CFormView(IDD_BROWSE_FORM) {}

// The window has to go while its C++ object is still alive: m_pResultSheet frees the object only
// after this body has run.
CBrowseView::~CBrowseView() {
    if (m_pResultSheet && m_pResultSheet->GetSafeHwnd()) m_pResultSheet->DestroyWindow();
}

// Gives null when there is no document or it is of another class, so test the result before using
// it.
CPelloryDoc* CBrowseView::Document() const { return dynamic_cast<CPelloryDoc*>(GetDocument()); }

void CBrowseView::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_SEARCH_LABEL, m_searchLabel);
    DDX_Control(dx, IDC_VIEW_LABEL, m_viewLabel);
}

void CBrowseView::OnInitialUpdate() {
    CFormView::OnInitialUpdate();
    m_pFrame = dynamic_cast<CMainFrame*>(GetParentFrame());
    if (m_pFrame) {
        // The bitmap is borrowed from the frame. OnDestroy hands it back through ReleaseBackground
        // and does not delete it.
        m_hBackground = m_pFrame->GetBackground();
        if (m_hBackground)
            SendDlgItemMessage(m_hWnd, IDC_PICTURE, STM_SETIMAGE, IMAGE_BITMAP,
                               reinterpret_cast<LPARAM>(m_hBackground));
    }
    // The search sheet starts where its group box stands.
    m_pSearchSheet = std::make_unique<CSearchPropSheet>();
    if (m_pSearchSheet->CreateInView(this)) {
        const RECT place = pellory::pages::ControlRect(m_hWnd, IDC_SEARCH_PLACE);
        m_pSearchSheet->SetWindowPos(nullptr, place.left, place.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    } else {
        // A sheet whose window could not be created is dropped, so the null tests in the other
        // methods also cover a failed creation.
        m_pSearchSheet.reset();
    }
    // The result sheet starts where its group box stands.
    m_pResultSheet = std::make_unique<CDispViewPropSheet>();
    if (m_pResultSheet->Build(this)) {
        const RECT place = pellory::pages::ControlRect(m_hWnd, IDC_RESULT_PLACE);
        ::SetWindowPos(m_pResultSheet->GetSafeHwnd(), nullptr, place.left, place.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    } else {
        m_pResultSheet.reset();
    }
    // The row of bitmap buttons over the background.
    const struct {
        CFancyButton* button;
        int id;
        UINT bitmap;
    } buttons[] = {{&m_browse, IDC_BROWSE_BUTTON, IDB_BROWSE_LIT},
                   {&m_favorites, IDC_FAVORITES_BUTTON, IDB_FAVORITES_UNLIT},
                   {&m_web, IDC_WEB_BUTTON, IDB_WEB},
                   {&m_help, IDC_HELP_BUTTON, IDB_HELP},
                   {&m_units, IDC_UNITS_BUTTON, IDB_INCH_UNITS}};
    HCURSOR hover = ::LoadCursor(nullptr, MAKEINTRESOURCE(static_cast<int>(IDC_HOVER)));
    for (const auto& b : buttons) {
        // Subclassing enters the button in MFC's permanent handle map. LayoutTo depends on that
        // when it looks up the CFancyButton behind a control's handle.
        b.button->SubclassDlgItem(static_cast<UINT>(b.id), this);
        b.button->Setup(b.bitmap, m_hBackground, hover, RGB(255, 0, 255));
    }
    UpdateUnitsButton();
    m_bInitialized = 1;
    SetScrollSizes(MM_TEXT, SIZE{760, 560});
    // The frame was sized before the sheets existed.
    Layout(1);
}

void CBrowseView::OnActivateView(BOOL activate, CView* activated, CView* deactivated) {
    // The postponed layout comes first, so the sheets already have their new size when they are
    // refreshed below.
    if (m_bLayoutPending) {
        Layout(1);
        m_bLayoutPending = 0;
    }
    UpdateUnitsButton();
    if (activate && m_pSearchSheet) m_pSearchSheet->OnViewActivated();
    if (activate && m_pResultSheet) m_pResultSheet->Refresh();
    CFormView::OnActivateView(activate, activated, deactivated);
}

// With active zero, this only sets the flag that OnActivateView checks. Otherwise the size is
// taken from the parent's client area, not from the view's own; without a parent it stays 0 by 0
// and LayoutTo returns at once.
void CBrowseView::Layout(int active) {
    if (!active) {
        m_bLayoutPending = 1;
        return;
    }
    RECT r{0, 0, 0, 0};
    if (CWnd* frame = GetParent()) frame->GetClientRect(&r);
    LayoutTo(SIZE{r.right - r.left, r.bottom - r.top});
}

void CBrowseView::LayoutTo(SIZE size) {
    if (size.cx <= 0 && size.cy <= 0) return;
    const int borderW = GetSystemMetrics(SM_CXBORDER), borderH = GetSystemMetrics(SM_CYBORDER);
    // The form is never laid out smaller than 800 by minH. With a caption button height of 22 and
    // a border of 1, minH is 600 - (22 + 2) = 576, so a 640 by 400 parent still gets a layout of
    // 800 by 576.
    const int minH = 600 - (GetSystemMetrics(SM_CYSIZE) + 2 * borderH);
    const int width = std::max<int>(size.cx, 800), height = std::max<int>(size.cy, minH);
    // The background covers the whole view; the buttons show their part.
    pellory::pages::ShowStretchedBackground(m_hWnd, IDC_PICTURE, m_hBackground, width, height, m_hScaled);
    // Without a stretched copy, the buttons take their background from the original bitmap.
    const HBITMAP behind = m_hScaled ? m_hScaled : m_hBackground;
    static const int kRow[] = {IDC_BROWSE_BUTTON, IDC_FAVORITES_BUTTON, IDC_UNITS_BUTTON, IDC_HELP_BUTTON,
                               IDC_WEB_BUTTON};
    int tallest = 0;
    for (int id : kRow) {
        RECT b;
        ::GetWindowRect(::GetDlgItem(m_hWnd, id), &b);
        // GetWindowRect answers in screen coordinates, so only differences such as heights and
        // widths are used from these rectangles.
        tallest = std::max<int>(tallest, b.bottom - b.top);
    }
    int x = borderW + 10;
    // One y serves the whole row, set by the tallest button, so the tops line up and even that
    // button ends 10 pixels above the bottom edge.
    const int y = height - 10 - tallest;
    for (int id : kRow) {
        HWND button = ::GetDlgItem(m_hWnd, id);
        RECT b;
        ::GetWindowRect(button, &b);
        ::MoveWindow(button, x, y, b.right - b.left, b.bottom - b.top, TRUE);
        // The button shows the background under its new place.
        if (auto* fancy = dynamic_cast<CFancyButton*>(CWnd::FromHandlePermanent(button))) {
            if (behind) fancy->CaptureBackground(behind);
            fancy->Invalidate();
        }
        x += (b.right - b.left) + 6;
    }
    RECT label;
    ::GetWindowRect(::GetDlgItem(m_hWnd, IDC_VIEW_LABEL), &label);
    const int labelH = label.bottom - label.top;
    const int top = static_cast<int>(1.4 * labelH), labelTop = static_cast<int>(0.2 * labelH);
    // Two equal columns with 10 pixels at each side and between them. For width 800 and a border
    // of 1, sheetW is (800 - 2 - 30) / 2 = 384; the left sheet spans 11 to 395 and the right one
    // 405 to 789.
    const int sheetW = (width - 2 * borderH - 30) / 2;
    // The sheets start at top + 6 and end exactly where the button row begins. With height 576,
    // tallest 30 and labelH 15, top is 21 and sheetH is 509, so they run from 27 to 536, which is
    // also y.
    const int sheetH = height - 10 - tallest - 6 - top;
    const int leftX = borderH + 10, rightX = borderH + sheetW + 20;
    ::MoveWindow(::GetDlgItem(m_hWnd, IDC_SEARCH_PLACE), leftX, top + 6, sheetW, sheetH, TRUE);
    ::MoveWindow(::GetDlgItem(m_hWnd, IDC_RESULT_PLACE), rightX, top + 6, sheetW, sheetH, TRUE);
    if (m_pSearchSheet && m_pSearchSheet->m_hWnd) {
        // Only the position is set here; the size goes through ResizeTo, as it goes through
        // FitToSize for the result sheet.
        m_pSearchSheet->SetWindowPos(nullptr, leftX, top + 6, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        m_pSearchSheet->ResizeTo(SIZE{sheetW, sheetH});
    }
    if (m_pResultSheet) {
        ::SetWindowPos(m_pResultSheet->GetSafeHwnd(), nullptr, rightX, top + 6, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        m_pResultSheet->FitToSize(SIZE{sheetW, sheetH});
    }
    RECT sl;
    ::GetWindowRect(::GetDlgItem(m_hWnd, IDC_SEARCH_LABEL), &sl);
    ::MoveWindow(::GetDlgItem(m_hWnd, IDC_SEARCH_LABEL), leftX, labelTop, sl.right - sl.left, sl.bottom - sl.top, TRUE);
    ::MoveWindow(::GetDlgItem(m_hWnd, IDC_VIEW_LABEL), rightX, labelTop, label.right - label.left, labelH, TRUE);
    m_searchLabel.Invalidate();
    m_viewLabel.Invalidate();
}

void CBrowseView::UpdateUnitsButton() {
    CPelloryDoc* doc = Document();
    if (m_units.GetSafeHwnd()) {
        // The button shows the unit in force, not the one a click would bring. Without a document
        // it shows inches.
        m_units.SetBitmap(!doc || doc->IsInchUnits() ? IDB_INCH_UNITS : IDB_MM_UNITS);
        m_units.Invalidate();
    }
    if (m_pResultSheet) m_pResultSheet->Refresh();
}

void CBrowseView::OnUnits() {
    CPelloryDoc* doc = Document();
    if (!doc) return;
    // The document must change first, because UpdateUnitsButton reads the unit back from it.
    doc->SetInchUnits(!doc->IsInchUnits());
    // The button's refresh of the result sheet shows the new unit; the
    // pages stay where they are.
    UpdateUnitsButton();
    if (m_pSearchSheet) m_pSearchSheet->OnUnitsChanged();
}

void CBrowseView::OnFavorites() { SwitchToView(2); }

// Shows the preview of one design and returns when it is closed. The preview only borrows the
// print-out, which outlives it in m_pPrint for OnFilePrint and OnFilePrintPreview.
void CBrowseView::PrintDesign(const CDesignItem& item) {
    // A new print-out replaces the one before.
    m_pPrint = std::make_unique<CDesignPrint>(item, Document());
    // The preview shows the page; its Print button prints it.
    CDesignPrintPreview preview(m_pPrint.get(), this);
    preview.DoModal();
}

void CBrowseView::OnHelp() {
    CPelloryDoc* doc = Document();
    if (!doc) return;
    ShellExecute(m_hWnd, "open", doc->GetHelpFileName().c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void CBrowseView::OnWeb() {
    char address[512];
    // LoadString returns 0 when the string is not in the resources; nothing is opened then.
    if (LoadString(nullptr, IDS_WEB_ADDRESS, address, sizeof address) == 0) return;
    ShellExecute(nullptr, "open", address, nullptr, nullptr, SW_SHOWMAXIMIZED);
}

void CBrowseView::OnDestroy() {
    if (m_hScaled) {
        // The picture control lets go of the stretched bitmap before it is deleted, so it is not
        // left drawing with a dead handle.
        SendDlgItemMessage(m_hWnd, IDC_PICTURE, STM_SETIMAGE, IMAGE_BITMAP, 0);
        DeleteObject(m_hScaled);
        m_hScaled = nullptr;
    }
    // m_pFrame is a plain pointer kept since OnInitialUpdate, so it is used only if it is still
    // the current main frame.
    if (m_hBackground && m_pFrame && TheMainFrame() == m_pFrame) m_pFrame->ReleaseBackground();
    m_hBackground = nullptr;
}

// Does nothing until PrintDesign has made a print-out.
void CBrowseView::OnFilePrint() {
    if (m_pPrint) m_pPrint->PrintWithDialog(m_hWnd);
}

void CBrowseView::OnFilePrintPreview() {
    if (!m_pPrint) return;
    CDesignPrintPreview preview(m_pPrint.get(), this);
    preview.DoModal();
}
