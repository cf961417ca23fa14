// Proel designs decoded: the time grows with the data, linearly, from 1 to
// 64 MiB of stitch and function records.
#include "files/ProelReader.h"
#include <benchmark/benchmark.h>
#include <cstdint>
#include <vector>

namespace {

// A header and records to the size: moves back and forth, a jump and a
// colour change now and then, so that the position stays in range.
std::vector<uint8_t> design(size_t bytes) {
    std::vector<uint8_t> d(512, 0);
    d[51] = 0xFF;
    d.reserve(bytes);
    size_t moves = 0;
    for (size_t r = 0; d.size() + 3 <= bytes; ++r) {
        if (r % 500 == 250)
            d.insert(d.end(), {16, static_cast<uint8_t>(1 + r % 7), 0x80});
        else if (r % 50 == 49)
            d.insert(d.end(), {3, 3, static_cast<uint8_t>(r % 100 == 49 ? 0x21 : 0x22)});
        else
            d.insert(d.end(), {10, 4, static_cast<uint8_t>(moves++ % 2 ? 0x01 : 0x02)});
    }
    return d;
}

void decodeProel(benchmark::State& state) {
    const std::vector<uint8_t> data = design(static_cast<size_t>(state.range(0)) << 20);
    ProelReader reader{PString("")};
    for (auto _ : state) {
        PXArray<PStitch> stitches;
        PXArray<PString> lines;
        if (!reader.readData(data.data(), data.size(), stitches, lines)) state.SkipWithError("not decoded");
        benchmark::DoNotOptimize(stitches.length());
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.size()));
}
BENCHMARK(decodeProel)->RangeMultiplier(4)->Range(1, 64)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
