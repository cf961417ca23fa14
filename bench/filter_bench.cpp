// The settings filter of the segment filter dialog: each segment is matched
// against the chosen settings by label, so the time grows linearly with the
// design's segments, whatever the number of settings chosen.
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include "outlinewin/FilterDialog.h"
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

constexpr int kLabels = 60;

const std::vector<PLabel>& labels() {
    static const std::vector<PLabel> all = [] {
        std::vector<PLabel> r;
        for (int i = 0; i < kLabels; ++i) r.emplace_back(static_cast<int16_t>(7000 + i), "Bench setting");
        return r;
    }();
    return all;
}

// A segment with five settings of its own.
class Segment : public GenericSegment {
public:
    explicit Segment(int i) {
        for (int k = 0; k < 5; ++k)
            settings_.emplace_back(&labels()[static_cast<size_t>((i + k * 7) % kLabels)], static_cast<double>(i % 3));
    }
    void getSettingList(PList<PSetting*>& list) override {
        for (PSetting& s : settings_) list.add(&s);
    }

private:
    std::vector<PSetting> settings_;
};

void applySettingsFilter(benchmark::State& state) {
    const int segments = static_cast<int>(state.range(0));
    const int chosen = static_cast<int>(state.range(1));
    UnifiedDesign design;
    for (int i = 0; i < segments; ++i) design.addSegment(std::make_unique<Segment>(i));
    PSetBag hide, show;
    for (int k = 0; k < chosen; ++k) hide.add(new PSetting(&labels()[static_cast<size_t>(k % kLabels)], 1.0));
    for (auto _ : state) {
        PList<GenericSegment*> hidden = segmentsHiddenBySettings(design, hide, show);
        design.getFilterMap().setHiddenSegments(hidden, 0);
        design.getFilterMap().showHiddenSegments();
        benchmark::DoNotOptimize(hidden.length());
    }
    state.SetComplexityN(segments);
}
BENCHMARK(applySettingsFilter)
    ->ArgsProduct({{1000, 10000, 100000}, {5, 50}})
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
