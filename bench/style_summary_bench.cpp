// The style dialog's summary of a style with many settings, filled the
// dialog's way: choosing the style in the name box copies its settings into
// the form, orders them by label, keeps each label once and fills a new
// grid of two static-text columns, one row per setting. The time must grow
// linearly with the number of settings.
#include "kestrow/PWindowObject.h"
#include "settingslayouts/PGrid.h"
#include "stitchsettings/FlashDlgBase.h"
#include "stitchsettings/SettingsSheet.h"
#include "tamsic/PFStyle.h"
#include "win32/automation.h"
#include "win32/dialog.h"
#include <benchmark/benchmark.h>
#include <deque>
#include <string>

namespace {

namespace automation = platform::automation;

void BM_FillStyleSummary(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    installCellGrid();
    // n labels of their own, so that every setting is a row; listed in
    // descending label order, so that the summary sorts them.
    std::deque<PLabel> labels;
    for (int i = 0; i < n; ++i)
        labels.emplace_back(static_cast<int16_t>(20000 - i), ("Setting " + std::to_string(i)).c_str());
    PFStyle big("Big");
    for (const PLabel& label : labels) big.add(new PSetting(&label, 1.5));
    PFStyle::saveStyle(big);
    PFStyle::saveStyle(PFStyle("Small"));
    PWindow owner(nullptr, "Owner");
    PSetBag all;
    automation::expectDialog("FLASHDLG", [&](automation::ModalDialog& d) {
        for (auto _ : state) {
            d.select(FlashDlgBase::kNameBox, "Small");
            d.select(FlashDlgBase::kNameBox, "Big");
        }
        d.click(IDOK);
    });
    showStyleDialog(&owner, all, nullptr);
    state.counters["settings"] = n;
    state.SetComplexityN(n);
    PFStyle::clearStyles();
}
BENCHMARK(BM_FillStyleSummary)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
