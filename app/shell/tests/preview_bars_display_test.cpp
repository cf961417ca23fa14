// A person at the test X server opens File > Print Preview in the real
// program started on the bundled "shapes.tvx", clicks Zoom In (every button
// of the preview's bar still shows after it), then Zoom Out, then Close: the
// main window's two top tool bars and the needle bar's tabs show, pixel for
// pixel, what they showed before the preview; the design saved afterwards
// reads back unchanged. The bars' places are read from the same program laid
// out in this process. Skipped without the test server.
#include "mainwin/MainWindow.h"
#include "outlinewin/PTNeedleBar.h"
#include "testing/app/LaidOutWalk.h"
#include "testing/platform/Keysyms.h"
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

class PreviewBarsOnDisplay : public apptest::LaidOutWalk {
protected:
    // The window's pixels in the rectangle (relative to the main window).
    std::vector<uint32_t> part(const std::vector<uint32_t>& all, int width, int height, const RECT& r) {
        std::vector<uint32_t> out;
        for (int y = std::max(0, static_cast<int>(r.top)); y < std::min(height, static_cast<int>(r.bottom)); ++y)
            for (int x = std::max(0, static_cast<int>(r.left)); x < std::min(width, static_cast<int>(r.right)); ++x)
                out.push_back(all[static_cast<size_t>(y) * width + x]);
        return out;
    }
    // The bars the preview takes away: the rows from the window's top to the
    // lowest of the docked tool bars, and the needle bar along the bottom.
    std::vector<uint32_t> bars() {
        int w = 0, h = 0;
        const std::vector<uint32_t> all = person->screenshot(main, w, h);
        std::vector<uint32_t> out = part(all, w, h, RECT{0, 0, w, toolBarsBottom});
        const std::vector<uint32_t> needles = part(all, w, h, needleArea);
        out.insert(out.end(), needles.begin(), needles.end());
        return out;
    }
    // The preview's buttons as runs of the bar's row across their tops where
    // the bar's face is not shown: their left and right ends.
    std::vector<std::pair<int, int>> previewButtons() {
        int w = 0, h = 0;
        const std::vector<uint32_t> all = person->screenshot(main, w, h);
        std::vector<std::pair<int, int>> runs;
        if (h < 20) return runs;
        const uint32_t face = all[static_cast<size_t>(2) * w + w - 30] & 0xFFFFFF;
        // A column is a button's where its edge (a light, dark or black line
        // near the tops of the buttons) is not the face.
        auto edged = [&](int x) {
            for (int y = 4; y <= 7; ++y)
                if ((all[static_cast<size_t>(y) * w + x] & 0xFFFFFF) != face) return true;
            return false;
        };
        for (int x = 0; x < w;) {
            if (!edged(x)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < w && edged(x)) ++x;
            if (x - start > 15) runs.emplace_back(start, x - 1);
        }
        return runs;
    }
    // The same buttons in the same places (a focused one's frame is a
    // pixel wider).
    static bool sameButtons(const std::vector<std::pair<int, int>>& a, const std::vector<std::pair<int, int>>& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (std::abs(a[i].first - b[i].first) > 1 || std::abs(a[i].second - b[i].second) > 1) return false;
        return true;
    }
    void clickInMain(int x, int y) {
        const XClient::Rect g = person->geometry(main);
        person->moveTo(g.x + x, g.y + y);
        person->click(g.x + x, g.y + y);
    }

    int toolBarsBottom = 0;
    RECT needleArea{0, 0, 0, 0};
};

TEST_F(PreviewBarsOnDisplay, ClosingThePreviewGivesTheBarsBackAndItsButtonsStayAfterAClick) {
    MainWindow* frame = here->app.getMainFrame();
    RECT m;
    GetWindowRect(frame->getHWND(), &m);
    for (PDockableToolBar* bar : here->app.getToolBars()) {
        if (!bar || !bar->getHWND() || !IsWindowVisible(bar->getHWND())) continue;
        RECT r;
        GetWindowRect(bar->getHWND(), &r);
        if (r.top - m.top < 200) toolBarsBottom = std::max(toolBarsBottom, static_cast<int>(r.bottom - m.top));
    }
    ASSERT_GT(toolBarsBottom, 0);
    ASSERT_NE(frame->getNeedleBar(), nullptr);
    RECT n;
    GetWindowRect(frame->getNeedleBar()->getHWND(), &n);
    needleArea = RECT{n.left - m.left, n.top - m.top, n.right - m.left, n.bottom - m.top};

    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    ASSERT_TRUE(person->caughtUp(main, 10000));
    const std::vector<uint32_t> before = bars();

    // File, then R: the preview takes the window's place.
    std::vector<std::pair<int, int>> buttons;
    for (int attempt = 0; attempt < 3 && buttons.size() != 8; ++attempt) {
        clickInMain(15, 9);
        if (!shownWindow("", 4000)) continue;
        person->type(keysym::kR);
        XClient::waitFor([&] { return person->caughtUp(main, 2000) && (buttons = previewButtons()).size() == 8; },
                         8000);
    }
    // Previous, Next, Zoom In, Zoom Out, Print, Setup, Settings, Close.
    ASSERT_EQ(buttons.size(), 8u) << program->standardError();

    // Zoom In: every button still shows; Zoom Out (enabled now) likewise.
    clickInMain((buttons[2].first + buttons[2].second) / 2, 17);
    ASSERT_TRUE(person->caughtUp(main, 10000));
    EXPECT_TRUE(sameButtons(previewButtons(), buttons)) << "the preview's buttons show after a click";
    clickInMain((buttons[3].first + buttons[3].second) / 2, 17);
    ASSERT_TRUE(person->caughtUp(main, 10000));
    EXPECT_TRUE(sameButtons(previewButtons(), buttons)) << "the preview's buttons show after a second click";

    // Close: the bars as they were, their buttons and the needle tabs.
    clickInMain((buttons[7].first + buttons[7].second) / 2, 17);
    const bool back = XClient::waitFor([&] { return person->caughtUp(main, 2000) && bars() == before; }, 8000);
    EXPECT_TRUE(back) << "the bars show as before the preview" << program->standardError();

    // The design is untouched: saved, it reads back as the sample.
    ASSERT_TRUE(saveAs(work / "after preview.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);
    auto names = [&](const fs::path& file) {
        std::vector<std::string> out;
        UnifiedWindow* w = frame->openFileWithOwnFormat(file.c_str(), 0, 1);
        for (int i = 0; w && i < w->getDesign()->numSegs(); ++i)
            out.push_back(w->getDesign()->segment(i)->getName().str());
        return out;
    };
    const std::vector<std::string> original = names(work / "shapes.tvx");
    EXPECT_EQ(original.size(), 3u);
    EXPECT_EQ(names(work / "after preview.tvx"), original);
}

}  // namespace
