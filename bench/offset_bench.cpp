// The offset of outlines of 10^2 to 10^5 spans: a closed wavy ring grown
// beside itself once and in 20 repeats, and enclosed; each no worse than
// n log n.
#include "seltools/OffsetGeometry.h"
#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

// A closed ring of n straight spans whose radius waves, so that the
// outline has corners both ways.
PBezierCurve wavyRing(int n) {
    std::vector<DPoint> pts;
    pts.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double a = 2 * 3.14159265358979 * i / n;
        const double r = 1000 + 50 * std::sin(a * 40);
        pts.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    std::vector<PBezier> spans;
    for (int i = 0; i < n; ++i) {
        const DPoint &p = pts[size_t(i)], &q = pts[size_t((i + 1) % n)];
        spans.emplace_back(p, p + (q - p) * (1.0 / 3), p + (q - p) * (2.0 / 3), q);
    }
    return PBezierCurve(spans, 1);
}

void offsetRepeats(benchmark::State& state, int repeats, int type) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<PBezierCurve> source{wavyRing(n)};
    offsetgeom::OffsetSettings s;
    s.distance = -5;
    s.offsetType = type;
    for (auto _ : state) {
        std::vector<PBezierCurve> out;
        for (int j = 0; j < repeats; ++j) offsetgeom::computeOffsetCurves(source, j, s, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * n * repeats);
    state.SetComplexityN(n);
}

void BM_OffsetOnce(benchmark::State& state) { offsetRepeats(state, 1, offsetgeom::SideOfSegment); }
void BM_OffsetTwentyRepeats(benchmark::State& state) { offsetRepeats(state, 20, offsetgeom::SideOfSegment); }
void BM_OffsetEnclosed(benchmark::State& state) { offsetRepeats(state, 1, offsetgeom::EnclosedSegment); }

BENCHMARK(BM_OffsetOnce)
    ->RangeMultiplier(10)
    ->Range(100, 100000)
    ->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OffsetTwentyRepeats)
    ->RangeMultiplier(10)
    ->Range(100, 100000)
    ->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OffsetEnclosed)
    ->RangeMultiplier(10)
    ->Range(100, 100000)
    ->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
