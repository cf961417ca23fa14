// The search sheet's second page: a category (all, or the one chosen in its
// tree) combined with conditions on the design's name, stitch count, width,
// height, keyword and the free-design flag. Its search button runs them on
// the catalog and tells the result pages. Sizes are typed in the document's
// unit and searched in millimetres.
#pragma once
#include "mfc/CControls.h"
#include "mfc/CPropertySheet.h"
#include "mfc/CTreeCtrl.h"
#include "pellory/CFancyButton.h"
#include "pellory/CriteriaFilter.h"

class CPelloryDoc;

class CCriteriaPropPage : public CPropertyPage {
public:
    CCriteriaPropPage();
    ~CCriteriaPropPage() override;

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // The page becomes the search mode and the result pages show the last
    // search's result.
    BOOL OnSetActive() override;
    BOOL OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override;

    // The filter of the fields as the controls show them now (texts as
    // typed; sizes in millimetres).
    DesignFilter BuildFilter();
    // The fields as the controls show them now.
    CriteriaFields CurrentFields();
    // The browse view became active with this page showing.
    void OnViewActivated();
    // The document's unit changed: the size fields are converted to it, so
    // they keep describing the same sizes.
    void SyncUnits();

    void OnSearch();
    void OnAll();
    void OnSelectedCategories();
    // A condition's box: its fields are enabled with it.
    void OnConditionBox();
    void OnFreeBox();

    CPelloryDoc* m_pDoc = nullptr;  // not owned
    int m_bInchUnits = 1;           // the document's unit as last seen
    int m_nCategoryChoice = 0;      // 1 "All", 2 "Selected Categories"
    int m_nCategory = 0;            // the category chosen in the tree; 0 none or "All"

    int m_bById = 0, m_bByStitches = 0, m_bByWidth = 0, m_bByHeight = 0, m_bByKeyword = 0, m_bFreeOnly = 0;
    CString m_strName, m_strKeyword;
    UINT m_nStitchesFrom = 1, m_nStitchesTo = 1;
    float m_fWidthFrom = 0, m_fWidthTo = 0, m_fHeightFrom = 0, m_fHeightTo = 0;

    CTreeCtrl& Tree() { return m_tree; }
    CFancyButton& SearchButton() { return m_searchButton; }

protected:
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    void enableByBoxes();
    void fillKeywords();
    CImageList m_treeImages;  // outlives the tree that draws from it
    CTreeCtrl m_tree;
    CComboBox m_keywords;
    CFancyButton m_searchButton;
};
