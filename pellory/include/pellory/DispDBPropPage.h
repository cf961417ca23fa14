// The "Database" page of the browse view's result sheet: every design of the
// current search result as a row of a virtual report list (nine columns),
// the small preview and figures of the selected row, a magnified picture on
// demand, a favourite mark per row and a pop-up menu that opens, magnifies,
// prints or (un)marks a design. It reads the result, never the catalog
// itself, and never changes the catalog.
#pragma once
#include "mfc/CComboBoxEx.h"
#include "mfc/CImageList.h"
#include "mfc/CListCtrl.h"
#include "mfc/CMenu.h"
#include "mfc/CPropertySheet.h"
#include "pellory/CDesignItem.h"
#include <memory>

class CPelloryDoc;

class CDispDBPropPage : public CPropertyPage {
public:
    CDispDBPropPage();
    ~CDispDBPropPage() override;

    static constexpr int kColumns = 9;

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;

    // A new result (or a new unit): the list takes the row count of the
    // current result while a search page has run, and repaints.
    void RefreshResults();
    // Row n of the current result: 1, or 0 when there is none.
    int GetDesignItem(int row, CDesignItem& item);
    // Removes the row's design from the favourites when it is one, else adds
    // it; redraws the row.
    void ToggleFavorite(int row);
    // Row -1 closes the magnified picture; another shows its design's
    // picture over the list (nothing changes when it has none).
    void ShowMagnified(int row);
    // A cell as the list shows it; image receives column 0's picture.
    CString CellText(int row, int column, int* image = nullptr);

    // The document when the page has no view above it (tests).
    void SetDocument(CPelloryDoc* doc) { m_pDoc = doc; }
    CPelloryDoc* Document() const { return m_pDoc; }
    CListCtrl& List() { return m_list; }
    // The selected design's colours (hidden).
    CComboBoxEx& ColourList() { return m_colourList; }
    CMenu& Menu() { return m_menu; }
    int IsMagnified() const { return m_bMagnified; }
    SIZE SmallPictureSize() const { return m_szSmall; }
    SIZE MagnifiedPictureSize() const { return m_szMagnified; }

    int m_nRightClickRow = -1;  // the row under the last right click
    // The figures of the selected row, as the texts show them.
    CString m_strName, m_strWidth, m_strHeight, m_strStitches, m_strCost;

private:
    void OnGetDispInfo(NMLVDISPINFO* info);
    void OnItemChanged(const NMLISTVIEW* note);
    void OnRightClick(POINT at);
    void OnLButtonUp(POINT at);
    void OnSize(int cx, int cy);
    void OnDestroy();
    void RefreshUnits();
    void WriteInfoTexts();
    int FirstSelectedRow() const;
    // The design of the row, named by its column-0 text.
    int RowDesign(int row, CDesignItem& item);

    CPelloryDoc* m_pDoc = nullptr;  // not owned
    CListCtrl m_list;
    CImageList m_rowPictures;
    CComboBoxEx m_colourList;
    CImageList m_colourImages;
    CMenu m_menu;
    std::unique_ptr<CDesignItem> m_pCache;
    int m_nCachedRow = -1;
    int m_bMagnified = 0;
    double m_dUnitFactor = 1.0;
    CString m_strFormat{"%.2f mm"};
    RECT m_rcSmall{0, 0, 0, 0}, m_rcMagnified{0, 0, 0, 0}, m_rcMagnifiedTemplate{0, 0, 0, 0};
    SIZE m_szSmall{0, 0}, m_szMagnified{0, 0};
    bool m_bReady = false;
};
