// Point entry: a freehand stroke of 500 to 4000 samples through the engine
// (the fit at 4000 starts the stroke over), the least-squares fit alone over
// as many samples, and one enhanced-curve click at the end of paths of 10^2
// to 10^5 triples, which only touches the last few vertices (flat), and the
// connect-mode snap of a move over designs of 10^3 to 10^5 outline vertices
// (linear, under 2 ms a move at 10^5), and the creation of 1 to 10^5
// segments in one command, built, inserted and taken out again (linear).
#include "StartedBench.h"
#include "designwin/PCanvas.h"
#include "fosmere/GenericSegment.h"
#include "kestrow/PInputEvent.h"
#include "lumbrit/FitCurve.h"
#include "pathtools/CreateSimplePathCommand.h"
#include "pathtools/PathSegCreator.h"
#include "pathtools/SPEntryTool.h"
#include "rastock/rastock.h"
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// A window without devices: the engine's own work, no drawing.
struct BenchWorkspace : PathUserWorkspace {
    double getPickTolerance(const PEvent&) override { return 5; }
    double getHitTolerance(const PEvent&) override { return 5; }
    void showCloseCursor() override {}
    void showCrossCursor() override {}
    void showArrowCursor() override {}
    void showDefaultCursor() override {}
    DPoint getEventPoint(const PEvent& e) override {
        auto* l = dynamic_cast<const PLocatorEvent*>(&e);
        return l ? l->getPoint() : DPoint();
    }
    GDevice* createDrawingDevice(const PEvent&) override { return nullptr; }
    GDevice* createXorDevice(const PEvent&) override { return nullptr; }
    void refreshWindow(const PEvent&) override {}
    void showPositionAndOffset(const PEvent&, double, double, double, double) override {}
    void showPosition(const PEvent&, double, double) override {}
};

DPoint strokePoint(int i) { return DPoint(6.0 * i, 300 * std::sin(i * 0.01)); }

void BM_FreehandStroke(benchmark::State& state) {
    benchapp::app();
    const int n = static_cast<int>(state.range(0));
    BenchWorkspace workspace;
    for (auto _ : state) {
        SPEntryTool engine(nullptr, &workspace, 0, 0, 0, 0);
        int finish = 0;
        PEvent key(nullptr, WM_KEYDOWN, 0, 0);
        engine.setMode(SPEntryTool::Freehand, key, finish);
        PLocatorEvent down(nullptr, 0x602, strokePoint(0), 0, 0, 0, 1, 0, 0);
        engine.processEvent(down, finish);
        for (int i = 0; i < n; ++i) {
            PLocatorEvent move(nullptr, 0x601, strokePoint(i), 0, 0, 0, 1, 0, 0);
            engine.processEvent(move, finish);
        }
        engine.setMode(SPEntryTool::Bezier, key, finish);
        benchmark::DoNotOptimize(engine.getPath());
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_FreehandStroke)->RangeMultiplier(2)->Range(500, 4000)->Complexity();

void BM_FitCurve(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<FitPoint> points;
    for (int i = 0; i < n; ++i) points.push_back({strokePoint(i).x, strokePoint(i).y});
    for (auto _ : state) {
        int count = 0;
        FitPoint* fit = FitCurve(points.data(), n, 4.0, &count);
        benchmark::DoNotOptimize(fit);
        std::free(fit);
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_FitCurve)->RangeMultiplier(2)->Range(500, 4000)->Complexity();

void BM_EnhancedClick(benchmark::State& state) {
    benchapp::app();
    const int n = static_cast<int>(state.range(0));
    BenchWorkspace workspace;
    SPEntryTool engine(nullptr, &workspace, 0, 0, 0, 0);
    int finish = 0;
    PEvent key(nullptr, WM_KEYDOWN, 0, 0);
    engine.setMode(SPEntryTool::Straight, key, finish);
    for (int i = 0; i < n; ++i) {
        PLocatorEvent down(nullptr, 0x602, strokePoint(i), 0, 0, 0, 1, 0, 0);
        engine.processEvent(down, finish);
    }
    engine.setMode(SPEntryTool::Enhanced, key, finish);
    int i = n;
    for (auto _ : state) {
        PLocatorEvent click(nullptr, 0x602, strokePoint(i++), 0, 1, 0, 1, 0, 0);
        engine.processEvent(click, finish);
        state.PauseTiming();
        engine.removeLastPoint();
        --i;
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_EnhancedClick)->RangeMultiplier(10)->Range(100, 100000)->Complexity(benchmark::o1);

// A design of n outline vertices: segments of 100-vertex rings, side by
// side; the pointer is beside none of them, so every vertex is looked at.
void BM_ConnectSnap(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    UnifiedWindow* w = benchapp::app().openWindow<UnifiedWindow>(PString("snap.tvx"));
    UnifiedDesign& design = *w->getUnifiedDesign();
    constexpr int kPerRing = 100;
    for (int k = 0; k < n / kPerRing; ++k) {
        std::vector<SimplePathLocationTriple> ring;
        for (int i = 0; i < kPerRing; ++i) {
            const double a = 6.283185307179586 * i / kPerRing;
            ring.emplace_back(DPoint(k * 300 + 100 * std::cos(a), 100 * std::sin(a)));
        }
        auto path = std::make_unique<SimplePath>();
        path->initialize(ring, 1);
        auto seg = std::make_unique<PathSeg>();
        seg->addSimplePath(design.adoptSimplePath(std::move(path)));
        design.addSegment(std::move(seg));
    }
    BenchWorkspace workspace;
    SPEntryTool engine(nullptr, &workspace, 0, 0, 0, 0);
    int finish = 0;
    PEvent key(nullptr, WM_KEYDOWN, 0, 0);
    engine.setMode(SPEntryTool::Bezier, key, finish);
    engine.setConnectMode(1);
    int i = 0;
    for (auto _ : state) {
        // A move of the pointer over the canvas, no button held.
        PLocatorEvent move(static_cast<PWindowObject*>(w->getCanvas()), 0x601, DPoint(50 + (i++ % 7), 5000), 0, 0, 0, 0,
                           0, 0);
        engine.processEvent(move, finish);
    }
    state.SetComplexityN(n);
    w->closeWindow();
}
BENCHMARK(BM_ConnectSnap)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

void BM_MultipleSegmentCreation(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    UnifiedWindow* w = benchapp::app().openWindow<UnifiedWindow>(PString("shapes.tvx"));
    GenericStitchClientFactory factory(9);
    GenericPostProcessFactory post(9);
    for (auto _ : state) {
        MultiplePathSegCreator creator(w, &factory, &post);
        for (int k = 0; k < n; ++k) {
            std::vector<SimplePathLocationTriple> square;
            for (DPoint p : {DPoint(0, 0), DPoint(100, 0), DPoint(100, 100), DPoint(0, 100)})
                square.emplace_back(DPoint(p.x + 150 * k, p.y));
            creator.addPathSeg(new PathSeg, nullptr,
                               {new CreateSimplePathCommand(w->getCanvas(), w->getPathUserConsole(), square, 1)}, 0);
        }
        creator.execute();
        creator.undo();
    }
    state.SetComplexityN(n);
    w->closeWindow();
}
BENCHMARK(BM_MultipleSegmentCreation)
    ->RangeMultiplier(10)
    ->Range(1, 100000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
