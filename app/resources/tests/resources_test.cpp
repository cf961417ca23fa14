// The program's resources: the tool-bar resources of the bars' tables, the
// resource functions over them, and the generated pictures.
#include "core/platform.h"
#include "resources/ToolBarResource.h"
#include "win32/automation.h"
#include "win32/windows.h"
#include <cstring>
#include <gtest/gtest.h>

namespace {

const ToolBarResource kSample(7901, 7902, {10, 0, 11, 12});

std::vector<uint16_t> wordsOf(int id) {
    HRSRC r = FindResource(nullptr, MAKEINTRESOURCE(id), RT_TOOLBAR);
    if (!r) return {};
    auto* p = static_cast<const uint16_t*>(LockResource(LoadResource(nullptr, r)));
    return std::vector<uint16_t>(p, p + SizeofResource(nullptr, r) / 2);
}

TEST(Resources, ABarTableGivesASmallAndALargeResource) {
    EXPECT_EQ(wordsOf(7901), (std::vector<uint16_t>{1, 16, 15, 4, 10, 0, 11, 12}));
    EXPECT_EQ(wordsOf(7902), (std::vector<uint16_t>{1, 27, 25, 4, 10, 0, 11, 12}));
    EXPECT_TRUE(wordsOf(7903).empty());
    // Other types do not answer for the tool-bar resource.
    EXPECT_EQ(FindResource(nullptr, MAKEINTRESOURCE(7901), MAKEINTRESOURCE(6)), nullptr);
    EXPECT_EQ(LoadResource(nullptr, reinterpret_cast<HRSRC>(const_cast<ToolBarResource*>(&kSample))), nullptr);
    EXPECT_EQ(SizeofResource(nullptr, nullptr), 0u);
}

TEST(Resources, ATestResourceHidesTheModulesUntilTheReset) {
    const uint16_t words[] = {2, 16, 15, 0};
    platform::resources::addTestResource(RT_TOOLBAR, MAKEINTRESOURCE(7901), words, sizeof words);
    EXPECT_EQ(wordsOf(7901), (std::vector<uint16_t>{2, 16, 15, 0}));
    platform::resetForTests();
    EXPECT_EQ(wordsOf(7901)[0], 1);
}

TEST(Resources, NamesIgnoreCase) {
    const char data[] = "abc";
    platform::resources::addTestResource("Custom", "MyName", data, 3);
    HRSRC r = FindResource(nullptr, "MYNAME", "custom");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(SizeofResource(nullptr, r), 3u);
    EXPECT_EQ(std::memcmp(LockResource(LoadResource(nullptr, r)), "abc", 3), 0);
}

COLORREF pixel(HBITMAP bmp, int x, int y) {
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, bmp);
    COLORREF c = GetPixel(dc, x, y);
    DeleteDC(dc);
    return c;
}

TEST(Resources, BitmapsWithoutAPictureAreDrawnOneFigurePerImage) {
    for (int id : {7901, 7902}) {
        SCOPED_TRACE(id);
        int w = id == 7901 ? 16 : 27, h = id == 7901 ? 15 : 25;
        HBITMAP bmp = LoadBitmap(nullptr, MAKEINTRESOURCE(id));
        ASSERT_NE(bmp, nullptr);
        BITMAP info{};
        GetObject(bmp, sizeof info, &info);
        EXPECT_EQ(info.bmWidth, 3 * w);  // one image per non-zero id
        EXPECT_EQ(info.bmHeight, h);
        const COLORREF grey = RGB(192, 192, 192);
        std::vector<COLORREF> centres;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(pixel(bmp, i * w, 0), grey) << i;  // the corners stay transparent
            EXPECT_EQ(pixel(bmp, i * w + w - 1, h - 1), grey) << i;
            COLORREF c = pixel(bmp, i * w + w / 2, h / 2 + 1);
            EXPECT_NE(c, grey) << i;
            centres.push_back(c);
        }
        // Neighbouring images differ.
        EXPECT_NE(centres[0], centres[1]);
        EXPECT_NE(centres[1], centres[2]);
        DeleteObject(bmp);
    }
    EXPECT_EQ(LoadBitmap(nullptr, MAKEINTRESOURCE(7903)), nullptr);
}

TEST(Resources, ABitmapWithPixelsIsLoadedAsItIs) {
    static const uint32_t pixels[] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0x00123456};
    ResourceBitmap b;
    b.width = 2;
    b.height = 2;
    b.pixels = pixels;
    platform::resources::addTestResource(RT_BITMAP, MAKEINTRESOURCE(7950), &b, sizeof b);
    HBITMAP bmp = LoadBitmap(nullptr, MAKEINTRESOURCE(7950));
    ASSERT_NE(bmp, nullptr);
    EXPECT_EQ(pixel(bmp, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(pixel(bmp, 1, 0), RGB(0, 255, 0));
    EXPECT_EQ(pixel(bmp, 0, 1), RGB(0, 0, 255));
    EXPECT_EQ(pixel(bmp, 1, 1), RGB(0x12, 0x34, 0x56));
    DeleteObject(bmp);
    // A resource of another size is no bitmap.
    platform::resources::addTestResource(RT_BITMAP, MAKEINTRESOURCE(7951), pixels, 3);
    EXPECT_EQ(LoadBitmap(nullptr, MAKEINTRESOURCE(7951)), nullptr);
}

}  // namespace
