/*
 * Shows a pop-up grid of colour cells, with an optional text entry above it and another below, and
 * reports the user's choice to a parent window by messages. Mouse moves and arrow keys go through
 * track, which moves the selection and announces a preview colour. A button release or Enter goes
 * through choose, which ends in finish, directly or after the colour dialog. The window holds the
 * mouse capture while it is open, and finish destroys the window and the object with it, so
 * nothing may use a member afterwards.
 */
#include "mfc/CColourPopup.h"
#include "mfc/CColorDialog.h"
#include "win32/windows.h"
#include <algorithm>

namespace {
struct NamedColour {
    COLORREF colour;
    const char* name;
};
// Red sits in the lowest byte, as COLORREF wants: rgb(165, 42, 0) is 165 + 42 * 256 = 0x002AA5.
constexpr COLORREF rgb(int r, int g, int b) {
    return static_cast<COLORREF>(r) | static_cast<COLORREF>(g) << 8 | static_cast<COLORREF>(b) << 16;
}
// The pop-up's colours in the order of their cells.
constexpr NamedColour kColours[CColourPopup::kColourCount] = {
    {rgb(0, 0, 0), "Black"},
    {rgb(165, 42, 0), "Brown"},
    {rgb(0, 64, 64), "Dark Olive Green"},
    {rgb(0, 85, 0), "Dark Green"},
    {rgb(0, 0, 94), "Dark Teal"},
    {rgb(0, 0, 139), "Dark blue"},
    {rgb(75, 0, 130), "Indigo"},
    {rgb(40, 40, 40), "Dark grey"},
    {rgb(139, 0, 0), "Dark red"},
    {rgb(255, 104, 32), "Orange"},
    {rgb(139, 139, 0), "Dark yellow"},
    {rgb(0, 147, 0), "Green"},
    {rgb(56, 142, 142), "Teal"},
    {rgb(0, 0, 255), "Blue"},
    {rgb(123, 123, 192), "Blue-grey"},
    {rgb(102, 102, 102), "Grey - 40"},
    {rgb(255, 0, 0), "Red"},
    {rgb(255, 173, 91), "Light orange"},
    {rgb(50, 205, 50), "Lime"},
    {rgb(60, 179, 113), "Sea green"},
    {rgb(127, 255, 212), "Aqua"},
    {rgb(125, 158, 192), "Light blue"},
    {rgb(128, 0, 128), "Violet"},
    {rgb(127, 127, 127), "Grey - 50"},
    {rgb(255, 192, 203), "Pink"},
    {rgb(255, 215, 0), "Gold"},
    {rgb(255, 255, 0), "Yellow"},
    {rgb(0, 255, 0), "Bright green"},
    {rgb(64, 224, 208), "Turquoise"},
    {rgb(192, 255, 255), "Skyblue"},
    {rgb(72, 0, 72), "Plum"},
    {rgb(192, 192, 192), "Light grey"},
    {rgb(255, 228, 225), "Rose"},
    {rgb(210, 180, 140), "Tan"},
    {rgb(255, 255, 224), "Light yellow"},
    {rgb(152, 251, 152), "Pale green "},
    {rgb(175, 238, 238), "Pale turquoise"},
    {rgb(104, 131, 139), "Pale blue"},
    {rgb(230, 230, 250), "Lavender"},
    {rgb(255, 255, 255), "White"},
};
// The top byte is set, which no table colour has, so this cannot be mistaken for a cell's colour.
constexpr COLORREF kNoColour = 0xFFFFFFFF;
constexpr int kColumns = 8, kCell = 18, kColourPopupMargin = 4, kTextRow = 22;
// Rounds up so that a part-filled last row still gets its height: 40 colours give (40 + 7) / 8 = 5
// rows, 41 would give 6.
constexpr int kRows = (CColourPopup::kColourCount + kColumns - 1) / kColumns;

void registerClass() {
    if (GetClassInfo(nullptr, CColourPopup::kClassName, nullptr)) return;
    WNDCLASS wc{};
    wc.lpfnWndProc = &AfxWndProc;
    wc.lpszClassName = CColourPopup::kClassName;
    // Win32 takes a system colour index plus one in place of a brush; the one keeps index 0 apart
    // from a null brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_BTNFACE + 1));
    RegisterClass(&wc);
}

// The right and bottom edges are outside, so neighbouring cells never share a point and an empty
// rectangle holds none.
bool inside(const RECT& r, CPoint p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }
}  // namespace

BEGIN_MESSAGE_MAP(CColourPopup, CWnd)
ON_WM_PAINT()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_MESSAGE(WM_KEYDOWN, OnKeyDown)
END_MESSAGE_MAP()

CColourPopup::CColourPopup(CPoint at, COLORREF colour, CWnd* parent, LPCTSTR defaultText, LPCTSTR customText)
    : parent_(parent),
      initial_(colour),
      defaultText_(defaultText ? defaultText : ""),
      customText_(customText ? customText : "") {
    registerClass();
    int w = kColumns * kCell + 2 * kColourPopupMargin;
    // With neither text the height is 4 + 5 * 18 + 4 = 98 for five rows; each text adds 22 + 4.
    int h = top() + kRows * kCell + kColourPopupMargin + (customText_.IsEmpty() ? 0 : kTextRow + kColourPopupMargin);
    // Kept on the screen: moved left or up where it would leave it.
    int x = std::max(0, std::min<int>(at.x, GetSystemMetrics(SM_CXSCREEN) - w));
    // The limit to 0 comes last, so on a screen smaller than the pop-up the top left corner stays
    // visible.
    int y = std::max(0, std::min<int>(at.y, GetSystemMetrics(SM_CYSCREEN) - h));
    HWND owner = parent ? parent->GetSafeHwnd() : nullptr;
    if (!CreateEx(0, kClassName, "", WS_POPUP | WS_VISIBLE | WS_BORDER, x, y, w, h, owner, nullptr)) return;
    for (int i = 0; i < kColourCount; ++i)
        if (kColours[i].colour == colour) current_ = i;
    // A colour that is also in the grid selects its cell; the default entry is taken only when no
    // cell matched and the entry is shown.
    if (current_ == kNone && colour == kDefaultColour && !defaultText_.IsEmpty()) current_ = kDefaultEntry;
    // A press anywhere comes here, so one outside the pop-up cancels it.
    SetCapture(m_hWnd);
}

COLORREF CColourPopup::colourAt(int index) {
    return index >= 0 && index < kColourCount ? kColours[index].colour : kNoColour;
}

const char* CColourPopup::colourNameAt(int index) {
    return index >= 0 && index < kColourCount ? kColours[index].name : "";
}

// The y of the first row of cells: 4 without the default entry, 4 + 22 + 4 = 30 with it. The
// cells, the custom entry and the window height all build on it, so they shift together.
int CColourPopup::top() const {
    return kColourPopupMargin + (defaultText_.IsEmpty() ? 0 : kTextRow + kColourPopupMargin);
}

RECT CColourPopup::cellRect(int index) const {
    if (index < 0 || index >= kColourCount) return RECT{0, 0, 0, 0};
    // Cells run left to right, then down: index 10 is column 2 of row 1, so x is 4 + 2 * 18 = 40
    // and y is top() + 18.
    int x = kColourPopupMargin + (index % kColumns) * kCell, y = top() + (index / kColumns) * kCell;
    return RECT{x, y, x + kCell, y + kCell};
}

RECT CColourPopup::defaultRect() const {
    // An entry without text gets an empty rectangle, which hitTest can never hit.
    if (defaultText_.IsEmpty()) return RECT{0, 0, 0, 0};
    return RECT{kColourPopupMargin, kColourPopupMargin, kColourPopupMargin + kColumns * kCell,
                kColourPopupMargin + kTextRow};
}

RECT CColourPopup::customRect() const {
    if (customText_.IsEmpty()) return RECT{0, 0, 0, 0};
    int y = top() + kRows * kCell + kColourPopupMargin;
    return RECT{kColourPopupMargin, y, kColourPopupMargin + kColumns * kCell, y + kTextRow};
}

// Answers a cell index from 0 up, or one of the special entries; the margins and points outside
// the window give kNone.
int CColourPopup::hitTest(CPoint p) const {
    for (int i = 0; i < kColourCount; ++i)
        if (inside(cellRect(i), p)) return i;
    if (inside(defaultRect(), p)) return kDefaultEntry;
    if (inside(customRect(), p)) return kCustomEntry;
    return kNone;
}

void CColourPopup::OnPaint() {
    CPaintDC dc(this);
    auto textEntry = [&](RECT r, const CString& text, bool current) {
        if (current) DrawEdge(dc.m_hDC, &r, EDGE_SUNKEN, BF_RECT);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
        dc.DrawText(text, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    };
    if (!defaultText_.IsEmpty()) textEntry(defaultRect(), defaultText_, current_ == kDefaultEntry);
    for (int i = 0; i < kColourCount; ++i) {
        RECT r = cellRect(i);
        if (i == current_) DrawEdge(dc.m_hDC, &r, EDGE_SUNKEN, BF_RECT);
        // The inset of 3 leaves a 12 by 12 swatch in the 18 by 18 cell and keeps it clear of the
        // sunken edge.
        RECT swatch{r.left + 3, r.top + 3, r.right - 3, r.bottom - 3};
        dc.FillSolidRect(&swatch, kColours[i].colour);
        HBRUSH frame = CreateSolidBrush(GetSysColor(COLOR_BTNSHADOW));
        FrameRect(dc.m_hDC, &swatch, frame);
        DeleteObject(frame);
    }
    if (!customText_.IsEmpty()) textEntry(customRect(), customText_, current_ == kCustomEntry);
}

// Staying on one entry sends nothing, so the parent hears once per change and not per mouse move.
// Over a margin or outside, the last selection stays.
void CColourPopup::track(int entry) {
    if (entry == current_ || entry == kNone) return;
    current_ = entry;
    Invalidate(FALSE);
    // The custom entry has no colour until its dialog has run, and it must not reach the table
    // lookup below.
    if (entry == kCustomEntry) return;
    COLORREF colour = entry == kDefaultEntry ? kDefaultColour : kColours[entry].colour;
    if (parent_ && parent_->GetSafeHwnd()) parent_->SendMessage(kSelChange, colour, 0);
}

void CColourPopup::OnMouseMove(UINT, CPoint p) { track(hitTest(p)); }

// Cells are told apart by being 0 or more. No entry, as for a release outside or in a margin,
// cancels and hands back the initial colour, so a parent that followed the previews can restore
// it.
void CColourPopup::choose(int entry) {
    if (entry >= 0)
        finish(kSelEndOk, kColours[entry].colour);
    else if (entry == kDefaultEntry)
        finish(kSelEndOk, kDefaultColour);
    else if (entry == kCustomEntry)
        chooseCustom();
    else
        finish(kSelEndCancel, initial_);
}

void CColourPopup::OnLButtonUp(UINT, CPoint p) { choose(hitTest(p)); }

LRESULT CColourPopup::OnKeyDown(WPARAM key, LPARAM) {
    // With a text entry or nothing selected, the arrow keys start from cell 0, so Right then goes
    // to cell 1 and Down to cell 8.
    int at = current_ >= 0 ? current_ : 0;
    switch (key) {
    case VK_ESCAPE: finish(kSelEndCancel, initial_); return 0;
    case VK_RETURN: choose(current_); return 0;
    // Left and Right run on across row ends, from 8 to 7, and stop at the first and last cell.
    case VK_LEFT: track(std::max(0, at - 1)); return 0;
    case VK_RIGHT: track(std::min(kColourCount - 1, at + 1)); return 0;
    case VK_UP: track(at >= kColumns ? at - kColumns : at); return 0;
    // A step past the last row keeps the cell: with 40 colours 30 goes to 38, while 35 would need
    // 43 and stays.
    case VK_DOWN: track(at + kColumns < kColourCount ? at + kColumns : at); return 0;
    }
    return 0;
}

void CColourPopup::chooseCustom() {
    // The colour dialog runs without the pop-up holding the pointer.
    ReleaseCapture();
    // The dialog starts from the initial colour, not from the cell last tracked; cancelling it
    // closes the pop-up too.
    CColorDialog dialog(initial_, 0, parent_);
    if (dialog.DoModal() == IDOK)
        finish(kSelEndOk, dialog.GetColor());
    else
        finish(kSelEndCancel, initial_);
}

void CColourPopup::finish(UINT message, COLORREF colour) {
    if (ending_) return;
    // Set before the window is destroyed, so a call that comes back in meanwhile does not end the
    // pop-up twice.
    ending_ = true;
    if (GetCapture() == m_hWnd) ReleaseCapture();
    // Copied to a local because the object is gone by the time the parent is told.
    CWnd* parent = parent_;
    HWND self = m_hWnd;
    // The window goes first, so the parent's answer finds the pop-up closed.
    ::DestroyWindow(self);  // deletes this
    if (parent && parent->GetSafeHwnd()) parent->SendMessage(message, colour, 0);
}
