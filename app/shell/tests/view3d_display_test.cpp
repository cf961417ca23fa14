// A person at the test X server looks at the bundled sample in 3-D:
// Window > 3D View..., keeps the options, and sees the stitches drawn in
// the view titled with the design's name; its Print button takes the
// picture to the PDF printer the print dialog offers first. Skipped without
// the test server.
#include "testing/app/MainOnDisplay.h"
#include "testing/platform/FileText.h"
#include "testing/platform/Keysyms.h"
#include "testing/platform/TestPaths.h"
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kWindowMenu = 7, kButtonBand = 35;

constexpr uint32_t kButtonFace = 0xD4D0C8;

// Where the view lies in the main window: its button band, the first rows
// holding a long run of the button face that was not there before it
// opened, and what it drew in the rows below the band (pixels not of the
// picture's most common colour, the ground, and how many colours they
// take).
struct ViewSeen {
    int bandTop = -1, bandLeft = 0, bandRight = 0;
    int drawn = 0, colours = 0;
    // Dark pixels (button frames and captions) in the band's first and
    // second 70 columns, where Print and Close stand.
    int printMarks = 0, closeMarks = 0;
};
ViewSeen findView(const std::vector<uint32_t>& before, const std::vector<uint32_t>& after, int width, int height) {
    ViewSeen v;
    auto at = [&](const std::vector<uint32_t>& p, int x, int y) {
        return p[static_cast<size_t>(y) * width + x] & 0xFFFFFF;
    };
    // A band is button face through its 35 rows at its right end (the
    // buttons stand at its left), and the picture below it is not.
    auto isBand = [&](int y, int left, int right) {
        if (y + kButtonBand + 3 >= height) return false;
        for (int yy = y; yy < y + kButtonBand; ++yy)
            for (int x = right - 100; x < right; ++x)
                if (at(after, x, yy) != kButtonFace) return false;
        int face = 0;
        for (int x = left; x < right; ++x) face += at(after, x, y + kButtonBand + 3) == kButtonFace;
        return face * 2 < right - left;
    };
    for (int y = 0; y < height && v.bandTop < 0; ++y) {
        int run = 0;
        for (int x = 0; x <= width; ++x) {
            if (x < width && at(after, x, y) == kButtonFace && at(before, x, y) != kButtonFace) {
                ++run;
                continue;
            }
            if (run >= 200 && isBand(y, x - run, x)) {
                v.bandTop = y, v.bandLeft = x - run, v.bandRight = x;
                break;
            }
            run = 0;
        }
    }
    if (v.bandTop < 0) return v;
    for (int y = v.bandTop + 4; y < v.bandTop + 31; ++y)
        for (int x = v.bandLeft; x < v.bandLeft + 140; ++x) {
            const uint32_t c = at(after, x, y);
            if (((c >> 16) & 255) < 100 && ((c >> 8) & 255) < 100 && (c & 255) < 100)
                ++(x < v.bandLeft + 70 ? v.printMarks : v.closeMarks);
        }
    std::map<uint32_t, int> counts;
    for (int y = v.bandTop + kButtonBand + 2; y < std::min(height, v.bandTop + kButtonBand + 160); ++y)
        for (int x = v.bandLeft; x < v.bandRight; ++x) ++counts[at(after, x, y)];
    int ground = 0;
    for (const auto& [colour, n] : counts) ground = std::max(ground, n);
    for (const auto& [colour, n] : counts)
        if (n != ground && colour != kButtonFace) {
            v.drawn += n;
            ++v.colours;
        }
    return v;
}

TEST(View3DOnDisplay, WindowMenu3DViewShowsTheStitchesAndPrintsThemToPdf) {
    if (XClient::testDisplay().empty()) GTEST_SKIP() << "no test X server (BRIND_TEST_DISPLAY)";
    apptest::MainOnDisplay d(BRINDLEMAR_EXE);
    ASSERT_TRUE(d.person.ok());
    XClient& person = d.person;
    apptest::RealProgram& program = d.program;
    const uint32_t main = d.startOn(BRIND_SAMPLES_DIR, "designs/ring.dst");
    ASSERT_NE(main, 0u) << program.standardError();

    // The main window as it stays once the splash has gone and the design
    // is drawn.
    int width = 0, height = 0;
    std::vector<uint32_t> before;
    XClient::waitFor([&] { return !person.isShown("Splash"); }, 10000);
    XClient::waitFor(
        [&] {
            const std::vector<uint32_t> now = person.screenshot(main, width, height);
            const bool same = !now.empty() && now == before;
            before = now;
            return same;
        },
        10000);
    ASSERT_FALSE(before.empty());

    // Window, then D: the options first; their OK opens the view over the
    // design window.
    const uint32_t options = d.chooseFromMenu(kWindowMenu, keysym::kD, "3-D View options");
    ASSERT_NE(options, 0u) << program.standardError();
    ASSERT_TRUE(person.waitForFocus(options, 5000));
    person.type(keysym::kReturn);
    ASSERT_TRUE(XClient::waitFor([&] { return !person.isShown("3-D View options"); }, 5000));

    // The picture is drawn in the idle turns: the stitches appear in their
    // thread colours over the ground below the Print and Close band, and
    // stay once it is done.
    ViewSeen view;
    int lastDrawn = -1;
    XClient::waitFor(
        [&] {
            int w = 0, h = 0;
            const std::vector<uint32_t> after = person.screenshot(main, w, h);
            if (after.size() != before.size()) return false;
            view = findView(before, after, w, h);
            const bool settled = view.drawn == lastDrawn;
            lastDrawn = view.drawn;
            return view.bandTop >= 0 && view.drawn > 300 && view.colours >= 2 && settled;
        },
        10000);
    ASSERT_GE(view.bandTop, 0) << "no button band";
    EXPECT_GT(view.drawn, 300);
    EXPECT_GE(view.colours, 2);
    // Both buttons show on the band.
    EXPECT_GT(view.printMarks, 20);
    EXPECT_GT(view.closeMarks, 20);

    // Print: the print dialog, the offered PDF printer, a file name.
    // (A press while the picture is still being finished prints nothing:
    // the person presses again.)
    const XClient::Rect g = person.geometry(main);
    uint32_t print = 0;
    for (int attempt = 0; attempt < 3 && !print; ++attempt) {
        person.click(g.x + view.bandLeft + 20, g.y + view.bandTop + 17);
        print = person.findWindow("Print", 3000);
    }
    ASSERT_NE(print, 0u) << program.standardError();
    ASSERT_TRUE(person.waitForFocus(print, 5000));
    const fs::path pdf = d.work() / "ring in 3-D.pdf";
    ASSERT_TRUE(person.typeText(pdf.string()));
    person.type(keysym::kReturn);
    ASSERT_TRUE(XClient::waitFor([&] { return fs::exists(pdf); }, 20000)) << program.standardError();
    const std::string info = commandOutput("pdfinfo '" + pdf.string() + "'");
    const size_t pages = info.find("Pages:");
    ASSERT_NE(pages, std::string::npos) << info;
    EXPECT_EQ(std::stoi(info.substr(pages + 6)), 1) << info;
    EXPECT_NE(info.find("(A4)"), std::string::npos) << info;

    // The page holds the picture: a good share of it is neither white nor
    // the caption's black.
    const fs::path page = d.work() / "page";
    commandOutput("pdftoppm -r 30 -f 1 -l 1 '" + pdf.string() + "' '" + page.string() + "'");
    FILE* f = std::fopen((d.work() / "page-1.ppm").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    int w = 0, h = 0, depth = 0;
    ASSERT_EQ(std::fscanf(f, "P6 %d %d %d", &w, &h, &depth), 3);
    std::fgetc(f);
    std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
    ASSERT_EQ(std::fread(rgb.data(), 1, rgb.size(), f), rgb.size());
    std::fclose(f);
    int picture = 0;
    for (size_t i = 0; i < rgb.size(); i += 3) {
        const int r = rgb[i], gr = rgb[i + 1], b = rgb[i + 2];
        picture += !(r > 245 && gr > 245 && b > 245) && !(r < 20 && gr < 20 && b < 20);
    }
    EXPECT_GT(picture, w * h / 20) << "of " << w * h << " pixels";

    person.close(main);
    EXPECT_EQ(program.wait(), 0) << program.standardError();
}

}  // namespace
