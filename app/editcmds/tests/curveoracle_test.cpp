// The curve-cutting geometry held to real geometry libraries: the faces a
// polygon builder finds in the outlines plus the cut, the two sides a
// polygon clipper leaves of a straight cut, its point-in-polygon test, and a
// Bezier library's evaluation and nearest points.
#include "app/editcmds/tests/CurveShapes.h"
#include "editcmds/CurvedSlice.h"
#include <2geom/bezier-curve.h>
#include <geos_c.h>
#include <gtest/gtest.h>
#include <polyclipping/clipper.hpp>

namespace {

struct OracleCut {
    const char* name;
    std::vector<std::vector<DPoint>> contours;
    std::vector<DPoint> cut;
};

const std::vector<DPoint> kOracleSquare{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
const std::vector<DPoint> kOracleU{{0, 0}, {30, 0}, {30, 60}, {70, 60}, {70, 0}, {100, 0}, {100, 100}, {0, 100}};

const std::vector<OracleCut>& oracleCuts() {
    static const std::vector<OracleCut> cases{
        {"square across", {kOracleSquare}, {{-20, 50}, {120, 50}}},
        {"square diagonal", {kOracleSquare}, {{-10, -20}, {120, 110}}},
        {"U across both prongs", {kOracleU}, {{-20, 30}, {120, 30}}},
        {"U through one prong", {kOracleU}, {{-20, 30}, {50, 30}}},
        {"ring into the hole", {kOracleSquare, {{30, 30}, {70, 30}, {70, 70}, {30, 70}}}, {{-20, 50}, {50, 50}}},
        {"notch chord",
         {{{0, 0}, {100, 0}, {100, 100}, {60, 100}, {50, 50}, {40, 100}, {0, 100}}},
         {{20, 95}, {80, 95}}},
        {"bent cut", {kOracleSquare}, {{-20, 10}, {50, 80}, {120, 10}}},
        {"single crossing ending inside", {kOracleSquare}, {{-20, 50}, {50, 50}}},
        {"single touch at a corner", {kOracleSquare}, {{-20, 20}, {20, -20}}},
    };
    return cases;
}

// Even-odd membership among the closed outlines (anchor polygons).
bool oracleInsideOutlines(const std::vector<std::vector<DPoint>>& contours, const DPoint& q) {
    bool inside = false;
    for (const auto& pts : contours)
        for (size_t i = 0; i < pts.size(); ++i) {
            const DPoint& a = pts[i];
            const DPoint& b = pts[(i + 1) % pts.size()];
            if ((a.y > q.y) != (b.y > q.y) && q.x < a.x + (q.y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
        }
    return inside;
}

double oracleShoelace(const std::vector<DPoint>& pts) {
    double s = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const DPoint& a = pts[i];
        const DPoint& b = pts[(i + 1) % pts.size()];
        s += a.x * b.y - b.x * a.y;
    }
    return s / 2;
}

struct OracleSliced {
    curveshapes::OwnedPaths in;
    curveshapes::ResultPaths out;
    int answer = -1;
};

void sliceOracleCase(const OracleCut& c, OracleSliced& s) {
    for (const auto& pts : c.contours) s.in.add(curveshapes::polyPath(pts, true));
    const std::unique_ptr<SimplePath> curve = curveshapes::polyPath(c.cut, false);
    s.answer = sliceContoursAlongCurve(s.in.list, PHashablePointer<SimplePath>(curve.get()), s.out.list);
}

GEOSGeometry* oracleLineOf(GEOSContextHandle_t h, const std::vector<DPoint>& pts, bool closed) {
    const unsigned n = static_cast<unsigned>(pts.size() + (closed ? 1 : 0));
    GEOSCoordSequence* seq = GEOSCoordSeq_create_r(h, n, 2);
    for (unsigned i = 0; i < n; ++i) GEOSCoordSeq_setXY_r(h, seq, i, pts[i % pts.size()].x, pts[i % pts.size()].y);
    return GEOSGeom_createLineString_r(h, seq);
}

// The areas of the faces the polygon builder finds in the outlines and the
// cut, kept where they lie inside the outlines.
std::vector<double> polygonizedFaces(const OracleCut& c) {
    GEOSContextHandle_t h = GEOS_init_r();
    std::vector<GEOSGeometry*> lines;
    for (const auto& pts : c.contours) lines.push_back(oracleLineOf(h, pts, true));
    lines.push_back(oracleLineOf(h, c.cut, false));
    GEOSGeometry* all =
        GEOSGeom_createCollection_r(h, GEOS_MULTILINESTRING, lines.data(), static_cast<unsigned>(lines.size()));
    GEOSGeometry* noded = GEOSUnaryUnion_r(h, all);
    const GEOSGeometry* input[] = {noded};
    GEOSGeometry* faces = GEOSPolygonize_r(h, input, 1);
    std::vector<double> areas;
    for (int i = 0; i < GEOSGetNumGeometries_r(h, faces); ++i) {
        const GEOSGeometry* face = GEOSGetGeometryN_r(h, faces, i);
        GEOSGeometry* point = GEOSPointOnSurface_r(h, face);
        double x = 0, y = 0;
        GEOSGeomGetX_r(h, point, &x);
        GEOSGeomGetY_r(h, point, &y);
        GEOSGeom_destroy_r(h, point);
        if (!oracleInsideOutlines(c.contours, DPoint(x, y))) continue;
        double area = 0;
        GEOSArea_r(h, face, &area);
        areas.push_back(area);
    }
    GEOSGeom_destroy_r(h, faces);
    GEOSGeom_destroy_r(h, noded);
    GEOSGeom_destroy_r(h, all);
    GEOS_finish_r(h);
    std::sort(areas.begin(), areas.end());
    return areas;
}

ClipperLib::Path clipperPath(const std::vector<DPoint>& pts, double scale) {
    ClipperLib::Path path;
    for (const DPoint& p : pts)
        path.emplace_back(static_cast<ClipperLib::cInt>(std::llround(p.x * scale)),
                          static_cast<ClipperLib::cInt>(std::llround(p.y * scale)));
    return path;
}

// How far the cut may move an anchor off the exact face: a closed contour
// opened at a cut starts at the cut point moved by (1e-4, 1e-4), and anchors
// within 1e-4 on both axes merge. Each cut in the table crosses its outlines
// at whole units, where the cut's rounding of crossings to whole units
// changes nothing, so these are the only moves.
constexpr double kOracleAnchorShift = 1.4142135623730951e-4;

// The most a polygon's area changes when each of its n anchors moves by at
// most e: with d_i the moves, the change is
// (1/2) sum d_i x (v_{i+1} - v_{i-1}) + (1/2) sum d_i x d_{i+1}, at most
// e * perimeter + n e^2 / 2; the perimeter is the moved polygon's plus 2ne.
double oracleAreaTolerance(const std::vector<DPoint>& anchors, double e) {
    double perimeter = 0;
    for (size_t i = 0; i < anchors.size(); ++i) perimeter += anchors[i].distance(anchors[(i + 1) % anchors.size()]);
    const double n = static_cast<double>(anchors.size());
    return e * (perimeter + 2 * n * e) + n * e * e / 2;
}

}  // namespace

TEST(CurveOracles, PiecesAreTheFacesOfTheOutlinesAndTheCut) {
    for (const OracleCut& c : oracleCuts()) {
        SCOPED_TRACE(c.name);
        OracleSliced s;
        sliceOracleCase(c, s);
        ASSERT_EQ(s.answer, 1);
        std::vector<std::pair<double, double>> ours;  // area, tolerance
        for (auto& p : s.out.list) {
            ASSERT_TRUE(p->isClosedSimplePath());
            const std::vector<DPoint> anchors = curveshapes::anchorsOf(*p);
            // The bound's premise: every anchor is a whole-unit point moved
            // by at most the shift.
            for (const DPoint& a : anchors)
                ASSERT_LE(a.distance(DPoint(std::round(a.x), std::round(a.y))), kOracleAnchorShift + 1e-9)
                    << a.x << "," << a.y;
            ours.emplace_back(std::fabs(oracleShoelace(anchors)), oracleAreaTolerance(anchors, kOracleAnchorShift));
        }
        std::sort(ours.begin(), ours.end());
        const std::vector<double> theirs = polygonizedFaces(c);
        ASSERT_EQ(ours.size(), theirs.size());
        for (size_t i = 0; i < ours.size(); ++i) EXPECT_NEAR(ours[i].first, theirs[i], ours[i].second);
    }
}

TEST(CurveOracles, DenseOutlinesGiveTheFacesWithoutSlivers) {
    // A round outline of many short edges, whose rounded polyline is a
    // staircase the rounded cut runs along for a few units where it
    // crosses at a shallow angle.
    for (int n : {256, 1024, 4096}) {
        for (double y : {100.3, 37.6}) {
            SCOPED_TRACE(testing::Message() << n << " edges, cut at " << y);
            const DPoint from(-20, y), to(250, y + 0.7), centre(100, 100);
            OracleCut c{"dense circle", {{}}, {from, to}};
            for (int i = 0; i < n; ++i) {
                const double a = 6.283185307179586 * i / n;
                c.contours[0].emplace_back(centre.x + 100 * std::cos(a), centre.y + 100 * std::sin(a));
            }
            OracleSliced s;
            sliceOracleCase(c, s);
            ASSERT_EQ(s.answer, 1);
            std::vector<double> ours;
            for (auto& p : s.out.list) ours.push_back(std::fabs(oracleShoelace(curveshapes::anchorsOf(*p))));
            std::sort(ours.begin(), ours.end());
            const std::vector<double> theirs = polygonizedFaces(c);
            ASSERT_EQ(ours.size(), theirs.size());
            // Crossings are found on points rounded to whole units, which
            // moves the cut's ends, and so the cut edge, by at most a unit:
            // the chord's length in area.
            const DPoint d = (to - from) * (1.0 / from.distance(to));
            const DPoint off = (centre - from) - d * ((centre - from).x * d.x + (centre - from).y * d.y);
            const double chord = 2 * std::sqrt(100.0 * 100.0 - (off.x * off.x + off.y * off.y));
            for (size_t i = 0; i < ours.size(); ++i) EXPECT_NEAR(ours[i], theirs[i], chord * 1.0);
        }
    }
}

TEST(CurveOracles, StraightCutsLeaveTheOutlineClippedByEachSide) {
    const double scale = 1000;
    for (const OracleCut& c : oracleCuts()) {
        if (c.cut.size() != 2 || c.contours.size() != 1) continue;
        SCOPED_TRACE(c.name);
        const DPoint a = c.cut[0], b = c.cut[1];
        // Only cuts that run from outside to outside split along the whole line.
        if (oracleInsideOutlines(c.contours, a) || oracleInsideOutlines(c.contours, b) || b.x < 100) continue;
        OracleSliced s;
        sliceOracleCase(c, s);
        ASSERT_EQ(s.answer, 1);
        const DPoint d = (b - a) * (1.0 / a.distance(b));
        const DPoint n(-d.y, d.x);
        double oursBySide[2] = {0, 0}, toleranceBySide[2] = {0, 0};
        int piecesBySide[2] = {0, 0};
        for (auto& p : s.out.list) {
            const std::vector<DPoint> pts = curveshapes::anchorsOf(*p);
            double side = 0;
            for (const DPoint& q : pts) side += (q - a).x * n.x + (q - a).y * n.y;
            const int k = side > 0 ? 0 : 1;
            oursBySide[k] += std::fabs(oracleShoelace(pts));
            toleranceBySide[k] += oracleAreaTolerance(pts, kOracleAnchorShift + 1e-9);
            ++piecesBySide[k];
        }
        for (int k = 0; k < 2; ++k) {
            const DPoint far = n * (k == 0 ? 1000.0 : -1000.0);
            const DPoint e1 = a - d * 1000.0, e2 = a + d * 1000.0;
            ClipperLib::Clipper clipper;
            clipper.AddPath(clipperPath(c.contours[0], scale), ClipperLib::ptSubject, true);
            clipper.AddPath(clipperPath({e1, e2, e2 + far, e1 + far}, scale), ClipperLib::ptClip, true);
            ClipperLib::Paths sideParts;
            clipper.Execute(ClipperLib::ctIntersection, sideParts, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
            // The clipper rounds points to 1 / scale: the cut line through
            // the rounded far corners stays within sqrt(1/2) / scale of the
            // exact one, which moves a crossing with an edge met at 45
            // degrees or more (every straight cut of the table) by at most
            // 1 / scale, and rounding the crossing adds sqrt(1/2) / scale.
            double area = 0, tolerance = toleranceBySide[k];
            for (const auto& part : sideParts) {
                area += std::fabs(ClipperLib::Area(part)) / (scale * scale);
                std::vector<DPoint> pts;
                for (const ClipperLib::IntPoint& q : part) pts.emplace_back(q.X / scale, q.Y / scale);
                tolerance += oracleAreaTolerance(pts, 2 / scale);
            }
            EXPECT_NEAR(oursBySide[k], area, tolerance) << k;
            EXPECT_EQ(piecesBySide[k], static_cast<int>(sideParts.size())) << k;
        }
    }
}

TEST(CurveOracles, ContainmentAgreesWithThePolygonClipperOffTheBoundary) {
    const std::vector<std::vector<DPoint>> shapes{
        {{2, 2}, {20, 2}, {20, 40}, {44, 40}, {44, 2}, {62, 2}, {62, 62}, {2, 62}},
        {{0, 0}, {63, 0}, {63, 63}, {43, 63}, {31, 51}, {19, 63}, {0, 63}},
        {{32, 1}, {62, 31}, {32, 61}, {2, 31}},
        {{10, 10}, {30, 10}, {30, 50}, {50, 50}, {50, 30}, {10, 30}},
    };
    for (size_t s = 0; s < shapes.size(); ++s) {
        BezierContour contour;
        for (const DPoint& p : shapes[s]) contour.push_back(BPOINT(p));
        contour.push_back(contour.front());
        const ClipperLib::Path path = clipperPath(shapes[s], 1);
        int compared = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const int theirs = ClipperLib::PointInPolygon(ClipperLib::IntPoint(x, y), path);
                if (theirs < 0) continue;
                ++compared;
                EXPECT_EQ(pointInContour(contour, POINT{x, y}), theirs) << "shape " << s << " at " << x << "," << y;
            }
        EXPECT_GT(compared, 3000);
    }
}

TEST(CurveOracles, SpansEvaluateAndFlattenAsTheBezierLibrary) {
    const std::vector<BezierSpan> spans{
        {DPoint(0, 0), DPoint(0, 100), DPoint(100, 100), DPoint(100, 0)},
        {DPoint(-50, 20), DPoint(200, -80), DPoint(-100, 90), DPoint(60, 10)},
        {DPoint(0, 0), DPoint(10, 0), DPoint(20, 0), DPoint(30, 0)},
        {DPoint(1e4, -3e3), DPoint(4e3, 9e3), DPoint(-2e3, 1e3), DPoint(7e3, 2e3)},
    };
    for (size_t s = 0; s < spans.size(); ++s) {
        const BezierSpan& span = spans[s];
        const Geom::CubicBezier oracle(Geom::Point(span.p0.x, span.p0.y), Geom::Point(span.p1.x, span.p1.y),
                                       Geom::Point(span.p2.x, span.p2.y), Geom::Point(span.p3.x, span.p3.y));
        const double scale = std::max(1.0, span.p0.distance(span.p3));
        for (int k = 0; k <= 20; ++k) {
            const double t = k / 20.0;
            const DPoint p = evaluateSpan(span, t);
            const Geom::Point g = oracle.pointAt(t);
            EXPECT_NEAR(p.x, g[Geom::X], 1e-12 * scale) << s << " t " << t;
            EXPECT_NEAR(p.y, g[Geom::Y], 1e-12 * scale) << s << " t " << t;
        }
        // Points off the curve with one clear nearest point.
        for (double t : {0.15, 0.4, 0.62, 0.9}) {
            const Geom::Point on = oracle.pointAt(t);
            const Geom::Point normal = Geom::rot90(oracle.unitTangentAt(t)) * (scale * 0.01);
            const Geom::Point q = on + normal;
            const double ours = nearestSpanParameter(span, DPoint(q[Geom::X], q[Geom::Y]));
            EXPECT_NEAR(ours, oracle.nearestTime(q), 1e-6) << s << " t " << t;
        }
        RealPolyline points;
        BezierSpan tolerant = span;
        flattenSpan(tolerant, points);
        const double chord = span.p0.distance(span.p3);
        const double tolerance = chord > 10000 ? 10.0 : chord > 5000 ? 5.0 : chord > 2000 ? 3.0 : 1.0;
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const DPoint mid = (points[i] + points[i + 1]) * 0.5;
            for (const DPoint& p : {points[i], mid}) {
                const Geom::Point q(p.x, p.y);
                EXPECT_LE(Geom::distance(q, oracle.pointAt(oracle.nearestTime(q))), tolerance) << s;
            }
        }
    }
}
