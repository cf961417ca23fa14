// Split at stitch on a stitch segment of 10^4 to 10^6 stitches, cut at its
// middle stitch and undone through the window's log: finding the segment of
// the current stitch, copying the two halves and putting them in grow
// linearly, so the time per stitch stays about the same. The page faults per
// stitch are counted beside the time.
#include "corvane/PCommandLog.h"
#include "editcmds/SplitAtStitchCmd.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/StartedApp.h"
#include "win32/automation.h"
#include <benchmark/benchmark.h>
#include <memory>
#include <sys/resource.h>
#include <vector>

namespace {

apptest::StartedApp& splitApp() {
    static auto* started = [] {
        platform::automation::setStrictModals(false);
        platform::setRecording(false);
        return new apptest::StartedApp();
    }();
    return *started;
}

void BM_SplitAtStitchWithUndo(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    UnifiedWindow* w = splitApp().openWindow<UnifiedWindow>(PString("split.tvx"));
    UnifiedDesign& d = *w->getUnifiedDesign();
    std::vector<PStitch> stitches;
    for (int i = 0; i < n; ++i)
        stitches.emplace_back(static_cast<int16_t>(i % 2000 - 1000), static_cast<int16_t>(i % 7));
    d.addSegment(std::make_unique<PStitchSeg>(stitches));
    d.updateStitchDesign();
    PCommandLog& log = *w->getCommandLog();
    // Two cuts and undos before the timing. The first cut of a fresh design
    // touches memory the process never had, and the second meets fresh heap
    // once more while the allocator settles where it serves blocks this
    // large from; from the third on a pass reuses what the last one freed.
    // At a million stitches only one timed pass runs, which without these
    // would be set against the smaller sizes' settled passes.
    for (int warm = 0; warm < 2; ++warm) {
        w->setCurrentStitch(n / 2);
        PCommand* first = new SplitAtStitchCmd(w);
        log.add(first);
        log.undo();
        log.clearLog();
    }
    // Pages the cut and its undo touch for the first time: a stitch store
    // that hands freed memory back and asks for it again faults on every
    // pass, which shows here before it shows in the time.
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    for (auto _ : state) {
        w->setCurrentStitch(n / 2);
        PCommand* split = new SplitAtStitchCmd(w);
        log.add(split);
        state.PauseTiming();
        const bool cut = d.numSegs() == 2;
        state.ResumeTiming();
        log.undo();
        if (!cut) state.SkipWithError("nothing cut");
        state.PauseTiming();
        log.clearLog();
        state.ResumeTiming();
    }
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    state.counters["page_faults_per_stitch"] =
        static_cast<double>(after.ru_minflt - before.ru_minflt) / static_cast<double>(state.iterations()) / n;
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
    w->closeWindow();
    delete w;
}

}  // namespace

BENCHMARK(BM_SplitAtStitchWithUndo)
    ->RangeMultiplier(10)
    ->Range(10000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK_MAIN();
