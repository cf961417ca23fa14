// Automatic sequencing of a large selection: the fewest-jumps order over n
// scattered outlines (each step a nearest-centre query) made into its
// composite command, executed and undone, grows as n log n; the machine
// command mapping's rows for n design stops, filled in the running dialog,
// grow linearly.
#include "StartedBench.h"
#include "corvane/PMetaCmd.h"
#include "dialogs/CMappingDlg.h"
#include "editcmds/AutoSequence.h"
#include "fosmere/PSelection.h"
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

// A window of n short outlines scattered over the hoop, every one selected.
UnifiedWindow* scatteredOutlines(int n) {
    UnifiedWindow* w = benchapp::app().openWindow<UnifiedWindow>(PString("seq.tvx"));
    UnifiedDesign& d = *w->getUnifiedDesign();
    auto* selection = new PSelection;
    for (int i = 0; i < n; ++i) {
        const DPoint at((i * 7919) % 20000 - 10000, (i * 104729) % 20000 - 10000);
        std::vector<SimplePathVertexTriple> triples{SimplePathVertexTriple(at),
                                                    SimplePathVertexTriple(at + DPoint(5, 3))};
        auto seg = std::make_unique<PathSeg>();
        seg->addSimplePath(d.adoptSimplePath(std::make_unique<SimplePath>(triples)));
        d.addSegment(std::move(seg));
        selection->add(d.segment(i));
    }
    w->setSelectionQuietly(selection, 1);
    return w;
}

void sequenceWithUndo(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    UnifiedWindow* w = scatteredOutlines(n);
    PSelection kept(*w->getSelection(1));
    for (auto _ : state) {
        w->setSelectionQuietly(new PSelection(kept), 1);
        PADContext context;
        context.sequenceType = 2;
        context.autoStartStop = 0;
        context.trimType = 0;
        std::unique_ptr<PMetaCmd> command(autoSequenceSelection(context, w));
        command->execute();
        command->undo();
        benchmark::DoNotOptimize(command->getCommandCount());
    }
    state.SetComplexityN(n);
    w->closeWindow();
}
BENCHMARK(sequenceWithUndo)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

void mappingRows(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    benchapp::app();
    PXArray<StopInfo> stops;
    for (int i = 0; i < n; ++i) {
        StopInfo s;
        s.kind = i % 3 == 0 ? 1 : (i % 3 == 1 ? 2 : 7);
        s.needle = i % 3 == 0 ? 1 + i % 15 : 0;
        stops.add(s);
    }
    for (auto _ : state) {
        CMappingDlg dialog;
        dialog.setStopList(stops);
        platform::automation::expectDialog("#30400", [](platform::automation::ModalDialog& d) { d.click(IDOK); });
        dialog.DoModal();
        PXArray<StopInfo> out;
        dialog.getMappedStops(out);
        benchmark::DoNotOptimize(out.length());
    }
    state.SetComplexityN(n);
}
BENCHMARK(mappingRows)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
