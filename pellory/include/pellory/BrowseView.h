// The viewer's main view: form 130 over the frame's background, with the
// search sheet on the left, the result sheet on the right and the row of
// buttons along the bottom (Browse, Favorites, units, help, web address).
#pragma once
#include "mfc/CFormView.h"
#include "pellory/CFancyButton.h"
#include "pellory/TranspStatText.h"
#include <memory>

class CPelloryDoc;
class CMainFrame;
class CDispViewPropSheet;
class CDesignPrint;
class CDesignItem;
class CSearchPropSheet;

class CBrowseView : public CFormView {
    DECLARE_DYNCREATE(CBrowseView)
public:
    CBrowseView();
    ~CBrowseView() override;

    void OnInitialUpdate() override;
    void OnActivateView(BOOL activate, CView* activated, CView* deactivated) override;
    // 0 marks the layout pending (the view is hidden); 1 lays out now for
    // the frame's client size.
    void Layout(int active);
    // Lays the view out for the size (raised to the minimum of 800 x 600
    // less the caption and borders).
    void LayoutTo(SIZE size);
    // The units button shows the document's unit.
    void UpdateUnitsButton();
    CPelloryDoc* Document() const;
    // The sheet of the current search result (Thumbnails, Database).
    CDispViewPropSheet* ResultSheet() const { return m_pResultSheet.get(); }
    // Prints one design of a result page (the print dialog, then the page).
    void PrintDesign(const CDesignItem& item);
    CDesignPrint* PrintObject() const { return m_pPrint.get(); }
    CFancyButton& UnitsButton() { return m_units; }
    CSearchPropSheet* SearchSheet() const { return m_pSearchSheet.get(); }
    void DoDataExchange(CDataExchange* dx) override;

    void OnUnits();
    void OnFavorites();
    void OnHelp();
    // The print commands act on the design printed last: its print dialog,
    // or its preview again.
    void OnFilePrint();
    void OnFilePrintPreview();
    void OnWeb();

    int m_bInitialized = 0;
    int m_bLayoutPending = 0;

protected:
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    CFancyButton m_web, m_units, m_favorites, m_help, m_browse;
    std::unique_ptr<CDispViewPropSheet> m_pResultSheet;
    std::unique_ptr<CDesignPrint> m_pPrint;
    std::unique_ptr<CSearchPropSheet> m_pSearchSheet;
    // The headings over the two sheets.
    CTranspStatText m_searchLabel, m_viewLabel;
    CMainFrame* m_pFrame = nullptr;   // not owned
    HBITMAP m_hBackground = nullptr;  // one reference to the frame's
    HBITMAP m_hScaled = nullptr;      // the background stretched over the view, the view's own
};
