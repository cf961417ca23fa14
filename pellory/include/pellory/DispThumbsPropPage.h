// The "Thumbnails" pages of the two result sheets: the designs as pictures
// in a paged grid (the thumbnail picker), page and design counters, the
// figures of the design the pointer rests on, a magnified picture over the
// grid and a pop-up menu on the cell it was opened on.
#pragma once
#include "mfc/CComboBoxEx.h"
#include "mfc/CImageList.h"
#include "mfc/CMenu.h"
#include "mfc/CPropertySheet.h"
#include "pellory/CDesignItem.h"
#include "pellory/PickCtrl.h"
#include <memory>
#include <string>
#include <vector>

class CPelloryDoc;

// What both thumbnail pages share: the picker and its callbacks, the hover
// timer, the counters, the magnified picture and the info texts.
class CThumbsPageBase : public CPropertyPage {
public:
    explicit CThumbsPageBase(UINT templateId);
    ~CThumbsPageBase() override;

    BOOL OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;

    void SetDocument(CPelloryDoc* doc) { m_pDoc = doc; }
    CPelloryDoc* Document() const { return m_pDoc; }
    CPickCtrl* Picker() const { return m_pPicker.get(); }
    CMenu& Menu() { return m_menu; }
    // The colours of the design last shown (hidden).
    CComboBoxEx& ColourList() { return m_colourList; }
    int IsMagnified() const { return m_bMagnified; }
    SIZE CellPictureSize() const { return m_szCell; }
    SIZE MagnifiedPictureSize() const { return m_szMagnified; }
    // The pointer rested on the cell long enough: the timer's work.
    void OnHoverTimer();
    // The figures of the design last shown, as the texts show them.
    CString m_strName, m_strWidth, m_strHeight, m_strStitches;

    static constexpr UINT_PTR kHoverTimer = 1;
    static constexpr UINT kHoverDelay = 500;

protected:
    // The picker over control IDC_PICKER_AREA with the given columns.
    void CreatePicker(int columns, int toggleOnClick, int count);
    void UpdateCounters();
    void CloseMagnified();
    // Shows the picture over the picker (nothing when there is none).
    void ShowMagnified(HBITMAP picture);
    void ShowInfo(const CDesignItem& item);
    // Empties the figures and the colour list: a new search's result has
    // no design shown yet.
    void ClearInfo();
    void StopHover();

    virtual HBITMAP Picture(int item) = 0;
    virtual int32_t Flag(int item, int flag) = 0;
    virtual void Clicked(int item) = 0;
    virtual void Pointed(int item) = 0;
    // The right button was released over the cell.
    virtual void ContextMenu(UINT cellId, POINT at) = 0;
    virtual void OnSize(int cx, int cy) = 0;
    // A fitted, centred magnified frame in the picker's area.
    void PlacePickerAndMagnified(const RECT& area);

    CPelloryDoc* m_pDoc = nullptr;  // not owned
    std::unique_ptr<CPickCtrl> m_pPicker;
    CMenu m_menu;
    CComboBoxEx m_colourList;
    CImageList m_colourImages;
    SIZE m_szCell{0, 0}, m_szMagnified{0, 0};
    RECT m_rcMagnified{0, 0, 0, 0}, m_rcMagnifiedTemplate{0, 0, 0, 0};
    int m_bMagnified = 0;
    int m_nMagnifiedFrame = 0;
    UINT m_nHoverId = 0;
    bool m_bTimer = false;
    bool m_bReady = false;
    double m_dUnitFactor = 1.0;
    std::string m_strUnit = "mm";
};

// The browse view's page: the current search result, a favourite mark per
// cell that a click toggles.
class CDispThumbsPropPage : public CThumbsPageBase {
public:
    CDispThumbsPropPage();
    ~CDispThumbsPropPage() override;

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;

    // A new result (toFirstPage 1) or the same one again (0, the page kept).
    void RefreshThumbnails(int toFirstPage);
    // The design at the result's position: 1, or 0 when there is none.
    int GetDesignItem(int index, CDesignItem& item);
    int SelectedIndex() const { return m_nSelected; }

protected:
    HBITMAP Picture(int item) override;
    int32_t Flag(int item, int flag) override;
    void Clicked(int item) override;
    void Pointed(int item) override;
    void ContextMenu(UINT cellId, POINT at) override;
    void OnSize(int cx, int cy) override;

private:
    int m_nSelected = -1;
};

// The favourites view's page: the favourites, names in the store's order,
// without marks; reloads only when the store changed.
class CDispThumbsSBPropPage : public CThumbsPageBase {
public:
    CDispThumbsSBPropPage();
    ~CDispThumbsSBPropPage() override;

    // The store's change flag this page reads.
    static constexpr int kChangeFlag = 3;

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;

    void RefreshFromStore();
    void Activate(BOOL isActive);
    void PrintSelected();
    void DeleteSelected();
    const std::vector<std::string>& Names() const { return m_names; }
    int RememberedIndex() const { return m_nRemembered; }

protected:
    HBITMAP Picture(int item) override;
    int32_t Flag(int item, int flag) override;
    void Clicked(int item) override;
    void Pointed(int item) override;
    void ContextMenu(UINT cellId, POINT at) override;
    void OnSize(int cx, int cy) override;

private:
    // The stored copy of the favourite at the position: FALSE when gone.
    BOOL LookupIndex(int index, CDesignItem& item) const;
    void LoadNames();

    std::vector<std::string> m_names;
    int m_nRemembered = -1;
};
