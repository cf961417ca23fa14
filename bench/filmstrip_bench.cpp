// The layer strip of the sequence view over a large design: filling it from
// the design (linear in the segments), one paint of the visible page (every
// expanded row is measured, only the visible ones drawn: linear in the
// expanded rows) and 1,000 segments put in one by one (each insertion
// measures the rows once for the scroll range: linear in the rows).
#include "fosmere/PDesign.h"
#include "outlinewin/UnifiedWindow.h"
#include "threads/CLayerFilmStripCtrl.h"
#include <benchmark/benchmark.h>
#include <memory>

namespace {

std::unique_ptr<GenericSegment> segmentOn(int needle) {
    auto s = std::make_unique<GenericSegment>();
    s->setVirtualNeedle(needle);
    s->setStitches(std::vector<PStitch>{PStitch(0, 0), PStitch(10, 10)});
    return s;
}

// A window over n segments in runs of five on needles 1 to 8.
std::unique_ptr<UnifiedWindow> designOf(int n) {
    auto win = std::make_unique<UnifiedWindow>(nullptr, "Bench.tvx");
    UnifiedDesign& design = *win->getUnifiedDesign();
    for (int t = 0; t < 8; ++t) design.getPalette().add(ThreadProperty(RGB(30 * t, 90, 200)));
    for (int i = 0; i < n; ++i) design.addSegment(segmentOn(1 + (i / 5) % 8));
    return win;
}

std::unique_ptr<CLayerFilmStripCtrl> stripOf(UnifiedWindow& win) {
    auto strip = std::make_unique<CLayerFilmStripCtrl>(win.getUnifiedDesign(), &win);
    strip->createControl(nullptr, RECT{0, 0, 300, 600}, 0, WS_POPUP);
    return strip;
}

void fillItems(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto win = designOf(n);
    auto strip = stripOf(*win);
    for (auto _ : state) {
        strip->fillItems();
        benchmark::DoNotOptimize(strip->getRootItem()->getFirstChild());
    }
    state.SetComplexityN(n);
}
BENCHMARK(fillItems)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void paintVisiblePage(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto win = designOf(n);
    auto strip = stripOf(*win);
    strip->fillItems();
    strip->expandAll();
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(300, 600, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    strip->paint(&dc);  // the visible rows' pictures, made once
    for (auto _ : state) strip->paint(&dc);
    dc.SelectObject(old);
    state.SetComplexityN(n);
}
BENCHMARK(paintVisiblePage)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void thousandInserts(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto win = designOf(n);
        auto strip = stripOf(*win);
        strip->fillItems();
        strip->expandAll();
        UnifiedDesign& design = *win->getUnifiedDesign();
        state.ResumeTiming();
        for (int i = 0; i < 1000; ++i) {
            const int at = (i * 37) % design.numSegs();
            design.insertSegment(segmentOn(1 + i % 8), at);
            strip->onSegmentAdded(design.segment(at));
        }
        benchmark::DoNotOptimize(strip->contentHeight());
    }
    state.SetComplexityN(n);
}
BENCHMARK(thousandInserts)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
