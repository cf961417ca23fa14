// The thumbnail picker: a long list of pictures shown a page at a time as a
// grid of owner-drawn cells inside an owner window, with a vertical scroll
// bar that turns the pages. It has no window of its own: its cells and its
// bar are children of the owner, which forwards their notifications to it.
// What it shows comes from the owner's callbacks.
#pragma once
#include "mfc/CControls.h"
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One cell: a picture fitted into it, a selection frame and two flag squares.
class BmButton : public CButton {
public:
    BmButton() = default;
    ~BmButton() override;

    // Takes the bitmap (deleting the one held); null empties the cell.
    void SetBitmap(HBITMAP bitmap);
    HBITMAP Bitmap() const { return m_hBitmap; }
    void DrawItem(DRAWITEMSTRUCT* di) override;
    // The side of a flag's square (0 green, 1 red) in a cell of that size.
    static int FlagSide(int cellWidth, int cellHeight, int flag);

    int32_t m_bSelected = 0;
    std::array<int32_t, 2> m_flags{0, 0};

    // The owner hears of the pointer moving over a cell and of the right
    // button released over one (the button and its id).
    static constexpr UINT kPointerMoved = WM_USER + 1;
    static constexpr UINT kRightButtonUp = WM_USER + 2;

protected:
    LRESULT OnPointerMoved(WPARAM wp, LPARAM lp);
    LRESULT OnRightButtonUp(WPARAM wp, LPARAM lp);
    DECLARE_MESSAGE_MAP()

private:
    HBITMAP m_hBitmap = nullptr;  // owned
};

// The picker's settings, as the owners give them.
struct PickCtrlSettings {
    void* userData = nullptr;  // handed back to every callback
    int32_t layoutMode = 1;    // 1: the area divided evenly into rows and columns
    int32_t rows = 4;
    int32_t columns = 5;
    int32_t cellWidth = 100;   // rewritten by every layout
    int32_t cellHeight = 100;  // rewritten by every layout
    int32_t horizontalGap = 10;
    int32_t verticalGap = 10;
    int32_t markSelection = 0;  // the selected cell shows a frame; clicks may flip flag 0
    int32_t toggleOnClick = 0;  // with markSelection: a click flips flag 0 of its cell
};

class CPickCtrl {
public:
    using PictureCallback = HBITMAP (*)(int item, void* userData);  // the picker takes the bitmap
    using CaptionCallback = std::string (*)(int item, void* userData);
    using FlagCallback = int32_t (*)(int item, int flag, void* userData);
    using ItemCallback = void (*)(int item, void* userData);
    using CellSizeCallback = void (*)(int width, int height, void* userData);

    // In the owner (not owned); cell i gets id firstButtonId + i. Without a
    // rectangle the picker takes the owner's client area when made.
    CPickCtrl(CWnd* owner, UINT scrollBarId, UINT firstButtonId, const RECT* rect = nullptr,
              const PickCtrlSettings* settings = nullptr);
    virtual ~CPickCtrl();
    CPickCtrl(const CPickCtrl&) = delete;
    CPickCtrl& operator=(const CPickCtrl&) = delete;

    // Makes the cells and the scroll bar and shows page 0; 1.
    int Create();
    // After the owner changed the item count or the items: no selection,
    // the pages counted again; reset goes back to the first page.
    void Reload(int reset);
    // Shows the page's items (nothing for a page that is not there).
    void ShowPage(int page);
    // The owner's vertical-scroll notification for the picker's bar: pages
    // change when the scroll ends.
    void OnScroll(UINT code, int position);
    // Asks for every shown cell's flags again.
    void RefreshFlags();
    // The owner's command notification for a cell: its item is selected and
    // the clicked callback hears of it.
    void OnButtonClicked(UINT id);
    // The pointer rested on a cell: its item is selected.
    void OnButtonPointed(UINT id);
    // 5 shows the picker, 0 hides it.
    void Show(int mode);
    // A new rectangle for the picker; 1, or 0 when it has none to replace.
    int MoveTo(const RECT& rect);

    void SetItemCount(int count) { m_nItemCount = count; }
    int GetItemCount() const { return m_nItemCount; }
    int GetCurrentPage() const { return m_nCurrentPage; }
    int GetPageCount() const { return m_nPageCount; }
    int GetCellsPerPage() const { return m_nCellsPerPage; }
    int GetSelectedItem() const { return m_nSelectedItem; }
    void SetPictureCallback(PictureCallback f) { m_pfnPicture = f; }
    void SetCaptionCallback(CaptionCallback f) { m_pfnCaption = f; }
    void SetFlagCallback(FlagCallback f) { m_pfnFlag = f; }
    void SetClickedCallback(ItemCallback f) { m_pfnClicked = f; }
    void SetPointedCallback(ItemCallback f) { m_pfnPointed = f; }
    void SetCellSizeCallback(CellSizeCallback f) { m_pfnCellSize = f; }
    const PickCtrlSettings& Settings() const { return m_settings; }
    BmButton* Cell(int i) const {
        return i >= 0 && i < static_cast<int>(m_buttons.size()) ? m_buttons[static_cast<size_t>(i)].get() : nullptr;
    }
    HWND ScrollBar() const { return m_hScrollBar; }
    // Cell i's rectangle in the owner.
    RECT CellRect(int i) const;

private:
    void layout();
    void updateScrollBar();
    void fillFlags(BmButton& cell, int item);
    void redraw(BmButton& cell);

    int m_nCellsPerPage;
    UINT m_nFirstButtonId;
    UINT m_nScrollBarId;
    RECT m_cellArea{};
    std::unique_ptr<RECT> m_pRect;
    int m_bRectGiven = 0;
    HWND m_hScrollBar = nullptr;
    std::vector<std::unique_ptr<BmButton>> m_buttons;
    int m_nPageCount = 0;
    int m_nCurrentPage = 0;
    int m_nSelectedItem = -1;
    RECT m_firstCell{};
    int m_nPitchX = 0, m_nPitchY = 0;
    PickCtrlSettings m_settings;
    PictureCallback m_pfnPicture = nullptr;
    CaptionCallback m_pfnCaption = nullptr;
    FlagCallback m_pfnFlag = nullptr;
    ItemCallback m_pfnClicked = nullptr;
    CellSizeCallback m_pfnCellSize = nullptr;
    ItemCallback m_pfnPointed = nullptr;
    int m_nItemCount = 0;
    int m_bShown = 1;
    CWnd* m_pOwner;
};
