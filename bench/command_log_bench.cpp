// The command log's cost per operation as the log grows: adding N commands,
// undoing all of them and redoing all of them must cost the same per command
// whatever N is.
#include "PCommandLog.h"
#include "platform.h"
#include <benchmark/benchmark.h>

namespace {

// Keeps the stitch edits and can be undone, so the log asks no question.
class TrivialCmd : public PCommand {
public:
    explicit TrivialCmd(long& counter) : PCommand(nullptr), counter_(counter) {}
    int execute() override { ++counter_; return 1; }
    int undo() override { --counter_; return 1; }
    int canUndo() override { return 1; }
    int canPreserveStcEdits() override { return 1; }
    int canLog() override { return 1; }
    int getStcEditWarningType() override { return 0; }

private:
    long& counter_;
};

void BM_CommandLogAddUndoRedo(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    long counter = 0;
    // Every operation records its wait cursor: room for all of them, so the
    // record's growth does not show as the log's cost.
    platform::callLog().clear();
    platform::callLog().reserve(static_cast<size_t>(6 * n + 16));
    for (auto _ : state) {
        {
            PCommandLog log(nullptr);
            for (int i = 0; i < n; ++i) {
                PCommand* c = new TrivialCmd(counter);
                log.add(c);
            }
            for (int i = 0; i < n; ++i) log.undo();
            for (int i = 0; i < n; ++i) log.execute();
            benchmark::DoNotOptimize(log.getCursor());
            state.PauseTiming();
        }  // the log deletes its commands outside the timing
        platform::callLog().clear();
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

} // namespace

BENCHMARK_MAIN();
