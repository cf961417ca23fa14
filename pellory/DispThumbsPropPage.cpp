/*
 * Shows designs as pages of thumbnails, with figures for the pointed cell and, on demand, an
 * enlarged picture in place of the grid. CThumbsPageBase holds the picker, the hover timer and the
 * message handling; the picker calls back through it, and the two derived pages answer from search
 * results or from a copied list of favourite names. Resting on a cell leads through the timer and
 * the picker to Pointed, which fills the figures. Callbacks receive an index into the current
 * source, so a changed source must be followed by SetItemCount and Reload.
 */
#include "pellory/DispThumbsPropPage.h"
#include "mfc/CStringList.h"
#include "pellory/BrowseView.h"
#include "pellory/CDesignDBInterface.h"
#include "pellory/CFavoritesStore.h"
#include "pellory/FavoritesView.h"
#include "pellory/PelloryDLLApp.h"
#include "pellory/PelloryDoc.h"
#include "pellory/Resources.h"
#include "pellory/ResultPageHelpers.h"
#include "win32/controlstyles.h"
#include "win32/menu.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

using namespace pellory::pages;

namespace {

int dispThumbsPropPageHeight(const RECT& r) { return r.bottom - r.top; }
int dispThumbsPropPageWidth(const RECT& r) { return r.right - r.left; }

// The height of a control's font, 8 when it has none.
int fontHeight(HWND control) {
    auto font = reinterpret_cast<HFONT>(::SendMessage(control, WM_GETFONT, 0, 0));
    LOGFONT lf{};
    // A font's lfHeight is negative when it gives the character height, hence the absolute value:
    // -11 counts as 11.
    if (font && ::GetObject(font, sizeof lf, &lf) && lf.lfHeight != 0) return std::abs(static_cast<int>(lf.lfHeight));
    return 8;
}

// The width of a control's text in its font, and a little room.
int textWidth(HWND control) {
    char text[128] = {};
    // Returns the characters copied, at most 127 here, so a longer text is measured by its first
    // 127.
    const int n = ::GetWindowText(control, text, sizeof text);
    HDC dc = ::GetDC(control);
    if (!dc) return 0;
    auto font = reinterpret_cast<HFONT>(::SendMessage(control, WM_GETFONT, 0, 0));
    // The device context must get its former font back before it is released, so the old object is
    // kept.
    HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
    SIZE size{0, 0};
    GetTextExtentPoint32(dc, text, n, &size);
    if (old) SelectObject(dc, old);
    ::ReleaseDC(control, dc);
    // The 2 units of room mean that an empty text measures 2, not 0; placeInfoRow relies on this
    // to tell whether a label has text.
    return size.cx + 2;
}

// Places a row of the information box: the label sized to its text, the
// figure after it, which never reaches past right (the next column's label).
void placeInfoRow(HWND page, int label, int text, int labelX, int textX, int y, int right) {
    using pellory::pages::ControlRect;
    using pellory::pages::PlaceControl;
    const RECT l = ControlRect(page, label), t = ControlRect(page, text);
    const HWND labelWindow = ::GetDlgItem(page, label);
    // More than 2 means there is real text, as textWidth adds 2 to every measured width. Such a
    // label is widened to its text but never made narrower than it is; one without text keeps its
    // width.
    const bool isText = labelWindow && textWidth(labelWindow) > 2;
    PlaceControl(page, label, labelX, y,
                 isText ? std::max(dispThumbsPropPageWidth(l), textWidth(labelWindow)) : dispThumbsPropPageWidth(l),
                 dispThumbsPropPageHeight(l));
    // With textX 88, right 214 and a figure 120 wide, 126 are free and the width stays 120; with
    // right 180 it is cut to 92. The lower limit of 1 keeps the width positive when the column has
    // no room.
    PlaceControl(page, text, textX, y, std::max(1, std::min(dispThumbsPropPageWidth(t), right - textX)),
                 dispThumbsPropPageHeight(t));
}

// The widest text of the labels.
int widestText(HWND page, std::initializer_list<int> labels) {
    // Ids without a control are skipped, and 0 comes back when none exists, so callers combine the
    // result with a minimum width of their own.
    int widest = 0;
    for (int id : labels)
        if (HWND w = ::GetDlgItem(page, id)) widest = std::max(widest, textWidth(w));
    return widest;
}

// The view holding the page's sheet.
template <class View>
View* viewOfPage(HWND page) {
    // The view is the parent of the sheet, which is the parent of the page. Null comes back when a
    // parent is missing or the object is not a View, so callers test the result.
    HWND sheet = ::GetParent(page);
    return dynamic_cast<View*>(CWnd::FromHandlePermanent(sheet ? ::GetParent(sheet) : nullptr));
}

}  // namespace

// ---- what both pages share ----

CThumbsPageBase::CThumbsPageBase(UINT templateId) : CPropertyPage(templateId) {
    m_strCaption = LoadText(IDS_PAGE_THUMBNAILS);
}

CThumbsPageBase::~CThumbsPageBase() = default;

// Builds the grid of either page. The callbacks are functions without captures, so the page
// travels as a plain pointer in userData; it is stored as CThumbsPageBase and must be cast back to
// exactly that type. From there the calls reach the derived page's own Picture, Flag, Clicked and
// Pointed. They are set before Create, so whatever Create asks for finds them in place.
void CThumbsPageBase::CreatePicker(int columns, int toggleOnClick, int count) {
    PickCtrlSettings s;
    s.userData = this;
    s.layoutMode = 1;
    s.rows = 3;
    s.columns = columns;
    s.cellWidth = 0;
    s.cellHeight = 0;
    s.horizontalGap = 10;
    s.verticalGap = 10;
    s.markSelection = 1;
    s.toggleOnClick = toggleOnClick;
    const RECT area = ControlRect(m_hWnd, IDC_PICKER_AREA);
    m_pPicker = std::make_unique<CPickCtrl>(this, IDC_PICKER_BAR, IDC_FIRST_CELL, &area, &s);
    m_pPicker->SetPictureCallback(
        [](int item, void* user) { return static_cast<CThumbsPageBase*>(user)->Picture(item); });
    // Cells have no caption on either page; the name appears among the figures once a cell is
    // pointed at.
    m_pPicker->SetCaptionCallback([](int, void*) { return std::string(); });
    m_pPicker->SetFlagCallback(
        [](int item, int flag, void* user) { return static_cast<CThumbsPageBase*>(user)->Flag(item, flag); });
    m_pPicker->SetClickedCallback([](int item, void* user) { static_cast<CThumbsPageBase*>(user)->Clicked(item); });
    m_pPicker->SetPointedCallback([](int item, void* user) { static_cast<CThumbsPageBase*>(user)->Pointed(item); });
    // The picker reports the size of its cells here, and the Picture methods pass m_szCell on to
    // the database so that thumbnails are requested for that size.
    m_pPicker->SetCellSizeCallback([](int w, int h, void* user) {
        static_cast<CThumbsPageBase*>(user)->m_szCell = SIZE{w, h};
    });
    // A negative count is treated as an empty source.
    m_pPicker->SetItemCount(std::max(0, count));
    m_pPicker->Create();
}

// Both texts are computed from the picker's present state, so this has to run after each step that
// changes the page or the item count. Before the picker exists it does nothing.
void CThumbsPageBase::UpdateCounters() {
    if (!m_pPicker) return;
    SetDlgItemText(m_hWnd, IDC_PAGE_COUNTER,
                   PageCounterText(m_pPicker->GetCurrentPage(), m_pPicker->GetPageCount()).GetString());
    SetDlgItemText(
        m_hWnd, IDC_DESIGN_COUNTER,
        DesignCounterText(m_pPicker->GetCurrentPage(), m_pPicker->GetCellsPerPage(), m_pPicker->GetItemCount())
            .GetString());
}

// Reverses ShowMagnified: the enlarged picture goes and the grid returns. The flag makes repeated
// calls harmless, so page activation and refreshes can call it without asking first.
void CThumbsPageBase::CloseMagnified() {
    if (!m_bMagnified) return;
    ::ShowWindow(::GetDlgItem(m_hWnd, IDC_MAGNIFIED_PICTURE), SW_HIDE);
    ::ShowWindow(::GetDlgItem(m_hWnd, m_nMagnifiedFrame), SW_HIDE);
    if (m_pPicker) m_pPicker->Show(SW_SHOW);
    m_bMagnified = 0;
}

// Swaps the grid for the enlarged picture, as both use the same area. A null picture, which the
// database may give, returns before anything is hidden, so the grid stays visible. The new picture
// is put in place before the control is shown.
void CThumbsPageBase::ShowMagnified(HBITMAP picture) {
    if (!picture) return;
    ReplacePicture(m_hWnd, IDC_MAGNIFIED_PICTURE, picture);
    if (m_pPicker) m_pPicker->Show(SW_HIDE);
    ::ShowWindow(::GetDlgItem(m_hWnd, m_nMagnifiedFrame), SW_SHOW);
    ::ShowWindow(::GetDlgItem(m_hWnd, IDC_MAGNIFIED_PICTURE), SW_SHOW);
    m_bMagnified = 1;
}

// Turns a design into the texts of the information box. Sizes are scaled by m_dUnitFactor and cut
// to two decimals with the unit's name behind: 254 with a factor of 0.1 and the unit cm reads
// 25.40 cm. The unit must therefore have been read from the document before.
void CThumbsPageBase::ShowInfo(const CDesignItem& item) {
    char text[96];
    std::snprintf(text, sizeof text, "%d", item.m_nStitches);
    m_strStitches = text;
    std::snprintf(text, sizeof text, "%.2f %s", static_cast<double>(item.m_fWidth) * m_dUnitFactor, m_strUnit.c_str());
    m_strWidth = text;
    std::snprintf(text, sizeof text, "%.2f %s", static_cast<double>(item.m_fHeight) * m_dUnitFactor, m_strUnit.c_str());
    m_strHeight = text;
    m_strName = item.m_strName;
    SetDlgItemText(m_hWnd, IDC_THUMB_STITCHES, m_strStitches.GetString());
    SetDlgItemText(m_hWnd, IDC_INFO_WIDTH, m_strWidth.GetString());
    SetDlgItemText(m_hWnd, IDC_INFO_HEIGHT, m_strHeight.GetString());
    SetDlgItemText(m_hWnd, IDC_COST_TEXT, "");
    SetDlgItemText(m_hWnd, IDC_INFO_NAME, m_strName.GetString());
    FillDesignColours(m_colourList, m_colourImages, m_pDoc ? m_pDoc->GetDBInterface() : nullptr, item);
}

void CThumbsPageBase::ClearInfo() {
    m_strStitches = m_strWidth = m_strHeight = m_strName = "";
    for (int id :
         std::initializer_list<int>{IDC_THUMB_STITCHES, IDC_INFO_WIDTH, IDC_INFO_HEIGHT, IDC_COST_TEXT, IDC_INFO_NAME})
        SetDlgItemText(m_hWnd, id, "");
    // The colour list is attached in OnInitDialog; a refresh that arrives before that must not
    // touch it.
    if (m_colourList.GetSafeHwnd()) m_colourList.ResetContent();
}

// Ends the timer but leaves m_nHoverId alone. Further moves on the same cell thus do not start a
// new wait; the message handler clears the id once the pointer leaves the cells.
void CThumbsPageBase::StopHover() {
    if (m_bTimer) ::KillTimer(m_hWnd, kHoverTimer);
    m_bTimer = false;
}

// Makes the timer fire once per rest: a Windows timer repeats until it is killed, so it is stopped
// before the picker is told. The picker then turns the cell's window id into an item and calls
// Pointed.
void CThumbsPageBase::OnHoverTimer() {
    const UINT id = m_nHoverId;
    StopHover();
    if (id && m_pPicker) m_pPicker->OnButtonPointed(id);
}

// Gives grid and enlarged picture the same area, so one can replace the other. The frame is fitted
// from the untouched template rectangle, not from its last place, so rounding does not build up
// over many resizes. m_rcMagnified later serves the click test in WM_LBUTTONUP, and m_szMagnified
// is the size asked for at the next enlargement.
void CThumbsPageBase::PlacePickerAndMagnified(const RECT& area) {
    PlaceControl(m_hWnd, IDC_PICKER_AREA, area.left, area.top, dispThumbsPropPageWidth(area),
                 dispThumbsPropPageHeight(area));
    if (m_pPicker) m_pPicker->MoveTo(area);
    m_rcMagnified = AspectFit(area, m_rcMagnifiedTemplate);
    const int ex = GetSystemMetrics(SM_CXEDGE), ey = GetSystemMetrics(SM_CYEDGE);
    PlaceControl(m_hWnd, m_nMagnifiedFrame, m_rcMagnified.left, m_rcMagnified.top,
                 dispThumbsPropPageWidth(m_rcMagnified), dispThumbsPropPageHeight(m_rcMagnified));
    m_szMagnified =
        SIZE{dispThumbsPropPageWidth(m_rcMagnified) - 2 * ex, dispThumbsPropPageHeight(m_rcMagnified) - 2 * ey};
    PlaceControl(m_hWnd, IDC_MAGNIFIED_PICTURE, m_rcMagnified.left + ex, m_rcMagnified.top + ey, m_szMagnified.cx,
                 m_szMagnified.cy);
}

// Cells are buttons with ids from IDC_FIRST_CELL to IDC_LAST_CELL, both included. The derived
// pages handle their menu commands first and send the rest here.
BOOL CThumbsPageBase::OnCommand(WPARAM wp, LPARAM lp) {
    const UINT id = LOWORD(wp);
    if (id >= static_cast<UINT>(IDC_FIRST_CELL) && id <= static_cast<UINT>(IDC_LAST_CELL)) {
        if (m_pPicker) m_pPicker->OnButtonClicked(id);
        return TRUE;
    }
    return CPropertyPage::OnCommand(wp, lp);
}

BOOL CThumbsPageBase::OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
    switch (msg) {
    case BmButton::kPointerMoved: {
        const auto id = static_cast<UINT>(lp);
        // The wait starts when the pointer enters another cell. Moves within the same cell change
        // nothing, so a slightly moving pointer still counts as resting.
        if (id != m_nHoverId) {
            StopHover();
            m_bTimer = ::SetTimer(m_hWnd, kHoverTimer, kHoverDelay, nullptr) != 0;
            m_nHoverId = id;
        }
        if (result) *result = 0;
        return TRUE;
    }
    case BmButton::kRightButtonUp: {
        // The message carries the cell's id but no position, so the cursor's screen position is
        // read for the menu.
        POINT at{0, 0};
        ::GetCursorPos(&at);
        ContextMenu(static_cast<UINT>(lp), at);
        if (result) *result = 0;
        return TRUE;
    }
    case WM_MOUSEMOVE:
    case WM_KILLFOCUS:
        // Off the cells: the rest on a cell starts again.
        StopHover();
        m_nHoverId = 0;
        break;
    case WM_TIMER:
        // Timers with another id go on to the base class.
        if (wp == kHoverTimer) {
            OnHoverTimer();
            if (result) *result = 0;
            return TRUE;
        }
        break;
    case WM_VSCROLL:
        // For a scroll bar control lp holds its window, which tells the picker's bar from others
        // on the page.
        if (m_pPicker && reinterpret_cast<HWND>(lp) == m_pPicker->ScrollBar()) {
            const UINT code = LOWORD(wp);
            m_pPicker->OnScroll(code, static_cast<short>(HIWORD(wp)));
            if (m_pPicker->GetPageCount() > 0) {
                // Codes 0 to 5 are the line, page and thumb moves, so the counters follow while
                // the thumb is being dragged. The flags wait for SB_ENDSCROLL, which spares a
                // store query for each cell at every step of the drag.
                if (code < 6) UpdateCounters();
                if (code == SB_ENDSCROLL) m_pPicker->RefreshFlags();
            }
            if (result) *result = 0;
            return TRUE;
        }
        break;
    case WM_LBUTTONUP: {
        const POINT at{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        const RECT& r = m_rcMagnified;
        // A click on the enlarged picture closes it. The right and bottom edges are outside: with
        // left 10 and right 210, x from 10 to 209 counts. The visibility test matters because
        // m_rcMagnified keeps its values while the grid is shown.
        if (::IsWindowVisible(::GetDlgItem(m_hWnd, IDC_MAGNIFIED_PICTURE)) && at.x >= r.left && at.x < r.right &&
            at.y >= r.top && at.y < r.bottom)
            CloseMagnified();
        break;
    }
    case WM_SIZE:
        // A minimised window reports a size of 0, and messages during creation come before the
        // controls are ready; neither may reach the layout.
        if (m_bReady && LOWORD(lp) > 0 && HIWORD(lp) > 0) OnSize(LOWORD(lp), HIWORD(lp));
        break;
    // Runs while the page's window still exists: the timer is ended and the picture taken from its
    // control before the window goes. Later messages find no picker and m_bReady false, which the
    // handlers test for.
    case WM_DESTROY:
        StopHover();
        ReplacePicture(m_hWnd, IDC_MAGNIFIED_PICTURE, nullptr);
        m_pPicker.reset();
        m_bReady = false;
        break;
    default: break;
    }
    return CPropertyPage::OnWndMsg(msg, wp, lp, result);
}

// ---- the browse view's page ----

CDispThumbsPropPage::CDispThumbsPropPage() : CThumbsPageBase(IDD_THUMBNAILS_PAGE) {
    m_nMagnifiedFrame = IDC_MAGNIFIED_FRAME;
}

CDispThumbsPropPage::~CDispThumbsPropPage() = default;

// Sets up the page in a needed order. The frame is measured while it still has its template size,
// the picker exists before UpdateCounters reads it, and m_bReady precedes the first layout. The
// cost and colour controls are hidden but keep their place in OnSize.
BOOL CDispThumbsPropPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    for (int id : {IDC_COST_LABEL, IDC_COST_TEXT, IDC_COLORS_LABEL, IDC_COLOR_LIST})
        ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_HIDE);
    if (!m_pDoc) m_pDoc = DocumentOfPage(m_hWnd);
    m_colourList.SubclassDlgItem(IDC_COLOR_LIST, this);
    CreateColourImages(m_colourList, m_colourImages);
    if (m_pDoc) m_pDoc->RegisterResultPage(this);
    CDesignDBInterface* db = m_pDoc ? m_pDoc->GetDBInterface() : nullptr;
    // Search modes 0 and 1 are the ones with results to list. RefreshThumbnails applies the same
    // test, and GetDesignItem answers for the same two modes, so count and items agree.
    const bool searched = m_pDoc && (m_pDoc->m_nSearchMode == 0 || m_pDoc->m_nSearchMode == 1);
    CreatePicker(3, 1, db && searched ? db->GetCount(0) : 0);
    ::ShowWindow(::GetDlgItem(m_hWnd, IDC_MAGNIFIED_FRAME), SW_HIDE);
    ::ShowWindow(::GetDlgItem(m_hWnd, IDC_MAGNIFIED_PICTURE), SW_HIDE);
    // One copy stays as the template for the proportions; the other is replaced at each layout.
    m_rcMagnifiedTemplate = m_rcMagnified = ControlRect(m_hWnd, IDC_MAGNIFIED_FRAME);
    const int ex = GetSystemMetrics(SM_CXEDGE), ey = GetSystemMetrics(SM_CYEDGE);
    m_szMagnified =
        SIZE{dispThumbsPropPageWidth(m_rcMagnified) - 2 * ex, dispThumbsPropPageHeight(m_rcMagnified) - 2 * ey};
    PlaceControl(m_hWnd, IDC_MAGNIFIED_PICTURE, m_rcMagnified.left + ex, m_rcMagnified.top + ey, m_szMagnified.cx,
                 m_szMagnified.cy);
    m_menu.CreatePopupMenu();
    m_menu.AppendMenu(MF_STRING, ID_OPEN_DESIGN, LoadText(IDS_OPEN_DESIGN).GetString());
    m_menu.AppendMenu(MF_STRING, ID_MAGNIFY, LoadText(IDS_MAGNIFY).GetString());
    m_menu.AppendMenu(MF_STRING, ID_ADD_FAVORITE, LoadText(IDS_ADD_FAVORITE).GetString());
    m_menu.AppendMenu(MF_STRING, ID_REMOVE_FAVORITE, LoadText(IDS_REMOVE_FAVORITE).GetString());
    m_menu.AppendMenu(MF_STRING, ID_PRINT_DESIGN, LoadText(IDS_PRINT).GetString());
    if (m_pDoc) {
        m_dUnitFactor = m_pDoc->GetUnitFactor();
        m_strUnit = m_pDoc->GetUnitName();
    }
    UpdateCounters();
    m_bReady = true;
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    if (client.right > 0 && client.bottom > 0) OnSize(client.right, client.bottom);
    return TRUE;
}

// Favourites may have been changed elsewhere while the page was in the background, so the flags
// are asked for again. An enlarged picture left open is closed.
BOOL CDispThumbsPropPage::OnSetActive() {
    CloseMagnified();
    UpdateCounters();
    if (m_pPicker) m_pPicker->RefreshFlags();
    return CPropertyPage::OnSetActive();
}

// Takes over a new set of results. The old selection is dropped together with its figures, since
// the same index may now stand for another design and a menu command would act on that one. The
// count is set before Reload, which fills the cells from it.
void CDispThumbsPropPage::RefreshThumbnails(int toFirstPage) {
    if (m_pDoc) {
        m_dUnitFactor = m_pDoc->GetUnitFactor();
        m_strUnit = m_pDoc->GetUnitName();
    }
    CloseMagnified();
    m_nSelected = -1;
    ClearInfo();
    if (!m_pPicker) return;
    int count = 0;
    if (m_pDoc && m_pDoc->GetDBInterface() && (m_pDoc->m_nSearchMode == 0 || m_pDoc->m_nSearchMode == 1))
        count = m_pDoc->GetDBInterface()->GetCount(0);
    m_pPicker->SetItemCount(std::max(0, count));
    m_pPicker->Reload(toFirstPage);
    UpdateCounters();
}

// Reads result number index of the current search. Returns 0 without a document or database, for a
// negative index and for search modes other than 0 and 1; mode 1 also needs a non-empty result. A
// nonzero return therefore assures the callers that document and database exist.
int CDispThumbsPropPage::GetDesignItem(int index, CDesignItem& item) {
    if (!m_pDoc || !m_pDoc->GetDBInterface() || index < 0) return 0;
    CDesignDBInterface* db = m_pDoc->GetDBInterface();
    if (m_pDoc->m_nSearchMode == 0) return db->GetItem(0, item, index);
    if (m_pDoc->m_nSearchMode == 1 && db->GetCount(0) > 0) return db->GetItem(0, item, index);
    return 0;
}

HBITMAP CDispThumbsPropPage::Picture(int index) {
    CDesignItem item;
    if (!GetDesignItem(index, item)) return nullptr;
    // The database needs no test here, because GetDesignItem has succeeded.
    return m_pDoc->GetDBInterface()->GetDesignPicture(item.m_strName, m_szCell, nullptr);
}

// Flag number 0 tells whether the design is a favourite. Other flag numbers give 0, as does an
// index without a design.
int32_t CDispThumbsPropPage::Flag(int index, int flag) {
    if (flag != 0 || !m_pDoc || !m_pDoc->GetFavorites()) return 0;
    CDesignItem item;
    return GetDesignItem(index, item) && m_pDoc->GetFavorites()->Contains(item.m_strName) ? 1 : 0;
}

// A click switches the design's state in the store: a favourite is removed, any other design is
// added. Designs are matched by name, not by index.
void CDispThumbsPropPage::Clicked(int index) {
    CFavoritesStore* favorites = m_pDoc ? m_pDoc->GetFavorites() : nullptr;
    CDesignItem item;
    if (!favorites || !GetDesignItem(index, item)) return;
    if (favorites->Contains(item.m_strName))
        favorites->Remove(item.m_strName);
    else
        favorites->AddItem(item);
}

// Remembers the index for the menu commands as well as showing the figures. An index without a
// design leaves the former selection as it is, which is why ContextMenu resets it beforehand.
void CDispThumbsPropPage::Pointed(int index) {
    CDesignItem item;
    if (!GetDesignItem(index, item)) return;
    m_nSelected = index;
    ShowInfo(item);
}

void CDispThumbsPropPage::ContextMenu(UINT cellId, POINT at) {
    CFavoritesStore* favorites = m_pDoc ? m_pDoc->GetFavorites() : nullptr;
    if (!favorites) return;
    // A running timer would still fire inside the menu's own message loop and could point at
    // another cell, changing m_nSelected before the command arrives.
    StopHover();
    // The menu is about the cell it was opened on, wherever the pointer
    // rested before: that cell's design becomes the selected one.
    m_nSelected = -1;
    // Calls back into Pointed, which sets m_nSelected during this call. If it is still -1
    // afterwards, the cell holds no design and no menu opens.
    if (m_pPicker) m_pPicker->OnButtonPointed(cellId);
    CDesignItem item;
    if (m_nSelected < 0 || !GetDesignItem(m_nSelected, item)) return;
    // Exactly one of the two favourite entries is enabled, according to what the store says now.
    const bool favorite = favorites->Contains(item.m_strName);
    ::EnableMenuItem(m_menu, ID_ADD_FAVORITE, MF_BYCOMMAND | (favorite ? MF_GRAYED : MF_ENABLED));
    ::EnableMenuItem(m_menu, ID_REMOVE_FAVORITE, MF_BYCOMMAND | (favorite ? MF_ENABLED : MF_GRAYED));
    m_menu.TrackPopupMenu(TPM_LEFTBUTTON, at.x, at.y, this);
}

// Handles the five menu commands and leaves the rest, cell clicks included, to the base class. The
// design is fetched once for all of them; without a valid selection the command counts as handled
// and nothing happens.
BOOL CDispThumbsPropPage::OnCommand(WPARAM wp, LPARAM lp) {
    const UINT id = LOWORD(wp);
    if (id != ID_ADD_FAVORITE && id != ID_REMOVE_FAVORITE && id != ID_OPEN_DESIGN && id != ID_PRINT_DESIGN &&
        id != ID_MAGNIFY)
        return CThumbsPageBase::OnCommand(wp, lp);
    CDesignItem item;
    if (m_nSelected < 0 || !GetDesignItem(m_nSelected, item)) return TRUE;
    CFavoritesStore* favorites = m_pDoc->GetFavorites();
    switch (id) {
    case ID_ADD_FAVORITE:
        if (favorites && !favorites->Contains(item.m_strName)) {
            favorites->AddItem(item);
            // The change came from the menu and not from a click on the cell, so the picker has to
            // be told to ask for the flags again.
            m_pPicker->RefreshFlags();
        }
        break;
    case ID_REMOVE_FAVORITE:
        if (favorites && favorites->Contains(item.m_strName)) {
            favorites->Remove(item.m_strName);
            m_pPicker->RefreshFlags();
        }
        break;
    case ID_OPEN_DESIGN: thePelloryApp().OpenDesign(item); break;
    case ID_PRINT_DESIGN:
        if (auto* view = viewOfPage<CBrowseView>(m_hWnd)) view->PrintDesign(item);
        break;
    case ID_MAGNIFY:
        if (CDesignDBInterface* db = m_pDoc->GetDBInterface())
            ShowMagnified(db->GetDesignPicture(item.m_strName, m_szMagnified, nullptr));
        break;
    default: break;
    }
    return TRUE;
}

BOOL CDispThumbsPropPage::OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
    if (msg == WM_PELLORY_REFRESH_RESULTS) {
        RefreshThumbnails(1);
        if (result) *result = 0;
        return TRUE;
    }
    return CThumbsPageBase::OnWndMsg(msg, wp, lp, result);
}

// Lays out from the bottom up. With cy 400, colour label 16 high and colour list 20 high, bottom
// is 400 - 10 - 22 = 368 and step is 19.2 cut to 19, so the rows stand at 368, 349 and 330. A box
// font of 11 puts boxTop at 330 - 11 - 6 = 313, counters 16 high go to 287, and the picker ends at
// 277.
void CDispThumbsPropPage::OnSize(int cx, int cy) {
    const RECT c{0, 0, cx, cy};
    const RECT colors = ControlRect(m_hWnd, IDC_COLORS_LABEL), list = ControlRect(m_hWnd, IDC_COLOR_LIST);
    const int step = static_cast<int>(dispThumbsPropPageHeight(colors) * 1.2);
    const int bottom =
        c.bottom - 10 -
        static_cast<int>(1.1 * std::max(dispThumbsPropPageHeight(colors), dispThumbsPropPageHeight(list)));
    // Each column's figures start after its widest label, whatever the font.
    const int leftLabel = 20;
    // With a colour label 50 wide and a widest text of 62, the left figures start at 20 + 62 + 6 =
    // 88. A list 120 wide then puts the right labels at 218.
    const int leftText = leftLabel +
                         std::max<int>(dispThumbsPropPageWidth(colors),
                                       widestText(m_hWnd, {IDC_COLORS_LABEL, IDC_STITCHES_LABEL, IDC_NAME_LABEL})) +
                         6;
    const int rightLabel = leftText + dispThumbsPropPageWidth(list) + 10;
    const int rightText = rightLabel +
                          std::max<int>(dispThumbsPropPageWidth(colors),
                                        widestText(m_hWnd, {IDC_COST_LABEL, IDC_HEIGHT_LABEL, IDC_WIDTH_LABEL})) +
                          6;
    auto row = [&](int label, int text, int labelX, int textX, int y, int right) {
        placeInfoRow(m_hWnd, label, text, labelX, textX, y, right);
    };
    // Left figures must end 4 before the right labels, right figures at the page's edge. The
    // colour list always fits, since rightLabel was derived from its width plus 10.
    row(IDC_COLORS_LABEL, IDC_COLOR_LIST, leftLabel, leftText, bottom, rightLabel - 4);
    row(IDC_STITCHES_LABEL, IDC_THUMB_STITCHES, leftLabel, leftText, bottom - step, rightLabel - 4);
    row(IDC_NAME_LABEL, IDC_INFO_NAME, leftLabel, leftText, bottom - 2 * step, rightLabel - 4);
    row(IDC_COST_LABEL, IDC_COST_TEXT, rightLabel, rightText, bottom, cx);
    row(IDC_HEIGHT_LABEL, IDC_INFO_HEIGHT, rightLabel, rightText, bottom - step, cx);
    row(IDC_WIDTH_LABEL, IDC_INFO_WIDTH, rightLabel, rightText, bottom - 2 * step, cx);
    // Read again after the rows were placed, because the box is drawn around their new positions.
    const RECT cost = ControlRect(m_hWnd, IDC_COST_TEXT), colorList = ControlRect(m_hWnd, IDC_COLOR_LIST);
    const int boxTop = bottom - 2 * step - fontHeight(::GetDlgItem(m_hWnd, IDC_INFO_BOX)) - 6;
    // The box runs from 10 to 10 past the cost text, so its width equals cost.right: a text ending
    // at 380 gives a box from 10 to 390.
    PlaceControl(m_hWnd, IDC_INFO_BOX, 10, boxTop, cost.right + 10 - 10, colorList.bottom + 6 - boxTop);
    // The counters 10 above the box, each right after the one before.
    const RECT label = ControlRect(m_hWnd, IDC_DESIGNS_LABEL);
    const int counterY = boxTop - 10 - dispThumbsPropPageHeight(label);
    int x = 10;
    for (int id : std::initializer_list<int>{IDC_DESIGNS_LABEL, IDC_DESIGN_COUNTER, IDC_PAGE_LABEL, IDC_PAGE_COUNTER}) {
        const RECT r = ControlRect(m_hWnd, id);
        PlaceControl(m_hWnd, id, x, counterY, dispThumbsPropPageWidth(r), dispThumbsPropPageHeight(r));
        x += dispThumbsPropPageWidth(r);
    }
    const RECT area = ControlRect(m_hWnd, IDC_PICKER_AREA);
    // The picker area keeps its left and top from the dialog; its right and bottom edges follow
    // the page.
    PlacePickerAndMagnified(RECT{area.left, area.top, c.right - 10, counterY - 10});
}

// ---- the favourites view's page ----

CDispThumbsSBPropPage::CDispThumbsSBPropPage() : CThumbsPageBase(IDD_FAVORITES_THUMBNAILS_PAGE) {
    m_nMagnifiedFrame = IDC_FAV_MAGNIFIED_FRAME;
}

CDispThumbsSBPropPage::~CDispThumbsSBPropPage() = default;

// Copies the names in the store's order. The picker's indexes refer to this copy, so they keep
// their meaning until the next load even if the store changes in between. Without a store the list
// ends up empty.
void CDispThumbsSBPropPage::LoadNames() {
    m_names.clear();
    CFavoritesStore* store = m_pDoc ? m_pDoc->GetFavorites() : nullptr;
    if (!store) return;
    CStringList names;
    store->ListNames(names);
    for (POSITION at = names.GetHeadPosition(); at;) m_names.emplace_back(names.GetNext(at).GetString());
}

// Differs from the browse page in its source: the names are loaded before CreatePicker, which
// needs their number. Several controls are hidden for good or until an enlargement, but OnSize
// still places them and takes sizes from them.
BOOL CDispThumbsSBPropPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    for (int id : std::initializer_list<int>{IDC_FAV_COST_LABEL, IDC_COST_TEXT, IDC_COLORS_LABEL, IDC_COLOR_LIST,
                                             IDC_FAV_PACK_LABEL, IDC_PACK_LIST, IDC_FAV_SMALL_FRAME, IDC_SMALL_PICTURE,
                                             IDC_FAV_MAGNIFIED_FRAME, IDC_MAGNIFIED_PICTURE})
        ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_HIDE);
    if (!m_pDoc) m_pDoc = DocumentOfPage(m_hWnd);
    m_colourList.SubclassDlgItem(IDC_COLOR_LIST, this);
    CreateColourImages(m_colourList, m_colourImages);
    m_rcMagnifiedTemplate = m_rcMagnified = ControlRect(m_hWnd, IDC_FAV_MAGNIFIED_FRAME);
    const int ex = GetSystemMetrics(SM_CXEDGE), ey = GetSystemMetrics(SM_CYEDGE);
    m_szMagnified =
        SIZE{dispThumbsPropPageWidth(m_rcMagnified) - 2 * ex, dispThumbsPropPageHeight(m_rcMagnified) - 2 * ey};
    m_menu.CreatePopupMenu();
    m_menu.AppendMenu(MF_STRING, ID_OPEN_DESIGN, LoadText(IDS_OPEN_DESIGN).GetString());
    m_menu.AppendMenu(MF_STRING, ID_MAGNIFY, LoadText(IDS_MAGNIFY).GetString());
    m_menu.AppendMenu(MF_STRING, ID_DELETE_FAVORITE, LoadText(IDS_REMOVE_FAVORITE).GetString());
    m_menu.AppendMenu(MF_STRING, ID_PRINT_DESIGN, LoadText(IDS_PRINT).GetString());
    LoadNames();
    // The names have just been read, so the flag is cleared to keep the next RefreshFromStore from
    // loading the same list again.
    if (CFavoritesStore* store = m_pDoc ? m_pDoc->GetFavorites() : nullptr) store->ClearChanged(kChangeFlag);
    CreatePicker(5, 0, static_cast<int>(m_names.size()));
    if (m_pDoc) {
        m_dUnitFactor = m_pDoc->GetUnitFactor();
        m_strUnit = m_pDoc->GetUnitName();
    }
    UpdateCounters();
    m_bReady = true;
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    if (client.right > 0 && client.bottom > 0) OnSize(client.right, client.bottom);
    return TRUE;
}

// The store is checked first, so the grid that CloseMagnified brings back already shows the
// present favourites.
BOOL CDispThumbsSBPropPage::OnSetActive() {
    RefreshFromStore();
    CloseMagnified();
    return CPropertyPage::OnSetActive();
}

// The remembered index is dropped even when nothing has changed, so a menu command needs a newly
// pointed cell. Names, count and cells are then renewed in that order, and the change flag is
// cleared last. When the picker does not exist yet the flag stays set for a later call.
void CDispThumbsSBPropPage::RefreshFromStore() {
    m_nRemembered = -1;
    CFavoritesStore* store = m_pDoc ? m_pDoc->GetFavorites() : nullptr;
    if (!store || !m_pPicker || !store->GetChanged(kChangeFlag)) return;
    LoadNames();
    m_pPicker->SetItemCount(static_cast<int>(m_names.size()));
    m_pPicker->Reload(0);
    UpdateCounters();
    store->ClearChanged(kChangeFlag);
}

// The list is refreshed on activation alone, while the unit is read in both cases.
void CDispThumbsSBPropPage::Activate(BOOL isActive) {
    if (isActive) RefreshFromStore();
    if (m_pDoc) {
        m_dUnitFactor = m_pDoc->GetUnitFactor();
        m_strUnit = m_pDoc->GetUnitName();
    }
}

// Goes from index to name to store. Gives FALSE for an index outside m_names, and also when the
// store no longer knows a name that the copy still holds.
BOOL CDispThumbsSBPropPage::LookupIndex(int index, CDesignItem& item) const {
    CFavoritesStore* store = m_pDoc ? m_pDoc->GetFavorites() : nullptr;
    if (!store || index < 0 || index >= static_cast<int>(m_names.size())) return FALSE;
    return store->Lookup(item, m_names[static_cast<size_t>(index)].c_str()) ? TRUE : FALSE;
}

// Needs the name alone, so the picture comes straight from the database without a store lookup.
HBITMAP CDispThumbsSBPropPage::Picture(int index) {
    CDesignDBInterface* db = m_pDoc ? m_pDoc->GetDBInterface() : nullptr;
    if (!db || index < 0 || index >= static_cast<int>(m_names.size())) return nullptr;
    return db->GetDesignPicture(m_names[static_cast<size_t>(index)].c_str(), m_szCell, nullptr);
}

// All items here are favourites, so no cell is marked.
int32_t CDispThumbsSBPropPage::Flag(int, int) { return 0; }

void CDispThumbsSBPropPage::Clicked(int) {}

// The index is remembered before the lookup, so it is set even if no figures can be shown.
// ContextMenu and the menu commands check its range themselves.
void CDispThumbsSBPropPage::Pointed(int index) {
    m_nRemembered = index;
    CDesignItem item;
    if (LookupIndex(index, item)) ShowInfo(item);
}

void CDispThumbsSBPropPage::ContextMenu(UINT cellId, POINT at) {
    if (!m_pDoc || !m_pDoc->GetFavorites()) return;
    // Every command of the menu acts on the cell it was opened on, not on
    // the one the pointer rested on last.
    m_nRemembered = -1;
    // Calls Pointed, which sets m_nRemembered to this cell's item. An empty cell leaves it at -1
    // or outside the names, and then no menu opens.
    if (m_pPicker) m_pPicker->OnButtonPointed(cellId);
    if (m_nRemembered < 0 || m_nRemembered >= static_cast<int>(m_names.size())) return;
    StopHover();
    m_menu.TrackPopupMenu(TPM_LEFTBUTTON, at.x, at.y, this);
}

// Removes the design the picker has selected, from the store first; if that fails, the page stays
// unchanged. With five names and index 2, the names at 3 and 4 move to 2 and 3 and the count
// becomes 4. The picker must get that count before Reload, or it would still ask for index 4.
void CDispThumbsSBPropPage::DeleteSelected() {
    CFavoritesStore* store = m_pDoc ? m_pDoc->GetFavorites() : nullptr;
    const int index = m_pPicker ? m_pPicker->GetSelectedItem() : -1;
    if (!store || index < 0 || index >= static_cast<int>(m_names.size())) return;
    if (!store->Remove(m_names[static_cast<size_t>(index)].c_str())) return;
    m_names.erase(m_names.begin() + index);
    m_pPicker->SetItemCount(static_cast<int>(m_names.size()));
    m_pPicker->Reload(0);
    UpdateCounters();
    // The page's own removal is shown already.
    store->ClearChanged(kChangeFlag);
}

// Uses the picker's selection, not the remembered index. A missing selection of -1 is refused by
// LookupIndex.
void CDispThumbsSBPropPage::PrintSelected() {
    CDesignItem item;
    if (!m_pPicker || !LookupIndex(m_pPicker->GetSelectedItem(), item)) return;
    if (auto* view = viewOfPage<CFavoritesView>(m_hWnd)) view->PrintDesign(item);
}

// Enlarging, printing and opening act on m_nRemembered, which ContextMenu has set, while deletion
// goes by the picker's selection. A menu command without a usable index still counts as handled.
BOOL CDispThumbsSBPropPage::OnCommand(WPARAM wp, LPARAM lp) {
    CDesignItem item;
    switch (LOWORD(wp)) {
    case ID_DELETE_FAVORITE: DeleteSelected(); return TRUE;
    case ID_MAGNIFY:
        // Enlarging needs the name and the database but not the store. ShowMagnified accepts a
        // null picture.
        if (CDesignDBInterface* db = m_pDoc ? m_pDoc->GetDBInterface() : nullptr;
            db && m_nRemembered >= 0 && m_nRemembered < static_cast<int>(m_names.size()))
            ShowMagnified(
                db->GetDesignPicture(m_names[static_cast<size_t>(m_nRemembered)].c_str(), m_szMagnified, nullptr));
        return TRUE;
    case ID_PRINT_DESIGN:
        if (LookupIndex(m_nRemembered, item))
            if (auto* view = viewOfPage<CFavoritesView>(m_hWnd)) view->PrintDesign(item);
        return TRUE;
    case ID_OPEN_DESIGN:
        if (LookupIndex(m_nRemembered, item)) thePelloryApp().OpenDesign(item);
        return TRUE;
    default: return CThumbsPageBase::OnCommand(wp, lp);
    }
}

// Works from the bottom up like the browse page, but lines the box up with the right edge. The
// cost, colour and pack controls are hidden, yet their sizes still shape the result.
void CDispThumbsSBPropPage::OnSize(int cx, int cy) {
    const RECT c{0, 0, cx, cy};
    const RECT colors = ControlRect(m_hWnd, IDC_COLORS_LABEL), list = ControlRect(m_hWnd, IDC_COLOR_LIST);
    const int step = static_cast<int>(dispThumbsPropPageHeight(colors) * 1.2);
    const int bottom =
        c.bottom - 10 -
        static_cast<int>(1.1 * std::max(dispThumbsPropPageHeight(colors), dispThumbsPropPageHeight(list)));
    // Each column's figures start after its widest label, whatever the font.
    const int rightWidest = std::max<int>(dispThumbsPropPageWidth(colors),
                                          widestText(m_hWnd, {IDC_FAV_COST_LABEL, IDC_HEIGHT_LABEL, IDC_WIDTH_LABEL}));
    const int leftWidest = std::max<int>(dispThumbsPropPageWidth(colors),
                                         widestText(m_hWnd, {IDC_COLORS_LABEL, IDC_STITCHES_LABEL, IDC_FILE_LABEL}));
    // Counted back from the right edge: with cx 600, a list 120 wide and widest labels of 62,
    // rightText is 460, rightLabel 392, leftLabel 190 and leftText 262. The left figures may reach
    // 388, which leaves 126 for the list's 120.
    const int rightText = c.right - 20 - dispThumbsPropPageWidth(list), rightLabel = rightText - rightWidest - 6;
    const int leftLabel = rightLabel - leftWidest - dispThumbsPropPageWidth(list) - 20,
              leftText = leftLabel + leftWidest + 10;
    auto row = [&](int label, int text, int labelX, int textX, int y, int right) {
        placeInfoRow(m_hWnd, label, text, labelX, textX, y, right);
    };
    row(IDC_FAV_COST_LABEL, IDC_COST_TEXT, rightLabel, rightText, bottom, cx);
    row(IDC_HEIGHT_LABEL, IDC_INFO_HEIGHT, rightLabel, rightText, bottom - step, cx);
    row(IDC_WIDTH_LABEL, IDC_INFO_WIDTH, rightLabel, rightText, bottom - 2 * step, cx);
    row(IDC_COLORS_LABEL, IDC_COLOR_LIST, leftLabel, leftText, bottom, rightLabel - 4);
    row(IDC_STITCHES_LABEL, IDC_THUMB_STITCHES, leftLabel, leftText, bottom - step, rightLabel - 4);
    row(IDC_FILE_LABEL, IDC_INFO_NAME, leftLabel, leftText, bottom - 2 * step, rightLabel - 4);
    // Taken after the rows were placed, as the box must enclose their new positions.
    const RECT cost = ControlRect(m_hWnd, IDC_COST_TEXT), colorList = ControlRect(m_hWnd, IDC_COLOR_LIST);
    const RECT box{leftLabel - 10, bottom - 2 * step - fontHeight(::GetDlgItem(m_hWnd, IDC_INFO_BOX)) - 6,
                   cost.right + 10, colorList.bottom + 6};
    PlaceControl(m_hWnd, IDC_INFO_BOX, box.left, box.top, dispThumbsPropPageWidth(box), dispThumbsPropPageHeight(box));
    const RECT label = ControlRect(m_hWnd, IDC_FAV_ITEMS_LABEL);
    const int counterY = box.top - 10 - dispThumbsPropPageHeight(label);
    int x = box.left;
    for (int id :
         std::initializer_list<int>{IDC_FAV_ITEMS_LABEL, IDC_DESIGN_COUNTER, IDC_PAGE_LABEL, IDC_PAGE_COUNTER}) {
        const RECT r = ControlRect(m_hWnd, id);
        PlaceControl(m_hWnd, id, x, counterY, dispThumbsPropPageWidth(r), dispThumbsPropPageHeight(r));
        x += dispThumbsPropPageWidth(r) + 6;
    }
    const RECT small = ControlRect(m_hWnd, IDC_FAV_SMALL_FRAME);
    // The small frame stands left of the box with a gap of 6, and both end at the same height.
    const RECT smallAt{box.left - 6 - dispThumbsPropPageWidth(small), box.bottom - dispThumbsPropPageHeight(small),
                       box.left - 6, box.bottom};
    PlaceControl(m_hWnd, IDC_FAV_SMALL_FRAME, smallAt.left, smallAt.top, dispThumbsPropPageWidth(small),
                 dispThumbsPropPageHeight(small));
    // The counters and the small frame rise to different heights, so the picker ends 10 above
    // whichever is higher.
    PlacePickerAndMagnified(RECT{c.left + 10, c.top + 10, c.right - 10, std::min(smallAt.top, counterY) - 10});
}
