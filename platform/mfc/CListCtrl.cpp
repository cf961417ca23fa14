/*
 * Turns list operations into LVM_* messages to the control, which keeps the items itself.
 * Arguments travel in structures on the stack, so each call depends on SendMessage returning only
 * after the control has finished with them. Selected rows are walked with a POSITION that encodes
 * a row number, not a pointer to anything.
 */
#include "mfc/CListCtrl.h"

BOOL CListCtrl::SetItemData(int index, DWORD_PTR data) {
    LVITEM item;
    item.mask = LVIF_PARAM;
    item.iItem = index;
    item.lParam = static_cast<LPARAM>(data);
    return static_cast<BOOL>(SendMessage(LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item)));
}

DWORD_PTR CListCtrl::GetItemData(int index) const {
    LVITEM item;
    item.mask = LVIF_PARAM;
    item.iItem = index;
    // 0 can mean a failed call or a stored 0.
    return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}

int CListCtrl::GetItemText(int index, LPSTR buffer, int max) const {
    LVITEM item;
    item.pszText = buffer;
    item.cchTextMax = max;
    return static_cast<int>(SendMessage(LVM_GETITEMTEXTA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
}

CString CListCtrl::GetItemText(int index) const {
    // Zeroed so that the text is empty if the control writes nothing; longer text is cut to 1023
    // characters.
    char buf[1024] = {};
    GetItemText(index, buf, sizeof buf);
    return CString(buf);
}

BOOL CListCtrl::SetItemState(int index, UINT state, UINT mask) {
    LVITEM item;
    item.state = state;
    // Only the bits in the mask change: a state of 0 with LVIS_SELECTED as mask deselects the row.
    item.stateMask = mask;
    return static_cast<BOOL>(
        SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
}

CString CListCtrl::GetItemText(int index, int subItem) const {
    char buf[1024] = {};
    LVITEM item;
    item.iSubItem = subItem;
    item.pszText = buf;
    item.cchTextMax = static_cast<int>(sizeof buf);
    SendMessage(LVM_GETITEMTEXTA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    return CString(buf);
}

int CListCtrl::InsertColumn(int column, LPCTSTR heading, int format, int width, int subItem) {
    LVCOLUMN col;
    col.mask = LVCF_TEXT | LVCF_FMT;
    col.fmt = format;
    col.pszText = const_cast<LPSTR>(heading);
    // A negative width or subitem means not given: its mask bit stays off, and the control ignores
    // that field.
    if (width >= 0) {
        col.mask |= LVCF_WIDTH;
        col.cx = width;
    }
    if (subItem >= 0) {
        col.mask |= LVCF_SUBITEM;
        col.iSubItem = subItem;
    }
    return static_cast<int>(
        SendMessage(LVM_INSERTCOLUMNA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&col)));
}

int CListCtrl::HitTest(POINT point, UINT* flags) const {
    LVHITTESTINFO hit;
    hit.pt = point;
    const int row = static_cast<int>(SendMessage(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    if (flags) *flags = hit.flags;
    return row;
}

BOOL CListCtrl::GetItemRect(int index, RECT* rect, UINT code) const {
    if (!rect) return FALSE;
    // The message reads from left which part of the item is wanted, then overwrites the rectangle
    // with the answer.
    rect->left = static_cast<LONG>(code);
    return static_cast<BOOL>(SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)));
}

// A position is the selected row plus one, so that row 0 is not null.
POSITION CListCtrl::GetFirstSelectedItemPosition() const {
    // Searching from -1 includes row 0.
    const int row = GetNextItem(-1, LVNI_SELECTED);
    return row < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<intptr_t>(row) + 1);
}

int CListCtrl::GetNextSelectedItem(POSITION& position) const {
    // Undoes the plus one. With rows 0 and 3 selected, the walk starts at position 1; the first
    // call returns 0 and stores 4, the second returns 3 and stores null. A null position must not
    // be passed in: it would return -1.
    const int row = static_cast<int>(reinterpret_cast<intptr_t>(position)) - 1;
    // The next row is found before this one is returned, so the caller may deselect the returned
    // row without losing its place.
    const int next = GetNextItem(row, LVNI_SELECTED);
    position = next < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<intptr_t>(next) + 1);
    return row;
}
