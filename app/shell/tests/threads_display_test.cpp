// A person at the test X server opens a design whose palette has six threads
// of which its segments use the first and the third, right-clicks the needle
// bar and chooses Remove Unused Threads: the bar then shows only the two used
// threads. Skipped without the test server.
#include "fosmere/GenericSegment.h"
#include "fosmere/OutlineInfo.h"
#include "fosmere/PDesign.h"
#include "testing/app/RealProgram.h"
#include "testing/platform/Keysyms.h"
#include "testing/platform/TestPaths.h"
#include "testing/platform/XClient.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace fs = std::filesystem;

namespace {

constexpr const char* kThreadsDisplayMainTitle = "Tavik Brindlemar";
// Six threads no other part of the window shows.
const COLORREF kThreads[] = {RGB(230, 20, 20),  RGB(20, 200, 40),  RGB(30, 40, 220),
                             RGB(240, 220, 10), RGB(200, 30, 200), RGB(20, 210, 210)};

uint32_t threadsDisplayPixelOf(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

// Where the window shows the thread's colour in its lowest 80 rows (the
// needle bar, above the status line); x -1 when nowhere.
struct Found {
    int x = -1, y = -1, count = 0;
};
Found threadsDisplayFindColour(XClient& person, uint32_t window, COLORREF colour) {
    int w = 0, h = 0;
    const std::vector<uint32_t> pixels = person.screenshot(window, w, h);
    Found f;
    for (int y = std::max(0, h - 80); y < h && !pixels.empty(); ++y)
        for (int x = 0; x < w; ++x)
            if ((pixels[static_cast<size_t>(y * w + x)] & 0xFFFFFF) == threadsDisplayPixelOf(colour)) {
                if (f.count++ == 0) f.x = x, f.y = y;
            }
    return f;
}

TEST(ThreadsOnDisplay, RemoveUnusedThreadsLeavesTheUsedThreadsOnTheNeedleBar) {
    if (XClient::testDisplay().empty()) GTEST_SKIP() << "no test X server (BRIND_TEST_DISPLAY)";
    XClient person;
    ASSERT_TRUE(person.ok());
    apptest::RealProgram program(BRINDLEMAR_EXE);
    program.setEnv("DISPLAY", XClient::testDisplay());
    const fs::path design = program.folder().root() / "threads.tvx";
    {
        UnifiedDesign d;
        ThreadPalette palette;
        for (COLORREF c : kThreads) palette.add(ThreadProperty(c));
        d.setPalette(palette);
        for (int needle : {1, 3}) {  // needle numbers count from 1: threads 0 and 2
            auto s = std::make_unique<PStitchSeg>();
            s->setVirtualNeedle(needle);
            d.addSegment(std::move(s));
        }
        ASSERT_EQ(d.save(PString(design.string()), OutlineInfo(), PDFF_TVX), 0);
    }
    ASSERT_TRUE(program.start({design.string()}));
    const uint32_t main = person.findWindowOf(program.pid(), kThreadsDisplayMainTitle, 20000);
    ASSERT_NE(main, 0u) << program.standardError();
    ASSERT_TRUE(person.waitForFocus(main, 10000)) << program.standardError();
    ASSERT_TRUE(XClient::waitFor([&] { return threadsDisplayFindColour(person, main, kThreads[5]).count > 0; }, 10000))
        << "the needle bar shows the design's six threads\n"
        << program.standardError();

    bool chosen = false;
    for (int attempt = 0; attempt < 3 && !chosen; ++attempt) {
        const Found red = threadsDisplayFindColour(person, main, kThreads[0]);
        ASSERT_GE(red.x, 0);
        const XClient::Rect g = person.geometry(main);
        person.click(g.x + red.x + 3, g.y + red.y + 3, 3);
        if (!person.findWindowOf(program.pid(), "", 4000)) continue;
        person.type(keysym::kR);
        // The bar is drawn again after the removal: every unused thread gone
        // and the used ones there (a bar half drawn shows neither).
        chosen = XClient::waitFor(
            [&] {
                for (int unused : {1, 3, 4, 5})
                    if (threadsDisplayFindColour(person, main, kThreads[unused]).count != 0) return false;
                for (int used : {0, 2})
                    if (threadsDisplayFindColour(person, main, kThreads[used]).count == 0) return false;
                return true;
            },
            8000);
    }
    EXPECT_TRUE(chosen) << "the unused threads left the bar\n" << program.standardError();
    for (int unused : {1, 3, 4, 5})
        EXPECT_EQ(threadsDisplayFindColour(person, main, kThreads[unused]).count, 0) << unused;
    for (int used : {0, 2}) EXPECT_GT(threadsDisplayFindColour(person, main, kThreads[used]).count, 0) << used;
    EXPECT_TRUE(program.isRunning());
}

}  // namespace
