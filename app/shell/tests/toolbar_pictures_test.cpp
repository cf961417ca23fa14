// Every button of the program's fourteen tool bars shows a picture of its
// own command, small and large: none is left to a stand-in.
#include "resources/ToolBarPictures.h"
#include "win32/windows.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>

namespace {

TEST(ToolBarPictures, EveryCommandOfTheFourteenBarsHasAPictureOfItsOwn) {
    // The bars' small and large resources.
    const int bars[][2] = {{9140, 9141}, {9190, 9191}, {9060, 9061}, {9064, 9065}, {9010, 9011},
                           {9090, 9091}, {9200, 9201}, {9131, 9132}, {9070, 9071}, {9170, 9171},
                           {9180, 9181}, {9066, 9067}, {9040, 9041}, {9168, 9169}};
    int commands = 0;
    for (const auto& bar : bars)
        for (int resource : bar) {
            ToolBarData data;
            ASSERT_TRUE(LoadToolBarData(GetModuleHandle(nullptr), resource, data)) << resource;
            for (uint16_t id : data.items) {
                if (id == 0) continue;
                ++commands;
                EXPECT_TRUE(toolbarpictures::hasPicture(id)) << "command " << id << " of bar " << resource;
            }
            HBITMAP strip = LoadBitmap(GetModuleHandle(nullptr), MAKEINTRESOURCE(resource));
            EXPECT_NE(strip, nullptr) << resource;
            DeleteObject(strip);
        }
    EXPECT_EQ(commands, 2 * 89);
}

TEST(ToolBarPictures, EveryButtonOfTheDesignWindowStripsHasAPictureOfItsOwn) {
    // The outline strip (9127, 9128) and the player strip (9129, 9130). The
    // player's two slider places and its spare button show no picture.
    const int strips[] = {9127, 9128, 9129, 9130};
    const uint16_t noPicture[] = {356, 365, 431};
    int buttons = 0;
    for (int resource : strips) {
        ToolBarData data;
        ASSERT_TRUE(LoadToolBarData(GetModuleHandle(nullptr), resource, data)) << resource;
        for (uint16_t id : data.items) {
            if (id == 0 || std::find(std::begin(noPicture), std::end(noPicture), id) != std::end(noPicture)) continue;
            ++buttons;
            EXPECT_TRUE(toolbarpictures::hasPicture(id)) << "command " << id << " of strip " << resource;
        }
    }
    EXPECT_EQ(buttons, 2 * (24 + 9));
}

}  // namespace
