// The outline window's pick records: sequins of one segment, and the vertices
// of one path segment with their segment, client and current place.
#include "fosmere/GenericSegment.h"
#include "outlinewin/PathSegVertexPick.h"
#include "outlinewin/SequinSelection.h"
#include "rastock/rastock.h"
#include <gtest/gtest.h>

namespace {

TEST(SequinSelection, ToggleAddsRemovesAndIgnoresNegatives) {
    SequinSelection s;
    EXPECT_TRUE(s.isEmpty());
    EXPECT_EQ(s.getSegment(), nullptr);
    PathSeg seg;
    GenericStitchClient sequins(22);
    s.setSegment(&seg);
    s.setClient(&sequins);
    EXPECT_EQ(s.toggle(3), 1);
    EXPECT_EQ(s.toggle(3), 0);
    EXPECT_TRUE(s.isEmpty());
    EXPECT_EQ(s.toggle(-1), 0);
    EXPECT_TRUE(s.isEmpty());
    s.toggle(4);
    s.toggle(9);
    EXPECT_EQ(s.count(), 2);
    EXPECT_TRUE(s.contains(9));
    s.clear();
    EXPECT_EQ(s.count(), 0);
    EXPECT_EQ(s.getSegment(), &seg);  // clear keeps segment and client
    EXPECT_EQ(s.getClient(), &sequins);
    EXPECT_EQ(s.toggle(9), 1);
}

TEST(PathSegVertexPick, TheLastVertexTakesSegmentAndClientAlong) {
    PathSegVertexPick pick;
    PathSeg seg;
    SimplePath a, b;
    GenericStitchClient run(8);
    pick.setPathSeg(&seg);
    pick.setStitchClient(&run);
    pick.toggleVertex({2, &a});
    pick.toggleVertex({2, &b});  // the same vertex number on another path is another entry
    EXPECT_EQ(pick.getSelectedVertices().size(), 2u);
    EXPECT_EQ(pick.isVertexSelected({2, &b}), 1);
    pick.toggleVertex({2, &a});
    EXPECT_EQ(pick.getPathSeg(), &seg);
    pick.toggleVertex({2, &b});
    EXPECT_TRUE(pick.getSelectedVertices().empty());
    EXPECT_EQ(pick.getPathSeg(), nullptr);
    EXPECT_EQ(pick.getStitchClient().get(), nullptr);

    pick.setPathSeg(&seg);
    pick.toggleVertex({0, &a});
    pick.setCurrentPath({&a, SimplePathPosition(1, 0.5)});
    EXPECT_EQ(pick.getCurrentPath().path.get(), &a);
    pick.clearCurrentPath();
    EXPECT_EQ(pick.getCurrentPath().path.get(), nullptr);
    EXPECT_EQ(pick.getCurrentPath().position, SimplePathPosition(1, 0.5));  // the place stays
    pick.setCurrentPath({&a, SimplePathPosition(0, 0)});
    pick.clear();
    EXPECT_EQ(pick.getPathSeg(), nullptr);
    EXPECT_TRUE(pick.getSelectedVertices().empty());
    EXPECT_EQ(pick.getCurrentPath().path.get(), nullptr);
}

}  // namespace
