// The settings painter's copy of many segments: the clipboard reduced to one
// setting per label, each kept only when all segments share its value. The
// time must grow as n log n with the number of copied settings.
#include "progsettings/FormatClipboard.h"
#include "tamsic/tamsic.h"
#include <benchmark/benchmark.h>

namespace {

// Segments of ten settings each: the stitch length shared by all, the other
// labels differing from segment to segment.
void copySegments(int settings) {
    PLabel* labels[] = {&gStitchLength,         &gFillDensity,      &gTatamiDensity,   &gSatinSwirlDensity,
                        &gContourStitchDensity, &gDogstitchDensity, &gParallelDensity, &gZigZagDensity,
                        &gPerpendicularDensity, &gLatticeDensity};
    for (int i = 0; i < settings; ++i) {
        const int segment = i / 10;
        PLabel* label = labels[i % 10];
        const double value = label == &gStitchLength ? 2.5 : 1.0 + segment % 7;
        formatClipboard().add(new PSetting(label, value));
    }
}

void BM_ReduceFormatClipboard(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    initSettings();
    int kept = 0;
    for (auto _ : state) {
        state.PauseTiming();
        clearFormatClipboard();
        copySegments(n);
        state.ResumeTiming();
        reduceFormatClipboard();
        kept = formatClipboard().length();
    }
    clearFormatClipboard();
    state.counters["kept"] = kept;
    state.SetComplexityN(n);
}

BENCHMARK(BM_ReduceFormatClipboard)
    ->RangeMultiplier(10)
    ->Range(100, 100000)
    ->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
