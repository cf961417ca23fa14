// A drag step of the sequin tools: laying the sequins of a path of 10^2 to
// 10^4 vertices again at a spacing that gives 10^3 to 10^5 sequins, and the
// hand-placed sequins of such a path; then the XOR update that follows a
// step at the path's end, which draws only what changed.
#include "texttools/SequinEntryTool.h"
#include "umbrel/SequinPoints.h"
#include <benchmark/benchmark.h>
#include <cmath>
#include <list>
#include <vector>

namespace {

// A wavy path of `vertices` vertices, 100 units apart along x.
PBezierCurve sequinBenchCurve(int vertices) {
    std::vector<PBezier> spans;
    for (int i = 1; i < vertices; ++i) {
        const DPoint a((i - 1) * 100.0, (i - 1) % 2 * 30.0), b(i * 100.0, i % 2 * 30.0);
        spans.emplace_back(a, DPoint(a.x + 30, a.y), DPoint(b.x - 30, b.y), b);
    }
    return PBezierCurve(spans);
}

SequinGeneration sequinBenchSpacing(const PBezierCurve& curve, int sequins) {
    SequinGeneration g;
    g.spacing1 = curve.length() / sequins;
    g.fixedSpacing = 1;
    return g;
}

void layAlongPath(benchmark::State& state) {
    const PBezierCurve curve = sequinBenchCurve(static_cast<int>(state.range(0)));
    const int sequins = static_cast<int>(state.range(1));
    const SequinGeneration g = sequinBenchSpacing(curve, sequins);
    SequinPointData first(curve.firstPos(), 0, 0), last(curve.lastPos(), 0, 0);
    std::vector<SequinPointData> out;
    for (auto _ : state) {
        recalculateSequinPoints({curve}, out, first, last, 0, g, nullptr);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetComplexityN(state.range(0) + state.range(1));
    state.counters["sequins"] = static_cast<double>(out.size());
}
BENCHMARK(layAlongPath)->ArgsProduct({{100, 1000, 10000}, {1000, 10000, 100000}})->Complexity(benchmark::oN);

// Hand-placed sequins, one per vertex of the path.
void placeByHand(benchmark::State& state) {
    const int vertices = static_cast<int>(state.range(0));
    const PBezierCurve curve = sequinBenchCurve(vertices);
    std::vector<SemiAutoSequinPoint> hand;
    for (int i = 0; i + 1 < vertices; ++i) hand.emplace_back(DPoint(i * 100.0 + 50, 15), 0);
    SequinPointData first(curve.firstPos(), 0, 0), last(curve.lastPos(), 0, 0);
    std::vector<SequinPointData> out;
    for (auto _ : state) {
        recalculateManualSequinPoints({curve}, hand, out, first, last, SequinGeneration(), 0, 40);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetComplexityN(vertices);
}
BENCHMARK(placeByHand)->RangeMultiplier(10)->Range(100, 10000)->Complexity();

// The update after a step at the path's end: the changed sequins drawn are
// bounded however many there are.
void changeAtTheEnd(benchmark::State& state) {
    const PBezierCurve curve = sequinBenchCurve(100);
    const int sequins = static_cast<int>(state.range(0));
    const SequinGeneration g = sequinBenchSpacing(curve, sequins);
    SequinPointData first(curve.firstPos(), 0, 0), last(curve.lastPos(), 0, 0);
    std::vector<SequinPointData> shown, now, changed;
    recalculateSequinPoints({curve}, shown, first, last, 0, g, nullptr);
    now = shown;
    now.back().point.x += 1;
    for (auto _ : state) {
        changed.clear();
        SequinEntryTool::collectChangedSequins(shown, now, changed);
        benchmark::DoNotOptimize(changed.data());
    }
    state.SetComplexityN(sequins);
    state.counters["drawn"] = static_cast<double>(changed.size());
}
BENCHMARK(changeAtTheEnd)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
