// Conversions on large designs: the segment conversion of 10^3 to 10^5
// selected stitch segments (each becoming two artwork pieces), executed and
// undone through the window's log, and the recognised-stitch walker over
// 10^4 to 10^6 stitches in runs of ten. The conversion should grow at most
// as n log n, the walker linearly: the time per item stays about the same.
#include "corvane/PCommandLog.h"
#include "editcmds/ConvertCmds.h"
#include "fosmere/SegConvert.h"
#include "outlinewin/StitchToOutline.h"
#include "outlinewin/UnifiedWindow.h"
#include "shell/Registrations.h"
#include "testing/app/StartedApp.h"
#include "win32/automation.h"
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

apptest::StartedApp& app() {
    static auto* started = [] {
        platform::automation::setStrictModals(false);
        platform::setRecording(false);
        registerStitchTypes();
        registerArtworkStitchType();
        return new apptest::StartedApp();
    }();
    return *started;
}

// n stitch segments of two colour runs each, every one selected.
UnifiedWindow* splittableDesign(int n) {
    UnifiedWindow* w = app().openWindow<UnifiedWindow>(PString("bench.tvx"));
    UnifiedDesign& d = *w->getUnifiedDesign();
    PList<GenericSegment*> all;
    for (int k = 0; k < n; ++k) {
        const auto x = static_cast<int16_t>(k % 2000 - 1000);
        d.addSegment(std::make_unique<PStitchSeg>(std::vector<PStitch>{
            PStitch(x, 0), PStitch(x, 5), PStitch(x, 5, PSF_ColorChange, 1), PStitch(x, 9, PSF_Normal, 1)}));
        all.add(d.segment(k));
    }
    d.updateStitchDesign();
    // New segments are appended: the insert position is the design's end.
    w->setInsertMode(0);
    w->setSelectionQuietly(new PSelection(all), 1);
    return w;
}

void BM_ConvertWithUndo(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    UnifiedWindow* w = splittableDesign(n);
    PCommandLog& log = *w->getCommandLog();
    for (auto _ : state) {
        PCommand* convert = new PConvertCmd(w, conversionCode(kConvStitches, 43), PHandle<PFEffect>(new PFEffect));
        log.add(convert);
        state.PauseTiming();
        const bool converted = w->getUnifiedDesign()->numSegs() == 2 * n;
        state.ResumeTiming();
        log.undo();
        if (!converted) state.SkipWithError("nothing converted");
        state.PauseTiming();
        log.clearLog();
        PList<GenericSegment*> all;
        for (int k = 0; k < n; ++k) all.add(w->getUnifiedDesign()->segment(k));
        w->setSelectionQuietly(new PSelection(all), 1);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
    w->closeWindow();
    delete w;
}

void BM_StitchWalker(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    UnifiedWindow* w = app().openWindow<UnifiedWindow>(PString("walk.tvx"));
    PXArray<PStitch> stitches;
    for (int i = 0; i < n; ++i)
        stitches.add(
            PStitch(static_cast<int16_t>(i % 1000), static_cast<int16_t>(i % 7), i % 10 == 9 ? PSF_Jump : PSF_Normal));
    for (auto _ : state) {
        DozWinStitchClientDesignBuilder builder(w, 1);
        convertStitchesToClientSegments(w, builder, stitches, 1.0, 1.0, 0, 0.0, nullptr);
        benchmark::DoNotOptimize(builder.getCreatedSegments().size());
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
    w->closeWindow();
    delete w;
}

}  // namespace

BENCHMARK(BM_ConvertWithUndo)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);
BENCHMARK(BM_StitchWalker)
    ->RangeMultiplier(10)
    ->Range(10000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK_MAIN();
