// A person at the test X server opens File > Print Preview on the bundled
// sample: the worksheet's white page stands on the grey workspace in place
// of the menu and the design window, with the program's logo in its
// corner, and its Close button brings the menu back. Skipped without the
// test server.
#include "testing/app/MainOnDisplay.h"
#include "testing/platform/Keysyms.h"
#include "testing/platform/TestPaths.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(PreviewOnDisplay, FilePrintPreviewShowsThePageInPlaceOfTheMenu) {
    if (XClient::testDisplay().empty()) GTEST_SKIP() << "no test X server (BRIND_TEST_DISPLAY)";
    apptest::MainOnDisplay d(BRINDLEMAR_EXE);
    ASSERT_TRUE(d.person.ok());
    XClient& person = d.person;
    apptest::RealProgram& program = d.program;
    const uint32_t main = d.startOn(BRIND_SAMPLES_DIR, "designs/ring.dst");
    ASSERT_NE(main, 0u) << program.standardError();

    const XClient::Rect g = person.geometry(main);
    const bool chosen = d.chooseFromMenu(
        0, keysym::kR, [&] { return XClient::waitFor([&] { return !person.findWindow("", 0); }, 4000); });
    ASSERT_TRUE(chosen) << program.standardError();

    // The page: a white sheet standing upright in the middle of the wide
    // window, grey workspace beside it.
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    const bool shown = XClient::waitFor(
        [&] {
            pixels = person.screenshot(main, width, height);
            if (width < 200 || height < 200) return false;
            const uint32_t* row = &pixels[static_cast<size_t>(height / 2) * width];
            int white = 0;
            for (int x = 0; x < width; ++x) white += (row[x] & 0xFFFFFF) == 0xFFFFFF;
            return white > width / 5 && (row[3] & 0xFFFFFF) != 0xFFFFFF && (row[width - 20] & 0xFFFFFF) != 0xFFFFFF;
        },
        10000);
    EXPECT_TRUE(shown) << program.standardError();
    // The program's logo in the page's bottom right corner: its blue hoop,
    // the only blue on the page of this black and red design.
    if (shown) {
        const uint32_t* middle = &pixels[static_cast<size_t>(height / 2) * width];
        int pageRight = width - 1, pageLeft = 0;
        while (pageRight > 0 && (middle[pageRight] & 0xFFFFFF) != 0xFFFFFF) --pageRight;
        while (pageLeft < pageRight && (middle[pageLeft] & 0xFFFFFF) != 0xFFFFFF) ++pageLeft;
        int hoop = 0;
        for (int y = height * 3 / 4; y < height; ++y)
            for (int x = pageRight - (pageRight - pageLeft) / 5; x <= pageRight; ++x) {
                const uint32_t c = pixels[static_cast<size_t>(y) * width + x];
                const int r = (c >> 16) & 0xFF, gr = (c >> 8) & 0xFF, b = c & 0xFF;
                hoop += b > r + 40 && b > gr + 20;
            }
        EXPECT_GT(hoop, 3) << "no logo in the page's corner";
    }
    // The menu bar is gone: where File was, no menu opens.
    person.click(g.x + 15, g.y + 9);
    EXPECT_EQ(person.findWindow("", 1500), 0u);

    // Close is the last button of the bar: its right edge is the bar's last
    // pixel that is not the bar's own face. After it the menu is back.
    pixels = person.screenshot(main, width, height);
    ASSERT_GT(height, 20);
    const uint32_t* bar = &pixels[static_cast<size_t>(17) * width];
    const uint32_t face = bar[width - 30] & 0xFFFFFF;
    int closeRight = 0;
    for (int x = width - 30; x > 0 && !closeRight; --x)
        if ((bar[x] & 0xFFFFFF) != face) closeRight = x;
    ASSERT_GT(closeRight, 0);
    const XClient::Rect now = person.geometry(main);
    person.click(now.x + closeRight - 8, now.y + 17);
    const bool menuBack = XClient::waitFor(
        [&] {
            person.click(g.x + 15, g.y + 9);
            return person.findWindow("", 1000) != 0;
        },
        8000);
    EXPECT_TRUE(menuBack) << program.standardError();
    if (menuBack) person.type(keysym::kEscape);

    person.close(main);
    EXPECT_EQ(program.wait(), 0) << program.standardError();
}

}  // namespace
