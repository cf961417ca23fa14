/*
 * Forwards to the ImageList_* functions after checking for null wrappers. Create must succeed
 * before pictures are added or drawn, and it refuses to replace a list already held.
 */
#include "mfc/CImageList.h"

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow) {
    if (m_hImageList) return FALSE;
    m_hImageList = ImageList_Create(cx, cy, flags, initial, grow);
    return m_hImageList ? TRUE : FALSE;
}

int CImageList::Add(CBitmap* bitmap, COLORREF mask) {
    // A null bitmap gives -1, the same answer as a failed add.
    return bitmap ? ImageList_AddMasked(m_hImageList, static_cast<HBITMAP>(*bitmap), mask) : -1;
}

int CImageList::Add(CBitmap* bitmap, CBitmap* mask) {
    return bitmap ? ImageList_Add(m_hImageList, static_cast<HBITMAP>(*bitmap),
                                  mask ? static_cast<HBITMAP>(*mask) : nullptr)
                  : -1;
}

BOOL CImageList::Draw(CDC* dc, int index, POINT at, UINT style) {
    return dc ? ImageList_Draw(m_hImageList, index, dc->GetSafeHdc(), at.x, at.y, style) : FALSE;
}

BOOL CImageList::DeleteImageList() {
    if (!m_hImageList) return FALSE;
    ImageList_Destroy(m_hImageList);
    // Cleared so that the destructor does not destroy the list twice and Create can be used again.
    m_hImageList = nullptr;
    return TRUE;
}
