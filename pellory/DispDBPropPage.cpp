/*
 * Shows the search result as a list with a small preview, a magnified view and the details of the
 * selected design. The list holds no rows of its own: it asks for its cells in OnGetDispInfo,
 * which reads through GetDesignItem and keeps one row in m_pCache. m_nCachedRow tells which row
 * that is, or -1, and other methods reload the same cache for the details and for favourites.
 * OnInitDialog must measure the controls before OnSize may move them, and m_bReady keeps that
 * order.
 */
#include "pellory/DispDBPropPage.h"
#include "pellory/BrowseView.h"
#include "pellory/CDesignDBInterface.h"
#include "pellory/CFavoritesStore.h"
#include "pellory/PelloryDLLApp.h"
#include "pellory/PelloryDoc.h"
#include "pellory/Resources.h"
#include "pellory/ResultPageHelpers.h"
#include "win32/controlstyles.h"
#include "win32/menu.h"
#include <algorithm>
#include <cstdio>

using namespace pellory::pages;

CDispDBPropPage::CDispDBPropPage() : CPropertyPage(IDD_RESULT_LIST_PAGE) { m_strCaption = LoadText(IDS_PAGE_DATABASE); }

CDispDBPropPage::~CDispDBPropPage() = default;

BOOL CDispDBPropPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    // The cost and colour rows never show; the layout keeps their place.
    for (int id : {IDC_COST_LABEL, IDC_COST_TEXT, IDC_COLORS_LABEL, IDC_COLOR_LIST})
        ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_HIDE);
    // A document that is already set is kept; only a page without one looks it up through its
    // window.
    if (!m_pDoc) m_pDoc = DocumentOfPage(m_hWnd);
    m_colourList.SubclassDlgItem(IDC_COLOR_LIST, this);
    CreateColourImages(m_colourList, m_colourImages);

    const int ex = GetSystemMetrics(SM_CXEDGE), ey = GetSystemMetrics(SM_CYEDGE);
    m_rcSmall = ControlRect(m_hWnd, IDC_SMALL_FRAME);
    // The picture lies inside the frame's edges: with a frame 104 wide and edges of 2, it is 104 -
    // 2 * 2 = 100 wide.
    m_szSmall = SIZE{m_rcSmall.right - m_rcSmall.left - 2 * ex, m_rcSmall.bottom - m_rcSmall.top - 2 * ey};
    PlaceControl(m_hWnd, IDC_SMALL_PICTURE, m_rcSmall.left + ex, m_rcSmall.top + ey, m_szSmall.cx, m_szSmall.cy);
    ReplacePicture(m_hWnd, IDC_SMALL_PICTURE, nullptr);

    const RECT list = ControlRect(m_hWnd, IDC_RESULT_LIST);
    // Saved before the frame is moved further down, because OnSize fits this rectangle into the
    // list's area each time.
    m_rcMagnifiedTemplate = ControlRect(m_hWnd, IDC_MAGNIFIED_FRAME);
    m_rcMagnified = list;
    // A sixteenth of the list's height is left free above and below: a list 320 high loses 20 at
    // each end, which leaves 280.
    m_rcMagnified.top += (list.bottom - list.top) / 16;
    m_rcMagnified.bottom -= (list.bottom - list.top) / 16;
    PlaceControl(m_hWnd, IDC_MAGNIFIED_FRAME, m_rcMagnified.left, m_rcMagnified.top,
                 m_rcMagnified.right - m_rcMagnified.left, m_rcMagnified.bottom - m_rcMagnified.top);
    m_szMagnified =
        SIZE{m_rcMagnified.right - m_rcMagnified.left - 2 * ex, m_rcMagnified.bottom - m_rcMagnified.top - 2 * ey};
    PlaceControl(m_hWnd, IDC_MAGNIFIED_PICTURE, m_rcMagnified.left + ex, m_rcMagnified.top + ey, m_szMagnified.cx,
                 m_szMagnified.cy);
    ReplacePicture(m_hWnd, IDC_MAGNIFIED_PICTURE, nullptr);
    ::ShowWindow(::GetDlgItem(m_hWnd, IDC_MAGNIFIED_FRAME), SW_HIDE);
    ::ShowWindow(::GetDlgItem(m_hWnd, IDC_MAGNIFIED_PICTURE), SW_HIDE);

    if (m_pDoc) m_pDoc->RegisterResultPage(this);

    m_list.SubclassDlgItem(IDC_RESULT_LIST, this);
    // With this style a row is selected when the mouse rests on it, so hovering is enough to bring
    // up its preview and details.
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_TRACKSELECT);
    if (m_rowPictures.Create(16, 16, ILC_MASK | ILC_COLOR32, 4, 1)) {
        // The order sets the picture numbers: OnGetDispInfo answers 0 for an ordinary row and 1
        // for a favourite.
        for (unsigned id : {IDI_ROW_PLAIN, IDI_ROW_FAVORITE, IDI_ROW_PACK, IDI_ROW_OTHER}) {
            auto picture = reinterpret_cast<HBITMAP>(
                LoadImage(nullptr, MAKEINTRESOURCE(static_cast<int>(id)), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
            m_rowPictures.Add(picture, RGB(255, 0, 255));
            if (picture) DeleteObject(picture);
        }
        m_list.SetImageList(m_rowPictures.GetSafeHandle(), LVSIL_SMALL);
    }
    for (int c = 0; c < kColumns; ++c) {
        const CString heading = LoadText(IDS_COLUMN_NAME + static_cast<unsigned>(c));
        m_list.InsertColumn(c, heading.GetString(), LVCFMT_LEFT,
                            ColumnWidth(m_list, heading, c, (list.right - list.left) / kColumns), c);
    }
    RefreshResults();

    m_menu.CreatePopupMenu();
    m_menu.AppendMenu(MF_STRING, ID_OPEN_DESIGN, LoadText(IDS_OPEN_DESIGN).GetString());
    m_menu.AppendMenu(MF_STRING, ID_MAGNIFY, LoadText(IDS_MAGNIFY).GetString());
    m_menu.AppendMenu(MF_STRING, ID_ADD_FAVORITE, LoadText(IDS_ADD_FAVORITE).GetString());
    m_menu.AppendMenu(MF_STRING, ID_REMOVE_FAVORITE, LoadText(IDS_REMOVE_FAVORITE).GetString());
    m_menu.AppendMenu(MF_STRING, ID_PRINT_DESIGN, LoadText(IDS_PRINT).GetString());
    // Size messages that came earlier were ignored, so the first layout is run by hand below.
    m_bReady = true;
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    OnSize(client.right, client.bottom);
    return TRUE;
}

// A page that is shown again starts with the list, not with a picture left magnified.
BOOL CDispDBPropPage::OnSetActive() {
    if (m_bMagnified) ShowMagnified(-1);
    return CPropertyPage::OnSetActive();
}

// Has to run whenever the result changes: the cache is known by row number alone, and after a new
// query the same number means another design. Before the list exists, it does no more than close
// the magnified view.
void CDispDBPropPage::RefreshResults() {
    if (m_bMagnified) ShowMagnified(-1);
    if (!m_list.GetSafeHwnd()) return;
    // The figures shown were of the last result's design.
    m_strName = m_strWidth = m_strHeight = m_strStitches = m_strCost = "";
    WriteInfoTexts();
    ReplacePicture(m_hWnd, IDC_SMALL_PICTURE, nullptr);
    if (m_colourList.GetSafeHwnd()) m_colourList.ResetContent();
    if (m_pDoc && m_pDoc->GetDBInterface()) {
        // LVSICF_NOINVALIDATEALL leaves the repaint to InvalidateRect below, which comes after the
        // cached row is dropped, so no cell is drawn from the old result.
        if (m_pDoc->m_nSearchMode == 0 || m_pDoc->m_nSearchMode == 1)
            m_list.SetItemCountEx(m_pDoc->GetDBInterface()->GetCount(0), LVSICF_NOINVALIDATEALL);
        m_nCachedRow = -1;
        m_list.InvalidateRect(nullptr, TRUE);
    }
}

// Returns 0 and leaves item alone when there is no document or database, when the search mode is
// neither 0 nor 1, or when the result is empty. Otherwise the answer is that of GetItem, which
// gets the row number unchecked.
int CDispDBPropPage::GetDesignItem(int row, CDesignItem& item) {
    if (!m_pDoc || !m_pDoc->GetDBInterface()) return 0;
    if (m_pDoc->m_nSearchMode != 0 && m_pDoc->m_nSearchMode != 1) return 0;
    CDesignDBInterface* db = m_pDoc->GetDBInterface();
    if (db->GetCount(0) <= 0) return 0;
    return db->GetItem(0, item, row);
}

// Called right before sizes are written, so a change of unit in the document takes effect at the
// next repaint. Factor and format are set together, as one without the other would put the wrong
// unit behind a number.
void CDispDBPropPage::RefreshUnits() {
    if (!m_pDoc) return;
    m_dUnitFactor = m_pDoc->GetUnitFactor();
    m_strFormat = m_pDoc->IsInchUnits() ? "%.2f inch" : "%.2f mm";
}

// Answers the list's request for one cell. The row is read afresh at column 0, kept for the cells
// after it and dropped at the last column, so a later repaint reads it again. A request for a
// different row in between just reloads the cache.
void CDispDBPropPage::OnGetDispInfo(NMLVDISPINFO* info) {
    LVITEM& it = info->item;
    const int row = it.iItem, column = it.iSubItem;
    if (row < 0) return;
    if (!m_pCache) m_pCache = std::make_unique<CDesignItem>();
    if (column == 0) m_nCachedRow = -1;
    if (m_nCachedRow != row) m_nCachedRow = GetDesignItem(row, *m_pCache) ? row : -1;
    // A row that cannot be read shows empty cells: the item read last
    // belongs to another row.
    static const CDesignItem kNone;
    const CDesignItem& d = m_nCachedRow == row ? *m_pCache : kNone;
    if (it.mask & LVIF_TEXT) {
        char text[64] = {};
        const char* shown = text;
        // A row that could not be read goes to the default case as -1 and leaves the text empty.
        // Columns 0 and 1 both show the name.
        switch (m_nCachedRow == row ? column : -1) {
        case 0:
        case 1: shown = d.m_strName.GetString(); break;
        case 2: std::snprintf(text, sizeof text, "%d", d.m_nStitches); break;
        case 3:
        case 4:
            RefreshUnits();
            std::snprintf(text, sizeof text, m_strFormat.GetString(),
                          static_cast<double>(column == 3 ? d.m_fWidth : d.m_fHeight) * m_dUnitFactor);
            break;
        case 5: std::snprintf(text, sizeof text, "%d", d.m_nColors); break;
        default: break;
        }
        // Copied into the list's own buffer, and cut to its size, because text ends with this
        // call.
        if (it.pszText && it.cchTextMax > 0) std::snprintf(it.pszText, static_cast<size_t>(it.cchTextMax), "%s", shown);
        if (column == 0 && (it.mask & LVIF_IMAGE)) {
            CFavoritesStore* favorites = m_pDoc ? m_pDoc->GetFavorites() : nullptr;
            it.iImage = m_nCachedRow == row && favorites && favorites->Contains(d.m_strName) ? 1 : 0;
        }
    }
    if (column == kColumns - 1) m_nCachedRow = -1;
}

// Asks the control and not the database, so the answer comes by way of OnGetDispInfo and matches
// what the list shows. The image is requested for column 0 only; for other columns -1 comes back.
CString CDispDBPropPage::CellText(int row, int column, int* image) {
    char buffer[300] = {};
    LVITEM it;
    it.mask = LVIF_TEXT | (column == 0 ? LVIF_IMAGE : 0u);
    it.iItem = row;
    it.iSubItem = column;
    it.pszText = buffer;
    it.cchTextMax = static_cast<int>(sizeof buffer);
    it.iImage = -1;
    m_list.GetItem(&it);
    if (image) *image = it.iImage;
    return CString(buffer);
}

int CDispDBPropPage::FirstSelectedRow() const {
    POSITION at = m_list.GetFirstSelectedItemPosition();
    return at ? m_list.GetNextSelectedItem(at) : -1;
}

void CDispDBPropPage::WriteInfoTexts() {
    SetDlgItemText(m_hWnd, IDC_INFO_NAME, m_strName.GetString());
    SetDlgItemText(m_hWnd, IDC_INFO_WIDTH, m_strWidth.GetString());
    SetDlgItemText(m_hWnd, IDC_INFO_HEIGHT, m_strHeight.GetString());
    SetDlgItemText(m_hWnd, IDC_INFO_STITCHES, m_strStitches.GetString());
    SetDlgItemText(m_hWnd, IDC_COST_TEXT, m_strCost.GetString());
}

// Works on the first selected row, which need not be the one the notification names. A picture or
// palette that cannot be had leaves its part of the page as it was.
void CDispDBPropPage::OnItemChanged(const NMLISTVIEW*) {
    if (!m_pDoc || !m_pDoc->GetDBInterface()) return;
    const int row = FirstSelectedRow();
    if (row < 0) return;
    WaitCursor wait;
    // Column 0 holds the design's name, by which both pictures are looked up.
    const CString name = m_list.GetItemText(row, 0);
    if (HBITMAP picture = m_pDoc->GetDBInterface()->GetDesignPicture(name, m_szSmall, nullptr))
        ReplacePicture(m_hWnd, IDC_SMALL_PICTURE, picture);
    const CString colours = m_list.GetItemText(row, 5);
    SIZE stripSize{0, 0};
    if (HBITMAP strip = m_pDoc->GetDBInterface()->GetPalettePicture(name, stripSize, nullptr)) {
        FillColourComboFromText(m_colourList, m_colourImages, strip, colours.GetString());
        // The strip is needed only while the colour list is filled, so it is freed here. The
        // preview is different: it goes to the control that shows it.
        DeleteObject(strip);
    }
    if (!m_pCache) m_pCache = std::make_unique<CDesignItem>();
    // Reading the cell texts above runs through OnGetDispInfo, which may have changed or dropped
    // the cached row, so it is loaded again.
    m_nCachedRow = GetDesignItem(row, *m_pCache) ? row : -1;
    if (m_nCachedRow != row) return;  // the texts stay as they were
    RefreshUnits();
    char text[64];
    m_strName = m_pCache->m_strName;
    std::snprintf(text, sizeof text, m_strFormat.GetString(), static_cast<double>(m_pCache->m_fWidth) * m_dUnitFactor);
    m_strWidth = text;
    std::snprintf(text, sizeof text, m_strFormat.GetString(), static_cast<double>(m_pCache->m_fHeight) * m_dUnitFactor);
    m_strHeight = text;
    std::snprintf(text, sizeof text, "%d", m_pCache->m_nStitches);
    m_strStitches = text;
    m_strCost = "";
    WriteInfoTexts();
}

// Turns the state round: a favourite is removed and any other design is added. Both menu commands
// can therefore share it, since OnRightClick enables only the one that fits. Removing needs just
// the name, while adding needs the full item and does nothing if the row cannot be read.
void CDispDBPropPage::ToggleFavorite(int row) {
    if (row < 0 || !m_pDoc || !m_pDoc->GetFavorites()) return;
    CFavoritesStore* favorites = m_pDoc->GetFavorites();
    const CString name = m_list.GetItemText(row, 0);
    if (!name.IsEmpty() && favorites->Contains(name)) {
        favorites->Remove(name);
    } else {
        if (!m_pCache) m_pCache = std::make_unique<CDesignItem>();
        m_nCachedRow = GetDesignItem(row, *m_pCache) ? row : -1;
        if (m_nCachedRow == row) favorites->AddItem(*m_pCache);
    }
    // The star or plain picture is asked for only when a row is drawn, so the row is redrawn to
    // show the change.
    m_list.RedrawItems(row, row);
}

// Starts from a fresh item that has only the name shown in the list, so nothing from an earlier
// design is left in it. Returns 0 for a negative row or one that cannot be read.
int CDispDBPropPage::RowDesign(int row, CDesignItem& item) {
    if (row < 0) return 0;
    item = CDesignItem();
    item.m_strName = m_list.GetItemText(row, 0);
    return GetDesignItem(row, item);
}

// A negative row closes the magnified view and brings the list back. For other rows the picture is
// fetched before anything is hidden, so a failure leaves the page as it was.
void CDispDBPropPage::ShowMagnified(int row) {
    auto show = [this](int id, bool on) { ::ShowWindow(::GetDlgItem(m_hWnd, id), on ? SW_SHOW : SW_HIDE); };
    if (row < 0) {
        show(IDC_MAGNIFIED_PICTURE, false);
        show(IDC_MAGNIFIED_FRAME, false);
        show(IDC_SMALL_PICTURE, true);
        show(IDC_RESULT_LIST, true);
        m_bMagnified = 0;
        return;
    }
    if (!m_pDoc || !m_pDoc->GetDBInterface()) return;
    HBITMAP picture = m_pDoc->GetDBInterface()->GetDesignPicture(m_list.GetItemText(row, 0), m_szMagnified, nullptr);
    if (!picture) return;
    ReplacePicture(m_hWnd, IDC_MAGNIFIED_PICTURE, picture);
    show(IDC_SMALL_PICTURE, false);
    show(IDC_RESULT_LIST, false);
    show(IDC_MAGNIFIED_PICTURE, true);
    show(IDC_MAGNIFIED_FRAME, true);
    m_bMagnified = 1;
}

// The point comes in the list's own coordinates, which HitTest needs, and is turned into screen
// coordinates only afterwards for the menu. The row is remembered because the command arrives
// later in OnCommand, and the row under the mouse need not be the selected one.
void CDispDBPropPage::OnRightClick(POINT at) {
    m_nRightClickRow = m_list.HitTest(at);
    if (m_nRightClickRow < 0 || !m_pDoc) return;
    CFavoritesStore* favorites = m_pDoc->GetFavorites();
    const bool favorite = favorites && favorites->Contains(m_list.GetItemText(m_nRightClickRow, 0));
    ::EnableMenuItem(m_menu, ID_ADD_FAVORITE, MF_BYCOMMAND | (favorite ? MF_GRAYED : MF_ENABLED));
    ::EnableMenuItem(m_menu, ID_REMOVE_FAVORITE, MF_BYCOMMAND | (favorite ? MF_ENABLED : MF_GRAYED));
    ::ClientToScreen(m_list.GetSafeHwnd(), &at);
    m_menu.TrackPopupMenu(TPM_LEFTBUTTON, at.x, at.y, this);
}

// The favourite, open and print commands act on the row that was right-clicked, while magnifying
// uses the selected row.
BOOL CDispDBPropPage::OnCommand(WPARAM wp, LPARAM lp) {
    switch (LOWORD(wp)) {
    case ID_ADD_FAVORITE:
    case ID_REMOVE_FAVORITE:
        ToggleFavorite(m_nRightClickRow);
        // Forgotten after use: ToggleFavorite ignores -1, so the command does nothing again until
        // another right click sets a row.
        m_nRightClickRow = -1;
        return TRUE;
    case ID_MAGNIFY: {
        const int row = FirstSelectedRow();
        if (row >= 0) ShowMagnified(row);
        return TRUE;
    }
    case ID_OPEN_DESIGN: {
        CDesignItem item;
        if (RowDesign(m_nRightClickRow, item)) thePelloryApp().OpenDesign(item);
        return TRUE;
    }
    case ID_PRINT_DESIGN: {
        CDesignItem item;
        HWND sheet = ::GetParent(m_hWnd);
        // The view is two levels up, page to sheet to view, and printing is left out when it is
        // not a CBrowseView.
        auto* view = dynamic_cast<CBrowseView*>(CWnd::FromHandlePermanent(sheet ? ::GetParent(sheet) : nullptr));
        if (view && RowDesign(m_nRightClickRow, item)) view->PrintDesign(item);
        return TRUE;
    }
    default: return CPropertyPage::OnCommand(wp, lp);
    }
}

// Tells clicks apart by rectangle. A click on the visible magnified picture closes it, and one on
// the visible small preview magnifies the selected row. A click on the preview's place while its
// picture is hidden also returns to the list.
void CDispDBPropPage::OnLButtonUp(POINT at) {
    auto inside = [&](const RECT& r) { return at.x >= r.left && at.x < r.right && at.y >= r.top && at.y < r.bottom; };
    if (::IsWindowVisible(::GetDlgItem(m_hWnd, IDC_MAGNIFIED_PICTURE)) && inside(m_rcMagnified)) {
        ShowMagnified(-1);
    } else if (::IsWindowVisible(::GetDlgItem(m_hWnd, IDC_SMALL_PICTURE)) && inside(m_rcSmall)) {
        const int row = FirstSelectedRow();
        if (row >= 0) ShowMagnified(row);
    } else if (inside(m_rcSmall)) {
        ShowMagnified(-1);
    }
}

void CDispDBPropPage::OnSize(int cx, int cy) {
    // Sizes of 0, as a minimised window reports, would turn the rectangles below inside out.
    if (!m_bReady || cx <= 0 || cy <= 0) return;
    const RECT c{0, 0, cx, cy};
    // The small preview keeps its size in the bottom-left corner.
    const int sw = m_rcSmall.right - m_rcSmall.left, sh = m_rcSmall.bottom - m_rcSmall.top;
    // With cy = 500 and a frame 120 high, the preview runs from 500 - 10 - 120 = 370 to 490.
    m_rcSmall = RECT{10, c.bottom - 10 - sh, 10 + sw, c.bottom - 10};
    PlaceControl(m_hWnd, IDC_SMALL_FRAME, m_rcSmall.left, m_rcSmall.top, sw, sh);
    PlaceControl(m_hWnd, IDC_SMALL_PICTURE, m_rcSmall.left + 2, m_rcSmall.top + 2, sw - 4, sh - 4);
    // The figures beside it, from the colour row upward.
    const int labelX = m_rcSmall.right + 10;
    const RECT colors = ControlRect(m_hWnd, IDC_COLORS_LABEL), list = ControlRect(m_hWnd, IDC_COLOR_LIST);
    const int colorsW = colors.right - colors.left, colorsH = colors.bottom - colors.top;
    PlaceControl(m_hWnd, IDC_COLORS_LABEL, labelX, c.bottom - 10 - colorsH, colorsW, colorsH);
    const int valueX = labelX + colorsW + 10;
    PlaceControl(m_hWnd, IDC_COLOR_LIST, valueX, c.bottom - 10 - (list.bottom - list.top), list.right - list.left,
                 list.bottom - list.top);
    // The rows start above the taller of the colour label and the colour list, whose place is kept
    // although both are hidden.
    int y = std::min(c.bottom - 10 - colorsH, c.bottom - 10 - static_cast<int>(list.bottom - list.top));
    const RECT costLabel = ControlRect(m_hWnd, IDC_COST_LABEL), costText = ControlRect(m_hWnd, IDC_COST_TEXT);
    // One step is 1.2 times the taller cost control, cut to a whole number: 16 gives 19.
    const int step = static_cast<int>(std::max(costLabel.bottom - costLabel.top, costText.bottom - costText.top) * 1.2);
    // Listed from the bottom up, since y decreases with each pair; the name ends up on top.
    const int rows[][2] = {{IDC_COST_LABEL, IDC_COST_TEXT},
                           {IDC_STITCHES_LABEL, IDC_INFO_STITCHES},
                           {IDC_HEIGHT_LABEL, IDC_INFO_HEIGHT},
                           {IDC_WIDTH_LABEL, IDC_INFO_WIDTH},
                           {IDC_NAME_LABEL, IDC_INFO_NAME}};
    for (const auto& pair : rows) {
        y -= step;
        const RECT label = ControlRect(m_hWnd, pair[0]), text = ControlRect(m_hWnd, pair[1]);
        PlaceControl(m_hWnd, pair[0], labelX, y, label.right - label.left, label.bottom - label.top);
        PlaceControl(m_hWnd, pair[1], valueX, y, std::max<int>(text.right - text.left, c.right - 10 - valueX),
                     text.bottom - text.top);
    }
    // The list above them; the magnified picture's place fitted into it.
    const RECT listRect{10, 10, c.right - 10, y - 10};
    PlaceControl(m_hWnd, IDC_RESULT_LIST, listRect.left, listRect.top, listRect.right - listRect.left,
                 listRect.bottom - listRect.top);
    // Fits the saved rectangle and not the current one, so rounding does not add up over many
    // resizes.
    m_rcMagnified = AspectFit(listRect, m_rcMagnifiedTemplate);
    const int ex = GetSystemMetrics(SM_CXEDGE), ey = GetSystemMetrics(SM_CYEDGE);
    PlaceControl(m_hWnd, IDC_MAGNIFIED_FRAME, m_rcMagnified.left, m_rcMagnified.top,
                 m_rcMagnified.right - m_rcMagnified.left, m_rcMagnified.bottom - m_rcMagnified.top);
    // The new size applies to the next picture that is magnified; one already on show is not
    // fetched again.
    m_szMagnified =
        SIZE{m_rcMagnified.right - m_rcMagnified.left - 2 * ex, m_rcMagnified.bottom - m_rcMagnified.top - 2 * ey};
    PlaceControl(m_hWnd, IDC_MAGNIFIED_PICTURE, m_rcMagnified.left + ex, m_rcMagnified.top + ey, m_szMagnified.cx,
                 m_szMagnified.cy);
}

void CDispDBPropPage::OnDestroy() {
    // The list lets go of the pictures before the page's own list of them goes.
    if (m_list.GetSafeHwnd()) m_list.SetImageList(nullptr, LVSIL_SMALL);
    // The pictures are taken out while their controls still exist.
    ReplacePicture(m_hWnd, IDC_SMALL_PICTURE, nullptr);
    ReplacePicture(m_hWnd, IDC_MAGNIFIED_PICTURE, nullptr);
    // Keeps a late size message from laying out controls that are going away.
    m_bReady = false;
}

// List notifications and the refresh message end here. Size, mouse and destroy messages are
// handled and then still passed to the base class.
BOOL CDispDBPropPage::OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
    switch (msg) {
    case WM_NOTIFY: {
        auto* hdr = reinterpret_cast<NMHDR*>(lp);
        if (!hdr || hdr->hwndFrom != m_list.GetSafeHwnd()) break;
        LRESULT r = 0;
        switch (static_cast<int>(hdr->code)) {
        case LVN_GETDISPINFOA: OnGetDispInfo(reinterpret_cast<NMLVDISPINFO*>(lp)); break;
        case LVN_ITEMCHANGED: {
            auto* note = reinterpret_cast<const NMLISTVIEW*>(lp);
            // The list also reports rows that lose the selection or change otherwise; only a row
            // that gains it is worth loading pictures for.
            if (note->uNewState & LVIS_SELECTED) OnItemChanged(note);
            break;
        }
        case NM_CLICK: {
            const int row = FirstSelectedRow();
            if (row >= 0) ToggleFavorite(row);
            break;
        }
        case NM_RCLICK: OnRightClick(reinterpret_cast<const NMITEMACTIVATE*>(lp)->ptAction); break;
        // A list without rows of its own asks its parent to search when the user types; -1 means
        // no match, so the selection stays.
        case LVN_ODFINDITEMA: r = -1; break;
        default: break;
        }
        if (result) *result = r;
        return TRUE;
    }
    case WM_PELLORY_REFRESH_RESULTS:
        RefreshResults();
        if (result) *result = 0;
        return TRUE;
    case WM_SIZE: OnSize(LOWORD(lp), HIWORD(lp)); break;
    // These macros keep the sign, so a point left of or above the page stays negative.
    case WM_LBUTTONUP: OnLButtonUp(POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}); break;
    case WM_DESTROY: OnDestroy(); break;
    default: break;
    }
    return CPropertyPage::OnWndMsg(msg, wp, lp, result);
}
