// The pop-up menu with pictures, built as the workspace bar builds its own:
// items turned into drawn ones keep their states, each command's picture
// comes from the tool-bar resource, a marked character finds its item, and
// the chosen command comes back from tracking.
#include "kestrow/GBitmap.h"
#include "outlinewin/CCoolMenu.h"
#include "testing/app/StartedApp.h"
#include "win32/automation.h"
#include <gtest/gtest.h>

namespace {

constexpr UINT kResource = 32550;
const std::vector<uint16_t> kCommands = {32751, 32750, 32754, 32755, 32756, 32757, 32758};

void coolmenuAddToolBar() {
    static std::vector<uint16_t> words;
    words = {1, 16, 15, static_cast<uint16_t>(kCommands.size())};
    words.insert(words.end(), kCommands.begin(), kCommands.end());
    platform::resources::addTestResource(RT_TOOLBAR, MAKEINTRESOURCE(kResource), words.data(),
                                         static_cast<DWORD>(words.size() * 2));
    static ResourceBitmap picture;
    picture.width = static_cast<int32_t>(kCommands.size()) * 16;
    picture.height = 15;
    picture.cellWidth = 16;
    platform::resources::addTestResource(RT_BITMAP, MAKEINTRESOURCE(kResource), &picture, sizeof picture);
}

// Counts the pixels in the box that differ from the colour.
int differing(HDC dc, int x0, int y0, int x1, int y1, COLORREF c) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += GetPixel(dc, x, y) != c;
    return n;
}

// The darkest pixel's sum of red, green and blue in the box.
int darkest(HDC dc, int x0, int y0, int x1, int y1) {
    int least = 3 * 255;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            COLORREF c = GetPixel(dc, x, y);
            least = std::min(least, GetRValue(c) + GetGValue(c) + GetBValue(c));
        }
    return least;
}

TEST(CoolMenu, ItemsAreDrawnWithTheirCommandsPictures) {
    apptest::StartedApp app;
    coolmenuAddToolBar();
    CCoolMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 32751, "&Open Folder");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING | MF_GRAYED, 32754, "&Rename\tF2");
    menu.AppendMenu(MF_STRING, 40000, "&Plain");
    ASSERT_TRUE(menu.loadToolBarResource(kResource, 0));
    EXPECT_FALSE(menu.addToolBarResource(4242));  // no such resource
    menu.remapMenu(0);

    EXPECT_TRUE(menu.GetMenuState(32751, MF_BYCOMMAND) & MF_OWNERDRAW);
    EXPECT_TRUE(menu.GetMenuState(32754, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_FALSE(menu.GetMenuState(1, MF_BYPOSITION) & MF_OWNERDRAW);  // the separator
    EXPECT_EQ(menu.getEngine().imageOf(32754), 2);
    EXPECT_EQ(menu.getEngine().imageOf(40000), -1);
    menu.addImageItem(5, 40000);
    EXPECT_EQ(menu.getEngine().imageOf(40000), 5);

    MEASUREITEMSTRUCT withKey{ODT_MENU, 0, 32754, 0, 0, 0}, plain{ODT_MENU, 0, 40000, 0, 0, 0};
    menu.MeasureItem(&withKey);
    menu.MeasureItem(&plain);
    EXPECT_GE(withKey.itemHeight, 19u);
    EXPECT_GT(withKey.itemWidth, plain.itemWidth);

    // Drawn into a picture: the command's picture at the left, the text
    // after it, greyed in the grey text colour.
    const COLORREF menuColour = GetSysColor(COLOR_MENU);
    GBitmap target(200, 24, RGB(0, 0, 0));
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, target.getHandle());
    DRAWITEMSTRUCT draw{ODT_MENU, 0, 32754, ODA_DRAWENTIRE, ODS_GRAYED, nullptr, dc, RECT{0, 0, 200, 24}, 0};
    menu.DrawItem(&draw);
    EXPECT_GT(differing(dc, 2, 4, 18, 19, menuColour), 0);    // the picture
    EXPECT_GT(differing(dc, 30, 0, 120, 24, menuColour), 0);  // the text
    const int greyed = darkest(dc, 30, 0, 120, 24);
    draw.itemState = 0;
    menu.DrawItem(&draw);
    EXPECT_GT(greyed, darkest(dc, 30, 0, 120, 24));
    // An item without a picture leaves the picture's place plain.
    DRAWITEMSTRUCT plainDraw{ODT_MENU, 0, 32751 + 1000, ODA_DRAWENTIRE, 0, nullptr, dc, RECT{0, 0, 200, 24}, 0};
    menu.DrawItem(&plainDraw);
    EXPECT_EQ(differing(dc, 2, 4, 18, 19, menuColour), 0);
    // Checked (ODS_CHECKED), it shows the tick there in the text's colour;
    // an item with a picture keeps its picture.
    plainDraw.itemState = 0x8;
    menu.DrawItem(&plainDraw);
    EXPECT_LT(darkest(dc, 2, 4, 18, 19), 3 * 40) << "the tick";
    draw.itemState = 0x8;
    menu.DrawItem(&draw);
    EXPECT_GT(differing(dc, 2, 4, 18, 19, menuColour), 0);
    DeleteDC(dc);

    LRESULT found = 0;
    EXPECT_TRUE(menu.findKeyboardShortcut('r', 0, found));
    EXPECT_EQ(LOWORD(found), 2);
    EXPECT_EQ(HIWORD(found), 2);
    EXPECT_FALSE(menu.findKeyboardShortcut('x', 0, found));
    EXPECT_EQ(found, 0);

    platform::automation::expectPopupMenu(40000);
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RIGHTBUTTON | TPM_RETURNCMD, 10, 10, nullptr), 40000);
}

}  // namespace
