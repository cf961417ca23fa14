// GDI over cairo: what a window draws is really there, rendered to PNG, and
// raster operations are bitwise so that feedback erases itself exactly.
#include "win32/automation.h"
#include "win32/dibsection.h"
#include "win32/internal.h"
#include "win32_test_util.h"
#include <algorithm>
#include <cairo.h>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace w32test;
namespace automation = platform::automation;

namespace {

// pixelAt answers 0x00RRGGBB; a COLORREF is 0x00BBGGRR.
uint32_t win32GdiRgb(COLORREF c) {
    // Red and blue change places: RGB(255, 0, 0) is 0x000000FF as a COLORREF and comes out as
    // 0x00FF0000.
    return (static_cast<uint32_t>(GetRValue(c)) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

// Reads the window row by row into w * hgt values, so two snapshots of the same size can be
// compared with == and a single stray pixel shows.
std::vector<uint32_t> snapshot(HWND h, int w, int hgt) {
    std::vector<uint32_t> v;
    for (int y = 0; y < hgt; ++y)
        for (int x = 0; x < w; ++x) v.push_back(automation::pixelAt(h, x, y));
    return v;
}

class Gdi : public ::testing::Test {
protected:
    void SetUp() override { registerLogClass(); }
};

const COLORREF kWin32GdiRed = RGB(255, 0, 0), kWin32GdiBlue = RGB(0, 0, 255), kGreen = RGB(0, 160, 0),
               kWin32GdiWhite = RGB(255, 255, 255);

TEST_F(Gdi, WhatAWindowPaintsIsRenderedToAPng) {
    // The handler is in place before the window is made, so the window's first paint already draws
    // this picture.
    handlers()[WM_PAINT] = [](HWND h, WPARAM, LPARAM) -> LRESULT {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        HBRUSH red = CreateSolidBrush(kWin32GdiRed);
        // Right and bottom are exclusive: the fill covers x 10 to 49 and y 10 to 39.
        RECT r{10, 10, 50, 40};
        FillRect(dc, &r, red);
        HPEN blue = CreatePen(PS_SOLID, 1, kWin32GdiBlue);
        HGDIOBJ oldPen = SelectObject(dc, blue);
        // LineTo leaves out its end point, so this line lights x 0 to 79 and the vertical one y 10
        // to 49.
        MoveToEx(dc, 0, 60, nullptr);
        LineTo(dc, 80, 60);
        MoveToEx(dc, 90, 10, nullptr);
        LineTo(dc, 90, 50);
        // The old pen goes back first, because a pen still selected into a DC must not be deleted.
        SelectObject(dc, oldPen);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(0, 0, 0));
        TextOut(dc, 5, 70, "Hi there", -1);
        EndPaint(h, &ps);
        DeleteObject(red);
        DeleteObject(blue);
        return 0;
    };
    HWND h = makeTop("paint", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100);
    TempDir dir;
    std::string png = dir.file("window.png");
    ASSERT_TRUE(automation::renderWindowToPng(h, png));

    // Probes on both sides of an edge catch a shape that is a pixel too big, too small or shifted,
    // such as (49, 39) red against (50, 39) white.
    struct Case {
        int x, y;
        COLORREF expected;
        const char* what;
    } cases[] = {
        {9, 9, kWin32GdiWhite, "the class background"},
        {10, 10, kWin32GdiRed, "fill top-left"},
        {49, 39, kWin32GdiRed, "fill bottom-right inside"},
        {50, 39, kWin32GdiWhite, "right edge excluded"},
        {49, 40, kWin32GdiWhite, "bottom edge excluded"},
        {0, 60, kWin32GdiBlue, "line start"},
        {79, 60, kWin32GdiBlue, "line end - 1"},
        {80, 60, kWin32GdiWhite, "line end excluded"},
        {0, 59, kWin32GdiWhite, "a one-pixel line"},
        {90, 10, kWin32GdiBlue, "vertical line start"},
        {90, 49, kWin32GdiBlue, "vertical line end - 1"},
        {90, 50, kWin32GdiWhite, "vertical line end excluded"},
    };
    for (auto& c : cases) EXPECT_EQ(automation::pixelAt(h, c.x, c.y), win32GdiRgb(c.expected)) << c.what;
    // The low byte is blue: 255 on the white background and 0 in black ink. Counting values under
    // 100 finds the text without depending on the exact shapes of a font.
    int dark = 0;
    for (int y = 70; y < 90; ++y)
        for (int x = 5; x < 60; ++x)
            if ((automation::pixelAt(h, x, y) & 0xFF) < 100) ++dark;
    EXPECT_GT(dark, 10) << "the text left ink";

    cairo_surface_t* img = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(img), CAIRO_STATUS_SUCCESS) << "the PNG decodes";
    // The window under its caption, as a desktop shows it.
    const int caption = GetSystemMetrics(SM_CYCAPTION);
    EXPECT_EQ(cairo_image_surface_get_width(img), 100);
    EXPECT_EQ(cairo_image_surface_get_height(img), 100 + caption);
    // Cairo asks for a flush before a surface's memory is read directly.
    cairo_surface_flush(img);
    // Takes window coordinates and skips the caption rows of the picture. The stride is in bytes,
    // so it is applied before the cast to 32-bit pixels, and the mask drops the top byte, which
    // holds no colour.
    auto px = [&](int x, int y) {
        auto* row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(img) +
                                                (y + caption) * cairo_image_surface_get_stride(img));
        return row[x] & 0x00FFFFFF;
    };
    EXPECT_EQ(px(20, 20), win32GdiRgb(kWin32GdiRed));
    EXPECT_EQ(px(40, 60), win32GdiRgb(kWin32GdiBlue));
    EXPECT_EQ(px(95, 95), win32GdiRgb(kWin32GdiWhite));
    cairo_surface_destroy(img);
}

// In the top window's coordinates the child covers 20 to 49 both ways. The grandchild starts at 40
// and would run to 69, but its parent ends at 49, so (45, 45) is blue and (55, 55) stays white.
TEST_F(Gdi, AChildDrawsInsideItsOwnArea) {
    HWND top = makeTop("parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100);
    HWND child = makeChild(top, 1, 20, 20, 30, 30);
    HWND grandchild = makeChild(child, 2, 20, 20, 30, 30);  // reaches past its parent
    handlers()[WM_PAINT] = [&](HWND h, WPARAM, LPARAM) -> LRESULT {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        // The top window calls BeginPaint and EndPaint without drawing, which leaves its white
        // background as the measure for anything that spills out of a child.
        if (h != top) {
            HBRUSH b = CreateSolidBrush(h == child ? kGreen : kWin32GdiBlue);
            // Far larger than either child on each side, so clipping alone decides what shows.
            RECT all{-50, -50, 500, 500};
            FillRect(dc, &all, b);
            DeleteObject(b);
        }
        EndPaint(h, &ps);
        return 0;
    };
    TempDir dir;
    ASSERT_TRUE(automation::renderWindowToPng(top, dir.file("tree.png")));
    EXPECT_EQ(automation::pixelAt(child, 0, 0), win32GdiRgb(kGreen));
    EXPECT_EQ(automation::pixelAt(top, 20, 20), win32GdiRgb(kGreen)) << "the same pixel seen from the parent";
    EXPECT_EQ(automation::pixelAt(top, 19, 19), win32GdiRgb(kWin32GdiWhite)) << "nothing left of the child";
    EXPECT_EQ(automation::pixelAt(top, 45, 45), win32GdiRgb(kWin32GdiBlue)) << "the grandchild inside the child";
    EXPECT_EQ(automation::pixelAt(grandchild, 5, 5), win32GdiRgb(kWin32GdiBlue));
    EXPECT_EQ(automation::pixelAt(top, 55, 55), win32GdiRgb(kWin32GdiWhite)) << "the grandchild clipped to the child";
    EXPECT_EQ(automation::pixelAt(top, 60, 30), win32GdiRgb(kWin32GdiWhite)) << "the child clipped to itself";

    // A child window's own PNG is its area only.
    std::string png = dir.file("child.png");
    ASSERT_TRUE(automation::renderWindowToPng(child, png));
    cairo_surface_t* img = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(img), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(img), 30);
    cairo_surface_destroy(img);
}

TEST_F(Gdi, PaintIsClippedToTheUpdateRegion) {
    HWND h = makeTop("clip", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 60);
    // The first paint of the whole window is used up here, before the handler exists. Otherwise
    // the red fill could run over the full window and reach (25, 25).
    automation::pumpMessages();
    handlers()[WM_PAINT] = [](HWND w, WPARAM, LPARAM) -> LRESULT {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(w, &ps);
        HBRUSH b = CreateSolidBrush(kWin32GdiRed);
        // The handler asks for the whole 60 x 60 area, and the update region, 10 to 19 both ways,
        // has to cut it down.
        RECT all{0, 0, 60, 60};
        FillRect(dc, &all, b);
        DeleteObject(b);
        EndPaint(w, &ps);
        return 0;
    };
    RECT part{10, 10, 20, 20};
    InvalidateRect(h, &part, FALSE);
    automation::pumpMessages();
    EXPECT_EQ(automation::pixelAt(h, 15, 15), win32GdiRgb(kWin32GdiRed));
    EXPECT_EQ(automation::pixelAt(h, 25, 25), win32GdiRgb(kWin32GdiWhite))
        << "outside the invalid part nothing changes";
}

// A parent's paint covers its children (one surface, no clipping around
// them): each child it may have covered draws itself again after it, while a
// child away from the painted part is not asked.
TEST_F(Gdi, AChildThatItsParentsPaintCoversDrawsItselfAgain) {
    // The action is done to the parent, and the flags say whether each child must get a WM_PAINT
    // from it. The near child lies at 10 to 29 both ways, the far one at x 10 to 29 and y 50 to
    // 69.
    struct Case {
        const char* what;
        std::function<void(HWND)> act;
        bool nearChildRepainted, farChildRepainted;
    } cases[] = {
        {"the whole parent invalidated", [](HWND top) { InvalidateRect(top, nullptr, TRUE); }, true, true},
        {"a part over the near child",
         [](HWND top) {
             // Overlaps the near child at 10 to 14 both ways and ends well above the far one.
             RECT r{5, 5, 15, 15};
             InvalidateRect(top, &r, TRUE);
         },
         true, false},
        {"a part beside both",
         [](HWND top) {
             // x 70 to 77 is right of both children, which end at x 29, so neither has anything to
             // restore.
             RECT r{70, 5, 78, 15};
             InvalidateRect(top, &r, TRUE);
         },
         false, false},
        {"the parent hidden and shown again",
         [](HWND top) {
             ShowWindow(top, SW_HIDE);
             ShowWindow(top, SW_SHOW);
         },
         true, true},
        {"a WM_PAINT sent directly", [](HWND top) { SendMessage(top, WM_PAINT, 0, 0); }, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        registerLogClass();
        HWND top = makeTop("cover", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 80, 80);
        HWND nearChild = makeChild(top, 1, 10, 10, 20, 20);
        HWND farChild = makeChild(top, 2, 10, 50, 20, 20);
        // The handle is captured by value, because the handler is stored outside the loop body
        // where top lives.
        handlers()[WM_PAINT] = [top](HWND w, WPARAM, LPARAM) -> LRESULT {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(w, &ps);
            HBRUSH b = CreateSolidBrush(w == top ? kWin32GdiRed : kWin32GdiBlue);
            RECT all{0, 0, 80, 80};
            FillRect(dc, &all, b);
            DeleteObject(b);
            EndPaint(w, &ps);
            return 0;
        };
        automation::pumpMessages();
        ASSERT_EQ(automation::pixelAt(top, 12, 12), win32GdiRgb(kWin32GdiBlue));
        // The first paints are done and checked, so the record is emptied here and what is counted
        // below comes from the action alone.
        received().clear();
        c.act(top);
        automation::pumpMessages();
        // Both children must show whether or not they were repainted: one that was not asked keeps
        // the pixels it had.
        EXPECT_EQ(automation::pixelAt(top, 12, 12), win32GdiRgb(kWin32GdiBlue)) << "the near child shows";
        EXPECT_EQ(automation::pixelAt(top, 12, 52), win32GdiRgb(kWin32GdiBlue)) << "the far child shows";
        const std::vector<HWND> painted = windowsThatGot(WM_PAINT);
        // A child may be painted more than once; the test tells apart none and some.
        EXPECT_EQ(std::count(painted.begin(), painted.end(), nearChild) > 0, c.nearChildRepainted);
        EXPECT_EQ(std::count(painted.begin(), painted.end(), farChild) > 0, c.farChildRepainted);
        DestroyWindow(top);
    }
}

// Draws a background of several colours into the window.
void paintBackground(HWND h) {
    // Draws through GetDC, outside WM_PAINT. Band i covers x i * 20 to i * 20 + 19, so the four
    // fill x 0 to 79. Black, white and mixed colours give a raster operation both set and clear
    // bits to work on.
    HDC dc = GetDC(h);
    COLORREF colours[] = {RGB(12, 34, 56), RGB(200, 100, 50), RGB(255, 255, 255), RGB(0, 0, 0)};
    for (int i = 0; i < 4; ++i) {
        HBRUSH b = CreateSolidBrush(colours[i]);
        RECT r{i * 20, 0, i * 20 + 20, 80};
        FillRect(dc, &r, b);
        DeleteObject(b);
    }
    ReleaseDC(h, dc);
}

// XOR with the same colour twice gives back the start: a red of 0x0C ^ 0x5A is 0x56, and 0x56 ^
// 0x5A is 0x0C. NOT undoes itself too. This needs whole pixels, since a blended edge would leave a
// trace.
TEST_F(Gdi, XorAndNotFeedbackDrawnTwiceRestoresThePixels) {
    HWND h = makeTop("xor", WS_OVERLAPPEDWINDOW, 80, 80);
    paintBackground(h);
    const auto before = snapshot(h, 80, 80);
    struct Case {
        const char* what;
        int rop;
        std::function<void(HDC)> draw;
    } cases[] = {
        {"diagonal line", R2_XORPEN,
         [](HDC dc) {
             MoveToEx(dc, 3, 5, nullptr);
             LineTo(dc, 71, 66);
         }},
        {"rubber band", R2_XORPEN,
         [](HDC dc) {
             // With no brush the inside stays untouched and just the frame is drawn. The filled
             // rectangle below keeps the loop's brush, so its fill goes through the operation too.
             SelectObject(dc, GetStockObject(NULL_BRUSH));
             Rectangle(dc, 10, 10, 65, 50);
         }},
        {"filled rectangle", R2_XORPEN, [](HDC dc) { Rectangle(dc, 5, 30, 75, 70); }},
        {"polyline", R2_XORPEN,
         [](HDC dc) {
             POINT pts[] = {{1, 1}, {40, 70}, {79, 2}, {20, 20}};
             Polyline(dc, pts, 4);
         }},
        {"ellipse", R2_NOT, [](HDC dc) { Ellipse(dc, 5, 5, 70, 60); }},
        {"not line", R2_NOT,
         [](HDC dc) {
             MoveToEx(dc, 0, 79, nullptr);
             LineTo(dc, 79, 0);
         }},
    };
    for (auto& c : cases) {
        // Both passes set up their DC in the same way, so the second draws the same pixels with
        // the same pen, brush and operation.
        for (int pass = 0; pass < 2; ++pass) {
            HDC dc = GetDC(h);
            SetROP2(dc, c.rop);
            HPEN pen = CreatePen(PS_SOLID, 1, RGB(0x5A, 0xC3, 0x0F));
            SelectObject(dc, pen);
            HBRUSH brush = CreateSolidBrush(RGB(0x81, 0x42, 0xFF));
            SelectObject(dc, brush);
            c.draw(dc);
            ReleaseDC(h, dc);
            DeleteObject(pen);
            DeleteObject(brush);
            if (pass == 0) {
                // Without this check a shape that draws nothing at all would pass the erase test.
                EXPECT_NE(snapshot(h, 80, 80), before) << c.what << ": the first pass shows";
            }
        }
        EXPECT_EQ(snapshot(h, 80, 80), before) << c.what << ": the second pass erases it exactly";
    }
}

// A memory DC holding a w x h bitmap; the bitmap goes with the DC.
struct MemDC {
    HDC dc;
    HBITMAP bmp;
    // The bitmap the DC had at first, kept so that the destructor can put it back.
    HGDIOBJ old;
    MemDC(int w, int h) : dc(CreateCompatibleDC(nullptr)), bmp(CreateCompatibleBitmap(nullptr, w, h)) {
        old = SelectObject(dc, bmp);
    }
    // The order matters: a bitmap that is still selected refuses deletion, so the old one is
    // selected in its place first.
    ~MemDC() {
        SelectObject(dc, old);
        EXPECT_TRUE(DeleteObject(bmp)) << "the bitmap was selected out again";
        DeleteDC(dc);
    }
};

TEST_F(Gdi, BitBltSrcInvertAndDsxnTwiceRestore) {
    HWND h = makeTop("blit", WS_OVERLAPPEDWINDOW, 80, 80);
    paintBackground(h);
    const auto before = snapshot(h, 80, 80);
    MemDC src(30, 30);
    // The colours vary with place, so a shifted blit would not match itself. The largest values,
    // 29 * 8 = 232 and 31 * 8 = 248, still fit in a byte.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) SetPixel(src.dc, x, y, RGB(x * 8, y * 8, (x ^ y) * 8));
    // The second code is the inverted XOR, ~(S ^ D), listed as DSxn further down. It undoes itself
    // as well: S 0x08 and D 0x0C give 0xFB, and S with 0xFB gives 0x0C again.
    for (DWORD rop : {static_cast<DWORD>(SRCINVERT), 0x00990066u}) {
        for (int pass = 0; pass < 2; ++pass) {
            HDC dc = GetDC(h);
            BitBlt(dc, 25, 25, 30, 30, src.dc, 0, 0, rop);
            ReleaseDC(h, dc);
            if (pass == 0) {
                EXPECT_NE(snapshot(h, 80, 80), before);
            }
        }
        EXPECT_EQ(snapshot(h, 80, 80), before) << std::hex << rop;
    }
}

// A blit that reaches past its source and its target, through moved
// origins and a clip: each pixel of the target inside the clip takes the
// operation of its own source pixel (black where the source has none), and
// every other pixel stays as it was.
TEST_F(Gdi, ABlitPastItsEdgesAndClipTakesEachPixelFromItsOwnPlace) {
    MemDC src(20, 20), dst(40, 40);
    // Filled before the origins move, while (x, y) is still the bitmap's own pixel.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) SetPixel(src.dc, x, y, RGB(x * 12, y * 12, 200));
    SetWindowOrgEx(src.dc, 5, -3, nullptr);
    // A logical point loses the window origin and gains the viewport origin. With the next line,
    // (x, y) in dst lands on pixel (x + 5, y - 3); in src it lands on (x - 5, y + 3).
    SetWindowOrgEx(dst.dc, -2, 4, nullptr);
    SetViewportOrgEx(dst.dc, 3, 1, nullptr);
    // Set after the origins, so these are logical units: pixels 7 to 34 across and 0 to 21 down.
    IntersectClipRect(dst.dc, 2, 3, 30, 25);
    // The target begins at pixel (0, -3) and the source at (-9, 5). Source pixels exist for i 9 to
    // 28 and j 0 to 14, while the clip lets through i 7 to 34 and j 3 to 24. Inside the clip,
    // then, columns 7, 8 and 29 to 34 and rows 15 to 24 have no source and count as black.
    const int x = -5, y = 0, w = 50, h = 30, sx = -4, sy = 2;
    for (DWORD rop : {static_cast<DWORD>(SRCCOPY), static_cast<DWORD>(SRCINVERT)}) {
        // Repainted for each operation, as the blit before it has changed the target. The range
        // reaches past the bitmap on each side, so no pixel inside the clip is missed.
        for (int j = -10; j < 50; ++j)
            for (int i = -10; i < 50; ++i) SetPixel(dst.dc, i, j, RGB(i * 5, 100, j * 5));
        // GetPixel answers CLR_INVALID where it has no pixel to give. In the source that counts as
        // black; in the target it is kept and must come back the same.
        std::vector<COLORREF> before, source;
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                before.push_back(GetPixel(dst.dc, x + i, y + j));
                const COLORREF s = GetPixel(src.dc, sx + i, sy + j);
                source.push_back(s == CLR_INVALID ? 0 : s);
            }
        ASSERT_TRUE(BitBlt(dst.dc, x, y, w, h, src.dc, sx, sy, rop));
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                const size_t k = static_cast<size_t>(j * w + i);
                const bool clipped = x + i < 2 || x + i >= 30 || y + j < 3 || y + j >= 25;
                // Outside the clip or the bitmap nothing may change. Inside, the copy takes the
                // source and the XOR combines it with the old target pixel.
                const COLORREF want = before[k] == CLR_INVALID || clipped ? before[k]
                                      : rop == SRCCOPY                    ? source[k]
                                                                          : (source[k] ^ before[k]);
                ASSERT_EQ(GetPixel(dst.dc, x + i, y + j), want)
                    << std::hex << rop << " at " << std::dec << i << "," << j;
            }
    }
}

// A blit within one picture onto a place that overlaps its source (as a
// scroll does), down and up: each pixel takes the old pixel of its source.
TEST_F(Gdi, ABlitOntoItsOwnOverlappingPlaceCopiesTheOldPixels) {
    MemDC pic(30, 30);
    struct Move {
        int x, y, sx, sy;
    };
    // The moves go down-right and up-left by three pixels each way. In the first, target (11, 10)
    // reads (8, 7), the first pixel of the target area, so a plain front-to-back copy would find
    // it overwritten. The second move catches a back-to-front copy in the same way.
    for (const Move m : {Move{8, 7, 5, 4}, Move{5, 4, 8, 7}}) {
        auto old = [](int x, int y) { return RGB(x * 8, y * 8, 7); };
        // Refilled for each move, since the last blit changed the picture. The colour holds the
        // pixel's coordinates, so a wrong source shows.
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x) SetPixel(pic.dc, x, y, old(x, y));
        ASSERT_TRUE(BitBlt(pic.dc, m.x, m.y, 20, 20, pic.dc, m.sx, m.sy, SRCCOPY));
        for (int j = 0; j < 20; ++j)
            for (int i = 0; i < 20; ++i)
                ASSERT_EQ(GetPixel(pic.dc, m.x + i, m.y + j), old(m.sx + i, m.sy + j))
                    << "to " << m.x << "," << m.y << " at " << i << "," << j;
    }
}

TEST_F(Gdi, TernaryRasterOperationsFollowTheirTruthTable) {
    // The function computes on whole COLORREFs; as the operations are bitwise, the order of the
    // colour bytes does not matter. For SRCERASE the first row's red gives 0xAB & ~0x0F = 0xA0.
    struct Rop {
        DWORD code;
        const char* name;
        std::function<uint32_t(uint32_t, uint32_t, uint32_t)> f;  // (P, S, D)
    } rops[] = {
        {SRCCOPY, "SRCCOPY", [](uint32_t, uint32_t s, uint32_t) { return s; }},
        {SRCAND, "SRCAND", [](uint32_t, uint32_t s, uint32_t d) { return s & d; }},
        {SRCPAINT, "SRCPAINT", [](uint32_t, uint32_t s, uint32_t d) { return s | d; }},
        {SRCINVERT, "SRCINVERT", [](uint32_t, uint32_t s, uint32_t d) { return s ^ d; }},
        {0x00990066u, "DSxn", [](uint32_t, uint32_t s, uint32_t d) { return ~(s ^ d); }},
        {NOTSRCCOPY, "NOTSRCCOPY", [](uint32_t, uint32_t s, uint32_t) { return ~s; }},
        {SRCERASE, "SRCERASE", [](uint32_t, uint32_t s, uint32_t d) { return s & ~d; }},
        {DSTINVERT, "DSTINVERT", [](uint32_t, uint32_t, uint32_t d) { return ~d; }},
        {PATCOPY, "PATCOPY", [](uint32_t p, uint32_t, uint32_t) { return p; }},
        {PATINVERT, "PATINVERT", [](uint32_t p, uint32_t, uint32_t d) { return p ^ d; }},
        {BLACKNESS, "BLACKNESS", [](uint32_t, uint32_t, uint32_t) { return 0u; }},
        {WHITENESS, "WHITENESS", [](uint32_t, uint32_t, uint32_t) { return 0xFFFFFFu; }},
    };
    // The red and green bytes of the first row already hold all eight combinations of P, S and D
    // bits, the whole truth table. Bit 1 of red is 1, 1, 1, for example, and bit 2 of green is 1,
    // 1, 0.
    struct Colours {
        COLORREF p, s, d;
    } colours[] = {
        {RGB(0x12, 0x34, 0x56), RGB(0xAB, 0xCD, 0xEF), RGB(0x0F, 0xF0, 0x55)},
        {RGB(0, 0, 0), RGB(255, 255, 255), RGB(0x80, 0x7F, 0x01)},
        {RGB(255, 0, 255), RGB(0, 255, 0), RGB(0x33, 0x66, 0x99)},
    };
    MemDC src(1, 1), dst(1, 1);
    for (auto& c : colours)
        for (auto& r : rops) {
            // Both pixels are set again for each code, because the blit overwrites D.
            SetPixel(src.dc, 0, 0, c.s);
            SetPixel(dst.dc, 0, 0, c.d);
            HBRUSH pat = CreateSolidBrush(c.p);
            // P is the brush selected into the target DC, not into the source.
            HGDIOBJ old = SelectObject(dst.dc, pat);
            ASSERT_TRUE(BitBlt(dst.dc, 0, 0, 1, 1, src.dc, 0, 0, r.code));
            SelectObject(dst.dc, old);
            DeleteObject(pat);
            // The inverting functions also set the top byte, which is zero in a COLORREF, so it is
            // masked off.
            EXPECT_EQ(GetPixel(dst.dc, 0, 0), r.f(c.p, c.s, c.d) & 0xFFFFFF) << r.name;
        }
}

TEST_F(Gdi, BinaryRasterOperationsFollowTheirTruthTable) {
    using F = std::function<uint32_t(uint32_t, uint32_t)>;  // (P, D)
    struct Rop {
        int code;
        F f;
    } rops[] = {
        {R2_BLACK, [](uint32_t, uint32_t) { return 0u; }},
        {R2_NOTMERGEPEN, [](uint32_t p, uint32_t d) { return ~(p | d); }},
        {R2_MASKNOTPEN, [](uint32_t p, uint32_t d) { return ~p & d; }},
        {R2_NOTCOPYPEN, [](uint32_t p, uint32_t) { return ~p; }},
        {R2_MASKPENNOT, [](uint32_t p, uint32_t d) { return p & ~d; }},
        {R2_NOT, [](uint32_t, uint32_t d) { return ~d; }},
        {R2_XORPEN, [](uint32_t p, uint32_t d) { return p ^ d; }},
        {R2_NOTMASKPEN, [](uint32_t p, uint32_t d) { return ~(p & d); }},
        {R2_MASKPEN, [](uint32_t p, uint32_t d) { return p & d; }},
        {R2_NOTXORPEN, [](uint32_t p, uint32_t d) { return ~(p ^ d); }},
        {R2_NOP, [](uint32_t, uint32_t d) { return d; }},
        {R2_MERGENOTPEN, [](uint32_t p, uint32_t d) { return ~p | d; }},
        {R2_COPYPEN, [](uint32_t p, uint32_t) { return p; }},
        {R2_MERGEPENNOT, [](uint32_t p, uint32_t d) { return p | ~d; }},
        {R2_MERGEPEN, [](uint32_t p, uint32_t d) { return p | d; }},
        {R2_WHITE, [](uint32_t, uint32_t) { return 0xFFFFFFu; }},
    };
    // The red bytes 0x3C and 0x99 contain all four pairs of pen and target bits. R2_NOTMERGEPEN,
    // for instance, must give ~(0x3C | 0x99) = 0x42 there.
    const COLORREF pen = RGB(0x3C, 0xA5, 0x0F), dstColour = RGB(0x99, 0x12, 0xF0);
    // The line runs along the middle row, x 0 to 4, and the probe at (2, 1) lies away from its
    // ends.
    MemDC m(5, 3);
    for (auto& r : rops) {
        SetPixel(m.dc, 2, 1, dstColour);
        HPEN p = CreatePen(PS_SOLID, 1, pen);
        HGDIOBJ old = SelectObject(m.dc, p);
        SetROP2(m.dc, r.code);
        MoveToEx(m.dc, 0, 1, nullptr);
        LineTo(m.dc, 5, 1);
        // Back to plain copying, so that the next code does not start under this one's operation.
        SetROP2(m.dc, R2_COPYPEN);
        SelectObject(m.dc, old);
        DeleteObject(p);
        EXPECT_EQ(GetPixel(m.dc, 2, 1), r.f(pen, dstColour) & 0xFFFFFF) << "R2 code " << r.code;
    }
}

TEST_F(Gdi, MonochromeBitmapBits) {
    const unsigned char bits[] = {0xA0, 0x00, 0x40, 0x00};  // rows of 16 bits: 101, 010
    HBITMAP b = CreateBitmap(3, 2, 1, 1, bits);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, b);
    ASSERT_NE(old, nullptr) << "a new memory DC answers its own bitmap";
    // A set bit is white and a clear bit black, read from the high bit down: 0xA0 starts with 1,
    // 0, 1 and gives white, black, white.
    struct Case {
        int x, y;
        COLORREF c;
    } cases[] = {{0, 0, kWin32GdiWhite},
                 {1, 0, RGB(0, 0, 0)},
                 {2, 0, kWin32GdiWhite},
                 {0, 1, RGB(0, 0, 0)},
                 {1, 1, kWin32GdiWhite}};
    for (auto& c : cases) EXPECT_EQ(GetPixel(dc, c.x, c.y), c.c) << c.x << "," << c.y;
    HDC other = CreateCompatibleDC(nullptr);
    // The refused select leaves b where it was, in the first DC, and the refused delete below
    // depends on that.
    EXPECT_EQ(SelectObject(other, b), nullptr) << "a bitmap is in one DC at a time";
    DeleteDC(other);
    EXPECT_FALSE(DeleteObject(b)) << "still selected";
    // Selecting the old bitmap answers b, the one it replaces. With that b is free, and the same
    // delete now succeeds.
    EXPECT_EQ(SelectObject(dc, old), b);
    EXPECT_TRUE(DeleteObject(b));
    DeleteDC(dc);
}

TEST_F(Gdi, DibSectionsKeepTheirPixelsInTheCallersMemory) {
    // Fields left at zero include the compression, which means plain pixels. The sign of h sets
    // the row order: positive stores the bottom row first, negative the top row.
    auto header = [](int w, int h, int bitCount) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = w;
        info.bmiHeader.biHeight = h;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = static_cast<WORD>(bitCount);
        return info;
    };
    // Depths and sizes: rows padded to whole 32-bit words.
    struct Case {
        // A row takes (w * bitCount + 31) / 32 words of four bytes: 33 one-bit pixels need two
        // words, 8 bytes. Refused are depths 24 and 8, a width of zero, a width of 40000, and
        // 30000 x 30000 at 32 bits, which would need 3.6 billion bytes.
        int w, h, bitCount;
        bool made;
        LONG rowBytes;
    } cases[] = {{10, 3, 1, true, 4},   {33, 2, 1, true, 8},     {5, 4, 32, true, 20},
                 {5, -4, 32, true, 20}, {5, 4, 24, false, 0},    {5, 4, 8, false, 0},
                 {0, 4, 32, false, 0},  {40000, 1, 1, false, 0}, {30000, 30000, 32, false, 0}};
    for (const Case& c : cases) {
        BITMAPINFO info = header(c.w, c.h, c.bitCount);
        // Starts as a non-null mark, so the check below proves that a failed call clears it rather
        // than leaving it alone.
        void* bits = reinterpret_cast<void*>(1);
        HBITMAP b = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        EXPECT_EQ(b != nullptr, c.made) << c.w << "x" << c.h << "x" << c.bitCount;
        if (!b) {
            EXPECT_EQ(bits, nullptr);
            continue;
        }
        DIBSECTION ds{};
        // The size passed picks the answer: a DIBSECTION's size brings the header too, a BITMAP's
        // size further down just the bitmap part.
        ASSERT_EQ(GetObject(b, sizeof ds, &ds), int(sizeof ds));
        EXPECT_EQ(ds.dsBm.bmBits, bits);
        EXPECT_EQ(ds.dsBm.bmWidthBytes, c.rowBytes);
        EXPECT_EQ(ds.dsBm.bmBitsPixel, c.bitCount);
        EXPECT_EQ(ds.dsBmih.biHeight, c.h) << "the header says which way the rows run";
        const auto* p = static_cast<const unsigned char*>(bits);
        // The memory of a new section must be zero throughout. The height can be negative, so its
        // absolute value gives the number of rows.
        EXPECT_TRUE(std::all_of(p, p + size_t(c.rowBytes) * size_t(std::abs(c.h)), [](unsigned char v) { return !v; }));
        BITMAP bm{};
        EXPECT_EQ(GetObject(b, sizeof bm, &bm), int(sizeof bm));
        EXPECT_EQ(bm.bmBits, bits);
        EXPECT_TRUE(DeleteObject(b));
    }

    // A top-down 32-bit section is drawn on in place: GdiFlush, then its
    // memory shows the drawing.
    BITMAPINFO info = header(4, -3, 32);
    void* bits = nullptr;
    HBITMAP top = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(top, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, top);
    ASSERT_NE(old, nullptr);
    HBRUSH red = CreateSolidBrush(kWin32GdiRed);
    // This fills row 1 alone: px[4], the first pixel of the second row of four, turns red while
    // px[0] stays black.
    RECT second{0, 1, 4, 2};
    FillRect(dc, &second, red);
    // Drawing may be held back until the flush, so the memory is read after it.
    EXPECT_TRUE(GdiFlush());
    const auto* px = static_cast<const uint32_t*>(bits);
    EXPECT_EQ(px[0] & 0xFFFFFF, 0u);
    EXPECT_EQ(px[4] & 0xFFFFFF, 0xFF0000u) << "row 1 from the top, blue-green-red bytes";
    // What the caller writes, the DC sees.
    const_cast<uint32_t*>(px)[9] = 0x0000FF;
    // Index 9 is row 2, x 1 with four pixels to a row, and 0x0000FF in memory is blue.
    EXPECT_EQ(GetPixel(dc, 1, 2), kWin32GdiBlue);
    SelectObject(dc, old);
    DeleteObject(red);
    EXPECT_TRUE(DeleteObject(top));

    // A bottom-up section is reached through its memory and GetDIBits only.
    info = header(2, 2, 32);
    HBITMAP up = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(up, nullptr);
    static_cast<uint32_t*>(bits)[2] = 0x123456;  // the top row's first pixel
    // The select is refused, so dc keeps its bitmap and the section can be deleted later without
    // being selected out.
    EXPECT_EQ(SelectObject(dc, up), nullptr);
    BITMAPINFO out = header(2, 2, 24);
    // A 24-bit row of two pixels takes 6 bytes, padded to 8. The top row is the second in memory,
    // so it starts at rows[8], in the order blue, green, red.
    unsigned char rows[16] = {};
    EXPECT_EQ(GetDIBits(dc, up, 0, 2, rows, &out, DIB_RGB_COLORS), 2);
    EXPECT_EQ(rows[8], 0x56);
    EXPECT_EQ(rows[9], 0x34);
    EXPECT_EQ(rows[10], 0x12);
    EXPECT_TRUE(DeleteObject(up));
    DeleteDC(dc);
}

TEST_F(Gdi, AWindowDcOutlivesItsWindowSafely) {
    HWND h = makeTop("gone", WS_OVERLAPPEDWINDOW, 40, 40);
    HDC dc = GetDC(h);
    // The window goes while its DC is still held, so the drawing below has to work without it.
    // ReleaseDC gets a null window for the same reason.
    DestroyWindow(h);
    RECT r{0, 0, 10, 10};
    HBRUSH b = CreateSolidBrush(kWin32GdiRed);
    FillRect(dc, &r, b);  // draws into the surface the DC still holds
    MoveToEx(dc, 0, 0, nullptr);
    LineTo(dc, 30, 30);
    ReleaseDC(nullptr, dc);
    DeleteObject(b);
    // A destroyed window answers 0, not the red just drawn.
    EXPECT_EQ(automation::pixelAt(h, 0, 0), 0u);
}

// Short lines and small polygons come from patterns of the pixels cairo
// gives each shape, written wherever the shape comes again: every figure
// must show the same pixels as when cairo draws it, on any clip and
// origin, in every pen width, lines alone or many in one call.
TEST_F(Gdi, RememberedFiguresShowThePixelsCairoDraws) {
    constexpr int kSide = 120;
    // The fixed seed gives the same numbers in each rendering, so both get identical figures.
    // Unsigned arithmetic wraps by rule, and the shift drops the low bits, which repeat soonest in
    // such a generator.
    struct Lcg {
        uint32_t s = 7;
        int next(int range) {
            s = s * 1664525u + 1013904223u;
            return static_cast<int>((s >> 8) % static_cast<uint32_t>(range));
        }
    };
    // Renders one scene into a new bitmap and returns its pixels. With patterns off the result is
    // cairo's own drawing, the reference for the run with patterns on.
    auto draw = [&](bool patterns, int width, int originX, const RECT& clip) {
        win32impl::setFigurePatterns(patterns);
        MemDC m(kSide, kSide);
        RECT all{0, 0, kSide, kSide};
        HBRUSH white = CreateSolidBrush(kWin32GdiWhite);
        // Filled before the origin and the clip are set, so the white reaches the whole bitmap.
        FillRect(m.dc, &all, white);
        DeleteObject(white);
        SetViewportOrgEx(m.dc, originX, 3, nullptr);
        // The clip moves with the origin: with originX -7, {17, 9, 83, 101} becomes pixels 10 to
        // 75 across and 12 to 103 down.
        IntersectClipRect(m.dc, clip.left, clip.top, clip.right, clip.bottom);
        HPEN pen = CreatePen(PS_SOLID, width, kWin32GdiBlue);
        HGDIOBJ oldPen = SelectObject(m.dc, pen);
        Lcg r;
        // Lines one by one (short, long, of no length, far past the edges).
        for (int i = 0; i < 300; ++i) {
            // Starts lie between -20 and 139. Every tenth line reaches up to 200 pixels along each
            // axis and the others up to 20, so lines can cross the edges or miss the picture.
            const int x = r.next(160) - 20, y = r.next(160) - 20, reach = i % 10 == 0 ? 400 : 40;
            MoveToEx(m.dc, x, y, nullptr);
            LineTo(m.dc, x + r.next(reach) - reach / 2, y + r.next(reach) - reach / 2);
        }
        // Many in one pass, in another colour.
        HPEN red = CreatePen(PS_SOLID, width, kWin32GdiRed);
        SelectObject(m.dc, red);
        std::vector<POINT> points;
        std::vector<DWORD> counts;
        for (int i = 0; i < 300; ++i) {
            const int x = r.next(140) - 10, y = r.next(140) - 10;
            points.push_back(POINT{x, y});
            points.push_back(POINT{x + r.next(60) - 30, y + r.next(60) - 30});
            counts.push_back(2);
        }
        PolyPolyline(m.dc, points.data(), counts.data(), static_cast<DWORD>(counts.size()));
        // Dots: squares and triangles one by one, then squares together.
        SelectObject(m.dc, GetStockObject(NULL_PEN));
        HBRUSH green = CreateSolidBrush(kGreen);
        HGDIOBJ oldBrush = SelectObject(m.dc, green);
        std::vector<POINT> squares;
        std::vector<int> corners;
        for (int i = 0; i < 200; ++i) {
            // Half the side, 1 to 3, which makes squares 2, 4 or 6 pixels wide. Centres from -5 to
            // 124 let the edges cut some of them.
            const int x = r.next(130) - 5, y = r.next(130) - 5, h = 1 + r.next(3);
            const POINT square[4] = {{x - h, y - h}, {x + h, y - h}, {x + h, y + h}, {x - h, y + h}};
            const POINT triangle[3] = {{x, y}, {x + r.next(20), y + 3}, {x + 2, y + r.next(20)}};
            Polygon(m.dc, square, 4);
            Polygon(m.dc, triangle, 3);
            const int a = r.next(120), b = r.next(120);
            const POINT batched[4] = {{a - h, b - h}, {a + h, b - h}, {a + h, b + h}, {a - h, b + h}};
            squares.insert(squares.end(), batched, batched + 4);
            corners.push_back(4);
        }
        // The squares run the same way round, so overlapping ones stay filled under WINDING;
        // ALTERNATE would leave holes where two cross.
        SetPolyFillMode(m.dc, WINDING);
        PolyPolygon(m.dc, squares.data(), corners.data(), static_cast<int>(corners.size()));
        SelectObject(m.dc, oldBrush);
        SelectObject(m.dc, oldPen);
        DeleteObject(green);
        DeleteObject(red);
        DeleteObject(pen);
        std::vector<COLORREF> pixels;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) pixels.push_back(GetPixel(m.dc, x, y));
        return pixels;
    };
    const RECT clips[] = {{0, 0, kSide, kSide}, {17, 9, 83, 101}};
    for (int width : {1, 2, 3})
        for (int originX : {0, -7})
            for (const RECT& clip : clips) {
                const std::vector<COLORREF> cairo = draw(false, width, originX, clip);
                const std::vector<COLORREF> remembered = draw(true, width, originX, clip);
                // Counting gives one number per failure instead of a message for each of up to
                // 14400 pixels.
                int differ = 0;
                for (size_t i = 0; i < cairo.size(); ++i) differ += cairo[i] != remembered[i];
                EXPECT_EQ(differ, 0) << "pen " << width << ", origin " << originX << ", clip " << clip.left;
                // Two empty pictures would be equal as well, so this makes sure the scene was
                // drawn.
                EXPECT_GT(std::count(cairo.begin(), cairo.end(), kGreen), 100) << "the dots are drawn";
            }
    // The switch belongs to no DC and keeps its value, so it is left on for the tests that follow.
    win32impl::setFigurePatterns(true);
}

// PolyPolygon fills its polygons as one figure: where two overlap, the
// alternate rule leaves a hole and the winding rule does not.
TEST_F(Gdi, PolyPolygonFillsByThePolyFillMode) {
    for (int mode : {ALTERNATE, WINDING}) {
        MemDC m(40, 40);
        RECT all{0, 0, 40, 40};
        HBRUSH white = CreateSolidBrush(kWin32GdiWhite), red = CreateSolidBrush(kWin32GdiRed);
        FillRect(m.dc, &all, white);
        // Without a pen the polygons have no outline, so the probed pixels come from the fill.
        SelectObject(m.dc, GetStockObject(NULL_PEN));
        HGDIOBJ oldBrush = SelectObject(m.dc, red);
        // The setter answers the mode it replaces, and a new DC starts with ALTERNATE.
        EXPECT_EQ(SetPolyFillMode(m.dc, mode), ALTERNATE);
        EXPECT_EQ(GetPolyFillMode(m.dc), mode);
        // The squares cover 2 to 21 and 12 to 31 both ways and share 12 to 21. They run the same
        // way round, so at (17, 17) the winding number is 2: not zero, hence filled under WINDING,
        // but even, hence a hole under ALTERNATE.
        const POINT pts[8] = {{2, 2}, {22, 2}, {22, 22}, {2, 22}, {12, 12}, {32, 12}, {32, 32}, {12, 32}};
        const int counts[2] = {4, 4};
        EXPECT_TRUE(PolyPolygon(m.dc, pts, counts, 2));
        EXPECT_EQ(GetPixel(m.dc, 5, 5), kWin32GdiRed) << mode;
        EXPECT_EQ(GetPixel(m.dc, 28, 28), kWin32GdiRed) << mode;
        EXPECT_EQ(GetPixel(m.dc, 17, 17), mode == WINDING ? kWin32GdiRed : kWin32GdiWhite)
            << "the overlap, mode " << mode;
        EXPECT_EQ(SetPolyFillMode(m.dc, 7), 0) << "an unknown mode is refused";
        SelectObject(m.dc, oldBrush);
        DeleteObject(white);
        DeleteObject(red);
    }
}

}  // namespace
