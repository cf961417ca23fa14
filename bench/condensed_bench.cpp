// The condensed export's geometry and writer: flattening a path grows with
// its cubics, and the records of a path with its rails' nodes, both linearly.
#include "files/CondensedFile.h"
#include "files/CondensedGeometry.h"
#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

// A wavy path of n cubics, each 10 units long.
std::vector<DPoint> wavyPath(int cubics) {
    std::vector<DPoint> p;
    p.reserve(static_cast<size_t>(3 * cubics + 1));
    p.emplace_back(0, 0);
    for (int k = 0; k < cubics; ++k) {
        const double x = 10.0 * k, bump = (k % 2 ? 4.0 : -4.0);
        p.emplace_back(x + 3, bump);
        p.emplace_back(x + 7, -bump);
        p.emplace_back(x + 10, 0);
    }
    return p;
}

void flattenCubics(benchmark::State& state) {
    const int cubics = static_cast<int>(state.range(0));
    const std::vector<DPoint> path = wavyPath(cubics);
    for (auto _ : state) {
        CndPoints out;
        flattenBezierPath(path.data(), static_cast<int>(path.size()), out, 0.3, false);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetComplexityN(cubics);
}
BENCHMARK(flattenCubics)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Path segments of two rails each, thinned, laddered and written as records.
void writeRailSegments(benchmark::State& state) {
    const int segments = static_cast<int>(state.range(0));
    const int nodes = static_cast<int>(state.range(1));
    CndPoints rail1, rail2;
    for (int i = 0; i < nodes; ++i) {
        rail1.emplace_back(i * 0.5, std::sin(i * 0.01));
        rail2.emplace_back(i * 0.5, 5 + std::sin(i * 0.01));
    }
    // An angle line every 20 nodes, as a person sets them along a fill.
    std::vector<DPoint> angles;
    for (int i = 0; i < nodes; i += 20) angles.insert(angles.end(), {rail2[i], rail1[i]});
    angles.insert(angles.end(), {rail2.back(), rail1.back()});
    for (auto _ : state) {
        cndFile file;
        file.setRelative(true);
        for (int s = 0; s < segments; ++s) {
            CndPoints lines;
            buildFillLines(angles.data(), static_cast<int>(angles.size()), rail1, rail2, lines, 3, false);
            alignPairOrientation(lines);
            thinPairs(lines, 0.25);
            thinPairsBySpacing(lines);
            std::vector<FillRung> rungs;
            buildFillRungs(lines, rungs);
            file.addRecord(CndRecord::RailFillStart);
            for (const FillRung& r : rungs) {
                file.addPoint(r.bend ? 3 : 2, r.first);
                file.addPoint(r.bend ? 3 : 2, r.second);
            }
        }
        benchmark::DoNotOptimize(file.data());
    }
    state.SetComplexityN(static_cast<int64_t>(segments) * nodes);
}
BENCHMARK(writeRailSegments)
    ->Args({100, 100})
    ->Args({1000, 100})
    ->Args({10000, 100})
    ->Args({100, 1000})
    ->Args({100, 5000})
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
