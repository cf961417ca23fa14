// Edit > Select All, Empty Selection and Unlock All Segments through the
// main window's dispatcher on designs of a thousand to a hundred thousand
// segments: each visits every segment once, so each must grow linearly.
#include "corvane/PTool.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PSelection.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/UnifiedWindow.h"
#include "rastock/rastock.h"
#include "testing/app/StartedMainApp.h"
#include "win32/automation.h"
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kBenchSelectAll = 155, kBenchEmptySelection = 158, kBenchUnlockAll = 153;

// The program is started on the first call and kept for the rest of the process, so every
// benchmark and size shares one main window and the start-up cost falls in untimed set-up. Strict
// modals are turned off before the application is constructed, so the setting already holds while
// it starts.
apptest::StartedMainApp& editSelectionProgram() {
    static auto* started = [] {
        platform::automation::setStrictModals(false);
        return new apptest::StartedMainApp();
    }();
    return *started;
}

// A design window of n small runs, every third one locked.
UnifiedWindow* editSelectionWindow(int n) {
    MainWindow* main = editSelectionProgram().app.getMainFrame();
    auto* w = new UnifiedWindow(main, PString("many.tvx"));
    editSelectionProgram().app.makeWindow(w);
    // Commands are sent to the main window and not to w, so w is made the active child before any
    // of them goes out.
    main->activateChild(w);
    UnifiedDesign& design = *w->getUnifiedDesign();
    for (int i = 0; i < n; ++i) {
        auto seg = std::make_unique<PathSeg>();
        auto path = std::make_unique<SimplePath>();
        // A grid of 100 segments a row at a pitch of 30: segment 250 has column 50 and, by integer
        // division, row 2, so it starts at (1500, 60). Each run spans 20 units, which leaves a gap
        // of 10 to its neighbours.
        const double x = (i % 100) * 30.0, y = (i / 100) * 30.0;
        for (DPoint v : {DPoint(x, y), DPoint(x + 20, y), DPoint(x + 20, y + 20)})
            path->addTriple(SimplePathVertexTriple(v));
        seg->addSimplePath(design.adoptSimplePath(std::move(path)));
        seg->addStitchClient(design.adoptStitchClient(std::make_unique<GenericStitchClient>(8)));
        // The lock is set before the move below, which leaves seg empty.
        seg->setLocked(i % 3 == 0 ? 1 : 0);
        design.addSegment(std::move(seg));
    }
    return w;
}

void closeEditSelectionWindow(UnifiedWindow* w) {
    w->closeWindow();
    delete w;
}

int editSelectionCommand(int id) {
    MainWindow* main = editSelectionProgram().app.getMainFrame();
    PEvent e(main, WM_COMMAND, static_cast<WPARAM>(id), 0);
    return main->processCommandEvent(e);
}

void BM_SelectAll(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    UnifiedWindow* w = editSelectionWindow(n);
    for (auto _ : state) {
        editSelectionCommand(kBenchSelectAll);
        // Dropping the selection is untimed, and makes every round start with nothing selected.
        state.PauseTiming();
        w->setSelection(nullptr, 1);
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
    closeEditSelectionWindow(w);
}

void BM_EmptySelection(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    UnifiedWindow* w = editSelectionWindow(n);
    UnifiedDesign& design = *w->getUnifiedDesign();
    for (auto _ : state) {
        state.PauseTiming();
        // The command under test uses up the selection, so each round builds a full one with the
        // clock stopped; this loop is itself linear in n and would otherwise blur the figure.
        auto* everything = new PSelection;
        for (int i = 0; i < design.numSegs(); ++i) everything->add(design.segment(i));
        w->setSelection(everything, 1);
        state.ResumeTiming();
        editSelectionCommand(kBenchEmptySelection);
    }
    state.SetComplexityN(n);
    closeEditSelectionWindow(w);
}

void BM_UnlockAll(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    UnifiedWindow* w = editSelectionWindow(n);
    UnifiedDesign& design = *w->getUnifiedDesign();
    for (auto _ : state) {
        state.PauseTiming();
        // Locks indices 0, 3, 6 and so on again, the same ones editSelectionWindow locked: 334 of
        // 1000. Without this, rounds after the first would find nothing locked.
        for (int i = 0; i < design.numSegs(); i += 3) design.segment(i)->setLocked(1);
        state.ResumeTiming();
        editSelectionCommand(kBenchUnlockAll);
    }
    state.SetComplexityN(n);
    closeEditSelectionWindow(w);
}

BENCHMARK(BM_SelectAll)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.2);
BENCHMARK(BM_EmptySelection)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.2);
BENCHMARK(BM_UnlockAll)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.2);

}  // namespace

BENCHMARK_MAIN();
