// Cuts of shapes the test makes itself (random stars, rings, zig-zags,
// figure-eights, far-off squares) held to a polygon builder and a polygon
// clipper: the pieces lie on one another nowhere, together they cover the
// outline, and there are as many as the builder finds faces.
#include "app/editcmds/tests/CurveShapes.h"
#include "editcmds/CurvedSlice.h"
#include <cstdint>
#include <cstdio>
#include <geos_c.h>
#include <gtest/gtest.h>
#include <limits>
#include <polyclipping/clipper.hpp>
#include <random>
#include <string>

namespace {

using Shape = std::vector<DPoint>;
constexpr double kClipScale = 1048576;

// A uniform double in [lo, hi) from the generator's raw output, the same on
// every standard library.
double uniform(std::mt19937_64& rng, double lo, double hi) {
    return lo + (hi - lo) * static_cast<double>(rng() >> 11) * (1.0 / 9007199254740992.0);
}

// A star of n points around the centre, radii between inner and outer, one
// point in each of n equal sectors: a simple polygon however they fall.
Shape sliceshapesRandomStar(std::mt19937_64& rng, const DPoint& centre, int n, double inner, double outer) {
    std::vector<double> angles;
    for (int i = 0; i < n; ++i) angles.push_back((i + uniform(rng, 0.05, 0.95)) * 6.283185307179586 / n);
    Shape star;
    for (double a : angles) {
        const double r = uniform(rng, inner, outer);
        star.emplace_back(centre.x + r * std::cos(a), centre.y + r * std::sin(a));
    }
    return star;
}

// A curve from left of x0 to right of x1, x rising at every point, y
// anywhere in [y0, y1].
Shape randomMonotoneCurve(std::mt19937_64& rng, double x0, double x1, double y0, double y1, int points) {
    std::vector<double> xs{x0 - 10, x1 + 10};
    for (int i = 2; i < points; ++i) xs.push_back(uniform(rng, x0, x1));
    std::sort(xs.begin(), xs.end());
    Shape curve;
    for (double x : xs) curve.emplace_back(x, uniform(rng, y0, y1));
    return curve;
}

// Strokes from left of x0 to right of x1 and back, rising from y0 to y1
// in steps of random height.
Shape randomZigzag(std::mt19937_64& rng, double x0, double x1, double y0, double y1, int legs) {
    std::vector<double> ys;
    for (int i = 0; i <= legs; ++i) ys.push_back(uniform(rng, y0, y1));
    std::sort(ys.begin(), ys.end());
    Shape z;
    for (int i = 0; i <= legs; ++i)
        z.emplace_back(i % 2 == 0 ? x0 - uniform(rng, 5, 20) : x1 + uniform(rng, 5, 20), ys[static_cast<size_t>(i)]);
    return z;
}

Shape squareAt(const DPoint& corner, double side) {
    return {corner, corner + DPoint(side, 0), corner + DPoint(side, side), corner + DPoint(0, side)};
}

bool insideEvenOdd(const std::vector<Shape>& contours, const DPoint& q) {
    bool inside = false;
    for (const Shape& pts : contours)
        for (size_t i = 0; i < pts.size(); ++i) {
            const DPoint& a = pts[i];
            const DPoint& b = pts[(i + 1) % pts.size()];
            if ((a.y > q.y) != (b.y > q.y) && q.x < a.x + (q.y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
        }
    return inside;
}

GEOSGeometry* geosLine(GEOSContextHandle_t h, const Shape& pts, bool closed) {
    const unsigned n = static_cast<unsigned>(pts.size() + (closed ? 1 : 0));
    GEOSCoordSequence* seq = GEOSCoordSeq_create_r(h, n, 2);
    for (unsigned i = 0; i < n; ++i) GEOSCoordSeq_setXY_r(h, seq, i, pts[i % pts.size()].x, pts[i % pts.size()].y);
    return GEOSGeom_createLineString_r(h, seq);
}

// The faces the polygon builder finds in the outlines and the cut that lie
// inside the outlines (even-odd); tiny counts those of area below 0.01,
// which the cut may leave with a neighbour: it takes a crossing within
// 2/1024 unit of a vertex through the vertex.
int geosFaces(GEOSContextHandle_t h, const std::vector<Shape>& contours, const Shape& cut, int* tiny = nullptr) {
    std::vector<GEOSGeometry*> lines;
    for (const Shape& pts : contours) lines.push_back(geosLine(h, pts, true));
    lines.push_back(geosLine(h, cut, false));
    GEOSGeometry* all =
        GEOSGeom_createCollection_r(h, GEOS_MULTILINESTRING, lines.data(), static_cast<unsigned>(lines.size()));
    GEOSGeometry* noded = GEOSUnaryUnion_r(h, all);
    const GEOSGeometry* input[] = {noded};
    GEOSGeometry* faces = GEOSPolygonize_r(h, input, 1);
    int count = 0;
    for (int i = 0; i < GEOSGetNumGeometries_r(h, faces); ++i) {
        const GEOSGeometry* face = GEOSGetGeometryN_r(h, faces, i);
        GEOSGeometry* point = GEOSPointOnSurface_r(h, face);
        double x = 0, y = 0;
        GEOSGeomGetX_r(h, point, &x);
        GEOSGeomGetY_r(h, point, &y);
        GEOSGeom_destroy_r(h, point);
        if (!insideEvenOdd(contours, DPoint(x, y))) continue;
        ++count;
        double area = 0;
        GEOSArea_r(h, face, &area);
        if (tiny && area < 0.01) ++*tiny;
    }
    GEOSGeom_destroy_r(h, faces);
    GEOSGeom_destroy_r(h, noded);
    GEOSGeom_destroy_r(h, all);
    return count;
}

ClipperLib::Path clipPath(const Shape& pts, const DPoint& origin) {
    ClipperLib::Path path;
    for (const DPoint& p : pts)
        path.emplace_back(static_cast<ClipperLib::cInt>(std::llround((p.x - origin.x) * kClipScale)),
                          static_cast<ClipperLib::cInt>(std::llround((p.y - origin.y) * kClipScale)));
    return path;
}

double clipArea(const ClipperLib::Paths& paths) {
    double a = 0;
    for (const auto& p : paths) a += ClipperLib::Area(p);
    return a / (kClipScale * kClipScale);
}

ClipperLib::Paths clipRun(ClipperLib::ClipType type, const ClipperLib::Paths& subject, const ClipperLib::Paths& clip,
                          ClipperLib::PolyFillType subjectFill, ClipperLib::PolyFillType clipFill) {
    ClipperLib::Clipper c;
    c.AddPaths(subject, ClipperLib::ptSubject, true);
    if (!clip.empty()) c.AddPaths(clip, ClipperLib::ptClip, true);
    ClipperLib::Paths out;
    c.Execute(type, out, subjectFill, clipFill);
    return out;
}

// What the pieces of a cut measure: how many there are (outer boundaries:
// contours inside an even number of others), how much area lies under two
// of them, and how far their union is from the original region.
struct PieceMeasure {
    int pieces = 0;
    double overlap = 0;
    double mismatch = 0;
    std::vector<double> areas;
};

PieceMeasure measurePieces(const std::vector<Shape>& original, const std::vector<Shape>& result, const DPoint& origin) {
    PieceMeasure m;
    const size_t n = result.size();
    std::vector<ClipperLib::Path> paths;
    std::vector<double> area(n);
    std::vector<std::array<double, 4>> box(n);
    for (size_t i = 0; i < n; ++i) {
        paths.push_back(clipPath(result[i], origin));
        if (ClipperLib::Area(paths.back()) < 0) ClipperLib::ReversePath(paths.back());
        area[i] = ClipperLib::Area(paths.back()) / (kClipScale * kClipScale);
        box[i] = {1e300, 1e300, -1e300, -1e300};
        for (const DPoint& p : result[i])
            box[i] = {std::min(box[i][0], p.x), std::min(box[i][1], p.y), std::max(box[i][2], p.x),
                      std::max(box[i][3], p.y)};
    }
    // Depth: how many other contours hold a contour whole.
    std::vector<int> depth(n, 0);
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j) {
            if (i == j || area[j] <= area[i] || box[j][0] > box[i][0] || box[j][1] > box[i][1] ||
                box[j][2] < box[i][2] || box[j][3] < box[i][3])
                continue;
            const double common = clipArea(clipRun(ClipperLib::ctIntersection, {paths[i]}, {paths[j]},
                                                   ClipperLib::pftNonZero, ClipperLib::pftNonZero));
            if (common > area[i] * 0.99) ++depth[i];
        }
    // Outer boundaries count once, holes take away: the sum of the pieces'
    // areas beside the area of their union.
    ClipperLib::Paths signedPaths;
    double sum = 0;
    for (size_t i = 0; i < n; ++i) {
        ClipperLib::Path p = paths[i];
        if (depth[i] % 2 == 1) {
            ClipperLib::ReversePath(p);
            sum -= area[i];
        } else {
            ++m.pieces;
            sum += area[i];
            m.areas.push_back(area[i]);
        }
        signedPaths.push_back(p);
    }
    const ClipperLib::Paths united =
        clipRun(ClipperLib::ctUnion, signedPaths, {}, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    m.overlap = sum - clipArea(united);
    ClipperLib::Paths before;
    for (const Shape& p : original) before.push_back(clipPath(p, origin));
    m.mismatch = clipArea(clipRun(ClipperLib::ctXor, united, before, ClipperLib::pftNonZero, ClipperLib::pftEvenOdd));
    std::sort(m.areas.begin(), m.areas.end());
    return m;
}

struct Cut {
    int answer = -1;
    std::vector<Shape> pieces;
    int open = 0;
};

Cut cutShapes(const std::vector<Shape>& contours, const Shape& curve) {
    curveshapes::OwnedPaths in;
    for (const Shape& p : contours) in.add(curveshapes::polyPath(p, true));
    const std::unique_ptr<SimplePath> path = curveshapes::polyPath(curve, false);
    curveshapes::ResultPaths out;
    Cut c;
    c.answer = sliceContoursAlongCurve(in.list, PHashablePointer<SimplePath>(path.get()), out.list);
    for (auto& p : out.list) {
        if (!p->isClosedSimplePath()) {
            ++c.open;
            continue;
        }
        c.pieces.push_back(curveshapes::anchorsOf(*p));
    }
    return c;
}

struct GeosContext {
    GEOSContextHandle_t h = GEOS_init_r();
    ~GeosContext() { GEOS_finish_r(h); }
};

// The outlines and curve of a failed case, to be cut again by hand.
void printCase(const std::vector<Shape>& contours, const Shape& curve) {
    std::string text;
    char buf[64];
    for (const Shape* s : [&] {
             std::vector<const Shape*> all;
             for (const Shape& c : contours) all.push_back(&c);
             all.push_back(&curve);
             return all;
         }()) {
        text += s == &curve ? "curve:" : "outline:";
        for (const DPoint& p : *s) {
            std::snprintf(buf, sizeof buf, " {%.17g, %.17g},", p.x, p.y);
            text += buf;
        }
        text += "\n";
    }
    ADD_FAILURE() << text;
}

// Checks one generated cut against the oracles.
void expectFacesOfTheCut(GEOSContextHandle_t h, const std::vector<Shape>& contours, const Shape& curve,
                         const DPoint& origin = DPoint(0, 0)) {
    const Cut cut = cutShapes(contours, curve);
    // A curve that passes the outlines by cuts nothing and is refused.
    if (cut.answer == 0 && geosFaces(h, contours, curve) == 1) return;
    EXPECT_EQ(cut.answer, 1);
    if (cut.answer != 1) return printCase(contours, curve);
    EXPECT_EQ(cut.open, 0);
    const PieceMeasure m = measurePieces(contours, cut.pieces, origin);
    EXPECT_LT(m.overlap, 0.01);
    EXPECT_LT(m.mismatch, 0.2);
    int tiny = 0;
    const int faces = geosFaces(h, contours, curve, &tiny);
    EXPECT_LE(m.pieces, faces);
    EXPECT_GE(m.pieces, faces - tiny);
    if (::testing::Test::HasFailure()) printCase(contours, curve);
}

}  // namespace

TEST(SliceShapes, RandomStarsCutByMonotoneCurvesGiveTheFacesWithoutOverlap) {
    std::mt19937_64 rng(20261217);
    GeosContext geos;
    for (int i = 0; i < 1000; ++i) {
        const DPoint centre(uniform(rng, -500, 500), uniform(rng, -500, 500));
        const double outer = uniform(rng, 20, 200);
        const Shape star = sliceshapesRandomStar(rng, centre, 5 + static_cast<int>(rng() % 60), outer * 0.2, outer);
        const Shape curve = randomMonotoneCurve(rng, centre.x - outer, centre.x + outer, centre.y - outer,
                                                centre.y + outer, 2 + static_cast<int>(rng() % 12));
        SCOPED_TRACE(testing::Message() << "star " << i);
        expectFacesOfTheCut(geos.h, {star}, curve);
        if (HasFailure()) break;
    }
}

TEST(SliceShapes, RandomZigzagsOverRingsGiveTheFacesWithoutOverlap) {
    std::mt19937_64 rng(55);
    GeosContext geos;
    for (int i = 0; i < 100; ++i) {
        const DPoint centre(uniform(rng, -100, 100), uniform(rng, -100, 100));
        const double outer = uniform(rng, 50, 150);
        const Shape ring = sliceshapesRandomStar(rng, centre, 8 + static_cast<int>(rng() % 40), outer * 0.8, outer);
        const Shape hole =
            sliceshapesRandomStar(rng, centre, 4 + static_cast<int>(rng() % 20), outer * 0.2, outer * 0.5);
        const Shape zigzag = randomZigzag(rng, centre.x - outer, centre.x + outer, centre.y - outer - 5,
                                          centre.y + outer + 5, 4 + static_cast<int>(rng() % 120));
        SCOPED_TRACE(testing::Message() << "zig-zag " << i << " of " << zigzag.size() - 1 << " legs");
        expectFacesOfTheCut(geos.h, {ring, hole}, zigzag);
        if (HasFailure()) break;
    }
}

TEST(SliceShapes, CombsCutAcrossTheirTeethGiveTheFaces) {
    std::mt19937_64 rng(7);
    GeosContext geos;
    for (int i = 0; i < 20; ++i) {
        // Teeth hanging from a back, cut across by a shallow slant.
        const int teeth = 3 + static_cast<int>(rng() % 30);
        Shape comb{{0, 0}, {0, 100}};
        for (int t = 0; t < teeth; ++t) {
            const double x = 10.0 * t;
            comb.emplace_back(x + 4, 100);
            comb.emplace_back(x + 4, 20 + uniform(rng, 0, 10));
            comb.emplace_back(x + 10, 20 + uniform(rng, 0, 10));
            comb.emplace_back(x + 10, 100);
        }
        comb.emplace_back(10.0 * teeth + 4, 100);
        comb.emplace_back(10.0 * teeth + 4, 0);
        const Shape cut{{-10, uniform(rng, 30, 90)}, {10.0 * teeth + 14, uniform(rng, 30, 90)}};
        SCOPED_TRACE(testing::Message() << "comb " << i);
        expectFacesOfTheCut(geos.h, {comb}, cut);
        if (HasFailure()) break;
    }
}

TEST(SliceShapes, APlusThroughARingGivesFourQuarters) {
    GeosContext geos;
    const std::vector<Shape> ring{squareAt(DPoint(0, 0), 100), squareAt(DPoint(30, 30), 40)};
    // Across, round the outside, and down.
    const Shape plus{{-20, 50}, {120, 50}, {120, -20}, {50, -20}, {50, 120}};
    const Cut cut = cutShapes(ring, plus);
    ASSERT_EQ(cut.answer, 1);
    const PieceMeasure m = measurePieces(ring, cut.pieces, DPoint(0, 0));
    EXPECT_EQ(m.pieces, 4);
    EXPECT_EQ(geosFaces(geos.h, ring, plus), 4);
    for (double a : m.areas) EXPECT_NEAR(a, 2100, 1e-6);
    EXPECT_LT(m.overlap, 1e-6);
    EXPECT_LT(m.mismatch, 1e-6);
}

TEST(SliceShapes, AFigureEightCutAcrossBothLobesGivesFour) {
    GeosContext geos;
    const std::vector<Shape> eights[] = {
        {{{0, 0}, {100, 100}, {100, 0}, {0, 100}}},
        // Lobes of many points crossing at the waist.
        {[] {
            Shape p;
            for (int i = 0; i < 64; ++i) {
                const double a = 6.283185307179586 * i / 64;
                p.emplace_back(100 * std::sin(a), 40 * std::sin(2 * a) + 50);
            }
            return p;
        }()},
    };
    for (const auto& eight : eights) {
        const Shape cut{{-150, 40}, {150, 45}};
        const Cut c = cutShapes(eight, cut);
        ASSERT_EQ(c.answer, 1);
        const PieceMeasure m = measurePieces(eight, c.pieces, DPoint(0, 0));
        EXPECT_EQ(m.pieces, 4);
        EXPECT_EQ(geosFaces(geos.h, eight, cut), 4);
        EXPECT_LT(m.overlap, 0.01);
        EXPECT_LT(m.mismatch, 0.2);
    }
}

TEST(SliceShapes, ASquareFarOffIsCutAsOneAtTheOrigin) {
    struct Case {
        const char* name;
        double side;
        DPoint from, to;  // the cut, in sides from the square's corner
    };
    const Case cases[] = {
        {"slanted", 100, {-0.2, 0.3725}, {1.2, 0.615}},
        {"level", 100, {-0.2, 0.3725}, {1.2, 0.3725}},
        {"level across a large square", 1e5, {-0.2, 0.5}, {1.2, 0.5}},
        {"steep", 10, {0.3, -0.5}, {0.31, 1.5}},
    };
    for (const Case& c : cases) {
        std::vector<double> reference;
        for (double far : {0.0, 8e6, 1e9, -1e9}) {
            SCOPED_TRACE(testing::Message() << c.name << " at " << far);
            const DPoint o(far, far);
            const Shape cut{o + c.from * c.side, o + c.to * c.side};
            const Cut got = cutShapes({squareAt(o, c.side)}, cut);
            ASSERT_EQ(got.answer, 1);
            const PieceMeasure m = measurePieces({squareAt(o, c.side)}, got.pieces, o);
            ASSERT_EQ(m.pieces, 2);
            if (far == 0) reference = m.areas;
            for (size_t i = 0; i < 2; ++i) EXPECT_NEAR(m.areas[i], reference[i], 1e-7 * c.side * c.side);
            EXPECT_LT(m.overlap, 1e-7 * c.side * c.side);
            EXPECT_LT(m.mismatch, 1e-7 * c.side * c.side);
        }
    }
}

TEST(SliceShapes, AnOutlineWithANonFinitePointIsNotCut) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    for (double bad : {nan, inf, -inf, 2e9}) {
        SCOPED_TRACE(bad);
        const Cut c = cutShapes({squareAt(DPoint(0, 0), 100), {{10, 10}, {20, bad}, {20, 20}}}, {{-20, 50}, {120, 50}});
        EXPECT_EQ(c.answer, 0);
        EXPECT_TRUE(c.pieces.empty());
    }
}

TEST(SliceShapes, AnOpenPathBesideAClosedOneIsCutApartAndStaysOpen) {
    // The open path ends where it starts; the cut crosses it twice and the
    // square once through.
    curveshapes::OwnedPaths in;
    in.add(curveshapes::polyPath(squareAt(DPoint(0, 0), 100), true));
    in.add(curveshapes::polyPath({{50, -50}, {150, 50}, {50, 150}, {50, -50}}, false));
    const std::unique_ptr<SimplePath> cut = curveshapes::polyPath({{75, -40}, {75, 140}}, false);
    curveshapes::ResultPaths out;
    ASSERT_EQ(sliceContoursAlongCurve(in.list, PHashablePointer<SimplePath>(cut.get()), out.list), 1);
    std::vector<Shape> closed;
    int open = 0;
    for (auto& p : out.list) {
        if (p->isClosedSimplePath())
            closed.push_back(curveshapes::anchorsOf(*p));
        else
            ++open;
    }
    EXPECT_EQ(open, 3);
    const PieceMeasure m = measurePieces({squareAt(DPoint(0, 0), 100)}, closed, DPoint(0, 0));
    EXPECT_EQ(m.pieces, 2);
    EXPECT_LT(m.mismatch, 1e-6);
}

namespace {

// A circle of four cubic spans.
std::unique_ptr<SimplePath> bezierCircle(const DPoint& c, double r) {
    const double k = 0.5522847498 * r;
    auto path = std::make_unique<SimplePath>();
    const DPoint at[] = {{c.x + r, c.y}, {c.x, c.y + r}, {c.x - r, c.y}, {c.x, c.y - r}};
    const DPoint tangent[] = {{0, k}, {-k, 0}, {0, -k}, {k, 0}};
    for (int i = 0; i < 4; ++i)
        path->addTriple(SimplePathVertexTriple(at[i] - tangent[i], at[i], at[i] + tangent[i], 0));
    path->setClosed(1);
    return path;
}

// The signed area a path's cubic spans enclose: the integrand of x dy - y dx
// along a cubic is of degree five, which three Gauss points integrate
// exactly.
double exactArea(const SimplePath& path) {
    BezierContour c;
    pathToContour(&path, &c);
    const double nodes[] = {0.5 - 0.5 * std::sqrt(0.6), 0.5, 0.5 + 0.5 * std::sqrt(0.6)};
    const double weights[] = {5.0 / 18, 8.0 / 18, 5.0 / 18};
    double twice = 0;
    for (size_t i = 0; i + 1 < c.size(); ++i) {
        const DPoint p0 = c[i].anchor, p1 = c[i].out, p2 = c[i + 1].in, p3 = c[i + 1].anchor;
        for (int g = 0; g < 3; ++g) {
            const double t = nodes[g], u = 1 - t;
            const DPoint p = p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
            const DPoint d = (p1 - p0) * (3 * u * u) + (p2 - p1) * (6 * u * t) + (p3 - p2) * (3 * t * t);
            twice += weights[g] * (p.x * d.y - p.y * d.x);
        }
    }
    return twice / 2;
}

Shape flattenedPath(const SimplePath& path) {
    BezierContour contour;
    pathToContour(&path, &contour);
    RealPolyline pts;
    flattenContour(contour, pts, 1.0);
    if (pts.size() > 1 && pts.front() == pts.back()) pts.pop_back();
    return pts;
}

}  // namespace

TEST(SliceShapes, CurvedOutlinesCutByACurveKeepTheirSpansAndGiveTheFaces) {
    GeosContext geos;
    for (const double wave : {0.0, 60.0, 140.0}) {
        SCOPED_TRACE(wave);
        curveshapes::OwnedPaths in;
        in.add(bezierCircle(DPoint(0, 0), 100));
        in.add(bezierCircle(DPoint(10, 5), 40));
        auto curve = std::make_unique<SimplePath>();
        curve->addTriple(SimplePathVertexTriple({-150, 20}, {-150, 20}, {-60, 20 + wave}, 0));
        curve->addTriple(SimplePathVertexTriple({60, -20 - wave}, {150, -20}, {150, -20}, 0));
        curveshapes::ResultPaths out;
        ASSERT_EQ(sliceContoursAlongCurve(in.list, PHashablePointer<SimplePath>(curve.get()), out.list), 1);
        std::vector<Shape> before{flattenedPath(*in.owned[0]), flattenedPath(*in.owned[1])};
        size_t anchors = 0;
        int outer = 0;
        double sum = 0;
        for (auto& p : out.list) {
            ASSERT_TRUE(p->isClosedSimplePath());
            // Pieces run with the region on their left, holes the other way.
            const double a = exactArea(*p);
            outer += a > 0 ? 1 : 0;
            sum += a;
            anchors += p->getTripleList().size();
        }
        EXPECT_EQ(outer, geosFaces(geos.h, before, flattenedPath(*curve)));
        // The pieces tile the ring: no place in two of them, none left out,
        // and their sides follow the circles through every crossing.
        EXPECT_NEAR(sum, std::fabs(exactArea(*in.owned[0])) - std::fabs(exactArea(*in.owned[1])), 0.01);
        // The pieces are spans of the circles and the curve, not polylines.
        EXPECT_LT(anchors, 40u);
    }
}
