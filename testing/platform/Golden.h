// Golden pictures: a rendered PNG compared with a reviewed one kept in
// testing/goldens/, pixel by pixel with a tolerance for antialiasing. On a
// mismatch (or when the golden is missing) the actual picture and a diff
// picture are written to the build's golden-out/ folder and the failure
// says where, so a person can look at both and, when the change is right,
// copy the actual picture over the golden. Goldens are never rewritten by a
// test run: a changed picture is reviewed first.
#pragma once
#include <gtest/gtest.h>
#include <string>

namespace golden {

struct Tolerance {
    // A pixel matches when no colour channel differs by more than this.
    int channel = 40;
    // How many pixels may differ by more, anywhere in the picture.
    int pixels = 0;
};

// The golden's file in the repository: testing/goldens/<name>.png.
std::string goldenPath(const std::string& name);
// Where a failed comparison leaves its pictures: <build>/golden-out/.
std::string outputFolder();

// Compares the PNG at actualPng with the golden <name>; success when both
// are the same size and no more than tolerance.pixels pixels differ beyond
// tolerance.channel. Writes <name>.actual.png and <name>.diff.png (the
// differing pixels red over a faded copy of the golden) on failure.
::testing::AssertionResult matchesGolden(const std::string& actualPng, const std::string& name,
                                         Tolerance tolerance = {});

}  // namespace golden

// EXPECT_GOLDEN(path, "name") / ASSERT_GOLDEN(path, "name"[, tolerance])
#define EXPECT_GOLDEN(png, ...) EXPECT_TRUE(::golden::matchesGolden((png), __VA_ARGS__))
#define ASSERT_GOLDEN(png, ...) ASSERT_TRUE(::golden::matchesGolden((png), __VA_ARGS__))
