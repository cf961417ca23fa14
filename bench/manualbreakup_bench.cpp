// Breaking a manual segment up: needle paths of 10^3 to 10^5 points (rows
// of short stitches back and forth, as a fill sews) cut by lines of 2 to
// 10^3 points meandering across them. The work should follow the points
// plus the crossings (shown as counters), never their product (also
// shown); at each size the crossed edges are first checked against a
// geometry library's answer over a spatial index, and a size that differs
// is reported as an error.
#include "editcmds/LightManualBreakupCmd.h"
#include <benchmark/benchmark.h>
#include <cmath>
#include <geos_c.h>
#include <random>
#include <vector>

namespace {

using Points = std::vector<DPoint>;

// Rows 4 units apart across a square, stitches of about 30 units.
Points needlePath(int n) {
    const int perRow = 40;
    Points p;
    p.reserve(size_t(n));
    for (int k = 0; k < n; ++k) {
        const int row = k / perRow, col = k % perRow;
        const double x = 30.0 * (row % 2 ? perRow - 1 - col : col);
        p.emplace_back(x + 0.37 * (k % 7), 4.0 * row + 0.21 * (k % 5));
    }
    return p;
}

// A meander of m points from the left of the rows to their right, up and
// down across all of them.
Points cutLine(int m, const Points& needles) {
    double top = 0;
    for (const DPoint& p : needles) top = std::max(top, p.y);
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> jitter(-3, 3);
    Points c;
    for (int k = 0; k < m; ++k) {
        const double x = -20 + 1240.0 * k / std::max(1, m - 1) + jitter(rng);
        c.emplace_back(x, k % 2 ? top + 10 + jitter(rng) : -10 + jitter(rng));
    }
    return c;
}

struct OracleHit {
    GEOSContextHandle_t h;
    const GEOSGeometry* cut;
    std::vector<char>* crossed;
};

// The pieces' first vertices as a geometry library finds them: every needle
// edge in a spatial index, each drawn cut segment queried against it.
std::vector<int> oracleStarts(const Points& needles, const Points& cut) {
    GEOSContextHandle_t h = GEOS_init_r();
    auto line = [h](const DPoint& a, const DPoint& b) {
        GEOSCoordSequence* seq = GEOSCoordSeq_create_r(h, 2, 2);
        GEOSCoordSeq_setXY_r(h, seq, 0, a.x, a.y);
        GEOSCoordSeq_setXY_r(h, seq, 1, b.x, b.y);
        return GEOSGeom_createLineString_r(h, seq);
    };
    std::vector<GEOSGeometry*> edges;
    GEOSSTRtree* tree = GEOSSTRtree_create_r(h, 10);
    std::vector<size_t> ids(needles.size());
    for (size_t e = 0; e + 1 < needles.size(); ++e) {
        edges.push_back(line(needles[e], needles[e + 1]));
        ids[e] = e;
        GEOSSTRtree_insert_r(h, tree, edges.back(), &ids[e]);
    }
    std::vector<char> crossed(edges.size(), 0);
    for (size_t k = 0; k + 1 < cut.size(); ++k) {
        GEOSGeometry* c = line(cut[k], cut[k + 1]);
        struct Ctx {
            GEOSContextHandle_t h;
            GEOSGeometry* cut;
            std::vector<GEOSGeometry*>* edges;
            std::vector<char>* crossed;
        } ctx{h, c, &edges, &crossed};
        GEOSSTRtree_query_r(
            h, tree, c,
            [](void* item, void* data) {
                auto* x = static_cast<Ctx*>(data);
                const size_t e = *static_cast<size_t*>(item);
                if (!(*x->crossed)[e] && GEOSIntersects_r(x->h, (*x->edges)[e], x->cut) == 1) (*x->crossed)[e] = 1;
            },
            &ctx);
        GEOSGeom_destroy_r(h, c);
    }
    GEOSSTRtree_destroy_r(h, tree);
    for (GEOSGeometry* e : edges) GEOSGeom_destroy_r(h, e);
    GEOS_finish_r(h);
    std::vector<int> starts{0};
    for (size_t e = 0; e < crossed.size(); ++e)
        if (crossed[e]) starts.push_back(static_cast<int>(e + 1));
    return starts;
}

void BM_ManualBreakup(benchmark::State& state) {
    const Points needles = needlePath(static_cast<int>(state.range(0)));
    const Points cut = cutLine(static_cast<int>(state.range(1)), needles);
    const std::vector<int> expected = oracleStarts(needles, cut);
    if (LightManualBreakupCmd::pieceStarts(needles, cut) != expected) {
        state.SkipWithError("crossed edges differ from the geometry library's");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(LightManualBreakupCmd::pieceStarts(needles, cut));
    state.counters["points"] = double(needles.size() + cut.size());
    state.counters["crossings"] = double(expected.size() - 1);
    state.counters["product"] = double(needles.size()) * double(cut.size());
}

}  // namespace

BENCHMARK(BM_ManualBreakup)->ArgsProduct({{1000, 10000, 100000}, {2, 32, 1000}})->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
