// The current segment in the status line, and segments ordered by their index
// for the resequencing commands.
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "ostrane/ostrane.h"
#include "outlinewin/IndexingSeg.h"
#include "outlinewin/SegmentStatus.h"
#include "testing/app/StartedApp.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

TEST(SegmentStatus, ShowsTheFirstSelectedSegmentsNumberFromOneAndItsName) {
    apptest::StartedApp app;  // the program's string table
    PDesign design;
    for (int i = 0; i < 14; ++i) {
        auto seg = std::make_unique<PathSeg>();
        seg->setName(PString("Outline ") + PString(std::to_string(i).c_str()));
        design.addSegment(std::move(seg));
    }
    // Known text in both fields shows whether a call wrote to them; an empty selection and a null
    // one must leave it standing.
    statusln("before", 1);
    statusln("before", 2);
    PSelection empty;
    showSegmentStatus(&empty);
    showSegmentStatus(nullptr);
    EXPECT_STREQ(getStatusText(1), "before");

    PSelection sel(design.getSegment(11));  // the 12th segment first
    // Added second although its index is lower, so the answer shows that the order of selection
    // counts. Index 11 is reported as number 12, while the name keeps its own 11.
    sel.add(design.getSegment(2));
    showSegmentStatus(&sel);
    EXPECT_STREQ(getStatusText(1), "Segment No. 12");
    EXPECT_STREQ(getStatusText(2), "Outline 11");
}

TEST(IndexingSeg, OrdersByIndexAndIsEqualOnlyForTheSameSegmentAtTheSameIndex) {
    PathSeg a, b;
    // The ordering looks at the index alone, equality at the segment too: a3 and b3 are neither
    // less nor greater than each other, yet not equal.
    IndexingSeg a3(&a, 3), b3(&b, 3), b7(&b, 7);
    EXPECT_FALSE(a3 < b3);
    EXPECT_FALSE(a3 > b3);
    EXPECT_FALSE(a3 == b3);
    EXPECT_TRUE(a3 == IndexingSeg(&a, 3));
    EXPECT_TRUE(a3 < b7);
    EXPECT_TRUE(b7 > a3);
    // b3 stands before a3 here, and the stable sort must keep it so.
    std::vector<IndexingSeg> v{b7, IndexingSeg(&a, 0), b3, a3};
    std::stable_sort(v.begin(), v.end());
    EXPECT_EQ(v[0].index, 0);
    EXPECT_TRUE(v[1] == b3);  // equal indices keep their order
    EXPECT_TRUE(v[2] == a3);
    EXPECT_TRUE(v[3] == b7);
}

}  // namespace
