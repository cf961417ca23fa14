#include "settingslayouts/LayoutIcons.h"
#include "win32/resource.h"
#include "win32/windows.h"
#include <cstdint>
#include <vector>

namespace {
enum class Figure { Slant, Spacing, Compression, Offset, StitchLength, ChordGap };

// One table: icon number, size and what it shows.
struct IconRow {
    int id;
    int width, height;
    Figure figure;
};
constexpr IconRow kIcons[] = {
    {1073, 48, 48, Figure::Slant},         {1074, 48, 48, Figure::Spacing},       {1075, 80, 48, Figure::Compression},
    {1076, 80, 48, Figure::Offset},        {15551, 48, 48, Figure::StitchLength}, {15550, 48, 48, Figure::ChordGap},
    {25551, 48, 48, Figure::StitchLength}, {25550, 48, 48, Figure::ChordGap},
};

const COLORREF kInk = RGB(0, 0, 0), kPath = RGB(0, 0, 255), kPoint = RGB(255, 0, 0), kMark = RGB(128, 0, 0);

class Painter {
public:
    explicit Painter(HDC dc) : dc_(dc) {}
    void line(std::initializer_list<POINT> pts, COLORREF c, int width = 1) {
        HPEN pen = CreatePen(PS_SOLID, width, c);
        HGDIOBJ old = SelectObject(dc_, pen);
        std::vector<POINT> v(pts);
        Polyline(dc_, v.data(), static_cast<int>(v.size()));
        SelectObject(dc_, old);
        DeleteObject(pen);
    }
    void dot(POINT p) {
        HBRUSH brush = CreateSolidBrush(kPoint);
        HPEN pen = CreatePen(PS_SOLID, 1, kPoint);
        HGDIOBJ ob = SelectObject(dc_, brush), op = SelectObject(dc_, pen);
        Ellipse(dc_, p.x - 2, p.y - 2, p.x + 3, p.y + 3);
        SelectObject(dc_, ob);
        SelectObject(dc_, op);
        DeleteObject(brush);
        DeleteObject(pen);
    }
    void text(int x, int y, const char* t, COLORREF c) {
        SetBkMode(dc_, TRANSPARENT);
        SetTextColor(dc_, c);
        TextOut(dc_, x, y, t, static_cast<int>(std::char_traits<char>::length(t)));
    }
    // A capital H of the width with its foot at x, y.
    void letter(int x, int y, int w, int h) {
        line({{x, y}, {x, y - h}}, kInk, 2);
        line({{x + w, y}, {x + w, y - h}}, kInk, 2);
        line({{x, y - h / 2}, {x + w, y - h / 2}}, kInk, 2);
    }

private:
    HDC dc_;
};

void draw(Painter& p, Figure f) {
    switch (f) {
    case Figure::Slant:  // a slanted capital I and its angle from the upright
        p.line({{14, 42}, {14, 6}}, kMark);
        p.line({{14, 42}, {30, 6}}, kInk, 3);
        p.line({{22, 6}, {38, 6}}, kInk, 2);
        p.line({{6, 42}, {22, 42}}, kInk, 2);
        p.line({{14, 24}, {18, 22}, {21, 24}}, kMark);
        break;
    case Figure::Spacing:  // the gap between two letters
        p.letter(4, 36, 12, 26);
        p.letter(32, 36, 12, 26);
        p.line({{17, 42}, {31, 42}}, kMark);
        p.line({{17, 39}, {17, 45}}, kMark);
        p.line({{31, 39}, {31, 45}}, kMark);
        break;
    case Figure::Compression:  // three letters at 80, 100 and 120 per cent width
        p.letter(4, 38, 13, 28);
        p.letter(26, 38, 16, 28);
        p.letter(52, 38, 20, 28);
        break;
    case Figure::Offset:  // letters raised above and lowered below their base line
        p.line({{2, 26}, {78, 26}}, kPath);
        p.letter(8, 20, 12, 16);
        p.letter(32, 42, 12, 16);
        p.letter(58, 20, 12, 16);
        p.line({{27, 26}, {27, 42}}, kMark);
        break;
    case Figure::StitchLength: {  // an arch of stitches, L between two points
        const POINT pts[] = {{6, 42}, {10, 24}, {20, 12}, {32, 12}, {40, 24}, {42, 42}};
        p.line({pts[0], pts[1], pts[2], pts[3], pts[4], pts[5]}, kPath, 2);
        for (POINT q : pts) p.dot(q);
        p.line({{20, 7}, {32, 7}}, kMark);
        p.text(22, 18, "L", kMark);
        break;
    }
    case Figure::ChordGap:  // an outline with a flat top, its bends cut by stitches; d above
        p.line({{4, 44}, {10, 20}, {14, 16}, {34, 16}, {38, 20}, {44, 44}}, kPath, 2);
        p.line({{10, 20}, {14, 16}}, kPoint);
        for (POINT q : {POINT{10, 20}, POINT{14, 16}, POINT{34, 16}, POINT{38, 20}}) p.dot(q);
        p.line({{14, 10}, {34, 10}}, kMark);
        p.text(20, 0, "d", kMark);
        break;
    }
}

// The picture's pixels, drawn on the dialog face so it sits on the page.
std::vector<uint32_t> drawIcon(const IconRow& row) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(row.width, row.height, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all{0, 0, row.width, row.height};
    HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    FillRect(dc, &all, face);
    DeleteObject(face);
    Painter painter(dc);
    draw(painter, row.figure);
    std::vector<uint32_t> pixels(static_cast<size_t>(row.width) * static_cast<size_t>(row.height));
    for (int y = 0; y < row.height; ++y)
        for (int x = 0; x < row.width; ++x) {
            COLORREF c = GetPixel(dc, x, y);
            pixels[static_cast<size_t>(y) * static_cast<size_t>(row.width) + static_cast<size_t>(x)] =
                (static_cast<uint32_t>(GetRValue(c)) << 16) | (static_cast<uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
        }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return pixels;
}

struct Drawn {
    std::vector<std::vector<uint32_t>> pixels;
    Drawn() {
        for (const IconRow& row : kIcons) {
            pixels.push_back(drawIcon(row));
            const ResourceBitmap data{row.width, row.height, row.width, pixels.back().data()};
            platform::resources::addModuleResource(RT_GROUP_ICON, MAKEINTRESOURCE(row.id), &data, sizeof data);
        }
    }
};
}  // namespace

void addLayoutIcons() {
    // The pictures are constant data of the program: drawn once, kept for
    // the process, as module resources are.
    static const Drawn drawn;
    (void)drawn;
}
