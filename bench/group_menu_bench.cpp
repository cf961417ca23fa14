// The group context menu with its conversion pop-up over 10^2 to 10^4
// selected segments, and the conversion menu alone with presets: each item
// is fitted by one pass over the selection and the conversion targets are
// the intersection of every segment's options, so the time grows linearly
// with segments x options: the time per segment and option stays about the
// same across the sizes.
#include "StartedBench.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PSelection.h"
#include "kestrow/PMenu.h"
#include "outlinewin/UnifiedWindow.h"
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

using benchapp::app;

class GroupMenuBenchClient : public StitchClientBase {
public:
    explicit GroupMenuBenchClient(int type) : type_(type) {}
    int getClientType() const override { return type_; }

private:
    int type_;
};

// The conversion targets a run offers.
constexpr int kGroupMenuBenchRun = 8, kGroupMenuBenchRunTargets = 9;

struct GroupMenuBenchDesign {
    UnifiedWindow* w = nullptr;
    std::vector<std::unique_ptr<GroupMenuBenchClient>> clients;

    explicit GroupMenuBenchDesign(int segments) {
        w = app().openWindow<UnifiedWindow>(PString("groupmenu.tvx"));
        UnifiedDesign& d = *w->getUnifiedDesign();
        auto* selection = new PSelection;
        for (int k = 0; k < segments; ++k) {
            auto seg = std::make_unique<PathSeg>();
            const double x = 100.0 * (k % 100), y = 100.0 * (k / 100);
            seg->addSimplePath(d.adoptSimplePath(std::make_unique<SimplePath>(std::vector<SimplePathVertexTriple>{
                SimplePathVertexTriple(DPoint(x, y)), SimplePathVertexTriple(DPoint(x + 50, y + 40)),
                SimplePathVertexTriple(DPoint(x + 90, y))})));
            clients.push_back(std::make_unique<GroupMenuBenchClient>(kGroupMenuBenchRun));
            seg->addStitchClient(clients.back().get());
            d.addSegment(std::move(seg));
            selection->add(d.segment(k));
        }
        w->setSelectionQuietly(selection, 1);
    }
    ~GroupMenuBenchDesign() {
        w->closeWindow();
        delete w;
    }
};

void BM_GroupMenuWithConversions(benchmark::State& state) {
    const int segments = static_cast<int>(state.range(0));
    GroupMenuBenchDesign design(segments);
    GenericSegment* clicked = design.w->getUnifiedDesign()->segment(0);
    for (auto _ : state) {
        design.w->showGroupMenu(clicked);
        benchmark::DoNotOptimize(design.w->getPopupMenu().getHMENU());
    }
    const int64_t work = static_cast<int64_t>(segments) * kGroupMenuBenchRunTargets;
    state.SetItemsProcessed(state.iterations() * work);
    state.SetComplexityN(work);
}

void BM_ConversionMenuWithProcessItems(benchmark::State& state) {
    const int segments = static_cast<int>(state.range(0));
    GroupMenuBenchDesign design(segments);
    for (auto _ : state) {
        PMenu menu;
        PString title;
        benchmark::DoNotOptimize(design.w->buildConversionMenu(menu, title, 1));
    }
    const int64_t work = static_cast<int64_t>(segments) * kGroupMenuBenchRunTargets;
    state.SetItemsProcessed(state.iterations() * work);
    state.SetComplexityN(work);
}

}  // namespace

BENCHMARK(BM_GroupMenuWithConversions)->RangeMultiplier(10)->Range(100, 10000)->Complexity(benchmark::oN);
BENCHMARK(BM_ConversionMenuWithProcessItems)->RangeMultiplier(10)->Range(100, 10000)->Complexity(benchmark::oN);

BENCHMARK_MAIN();
