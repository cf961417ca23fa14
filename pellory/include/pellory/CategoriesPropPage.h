// The search sheet's first page: the catalog's categories as a tree under
// "All"; choosing one shows the designs filed under it in any of their five
// group columns (free designs only when the box is ticked).
#pragma once
#include "mfc/CPropertySheet.h"
#include "mfc/CTreeCtrl.h"
#include "pellory/CBABCGroups.h"

class CPelloryDoc;

// The document of the browse view a search page sits in (page, sheet,
// view); null outside one.
CPelloryDoc* SearchPageDocument(const CWnd* page);

// Fills the tree with the catalog's categories: the root "All" (no data),
// the level-A categories under it in the model's order, each with its
// children below it, recursively; a category reachable along several paths
// gets one item in each place. Nothing without a catalog. Answers the root
// item (null when none was made).
HTREEITEM FillCategoryTree(CTreeCtrl& tree, CPelloryDoc* doc);
// Fills the list with the trees' pictures: a closed folder (0) and an open
// one for the chosen category (1). FALSE when the list cannot be made.
BOOL MakeCategoryImages(CImageList& list);

class CCategoriesPropPage : public CPropertyPage {
public:
    CCategoriesPropPage();
    ~CCategoriesPropPage() override;

    BOOL OnInitDialog() override;
    // The page becomes the search mode; a chosen category is searched again,
    // else the result pages show what the last search found.
    BOOL OnSetActive() override;
    void BuildTree();
    void AddChildren(CBABCGroups& groups, CBABCGroup* group, HTREEITEM parent);
    // Searches the category's designs into the result and tells the result pages.
    void ApplyCategory(CBABCGroup* group);
    CTreeCtrl& Tree() { return m_tree; }

    BOOL OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override;
    void DoDataExchange(CDataExchange* dx) override;

    CPelloryDoc* m_pDoc = nullptr;  // not owned
    int m_bFreeOnly = 0;

protected:
    void OnSize(UINT type, int cx, int cy);
    void OnFreeOnly();
    DECLARE_MESSAGE_MAP()

private:
    CImageList m_treeImages;  // outlives the tree that draws from it
    CTreeCtrl m_tree;
};
