// Automatic break-up of many selected satin outlines, analysed, executed and
// undone through the window's log: the time grows linearly with the number
// of outlines (each is broken up and placed on its own paths alone).
#include "corvane/PCommandLog.h"
#include "editcmds/AutoBreakUpCmd.h"
#include "outlinewin/UnifiedWindow.h"
#include "rastock/rastock.h"
#include "testing/app/StartedApp.h"
#include "win32/automation.h"
#include <benchmark/benchmark.h>

namespace {

apptest::StartedApp& breakUpApp() {
    static auto* started = [] {
        platform::automation::setStrictModals(false);
        return new apptest::StartedApp();
    }();
    return *started;
}

// A window of n satin squares of side 300 in a row, every one selected.
UnifiedWindow* squaresWindow(int n) {
    UnifiedWindow* w = breakUpApp().openWindow<UnifiedWindow>(PString("bench.tvx"));
    UnifiedDesign& d = *w->getUnifiedDesign();
    PList<GenericSegment*> all;
    for (int k = 0; k < n; ++k) {
        auto seg = std::make_unique<PathSeg>();
        auto path = std::make_unique<SimplePath>();
        const double x = 400.0 * k;
        for (DPoint p : {DPoint(x, 0), DPoint(x + 300, 0), DPoint(x + 300, 300), DPoint(x, 300)})
            path->addTriple({p, p, p, 1});
        path->setClosed(1);
        seg->addSimplePath(d.adoptSimplePath(std::move(path)));
        seg->addStitchClient(d.adoptStitchClient(std::make_unique<GenericStitchClient>(0)));
        all.add(seg.get());
        d.addSegment(std::move(seg));
    }
    w->setSelectionQuietly(new PSelection(all), 1);
    return w;
}

void BM_AutoBreakUp(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    UnifiedWindow* w = squaresWindow(n);
    PCommandLog& log = *w->getCommandLog();
    for (auto _ : state) {
        PCommand* c = new AutoBreakUpCmd(w, 0, 0);
        log.add(c);
        log.undo();
        state.PauseTiming();
        log.clearLog();
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
    w->closeWindow();
    delete w;
}
BENCHMARK(BM_AutoBreakUp)
    ->RangeMultiplier(10)
    ->Range(10, 1000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
