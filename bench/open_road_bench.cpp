// The main window's open road, from recognising a stitch file by its content
// to the first paint of its window, on designs of ten thousand to a million
// stitches, with the memory an open takes per stitch; and the Segment pop-up
// brought up to date while two artwork paths of many pieces are selected
// (the crossing test of Auto Satin). Both must grow linearly, or a little
// above for the crossing test's sort.
#include "MemoryCounters.h"
#include "firrow/StitchFile.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PSelection.h"
#include "mainwin/MainWindow.h"
#include "mainwin/MenuState.h"
#include "outlinewin/UnifiedWindow.h"
#include "rastock/rastock.h"
#include "testing/app/StartedMainApp.h"
#include "wendle/wendle.h"
#include "win32/automation.h"
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>

namespace {

apptest::StartedMainApp& program() {
    static auto* started = [] {
        platform::automation::setStrictModals(false);
        return new apptest::StartedMainApp();
    }();
    return *started;
}

// A satin column wandering over the hoop: n stitches, a colour change every
// 5000.
std::string stitchFile(int n) {
    PStitchFileData d;
    d.label = "bench";
    for (int i = 0; i < n; ++i) {
        double t = i * 0.002;
        int side = i % 2 ? 20 : -20;
        d.stitches.emplace_back(static_cast<int16_t>(std::lround(600 * std::sin(t) + side)),
                                static_cast<int16_t>(std::lround(600 * std::cos(t * 0.7))),
                                i % 5000 == 4999 ? PSF_ColorChange : PSF_Normal);
    }
    std::string path = (program().folder.data() / ("bench" + std::to_string(n) + ".dst")).string();
    PStitchFile::write(PString(path), PDFF_DST, d);
    return path;
}

void BM_OpenStitchFile(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string path = stitchFile(n);
    MainWindow* main = program().app.getMainFrame();
    // The memory of one open, outside the timing: its peak over what the
    // program held before, and what the open window keeps.
    UnifiedWindow* first = nullptr;
    const benchmemory::Taken taken =
        benchmemory::memoryTakenBy([&] { first = main->openFileWithOwnFormat(PString(path), 0, 1); });
    if (first) {
        if (taken.peak >= 0) state.counters["peak RSS B/stitch"] = static_cast<double>(taken.peak) / n;
        state.counters["kept B/stitch"] = static_cast<double>(taken.kept) / n;
        first->closeWindow();
        delete first;
    }
    for (auto _ : state) {
        UnifiedWindow* w = main->openFileWithOwnFormat(PString(path), 0, 1);
        if (!w) {
            state.SkipWithError("the file did not open");
            break;
        }
        state.PauseTiming();
        w->closeWindow();
        delete w;
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}

BENCHMARK(BM_OpenStitchFile)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.2);

// Two artwork paths side by side (they never cross), each of n pieces.
struct TwoPaths {
    std::vector<std::unique_ptr<SimplePath>> paths;
    std::vector<std::unique_ptr<GenericStitchClient>> clients;
    PathSeg* path(int n, double y) {
        auto* seg = new PathSeg;
        auto& p = paths.emplace_back(std::make_unique<SimplePath>());
        for (int i = 0; i <= n; ++i) {
            DPoint at(i * 10.0, y + 3 * std::sin(i * 0.3));
            p->addTriple(SimplePathVertexTriple(DPoint(at.x - 3, at.y), at, DPoint(at.x + 3, at.y)));
        }
        seg->addSimplePath(p.get());
        seg->addStitchClient(clients.emplace_back(std::make_unique<GenericStitchClient>(9)).get());
        return seg;
    }
};

void BM_SegmentPopupUpdate(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    MainWindow* main = program().app.getMainFrame();
    auto* w = new UnifiedWindow(main, PString("paths.tvx"));
    program().app.makeWindow(w);
    main->activateChild(w);
    TwoPaths made;
    PathSeg* a = made.path(n, 0);
    PathSeg* b = made.path(n, 50);
    w->insertSegment(a, 0, 0);
    w->insertSegment(b, 1, 0);
    auto* selection = new PSelection(static_cast<GenericSegment*>(a));
    selection->add(b);
    w->setSelection(selection, 1);
    for (auto _ : state) benchmark::DoNotOptimize(main->updateMenuPopup(kSegmentPopup));
    state.SetComplexityN(n);
    w->closeWindow();
    delete w;
}

BENCHMARK(BM_SegmentPopupUpdate)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.2);

}  // namespace

BENCHMARK_MAIN();
