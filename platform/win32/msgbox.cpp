// Message boxes: the buttons of each kind of box, the answer a box gives when
// nobody can answer it (standard error and the default button), and the box
// a person answers on the display: a window of its own with one button
// window per answer, run modally on the calling thread.
#include "besko/StringConv.h"
#include "core/platform.h"
#include "win32/automation.h"
#include "win32/internal.h"
#include <algorithm>
#include <cstdio>
#include <cstring>

namespace win32impl {
namespace {

// The buttons of each kind of box, left to right.
struct BoxKind {
    UINT type;
    // How many entries of buttons are in use; the rest are zero and must not be read as answers.
    int count;
    int buttons[3];
};
constexpr BoxKind kBoxKinds[] = {
    {MB_OK, 1, {IDOK}},
    {MB_OKCANCEL, 2, {IDOK, IDCANCEL}},
    {MB_ABORTRETRYIGNORE, 3, {IDABORT, IDRETRY, IDIGNORE}},
    {MB_YESNOCANCEL, 3, {IDYES, IDNO, IDCANCEL}},
    {MB_YESNO, 2, {IDYES, IDNO}},
    {MB_RETRYCANCEL, 2, {IDRETRY, IDCANCEL}},
};

struct ButtonText {
    int id;
    const char* text;
};
constexpr ButtonText kButtonTexts[] = {{IDOK, "OK"},       {IDCANCEL, "Cancel"}, {IDABORT, "Abort"},
                                       {IDRETRY, "Retry"}, {IDIGNORE, "Ignore"}, {IDYES, "Yes"},
                                       {IDNO, "No"}};

}  // namespace

// Only the type bits choose the row, so icon and default-button flags may be set as well. A type
// outside the table gets a lone OK, which means the list is never empty and callers may use
// front().
std::vector<int> boxButtons(UINT type) {
    for (const BoxKind& k : kBoxKinds)
        if (k.type == (type & MB_TYPEMASK)) return std::vector<int>(k.buttons, k.buttons + k.count);
    return {IDOK};
}

int boxDefaultAnswer(UINT type) {
    std::vector<int> buttons = boxButtons(type);
    // The default-button flags count in steps of 0x100, so the shift gives an index from the left:
    // MB_YESNOCANCEL with MB_DEFBUTTON2 gives 1, which is No. An index past the last button, such
    // as MB_DEFBUTTON3 on a Yes/No box, falls back to the first.
    const size_t index = (type & MB_DEFMASK) >> 8;
    return index < buttons.size() ? buttons[index] : buttons.front();
}

// Cancel comes first, then No, then an OK that stands alone. Abort/Retry/Ignore has none of these
// and gives 0, which answer() ignores, so Escape leaves that box open.
int boxEscapeAnswer(UINT type) {
    std::vector<int> buttons = boxButtons(type);
    auto has = [&](int id) { return std::find(buttons.begin(), buttons.end(), id) != buttons.end(); };
    if (has(IDCANCEL)) return IDCANCEL;
    if (has(IDNO)) return IDNO;
    if (buttons.size() == 1 && buttons.front() == IDOK) return IDOK;
    return 0;
}

const char* boxButtonText(int id) {
    for (const ButtonText& b : kButtonTexts)
        if (b.id == id) return b.text;
    return "?";
}

// Drops carriage returns and trailing line ends so that the bracketed answer follows the text
// directly; line ends inside the text stay. The answer is the default button's, the same one
// Return would give on an untouched box.
int answerOnStandardError(const std::string& caption, const std::string& text, UINT type) {
    const int answer = boxDefaultAnswer(type);
    std::string body;
    for (char ch : text)
        if (ch != '\r') body += ch;
    while (!body.empty() && body.back() == '\n') body.pop_back();
    std::fprintf(stderr, "%s: %s [%s]\n", cp1252ToUtf8(PString(caption)).c_str(), cp1252ToUtf8(PString(body)).c_str(),
                 boxButtonText(answer));
    std::fflush(stderr);
    return answer;
}

// ---- the box on the display ----
namespace {

constexpr const char* kBoxClass = "PlatformMessageBox";
constexpr const char* kButtonClass = "PlatformMessageBoxButton";
constexpr int kMsgboxMargin = 12;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 26;
constexpr int kButtonGap = 8;
constexpr int kIconSize = 32;
// Limit for breaking lines, in pixels. It does not bound the box: a single longer word stays whole
// and widens it.
constexpr int kMaxTextWidth = 420;
constexpr int kMinWidth = 200;
constexpr int kFontHeight = 13;

// The state of one running box. It lives on the stack of runMessageBoxWindow, and the box window's
// user data points to it only while the modal run lasts.
struct Box {
    UINT type = 0;
    std::vector<std::string> lines;
    int lineHeight = kFontHeight + 3;
    std::vector<int> buttons;
    // In the same order as buttons. Each window keeps its index in its own user data, and focused
    // and pressed are compared with that index.
    std::vector<HWND> buttonWindows;
    // Index of the button that Return or Space chooses. This is the box's own notion of focus; the
    // keyboard focus is given to the box window.
    int focused = 0;
    int pressed = -1;  // the button held down by the mouse
    // 0 while the box is open; any other value ends the modal loop.
    int answer = 0;
};

// Makes a new font on each call. The caller owns it and must select it out of its device context
// before deleting it. The negative height asks for character height rather than cell height.
HFONT boxFont() {
    LOGFONT lf{};
    lf.lfHeight = -kFontHeight;
    lf.lfWeight = FW_NORMAL;
    std::strcpy(lf.lfFaceName, "MS Sans Serif");
    return CreateFontIndirect(&lf);
}

// Null while the window is being created and again once the run has detached its state, so each
// caller checks it.
Box* boxOf(HWND hwnd) { return reinterpret_cast<Box*>(GetWindowLongPtr(hwnd, GWL_USERDATA)); }

// The text in lines no wider than the widest a box takes, broken between words.
std::vector<std::string> layoutLines(HDC dc, const std::string& text, int& widest) {
    std::vector<std::string> lines;
    auto widthOf = [&](const std::string& s) {
        SIZE sz{0, 0};
        GetTextExtentPoint32(dc, s.c_str(), static_cast<int>(s.size()), &sz);
        return static_cast<int>(sz.cx);
    };
    std::string clean;
    for (char ch : text)
        if (ch != '\r') clean += ch;
    while (!clean.empty() && clean.back() == '\n') clean.pop_back();
    // Each line end starts a new paragraph. An empty paragraph still adds an empty line, so blank
    // lines in the text keep their height.
    size_t start = 0;
    for (;;) {
        size_t end = clean.find('\n', start);
        std::string paragraph = clean.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::string line;
        size_t at = 0;
        // The position may equal the length, after a trailing space or in an empty paragraph; the
        // last word is then empty and the loop ends at the missing space.
        while (at <= paragraph.size()) {
            size_t space = paragraph.find(' ', at);
            std::string word = paragraph.substr(at, space == std::string::npos ? std::string::npos : space - at);
            std::string tried = line.empty() ? word : line + " " + word;
            // A line is closed only when it already holds something. At 300 pixels, a word that
            // would bring it to 430 passes the limit of 420 and starts the next line; a word that
            // is too wide by itself is kept as a line of its own.
            if (!line.empty() && widthOf(tried) > kMaxTextWidth) {
                lines.push_back(line);
                line = word;
            } else {
                line = tried;
            }
            if (space == std::string::npos) break;
            at = space + 1;
        }
        lines.push_back(line);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // Measured on the finished lines, because the caller sizes the box by it.
    widest = 0;
    for (const std::string& l : lines) widest = std::max(widest, widthOf(l));
    return lines;
}

// Only stores the answer. The modal loop sees it at its next test, and runMessageBoxWindow then
// takes the window down. An id of 0 means there is no such answer and changes nothing.
void answer(HWND box, int id) {
    if (Box* b = boxOf(box); b && id) b->answer = id;
}

void moveFocus(HWND box, int step) {
    Box* b = boxOf(box);
    if (!b || b->buttons.empty()) return;
    const int n = static_cast<int>(b->buttons.size());
    // Adding n before the second remainder keeps the index in range when stepping back: from 0 of
    // 3 buttons, -1 % 3 is -1, plus 3 is 2, the last button.
    b->focused = ((b->focused + step) % n + n) % n;
    for (HWND w : b->buttonWindows) InvalidateRect(w, nullptr, TRUE);
}

// Paints a window of the box: the face colour, then `draw` with the box's
// font and the text colour selected.
void paintFace(HWND hwnd, int textColor, const std::function<void(HDC, const RECT&)>& draw) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT r;
    GetClientRect(hwnd, &r);
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    HFONT font = boxFont();
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(textColor));
    draw(dc, r);
    // The font must be out of the device context before it can be deleted.
    SelectObject(dc, old);
    DeleteObject(font);
    EndPaint(hwnd, &ps);
}

// Turns keys, the close button and the buttons' WM_COMMAND into a stored answer. Without attached
// state it still paints the face, which validates the window, so WM_PAINT does not keep coming
// back.
LRESULT boxProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    Box* b = boxOf(hwnd);
    switch (msg) {
    case WM_PAINT:
        paintFace(hwnd, COLOR_WINDOWTEXT, [b](HDC dc, const RECT&) {
            if (!b) return;
            const UINT icon = b->type & MB_ICONMASK;
            // With an icon the text starts at 12 + 32 + 12 = 56, without one at 12.
            // runMessageBoxWindow computes the same offset for the width, so the two must change
            // together.
            const int left = kMsgboxMargin + (icon ? kIconSize + kMsgboxMargin : 0);
            int y = kMsgboxMargin;
            for (const std::string& line : b->lines) {
                TextOut(dc, left, y, line.c_str(), static_cast<int>(line.size()));
                y += b->lineHeight;
            }
            drawSystemIcon(dc, icon, kMsgboxMargin, kMsgboxMargin);
        });
        return 0;
    // The low word is the button's control id, which is the answer itself.
    case WM_COMMAND: answer(hwnd, static_cast<int>(LOWORD(wp))); return 0;
    case WM_KEYDOWN:
        if (!b) return 0;
        switch (static_cast<int>(wp)) {
        case VK_RETURN:
        case VK_SPACE: answer(hwnd, b->buttons[static_cast<size_t>(b->focused)]); break;
        case VK_ESCAPE: answer(hwnd, boxEscapeAnswer(b->type)); break;
        case VK_TAB: moveFocus(hwnd, GetKeyState(VK_SHIFT) < 0 ? -1 : 1); break;
        case VK_LEFT:
        case VK_UP: moveFocus(hwnd, -1); break;
        case VK_RIGHT:
        case VK_DOWN: moveFocus(hwnd, 1); break;
        default:
            // Yes, No, Abort, Retry and Ignore answer to their first letter;
            // OK and Cancel have Return and Escape.
            for (int id : b->buttons)
                if (id != IDOK && id != IDCANCEL && boxButtonText(id)[0] == static_cast<char>(wp)) {
                    // Letter keys arrive as upper-case character codes, so the key Y equals the
                    // first letter of "Yes". No two letter-answered buttons of one kind share a
                    // first letter.
                    answer(hwnd, id);
                    break;
                }
            break;
        }
        return 0;
    case WM_CLOSE:
        // The close button answers as Escape does; a box without such an
        // answer stays until a button is chosen.
        if (b) answer(hwnd, boxEscapeAnswer(b->type));
        // Returning here keeps the message from DefWindowProc, which would destroy the window
        // before any answer was stored.
        return 0;
    }
    return DefWindowProc(hwnd, msg, wp, lp);
}

// A button keeps no state of its own beyond its index: whether it is pressed or focused is read
// from the parent box. A click is a press and a release on the same button, reported to the box as
// WM_COMMAND.
LRESULT msgboxButtonProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    HWND box = GetParent(hwnd);
    Box* b = box ? boxOf(box) : nullptr;
    const int index = static_cast<int>(GetWindowLongPtr(hwnd, GWL_USERDATA));
    switch (msg) {
    case WM_PAINT:
        paintFace(hwnd, COLOR_BTNTEXT, [&](HDC dc, const RECT& r) {
            const bool down = b && b->pressed == index;
            const bool focused = b && b->focused == index;
            if (focused) FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            // The focus frame takes the outermost pixel, so the raised or sunken edge moves in by
            // one to leave it visible.
            RECT edge = r;
            if (focused) {
                edge.left += 1;
                edge.top += 1;
                edge.right -= 1;
                edge.bottom -= 1;
            }
            DrawEdge(dc, &edge, down ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
            char text[32] = {};
            GetWindowText(hwnd, text, sizeof text);
            // The caption moves one pixel right and down with the sunken edge.
            RECT t = r;
            if (down) {
                ++t.left;
                ++t.top;
                ++t.right;
                ++t.bottom;
            }
            DrawText(dc, text, -1, &t, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        });
        return 0;
    case WM_LBUTTONDOWN:
        if (!b) return 0;
        b->pressed = index;
        b->focused = index;
        // Capture brings the release here even when the mouse has left the button; without it
        // pressed would stay set and the button would stay drawn down.
        SetCapture(hwnd);
        // All the buttons are repainted, since the one that had the focus must lose its frame.
        for (HWND w : b->buttonWindows) InvalidateRect(w, nullptr, TRUE);
        return 0;
    case WM_LBUTTONUP: {
        // A release counts only after a press on this same button.
        if (!b || b->pressed != index) return 0;
        b->pressed = -1;
        ReleaseCapture();
        InvalidateRect(hwnd, nullptr, TRUE);
        RECT r;
        GetClientRect(hwnd, &r);
        // The coordinates are signed because a captured release may lie left of or above the
        // button, giving negative values.
        const POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        // Released over the button: its answer; elsewhere: nothing.
        if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom)
            SendMessage(box, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(hwnd)), reinterpret_cast<LPARAM>(hwnd));
        return 0;
    }
    // If a button window receives the keys, the box handles them, so the keyboard works the same
    // either way.
    case WM_KEYDOWN: return SendMessage(box, msg, wp, lp);
    }
    return DefWindowProc(hwnd, msg, wp, lp);
}

// Registers the two window classes on first use; later boxes find them and skip this. wc is
// cleared before each filling because the lookup or the class before may have left values in it.
void registerClasses() {
    WNDCLASS wc{};
    if (!GetClassInfo(nullptr, kBoxClass, &wc)) {
        wc = WNDCLASS{};
        wc.lpfnWndProc = boxProc;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = kBoxClass;
        RegisterClass(&wc);
    }
    if (!GetClassInfo(nullptr, kButtonClass, &wc)) {
        wc = WNDCLASS{};
        wc.lpfnWndProc = msgboxButtonProc;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = kButtonClass;
        RegisterClass(&wc);
    }
}

// Where a box of that size stands: centred on its owner when the owner is
// shown, else on the screen.
POINT boxPosition(HWND owner, int width, int height) {
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    // The owner may be a child control, so the box is centred on its top-level window.
    if (owner && IsWindowVisible(owner)) GetWindowRect(topLevelOf(owner), &area);
    // An owner from 100 to 500 and a box 200 wide give 100 + (400 - 200) / 2 = 200. A box larger
    // than the area hangs over equally on both sides.
    return POINT{area.left + (area.right - area.left - width) / 2, area.top + (area.bottom - area.top - height) / 2};
}

}  // namespace

// Draws the icon into a square of kIconSize with its top left at x, y. The icon argument is
// already masked to the icon bits; 0 draws nothing, and a value other than error, warning or
// question gets the blue disc with "i".
void drawSystemIcon(HDC dc, UINT icon, int x, int y) {
    if (!icon) return;
    COLORREF fill = icon == MB_ICONERROR     ? RGB(200, 40, 40)
                    : icon == MB_ICONWARNING ? RGB(240, 190, 30)
                                             : RGB(40, 90, 190);
    const char* mark = icon == MB_ICONERROR ? "X" : icon == MB_ICONQUESTION ? "?" : icon == MB_ICONWARNING ? "!" : "i";
    HBRUSH brush = CreateSolidBrush(fill);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    // The shapes are filled without an outline.
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    if (icon == MB_ICONWARNING) {
        POINT tri[3] = {{x + kIconSize / 2, y}, {x + kIconSize, y + kIconSize}, {x, y + kIconSize}};
        Polygon(dc, tri, 3);
    } else {
        Ellipse(dc, x, y, x + kIconSize, y + kIconSize);
    }
    // Both stock and old objects go back in before the brush is deleted, as a selected brush
    // cannot be freed.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(brush);
    LOGFONT lf{};
    lf.lfHeight = -20;
    lf.lfWeight = FW_BOLD;
    std::strcpy(lf.lfFaceName, "Arial");
    HFONT font = CreateFontIndirect(&lf);
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, icon == MB_ICONWARNING ? RGB(0, 0, 0) : RGB(255, 255, 255));
    // The warning mark sits lower because the triangle is narrow at the top and the middle of its
    // area lies further down.
    RECT r{x, y + (icon == MB_ICONWARNING ? 6 : 2), x + kIconSize, y + kIconSize};
    DrawText(dc, mark, 1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(dc, oldFont);
    DeleteObject(font);
}

// Lays out the text, creates the box and its buttons, disables the thread's other windows, then
// runs the modal loop until an answer is stored. The call blocks for all of that time. Afterwards
// it undoes the steps: windows enabled, box destroyed, former foreground window restored.
int runMessageBoxWindow(HWND owner, const std::string& caption, const std::string& text, UINT type) {
    registerClasses();
    Box b;
    b.type = type;
    b.buttons = boxButtons(type);
    const int defaultAnswer = boxDefaultAnswer(type);
    // The default answer is taken from this same list, so the search succeeds and the index is
    // valid.
    b.focused = static_cast<int>(std::find(b.buttons.begin(), b.buttons.end(), defaultAnswer) - b.buttons.begin());

    int textWidth = 0;
    {
        // The text is measured on a memory device context because the window's size must be known
        // before the window exists. The font is the one paintFace uses, so the measured lines fit
        // when drawn.
        HDC dc = CreateCompatibleDC(nullptr);
        HFONT font = boxFont();
        HGDIOBJ old = SelectObject(dc, font);
        b.lines = layoutLines(dc, text, textWidth);
        SIZE sz{0, 0};
        GetTextExtentPoint32(dc, "Ag", 2, &sz);
        b.lineHeight = static_cast<int>(sz.cy) + 2;
        SelectObject(dc, old);
        DeleteObject(font);
        DeleteDC(dc);
    }
    const bool icon = (type & MB_ICONMASK) != 0;
    const int count = static_cast<int>(b.buttons.size());
    // Three buttons take 3 * 80 + 2 * 8 = 256 pixels.
    const int buttonsWidth = count * kButtonWidth + (count - 1) * kButtonGap;
    const int textLeft = kMsgboxMargin + (icon ? kIconSize + kMsgboxMargin : 0);
    // The widest need wins: Yes/No/Cancel with an icon and 100 pixels of text needs 168 for the
    // text and 24 + 256 = 280 for the buttons, so the box is 280 wide.
    const int width = std::max({kMinWidth, textLeft + textWidth + kMsgboxMargin, 2 * kMsgboxMargin + buttonsWidth});
    const int textHeight = static_cast<int>(b.lines.size()) * b.lineHeight;
    const int bodyHeight = std::max(textHeight, icon ? kIconSize : 0);
    // Three margins enclose the body and the button row: an icon beside text no taller than it
    // gives 12 + 32 + 12 + 26 + 12 = 94.
    const int height = kMsgboxMargin + bodyHeight + kMsgboxMargin + kButtonHeight + kMsgboxMargin;
    const POINT at = boxPosition(owner, width, height);

    // Read before the box is created, so that the foreground can be handed back at the end.
    HWND previous = GetForegroundWindow();
    HWND box = CreateWindowEx(0, kBoxClass, caption.c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU, at.x, at.y, width,
                              height, owner ? topLevelOf(owner) : nullptr, nullptr, nullptr, nullptr);
    if (!box) return answerOnStandardError(caption, text, type);
    // Attached before the buttons are created and the box is shown, so the first painting and
    // input find the state. The pointer is to a local, which is why it is cleared before this
    // function returns.
    SetWindowLongPtr(box, GWL_USERDATA, reinterpret_cast<LONG_PTR>(&b));
    // The buttons stand at the bottom right, in the kind's order.
    int x = width - kMsgboxMargin - buttonsWidth;
    const int y = height - kMsgboxMargin - kButtonHeight;
    for (int i = 0; i < count; ++i) {
        const int id = b.buttons[static_cast<size_t>(i)];
        HWND button =
            CreateWindowEx(0, kButtonClass, boxButtonText(id), WS_CHILD | WS_VISIBLE, x, y, kButtonWidth, kButtonHeight,
                           box, reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), nullptr, nullptr);
        // The user data holds the position in the row; the answer id went in as the control id
        // above.
        SetWindowLongPtr(button, GWL_USERDATA, i);
        b.buttonWindows.push_back(button);
        x += kButtonWidth + kButtonGap;
    }

    // The thread's other windows wait for the answer.
    std::vector<HWND> waiting;
    // Only windows that are shown and enabled now are disabled and remembered. One that was
    // already disabled, by an outer modal run for instance, is left out and so stays disabled
    // afterwards.
    const DWORD thread = GetCurrentThreadId();
    for (HWND top : allTopLevels()) {
        auto w = find(top);
        if (top != box && w && w->threadId == thread && IsWindowVisible(top) && IsWindowEnabled(top)) {
            EnableWindow(top, FALSE);
            waiting.push_back(top);
        }
    }
    ShowWindow(box, SW_SHOW);
    // The box itself takes the keyboard, and boxProc turns Tab and the arrows into moves between
    // buttons.
    SetFocus(box);
    SetForegroundWindow(box);
    // What the person is shown, for a test that watches the program's calls.
    platform::record("win32", "messageBoxShown", [&] { return caption + ": " + text; });

    runModalLoop(
        box, [&] { return b.answer != 0; },
        [&](bool quitting) {
            // A program that ends closes the box, as Escape would.
            const int escape = quitting ? boxEscapeAnswer(type) : 0;
            // When the display is gone the default answer is used, as on standard error. When the
            // program is quitting it is Escape's answer, or the default for Abort/Retry/Ignore,
            // which has none. Either way the value is nonzero and the loop's condition is met.
            b.answer = escape ? escape : defaultAnswer;
        });

    // A window may have been destroyed while the box ran, so each is checked first. Enabling comes
    // before the foreground is restored, since the previous window may be one of these.
    for (HWND w : waiting)
        if (IsWindow(w)) EnableWindow(w, TRUE);
    if (IsWindow(box)) {
        // Detached first, because destroying the window still sends messages to boxProc, which
        // then sees a null state.
        SetWindowLongPtr(box, GWL_USERDATA, 0);
        DestroyWindow(box);
    }
    if (previous && IsWindow(previous)) SetForegroundWindow(previous);
    platform::record("win32", "messageBoxOnDisplay", [&] { return std::string(boxButtonText(b.answer)); });
    return b.answer;
}

}  // namespace win32impl

// A null caption becomes "Error" and a null text an empty string before the request is handed on,
// so std::string is never built from a null pointer.
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    return platform::automation::takeMessageBox("win32", caption ? caption : "Error", text ? text : "", type, owner);
}
