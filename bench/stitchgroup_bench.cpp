// The stitch group commands over 10^4 to 2x10^5 selected stitches, each
// executed and undone through the window's log: the chain map, the writes
// into the list and the segment and the undo grow linearly, so the time per
// stitch stays about the same. One case selects a chain of jumps behind one
// hard stitch, whose ends are found in one forward pass; the lasso tests
// every stitch of the list against the polygon once.
#include "corvane/PCommandLog.h"
#include "fosmere/DesignRecords.h"
#include "fosmere/PStcSelection.h"
#include "outlinewin/UnifiedWindow.h"
#include "stitchedit/PLassoStcSelTool.h"
#include "stitchedit/StitchGroupCmds.h"
#include "testing/app/StartedApp.h"
#include "umbrel/PTPolygon.h"
#include "win32/automation.h"
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

apptest::StartedApp& groupApp() {
    static auto* started = [] {
        platform::automation::setStrictModals(false);
        platform::setRecording(false);
        return new apptest::StartedApp();
    }();
    return *started;
}

// A stitch segment of n stitches, all selected; with jumps, every stitch
// after the first is a jump (one chain behind the first).
UnifiedWindow* selectedStitches(int n, bool jumps) {
    UnifiedWindow* w = groupApp().openWindow<UnifiedWindow>(PString("group.tvx"));
    UnifiedDesign& d = *w->getUnifiedDesign();
    std::vector<PStitch> stitches;
    stitches.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        stitches.emplace_back(static_cast<int16_t>(i % 2000 - 1000), static_cast<int16_t>((i / 2000) % 2000 - 1000),
                              jumps && i > 0 ? PSF_Jump : PSF_Normal);
    d.addSegment(std::make_unique<PStitchSeg>(std::move(stitches)));
    d.updateStitchDesign();
    w->setStitchMode(1);
    auto* selection = new PStcSelection(w->getStcDesign());
    for (int i = 0; i < n; ++i) selection->add(w->getStcDesign().getStitchNode(i));
    w->setStcSelection(selection);
    return w;
}

template <class Make>
void runGroup(benchmark::State& state, bool jumps, Make make) {
    const int n = static_cast<int>(state.range(0));
    UnifiedWindow* w = selectedStitches(n, jumps);
    PCommandLog& log = *w->getCommandLog();
    for (auto _ : state) {
        PStcSelection selection(*w->getStitchSelection());
        PCommand* command = make(w, selection);
        log.add(command);
        log.undo();
        state.PauseTiming();
        log.clearLog();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
    w->closeWindow();
}

void BM_MoveGroupWithUndo(benchmark::State& state) {
    runGroup(state, false,
             [](UnifiedWindow* w, PStcSelection& s) { return new PMoveStitchGroupCmd(w, &s, DVector(3, 0)); });
}
void BM_RotateGroupWithUndo(benchmark::State& state) {
    runGroup(state, false,
             [](UnifiedWindow* w, PStcSelection& s) { return new PRotateStitchGroupCmd(w, &s, DPoint(0, 0), 90); });
}
void BM_ResizeGroupWithUndo(benchmark::State& state) {
    runGroup(state, false,
             [](UnifiedWindow* w, PStcSelection& s) { return new PResizeStitchGroupCmd(w, &s, DPoint(0, 0), 0.5); });
}
void BM_MoveJumpChainWithUndo(benchmark::State& state) {
    runGroup(state, true,
             [](UnifiedWindow* w, PStcSelection& s) { return new PMoveStitchGroupCmd(w, &s, DVector(3, 0)); });
}

void BM_LassoOverEveryStitch(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    UnifiedWindow* w = selectedStitches(n, false);
    PTPolygon polygon;
    for (const DPoint& v : {DPoint(-500, -1000), DPoint(500, -1000), DPoint(0, 1000), DPoint(-500, -1000)})
        polygon.addVertex(v);
    for (auto _ : state) benchmark::DoNotOptimize(PLassoStcSelTool::selectInside(*w, polygon, 0));
    state.SetItemsProcessed(state.iterations() * n);
    w->closeWindow();
}

}  // namespace

BENCHMARK(BM_MoveGroupWithUndo)->RangeMultiplier(4)->Range(10000, 200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RotateGroupWithUndo)->RangeMultiplier(4)->Range(10000, 200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResizeGroupWithUndo)->RangeMultiplier(4)->Range(10000, 200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveJumpChainWithUndo)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LassoOverEveryStitch)->RangeMultiplier(4)->Range(10000, 200000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
