// The "Database" page of the favourites view's sheet: one row per favourite
// (names in descending byte order, as the store lists them), the selected
// favourite's picture and figures from the copy the store keeps, and a menu
// that opens, removes or prints it. It reloads only when the store changed.
#pragma once
#include "mfc/CComboBoxEx.h"
#include "mfc/CImageList.h"
#include "mfc/CListCtrl.h"
#include "mfc/CMenu.h"
#include "mfc/CPropertySheet.h"
#include "pellory/CDesignItem.h"

class CPelloryDoc;

class CDispDBSBPropPage : public CPropertyPage {
public:
    CDispDBSBPropPage();
    ~CDispDBSBPropPage() override;

    // The store's change flag this page reads.
    static constexpr int kChangeFlag = 2;

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;

    // Rebuilds the rows from the store when it changed since the last time.
    void RefreshFromStore();
    // The sheet tells the page it is shown again: the unit, the rows, the
    // selected favourite's figures.
    void Activate(BOOL isActive);
    // The view's buttons: print or remove the selected favourite.
    void PrintSelected();
    void DeleteSelected();

    void SetDocument(CPelloryDoc* doc) { m_pDoc = doc; }
    CPelloryDoc* Document() const { return m_pDoc; }
    CListCtrl& List() { return m_list; }
    // The selected favourite's colours (hidden).
    CComboBoxEx& ColourList() { return m_colourList; }
    // The rows' names, top to bottom.
    std::vector<std::string> Names() const;

    int m_nStoredRow = -1;  // the row the menu or the print button acts on
    CString m_strName, m_strWidth, m_strHeight, m_strStitches;

private:
    void OnSelect();
    void ShowInfo(int row);
    void OnRightClick(POINT at);
    void OnSize(int cx, int cy);
    int FirstSelectedRow() const;
    bool IsDesignRow(int row) const;
    // The stored copy of the row's favourite: FALSE when it is gone.
    BOOL LookupRow(int row, CDesignItem& item) const;

    CPelloryDoc* m_pDoc = nullptr;  // not owned
    CListCtrl m_list;
    CImageList m_rowPictures;
    CComboBoxEx m_colourList;
    CImageList m_colourImages;
    CMenu m_menu, m_pictureMenu;
    double m_dUnitFactor = 1.0;
    CString m_strUnit{"mm"};
    RECT m_rcPictureTemplate{0, 0, 0, 0};
    SIZE m_szPicture{0, 0};
    bool m_bReady = false;
};
