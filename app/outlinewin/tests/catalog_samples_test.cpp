// The sample catalog's files are what the program's own writers make:
// design files (outline files as .TVO, our design container as .TVF), the
// designs' pictures and thread palettes as GIF, and the pictures and licence
// text a program folder holds. BRIND_WRITE_SAMPLES=1 writes them again.
#include "imaging/Image.h"
#include "outlinewin/UnifiedWindow.h"
#include "shell/Registrations.h"
#include "testing/app/StartedApp.h"
#include "testing/platform/TestPaths.h"
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>

namespace fs = std::filesystem;
using apptest::StartedApp;

namespace {

// Answers getDataFolder with a temporary directory that the fixture owns, so the path handed out
// stays valid as long as the app object does.
struct CatalogSamplesApp : StartedApp {
    TempDir data;
    void getDataFolder(PString& folder) override { folder = PString(data.path.string()); }
};

// The designs of catalog.sql with a design file: those whose status has
// bits of its high half set are .TVF files; SKATER has none (a missing file).
struct SampleDesign {
    const char* name;
    // Chooses the writer as well as the extension: true goes through UnifiedDesign::save with
    // PDFF_TVX, false through a window's saveOutline.
    bool container;
    // Sets the number of arms of the star, and with it the least stitch count the design test
    // accepts after loading.
    int colours;
    // Packed as 0xRRGGBB, the order gifOf takes the bytes apart in; both the disc and the palette
    // swatches start from it.
    uint32_t rgb;
};
// Both tests walk this table, so a new row needs its files written once before the comparisons can
// pass. AQC is singled out by name further down as the design without a picture.
const SampleDesign kDesigns[] = {
    {"ROSE01", false, 3, 0xC0102A}, {"ROSE02", true, 5, 0xD02050},    {"TULIP1", true, 2, 0xE0A000},
    {"TULIP2", true, 4, 0xE06000},  {"SUNFLWR", false, 3, 0xF0D000},  {"SOCCER1", true, 2, 0x202020},
    {"CAT01", true, 3, 0x806040},   {"DOG01", false, 4, 0xA07030},    {"ABC", false, 1, 0x2040C0},
    {"AQC", false, 1, 0x4060E0},    {"BUTTERFLY", true, 7, 0x8020C0},
};

// A star of satin-like zigzags, one arm per colour (0.1 mm units).
std::vector<PStitch> catalogSamplesStitchesOf(const SampleDesign& d) {
    std::vector<PStitch> out;
    const double pi = std::acos(-1.0);
    for (int c = 0; c < d.colours; ++c) {
        // Spreads the arms evenly round the centre: three colours give 0, 120 and 240 degrees.
        double a = 2 * pi * c / d.colours;
        // The first arm needs no change, so a design has one change fewer than colours. ROSE01
        // gets 3 * 41 + 2 = 125 entries.
        if (c > 0) out.emplace_back(0, 0, PSF_ColorChange, static_cast<uint8_t>(c));
        for (int k = 0; k <= 40; ++k) {
            double r = 10.0 * k;
            // Even steps lie 20 units to one side of the arm's axis and odd steps 20 to the other,
            // which makes the zigzag 4 mm wide.
            double side = (k % 2 ? 1 : -1) * 20.0;
            // Rotates the point (r, side) by the arm's angle. On arm 0 step 1 is (10, 20) and step
            // 0 is (0, -20). The farthest point is about 400 units out, well inside int16_t.
            out.emplace_back(static_cast<int16_t>(std::lround(r * std::cos(a) - side * std::sin(a))),
                             static_cast<int16_t>(std::lround(r * std::sin(a) + side * std::cos(a))), PSF_Normal,
                             static_cast<uint8_t>(c));
        }
    }
    return out;
}

imaging::Image catalogSamplesCanvas(int w, int h, uint32_t colour) {
    imaging::Image p;
    p.width = w, p.height = h;
    // Rows follow each other without padding, so the pixel (x, y) is at y * w + x; the drawing
    // code below counts on that. The casts come before the product so that it is formed in size_t.
    p.pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), colour);
    return p;
}

// The design's picture: a disc of its colour on white.
imaging::Image pictureOf(const SampleDesign& d) {
    imaging::Image p = catalogSamplesCanvas(120, 90, 0xFFFFFF);
    // The test is strict, so the disc reaches 37 pixels from (60, 45): rows 8 to 82 hold it, and a
    // white margin remains on every side.
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 120; ++x)
            if ((x - 60) * (x - 60) + (y - 45) * (y - 45) < 38 * 38) p.pixels[static_cast<size_t>(y * 120 + x)] = d.rgb;
    return p;
}

// Eight 20 x 20 swatches a row: ROSE01's palette has three rows, the last
// one pixel short (160 x 59); the others one row.
imaging::Image catalogSamplesPaletteOf(const SampleDesign& d) {
    int rows = std::string(d.name) == "ROSE01" ? 3 : 1;
    imaging::Image p = catalogSamplesCanvas(160, rows == 3 ? 59 : 20, 0xFFFFFF);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < 160; ++x) {
            // Counts along the row, then down: x = 70, y = 45 is column 3 of row 2, swatch 19. In
            // the 59-pixel picture row 2 covers y 40 to 58.
            int swatch = (y / 20) * 8 + x / 20;
            uint32_t shade = static_cast<uint32_t>(swatch * 9);
            // Multiplying by 0x010101 adds the shade to all three channels at once, and the mask
            // drops the carry out of red. Swatch 23 of ROSE01 has shade 207 (0xCF), so 0xC0102A
            // becomes 0x8FDFF9.
            p.pixels[static_cast<size_t>(y * 160 + x)] = (d.rgb + shade * 0x010101u) & 0xFFFFFFu;
        }
    return p;
}

// A GIF89a of a picture of at most 256 colours: codes of 9 bits, the code
// table cleared before it would grow past them.
std::string gifOf(const imaging::Image& p) {
    // Numbers the colours in order of first appearance. The number is both the place in the colour
    // table and the code written for a pixel, so it must stay below 256, where the control codes
    // begin.
    std::map<uint32_t, int> index;
    std::vector<uint32_t> colours;
    for (uint32_t c : p.pixels)
        if (!index.count(c)) {
            index[c] = static_cast<int>(colours.size());
            colours.push_back(c);
        }
    std::string out = "GIF89a";
    // GIF stores 16-bit values low byte first: 300 goes out as 2C 01.
    auto u16 = [&](int v) {
        out += static_cast<char>(v & 0xFF);
        out += static_cast<char>((v >> 8) & 0xFF);
    };
    u16(p.width);
    u16(p.height);
    out += static_cast<char>(0xF7);  // a global table of 256 entries
    out += '\0';
    out += '\0';
    // The header promises 256 entries, so the unused ones are padded with black; with fewer, a
    // reader would take the image data for colours.
    for (int i = 0; i < 256; ++i) {
        uint32_t c = i < static_cast<int>(colours.size()) ? colours[static_cast<size_t>(i)] : 0;
        out += static_cast<char>((c >> 16) & 0xFF);
        out += static_cast<char>((c >> 8) & 0xFF);
        out += static_cast<char>(c & 0xFF);
    }
    // The image descriptor: placed at 0, 0 over the whole screen, with a zero flag byte for no
    // local colour table and no interlacing.
    out += ',';
    u16(0);
    u16(0);
    u16(p.width);
    u16(p.height);
    out += '\0';
    // With size 8, code 256 clears the table, 257 ends the data, and codes start out 9 bits wide.
    out += static_cast<char>(8);  // minimum code size
    std::string data;
    uint32_t bits = 0;
    int count = 0;
    // Packs codes lowest bit first. At most 7 bits wait from the call before, so 16 is the most
    // ever held. A first code of 256 puts out a zero byte and leaves a single 1 bit waiting.
    auto code = [&](int v) {
        bits |= static_cast<uint32_t>(v) << count;
        count += 9;
        while (count >= 8) {
            data += static_cast<char>(bits & 0xFF);
            bits >>= 8;
            count -= 8;
        }
    };
    int run = 0;
    code(256);
    for (uint32_t c : p.pixels) {
        // A decoder adds an entry for each code after the first one since a clear, starting at
        // 258. After 250 codes it has reached 506, short of 512, where it would begin reading
        // 10-bit codes.
        if (run == 250) {
            code(256);
            run = 0;
        }
        // Pixels go out as single literals, never as table strings, so the encoder needs no string
        // table of its own.
        code(index[c]);
        ++run;
    }
    code(257);
    // The end code rarely stops on a byte boundary; the bits left over go out in a last byte,
    // filled up with zeros.
    if (count > 0) data += static_cast<char>(bits & 0xFF);
    // Image data travels in blocks of at most 255 bytes, each behind its length. A 120 x 90
    // picture takes 12201 bytes: 47 full blocks and one of 216. The zero length after the loop
    // ends the chain.
    for (size_t i = 0; i < data.size(); i += 255) {
        size_t n = std::min<size_t>(255, data.size() - i);
        out += static_cast<char>(n);
        out += data.substr(i, n);
    }
    out += '\0';
    out += ';';
    return out;
}

std::string readAll(const fs::path& path) {
    // Binary mode keeps the CR LF pairs of the licence as they are. A file that cannot be opened
    // reads as an empty string, which then fails the comparison.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool writing() {
    const char* w = std::getenv("BRIND_WRITE_SAMPLES");
    // Just the exact text "1" turns writing on; an unset variable or another value leaves the
    // tests comparing.
    return w && std::string(w) == "1";
}

// The samples folder itself, not a temporary copy: a writing run replaces the files that later
// runs are compared with.
const fs::path kCatalog = fs::path(BRIND_SAMPLES_DIR) / "catalog";

const char kLicense[] =
    "Sample catalog licence\r\n\r\n"
    "The designs of this sample catalog may be stitched, shown and passed on\r\n"
    "with the program. They come without any warranty.\r\n\r\n"
    "DOCUMENT CHECKSUM: 5A17C0DE\r\n"
    "This line and the one above are never shown.\r\n";

// Compares pixel for pixel, so it suits the GIF and BMP files but not the JPEG. A failed load
// leaves this helper alone, and the calling test goes on with its next file.
void expectPicture(const fs::path& file, const imaging::Image& want) {
    imaging::Image got;
    ASSERT_TRUE(imaging::loadImageFile(file.string(), got)) << file;
    EXPECT_EQ(got.width, want.width) << file;
    EXPECT_EQ(got.height, want.height) << file;
    EXPECT_TRUE(got.pixels == want.pixels) << file;
}

}  // namespace

TEST(CatalogSamples, DesignFilesAreTheWritersOutputAndOpenWithTheirStitches) {
    registerStitchTypes();
    CatalogSamplesApp app;
    TempDir work;
    if (writing()) fs::create_directories(kCatalog / "DESIGNS");
    for (const SampleDesign& d : kDesigns) {
        const std::string file = std::string(d.name) + (d.container ? ".TVF" : ".TVO");
        if (writing()) {
            // The writers get the container under .tvx in the work folder; the name .TVF appears
            // when the file is copied into the catalog.
            const std::string made = work.file(std::string(d.name) + (d.container ? ".tvx" : ".tvo"));
            if (d.container) {
                UnifiedDesign design;
                design.addSegment(std::make_unique<PStitchSeg>(catalogSamplesStitchesOf(d)));
                design.updateStitchDesign();
                ASSERT_EQ(design.save(PString(made), PDFF_TVX), 0) << d.name;
            } else {
                UnifiedWindow* w = app.openWindow<UnifiedWindow>(PString((std::string(d.name) + ".tvx").c_str()));
                ASSERT_NE(w, nullptr);
                w->getUnifiedDesign()->addSegment(std::make_unique<PStitchSeg>(catalogSamplesStitchesOf(d)));
                w->getUnifiedDesign()->updateStitchDesign();
                ASSERT_EQ(w->saveOutline(PString(made), 0, 0, 0, 0), 0) << d.name;
            }
            fs::copy_file(made, kCatalog / "DESIGNS" / file, fs::copy_options::overwrite_existing);
        }
        // Read back under the extension the readers know.
        const fs::path copy = work.path / (std::string("read-") + d.name + (d.container ? ".tvx" : ".tvo"));
        // Reads the catalog's file in both modes, so a writing run also proves that what it just
        // wrote can be loaded.
        fs::copy_file(kCatalog / "DESIGNS" / file, copy, fs::copy_options::overwrite_existing);
        UnifiedDesign design;
        double scale = 0;
        OutlineInfo info;
        ASSERT_EQ(design.mostGeneralLoad(PString(copy.string()), scale, info), 0) << file;
        design.updateStitchDesign();
        // Each arm has 41 stitches, so even the one-colour ABC passes with 41 against 40. Losing a
        // whole arm would fail.
        EXPECT_GT(design.getStcDesign().getStcNumber(), 40 * d.colours) << file;
    }
    EXPECT_FALSE(fs::exists(kCatalog / "DESIGNS" / "SKATER.TVO"));
}

TEST(CatalogSamples, PicturesAndTextsAreWhatTheyShow) {
    // Two diagonals crossing on a plain ground: row 0 marks columns 15 and 104, row 89 the same
    // two exchanged.
    const imaging::Image noImage = [] {
        imaging::Image p = catalogSamplesCanvas(120, 90, 0xC0C0C0);
        for (int k = 0; k < 90; ++k) {
            p.pixels[static_cast<size_t>(k * 120 + 15 + k)] = 0x800000;
            p.pixels[static_cast<size_t>(k * 120 + 104 - k)] = 0x800000;
        }
        return p;
    }();
    const imaging::Image header = [] {
        imaging::Image p = catalogSamplesCanvas(300, 60, 0x203060);
        for (int y = 20; y < 40; ++y)
            for (int x = 20; x < 280; ++x) p.pixels[static_cast<size_t>(y * 300 + x)] = 0xE0C060;
        return p;
    }();
    const imaging::Image back = [] {
        imaging::Image p = catalogSamplesCanvas(64, 48, 0);
        // Blue rises with x and green with y. The largest sums are 0xDF and 0x8F, so no channel
        // carries into the next.
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x)
                p.pixels[static_cast<size_t>(y * 64 + x)] = static_cast<uint32_t>(0x4060A0 + x + (y << 8));
        return p;
    }();
    if (writing()) {
        for (const SampleDesign& d : kDesigns) {
            if (std::string(d.name) == "AQC") continue;  // no picture: the placeholder shows
            fs::create_directories(kCatalog / "ICONS" / d.name);
            // The stream is a temporary that closes at the end of the statement, so the file is
            // complete before the checks below read it.
            std::ofstream(kCatalog / "ICONS" / (std::string(d.name) + ".gif"), std::ios::binary) << gifOf(pictureOf(d));
            std::ofstream(kCatalog / "ICONS" / d.name / (std::string(d.name) + "_palette.gif"), std::ios::binary)
                << gifOf(catalogSamplesPaletteOf(d));
        }
        ASSERT_EQ(imaging::saveImageFile((kCatalog / "no_image.bmp").string(), noImage),
                  imaging::SaveImageResult::Saved);
        ASSERT_EQ(imaging::saveImageFile((kCatalog / "lmheader.bmp").string(), header),
                  imaging::SaveImageResult::Saved);
        ASSERT_EQ(imaging::saveImageFile((kCatalog / "QRBack.jpg").string(), back), imaging::SaveImageResult::Saved);
        std::ofstream(kCatalog / "license.txt", std::ios::binary) << kLicense;
    }
    for (const SampleDesign& d : kDesigns) {
        if (std::string(d.name) == "AQC") {
            EXPECT_FALSE(fs::exists(kCatalog / "ICONS" / "AQC.gif"));
            continue;
        }
        expectPicture(kCatalog / "ICONS" / (std::string(d.name) + ".gif"), pictureOf(d));
        expectPicture(kCatalog / "ICONS" / d.name / (std::string(d.name) + "_palette.gif"), catalogSamplesPaletteOf(d));
    }
    expectPicture(kCatalog / "no_image.bmp", noImage);
    expectPicture(kCatalog / "lmheader.bmp", header);
    imaging::Image jpeg;
    // JPEG is lossy, so the pixels cannot be compared exactly and the size has to do.
    ASSERT_TRUE(imaging::loadImageFile((kCatalog / "QRBack.jpg").string(), jpeg));
    EXPECT_EQ(jpeg.width, 64);
    EXPECT_EQ(jpeg.height, 48);
    EXPECT_EQ(readAll(kCatalog / "license.txt"), kLicense);
}
