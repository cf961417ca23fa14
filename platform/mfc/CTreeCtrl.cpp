/*
 * Turns calls into tree view messages: a method fills a structure, for items with a mask naming
 * the fields that count, and sends its address to the control. The control holds the items, and
 * answers come back as the message's result or in the same structure.
 */
#include "mfc/CTreeCtrl.h"
#include <cstring>
#include <vector>

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR text, int image, int selectedImage, HTREEITEM parent, HTREEITEM after) {
    TVINSERTSTRUCT in;
    in.hParent = parent;
    in.hInsertAfter = after;
    in.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    in.item.pszText = const_cast<LPSTR>(text);
    in.item.iImage = image;
    in.item.iSelectedImage = selectedImage;
    return reinterpret_cast<HTREEITEM>(SendMessage(TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&in)));
}

BOOL CTreeCtrl::SetItemData(HTREEITEM item, DWORD_PTR data) {
    TVITEM it;
    it.mask = TVIF_PARAM;
    it.hItem = item;
    it.lParam = static_cast<LPARAM>(data);
    return static_cast<BOOL>(SendMessage(TVM_SETITEM, 0, reinterpret_cast<LPARAM>(&it)));
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM item) const {
    TVITEM it;
    it.mask = TVIF_PARAM;
    it.hItem = item;
    // A result of 0 can also come from an item whose data is 0.
    return SendMessage(TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&it)) ? static_cast<DWORD_PTR>(it.lParam) : 0;
}

CString CTreeCtrl::GetItemText(HTREEITEM item) const {
    std::vector<char> buffer(1024, '\0');
    TVITEM it;
    it.mask = TVIF_TEXT;
    it.hItem = item;
    it.pszText = buffer.data();
    it.cchTextMax = static_cast<int>(buffer.size());
    if (!SendMessage(TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&it))) return CString();
    return CString(buffer.data());
}

BOOL CTreeCtrl::SetItemText(HTREEITEM item, LPCTSTR text) {
    TVITEM it;
    it.mask = TVIF_TEXT;
    it.hItem = item;
    // pszText is not const because the same structure also receives text, as in GetItemText.
    it.pszText = const_cast<LPSTR>(text);
    return static_cast<BOOL>(SendMessage(TVM_SETITEM, 0, reinterpret_cast<LPARAM>(&it)));
}

BOOL CTreeCtrl::GetItemRect(HTREEITEM item, RECT* rect, BOOL textOnly) const {
    if (!rect) return FALSE;
    // TVM_GETITEMRECT expects the item's handle in the first bytes of the rectangle it fills, so
    // the caller's old contents are lost even on failure.
    std::memcpy(rect, &item, sizeof item);
    return static_cast<BOOL>(SendMessage(TVM_GETITEMRECT, textOnly ? 1 : 0, reinterpret_cast<LPARAM>(rect)));
}

HTREEITEM CTreeCtrl::HitTest(POINT point, UINT* flags) const {
    TVHITTESTINFO info{point, 0, nullptr};
    auto item = reinterpret_cast<HTREEITEM>(SendMessage(TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
    // Written on a miss too, when the returned item is null.
    if (flags) *flags = info.flags;
    return item;
}
