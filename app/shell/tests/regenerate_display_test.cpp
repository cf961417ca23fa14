// A person with the default profile gives segments of the bundled
// "compound.tvx" as shipped (a satin path, a run and a fill, outlines only)
// their stitches in the real program at the test X server: a click selects
// the run and a right click inside its box regenerates it ("Generate
// stitches on right click" is on by default); a click selects the fill and
// G (Generate Selection) regenerates it; Shift+G (Generate All) stitches
// the rest. The design saved with File > Save As after each step and read
// back holds stitches for exactly the segments regenerated so far.
// Regeneration is no undoable step, so Ctrl+Z has nothing to take back
// here. Skipped without the test server, and when
// another test ran before it in its process.
#include "SelectionWalk.h"
#include "fosmere/PDesign.h"
#include "testing/platform/Keysyms.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// How many stitches each segment of the design in the file holds.
std::vector<size_t> stitchCounts(UnifiedWindow* w) {
    std::vector<size_t> out;
    for (int i = 0; w && i < w->getDesign()->numSegs(); ++i)
        out.push_back(w->getDesign()->segment(i)->getStitches().size());
    return out;
}

class RegenerateOnDisplay : public apptest::SelectionWalk {
protected:
    std::vector<size_t> stitchCountsIn(const std::filesystem::path& file) {
        return stitchCounts(here->app.getMainFrame()->openFileWithOwnFormat(file.c_str(), 0, 1));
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
    static DPoint firstVertex(GenericSegment* s) {
        auto* path = dynamic_cast<PathSeg*>(s);
        if (!path || path->getSimplePaths().isEmpty() || !path->getSimplePaths()[0]) return DPoint(0, 0);
        return path->getSimplePaths()[0]->getTripleList().front().vertex;
    }
};

TEST_F(RegenerateOnDisplay, ARightClickAndGStitchTheSelectedSegmentsOnly) {
    ASSERT_TRUE(layOut("compound.tvx"));
    ASSERT_EQ(stitchCounts(laidOut), (std::vector<size_t>{0, 0, 0})) << "the sample opens as outlines only";
    const DPoint onRun = firstVertex(laidOut->getDesign()->segment(1));
    const DPoint onFill = firstVertex(laidOut->getDesign()->segment(2));
    const std::vector<apptest::SegmentExtent> boxes = apptest::segmentExtents(laidOut);
    // Inside the run's box, a quarter of the way across: off its handles.
    const DPoint inRunBox(boxes[1].lo.x + (boxes[1].hi.x - boxes[1].lo.x) / 4,
                          boxes[1].lo.y + (boxes[1].hi.y - boxes[1].lo.y) / 2);

    ASSERT_TRUE(startOn(work / "compound.tvx"));
    (void)settled();
    const auto selectTool = screenCentreOf(toolButton(kSelectToolButton));
    ASSERT_TRUE(selectTool);
    clickOn(*selectTool);

    ASSERT_TRUE(select(onRun, 2)) << "the status line names the run" << program->standardError();
    std::vector<uint32_t> before = settled();
    clickOn(onScreen(inRunBox), 3);
    ASSERT_TRUE(changesFrom(before)) << "the run's stitches were drawn" << program->standardError();
    ASSERT_TRUE(saveAs(work / "run.tvx")) << program->standardError();

    ASSERT_TRUE(select(onFill, 3)) << "the status line names the fill" << program->standardError();
    before = settled();
    person->type(keysym::kG);
    ASSERT_TRUE(changesFrom(before)) << "the fill's stitches were drawn" << program->standardError();
    ASSERT_TRUE(saveAs(work / "fill.tvx")) << program->standardError();
    before = settled();
    person->type(keysym::kG, {keysym::kShift});
    ASSERT_TRUE(changesFrom(before)) << "the satin path's stitches were drawn" << program->standardError();
    ASSERT_TRUE(saveAs(work / "all.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);

    const std::vector<size_t> afterRun = stitchCountsIn(work / "run.tvx");
    ASSERT_EQ(afterRun.size(), 3u);
    EXPECT_EQ(afterRun[0], 0u) << "the satin path has none";
    EXPECT_GT(afterRun[1], 0u) << "the run has stitches";
    EXPECT_EQ(afterRun[2], 0u) << "the fill has none";
    const std::vector<size_t> afterFill = stitchCountsIn(work / "fill.tvx");
    ASSERT_EQ(afterFill.size(), 3u);
    EXPECT_EQ(afterFill[0], 0u) << "the satin path still has none";
    EXPECT_EQ(afterFill[1], afterRun[1]) << "the run keeps its stitches";
    EXPECT_GT(afterFill[2], 0u) << "the fill has stitches";
    const std::vector<size_t> afterAll = stitchCountsIn(work / "all.tvx");
    ASSERT_EQ(afterAll.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_GT(afterAll[i], 0u) << "Generate All stitched segment " << i;
}

}  // namespace
