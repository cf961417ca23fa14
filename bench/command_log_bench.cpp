// The command log's cost per operation as the log grows: adding N commands,
// undoing all of them and redoing all of them must cost the same per command
// whatever N is.
#include "corvane/PCommandLog.h"
#include "testing/corvane/TestCommand.h"
#include <benchmark/benchmark.h>

namespace {

void BM_CommandLogAddUndoRedo(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    long counter = 0;
    for (auto _ : state) {
        {
            PCommandLog log(nullptr);
            for (int i = 0; i < n; ++i) {
                PCommand* c = new TestCommand(nullptr, &counter);
                log.add(c);
            }
            for (int i = 0; i < n; ++i) log.undo();
            for (int i = 0; i < n; ++i) log.execute();
            benchmark::DoNotOptimize(log.getCursor());
            state.PauseTiming();
        }  // the log deletes its commands outside the timing
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(counter);
    state.SetItemsProcessed(state.iterations() * 3 * static_cast<int64_t>(n));
    state.SetComplexityN(n);
}

BENCHMARK(BM_CommandLogAddUndoRedo)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.1);

}  // namespace

BENCHMARK_MAIN();
