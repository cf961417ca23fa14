// Colours as profile text: what rgbString writes makeRGB reads back, and odd
// text gives a colour without failing.
#include "dovane/dovane.h"
#include <gtest/gtest.h>

namespace {

// Checks the colour library by round trips through the text form, by hand-written texts with known
// colours, and by comparing primaries, greys and mixes with worked-out hue, saturation and
// luminance.
TEST(ColourText, ReadsBackWhatItWritesAndTakesOddTextCalmly) {
    for (COLORREF c : {RGB(0, 0, 0), RGB(204, 204, 204), RGB(1, 128, 255), RGB(255, 255, 255)})
        EXPECT_EQ(makeRGB(rgbString(c)), c) << c;
    EXPECT_EQ(rgbString(RGB(204, 10, 0)), PString("204,10,0"));
    struct Case {
        const char* text;
        COLORREF colour;
    };
    // Blanks around numbers are skipped, 300 and -4 are clamped to 255 and 0, a missing or
    // unreadable component gives 0, and a fourth is ignored.
    const Case cases[] = {
        {" 12 , 34 ,56 ", RGB(12, 34, 56)}, {"300,-4,7", RGB(255, 0, 7)}, {"12,34", RGB(12, 34, 0)},
        {"red,1,2", RGB(0, 1, 2)},          {"", RGB(0, 0, 0)},           {"1,2,3,4", RGB(1, 2, 3)},
    };
    for (const Case& c : cases) EXPECT_EQ(makeRGB(c.text), c.colour) << c.text;
}

}  // namespace

// RGB(255, 128, 128) has high 1 and low 128/255, so its luminance 383/510 is above one half and
// its saturation is (127/255) / (2 - 383/255) = 1.
TEST(MSHSLColor, PrimariesGreysAndMixesOnTheUnitScale) {
    struct Case {
        COLORREF colour;
        double hue, saturation, luminance;
    } cases[] = {
        {RGB(255, 0, 0), 0, 1, 0.5},
        {RGB(0, 255, 0), 1.0 / 3, 1, 0.5},
        {RGB(0, 0, 255), 2.0 / 3, 1, 0.5},
        {RGB(255, 0, 255), 5.0 / 6, 1, 0.5},
        {RGB(0, 0, 0), 0, 0, 0},
        {RGB(255, 255, 255), 0, 0, 1},
        {RGB(128, 128, 128), 0, 0, 128 / 255.0},
        {RGB(255, 128, 128), 0, 1, 383 / 510.0},
    };
    for (const Case& c : cases) {
        const MSHSLColor hsl(c.colour);
        EXPECT_NEAR(hsl.getHue(), c.hue, 1e-9) << c.colour;
        EXPECT_NEAR(hsl.getSaturation(), c.saturation, 1e-9) << c.colour;
        EXPECT_NEAR(hsl.getLuminance(), c.luminance, 1e-9) << c.colour;
    }
}
