// A person at the test X server edits an outline point by point in the real
// program. In the bundled "edits.tvx" the select tool's click selects the
// satin path, N chooses Vertex Select, a vertex dragged thirty pixels lands
// under the pointer, a Ctrl-click picks another vertex beside it, and the
// right button's vertex menu, "A&verage Anchors..." and the dialog's OK put
// the two on their average. Ctrl+Z twice gives the sample back, and S, the
// select tool again, shows the canvas as at first. What the
// window held after each step is read from design files written by File >
// Save As and opened again. Skipped without the test server.
#include "SelectionWalk.h"
#include "testing/platform/Keysyms.h"
#include "wendle/wendle.h"
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The vertices of the segment's first path.
std::vector<DPoint> firstPathOf(UnifiedWindow* w, int segment) {
    std::vector<DPoint> out;
    auto* path = w ? dynamic_cast<PathSeg*>(w->getDesign()->segment(segment)) : nullptr;
    if (!path || path->getSimplePaths().isEmpty()) return out;
    for (const auto& t : path->getSimplePaths()[0]->getTripleList()) out.push_back(t.vertex);
    return out;
}

class VertexSelectOnDisplay : public apptest::SelectionWalk {
protected:
    std::vector<DPoint> verticesIn(const fs::path& file, int segment) {
        return firstPathOf(here->app.getMainFrame()->openFileWithOwnFormat(file.c_str(), 0, 1), segment);
    }
    void drag(const POINT& a, const POINT& b) {
        person->moveTo(a.x, a.y);
        (void)settled();
        person->press(a.x, a.y);
        for (int step = 1; step <= 4; ++step)
            person->moveTo(a.x + step * (b.x - a.x) / 4, a.y + step * (b.y - a.y) / 4);
        person->release(b.x, b.y);
    }
};

TEST_F(VertexSelectOnDisplay, AVertexDraggedAndTwoAveragedThenUndoneGiveTheSampleBack) {
    ASSERT_TRUE(layOut("edits.tvx"));
    auto* satin = dynamic_cast<PathSeg*>(laidOut->getDesign()->segment(0));
    ASSERT_TRUE(satin) << "the sample starts with the satin path";
    const std::vector<DPoint> original = firstPathOf(laidOut, 0);
    ASSERT_GE(original.size(), 3u);
    const double pixel = laidOut->getZoomScale();
    ASSERT_TRUE(startOn(work / "edits.tvx")) << program->standardError();
    const std::vector<uint32_t> selected = selectAt(original[1]);
    ASSERT_FALSE(selected.empty()) << "the satin path is selected";

    // N, then the second vertex dragged thirty pixels down the screen.
    person->type(keysym::kN);
    (void)settled();
    const POINT from = onScreen(original[1]);
    const POINT to{from.x, from.y + 30};
    drag(from, to);
    ASSERT_TRUE(saveAs(work / "dragged.tvx")) << program->standardError();

    // Ctrl-click on the third vertex, then the right button on it: Average
    // Anchors... and OK with the dialog's first choice.
    const POINT third = onScreen(original[2]);
    person->moveTo(third.x, third.y);
    person->click(third.x, third.y, 1, {keysym::kControl});
    person->click(third.x, third.y, 3);
    ASSERT_TRUE(shownWindow("", 20000)) << "the vertex menu opened";
    person->type(keysym::kV);
    const uint32_t dialog = shownWindow("Average Anchors", 20000);
    ASSERT_TRUE(dialog) << program->standardError();
    ASSERT_TRUE(person->waitForFocus(dialog, 10000));
    person->type(keysym::kReturn);
    ASSERT_TRUE(person->waitForFocus(main, 10000));
    ASSERT_TRUE(saveAs(work / "averaged.tvx")) << program->standardError();

    // Ctrl+Z twice: the sample as it was; S back to the select tool shows
    // it as at first, the picked vertices' marks gone.
    person->type(keysym::kZ, {keysym::kControl});
    (void)settled();
    person->type(keysym::kZ, {keysym::kControl});
    (void)settled();
    person->type(keysym::kS);
    EXPECT_TRUE(shows(selected)) << "undo and the select tool show the satin path as selected at first";
    ASSERT_TRUE(saveAs(work / "undone.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);

    const std::vector<DPoint> dragged = verticesIn(work / "dragged.tvx", 0);
    ASSERT_EQ(dragged.size(), original.size());
    EXPECT_LE(std::abs(dragged[1].x - original[1].x), pixel) << "the vertex under the pointer";
    EXPECT_LE(std::abs(std::abs(dragged[1].y - original[1].y) - 30 * pixel), pixel);
    EXPECT_EQ(dragged[0], original[0]);
    EXPECT_EQ(dragged[2], original[2]);

    const std::vector<DPoint> averaged = verticesIn(work / "averaged.tvx", 0);
    ASSERT_EQ(averaged.size(), original.size());
    const DPoint mean((dragged[1].x + dragged[2].x) / 2, (dragged[1].y + dragged[2].y) / 2);
    const bool inColumn = std::abs(averaged[1].x - mean.x) < 1e-6 && std::abs(averaged[2].x - mean.x) < 1e-6;
    const bool inRow = std::abs(averaged[1].y - mean.y) < 1e-6 && std::abs(averaged[2].y - mean.y) < 1e-6;
    EXPECT_TRUE(inColumn || inRow) << "the two picked anchors are in line on their average";
    EXPECT_EQ(averaged[0], original[0]);

    EXPECT_EQ(verticesIn(work / "undone.tvx", 0), original);
}

// In "edits.tvx" the satin path selected, N, a click on its second vertex
// picks it; Alt held over three right arrows moves it three nudge steps,
// one undoable step each, and letting go of Alt leaves Vertex Select
// current. One Ctrl+Z takes one step back; two more give the sample back,
// and S shows the canvas as at first.
TEST_F(VertexSelectOnDisplay, APickedVertexNudgedThreeTimesUndoesStepByStep) {
    ASSERT_TRUE(layOut("edits.tvx"));
    const std::vector<DPoint> original = firstPathOf(laidOut, 0);
    ASSERT_GE(original.size(), 3u);
    const double step = 0.1 / laidOut->getUnitScale();
    // The steps are made where the path is shown.
    auto* satin = dynamic_cast<PathSeg*>(laidOut->getDesign()->segment(0));
    ASSERT_TRUE(satin);
    const XFSimplePathTransform shown(satin->getPathTransform());
    ASSERT_TRUE(startOn(work / "edits.tvx")) << program->standardError();
    const std::vector<uint32_t> selected = selectAt(original[1]);
    ASSERT_FALSE(selected.empty()) << "the satin path is selected";

    person->type(keysym::kN);
    (void)settled();
    const POINT vertex = onScreen(original[1]);
    clickOn(vertex);
    person->moveTo(0, 0);
    const std::vector<uint32_t> picked = settled();
    ASSERT_TRUE(person->typeKeys({keysym::kRight, keysym::kRight, keysym::kRight}, {keysym::kAlt}));
    ASSERT_TRUE(changesFrom(picked)) << "the vertex moved" << program->standardError();
    ASSERT_TRUE(saveAs(work / "nudged.tvx")) << program->standardError();

    // One undo takes the last step alone.
    person->type(keysym::kZ, {keysym::kControl});
    (void)settled();
    ASSERT_TRUE(saveAs(work / "oneback.tvx")) << program->standardError();
    person->type(keysym::kZ, {keysym::kControl});
    (void)settled();
    person->type(keysym::kZ, {keysym::kControl});
    (void)settled();
    person->type(keysym::kS);
    EXPECT_TRUE(shows(selected)) << "three undos and the select tool show the satin path as selected at first";
    ASSERT_TRUE(saveAs(work / "undone.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);

    for (const auto& [file, steps] : {std::pair{"nudged.tvx", 3}, std::pair{"oneback.tvx", 2}}) {
        SCOPED_TRACE(file);
        const std::vector<DPoint> after = verticesIn(work / file, 0);
        ASSERT_EQ(after.size(), original.size());
        const DPoint was = shown.transform(original[1]), is = shown.transform(after[1]);
        EXPECT_NEAR(is.x - was.x, steps * step, 1e-6);
        EXPECT_NEAR(is.y, was.y, 1e-6);
        EXPECT_EQ(after[0], original[0]);
        EXPECT_EQ(after[2], original[2]);
    }
    EXPECT_EQ(verticesIn(work / "undone.tvx", 0), original);
}

}  // namespace
