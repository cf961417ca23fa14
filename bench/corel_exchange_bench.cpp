// The drawing exchange on designs of 10^2 to 10^4 path segments against the
// in-process drawing: the design's segments become records, the records
// replace the drawing's layer, and the layer is read back into records.
// Every step visits each segment or shape a fixed number of times, so the
// time per segment should stay about the same as the design grows.
#include "althrom/ThreadPalette.h"
#include "artwork/CCorelData.h"
#include "artwork/CorelExchange.h"
#include "corel/server.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include "fosmere/PathSegGlobals.h"
#include "rastock/rastock.h"
#include "wendle/wendle.h"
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

}  // namespace

BENCHMARK_MAIN();
