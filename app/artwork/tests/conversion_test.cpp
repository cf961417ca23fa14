// Which stitch type a shape becomes, the steil width its outline gives and
// the thread its colour takes.
#include "althrom/ThreadPalette.h"
#include "artwork/CorelConversion.h"
#include <gtest/gtest.h>

namespace {

// The rows follow the order of the rules. A first setting of 1 wins over all the others; after
// that a filled shape goes by its fill mode and an outline by its width. An outline is thick when
// it is wider than the last setting: 0.6 against 0.5 is, 0.5 is not, and a setting of 0 makes none
// thick. A fill mode outside the known ones gives artwork with colour.
TEST(CorelConversion, TheFirstRuleThatAppliesChoosesTheStitchType) {
    using C = CorelClientChoice;
    struct Case {
        const char* what;
        int filled;
        double width;
        CorelConversionSettings settings;
        C expected;
    } cases[] = {
        {"everything to artwork, filled", 1, 0, {1, 1, 1, 1, 0.5}, C::ArtworkWithColour},
        {"everything to artwork, outline", 0, 2, {1, 1, 1, 1, 0.5}, C::ArtworkWithColour},
        {"fill mode 0", 1, 0, {0, 0, 0, 0, 0}, C::ArtworkWithColour},
        {"fill mode 1", 1, 0, {0, 1, 0, 0, 0}, C::ComplexFill},
        {"fill mode 2", 1, 0, {0, 2, 0, 0, 0}, C::BreakUpSatin},
        {"fill mode 3", 1, 0, {0, 3, 0, 0, 0}, C::BreakUpSatinOrComplex},
        {"fill mode 4", 1, 0, {0, 4, 0, 0, 0}, C::BreakUpApplique},
        {"fill mode 9", 1, 0, {0, 9, 0, 0, 0}, C::ArtworkWithColour},
        {"threshold 0: never thick", 0, 9, {0, 0, 1, 1, 0.0}, C::Run},
        {"threshold 0, outline artwork", 0, 9, {0, 0, 0, 1, 0.0}, C::Artwork},
        {"width 0.5 at threshold 0.5 is thin", 0, 0.5, {0, 0, 1, 1, 0.5}, C::Run},
        {"thick steil", 0, 0.6, {0, 0, 1, 1, 0.5}, C::Steil},
        {"thick applique", 0, 0.6, {0, 0, 1, 2, 0.5}, C::Applique},
        {"thick artwork", 0, 0.6, {0, 0, 1, 0, 0.5}, C::Artwork},
    };
    for (const Case& c : cases) {
        CorelShape record;
        record.filled = c.filled;
        record.outlineWidth = c.width;
        EXPECT_EQ(chooseCorelClient(record, c.settings), c.expected) << c.what;
    }
}

// Rounds to the nearest hundredth rather than cutting off: 1.236 becomes 1.24, while 1.234 drops
// to 1.23.
TEST(CorelConversion, SteilWidthsKeepTwoDecimals) {
    EXPECT_DOUBLE_EQ(steilWidthFromOutline(1.234), 1.23);
    EXPECT_DOUBLE_EQ(steilWidthFromOutline(1.236), 1.24);
    EXPECT_DOUBLE_EQ(steilWidthFromOutline(0.5), 0.5);
}

TEST(CorelConversion, ANewColourTwiceAppendsOneThread) {
    ThreadPalette palette;
    palette.add(ThreadProperty(RGB(0, 0, 0)));
    // Red sits in the low byte, as in a COLORREF. Black holds index 0, so red is appended as 1 and
    // the second call finds it there.
    const int32_t red = 0x0000FF;
    EXPECT_EQ(paletteIndexForColour(palette, red), 1);
    EXPECT_EQ(paletteIndexForColour(palette, red), 1);
    EXPECT_EQ(palette.length(), 2);
    EXPECT_EQ(palette[1].colour, RGB(255, 0, 0));
    EXPECT_EQ(paletteIndexForColour(palette, 0), 0);
}

}  // namespace
