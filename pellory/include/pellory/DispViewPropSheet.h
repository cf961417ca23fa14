// The result sheets placed as child windows in the viewer's two views: the
// browse view's sheet of the current search result and the favourites
// view's sheet. They create and own their pages and pass the view's
// requests (refresh, resize) to them.
#pragma once
#include "mfc/CPropertySheet.h"
#include <memory>

class CDispDBPropPage;
class CDispDBSBPropPage;
class CDispThumbsPropPage;
class CDispThumbsSBPropPage;
class CPelloryDoc;

// Turns a sheet made modeless into a child window of the view: no caption,
// no buttons, clipped to the view. FALSE when it has no window.
BOOL MakeChildSheet(CPropertySheet& sheet, CWnd* view, DWORD exStyle);
// Resizes the sheet to the size, its top-left corner kept, and the active
// page by the same amounts.
void FitSheetToSize(CPropertySheet& sheet, SIZE size);

class CDispViewPropSheet : public CPropertySheet {
    DECLARE_DYNAMIC(CDispViewPropSheet)
public:
    CDispViewPropSheet();
    ~CDispViewPropSheet() override;

    // Creates the pages and the sheet as a visible child of the view; the
    // pages find the document through the view, or take the one given.
    BOOL Build(CWnd* view, CPelloryDoc* doc = nullptr);
    void FitToSize(SIZE size);
    // The active page shows the current result again (in the current unit).
    void Refresh();
    CDispDBPropPage* ListPage() const { return m_pListPage.get(); }
    CDispThumbsPropPage* ThumbsPage() const { return m_pThumbsPage.get(); }

private:
    std::unique_ptr<CDispDBPropPage> m_pListPage;
    std::unique_ptr<CDispThumbsPropPage> m_pThumbsPage;
};

class CDispViewSBPropSheet : public CPropertySheet {
    DECLARE_DYNAMIC(CDispViewSBPropSheet)
public:
    CDispViewSBPropSheet();
    ~CDispViewSBPropSheet() override;

    BOOL Build(CWnd* view);
    void FitToSize(SIZE size);
    // The view is shown again (or its unit changed): each page reloads from
    // the favourites when they changed and takes the unit.
    void Activate();
    void PrintSelected();
    void DeleteSelected();
    CDispDBSBPropPage* ListPage() const { return m_pListPage.get(); }
    CDispThumbsSBPropPage* ThumbsPage() const { return m_pThumbsPage.get(); }

private:
    std::unique_ptr<CDispDBSBPropPage> m_pListPage;
    std::unique_ptr<CDispThumbsSBPropPage> m_pThumbsPage;
};
