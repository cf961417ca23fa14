// Large designs as a person meets them, at 10^4, 10^5 and 10^6 stitches:
// reading and writing DST and EXP from bytes, opening a DST, and a design
// file of a segment per thread, through the main window's own open road up
// to its first paint on an off-screen picture,
// the edits that copy whole stitch lists (split at stitch, delete of a
// segment and its undo, copy and paste of segments of 10^5 stitches), and a
// machine command on a thousand stitches of an opened file, which must not
// grow with the file. The files are written here with the suite's own
// writers from a walk that a machine would sew: the rows of a fill across a
// 300 mm hoop in steps of up to 6 mm, a trim every ~200 stitches, a colour
// change every ~1,000, a few sequin drops and commented stops. Each row
// reports M stitches/s, page faults per stitch and the resident memory per
// stitch the open keeps; every other cost must grow linearly with the
// stitches.
#include "KeptMemoryMain.h"
#include "MemoryCounters.h"
#include "RealisticStitches.h"
#include "core/platform.h"
#include "corvane/PCommandLog.h"
#include "designwin/PCanvas.h"
#include "editcmds/DeleteCmds.h"
#include "editcmds/POtlClipboardEdit.h"
#include "editcmds/SplitAtStitchCmd.h"
#include "firrow/StitchFile.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PSelection.h"
#include "fosmere/PStcSelection.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/UnifiedWindow.h"
#include "stitchedit/StitchCommandCmds.h"
#include "testing/app/StartedMainApp.h"
#include "testing/corvane/RasterDevice.h"
#include "win32/automation.h"
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using benchdesign::realisticFile;
using benchdesign::realisticStitches;

constexpr int kSide = 800;  // the off-screen picture the open paints

apptest::StartedMainApp& program() {
    static auto* started = [] {
        platform::automation::setStrictModals(false);
        platform::setRecording(false);
        return new apptest::StartedMainApp();
    }();
    return *started;
}

using benchmemory::minorFaults;

// Stitches per second, page faults per stitch and the per-stitch rate.
void report(benchmark::State& state, int64_t n, long faults) {
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
    state.counters["Mstitch/s"] = benchmark::Counter(
        static_cast<double>(n) * static_cast<double>(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
    state.counters["faults/stitch"] =
        static_cast<double>(faults) / static_cast<double>(state.iterations()) / static_cast<double>(n);
}

// The memory an open takes per stitch: at its peak (the reading's and the
// painting's own buffers included) and what the open window keeps.
void reportMemory(benchmark::State& state, const benchmemory::Taken& taken, int n) {
    if (taken.peak >= 0) state.counters["peak RSS B/stitch"] = static_cast<double>(taken.peak) / n;
    state.counters["kept B/stitch"] = static_cast<double>(taken.kept) / n;
}

// ---- machine files from bytes ----

using Writer = std::vector<uint8_t> (*)(const PStitchFileData&, const StitchOptions&);
using Reader = int (*)(const std::vector<uint8_t>&, PStitchFileData&, const StitchOptions&);

template <Writer Write>
void BM_Write(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const PStitchFileData d = realisticFile(n);
    const StitchOptions machine;
    const long faults = minorFaults();
    for (auto _ : state) benchmark::DoNotOptimize(Write(d, machine));
    report(state, n, minorFaults() - faults);
}

template <Writer Write, Reader Read>
void BM_Read(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<uint8_t> bytes = Write(realisticFile(n), StitchOptions());
    const StitchOptions machine;
    const long faults = minorFaults();
    for (auto _ : state) {
        PStitchFileData out;
        if (Read(bytes, out, machine) != PStitchFile::Ok) state.SkipWithError("the file did not read");
        benchmark::DoNotOptimize(out.stitches.data());
    }
    report(state, n, minorFaults() - faults);
}

#define STITCH_SIZES ->Arg(10000)->Arg(100000)->Arg(1000000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond)

BENCHMARK(BM_Write<&PStitchFile::writeDST>)->Name("DST/write") STITCH_SIZES->MinTime(0.2);
BENCHMARK(BM_Read<&PStitchFile::writeDST, &PStitchFile::readDST>)->Name("DST/read") STITCH_SIZES->MinTime(0.2);
BENCHMARK(BM_Write<&PStitchFile::writeEXP>)->Name("EXP/write") STITCH_SIZES->MinTime(0.2);
BENCHMARK(BM_Read<&PStitchFile::writeEXP, &PStitchFile::readEXP>)->Name("EXP/read") STITCH_SIZES->MinTime(0.2);

// ---- the open road ----

std::string dstFile(int n) {
    const std::string path = (program().folder.data() / ("large" + std::to_string(n) + ".dst")).string();
    PStitchFile::write(PString(path), PDFF_DST, realisticFile(n));
    return path;
}

void closeWindow(UnifiedWindow* w) {
    w->closeWindow();
    delete w;
}

UnifiedWindow* newWindow(const char* name) {
    MainWindow* main = program().app.getMainFrame();
    auto* w = new UnifiedWindow(main, PString(name));
    program().app.makeWindow(w);
    main->activateChild(w);
    return w;
}

UnifiedWindow* openAndPaint(MainWindow* main, const std::string& path, RasterDevice& dc) {
    UnifiedWindow* w = main->openFileWithOwnFormat(PString(path), 0, 1);
    if (!w) return nullptr;
    MoveWindow(w->getCanvas()->getHWND(), 0, 0, kSide, kSide, FALSE);
    w->fitDesign();
    w->drawDesign(dc, RECT{0, 0, kSide, kSide});
    return w;
}

// File read, design built, window fitted and painted; the peak resident
// memory of the open and what the open window keeps, per stitch, are
// measured once, outside the timing.
void BM_OpenToFirstPaint(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string path = dstFile(n);
    MainWindow* main = program().app.getMainFrame();
    RasterDevice dc(kSide, kSide);
    dc.setDeviceArea(RECT{0, 0, kSide, kSide});
    UnifiedWindow* measured = nullptr;
    const benchmemory::Taken taken = benchmemory::memoryTakenBy([&] { measured = openAndPaint(main, path, dc); });
    if (UnifiedWindow* w = measured) {
        reportMemory(state, taken, n);
        closeWindow(w);
    }
    const long faults = minorFaults();
    for (auto _ : state) {
        UnifiedWindow* w = openAndPaint(main, path, dc);
        if (!w) {
            state.SkipWithError("the file did not open");
            break;
        }
        state.PauseTiming();
        closeWindow(w);
        state.ResumeTiming();
    }
    report(state, n, minorFaults() - faults);
}

BENCHMARK(BM_OpenToFirstPaint) STITCH_SIZES->MinTime(0.2);

// A design file of n realistic stitches in a segment per thread (a new one
// at every colour change, the change itself made again between them), as
// a digitized design is kept: written once through a window's Save.
std::string segmentsFile(int n) {
    const std::string path = (program().folder.data() / ("segments" + std::to_string(n) + ".tvx")).string();
    UnifiedWindow* w = newWindow("segments.tvx");
    UnifiedDesign& d = *w->getUnifiedDesign();
    const std::vector<PStitch> all = realisticStitches(n);
    std::vector<PStitch> run;
    auto flush = [&] {
        if (!run.empty()) d.addSegment(std::make_unique<PStitchSeg>(std::move(run)));
        run.clear();
    };
    for (const PStitch& s : all) {
        if (s.isColorChange()) {
            flush();
            continue;
        }
        run.push_back(s);
    }
    flush();
    d.updateStitchDesign();
    if (w->save(PString(path)) != 0) std::fprintf(stderr, "the design file %s did not save\n", path.c_str());
    closeWindow(w);
    return path;
}

// The same open road for a design file of a segment per thread: the
// segments and the design's stitch list hold the stitches once between
// them, which the resident memory per stitch shows.
void BM_OpenSegmentsToFirstPaint(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string path = segmentsFile(n);
    MainWindow* main = program().app.getMainFrame();
    RasterDevice dc(kSide, kSide);
    dc.setDeviceArea(RECT{0, 0, kSide, kSide});
    UnifiedWindow* measured = nullptr;
    const benchmemory::Taken taken = benchmemory::memoryTakenBy([&] { measured = openAndPaint(main, path, dc); });
    if (UnifiedWindow* w = measured) {
        state.counters["segments"] = w->getUnifiedDesign()->numSegs();
        reportMemory(state, taken, n);
        closeWindow(w);
    }
    const long faults = minorFaults();
    for (auto _ : state) {
        UnifiedWindow* w = openAndPaint(main, path, dc);
        if (!w) {
            state.SkipWithError("the file did not open");
            break;
        }
        state.PauseTiming();
        closeWindow(w);
        state.ResumeTiming();
    }
    report(state, n, minorFaults() - faults);
}

BENCHMARK(BM_OpenSegmentsToFirstPaint) STITCH_SIZES->MinTime(0.2);

// ---- edits that copy stitch lists ----

// A design window of n realistic stitches in stitch segments of at most
// 10^5 stitches each.
UnifiedWindow* segmentWindow(int n) {
    UnifiedWindow* w = newWindow("large.tvx");
    UnifiedDesign& d = *w->getUnifiedDesign();
    const std::vector<PStitch> all = realisticStitches(n);
    constexpr size_t kPer = 100000;
    for (size_t at = 0; at < all.size(); at += kPer)
        d.addSegment(std::make_unique<PStitchSeg>(std::vector<PStitch>(
            all.begin() + static_cast<long>(at), all.begin() + static_cast<long>(std::min(all.size(), at + kPer)))));
    d.updateStitchDesign();
    return w;
}

// The command made and undone through the window's log, once before the
// timing so that the memory it uses is in place.
template <class Make>
void runWithUndo(benchmark::State& state, UnifiedWindow* w, int n, Make make) {
    PCommandLog& log = *w->getCommandLog();
    for (int warm = 0; warm < 2; ++warm) {
        PCommand* c = make();
        log.add(c);
        log.undo();
        log.clearLog();
    }
    const long faults = minorFaults();
    for (auto _ : state) {
        PCommand* c = make();
        log.add(c);
        log.undo();
        state.PauseTiming();
        log.clearLog();
        state.ResumeTiming();
    }
    report(state, n, minorFaults() - faults);
}

void BM_SplitAtStitch(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    UnifiedWindow* w = segmentWindow(n);
    runWithUndo(state, w, n, [w, n] {
        w->setCurrentStitch(n / 2 + 1);
        return new SplitAtStitchCmd(w);
    });
    closeWindow(w);
}

void BM_DeleteSegmentWithUndo(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    UnifiedWindow* w = segmentWindow(n);
    GenericSegment* middle = w->getUnifiedDesign()->segment(w->getUnifiedDesign()->numSegs() / 2);
    runWithUndo(state, w, n, [w, middle] { return new PDeleteGroupCmd(w, PSelection(middle)); });
    closeWindow(w);
}

// Every segment copied to the outline clipboard, pasted into a second
// window and taken out again.
void BM_CopyAndPaste(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    UnifiedWindow* source = segmentWindow(n);
    UnifiedDesign& d = *source->getUnifiedDesign();
    auto* all = new PSelection;
    for (int k = 0; k < d.numSegs(); ++k) all->add(d.segment(k));
    source->setSelectionQuietly(all, 1);
    UnifiedWindow* target = newWindow("paste.tvx");
    auto copyAndPaste = [&] {
        if (!POtlClipboardEdit(source).copy()) state.SkipWithError("copy failed");
        POtlClipboardEdit edit(target);
        if (!edit.paste()) state.SkipWithError("paste failed");
        edit.undoPaste();
    };
    // Once before the timing, as the undo benchmarks do: the largest size
    // runs a single iteration, which would otherwise time the first use of
    // the memory it takes rather than the copy and the paste.
    copyAndPaste();
    const long faults = minorFaults();
    for (auto _ : state) copyAndPaste();
    report(state, n, minorFaults() - faults);
    closeWindow(target);
    closeWindow(source);
}

// An opened machine file written whole as a design file, as Save As does.
void BM_SaveDesignFile(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    UnifiedWindow* w = program().app.getMainFrame()->openFileWithOwnFormat(PString(dstFile(n)), 0, 1);
    if (!w) {
        state.SkipWithError("the file did not open");
        return;
    }
    const PString path((program().folder.data() / ("saved" + std::to_string(n) + ".tvx")).string());
    if (w->save(path) != 0) state.SkipWithError("the design did not save");
    const long faults = minorFaults();
    for (auto _ : state)
        if (w->save(path) != 0) state.SkipWithError("the design did not save");
    report(state, n, minorFaults() - faults);
    closeWindow(w);
}

// A machine command given to a thousand selected stitches of an opened
// machine file (one segment of every stitch) and taken back: each stitch
// is changed where it lies, not in a new copy of the whole list.
void BM_StitchCommandOnSelection(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    UnifiedWindow* w = program().app.getMainFrame()->openFileWithOwnFormat(PString(dstFile(n)), 0, 1);
    if (!w) {
        state.SkipWithError("the file did not open");
        return;
    }
    constexpr int kSelected = 1000;
    runWithUndo(state, w, n, [w, n] {
        PStcSelection selection(w->getStcDesign());
        for (int k = 0; k < kSelected; ++k) selection.add(w->getStcDesign().getStitchNode(k * (n / kSelected)));
        return new PMultiStitchCommandCmd(w, selection, 706);
    });
    closeWindow(w);
}

// Every hundredth stitch of a design of segments selected, deleted and
// put back: the list and each segment close up once, not once a stitch.
void BM_DeleteManyStitchesWithUndo(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    UnifiedWindow* w = segmentWindow(n);
    w->setStitchMode(1);
    runWithUndo(state, w, n, [w, n] {
        PStcSelection selection(w->getStcDesign());
        for (int k = 0; k < n; k += 100) selection.add(w->getStcDesign().getStitchNode(k));
        return new PDeleteStcGroupCmd(w, selection);
    });
    closeWindow(w);
}

BENCHMARK(BM_SplitAtStitch) STITCH_SIZES->MinTime(0.2);
BENCHMARK(BM_DeleteManyStitchesWithUndo) STITCH_SIZES->MinTime(0.2);
BENCHMARK(BM_StitchCommandOnSelection) STITCH_SIZES->MinTime(0.2);
BENCHMARK(BM_DeleteSegmentWithUndo) STITCH_SIZES->MinTime(0.2);
BENCHMARK(BM_CopyAndPaste) STITCH_SIZES->MinTime(0.2);
BENCHMARK(BM_SaveDesignFile) STITCH_SIZES->MinTime(0.2);

}  // namespace

int main(int argc, char** argv) { return runBenchmarksKeepingFreedMemory(argc, argv); }
