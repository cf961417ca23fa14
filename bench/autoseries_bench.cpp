// The automatic outline commands on large designs. Connect Shapes on 100,
// 1000 and 3000 open polylines: the time grows as n log n and the memory
// at its peak linearly (peak bytes per polyline stay about the same; no map
// of every pair of ends is made). The trim/lock-stitch and entry/exit
// commands over 10^3 to 10^5 segments, executed and undone through the
// window's log: n log n at most.
#include "corvane/PCommandLog.h"
#include "editcmds/AutoSeries.h"
#include "editcmds/PAutoStartStopCmd.h"
#include "editcmds/PAutoTrimAndLockStitchCmd.h"
#include "fosmere/PathSegGlobals.h"
#include "outlinewin/UnifiedWindow.h"
#include "shell/Registrations.h"
#include "testing/app/StartedApp.h"
#include "win32/automation.h"
#include <atomic>
#include <benchmark/benchmark.h>
#include <cfloat>
#include <cstdlib>
#include <functional>
#include <new>
#include <random>

// Every allocation of the program is counted, to show the peak. The
// replacement delete frees what the replacement new took from malloc.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<size_t> gLive{0}, gPeak{0};
void noteAllocation(size_t n) {
    size_t now = gLive += n;
    size_t peak = gPeak.load();
    while (now > peak && !gPeak.compare_exchange_weak(peak, now)) {
    }
}
}  // namespace

void* operator new(size_t n) {
    void* p = std::malloc(n + sizeof(std::max_align_t));
    if (!p) throw std::bad_alloc();
    *static_cast<size_t*>(p) = n;
    noteAllocation(n);
    return static_cast<char*>(p) + sizeof(std::max_align_t);
}
void operator delete(void* p) noexcept {
    if (!p) return;
    char* block = static_cast<char*>(p) - sizeof(std::max_align_t);
    gLive -= *reinterpret_cast<size_t*>(block);
    std::free(block);
}
void operator delete(void* p, size_t) noexcept { operator delete(p); }

namespace {

apptest::StartedApp& app() {
    static auto* started = [] {
        platform::automation::setStrictModals(false);
        auto* a = new apptest::StartedApp();
        registerStitchTypes();
        return a;
    }();
    return *started;
}

// A window of n open run outlines of two to four vertices scattered over a
// square, every one selected.
UnifiedWindow* outlineWindow(int n, int clients = 1) {
    UnifiedWindow* w = app().openWindow<UnifiedWindow>(PString("bench.tvx"));
    UnifiedDesign& d = *w->getUnifiedDesign();
    std::mt19937 rng(static_cast<unsigned>(n));
    std::uniform_real_distribution<double> at(0, 20000), step(-60, 60);
    PList<GenericSegment*> all;
    for (int k = 0; k < n; ++k) {
        auto seg = std::make_unique<PathSeg>();
        std::vector<SimplePathVertexTriple> triples;
        DPoint p(at(rng), at(rng));
        for (int v = 0; v < 2 + k % 3; ++v) {
            triples.emplace_back(p);
            p = DPoint(p.x + step(rng), p.y + step(rng));
        }
        seg->addSimplePath(d.adoptSimplePath(std::make_unique<SimplePath>(triples)));
        for (int c = 0; c < clients; ++c)
            seg->addStitchClient(d.adoptStitchClient(std::unique_ptr<StitchClientBase>(
                PathSegGlobals::createStitchClient(StitchClientType(8), *seg->getStitchClientPath()))));
        all.add(seg.get());
        d.addSegment(std::move(seg));
    }
    w->setSelectionQuietly(new PSelection(all), 1);
    return w;
}

void closeWindow(UnifiedWindow* w) {
    w->closeWindow();
    delete w;
}

void BM_ConnectShapes(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    UnifiedWindow* w = outlineWindow(n);
    size_t peak = 0;
    for (auto _ : state) {
        PList<PathSeg*> segments;
        for (GenericSegment* s : w->getSelection(0)->getSegments()) segments.add(static_cast<PathSeg*>(s));
        std::vector<std::unique_ptr<GenericSegment>> made;
        size_t before = gLive.load();
        gPeak.store(before);
        autoseries::Options options;
        options.combineShapes = 0;  // one segment per polyline
        benchmark::DoNotOptimize(autoseries::connectShapes(w, segments, DBL_MAX, options, made));
        peak = std::max(peak, gPeak.load() - before);
    }
    state.SetComplexityN(n);
    state.counters["peak_bytes_per_polyline"] = static_cast<double>(peak) / n;
    closeWindow(w);
}
BENCHMARK(BM_ConnectShapes)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(3000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

void runLogged(benchmark::State& state, UnifiedWindow* w, const std::function<PCommand*()>& make) {
    PCommandLog& log = *w->getCommandLog();
    for (auto _ : state) {
        PCommand* c = make();
        log.add(c);
        log.undo();
        state.PauseTiming();
        log.clearLog();
        state.ResumeTiming();
    }
}

void BM_AutoTrimLock(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    UnifiedWindow* w = outlineWindow(n, 2);
    PSetBag style;
    runLogged(state, w,
              [&] { return createAutoTrimAndLockStitchCmd(w, w->getSelection(1), 1, 0, 2, &style, &style, 0); });
    state.SetComplexityN(n);
    closeWindow(w);
}
BENCHMARK(BM_AutoTrimLock)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

void BM_AutoStartStop(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    UnifiedWindow* w = outlineWindow(n, 2);
    runLogged(state, w, [&] { return createAutoStartStopCmd(w, w->getSelection(1), 0); });
    state.SetComplexityN(n);
    closeWindow(w);
}
BENCHMARK(BM_AutoStartStop)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

}  // namespace

BENCHMARK_MAIN();
