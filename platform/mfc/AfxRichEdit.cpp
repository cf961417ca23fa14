/*
 * Turns RTF into runs of equally formatted text and paints them in a window class named RICHEDIT.
 * The window keeps the raw text; each WM_PAINT fetches it, parses it with parseRtf, wraps the runs
 * into lines and draws them, so no parsed state outlives a paint. Parsing carries a current Look
 * that braces save and restore, while the colour table and the finished runs collect in one
 * Parser. Painting takes two passes, because a line's baseline is known once its tallest run has
 * been measured.
 */
#include "mfc/AfxRichEdit.h"
#include "win32/windows.h"
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <tuple>

namespace platform::richtext {
namespace {

// The formatting in force at one point of the text. It is copied whole when a group opens and put
// back when it closes, so hidden and colourTable end with their group just as bold does.
struct Look {
    bool bold = false, italic = false, underline = false;
    int halfPoints = 24;
    int colourIndex = 0;
    bool hidden = false;       // a destination that shows nothing
    bool colourTable = false;  // inside \colortbl
};

struct Parser {
    std::vector<Run> runs;
    std::vector<COLORREF> colours;
    int red = 0, green = 0, blue = 0;
    bool colourStarted = false;

    COLORREF colourOf(const Look& look) const {
        // Index 0 stands for the default colour and gives black, as does an index past the table.
        // The lookup happens as a character is added, so the table has to come before the text
        // that uses it.
        if (look.colourIndex <= 0 || look.colourIndex >= static_cast<int>(colours.size())) return 0;
        return colours[static_cast<size_t>(look.colourIndex)];
    }
    void add(const Look& look, char c) {
        if (look.hidden) return;
        const COLORREF colour = colourOf(look);
        // Neighbouring characters of one look share a run. A line break run stays without text, so
        // the character after it starts a new run even in the same look.
        if (runs.empty() || runs.back().lineBreak || runs.back().bold != look.bold ||
            runs.back().italic != look.italic || runs.back().underline != look.underline ||
            runs.back().halfPoints != look.halfPoints || runs.back().colour != colour) {
            Run r;
            r.bold = look.bold;
            r.italic = look.italic;
            r.underline = look.underline;
            r.halfPoints = look.halfPoints;
            r.colour = colour;
            runs.push_back(r);
        }
        runs.back().text += c;
    }
    void lineBreak(const Look& look) {
        if (look.hidden) return;
        Run r;
        r.lineBreak = true;
        // The size is kept so that an empty paragraph still gets the height of its font when
        // painted.
        r.halfPoints = look.halfPoints;
        runs.push_back(r);
    }
    // One control word with its parameter (hasParam false: none given).
    void word(Look& look, const std::string& w, bool hasParam, long param) {
        // A switch word is on without a parameter: \b and \b1 turn bold on, \b0 turns it off.
        const bool on = !hasParam || param != 0;
        if (w == "fonttbl" || w == "stylesheet" || w == "info" || w == "pict" || w == "header" || w == "footer" ||
            w == "object" || w == "filetbl" || w == "listtable" || w == "listoverridetable") {
            look.hidden = true;
        } else if (w == "colortbl") {
            look.hidden = true;
            look.colourTable = true;
        } else if (look.colourTable && (w == "red" || w == "green" || w == "blue")) {
            // Clamping before the cast keeps the value within what RGB takes: \red300 counts as
            // 255.
            const int v = static_cast<int>(std::clamp(param, 0L, 255L));
            (w == "red" ? red : w == "green" ? green : blue) = v;
            colourStarted = true;
        } else if (w == "b") {
            look.bold = on;
        } else if (w == "i") {
            look.italic = on;
        } else if (w == "ul") {
            look.underline = on;
        } else if (w == "ulnone") {
            look.underline = false;
        } else if (w == "fs" && hasParam) {
            // Sizes from 1 to 1638 points, as RTF allows.
            look.halfPoints = static_cast<int>(std::clamp(param, 2L, 3276L));
        } else if (w == "cf" && hasParam) {
            look.colourIndex = static_cast<int>(std::clamp(param, 0L, 65535L));
        } else if (w == "plain") {
            // hidden and colourTable are left alone, so \plain inside a hidden destination does
            // not make its text appear.
            look.bold = look.italic = look.underline = false;
            look.halfPoints = 24;
            look.colourIndex = 0;
        } else if (w == "par" || w == "line") {
            lineBreak(look);
        } else if (w == "tab") {
            add(look, ' ');
            add(look, ' ');
            add(look, ' ');
            add(look, ' ');
        }
    }
    // Ends one table entry at its ';'. For "{\colortbl;\red255\green0\blue0;}" the first ';'
    // stores 0 at index 0, since no component came before it, and the second stores RGB(255, 0, 0)
    // at index 1, which \cf1 then picks.
    void endColour() {
        colours.push_back(colourStarted ? RGB(red, green, blue) : 0);
        red = green = blue = 0;
        colourStarted = false;
    }
};

// Gives 0 to 15, or -1 for a character that is no hex digit.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

}  // namespace

std::vector<Run> parseRtf(const std::string& rtf) {
    Parser p;
    Look look;
    if (rtf.compare(0, 5, "{\\rtf") != 0) {
        for (char c : rtf) {
            // Dropping '\r' makes a "\r\n" pair count as one line break.
            if (c == '\r') continue;
            if (c == '\n')
                p.lineBreak(look);
            else
                p.add(look, c);
        }
        return p.runs;
    }
    std::vector<Look> stack;
    // Groups nest at most this deep; deeper ones share the deepest look.
    constexpr size_t kMaxDepth = 256;
    // Counts the open groups beyond the limit so that closing braces still pair up. With 258 open
    // groups 256 looks are saved and overflow is 2; the first two '}' just count it down, and the
    // third restores a look.
    size_t overflow = 0;
    for (size_t i = 0; i < rtf.size();) {
        const char c = rtf[i];
        if (c == '{') {
            if (stack.size() < kMaxDepth)
                stack.push_back(look);
            else
                ++overflow;
            ++i;
        } else if (c == '}') {
            if (overflow) {
                --overflow;
            } else if (!stack.empty()) {
                look = stack.back();
                stack.pop_back();
            }
            ++i;
        } else if (c == '\\') {
            // A lone backslash at the very end has nothing to escape and ends the parse.
            if (i + 1 >= rtf.size()) break;
            const char n = rtf[i + 1];
            if (n == '\\' || n == '{' || n == '}') {
                p.add(look, n);
                i += 2;
            } else if (n == '\'') {
                const int hi = i + 2 < rtf.size() ? hexValue(rtf[i + 2]) : -1;
                const int lo = i + 3 < rtf.size() ? hexValue(rtf[i + 3]) : -1;
                // Two hex digits give one byte: \'e9 is 14 * 16 + 9 = 233. Otherwise just the
                // backslash and quote are skipped, and what follows is read as ordinary input.
                if (hi >= 0 && lo >= 0) {
                    p.add(look, static_cast<char>(hi * 16 + lo));
                    i += 4;
                } else {
                    i += 2;
                }
            } else if (n == '*') {
                look.hidden = true;
                i += 2;
            } else if (std::isalpha(static_cast<unsigned char>(n))) {
                size_t j = i + 1;
                std::string w;
                while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[j])) && w.size() < 32)
                    w += rtf[j++];
                bool hasParam = false;
                long param = 0;
                bool negative = false;
                if (j < rtf.size() && rtf[j] == '-') {
                    negative = true;
                    ++j;
                }
                int digits = 0;
                while (j < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[j]))) {
                    // Nine digits fit a 32-bit long. Further digits are consumed but not added, so
                    // a huge number cannot overflow param or spill into the text.
                    if (digits++ < 9) param = param * 10 + (rtf[j] - '0');
                    hasParam = true;
                    ++j;
                }
                if (negative) param = -param;
                // One blank belongs to the control word; a second one is text.
                if (j < rtf.size() && rtf[j] == ' ') ++j;  // the word's delimiter
                p.word(look, w, hasParam, param);
                i = j;
            } else {
                if (n == '~') p.add(look, ' ');
                if (n == '_') p.add(look, '-');
                i += 2;
            }
        } else if (c == '\r' || c == '\n') {
            // Line ends in the RTF source are mere layout; \par and \line make the visible breaks.
            ++i;
        } else {
            // Inside the colour table plain characters are syntax: ';' closes an entry and the
            // rest is ignored.
            if (look.colourTable) {
                if (c == ';') p.endColour();
            } else {
                p.add(look, c);
            }
            ++i;
        }
    }
    return p.runs;
}

}  // namespace platform::richtext

namespace {

using platform::richtext::Run;

// One piece of a run placed on a line.
struct Piece {
    // Points into the vector of runs, which must outlive the piece and stay unchanged.
    const Run* run;
    std::string text;
    int x;
};
struct Line {
    std::vector<Piece> pieces;
    int ascent = 0, height = 0;
};

// Creates each font once per look and owns it. The destructor deletes the fonts, so none may still
// be selected in a device context by then. Colour is not part of the key, because it is set on the
// device context.
class Fonts {
public:
    ~Fonts() {
        for (auto& [key, font] : fonts_) DeleteObject(font);
    }
    HFONT of(const Run& r) {
        auto key = std::make_tuple(r.bold, r.italic, r.underline, r.halfPoints);
        auto it = fonts_.find(key);
        if (it != fonts_.end()) return it->second;
        LOGFONT lf{};
        // Half points to pixels is halfPoints * dpi / 144, and the 72 rounds to the nearest. At 96
        // dpi 24 half points give (2304 + 72) / 144 = 16. The negative sign asks for character
        // height without internal leading.
        lf.lfHeight = -(r.halfPoints * GetDeviceCaps(nullptr, LOGPIXELSY) + 72) / 144;
        lf.lfWeight = r.bold ? FW_BOLD : FW_NORMAL;
        lf.lfItalic = r.italic ? 1 : 0;
        lf.lfUnderline = r.underline ? 1 : 0;
        std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "MS Sans Serif");
        HFONT f = CreateFontIndirect(&lf);
        fonts_.emplace(key, f);
        return f;
    }

private:
    std::map<std::tuple<bool, bool, bool, int>, HFONT> fonts_;
};

void paintRichText(HWND h) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    RECT client;
    GetClientRect(h, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
    const int length = GetWindowTextLength(h);
    // GetWindowText also writes a closing null, so the buffer is one longer and is cut back
    // afterwards.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    GetWindowText(h, text.data(), length + 1);
    text.resize(static_cast<size_t>(length));
    const std::vector<Run> runs = platform::richtext::parseRtf(text);

    // Words wrap at the right edge; a word wider than the control stays on
    // a line of its own.
    constexpr int kMargin = 1;
    const int right = client.right - kMargin;
    Fonts fonts;
    // Starts with one line, so lines.back() is valid even before the first run.
    std::vector<Line> lines(1);
    int x = kMargin;
    // Keeps the device context's own font, to be put back before Fonts deletes the ones made here.
    HGDIOBJ old = SelectObject(dc, fonts.of(Run{}));
    auto grow = [&](Line& line, const Run& r) {
        SelectObject(dc, fonts.of(r));
        TEXTMETRIC tm{};
        GetTextMetrics(dc, &tm);
        line.ascent = std::max(line.ascent, static_cast<int>(tm.tmAscent));
        line.height = std::max(line.height, static_cast<int>(tm.tmHeight));
    };
    for (const Run& r : runs) {
        if (r.lineBreak) {
            grow(lines.back(), r);
            lines.emplace_back();
            x = kMargin;
            continue;
        }
        SelectObject(dc, fonts.of(r));
        for (size_t at = 0; at < r.text.size();) {
            // A word and the blanks after it.
            size_t end = at;
            while (end < r.text.size() && r.text[end] != ' ') ++end;
            while (end < r.text.size() && r.text[end] == ' ') ++end;
            std::string word = r.text.substr(at, end - at);
            SIZE size{};
            GetTextExtentPoint32(dc, word.c_str(), static_cast<int>(word.size()), &size);
            std::string trimmed = word;
            while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
            SIZE ink{};
            GetTextExtentPoint32(dc, trimmed.c_str(), static_cast<int>(trimmed.size()), &ink);
            // The width is tested without the trailing blanks, which may hang over the edge. With
            // right at 99 and x at 60, a word of 39 pixels stays and one of 40 wraps. At the left
            // margin nothing wraps, which avoids an empty line before an overlong word.
            if (x > kMargin && x + ink.cx > right) {
                lines.emplace_back();
                x = kMargin;
            }
            grow(lines.back(), r);
            lines.back().pieces.push_back(Piece{&r, word, x});
            // Advances by the full width, blanks included, so the next word starts after them.
            x += size.cx;
            at = end;
        }
    }
    SetBkMode(dc, TRANSPARENT);
    int y = kMargin;
    for (const Line& line : lines) {
        for (const Piece& piece : line.pieces) {
            SelectObject(dc, fonts.of(*piece.run));
            TEXTMETRIC tm{};
            GetTextMetrics(dc, &tm);
            SetTextColor(dc, piece.run->colour);
            // Lines up baselines: with a line ascent of 20, a run whose ascent is 12 is drawn 8
            // pixels lower than the tallest one.
            TextOut(dc, piece.x, y + line.ascent - tm.tmAscent, piece.text.c_str(),
                    static_cast<int>(piece.text.size()));
        }
        y += line.height;
        if (y >= client.bottom) break;
    }
    // Must come before fonts goes out of scope, since a font still selected should not be deleted.
    SelectObject(dc, old);
    EndPaint(h, &ps);
}

LRESULT richEditProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    switch (m) {
    case WM_SETTEXT: {
        // The default procedure stores the text first; the repaint then reads it back through
        // GetWindowText.
        LRESULT r = DefWindowProc(h, m, wp, lp);
        InvalidateRect(h, nullptr, TRUE);
        return r;
    }
    // Claims the background as erased, because paintRichText fills the whole client area itself;
    // this spares a flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: paintRichText(h); return 0;
    default: return DefWindowProc(h, m, wp, lp);
    }
}

}  // namespace

BOOL AfxInitRichEdit() {
    WNDCLASS wc{};
    // Makes repeated calls harmless: a class that is already registered counts as success.
    if (GetClassInfo(nullptr, "RICHEDIT", &wc)) return TRUE;
    wc.lpfnWndProc = richEditProc;
    wc.lpszClassName = "RICHEDIT";
    return RegisterClass(&wc) ? TRUE : FALSE;
}
