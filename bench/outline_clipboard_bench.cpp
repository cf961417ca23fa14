// The outline clipboard on large designs: copying 10^3 to 10^5 selected
// segments into one record (alone, and with selecting them one by one
// first), and pasting that record into a window and
// taking it out again. Each stays within n log n: the time per segment grows
// at most with the logarithm of the count (sorting the selection into design
// order).
#include "editcmds/POtlClipboardEdit.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/StartedApp.h"
#include "win32/automation.h"
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

apptest::StartedApp& clipApp() {
    static auto* started = [] {
        platform::automation::setStrictModals(false);
        return new apptest::StartedApp();
    }();
    return *started;
}

// Selects every segment of the window's design, last to first, as a person
// selecting them one by one would.
void selectAllBackwards(UnifiedWindow* w) {
    UnifiedDesign& d = *w->getUnifiedDesign();
    auto* selection = new PSelection;
    for (int k = d.numSegs() - 1; k >= 0; --k) selection->add(d.segment(k));
    w->setSelectionQuietly(selection, 1);
}

// n stitch segments of four stitches, selected last to first.
UnifiedWindow* clipWindow(int n) {
    UnifiedWindow* w = clipApp().openWindow<UnifiedWindow>(PString("clip.tvx"));
    UnifiedDesign& d = *w->getUnifiedDesign();
    for (int k = 0; k < n; ++k) {
        std::vector<PStitch> stitches;
        for (int i = 0; i < 4; ++i)
            stitches.push_back(PStitch(static_cast<int16_t>((k * 37 + i) % 2000), static_cast<int16_t>(i)));
        d.addSegment(std::make_unique<PStitchSeg>(stitches));
    }
    d.updateStitchDesign();
    selectAllBackwards(w);
    return w;
}

void closeClipWindow(UnifiedWindow* w) {
    w->closeWindow();
    delete w;
}

void BM_OutlineCopy(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    UnifiedWindow* w = clipWindow(n);
    for (auto _ : state) {
        POtlClipboardEdit edit(w);
        if (!edit.copy()) state.SkipWithError("copy failed");
    }
    state.SetComplexityN(n);
    state.SetItemsProcessed(state.iterations() * n);
    closeClipWindow(w);
}

// The whole copy as a person makes it: every segment selected, then copied.
void BM_OutlineSelectAndCopy(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    UnifiedWindow* w = clipWindow(n);
    for (auto _ : state) {
        selectAllBackwards(w);
        POtlClipboardEdit edit(w);
        if (!edit.copy()) state.SkipWithError("copy failed");
    }
    state.SetComplexityN(n);
    state.SetItemsProcessed(state.iterations() * n);
    closeClipWindow(w);
}

void BM_OutlinePasteAndUndo(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    UnifiedWindow* source = clipWindow(n);
    POtlClipboardEdit(source).copy();
    closeClipWindow(source);
    UnifiedWindow* w = clipApp().openWindow<UnifiedWindow>(PString("paste.tvx"));
    for (auto _ : state) {
        POtlClipboardEdit edit(w);
        if (!edit.paste()) state.SkipWithError("paste failed");
        edit.undoPaste();
    }
    state.SetComplexityN(n);
    state.SetItemsProcessed(state.iterations() * n);
    closeClipWindow(w);
}

BENCHMARK(BM_OutlineCopy)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.1);
BENCHMARK(BM_OutlineSelectAndCopy)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.1);
BENCHMARK(BM_OutlinePasteAndUndo)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.1);

}  // namespace

BENCHMARK_MAIN();
