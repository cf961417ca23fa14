// The program's resources: the tool-bar resources of the bars' tables, the
// resource functions over them, the generated pictures and the commands'
// pictures from the icon set or drawn.
#include "core/platform.h"
#include "resources/ToolBarPictures.h"
#include "resources/ToolBarResource.h"
#include "testing/platform/StandardError.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include "win32/windows.h"
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>

namespace {

// A static object, so both resources are in the program module before a test runs. The 0 between
// 10 and 11 is a separator: it counts as an item of the bar but gets no image in the bitmap.
const ToolBarResource kSample(7901, 7902, {10, 0, 11, 12});

// Reads a tool-bar resource back as 16-bit words. SizeofResource answers bytes, so half of it is
// the number of words: kSample's 8 words take 16 bytes. An id that is not found gives an empty
// vector, which is how a test sees that a resource is absent.
std::vector<uint16_t> wordsOf(int id) {
    HRSRC r = FindResource(nullptr, MAKEINTRESOURCE(id), RT_TOOLBAR);
    if (!r) return {};
    auto* p = static_cast<const uint16_t*>(LockResource(LoadResource(nullptr, r)));
    return std::vector<uint16_t>(p, p + SizeofResource(nullptr, r) / 2);
}

// The fourth word is the number of items with the separator included, so the list {10, 0, 11, 12}
// gives 4, although only three of the ids have an image.
TEST(Resources, ABarTableGivesASmallAndALargeResource) {
    EXPECT_EQ(wordsOf(7901), (std::vector<uint16_t>{1, 16, 15, 4, 10, 0, 11, 12}));
    EXPECT_EQ(wordsOf(7902), (std::vector<uint16_t>{1, 27, 25, 4, 10, 0, 11, 12}));
    EXPECT_TRUE(wordsOf(7903).empty());
    // Other types do not answer for the tool-bar resource.
    EXPECT_EQ(FindResource(nullptr, MAKEINTRESOURCE(7901), MAKEINTRESOURCE(6)), nullptr);
    // The address of some other object stands in for a resource handle here: LoadResource has to
    // recognise the handles it gave out and answer null to others.
    EXPECT_EQ(LoadResource(nullptr, reinterpret_cast<HRSRC>(const_cast<ToolBarResource*>(&kSample))), nullptr);
    EXPECT_EQ(SizeofResource(nullptr, nullptr), 0u);
}

// The test resource takes the type and id of kSample's small bar and differs in its version word,
// 2 for 1, so the first word tells which of the two was found. The reset must drop only the test
// resource: kSample is built once and would not add its own again.
TEST(Resources, ATestResourceHidesTheModulesUntilTheReset) {
    const uint16_t words[] = {2, 16, 15, 0};
    platform::resources::addTestResource(RT_TOOLBAR, MAKEINTRESOURCE(7901), words, sizeof words);
    EXPECT_EQ(wordsOf(7901), (std::vector<uint16_t>{2, 16, 15, 0}));
    platform::resetForTests();
    EXPECT_EQ(wordsOf(7901)[0], 1);
}

// Type and name are stored in mixed case and looked up in the opposite one each. The length 3
// leaves out the closing zero of the string, and the size must come back as 3, not 4.
TEST(Resources, NamesIgnoreCase) {
    const char data[] = "abc";
    platform::resources::addTestResource("Custom", "MyName", data, 3);
    HRSRC r = FindResource(nullptr, "MYNAME", "custom");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(SizeofResource(nullptr, r), 3u);
    EXPECT_EQ(std::memcmp(LockResource(LoadResource(nullptr, r)), "abc", 3), 0);
}

// A bitmap can be selected into only one device context at a time, so the context lasts for one
// read and is deleted before the next call selects the same bitmap.
COLORREF pixel(HBITMAP bmp, int x, int y) {
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, bmp);
    COLORREF c = GetPixel(dc, x, y);
    DeleteDC(dc);
    return c;
}

TEST(Resources, BitmapsWithoutAPictureAreDrawnOneFigurePerImage) {
    static const std::vector<uint16_t> ids{10, 0, 11, 12};
    ToolBarResource::addToModule(7911, 16, 15, ids);
    ToolBarResource::addToModule(7912, 27, 25, ids);
    for (int id : {7911, 7912}) {
        SCOPED_TRACE(id);
        int w = id == 7911 ? 16 : 27, h = id == 7911 ? 15 : 25;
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
            // A point one row below the middle, where the figure is expected to cover the
            // background: (8, 8) in a 16 x 15 image and (13, 13) in a 27 x 25 one. For the third
            // small image that is x = 2 * 16 + 8 = 40.
            COLORREF c = pixel(bmp, i * w + w / 2, h / 2 + 1);
            EXPECT_NE(c, grey) << i;
            centres.push_back(c);
        }
        // Neighbouring images differ.
        EXPECT_NE(centres[0], centres[1]);
        EXPECT_NE(centres[1], centres[2]);
        DeleteObject(bmp);
    }
    EXPECT_EQ(LoadBitmap(nullptr, MAKEINTRESOURCE(7913)), nullptr);
}

// The pixels of one image of a bar's bitmap.
std::vector<COLORREF> cellOf(HBITMAP bmp, int index, int w, int h) {
    // The pixels are kept row by row, so two cells are equal only if they agree in each pixel.
    // This lets a set of cells count the different pictures.
    std::vector<COLORREF> cell;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) cell.push_back(pixel(bmp, index * w + x, y));
    return cell;
}

// A bar of real commands shows each command's own picture: the icon set's
// where one fits, a drawn glyph else, the bars' transparent grey around.
TEST(ToolBarPictures, EachCommandShowsItsOwnPictureFromTheIconSetOrDrawn) {
    // Static because the pictures are painted from this vector when the bitmap is loaded, not when
    // the resource is added. Its four non-zero ids give the four cells read below.
    static const std::vector<uint16_t> ids{294, 0, 156, 190, 191};
    ToolBarResource::addToModule(7921, 16, 15, ids, true);
    ToolBarResource::addToModule(7922, 27, 25, ids, true);
    const COLORREF grey = RGB(192, 192, 192);
    for (int id : {7921, 7922}) {
        SCOPED_TRACE(id);
        const int w = id == 7921 ? 16 : 27, h = id == 7921 ? 15 : 25;
        HBITMAP bmp = LoadBitmap(nullptr, MAKEINTRESOURCE(id));
        ASSERT_NE(bmp, nullptr);
        std::set<std::vector<COLORREF>> cells;
        for (int i = 0; i < 4; ++i) {
            auto cell = cellOf(bmp, i, w, h);
            EXPECT_GT(std::count(cell.begin(), cell.end(), grey), 0) << i << ": clear around the picture";
            // Real pictures are many-coloured: no placeholder figure of one fill.
            std::set<COLORREF> colours(cell.begin(), cell.end());
            // The grey background is one of the colours counted, so 6 asks for at least five in
            // the picture itself.
            EXPECT_GE(colours.size(), 6u) << i;
            cells.insert(cell);
        }
        EXPECT_EQ(cells.size(), 4u) << "every command its own picture";
        DeleteObject(bmp);
    }
}

// iconOf answers a path below the size folder and without its ending, or an empty string for a
// command whose picture is drawn. For 294 the small file is thus the icon folder followed by
// /16x16/actions/document-new.png.
TEST(ToolBarPictures, TheIconsComeFromTheIconSetWhereOneFitsAndEveryBarCommandHasAPicture) {
    EXPECT_EQ(toolbarpictures::iconOf(294), "actions/document-new");
    EXPECT_EQ(toolbarpictures::iconOf(143), "actions/edit-undo");
    EXPECT_EQ(toolbarpictures::iconOf(156), "") << "no icon of the set is a selection arrow: drawn";
    EXPECT_EQ(toolbarpictures::iconFolder(), "/usr/share/icons/Tango");
    // These commands must have a file in both sizes. 156 is left out, as it has no icon and would
    // give a path with no file name.
    for (uint16_t id : {294, 102, 104, 103, 412, 109, 108, 278, 143, 144, 145, 146, 147,  150,  151,
                        190, 191, 192, 194, 195, 148, 149, 426, 342, 343, 344, 227, 1003, 32770}) {
        const std::string file = toolbarpictures::iconFolder() + "/16x16/" + toolbarpictures::iconOf(id) + ".png";
        EXPECT_TRUE(std::filesystem::is_regular_file(file)) << id << " " << file;
        EXPECT_TRUE(std::filesystem::is_regular_file(toolbarpictures::iconFolder() + "/24x24/" +
                                                     toolbarpictures::iconOf(id) + ".png"))
            << id;
    }
}

// Without the icon set the glyphs stand in, different for each command, and
// the missing icon is said once.
TEST(ToolBarPictures, AMissingIconLeavesTheGlyphInItsPlaceAndIsSaidOnce) {
    // An empty folder makes each icon lookup fail without touching the installed set.
    TempDir empty;
    toolbarpictures::setIconFolder(empty.str());
    static const std::vector<uint16_t> ids{294, 102, 104, 143};
    ToolBarResource::addToModule(7931, 16, 15, ids, true);
    // Set up before LoadBitmap, because the icons are read, and a missing one is reported, while
    // the bitmap is being loaded.
    StandardError err;
    HBITMAP bmp = LoadBitmap(nullptr, MAKEINTRESOURCE(7931));
    ASSERT_NE(bmp, nullptr);
    std::set<std::vector<COLORREF>> cells;
    for (int i = 0; i < 4; ++i) {
        auto cell = cellOf(bmp, i, 16, 15);
        std::set<COLORREF> colours(cell.begin(), cell.end());
        // The limit is lower than for icons: a glyph needs only two colours besides the grey.
        EXPECT_GE(colours.size(), 3u) << i;
        cells.insert(cell);
    }
    EXPECT_EQ(cells.size(), 4u);
    DeleteObject(bmp);
    const std::string said = err.text();
    EXPECT_NE(said.find(empty.str() + "/16x16/actions/document-new.png cannot be read"), std::string::npos) << said;
    // The first line break must be the last character, so one line was written although four
    // commands lack their icon. An empty text would pass this comparison too, as both sides would
    // be npos; the check before it rules that out.
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
}

// The pixels are 0x00RRGGBB with the top row first, whereas a COLORREF keeps red in its lowest
// byte. 0x00FF0000 must therefore come back as RGB(255, 0, 0), and the third value belongs to x =
// 0, y = 1.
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
