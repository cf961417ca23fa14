// Machine stitch files and the stitch list as designs grow: reading and
// writing DST, EXP and JEF, and walking the stitch list by index, must cost the
// same per stitch at a million stitches as at ten thousand.
#include "KeptMemoryMain.h"
#include "firrow/StitchFile.h"
#include "yarrick/PStcDesign.h"
#include <benchmark/benchmark.h>

namespace {

// A design of n stitches: short moves of every direction, a jump now and
// then, a trim every 500 stitches and a colour change every 5000.
PStitchFileData design(int n) {
    PStitchFileData d;
    d.label = "bench";
    d.stitches.reserve(static_cast<size_t>(n));
    int x = 0, y = 0;
    for (int i = 0; i < n; ++i) {
        x += (i * 37) % 201 - 100;
        y += (i * 53) % 181 - 90;
        if (x > 20000 || x < -20000) x /= 2;
        if (y > 20000 || y < -20000) y /= 2;
        uint8_t flag = i % 5000 == 4999 ? PSF_ColorChange
                       : i % 500 == 250 ? PSF_Trim
                       : i % 97 == 0    ? PSF_Jump
                                        : PSF_Normal;
        d.stitches.push_back(PStitch(static_cast<int16_t>(x), static_cast<int16_t>(y), flag));
    }
    return d;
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
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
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
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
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
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
}

#define STITCH_SIZES ->Arg(10000)->Arg(100000)->Arg(1000000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond)

BENCHMARK(BM_Write<writeDST>)->Name("DST/write") STITCH_SIZES;
BENCHMARK(BM_Read<writeDST, readDST>)->Name("DST/read") STITCH_SIZES;
BENCHMARK(BM_Write<writeEXP>)->Name("EXP/write") STITCH_SIZES;
BENCHMARK(BM_Read<writeEXP, readEXP>)->Name("EXP/read") STITCH_SIZES;
BENCHMARK(BM_Write<writeJEF>)->Name("JEF/write") STITCH_SIZES;
BENCHMARK(BM_Read<writeJEF, readJEF>)->Name("JEF/read") STITCH_SIZES;
BENCHMARK(BM_WalkByIndex)->Name("StitchList/walkByIndex") STITCH_SIZES;

}  // namespace
int main(int argc, char** argv) { return runBenchmarksKeepingFreedMemory(argc, argv); }
