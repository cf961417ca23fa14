// Breaking a manual segment up along a drawn cut line: the crossed edges
// are those a trusted geometry library finds between every drawn cut
// segment and every needle edge, on hand-made cases and on generated ones;
// the pieces take the source's place with its settings, undo puts the
// source back selected, redo brings the same pieces, and bad input is
// refused with the design unchanged.
#include "CompoundFixture.h"
#include "EditFixture.h"
#include "corvane/PMetaCmd.h"
#include "editcmds/LightManualBreakupCmd.h"
#include "editcmds/PBreakupRaster.h"
#include "outlinewin/DozWin.h"
#include <cmath>
#include <geos_c.h>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace {

using namespace compoundtest;
using edittest::EditFixture;
using ManualbreakupPoints = std::vector<DPoint>;

// The first vertex of every piece as the geometry library sees it: 0, then
// the later end of each needle edge that some drawn cut segment meets.
std::vector<int> oracleStarts(const ManualbreakupPoints& needles, const ManualbreakupPoints& cut) {
    GEOSContextHandle_t h = GEOS_init_r();
    auto line = [h](const DPoint& a, const DPoint& b) {
        GEOSCoordSequence* seq = GEOSCoordSeq_create_r(h, 2, 2);
        GEOSCoordSeq_setXY_r(h, seq, 0, a.x, a.y);
        GEOSCoordSeq_setXY_r(h, seq, 1, b.x, b.y);
        return GEOSGeom_createLineString_r(h, seq);
    };
    std::vector<GEOSGeometry*> cuts;
    for (size_t k = 0; k + 1 < cut.size(); ++k) cuts.push_back(line(cut[k], cut[k + 1]));
    std::vector<int> starts{0};
    for (size_t e = 0; e + 1 < needles.size(); ++e) {
        GEOSGeometry* edge = line(needles[e], needles[e + 1]);
        for (GEOSGeometry* c : cuts)
            if (GEOSIntersects_r(h, edge, c) == 1) {
                starts.push_back(static_cast<int>(e + 1));
                break;
            }
        GEOSGeom_destroy_r(h, edge);
    }
    for (GEOSGeometry* c : cuts) GEOSGeom_destroy_r(h, c);
    GEOS_finish_r(h);
    return starts;
}

struct ManualbreakupCutCase {
    const char* name;
    ManualbreakupPoints needles;
    ManualbreakupPoints cut;
    std::vector<int> starts;
};

TEST(ManualBreakup, CutLinesAgreeWithTheGeometryLibrary) {
    const std::vector<ManualbreakupCutCase> cases = {
        {"one edge", {{0, 0}, {10, 0}, {20, 0}}, {{5, -5}, {5, 5}}, {0, 1}},
        {"two round one point", {{0, 0}, {10, 0}, {20, 0}}, {{5, -5}, {10, 5}, {15, -5}}, {0, 1, 2}},
        {"one edge crossed twice", {{0, 0}, {10, 0}, {20, 0}}, {{3, -5}, {4, 5}, {6, -5}}, {0, 1}},
        {"a touch at an end", {{0, 0}, {10, 0}, {20, 0}}, {{20, 0}, {25, 5}}, {0, 2}},
        // Both ends outside the box of the needle points, the line across it.
        {"outside to outside", {{0, 0}, {10, 0}, {20, 0}}, {{15, -100}, {15, 100}}, {0, 2}},
        // Two drawn segments outside the box in a row: nothing is cut along
        // the straight stretch between the points taken around them.
        {"no cut where nothing was drawn",
         {{0, 0}, {10, 0}, {20, 0}, {30, 0}},
         {{5, -2}, {5, 2}, {5, 50}, {25, 50}, {25, 2}},
         {0, 1}},
        // A path of no width: the grid still has cells.
        {"vertical path", {{7, 0}, {7, 10}, {7, 20}}, {{0, 15}, {14, 15}}, {0, 2}},
        // A cell narrower than a design unit.
        {"narrow cells", {{0.1, 0.1}, {0.4, 0.4}, {0.1, 0.7}}, {{0.3, 0.05}, {0.35, 0.75}}, {0, 1, 2}},
        {"miss", {{0, 0}, {10, 0}}, {{0, 5}, {10, 5}}, {0}},
        {"one cut point", {{0, 0}, {10, 0}}, {{5, -5}}, {0}},
    };
    for (const ManualbreakupCutCase& c : cases) {
        EXPECT_EQ(oracleStarts(c.needles, c.cut), c.starts) << c.name << " (the case itself)";
        EXPECT_EQ(LightManualBreakupCmd::pieceStarts(c.needles, c.cut), c.starts) << c.name;
    }
}

TEST(ManualBreakup, GeneratedPathsAndCutsAgreeWithTheGeometryLibrary) {
    // Integer coordinates make touches, shared points and collinear
    // overlaps common; fractional ones make cells narrower than a unit.
    for (unsigned seed = 1; seed <= 60; ++seed) {
        std::mt19937 rng(seed);
        const double scale = seed % 3 == 0 ? 0.25 : 1.0;
        std::uniform_int_distribution<int> coord(0, 40), step(-6, 6);
        ManualbreakupPoints needles{{coord(rng) * scale, coord(rng) * scale}};
        for (int k = 0; k < 150; ++k)
            needles.push_back({needles.back().x + step(rng) * scale, needles.back().y + step(rng) * scale});
        ManualbreakupPoints cut;
        std::uniform_int_distribution<int> far(-30, 70);
        for (int k = 0; k < 2 + int(seed % 9); ++k) cut.push_back({far(rng) * scale, far(rng) * scale});
        ASSERT_EQ(LightManualBreakupCmd::pieceStarts(needles, cut), oracleStarts(needles, cut)) << "seed " << seed;
    }
}

TEST(ManualBreakup, TheRasterRefusesPointsThatAreNotFiniteAndPlacesOutsidePointsInTheNearestCell) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    PBreakupRaster raster(std::vector<double>{0, 10, 20}, std::vector<double>{0, 10});
    int i = -1, j = -1;
    EXPECT_EQ(raster.findCell({nan, 5}, i, j), 0);
    EXPECT_EQ(raster.addUserLine({0, 0}, {inf, 5}), 0);
    EXPECT_EQ(raster.addUserLine({nan, 0}, {5, 5}), 0);
    ASSERT_EQ(raster.findCell({-50, 5}, i, j), 1);
    EXPECT_EQ(std::make_pair(i, j), std::make_pair(0, 0));
    ASSERT_EQ(raster.findCell({50, 50}, i, j), 1);
    EXPECT_EQ(std::make_pair(i, j), std::make_pair(1, 0));
    // On a shared border the lower index.
    ASSERT_EQ(raster.findCell({10, 5}, i, j), 1);
    EXPECT_EQ(i, 0);
    // A long edge costs its cells, not its length.
    EXPECT_EQ(raster.addUserLine({-1e11, 5}, {1e11, 5}), 1);
    EXPECT_EQ(raster.addStitchEdge({15, -1e11}, {15, 1e11}), 1);
    EXPECT_EQ(raster.addStitchEdge({nan, 0}, {1, 1}), 0);
    EXPECT_EQ(raster.crossedEdges(), std::vector<int>{0});
    PList<DPoint> split;
    raster.collectSplitPoints(split);
    ASSERT_EQ(split.length(), 1);
    EXPECT_EQ(split[0], DPoint(15, 1e11));
}

PathSeg* addManual(EditFixture& f, std::initializer_list<DPoint> points, std::initializer_list<int> types = {13}) {
    return addCompound(f.design(), "m", pathsOf(polyline(points)), types);
}

PList<DPoint> cutOf(std::initializer_list<DPoint> points) {
    PList<DPoint> l;
    for (const DPoint& p : points) l.add(p);
    return l;
}

TEST(ManualBreakup, PiecesTakeTheSourcesPlaceAndUndoAndRedoGiveTheSourceAndTheSamePieces) {
    EditFixture f(2);
    PathSeg* manual = addManual(f, {{0, 0}, {10, 0}, {20, 0}, {30, 0}});
    manual->setVirtualNeedle(3);
    // The source's settings carry a command choice, which pieces leave out.
    {
        auto* client = clientOf(manual);
        PList<PSetting*> settings;
        client->getSettingList(settings);
        PSetting command(&gCommand, 1);
        settings.add(&command);
        client->setSettingList(settings);
        ASSERT_NE(client->getSetting(gCommand), nullptr);
    }
    int to = 1;
    f.design().resequenceSegment(manual, 2, to);
    ASSERT_EQ(f.order(), "s0 m s1");
    f.run(new LightManualBreakupCmd(f.w, f.w->getPathUserConsole(), &f.design(), manual,
                                    cutOf({{5, -5}, {5, 5}, {25, 5}, {25, -5}})));
    ASSERT_EQ(f.design().numSegs(), 5);
    EXPECT_EQ(vertices(f.seg(1)), "0,0");
    EXPECT_EQ(vertices(f.seg(2)), "10,0 20,0");
    EXPECT_EQ(vertices(f.seg(3)), "30,0");
    std::vector<GenericSegment*> pieces;
    for (int i = 1; i <= 3; ++i) {
        pieces.push_back(f.seg(i));
        GenericStitchClient* c = clientOf(f.seg(i));
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->getClientType(), 13);
        EXPECT_EQ(c->getNumber(gStitchLength, 0), 2.5);
        EXPECT_EQ(c->getSetting(gCommand), nullptr);
        EXPECT_EQ(f.seg(i)->getVirtualNeedle(), 3);
    }
    EXPECT_EQ(f.w->getSelection(1)->getSegments().length(), 1);
    EXPECT_EQ(f.w->getSelection(1)->getSegments()[0], f.seg(1));

    f.log().undo();
    ASSERT_EQ(f.order(), "s0 m s1");
    EXPECT_EQ(f.seg(1), manual);
    EXPECT_EQ(vertices(manual), "0,0 10,0 20,0 30,0");
    EXPECT_EQ(f.selected(), "m");

    f.log().execute();
    ASSERT_EQ(f.design().numSegs(), 5);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(f.seg(i), pieces[size_t(i - 1)]);
    f.log().undo();
    EXPECT_EQ(f.order(), "s0 m s1");
}

TEST(ManualBreakup, RefusedOrNothingToCutLeavesTheDesignAsItWas) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        std::initializer_list<int> types;
        std::initializer_list<DPoint> cut;
        int answer;
    };
    const Case cases[] = {
        {"two clients", {13, 13}, {{5, -5}, {5, 5}}, 0},
        {"no client", {}, {{5, -5}, {5, 5}}, 0},
        {"a cut point not finite", {13}, {{5, -5}, {nan, 5}}, 0},
        {"a cut point too far out", {13}, {{5, -5}, {5, 1e300}}, 0},
        {"one cut point", {13}, {{5, -5}}, 1},
        {"nothing crossed", {13}, {{5, 5}, {15, 5}}, 1},
    };
    for (const Case& c : cases) {
        EditFixture f(1);
        PathSeg* manual = addManual(f, {{0, 0}, {10, 0}, {20, 0}}, c.types);
        LightManualBreakupCmd cmd(f.w, f.w->getPathUserConsole(), &f.design(), manual, cutOf(c.cut));
        EXPECT_EQ(cmd.execute(), c.answer) << c.name;
        EXPECT_EQ(f.order(), "s0 m") << c.name;
        EXPECT_EQ(vertices(manual), "0,0 10,0 20,0") << c.name;
        EXPECT_EQ(cmd.getComposite()->getCommandCount(), 0) << c.name;
        EXPECT_TRUE(cmd.getPieces().empty()) << c.name;
    }
}

}  // namespace
