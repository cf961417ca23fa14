/*
 * Keeps a record of pictures, indent and data for each entry of an owner-drawn combo box, beside
 * the text that the control itself stores. An entry's index in the control is also its index in
 * m_extras, so inserting, deleting and clearing change both lists together; entries added or
 * removed through the base class's string methods would put the two out of step. DrawItem and
 * MeasureItem, reached through the base class's OnChildNotify, build a row from the record, the
 * control's text and the image list.
 */
#include "mfc/CComboBoxEx.h"
#include "win32/gdi.h"
#include <algorithm>
#include <cstring>
#include <string>

int CComboBoxEx::InsertItem(const COMBOBOXEXITEM* item) {
    if (!item || !m_hWnd) return -1;
    const int count = GetCount();
    // A negative index or one past the end appends: with 3 entries, 7 becomes 3.
    const int at = item->iItem < 0 || item->iItem > count ? count : static_cast<int>(item->iItem);
    const char* text = (item->mask & CBEIF_TEXT) && item->pszText ? item->pszText : "";
    const int made = InsertString(at, text);
    // The control's errors are -1 and -2 (out of space); both leave here as -1, before a record is
    // made.
    if (made < 0) return -1;
    // Fields whose mask bit is off keep the record's defaults: no pictures, no indent, data 0.
    Extra e;
    if (item->mask & CBEIF_IMAGE) e.image = item->iImage;
    if (item->mask & CBEIF_SELECTEDIMAGE) e.selectedImage = item->iSelectedImage;
    if (item->mask & CBEIF_INDENT) e.indent = item->iIndent;
    if (item->mask & CBEIF_LPARAM) e.data = item->lParam;
    m_extras.insert(m_extras.begin() + std::min<size_t>(static_cast<size_t>(made), m_extras.size()), e);
    return made;
}

int CComboBoxEx::DeleteItem(int index) {
    if (index < 0 || index >= static_cast<int>(m_extras.size())) return -1;
    m_extras.erase(m_extras.begin() + index);
    return DeleteString(static_cast<UINT>(index));
}

BOOL CComboBoxEx::GetItem(COMBOBOXEXITEM* item) const {
    if (!item || item->iItem < 0 || item->iItem >= static_cast<INT_PTR>(m_extras.size())) return FALSE;
    const Extra& e = m_extras[static_cast<size_t>(item->iItem)];
    if ((item->mask & CBEIF_TEXT) && item->pszText && item->cchTextMax > 0) {
        CString text;
        GetLBText(static_cast<int>(item->iItem), text);
        // One place is kept for the null: with cchTextMax 5, "Orange" is cut to "Oran".
        const size_t n =
            std::min<size_t>(static_cast<size_t>(text.GetLength()), static_cast<size_t>(item->cchTextMax - 1));
        std::memcpy(item->pszText, text.GetString(), n);
        item->pszText[n] = '\0';
    }
    if (item->mask & CBEIF_IMAGE) item->iImage = e.image;
    if (item->mask & CBEIF_SELECTEDIMAGE) item->iSelectedImage = e.selectedImage;
    if (item->mask & CBEIF_INDENT) item->iIndent = e.indent;
    if (item->mask & CBEIF_LPARAM) item->lParam = e.data;
    return TRUE;
}

BOOL CComboBoxEx::SetItem(const COMBOBOXEXITEM* item) {
    if (!item || item->iItem < 0 || item->iItem >= static_cast<INT_PTR>(m_extras.size())) return FALSE;
    const int index = static_cast<int>(item->iItem);
    Extra& e = m_extras[static_cast<size_t>(index)];
    if (item->mask & CBEIF_IMAGE) e.image = item->iImage;
    if (item->mask & CBEIF_SELECTEDIMAGE) e.selectedImage = item->iSelectedImage;
    if (item->mask & CBEIF_INDENT) e.indent = item->iIndent;
    if (item->mask & CBEIF_LPARAM) e.data = item->lParam;
    if ((item->mask & CBEIF_TEXT) && item->pszText) {
        // The text is the entry's: it goes in again at its place.
        const Extra keep = e;
        // Deleting the selected entry clears the selection, so it is noted first and set again
        // afterwards.
        const int selected = GetCurSel();
        DeleteString(static_cast<UINT>(index));
        InsertString(index, item->pszText);
        m_extras[static_cast<size_t>(index)] = keep;
        if (selected == index) SetCurSel(index);
    }
    Invalidate();
    return TRUE;
}

// Hides the base method, which is not virtual: a call through a CComboBox pointer would empty the
// control and leave the records.
void CComboBoxEx::ResetContent() {
    m_extras.clear();
    CComboBox::ResetContent();
}

HIMAGELIST CComboBoxEx::SetImageList(HIMAGELIST list) {
    HIMAGELIST old = m_hImageList;
    m_hImageList = list;
    if (m_hWnd) Invalidate();
    return old;
}

void CComboBoxEx::MeasureItem(MEASUREITEMSTRUCT* mi) {
    if (!mi) return;
    int cx = 0, cy = 0;
    if (m_hImageList) ImageList_GetIconSize(m_hImageList, &cx, &cy);
    // The picture's height plus 2 is a minimum: a 16-pixel picture raises a proposed 13 to 18 and
    // leaves 20 alone.
    mi->itemHeight = static_cast<UINT>(std::max<int>(cy + 2, static_cast<int>(mi->itemHeight)));
}

void CComboBoxEx::DrawItem(DRAWITEMSTRUCT* di) {
    if (!di || !di->hDC) return;
    HDC dc = di->hDC;
    RECT r = di->rcItem;
    const bool selected = (di->itemState & ODS_SELECTED) != 0;
    const bool field = (di->itemState & ODS_COMBOBOXEDIT) != 0;
    HBRUSH back = ::CreateSolidBrush(::GetSysColor(selected && !field ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    ::FillRect(dc, &r, back);
    ::DeleteObject(back);
    // The selection field shows the selected entry.
    const int index = di->itemID == static_cast<UINT>(-1) ? GetCurSel() : static_cast<int>(di->itemID);
    // The background is already filled, so a field with no selection comes out blank.
    if (index < 0 || index >= static_cast<int>(m_extras.size())) return;
    const Extra& e = m_extras[static_cast<size_t>(index)];
    // Each indent level moves a list row 10 pixels right; the selection field ignores it.
    int x = r.left + 2 + (field ? 0 : e.indent * 10);
    if (m_hImageList) {
        int cx = 0, cy = 0;
        ImageList_GetIconSize(m_hImageList, &cx, &cy);
        // A selected entry without a selected picture (-1) keeps its ordinary one.
        const int image = selected && e.selectedImage >= 0 ? e.selectedImage : e.image;
        if (image >= 0) ImageList_Draw(m_hImageList, image, dc, x, r.top + (r.bottom - r.top - cy) / 2, ILD_NORMAL);
        // The picture's width is skipped even when the entry has none, so texts of the same indent
        // line up.
        x += cx + 4;
    }
    CString text;
    GetLBText(index, text);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ::GetSysColor(selected && !field ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    HGDIOBJ oldFont = nullptr;
    if (auto font = reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT))) oldFont = ::SelectObject(dc, font);
    RECT t{x, r.top, r.right, r.bottom};
    ::DrawText(dc, text.GetString(), text.GetLength(), &t, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    if (oldFont) ::SelectObject(dc, oldFont);
}
