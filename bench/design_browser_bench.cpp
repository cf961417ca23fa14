// The design browser over folders of 10^2 to 10^4 designs: opening it makes
// the pictures of the first page only, so its cost beyond listing the
// folder's names stays flat; End makes every picture, linear in the designs.
// The pictures are drawn, not kept as files beside the designs.
#include "KeptMemoryMain.h"
#include "files/DesignPreview.h"
#include "files/PIconDir.h"
#include "firrow/StitchFile.h"
#include "testing/corvane/FakeToolApp.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

// A folder of n small DST designs, made once per size.
const TempDir& folderOf(int n) {
    static std::map<int, std::unique_ptr<TempDir>> folders;
    auto& dir = folders[n];
    if (!dir) {
        dir = std::make_unique<TempDir>();
        PStitchFileData d;
        d.stitches = {PStitch(0, 0), PStitch(40, 40)};
        for (int i = 0; i < n; ++i)
            PStitchFile::write(PString(dir->file("d" + std::to_string(100000 + i) + ".dst")), PDFF_DST, d);
    }
    return *dir;
}

// Each picture is drawn as the program would draw a small design.
void drawPictures() {
    fileSeams().drawDesign = [](const PString&, const PString&, imaging::Image& picture) {
        picture.width = picture.height = 200;
        picture.pixels.assign(200 * 200, 0xFFFFFFu);
        for (int i = 0; i < 200; ++i) picture.pixels[size_t(i * 200 + i)] = 0;
        return 0;
    };
}

void browse(benchmark::State& state, bool toEnd) {
    const int n = static_cast<int>(state.range(0));
    const TempDir& dir = folderOf(n);
    // The pictures are made, not kept beside the designs: the browser's
    // work, not the file system's.
    FakeToolApp app;
    app.workstation().setCacheIcons(0);
    drawPictures();
    PList<PString> extensions;
    extensions.add(".dst");
    for (auto _ : state) {
        PList<PString> result;
        PIconDir browser(nullptr, PIconDir::kTemplate, nullptr);
        browser.setFolder(PString(dir.str()));
        browser.setExtensions(extensions);
        browser.setResultList(&result);
        platform::automation::expectDialog(PIconDir::kTemplate, [&](platform::automation::ModalDialog& d) {
            if (toEnd) browser.scrollToEnd();
            d.end(IDCANCEL);
        });
        browser.execute();
        if (browser.getLoadedCount() != (toEnd ? n : browser.getColumns() * browser.getRows()))
            state.SkipWithError("the browser loaded other pictures than it shows");
    }
    state.SetComplexityN(n);
    fileSeams() = FileSeams();
}

void BM_FirstPage(benchmark::State& state) { browse(state, false); }
void BM_End(benchmark::State& state) { browse(state, true); }

BENCHMARK(BM_FirstPage)
    ->Name("DesignBrowser/firstPage")
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_End)
    ->Name("DesignBrowser/end")
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace
int main(int argc, char** argv) { return runBenchmarksKeepingFreedMemory(argc, argv); }
