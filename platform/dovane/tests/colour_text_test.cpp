// Colours as profile text: what rgbString writes makeRGB reads back, and odd
// text gives a colour without failing.
#include "dovane/dovane.h"
#include <gtest/gtest.h>

namespace {

TEST(ColourText, ReadsBackWhatItWritesAndTakesOddTextCalmly) {
    for (COLORREF c : {RGB(0, 0, 0), RGB(204, 204, 204), RGB(1, 128, 255), RGB(255, 255, 255)})
        EXPECT_EQ(makeRGB(rgbString(c)), c) << c;
    EXPECT_EQ(rgbString(RGB(204, 10, 0)), PString("204,10,0"));
    struct Case {
        const char* text;
        COLORREF colour;
    };
    const Case cases[] = {
        {" 12 , 34 ,56 ", RGB(12, 34, 56)}, {"300,-4,7", RGB(255, 0, 7)}, {"12,34", RGB(12, 34, 0)},
        {"red,1,2", RGB(0, 1, 2)},          {"", RGB(0, 0, 0)},           {"1,2,3,4", RGB(1, 2, 3)},
    };
    for (const Case& c : cases) EXPECT_EQ(makeRGB(c.text), c.colour) << c.text;
}

}  // namespace
