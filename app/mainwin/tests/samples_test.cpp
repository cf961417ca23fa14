// The bundled sample designs are what the stitch-file writers make of the
// sample design below; BRIND_WRITE_SAMPLES=1 writes them again.
#include "firrow/StitchFile.h"
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

// A ring of satin around a five-pointed star, in two threads (0.1 mm units).
PStitchFileData sampleDesign() {
    PStitchFileData d;
    d.label = "Sample ring";
    const double pi = std::acos(-1.0);
    auto put = [&](double x, double y, uint8_t flags = PSF_Normal) {
        d.stitches.emplace_back(static_cast<int16_t>(std::lround(x)), static_cast<int16_t>(std::lround(y)), flags);
    };
    put(300, 0, PSF_Jump);
    for (int i = 0; i <= 360; ++i) {
        double a = 2 * pi * i / 360;
        double r = i % 2 ? 260 : 300;
        put(r * std::cos(a), r * std::sin(a));
    }
    put(0, 200, PSF_ColorChange);
    for (int p = 0; p <= 10; ++p) {
        double a = pi / 2 + pi * p / 5;
        double r = p % 2 ? 80 : 200;
        double nextA = pi / 2 + pi * (p + 1) / 5, nextR = (p + 1) % 2 ? 80 : 200;
        if (p == 10) break;
        for (int k = 0; k < 8; ++k) {
            double t = k / 8.0;
            put((1 - t) * r * std::cos(a) + t * nextR * std::cos(nextA),
                (1 - t) * r * std::sin(a) + t * nextR * std::sin(nextA));
        }
    }
    put(0, 200);
    return d;
}

std::vector<uint8_t> readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Samples, TheBundledDesignsAreTheWritersOutput) {
    const PStitchFileData design = sampleDesign();
    const std::string folder = std::string(BRIND_SAMPLES_DIR) + "/designs/";
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } files[] = {{"ring.dst", PStitchFile::writeDST(design)}, {"ring.exp", PStitchFile::writeEXP(design)}};
    for (const auto& f : files) {
        if (const char* w = std::getenv("BRIND_WRITE_SAMPLES"); w && std::string(w) == "1")
            std::ofstream(folder + f.name, std::ios::binary)
                .write(reinterpret_cast<const char*>(f.bytes.data()), static_cast<std::streamsize>(f.bytes.size()));
        EXPECT_EQ(readAll(folder + f.name), f.bytes) << f.name;
    }
}

}  // namespace
