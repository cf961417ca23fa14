// Pressing on a sequin client and dragging selected sequins: the press walks
// the client's sequins once (linear in their number), and a move of a
// multi-sequin drag costs only the dragged sequins, whatever the client
// holds.
#include "corvane/BasicStitchClientEvent.h"
#include "corvane/PPickSessionFactory.h"
#include "corvane/StitchClientBasePickSession.h"
#include "corvane/StitchClientSequinMultiPickSession.h"
#include "fosmere/GenericSegment.h"
#include "rastock/rastock.h"
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// A segment over a 1000 x 1000 square with a sequin client of n sequins
// spread evenly along its four sides.
struct SequinSegment {
    explicit SequinSegment(int n) : client(22) {
        const DPoint c[4] = {DPoint(0, 0), DPoint(1000, 0), DPoint(1000, 1000), DPoint(0, 1000)};
        for (int i = 0; i < 4; ++i)
            path.addTriple(SimplePathVertexTriple(c[(i + 3) % 4] * (1.0 / 3) + c[i] * (2.0 / 3), c[i],
                                                  c[(i + 1) % 4] * (1.0 / 3) + c[i] * (2.0 / 3), 1));
        path.setClosed(1);
        seg.addSimplePath(&path);
        std::vector<SequinPoint> sequins(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            double u = 4.0 * (i + 0.5) / n;
            sequins[size_t(i)].point =
                StitchClientGenericPoint(StitchClientPathPosition(0, SimplePathPosition(int(u), u - int(u))));
        }
        client.setSequinPoints(sequins);
        // The entry and exit beads sit mid-side, away from the pressed sequin.
        StitchClientGenericPoint mid(StitchClientPathPosition(0, SimplePathPosition(1, 0.5)));
        client.setEntry(mid, DPoint(1000, 500));
        client.setExit(mid, DPoint(1000, 500));
        seg.addStitchClient(&client);
    }
    SimplePath path;
    GenericStitchClient client;
    PathSeg seg;
};

BeadArray sequinBeads() {
    BeadArray b;
    b.set(6, 1);
    b.set(12, 1);
    return b;
}

// A press on a sequin seven eighths along the list (mid-way up the last
// side, away from the first sequins): the factory tries every one before.
void BM_SequinPress(benchmark::State& state) {
    SequinSegment s(static_cast<int>(state.range(0)));
    PPickSessionFactory factory;
    DPoint last;
    std::unique_ptr<StitchClientPath> path = s.seg.getStitchClientPath();
    const std::vector<SequinPoint>& sequins = s.client.getSequinPoints();
    path->locatePosition(sequins[sequins.size() - sequins.size() / 8].point.getPos(), last);
    BasicStitchClientEvent press(last, 0.01, 0, 0);
    for (auto _ : state) {
        PHashablePointer<StitchClientBase> client;
        std::unique_ptr<StitchClientBasePickSession> session(
            factory.createStitchClientPickSession(press, &s.seg, client, 0.05, 0.1, sequinBeads()));
        benchmark::DoNotOptimize(session.get());
    }
    state.SetComplexityN(state.range(0));
}

// 1000 selected sequins dragged over 20 moves, then the action made.
void BM_MultiSequinDrag(benchmark::State& state) {
    SequinSegment s(static_cast<int>(state.range(0)));
    std::unique_ptr<StitchClientPath> path = s.seg.getStitchClientPath();
    const int dragged = 1000;
    std::vector<StitchClientPathPosition> positions;
    std::vector<int> indices, kinds(dragged, 0);
    for (int i = 0; i < dragged; ++i) {
        int index = static_cast<int>(static_cast<long long>(i) * state.range(0) / dragged);
        indices.push_back(index);
        positions.push_back(s.client.getSequinPoints()[size_t(index)].point.getPos());
    }
    BasicStitchClientEvent press(DPoint(0, 0), 1, 0, 0);
    for (auto _ : state) {
        StitchClientSequinMultiPickSession session(press, *path, positions, DPoint(0, 0), 3, indices, kinds, 15, 15, 0,
                                                   5, PGUIDWrapper::circle(), 90, 10, 3, PGUIDWrapper::circle());
        for (int m = 1; m <= 20; ++m) session.handleEvent(BasicStitchClientEvent(DPoint(m * 2.0, 0), 1, 0, 0), *path);
        std::unique_ptr<StitchClientBaseAction> action(session.createAction());
        benchmark::DoNotOptimize(action.get());
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_SequinPress)->Arg(10000)->Arg(100000)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);
// The same cost for 10,000 and 100,000 sequins: only the dragged ones count.
BENCHMARK(BM_MultiSequinDrag)->Arg(10000)->Arg(100000)->Complexity(benchmark::o1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
