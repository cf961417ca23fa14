// A property sheet that lists its pages as a tree beside them instead of a
// row of tabs above them: a page captioned "Parent::Child" stands under the
// page captioned "Parent". Each page may carry a 16-pixel picture from a
// bitmap strip of the program's resources; pages without one show the
// sheet's default picture.
#pragma once
#include "mfc/CPropertySheet.h"
#include <map>

class CTreePropSheet : public CPropertySheet {
    DECLARE_DYNAMIC(CTreePropSheet)
public:
    CTreePropSheet() = default;
    explicit CTreePropSheet(LPCTSTR caption, CWnd* parent = nullptr, UINT selectPage = 0);
    ~CTreePropSheet() override;

    // Before the sheet runs: the tree in place of the tabs; whether page
    // captions are shown (the tree shows them); whether the tree shows
    // pictures; flat lists every page at the top level, unnested.
    void SetTreeViewMode(BOOL treeView = TRUE, BOOL pageCaption = FALSE, BOOL treeImages = FALSE, BOOL flat = FALSE);
    // The tree column's width in pixels.
    void SetTreeWidth(int width);
    int GetTreeWidth() const { return treeWidth_; }
    // The pictures for pages without their own: cell 0 of the bitmap
    // resource, cells of cx pixels. FALSE when the resource is missing.
    BOOL SetTreeDefaultImages(UINT bitmapId, int cx = 16);
    // The page's picture: cell index of the bitmap resource's strip. FALSE
    // when the resource is missing or the page is not the sheet's.
    BOOL SetPageIcon(CPropertyPage* page, UINT bitmapId, int index);
    // The page's picture goes; TRUE when it had one.
    BOOL DestroyPageIcon(CPropertyPage* page);
    // The cell the page shows, -1 for none.
    int GetPageIcon(CPropertyPage* page) const;

    BOOL IsTreeViewMode() const { return treeView_; }
    BOOL IsPageCaptionShown() const { return pageCaption_; }
    BOOL IsTreeImagesShown() const { return treeImages_; }

    INT_PTR DoModal() override;

private:
    HBITMAP strip(UINT bitmapId);
    void prepare();
    BOOL treeView_ = FALSE, pageCaption_ = FALSE, treeImages_ = FALSE, flat_ = FALSE;
    int treeWidth_ = 150;
    HBITMAP defaultImages_ = nullptr;
    std::map<UINT, HBITMAP> strips_;  // owned, by resource id
};
