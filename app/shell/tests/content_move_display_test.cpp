// A person at the test X server moves the run of the bundled "shapes.tvx" in
// the real program by dragging inside its box with the select tool: while
// the pointer moves, the run's own lines show where it will land, and no box
// (the workstation drags the content, as it does unless told otherwise); at the
// release the run lies there, saved and read back moved by the drag, the
// other segments where they were; Ctrl+Z puts it back, the canvas pixel for
// pixel as before the drag. The places on the canvas are read from the same
// program laid out in this process. Skipped without the test server, and
// when another test ran before it in its process.
#include "SelectionWalk.h"
#include "testing/platform/Keysyms.h"
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <vector>

using apptest::SegmentExtent;

namespace {

constexpr int kContentMoveDisplayDragRight = 40, kContentMoveDisplayDragDown = 30;

class ContentMoveOnDisplay : public apptest::SelectionWalk {};

TEST_F(ContentMoveOnDisplay, TheRunsLinesFollowThePointerAndTheReleaseMovesItThereUntilUndo) {
    ASSERT_TRUE(layOut());
    const std::vector<SegmentExtent> original = apptest::segmentExtents(laidOut);
    ASSERT_EQ(original.size(), 3u);
    const HWND selectButton = toolButton(kSelectToolButton);
    ASSERT_NE(selectButton, nullptr);
    const double pixel = laidOut->getZoomScale();
    auto* run = dynamic_cast<PathSeg*>(laidOut->getDesign()->segment(0));
    ASSERT_TRUE(run && !run->getSimplePaths().isEmpty() && run->getSimplePaths()[0]);
    const auto& triples = run->getSimplePaths()[0]->getTripleList();
    ASSERT_GE(triples.size(), 2u);
    const DPoint onRun = triples.front().vertex;
    // Halfway along its first straight piece: on its line, away from the
    // box's edges and handles.
    const DPoint alongRun = (triples[0].vertex + triples[1].vertex) * 0.5;
    // Pressed inside the run's box, a third of the way in from its left and
    // bottom: off its outline and off the box's handles.
    const SegmentExtent box = original[0];
    const DPoint inside(box.lo.x + (box.hi.x - box.lo.x) / 3, box.lo.y + (box.hi.y - box.lo.y) / 3);

    // The crosshair a move draws through the box is switched off here, so
    // that only the dragged content changes the canvas.
    std::ofstream(program->folder().data() / "qrdcfg.ini", std::ios::binary)
        << "[Workstation Context]\r\nDrawCrosshairsWhenMoving=0\r\n";
    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    const std::vector<uint32_t> opened = settled();
    const auto select = screenCentreOf(selectButton);
    ASSERT_TRUE(select);
    clickOn(*select);
    ASSERT_TRUE(clickUntilShownChanges(onScreen(onRun), opened)) << "the run is selected" << program->standardError();
    const std::vector<uint32_t> selected = settled();

    // The drag, held at its end before the release.
    const POINT from = onScreen(inside);
    person->moveTo(from.x, from.y);
    (void)settled();
    person->press(from.x, from.y);
    for (int step = 1; step <= 4; ++step)
        person->moveTo(from.x + step * kContentMoveDisplayDragRight / 4,
                       from.y + step * kContentMoveDisplayDragDown / 4);
    const std::vector<uint32_t> dragging = settled();
    // The run zigzags along its box, leaving the box's top-left corner
    // empty. Where its first piece will land the canvas shows its line; at
    // the landing top-left corner of the box nothing is drawn (dragging the
    // box instead would draw a handle there).
    const int width = static_cast<int>(canvasArea.right - canvasArea.left);
    const auto changedAround = [&](const DPoint& p) {
        const POINT c = onCanvas(p);
        int changed = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int x = c.x + kContentMoveDisplayDragRight + dx, y = c.y + kContentMoveDisplayDragDown + dy;
                const size_t at = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
                if (x >= 0 && y >= 0 && x < width && at < dragging.size() && dragging[at] != selected[at]) ++changed;
            }
        return changed;
    };
    EXPECT_GT(changedAround(alongRun), 0) << "the run's line shows where it lands";
    EXPECT_EQ(changedAround(DPoint(box.lo.x, box.hi.y)), 0) << "no box handle is drawn";
    person->release(from.x + kContentMoveDisplayDragRight, from.y + kContentMoveDisplayDragDown);
    ASSERT_TRUE(changesFrom(dragging)) << "the run moved" << program->standardError();
    ASSERT_TRUE(saveAs(work / "moved.tvx")) << program->standardError();

    person->type(keysym::kZ, {keysym::kControl});
    EXPECT_TRUE(shows(selected)) << "undo shows the canvas as before the drag";
    ASSERT_TRUE(saveAs(work / "undone.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);

    const std::vector<SegmentExtent> moved = extentsIn(work / "moved.tvx");
    ASSERT_EQ(moved.size(), original.size());
    // Right and down on the screen: right and down (y upwards) in the design,
    // to the pixel.
    EXPECT_NEAR(moved[0].lo.x - original[0].lo.x, kContentMoveDisplayDragRight * pixel, 1.5 * pixel);
    EXPECT_NEAR(moved[0].lo.y - original[0].lo.y, -kContentMoveDisplayDragDown * pixel, 1.5 * pixel);
    EXPECT_NEAR(moved[0].hi.x - moved[0].lo.x, original[0].hi.x - original[0].lo.x, 1e-6) << "moved, not resized";
    for (size_t i = 1; i < moved.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(moved[i].lo.x, original[i].lo.x, 1e-6);
        EXPECT_NEAR(moved[i].lo.y, original[i].lo.y, 1e-6);
    }
    const std::vector<SegmentExtent> undone = extentsIn(work / "undone.tvx");
    ASSERT_EQ(undone.size(), original.size());
    for (size_t i = 0; i < undone.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(undone[i].lo.x, original[i].lo.x, 1e-6);
        EXPECT_NEAR(undone[i].lo.y, original[i].lo.y, 1e-6);
    }
}

}  // namespace
