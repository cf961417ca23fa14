// Machine stitch files and the stitch list as designs grow: reading and
// writing DST, EXP and JEF from bytes, and walking the stitch list by index,
// must cost the same per stitch at a million stitches as at ten thousand.
// The files are those a machine sews (RealisticStitches.h): hoop-sized, with
// trims, colour changes, sequin drops and stops, so that every kind of record
// is on the measured road. The sizes run in the order given, each format from
// the smallest to the largest, in one process: the figures are those of a
// whole run, not of one size picked out alone.
#include "KeptMemoryMain.h"
#include "RealisticStitches.h"
#include "firrow/StitchFile.h"
#include "yarrick/PStcDesign.h"
#include <benchmark/benchmark.h>

namespace {

PStitchFileData design(int n) { return benchdesign::realisticFile(n); }

// Items per second as millions of stitches a second, beside the time.
void reportStitchRate(benchmark::State& state, int n) {
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
    state.counters["Mstitch/s"] = benchmark::Counter(
        static_cast<double>(n) * static_cast<double>(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
}

std::vector<uint8_t> writeDST(const PStitchFileData& d) { return PStitchFile::writeDST(d); }
std::vector<uint8_t> writeEXP(const PStitchFileData& d) { return PStitchFile::writeEXP(d); }
int readDST(const std::vector<uint8_t>& b, PStitchFileData& d) { return PStitchFile::readDST(b, d); }
int readEXP(const std::vector<uint8_t>& b, PStitchFileData& d) { return PStitchFile::readEXP(b, d); }
std::vector<uint8_t> writeJEF(const PStitchFileData& d) { return PStitchFile::writeJEF(d); }
int readJEF(const std::vector<uint8_t>& b, PStitchFileData& d) { return PStitchFile::readJEF(b, d); }

template <std::vector<uint8_t> (*Write)(const PStitchFileData&)>
void BM_Write(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    PStitchFileData d = design(n);
    for (auto _ : state) benchmark::DoNotOptimize(Write(d));
    reportStitchRate(state, n);
}

template <std::vector<uint8_t> (*Write)(const PStitchFileData&),
          int (*Read)(const std::vector<uint8_t>&, PStitchFileData&)>
void BM_Read(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<uint8_t> bytes = Write(design(n));
    for (auto _ : state) {
        PStitchFileData out;
        if (Read(bytes, out) != PStitchFile::Ok) state.SkipWithError("the file did not read");
        benchmark::DoNotOptimize(out.stitches.data());
    }
    reportStitchRate(state, n);
}

// The stitch list walked by index, as a drawing walks it, each pass after an
// edit at the end: every lookup is constant time where a plain linked list
// would walk from its head (quadratic). The stitches themselves are not
// read: that cost is the caller's, and the memory's.
void BM_WalkByIndex(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    PStcDesign list;
    list.setStitches(design(n).stitches);
    uintptr_t sum = 0;
    for (auto _ : state) {
        list.remove(n - 1);
        list.add(PStitch(1, 1));
        for (int i = 0; i < n; ++i) sum += reinterpret_cast<uintptr_t>(list.getStitchNode(i)) >> 7;
    }
    benchmark::DoNotOptimize(sum);
    reportStitchRate(state, n);
}

#define STITCH_SIZES \
    ->Arg(10000)->Arg(100000)->Arg(1000000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond)->MinTime(0.2)

BENCHMARK(BM_Write<writeDST>)->Name("DST/write") STITCH_SIZES;
BENCHMARK(BM_Read<writeDST, readDST>)->Name("DST/read") STITCH_SIZES;
BENCHMARK(BM_Write<writeEXP>)->Name("EXP/write") STITCH_SIZES;
BENCHMARK(BM_Read<writeEXP, readEXP>)->Name("EXP/read") STITCH_SIZES;
BENCHMARK(BM_Write<writeJEF>)->Name("JEF/write") STITCH_SIZES;
BENCHMARK(BM_Read<writeJEF, readJEF>)->Name("JEF/read") STITCH_SIZES;
BENCHMARK(BM_WalkByIndex)->Name("StitchList/walkByIndex") STITCH_SIZES;

}  // namespace
int main(int argc, char** argv) { return runBenchmarksKeepingFreedMemory(argc, argv); }
