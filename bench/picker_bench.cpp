// The segment picker: a click, a rubber band and a lasso each test every
// segment of the list once (a point only the segments whose grown box holds
// it), so the time grows linearly with the number of segments.
#include "fosmere/GenericSegment.h"
#include "outlinewin/PPicker.h"
#include "umbrel/PTPolygon.h"
#include "wendle/wendle.h"
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

// n small squares in rows of 100, each outlined by a path segment.
struct Squares {
    explicit Squares(int n) {
        for (int i = 0; i < n; ++i) {
            const double x = (i % 100) * 20.0, y = (i / 100) * 20.0;
            auto path = std::make_unique<SimplePath>();
            for (DPoint p : {DPoint(x, y), DPoint(x + 10, y), DPoint(x + 10, y + 10), DPoint(x, y + 10)})
                path->addTriple(SimplePathVertexTriple(p));
            path->setClosed(1);
            auto seg = std::make_unique<PathSeg>();
            seg->addSimplePath(path.get());
            list.add(seg.get());
            paths.push_back(std::move(path));
            segs.push_back(std::move(seg));
        }
    }
    std::vector<std::unique_ptr<SimplePath>> paths;
    std::vector<std::unique_ptr<PathSeg>> segs;
    PList<GenericSegment*> list;
};

void pickAtPoint(benchmark::State& state) {
    Squares squares(static_cast<int>(state.range(0)));
    PPicker picker(squares.list);
    for (auto _ : state) benchmark::DoNotOptimize(picker.pickSegments(DPoint(10.2, 5), 0.5).length());
    state.SetComplexityN(state.range(0));
}

void pickInBox(benchmark::State& state) {
    Squares squares(static_cast<int>(state.range(0)));
    PPicker picker(squares.list);
    for (auto _ : state) benchmark::DoNotOptimize(picker.pickSegmentsInBox(DPoint(-1, -1), DPoint(500, 500)).length());
    state.SetComplexityN(state.range(0));
}

void pickInPolygon(benchmark::State& state) {
    Squares squares(static_cast<int>(state.range(0)));
    PPicker picker(squares.list);
    PTPolygon lasso;
    for (DPoint p : {DPoint(-5, -5), DPoint(700, -5), DPoint(900, 600), DPoint(300, 900), DPoint(-5, 400)})
        lasso.addVertex(p);
    for (auto _ : state) benchmark::DoNotOptimize(picker.pickSegmentsInPolygon(lasso).length());
    state.SetComplexityN(state.range(0));
}

BENCHMARK(pickAtPoint)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN);
BENCHMARK(pickInBox)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN);
BENCHMARK(pickInPolygon)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
