// The segment picker: what lies at a point, in a box or in a polygon.
#include "fosmere/GenericSegment.h"
#include "outlinewin/PPicker.h"
#include "umbrel/PTPolygon.h"
#include "wendle/wendle.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Segments that outline rectangles, and stitch segments of a line.
struct PickerFixture : ::testing::Test {
    PathSeg* rect(double x0, double y0, double x1, double y1) {
        auto path = std::make_unique<SimplePath>();
        for (DPoint p : {DPoint(x0, y0), DPoint(x1, y0), DPoint(x1, y1), DPoint(x0, y1)})
            path->addTriple(SimplePathVertexTriple(p));
        path->setClosed(1);
        auto seg = std::make_unique<PathSeg>();
        seg->addSimplePath(path.get());
        paths.push_back(std::move(path));
        segs.push_back(std::move(seg));
        return static_cast<PathSeg*>(segs.back().get());
    }
    PStitchSeg* stitches(std::vector<PStitch> s) {
        segs.push_back(std::make_unique<PStitchSeg>(s));
        return static_cast<PStitchSeg*>(segs.back().get());
    }
    PList<GenericSegment*> list(std::initializer_list<GenericSegment*> l) {
        PList<GenericSegment*> r;
        for (GenericSegment* s : l) r.add(s);
        return r;
    }
    std::vector<std::unique_ptr<SimplePath>> paths;
    std::vector<std::unique_ptr<GenericSegment>> segs;
};

TEST_F(PickerFixture, APointPicksEveryOutlineInOrderUpToTheFirstNearStitchSegment) {
    GenericSegment* a = rect(0, 0, 10, 10);
    GenericSegment* b = rect(0, 0, 20, 10);  // shares the left side
    GenericSegment* st = stitches({PStitch(0, 5), PStitch(0, 8)});
    GenericSegment* c = rect(-1, 0, 30, 10);
    PPicker picker(list({a, b, st, c}));
    EXPECT_EQ(picker.pickSegments(DPoint(0.5, 6), 1.0), list({a, b, st}));
    // The stitch segment exactly at the tolerance is not picked, and the
    // outline after it is.
    EXPECT_EQ(picker.pickSegments(DPoint(1, 6), 1.0), list({a, b}));
    EXPECT_EQ(picker.pickSegments(DPoint(-0.25, 6), 0.5), list({a, b, st}));
    EXPECT_EQ(picker.pickSegments(DPoint(-0.5, 6), 0.5), list({a, b, c}));
    // Inside a rectangle, far from its outline: nothing.
    EXPECT_TRUE(picker.pickSegments(DPoint(5, 5), 1.0).isEmpty());
    // On the edge of the grown box: still tested.
    EXPECT_EQ(PPicker(list({a})).pickSegments(DPoint(11, 5), 1.0), list({a}));
}

TEST_F(PickerFixture, BoxesAndPolygonsTakeWhatLiesWhollyInside) {
    GenericSegment* a = rect(0, 0, 10, 10);
    GenericSegment* b = rect(20, 0, 30, 10);
    GenericSegment* st = stitches({PStitch(2, 2), PStitch(4, 3)});
    PPicker picker(list({a, b, st}));
    EXPECT_EQ(picker.pickSegmentsInBox(DPoint(11, -1), DPoint(-1, 11)), list({a, st}));
    EXPECT_EQ(picker.pickSegmentsInBox(DPoint(-1, -1), DPoint(31, 11)), list({a, b, st}));
    EXPECT_EQ(picker.pickSegmentsInBox(DPoint(19, -1), DPoint(31, 11)), list({b}));
    EXPECT_EQ(picker.pickSegmentsInBox(DPoint(1, 1), DPoint(29, 11)), list({st}));

    PTPolygon triangle;
    for (DPoint p : {DPoint(-5, -5), DPoint(40, -5), DPoint(-5, 40)}) triangle.addVertex(p);
    EXPECT_EQ(picker.pickSegmentsInPolygon(triangle), list({a, st}));  // b's far corner sticks out
    triangle.addVertex(DPoint(-5, -5));                                // closed by hand: the same
    EXPECT_EQ(picker.pickSegmentsInPolygon(triangle), list({a, st}));
    PTPolygon line;
    line.addVertex(DPoint(0, 0));
    line.addVertex(DPoint(50, 50));
    EXPECT_TRUE(picker.pickSegmentsInPolygon(line).isEmpty());
}

}  // namespace
