// The framework's image list over the window system's (win32/imagelist.h):
// pictures of one size that list controls draw by index. The object owns the
// list it made and destroys it with itself.
#pragma once
#include "mfc/CGdi.h"
#include "win32/imagelist.h"

class CImageList {
public:
    CImageList() = default;
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;
    ~CImageList() { DeleteImageList(); }

    // An empty list of cx x cy pictures (ILC_* flags); FALSE when one is
    // held already or none could be made.
    BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
    // The bitmap cut into pictures of the list's size, pixels of the mask
    // colour left out; the first new index, -1 when none was added.
    int Add(CBitmap* bitmap, COLORREF mask);
    int Add(HBITMAP bitmap, COLORREF mask) { return ImageList_AddMasked(m_hImageList, bitmap, mask); }
    // The bitmap cut into pictures, shown where the mask is black (all of
    // it without a mask).
    int Add(CBitmap* bitmap, CBitmap* mask);
    // The bitmap's first picture in place of picture 'index'; FALSE for an
    // index outside the list.
    BOOL Replace(int index, CBitmap* bitmap, CBitmap* mask) {
        return bitmap ? ImageList_Replace(m_hImageList, index, static_cast<HBITMAP>(*bitmap),
                                          mask ? static_cast<HBITMAP>(*mask) : nullptr)
                      : FALSE;
    }
    BOOL Remove(int index) { return ImageList_Remove(m_hImageList, index); }
    int GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }
    BOOL Draw(CDC* dc, int index, POINT at, UINT style);
    BOOL DeleteImageList();
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }
    operator HIMAGELIST() const { return m_hImageList; }

    HIMAGELIST m_hImageList = nullptr;
};
