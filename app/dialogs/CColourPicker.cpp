/*
 * Draws and runs the colour button and passes what the pop-up reports on to the parent. A click
 * reaches showColourPopup, which marks the button active and creates the pop-up; the pop-up then
 * answers with selection messages whose handlers store the colour, repaint and send the parent the
 * matching message. colour_ is set before the parent is told, since tellParent sends whatever it
 * holds. fitToArrow must have run before painting, because DrawItem takes the arrow's place and
 * width from arrow_.
 */
#include "dialogs/CColourPicker.h"
#include "kestrow/PStringResManager.h"
#include "mfc/CColourPopup.h"
#include "win32/windows.h"
#include <algorithm>

namespace {
constexpr int kMoreColoursText = 2661;
}  // namespace

IMPLEMENT_DYNCREATE(CColourPicker, CButton)

BEGIN_MESSAGE_MAP(CColourPicker, CButton)
ON_CONTROL_REFLECT(BN_CLICKED, showColourPopup)
ON_MESSAGE(CColourPicker::kSelChange, onSelChange)
ON_MESSAGE(CColourPicker::kSelEndOk, onSelEndOk)
ON_MESSAGE(CColourPicker::kSelEndCancel, onSelEndCancel)
END_MESSAGE_MAP()

CColourPicker::CColourPicker()
    : colour_(GetSysColor(COLOR_BTNFACE)), customText_(getStringResManager()->get(kMoreColoursText).c_str()) {}

void CColourPicker::setColour(COLORREF colour) {
    colour_ = colour;
    if (m_hWnd && IsWindow(m_hWnd)) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CColourPicker::setCustomText(LPCTSTR text) { customText_ = text ? text : ""; }

// The type held in BS_TYPEMASK is a number, not a set of flags, so the old one is cleared before
// BS_OWNERDRAW goes in.
void CColourPicker::PreSubclassWindow() {
    ::SetWindowLong(m_hWnd, GWL_STYLE, static_cast<LONG>((GetStyle() & ~BS_TYPEMASK) | BS_OWNERDRAW));
    fitToArrow();
}

void CColourPicker::fitToArrow() {
    if (!m_hWnd) return;
    // With edges of 2 and thumbs of 17, side is 17, the least width 2*2 + 2*17 = 38 and the height
    // 17 + 2*2 = 21; a wider button keeps its width.
    int mx = GetSystemMetrics(SM_CXEDGE), my = GetSystemMetrics(SM_CYEDGE);
    int side =
        std::max(std::max(GetSystemMetrics(SM_CXHTHUMB), 5 * mx), std::max(GetSystemMetrics(SM_CYVTHUMB), 5 * my));
    RECT r;
    GetWindowRect(&r);
    // MoveWindow wants a child's place in its parent's client coordinates, while GetWindowRect
    // gives screen ones.
    if (CWnd* parent = GetParent()) parent->ScreenToClient(&r);
    int width = std::max<int>(r.right - r.left, 2 * mx + 2 * side);
    int height = side + 2 * my;
    MoveWindow(r.left, r.top, width, height, FALSE);
    RECT c;
    GetClientRect(&c);
    arrow_ = RECT{c.right - side - mx, c.top + my, c.right - mx, c.bottom - my};
}

void CColourPicker::DrawItem(DRAWITEMSTRUCT* di) {
    if (!di) return;
    HDC dc = di->hDC;
    UINT state = di->itemState;
    // Keeps the arrow pushed in while the pop-up is open, even after the mouse button is up.
    if (active_) state |= ODS_SELECTED;
    RECT arrow = arrow_;
    UINT arrowState = DFCS_SCROLLDOWN;
    if (state & ODS_SELECTED) arrowState |= DFCS_PUSHED;
    if (state & ODS_DISABLED) arrowState |= DFCS_INACTIVE;
    DrawFrameControl(dc, &arrow, DFC_SCROLL, arrowState);
    RECT r = di->rcItem;
    DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT);
    int mx = GetSystemMetrics(SM_CXEDGE), my = GetSystemMetrics(SM_CYEDGE);
    r = RECT{r.left + mx, r.top + my, r.right - mx - (arrow_.right - arrow_.left), r.bottom - my};
    HBRUSH fill = CreateSolidBrush(colour_ == kDefaultColour ? GetSysColor(COLOR_BTNFACE) : colour_);
    FillRect(dc, &r, fill);
    DeleteObject(fill);
    CString text;
    GetWindowText(text);
    if (!text.IsEmpty()) {
        SetBkMode(dc, TRANSPARENT);
        UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
        // Disabled text is drawn twice, a light copy one pixel down and right and then the shadow
        // colour over it, for an engraved look.
        if (state & ODS_DISABLED) {
            RECT shifted{r.left + 1, r.top + 1, r.right + 1, r.bottom + 1};
            SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
            ::DrawText(dc, text, text.GetLength(), &shifted, format);
            SetTextColor(dc, GetSysColor(COLOR_BTNSHADOW));
        } else {
            SetTextColor(dc, RGB(0, 0, 0));
        }
        ::DrawText(dc, text, text.GetLength(), &r, format);
    }
    if (state & ODS_FOCUS) {
        RECT focus{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
        DrawFocusRect(dc, &focus);
    }
}

void CColourPicker::showColourPopup() {
    active_ = true;
    RECT r;
    GetWindowRect(&r);
    new CColourPopup(CPoint(r.left, r.bottom), colour_, this, "", customText_);  // frees itself when closed
    tellParent(kDropDown);
}

void CColourPicker::tellParent(UINT message) {
    if (CWnd* parent = GetParent()) parent->SendMessage(message, colour_, static_cast<LPARAM>(GetDlgCtrlID()));
}

void CColourPicker::closed(UINT message, COLORREF colour) {
    // Cleared before setColour, whose immediate repaint then draws the arrow released.
    active_ = false;
    setColour(colour);
    tellParent(kCloseUp);
    tellParent(message);
}

LRESULT CColourPicker::onSelChange(WPARAM colour, LPARAM) {
    setColour(static_cast<COLORREF>(colour));
    tellParent(kSelChange);
    return 0;
}

LRESULT CColourPicker::onSelEndOk(WPARAM colour, LPARAM) {
    closed(kSelEndOk, static_cast<COLORREF>(colour));
    return 0;
}

LRESULT CColourPicker::onSelEndCancel(WPARAM colour, LPARAM) {
    closed(kSelEndCancel, static_cast<COLORREF>(colour));
    return 0;
}
