// The viewer's second view: the favourites in their own sheet, with buttons
// back to the browse view, to print or remove the selected favourite, to
// switch the unit, and to open the web site and the help.
#pragma once
#include "mfc/CFormView.h"
#include "pellory/CDesignItem.h"
#include "pellory/CFancyButton.h"
#include <memory>

class CPelloryDoc;
class CMainFrame;
class CDispViewSBPropSheet;
class CDesignPrint;

class CFavoritesView : public CFormView {
    DECLARE_DYNCREATE(CFavoritesView)
public:
    CFavoritesView();
    ~CFavoritesView() override;

    void OnInitialUpdate() override;
    void OnActivateView(BOOL activate, CView* activated, CView* deactivated) override;
    // 1 lays the view out for the frame now; 0 only marks it pending.
    void LayoutToFrame(int now);
    // Prints the favourite (through the print preview).
    void PrintDesign(const CDesignItem& item);
    CPelloryDoc* Document() const;
    CDispViewSBPropSheet* Sheet() const { return m_pSheet.get(); }
    CDesignPrint* PrintObject() const { return m_pPrint.get(); }
    CFancyButton& UnitsButton() { return m_units; }

    void OnBrowse();
    void OnUnits();
    void OnWeb();
    void OnHelp();
    // The print commands act on the design printed last: its print dialog,
    // or its preview again.
    void OnFilePrint();
    void OnFilePrintPreview();
    void OnPrintSelected();
    void OnDeleteSelected();

    int m_bButtonsReady = 0;
    int m_bLayoutPending = 0;

protected:
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void ShowUnit();
    CFancyButton m_units, m_web, m_delete, m_favorites, m_print, m_help, m_browse;
    std::unique_ptr<CDispViewSBPropSheet> m_pSheet;
    std::unique_ptr<CDesignPrint> m_pPrint;
    CMainFrame* m_pFrame = nullptr;   // not owned
    HBITMAP m_hBackground = nullptr;  // one reference to the frame's
    HBITMAP m_hScaled = nullptr;      // the background stretched over the view, the view's own
};
