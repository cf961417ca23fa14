// Node reduction of one outline of 10^3 to 10^5 Bézier pieces (a wavy ring
// drawn with far more nodes than it needs) at both tolerances the command
// uses. The refit splits each stretch about its middle, so the time per
// piece should stay about the same as the outline grows (n log n at worst).
#include "gantrel/gantrel.h"
#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

// A closed ring of radius 50 per 100 pieces with a gentle wave on it,
// each piece a short arc with tangent handles.
PBezierCurve wavyRing(int n) {
    const double radius = 0.5 * n;
    auto at = [&](double a) {
        const double r = radius + 3 * std::sin(a * n / 50.0);
        return DPoint(r * std::cos(a), r * std::sin(a));
    };
    auto slope = [&](double a) {
        const double h = 1e-6;
        return (at(a + h) - at(a - h)) * (1 / (2 * h));
    };
    std::vector<PBezier> pieces;
    const double step = 2 * M_PI / n;
    for (int i = 0; i < n; ++i) {
        const double a0 = i * step, a1 = i == n - 1 ? 0.0 : (i + 1) * step;
        pieces.emplace_back(at(a0), at(a0) + slope(a0) * (step / 3), at(a1) - slope(a1) * (step / 3), at(a1));
    }
    return PBezierCurve(pieces, 1);
}

void BM_CurveNodesReduction(benchmark::State& state) {
    const PBezierCurve ring = wavyRing(static_cast<int>(state.range(0)));
    const double tolerance = state.range(1) ? 10.0 : 1.0;
    int pieces = 0;
    for (auto _ : state) {
        PBezierCurve curve = ring;
        curveNodesReduction(curve, tolerance, 128);
        pieces = curve.numSegments();
        benchmark::DoNotOptimize(pieces);
    }
    state.counters["pieces_after"] = pieces;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CurveNodesReduction)->ArgsProduct({{1000, 10000, 100000}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
