// The power move and circular copy tools on large selections: one pointer
// move of each preview over 10^4 to 10^6 stitches, the circular copy
// command of 36 positions over 10^2 to 10^4 segments, executed and undone,
// a duplicate drop of 10^2 to 10^4 segments through its command, executed
// and undone, and a power copy step of as many segments, with its command
// executed and undone.
// Each grows linearly: the time per stitch, or per copy, stays about the
// same across the sizes. The commands warm up first and run for a second,
// and freed memory stays with the process, so that the largest sizes
// measure the steady cost over several runs and not the first touch of
// fresh heap. A pointer move of the duplicate's
// preview moves the picture taken once, so its time stays flat whatever is selected.
#include "KeptMemoryMain.h"
#include "StartedBench.h"
#include "corvane/PCommandLog.h"
#include "designwin/PCanvas.h"
#include "editcmds/AddSegListCmd.h"
#include "kestrow/PInputEvent.h"
#include "outlinewin/UnifiedWindow.h"
#include "seltools/CircularCopy.h"
#include "seltools/CircularCopyCommand.h"
#include "seltools/CopyGroup.h"
#include "seltools/PowerCopyGroup.h"
#include "seltools/PowerMoveGroup.h"
#include "win32/automation.h"
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

using benchapp::app;

void closeDesign(UnifiedWindow* w) {
    PTool* none = nullptr;
    app().setCurrentTool(none);
    w->closeWindow();
    delete w;
}

int sendTo(PTool& tool, UnifiedWindow* w, UINT code, const DPoint& at) {
    PLocatorEvent e(w->getCanvas(), code, at, 0, 0, 0, 0, 0, 0);
    int produce = 0;
    return tool.processEvent(e, produce);
}

void BM_PowerMovePreviewPointerMove(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    UnifiedWindow* w = benchapp::selectedStitchWindow(n, 100);
    auto* tool = new PowerMoveGroup(w->getSelection(0));
    w->setOwnedTool(tool);
    PTool* t = tool;
    app().setCurrentTool(t);
    sendTo(*tool, w, 0x601, DPoint(0, 0));
    sendTo(*tool, w, 0x602, DPoint(0, 0));
    double x = 0;
    for (auto _ : state) {
        x = x > 100 ? 0 : x + 1;
        sendTo(*tool, w, 0x601, DPoint(x, 0));
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
    closeDesign(w);
}

void BM_CircularCopyPreviewPointerMove(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    UnifiedWindow* w = benchapp::selectedStitchWindow(n, 100);
    auto* tool = new CircularCopy(w->getSelection(0));
    w->setOwnedTool(tool);
    PTool* t = tool;
    app().setCurrentTool(t);
    sendTo(*tool, w, 0x601, DPoint(-5000, -5000));  // opens the dialog: 7 objects
    sendTo(*tool, w, 0x602, tool->getRotationPoint());
    double y = 0;
    for (auto _ : state) {
        y = y > 100 ? 0 : y + 1;
        sendTo(*tool, w, 0x601, DPoint(300, y));
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
    closeDesign(w);
}

void BM_CircularCopyCommandWithUndo(benchmark::State& state) {
    const int segments = static_cast<int>(state.range(0));
    UnifiedWindow* w = benchapp::selectedStitchWindow(segments * 10, segments);
    const std::vector<DPoint> positions = circularcopy::copyPositions(DPoint(0, 0), DPoint(500, 0), 37, 10);
    PCommandLog& log = *w->getCommandLog();
    UnifiedDesign& d = *w->getUnifiedDesign();
    for (auto _ : state) {
        // The command selects its copies and its undo selects the originals
        // again, each time as a new selection (the window keeps an equal one
        // it already has and deletes the one handed in).
        auto* originals = new PSelection;
        for (int k = 0; k < segments; ++k) originals->add(d.segment(k));
        w->setSelectionQuietly(originals, 1);
        PCommand* c = circularcopy::makeCopiesCommand(w, w->getSelection(0), positions, DPoint(0, 0), 10);
        log.add(c);
        log.undo();
    }
    log.clearLog();
    const int64_t copies = static_cast<int64_t>(segments) * 36;
    state.SetItemsProcessed(state.iterations() * copies);
    state.SetComplexityN(copies);
    closeDesign(w);
}

void BM_CopyGroupDropWithUndo(benchmark::State& state) {
    const int segments = static_cast<int>(state.range(0));
    UnifiedWindow* w = benchapp::selectedStitchWindow(segments * 10, segments);
    PCommandLog& log = *w->getCommandLog();
    UnifiedDesign& d = *w->getUnifiedDesign();
    for (auto _ : state) {
        auto* originals = new PSelection;
        for (int k = 0; k < segments; ++k) originals->add(d.segment(k));
        w->setSelectionQuietly(originals, 1);
        auto* tool = new CopyGroup(w->currentDesign(), w->getSelection(0), 0, 0, 1);
        w->setOwnedTool(tool);
        PTool* t = tool;
        app().setCurrentTool(t);
        sendTo(*tool, w, 0x601, DPoint(300, 0));
        sendTo(*tool, w, 0x602, DPoint(300, 0));
        sendTo(*tool, w, 0x603, DPoint(300, 0));
        sendTo(*tool, w, 0x605, DPoint(300, 0));
        PEvent e;
        PCommand* c = tool->makeCommand(e);
        log.add(c);
        log.undo();
    }
    log.clearLog();
    state.SetItemsProcessed(state.iterations() * segments);
    state.SetComplexityN(segments);
    closeDesign(w);
}

void BM_CopyGroupPreviewPointerMove(benchmark::State& state) {
    const int segments = static_cast<int>(state.range(0));
    UnifiedWindow* w = benchapp::selectedStitchWindow(segments * 10, segments);
    auto* tool = new CopyGroup(w->currentDesign(), w->getSelection(0), 0, 0, 1);
    w->setOwnedTool(tool);
    PTool* t = tool;
    app().setCurrentTool(t);
    // The base point: the preview follows the pointer from there.
    sendTo(*tool, w, 0x601, DPoint(0, 0));
    sendTo(*tool, w, 0x602, DPoint(0, 0));
    sendTo(*tool, w, 0x603, DPoint(0, 0));
    double x = 0;
    for (auto _ : state) {
        x = x > 100 ? 0 : x + 1;
        sendTo(*tool, w, 0x601, DPoint(x, 0));
    }
    state.SetComplexityN(segments);
    closeDesign(w);
}

void BM_PowerCopyStepWithUndo(benchmark::State& state) {
    const int segments = static_cast<int>(state.range(0));
    UnifiedWindow* w = benchapp::selectedStitchWindow(segments * 10, segments);
    PCommandLog& log = *w->getCommandLog();
    UnifiedDesign& d = *w->getUnifiedDesign();
    for (auto _ : state) {
        auto* originals = new PSelection;
        for (int k = 0; k < segments; ++k) originals->add(d.segment(k));
        w->setSelectionQuietly(originals, 1);
        auto* tool = new PowerCopyGroup(w, w->getSelection(0), 1, 0);
        w->setOwnedTool(tool);
        // A baseline, then one copy line turned and doubled.
        sendTo(*tool, w, 0x602, DPoint(0, 0));
        sendTo(*tool, w, 0x601, DPoint(100, 0));
        sendTo(*tool, w, 0x603, DPoint(100, 0));
        sendTo(*tool, w, 0x602, DPoint(500, 0));
        sendTo(*tool, w, 0x601, DPoint(500, 200));
        sendTo(*tool, w, 0x603, DPoint(500, 200));
        sendTo(*tool, w, 0x605, DPoint(500, 200));
        PEvent e;
        PCommand* c = tool->makeCommand(e);
        log.add(c);
        log.undo();
    }
    log.clearLog();
    state.SetItemsProcessed(state.iterations() * segments);
    state.SetComplexityN(segments);
    closeDesign(w);
}

BENCHMARK(BM_PowerMovePreviewPointerMove)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.1);
BENCHMARK(BM_CircularCopyPreviewPointerMove)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.1);
BENCHMARK(BM_CircularCopyCommandWithUndo)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond)
    ->MinWarmUpTime(0.3)
    ->MinTime(1.0);
BENCHMARK(BM_CopyGroupDropWithUndo)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond)
    ->MinWarmUpTime(0.3)
    ->MinTime(1.0);
BENCHMARK(BM_CopyGroupPreviewPointerMove)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Complexity(benchmark::o1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.1);
BENCHMARK(BM_PowerCopyStepWithUndo)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond)
    ->MinWarmUpTime(0.3)
    ->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) { return runBenchmarksKeepingFreedMemory(argc, argv); }
