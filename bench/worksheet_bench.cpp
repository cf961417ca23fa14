// The worksheet of a large design: read from the design, planned and every
// page drawn (the picture, the colour list, the stop sequence table), for
// designs of ten thousand to a million stitches with 50 to 5000 commands.
// The work must grow linearly in stitches plus commands: the time per
// stitch and command at a million stays within 1.5 times that at ten
// thousand. The 3-D page: an A4 sheet at 300 dots an inch drawn in bands
// within "PrintMaxBuffer" (1024, 8192 and 65536 KB); the bands are drawn one
// after the other, so the memory taken is one band's buffer, whatever the
// sheet.
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include "hestor/PProfile.h"
#include "printing/PrintStcDesign.h"
#include "testing/app/StartedApp.h"
#include "testing/corvane/RasterDevice.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// An A4 sheet at two device units a millimetre.
constexpr int kWidth = 420, kHeight = 594;

// The started program with a configuration profile of its own, for the
// band limit.
struct ConfiguredApp : apptest::StartedApp {
    TempDir dir;
    PProfile config{PString(dir.file("qrdcfg.ini"))};
    PProfile* getConfigProfile() override { return &config; }
};

ConfiguredApp& app() {
    static auto* started = [] {
        platform::automation::setStrictModals(false);
        return new ConfiguredApp();
    }();
    return *started;
}

// A column wandering over the hoop: n stitches with 'commands' commands
// spread evenly, taking turns at colour changes to four needles and stops.
std::unique_ptr<UnifiedDesign> design(int n, int commands) {
    auto d = std::make_unique<UnifiedDesign>();
    ThreadPalette p;
    for (int i = 0; i < 4; ++i) p.add(ThreadProperty(RGB(60 * i, 200 - 40 * i, 90), "t", std::to_string(i), 2));
    d->setPalette(p);
    std::vector<PStitch> s;
    s.reserve(static_cast<size_t>(n + commands));
    const int every = std::max(1, n / (commands + 1));
    int made = 0;
    uint8_t needle = 0;
    for (int i = 0; i < n; ++i) {
        if (i > 0 && i % every == 0 && made < commands) {
            if (made % 2 == 0) needle = static_cast<uint8_t>((needle + 1) % 4);
            s.emplace_back(0, 0, made % 2 == 0 ? PSF_ColorChange : PSF_Stop, needle);
            ++made;
        }
        const double t = i * 0.002;
        s.emplace_back(static_cast<int16_t>(std::lround(600 * std::sin(t) + (i % 2 ? 20 : -20))),
                       static_cast<int16_t>(std::lround(600 * std::cos(t * 0.7))), PSF_Normal, needle);
    }
    d->addSegment(std::make_unique<PStitchSeg>(s));
    d->updateStitchDesign();
    return d;
}

// range(0) stitches, range(1) commands.
void BM_Worksheet(benchmark::State& state) {
    app();
    const int n = static_cast<int>(state.range(0)), commands = static_cast<int>(state.range(1));
    auto d = design(n, commands);
    PrintWorksheetOptions o;
    o.getPrintFont = "Arial/8";
    o.isPrntFile = o.isPrntDimension = o.isPrntStc = o.isPrntColor = o.isPrntThread = o.isPrntTrims = 1;
    o.isPrntColSequence = o.isPrntCommands = o.isPrntNotes = o.isPrntOrigin = 1;
    RasterDevice dc(kWidth, kHeight);
    dc.setDeviceArea(RECT{0, 0, kWidth, kHeight});
    int pages = 0;
    for (auto _ : state) {
        PrintStcDesign sheet(*d, DPoint(210, 297), DPoint(5, 5), o, nullptr, nullptr, nullptr, 1.0, nullptr);
        const int mode = sheet.paginate(pages);
        for (int p = 0; p < pages; ++p) sheet.printPage(dc, mode, p, 2.0, DPoint(0, 0), DPoint(kWidth, kHeight), 0);
    }
    const double work = static_cast<double>(n + commands);
    state.SetComplexityN(n + commands);
    state.counters["pages"] = pages;
    state.counters["time per stitch and command"] = benchmark::Counter(
        work * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_Worksheet)
    ->Args({10000, 50})
    ->Args({100000, 500})
    ->Args({1000000, 5000})
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.2);

// The picture page of a 10⁵-stitch design in 3-D on an A4 sheet at 300
// dots an inch; range(0) is "PrintMaxBuffer" in KB.
void BM_Worksheet3DPage(benchmark::State& state) {
    app().config.setIntVal("Workstation Context", "PrintMaxBuffer", static_cast<int>(state.range(0)));
    constexpr double kDotsPerMm = 300 / 25.4;
    const int width = static_cast<int>(210 * kDotsPerMm), height = static_cast<int>(297 * kDotsPerMm);
    auto d = design(100000, 50);
    PrintWorksheetOptions o;
    o.getPrintFont = "Arial/8";
    o.isPrint3D = o.isPrintAsStc = 1;
    RasterDevice dc(width, height);
    int bands = 0;
    for (auto _ : state) {
        PrintStcDesign sheet(*d, DPoint(210, 297), DPoint(5, 5), o, nullptr, nullptr, nullptr, 1.0, nullptr);
        int pages = 0;
        const int mode = sheet.paginate(pages);
        bands = sheet.measurePage(dc, mode, 0, kDotsPerMm, DPoint(0, 0), DPoint(width, height));
        sheet.printPage(dc, mode, 0, kDotsPerMm, DPoint(0, 0), DPoint(width, height), 0);
    }
    state.counters["bands"] = bands;
}

BENCHMARK(BM_Worksheet3DPage)->Arg(1024)->Arg(8192)->Arg(65536)->Unit(benchmark::kMillisecond)->MinTime(0.2);

}  // namespace

BENCHMARK_MAIN();
