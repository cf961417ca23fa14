// The browse view's search sheet: the category page and the criteria page,
// as a window inside the view.
#pragma once
#include "mfc/CPropertySheet.h"
#include "pellory/CategoriesPropPage.h"
#include "pellory/CriteriaPropPage.h"
#include <memory>

class CSearchPropSheet : public CPropertySheet {
public:
    CSearchPropSheet();
    ~CSearchPropSheet() override;

    // Makes both pages (categories first) and the sheet as a shown child of
    // the view; FALSE when the window cannot be made.
    BOOL CreateInView(CWnd* view);
    // The browse view became active: the criteria page, when showing, looks
    // at the unit again.
    void OnViewActivated();
    // The document's unit changed.
    void OnUnitsChanged();
    // Resizes the sheet and its shown page by the same amounts, each keeping
    // its top-left corner.
    void ResizeTo(SIZE size);

    CCategoriesPropPage* CategoriesPage() const { return m_pCategoriesPage.get(); }
    CCriteriaPropPage* CriteriaPage() const { return m_pCriteriaPage.get(); }

private:
    std::unique_ptr<CCategoriesPropPage> m_pCategoriesPage;
    std::unique_ptr<CCriteriaPropPage> m_pCriteriaPage;
};
