// Changing the sewing order of a large design: "Resequence Consecutively"
// over a selection of every third segment, and regrouping by needle, each
// made, executed and undone. The moves are worked out together and the
// design reordered once, so the time grows as n log n with the segments.
#include "editcmds/ResequenceCmds.h"
#include "fosmere/PSelection.h"
#include "outlinewin/UnifiedWindow.h"
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// A window over n segments on needles 1 to 8 of an eight-thread palette.
std::unique_ptr<UnifiedWindow> designOf(int n) {
    auto win = std::make_unique<UnifiedWindow>(nullptr, "Bench.tvx");
    UnifiedDesign& design = *win->getUnifiedDesign();
    for (int i = 0; i < n; ++i) {
        auto s = std::make_unique<GenericSegment>();
        s->setVirtualNeedle(1 + (i * 7) % 8);
        design.addSegment(std::move(s));
    }
    for (int t = 0; t < 8; ++t) design.getPalette().add(ThreadProperty());
    return win;
}

void resequenceConsecutively(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto win = designOf(n);
    PList<GenericSegment*> chosen;
    for (int i = 0; i < n; i += 3) chosen.add(win->getUnifiedDesign()->segment(i));
    PSelection selection(chosen);
    for (auto _ : state) {
        ResequenceSegCmd cmd(win.get(), &selection, ResequenceSegCmd::kToPosition, n / 2);
        cmd.execute();
        cmd.undo();
        benchmark::DoNotOptimize(cmd.getMoves().length());
    }
    state.SetComplexityN(n);
}
BENCHMARK(resequenceConsecutively)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

void resequenceByColour(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto win = designOf(n);
    for (auto _ : state) {
        ResequenceByColorCmd cmd(win.get());
        cmd.execute();
        cmd.undo();
        benchmark::DoNotOptimize(cmd.getNewOrder().size());
    }
    state.SetComplexityN(n);
}
BENCHMARK(resequenceByColour)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

}  // namespace

BENCHMARK_MAIN();
