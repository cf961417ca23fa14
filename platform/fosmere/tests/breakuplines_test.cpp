// Where the automatic break-up's lines may end (on the outline's paths, or
// on a slice line placed before, away from the outline), and which lines of
// a shape of one closed outline cross one another.
#include "fosmere/BreakUpLines.h"
#include <gtest/gtest.h>

namespace {

// An open straight path from a to b.
SimplePath breakLinesSegment(const DPoint& a, const DPoint& b) {
    SimplePath p;
    p.addTriple(SimplePathVertexTriple(a));
    p.addTriple(SimplePathVertexTriple(b));
    return p;
}

TEST(BreakUpLines, AnEndIsPlacedOnThePathItLiesOnOrOnASliceLine) {
    SimplePath bottom = breakLinesSegment({0, 0}, {100, 0}), left = breakLinesSegment({0, 0}, {0, 100});
    PathSeg::SimplePathList paths;
    paths.add(&bottom);
    paths.add(&left);
    BreakUpSliceList slices;
    slices.add({DPoint(30, 0), DPoint(30, 100)});
    slices.add({DPoint(60, 0), DPoint(60, 100)});
    struct Case {
        DPoint point;
        int path;   // the path it is found on, -1 none
        int slice;  // the slice line it is placed on, -1 none
        double t;   // the place along that slice line
    } cases[] = {
        {{50, 0.2}, 0, -1, 0},                             // on the bottom, between the slice lines
        {{0, 70}, 1, -1, 0},                               // on the left path
        {{30, 0}, 0, -1, 0},                               // a slice line's end lies on the path: the path's
        {{30, 40}, -1, 0, 0.4},                            // off the paths, on the first slice line
        {{60.3, 75}, -1, 1, 0.75}, {{45, 50}, -1, -1, 0},  // on neither
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        int path = -1;
        SimplePathPosition pos;
        StitchClientPathPosition place;
        const int onPath = getOrgPathPos(paths, c.point, path, pos);
        EXPECT_EQ(onPath ? path : -1, c.path);
        if (onPath) {
            EXPECT_EQ(checkOverlapSliceLine(path, pos, place, c.point, slices), 0);
            EXPECT_EQ(place, StitchClientPathPosition(path, pos));
            continue;
        }
        EXPECT_EQ(getPosOnSliceLine(slices, c.point, place), c.slice >= 0 ? 1 : 0);
        if (c.slice < 0) continue;
        EXPECT_EQ(getPosType(place), 1);
        EXPECT_EQ(place.getIndex(), c.slice);
        EXPECT_NEAR(place.getPosition().t, c.t, 1e-9);
    }
    // Where the path runs along a slice line, an end there is the slice
    // line's.
    SimplePathPosition along;
    StitchClientPathPosition place;
    slices.add({DPoint(0, 10), DPoint(0, 90)});
    int path = -1;
    ASSERT_EQ(getOrgPathPos(paths, DPoint(0, 50), path, along), 1);
    EXPECT_EQ(checkOverlapSliceLine(path, along, place, DPoint(0, 50), slices), 1);
    EXPECT_EQ(place, makeSliceLinePosition(2, 0.5));
}

// Two straight sides running the same way, lines across them given by the
// fractions along each.
SatinRenderShape breakLinesShape(std::initializer_list<std::pair<double, double>> lines) {
    PBezierCurve first({PBezier({0, 0}, {100.0 / 3, 0}, {200.0 / 3, 0}, {100, 0})});
    PBezierCurve second({PBezier({0, 100}, {100.0 / 3, 100}, {200.0 / 3, 100}, {100, 100})});
    SatinRenderShape shape(first, second);
    for (const auto& [a, b] : lines) shape.addAngleLine({PBezierCurvePosition(0, a), PBezierCurvePosition(0, b)});
    return shape;
}

TEST(BreakUpLines, TheLineCrossingTheMostOthersIsTakenOutFirst) {
    struct Case {
        const char* what;
        SatinRenderShape shape;
        int answer;
        int removedIndex;  // the line taken out, -1 none
    } cases[] = {
        {"in order", breakLinesShape({{0.1, 0.1}, {0.5, 0.4}, {0.9, 0.9}}), 1, -1},
        {"one across all", breakLinesShape({{0.1, 0.9}, {0.5, 0.4}, {0.6, 0.5}, {0.9, 0.95}}), 0, 0},
        {"two crossing, the first goes", breakLinesShape({{0.1, 0.1}, {0.4, 0.6}, {0.5, 0.5}, {0.9, 0.9}}), 0, 1},
        {"off the side", breakLinesShape({{0.1, 0.1}, {0.5, 0.5}}), 0, 2},
    };
    cases[3].shape.addAngleLine({PBezierCurvePosition(3, 0.5), PBezierCurvePosition(0, 0.7)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PList<PBezierSatinAngleLine> lines, removed;
        for (const PBezierSatinAngleLine& l : c.shape.getAngleLines()) lines.add(l);
        EXPECT_EQ(furtherVerifyAngleLinesForSingleClosedContour(c.shape.getRail(0), lines, removed), c.answer);
        const int n = static_cast<int>(c.shape.getAngleLines().size());
        if (c.removedIndex < 0) {
            EXPECT_EQ(lines.length(), n);
            EXPECT_TRUE(removed.isEmpty());
            continue;
        }
        ASSERT_EQ(removed.length(), 1);
        EXPECT_EQ(removed[0], c.shape.getAngleLines()[size_t(c.removedIndex)]);
        EXPECT_EQ(lines.length(), n - 1);
        EXPECT_FALSE(lines.contains(removed[0]));
    }
}

TEST(BreakUpLines, LinesWithAnEndOffTheOutlineAreRemovedAndTheMeanLengthIsTheirs) {
    SimplePath bottom = breakLinesSegment({0, 0}, {100, 0}), top = breakLinesSegment({0, 100}, {100, 100});
    PathSeg::SimplePathList paths;
    paths.add(&bottom);
    SatinRenderShape shape = breakLinesShape({{0.2, 0.2}, {0.5, 0.6}});
    EXPECT_EQ(verifyAngleLines(shape, shape.getRail(0), paths), 2);  // the top is no path
    EXPECT_TRUE(shape.getAngleLines().empty());
    paths.add(&top);
    shape = breakLinesShape({{0.2, 0.2}, {0.5, 0.6}});
    shape.addAngleLine({PBezierCurvePosition(2, 0.5), PBezierCurvePosition(0, 0.5)});  // off the first side
    EXPECT_EQ(verifyAngleLines(shape, shape.getRail(0), paths), 1);
    EXPECT_EQ(shape.getAngleLines().size(), 2u);

    PList<std::pair<DPoint, DPoint>> lengths;
    EXPECT_EQ(getAveAngleLineLength(lengths), 0);
    lengths.add({DPoint(0, 0), DPoint(0, 100)});
    lengths.add({DPoint(0, 0), DPoint(30, 40)});
    EXPECT_DOUBLE_EQ(getAveAngleLineLength(lengths), 75);
}

}  // namespace
