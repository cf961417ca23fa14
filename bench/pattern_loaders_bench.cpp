// The pattern loaders over a folder of many pattern files: every file is
// listed, read and checked, and its pattern added to the table. The time
// must grow linearly with the number of files.
#include "tamsic/PatternLibraries.h"
#include "tamsic/SequinPatternFile.h"
#include "tamsic/Sequins.h"
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// A folder of n sequin pattern files of two rows each.
fs::path patternFolder(int n) {
    fs::path folder = fs::temp_directory_path() / ("brind-patterns-" + std::to_string(n));
    if (fs::exists(folder / ("p" + std::to_string(n - 1) + ".tvq"))) return folder;
    fs::create_directories(folder);
    for (int i = 0; i < n; ++i) {
        PSequinPattern p;
        p.init(PString("Pattern " + std::to_string(i)), 2,
               {{{PSequinPattern::Sequin1, 1 + i % 3}, {PSequinPattern::Sequin2, 1}},
                {{PSequinPattern::Sequin12, 2}, {PSequinPattern::Sequin21, 1}}});
        writeSequinPattern(p, PString((folder / ("p" + std::to_string(i) + ".tvq")).string()));
    }
    return folder;
}

void BM_LoadSequinPatternFolder(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    gSequinPatternPath = patternFolder(n).string();
    size_t loaded = 0;
    for (auto _ : state) {
        state.PauseTiming();
        gSequinPatternManager.clear();
        state.ResumeTiming();
        initSequinPattern(nullptr, 1);
        loaded = gSequinPatternManager.getNames().size();
    }
    state.counters["loaded"] = static_cast<double>(loaded);
    state.SetComplexityN(n);
}

BENCHMARK(BM_LoadSequinPatternFolder)
    ->RangeMultiplier(10)
    ->Range(10, 10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
