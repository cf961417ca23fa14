// The sequin styles' four tests answer from one row per style, and nothing
// for a style the library does not know.
#include "umbrel/SequinContext.h"
#include <gtest/gtest.h>

namespace {

TEST(SequinContext, EachStyleAnswersItsOwnRowAndUnknownStylesAllowNothing) {
    struct Case {
        int style, dynamicLegs, consecutive, average, returnRun;
    };
    const Case cases[] = {
        {0, 1, 1, 1, 1}, {1, 1, 0, 1, 0}, {2, 0, 1, 0, 1},  {3, 0, 0, 0, 0},
        {4, 1, 1, 0, 0}, {5, 0, 0, 1, 1}, {-1, 0, 0, 0, 0}, {6, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        EXPECT_EQ(SequinContext::isDynamicLegs(c.style), c.dynamicLegs);
        EXPECT_EQ(SequinContext::isConsecutiveDropAllowed(c.style), c.consecutive);
        EXPECT_EQ(SequinContext::isAverageStitchAllowed(c.style), c.average);
        EXPECT_EQ(SequinContext::isReturnRunAllowed(c.style), c.returnRun);
    }
    EXPECT_EQ(SequinContext::styleCount(), 6);
}

}  // namespace
