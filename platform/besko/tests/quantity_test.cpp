// Lengths read from texts in their own unit or the one a suffix names, and
// written back with their unit.
#include "besko/PQuantity.h"
#include <gtest/gtest.h>

namespace {

TEST(Quantity, TextsReadInTheirUnitOrTheSuffixes) {
    struct Case {
        const char* text;
        double mm, in;
    } cases[] = {
        {"5", 5, 5},
        {" 2.5 mm ", 2.5, 2.5 / 25.4},
        {"1 cm", 10, 10 / 25.4},
        {"2in", 50.8, 2},
        {"1\"", 25.4, 1},
        {"abc", 0, 0},
        {"", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(PMillimeter(PString(c.text)).getValue(), c.mm);
        EXPECT_DOUBLE_EQ(PInch(PString(c.text)).getValue(), c.in);
    }
    EXPECT_DOUBLE_EQ(PMillimeter(PInch(0.5)).getValue(), 12.7);
}

TEST(Quantity, WrittenWithWidthDecimalsAndUnit) {
    EXPECT_EQ(PMillimeter(50).getString(5, 1).str(), " 50.0 mm");
    EXPECT_EQ(PInch(0.25).getString(4, 3).str(), "0.250 in");
}

}  // namespace
