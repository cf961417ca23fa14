// Saving a machine format: every key goes to disk in one safe write of the
// file, so a save costs one flush whatever the number of keys, and reading
// it back costs one read.
#include "firrow/StitchOptionsProfile.h"
#include "testing/platform/TempDir.h"
#include <benchmark/benchmark.h>

namespace {

void BM_SaveMachineFormat(benchmark::State& state) {
    TempDir dir;
    const PString path(dir.file("Format.INI"));
    StitchOptions options;
    options.setJumpsPerTrim(3);
    int round = 0;
    for (auto _ : state) {
        options.setMaxLength(100 + (round++ % 20));  // a new value each time: a real write
        benchmark::DoNotOptimize(StitchOptionsProfile(path).saveOptions(options));
    }
}
BENCHMARK(BM_SaveMachineFormat)->Unit(benchmark::kMillisecond);

void BM_LoadMachineFormat(benchmark::State& state) {
    TempDir dir;
    const PString path(dir.file("Format.INI"));
    StitchOptionsProfile(path).saveOptions(StitchOptions());
    StitchOptions read;
    for (auto _ : state) benchmark::DoNotOptimize(StitchOptionsProfile(path).loadOptions(read));
}
BENCHMARK(BM_LoadMachineFormat)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
