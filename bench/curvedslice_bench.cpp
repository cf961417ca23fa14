// Cutting outlines along a drawn curve: 1, 10 and 100 round outlines side by
// side, of 64 to 4096 straight pieces in all, cut by a zig-zag of 2 to 512
// crossings, with the product of slicing points and contour edges a search
// of every pair would take (shown as a counter); and two large cuts, a
// 400-leg zig-zag over a ring and a 20,000-point outline cut by a 64-leg
// zig-zag. Beside each, a polygon builder's noding and faces of the same
// lines.
#include "editcmds/CurvedSlice.h"
#include "wendle/wendle.h"
#include <benchmark/benchmark.h>
#include <cmath>
#include <geos_c.h>
#include <memory>
#include <random>
#include <vector>

namespace {

struct CutInput {
    std::vector<std::vector<DPoint>> outlines;
    std::vector<DPoint> curve;
};

// `count` circles in a row, `pieces` vertices in all; a zig-zag over them
// whose strokes cross the row about `crossings` times.
CutInput cutInput(int count, int pieces, int crossings) {
    CutInput in;
    const int each = std::max(8, pieces / count);
    const double radius = 100;
    for (int c = 0; c < count; ++c) {
        std::vector<DPoint> pts;
        for (int i = 0; i < each; ++i) {
            const double a = 6.283185307179586 * i / each;
            pts.emplace_back(c * 2 * radius + radius + radius * std::cos(a), radius + radius * std::sin(a));
        }
        in.outlines.push_back(pts);
    }
    const double width = count * 2 * radius;
    const int strokes = std::max(1, crossings / (2 * count));
    for (int i = 0; i <= strokes; ++i)
        in.curve.emplace_back(width * i / strokes + 1.7, i % 2 == 0 ? -50.0 : 2 * radius + 50.0);
    return in;
}

std::unique_ptr<SimplePath> straightPath(const std::vector<DPoint>& pts, bool closed) {
    auto path = std::make_unique<SimplePath>();
    for (const DPoint& p : pts) path->addTriple(SimplePathVertexTriple(p, p, p, 1));
    path->setClosed(closed ? 1 : 0);
    return path;
}

void curvedSlice(benchmark::State& state) {
    const CutInput in =
        cutInput(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
    std::vector<std::unique_ptr<SimplePath>> owned;
    std::list<PHashablePointer<SimplePath>> members;
    for (const auto& pts : in.outlines) {
        owned.push_back(straightPath(pts, true));
        members.emplace_back(owned.back().get());
    }
    const std::unique_ptr<SimplePath> curve = straightPath(in.curve, false);
    size_t pieces = 0;
    for (auto _ : state) {
        std::list<PHashablePointer<SimplePath>> result;
        if (!sliceContoursAlongCurve(members, PHashablePointer<SimplePath>(curve.get()), result))
            state.SkipWithError("the cut was refused");
        pieces = result.size();
        for (auto& p : result) delete p.get();
    }
    // The slicing polyline and the contour polylines as the search sees them.
    BezierContour curveContour;
    pathToContour(curve.get(), &curveContour);
    CPolyPolyBezier set;
    pathsToContours(members, &set);
    IntPolyline slice;
    buildSlicePolyline(curveContour, slice, contourSetBounds(set, 1.0));
    double edges = 0;
    for (int i = 0; i < set.GetSize(); ++i) {
        RealPolyline flat;
        flattenContour(*set.getAt(i), flat, 1.0);
        edges += static_cast<double>(flat.size());
    }
    state.counters["pieces"] = static_cast<double>(pieces);
    state.counters["points_x_edges"] = static_cast<double>(slice.size()) * edges;
}

GEOSGeometry* geosLine(GEOSContextHandle_t h, const std::vector<DPoint>& pts, bool closed) {
    const unsigned n = static_cast<unsigned>(pts.size() + (closed ? 1 : 0));
    GEOSCoordSequence* seq = GEOSCoordSeq_create_r(h, n, 2);
    for (unsigned i = 0; i < n; ++i) GEOSCoordSeq_setXY_r(h, seq, i, pts[i % pts.size()].x, pts[i % pts.size()].y);
    return GEOSGeom_createLineString_r(h, seq);
}

int polygonizeLines(GEOSContextHandle_t h, const CutInput& in) {
    std::vector<GEOSGeometry*> lines;
    for (const auto& pts : in.outlines) lines.push_back(geosLine(h, pts, true));
    lines.push_back(geosLine(h, in.curve, false));
    GEOSGeometry* all =
        GEOSGeom_createCollection_r(h, GEOS_MULTILINESTRING, lines.data(), static_cast<unsigned>(lines.size()));
    GEOSGeometry* noded = GEOSUnaryUnion_r(h, all);
    const GEOSGeometry* input[] = {noded};
    GEOSGeometry* polygons = GEOSPolygonize_r(h, input, 1);
    const int faces = GEOSGetNumGeometries_r(h, polygons);
    GEOSGeom_destroy_r(h, polygons);
    GEOSGeom_destroy_r(h, noded);
    GEOSGeom_destroy_r(h, all);
    return faces;
}

void polygonizeSameLines(benchmark::State& state) {
    const CutInput in =
        cutInput(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
    GEOSContextHandle_t h = GEOS_init_r();
    int faces = 0;
    for (auto _ : state) faces = polygonizeLines(h, in);
    GEOS_finish_r(h);
    state.counters["faces"] = faces;
}

// A ring of outer radius 100 (256 points) round a hole of radius 50 (128
// points), under a zig-zag of `legs` strokes from left of it to right of it.
CutInput zigzagOverRing(int legs) {
    CutInput in;
    for (auto [radius, points] : {std::pair{100.0, 256}, std::pair{50.0, 128}}) {
        std::vector<DPoint> pts;
        for (int i = 0; i < points; ++i) {
            const double a = 6.283185307179586 * i / points;
            pts.emplace_back(100 + radius * std::cos(a), 100 + radius * std::sin(a));
        }
        in.outlines.push_back(pts);
    }
    for (int i = 0; i <= legs; ++i) in.curve.emplace_back(i % 2 == 0 ? -20.0 : 220.0, -5.0 + 210.0 * i / legs);
    return in;
}

// A wavy round outline of `points` points (radius 90 + 10 sin 7a, jittered
// by up to a hundredth of a unit, seeded), under a zig-zag of `legs` strokes.
CutInput largeOutline(int points, int legs) {
    CutInput in;
    std::mt19937_64 rng(20000);
    std::vector<DPoint> pts;
    for (int i = 0; i < points; ++i) {
        const double a = 6.283185307179586 * i / points;
        const double r = 90 + 10 * std::sin(7 * a) + 0.01 * static_cast<double>(rng() >> 11) / 9007199254740992.0;
        pts.emplace_back(100 + r * std::cos(a), 100 + r * std::sin(a));
    }
    in.outlines.push_back(pts);
    for (int i = 0; i <= legs; ++i) in.curve.emplace_back(i % 2 == 0 ? -20.0 : 220.0, -5.0 + 210.0 * i / legs);
    return in;
}

CutInput namedInput(int which) { return which == 0 ? zigzagOverRing(400) : largeOutline(20000, 64); }

void sliceNamed(benchmark::State& state) {
    const CutInput in = namedInput(static_cast<int>(state.range(0)));
    std::vector<std::unique_ptr<SimplePath>> owned;
    std::list<PHashablePointer<SimplePath>> members;
    for (const auto& pts : in.outlines) {
        owned.push_back(straightPath(pts, true));
        members.emplace_back(owned.back().get());
    }
    const std::unique_ptr<SimplePath> curve = straightPath(in.curve, false);
    size_t pieces = 0;
    for (auto _ : state) {
        std::list<PHashablePointer<SimplePath>> result;
        if (!sliceContoursAlongCurve(members, PHashablePointer<SimplePath>(curve.get()), result))
            state.SkipWithError("the cut was refused");
        pieces = result.size();
        for (auto& p : result) delete p.get();
    }
    state.SetLabel(state.range(0) == 0 ? "400-leg zig-zag over a ring" : "20,000-point outline");
    state.counters["pieces"] = static_cast<double>(pieces);
}

void polygonizeNamed(benchmark::State& state) {
    const CutInput in = namedInput(static_cast<int>(state.range(0)));
    GEOSContextHandle_t h = GEOS_init_r();
    int faces = 0;
    for (auto _ : state) faces = polygonizeLines(h, in);
    GEOS_finish_r(h);
    state.SetLabel(state.range(0) == 0 ? "400-leg zig-zag over a ring" : "20,000-point outline");
    state.counters["faces"] = faces;
}

// (outlines, pieces in all, crossings)
void cutSizes(benchmark::internal::Benchmark* b) {
    for (int outlines : {1, 10, 100})
        for (int pieces : {64, 512, 4096})
            for (int crossings : {2, 32, 512})
                if (pieces >= outlines * 8 || outlines == 1) b->Args({outlines, pieces, crossings});
}

}  // namespace

BENCHMARK(curvedSlice)->Apply(cutSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(polygonizeSameLines)->Apply(cutSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(sliceNamed)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(polygonizeNamed)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
