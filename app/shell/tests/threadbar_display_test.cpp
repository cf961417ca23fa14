// A person at the test X server starts the program on the bundled
// "shapes.tvx": the thread bar under the needle bar shows the first shipped
// chart's swatches. The plus button opens "Thread Chart Dialog"; the person
// picks the chart "Custom", adds a thread named "Sky" in a colour of their
// own and takes OK: the bar shows Sky. A click on Sky's swatch and Yes give
// the design a fourth needle, Ctrl+Z takes it back; after a restart the bar
// still shows Sky. Skipped without the test server.
#include "althrom/ThreadChartFile.h"
#include "testing/app/RealProgram.h"
#include "testing/platform/Keysyms.h"
#include "testing/platform/TestPaths.h"
#include "testing/platform/XClient.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;

namespace {

constexpr const char* kBarWalkTitle = "Tavik Brindlemar";
const COLORREF kThreadbarDisplaySky = RGB(135, 206, 235);

uint32_t threadbarDisplayPixelOf(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

// Where the window shows the colour in its lowest 100 rows at or above row
// `below` (all of them when -1): the first pixel and how many there are.
struct Spot {
    int x = -1, y = -1, count = 0;
    long sumX = 0, sumY = 0;
    // The middle of the pixels found.
    int midX() const { return count ? static_cast<int>(sumX / count) : -1; }
    int midY() const { return count ? static_cast<int>(sumY / count) : -1; }
};
Spot threadbarDisplayFindColour(XClient& person, uint32_t window, COLORREF colour, int below = -1) {
    int w = 0, h = 0;
    const std::vector<uint32_t> pixels = person.screenshot(window, w, h);
    Spot s;
    const int end = below < 0 ? h : std::min(h, below);
    for (int y = std::max(0, h - 100); y < end && !pixels.empty(); ++y)
        for (int x = 0; x < w; ++x)
            if ((pixels[static_cast<size_t>(y * w + x)] & 0xFFFFFF) == threadbarDisplayPixelOf(colour)) {
                if (s.count++ == 0) s.x = x, s.y = y;
                s.sumX += x;
                s.sumY += y;
            }
    return s;
}

// The top-left corner of the first 8 x 8 block of the colour in the window.
Spot findBlock(XClient& person, uint32_t window, COLORREF colour) {
    int w = 0, h = 0;
    const std::vector<uint32_t> pixels = person.screenshot(window, w, h);
    auto is = [&](int x, int y) {
        return (pixels[static_cast<size_t>(y * w + x)] & 0xFFFFFF) == threadbarDisplayPixelOf(colour);
    };
    for (int y = 0; y + 8 <= h && !pixels.empty(); ++y)
        for (int x = 0; x + 8 <= w; ++x) {
            bool all = true;
            for (int dy = 0; dy < 8 && all; ++dy)
                for (int dx = 0; dx < 8 && all; ++dx) all = is(x + dx, y + dy);
            if (all) return Spot{x, y, 64};
        }
    return {};
}

// Colours of a shipped chart (the first one unless named) that nothing else
// on the window shows.
std::vector<COLORREF> chartColours(const std::string& chart = "Brindle Rayon 40") {
    std::ifstream in(std::string(brind_test_paths::samplesDir) + "/data/ThreadCharts/" + chart + ".tdb");
    std::stringstream text;
    text << in.rdbuf();
    std::vector<ThreadProperty> threads;
    std::string why;
    EXPECT_TRUE(threadchart::parseChart(text.str(), 2, threads, why)) << why;
    std::vector<COLORREF> colours;
    for (size_t i = 12; i < 20 && i < threads.size(); ++i) colours.push_back(threads[i].colour);
    return colours;
}

struct BarWalk {
    XClient person;
    apptest::RealProgram program{BRINDLEMAR_EXE};
    fs::path design;
    uint32_t main = 0;

    BarWalk() {
        program.setEnv("DISPLAY", XClient::testDisplay());
        // The data folder as the installer lays it down: the shipped charts.
        fs::copy(fs::path(brind_test_paths::samplesDir) / "data" / "ThreadCharts",
                 program.folder().data() / "ThreadCharts");
        design = program.folder().root() / "shapes.tvx";
        fs::copy_file(fs::path(brind_test_paths::samplesDir) / "designs" / "shapes.tvx", design);
    }
    ::testing::AssertionResult start() {
        if (!program.start({design.string()})) return ::testing::AssertionFailure() << "the program did not start";
        main = person.findWindowOf(program.pid(), kBarWalkTitle, 20000);
        if (!main) return ::testing::AssertionFailure() << "no main window\n" << program.standardError();
        if (!person.waitForFocus(main, 10000)) return ::testing::AssertionFailure() << program.standardError();
        // The pointer away from menus and bars.
        const XClient::Rect g = person.geometry(main);
        person.moveTo(g.x + g.width / 2, g.y + g.height / 2);
        return ::testing::AssertionSuccess();
    }
    uint32_t waitDialog(const std::string& title) {
        const uint32_t d = person.findWindowOf(program.pid(), title, 8000);
        return d && person.waitForFocus(d, 8000) ? d : 0;
    }
    void clickAt(uint32_t window, int x, int y) {
        const XClient::Rect g = person.geometry(window);
        person.moveTo(g.x + x, g.y + y);
        person.click(g.x + x, g.y + y);
    }
    // The bar shows every colour given (or none of them).
    bool barShows(const std::vector<COLORREF>& colours, bool all = true) {
        for (COLORREF c : colours)
            if ((threadbarDisplayFindColour(person, main, c).count > 0) != all) return false;
        return true;
    }
    // The plus button at the bar's right end, left of the right scroll
    // button, at the height of the bar's swatches.
    uint32_t openChartDialog(int barY) {
        int w = 0, h = 0;
        person.screenshot(main, w, h);
        uint32_t dialog = 0;
        for (int attempt = 0; attempt < 3 && !dialog; ++attempt) {
            clickAt(main, w - 17 - 9, barY);
            dialog = waitDialog("Thread Chart Dialog");
        }
        return dialog;
    }
};

}  // namespace

TEST(ThreadBarOnDisplay, APersonAddsACustomThreadFromTheChartAndGivesItToTheDesign) {
    if (XClient::testDisplay().empty()) GTEST_SKIP() << "no test X server (BRIND_TEST_DISPLAY)";
    BarWalk walk;
    ASSERT_TRUE(walk.person.ok());
    ASSERT_TRUE(walk.start());
    XClient& person = walk.person;
    const std::vector<COLORREF> chart = chartColours();
    ASSERT_FALSE(chart.empty());
    ASSERT_TRUE(XClient::waitFor(
        [&] {
            for (COLORREF c : chart)
                if (threadbarDisplayFindColour(person, walk.main, c).count == 0) return false;
            return true;
        },
        10000))
        << "the thread bar shows the first shipped chart\n"
        << walk.program.standardError();
    const Spot first = threadbarDisplayFindColour(person, walk.main, chart[0]);

    // The plus button at the bar's right end, left of the right scroll button.
    int w = 0, h = 0;
    person.screenshot(walk.main, w, h);
    uint32_t dialog = 0;
    for (int attempt = 0; attempt < 3 && !dialog; ++attempt) {
        walk.clickAt(walk.main, w - 17 - 9, first.midY());
        dialog = walk.waitDialog("Thread Chart Dialog");
    }
    ASSERT_NE(dialog, 0u) << walk.program.standardError();
    // The chart list has the keyboard: Home picks "Custom", the first chart;
    // Tab goes on to "Add Thread...", the next control it leaves enabled.
    person.type(keysym::kHome);
    ASSERT_TRUE(person.caughtUp(dialog, 5000));
    person.type(keysym::kTab);
    person.type(keysym::kReturn);
    const uint32_t page = walk.waitDialog("Thread Property Page");
    ASSERT_NE(page, 0u) << walk.program.standardError();
    person.typeText("Sky");
    // The new thread's swatch (black) opens the colour dialog.
    ASSERT_TRUE(person.caughtUp(page, 5000));
    const Spot swatch = findBlock(person, page, RGB(0, 0, 0));
    ASSERT_GE(swatch.x, 0) << "the property page shows the thread's colour";
    walk.clickAt(page, swatch.x + 4, swatch.y + 4);
    const uint32_t colour = walk.waitDialog("Color");
    ASSERT_NE(colour, 0u) << walk.program.standardError();
    // Red, green and blue, each typed before the field's "0", which Delete
    // then takes away; Return takes the default button, OK.
    const char* const values[] = {"135", "206", "235"};
    for (int i = 0; i < 3; ++i) {
        if (i > 0) person.type(keysym::kTab);
        person.typeText(values[i]);
        person.type(keysym::kDelete);
    }
    person.type(keysym::kReturn);
    ASSERT_TRUE(XClient::waitFor([&] { return !person.isShown("Color"); }, 5000));
    ASSERT_TRUE(person.waitForFocus(page, 5000));
    person.type(keysym::kReturn);
    ASSERT_TRUE(XClient::waitFor([&] { return !person.isShown("Thread Property Page"); }, 5000));
    ASSERT_TRUE(person.waitForFocus(dialog, 5000));
    // OK, at (180, 210) dialog units with a size of 50 x 14: two pixels a
    // unit across and down at the test display's font.
    walk.clickAt(dialog, 2 * (180 + 25), 2 * (210 + 7));
    ASSERT_TRUE(XClient::waitFor([&] { return !person.isShown("Thread Chart Dialog"); }, 5000))
        << walk.program.standardError();
    ASSERT_TRUE(XClient::waitFor(
        [&] { return threadbarDisplayFindColour(person, walk.main, kThreadbarDisplaySky).count > 0; }, 8000))
        << "the bar shows the custom chart with Sky\n"
        << walk.program.standardError();
    const Spot sky = threadbarDisplayFindColour(person, walk.main, kThreadbarDisplaySky);
    EXPECT_EQ(threadbarDisplayFindColour(person, walk.main, chart[0]).count, 0)
        << "the shipped chart is no longer shown";

    // Sky's swatch offers the thread as needle 4; Yes.
    ASSERT_TRUE(person.waitForFocus(walk.main, 5000));
    bool asked = false;
    for (int attempt = 0; attempt < 3 && !asked; ++attempt) {
        walk.clickAt(walk.main, sky.midX(), sky.midY());
        asked = walk.person.findWindowOf(walk.program.pid(), "Add Thread to Design", 4000) != 0;
    }
    ASSERT_TRUE(asked) << walk.program.standardError();
    const uint32_t question = walk.waitDialog("Add Thread to Design");
    ASSERT_NE(question, 0u);
    person.type(keysym::kReturn);
    ASSERT_TRUE(XClient::waitFor(
        [&] { return threadbarDisplayFindColour(person, walk.main, kThreadbarDisplaySky, sky.y - 5).count > 0; }, 8000))
        << "the needle bar above shows Sky as the fourth needle\n"
        << walk.program.standardError();
    // Ctrl+Z takes the needle back; the bar keeps the thread.
    ASSERT_TRUE(person.waitForFocus(walk.main, 5000));
    person.type(keysym::kZ, {keysym::kControl});
    EXPECT_TRUE(XClient::waitFor(
        [&] { return threadbarDisplayFindColour(person, walk.main, kThreadbarDisplaySky, sky.y - 5).count == 0; },
        8000))
        << walk.program.standardError();
    EXPECT_GT(threadbarDisplayFindColour(person, walk.main, kThreadbarDisplaySky).count, 0);

    // A restart: the bar opens on the custom chart, which still holds Sky.
    person.close(walk.main);
    if (walk.program.wait(10000) == -1) {
        // A question before closing: No keeps the design file as it was.
        person.type(0x6e);
        ASSERT_NE(walk.program.wait(10000), -1) << walk.program.standardError();
    }
    ASSERT_TRUE(walk.start());
    EXPECT_TRUE(XClient::waitFor(
        [&] { return threadbarDisplayFindColour(person, walk.main, kThreadbarDisplaySky).count > 0; }, 10000))
        << "Custom still holds Sky after a restart\n"
        << walk.program.standardError();
    EXPECT_TRUE(walk.program.isRunning());
}

// The chart list taken by the keyboard alone: Home, Down and Return choose
// the second chart of the list, and the bar shows that chart, not the one it
// showed before. Opened again and left by Escape, the bar keeps it.
TEST(ThreadBarOnDisplay, AChartChosenByTheKeyboardIsTheOneTheBarShows) {
    if (XClient::testDisplay().empty()) GTEST_SKIP() << "no test X server (BRIND_TEST_DISPLAY)";
    BarWalk walk;
    ASSERT_TRUE(walk.person.ok());
    ASSERT_TRUE(walk.start());
    XClient& person = walk.person;
    const std::vector<COLORREF> rayon = chartColours("Brindle Rayon 40");
    const std::vector<COLORREF> poly = chartColours("Brindle Poly 40");
    ASSERT_FALSE(rayon.empty());
    ASSERT_FALSE(poly.empty());
    ASSERT_TRUE(XClient::waitFor([&] { return walk.barShows(rayon); }, 10000))
        << "the thread bar shows the first shipped chart\n"
        << walk.program.standardError();
    const int barY = threadbarDisplayFindColour(person, walk.main, rayon[0]).midY();

    uint32_t dialog = walk.openChartDialog(barY);
    ASSERT_NE(dialog, 0u) << walk.program.standardError();
    // The list holds "Custom", then the shipped charts by name: Home, Down.
    person.type(keysym::kHome);
    person.type(keysym::kDown);
    ASSERT_TRUE(person.caughtUp(dialog, 5000));
    person.type(keysym::kReturn);
    ASSERT_TRUE(XClient::waitFor([&] { return !person.isShown("Thread Chart Dialog"); }, 5000))
        << walk.program.standardError();
    EXPECT_TRUE(XClient::waitFor([&] { return walk.barShows(poly) && walk.barShows(rayon, false); }, 8000))
        << "the bar shows the chart chosen\n"
        << walk.program.standardError();

    // Again, left by Escape: the bar keeps the chart.
    ASSERT_TRUE(person.waitForFocus(walk.main, 5000));
    dialog = walk.openChartDialog(barY);
    ASSERT_NE(dialog, 0u) << walk.program.standardError();
    person.type(keysym::kEscape);
    ASSERT_TRUE(XClient::waitFor([&] { return !person.isShown("Thread Chart Dialog"); }, 5000));
    EXPECT_TRUE(XClient::waitFor([&] { return walk.barShows(poly) && walk.barShows(rayon, false); }, 8000))
        << walk.program.standardError();
    EXPECT_TRUE(walk.program.isRunning());
}
