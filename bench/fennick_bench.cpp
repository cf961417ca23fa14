// The contour-tree conversion of an outside program's outline records: a
// bushy tree of 10^3 to 10^6 records (eight children each) and a chain of
// records each holding the next, 10^3 to 10^5 deep. Each record is read once
// and its element placed in constant time, so both grow linearly, and the
// depth of the chain costs no more than its length. A warm-up comes first,
// the largest sizes run several times and freed memory stays with the
// process, so that the figures are the steady cost and not the first touch
// of fresh heap.
#include "KeptMemoryMain.h"
#include "fennick/Fennick.h"
#include "fennick/tests/ContourImage.h"
#include "juniven/PADCTree.h"
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {
using fennick_test::ContourImage;

// n records of one segment over a shared point array; record i is held by
// record (i - 1) / fanOut, so a fan-out of 1 makes a chain.
ContourImage treeOf(int n, int fanOut) {
    ContourImage image;
    image.bytes().reserve(4 + 64 + static_cast<size_t>(n) * 68);
    uint32_t points = image.points(fennick_test::numberedPoints(4));
    std::vector<uint32_t> records(n);
    for (int i = 0; i < n; ++i) records[i] = image.record(i % 5 == 0 ? 1 : 0, i, 0x00304050, points, 4);
    // Each holder's links, last child first, so that each chain is in order.
    for (int i = n - 1; i >= 1; --i) {
        uint32_t holder = records[(i - 1) / fanOut];
        image.put32(holder + 4, image.link(records[i], image.get32(holder + 4)));
    }
    image.setRoot(records[0]);
    return image;
}

void convert(benchmark::State& state, int fanOut) {
    const int n = static_cast<int>(state.range(0));
    ContourImage image = treeOf(n, fanOut);
    for (auto _ : state) {
        std::unique_ptr<PADCTree> tree(fennick_cnvPwCtreeToPAD(image.data(), image.size(), image.root()));
        if (!tree || tree->size() != static_cast<size_t>(n)) state.SkipWithError("no tree");
        benchmark::DoNotOptimize(tree.get());
    }
    state.SetComplexityN(n);
}

void fennickRecords(benchmark::State& state) { convert(state, 8); }
BENCHMARK(fennickRecords)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->MinWarmUpTime(0.5)
    ->MinTime(2.0)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void fennickChain(benchmark::State& state) { convert(state, 1); }
BENCHMARK(fennickChain)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->MinWarmUpTime(0.5)
    ->MinTime(1.0)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

int main(int argc, char** argv) { return runBenchmarksKeepingFreedMemory(argc, argv); }
