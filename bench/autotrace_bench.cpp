// The backdrop tracers on pictures of 256^2 to 2048^2 pixels: the quadrant
// smoothing, the centre-line trace (seed fill, mask, thinning, extraction),
// the thinning alone and the extraction alone, each of which should take
// time in proportion to the pixels (the per-pixel time flat); and the region
// contour tracer on disks of radius 50 to 800, bounded by area x perimeter
// (its splices copy the loop once per grown run).
#include "autotrace/CSkeleton.h"
#include "autotrace/CSkeletonTracer.h"
#include "autotrace/CentreLineTracer.h"
#include "autotrace/RegionTracer.h"
#include "autotrace/TraceImage.h"
#include "pendrix/ExportOutLineTree.h"
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Blobs of two colours with some noise: a grid of disks on white.
std::vector<uint32_t> blobs(int n) {
    std::vector<uint32_t> px(size_t(n) * n);
    // The seed is fixed and is set again on each call, so a given n yields the same picture in
    // every run and timings compare.
    uint32_t state = 7;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            state = state * 1103515245u + 12345u;
            // The offsets run from -32 to 31 around the middle of a 64-pixel cell. The strict test
            // against 24 fills offsets -23 to 23 on the middle row, pixels 9 to 55, which leaves
            // 17 ground pixels before the next disk.
            const double dx = (x % 64) - 32, dy = (y % 64) - 32;
            const uint32_t base = dx * dx + dy * dy < 24 * 24 ? 0xDC1E1Eu : 0xF0F0F0u;
            // The mask lets the noise change no more than the low three bits of a byte: a lowest
            // byte of 0x1E stays within 0x18 to 0x1F and one of 0xF0 within 0xF0 to 0xF7, so disk
            // and ground remain far apart.
            px[size_t(y) * n + x] = base ^ ((state >> 16) & 0x070707u);
        }
    return px;
}

void BM_Smoothing(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<uint32_t> picture = blobs(n);
    TraceImage image;
    image.allocate(n, n);
    for (auto _ : state) {
        state.PauseTiming();
        // The picture is copied in afresh while the clock is stopped, so no run starts from what
        // an earlier one left in the image and the copy is not counted.
        std::copy(picture.begin(), picture.end(), image.pixels.get());
        state.ResumeTiming();
        benchmark::DoNotOptimize(smoothTraceImage(image, 3));
    }
    // The inverted rate is time divided by pixels, held in seconds and printed with an SI suffix:
    // 65,536 pixels in 1 ms show as about 15.3n.
    state.counters["ns/pixel"] =
        benchmark::Counter(double(n) * n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A thick frame around the picture with crossing bars: one big region whose
// skeleton is a grid of lines.
std::vector<uint32_t> lattice(int n) {
    std::vector<uint32_t> px(size_t(n) * n, 0xFFFFFFu);
    // Bars nine pixels wide start at every multiple of 64, so pixels 0 to 8 and 64 to 72 are
    // coloured in both directions. They cross, which makes them one connected region.
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (x % 64 < 9 || y % 64 < 9) px[size_t(y) * n + x] = 0x1E1EDCu;
    return px;
}

void BM_CentreLineTrace(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<uint32_t> picture = lattice(n);
    // The description points into the picture's own memory, so the vector must outlive it and keep
    // its size. A row takes four bytes per pixel, 1,024 for n = 256.
    DibBits bits{n, n, 32, n * 4, reinterpret_cast<uint8_t*>(picture.data())};
    size_t curves = 0;
    for (auto _ : state) {
        CentreLineTracer tracer(bits, 96);
        // Pixel (4, 4) is the middle of the first crossing, so the trace starts on the bars at
        // every size.
        tracer.traceFrom(4, 4, 25, false);
        curves = tracer.curves.curves.size();
    }
    state.counters["curves"] = double(curves);
    state.counters["ns/pixel"] =
        benchmark::Counter(double(n) * n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Thinning(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    MonoBitmap mask(n, n);
    // The same bars as in the lattice, set directly in a mask, so that filling and masking stay
    // out of this time.
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (x % 64 < 9 || y % 64 < 9) mask.set(x, y, true);
    for (auto _ : state) {
        CSkeleton skeleton;
        skeleton.skeletonize(mask.bits(), 96, 96);
        benchmark::DoNotOptimize(skeleton.working().bits);
    }
    state.counters["ns/pixel"] =
        benchmark::Counter(double(n) * n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Extraction(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    MonoBitmap skeleton(n, n);
    // Lines one pixel wide at offset 4, the middle of a nine-pixel bar, stand in for a finished
    // thinning.
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (x % 64 == 4 || y % 64 == 4) skeleton.set(x, y, true);
    DibBits bits = skeleton.bits();
    size_t curves = 0;
    for (auto _ : state) {
        std::vector<PBezierCurve> out;
        CSkeletonTracer().extract(&bits, out);
        curves = out.size();
    }
    state.counters["curves"] = double(curves);
    state.counters["ns/pixel"] =
        benchmark::Counter(double(n) * n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_RegionTraceDisk(benchmark::State& state) {
    const int r = static_cast<int>(state.range(0));
    // The disk gets a margin of ten pixels on each side: radius 50 gives a side of 120 and a disk
    // from 10 to 110. Distances are taken from pixel centres, hence the added 0.5.
    const int side = 2 * r + 20;
    std::vector<uint32_t> px(size_t(side) * side, 0xFFFFFFu);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (std::hypot(x + 0.5 - side / 2.0, y + 0.5 - side / 2.0) <= r) px[size_t(y) * side + x] = 0xDC1E1Eu;
    int codes = 0;
    for (auto _ : state) {
        RegionTracer tracer(reinterpret_cast<const uint8_t*>(px.data()), side, side, 63, 10);
        // The start pixel's centre lies about 0.7 pixels from the disk's, well inside it. The
        // returned tree is owned here and freed in each run; a null one counts as 0 codes.
        std::unique_ptr<ExportOutLineTree> root(tracer.traceFrom(side / 2, side / 2, true));
        codes = root ? root->count() : 0;
    }
    // The product grows with the cube of the radius, so doubling r allows eight times the time. A
    // figure that falls as r grows means the tracer stays below that bound.
    const double area = M_PI * r * r, perimeter = 2 * M_PI * r;
    state.counters["codes"] = codes;
    state.counters["ns/(area*perimeter)"] = benchmark::Counter(
        area * perimeter, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

// Sizes double from 256 to 2048, so linear work takes about four times as long at each step. All
// are multiples of 64, so the patterns repeat in whole cells.
BENCHMARK(BM_Smoothing)->RangeMultiplier(2)->Range(256, 2048)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CentreLineTrace)->RangeMultiplier(2)->Range(256, 2048)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Thinning)->RangeMultiplier(2)->Range(256, 2048)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Extraction)->RangeMultiplier(2)->Range(256, 2048)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegionTraceDisk)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Arg(800)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
