// An oscillator pattern keeps each value to a tenth within its limits, a
// spin moving it by its own step, and ignores steps outside 0 to 5.
#include "fosmere/OscillatorPattern.h"
#include <gtest/gtest.h>
#include <limits>

// Runs each table row on a freshly initialised pattern, setting a value, applying a spin and
// reading the result back, then checks that out-of-range steps read as zero and leave the real
// steps' power at zero.
TEST(OscillatorPattern, ValuesAreKeptWithinTheirLimitsAfterASpin) {
    struct Case {
        int row;  // 0 power, 1 left height, 2 right height
        double value;
        int spin;
        double shown;
    };
    const Case cases[] = {
        {0, 50, 0, 50},
        {0, 50, 1, 51},
        {0, 100, 1, 100},
        {0, 0.5, -1, 0},
        {0, 12.34, 0, 12.3},
        {0, -3, 0, 0},
        {1, 1.5, 0, 1.5},
        {1, 1.5, 1, 1.6},
        {2, 1.5, -1, 1.4},
        {2, 25, 0, 10},
        {1, std::numeric_limits<double>::quiet_NaN(), 0, 0},
    };
    for (const Case& c : cases) {
        OscillatorPattern p;
        p.init();
        const int step = 3;
        if (c.row == 0) {
            p.setPower(step, c.value);
            // The spin must follow the set because it moves the stored value: 0.5 spun by -1 would
            // reach -0.5, so 0 is expected.
            p.setPowerSpin(step, c.spin);
        } else {
            (c.row == 1 ? p.setLeftHeight(step, c.value) : p.setRightHeight(step, c.value));
            // One spin setter serves both heights, moving them by 0.1 rather than 1.
            p.setHeightSpin(step, c.spin);
        }
        double got = c.row == 0 ? p.getPower(step) : c.row == 1 ? p.getLeftHeight(step) : p.getRightHeight(step);
        // Tenths are inexact in binary, hence the tolerance, still tight enough to reject an
        // unrounded 12.34.
        EXPECT_NEAR(got, c.shown, 1e-9) << c.row << " " << c.value << " " << c.spin;
        EXPECT_EQ(p.getPower(step - 1), 0.0) << "other steps stay";
    }
}

TEST(OscillatorPattern, StepsOutsideTheSixAreIgnored) {
    OscillatorPattern p;
    p.init();
    for (int step : {-1, 6}) {
        p.setPower(step, 40);
        p.setLeftHeight(step, 2);
        p.setHeightSpin(step, 1);
        EXPECT_EQ(p.getPower(step), 0.0);
        EXPECT_EQ(p.getLeftHeight(step), 0.0);
    }
    // Catches a bad step being clamped or wrapped onto a real one, where 40 would appear.
    for (int step = 0; step < OscillatorPattern::kSteps; ++step) EXPECT_EQ(p.getPower(step), 0.0);
}
