// Lettering of 10 to 10^4 characters in a font read from a font file (a
// single-stroke face converted as the shipped fonts are): the letters are
// read once, so laying out and sewing the text grows linearly with it. The
// same in a TrueType font filled with rows: finding which outlines make a
// letter sweeps along the line, so the fill grows linearly too.
#include "fosmere/EmbFonts.h"
#include "fosmere/FontFile.h"
#include "fosmere/HersheyFont.h"
#include "fosmere/LetteringSegments.h"
#include "fosmere/PDesign.h"
#include "tamsic/tamsic.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// A face of the printable letters, each two strokes.
std::string benchFace() {
    std::string s;
    for (int key = 32; key < 127; ++key) s += "12345  6JZRFR[ RLTXT\n";
    return s;
}

struct FontFolder {
    FontFolder() {
        path = std::filesystem::temp_directory_path() / "brind-bench-fontfolder";
        std::filesystem::create_directories(path);
        CFontFile font;
        hershey::convertHersheyFont(benchFace(), "Bench Stroke", font);
        font.SaveAs(PString((path / "bench.fon").string()));
        Monogram::initmono(PString(path.string()), true);
    }
    ~FontFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

// Adds the lettering to the design and times making its stitches again.
static void timeLetteringStitches(benchmark::State& state, PDesign& design, std::unique_ptr<PGTextSeg> seg, int n) {
    PGTextSeg* text = seg.get();
    design.addSegment(std::move(seg));
    for (auto _ : state) {
        text->setOutOfDate(1);
        text->generateTextStitches();
        benchmark::DoNotOptimize(text->getStitches().data());
    }
    state.SetComplexityN(n);
}

void letteringInAFileFont(benchmark::State& state) {
    static FontFolder folder;
    const int n = static_cast<int>(state.range(0));
    enableLettersMissingMsgBox(0);
    UnifiedDesign design;
    SimplePath line;
    line.addTriple(SimplePathVertexTriple(DPoint(0, 0)));
    line.addTriple(SimplePathVertexTriple(DPoint(1, 0)));
    auto seg = std::make_unique<PGTextSeg>(&design, PString(std::string(size_t(n), 'H')), line, -1, 0);
    PChoiceStringData font(&gGTextFont, "Bench Stroke", &gGTextFontData);
    PList<PSetting*> settings;
    settings.add(&font);
    seg->setAllSettings(settings);
    if (seg->getFontName() != PString("Bench Stroke")) state.SkipWithError("the font was not taken");
    timeLetteringStitches(state, design, std::move(seg), n);
}
BENCHMARK(letteringInAFileFont)
    ->RangeMultiplier(10)
    ->Range(10, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void letteringFilledInATrueTypeFont(benchmark::State& state) {
    initPGTextFontData(gGTextFontData, 0);
    if (!gGTextFontData.getChoiceNames().contains("Liberation Sans")) {
        state.SkipWithError("no Liberation Sans");
        return;
    }
    const int n = static_cast<int>(state.range(0));
    enableLettersMissingMsgBox(0);
    UnifiedDesign design;
    SimplePath line;
    line.addTriple(SimplePathVertexTriple(DPoint(0, 0)));
    line.addTriple(SimplePathVertexTriple(DPoint(1, 0)));
    auto seg = std::make_unique<PGTextSeg>(&design, PString(std::string(size_t(n), 'B')), line, -1, 0);
    PChoiceStringData font(&gGTextFont, "Liberation Sans", &gGTextFontData);
    PListData fill(&gFillType, &gFillTypeData, 0);
    PList<PSetting*> settings;
    settings.add(&font);
    settings.add(&fill);
    seg->setAllSettings(settings);
    if (seg->getFontName() != PString("Liberation Sans")) state.SkipWithError("the font was not taken");
    timeLetteringStitches(state, design, std::move(seg), n);
}
BENCHMARK(letteringFilledInATrueTypeFont)
    ->RangeMultiplier(10)
    ->Range(10, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
