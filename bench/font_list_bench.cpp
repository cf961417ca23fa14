// Listing a fonts folder in the save-to-font dialog where every font has one
// name: each gets the next free number at once, so the listing grows
// linearly with the fonts (reading each file's header is the work), not
// with the square of them.
#include "dialogs/SaveToFontDialog.h"
#include "fosmere/FontFile.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// A folder of n fonts, all named "Script".
struct Folder {
    explicit Folder(int n) {
        path = std::filesystem::temp_directory_path() / ("brind-fonts-" + std::to_string(n));
        std::filesystem::create_directories(path);
        CFontFile font;
        font.Create("Script", 0, 1);
        for (int i = 0; i < n; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "f%06d.fon", i);
            font.SaveAs(PString((path / name).string()));
        }
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

void listFontsOfOneName(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Folder folder(n);
    for (auto _ : state) {
        std::vector<FontFileEntry> fonts = listFontFiles(PString(folder.path.string()));
        if (static_cast<int>(fonts.size()) != n) state.SkipWithError("a font was left out");
        benchmark::DoNotOptimize(fonts.data());
    }
    state.SetComplexityN(n);
}
BENCHMARK(listFontsOfOneName)
    ->RangeMultiplier(10)
    ->Range(10, 1000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
