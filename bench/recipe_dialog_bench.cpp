// The New Design dialog's set-up over a style library of ten to a thousand
// styles, the dialog's way: the library's identifiers listed, each style read
// and named in the recipe list, the stored default found and marked, the
// presets listed; the dialog shown and cancelled at once. The time must grow
// linearly with the number of styles.
#include "progsettings/PRecipeDlg.h"
#include "tamsic/PFStyle.h"
#include "testing/app/StartedMainApp.h"
#include "win32/automation.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>

namespace {

namespace au = platform::automation;

apptest::StartedMainApp& recipeBenchProgram() {
    static auto* started = [] {
        au::setStrictModals(false);
        return new apptest::StartedMainApp();
    }();
    return *started;
}

void BM_RecipeDialogSetUp(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    apptest::StartedMainApp& s = recipeBenchProgram();
    PFStyle::setFolder("");
    PFStyle::clearStyles();
    for (int i = 0; i < n; ++i) {
        char id[16];
        std::snprintf(id, sizeof id, "s%05d", i);
        PFStyle style(PString(("Style " + std::to_string(i)).c_str()), PString(id));
        style.add(new PSetting(&gStitchLength, 2.0 + i % 7));
        PFStyle::saveStyle(style);
    }
    PString recipe("s00000"), preset;
    int startStop = 0;
    for (auto _ : state) {
        PRecipeDlg dlg(&recipe, &preset, s.app.getUserContext(), s.app.getMachineContext(), nullptr, &s.app);
        dlg.setStartStopTarget(&startStop);
        dlg.setRecipe(recipe);
        au::expectDialog(RecipeDlgBase::kTemplate, [](au::ModalDialog& d) { d.click(IDCANCEL); });
        benchmark::DoNotOptimize(dlg.execute());
    }
    state.SetComplexityN(n);
    PFStyle::clearStyles();
}
BENCHMARK(BM_RecipeDialogSetUp)->RangeMultiplier(10)->Range(10, 1000)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
