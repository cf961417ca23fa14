/*
 * Adds a page tree to the property sheet: setters keep the tree's options in members, and DoModal
 * has prepare copy them into m_psh just before the base sheet runs. Tree options changed while it
 * runs wait for the next DoModal. Bitmaps are loaded once per id by strip and shared between the
 * default images and the page icons.
 */
#include "mfc/CTreePropSheet.h"
#include "win32/gdi.h"
#include "win32/resource.h"

IMPLEMENT_DYNAMIC(CTreePropSheet, CPropertySheet)

CTreePropSheet::CTreePropSheet(LPCTSTR caption, CWnd* parent, UINT selectPage)
    : CPropertySheet(caption, parent, selectPage) {}

CTreePropSheet::~CTreePropSheet() {
    // Pages refer to these bitmaps through m_psp without owning them.
    for (auto& [id, bitmap] : strips_) DeleteObject(bitmap);
}

void CTreePropSheet::SetTreeViewMode(BOOL treeView, BOOL pageCaption, BOOL treeImages, BOOL flat) {
    treeView_ = treeView;
    pageCaption_ = pageCaption;
    treeImages_ = treeImages;
    flat_ = flat;
}

void CTreePropSheet::SetTreeWidth(int width) { treeWidth_ = width > 0 ? width : 0; }

HBITMAP CTreePropSheet::strip(UINT bitmapId) {
    if (auto it = strips_.find(bitmapId); it != strips_.end()) return it->second;
    HBITMAP b = LoadBitmap(GetModuleHandle(nullptr), MAKEINTRESOURCE(bitmapId));
    // A failed load is not stored, so a later call tries again.
    if (b) strips_[bitmapId] = b;
    return b;
}

BOOL CTreePropSheet::SetTreeDefaultImages(UINT bitmapId, int) {
    defaultImages_ = strip(bitmapId);
    return defaultImages_ ? TRUE : FALSE;
}

BOOL CTreePropSheet::SetPageIcon(CPropertyPage* page, UINT bitmapId, int index) {
    if (!page || GetPageIndex(page) < 0 || index < 0) return FALSE;
    HBITMAP b = strip(bitmapId);
    if (!b) return FALSE;
    page->m_psp.hbmTreeIcon = b;
    page->m_psp.iTreeIcon = index;
    return TRUE;
}

BOOL CTreePropSheet::DestroyPageIcon(CPropertyPage* page) {
    if (!page || !page->m_psp.hbmTreeIcon) return FALSE;
    // Only the reference is dropped; strips_ keeps the bitmap, which other pages may use.
    page->m_psp.hbmTreeIcon = nullptr;
    page->m_psp.iTreeIcon = -1;
    return TRUE;
}

int CTreePropSheet::GetPageIcon(CPropertyPage* page) const {
    return page && page->m_psp.hbmTreeIcon ? page->m_psp.iTreeIcon : -1;
}

void CTreePropSheet::prepare() {
    m_psh.treeWidth = treeView_ ? treeWidth_ : 0;
    m_psh.hbmTreeImages = treeView_ && treeImages_ ? defaultImages_ : nullptr;
    m_psh.treeFlat = flat_;
    // This drops the pages' own icons for good: GetPageIcon then returns -1 until SetPageIcon is
    // called again.
    if (!treeImages_)
        for (int i = 0; i < GetPageCount(); ++i) GetPage(i)->m_psp.hbmTreeIcon = nullptr;
}

INT_PTR CTreePropSheet::DoModal() {
    prepare();
    return CPropertySheet::DoModal();
}
