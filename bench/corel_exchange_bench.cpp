// The drawing exchange on designs of 10^2 to 10^4 path segments against the
// in-process drawing: the design's segments become records, the records
// replace the drawing's layer, and the layer is read back into records.
// Every step visits each segment or shape a fixed number of times, so the
// time per segment should stay about the same as the design grows. The
// records come back into a design window as new segments, or update the
// segments they name in place.
#include "althrom/ThreadPalette.h"
#include "artwork/CComDoc.h"
#include "artwork/CCorelData.h"
#include "artwork/CorelExchange.h"
#include "corel/server.h"
#include "corvane/PCommandLog.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include "fosmere/PathSegGlobals.h"
#include "outlinewin/UnifiedWindow.h"
#include "rastock/rastock.h"
#include "testing/app/StartedApp.h"
#include "wendle/wendle.h"
#include "win32/automation.h"
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

// A design of n run segments, each a closed square, on three threads.
struct SquaresDesign {
    PDesign design;
    ThreadPalette palette;
    std::vector<std::unique_ptr<SimplePath>> paths;
    std::vector<std::unique_ptr<GenericStitchClient>> clients;

    explicit SquaresDesign(int n) {
        for (COLORREF c : {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200)}) palette.add(ThreadProperty(c));
        for (int i = 0; i < n; ++i) {
            auto path = std::make_unique<SimplePath>();
            const double x = (i % 100) * 12.0, y = (i / 100) * 12.0;
            for (DPoint v : {DPoint(x, y), DPoint(x + 10, y), DPoint(x + 10, y + 10), DPoint(x, y + 10)})
                path->addTriple(SimplePathVertexTriple(v));
            path->setClosed(1);
            auto seg = std::make_unique<PathSeg>();
            seg->addSimplePath(path.get());
            auto client = std::make_unique<GenericStitchClient>(SCT_Run);
            seg->addStitchClient(client.get());
            seg->setVirtualNeedle(i % 3 + 1);
            seg->setId(i + 1);
            design.addSegment(std::move(seg));
            paths.push_back(std::move(path));
            clients.push_back(std::move(client));
        }
    }
};

platform::corel::Dispatch openDrawing() {
    platform::corel::installServer();
    IDispatch* doc = nullptr;
    CoCreateInstance(platform::corel::CLSID_Drawing14, nullptr, CLSCTX_LOCAL_SERVER,
                     platform::corel::IID_DrawingDocument, reinterpret_cast<void**>(&doc));
    return platform::corel::Dispatch(doc);
}

void BM_DesignToDrawingAndBack(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    SquaresDesign source(n);
    platform::corel::Dispatch doc = openDrawing();
    CCorelData setup;
    setup.setupField(doc);
    int read = 0;
    for (auto _ : state) {
        CCorelData data;
        data.fieldName = setup.fieldName;
        collectDesignShapes(source.design, source.palette, data);
        data.writeShapes(doc, 1);
        data.clearShapes();
        read = data.readShapes(doc, 0);
        benchmark::DoNotOptimize(read);
    }
    state.counters["shapes_read"] = read;
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_DesignToDrawingAndBack)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

apptest::StartedApp& exchangeApp() {
    static auto* started = [] {
        platform::automation::setStrictModals(false);
        auto* app = new apptest::StartedApp();
        app->workstation.setcorelShowDialog(0);
        return app;
    }();
    return *started;
}

// n closed square records on three colours, each naming the segment of ID
// i + 1 when named.
std::vector<CorelShape> squareRecords(int n, bool named) {
    std::vector<CorelShape> records(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        CorelShape& r = records[static_cast<size_t>(i)];
        const double x = (i % 100) * 12.0, y = (i / 100) * 12.0;
        CorelSubPath sub;
        for (CorelPoint p :
             {CorelPoint{x, y}, CorelPoint{x + 11, y}, CorelPoint{x + 11, y + 11}, CorelPoint{x, y + 11}})
            sub.nodes.push_back(CorelNode{p, p, p});
        sub.closed = 1;
        r.subPaths.push_back(sub);
        r.colour = 0xC8 << (8 * (i % 3));
        r.outlineWidth = 0.5;
        r.idText = named ? PString("Curve Id=" + std::to_string(i + 1)) : PString("Curve");
    }
    return records;
}

void BM_ConvertShapesToNewSegments(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    UnifiedWindow* w = exchangeApp().openWindow<UnifiedWindow>(PString("bench.tvx"));
    const std::vector<CorelShape> records = squareRecords(n, false);
    CComDoc doc(1);
    for (auto _ : state) {
        doc.convertShapes(w, records);
        state.PauseTiming();
        w->getCommandLog()->undo();
        w->getCommandLog()->clearLog();
        state.ResumeTiming();
    }
    doc.closeDocument();
    state.SetComplexityN(n);
    state.SetItemsProcessed(state.iterations() * n);
    // What the runs made is not worth a save question.
    w->getCommandLog()->clearLog();
    w->getCommandLog()->markSaved();
    w->closeWindow();
    delete w;
}
BENCHMARK(BM_ConvertShapesToNewSegments)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_ConvertShapesUpdatingSegments(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    UnifiedWindow* w = exchangeApp().openWindow<UnifiedWindow>(PString("bench.tvx"));
    CComDoc doc(1);
    doc.convertShapes(w, squareRecords(n, false));
    UnifiedDesign& design = *w->getUnifiedDesign();
    for (int i = 0; i < design.numSegs(); ++i) design.segment(i)->setId(i + 1);
    const std::vector<CorelShape> records = squareRecords(n, true);
    for (auto _ : state) benchmark::DoNotOptimize(doc.convertShapes(w, records));
    doc.closeDocument();
    state.SetComplexityN(n);
    state.SetItemsProcessed(state.iterations() * n);
    // What the runs made is not worth a save question.
    w->getCommandLog()->clearLog();
    w->getCommandLog()->markSaved();
    w->closeWindow();
    delete w;
}
BENCHMARK(BM_ConvertShapesUpdatingSegments)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
