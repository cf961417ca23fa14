/*
 * Shows the favourites of a document as a list with one row per name, and fills the figures,
 * colours and picture beside it from the selected row. The row text is the key: lookups, pictures
 * and removals use the name read back from the list, so list and store must agree.
 * RefreshFromStore rebuilds the rows when the store's change flag for this page is set, and a
 * selection notice runs OnSelect and then ShowInfo. OnInitDialog must measure the picture frame
 * before the first OnSize, which moves it.
 */
#include "pellory/DispDBSBPropPage.h"
#include "mfc/CStringList.h"
#include "pellory/CDesignDBInterface.h"
#include "pellory/CFavoritesStore.h"
#include "pellory/FavoritesView.h"
#include "pellory/PelloryDLLApp.h"
#include "pellory/PelloryDoc.h"
#include "pellory/Resources.h"
#include "pellory/ResultPageHelpers.h"
#include "win32/menu.h"
#include <algorithm>
#include <cstdio>

using namespace pellory::pages;

CDispDBSBPropPage::CDispDBSBPropPage() : CPropertyPage(IDD_FAVORITES_LIST_PAGE) {
    m_strCaption = LoadText(IDS_PAGE_DATABASE);
}

CDispDBSBPropPage::~CDispDBSBPropPage() = default;

// The order matters: the list is attached before RefreshFromStore, which does nothing without its
// window, and m_bReady is set before the direct OnSize call, which would otherwise return at once.
// WM_SIZE messages that come earlier are ignored.
BOOL CDispDBSBPropPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    // Hidden, yet still part of the layout: OnSize takes the row step from the cost pair and the
    // picture's area from the pack list.
    for (int id : {IDC_FAV_COST_LABEL, IDC_FAV_COST, IDC_COLORS_LABEL, IDC_COLOR_LIST, IDC_PACK_LABEL, IDC_PACK_LIST,
                   IDC_SMALL_FRAME, IDC_SMALL_PICTURE})
        ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_HIDE);
    if (!m_pDoc) m_pDoc = DocumentOfPage(m_hWnd);
    m_colourList.SubclassDlgItem(IDC_COLOR_LIST, this);
    CreateColourImages(m_colourList, m_colourImages);
    // Measured before any layout, so it keeps the proportions of the dialog template. OnSize needs
    // those each time and changes the frame itself.
    m_rcPictureTemplate = ControlRect(m_hWnd, IDC_MAGNIFIED_FRAME);
    const int ex = GetSystemMetrics(SM_CXEDGE), ey = GetSystemMetrics(SM_CYEDGE);
    // The picture lies inside the frame's edge on both sides: a frame 204 by 154 with edges of 2
    // leaves 200 by 150.
    m_szPicture = SIZE{m_rcPictureTemplate.right - m_rcPictureTemplate.left - 2 * ex,
                       m_rcPictureTemplate.bottom - m_rcPictureTemplate.top - 2 * ey};

    m_menu.CreatePopupMenu();
    m_menu.AppendMenu(MF_STRING, ID_OPEN_DESIGN, LoadText(IDS_OPEN_DESIGN).GetString());
    m_menu.AppendMenu(MF_STRING, ID_DELETE_FAVORITE, LoadText(IDS_REMOVE_FAVORITE).GetString());
    m_menu.AppendMenu(MF_STRING, ID_PRINT_DESIGN, LoadText(IDS_PRINT).GetString());
    m_pictureMenu.CreatePopupMenu();
    m_pictureMenu.AppendMenu(MF_STRING, ID_MAGNIFY, LoadText(IDS_MAGNIFY).GetString());

    m_list.SubclassDlgItem(IDC_FAV_LIST, this);
    if (m_rowPictures.Create(16, 16, ILC_MASK | ILC_COLOR32, 1, 1)) {
        auto picture = reinterpret_cast<HBITMAP>(
            LoadImage(nullptr, MAKEINTRESOURCE(static_cast<int>(IDI_ROW_BLANK)), IMAGE_ICON, 16, 16, 0));
        m_rowPictures.Add(picture, RGB(255, 0, 255));
        if (picture) DeleteObject(picture);
        m_list.SetImageList(m_rowPictures.GetSafeHandle(), LVSIL_SMALL);
    }
    const RECT list = ControlRect(m_hWnd, IDC_FAV_LIST);
    const unsigned headings[] = {IDS_ITEM_NAME, IDS_ITEM_DESCRIPTION};
    for (int c = 0; c < 2; ++c) {
        const CString heading = LoadText(headings[c]);
        m_list.InsertColumn(c, heading.GetString(), LVCFMT_LEFT,
                            ColumnWidth(m_list, heading, c, (list.right - list.left) / 2), c);
    }
    RefreshFromStore();
    m_bReady = true;
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    OnSize(client.right, client.bottom);
    return TRUE;
}

BOOL CDispDBSBPropPage::OnSetActive() {
    RefreshFromStore();
    return CPropertyPage::OnSetActive();
}

// Rebuilds the rows when the store reports a change under this page's flag. The early return
// leaves the flag set, so a call made before the list exists loses nothing. The flag is cleared
// last, once the rows match the store.
void CDispDBSBPropPage::RefreshFromStore() {
    CFavoritesStore* store = m_pDoc ? m_pDoc->GetFavorites() : nullptr;
    if (!store || !m_list.GetSafeHwnd() || !store->GetChanged(kChangeFlag)) return;
    m_list.DeleteAllItems();
    CStringList names;
    store->ListNames(names);
    int row = 0;
    // Image index 1 marks a design. IsDesignRow tests for it, and without it lookup, info and the
    // menu would pass the row over.
    for (POSITION at = names.GetHeadPosition(); at;) m_list.InsertItem(row++, names.GetNext(at).GetString(), 1);
    store->ClearChanged(kChangeFlag);
}

// Reads the unit again so that the selected row's sizes appear in it. If the rows were rebuilt no
// selection is left, and ShowInfo is not called.
void CDispDBSBPropPage::Activate(BOOL) {
    if (m_pDoc) {
        m_dUnitFactor = m_pDoc->GetUnitFactor();
        m_strUnit = m_pDoc->GetUnitName().c_str();
    }
    RefreshFromStore();
    const int row = FirstSelectedRow();
    if (row >= 0) ShowInfo(row);
}

std::vector<std::string> CDispDBSBPropPage::Names() const {
    std::vector<std::string> names;
    for (int i = 0; i < m_list.GetItemCount(); ++i) names.emplace_back(m_list.GetItemText(i).GetString());
    return names;
}

int CDispDBSBPropPage::FirstSelectedRow() const { return m_list.GetNextItem(-1, LVNI_SELECTED); }

// Negative rows are refused first, so the -1 of a missed hit test or an empty selection can be
// passed in directly.
bool CDispDBSBPropPage::IsDesignRow(int row) const {
    LVITEM it;
    it.mask = LVIF_IMAGE;
    it.iItem = row;
    return row >= 0 && m_list.GetItem(&it) && it.iImage == 1;
}

// Finds the design by the row's text. Callers read item on TRUE alone.
BOOL CDispDBSBPropPage::LookupRow(int row, CDesignItem& item) const {
    CFavoritesStore* store = m_pDoc ? m_pDoc->GetFavorites() : nullptr;
    if (!store || !IsDesignRow(row)) return FALSE;
    return store->Lookup(item, m_list.GetItemText(row)) ? TRUE : FALSE;
}

// Draws on two sources: the picture comes from the design database by name, the figures from the
// favourites store. Sizes are stored values times m_dUnitFactor, so the unit must have been read
// before: 100 with a factor of 0.1 and the unit cm gives 10.00 cm.
void CDispDBSBPropPage::ShowInfo(int row) {
    if (!IsDesignRow(row) || !m_pDoc) return;
    const CString name = m_list.GetItemText(row);
    if (CDesignDBInterface* db = m_pDoc->GetDBInterface())
        if (HBITMAP picture = db->GetDesignPicture(name, m_szPicture, nullptr))
            ReplacePicture(m_hWnd, IDC_MAGNIFIED_PICTURE, picture);
    CDesignItem item;
    if (!LookupRow(row, item)) return;
    char text[96];
    m_strName = name;
    std::snprintf(text, sizeof text, "%.2f %s", static_cast<double>(item.m_fWidth) * m_dUnitFactor,
                  m_strUnit.GetString());
    m_strWidth = text;
    std::snprintf(text, sizeof text, "%.2f %s", static_cast<double>(item.m_fHeight) * m_dUnitFactor,
                  m_strUnit.GetString());
    m_strHeight = text;
    std::snprintf(text, sizeof text, "%d", item.m_nStitches);
    m_strStitches = text;
    SetDlgItemText(m_hWnd, IDC_INFO_NAME, m_strName.GetString());
    SetDlgItemText(m_hWnd, IDC_INFO_WIDTH, m_strWidth.GetString());
    SetDlgItemText(m_hWnd, IDC_INFO_HEIGHT, m_strHeight.GetString());
    SetDlgItemText(m_hWnd, IDC_INFO_STITCHES, m_strStitches.GetString());
    FillDesignColours(m_colourList, m_colourImages, m_pDoc->GetDBInterface(), item);
}

void CDispDBSBPropPage::OnSelect() {
    const int row = FirstSelectedRow();
    if (row < 0) return;
    WaitCursor wait;
    ::ShowWindow(::GetDlgItem(m_hWnd, IDC_MAGNIFIED_FRAME), SW_SHOW);
    ::ShowWindow(::GetDlgItem(m_hWnd, IDC_MAGNIFIED_PICTURE), SW_SHOW);
    if (m_pDoc) {
        m_dUnitFactor = m_pDoc->GetUnitFactor();
        m_strUnit = m_pDoc->GetUnitName().c_str();
    }
    ShowInfo(row);
}

// The point arrives in the list's client coordinates, which HitTest needs, and is converted to
// screen coordinates afterwards for the menu. The page owns the menu, so the chosen entry comes
// back to OnCommand.
void CDispDBSBPropPage::OnRightClick(POINT at) {
    m_nStoredRow = m_list.HitTest(at);
    if (!IsDesignRow(m_nStoredRow)) return;
    ::ClientToScreen(m_list.GetSafeHwnd(), &at);
    m_menu.TrackPopupMenu(TPM_LEFTBUTTON, at.x, at.y, this);
}

// The row goes only after the store has removed the name, which keeps both in step. With five rows
// and row 4 removed, min(4, 3) puts the focus on row 3. That notice carries no LVIS_SELECTED, so
// OnSelect does not run.
void CDispDBSBPropPage::DeleteSelected() {
    CFavoritesStore* store = m_pDoc ? m_pDoc->GetFavorites() : nullptr;
    const int row = FirstSelectedRow();
    if (store && row >= 0 && store->Remove(m_list.GetItemText(row))) {
        m_list.DeleteItem(row);
        // The place keeps the focus mark; no row stays selected.
        if (const int left = m_list.GetItemCount(); left > 0)
            m_list.SetItemState(std::min(row, left - 1), LVIS_FOCUSED, LVIS_FOCUSED);
    }
    m_nStoredRow = -1;
}

// Reuses the print branch of OnCommand, which returns without printing when the stored row is -1.
void CDispDBSBPropPage::PrintSelected() {
    m_nStoredRow = FirstSelectedRow();
    OnCommand(ID_PRINT_DESIGN, 0);
}

BOOL CDispDBSBPropPage::OnCommand(WPARAM wp, LPARAM lp) {
    switch (LOWORD(wp)) {
    case ID_DELETE_FAVORITE: DeleteSelected(); return TRUE;
    case ID_PRINT_DESIGN: {
        // The stored row decides whether to print at all; the design itself is that of the first
        // selected row.
        if (m_nStoredRow < 0) return TRUE;
        CDesignItem item;
        HWND sheet = ::GetParent(m_hWnd);
        // Two parents up, from page to sheet to view. A missing window object or one of another
        // class gives null.
        auto* view = dynamic_cast<CFavoritesView*>(CWnd::FromHandlePermanent(sheet ? ::GetParent(sheet) : nullptr));
        if (view && LookupRow(FirstSelectedRow(), item)) view->PrintDesign(item);
        m_nStoredRow = -1;
        return TRUE;
    }
    case ID_OPEN_DESIGN: {
        CDesignItem item;
        if (LookupRow(FirstSelectedRow(), item)) thePelloryApp().OpenDesign(item);
        return TRUE;
    }
    default: return CPropertyPage::OnCommand(wp, lp);
    }
}

// Lays out from the bottom up, and the picture gets what is left. With cy 400, a label 16 high and
// a combo 20 high, y starts at min(374, 370) = 370. Cost controls 20 high give a step of 24, so
// the rows fall at 346, 322, 298, 274 and 250, and the area above ends at 240.
void CDispDBSBPropPage::OnSize(int cx, int cy) {
    if (!m_bReady || cx <= 0 || cy <= 0) return;
    const RECT c{0, 0, cx, cy};
    const RECT list = ControlRect(m_hWnd, IDC_FAV_LIST);
    PlaceControl(m_hWnd, IDC_FAV_LIST, list.left, list.top, list.right - list.left, c.bottom - 10 - list.top);
    const int labelX = list.right + 10;
    const RECT colors = ControlRect(m_hWnd, IDC_COLORS_LABEL), combo = ControlRect(m_hWnd, IDC_COLOR_LIST);
    const int colorsW = colors.right - colors.left, colorsH = colors.bottom - colors.top;
    PlaceControl(m_hWnd, IDC_COLORS_LABEL, labelX, c.bottom - 10 - colorsH, colorsW, colorsH);
    const int valueX = labelX + colorsW + 10;
    const int comboH = combo.bottom - combo.top;
    PlaceControl(m_hWnd, IDC_COLOR_LIST, valueX, c.bottom - 10 - comboH, combo.right - combo.left, comboH);
    int y = std::min(c.bottom - 10 - colorsH, c.bottom - 10 - comboH);
    const RECT costLabel = ControlRect(m_hWnd, IDC_FAV_COST_LABEL), costText = ControlRect(m_hWnd, IDC_FAV_COST);
    const int step = static_cast<int>(std::max(costLabel.bottom - costLabel.top, costText.bottom - costText.top) * 1.2);
    const int rows[][2] = {{IDC_FAV_COST_LABEL, IDC_FAV_COST},
                           {IDC_STITCHES_LABEL, IDC_INFO_STITCHES},
                           {IDC_HEIGHT_LABEL, IDC_INFO_HEIGHT},
                           {IDC_WIDTH_LABEL, IDC_INFO_WIDTH},
                           {IDC_NAME_LABEL, IDC_INFO_NAME}};
    int costRight = valueX;
    for (const auto& pair : rows) {
        y -= step;
        const RECT label = ControlRect(m_hWnd, pair[0]), text = ControlRect(m_hWnd, pair[1]);
        PlaceControl(m_hWnd, pair[0], labelX, y, label.right - label.left, label.bottom - label.top);
        PlaceControl(m_hWnd, pair[1], valueX, y, text.right - text.left, text.bottom - text.top);
        if (pair[1] == IDC_FAV_COST) costRight = valueX + (text.right - text.left);
    }
    // The hidden pack preview beside the figures, the hidden pack list above.
    const RECT small = ControlRect(m_hWnd, IDC_SMALL_FRAME);
    PlaceControl(m_hWnd, IDC_SMALL_FRAME, costRight + 10, y, small.right - small.left, small.bottom - small.top);
    PlaceControl(m_hWnd, IDC_SMALL_PICTURE, costRight + 12, y + 2, small.right - small.left - 4,
                 small.bottom - small.top - 4);
    const RECT pack = ControlRect(m_hWnd, IDC_PACK_LIST);
    // The pack list's top left corner is the fixed anchor: it is placed there again with a new
    // size, so the next call starts from the same corner.
    const RECT area{pack.left, pack.top, c.right - 10, y - 10};
    PlaceControl(m_hWnd, IDC_PACK_LIST, area.left, area.top, area.right - area.left, area.bottom - area.top);
    // The picture fills the area above the figures, in its own proportions.
    const RECT frame = AspectFit(area, m_rcPictureTemplate);
    const int ex = GetSystemMetrics(SM_CXEDGE), ey = GetSystemMetrics(SM_CYEDGE);
    PlaceControl(m_hWnd, IDC_MAGNIFIED_FRAME, frame.left, frame.top, frame.right - frame.left,
                 frame.bottom - frame.top);
    m_szPicture = SIZE{frame.right - frame.left - 2 * ex, frame.bottom - frame.top - 2 * ey};
    PlaceControl(m_hWnd, IDC_MAGNIFIED_PICTURE, frame.left + ex, frame.top + ey, m_szPicture.cx, m_szPicture.cy);
}

// Notices from the list end here, even those without a case. Notices from other controls and the
// remaining messages go on to the base class.
BOOL CDispDBSBPropPage::OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
    switch (msg) {
    case WM_NOTIFY: {
        auto* hdr = reinterpret_cast<NMHDR*>(lp);
        if (!hdr || hdr->hwndFrom != m_list.GetSafeHwnd()) break;
        switch (static_cast<int>(hdr->code)) {
        case LVN_ITEMCHANGED:
            // Deselecting a row sends this notice too; the test keeps OnSelect from running for
            // the row being left.
            if (reinterpret_cast<const NMLISTVIEW*>(lp)->uNewState & LVIS_SELECTED) OnSelect();
            break;
        case NM_RCLICK: OnRightClick(reinterpret_cast<const NMITEMACTIVATE*>(lp)->ptAction); break;
        default: break;
        }
        if (result) *result = 0;
        return TRUE;
    }
    case WM_SIZE: OnSize(LOWORD(lp), HIWORD(lp)); break;
    case WM_DESTROY:
        // A list view without the shared style destroys its image lists along with itself, while
        // m_rowPictures still holds this one. Detaching it first avoids two owners.
        if (m_list.GetSafeHwnd()) m_list.SetImageList(nullptr, LVSIL_SMALL);
        ReplacePicture(m_hWnd, IDC_MAGNIFIED_PICTURE, nullptr);
        m_bReady = false;
        break;
    default: break;
    }
    return CPropertyPage::OnWndMsg(msg, wp, lp, result);
}
