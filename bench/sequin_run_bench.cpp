// The search for the sequin run around a stitch, as Alt+1 and Alt+2 place
// the run's markers: each walks from the stitch to the run's bound, here the
// ends of one stitch segment without jumps, so the time grows linearly with
// the segment's stitches.
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include "mainwin/SequinCommands.h"
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

void findSequinRun(benchmark::State& state) {
    const int stitches = static_cast<int>(state.range(0));
    UnifiedDesign design;
    std::vector<PStitch> run;
    run.reserve(static_cast<size_t>(stitches));
    for (int i = 0; i < stitches; ++i)
        run.emplace_back(static_cast<int16_t>(i % 30000), static_cast<int16_t>(i / 30000));
    design.addSegment(std::make_unique<PStitchSeg>(run));
    design.updateStitchDesign();
    const PStcNode* middle = design.getStcDesign().getStitchNode(stitches / 2);
    for (auto _ : state) {
        int start = -1, end = -1;
        benchmark::DoNotOptimize(findSequinRunStart(design, middle, start));
        benchmark::DoNotOptimize(findSequinRunEnd(design, middle, end));
        benchmark::DoNotOptimize(start + end);
    }
    state.SetComplexityN(stitches);
}
BENCHMARK(findSequinRun)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
