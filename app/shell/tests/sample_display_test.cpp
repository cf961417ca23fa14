// A new user opens the bundled "shapes.tvx" as shipped (a run, a satin
// column and a fill, stitched, each with its settings) from the command line
// of the real program at the test X server and works on it at once: the
// select tool is current, so a click on each segment selects it (the status
// line names it) and the settings ribbon shows that segment's settings, each
// kind its own; a click on the satin column selects it too. Generate All
// (Shift+G) then stitches every segment, which File > Save As keeps. Where
// the segments and the ribbon lie is read from the same program laid out in
// this process. Skipped without the test server, and when another test ran
// before it in its process.
#include "SelectionWalk.h"
#include "corvane/PSRibbon.h"
#include "fosmere/PDesign.h"
#include "testing/platform/Keysyms.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class SampleOnDisplay : public apptest::SelectionWalk {
protected:
    // What the main window shows where the settings ribbon lies.
    std::vector<uint32_t> ribbonShown() {
        int w = 0, h = 0;
        const std::vector<uint32_t> all = person->screenshot(main, w, h);
        std::vector<uint32_t> part;
        for (int y = std::max(0, static_cast<int>(ribbonArea.top));
             y < std::min(h, static_cast<int>(ribbonArea.bottom)); ++y)
            for (int x = std::max(0, static_cast<int>(ribbonArea.left));
                 x < std::min(w, static_cast<int>(ribbonArea.right)); ++x)
                part.push_back(all[static_cast<size_t>(y * w + x)]);
        return part;
    }
    // Clicks the point until the status line names the segment.
    bool select(const DPoint& on, int number) {
        const std::string says = "1:Segment No. " + std::to_string(number);
        for (int attempt = 0; attempt < 3; ++attempt) {
            clickOn(onScreen(on));
            if (statusSays(says)) return true;
        }
        return false;
    }
    RECT ribbonArea{};
};

// A point on the segment's outline: the vertex in the middle of its first
// path (the satin column's crest, which its stitches cross).
DPoint middleVertex(GenericSegment* s) {
    auto* path = dynamic_cast<PathSeg*>(s);
    if (!path || path->getSimplePaths().isEmpty() || !path->getSimplePaths()[0]) return DPoint(0, 0);
    const auto& triples = path->getSimplePaths()[0]->getTripleList();
    return triples[triples.size() / 2].vertex;
}

TEST_F(SampleOnDisplay, EachSegmentIsSelectedAtOnceAndShowsItsSettingsAndGenerateAllStitchesThemAll) {
    ASSERT_TRUE(layOut("shapes.tvx"));
    ASSERT_EQ(laidOut->getDesign()->numSegs(), 3);
    std::vector<size_t> shipped;
    for (int i = 0; i < 3; ++i) shipped.push_back(laidOut->getDesign()->segment(i)->getStitches().size());
    for (size_t n : shipped) ASSERT_GT(n, 0u) << "the sample is stitched";
    PSRibbon* ribbon = here->app.getMainFrame()->getRibbon();
    ASSERT_NE(ribbon, nullptr);
    RECT r, m;
    GetWindowRect(ribbon->getHWND(), &r);
    GetWindowRect(here->app.getMainFrame()->getHWND(), &m);
    ribbonArea = RECT{r.left - m.left, r.top - m.top, r.right - m.left, r.bottom - m.top};
    ASSERT_GT(ribbonArea.right - ribbonArea.left, 100);

    // Started on the file: no tool is chosen first.
    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    (void)settled();
    const std::vector<uint32_t> emptyRibbon = ribbonShown();
    std::vector<std::vector<uint32_t>> ribbons;
    const char* names[] = {"run", "satin column", "fill"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        ASSERT_TRUE(select(middleVertex(laidOut->getDesign()->segment(i)), i + 1))
            << "a click selects the " << names[i] << program->standardError();
        ASSERT_TRUE(XClient::waitFor([&] { return ribbonShown() != emptyRibbon; }, 10000))
            << "the ribbon shows the " << names[i] << "'s settings";
        (void)settled();
        ribbons.push_back(ribbonShown());
    }
    EXPECT_NE(ribbons[0], ribbons[2]) << "the run's settings are not the fill's";

    // Generate All, then saved: every segment has its stitches.
    (void)settled();
    person->type(keysym::kG, {keysym::kShift});
    (void)settled();
    ASSERT_TRUE(saveAs(work / "all.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);
    UnifiedWindow* saved = here->app.getMainFrame()->openFileWithOwnFormat((work / "all.tvx").c_str(), 0, 1);
    ASSERT_NE(saved, nullptr);
    ASSERT_EQ(saved->getDesign()->numSegs(), 3);
    for (int i = 0; i < 3; ++i) {
        GenericSegment* s = saved->getDesign()->segment(i);
        EXPECT_EQ(s->getStitches().size(), shipped[static_cast<size_t>(i)]) << names[i] << " stitched as shipped";
        EXPECT_EQ(s->isOutOfDate(), 0) << names[i];
    }
}

}  // namespace
