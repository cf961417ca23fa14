// Polygons: the enclosed area, and what they hold.
#include "umbrel/PTPolygon.h"
#include <gtest/gtest.h>

namespace {

TEST(PTPolygon, AreaAndContainment) {
    PTPolygon p;
    EXPECT_EQ(p.area(), 0);
    for (DPoint v : {DPoint(0, 0), DPoint(4, 0), DPoint(4, 3), DPoint(0, 3)}) p.addVertex(v);
    EXPECT_DOUBLE_EQ(p.area(), 12);
    p.addVertex(DPoint(0, 0));
    EXPECT_DOUBLE_EQ(p.area(), 12);
    EXPECT_EQ(p.contains(DPoint(2, 1)), 1);
    EXPECT_EQ(p.contains(DPoint(5, 1)), 0);
    EXPECT_EQ(p.containsBox(DPoint(1, 1), DPoint(3, 2)), 1);
    EXPECT_EQ(p.containsBox(DPoint(1, 1), DPoint(5, 2)), 0);
    PTPolygon twice;  // three points, two of them the same: no area
    for (DPoint v : {DPoint(0, 0), DPoint(4, 4), DPoint(0, 0)}) twice.addVertex(v);
    EXPECT_EQ(twice.area(), 0);
}

}  // namespace
