// The outline editing commands on large designs, each executed and undone
// through the window's log: moving and rotating a selection of 10^4 to 10^6
// stitches, and deleting 10^3 to 10^4 segments. Each grows linearly: the
// time per stitch or segment stays about the same across the sizes.
#include "StartedBench.h"
#include "corvane/PCommandLog.h"
#include "editcmds/DeleteCmds.h"
#include "editcmds/GroupTransformCmds.h"
#include "outlinewin/UnifiedWindow.h"
#include "win32/automation.h"
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <vector>

namespace {

using benchapp::app;

void closeWindow(UnifiedWindow* w) {
    w->closeWindow();
    delete w;
}

void runWithUndo(benchmark::State& state, UnifiedWindow* w, const std::function<PCommand*()>& make, int64_t items) {
    PCommandLog& log = *w->getCommandLog();
    // One round first, so that the memory the commands use is in place.
    PCommand* warm = make();
    log.add(warm);
    log.undo();
    log.clearLog();
    for (auto _ : state) {
        PCommand* c = make();
        log.add(c);
        log.undo();
    }
    log.clearLog();
    state.SetItemsProcessed(state.iterations() * items);
    state.SetComplexityN(items);
}

void BM_MoveGroupWithUndo(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    UnifiedWindow* w = benchapp::selectedStitchWindow(n, 100);
    runWithUndo(
        state, w, [w] { return new PMoveGroupCmd(w, DVector(2.4, -3.6)); }, n);
    closeWindow(w);
}

void BM_RotateGroupWithUndo(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    UnifiedWindow* w = benchapp::selectedStitchWindow(n, 100);
    runWithUndo(
        state, w, [w] { return new PRotateGroupCmd(w, 0.3, DPoint(10, 20), DPoint(), DPoint(), 0); }, n);
    closeWindow(w);
}

void BM_DeleteGroupWithUndo(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    UnifiedWindow* w = benchapp::selectedStitchWindow(2 * n, n);
    PSelection all(*w->getSelection(1));
    runWithUndo(
        state, w, [w, &all] { return new PDeleteGroupCmd(w, all); }, n);
    closeWindow(w);
}

BENCHMARK(BM_MoveGroupWithUndo)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.1);
BENCHMARK(BM_RotateGroupWithUndo)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.1);
BENCHMARK(BM_DeleteGroupWithUndo)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.1);

}  // namespace

BENCHMARK_MAIN();
