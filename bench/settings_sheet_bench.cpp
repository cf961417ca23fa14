// Opening the segment settings sheet over many selected segments, as the
// Settings command does: the settings of every selected segment collected
// into one list, the sheet built through its segment entry with the
// program's stitch-type pages in its page table, each page binding its
// labels (mixed, summed or uniform over the segments), the first page shown
// and the sheet confirmed. The time must grow linearly with the number of
// segments.
#include "kestrow/PWindowObject.h"
#include "stitchpages/StitchPages.h"
#include "stitchsettings/SettingsSheet.h"
#include "tamsic/tamsic.h"
#include "win32/automation.h"
#include "win32/dialog.h"
#include <benchmark/benchmark.h>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace {

namespace automation = platform::automation;

using SettingsSheetBenchValues = std::initializer_list<std::pair<const PLabel*, double>>;

// A setting of the label as a segment holds it: a choice by its index where
// the label has choices, a number otherwise.
PSetting* settingsSheetBenchHeld(const PLabel& label, double value) {
    auto* view = dynamic_cast<const PViewLabel*>(&label);
    if (view && view->getChoiceMapper()) return new PListData(&label, view->getChoiceMapper(), static_cast<int>(value));
    return new PSetting(&label, value);
}

// Satin, complex fill, run and laser cut segments in turn, each with values
// of its own variant: every segment's settings kept as the segment keeps
// them.
std::vector<std::unique_ptr<PSetBag>> selectSegments(int n) {
    std::vector<std::unique_ptr<PSetBag>> segments;
    for (int i = 0; i < n; ++i) {
        const int v = (i / 4) % 2;
        SettingsSheetBenchValues satin{{&gTatamiPatternType, v},
                                       {&gTatamiDensity, 4.0 + v},
                                       {&gTatamiRepeatBothSides, v},
                                       {&gTatamiOverriddenStitchLength, 2.0 + v}};
        SettingsSheetBenchValues fill{{&gFillDensity, 4.0 + v},
                                      {&gFillChiselDistance, 1.0 + v},
                                      {&gComplexRepeatBothSides, v},
                                      {&gOverriddenStitchLength, 3.0 + v}};
        SettingsSheetBenchValues run{{&gStitchLength, 2.5 + v}, {&gRunStyle, 0}, {&gRunRepeat, 1 + v}};
        SettingsSheetBenchValues laser{
            {&gLaserCutPower, 50.0 + v}, {&gLaserCutVelocity, 10.0 + v}, {&gLaserCutRepeat, 1 + v}};
        const SettingsSheetBenchValues* types[] = {&satin, &fill, &run, &laser};
        segments.push_back(std::make_unique<PSetBag>());
        for (const auto& [label, value] : *types[i % 4]) segments.back()->add(settingsSheetBenchHeld(*label, value));
    }
    return segments;
}

void BM_OpenSegmentSettingsSheet(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    installStitchSettingsPages();
    const std::vector<std::unique_ptr<PSetBag>> segments = selectSegments(n);
    PWindow owner(nullptr, "Owner");
    int settings = 0;
    int written = 0;
    for (auto _ : state) {
        PList<PSetting*> selected;
        for (const auto& segment : segments)
            for (PSetting* setting : segment->getSettings()) selected.add(setting);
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
