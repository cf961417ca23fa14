// Offsets against an independent geometry library: every closed fixture,
// hand-made and generated, grown and shrunk with each corner shape, has the
// area of that library's buffer of the same flattened outline within 1 %;
// an open line's offset lies at the distance on its left; loops are cut out
// of a line that crosses itself; bad input gives nothing.
#include "gantrel/gantrel.h"
#include <cmath>
#include <geos_c.h>
#include <gtest/gtest.h>
#include <random>

namespace {

PBezierCurve polygon(const std::vector<DPoint>& pts, bool closed = true) {
    std::vector<PBezier> spans;
    const size_t n = pts.size();
    for (size_t i = 0; i + (closed ? 0 : 1) < n; ++i) {
        const DPoint &a = pts[i], &b = pts[(i + 1) % n];
        spans.emplace_back(a, a + (b - a) * (1.0 / 3), a + (b - a) * (2.0 / 3), b);
    }
    return PBezierCurve(spans, closed ? 1 : 0);
}

// A circle of four cubic arcs, counter-clockwise.
PBezierCurve offsetCircle(const DPoint& c, double r) {
    const double k = 0.5522847498 * r;
    std::vector<PBezier> s{{c + DPoint(r, 0), c + DPoint(r, k), c + DPoint(k, r), c + DPoint(0, r)},
                           {c + DPoint(0, r), c + DPoint(-k, r), c + DPoint(-r, k), c + DPoint(-r, 0)},
                           {c + DPoint(-r, 0), c + DPoint(-r, -k), c + DPoint(-k, -r), c + DPoint(0, -r)},
                           {c + DPoint(0, -r), c + DPoint(k, -r), c + DPoint(r, -k), c + DPoint(r, 0)}};
    return PBezierCurve(s, 1);
}

double areaOf(const PBezierCurve& c) {
    std::vector<DPoint> p = c.getPolyline(0.01);
    double a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const DPoint &u = p[i], &v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return std::fabs(a) / 2;
}

class Geos {
public:
    Geos() : ctx_(GEOS_init_r()) {}
    ~Geos() { GEOS_finish_r(ctx_); }
    Geos(const Geos&) = delete;
    Geos& operator=(const Geos&) = delete;
    // The area of the buffer of the ring (flattened as the offset does).
    double bufferArea(const std::vector<DPoint>& ring, double width, int join) {
        GEOSCoordSequence* seq = GEOSCoordSeq_create_r(ctx_, static_cast<unsigned>(ring.size() + 1), 2);
        for (size_t i = 0; i <= ring.size(); ++i) {
            const DPoint& p = ring[i % ring.size()];
            GEOSCoordSeq_setXY_r(ctx_, seq, static_cast<unsigned>(i), p.x, p.y);
        }
        GEOSGeometry* poly = GEOSGeom_createPolygon_r(ctx_, GEOSGeom_createLinearRing_r(ctx_, seq), nullptr, 0);
        // Our corner shapes 0 miter, 1 bevel, 2 round; its join styles 2, 3, 1.
        const int style = join == 0 ? 2 : join == 1 ? 3 : 1;
        GEOSGeometry* b = GEOSBufferWithStyle_r(ctx_, poly, width, 64, 2, style, 5.0);
        double area = 0;
        GEOSArea_r(ctx_, b, &area);
        GEOSGeom_destroy_r(ctx_, b);
        GEOSGeom_destroy_r(ctx_, poly);
        return area;
    }
    // The distance of a point from the open line.
    double distanceToLine(const std::vector<DPoint>& line, const DPoint& p) {
        GEOSCoordSequence* seq = GEOSCoordSeq_create_r(ctx_, static_cast<unsigned>(line.size()), 2);
        for (size_t i = 0; i < line.size(); ++i)
            GEOSCoordSeq_setXY_r(ctx_, seq, static_cast<unsigned>(i), line[i].x, line[i].y);
        GEOSGeometry* g = GEOSGeom_createLineString_r(ctx_, seq);
        GEOSGeometry* pt = GEOSGeom_createPointFromXY_r(ctx_, p.x, p.y);
        double d = 0;
        GEOSDistance_r(ctx_, g, pt, &d);
        GEOSGeom_destroy_r(ctx_, pt);
        GEOSGeom_destroy_r(ctx_, g);
        return d;
    }

private:
    GEOSContextHandle_t ctx_;
};

std::vector<DPoint> ringOf(const PBezierCurve& c, double tol) {
    std::vector<DPoint> p = c.getPolyline(tol);
    if (p.size() > 1 && p.front().distance(p.back()) < 1e-9) p.pop_back();
    return p;
}

// A star of n points between radii r and R, its radii jittered by the seed.
PBezierCurve generatedStar(unsigned seed, int n, double r, double R) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> jitter(0.8, 1.2);
    std::vector<DPoint> pts;
    for (int i = 0; i < 2 * n; ++i) {
        const double a = 3.14159265358979 * i / n;
        const double rad = (i % 2 ? r : R) * jitter(gen);
        pts.emplace_back(rad * std::cos(a), rad * std::sin(a));
    }
    return polygon(pts);
}

TEST(GantrelOffset, ClosedOutlinesMatchTheBufferAreaWithEachCorner) {
    Geos geos;
    std::vector<std::pair<const char*, PBezierCurve>> shapes{
        {"square", polygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}})},
        {"clockwise L", polygon({{0, 0}, {0, 120}, {40, 120}, {40, 40}, {120, 40}, {120, 0}})},
        {"triangle", polygon({{0, 0}, {200, 10}, {50, 150}})},
        {"circle", offsetCircle(DPoint(10, 20), 60)},
    };
    for (unsigned seed = 1; seed <= 6; ++seed) shapes.emplace_back("star", generatedStar(seed, 5 + seed, 30, 90));
    for (const auto& [name, shape] : shapes) {
        const std::vector<DPoint> ring = ringOf(shape, 0.5 / 5);
        double signedA = 0;
        for (size_t i = 0; i < ring.size(); ++i) {
            const DPoint &u = ring[i], &v = ring[(i + 1) % ring.size()];
            signedA += u.x * v.y - v.x * u.y;
        }
        // Stars shrink only a little: a deeper shrink parts them, and the
        // offset keeps the largest part.
        const bool star = std::string(name) == "star";
        for (double d : {6.0, -6.0, star ? 3.0 : 15.0, -12.0})
            for (int corner : {0, 1, 2}) {
                SCOPED_TRACE(std::string(name) + " d " + std::to_string(d) + " corner " + std::to_string(corner));
                PBezierCurve out;
                ASSERT_EQ(offset(shape, d, corner, 0, 0, 0.5, out), 0);
                EXPECT_TRUE(out.strictIsClosed());
                // A positive distance is left of travel: inside a
                // counter-clockwise outline.
                const double width = signedA > 0 ? -d : d;
                const double expected = geos.bufferArea(ring, width, corner);
                EXPECT_NEAR(areaOf(out), expected, expected * 0.01);
                // The offset runs the way its source ran.
                EXPECT_EQ(out.isClockwise(), shape.isClockwise());
            }
    }
}

TEST(GantrelOffset, AnOpenLineIsShiftedToItsLeftByTheDistance) {
    Geos geos;
    const std::vector<DPoint> pts{{0, 0}, {100, 0}, {150, 60}, {220, 40}};
    const PBezierCurve line = polygon(pts, false);
    for (double d : {5.0, -5.0, 12.0}) {
        for (int corner : {0, 1, 2}) {
            SCOPED_TRACE(d);
            PBezierCurve out;
            ASSERT_EQ(offset(line, d, corner, 1, 0, 0.5, out), 0);
            EXPECT_FALSE(out.strictIsClosed());
            const std::vector<DPoint> got = out.getPolyline(0.01);
            ASSERT_GE(got.size(), 2u);
            // Every node lies at least the distance away, and the ends and
            // the straight stretches exactly there.
            for (const DPoint& p : got) EXPECT_GE(geos.distanceToLine(pts, p), std::fabs(d) - 1e-6);
            EXPECT_NEAR(geos.distanceToLine(pts, got.front()), std::fabs(d), 1e-6);
            EXPECT_NEAR(geos.distanceToLine(pts, got.back()), std::fabs(d), 1e-6);
            // On the left for a positive distance: the first point above
            // the first edge.
            EXPECT_EQ(got.front().y > 0, d > 0);
        }
    }
}

TEST(GantrelOffset, AreaOffsetKeepsHolesAndBadInputGivesNothing) {
    Geos geos;
    std::list<PBezierCurve> ring{polygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}}),
                                 polygon({{30, 30}, {70, 30}, {70, 70}, {30, 70}})};
    std::list<PBezierCurve> out;
    EXPECT_EQ(areaOffset(ring, out, 5, 0, 0), 2);
    double total = 0;
    int holes = 0;
    for (const PBezierCurve& c : out) {
        total += c.isClockwise() ? -areaOf(c) : areaOf(c);
        holes += c.isClockwise();
    }
    EXPECT_EQ(holes, 1);
    EXPECT_NEAR(total, 110.0 * 110.0 - 30.0 * 30.0, 1e-3);
    // A shrink that swallows the area, and points or distances that are not
    // finite, give nothing.
    out.clear();
    EXPECT_EQ(areaOffset(ring, out, -60, 0, 0), 0);
    PBezierCurve result;
    EXPECT_EQ(offset(polygon({{0, 0}, {10, 0}, {10, 10}}), 20, 0, 0, 0, 0.5, result), 1);
    EXPECT_EQ(result.numSegments(), 0);
    EXPECT_EQ(offset(polygon({{0, 0}, {NAN, 0}, {10, 10}}), 2, 0, 0, 0, 0.5, result), 1);
    EXPECT_EQ(offset(polygon({{0, 0}, {10, 0}, {10, 10}}), INFINITY, 0, 0, 0, 0.5, result), 1);
    EXPECT_EQ(offset(PBezierCurve(), 2, 0, 0, 0, 0.5, result), 1);
    std::list<PBezierCurve> bad{polygon({{0, 0}, {1e308 * 10, 0}, {10, 10}})};
    EXPECT_EQ(areaOffset(bad, out, 2, 0, 0), 0);
}

TEST(GantrelFilterCurve, LoopsAreCutAtTheCrossing) {
    // Out, a loop back across itself, then on.
    PBezierCurve c = polygon({{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, -5}, {20, -5}}, false);
    filterCurve(c);
    std::vector<DPoint> kept;
    for (const PBezier& b : c.getSegments()) {
        if (kept.empty()) kept.push_back(b[0]);
        kept.push_back(b[3]);
    }
    ASSERT_EQ(kept.size(), 4u);
    EXPECT_EQ(kept[1], DPoint(5, 0));
    EXPECT_EQ(kept[2], DPoint(5, -5));
    // A line that never crosses itself keeps every node.
    PBezierCurve plain = polygon({{0, 0}, {10, 0}, {10, 10}, {20, 10}}, false);
    filterCurve(plain);
    EXPECT_EQ(plain.numSegments(), 3);
}

}  // namespace
