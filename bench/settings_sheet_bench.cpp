// Opening the segment settings sheet over many selected segments, as the
// Settings command does: the settings of every selected segment collected
// into one list, the sheet built through its segment entry with a page over
// every real layout in every row of its page table, each page binding its
// labels (mixed, summed or uniform over the segments), the first page shown
// and the sheet confirmed. The time must grow linearly with the number of
// segments.
#include "kestrow/PWindowObject.h"
#include "stitchsettings/SettingsSheet.h"
#include "testing/stubs/LayoutPages.h"
#include "win32/automation.h"
#include "win32/dialog.h"
#include <benchmark/benchmark.h>

namespace {

namespace automation = platform::automation;

// Satin, complex fill, run and laser cut segments in turn, each with values
// of its own variant.
void selectSegments(LayoutSegments& segments, int n) {
    const LayoutStitchType types[] = {LayoutStitchType::Satin, LayoutStitchType::ComplexFill, LayoutStitchType::Run,
                                      LayoutStitchType::LaserCut};
    for (int i = 0; i < n; ++i) segments.add(types[i % 4], i / 4);
}

void BM_OpenSegmentSettingsSheet(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    fillPageTableWithLayoutPages();
    LayoutSegments segments;
    selectSegments(segments, n);
    PWindow owner(nullptr, "Owner");
    int settings = 0;
    int written = 0;
    for (auto _ : state) {
        PList<PSetting*> selected = segments.settings();
        PList<PSetting*> output;
        automation::expectDialog("PStylePropertyDialog", [](automation::ModalDialog& d) { d.click(IDOK); });
        if (showSegmentSettingsSheet(&owner, selected, output, 1.0, 0, 0) != 0) {
            state.SkipWithError("the sheet did not run");
            break;
        }
        settings = selected.length();
        written = output.length();
        freeSettingList(output);
    }
    state.counters["settings"] = settings;
    state.counters["written on OK"] = written;
    state.SetComplexityN(n);
}

// The first opens over many segments also grow the heap; warming up keeps
// that one-time cost out of the fit.
BENCHMARK(BM_OpenSegmentSettingsSheet)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond)
    ->MinWarmUpTime(0.3)
    ->MinTime(0.5);

}  // namespace

BENCHMARK_MAIN();
