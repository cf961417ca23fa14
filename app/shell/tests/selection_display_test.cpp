// A person at the test X server works the selection tools of the real
// program started on the bundled "shapes.tvx": with the Path Edit select
// tool a click on the run selects it; with the lasso, corners clicked round
// another segment and closed by a right click select that one instead; with
// the select tool again, the selection's corner handle dragged outwards
// resizes it about the opposite corner; Ctrl+Z puts it back, and the canvas
// is again, pixel for pixel, what it showed before the drag. Saved as design
// files and read back: the dragged segment grew with its opposite corner in
// place, and after the undo every segment is where it was. The places of the
// buttons and of the design on the canvas are read from the same program
// laid out in this process, whose pixels the display shows. Skipped without
// the test server, and when another test ran before it in its process.
#include "SelectionWalk.h"
#include "testing/platform/Keysyms.h"
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

using apptest::SegmentExtent;

namespace {

// Screen pixels between a segment's extent and the lasso drawn round it,
// and how far the corner handle is dragged.
constexpr int kLassoMargin = 6, kDragPixels = 30;

class SelectionOnDisplay : public apptest::SelectionWalk {};

TEST_F(SelectionOnDisplay, ALassoedSegmentResizedByItsCornerComesBackWithUndo) {
    ASSERT_TRUE(layOut());
    const std::vector<SegmentExtent> original = apptest::segmentExtents(laidOut);
    ASSERT_EQ(original.size(), 3u);
    const HWND selectButton = toolButton(kSelectToolButton), lassoButton = toolButton(kLassoToolButton);
    ASSERT_NE(selectButton, nullptr);
    ASSERT_NE(lassoButton, nullptr);
    const double pixel = laidOut->getZoomScale();
    // The run is clicked on its first vertex.
    auto* run = dynamic_cast<PathSeg*>(laidOut->getDesign()->segment(0));
    ASSERT_TRUE(run && !run->getSimplePaths().isEmpty() && run->getSimplePaths()[0]);
    const DPoint onRun = run->getSimplePaths()[0]->getTripleList().front().vertex;
    // The lasso goes round a segment whose margin encloses no other one.
    int lassoed = -1;
    SegmentExtent lasso{};
    for (int i = 1; i < 3 && lassoed < 0; ++i) {
        const double m = kLassoMargin * pixel;
        const SegmentExtent e = original[static_cast<size_t>(i)];
        const SegmentExtent around{DPoint(e.lo.x - m, e.lo.y - m), DPoint(e.hi.x + m, e.hi.y + m)};
        bool alone = true;
        for (int j = 0; j < 3; ++j)
            if (j != i && apptest::encloses(around, original[static_cast<size_t>(j)])) alone = false;
        if (alone) {
            lassoed = i;
            lasso = around;
        }
    }
    ASSERT_GE(lassoed, 0) << "a segment the lasso can take alone";
    // Its first corner outside the run's box: a press inside that box would
    // hand the run to power move instead.
    std::vector<DPoint> corners = {lasso.lo, DPoint(lasso.hi.x, lasso.lo.y), lasso.hi, DPoint(lasso.lo.x, lasso.hi.y)};
    const auto outside =
        std::find_if(corners.begin(), corners.end(), [&](const DPoint& p) { return !apptest::holds(original[0], p); });
    ASSERT_NE(outside, corners.end());
    std::rotate(corners.begin(), outside, corners.end());

    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    const std::vector<uint32_t> opened = settled();

    // The select tool, a click on the run: its box shows.
    const auto select = screenCentreOf(selectButton), lassoTool = screenCentreOf(lassoButton);
    ASSERT_TRUE(select && lassoTool);
    clickOn(*select);
    // A person whose click went unanswered (it only woke the window) clicks
    // again, slower than a double click.
    ASSERT_TRUE(clickUntilShownChanges(onScreen(onRun), opened)) << "the run is selected" << program->standardError();
    (void)settled();

    // The lasso: a click on each corner round the segment, a right click
    // closes it.
    clickOn(*lassoTool);
    (void)settled();
    for (const DPoint& c : corners) clickOn(onScreen(c));
    clickOn(onScreen(corners.back()), 3);
    (void)settled();

    // The select tool again; what the canvas shows now is what undo must
    // give back.
    clickOn(*select);
    const std::vector<uint32_t> lassoedShown = settled();
    ASSERT_NE(lassoedShown, opened);

    // The top-right corner handle dragged outwards, up and right.
    const SegmentExtent e = original[static_cast<size_t>(lassoed)];
    const POINT corner = onScreen(e.hi);
    person->moveTo(corner.x, corner.y);
    (void)settled();
    person->press(corner.x, corner.y);
    for (int step = 1; step <= 3; ++step)
        person->moveTo(corner.x + step * kDragPixels / 3, corner.y - step * kDragPixels / 3);
    person->release(corner.x + kDragPixels, corner.y - kDragPixels);
    ASSERT_TRUE(changesFrom(lassoedShown)) << "the segment grew" << program->standardError();
    ASSERT_TRUE(saveAs(work / "resized.tvx")) << program->standardError();

    // Undo: the design as it was, and the canvas as before the drag.
    person->type(keysym::kZ, {keysym::kControl});
    EXPECT_TRUE(shows(lassoedShown)) << "undo shows what was there before the drag";
    ASSERT_TRUE(saveAs(work / "undone.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);

    const std::vector<SegmentExtent> resized = extentsIn(work / "resized.tvx");
    ASSERT_EQ(resized.size(), original.size());
    for (size_t i = 0; i < resized.size(); ++i) {
        SCOPED_TRACE(i);
        const SegmentExtent& was = original[i];
        const SegmentExtent& now = resized[i];
        if (static_cast<int>(i) != lassoed) {
            EXPECT_NEAR(now.lo.x, was.lo.x, 1e-6);
            EXPECT_NEAR(now.hi.y, was.hi.y, 1e-6);
            continue;
        }
        // Grown about the opposite (bottom-left) corner, in proportion.
        EXPECT_NEAR(now.lo.x, was.lo.x, 1e-6);
        EXPECT_NEAR(now.lo.y, was.lo.y, 1e-6);
        EXPECT_GT(now.hi.x - now.lo.x, was.hi.x - was.lo.x + 10 * pixel);
        EXPECT_NEAR((now.hi.x - now.lo.x) / (was.hi.x - was.lo.x), (now.hi.y - now.lo.y) / (was.hi.y - was.lo.y), 1e-6);
    }
    const std::vector<SegmentExtent> undone = extentsIn(work / "undone.tvx");
    ASSERT_EQ(undone.size(), original.size());
    for (size_t i = 0; i < undone.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(undone[i].lo.x, original[i].lo.x, 1e-6);
        EXPECT_NEAR(undone[i].lo.y, original[i].lo.y, 1e-6);
        EXPECT_NEAR(undone[i].hi.x, original[i].hi.x, 1e-6);
        EXPECT_NEAR(undone[i].hi.y, original[i].hi.y, 1e-6);
    }
}

}  // namespace
