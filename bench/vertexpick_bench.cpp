// The vertex selection tool: a rubber band over a selected outline of 10^3
// to 10^5 anchors picks every anchor inside it, and a Shift-click from the
// first vertex to the last picks the whole range of 10^3 to 10^5 vertices;
// each tests every anchor once, so the time grows linearly with them.
#include "StartedBench.h"
#include "designwin/PCanvas.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PSelection.h"
#include "kestrow/PInputEvent.h"
#include "outlinewin/PathSegVertexPick.h"
#include "pathtools/PathSegVertexSelectionTool.h"
#include "rastock/rastock.h"
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr double kVertexBenchStep = 10;

// A run of n anchors along a zig-zag, selected alone in a fresh window.
UnifiedWindow* vertexBenchWindow(int n, PathSeg*& seg) {
    UnifiedWindow* w = benchapp::app().openWindow<UnifiedWindow>(PString("vertices.tvx"));
    UnifiedDesign& d = *w->getUnifiedDesign();
    auto path = std::make_unique<SimplePath>();
    for (int i = 0; i < n; ++i) path->addTriple(SimplePathVertexTriple(DPoint(kVertexBenchStep * i, (i % 2) * 40.0)));
    auto made = std::make_unique<PathSeg>();
    made->addSimplePath(d.adoptSimplePath(std::move(path)));
    auto client = std::make_unique<GenericStitchClient>(8);
    if (auto p = made->getStitchClientPath()) client->updateEntryExit(*p);
    made->addStitchClient(d.adoptStitchClient(std::move(client)));
    seg = made.get();
    d.addSegment(std::move(made));
    w->setSelectionQuietly(new PSelection(seg), 1);
    return w;
}

void vertexBenchSend(PTool& tool, UnifiedWindow* w, UINT code, DPoint at, int shift = 0) {
    PLocatorEvent e(w->getCanvas(), code, at, 0, 0, shift, code == 0x602 || code == 0x601, 0, 0);
    int done = 0;
    tool.processEvent(e, done);
}

void BM_VertexRubberBand(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    PathSeg* seg = nullptr;
    UnifiedWindow* w = vertexBenchWindow(n, seg);
    PathSegVertexSelectionTool tool;
    tool.beforeActivation();
    const DPoint from(-20, -20), to(kVertexBenchStep * n, 45);
    for (auto _ : state) {
        vertexBenchSend(tool, w, 0x602, from);
        vertexBenchSend(tool, w, 0x601, to);
        vertexBenchSend(tool, w, 0x603, to);
        if (static_cast<int>(w->getPathVertexSelection().getSelectedVertices().size()) != n)
            state.SkipWithError("the band did not pick every anchor");
    }
    tool.afterActivation();
    state.SetComplexityN(n);
}
BENCHMARK(BM_VertexRubberBand)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN);

void BM_VertexShiftClickRange(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    PathSeg* seg = nullptr;
    UnifiedWindow* w = vertexBenchWindow(n, seg);
    PathSegVertexSelectionTool tool;
    tool.beforeActivation();
    const DPoint first(0, 0), last(kVertexBenchStep * (n - 1), ((n - 1) % 2) * 40.0);
    for (auto _ : state) {
        vertexBenchSend(tool, w, 0x602, first);
        vertexBenchSend(tool, w, 0x603, first);
        vertexBenchSend(tool, w, 0x602, last, 1);
        vertexBenchSend(tool, w, 0x603, last, 1);
        if (static_cast<int>(w->getPathVertexSelection().getSelectedVertices().size()) != n)
            state.SkipWithError("Shift did not pick the whole range");
    }
    tool.afterActivation();
    state.SetComplexityN(n);
}
BENCHMARK(BM_VertexShiftClickRange)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
