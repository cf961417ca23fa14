// Connect Shapes: ends joined nearest first, outlines entered at their end
// reversed, near nodes merged, the chains a real line merge forms, the
// nearest-end matching equal to the full candidate map's, and no outline
// lost: one with a closed path, one in no chain or in a chain that could not
// be made stays where it was. One undo puts the design back.
#include "app/editcmds/tests/EditFixture.h"
#include "editcmds/AutoSeries.h"
#include "fosmere/PathSegGlobals.h"
#include "shell/Registrations.h"
#include "win32/automation.h"
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <geos_c.h>
#include <gtest/gtest.h>
#include <random>

using edittest::EditFixture;
namespace automation = platform::automation;

namespace {

using SeriesPoints = std::vector<DPoint>;

PathSeg* seriesOutline(UnifiedDesign& d, const std::vector<SeriesPoints>& paths, const char* name, int closed = 0,
                       int type = 8) {
    registerStitchTypes();
    registerArtworkStitchType();  // the type of combined chains
    auto seg = std::make_unique<PathSeg>();
    for (const SeriesPoints& pts : paths) {
        std::vector<SimplePathVertexTriple> triples;
        for (const DPoint& p : pts) triples.emplace_back(p);
        seg->addSimplePath(d.adoptSimplePath(std::make_unique<SimplePath>(triples, closed)));
    }
    seg->addStitchClient(d.adoptStitchClient(std::unique_ptr<StitchClientBase>(
        PathSegGlobals::createStitchClient(StitchClientType(type), *seg->getStitchClientPath()))));
    seg->setName(name);
    PathSeg* p = seg.get();
    d.addSegment(std::move(seg));
    return p;
}

SeriesPoints seriesVertices(const GenericSegment* s) {
    SeriesPoints r;
    auto* p = dynamic_cast<const PathSeg*>(s);
    if (!p || p->getSimplePaths().isEmpty()) return r;
    for (const SimplePathVertexTriple& t : p->getSimplePaths()[0]->getTripleList()) r.push_back(t.vertex);
    return r;
}

std::string seriesText(const SeriesPoints& pts) {
    std::string r;
    for (const DPoint& p : pts) {
        char b[64];
        std::snprintf(b, sizeof b, "%s(%g,%g)", r.empty() ? "" : " ", p.x, p.y);
        r += b;
    }
    return r;
}

// A fixture of two stitch segments with the outlines added after them.
struct SeriesFixture : EditFixture {
    SeriesFixture() : EditFixture(0) {}
    void selectAll() {
        auto* s = new PSelection;
        for (int i = 0; i < design().numSegs(); ++i) s->add(seg(i));
        w->setSelectionQuietly(s, 1);
    }
};

TEST(ConnectShapes, JoinsNearEndsIntoOneNodeAndReversesAnOutlineEnteredAtItsEnd) {
    struct Case {
        double gap;  // between the first outline's end and the second's end
        const char* expected;
    } cases[] = {
        {0.5, "(0,0) (10,0) (20,0)"},       // closer than 1 unit: one node
        {2, "(0,0) (10,0) (12,0) (20,0)"},  // farther: the new path runs from one to the other
        {0.999, "(0,0) (10,0) (20,0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        SeriesFixture f;
        seriesOutline(f.design(), {{DPoint(0, 0), DPoint(10, 0)}}, "a");
        // Drawn from the far side: entered at its end, it runs backwards.
        seriesOutline(f.design(), {{DPoint(20, 0), DPoint(10 + c.gap, 0)}}, "b");
        f.selectAll();
        ASSERT_EQ(autoseries::runAutoSeries(f.w, autoseries::Options{}), 1);
        ASSERT_EQ(f.design().numSegs(), 1);
        auto* joined = dynamic_cast<PathSeg*>(f.seg(0));
        ASSERT_TRUE(joined);
        // A merged node keeps the point of the outline before it.
        EXPECT_EQ(seriesText(seriesVertices(joined)), c.expected);
        EXPECT_EQ(joined->getStitchClientType(), 9);
        if (c.gap < 1) {
            const SimplePathVertexTriple& node = joined->getSimplePaths()[0]->getTriple(1);
            EXPECT_EQ(node.mode, 1);
        }
        f.log().undo();
        EXPECT_EQ(f.order(), "a b");
    }
}

TEST(ConnectShapes, NewSegmentsAreSewnWithTheCurrentNeedleUnlessTheyKeepTheirColours) {
    for (int combine : {1, 0}) {
        SCOPED_TRACE(combine);
        SeriesFixture f;
        seriesOutline(f.design(), {{DPoint(0, 0), DPoint(10, 0)}}, "a")->setVirtualNeedle(2);
        seriesOutline(f.design(), {{DPoint(10, 0), DPoint(20, 0)}}, "b")->setVirtualNeedle(2);
        f.w->setCurrentNeedle(3);  // a palette entry: needle 4
        f.selectAll();
        autoseries::Options o;
        o.combineShapes = combine;
        ASSERT_EQ(autoseries::runAutoSeries(f.w, o), 1);
        ASSERT_GE(f.design().numSegs(), 1);
        for (int i = 0; i < f.design().numSegs(); ++i) EXPECT_EQ(f.seg(i)->getVirtualNeedle(), 4) << i;
        f.log().undo();
        o.preserveColors = 1;
        o.combineShapes = 0;
        ASSERT_EQ(autoseries::runAutoSeries(f.w, o), 1);
        for (int i = 0; i < f.design().numSegs(); ++i) EXPECT_EQ(f.seg(i)->getVirtualNeedle(), 2) << i;
    }
}

TEST(ConnectShapes, ReversedOutlinesSwapTheirHandles) {
    std::vector<SimplePathLocationTriple> t{{DPoint(0, 1), DPoint(0, 0), DPoint(0, -1), 0},
                                            {DPoint(5, 1), DPoint(5, 0), DPoint(5, -1), 1}};
    autoseries::reverseLocationTriples(t);
    EXPECT_EQ(t[0], SimplePathLocationTriple(DPoint(5, -1), DPoint(5, 0), DPoint(5, 1), 1));
    EXPECT_EQ(t[1], SimplePathLocationTriple(DPoint(0, -1), DPoint(0, 0), DPoint(0, 1), 0));
}

TEST(ConnectShapes, AnOutlineWithAClosedPathAndAnUnchainedOneStayInPlace) {
    SeriesFixture f;
    seriesOutline(f.design(), {{DPoint(0, 0), DPoint(10, 0)}}, "a");
    seriesOutline(f.design(), {{DPoint(0, 50), DPoint(10, 50), DPoint(5, 60)}}, "closed", 1);
    seriesOutline(f.design(), {{DPoint(10, 0), DPoint(20, 5)}}, "b");
    // Its two ends stay free once a and b took each other's.
    seriesOutline(f.design(), {{DPoint(1000, 1000), DPoint(1010, 1000)}}, "far");
    seriesOutline(f.design(), {{DPoint(NAN, 0), DPoint(3, 3)}}, "nan");
    f.selectAll();
    ASSERT_EQ(autoseries::runAutoSeries(f.w, autoseries::Options{}), 1);
    EXPECT_EQ(f.order(), " closed far nan");  // the new segment has no name
    EXPECT_EQ(seriesText(seriesVertices(f.seg(0))), "(0,0) (10,0) (20,5)");
    f.log().undo();
    EXPECT_EQ(f.order(), "a closed b far nan");
}

TEST(ConnectShapes, KeptApartEachOutlineGivesASegmentWithItsOwnTypeAndNeedle) {
    SeriesFixture f;
    PathSeg* a = seriesOutline(f.design(), {{DPoint(0, 0), DPoint(10, 0)}}, "a", 0, 8);
    PathSeg* b = seriesOutline(f.design(), {{DPoint(20, 0), DPoint(10, 0)}}, "b", 0, 2);
    a->setVirtualNeedle(3);
    b->setVirtualNeedle(5);
    f.selectAll();
    autoseries::Options o;
    o.combineShapes = 0;
    o.preserveColors = 1;
    o.preserveSegmentTypes = 1;
    o.closeShapes = 1;
    ASSERT_EQ(autoseries::runAutoSeries(f.w, o), 1);
    ASSERT_EQ(f.design().numSegs(), 2);
    auto* first = dynamic_cast<PathSeg*>(f.seg(0));
    auto* second = dynamic_cast<PathSeg*>(f.seg(1));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->getStitchClientType(), 8);
    EXPECT_EQ(first->getVirtualNeedle(), 3);
    EXPECT_EQ(second->getStitchClientType(), 2);
    EXPECT_EQ(second->getVirtualNeedle(), 5);
    // The second, entered at its end, runs backwards.
    EXPECT_EQ(seriesText(seriesVertices(first)), "(0,0) (10,0)");
    EXPECT_EQ(seriesText(seriesVertices(second)), "(10,0) (20,0)");
    // Two outlines meeting at both ends close on themselves.
    EXPECT_TRUE(first->getSimplePaths()[0]->isClosedSimplePath());
    EXPECT_TRUE(second->getSimplePaths()[0]->isClosedSimplePath());
}

TEST(ConnectShapes, AChainThatCannotBeMadeWholeLeavesItsOutlinesInPlace) {
    SeriesFixture f;
    seriesOutline(f.design(), {{DPoint(0, 0), DPoint(10, 0)}}, "a", 0, 8);
    seriesOutline(f.design(), {{DPoint(10, 0), DPoint(20, 0)}}, "b", 0, 8);
    f.selectAll();
    // Type 8 can make no client any more: its segments cannot be made.
    struct NoClientFactory : StitchClientFactory {
        StitchClientBase* createClient(const StitchClientPath&) override { return nullptr; }
    } none;
    StitchClientFactory* run = nullptr;
    ASSERT_EQ(PathSegGlobals::theSCTFactoryRegistry.getFactory(StitchClientType(8), run), 0);
    PathSegGlobals::theSCTFactoryRegistry.registerFactory(StitchClientType(8), &none);
    autoseries::Options o;
    o.combineShapes = 0;
    o.preserveSegmentTypes = 1;
    EXPECT_EQ(autoseries::runAutoSeries(f.w, o), 0);
    EXPECT_EQ(f.order(), "a b");
    EXPECT_FALSE(f.log().moreUndos());
    PathSegGlobals::theSCTFactoryRegistry.registerFactory(StitchClientType(8), run);
}

TEST(ConnectShapes, RunsThroughTheDialogAndCancelChangesNothing) {
    SeriesFixture f;
    seriesOutline(f.design(), {{DPoint(0, 0), DPoint(10, 0)}}, "a");
    seriesOutline(f.design(), {{DPoint(10, 0), DPoint(20, 0)}}, "b");
    f.selectAll();
    automation::expectDialog("#7007", [](automation::ModalDialog& d) { d.click(IDCANCEL); });
    autoseries::runAutoSeries(f.w);
    EXPECT_EQ(f.order(), "a b");
    automation::expectDialog("#7007", [](automation::ModalDialog& d) { d.click(IDOK); });
    autoseries::runAutoSeries(f.w);
    EXPECT_EQ(f.design().numSegs(), 1);
    EXPECT_EQ(seriesText(seriesVertices(f.seg(0))), "(0,0) (10,0) (20,0)");
}

// ---- the chains a real line merge forms ----

using SeriesLine = std::vector<std::pair<double, double>>;

// Each line in the direction whose first point is the smaller.
std::vector<SeriesLine> seriesCanonical(std::vector<SeriesLine> lines) {
    for (SeriesLine& l : lines)
        if (l.back() < l.front()) std::reverse(l.begin(), l.end());
    std::sort(lines.begin(), lines.end());
    return lines;
}

std::vector<SeriesLine> geosMerge(const std::vector<SeriesLine>& pieces) {
    GEOSContextHandle_t h = GEOS_init_r();
    std::vector<GEOSGeometry*> geoms;
    for (const SeriesLine& l : pieces) {
        GEOSCoordSequence* seq = GEOSCoordSeq_create_r(h, static_cast<unsigned>(l.size()), 2);
        for (size_t i = 0; i < l.size(); ++i)
            GEOSCoordSeq_setXY_r(h, seq, static_cast<unsigned>(i), l[i].first, l[i].second);
        geoms.push_back(GEOSGeom_createLineString_r(h, seq));
    }
    GEOSGeometry* all =
        GEOSGeom_createCollection_r(h, GEOS_MULTILINESTRING, geoms.data(), static_cast<unsigned>(geoms.size()));
    GEOSGeometry* merged = GEOSLineMerge_r(h, all);
    std::vector<SeriesLine> out;
    for (int i = 0; i < GEOSGetNumGeometries_r(h, merged); ++i) {
        const GEOSCoordSequence* seq = GEOSGeom_getCoordSeq_r(h, GEOSGetGeometryN_r(h, merged, i));
        unsigned n = 0;
        GEOSCoordSeq_getSize_r(h, seq, &n);
        SeriesLine l;
        for (unsigned k = 0; k < n; ++k) {
            double x = 0, y = 0;
            GEOSCoordSeq_getXY_r(h, seq, k, &x, &y);
            l.emplace_back(x, y);
        }
        out.push_back(l);
    }
    GEOSGeom_destroy_r(h, merged);
    GEOSGeom_destroy_r(h, all);
    GEOS_finish_r(h);
    return out;
}

TEST(ConnectShapes, FormsTheChainsALineMergeFormsWhereEndsMeetInPairs) {
    std::mt19937 rng(7);
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        // Separate open walks on whole numbers, cut at some of their points
        // into pieces, each piece drawn either way, shuffled.
        std::vector<SeriesLine> pieces;
        int chains = 1 + round;
        for (int c = 0; c < chains; ++c) {
            SeriesLine walk{{1000.0 * c, 0}};
            int steps = 3 + static_cast<int>(rng() % 9);
            for (int s = 0; s < steps; ++s)
                walk.emplace_back(walk.back().first + 1 + rng() % 7, walk.back().second + double(rng() % 11) - 5);
            size_t from = 0;
            for (size_t k = 1; k < walk.size(); ++k)
                if (k + 1 == walk.size() || rng() % 2) {
                    SeriesLine piece(walk.begin() + long(from), walk.begin() + long(k) + 1);
                    if (rng() % 2) std::reverse(piece.begin(), piece.end());
                    pieces.push_back(piece);
                    from = k;
                }
        }
        std::shuffle(pieces.begin(), pieces.end(), rng);
        SeriesFixture f;
        for (const SeriesLine& l : pieces) {
            SeriesPoints pts;
            for (auto [x, y] : l) pts.emplace_back(x, y);
            seriesOutline(f.design(), {pts}, "p");
        }
        PList<PathSeg*> segments;
        for (int i = 0; i < f.design().numSegs(); ++i) segments.add(dynamic_cast<PathSeg*>(f.seg(i)));
        std::vector<std::unique_ptr<GenericSegment>> made;
        // Joints of a chain meet; the ends of different chains lie far apart.
        autoseries::connectShapes(f.w, segments, 0.5, autoseries::Options{}, made);
        std::vector<SeriesLine> ours;
        auto take = [&](const GenericSegment* s) {
            SeriesLine l;
            for (const DPoint& p : seriesVertices(s)) l.emplace_back(p.x, p.y);
            ours.push_back(l);
        };
        for (const auto& s : made) take(s.get());
        // An outline left in place is a chain of its own.
        for (int i = 0; i < f.design().numSegs(); ++i)
            if (!segments.contains(dynamic_cast<PathSeg*>(f.seg(i)))) take(f.seg(i));
        EXPECT_EQ(seriesCanonical(ours), seriesCanonical(geosMerge(pieces)));
    }
}

// ---- the nearest-end matching against the full candidate map ----

TEST(ConnectShapes, NearestEndMatchingChoosesTheFullMapsPairsTiesIncluded) {
    std::mt19937 rng(11);
    for (int n : {1, 2, 3, 5, 17, 64, 150, 300}) {
        for (int grid : {3, 40, 100000}) {  // a small grid gives many equal distances
            SCOPED_TRACE(std::to_string(n) + " on " + std::to_string(grid));
            std::vector<autoseries::PathInfo> infos(static_cast<size_t>(n));
            for (auto& info : infos) {
                auto at = [&] { return DPoint(double(rng() % unsigned(grid)), double(rng() % unsigned(grid))); };
                info.path = std::make_unique<SimplePath>(
                    std::vector<SimplePathVertexTriple>{SimplePathVertexTriple(at()), SimplePathVertexTriple(at())});
            }
            autoseries::EndPairs candidates, full, fast;
            autoseries::collectEndPairCandidates(infos, candidates);
            EXPECT_EQ(candidates.size(), size_t(2) * size_t(n) * size_t(n - 1));
            autoseries::matchEndsGreedy(candidates, full);
            autoseries::matchEndsNearest(infos, fast);
            ASSERT_EQ(full.size(), fast.size());
            for (size_t i = 0; i < full.size(); ++i) {
                EXPECT_EQ(full[i].a, fast[i].a) << i;
                EXPECT_EQ(full[i].b, fast[i].b) << i;
                EXPECT_EQ(full[i].distance, fast[i].distance) << i;
            }
        }
    }
}

TEST(ConnectShapes, TheLongestJointIsTheOneLeftOpen) {
    // Three ends pairs of a ring: the walk starts at the longest joint.
    autoseries::EndPairs chosen{{1, 1, 2}, {4, 3, 4}, {9, 0, 5}};
    std::list<autoseries::ShapeChain> chains;
    ASSERT_EQ(autoseries::buildChains(chosen, chains, DBL_MAX, 0), 1);
    ASSERT_EQ(chains.size(), 1u);
    EXPECT_EQ(std::vector<int>(chains.front().ends.begin(), chains.front().ends.end()), (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(chains.front().closed, 0);
    chains.clear();
    ASSERT_EQ(autoseries::buildChains(chosen, chains, 5, 1), 1);  // the joint of 9 is cut
    ASSERT_EQ(chains.size(), 1u);
    EXPECT_EQ(chains.front().closed, 0);
    chains.clear();
    ASSERT_EQ(autoseries::buildChains(chosen, chains, DBL_MAX, 1), 1);
    EXPECT_EQ(chains.front().closed, 1);
}

}  // namespace
