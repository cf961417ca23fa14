// The design window's paint of its whole design onto a raster picture,
// flat and with the three-dimensional stitch display, on designs of ten
// thousand to a million stitches; and the 3-D view's drawing task over the
// same designs, and the player's task playing the whole design at the
// unlimited speed, with the idle turns (slices) it takes. Each must grow
// linearly: the time per stitch at a million stays within 1.5 times that at
// ten thousand.
#include "StartedBench.h"
#include "designwin/PCanvas.h"
#include "designwin/View3DSettings.h"
#include "fosmere/GenericSegment.h"
#include "outlinewin/OutlineSeams.h"
#include "outlinewin/UnifiedDrawTask.h"
#include "outlinewin/UnifiedWindow.h"
#include "printing/Draw3DTask.h"
#include "testing/corvane/RasterDevice.h"
#include "win32/automation.h"
#include "win32/clock.h"
#include <benchmark/benchmark.h>
#include <cfloat>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kSide = 800;

using benchapp::app;

// A satin column wandering over the hoop in four threads: n stitches, a
// colour change every 5000.
std::vector<PStitch> wanderingColumn(int n) {
    std::vector<PStitch> s;
    s.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        double t = i * 0.002;
        int side = i % 2 ? 20 : -20;
        s.push_back(PStitch(static_cast<int16_t>(std::lround(600 * std::sin(t) + side)),
                            static_cast<int16_t>(std::lround(600 * std::cos(t * 0.7))),
                            i % 5000 == 4999 ? PSF_ColorChange : PSF_Normal, static_cast<uint8_t>(i / 5000 % 4)));
    }
    return s;
}

// A design window of n stitches fitted to a kSide x kSide canvas.
UnifiedWindow* designWindow(int n) {
    UnifiedWindow* w = app().openWindow<UnifiedWindow>(PString("bench.tvx"));
    ThreadPalette p;
    for (int i = 0; i < 4; ++i) p.add(ThreadProperty(RGB(60 * i, 200 - 40 * i, 90), "t", std::to_string(i), 2));
    w->getDesign()->setPalette(p);
    w->getDesign()->addSegment(std::make_unique<PStitchSeg>(wanderingColumn(n)));
    w->getUnifiedDesign()->updateStitchDesign();
    MoveWindow(w->getCanvas()->getHWND(), 0, 0, kSide, kSide, FALSE);
    w->fitDesign();
    return w;
}

// The time per stitch, to compare across sizes.
void timePerStitch(benchmark::State& state, int n) {
    state.counters["time per stitch"] =
        benchmark::Counter(static_cast<double>(n) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void closeWindow(UnifiedWindow* w) {
    w->closeWindow();
    delete w;
}

// range(0) stitches; range(1) 0 flat, 1 three-dimensional.
void BM_PaintDesign(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    UnifiedWindow* w = designWindow(n);
    w->set3DViewOn(static_cast<int>(state.range(1)), 0);
    RasterDevice dc(kSide, kSide);
    dc.setDeviceArea(RECT{0, 0, kSide, kSide});
    for (auto _ : state) w->drawDesign(dc, RECT{0, 0, kSide, kSide});
    state.SetComplexityN(n);
    timePerStitch(state, n);
    closeWindow(w);
}

BENCHMARK(BM_PaintDesign)->ArgsProduct({{10000, 100000, 1000000}, {0, 1}})->Unit(benchmark::kMillisecond)->MinTime(0.2);

// The 3-D view's task drawn to the end, as the idle turns step it, and its
// picture put on the device.
void BM_Draw3DTask(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    UnifiedWindow* w = designWindow(n);
    RasterDevice dc(kSide, kSide);
    View3DSettings settings;
    const float extent[4] = {-700, -700, 700, 700};
    int slices = 0;
    for (auto _ : state) {
        Draw3DTask task(w, nullptr, &dc, extent, &settings, 1);
        slices = 1;
        while (!task.step(500)) ++slices;
    }
    state.counters["slices"] = slices;
    state.SetComplexityN(n);
    timePerStitch(state, n);
    closeWindow(w);
}

BENCHMARK(BM_Draw3DTask)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.2);

// The player at its unlimited speed from the first stitch to the last, each
// idle turn a slice of 500 ms as the application gives it; the slices are
// counted.
void BM_PlayToEnd(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    platform::clock::setFake(false);
    UnifiedWindow* w = designWindow(n);
    PTask* queued = nullptr;
    outlineSeams().queueTask = [&queued](PTask* t) {
        queued = t;
        return 1;
    };
    long slices = 0;
    for (auto _ : state) {
        queued = nullptr;
        w->startDrawTask(1);
        if (!queued) {
            state.SkipWithError("the player did not start");
            break;
        }
        std::unique_ptr<PTask> task(queued);
        // The rate no whole number of stitches a millisecond holds: the
        // player's start value before a speed is chosen.
        w->getDrawTask()->setSpeed(FLT_MAX);
        while (!task->step(500)) ++slices;
        ++slices;
    }
    outlineSeams().queueTask = nullptr;
    state.SetComplexityN(n);
    timePerStitch(state, n);
    state.counters["slices"] = static_cast<double>(slices) / static_cast<double>(state.iterations());
    closeWindow(w);
}

BENCHMARK(BM_PlayToEnd)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.2);

}  // namespace

BENCHMARK_MAIN();
