// The outline editing commands on large designs, each executed and undone
// through the window's log: moving and rotating a selection of 10^4 to 10^6
// stitches, and deleting 10^3 to 10^4 segments. Each grows linearly: the
// time per stitch or segment stays about the same across the sizes.
#include "corvane/PCommandLog.h"
#include "editcmds/DeleteCmds.h"
#include "editcmds/GroupTransformCmds.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/StartedApp.h"
#include "win32/automation.h"
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <vector>

namespace {

apptest::StartedApp& app() {
    static auto* started = [] {
        platform::automation::setStrictModals(false);
        return new apptest::StartedApp();
    }();
    return *started;
}

// A window of `segments` stitch segments holding n stitches in all, every
// segment selected.
UnifiedWindow* designWindow(int n, int segments) {
    UnifiedWindow* w = app().openWindow<UnifiedWindow>(PString("bench.tvx"));
    UnifiedDesign& d = *w->getUnifiedDesign();
    auto* selection = new PSelection;
    const int per = n / segments;
    for (int k = 0; k < segments; ++k) {
        std::vector<PStitch> stitches;
        stitches.reserve(static_cast<size_t>(per));
        for (int i = 0; i < per; ++i)
            stitches.push_back(PStitch(static_cast<int16_t>((k * 37 + i) % 2000 - 1000),
                                       static_cast<int16_t>((k * 11 + i * 7) % 2000 - 1000)));
        d.addSegment(std::make_unique<PStitchSeg>(stitches));
        selection->add(d.segment(k));
    }
    d.updateStitchDesign();
    w->setSelectionQuietly(selection, 1);
    return w;
}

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
    UnifiedWindow* w = designWindow(n, 100);
    runWithUndo(
        state, w, [w] { return new PMoveGroupCmd(w, DVector(2.4, -3.6)); }, n);
    closeWindow(w);
}

void BM_RotateGroupWithUndo(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    UnifiedWindow* w = designWindow(n, 100);
    runWithUndo(
        state, w, [w] { return new PRotateGroupCmd(w, 0.3, DPoint(10, 20), DPoint(), DPoint(), 0); }, n);
    closeWindow(w);
}

void BM_DeleteGroupWithUndo(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    UnifiedWindow* w = designWindow(2 * n, n);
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
