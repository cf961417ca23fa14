// Breaking a compound run of 10 to 1000 open sub-paths up into separate runs
// and undoing it through the window's log: each sub-path becomes one segment
// with its own copy of the path and the client, and the pieces go into the
// design in one insertion, so the time per sub-path stays about the same.
#include "corvane/PCommandLog.h"
#include "editcmds/CompoundPathBreakupCmd.h"
#include "outlinewin/UnifiedWindow.h"
#include "rastock/rastock.h"
#include "shell/Registrations.h"
#include "testing/app/StartedApp.h"
#include "win32/automation.h"
#include <benchmark/benchmark.h>
#include <memory>

namespace {

apptest::StartedApp& breakupApp() {
    static auto* started = [] {
        platform::automation::setStrictModals(false);
        platform::setRecording(false);
        registerStitchTypes();
        return new apptest::StartedApp();
    }();
    return *started;
}

// A run segment of n open sub-paths of four vertices each, in rows.
PathSeg* addCompoundRun(UnifiedDesign& d, int n) {
    auto seg = std::make_unique<PathSeg>();
    for (int i = 0; i < n; ++i) {
        auto path = std::make_unique<SimplePath>();
        const double x = (i % 100) * 12.0, y = (i / 100) * 12.0;
        for (DPoint p : {DPoint(x, y), DPoint(x + 10, y), DPoint(x + 10, y + 5), DPoint(x, y + 10)})
            path->addTriple(SimplePathVertexTriple(p, p, p, 1));
        seg->addSimplePath(d.adoptSimplePath(std::move(path)));
    }
    seg->addStitchClient(d.adoptStitchClient(std::make_unique<GenericStitchClient>(8)));
    PathSeg* p = seg.get();
    d.addSegment(std::move(seg));
    return p;
}

void BM_CompoundBreakupWithUndo(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    UnifiedWindow* w = breakupApp().openWindow<UnifiedWindow>(PString("compound.tvx"));
    UnifiedDesign& d = *w->getUnifiedDesign();
    PathSeg* run = addCompoundRun(d, n);
    d.updateStitchDesign();
    PCommandLog& log = *w->getCommandLog();
    for (auto _ : state) {
        PCommand* breakUp = new CompoundPathBreakupCmd(w, w->getPathUserConsole(), &d, run, 0, 0.0,
                                                       CompoundPathBreakupCmd::kBreakupSelection);
        log.add(breakUp);
        state.PauseTiming();
        const bool brokenUp = d.numSegs() == n;
        state.ResumeTiming();
        log.undo();
        if (!brokenUp) state.SkipWithError("not broken up");
        state.PauseTiming();
        log.clearLog();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
    w->closeWindow();
    delete w;
}

}  // namespace

BENCHMARK(BM_CompoundBreakupWithUndo)
    ->RangeMultiplier(10)
    ->Range(10, 1000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK_MAIN();
