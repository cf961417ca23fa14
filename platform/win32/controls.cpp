// The built-in controls: their state lives in their window (Window::control)
// and their procedures run on the window's thread, so every kit reading a
// control sees one state.
#include "win32/controls.h"
#include "core/platform.h"
#include "win32/animate.h"
#include "win32/clipboard.h"
#include "win32/controlstyles.h"
#include "win32/imagelist.h"
#include "win32/internal.h"
#include "win32/listbox.h"
#include "win32/listview.h"
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <strings.h>

namespace win32impl {
namespace {

template <class T>
T* data(HWND h) {
    auto w = find(h);
    if (!w) return nullptr;
    if (!w->control) w->control = std::make_unique<T>();
    return dynamic_cast<T*>(w->control.get());
}

DWORD controlsStyleOf(HWND h) { return static_cast<DWORD>(GetWindowLong(h, GWL_STYLE)); }

void notifyParent(HWND h, int code) {
    HWND parent = GetParent(h);
    if (!parent) return;
    SendMessage(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(h), code), reinterpret_cast<LPARAM>(h));
}

std::string controlsTextOf(HWND h) {
    auto w = find(h);
    return w ? w->text : std::string();
}

}  // namespace

HFONT fontOf(HWND h) {
    auto w = find(h);
    HFONT f = w ? w->font : nullptr;
    return f ? f : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// The height of a line of the control's font.
int lineHeight(HWND h) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, fontOf(h));
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return tm.tmHeight;
}

namespace {

// Messages every built-in control answers the same way; true when handled.
bool commonMessage(HWND h, UINT m, WPARAM wp, LPARAM, LRESULT& r) {
    switch (m) {
    case WM_SETFONT:
        if (auto w = find(h)) w->font = reinterpret_cast<HFONT>(wp);
        r = 0;
        return true;
    case WM_GETFONT: {
        auto w = find(h);
        r = reinterpret_cast<LRESULT>(w ? w->font : nullptr);
        return true;
    }
    case WM_ENABLE:
        // Disabled controls draw grey.
        InvalidateRect(h, nullptr, TRUE);
        return false;
    }
    return false;
}

// Whether a control draws the sunken border of a field: an edit, a list or
// a combo box's field. A read-only edit without a border is a label.
bool sunkenField(HWND h) {
    auto w = find(h);
    if (!w) return false;
    const bool edit = strcasecmp(w->className.c_str(), WC_EDIT) == 0;
    return !edit || !(w->style & ES_READONLY) || (w->style & WS_BORDER) || (w->exStyle & WS_EX_CLIENTEDGE);
}

// The two-pixel sunken border of a field; answers the inside.
RECT paintFieldBorder(HDC dc, RECT rc) {
    DrawEdge(dc, &rc, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    return rc;
}

void paintText(HDC dc, HWND h, RECT rc, const std::string& text, UINT format, COLORREF color) {
    HGDIOBJ old = SelectObject(dc, fontOf(h));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, color);
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &rc, format);
    SelectObject(dc, old);
}

void fill(HDC dc, const RECT& r, COLORREF c) {
    HBRUSH b = CreateSolidBrush(c);
    FillRect(dc, &r, b);
    DeleteObject(b);
}

std::string upperAscii(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// ---- buttons ----
struct ButtonData : ControlData {
    int check = BST_UNCHECKED;
    bool pushed = false;
    HANDLE image = nullptr;
};

DWORD buttonType(HWND h) { return controlsStyleOf(h) & BS_TYPEMASK; }

// The siblings of a radio button's group: from the last WS_GROUP at or
// before it to the next WS_GROUP.
std::vector<HWND> radioGroup(HWND h) {
    std::vector<HWND> all;
    HWND parent = GetParent(h);
    if (!parent) return {h};
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) all.push_back(c);
    auto me = std::find(all.begin(), all.end(), h);
    if (me == all.end()) return {h};
    auto first = me;
    while (first != all.begin() && !(controlsStyleOf(*first) & WS_GROUP)) --first;
    auto last = me + 1;
    while (last != all.end() && !(controlsStyleOf(*last) & WS_GROUP)) ++last;
    return std::vector<HWND>(first, last);
}

void buttonClicked(HWND h) {
    if (!IsWindowEnabled(h)) return;
    auto* d = data<ButtonData>(h);
    switch (buttonType(h)) {
    case BS_AUTOCHECKBOX: d->check = d->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED; break;
    case BS_AUTO3STATE: d->check = (d->check + 1) % 3; break;
    case BS_AUTORADIOBUTTON:
        for (HWND s : radioGroup(h)) {
            auto sw = find(s);
            if (s != h && sw && strcasecmp(sw->className.c_str(), WC_BUTTON) == 0 &&
                buttonType(s) == BS_AUTORADIOBUTTON && data<ButtonData>(s)->check != BST_UNCHECKED) {
                // The mark leaves the display with the state.
                data<ButtonData>(s)->check = BST_UNCHECKED;
                InvalidateRect(s, nullptr, TRUE);
            }
        }
        d->check = BST_CHECKED;
        break;
    }
    InvalidateRect(h, nullptr, TRUE);
    notifyParent(h, BN_CLICKED);
}

// Draws a run of one-pixel columns: the tick of a check box, 7 columns
// wide, each 3 pixels tall, going down 2 rows and then up 4.
void drawTick(HDC dc, int left, int top, COLORREF color) {
    static const int kRows[] = {2, 3, 4, 3, 2, 1, 0};
    for (int i = 0; i < 7; ++i) fill(dc, RECT{left + i, top + kRows[i], left + i + 1, top + kRows[i] + 3}, color);
}

// The 13-pixel square of a check box: a sunken edge around a white well
// (the face colour when disabled or mixed), ticked black when checked, grey
// in the third state.
void drawCheckMark(HDC dc, RECT box, int check, bool enabled) {
    const bool mixed = check == BST_INDETERMINATE;
    fill(dc, box, mixed || !enabled ? GetSysColor(COLOR_BTNFACE) : GetSysColor(COLOR_WINDOW));
    DrawEdge(dc, &box, EDGE_SUNKEN, BF_RECT);
    if (check == BST_UNCHECKED) return;
    drawTick(dc, box.left + 3, box.top + 3,
             mixed || !enabled ? GetSysColor(COLOR_BTNSHADOW) : GetSysColor(COLOR_WINDOWTEXT));
}

// The round well of a radio button in a 12-pixel square: a grey rim
// darkening towards the top left, a white inside (the face colour when
// disabled) and a dark dot when checked. The square's corners stay as
// they were.
void drawRadioMark(HDC dc, RECT box, bool checked, bool enabled) {
    auto disc = [&](int inset, COLORREF color) {
        HBRUSH b = CreateSolidBrush(color);
        HPEN p = CreatePen(PS_SOLID, 1, color);
        HGDIOBJ ob = SelectObject(dc, b), op = SelectObject(dc, p);
        Ellipse(dc, box.left + inset, box.top + inset, box.right - inset, box.bottom - inset);
        SelectObject(dc, ob);
        SelectObject(dc, op);
        DeleteObject(b);
        DeleteObject(p);
    };
    disc(0, GetSysColor(COLOR_BTNSHADOW));
    disc(1, GetSysColor(COLOR_3DDKSHADOW));
    disc(2, enabled ? GetSysColor(COLOR_WINDOW) : GetSysColor(COLOR_BTNFACE));
    if (checked) disc(4, enabled ? GetSysColor(COLOR_WINDOWTEXT) : GetSysColor(COLOR_BTNSHADOW));
}

// Where the text of a control with its "&" mark is drawn.
RECT labelPlace(HDC dc, HWND h, RECT rc, const std::string& text, UINT format) {
    HGDIOBJ old = SelectObject(dc, fontOf(h));
    RECT measured = rc;
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &measured, (format & ~DT_VCENTER) | DT_CALCRECT);
    SelectObject(dc, old);
    int w = measured.right - measured.left, hgt = measured.bottom - measured.top;
    int x = rc.left, y = rc.top;
    if (format & DT_CENTER) x = rc.left + (rc.right - rc.left - w) / 2;
    if (format & DT_RIGHT) x = rc.right - w;
    if ((format & DT_SINGLELINE) && (format & DT_VCENTER)) y = rc.top + (rc.bottom - rc.top - hgt) / 2;
    return RECT{x, y, std::min<LONG>(x + w, rc.right), std::min<LONG>(y + hgt, rc.bottom)};
}

// The text of a control with its "&" mark; returns where it was drawn.
RECT paintLabel(HDC dc, HWND h, RECT rc, const std::string& text, UINT format, COLORREF color) {
    const RECT at = labelPlace(dc, h, rc, text, format);
    paintText(dc, h, rc, text, format, color);
    return at;
}

void paintButton(HWND h, HDC dc) {
    auto* d = data<ButtonData>(h);
    RECT r;
    GetClientRect(h, &r);
    std::string text = controlsTextOf(h);
    const bool enabled = IsWindowEnabled(h);
    const bool focused = GetFocus() == h;
    COLORREF textColor = enabled ? GetSysColor(COLOR_BTNTEXT) : GetSysColor(COLOR_GRAYTEXT);
    switch (buttonType(h)) {
    case BS_OWNERDRAW: {
        // The parent draws the whole button.
        UINT state = 0;
        if (d->pushed) state |= ODS_SELECTED;
        if (!enabled) state |= ODS_DISABLED;
        if (focused) state |= ODS_FOCUS;
        DRAWITEMSTRUCT di{ODT_BUTTON, static_cast<UINT>(GetDlgCtrlID(h)), 0, ODA_DRAWENTIRE, state, h, dc, r, 0};
        if (HWND parent = GetParent(h))
            SendMessage(parent, WM_DRAWITEM, static_cast<WPARAM>(GetDlgCtrlID(h)), reinterpret_cast<LPARAM>(&di));
        return;
    }
    case BS_GROUPBOX: {
        // The etched frame runs through the middle of the caption's line;
        // the caption, on the face colour, breaks it.
        const int lh = lineHeight(h);
        RECT f{r.left, r.top + lh / 2, r.right, r.bottom};
        DrawEdge(dc, &f, EDGE_ETCHED, BF_RECT);
        if (text.empty()) return;
        RECT cap{r.left + 8, r.top, r.right - 8, r.top + lh};
        HGDIOBJ old = SelectObject(dc, fontOf(h));
        RECT m = cap;
        DrawText(dc, text.c_str(), static_cast<int>(text.size()), &m, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
        SelectObject(dc, old);
        fill(dc, RECT{cap.left - 2, cap.top, std::min<LONG>(m.right + 2, cap.right), cap.bottom},
             GetSysColor(COLOR_BTNFACE));
        paintText(dc, h, cap, text, DT_LEFT | DT_SINGLELINE | DT_END_ELLIPSIS, textColor);
        return;
    }
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: {
        const DWORD t = buttonType(h);
        const bool radio = t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON;
        const int size = radio ? 12 : 13;
        int top = (r.bottom - size) / 2;
        RECT box{r.left, top, r.left + size, top + size};
        // Each paint starts from the background (the parent's, when it
        // gives one) wherever the button draws: the mark, the label's
        // antialiased edges and the focus rectangle are drawn afresh, never
        // over what an earlier paint left. The rest of its rectangle stays
        // the parent's (a group box's frame may run under it).
        HBRUSH ground = nullptr;
        if (HWND parent = GetParent(h))
            ground = reinterpret_cast<HBRUSH>(
                SendMessage(parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(h)));
        const RECT label =
            labelPlace(dc, h, RECT{r.left + 17, r.top, r.right, r.bottom}, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        for (const RECT& part :
             {box, RECT{label.left - 1, label.top, std::min(label.right + 1, r.right), label.bottom}}) {
            if (ground)
                FillRect(dc, &part, ground);
            else
                fill(dc, part, GetSysColor(COLOR_BTNFACE));
        }
        if (radio)
            drawRadioMark(dc, box, d->check != BST_UNCHECKED, enabled);
        else
            drawCheckMark(dc, box, d->check, enabled);
        RECT area{r.left + 17, r.top, r.right, r.bottom};
        RECT at = paintLabel(dc, h, area, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE, textColor);
        if (focused && !text.empty()) {
            RECT focus{at.left - 1, at.top, at.right + 1, at.bottom};
            DrawFocusRect(dc, &focus);
        }
        return;
    }
    default: {
        // A push button: the face with a raised edge (sunken while pushed);
        // the default one, or the focused one, in a black frame; the focused
        // one with the dotted focus rectangle inside.
        fill(dc, r, GetSysColor(COLOR_BTNFACE));
        RECT edge = r;
        const bool framed = focused || buttonType(h) == BS_DEFPUSHBUTTON;
        if (framed) {
            FrameRect(dc, &edge, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            edge = RECT{edge.left + 1, edge.top + 1, edge.right - 1, edge.bottom - 1};
        }
        if (d->pushed) {
            HBRUSH shadow = CreateSolidBrush(GetSysColor(COLOR_BTNSHADOW));
            FrameRect(dc, &edge, shadow);
            DeleteObject(shadow);
        } else {
            DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT);
        }
        RECT inside{r.left + (d->pushed ? 1 : 0), r.top + (d->pushed ? 1 : 0), r.right + (d->pushed ? 1 : 0),
                    r.bottom + (d->pushed ? 1 : 0)};
        if (d->image) {
            BITMAP bm{};
            GetObject(static_cast<HGDIOBJ>(d->image), sizeof bm, &bm);
            HDC mem = CreateCompatibleDC(dc);
            HGDIOBJ old = SelectObject(mem, static_cast<HGDIOBJ>(d->image));
            BitBlt(dc, inside.left + (r.right - bm.bmWidth) / 2, inside.top + (r.bottom - bm.bmHeight) / 2, bm.bmWidth,
                   bm.bmHeight, mem, 0, 0, SRCCOPY);
            SelectObject(mem, old);
            DeleteDC(mem);
        } else {
            if (!enabled) {
                // Grey text embossed with a white shadow.
                RECT lit{inside.left + 1, inside.top + 1, inside.right + 1, inside.bottom + 1};
                paintText(dc, h, lit, text, DT_CENTER | DT_VCENTER | DT_SINGLELINE, GetSysColor(COLOR_BTNHIGHLIGHT));
            }
            paintText(dc, h, inside, text, DT_CENTER | DT_VCENTER | DT_SINGLELINE,
                      enabled ? textColor : GetSysColor(COLOR_BTNSHADOW));
        }
        if (focused) {
            RECT focus{r.left + 4, r.top + 4, r.right - 4, r.bottom - 4};
            DrawFocusRect(dc, &focus);
        }
    }
    }
}

LRESULT controlsButtonProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    LRESULT r = 0;
    if (commonMessage(h, m, wp, lp, r)) return r;
    auto* d = data<ButtonData>(h);
    switch (m) {
    case BM_GETCHECK: return d->check;
    case BM_SETCHECK: {
        int v = static_cast<int>(wp);
        DWORD t = buttonType(h);
        // Check boxes of two states may still show the mixed state when told.
        bool box = t == BS_CHECKBOX || t == BS_AUTOCHECKBOX || t == BS_3STATE || t == BS_AUTO3STATE;
        if (v == BST_INDETERMINATE && !box) v = BST_CHECKED;
        if (d->check != v) {
            d->check = v;
            InvalidateRect(h, nullptr, TRUE);
        }
        return 0;
    }
    case BM_GETSTATE: return d->check | (d->pushed ? BST_PUSHED : 0) | (GetFocus() == h ? BST_FOCUS : 0);
    case BM_SETSTATE:
        d->pushed = wp != 0;
        InvalidateRect(h, nullptr, TRUE);
        return 0;
    case BM_SETSTYLE:
        SetWindowLong(h, GWL_STYLE, static_cast<LONG>((controlsStyleOf(h) & ~0xFFFFu) | (wp & 0xFFFF)));
        if (lp) InvalidateRect(h, nullptr, TRUE);
        return 0;
    case BM_CLICK: buttonClicked(h); return 0;
    case BM_GETIMAGE: return reinterpret_cast<LRESULT>(d->image);
    case BM_SETIMAGE: {
        HANDLE old = d->image;
        d->image = reinterpret_cast<HANDLE>(lp);
        InvalidateRect(h, nullptr, TRUE);
        return reinterpret_cast<LRESULT>(old);
    }
    case WM_GETDLGCODE: {
        DWORD t = buttonType(h);
        if (t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON) return DLGC_BUTTON | DLGC_RADIOBUTTON;
        if (t == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        if (t == BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        if (t == BS_GROUPBOX) return DLGC_STATIC;
        return DLGC_BUTTON;
    }
    case WM_LBUTTONDOWN:
        if (!IsWindowEnabled(h) || buttonType(h) == BS_GROUPBOX) return 0;
        d->pushed = true;
        SetCapture(h);
        SetFocus(h);
        InvalidateRect(h, nullptr, TRUE);
        return 0;
    case WM_LBUTTONUP: {
        if (!d->pushed) return 0;
        d->pushed = false;
        ReleaseCapture();
        InvalidateRect(h, nullptr, TRUE);
        RECT rc;
        GetClientRect(h, &rc);
        int x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
        if (x >= 0 && y >= 0 && x < rc.right && y < rc.bottom) buttonClicked(h);
        return 0;
    }
    case WM_KEYDOWN:
        if (wp == VK_SPACE) buttonClicked(h);
        return 0;
    // Focus changes are told only by buttons that ask for it (BS_NOTIFY).
    case WM_SETFOCUS:
        InvalidateRect(h, nullptr, TRUE);
        if (controlsStyleOf(h) & BS_NOTIFY) notifyParent(h, BN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        InvalidateRect(h, nullptr, TRUE);
        if (controlsStyleOf(h) & BS_NOTIFY) notifyParent(h, BN_KILLFOCUS);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        paintButton(h, dc);
        EndPaint(h, &ps);
        return 0;
    }
    case WM_ERASEBKGND: return 1;
    }
    return DefWindowProc(h, m, wp, lp);
}

// ---- edits ----
struct EditData : ControlData {
    int limit = 30000;
    int selStart = 0;       // the selection's anchor: where a drag or a Shift-selection began
    int selEnd = 0;         // the caret: where typing goes, the selection's moving end
    bool modified = false;  // changed by the user since the text was last set
    bool dragging = false;  // the left button went down in the field and is still held
};

// ---- the editing every text field shares (edits, the field of a combo box) ----

// Characters of a word, of blanks, or of anything else: a double click takes
// the run of one kind around the pointer.
int charKind(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') return 0;
    return std::isalnum(u) || c == '_' || u >= 0xC0 ? 1 : 2;
}

// The run of one kind of character at position i, as [first, last).
std::pair<int, int> wordAround(const std::string& t, int i) {
    const int n = static_cast<int>(t.size());
    if (n == 0) return {0, 0};
    const int at = std::clamp(i, 0, n - 1);
    const int kind = charKind(t[static_cast<size_t>(at)]);
    int a = at, b = at + 1;
    while (a > 0 && charKind(t[static_cast<size_t>(a - 1)]) == kind) --a;
    while (b < n && charKind(t[static_cast<size_t>(b)]) == kind) ++b;
    return {a, b};
}

// Ctrl+Left and Ctrl+Right: to the start of the word before, or of the next.
int wordLeft(const std::string& t, int i) {
    while (i > 0 && charKind(t[static_cast<size_t>(i - 1)]) == 0) --i;
    const int kind = i > 0 ? charKind(t[static_cast<size_t>(i - 1)]) : 0;
    while (i > 0 && charKind(t[static_cast<size_t>(i - 1)]) == kind) --i;
    return i;
}
int wordRight(const std::string& t, int i) {
    const int n = static_cast<int>(t.size());
    const int kind = i < n ? charKind(t[static_cast<size_t>(i)]) : 0;
    while (i < n && kind != 0 && charKind(t[static_cast<size_t>(i)]) == kind) ++i;
    while (i < n && charKind(t[static_cast<size_t>(i)]) == 0) ++i;
    return i;
}

// A line break (CR LF) is one step of the caret.
int stepLeft(const std::string& t, int i) {
    if (i >= 2 && t.compare(static_cast<size_t>(i - 2), 2, "\r\n") == 0) return i - 2;
    return std::max(0, i - 1);
}
int stepRight(const std::string& t, int i) {
    const int n = static_cast<int>(t.size());
    if (i + 2 <= n && t.compare(static_cast<size_t>(i), 2, "\r\n") == 0) return i + 2;
    return std::min(n, i + 1);
}
int lineStartAt(const std::string& t, int i) {
    const size_t nl = i > 0 ? t.rfind('\n', static_cast<size_t>(i - 1)) : std::string::npos;
    return nl == std::string::npos ? 0 : static_cast<int>(nl) + 1;
}
int lineEndAt(const std::string& t, int i) {
    const size_t br = t.find("\r\n", static_cast<size_t>(i));
    return br == std::string::npos ? static_cast<int>(t.size()) : static_cast<int>(br);
}

// Moves the caret for a navigation key (Home, End, Left, Right; with Ctrl by
// words, or to the text's ends in a several-line field): Shift keeps the
// anchor, so the selection grows or shrinks; without it the selection ends.
// False for any other key.
bool moveFieldCaret(const std::string& t, bool multiline, int& anchor, int& caret, WPARAM vk, bool shift, bool ctrl) {
    const int n = static_cast<int>(t.size());
    anchor = std::clamp(anchor, 0, n);
    caret = std::clamp(caret, 0, n);
    int to = caret;
    switch (vk) {
    case VK_HOME: to = ctrl || !multiline ? 0 : lineStartAt(t, caret); break;
    case VK_END: to = ctrl || !multiline ? n : lineEndAt(t, caret); break;
    case VK_LEFT:
        // Without Shift a selection ends at its edge on that side.
        to = !shift && anchor != caret ? std::min(anchor, caret) : ctrl ? wordLeft(t, caret) : stepLeft(t, caret);
        break;
    case VK_RIGHT:
        to = !shift && anchor != caret ? std::max(anchor, caret) : ctrl ? wordRight(t, caret) : stepRight(t, caret);
        break;
    default: return false;
    }
    caret = to;
    if (!shift) anchor = to;
    return true;
}

// Text from outside (another program's clipboard or selection) as a field
// takes it: up to its first terminator; a one-line field keeps its first
// line, a several-line one every line, each ended by CR LF; control
// characters other than tab are dropped. The field's limit cuts it later.
std::string fieldTextFromOutside(std::string text, bool multiline) {
    text = text.substr(0, text.find('\0'));
    if (!multiline) text = text.substr(0, text.find_first_of("\r\n"));
    std::string kept;
    kept.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            // Every line break as the field keeps it: CR LF.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
            kept += "\r\n";
            continue;
        }
        // Control characters (but tab) are not text a field shows.
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F) continue;
        kept += c;
    }
    return kept;
}

void setEditText(HWND h, const std::string& text, bool notify) {
    if (auto w = find(h)) w->text = text;
    auto* d = data<EditData>(h);
    d->selStart = d->selEnd = 0;
    d->modified = false;
    InvalidateRect(h, nullptr, TRUE);
    if (notify) {
        notifyParent(h, EN_UPDATE);
        notifyParent(h, EN_CHANGE);
    }
}

std::vector<std::string> editLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        size_t nl = text.find("\r\n", start);
        if (nl == std::string::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, nl - start));
        start = nl + 2;
    }
}

void replaceSel(HWND h, const std::string& with) {
    auto w = find(h);
    auto* d = data<EditData>(h);
    std::string& t = w->text;
    int a = std::clamp(std::min(d->selStart, d->selEnd), 0, static_cast<int>(t.size()));
    int b = std::clamp(std::max(d->selStart, d->selEnd), 0, static_cast<int>(t.size()));
    std::string insert = with;
    int room = d->limit - (static_cast<int>(t.size()) - (b - a));
    if (static_cast<int>(insert.size()) > room) insert.resize(static_cast<size_t>(std::max(0, room)));
    t = t.substr(0, static_cast<size_t>(a)) + insert + t.substr(static_cast<size_t>(b));
    d->selStart = d->selEnd = a + static_cast<int>(insert.size());
    d->modified = true;
    InvalidateRect(h, nullptr, TRUE);
    notifyParent(h, EN_UPDATE);
    notifyParent(h, EN_CHANGE);
}

// The text between a selection's two ends, in either order, kept inside it:
// what an edit and a combo box's field select alike.
std::string selectedPart(const std::string& text, int selStart, int selEnd) {
    const int n = static_cast<int>(text.size());
    const int a = std::clamp(std::min(selStart, selEnd), 0, n), b = std::clamp(std::max(selStart, selEnd), 0, n);
    return text.substr(static_cast<size_t>(a), static_cast<size_t>(b - a));
}

// Puts the text on the clipboard for the window; false when there is none or
// the clipboard cannot be had.
bool copyText(HWND h, const std::string& text) {
    if (text.empty() || !OpenClipboard(h)) return false;
    const bool done = EmptyClipboard() && platform::clipboard::setData(CF_TEXT, text.c_str(), text.size() + 1);
    CloseClipboard();
    return done;
}

// The edit's selected text.
std::string selectedText(HWND h) {
    auto* d = data<EditData>(h);
    return selectedPart(find(h)->text, d->selStart, d->selEnd);
}

// Puts the edit's selection on the clipboard as text; false when nothing is
// selected or the clipboard cannot be had.
bool copySelection(HWND h) { return copyText(h, selectedText(h)); }

// The clipboard's text as a field takes it.
std::string pastedText(HWND h, bool multiline) {
    std::string text;
    if (!OpenClipboard(h)) return text;
    platform::clipboard::getData(CF_TEXT, text);
    CloseClipboard();
    return fieldTextFromOutside(text, multiline);
}

// The desktop's primary selection (the text last selected anywhere) as a
// field takes it, for a middle click.
std::string primaryText(bool multiline) {
    std::string text;
    if (!platform::clipboard::selectionText(text)) return std::string();
    return fieldTextFromOutside(text, multiline);
}

// The width and height of a run of the edit's text in its font, as its
// text is drawn.
SIZE editTextSize(HDC dc, HWND h, const std::string& text) {
    HGDIOBJ old = SelectObject(dc, fontOf(h));
    RECT r{0, 0, 0, 0};
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

// Where a one-line field's text starts across its text rectangle, as its
// alignment (ES_CENTER, ES_RIGHT or left) puts it.
LONG fieldTextLeft(HDC dc, HWND h, const RECT& textRect, const std::string& text, DWORD align) {
    const LONG width = editTextSize(dc, h, text).cx;
    return align == ES_CENTER  ? textRect.left + (textRect.right - textRect.left - width) / 2
           : align == ES_RIGHT ? textRect.right - width
                               : textRect.left;
}

// The text position a one-line field's point x falls on: the character
// boundary nearest to it, the text's ends beyond them.
int fieldIndexAtX(HWND h, const RECT& textRect, const std::string& text, DWORD align, LONG x) {
    HDC dc = GetDC(nullptr);
    const LONG left = fieldTextLeft(dc, h, textRect, text, align);
    const int n = static_cast<int>(text.size());
    int best = 0;
    LONG bestDistance = std::labs(x - left);
    for (int i = 1; i <= n; ++i) {
        const LONG at = left + editTextSize(dc, h, text.substr(0, static_cast<size_t>(i))).cx;
        if (std::labs(x - at) < bestDistance) {
            best = i;
            bestDistance = std::labs(x - at);
        }
        if (at > x) break;
    }
    ReleaseDC(nullptr, dc);
    return best;
}

// A focused one-line field shows where typing goes: its selection in the
// highlight colours, or without one the caret, a steady line one pixel wide
// (steady, so that a picture of the field is the same whenever it is taken).
void paintEditFocus(HDC dc, HWND h, const RECT& textRect, const std::string& text, int selStart, int selEnd,
                    DWORD align) {
    const int n = static_cast<int>(text.size());
    const int a = std::clamp(std::min(selStart, selEnd), 0, n), b = std::clamp(std::max(selStart, selEnd), 0, n);
    SIZE whole = editTextSize(dc, h, text);
    // An empty line's caret is as tall as a line of the font.
    if (text.empty()) whole.cy = editTextSize(dc, h, " ").cy;
    const LONG left = fieldTextLeft(dc, h, textRect, text, align);
    const LONG top = textRect.top + (textRect.bottom - textRect.top - whole.cy) / 2;
    auto xAt = [&](int i) {
        const LONG x = left + editTextSize(dc, h, text.substr(0, static_cast<size_t>(i))).cx;
        return std::clamp<LONG>(x, textRect.left, std::max(textRect.left, textRect.right - 1));
    };
    const LONG xa = xAt(a);
    if (a == b) {
        fill(dc, RECT{xa, top, xa + 1, top + whole.cy}, GetSysColor(COLOR_WINDOWTEXT));
        return;
    }
    const LONG xb = xAt(b);
    fill(dc, RECT{xa, top, xb, top + whole.cy}, GetSysColor(COLOR_HIGHLIGHT));
    paintText(dc, h, RECT{xa, top, xb, top + whole.cy}, text.substr(static_cast<size_t>(a), static_cast<size_t>(b - a)),
              DT_LEFT | DT_SINGLELINE | DT_NOPREFIX, GetSysColor(COLOR_HIGHLIGHTTEXT));
}

// A focused several-line field shows its caret and selection as a one-line
// field does, line by line: each line of the text (lines as its line breaks
// part it, as a click finds them) in a band one font line high.
void paintMultilineEditFocus(HDC dc, HWND h, const RECT& textRect, const std::string& text, int selStart, int selEnd) {
    const int n = static_cast<int>(text.size());
    const int a = std::clamp(std::min(selStart, selEnd), 0, n), b = std::clamp(std::max(selStart, selEnd), 0, n);
    const LONG height = std::max(1, lineHeight(h));
    int start = 0;
    LONG top = textRect.top;
    for (const std::string& line : editLines(text)) {
        if (top >= textRect.bottom) break;
        const int length = static_cast<int>(line.size()), end = start + length;
        const RECT band{textRect.left, top, textRect.right, std::min(textRect.bottom, top + height)};
        if (a == b) {
            if (a >= start && a <= end) paintEditFocus(dc, h, band, line, a - start, a - start, ES_LEFT);
        } else if (a < end && b > start) {
            paintEditFocus(dc, h, band, line, std::max(a, start) - start, std::min(b, end) - start, ES_LEFT);
        }
        start = end + 2;
        top += height;
    }
}

// The rectangle an edit's text is laid out in: inside its border, a pixel
// in from each side.
RECT editTextRect(HWND h) {
    RECT rc;
    GetClientRect(h, &rc);
    const LONG border = sunkenField(h) ? 2 : 0;
    return RECT{rc.left + border + 1, rc.top + border, rc.right - border - 1, rc.bottom - border};
}

// The text position under a point of the edit: on a several-line edit the
// line under it (lines as the text breaks them), then the nearest boundary.
int editIndexAt(HWND h, LPARAM lp) {
    auto w = find(h);
    const RECT textRect = editTextRect(h);
    const DWORD align = controlsStyleOf(h) & (ES_CENTER | ES_RIGHT);
    const LONG x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
    if (!(controlsStyleOf(h) & ES_MULTILINE)) return fieldIndexAtX(h, textRect, w->text, align, x);
    const auto lines = editLines(w->text);
    const int row = std::clamp(static_cast<int>((y - textRect.top) / std::max(1, lineHeight(h))), 0,
                               static_cast<int>(lines.size()) - 1);
    int start = 0;
    for (int i = 0; i < row; ++i) start += static_cast<int>(lines[static_cast<size_t>(i)].size()) + 2;
    return start + fieldIndexAtX(h, textRect, lines[static_cast<size_t>(row)], ES_LEFT, x);
}

// A person's selection is the desktop's primary selection: a middle click
// in any program pastes it.
void offerSelected(HWND h) {
    const std::string text = selectedText(h);
    if (!text.empty()) platform::clipboard::offerSelection(text);
}

// Steps the up-down control that takes this edit as its buddy and its arrow
// keys (UDS_ARROWKEYS) one step up (+1) or down (-1); false when none does.
bool stepBuddysUpDown(HWND edit, int direction);

LRESULT editProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    LRESULT r = 0;
    if (commonMessage(h, m, wp, lp, r)) return r;
    auto* d = data<EditData>(h);
    auto w = find(h);
    int len = static_cast<int>(w->text.size());
    bool readOnly = (controlsStyleOf(h) & ES_READONLY) != 0;
    const bool multiline = (controlsStyleOf(h) & ES_MULTILINE) != 0;
    switch (m) {
    case WM_SETTEXT: setEditText(h, lp ? reinterpret_cast<const char*>(lp) : "", true); return TRUE;
    case EM_GETSEL: {
        int a = std::min(std::min(d->selStart, d->selEnd), len), b = std::min(std::max(d->selStart, d->selEnd), len);
        if (wp) *reinterpret_cast<DWORD*>(wp) = static_cast<DWORD>(a);
        if (lp) *reinterpret_cast<DWORD*>(lp) = static_cast<DWORD>(b);
        return MAKELPARAM(a, b);
    }
    case EM_SETSEL: {
        int a = static_cast<int>(static_cast<LONG>(wp)), b = static_cast<int>(static_cast<LONG>(lp));
        if (a < 0) {
            d->selStart = d->selEnd = std::min(d->selEnd, len);
            InvalidateRect(h, nullptr, TRUE);
            return 0;
        }
        if (b < 0 || b > len) b = len;
        d->selStart = std::min(a, len);
        d->selEnd = b;
        InvalidateRect(h, nullptr, TRUE);
        return 0;
    }
    case EM_REPLACESEL: replaceSel(h, lp ? reinterpret_cast<const char*>(lp) : ""); return 0;
    case EM_GETLINECOUNT: return static_cast<LRESULT>(editLines(w->text).size());
    case EM_LINEINDEX: {
        auto lines = editLines(w->text);
        int line = static_cast<int>(static_cast<LONG>(wp));
        if (line < 0) line = 0;
        if (line >= static_cast<int>(lines.size())) return -1;
        int idx = 0;
        for (int i = 0; i < line; ++i) idx += static_cast<int>(lines[static_cast<size_t>(i)].size()) + 2;
        return idx;
    }
    case EM_LINELENGTH: {
        auto lines = editLines(w->text);
        return static_cast<LRESULT>(lines.empty() ? 0 : lines.front().size());
    }
    case EM_GETLINE: {
        auto lines = editLines(w->text);
        size_t line = wp;
        char* buf = reinterpret_cast<char*>(lp);
        if (!buf || line >= lines.size()) return 0;
        WORD max;
        std::memcpy(&max, buf, sizeof max);
        size_t n = std::min<size_t>(max, lines[line].size());
        std::memcpy(buf, lines[line].data(), n);
        return static_cast<LRESULT>(n);
    }
    case EM_LIMITTEXT: d->limit = wp ? static_cast<int>(std::min<WPARAM>(wp, 0x7FFFFFFE)) : 0x7FFFFFFE; return 0;
    case EM_GETLIMITTEXT: return d->limit;
    case EM_GETMODIFY: return d->modified ? TRUE : FALSE;
    case EM_SETMODIFY: d->modified = wp != 0; return 0;
    case EM_SETREADONLY:
        SetWindowLong(h, GWL_STYLE,
                      static_cast<LONG>(wp ? controlsStyleOf(h) | ES_READONLY : controlsStyleOf(h) & ~ES_READONLY));
        return TRUE;
    case WM_CHAR: {
        if (readOnly) return 0;
        char c = static_cast<char>(wp);
        if (c == '\b') {
            if (d->selStart == d->selEnd && d->selEnd > 0) d->selStart = stepLeft(w->text, d->selEnd);
            replaceSel(h, "");
        } else if (c == '\r') {
            if (multiline) replaceSel(h, "\r\n");
        } else if (static_cast<unsigned char>(c) >= 32) {
            replaceSel(h, std::string(1, c));
        }
        return 0;
    }
    case WM_COPY: copySelection(h); return 0;
    case WM_CUT:
        if (!readOnly && copySelection(h)) replaceSel(h, "");
        return 0;
    case WM_CLEAR:
        if (!readOnly && d->selStart != d->selEnd) replaceSel(h, "");
        return 0;
    case WM_PASTE:
        if (!readOnly) {
            const std::string text = pastedText(h, multiline);
            if (!text.empty()) replaceSel(h, text);
        }
        return 0;
    case WM_GETDLGCODE: return DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS;
    case WM_KEYDOWN: {
        // Up and Down step a number field's arrows as a click on them does.
        if ((wp == VK_UP || wp == VK_DOWN) && !readOnly && stepBuddysUpDown(h, wp == VK_UP ? 1 : -1)) return 0;
        // The clipboard keys: Ctrl+C, X, V and A; Ctrl+Insert, Shift+Delete, Shift+Insert.
        const bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0, shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
        if (ctrl && !shift && (wp == 'C' || wp == VK_INSERT)) return SendMessage(h, WM_COPY, 0, 0);
        if ((ctrl && !shift && wp == 'X') || (shift && !ctrl && wp == VK_DELETE)) return SendMessage(h, WM_CUT, 0, 0);
        if ((ctrl && !shift && wp == 'V') || (shift && !ctrl && wp == VK_INSERT)) return SendMessage(h, WM_PASTE, 0, 0);
        if (ctrl && !shift && wp == 'A') {
            SendMessage(h, EM_SETSEL, 0, -1);
            offerSelected(h);
            return 0;
        }
        // Home, End and the side arrows move the caret; with Shift they move
        // the selection's end. Delete takes the selection, or the character
        // after the caret.
        if (moveFieldCaret(w->text, multiline, d->selStart, d->selEnd, wp, shift, ctrl)) {
            InvalidateRect(h, nullptr, TRUE);
            if (shift) offerSelected(h);
            return 0;
        }
        if (wp == VK_DELETE && !readOnly) {
            if (d->selStart == d->selEnd && d->selEnd < len) d->selEnd = stepRight(w->text, d->selEnd);
            if (d->selStart != d->selEnd) replaceSel(h, "");
            return 0;
        }
        break;
    }
    // A press puts the caret under the pointer (Shift: the selection runs
    // from where it began to there); dragging moves the selection's end; a
    // double click selects the word under the pointer.
    case WM_LBUTTONDOWN: {
        if (GetFocus() != h) SetFocus(h);
        const int at = editIndexAt(h, lp);
        d->selEnd = at;
        if (!(wp & MK_SHIFT)) d->selStart = at;
        d->dragging = true;
        SetCapture(h);
        InvalidateRect(h, nullptr, TRUE);
        return 0;
    }
    case WM_MOUSEMOVE:
        // The capture went elsewhere: the drag is over.
        if (d->dragging && GetCapture() != h) d->dragging = false;
        if (d->dragging && (wp & MK_LBUTTON)) {
            const int at = editIndexAt(h, lp);
            if (at != d->selEnd) {
                d->selEnd = at;
                InvalidateRect(h, nullptr, TRUE);
            }
        }
        return 0;
    case WM_LBUTTONUP:
        if (d->dragging) {
            d->dragging = false;
            if (GetCapture() == h) ReleaseCapture();
            offerSelected(h);
        }
        return 0;
    case WM_LBUTTONDBLCLK: {
        if (GetFocus() != h) SetFocus(h);
        const auto [a, b] = wordAround(w->text, editIndexAt(h, lp));
        d->selStart = a;
        d->selEnd = b;
        InvalidateRect(h, nullptr, TRUE);
        offerSelected(h);
        return 0;
    }
    // A middle click pastes the desktop's primary selection where it points.
    case WM_MBUTTONDOWN: {
        if (readOnly) return 0;
        if (GetFocus() != h) SetFocus(h);
        const std::string text = primaryText(multiline);
        if (text.empty()) return 0;
        d->selStart = d->selEnd = editIndexAt(h, lp);
        replaceSel(h, text);
        return 0;
    }
    // The caret and the selection show only while the edit has the keyboard.
    case WM_SETFOCUS:
        InvalidateRect(h, nullptr, TRUE);
        notifyParent(h, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        InvalidateRect(h, nullptr, TRUE);
        notifyParent(h, EN_KILLFOCUS);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        RECT rc;
        GetClientRect(h, &rc);
        const bool enabled = IsWindowEnabled(h);
        fill(dc, rc, readOnly || !enabled ? GetSysColor(COLOR_BTNFACE) : GetSysColor(COLOR_WINDOW));
        if (sunkenField(h)) paintFieldBorder(dc, rc);
        const RECT textRect = editTextRect(h);
        DWORD align = controlsStyleOf(h) & (ES_CENTER | ES_RIGHT);
        UINT fmt = DT_NOPREFIX | (align == ES_CENTER ? DT_CENTER : align == ES_RIGHT ? DT_RIGHT : DT_LEFT);
        if (multiline)
            fmt |= DT_WORDBREAK | DT_EDITCONTROL;
        else
            fmt |= DT_SINGLELINE | DT_VCENTER;
        paintText(dc, h, textRect, w->text, fmt, enabled ? GetSysColor(COLOR_WINDOWTEXT) : GetSysColor(COLOR_GRAYTEXT));
        if (GetFocus() == h && enabled) {
            if (multiline)
                paintMultilineEditFocus(dc, h, textRect, w->text, d->selStart, d->selEnd);
            else
                paintEditFocus(dc, h, textRect, w->text, d->selStart, d->selEnd, align);
        }
        EndPaint(h, &ps);
        return 0;
    }
    case WM_ERASEBKGND: return 1;
    }
    return DefWindowProc(h, m, wp, lp);
}

// ---- combo boxes ----
struct ComboItem {
    std::string text;
    LPARAM data = 0;
};
struct ComboData : ControlData {
    std::vector<ComboItem> items;
    int sel = -1;
    int top = 0;
    bool dropped = false;
    HWND list = nullptr;
    int itemHeight = -1;
    int fieldHeight = -1;
    int limit = 0;
    // The text field of a drop-down or simple box: its selection's anchor
    // and caret, as an edit keeps them.
    int selStart = 0;
    int selEnd = 0;
    bool dragging = false;
};
struct ListData : ControlData {
    HWND combo = nullptr;
};

DWORD comboKind(HWND h) { return controlsStyleOf(h) & 3; }
// Whether the box has a text field a person types in (all but the drop-down
// list).
bool comboHasField(HWND h) { return comboKind(h) != CBS_DROPDOWNLIST; }
bool comboOwnerDraw(HWND h) { return (controlsStyleOf(h) & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0; }
bool comboHasStrings(HWND h) { return !comboOwnerDraw(h) || (controlsStyleOf(h) & CBS_HASSTRINGS); }

bool startsWithNoCase(const std::string& s, const std::string& prefix) {
    return s.size() >= prefix.size() && strncasecmp(s.c_str(), prefix.c_str(), prefix.size()) == 0;
}

// Asks the parent for an owner-drawn height (item -1: the selection field).
int controlsMeasure(HWND h, int item, int fallback) {
    HWND parent = GetParent(h);
    MEASUREITEMSTRUCT mi{
        ODT_COMBOBOX, static_cast<UINT>(GetDlgCtrlID(h)), static_cast<UINT>(item), 0, static_cast<UINT>(fallback), 0};
    if (parent)
        SendMessage(parent, WM_MEASUREITEM, static_cast<WPARAM>(GetDlgCtrlID(h)), reinterpret_cast<LPARAM>(&mi));
    return static_cast<int>(mi.itemHeight);
}

int itemHeight(HWND h, int which) {
    auto* d = data<ComboData>(h);
    int& slot = which < 0 ? d->fieldHeight : d->itemHeight;
    if (slot < 0) {
        int base = lineHeight(h) + (which < 0 ? 6 : 2);
        slot = comboOwnerDraw(h) ? controlsMeasure(h, which < 0 ? -1 : 0, base) : base;
    }
    return slot;
}

// Where a drop-down's arrow button starts across its client rectangle: a
// scroll bar's width in from the right, inside the two-pixel sunken border.
LONG comboArrowLeft(const RECT& client) { return client.right - 2 - (GetSystemMetrics(SM_CXVSCROLL) - 1); }

void setComboSel(HWND h, int i) {
    auto* d = data<ComboData>(h);
    auto w = find(h);
    if (i < 0 || i >= static_cast<int>(d->items.size())) {
        d->sel = -1;
        if (comboKind(h) == CBS_DROPDOWNLIST) {
            w->text.clear();
            d->selStart = d->selEnd = 0;
        } else {
            // Letting go of the entry leaves the field as it stands: its
            // text, caret and selection are the person's, who may be typing
            // while the program drops an entry the text no longer names.
            const int len = static_cast<int>(w->text.size());
            d->selStart = std::clamp(d->selStart, 0, len);
            d->selEnd = std::clamp(d->selEnd, 0, len);
        }
    } else {
        d->sel = i;
        if (comboHasStrings(h)) w->text = d->items[static_cast<size_t>(i)].text;
        // The field shows the chosen entry whole and selected, so typing
        // replaces it.
        d->selStart = 0;
        d->selEnd = static_cast<int>(w->text.size());
    }
    InvalidateRect(h, nullptr, TRUE);
    if (d->list) InvalidateRect(d->list, nullptr, TRUE);
}

// Where the dropped list goes: below the box with up to 30 rows, cut to
// what the screen's work area holds there; above the box instead when its
// rows do not all fit below and there is more room above. Rows the list
// cannot show are reached by its scroll bar.
RECT droppedRect(HWND h) {
    auto* d = data<ComboData>(h);
    RECT wr;
    GetWindowRect(h, &wr);
    RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    const int ih = std::max(1, itemHeight(h, 0));
    const int wanted = std::clamp(static_cast<int>(d->items.size()), 1, 30);
    const int below = std::max(0, static_cast<int>(work.bottom - wr.bottom) - 2) / ih;
    const int above = std::max(0, static_cast<int>(wr.top - work.top) - 2) / ih;
    if (wanted > below && above > below) {
        const int rows = std::max(1, std::min(wanted, above));
        return RECT{wr.left, wr.top - rows * ih - 2, wr.right, wr.top};
    }
    const int rows = std::max(1, std::min(wanted, below));
    return RECT{wr.left, wr.bottom, wr.right, wr.bottom + rows * ih + 2};
}

// How many rows the dropped list shows.
int droppedRows(HWND h) {
    const RECT r = droppedRect(h);
    return std::max(1, static_cast<int>(r.bottom - r.top - 2) / std::max(1, itemHeight(h, 0)));
}

// Keeps the dropped list's first row where the list shows rows down to the
// last, and its scroll bar telling the rows, the page and the first row.
void placeDroppedTop(HWND h, int top) {
    auto* d = data<ComboData>(h);
    const int n = static_cast<int>(d->items.size());
    const int rows = droppedRows(h);
    const int was = d->top;
    d->top = std::clamp(top, 0, std::max(0, n - rows));
    if (!d->list) return;
    if (controlsStyleOf(d->list) & WS_VSCROLL) {
        SCROLLINFO si{sizeof(SCROLLINFO),
                      SIF_RANGE | SIF_PAGE | SIF_POS,
                      0,
                      std::max(0, n - 1),
                      static_cast<UINT>(rows),
                      d->top,
                      0};
        SetScrollInfo(d->list, SB_VERT, &si, TRUE);
    }
    if (d->top != was) InvalidateRect(d->list, nullptr, TRUE);
}

void closeList(HWND h, bool notify) {
    auto* d = data<ComboData>(h);
    if (!d->dropped) return;
    d->dropped = false;
    HWND list = d->list;
    d->list = nullptr;
    if (list) DestroyWindow(list);
    InvalidateRect(h, nullptr, TRUE);
    if (notify) notifyParent(h, CBN_CLOSEUP);
}

void openList(HWND h) {
    auto* d = data<ComboData>(h);
    if (d->dropped || comboKind(h) == CBS_SIMPLE) return;
    notifyParent(h, CBN_DROPDOWN);
    d->dropped = true;
    RECT r = droppedRect(h);
    const int rows = droppedRows(h);
    const bool bar = rows < static_cast<int>(d->items.size());
    // Never activated, and no business of a window manager's: it would
    // frame the list and place it away from its field.
    d->list = CreateWindowEx(WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, WC_COMBOLBOX, "",
                             WS_POPUP | WS_BORDER | (bar ? DWORD{WS_VSCROLL} : DWORD{0}), r.left, r.top,
                             r.right - r.left, r.bottom - r.top, h, nullptr, nullptr, nullptr);
    if (d->list) data<ListData>(d->list)->combo = h;
    // The chosen entry shows in the list's view.
    int top = d->top;
    if (d->sel >= 0 && d->sel < top) top = d->sel;
    if (d->sel >= top + rows) top = d->sel - rows + 1;
    placeDroppedTop(h, top);
    if (d->list) ShowWindow(d->list, SW_SHOWNA);
}

int findItem(HWND h, int start, LPARAM key, bool exact) {
    auto* d = data<ComboData>(h);
    int n = static_cast<int>(d->items.size());
    if (n == 0) return CB_ERR;
    bool strings = comboHasStrings(h);
    std::string s = strings && key ? reinterpret_cast<const char*>(key) : "";
    int from = (start < 0 || start >= n) ? 0 : start + 1;
    for (int k = 0; k < n; ++k) {
        int i = (from + k) % n;
        const ComboItem& it = d->items[static_cast<size_t>(i)];
        bool hit = !strings ? it.data == key
                   : exact  ? strcasecmp(it.text.c_str(), s.c_str()) == 0
                            : startsWithNoCase(it.text, s);
        if (hit) return i;
    }
    return CB_ERR;
}

int insertItem(HWND h, int at, LPARAM lp, bool mayBeSorted) {
    auto* d = data<ComboData>(h);
    ComboItem item;
    if (comboHasStrings(h)) {
        item.text = lp ? reinterpret_cast<const char*>(lp) : "";
        if (controlsStyleOf(h) & CBS_UPPERCASE) item.text = upperAscii(item.text);
    } else
        item.data = lp;
    int n = static_cast<int>(d->items.size());
    if (mayBeSorted && (controlsStyleOf(h) & CBS_SORT) && comboHasStrings(h)) {
        at = 0;
        while (at < n && strcasecmp(d->items[static_cast<size_t>(at)].text.c_str(), item.text.c_str()) <= 0) ++at;
    } else if (at < 0 || at > n) {
        if (at > n) return CB_ERR;
        at = n;
    }
    d->items.insert(d->items.begin() + at, item);
    if (d->sel >= at) ++d->sel;
    if (d->list) InvalidateRect(d->list, nullptr, TRUE);
    return at;
}

void drawComboItem(HWND combo, HDC dc, int item, RECT rc, UINT state) {
    auto* d = data<ComboData>(combo);
    if (comboOwnerDraw(combo)) {
        HWND parent = GetParent(combo);
        LPARAM itemData =
            item >= 0 && item < static_cast<int>(d->items.size()) ? d->items[static_cast<size_t>(item)].data : 0;
        DRAWITEMSTRUCT di{ODT_COMBOBOX,
                          static_cast<UINT>(GetDlgCtrlID(combo)),
                          static_cast<UINT>(item),
                          ODA_DRAWENTIRE,
                          state,
                          combo,
                          dc,
                          rc,
                          static_cast<ULONG_PTR>(itemData)};
        if (parent)
            SendMessage(parent, WM_DRAWITEM, static_cast<WPARAM>(GetDlgCtrlID(combo)), reinterpret_cast<LPARAM>(&di));
        return;
    }
    bool selected = state & ODS_SELECTED;
    fill(dc, rc, selected ? GetSysColor(COLOR_HIGHLIGHT) : RGB(255, 255, 255));
    std::string text = item >= 0 && item < static_cast<int>(d->items.size()) ? d->items[static_cast<size_t>(item)].text
                       : (state & ODS_COMBOBOXEDIT)                          ? controlsTextOf(combo)
                                                                             : std::string();
    COLORREF ink = selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetSysColor(COLOR_WINDOWTEXT);
    if (!IsWindowEnabled(combo)) ink = GetSysColor(COLOR_GRAYTEXT);
    paintText(dc, combo, RECT{rc.left + 2, rc.top, rc.right, rc.bottom}, text,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, ink);
}

// Chooses the entry (kept within the list) as the arrow keys do: it shows in
// the field and in the dropped list's view; the parent hears of a change.
void chooseEntry(HWND h, int to) {
    auto* d = data<ComboData>(h);
    const int n = static_cast<int>(d->items.size());
    if (n == 0) return;
    to = std::clamp(to, 0, n - 1);
    const int rows = droppedRows(h);
    if (to < d->top) placeDroppedTop(h, to);
    if (to >= d->top + rows) placeDroppedTop(h, to - rows + 1);
    if (to == d->sel) return;
    setComboSel(h, to);
    notifyParent(h, CBN_SELCHANGE);
}

void moveSelection(HWND h, int delta) {
    auto* d = data<ComboData>(h);
    chooseEntry(h, d->sel < 0 ? 0 : d->sel + delta);
}

// The rectangle a combo box's field text is laid out in: inside the border,
// left of a drop-down's arrow.
RECT comboTextRect(HWND h) {
    RECT rc;
    GetClientRect(h, &rc);
    RECT field{rc.left + 2, rc.top + 2,
               comboKind(h) != CBS_SIMPLE ? std::max(rc.left + 2, comboArrowLeft(rc)) : rc.right - 2, rc.bottom - 2};
    if (comboKind(h) == CBS_SIMPLE) field.bottom = std::min<LONG>(field.bottom, field.top + itemHeight(h, -1));
    return RECT{field.left + 3, field.top + 1, field.right - 1, field.bottom - 1};
}

// Puts text in place of the field's selection, as typing and pasting do,
// within the box's limit; the parent hears of the change.
void replaceFieldSel(HWND h, std::string with) {
    auto w = find(h);
    auto* d = data<ComboData>(h);
    if (controlsStyleOf(h) & CBS_UPPERCASE) with = upperAscii(with);
    std::string& t = w->text;
    const int n = static_cast<int>(t.size());
    const int a = std::clamp(std::min(d->selStart, d->selEnd), 0, n),
              b = std::clamp(std::max(d->selStart, d->selEnd), 0, n);
    if (d->limit > 0) {
        const int room = std::max(0, d->limit - (n - (b - a)));
        if (static_cast<int>(with.size()) > room) with.resize(static_cast<size_t>(room));
    }
    if (with.empty() && a == b) return;
    t = t.substr(0, static_cast<size_t>(a)) + with + t.substr(static_cast<size_t>(b));
    d->selStart = d->selEnd = a + static_cast<int>(with.size());
    InvalidateRect(h, nullptr, TRUE);
    notifyParent(h, CBN_EDITUPDATE);
    notifyParent(h, CBN_EDITCHANGE);
}

std::string fieldSelection(HWND h) {
    auto* d = data<ComboData>(h);
    return selectedPart(find(h)->text, d->selStart, d->selEnd);
}

bool copyFieldSelection(HWND h) { return copyText(h, fieldSelection(h)); }

void offerFieldSelection(HWND h) {
    const std::string text = fieldSelection(h);
    if (!text.empty()) platform::clipboard::offerSelection(text);
}

// The keys of a combo box's text field: typing keys, caret keys and the
// clipboard's; true when the key was the field's.
bool fieldKey(HWND h, WPARAM vk) {
    auto w = find(h);
    auto* d = data<ComboData>(h);
    const bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0, shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    if (ctrl && !shift && (vk == 'C' || vk == VK_INSERT)) {
        copyFieldSelection(h);
        return true;
    }
    if ((ctrl && !shift && vk == 'X') || (shift && !ctrl && vk == VK_DELETE)) {
        if (copyFieldSelection(h)) replaceFieldSel(h, "");
        return true;
    }
    if ((ctrl && !shift && vk == 'V') || (shift && !ctrl && vk == VK_INSERT)) {
        std::string text;
        if (OpenClipboard(h)) {
            platform::clipboard::getData(CF_TEXT, text);
            CloseClipboard();
        }
        text = fieldTextFromOutside(text, false);
        if (!text.empty()) replaceFieldSel(h, text);
        return true;
    }
    if (ctrl && !shift && vk == 'A') {
        d->selStart = 0;
        d->selEnd = static_cast<int>(w->text.size());
        InvalidateRect(h, nullptr, TRUE);
        offerFieldSelection(h);
        return true;
    }
    if (moveFieldCaret(w->text, false, d->selStart, d->selEnd, vk, shift, ctrl)) {
        InvalidateRect(h, nullptr, TRUE);
        if (shift) offerFieldSelection(h);
        return true;
    }
    if (vk == VK_DELETE) {
        if (d->selStart == d->selEnd) d->selEnd = stepRight(w->text, d->selEnd);
        replaceFieldSel(h, "");
        return true;
    }
    return false;
}

LRESULT comboProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    LRESULT r = 0;
    auto* d = data<ComboData>(h);
    if (m == WM_SETFONT && !comboOwnerDraw(h)) {
        // Heights follow the font.
        commonMessage(h, m, wp, lp, r);
        d->fieldHeight = d->itemHeight = -1;
        if (comboKind(h) != CBS_SIMPLE) {
            RECT wr;
            GetWindowRect(h, &wr);
            SetWindowPos(h, nullptr, 0, 0, wr.right - wr.left, itemHeight(h, -1) + 2,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        return 0;
    }
    if (commonMessage(h, m, wp, lp, r)) return r;
    auto w = find(h);
    int n = static_cast<int>(d->items.size());
    auto valid = [&](WPARAM i) { return static_cast<LONG>(i) >= 0 && static_cast<int>(i) < n; };
    // A drop-down combo box stands at its field's height, its border
    // included; its list shows only while dropped, below it.
    auto fitField = [&] {
        if (comboKind(h) == CBS_SIMPLE) return;
        RECT wr;
        GetWindowRect(h, &wr);
        int field = itemHeight(h, -1) + 2;
        if (wr.bottom - wr.top != field)
            SetWindowPos(h, nullptr, 0, 0, wr.right - wr.left, field, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    };
    switch (m) {
    case WM_CREATE: {
        if (comboKind(h) == CBS_SIMPLE) break;
        // The parent measures an owner-drawn field as the box is made.
        fitField();
        return 0;
    case WM_SIZE:
        // Sized by a layout to the height of field and list: the list's
        // part is not the box's.
        fitField();
        return 0;
    }
    case CB_ADDSTRING: return insertItem(h, -1, lp, true);
    case CB_INSERTSTRING: return insertItem(h, static_cast<int>(static_cast<LONG>(wp)), lp, false);
    case CB_DELETESTRING: {
        if (!valid(wp)) return CB_ERR;
        int i = static_cast<int>(wp);
        d->items.erase(d->items.begin() + i);
        if (d->sel == i) {
            d->sel = -1;
            if (comboKind(h) == CBS_DROPDOWNLIST) w->text.clear();
        } else if (d->sel > i) {
            --d->sel;
        }
        d->top = std::clamp(d->top, 0, std::max(0, static_cast<int>(d->items.size()) - 1));
        InvalidateRect(h, nullptr, TRUE);
        if (d->list) InvalidateRect(d->list, nullptr, TRUE);
        return static_cast<LRESULT>(d->items.size());
    }
    case CB_RESETCONTENT:
        d->items.clear();
        d->sel = -1;
        d->top = 0;
        w->text.clear();
        InvalidateRect(h, nullptr, TRUE);
        if (d->list) InvalidateRect(d->list, nullptr, TRUE);
        return CB_OKAY;
    case CB_GETCOUNT: return n;
    case CB_GETCURSEL: return d->sel;
    case CB_SETCURSEL:
        setComboSel(h, valid(wp) ? static_cast<int>(wp) : -1);
        return valid(wp) ? static_cast<LRESULT>(wp) : static_cast<LRESULT>(CB_ERR);
    case CB_GETLBTEXT: {
        if (!valid(wp) || !lp) return CB_ERR;
        const ComboItem& it = d->items[wp];
        if (!comboHasStrings(h)) {
            std::memcpy(reinterpret_cast<void*>(lp), &it.data, sizeof it.data);
            return sizeof it.data;
        }
        std::memcpy(reinterpret_cast<char*>(lp), it.text.c_str(), it.text.size() + 1);
        return static_cast<LRESULT>(it.text.size());
    }
    case CB_GETLBTEXTLEN:
        if (!valid(wp)) return CB_ERR;
        return comboHasStrings(h) ? static_cast<LRESULT>(d->items[wp].text.size()) : sizeof(LPARAM);
    case CB_FINDSTRING: return findItem(h, static_cast<int>(static_cast<LONG>(wp)), lp, false);
    case CB_FINDSTRINGEXACT: return findItem(h, static_cast<int>(static_cast<LONG>(wp)), lp, true);
    case CB_SELECTSTRING: {
        int i = findItem(h, static_cast<int>(static_cast<LONG>(wp)), lp, false);
        if (i >= 0) setComboSel(h, i);
        return i;
    }
    case CB_GETITEMDATA: return valid(wp) ? d->items[wp].data : static_cast<LRESULT>(CB_ERR);
    case CB_SETITEMDATA:
        if (!valid(wp)) return CB_ERR;
        d->items[wp].data = lp;
        return CB_OKAY;
    case CB_SHOWDROPDOWN:
        if (wp)
            openList(h);
        else
            closeList(h, true);
        return TRUE;
    case CB_GETDROPPEDSTATE: return d->dropped ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT:
        if (lp) *reinterpret_cast<RECT*>(lp) = droppedRect(h);
        return CB_OKAY;
    case CB_GETITEMHEIGHT: return itemHeight(h, static_cast<int>(static_cast<LONG>(wp)) < 0 ? -1 : 0);
    case CB_SETITEMHEIGHT: {
        int v = static_cast<int>(lp);
        if (v <= 0 || v > 255) return CB_ERR;
        (static_cast<LONG>(wp) < 0 ? d->fieldHeight : d->itemHeight) = v;
        if (static_cast<LONG>(wp) < 0) fitField();
        InvalidateRect(h, nullptr, TRUE);
        return CB_OKAY;
    }
    case CB_GETTOPINDEX: return d->top;
    case CB_SETTOPINDEX:
        if (!valid(wp)) return CB_ERR;
        d->top = static_cast<int>(wp);
        if (d->list) InvalidateRect(d->list, nullptr, TRUE);
        return CB_OKAY;
    case CB_LIMITTEXT: d->limit = static_cast<int>(wp); return TRUE;
    case WM_SETTEXT: {
        std::string t = lp ? reinterpret_cast<const char*>(lp) : "";
        if (controlsStyleOf(h) & CBS_UPPERCASE) t = upperAscii(t);
        int i = comboHasStrings(h) ? findItem(h, -1, reinterpret_cast<LPARAM>(t.c_str()), true) : -1;
        d->sel = i;
        w->text = i >= 0 ? d->items[static_cast<size_t>(i)].text : t;
        if (comboKind(h) != CBS_DROPDOWNLIST) w->text = t;
        // Typing goes on after the text set.
        d->selStart = d->selEnd = static_cast<int>(w->text.size());
        InvalidateRect(h, nullptr, TRUE);
        return TRUE;
    }
    // The field is the box's own: an edit's selection message reaches it
    // (the dialog selects a field's text as the keyboard arrives there).
    case EM_SETSEL: {
        if (!comboHasField(h)) return 0;
        const int len = static_cast<int>(w->text.size());
        const int a = static_cast<int>(static_cast<LONG>(wp)), b = static_cast<int>(static_cast<LONG>(lp));
        if (a < 0) {
            d->selStart = d->selEnd = std::min(d->selEnd, len);
        } else {
            d->selStart = std::min(a, len);
            d->selEnd = b < 0 || b > len ? len : b;
        }
        InvalidateRect(h, nullptr, TRUE);
        return 0;
    }
    case CB_GETEDITSEL: {
        if (!comboHasField(h)) return CB_ERR;
        const int len = static_cast<int>(w->text.size());
        const int a = std::clamp(std::min(d->selStart, d->selEnd), 0, len),
                  b = std::clamp(std::max(d->selStart, d->selEnd), 0, len);
        if (wp) *reinterpret_cast<DWORD*>(wp) = static_cast<DWORD>(a);
        if (lp) *reinterpret_cast<DWORD*>(lp) = static_cast<DWORD>(b);
        return MAKELPARAM(a, b);
    }
    case CB_SETEDITSEL: {
        if (!comboHasField(h)) return CB_ERR;
        const int len = static_cast<int>(w->text.size());
        const int a = static_cast<short>(LOWORD(lp)), b = static_cast<short>(HIWORD(lp));
        d->selStart = a < 0 ? len : std::min(a, len);
        d->selEnd = a < 0 ? len : b < 0 ? len : std::min(b, len);
        InvalidateRect(h, nullptr, TRUE);
        return TRUE;
    }
    case WM_CHAR: {
        if (!comboHasField(h)) return 0;
        const char c = static_cast<char>(wp);
        if (c == '\b') {
            if (d->selStart == d->selEnd && d->selEnd > 0) d->selStart = d->selEnd - 1;
            replaceFieldSel(h, "");
        } else if (static_cast<unsigned char>(c) >= 32) {
            replaceFieldSel(h, std::string(1, c));
        }
        return 0;
    }
    case WM_MOUSEWHEEL:
        // The wheel turned over the box with its list dropped scrolls the list.
        if (d->dropped && d->list) return SendMessage(d->list, m, wp, lp);
        break;
    case WM_SYSKEYDOWN:
        // Alt+Down and Alt+Up drop the list or close it.
        if (wp == VK_DOWN || wp == VK_UP) {
            if (d->dropped)
                closeList(h, true);
            else
                openList(h);
            return 0;
        }
        break;
    case WM_KEYDOWN:
        switch (wp) {
        case VK_DOWN: moveSelection(h, 1); return 0;
        case VK_UP: moveSelection(h, -1); return 0;
        case VK_NEXT: moveSelection(h, std::max(1, droppedRows(h) - 1)); return 0;
        case VK_PRIOR: moveSelection(h, -std::max(1, droppedRows(h) - 1)); return 0;
        // Enter takes the entry shown, Escape leaves it; either only closes
        // the list.
        case VK_RETURN:
            if (d->dropped) {
                notifyParent(h, CBN_SELENDOK);
                closeList(h, true);
            }
            return 0;
        case VK_ESCAPE:
            if (d->dropped) {
                notifyParent(h, CBN_SELENDCANCEL);
                closeList(h, true);
            }
            return 0;
        case VK_F1 + 3:  // F4
            if (d->dropped)
                closeList(h, true);
            else
                openList(h);
            return 0;
        }
        if (comboHasField(h)) {
            fieldKey(h, wp);
        } else if (wp == VK_HOME || wp == VK_END) {
            chooseEntry(h, wp == VK_HOME ? 0 : n - 1);
        }
        return 0;
    case WM_GETDLGCODE: {
        // With the list dropped, Enter and Escape are the list's: the dialog
        // neither ends nor is cancelled by them.
        const bool listKey = d->dropped && (wp == VK_RETURN || wp == VK_ESCAPE);
        return DLGC_WANTARROWS | DLGC_WANTCHARS | (comboHasField(h) ? DLGC_HASSETSEL : 0) |
               (listKey ? DLGC_WANTALLKEYS : 0);
    }
    case WM_LBUTTONDOWN: {
        if (GetFocus() != h) SetFocus(h);
        // A drop-down with a text field of its own drops its list only from
        // the arrow: a press in the field places the caret there (Shift:
        // the selection runs to there), and a drag selects.
        RECT rc;
        GetClientRect(h, &rc);
        const bool onArrow = comboKind(h) != CBS_SIMPLE && GET_X_LPARAM(lp) >= comboArrowLeft(rc);
        if (d->dropped) {
            closeList(h, true);
        } else if (comboKind(h) == CBS_DROPDOWNLIST || onArrow) {
            openList(h);
        } else if (GET_Y_LPARAM(lp) < comboTextRect(h).bottom + 1) {
            const int at = fieldIndexAtX(h, comboTextRect(h), w->text, ES_LEFT, GET_X_LPARAM(lp));
            d->selEnd = at;
            if (!(wp & MK_SHIFT)) d->selStart = at;
            d->dragging = true;
            SetCapture(h);
            InvalidateRect(h, nullptr, TRUE);
        }
        return 0;
    }
    // A double click in the field selects the word under the pointer; on
    // the arrow, or in a box without a field, it is a second press.
    case WM_LBUTTONDBLCLK: {
        RECT rc;
        GetClientRect(h, &rc);
        const bool onArrow = comboKind(h) != CBS_SIMPLE && GET_X_LPARAM(lp) >= comboArrowLeft(rc);
        if (!comboHasField(h) || onArrow || d->dropped || GET_Y_LPARAM(lp) >= comboTextRect(h).bottom + 1)
            return comboProc(h, WM_LBUTTONDOWN, wp, lp);
        if (GetFocus() != h) SetFocus(h);
        const auto [a, b] = wordAround(w->text, fieldIndexAtX(h, comboTextRect(h), w->text, ES_LEFT, GET_X_LPARAM(lp)));
        d->selStart = a;
        d->selEnd = b;
        InvalidateRect(h, nullptr, TRUE);
        offerFieldSelection(h);
        return 0;
    }
    // A middle click pastes the desktop's primary selection where it points.
    case WM_MBUTTONDOWN: {
        if (!comboHasField(h)) return 0;
        if (GetFocus() != h) SetFocus(h);
        const std::string text = primaryText(false);
        if (text.empty()) return 0;
        d->selStart = d->selEnd = fieldIndexAtX(h, comboTextRect(h), w->text, ES_LEFT, GET_X_LPARAM(lp));
        replaceFieldSel(h, text);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (d->dragging && GetCapture() != h) d->dragging = false;
        if (d->dragging && (wp & MK_LBUTTON)) {
            const int at = fieldIndexAtX(h, comboTextRect(h), w->text, ES_LEFT, GET_X_LPARAM(lp));
            if (at != d->selEnd) {
                d->selEnd = at;
                InvalidateRect(h, nullptr, TRUE);
            }
        }
        return 0;
    case WM_LBUTTONUP:
        if (d->dragging) {
            d->dragging = false;
            if (GetCapture() == h) ReleaseCapture();
            offerFieldSelection(h);
        }
        return 0;
    case WM_SETFOCUS:
        InvalidateRect(h, nullptr, TRUE);
        notifyParent(h, CBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        closeList(h, true);
        InvalidateRect(h, nullptr, TRUE);
        notifyParent(h, CBN_KILLFOCUS);
        return 0;
    case WM_DESTROY: closeList(h, false); return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        RECT rc;
        GetClientRect(h, &rc);
        // The field in a sunken border; a drop-down's arrow button at its
        // right, inside the border.
        fill(dc, rc, IsWindowEnabled(h) ? GetSysColor(COLOR_WINDOW) : GetSysColor(COLOR_BTNFACE));
        RECT in = paintFieldBorder(dc, rc);
        const bool drops = comboKind(h) != CBS_SIMPLE;
        RECT field{in.left, in.top, drops ? std::max(in.left, comboArrowLeft(rc)) : in.right, in.bottom};
        if (comboKind(h) == CBS_SIMPLE) field.bottom = std::min<LONG>(in.bottom, in.top + itemHeight(h, -1));
        const bool focused = GetFocus() == h;
        UINT state = ODS_COMBOBOXEDIT | (focused && comboKind(h) == CBS_DROPDOWNLIST ? ODS_FOCUS | ODS_SELECTED : 0);
        if (!IsWindowEnabled(h)) state |= ODS_DISABLED;
        RECT item{field.left + 1, field.top + 1, field.right - 1, field.bottom - 1};
        if (!(state & ODS_SELECTED))
            fill(dc, field, IsWindowEnabled(h) ? GetSysColor(COLOR_WINDOW) : GetSysColor(COLOR_BTNFACE));
        if (comboHasField(h) && !comboOwnerDraw(h)) {
            // A field shows what is typed in it, with the caret or the
            // selection while it has the keyboard. (An owner-drawn one is
            // its owner's to draw, a picture of its entry.)
            const RECT textRect = comboTextRect(h);
            fill(dc, item, RGB(255, 255, 255));
            paintText(dc, h, textRect, w->text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX,
                      IsWindowEnabled(h) ? GetSysColor(COLOR_WINDOWTEXT) : GetSysColor(COLOR_GRAYTEXT));
            if (focused && IsWindowEnabled(h))
                paintEditFocus(dc, h, textRect, w->text, d->selStart, d->selEnd, ES_LEFT);
        } else {
            drawComboItem(h, dc, d->sel, item, state);
        }
        if ((state & ODS_FOCUS) && !comboOwnerDraw(h)) DrawFocusRect(dc, &item);
        if (drops) {
            RECT btn{field.right, in.top, in.right, in.bottom};
            DrawFrameControl(dc, &btn, DFC_SCROLL,
                             DFCS_SCROLLDOWN | (d->dropped ? UINT{DFCS_PUSHED} : 0u) |
                                 (IsWindowEnabled(h) ? 0u : UINT{DFCS_INACTIVE}));
        }
        EndPaint(h, &ps);
        return 0;
    }
    case WM_ERASEBKGND: return 1;
    }
    return DefWindowProc(h, m, wp, lp);
}

// The dropped list of a combo box: draws the visible rows and takes a click.
LRESULT comboListProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    auto* ld = data<ListData>(h);
    HWND combo = ld->combo;
    switch (m) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        auto* d = combo ? data<ComboData>(combo) : nullptr;
        if (d) {
            RECT rc;
            GetClientRect(h, &rc);
            int ih = itemHeight(combo, 0);
            int n = static_cast<int>(d->items.size());
            for (int i = d->top; i < n && (i - d->top) * ih < rc.bottom; ++i) {
                RECT row{0, (i - d->top) * ih, rc.right, (i - d->top) * ih + ih};
                drawComboItem(combo, dc, i, row, i == d->sel ? static_cast<UINT>(ODS_SELECTED) : 0u);
            }
        }
        EndPaint(h, &ps);
        return 0;
    }
    case WM_LBUTTONUP: {
        auto* d = combo ? data<ComboData>(combo) : nullptr;
        if (!d) return 0;
        int ih = std::max(1, itemHeight(combo, 0));
        int y = GET_Y_LPARAM(lp);
        int i = d->top + (y < 0 ? -1 : y / ih);
        if (i >= 0 && i < static_cast<int>(d->items.size())) {
            bool changed = i != d->sel;
            setComboSel(combo, i);
            if (changed) notifyParent(combo, CBN_SELCHANGE);
            notifyParent(combo, CBN_SELENDOK);
        }
        closeList(combo, true);
        return 0;
    }
    case WM_VSCROLL: {
        auto* d = combo ? data<ComboData>(combo) : nullptr;
        if (!d) return 0;
        if (const auto top = scrolledTopRow(wp, d->top, droppedRows(combo), static_cast<int>(d->items.size())))
            placeDroppedTop(combo, *top);
        return 0;
    }
    case WM_MOUSEWHEEL:
        // Three rows a notch.
        if (combo) placeDroppedTop(combo, data<ComboData>(combo)->top - static_cast<short>(HIWORD(wp)) / 120 * 3);
        return 0;
    case WM_ERASEBKGND: return 1;
    }
    return DefWindowProc(h, m, wp, lp);
}

// ---- statics ----
struct StaticData : ControlData {
    HANDLE image = nullptr;
    HBITMAP loaded = nullptr;  // the picture the template named, the static's own
    ~StaticData() override {
        if (loaded) DeleteObject(loaded);
    }
};

constexpr UINT kNoText = ~0u;

// How a text static lays out its text: the left, centred and right kinds
// wrap between words, the simple and no-wrap kinds keep to their lines, an
// ellipsis style keeps to one line and cuts it with "..."; kNoText for the
// kinds that draw no text (frames and lines).
UINT staticTextFormat(DWORD style) {
    UINT fmt;
    switch (style & SS_TYPEMASK) {
    case SS_LEFT: fmt = DT_LEFT | DT_EXPANDTABS | DT_WORDBREAK; break;
    case SS_CENTER: fmt = DT_CENTER | DT_EXPANDTABS | DT_WORDBREAK; break;
    case SS_RIGHT: fmt = DT_RIGHT | DT_EXPANDTABS | DT_WORDBREAK; break;
    case SS_SIMPLE: return DT_LEFT | DT_SINGLELINE | ((style & SS_NOPREFIX) ? UINT{DT_NOPREFIX} : 0u);
    case SS_LEFTNOWORDWRAP: fmt = DT_LEFT | DT_EXPANDTABS; break;
    default: return kNoText;
    }
    if (style & SS_NOPREFIX) fmt |= DT_NOPREFIX;
    if (style & SS_CENTERIMAGE) fmt |= DT_SINGLELINE | DT_VCENTER;
    switch (style & SS_ELLIPSISMASK) {
    case SS_ENDELLIPSIS: fmt |= DT_SINGLELINE | DT_END_ELLIPSIS; break;
    case SS_PATHELLIPSIS: fmt |= DT_SINGLELINE | DT_PATH_ELLIPSIS; break;
    case SS_WORDELLIPSIS: fmt |= DT_SINGLELINE | DT_WORD_ELLIPSIS; break;
    }
    if (fmt & DT_SINGLELINE) fmt &= ~DT_WORDBREAK;
    return fmt;
}

// The frames and lines a static can be: black, grey, white or etched.
void paintStaticFrame(HDC dc, RECT rc, DWORD kind) {
    auto frame = [&](int colour) {
        HBRUSH b = CreateSolidBrush(GetSysColor(colour));
        FrameRect(dc, &rc, b);
        DeleteObject(b);
    };
    switch (kind) {
    case SS_BLACKRECT: fill(dc, rc, GetSysColor(COLOR_WINDOWTEXT)); break;
    case SS_GRAYRECT: fill(dc, rc, GetSysColor(COLOR_BTNSHADOW)); break;
    case SS_WHITERECT: fill(dc, rc, GetSysColor(COLOR_WINDOW)); break;
    case SS_BLACKFRAME: frame(COLOR_WINDOWTEXT); break;
    case SS_GRAYFRAME: frame(COLOR_BTNSHADOW); break;
    case SS_WHITEFRAME: frame(COLOR_WINDOW); break;
    case SS_ETCHEDHORZ: DrawEdge(dc, &rc, EDGE_ETCHED, BF_TOP); break;
    case SS_ETCHEDVERT: DrawEdge(dc, &rc, EDGE_ETCHED, BF_LEFT); break;
    case SS_ETCHEDFRAME: DrawEdge(dc, &rc, EDGE_ETCHED, BF_RECT); break;
    }
}

LRESULT staticProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    LRESULT r = 0;
    if (commonMessage(h, m, wp, lp, r)) return r;
    auto* d = data<StaticData>(h);
    // Pictures: a bitmap, or an icon (a picture under the icon handle type).
    bool bitmap = (controlsStyleOf(h) & SS_TYPEMASK) == SS_BITMAP || (controlsStyleOf(h) & SS_TYPEMASK) == SS_ICON;
    switch (m) {
    case WM_CREATE: {
        // A picture static of a template names its bitmap resource in its text.
        auto* cs = reinterpret_cast<const CREATESTRUCT*>(lp);
        if (bitmap && cs && cs->lpszName && *cs->lpszName) {
            d->loaded = (controlsStyleOf(h) & SS_TYPEMASK) == SS_ICON
                            ? reinterpret_cast<HBITMAP>(LoadIcon(cs->hInstance, cs->lpszName))
                            : LoadBitmap(cs->hInstance, cs->lpszName);
            if (d->loaded) SendMessage(h, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(d->loaded));
        }
        return 0;
    }
    case STM_GETIMAGE: return reinterpret_cast<LRESULT>(d->image);
    case STM_SETIMAGE: {
        HANDLE old = d->image;
        d->image = reinterpret_cast<HANDLE>(lp);
        BITMAP bm{};
        // A picture static takes the size of its picture, unless it centres it.
        if (bitmap && d->image && !(controlsStyleOf(h) & SS_CENTERIMAGE) &&
            GetObject(static_cast<HGDIOBJ>(d->image), sizeof bm, &bm))
            SetWindowPos(h, nullptr, 0, 0, bm.bmWidth, bm.bmHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        InvalidateRect(h, nullptr, TRUE);
        return reinterpret_cast<LRESULT>(old);
    }
    case WM_SETTEXT:
        DefWindowProc(h, m, wp, lp);
        InvalidateRect(h, nullptr, TRUE);
        return TRUE;
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_ERASEBKGND:
        // The parent may give the brush, so that a label stands on the
        // parent's own colour (a wizard's white page) and not on the face.
        if (HWND parent = GetParent(h)) {
            if (auto brush =
                    reinterpret_cast<HBRUSH>(SendMessage(parent, WM_CTLCOLORSTATIC, wp, reinterpret_cast<LPARAM>(h)))) {
                RECT rc;
                GetClientRect(h, &rc);
                if (FillRect(reinterpret_cast<HDC>(wp), &rc, brush)) return 1;
            }
        }
        return DefWindowProc(h, m, wp, lp);
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        RECT rc;
        GetClientRect(h, &rc);
        if ((controlsStyleOf(h) & SS_TYPEMASK) == SS_OWNERDRAW) {
            // The parent draws the whole control.
            DRAWITEMSTRUCT di{ODT_STATIC, static_cast<UINT>(GetDlgCtrlID(h)), 0, ODA_DRAWENTIRE, 0, h, dc, rc, 0};
            if (HWND parent = GetParent(h))
                SendMessage(parent, WM_DRAWITEM, static_cast<WPARAM>(GetDlgCtrlID(h)), reinterpret_cast<LPARAM>(&di));
        } else if (bitmap) {
            BITMAP bm{};
            if (d->image && GetObject(static_cast<HGDIOBJ>(d->image), sizeof bm, &bm)) {
                int x = 0, y = 0;
                if (controlsStyleOf(h) & SS_CENTERIMAGE) {
                    x = (rc.right - bm.bmWidth) / 2;
                    y = (rc.bottom - bm.bmHeight) / 2;
                }
                HDC mem = CreateCompatibleDC(dc);
                HGDIOBJ old = SelectObject(mem, static_cast<HGDIOBJ>(d->image));
                BitBlt(dc, x, y, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY);
                SelectObject(mem, old);
                DeleteDC(mem);
            }
        } else if (UINT fmt = staticTextFormat(controlsStyleOf(h)); fmt != kNoText) {
            paintText(dc, h, rc, controlsTextOf(h), fmt,
                      IsWindowEnabled(h) ? GetSysColor(COLOR_WINDOWTEXT) : GetSysColor(COLOR_GRAYTEXT));
        } else {
            paintStaticFrame(dc, rc, controlsStyleOf(h) & SS_TYPEMASK);
        }
        if (controlsStyleOf(h) & SS_SUNKEN) DrawEdge(dc, &rc, BDR_SUNKENOUTER, BF_RECT);
        EndPaint(h, &ps);
        return 0;
    }
    }
    return DefWindowProc(h, m, wp, lp);
}

// ---- progress bars ----
struct ProgressData : ControlData {
    int low = 0;
    int high = 100;
    int pos = 0;
    int step = 10;
};

LRESULT progressProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    LRESULT r = 0;
    if (commonMessage(h, m, wp, lp, r)) return r;
    auto* d = data<ProgressData>(h);
    auto setPos = [&](int p) {
        int old = d->pos;
        d->pos = std::clamp(p, d->low, std::max(d->low, d->high));
        InvalidateRect(h, nullptr, TRUE);
        return old;
    };
    switch (m) {
    case PBM_SETRANGE: {
        LRESULT old = MAKELPARAM(d->low, d->high);
        d->low = LOWORD(static_cast<uintptr_t>(lp));
        d->high = HIWORD(static_cast<uintptr_t>(lp));
        setPos(d->pos);
        return old;
    }
    case PBM_SETRANGE32: {
        LRESULT old = MAKELPARAM(d->low, d->high);
        d->low = static_cast<int>(static_cast<LONG>(wp));
        d->high = static_cast<int>(static_cast<LONG>(lp));
        setPos(d->pos);
        return old;
    }
    case PBM_GETRANGE: return wp ? d->low : d->high;
    case PBM_SETPOS: return setPos(static_cast<int>(static_cast<LONG>(wp)));
    case PBM_DELTAPOS: return setPos(d->pos + static_cast<int>(static_cast<LONG>(wp)));
    case PBM_SETSTEP: {
        int old = d->step;
        d->step = static_cast<int>(static_cast<LONG>(wp));
        return old;
    }
    case PBM_STEPIT: {
        int old = d->pos;
        int next = d->pos + d->step;
        // Past the end the bar starts over.
        setPos(next > d->high ? d->low : next);
        return old;
    }
    case PBM_GETPOS: return d->pos;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        RECT rc;
        GetClientRect(h, &rc);
        fill(dc, rc, GetSysColor(COLOR_BTNFACE));
        // The thin sunken border shows the whole length, the part to come too.
        DrawEdge(dc, &rc, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
        // In 64 bits: a range of a large file's bytes times the width overflows 32.
        int64_t span = std::max<int64_t>(1, int64_t{d->high} - d->low);
        int filled = static_cast<int>(int64_t{rc.right - rc.left} * (int64_t{d->pos} - d->low) / span);
        RECT bar{rc.left, rc.top, rc.left + filled, rc.bottom};
        fill(dc, bar, GetSysColor(COLOR_HIGHLIGHT));
        EndPaint(h, &ps);
        return 0;
    }
    case WM_ERASEBKGND: return 1;
    }
    return DefWindowProc(h, m, wp, lp);
}

// ---- tool tips ----
struct Tool {
    HWND hwnd;
    UINT_PTR id;
    std::string text;
    RECT rect;
    UINT flags = 0;
};
struct TooltipData : ControlData {
    std::vector<Tool> tools;
    bool active = true;
    // The tool the pointer rests on (its tip due when the hover timer
    // fires), and the one whose tip shows; -1 for none.
    int pending = -1;
    int shown = -1;
    // A click or a key hid the tip: none again until the pointer leaves the tool.
    bool dismissed = false;
    POINT pointer{};  // where the pointer rested, on the screen
    HWND popup = nullptr;
    // The tracking tool showing in the control's own window (-1 for none),
    // and where its owner puts it on the screen.
    int tracked = -1;
    POINT trackAt{};
};

// The tooltip controls of the process, which see the pointer and key input
// of every window (as tools that let the tip watch their messages).
struct TooltipList {
    std::vector<HWND> tips;
};
using Tooltips = platform::Guarded<TooltipList>;
Tooltips& tooltips() { return platform::processState<Tooltips>(); }

enum : UINT_PTR { kTipShowTimer = 1, kTipWatchTimer = 2 };
// The hover delay: the desktop's, the double-click time.
UINT tipDelay() { return GetDoubleClickTime(); }
// A tip shown hides by itself after this many hover delays.
constexpr UINT kTipShownDelays = 10;
// How often a shown tip looks whether the pointer is still over its tool.
constexpr UINT kTipWatchMs = 100;
constexpr const char* kTipPopupClass = "BrindTipPopup";

// The tool under a point of a window (client coordinates): one of the
// window's areas, or the window itself; -1 when none.
int toolAt(const TooltipData* d, HWND hwnd, POINT p) {
    for (size_t i = 0; i < d->tools.size(); ++i) {
        const Tool& t = d->tools[i];
        if ((t.flags & TTF_IDISHWND) && reinterpret_cast<HWND>(t.id) == hwnd) return static_cast<int>(i);
        if (t.hwnd != hwnd) continue;
        const bool whole = t.rect.right <= t.rect.left || t.rect.bottom <= t.rect.top;
        if (whole || (p.x >= t.rect.left && p.x < t.rect.right && p.y >= t.rect.top && p.y < t.rect.bottom))
            return static_cast<int>(i);
    }
    return -1;
}

// The window a tool watches: its own, or the one its area lies in.
HWND toolWindow(const Tool& t) { return (t.flags & TTF_IDISHWND) ? reinterpret_cast<HWND>(t.id) : t.hwnd; }

// The pop-up a tip shows in: the tip's text on the tip colours.
LRESULT tipPopupProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    switch (m) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        RECT rc;
        GetClientRect(h, &rc);
        fill(dc, rc, GetSysColor(COLOR_INFOBK));
        paintText(dc, h, RECT{rc.left + 3, rc.top + 1, rc.right - 3, rc.bottom - 1}, controlsTextOf(h),
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, GetSysColor(COLOR_INFOTEXT));
        EndPaint(h, &ps);
        return 0;
    }
    case WM_ERASEBKGND: return 1;
    }
    return DefWindowProc(h, m, wp, lp);
}

void hideTip(HWND tip, TooltipData* d) {
    KillTimer(tip, kTipShowTimer);
    KillTimer(tip, kTipWatchTimer);
    d->shown = -1;
    if (HWND popup = d->popup) {
        d->popup = nullptr;
        DestroyWindow(popup);
    }
}

// Shows the pending tool's tip in a pop-up without a frame just below the
// pointer, kept on the screen; it takes neither the keyboard nor activation.
void showTip(HWND tip, TooltipData* d) {
    hideTip(tip, d);
    if (d->pending < 0 || d->pending >= static_cast<int>(d->tools.size())) return;
    const Tool& tool = d->tools[static_cast<size_t>(d->pending)];
    if (!d->active || !platform::tooltips::shown() || tool.text.empty() || !IsWindowVisible(toolWindow(tool))) return;
    WNDCLASS known{};
    if (!GetClassInfo(nullptr, kTipPopupClass, &known)) {
        WNDCLASS wc{};
        wc.lpfnWndProc = tipPopupProc;
        wc.lpszClassName = kTipPopupClass;
        RegisterClass(&wc);
    }
    HDC dc = GetDC(nullptr);
    const SIZE size = editTextSize(dc, tip, tool.text);
    ReleaseDC(nullptr, dc);
    const int width = size.cx + 8, height = size.cy + 4;
    const int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
    int x = d->pointer.x, y = d->pointer.y + 20;
    if (y + height > screenH) y = d->pointer.y - height - 4;
    x = std::clamp(x, 0, std::max(0, screenW - width));
    y = std::clamp(y, 0, std::max(0, screenH - height));
    d->popup =
        CreateWindowEx(WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, kTipPopupClass, tool.text.c_str(), WS_POPUP | WS_BORDER, x,
                       y, width, height, topLevelOf(toolWindow(tool)), nullptr, nullptr, nullptr);
    if (!d->popup) return;
    SendMessage(d->popup, WM_SETFONT, reinterpret_cast<WPARAM>(fontOf(tip)), 0);
    ShowWindow(d->popup, SW_SHOWNA);
    d->shown = d->pending;
    // It hides by itself after a while, and when the pointer leaves the tool
    // for a place no window of the program hears of (the display's).
    SetTimer(tip, kTipShowTimer, tipDelay() * kTipShownDelays, nullptr);
    if (display()) SetTimer(tip, kTipWatchTimer, kTipWatchMs, nullptr);
}

// What the tip makes of a window's input: the pointer resting on a tool
// starts the hover delay, leaving it hides the tip; a press or a key hides it.
void tipSees(HWND tip, const MSG& m) {
    auto* d = data<TooltipData>(tip);
    if (m.message == WM_MOUSEMOVE) {
        const POINT client{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)};
        const int tool = toolAt(d, m.hwnd, client);
        if (tool < 0) {
            if (d->pending >= 0 || d->shown >= 0) hideTip(tip, d);
            d->pending = -1;
            d->dismissed = false;
            return;
        }
        if ((d->dismissed && tool == d->pending) || tool == d->shown) return;
        if (d->shown >= 0) hideTip(tip, d);
        d->pending = tool;
        d->dismissed = false;
        d->pointer = client;
        ClientToScreen(m.hwnd, &d->pointer);
        // The delay runs from the pointer's last move.
        SetTimer(tip, kTipShowTimer, tipDelay(), nullptr);
        return;
    }
    if (d->pending < 0 && d->shown < 0) return;
    hideTip(tip, d);
    d->dismissed = true;
}

constexpr UINT kTrackMoveFlags = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
constexpr UINT kTrackShowFlags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW;

// The size of a tracking tip showing the text: the text with a small margin.
SIZE trackedSize(HWND tip, const std::string& text) {
    HDC dc = GetDC(nullptr);
    const SIZE size = editTextSize(dc, tip, text);
    ReleaseDC(nullptr, dc);
    return SIZE{size.cx + 8, size.cy + 4};
}

void untrack(HWND tip, TooltipData* d) {
    if (d->tracked < 0) return;
    d->tracked = -1;
    ShowWindow(tip, SW_HIDE);
}

LRESULT tooltipProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    LRESULT r = 0;
    if (commonMessage(h, m, wp, lp, r)) return r;
    auto* d = data<TooltipData>(h);
    auto* ti = reinterpret_cast<TOOLINFO*>(lp);
    auto find = [&](const TOOLINFO* t) {
        return std::find_if(d->tools.begin(), d->tools.end(),
                            [&](const Tool& x) { return x.hwnd == t->hwnd && x.id == t->uId; });
    };
    auto text = [](const TOOLINFO* t) { return t->lpszText && !IS_INTRESOURCE(t->lpszText) ? t->lpszText : ""; };
    switch (m) {
    case WM_CREATE: {
        // A tip control of its own (no parent) shows as an unframed pop-up
        // that is never activated, whatever style it was made with.
        if (!(GetWindowLong(h, GWL_STYLE) & WS_CHILD)) {
            SetWindowLong(h, GWL_STYLE, static_cast<LONG>(GetWindowLong(h, GWL_STYLE) | WS_POPUP));
            SetWindowLong(h, GWL_EXSTYLE,
                          static_cast<LONG>(GetWindowLong(h, GWL_EXSTYLE) | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW));
        }
        Tooltips& all = tooltips();
        std::lock_guard<std::mutex> g(all.m);
        all.tips.push_back(h);
        break;
    }
    case WM_DESTROY: {
        hideTip(h, d);
        Tooltips& all = tooltips();
        std::lock_guard<std::mutex> g(all.m);
        all.tips.erase(std::remove(all.tips.begin(), all.tips.end(), h), all.tips.end());
        break;
    }
    case WM_TIMER:
        if (wp == kTipShowTimer) {
            KillTimer(h, kTipShowTimer);
            if (d->shown >= 0)
                hideTip(h, d);
            else
                showTip(h, d);
        } else if (wp == kTipWatchTimer && d->shown >= 0) {
            POINT p{};
            GetCursorPos(&p);
            const Tool& tool = d->tools[static_cast<size_t>(d->shown)];
            POINT client = p;
            ScreenToClient(tool.hwnd ? tool.hwnd : toolWindow(tool), &client);
            if (WindowFromPoint(p) != toolWindow(tool) || toolAt(d, toolWindow(tool), client) != d->shown) {
                hideTip(h, d);
                d->pending = -1;
            }
        }
        return 0;
    case TTM_ACTIVATE:
        d->active = wp != 0;
        if (!d->active) hideTip(h, d);
        return 0;
    case TTM_TRACKPOSITION:
        d->trackAt = POINT{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
        if (d->tracked >= 0) SetWindowPos(h, nullptr, d->trackAt.x, d->trackAt.y, 0, 0, kTrackMoveFlags);
        return 0;
    case TTM_TRACKACTIVATE: {
        auto it = ti ? find(ti) : d->tools.end();
        if (!wp) {
            if (d->tracked >= 0 && (it == d->tools.end() || it - d->tools.begin() == d->tracked)) untrack(h, d);
            return 0;
        }
        if (it == d->tools.end() || !(it->flags & TTF_TRACK)) return 0;
        d->tracked = static_cast<int>(it - d->tools.begin());
        SetWindowText(h, it->text.c_str());
        const SIZE size = trackedSize(h, it->text);
        SetWindowPos(h, nullptr, d->trackAt.x, d->trackAt.y, size.cx, size.cy, kTrackShowFlags);
        return 0;
    }
    case WM_PAINT:
        if (d->tracked < 0) break;
        return tipPopupProc(h, m, wp, lp);
    case WM_ERASEBKGND:
        if (d->tracked >= 0) return 1;
        break;
    case TTM_ADDTOOL: {
        if (!ti) return FALSE;
        hideTip(h, d);
        d->pending = -1;
        auto it = find(ti);
        if (it != d->tools.end()) d->tools.erase(it);
        d->tools.push_back(Tool{ti->hwnd, ti->uId, text(ti), ti->rect, ti->uFlags});
        platform::record("win32", "TTM_ADDTOOL", std::string(text(ti)));
        return TRUE;
    }
    case TTM_DELTOOL:
        if (ti) {
            hideTip(h, d);
            untrack(h, d);
            d->pending = -1;
            auto it = find(ti);
            if (it != d->tools.end()) d->tools.erase(it);
        }
        return 0;
    case TTM_UPDATETIPTEXT:
        if (ti) {
            auto it = find(ti);
            if (it != d->tools.end()) {
                it->text = text(ti);
                // A tip showing takes its new text.
                if (d->popup && it - d->tools.begin() == d->shown) showTip(h, d);
                if (it - d->tools.begin() == d->tracked) {
                    SetWindowText(h, it->text.c_str());
                    const SIZE size = trackedSize(h, it->text);
                    SetWindowPos(h, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
                    InvalidateRect(h, nullptr, TRUE);
                }
            }
            platform::record("win32", "TTM_UPDATETIPTEXT", std::string(text(ti)));
        }
        return 0;
    case TTM_GETTEXT:
        if (ti && ti->lpszText) {
            auto it = find(ti);
            std::string t = it != d->tools.end() ? it->text : "";
            size_t max = wp ? wp : 80;
            size_t n = std::min(max - 1, t.size());
            std::memcpy(ti->lpszText, t.data(), n);
            ti->lpszText[n] = 0;
        }
        return 0;
    case TTM_GETTOOLCOUNT: return static_cast<LRESULT>(d->tools.size());
    }
    return DefWindowProc(h, m, wp, lp);
}

// ---- up-down controls ----
struct UpDownData : ControlData {
    int low = 0;
    int high = 100;
    int pos = 0;
    HWND buddy = nullptr;
};

constexpr int kUpDownWidth = 16;
// Private: wParam +1 steps up, -1 down (the buddy's arrow keys).
constexpr UINT kStepMessage = WM_USER + 0x7E1;

// An up-down control aligned to its buddy takes its place at the buddy's
// right (or left) edge, the buddy's height tall and a narrow width, and the
// buddy gives up that much of its width: the pair reads as one field.
void alignToBuddy(HWND h, HWND buddy) {
    const DWORD align = controlsStyleOf(h) & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT);
    if (!align || !buddy || !IsWindow(buddy) || GetParent(buddy) != GetParent(h)) return;
    auto b = find(buddy);
    if (!b) return;
    RECT br = b->rect;
    // The arrows cover the buddy's border on their side.
    const int overlap = sunkenField(buddy) ? 2 : 0;
    int x;
    if (align & UDS_ALIGNRIGHT) {
        x = br.right - kUpDownWidth;
        br.right = x + overlap;
    } else {
        x = br.left;
        br.left = x + kUpDownWidth - overlap;
    }
    SetWindowPos(buddy, nullptr, br.left, br.top, std::max<LONG>(0, br.right - br.left), br.bottom - br.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(h, nullptr, x, br.top, kUpDownWidth, br.bottom - br.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT upDownProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    LRESULT r = 0;
    if (commonMessage(h, m, wp, lp, r)) return r;
    auto* d = data<UpDownData>(h);
    // The position as the buddy shows it (when it shows one), within range.
    auto readBuddy = [&](bool* ok) {
        if (ok) *ok = true;
        if (!d->buddy || !(controlsStyleOf(h) & UDS_SETBUDDYINT) || !IsWindow(d->buddy)) return d->pos;
        std::string t = controlsTextOf(d->buddy);
        char* end = nullptr;
        long v = std::strtol(t.c_str(), &end, 10);
        if (end == t.c_str()) {
            if (ok) *ok = false;
            return d->pos;
        }
        return static_cast<int>(std::clamp<long>(v, std::min(d->low, d->high), std::max(d->low, d->high)));
    };
    auto setPos = [&](int p) {
        int old = d->pos;
        d->pos = std::clamp(p, std::min(d->low, d->high), std::max(d->low, d->high));
        if (d->buddy && (controlsStyleOf(h) & UDS_SETBUDDYINT) && IsWindow(d->buddy))
            SetWindowText(d->buddy, std::to_string(d->pos).c_str());
        return old;
    };
    // One step up (+1) or down (-1), as the parent's UDN_DELTAPOS allows.
    auto step = [&](int direction) {
        int delta = d->low > d->high ? -direction : direction;
        int from = readBuddy(nullptr);
        NMUPDOWN n{{h, static_cast<UINT_PTR>(GetDlgCtrlID(h)), static_cast<UINT>(UDN_DELTAPOS)}, from, delta};
        HWND parent = GetParent(h);
        if (parent &&
            SendMessage(parent, WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID(h)), reinterpret_cast<LPARAM>(&n)))
            return;
        int next = from + n.iDelta;
        int lo = std::min(d->low, d->high), hi = std::max(d->low, d->high);
        if (controlsStyleOf(h) & UDS_WRAP) next = next > hi ? lo : next < lo ? hi : next;
        setPos(next);
    };
    switch (m) {
    case UDM_SETRANGE:
        d->high = static_cast<short>(LOWORD(static_cast<uintptr_t>(lp)));
        d->low = static_cast<short>(HIWORD(static_cast<uintptr_t>(lp)));
        return 0;
    case UDM_SETRANGE32:
        d->low = static_cast<int>(static_cast<LONG>(wp));
        d->high = static_cast<int>(static_cast<LONG>(lp));
        return 0;
    case UDM_GETRANGE: return MAKELPARAM(d->high, d->low);
    case UDM_GETRANGE32:
        if (wp) *reinterpret_cast<int*>(wp) = d->low;
        if (lp) *reinterpret_cast<int*>(lp) = d->high;
        return 0;
    case UDM_SETPOS: return setPos(static_cast<short>(LOWORD(static_cast<uintptr_t>(lp))));
    case UDM_SETPOS32: return setPos(static_cast<int>(static_cast<LONG>(lp)));
    case UDM_GETPOS: {
        bool ok = true;
        int p = readBuddy(&ok);
        return MAKELPARAM(p, ok ? 0 : 1);
    }
    case UDM_GETPOS32: {
        bool ok = true;
        int p = readBuddy(&ok);
        if (lp) *reinterpret_cast<BOOL*>(lp) = ok ? FALSE : TRUE;
        return p;
    }
    case WM_CREATE:
        // An automatic buddy is the control made just before.
        if (controlsStyleOf(h) & UDS_AUTOBUDDY) {
            d->buddy = GetWindow(h, GW_HWNDPREV);
            alignToBuddy(h, d->buddy);
        }
        return 0;
    case UDM_SETBUDDY: {
        HWND old = d->buddy;
        d->buddy = reinterpret_cast<HWND>(wp);
        if (d->buddy != old) alignToBuddy(h, d->buddy);
        return reinterpret_cast<LRESULT>(old);
    }
    case UDM_GETBUDDY: return reinterpret_cast<LRESULT>(d->buddy);
    case WM_LBUTTONDOWN: {
        // The upper half steps up, the lower half down.
        RECT rc;
        GetClientRect(h, &rc);
        step(GET_Y_LPARAM(lp) < (rc.bottom - rc.top) / 2 ? 1 : -1);
        return 0;
    }
    case kStepMessage: step(static_cast<int>(static_cast<LONG>(wp))); return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        RECT rc;
        GetClientRect(h, &rc);
        // Two arrow buttons, up above down (left beside right when horizontal).
        RECT up{rc.left, rc.top, rc.right, (rc.top + rc.bottom) / 2};
        RECT down{rc.left, up.bottom, rc.right, rc.bottom};
        const UINT inactive = IsWindowEnabled(h) ? 0u : UINT{DFCS_INACTIVE};
        DrawFrameControl(dc, &up, DFC_SCROLL, DFCS_SCROLLUP | inactive);
        DrawFrameControl(dc, &down, DFC_SCROLL, DFCS_SCROLLDOWN | inactive);
        EndPaint(h, &ps);
        return 0;
    }
    case WM_ERASEBKGND: return 1;
    }
    return DefWindowProc(h, m, wp, lp);
}

bool stepBuddysUpDown(HWND edit, int direction) {
    HWND parent = GetParent(edit);
    auto p = parent ? find(parent) : nullptr;
    if (!p) return false;
    for (HWND c : p->children) {
        auto w = find(c);
        if (!w || strcasecmp(w->className.c_str(), UPDOWN_CLASS) != 0 || !(w->style & UDS_ARROWKEYS) ||
            !IsWindowEnabled(c))
            continue;
        auto* d = dynamic_cast<UpDownData*>(w->control.get());
        if (!d || d->buddy != edit) continue;
        SendMessage(c, kStepMessage, static_cast<WPARAM>(direction), 0);
        return true;
    }
    return false;
}

// ---- list boxes ----
struct ListBoxData : ControlData {
    std::vector<ComboItem> items;
    int sel = -1;
    // The selected rows of a several-row list, one flag per row.
    std::vector<char> marked;
    // A check list's boxes, one state per row.
    bool checkList = false;
    std::vector<char> checks;
    int top = 0;  // the first row shown
};

// How many whole rows the list's client area shows (at least one).
int listRowsShown(HWND h) {
    RECT rc;
    GetClientRect(h, &rc);
    return std::max(1, static_cast<int>(rc.bottom - rc.top - 4) / std::max(1, lineHeight(h) + 2));
}

// Keeps the top row where the list can show rows down to its last, and the
// vertical bar telling the rows, the page and the top.
void placeListTop(HWND h, ListBoxData* d, int top) {
    const int n = static_cast<int>(d->items.size());
    const int shown = listRowsShown(h);
    const int was = d->top;
    d->top = std::clamp(top, 0, std::max(0, n - shown));
    if (controlsStyleOf(h) & WS_VSCROLL) {
        SCROLLINFO si{sizeof(SCROLLINFO),
                      SIF_RANGE | SIF_PAGE | SIF_POS,
                      0,
                      std::max(0, n - 1),
                      static_cast<UINT>(shown),
                      d->top,
                      0};
        SetScrollInfo(h, SB_VERT, &si, TRUE);
    }
    if (d->top != was) InvalidateRect(h, nullptr, TRUE);
}

// The check box of a check list's row: 13 pixels square at its left.
RECT listCheckBox(RECT row) {
    const int top = row.top + (row.bottom - row.top - 13) / 2;
    return RECT{row.left + 2, top, row.left + 15, top + 13};
}

bool multiSelect(HWND h) { return (controlsStyleOf(h) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }

// The row the keyboard moved to becomes the current row, brought into view;
// it is selected (alone, in a list of several rows), and the parent hears
// of the change.
void keyToRow(HWND h, ListBoxData* d, int row) {
    const int n = static_cast<int>(d->items.size());
    if (n == 0) return;
    row = std::clamp(row, 0, n - 1);
    const int shown = listRowsShown(h);
    if (row < d->top) placeListTop(h, d, row);
    if (row >= d->top + shown) placeListTop(h, d, row - shown + 1);
    bool changed = row != d->sel;
    if (multiSelect(h) && !(controlsStyleOf(h) & LBS_MULTIPLESEL)) {
        for (int i = 0; i < n; ++i) {
            const char mark = i == row ? 1 : 0;
            changed = changed || d->marked[static_cast<size_t>(i)] != mark;
            d->marked[static_cast<size_t>(i)] = mark;
        }
    }
    d->sel = row;
    if (!changed) return;
    InvalidateRect(h, nullptr, TRUE);
    if (controlsStyleOf(h) & LBS_NOTIFY) notifyParent(h, LBN_SELCHANGE);
}

// Type-ahead: the next row after the current one (round past the end)
// whose text starts with the character; -1 when none does.
int rowStartingWith(const ListBoxData* d, char c) {
    const int n = static_cast<int>(d->items.size());
    for (int k = 1; k <= n; ++k) {
        const int i = ((d->sel < 0 ? -1 : d->sel) + k + n) % n;
        const std::string& t = d->items[static_cast<size_t>(i)].text;
        if (!t.empty() && strncasecmp(t.c_str(), &c, 1) == 0) return i;
    }
    return -1;
}

LRESULT listBoxProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    LRESULT r = 0;
    if (commonMessage(h, m, wp, lp, r)) return r;
    auto* d = data<ListBoxData>(h);
    const int n = static_cast<int>(d->items.size());
    auto valid = [&](WPARAM i) { return static_cast<int>(i) >= 0 && static_cast<int>(i) < n; };
    auto find = [&](WPARAM start, LPARAM key, bool exact) -> LRESULT {
        std::string s = key ? reinterpret_cast<const char*>(key) : "";
        int from = valid(start) ? static_cast<int>(start) + 1 : 0;
        for (int k = 0; k < n; ++k) {
            const ComboItem& it = d->items[static_cast<size_t>((from + k) % n)];
            if (exact ? strcasecmp(it.text.c_str(), s.c_str()) == 0 : startsWithNoCase(it.text, s))
                return (from + k) % n;
        }
        return LB_ERR;
    };
    switch (m) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING: {
        ComboItem item{lp ? reinterpret_cast<const char*>(lp) : "", 0};
        int at = static_cast<int>(static_cast<LONG>(wp));
        if (m == LB_ADDSTRING && (controlsStyleOf(h) & LBS_SORT)) {
            at = 0;
            while (at < n && strcasecmp(d->items[static_cast<size_t>(at)].text.c_str(), item.text.c_str()) <= 0) ++at;
        } else if (m == LB_ADDSTRING || at < 0) {
            at = n;
        } else if (at > n) {
            return LB_ERR;
        }
        d->items.insert(d->items.begin() + at, item);
        d->marked.insert(d->marked.begin() + at, 0);
        d->checks.insert(d->checks.begin() + at, 0);
        if (d->sel >= at) ++d->sel;
        InvalidateRect(h, nullptr, TRUE);
        placeListTop(h, d, d->top);
        return at;
    }
    case LB_DELETESTRING:
        if (!valid(wp)) return LB_ERR;
        d->items.erase(d->items.begin() + static_cast<int>(wp));
        d->marked.erase(d->marked.begin() + static_cast<int>(wp));
        d->checks.erase(d->checks.begin() + static_cast<int>(wp));
        if (d->sel == static_cast<int>(wp))
            d->sel = -1;
        else if (d->sel > static_cast<int>(wp))
            --d->sel;
        InvalidateRect(h, nullptr, TRUE);
        placeListTop(h, d, d->top);
        return static_cast<LRESULT>(d->items.size());
    case LB_RESETCONTENT:
        d->items.clear();
        d->marked.clear();
        d->checks.clear();
        d->sel = -1;
        InvalidateRect(h, nullptr, TRUE);
        placeListTop(h, d, 0);
        return 0;
    case LB_SETCURSEL:
        d->sel = valid(wp) ? static_cast<int>(wp) : -1;
        InvalidateRect(h, nullptr, TRUE);
        // The selected row comes into view.
        if (d->sel >= 0 && d->sel < d->top) placeListTop(h, d, d->sel);
        if (d->sel >= d->top + listRowsShown(h)) placeListTop(h, d, d->sel - listRowsShown(h) + 1);
        return d->sel < 0 && static_cast<int>(wp) != -1 ? LB_ERR : d->sel;
    case LB_GETCURSEL: return d->sel;
    case LB_SETSEL: {
        if (!multiSelect(h)) return LB_ERR;
        const int row = static_cast<int>(static_cast<LONG>(lp));
        if (row == -1)
            std::fill(d->marked.begin(), d->marked.end(), wp ? 1 : 0);
        else if (valid(static_cast<WPARAM>(row)))
            d->marked[static_cast<size_t>(row)] = wp ? 1 : 0;
        else
            return LB_ERR;
        InvalidateRect(h, nullptr, TRUE);
        return 0;
    }
    case LB_GETSEL:
        if (!valid(wp)) return LB_ERR;
        return multiSelect(h) ? d->marked[wp] : static_cast<int>(wp) == d->sel;
    case LB_GETSELCOUNT:
        if (!multiSelect(h)) return LB_ERR;
        return std::count(d->marked.begin(), d->marked.end(), 1);
    case LB_GETSELITEMS: {
        if (!multiSelect(h) || !lp) return LB_ERR;
        int* out = reinterpret_cast<int*>(lp);
        int k = 0;
        for (int i = 0; i < n && k < static_cast<int>(wp); ++i)
            if (d->marked[static_cast<size_t>(i)]) out[k++] = i;
        return k;
    }
    case LBX_SETCHECK:
        d->checkList = true;
        if (valid(wp)) d->checks[wp] = static_cast<char>(lp >= 0 && lp <= 2 ? lp : 0);
        InvalidateRect(h, nullptr, TRUE);
        return valid(wp) || static_cast<int>(wp) == -1 ? 0 : LB_ERR;
    case LBX_GETCHECK: return valid(wp) ? d->checks[wp] : 0;
    case LB_GETTOPINDEX: return d->top;
    case LB_SETTOPINDEX:
        if (!valid(wp)) return LB_ERR;
        placeListTop(h, d, static_cast<int>(wp));
        return 0;
    case WM_VSCROLL:
        if (const auto top = scrolledTopRow(wp, d->top, listRowsShown(h), n)) placeListTop(h, d, *top);
        return 0;
    case WM_MOUSEWHEEL:
        // Three rows a notch.
        placeListTop(h, d, d->top - static_cast<short>(HIWORD(wp)) / 120 * 3);
        return 0;
    case WM_SIZE: placeListTop(h, d, d->top); break;
    case LB_GETCOUNT: return n;
    case LB_GETTEXTLEN: return valid(wp) ? static_cast<LRESULT>(d->items[wp].text.size()) : LRESULT{LB_ERR};
    case LB_GETTEXT:
        if (!valid(wp) || !lp) return LB_ERR;
        std::memcpy(reinterpret_cast<char*>(lp), d->items[wp].text.c_str(), d->items[wp].text.size() + 1);
        return static_cast<LRESULT>(d->items[wp].text.size());
    case LB_GETITEMDATA: return valid(wp) ? d->items[wp].data : LRESULT{LB_ERR};
    case LB_SETITEMDATA:
        if (!valid(wp)) return LB_ERR;
        d->items[wp].data = lp;
        return 0;
    case LB_FINDSTRING: return find(wp, lp, false);
    case LB_FINDSTRINGEXACT: return find(wp, lp, true);
    case LB_SELECTSTRING: {
        LRESULT i = find(wp, lp, false);
        if (i != LB_ERR) d->sel = static_cast<int>(i);
        return i;
    }
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN: {
        // The arrows, the page keys, Home and End move the current row; in
        // a list where clicks toggle rows, Space toggles the current one.
        const int page = std::max(1, listRowsShown(h) - 1);
        const int from = d->sel < 0 ? -1 : d->sel;
        switch (wp) {
        case VK_DOWN: keyToRow(h, d, from + 1); return 0;
        case VK_UP: keyToRow(h, d, from < 0 ? 0 : from - 1); return 0;
        case VK_NEXT: keyToRow(h, d, std::max(0, from) + page); return 0;
        case VK_PRIOR: keyToRow(h, d, std::max(0, from) - page); return 0;
        case VK_HOME: keyToRow(h, d, 0); return 0;
        case VK_END: keyToRow(h, d, n - 1); return 0;
        case VK_SPACE:
            if ((controlsStyleOf(h) & LBS_MULTIPLESEL) && d->sel >= 0 && d->sel < n) {
                char& mark = d->marked[static_cast<size_t>(d->sel)];
                mark = !mark;
                InvalidateRect(h, nullptr, TRUE);
                if (controlsStyleOf(h) & LBS_NOTIFY) notifyParent(h, LBN_SELCHANGE);
            }
            return 0;
        }
        break;
    }
    case WM_CHAR: {
        const char c = static_cast<char>(wp);
        if (static_cast<unsigned char>(c) <= ' ') return 0;
        if (const int row = rowStartingWith(d, c); row >= 0) keyToRow(h, d, row);
        return 0;
    }
    case WM_LBUTTONDOWN: {
        if (GetFocus() != h) SetFocus(h);
        // A click selects the row under the pointer (inside the border).
        const int y = GET_Y_LPARAM(lp) - 2;
        int row = y < 0 ? -1 : d->top + y / std::max(1, lineHeight(h) + 2);
        if (d->checkList && row >= 0 && row < n && GET_X_LPARAM(lp) < listCheckBox(RECT{2, 0, 0, 0}).right + 1) {
            // On its check box: the row's check turns.
            char& check = d->checks[static_cast<size_t>(row)];
            check = check == 0 ? 1 : 0;
            InvalidateRect(h, nullptr, TRUE);
            if (controlsStyleOf(h) & LBS_NOTIFY) notifyParent(h, CLBN_CHKCHANGE);
        }
        if (row >= 0 && row < n && multiSelect(h)) {
            char& mark = d->marked[static_cast<size_t>(row)];
            const bool toggle = (controlsStyleOf(h) & LBS_MULTIPLESEL) || (wp & MK_CONTROL);
            if (!toggle) std::fill(d->marked.begin(), d->marked.end(), 0);
            mark = toggle ? !mark : 1;
            d->sel = row;
            InvalidateRect(h, nullptr, TRUE);
            if (controlsStyleOf(h) & LBS_NOTIFY) notifyParent(h, LBN_SELCHANGE);
        } else if (row >= 0 && row < n && row != d->sel) {
            d->sel = row;
            InvalidateRect(h, nullptr, TRUE);
            if (controlsStyleOf(h) & LBS_NOTIFY) notifyParent(h, LBN_SELCHANGE);
        }
        return 0;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        RECT rc;
        GetClientRect(h, &rc);
        const bool enabled = IsWindowEnabled(h);
        fill(dc, rc, enabled ? GetSysColor(COLOR_WINDOW) : GetSysColor(COLOR_BTNFACE));
        RECT in = paintFieldBorder(dc, rc);
        HGDIOBJ old = SelectObject(dc, fontOf(h));
        int rowH = lineHeight(h) + 2;
        for (int i = d->top; i < n && in.top + (i - d->top) * rowH < in.bottom; ++i) {
            const int y = in.top + (i - d->top) * rowH;
            RECT row{in.left, y, in.right, std::min<LONG>(in.bottom, y + rowH)};
            const bool on = multiSelect(h) ? d->marked[static_cast<size_t>(i)] != 0 : i == d->sel;
            // An owner-drawn row is its owner's to draw; one its owner leaves
            // undrawn shows its text as any other.
            if ((controlsStyleOf(h) & LBS_OWNERDRAWFIXED) && GetParent(h)) {
                DRAWITEMSTRUCT di{ODT_LISTBOX,
                                  static_cast<UINT>(GetDlgCtrlID(h)),
                                  static_cast<UINT>(i),
                                  ODA_DRAWENTIRE,
                                  (on ? ODS_SELECTED : 0u) | (enabled ? 0u : ODS_DISABLED),
                                  h,
                                  dc,
                                  row,
                                  static_cast<ULONG_PTR>(d->items[static_cast<size_t>(i)].data)};
                if (SendMessage(GetParent(h), WM_DRAWITEM, static_cast<WPARAM>(GetDlgCtrlID(h)),
                                reinterpret_cast<LPARAM>(&di)))
                    continue;
            }
            // A check list's box stands left of the row's text, outside its highlight.
            const int textLeft = d->checkList ? listCheckBox(row).right + 3 : row.left + 2;
            if (d->checkList) drawCheckMark(dc, listCheckBox(row), d->checks[static_cast<size_t>(i)], enabled);
            if (on) fill(dc, RECT{textLeft - 2, row.top, row.right, row.bottom}, GetSysColor(COLOR_HIGHLIGHT));
            paintText(
                dc, h, RECT{textLeft, row.top, row.right, row.bottom}, d->items[static_cast<size_t>(i)].text,
                DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX,
                !enabled ? GetSysColor(COLOR_GRAYTEXT) : GetSysColor(on ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        }
        SelectObject(dc, old);
        EndPaint(h, &ps);
        return 0;
    }
    case WM_ERASEBKGND: return 1;
    }
    return DefWindowProc(h, m, wp, lp);
}

// ---- animation controls ----
struct AnimateData : ControlData {
    uintptr_t clip = 0;  // the open clip's resource number, 0: none
    bool playing = false;
};

LRESULT animateProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    LRESULT r = 0;
    if (commonMessage(h, m, wp, lp, r)) return r;
    auto* d = data<AnimateData>(h);
    switch (m) {
    case ACM_OPEN:
        // Only clips named by number are kept; a name opens nothing.
        d->clip = IS_INTRESOURCE(reinterpret_cast<LPCSTR>(lp)) ? static_cast<uintptr_t>(lp) : 0;
        d->playing = d->clip != 0 && (controlsStyleOf(h) & ACS_AUTOPLAY) != 0;
        return d->clip != 0 || lp == 0;
    case ACM_PLAY:
        if (!d->clip) return FALSE;
        d->playing = true;
        return TRUE;
    case ACM_STOP: d->playing = false; return TRUE;
    case ACM_ISPLAYING: return d->playing;
    case WM_ERASEBKGND: return 1;
    }
    return DefWindowProc(h, m, wp, lp);
}

// ---- IP address controls ----
struct IPAddressData : ControlData {
    int fields[4] = {-1, -1, -1, -1};  // -1: blank
    int current = 0;                   // the field the keyboard types into
};

// The text of the fields, blanks left empty: "192.168..1".
std::string ipText(const IPAddressData& d) {
    std::string t;
    for (int i = 0; i < 4; ++i) {
        if (i) t += '.';
        if (d.fields[i] >= 0) t += std::to_string(d.fields[i]);
    }
    return t;
}

LRESULT ipAddressProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    LRESULT r = 0;
    if (commonMessage(h, m, wp, lp, r)) return r;
    auto* d = data<IPAddressData>(h);
    auto show = [&] {
        if (auto w = find(h)) w->text = ipText(*d);
        InvalidateRect(h, nullptr, TRUE);
    };
    switch (m) {
    case IPM_CLEARADDRESS:
        for (int& f : d->fields) f = -1;
        show();
        return 0;
    case IPM_SETADDRESS: {
        auto a = static_cast<DWORD>(lp);
        d->fields[0] = FIRST_IPADDRESS(a);
        d->fields[1] = SECOND_IPADDRESS(a);
        d->fields[2] = THIRD_IPADDRESS(a);
        d->fields[3] = FOURTH_IPADDRESS(a);
        show();
        return 0;
    }
    case IPM_GETADDRESS: {
        int filled = 0;
        DWORD a = 0;
        for (int i = 0; i < 4; ++i) {
            if (d->fields[i] >= 0) ++filled;
            a = (a << 8) | static_cast<DWORD>(std::max(0, d->fields[i]));
        }
        if (lp) *reinterpret_cast<DWORD*>(lp) = a;
        return filled;
    }
    case IPM_ISBLANK: return std::all_of(std::begin(d->fields), std::end(d->fields), [](int f) { return f < 0; });
    case WM_GETDLGCODE: return DLGC_WANTCHARS;
    case WM_LBUTTONDOWN: {
        // A click puts the keyboard in the field under the pointer.
        RECT rc;
        GetClientRect(h, &rc);
        d->current = std::clamp(static_cast<int>(GET_X_LPARAM(lp) * 4 / std::max<LONG>(1, rc.right)), 0, 3);
        SetFocus(h);
        return 0;
    }
    case WM_CHAR: {
        // Digits fill the field typed into, which passes the keyboard on
        // once it can take no other digit; a dot or a space passes it on
        // from a field typed into; a backspace takes back the last digit,
        // of the field before when this one is blank.
        const char c = static_cast<char>(wp);
        int& field = d->fields[d->current];
        if (c >= '0' && c <= '9') {
            const int digit = c - '0';
            const int value = field < 0 ? digit : field * 10 + digit;
            if (value > 255) return 0;
            field = value;
            if (value * 10 > 255 && d->current < 3) ++d->current;
        } else if (c == '.' || c == ' ') {
            if (field >= 0 && d->current < 3) ++d->current;
            return 0;
        } else if (c == '\b') {
            if (field < 0 && d->current > 0) --d->current;
            int& back = d->fields[d->current];
            if (back < 0) return 0;
            back = back < 10 ? -1 : back / 10;
        } else {
            return 0;
        }
        show();
        notifyParent(h, EN_CHANGE);
        return 0;
    }
    case WM_SETTEXT: {
        // "a.b.c.d": each field 0 to 255 (above is 255), an empty field blank.
        std::string t = lp ? reinterpret_cast<const char*>(lp) : "";
        size_t at = 0;
        for (int i = 0; i < 4; ++i) {
            size_t dot = t.find('.', at);
            std::string part = t.substr(at, dot == std::string::npos ? std::string::npos : dot - at);
            d->fields[i] = part.empty() ? -1 : std::min(255, std::atoi(part.c_str()));
            at = dot == std::string::npos ? t.size() : dot + 1;
        }
        show();
        return TRUE;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        RECT rc;
        GetClientRect(h, &rc);
        fill(dc, rc, GetSysColor(COLOR_WINDOW));
        HGDIOBJ old = SelectObject(dc, fontOf(h));
        RECT in = paintFieldBorder(dc, rc);
        // Four fields of equal width, each number centred in its own and a
        // dot on the line between two; a blank field leaves its place empty.
        const UINT fmt = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
        const COLORREF ink = IsWindowEnabled(h) ? GetSysColor(COLOR_WINDOWTEXT) : GetSysColor(COLOR_GRAYTEXT);
        const LONG width = in.right - in.left;
        for (int i = 0; i < 4; ++i) {
            const LONG left = in.left + width * i / 4, right = in.left + width * (i + 1) / 4;
            if (d->fields[i] >= 0)
                paintText(dc, h, RECT{left, in.top, right, in.bottom}, std::to_string(d->fields[i]), fmt, ink);
            if (i < 3) paintText(dc, h, RECT{right - 4, in.top, right + 4, in.bottom}, ".", fmt, ink);
        }
        SelectObject(dc, old);
        EndPaint(h, &ps);
        return 0;
    }
    case WM_ERASEBKGND: return 1;
    }
    return DefWindowProc(h, m, wp, lp);
}

// ---- track bars ----
struct TrackBarData : ControlData {
    int low = 0;
    int high = 100;
    int pos = 0;
    int freq = 1;
};

LRESULT trackBarProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    LRESULT r = 0;
    if (commonMessage(h, m, wp, lp, r)) return r;
    auto* d = data<TrackBarData>(h);
    auto clampPos = [&] { d->pos = std::clamp(d->pos, d->low, std::max(d->low, d->high)); };
    // A move the user made: the parent hears the scroll code.
    auto userMove = [&](int to) {
        d->pos = to;
        clampPos();
        InvalidateRect(h, nullptr, TRUE);
        HWND parent = GetParent(h);
        if (!parent) return;
        UINT msg = (controlsStyleOf(h) & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
        SendMessage(parent, msg, MAKEWPARAM(TB_THUMBPOSITION, d->pos), reinterpret_cast<LPARAM>(h));
        SendMessage(parent, msg, TB_ENDTRACK, reinterpret_cast<LPARAM>(h));
    };
    switch (m) {
    case TBM_GETPOS: return d->pos;
    case TBM_GETRANGEMIN: return d->low;
    case TBM_GETRANGEMAX: return d->high;
    case TBM_SETPOS:
        d->pos = static_cast<int>(static_cast<LONG>(lp));
        clampPos();
        if (wp) InvalidateRect(h, nullptr, TRUE);
        return 0;
    case TBM_SETRANGE:
        d->low = static_cast<short>(LOWORD(static_cast<uintptr_t>(lp)));
        d->high = static_cast<short>(HIWORD(static_cast<uintptr_t>(lp)));
        clampPos();
        return 0;
    case TBM_SETRANGEMIN:
    case TBM_SETRANGEMAX:
        (m == TBM_SETRANGEMIN ? d->low : d->high) = static_cast<int>(static_cast<LONG>(lp));
        clampPos();
        return 0;
    case TBM_SETTICFREQ: d->freq = std::max(1, static_cast<int>(wp)); return 0;
    case TBM_GETTICFREQ: return d->freq;
    case TBM_GETNUMTICS: return std::max(0, d->high - d->low) / d->freq + 1;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_KEYDOWN:
        if (wp == VK_LEFT || wp == VK_UP) userMove(d->pos - 1);
        if (wp == VK_RIGHT || wp == VK_DOWN) userMove(d->pos + 1);
        return 0;
    case WM_LBUTTONDOWN: {
        RECT rc;
        GetClientRect(h, &rc);
        bool vert = controlsStyleOf(h) & TBS_VERT;
        int extent = std::max(1, vert ? rc.bottom - rc.top - 1 : rc.right - rc.left - 1);
        int at = vert ? GET_Y_LPARAM(lp) : GET_X_LPARAM(lp);
        userMove(d->low + static_cast<int>(std::lround(double(at) * (d->high - d->low) / extent)));
        return 0;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        RECT rc;
        GetClientRect(h, &rc);
        fill(dc, rc, GetSysColor(COLOR_BTNFACE));
        int mid = (rc.top + rc.bottom) / 2, span = std::max(1, d->high - d->low);
        RECT channel{rc.left + 4, mid - 2, rc.right - 4, mid + 2};
        DrawEdge(dc, &channel, EDGE_SUNKEN, BF_RECT);
        int x = channel.left + (channel.right - channel.left) * (d->pos - d->low) / span;
        RECT thumb{x - 4, rc.top + 2, x + 4, rc.bottom - 2};
        fill(dc, thumb, GetSysColor(COLOR_BTNFACE));
        DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT);
        EndPaint(h, &ps);
        return 0;
    }
    case WM_ERASEBKGND: return 1;
    }
    return DefWindowProc(h, m, wp, lp);
}

// ---- list views (small-icon view, or report view with columns; items held
// by the list, or only counted and asked of the parent: owner data) ----
struct ListViewItem {
    std::string text;
    std::vector<std::string> subTexts;  // columns 1 and on
    int image = -1;
    LPARAM param = 0;
    UINT state = 0;
};
struct ListViewColumn {
    std::string text;
    int width = 0;
    int fmt = LVCFMT_LEFT;
};
struct ListViewData : ControlData {
    std::vector<ListViewItem> items;
    LPARAM smallImages = 0;
    std::vector<ListViewColumn> columns;
    // Owner data: the row count and the states of the rows that have one.
    int virtualCount = 0;
    std::map<int, UINT> virtualStates;
    int top = 0;
    DWORD exStyle = 0;
};

bool ownerData(HWND h) { return (controlsStyleOf(h) & LVS_OWNERDATA) != 0; }
bool reportView(HWND h) { return (controlsStyleOf(h) & LVS_TYPEMASK) == LVS_REPORT; }

int listViewCount(HWND h, const ListViewData* d) {
    return ownerData(h) ? d->virtualCount : static_cast<int>(d->items.size());
}

// Rows are 16 pixels, or a line of the font and a little when that is taller.
int listViewRowHeight(HWND h) { return reportView(h) ? std::max(16, lineHeight(h) + 3) : 16; }

int listViewHeaderHeight(HWND h) {
    return reportView(h) && !(controlsStyleOf(h) & LVS_NOCOLUMNHEADER) ? lineHeight(h) + 6 : 0;
}

int listViewRowsShown(HWND h) {
    RECT rc;
    GetClientRect(h, &rc);
    return std::max(1, static_cast<int>(rc.bottom - rc.top - listViewHeaderHeight(h) - 2) / listViewRowHeight(h));
}

// The row a point of the client area lies on; -1 for none.
int listViewRowAt(HWND h, const ListViewData* d, POINT p) {
    RECT rc;
    GetClientRect(h, &rc);
    const int y0 = rc.top + listViewHeaderHeight(h) + 2;
    if (p.y < y0 || p.x < rc.left || p.x >= rc.right) return -1;
    const int row = (reportView(h) ? d->top : 0) + (p.y - y0) / listViewRowHeight(h);
    return row < listViewCount(h, d) ? row : -1;
}

RECT listViewRowRect(HWND h, const ListViewData* d, int row) {
    RECT rc;
    GetClientRect(h, &rc);
    const int y = rc.top + listViewHeaderHeight(h) + 2 + (row - (reportView(h) ? d->top : 0)) * listViewRowHeight(h);
    return RECT{rc.left, y, rc.right, y + listViewRowHeight(h)};
}

void placeListViewTop(HWND h, ListViewData* d, int top) {
    const int n = listViewCount(h, d), shown = listViewRowsShown(h), was = d->top;
    d->top = reportView(h) ? std::clamp(top, 0, std::max(0, n - shown)) : 0;
    if (controlsStyleOf(h) & WS_VSCROLL) {
        SCROLLINFO si{sizeof(SCROLLINFO),
                      SIF_RANGE | SIF_PAGE | SIF_POS,
                      0,
                      std::max(0, n - 1),
                      static_cast<UINT>(shown),
                      d->top,
                      0};
        SetScrollInfo(h, SB_VERT, &si, TRUE);
    }
    if (d->top != was) InvalidateRect(h, nullptr, TRUE);
}

UINT listViewState(HWND h, const ListViewData* d, int i) {
    if (ownerData(h)) {
        auto it = d->virtualStates.find(i);
        return it == d->virtualStates.end() ? 0 : it->second;
    }
    return d->items[static_cast<size_t>(i)].state;
}

void sendListNotify(HWND h, NMHDR& hdr, int code) {
    hdr.hwndFrom = h;
    hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(h));
    hdr.code = static_cast<UINT>(code);
    if (HWND parent = GetParent(h))
        SendMessage(parent, WM_NOTIFY, static_cast<WPARAM>(hdr.idFrom), reinterpret_cast<LPARAM>(&hdr));
}

// Tells the parent of a click (NM_CLICK, NM_RCLICK, NM_DBLCLK) at p on the
// row (-1 for none).
void sendListClick(HWND h, int row, POINT p, int code) {
    NMITEMACTIVATE note{};
    note.iItem = row;
    note.ptAction = p;
    sendListNotify(h, note.hdr, code);
}

// Gives row i the state (within mask) and tells the parent when it changed.
void setListViewState(HWND h, ListViewData* d, int i, UINT state, UINT mask) {
    const UINT old = listViewState(h, d, i);
    const UINT now = (old & ~mask) | (state & mask);
    if (now == old) return;
    if (ownerData(h)) {
        if (now)
            d->virtualStates[i] = now;
        else
            d->virtualStates.erase(i);
    } else {
        d->items[static_cast<size_t>(i)].state = now;
    }
    NMLISTVIEW note{};
    note.iItem = i;
    note.uNewState = now;
    note.uOldState = old;
    note.uChanged = LVIF_STATE;
    if (!ownerData(h)) note.lParam = d->items[static_cast<size_t>(i)].param;
    InvalidateRect(h, nullptr, TRUE);
    sendListNotify(h, note.hdr, LVN_ITEMCHANGED);
}

// Selects row i alone (and gives it the focus), as a click does.
void selectListViewRow(HWND h, ListViewData* d, int i) {
    std::vector<int> others;
    if (ownerData(h)) {
        for (const auto& [row, state] : d->virtualStates)
            if (row != i && (state & (LVIS_SELECTED | LVIS_FOCUSED))) others.push_back(row);
    } else {
        for (int k = 0; k < static_cast<int>(d->items.size()); ++k)
            if (k != i && (d->items[static_cast<size_t>(k)].state & (LVIS_SELECTED | LVIS_FOCUSED)))
                others.push_back(k);
    }
    for (int k : others) setListViewState(h, d, k, 0, LVIS_SELECTED | LVIS_FOCUSED);
    if (i >= 0) setListViewState(h, d, i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// A cell's text (and, for column 0, its picture): the list's own, or the
// parent's answer for an owner-data list.
std::string listViewCell(HWND h, const ListViewData* d, int i, int sub, int* image) {
    if (ownerData(h)) {
        char buffer[264] = {};
        NMLVDISPINFO info{};
        info.item.mask = LVIF_TEXT | (sub == 0 ? LVIF_IMAGE : 0u);
        info.item.iItem = i;
        info.item.iSubItem = sub;
        info.item.pszText = buffer;
        info.item.cchTextMax = static_cast<int>(sizeof buffer - 4);
        info.item.iImage = -1;
        sendListNotify(h, info.hdr, LVN_GETDISPINFOA);
        if (image) *image = info.item.iImage;
        // The parent may point the text elsewhere instead of filling the buffer.
        const char* text = info.item.pszText ? info.item.pszText : "";
        return std::string(text, strnlen(text, 260));
    }
    const ListViewItem& it = d->items[static_cast<size_t>(i)];
    if (image) *image = it.image;
    if (sub == 0) return it.text;
    return static_cast<size_t>(sub - 1) < it.subTexts.size() ? it.subTexts[static_cast<size_t>(sub - 1)]
                                                             : std::string();
}

size_t copyText(const std::string& text, LPSTR out, int max) {
    if (!out || max <= 0) return 0;
    const size_t k = std::min(text.size(), static_cast<size_t>(max - 1));
    std::memcpy(out, text.data(), k);
    out[k] = '\0';
    return k;
}

void paintReport(HWND h, ListViewData* d, HDC dc) {
    RECT rc{};
    GetClientRect(h, &rc);
    fill(dc, rc, GetSysColor(COLOR_WINDOW));
    HGDIOBJ oldFont = SelectObject(dc, fontOf(h));
    SetBkMode(dc, TRANSPARENT);
    const int header = listViewHeaderHeight(h);
    if (header > 0) {
        int x = rc.left;
        for (const ListViewColumn& c : d->columns) {
            RECT cell{x, rc.top, x + c.width, rc.top + header};
            fill(dc, cell, GetSysColor(COLOR_BTNFACE));
            DrawEdge(dc, &cell, EDGE_RAISED, BF_RECT);
            RECT textRect{cell.left + 4, cell.top, cell.right - 4, cell.bottom};
            SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
            DrawText(dc, c.text.c_str(), static_cast<int>(c.text.size()), &textRect,
                     DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
            x += c.width;
        }
        if (x < rc.right) {
            RECT rest{x, rc.top, rc.right, rc.top + header};
            fill(dc, rest, GetSysColor(COLOR_BTNFACE));
            DrawEdge(dc, &rest, EDGE_RAISED, BF_RECT);
        }
    }
    // Only the rows in sight are asked for.
    const int n = listViewCount(h, d), last = std::min(n, d->top + listViewRowsShown(h) + 1);
    const bool full = (d->exStyle & LVS_EX_FULLROWSELECT) != 0;
    for (int i = d->top; i < last; ++i) {
        const RECT row = listViewRowRect(h, d, i);
        const bool selected = (listViewState(h, d, i) & LVIS_SELECTED) != 0;
        int x = rc.left;
        for (size_t c = 0; c < std::max<size_t>(d->columns.size(), 1); ++c) {
            const int width = d->columns.empty() ? rc.right - rc.left : d->columns[c].width;
            int image = -1;
            std::string text = listViewCell(h, d, i, static_cast<int>(c), c == 0 ? &image : nullptr);
            RECT cell{x, row.top, x + width, row.bottom};
            int textLeft = cell.left + 4;
            if (c == 0 && d->smallImages) {
                if (image >= 0)
                    ImageList_Draw(reinterpret_cast<HIMAGELIST>(d->smallImages), image, dc, cell.left + 2,
                                   row.top + (row.bottom - row.top - 16) / 2, ILD_TRANSPARENT);
                textLeft = cell.left + 20;
            }
            if (selected && (c == 0 || full)) {
                RECT mark{textLeft - 2, row.top, c == 0 && !full ? cell.left + width : cell.right, row.bottom};
                fill(dc, mark, GetSysColor(COLOR_HIGHLIGHT));
            }
            SetTextColor(dc, GetSysColor(selected && (c == 0 || full) ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
            RECT textRect{textLeft, row.top, cell.right - 4, row.bottom};
            DrawText(dc, text.c_str(), static_cast<int>(text.size()), &textRect,
                     DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
            x += width;
        }
    }
    SelectObject(dc, oldFont);
}

LRESULT listViewProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    LRESULT r = 0;
    if (commonMessage(h, m, wp, lp, r)) return r;
    auto* d = data<ListViewData>(h);
    const int n = listViewCount(h, d);
    const int at = static_cast<int>(static_cast<LONG>(wp));
    auto valid = [&](int i) { return i >= 0 && i < n; };
    auto* item = reinterpret_cast<LVITEM*>(lp);
    switch (m) {
    case LVM_SETIMAGELIST: {
        const LPARAM old = d->smallImages;
        if (static_cast<int>(wp) == LVSIL_SMALL) d->smallImages = lp;
        return old;
    }
    case LVM_GETIMAGELIST: return static_cast<int>(wp) == LVSIL_SMALL ? d->smallImages : 0;
    case LVM_GETITEMCOUNT: return n;
    case LVM_SETITEMCOUNT: {
        if (!ownerData(h)) return FALSE;
        d->virtualCount = std::max(0, at);
        d->virtualStates.erase(d->virtualStates.lower_bound(d->virtualCount), d->virtualStates.end());
        placeListViewTop(h, d, d->top);
        if (!(lp & LVSICF_NOINVALIDATEALL)) InvalidateRect(h, nullptr, TRUE);
        return TRUE;
    }
    case LVM_INSERTITEMA: {
        if (!item || ownerData(h)) return -1;
        ListViewItem it;
        if (item->mask & LVIF_TEXT) it.text = item->pszText ? item->pszText : "";
        if (item->mask & LVIF_IMAGE) it.image = item->iImage;
        if (item->mask & LVIF_PARAM) it.param = item->lParam;
        if (item->mask & LVIF_STATE) it.state = item->state & item->stateMask;
        const int pos = item->iItem < 0 || item->iItem > n ? n : item->iItem;
        d->items.insert(d->items.begin() + pos, it);
        placeListViewTop(h, d, d->top);
        InvalidateRect(h, nullptr, TRUE);
        return pos;
    }
    case LVM_DELETEITEM:
        if (!valid(at) || ownerData(h)) return FALSE;
        d->items.erase(d->items.begin() + at);
        placeListViewTop(h, d, d->top);
        InvalidateRect(h, nullptr, TRUE);
        return TRUE;
    case LVM_DELETEALLITEMS:
        d->items.clear();
        d->virtualCount = 0;
        d->virtualStates.clear();
        placeListViewTop(h, d, 0);
        InvalidateRect(h, nullptr, TRUE);
        return TRUE;
    case LVM_GETITEMA: {
        if (!item || !valid(item->iItem)) return FALSE;
        if ((item->mask & (LVIF_TEXT | LVIF_IMAGE)) || !ownerData(h)) {
            int image = -1;
            const std::string text = listViewCell(h, d, item->iItem, item->iSubItem, &image);
            if ((item->mask & LVIF_TEXT) && item->pszText) copyText(text, item->pszText, item->cchTextMax);
            if (item->mask & LVIF_IMAGE) item->iImage = image;
        }
        if ((item->mask & LVIF_PARAM) && !ownerData(h)) item->lParam = d->items[static_cast<size_t>(item->iItem)].param;
        if (item->mask & LVIF_STATE) item->state = listViewState(h, d, item->iItem) & item->stateMask;
        return TRUE;
    }
    case LVM_SETITEMA: {
        if (!item || !valid(item->iItem)) return FALSE;
        if (item->mask & LVIF_STATE) setListViewState(h, d, item->iItem, item->state, item->stateMask);
        if (ownerData(h)) return TRUE;
        ListViewItem& it = d->items[static_cast<size_t>(item->iItem)];
        if (item->mask & LVIF_TEXT) {
            const std::string text = item->pszText ? item->pszText : "";
            if (item->iSubItem <= 0) {
                it.text = text;
            } else {
                if (it.subTexts.size() < static_cast<size_t>(item->iSubItem))
                    it.subTexts.resize(size_t(item->iSubItem));
                it.subTexts[static_cast<size_t>(item->iSubItem - 1)] = text;
            }
        }
        if (item->mask & LVIF_IMAGE) it.image = item->iImage;
        if (item->mask & LVIF_PARAM) it.param = item->lParam;
        InvalidateRect(h, nullptr, TRUE);
        return TRUE;
    }
    case LVM_SETITEMTEXTA: {
        if (!item || !valid(at) || ownerData(h)) return FALSE;
        LVITEM set = *item;
        set.mask = LVIF_TEXT;
        set.iItem = at;
        return SendMessage(h, LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&set));
    }
    case LVM_GETITEMTEXTA: {
        if (!item || !valid(at) || !item->pszText || item->cchTextMax <= 0) return 0;
        return static_cast<LRESULT>(
            copyText(listViewCell(h, d, at, item->iSubItem, nullptr), item->pszText, item->cchTextMax));
    }
    case LVM_SETITEMSTATE: {
        if (!item) return FALSE;
        if (at == -1) {
            if (ownerData(h)) {
                // Every row at once: one notification for all (row -1), as
                // an owner-data list tells its parent.
                const UINT set = item->state & item->stateMask;
                for (auto it = d->virtualStates.begin(); it != d->virtualStates.end();) {
                    it->second = (it->second & ~item->stateMask) | set;
                    it = it->second ? std::next(it) : d->virtualStates.erase(it);
                }
                if (set)
                    for (int i = 0; i < n; ++i) d->virtualStates[i] |= set;
                NMLISTVIEW note{};
                note.iItem = -1;
                note.uNewState = set;
                note.uChanged = LVIF_STATE;
                InvalidateRect(h, nullptr, TRUE);
                sendListNotify(h, note.hdr, LVN_ITEMCHANGED);
            } else {
                for (int i = 0; i < n; ++i) setListViewState(h, d, i, item->state, item->stateMask);
            }
        } else if (valid(at)) {
            // A list of single selection keeps one selected item.
            if ((controlsStyleOf(h) & LVS_SINGLESEL) && (item->state & item->stateMask & LVIS_SELECTED))
                for (int i = 0; i < n; ++i)
                    if (i != at && (listViewState(h, d, i) & LVIS_SELECTED))
                        setListViewState(h, d, i, 0, LVIS_SELECTED);
            setListViewState(h, d, at, item->state, item->stateMask);
        } else {
            return FALSE;
        }
        return TRUE;
    }
    case LVM_GETITEMSTATE: return valid(at) ? static_cast<LRESULT>(listViewState(h, d, at) & static_cast<UINT>(lp)) : 0;
    case LVM_GETNEXTITEM: {
        if (ownerData(h) && (lp & LVNI_SELECTED)) {
            for (auto it = d->virtualStates.upper_bound(at); it != d->virtualStates.end(); ++it)
                if (it->second & LVIS_SELECTED) return it->first;
            return -1;
        }
        for (int i = std::max(at + 1, 0); i < n; ++i)
            if (!(lp & LVNI_SELECTED) || (listViewState(h, d, i) & LVIS_SELECTED)) return i;
        return -1;
    }
    case LVM_GETSELECTEDCOUNT: {
        LRESULT c = 0;
        if (ownerData(h)) {
            for (const auto& [row, state] : d->virtualStates) c += (state & LVIS_SELECTED) ? 1 : 0;
        } else {
            for (const ListViewItem& it : d->items) c += (it.state & LVIS_SELECTED) ? 1 : 0;
        }
        return c;
    }
    case LVM_INSERTCOLUMNA: {
        auto* col = reinterpret_cast<const LVCOLUMN*>(lp);
        if (!col) return -1;
        ListViewColumn c;
        if ((col->mask & LVCF_TEXT) && col->pszText) c.text = col->pszText;
        if (col->mask & LVCF_WIDTH) c.width = std::max(0, col->cx);
        if (col->mask & LVCF_FMT) c.fmt = col->fmt;
        const int pos = std::clamp(at, 0, static_cast<int>(d->columns.size()));
        d->columns.insert(d->columns.begin() + pos, c);
        InvalidateRect(h, nullptr, TRUE);
        return pos;
    }
    case LVM_DELETECOLUMN:
        if (at < 0 || at >= static_cast<int>(d->columns.size())) return FALSE;
        d->columns.erase(d->columns.begin() + at);
        InvalidateRect(h, nullptr, TRUE);
        return TRUE;
    case LVM_GETCOLUMNA: {
        auto* col = reinterpret_cast<LVCOLUMN*>(lp);
        if (!col || at < 0 || at >= static_cast<int>(d->columns.size())) return FALSE;
        const ListViewColumn& c = d->columns[static_cast<size_t>(at)];
        if (col->mask & LVCF_TEXT) copyText(c.text, col->pszText, col->cchTextMax);
        if (col->mask & LVCF_WIDTH) col->cx = c.width;
        if (col->mask & LVCF_FMT) col->fmt = c.fmt;
        return TRUE;
    }
    case LVM_GETCOLUMNWIDTH:
        return at >= 0 && at < static_cast<int>(d->columns.size()) ? d->columns[static_cast<size_t>(at)].width : 0;
    case LVM_SETCOLUMNWIDTH:
        if (at < 0 || at >= static_cast<int>(d->columns.size())) return FALSE;
        d->columns[static_cast<size_t>(at)].width = std::max(0, static_cast<int>(static_cast<short>(LOWORD(lp))));
        InvalidateRect(h, nullptr, TRUE);
        return TRUE;
    case LVM_GETSTRINGWIDTHA: {
        const char* text = reinterpret_cast<const char*>(lp);
        if (!text) return 0;
        HDC dc = GetDC(nullptr);
        HGDIOBJ old = SelectObject(dc, fontOf(h));
        SIZE size{0, 0};
        GetTextExtentPoint32(dc, text, static_cast<int>(strlen(text)), &size);
        SelectObject(dc, old);
        ReleaseDC(nullptr, dc);
        return size.cx;
    }
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
        const DWORD old = d->exStyle, mask = wp ? static_cast<DWORD>(wp) : ~DWORD{0};
        d->exStyle = (d->exStyle & ~mask) | (static_cast<DWORD>(lp) & mask);
        InvalidateRect(h, nullptr, TRUE);
        return old;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE: return d->exStyle;
    case LVM_HITTEST:
    case LVM_SUBITEMHITTEST: {
        auto* hit = reinterpret_cast<LVHITTESTINFO*>(lp);
        if (!hit) return -1;
        hit->iItem = listViewRowAt(h, d, hit->pt);
        hit->iSubItem = 0;
        hit->flags = hit->iItem >= 0 ? LVHT_ONITEM : LVHT_NOWHERE;
        if (hit->iItem >= 0 && m == LVM_SUBITEMHITTEST) {
            int x = 0;
            for (size_t c = 0; c < d->columns.size(); ++c) {
                if (hit->pt.x >= x && hit->pt.x < x + d->columns[c].width) hit->iSubItem = static_cast<int>(c);
                x += d->columns[c].width;
            }
        }
        return hit->iItem;
    }
    case LVM_GETITEMRECT: {
        auto* out = reinterpret_cast<RECT*>(lp);
        if (!out || !valid(at)) return FALSE;
        *out = listViewRowRect(h, d, at);
        return TRUE;
    }
    case LVM_GETTOPINDEX: return d->top;
    case LVM_GETCOUNTPERPAGE: return listViewRowsShown(h);
    case LVM_ENSUREVISIBLE:
        if (!valid(at)) return FALSE;
        if (at < d->top)
            placeListViewTop(h, d, at);
        else if (at >= d->top + listViewRowsShown(h))
            placeListViewTop(h, d, at - listViewRowsShown(h) + 1);
        return TRUE;
    case LVM_REDRAWITEMS: InvalidateRect(h, nullptr, TRUE); return TRUE;
    case WM_VSCROLL:
        if (const auto top = scrolledTopRow(wp, d->top, listViewRowsShown(h), n)) placeListViewTop(h, d, *top);
        return 0;
    case WM_MOUSEWHEEL: placeListViewTop(h, d, d->top - static_cast<short>(HIWORD(wp)) / 120 * 3); return 0;
    case WM_SIZE: placeListViewTop(h, d, d->top); break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: {
        SetFocus(h);
        const POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        const int row = listViewRowAt(h, d, p);
        if (row >= 0) selectListViewRow(h, d, row);
        if (m == WM_LBUTTONDOWN) sendListClick(h, row, p, NM_CLICK);
        return 0;
    }
    case WM_RBUTTONUP: {
        // The right click is told when the button comes up, so that a menu
        // the parent shows for it owns the pointer from then on.
        const POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        sendListClick(h, listViewRowAt(h, d, p), p, NM_RCLICK);
        return 0;
    }
    case WM_LBUTTONDBLCLK: {
        const POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        sendListClick(h, listViewRowAt(h, d, p), p, NM_DBLCLK);
        return 0;
    }
    case WM_MOUSEMOVE: {
        // Tracking selection: the row under the pointer becomes the selected one.
        if (!(d->exStyle & LVS_EX_TRACKSELECT)) return 0;
        const int row = listViewRowAt(h, d, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
        if (row >= 0 && !(listViewState(h, d, row) & LVIS_SELECTED)) selectListViewRow(h, d, row);
        return 0;
    }
    case WM_KEYDOWN: {
        NMLVKEYDOWN note{};
        note.wVKey = static_cast<WORD>(wp);
        sendListNotify(h, note.hdr, LVN_KEYDOWN);
        if (reportView(h) && n > 0 && (wp == VK_UP || wp == VK_DOWN || wp == VK_HOME || wp == VK_END)) {
            const int current =
                static_cast<int>(SendMessage(h, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
            int next = current < 0 ? 0 : current;
            if (current >= 0 && wp == VK_UP) next = current - 1;
            if (current >= 0 && wp == VK_DOWN) next = current + 1;
            if (wp == VK_HOME) next = 0;
            if (wp == VK_END) next = n - 1;
            next = std::clamp(next, 0, n - 1);
            selectListViewRow(h, d, next);
            SendMessage(h, LVM_ENSUREVISIBLE, static_cast<WPARAM>(next), FALSE);
        }
        return 0;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        if (reportView(h)) {
            paintReport(h, d, dc);
            EndPaint(h, &ps);
            return 0;
        }
        RECT rc{};
        GetClientRect(h, &rc);
        fill(dc, rc, GetSysColor(COLOR_WINDOW));
        SetBkMode(dc, TRANSPARENT);
        int y = rc.top + 2;
        for (int i = 0; i < n; ++i) {
            int image = -1;
            const std::string text = listViewCell(h, d, i, 0, &image);
            const bool selected = (listViewState(h, d, i) & LVIS_SELECTED) != 0;
            RECT row{rc.left + 20, y, rc.right, y + 16};
            if (selected) fill(dc, row, GetSysColor(COLOR_HIGHLIGHT));
            SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
            // A text too long for the row ends in "..." at the list's edge.
            RECT textRect{row.left + 2, y + 1, rc.right - 2, y + 16};
            DrawText(dc, text.c_str(), static_cast<int>(text.size()), &textRect,
                     DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
            // The item's picture in the gap before its text.
            if (d->smallImages && image >= 0)
                ImageList_Draw(reinterpret_cast<HIMAGELIST>(d->smallImages), image, dc, rc.left + 2, y,
                               ILD_TRANSPARENT);
            y += 16;
        }
        EndPaint(h, &ps);
        return 0;
    }
    case WM_ERASEBKGND: return 1;
    }
    return DefWindowProc(h, m, wp, lp);
}

}  // namespace

std::optional<int> scrolledTopRow(WPARAM wp, int top, int shown, int count) {
    switch (LOWORD(wp)) {
    case SB_LINEUP: return top - 1;
    case SB_LINEDOWN: return top + 1;
    case SB_PAGEUP: return top - shown;
    case SB_PAGEDOWN: return top + shown;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: return static_cast<short>(HIWORD(wp));
    case SB_TOP: return 0;
    case SB_BOTTOM: return count;
    default: return std::nullopt;
    }
}

void relayToTooltips(const MSG& m) {
    const bool input = m.message == WM_MOUSEMOVE || m.message == WM_LBUTTONDOWN || m.message == WM_RBUTTONDOWN ||
                       m.message == WM_MBUTTONDOWN || m.message == WM_LBUTTONDBLCLK || m.message == WM_KEYDOWN ||
                       m.message == WM_SYSKEYDOWN || m.message == WM_MOUSEWHEEL;
    if (!input || !m.hwnd) return;
    std::vector<HWND> tips;
    {
        Tooltips& all = tooltips();
        std::lock_guard<std::mutex> g(all.m);
        tips = all.tips;
    }
    for (HWND tip : tips)
        if (auto w = find(tip); w && w->threadId == GetCurrentThreadId()) tipSees(tip, m);
}

WNDPROC builtinControlProc(const std::string& name) {
    if (name == "button") return controlsButtonProc;
    if (name == "edit") return editProc;
    if (name == "combobox") return comboProc;
    if (name == "combolbox") return comboListProc;
    if (name == "static") return staticProc;
    if (name == "msctls_progress32") return progressProc;
    if (name == "tooltips_class32") return tooltipProc;
    if (name == "msctls_updown32") return upDownProc;
    if (name == "msctls_trackbar32") return trackBarProc;
    if (name == "listbox") return listBoxProc;
    if (name == "syslistview32") return listViewProc;
    if (name == "systreeview32") return treeViewProc;
    if (name == "sysipaddress32") return ipAddressProc;
    if (name == "sysanimate32") return animateProc;
    if (name == "scrollbar") return scrollBarControlProc;
    return nullptr;
}

}  // namespace win32impl

using namespace win32impl;

namespace {
struct TipsShown {
    bool on = true;
};
}  // namespace

void platform::tooltips::setShown(bool on) {
    platform::processState<TipsShown>().on = on;
    if (on) return;
    std::vector<HWND> tips;
    {
        win32impl::Tooltips& all = win32impl::tooltips();
        std::lock_guard<std::mutex> g(all.m);
        tips = all.tips;
    }
    for (HWND tip : tips)
        if (auto w = find(tip); w && w->threadId == GetCurrentThreadId()) hideTip(tip, data<TooltipData>(tip));
}

bool platform::tooltips::shown() { return platform::processState<TipsShown>().on; }

HWND WindowFromPoint(POINT p) {
    // A group box lets the pointer through to what it frames.
    auto isGroupBox = [](HWND h) {
        char cls[16] = {};
        return GetClassName(h, cls, sizeof cls) && strcasecmp(cls, "button") == 0 && buttonType(h) == BS_GROUPBOX;
    };
    auto contains = [](HWND h, POINT q) {
        RECT r;
        return GetWindowRect(h, &r) && q.x >= r.left && q.x < r.right && q.y >= r.top && q.y < r.bottom;
    };
    auto tops = allTopLevels();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        if (!IsWindowVisible(*it) || !contains(*it, p)) continue;
        HWND at = *it;
        for (;;) {
            HWND deeper = nullptr;
            std::vector<HWND> kids;
            for (HWND c = GetWindow(at, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) kids.push_back(c);
            for (auto k = kids.rbegin(); k != kids.rend() && !deeper; ++k)
                if (IsWindowVisible(*k) && contains(*k, p) && !isGroupBox(*k)) deeper = *k;
            if (!deeper) return at;
            at = deeper;
        }
    }
    return nullptr;
}
