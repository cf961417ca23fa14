// A person at the test X server slices outlines in the real program. In the
// bundled "shapes.tvx" the select tool's click selects the fill, E chooses
// the Slice tool, and a drag from the middle of its left side to the middle
// of its right side cuts it in two; a drag of a few pixels along a side
// before that cuts nothing; the Curved Slice button and a curve of three
// clicks ended with Enter cut it in two as well. In the bundled "edits.tvx" the manual segment,
// selected, breaks up along a cut line of three clicked points ended with
// the right button, whose place is no point of the line. Ctrl+Z shows the
// canvas, pixel for pixel, as it was before the cut. What the window held after
// each step is read from design files written by File > Save As and opened
// again. Skipped without the test server, and when another test ran before
// it in its process.
#include "SelectionWalk.h"
#include "testing/platform/Keysyms.h"
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The Path Edit bar's Curved Slice button.
constexpr int kCurvedSliceButton = 164;

// Each segment as its stitch-client type and its paths' vertices, a path
// marked closed with "(c)".
std::vector<std::string> sliceOutlines(UnifiedWindow* w) {
    std::vector<std::string> out;
    for (int i = 0; w && i < w->getDesign()->numSegs(); ++i) {
        auto* path = dynamic_cast<PathSeg*>(w->getDesign()->segment(i));
        if (!path) {
            out.push_back("not a path");
            continue;
        }
        std::string one = std::to_string(path->getStitchClientType()) + ":";
        for (const auto& sub : path->getSimplePaths()) {
            for (const auto& t : sub->getTripleList())
                one += " " + std::to_string(static_cast<int>(std::lround(t.vertex.x))) + "," +
                       std::to_string(static_cast<int>(std::lround(t.vertex.y)));
            one += sub->isClosedSimplePath() ? " (c)" : " |";
        }
        out.push_back(one);
    }
    return out;
}

class SliceOnDisplay : public apptest::SelectionWalk {
protected:
    std::vector<std::string> outlinesIn(const fs::path& file) {
        return sliceOutlines(here->app.getMainFrame()->openFileWithOwnFormat(file.c_str(), 0, 1));
    }
};

TEST_F(SliceOnDisplay, TheFillIsCutInTwoBetweenItsSidesAndUndoShowsItWhole) {
    ASSERT_TRUE(layOut());
    const std::vector<std::string> original = sliceOutlines(laidOut);
    ASSERT_EQ(original.size(), 3u);
    ASSERT_EQ(original[2], "1: -200,-100 200,-100 200,-300 -200,-300 (c)");
    const double pixel = laidOut->getZoomScale();
    ASSERT_TRUE(startOn(work / "shapes.tvx")) << program->standardError();

    // The select tool's click on the fill's top-left corner selects it.
    const std::vector<uint32_t> selected = selectAt(DPoint(-200, -100));
    ASSERT_FALSE(selected.empty()) << "the fill is selected";

    // E: the Slice tool. A drag of three pixels along the left side cuts
    // nothing.
    person->type(keysym::kE);
    (void)settled();
    drag(DPoint(-200, -200), DPoint(-200, -200 + 3 * pixel));
    ASSERT_TRUE(saveAs(work / "short.tvx")) << program->standardError();

    // From the middle of the left side to the middle of the right one.
    drag(DPoint(-200, -200), DPoint(200, -200));
    ASSERT_TRUE(saveAs(work / "cut.tvx")) << program->standardError();

    // Ctrl+Z: whole again, as the canvas showed it before the cut.
    person->type(keysym::kZ, {keysym::kControl});
    EXPECT_TRUE(shows(selected)) << "undo shows the fill whole and selected";
    ASSERT_TRUE(saveAs(work / "undone.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);

    EXPECT_EQ(outlinesIn(work / "short.tvx"), original);
    const std::vector<std::string> cut = outlinesIn(work / "cut.tvx");
    ASSERT_EQ(cut.size(), 4u) << "the fill in two";
    EXPECT_EQ(cut[0], original[0]);
    EXPECT_EQ(cut[1], original[1]);
    // The halves above and below the cut, whichever comes first.
    std::vector<std::string> halves{cut[2], cut[3]};
    std::sort(halves.begin(), halves.end());
    for (const std::string& half : halves) {
        EXPECT_EQ(half.rfind("1:", 0), 0u) << half;
        EXPECT_NE(half.find("(c)"), std::string::npos) << half;
        EXPECT_NE(half.find("-200,-200"), std::string::npos) << half;
        EXPECT_NE(half.find("200,-200"), std::string::npos) << half;
    }
    EXPECT_EQ(outlinesIn(work / "undone.tvx"), original);
}

TEST_F(SliceOnDisplay, TheManualSegmentBreaksUpAlongAClickedCutLineAndUndoShowsItWhole) {
    ASSERT_TRUE(layOut("edits.tvx"));
    const std::vector<std::string> original = sliceOutlines(laidOut);
    ASSERT_EQ(original.size(), 6u);
    ASSERT_EQ(original[5], "13: 0,-100 60,-250 120,-100 180,-250 240,-100 300,-250 |");
    ASSERT_TRUE(startOn(work / "edits.tvx")) << program->standardError();
    const std::vector<uint32_t> selected = selectAt(DPoint(60, -250));
    ASSERT_FALSE(selected.empty()) << "the manual segment is selected";

    // E, then a cut line across the first two needle edges, turning down
    // between them; the right button is let go beyond the third and fourth,
    // which stay whole.
    person->type(keysym::kE);
    // What the canvas shows with the tool chosen, before the cut.
    const std::vector<uint32_t> chosen = settled();
    for (const DPoint& p : {DPoint(10, -175), DPoint(110, -175), DPoint(110, -240)}) {
        const POINT at = onScreen(p);
        person->moveTo(at.x, at.y);
        person->click(at.x, at.y);
    }
    const POINT end = onScreen(DPoint(200, -175));
    person->moveTo(end.x, end.y);
    person->click(end.x, end.y, 3);
    ASSERT_TRUE(saveAs(work / "broken.tvx")) << program->standardError();

    person->type(keysym::kZ, {keysym::kControl});
    EXPECT_TRUE(shows(chosen)) << "undo shows the manual segment whole and selected";
    ASSERT_TRUE(saveAs(work / "undone.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);

    std::vector<std::string> broken = original;
    broken.pop_back();
    for (const char* piece : {"13: 0,-100 |", "13: 60,-250 |", "13: 120,-100 180,-250 240,-100 300,-250 |"})
        broken.push_back(piece);
    EXPECT_EQ(outlinesIn(work / "broken.tvx"), broken);
    EXPECT_EQ(outlinesIn(work / "undone.tvx"), original);
}

TEST_F(SliceOnDisplay, TheFillIsCutAlongADrawnCurveAndUndoShowsItWhole) {
    ASSERT_TRUE(layOut());
    const std::vector<std::string> original = sliceOutlines(laidOut);
    ASSERT_EQ(original.size(), 3u);
    ASSERT_TRUE(startOn(work / "shapes.tvx")) << program->standardError();
    ASSERT_FALSE(selectAt(DPoint(-200, -100)).empty()) << "the fill is selected";

    // The Curved Slice button, then a curve of three clicks from left of the
    // fill to right of it, ended with Enter.
    const HWND curvedButton = toolButton(kCurvedSliceButton);
    const auto curved = curvedButton ? screenCentreOf(curvedButton) : std::nullopt;
    ASSERT_TRUE(curved);
    clickOn(*curved);
    const std::vector<uint32_t> chosen = settled();
    for (const DPoint& p : {DPoint(-260, -180), DPoint(0, -230), DPoint(260, -180)}) {
        const POINT at = onScreen(p);
        person->moveTo(at.x, at.y);
        person->click(at.x, at.y);
    }
    person->type(keysym::kReturn);
    ASSERT_TRUE(saveAs(work / "curved.tvx")) << program->standardError();

    person->type(keysym::kZ, {keysym::kControl});
    EXPECT_TRUE(shows(chosen)) << "undo shows the fill whole and selected";
    ASSERT_TRUE(saveAs(work / "undone.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);

    const std::vector<std::string> cut = outlinesIn(work / "curved.tvx");
    ASSERT_EQ(cut.size(), 4u) << "the fill in two";
    EXPECT_EQ(cut[0], original[0]);
    EXPECT_EQ(cut[1], original[1]);
    for (size_t i = 2; i < 4; ++i) EXPECT_EQ(cut[i].rfind("1:", 0), 0u) << cut[i];
    EXPECT_EQ(outlinesIn(work / "undone.tvx"), original);
}

}  // namespace
