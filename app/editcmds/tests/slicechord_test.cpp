// A straight cut across closed outlines is made only where its chord lies
// inside them, held to a polygon library's containment of the chord: inside,
// through a hole, touching the outline, along it and outside, on shapes of
// our own and on generated stars with holes.
#include "app/editcmds/tests/PathSegFixture.h"
#include "editcmds/SliceCmds.h"
#include "win32/automation.h"
#include <geos_c.h>
#include <gtest/gtest.h>
#include <random>

using edittest::PathSegTestDesign;
using edittest::polygonPath;
using platform::automation::expectMessageBox;
using platform::automation::shownMessageBoxes;

namespace {

using Ring = std::vector<DPoint>;

// The paths of polygon rings, each closed, handles at the thirds of the
// sides (so a piece's parameter runs evenly along the side).
std::vector<std::unique_ptr<SimplePath>> ringPaths(const std::vector<Ring>& rings) {
    std::vector<std::unique_ptr<SimplePath>> r;
    for (const Ring& ring : rings) {
        auto p = std::make_unique<SimplePath>();
        const size_t n = ring.size();
        for (size_t i = 0; i < n; ++i)
            p->addTriple({ring[i] + (ring[(i + n - 1) % n] - ring[i]) * (1.0 / 3), ring[i],
                          ring[i] + (ring[(i + 1) % n] - ring[i]) * (1.0 / 3), 1});
        p->setClosed(1);
        r.push_back(std::move(p));
    }
    return r;
}

// Whether the polygon library finds the chord inside the polygon whose
// shell is the first ring and whose holes are the others.
class ChordOracle {
public:
    ChordOracle() : h_(GEOS_init_r()) {}
    ~ChordOracle() { GEOS_finish_r(h_); }
    ChordOracle(const ChordOracle&) = delete;
    ChordOracle& operator=(const ChordOracle&) = delete;

    bool contains(const std::vector<Ring>& rings, const DPoint& a, const DPoint& b) {
        std::vector<GEOSGeometry*> holes;
        for (size_t k = 1; k < rings.size(); ++k) holes.push_back(linearRing(rings[k]));
        GEOSGeometry* polygon =
            GEOSGeom_createPolygon_r(h_, linearRing(rings[0]), holes.data(), static_cast<unsigned>(holes.size()));
        GEOSCoordSequence* seq = GEOSCoordSeq_create_r(h_, 2, 2);
        GEOSCoordSeq_setXY_r(h_, seq, 0, a.x, a.y);
        GEOSCoordSeq_setXY_r(h_, seq, 1, b.x, b.y);
        GEOSGeometry* chord = GEOSGeom_createLineString_r(h_, seq);
        const char answer = GEOSContains_r(h_, polygon, chord);
        GEOSGeom_destroy_r(h_, chord);
        GEOSGeom_destroy_r(h_, polygon);
        EXPECT_NE(answer, 2) << "the polygon library failed";
        return answer == 1;
    }

private:
    GEOSGeometry* linearRing(const Ring& ring) {
        const unsigned n = static_cast<unsigned>(ring.size());
        GEOSCoordSequence* seq = GEOSCoordSeq_create_r(h_, n + 1, 2);
        for (unsigned i = 0; i <= n; ++i) GEOSCoordSeq_setXY_r(h_, seq, i, ring[i % n].x, ring[i % n].y);
        return GEOSGeom_createLinearRing_r(h_, seq);
    }
    GEOSContextHandle_t h_;
};

const Ring kChordSquare{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
const Ring kChordHole{{4, 4}, {6, 4}, {6, 6}, {4, 6}};
// A square with a V notch from the top whose tip reaches the middle row.
const Ring kChordNotch{{0, 0}, {10, 0}, {10, 10}, {6, 10}, {5, 5}, {4, 10}, {0, 10}};
// A U: two prongs standing on a bar, open at the bottom between them.
const Ring kChordU{{0, 0}, {3, 0}, {3, 6}, {7, 6}, {7, 0}, {10, 0}, {10, 10}, {0, 10}};

TEST(SliceChord, ACutIsMadeExactlyWhereItsChordLiesInsideTheOutline) {
    struct Case {
        const char* what;
        std::vector<Ring> rings;
        int a;
        SimplePathPosition pa;
        int b;
        SimplePathPosition pb;
        bool inside;
    };
    const Case cases[] = {
        {"across a square", {kChordSquare}, 0, {0, 0.5}, 0, {2, 0.5}, true},
        {"across a ring beside its hole", {kChordSquare, kChordHole}, 0, {0, 0.2}, 0, {2, 0.8}, true},
        {"across a ring through its hole", {kChordSquare, kChordHole}, 0, {1, 0.5}, 0, {3, 0.5}, false},
        {"from the outline to the hole", {kChordSquare, kChordHole}, 0, {1, 0.5}, 1, {1, 0.5}, true},
        {"from the outline across the hole to its far side",
         {kChordSquare, kChordHole},
         0,
         {3, 0.5},
         1,
         {1, 0.5},
         false},
        {"touching the notch's tip between its ends", {kChordNotch}, 0, {6, 0.5}, 0, {1, 0.5}, true},
        {"along the outline only", {kChordSquare}, 0, {0, 0.2}, 0, {0, 0.8}, false},
        {"from one prong to the other outside", {kChordU}, 0, {1, 0.5}, 0, {3, 0.5}, false},
        {"across both prongs' bar", {kChordU}, 0, {7, 0.2}, 0, {5, 0.8}, true},
    };
    ChordOracle oracle;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PathSegTestDesign d(ringPaths(c.rings));
        DPoint from, to;
        ASSERT_EQ(d.paths[size_t(c.a)]->locatePosition(c.pa, from), 0);
        ASSERT_EQ(d.paths[size_t(c.b)]->locatePosition(c.pb, to), 0);
        ASSERT_EQ(oracle.contains(c.rings, from, to), c.inside) << "the case's own expectation";
        const std::vector<SimplePath> before = d.state();
        const std::string outlineBefore = d.outline();
        if (c.inside) {
            d.f.run(new SliceCmd(d.f.w, d.seg, d.paths[size_t(c.a)], c.pa, d.paths[size_t(c.b)], c.pb, 0, 0));
            EXPECT_NE(d.outline(), outlineBefore) << "the cut is made";
            d.f.log().undo();
            EXPECT_EQ(d.state(), before);
            continue;
        }
        SliceCmd cmd(d.f.w, d.seg, d.paths[size_t(c.a)], c.pa, d.paths[size_t(c.b)], c.pb, 0, 0);
        const size_t shown = shownMessageBoxes().size();
        expectMessageBox("Cannot slice the path.", 0);
        EXPECT_EQ(cmd.execute(), 0);
        EXPECT_EQ(shownMessageBoxes().size(), shown + 1) << "the console tells why";
        EXPECT_EQ(d.state(), before) << "nothing changed";
        EXPECT_EQ(cmd.undo(), 0);
    }
}

// A star about the origin of n points at random radii, counter-clockwise.
Ring slicechordRandomStar(std::mt19937& rng, int n, double inner, double outer) {
    std::uniform_real_distribution<double> radius(inner, outer);
    Ring r;
    for (int i = 0; i < n; ++i) {
        const double angle = 2 * M_PI * i / n;
        const double rr = radius(rng);
        r.push_back({rr * std::cos(angle), rr * std::sin(angle)});
    }
    return r;
}

TEST(SliceChord, RandomChordsAcrossStarsWithHolesAgreeWithThePolygonLibrary) {
    std::mt19937 rng(55);
    ChordOracle oracle;
    int inside = 0, outside = 0;
    for (int shape = 0; shape < 200; ++shape) {
        std::vector<Ring> rings{slicechordRandomStar(rng, 5 + shape % 17, 40, 100)};
        // Half of the stars get a hole about their centre, within the
        // smallest radius.
        if (shape % 2) rings.push_back(slicechordRandomStar(rng, 3 + shape % 7, 10, 35));
        // Far from the origin as well as near it.
        const DPoint off = shape % 5 == 0 ? DPoint(1e8, -1e8) : DPoint(0, 0);
        std::vector<Ring> moved = rings;
        for (Ring& ring : moved)
            for (DPoint& p : ring) p = p + off;
        const std::vector<std::unique_ptr<SimplePath>> paths = ringPaths(moved), atOrigin = ringPaths(rings);
        std::vector<const SimplePath*> members;
        for (const auto& p : paths) members.push_back(p.get());
        std::uniform_int_distribution<size_t> pathPick(0, rings.size() - 1);
        std::uniform_real_distribution<double> tPick(0, 1);
        for (int chord = 0; chord < 40; ++chord) {
            const size_t a = pathPick(rng), b = pathPick(rng);
            const SimplePathPosition pa(std::uniform_int_distribution<int>(0, members[a]->numTriples() - 1)(rng),
                                        tPick(rng));
            const SimplePathPosition pb(std::uniform_int_distribution<int>(0, members[b]->numTriples() - 1)(rng),
                                        tPick(rng));
            // Two places on one side run along the outline: the table
            // has such a chord; here the library would see it to the
            // rounding, on either side of the outline.
            if (a == b && pa.index == pb.index) continue;
            DPoint from, to;
            ASSERT_EQ(members[a]->locatePosition(pa, from), 0);
            ASSERT_EQ(members[b]->locatePosition(pb, to), 0);
            // The ends lie on the outline only to the rounding, which far
            // from the origin is coarse enough to put a chord grazing the
            // outline a hair outside: the library is asked about the same
            // places on the shape at the origin, the chord less a millionth
            // at each end.
            DPoint a0, b0;
            ASSERT_EQ(atOrigin[a]->locatePosition(pa, a0), 0);
            ASSERT_EQ(atOrigin[b]->locatePosition(pb, b0), 0);
            const bool expected = oracle.contains(rings, a0 + (b0 - a0) * 1e-6, b0 + (a0 - b0) * 1e-6);
            (expected ? inside : outside)++;
            ASSERT_EQ(sliceChordLiesInside(members, from, to), expected)
                << "shape " << shape << " from " << from.x << "," << from.y << " to " << to.x << "," << to.y;
        }
    }
    // Both answers are well represented.
    EXPECT_GT(inside, 1000);
    EXPECT_GT(outside, 1000);
}

TEST(SliceChord, AnOutlineWithAPointNotFiniteRefusesEveryChord) {
    std::vector<std::unique_ptr<SimplePath>> paths = ringPaths({kChordSquare, kChordHole});
    SimplePathVertexTriple t = paths[1]->getTriple(2);
    t.vertex.x = std::numeric_limits<double>::quiet_NaN();
    paths[1]->changeTriple(2, t);
    EXPECT_FALSE(sliceChordLiesInside({paths[0].get(), paths[1].get()}, {0, 1}, {10, 1}));
    EXPECT_TRUE(sliceChordLiesInside({paths[0].get()}, {0, 1}, {10, 1}));
}

TEST(SliceChord, ACurvedOutlineIsTakenWithinItsFlattening) {
    // A circle of four arcs: every chord between two of its points is
    // inside, though the points lie off the polygon it flattens to.
    const double r = 1000, k = 0.5523 * r;
    SimplePath circle;
    circle.addTriple({{r, -k}, {r, 0}, {r, k}, 1});
    circle.addTriple({{k, r}, {0, r}, {-k, r}, 1});
    circle.addTriple({{-r, k}, {-r, 0}, {-r, -k}, 1});
    circle.addTriple({{-k, -r}, {0, -r}, {k, -r}, 1});
    circle.setClosed(1);
    for (double t1 : {0.1, 0.37, 0.5})
        for (double t2 : {0.01, 0.2, 0.9}) {
            DPoint from, to;
            ASSERT_EQ(circle.locatePosition({0, t1}, from), 0);
            ASSERT_EQ(circle.locatePosition({2, t2}, to), 0);
            EXPECT_TRUE(sliceChordLiesInside({&circle}, from, to)) << t1 << " " << t2;
        }
    // A chord from the circle to a point beyond it is not.
    DPoint from;
    ASSERT_EQ(circle.locatePosition({0, 0.5}, from), 0);
    EXPECT_FALSE(sliceChordLiesInside({&circle}, from, {2 * r, 2 * r}));
}

}  // namespace
