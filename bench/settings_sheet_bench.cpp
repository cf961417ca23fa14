// Opening the segment settings sheet over many selected segments: each page
// copies its labels out of a list holding one setting per label and per
// segment, telling uniform, mixed and summed values apart. The time must grow
// linearly with the number of segments.
#include "stitchsettings/PSPage.h"
#include <benchmark/benchmark.h>
#include <vector>

namespace {

// A page that shows a handful of labels of each kind.
class BenchPage : public PSPage {
public:
    BenchPage() : PSPage(nullptr, "#0") {}
    std::vector<PSetting*> values = std::vector<PSetting*>(6, nullptr);
    int bindSettings(const PList<PSetting*>& list) override {
        const PLabel* labels[] = {&gStitchLength,       &gRunForceStitchLength, &gPullCompType,
                                  &gPercentagePullComp, &gLaserCutPower,        &gLaserPlaceStop};
        for (size_t i = 0; i < values.size(); ++i) bindSetting(list, values[i], labels[i]);
        return 0;
    }
};

void BM_BindSegmentSettings(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    PSetBag segments;
    for (int i = 0; i < n; ++i) {
        // Half the segments differ, so every label is mixed.
        segments.add(new PMeasureData(&gStitchLength, 2.0 + (i % 2), 0.1, 12.7));
        segments.add(new PListData(&gRunForceStitchLength, &gNoYesData, i % 2));
        segments.add(new PListData(&gPullCompType, &gPullCompTypeData, i % 4));
        segments.add(new PSetting(&gPercentagePullComp, 10.0));
        segments.add(new PSetting(&gLaserCutPower, 50.0 + i));
        segments.add(new PListData(&gLaserPlaceStop, &gNoYesData, 0));
    }
    PList<PSetting*> output;
    for (auto _ : state) {
        BenchPage page;
        page.setSheetContext(&output, nullptr, 0, 0);
        benchmark::DoNotOptimize(page.bindSettings(segments.getSettings()));
    }
    state.SetComplexityN(n);
}

BENCHMARK(BM_BindSegmentSettings)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.1);

}  // namespace

BENCHMARK_MAIN();
