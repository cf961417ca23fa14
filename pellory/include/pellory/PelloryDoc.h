// The viewer's only document: the shared state every view and page reaches
// (the unit of lengths, the search mode, the result pages to refresh). It
// stores nothing in files.
#pragma once
#include "mfc/CDocument.h"
#include <memory>
#include <string>
#include <vector>

class CDesignDBInterface;
class CFavoritesStore;

// What RefreshResultPages sends each registered page.
inline constexpr UINT WM_PELLORY_REFRESH_RESULTS = WM_USER + 0x200;

class CPelloryDoc : public CDocument {
    DECLARE_DYNCREATE(CPelloryDoc)
public:
    CPelloryDoc();
    ~CPelloryDoc() override;

    // Appends a result page (not owned) to be told of new results.
    void RegisterResultPage(CWnd* page);
    // Tells every registered page, in order, that the result changed.
    void RefreshResultPages();
    const std::vector<CWnd*>& ResultPages() const { return m_resultPages; }

    // The catalog: connected (when the settings name one it can open) as
    // the document is made; never null. The favourites, likewise never null.
    CDesignDBInterface* GetDBInterface() const { return m_pDBInterface.get(); }
    CFavoritesStore* GetFavorites() const { return m_pFavorites.get(); }

    int IsInchUnits() const { return m_bInchUnits; }
    void SetInchUnits(int on) { m_bInchUnits = on ? 1 : 0; }
    // "inch" or "mm".
    std::string GetUnitName() const;
    // What catalog millimetres are multiplied by for display: 1/25.4 or 1.
    double GetUnitFactor() const;
    std::string GetHelpFileName() const { return "Pellory.hlp"; }

    // The first request (the application closing all documents) only marks
    // the document closing; the frame's request after it closes it.
    void OnCloseDocument() override;

    int m_nSearchMode = -1;     // 0 category page, 1 criteria page, -1 neither yet
    int m_nCriteriaScope = -1;  // 0 "All", 1 "Selected Categories", -1 not chosen

private:
    std::unique_ptr<CDesignDBInterface> m_pDBInterface;
    std::unique_ptr<CFavoritesStore> m_pFavorites;
    std::vector<CWnd*> m_resultPages;  // not owned
    int m_bInchUnits = 1;
    int m_bClosing = 0;
};
