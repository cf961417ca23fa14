/*
 * Shows a long list of pictures as pages of owner-drawn buttons with a scroll bar whose positions
 * are page numbers. The picker stores no items: it knows their count and asks callbacks for each
 * picture and flag when ShowPage fills the cells. Create makes the windows, layout places them and
 * Reload must follow a change in the item count. Cells report pointer moves and right clicks to
 * the owner window, and OnButtonClicked and OnButtonPointed turn a cell's control ID back into an
 * item number.
 */
#include "pellory/PickCtrl.h"
#include "pellory/CDesignDBInterface.h"
#include "pellory/WaitCursor.h"
#include "win32/gdi.h"
#include "win32/scrollbar.h"
#include <algorithm>

// ---- cells ----
BEGIN_MESSAGE_MAP(BmButton, CButton)
ON_MESSAGE(WM_MOUSEMOVE, OnPointerMoved)
ON_MESSAGE(WM_RBUTTONUP, OnRightButtonUp)
END_MESSAGE_MAP()

BmButton::~BmButton() {
    if (m_hBitmap) ::DeleteObject(m_hBitmap);
}

// The cell owns its bitmap and deletes it when another replaces it or the cell ends. A handle
// given here must therefore not be shared with another cell or deleted elsewhere; giving the same
// one again is harmless.
void BmButton::SetBitmap(HBITMAP bitmap) {
    if (m_hBitmap && m_hBitmap != bitmap) ::DeleteObject(m_hBitmap);
    m_hBitmap = bitmap;
}

// Flag 1 is always the larger square, so it stays visible under flag 0. A cell of 120 by 90 gives
// 20 and 15 pixels; one of 40 by 30 gives 10, the minimum, and 5.
int BmButton::FlagSide(int cellWidth, int cellHeight, int flag) {
    const int longer = std::max(cellWidth, cellHeight);
    return flag == 1 ? std::max(longer / 6, 10) : std::max(longer / 8, 5);
}

// The owner gets the cell and its control ID, the value that OnButtonPointed takes. Default
// handling still follows, so the button goes on working as one.
LRESULT BmButton::OnPointerMoved(WPARAM wp, LPARAM lp) {
    if (HWND owner = ::GetParent(m_hWnd))
        ::SendMessage(owner, kPointerMoved, reinterpret_cast<WPARAM>(this), static_cast<LPARAM>(GetDlgCtrlID()));
    return DefWindowProc(WM_MOUSEMOVE, wp, lp);
}

LRESULT BmButton::OnRightButtonUp(WPARAM wp, LPARAM lp) {
    if (HWND owner = ::GetParent(m_hWnd))
        ::SendMessage(owner, kRightButtonUp, reinterpret_cast<WPARAM>(this), static_cast<LPARAM>(GetDlgCtrlID()));
    return DefWindowProc(WM_RBUTTONUP, wp, lp);
}

void BmButton::DrawItem(DRAWITEMSTRUCT* di) {
    // A cell without a picture draws nothing, neither selection frame nor flags.
    if (!di || !m_hBitmap) return;
    HDC dc = di->hDC;
    const RECT cell = di->rcItem;
    const int w = cell.right - cell.left, h = cell.bottom - cell.top;
    BITMAP bm{};
    if (!::GetObject(m_hBitmap, sizeof bm, &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0) return;
    // The picture fitted into the cell, keeping its proportions, centred.
    RECT fit = FitRectangle(bm.bmWidth, bm.bmHeight, w, h);
    HDC mem = ::CreateCompatibleDC(dc);
    // The previous object is put back before the DC is deleted, since a bitmap still selected into
    // a DC cannot be deleted later.
    HGDIOBJ old = ::SelectObject(mem, m_hBitmap);
    const int oldMode = ::SetStretchBltMode(dc, COLORONCOLOR);
    ::StretchBlt(dc, cell.left + fit.left, cell.top + fit.top, fit.right - fit.left, fit.bottom - fit.top, mem, 0, 0,
                 bm.bmWidth, bm.bmHeight, SRCCOPY);
    ::SetStretchBltMode(dc, oldMode);
    ::SelectObject(mem, old);
    ::DeleteDC(mem);
    // The pen is three pixels wide and centred on its line, so the inset of one keeps the whole
    // frame inside the cell. The null brush leaves the picture visible within it.
    if (m_bSelected) {
        HPEN blue = ::CreatePen(PS_SOLID, 3, RGB(0, 0, 255));
        HGDIOBJ oldPen = ::SelectObject(dc, blue);
        HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
        ::Rectangle(dc, cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1);
        ::SelectObject(dc, oldBrush);
        ::SelectObject(dc, oldPen);
        ::DeleteObject(blue);
    }
    // The red square under the smaller green one.
    auto square = [&](int flag, COLORREF colour) {
        const int side = FlagSide(w, h, flag);
        HBRUSH fill = ::CreateSolidBrush(colour);
        HGDIOBJ oldBrush = ::SelectObject(dc, fill);
        HGDIOBJ oldPen = ::SelectObject(dc, ::GetStockObject(BLACK_PEN));
        ::Rectangle(dc, cell.left, cell.top, cell.left + side, cell.top + side);
        ::SelectObject(dc, oldPen);
        ::SelectObject(dc, oldBrush);
        ::DeleteObject(fill);
    };
    if (m_flags[1]) square(1, RGB(255, 0, 0));
    if (m_flags[0]) square(0, RGB(0, 255, 0));
}

// ---- the picker ----
CPickCtrl::CPickCtrl(CWnd* owner, UINT scrollBarId, UINT firstButtonId, const RECT* rect,
                     const PickCtrlSettings* settings)
    : m_nFirstButtonId(firstButtonId), m_nScrollBarId(scrollBarId), m_pOwner(owner) {
    if (settings) m_settings = *settings;
    // With at least one row and one column, the divisions in layout, CellRect and Reload cannot
    // meet a zero.
    m_settings.rows = std::max(1, m_settings.rows);
    m_settings.columns = std::max(1, m_settings.columns);
    m_nCellsPerPage = m_settings.rows * m_settings.columns;
    if (rect) {
        m_pRect = std::make_unique<RECT>(*rect);
        m_bRectGiven = 1;
    }
}

CPickCtrl::~CPickCtrl() {
    m_buttons.clear();
    // The owner window may have destroyed its children already, so the handle is tested first.
    if (m_hScrollBar && ::IsWindow(m_hScrollBar)) ::DestroyWindow(m_hScrollBar);
}

// Returns 0 if the owner has no window yet. It is to be called once, as a second call would add
// another set of cells. The cells take consecutive IDs from m_nFirstButtonId, so the owner must
// keep m_nCellsPerPage of them free.
int CPickCtrl::Create() {
    if (!m_pOwner || !m_pOwner->m_hWnd) return 0;
    for (int i = 0; i < m_nCellsPerPage; ++i) {
        auto cell = std::make_unique<BmButton>();
        cell->Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, RECT{0, 0, 1, 1}, m_pOwner, m_nFirstButtonId + i);
        m_buttons.push_back(std::move(cell));
    }
    if (!m_pRect) {
        m_pRect = std::make_unique<RECT>();
        m_pOwner->GetClientRect(m_pRect.get());
    }
    const RECT& r = *m_pRect;
    // Created hidden: updateScrollBar shows it once there is more than one page. It is 20 pixels
    // wide and layout keeps 30 free, which leaves a gap of 10.
    m_hScrollBar = ::CreateWindowEx(0, "SCROLLBAR", "", WS_CHILD | SBS_VERT, r.right - 20, r.top, 20, r.bottom - r.top,
                                    m_pOwner->m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(m_nScrollBarId)),
                                    nullptr, nullptr);
    layout();
    Reload(0);
    return 1;
}

void CPickCtrl::layout() {
    if (!m_pRect) return;
    m_cellArea = *m_pRect;
    m_cellArea.right -= 30;
    const PickCtrlSettings& s = m_settings;
    if (m_settings.layoutMode == 1) {
        const int areaW = m_cellArea.right - m_cellArea.left, areaH = m_cellArea.bottom - m_cellArea.top;
        // Adding one gap to the width makes the last column need none after it. For 300 pixels, 3
        // columns and a gap of 10 the pitch is 310 / 3 = 103 and the cell 93 wide, so the last
        // cell ends at 299.
        m_nPitchX = (areaW + s.horizontalGap) / s.columns;
        m_nPitchY = (areaH + s.verticalGap) / s.rows;
        m_settings.cellWidth = m_nPitchX - s.horizontalGap;
        m_settings.cellHeight = m_nPitchY - s.verticalGap;
        if (m_pfnCellSize) m_pfnCellSize(m_settings.cellWidth, m_settings.cellHeight, s.userData);
    }
    m_firstCell = RECT{m_cellArea.left, m_cellArea.top, m_cellArea.left + m_settings.cellWidth,
                       m_cellArea.top + m_settings.cellHeight};
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        const RECT c = CellRect(static_cast<int>(i));
        if (m_buttons[i]->m_hWnd) m_buttons[i]->MoveWindow(c.left, c.top, c.right - c.left, c.bottom - c.top, TRUE);
    }
}

RECT CPickCtrl::CellRect(int i) const {
    // Cells run along each row first: with 3 columns, cell 4 is in column 1 of row 1, both counted
    // from 0.
    const int column = i % m_settings.columns, row = i / m_settings.columns;
    return RECT{m_firstCell.left + column * m_nPitchX, m_firstCell.top + row * m_nPitchY,
                m_firstCell.right + column * m_nPitchX, m_firstCell.bottom + row * m_nPitchY};
}

void CPickCtrl::updateScrollBar() {
    if (m_hScrollBar) ::ShowWindow(m_hScrollBar, m_nPageCount > 1 ? SW_SHOWNA : SW_HIDE);
}

void CPickCtrl::redraw(BmButton& cell) {
    if (cell.m_hWnd) cell.Invalidate(FALSE);
}

// Flags are asked for anew each time; without a callback both are 0.
void CPickCtrl::fillFlags(BmButton& cell, int item) {
    for (int f = 0; f < 2; ++f)
        cell.m_flags[static_cast<size_t>(f)] = m_pfnFlag ? m_pfnFlag(item, f, m_settings.userData) : 0;
}

// Call after the item count or the items change. The selection is always dropped; the page is kept
// if it still exists, unless reset is set, which leads back to the first one.
void CPickCtrl::Reload(int reset) {
    for (auto& cell : m_buttons) {
        cell->m_bSelected = 0;
        cell->m_flags = {0, 0};
    }
    m_nSelectedItem = -1;
    if (m_nItemCount <= 0) {
        for (auto& cell : m_buttons)
            if (cell->m_hWnd) cell->ShowWindow(SW_HIDE);
        m_nPageCount = 0;
    } else {
        // Rounded up, so a partly filled page counts: 25 items at 12 per page make 3 pages.
        m_nPageCount = (m_nItemCount + m_nCellsPerPage - 1) / m_nCellsPerPage;
    }
    if (m_bShown) updateScrollBar();
    if (reset) m_nCurrentPage = -1;
    // A page past the new end shows nothing: the last page stands instead.
    if (m_nPageCount > 0 && m_nCurrentPage >= m_nPageCount) m_nCurrentPage = m_nPageCount - 1;
    ShowPage(std::max(m_nCurrentPage, 0));
    if (m_hScrollBar) {
        SCROLLINFO si{sizeof(SCROLLINFO),
                      SIF_RANGE | SIF_POS,
                      0,
                      std::max(0, m_nPageCount - 1),
                      0,
                      m_nPageCount > 0 ? std::max(m_nCurrentPage, 0) : 0,
                      0};
        ::SetScrollInfo(m_hScrollBar, SB_CTL, &si, TRUE);
    }
}

// A page outside the range is ignored and the old one stays, which also covers an empty list. With
// 25 items at 12 per page, page 2 starts at item 24, so one cell is filled and the other eleven
// are hidden.
void CPickCtrl::ShowPage(int page) {
    if (page < 0 || page >= m_nPageCount) return;
    WaitCursor wait;
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        BmButton& cell = *m_buttons[i];
        cell.m_bSelected = 0;
        cell.m_flags = {0, 0};
        const int item = page * m_nCellsPerPage + static_cast<int>(i);
        if (item < m_nItemCount) {
            // The callback's bitmap passes into the cell's ownership, and the cell's previous
            // picture is freed.
            cell.SetBitmap(m_pfnPicture ? m_pfnPicture(item, m_settings.userData) : nullptr);
            if (m_settings.markSelection && item == m_nSelectedItem) cell.m_bSelected = 1;
            fillFlags(cell, item);
            // Cells are made visible only while the picker is shown; Show calls ShowPage again to
            // bring them up.
            if (m_bShown && cell.m_hWnd && !cell.IsWindowVisible()) cell.ShowWindow(SW_SHOWNA);
            redraw(cell);
        } else if (cell.m_hWnd) {
            cell.ShowWindow(SW_HIDE);
        }
    }
    m_nCurrentPage = page;
}

// Scrolling moves just the page number and the thumb. The pictures are fetched at SB_ENDSCROLL, so
// dragging across many pages loads only the one where it ends.
void CPickCtrl::OnScroll(UINT code, int position) {
    if (m_nPageCount <= 0) return;
    switch (code) {
    case SB_LINEUP:
    case SB_PAGEUP:
        if (m_nCurrentPage > 0) --m_nCurrentPage;
        break;
    case SB_LINEDOWN:
    case SB_PAGEDOWN:
        if (m_nCurrentPage < m_nPageCount - 1) ++m_nCurrentPage;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: m_nCurrentPage = std::clamp(position, 0, m_nPageCount - 1); break;
    case SB_ENDSCROLL: ShowPage(m_nCurrentPage); return;
    default: break;
    }
    if (m_hScrollBar) {
        SCROLLINFO si{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, m_nCurrentPage, 0};
        ::SetScrollInfo(m_hScrollBar, SB_CTL, &si, TRUE);
    }
}

// Asks for the flags of the current page again and redraws, without fetching pictures.
void CPickCtrl::RefreshFlags() {
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        const int item = m_nCurrentPage * m_nCellsPerPage + static_cast<int>(i);
        if (item < m_nItemCount)
            fillFlags(*m_buttons[i], item);
        else
            m_buttons[i]->m_flags = {0, 0};
        redraw(*m_buttons[i]);
    }
}

void CPickCtrl::OnButtonClicked(UINT id) {
    const int cell = static_cast<int>(id) - static_cast<int>(m_nFirstButtonId);
    // IDs of other controls fall outside the range and are ignored.
    if (cell < 0 || cell >= m_nCellsPerPage) return;
    m_nSelectedItem = m_nCurrentPage * m_nCellsPerPage + cell;
    if (m_pfnClicked) m_pfnClicked(m_nSelectedItem, m_settings.userData);
    if (m_settings.markSelection && m_settings.toggleOnClick) {
        BmButton& b = *m_buttons[static_cast<size_t>(cell)];
        // This changes only the cell on screen, after the callback has run. The next ShowPage or
        // RefreshFlags takes the flag callback's answer instead, so the owner must record the
        // change for it to last.
        b.m_flags[0] = b.m_flags[0] ? 0 : 1;
        redraw(b);
    }
}

// Makes the pointed cell the selected one. The callback runs at each pointer message, even within
// the same cell, but only cells whose mark changes are redrawn, which avoids flicker.
void CPickCtrl::OnButtonPointed(UINT id) {
    const int cell = static_cast<int>(id) - static_cast<int>(m_nFirstButtonId);
    if (cell < 0 || cell >= m_nCellsPerPage) return;
    m_nSelectedItem = m_nCurrentPage * m_nCellsPerPage + cell;
    if (m_pfnPointed) m_pfnPointed(m_nSelectedItem, m_settings.userData);
    if (!m_settings.markSelection) return;
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        const int item = m_nCurrentPage * m_nCellsPerPage + static_cast<int>(i);
        const int32_t selected = item == m_nSelectedItem ? 1 : 0;
        if (m_buttons[i]->m_bSelected != selected) {
            m_buttons[i]->m_bSelected = selected;
            redraw(*m_buttons[i]);
        }
    }
}

void CPickCtrl::Show(int mode) {
    if (mode == SW_SHOW && !m_bShown) {
        // Set before ShowPage, which makes cells visible only when this is 1.
        m_bShown = 1;
        updateScrollBar();
        ShowPage(m_nCurrentPage);
    } else if (mode == SW_HIDE && m_bShown) {
        for (auto& cell : m_buttons)
            if (cell->m_hWnd) cell->ShowWindow(SW_HIDE);
        if (m_hScrollBar) ::ShowWindow(m_hScrollBar, SW_HIDE);
        m_bShown = 0;
    }
}

// Returns 0 while there is no rectangle, that is, before Create when the constructor was given
// none.
int CPickCtrl::MoveTo(const RECT& rect) {
    if (!m_pRect) return 0;
    *m_pRect = rect;
    layout();
    if (m_hScrollBar) ::MoveWindow(m_hScrollBar, rect.right - 20, rect.top, 20, rect.bottom - rect.top, TRUE);
    return 1;
}
