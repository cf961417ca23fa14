// A person at the test X server duplicates the fill of the bundled
// "shapes.tvx" in the real program: the outline strip's move to the end
// selects the fill, Duplicate on the Transformation tool bar starts the copy
// tool, two left clicks drop two copies where the fill's box centre was
// pointed at, and the right button's release appends both; the design
// saved then holds the fill twice more, at the clicked places, and after
// Ctrl+Z it holds the three segments as opened. The places on the canvas
// are read from the same program laid out in this process. Skipped without
// the test server, and when another test ran before it in its process.
#include "SelectionWalk.h"
#include "corvane/PDockableToolBar.h"
#include "corvane/PToolBar.h"
#include "testing/platform/Keysyms.h"
#include <gtest/gtest.h>
#include <vector>

using apptest::SegmentExtent;

namespace {

constexpr int kDuplicateCommand = 1000;

class DuplicateOnDisplay : public apptest::SelectionWalk {
protected:
    HWND transformationButton(int id) {
        for (PDockableToolBar* bar : here->app.getToolBars()) {
            PToolBar* inner = bar ? bar->getToolBar() : nullptr;
            for (int i = 0; inner && i < inner->numTools(); ++i)
                if (PCButton* b = inner->getButtonAtIndex(i); b && b->getId() == id) return b->getHWND();
        }
        return nullptr;
    }
};

TEST_F(DuplicateOnDisplay, TwoClicksAndARightReleaseAddTwoCopiesOfTheFillUntilUndo) {
    ASSERT_TRUE(layOut());
    const std::vector<SegmentExtent> original = apptest::segmentExtents(laidOut);
    ASSERT_EQ(original.size(), 3u);
    const SegmentExtent fill = original[2];
    const double pixel = laidOut->getZoomScale();
    const HWND duplicateButton = transformationButton(kDuplicateCommand);
    ASSERT_NE(duplicateButton, nullptr);
    // The copies go right of the fill and below it, on the canvas.
    const DPoint centre = (fill.lo + fill.hi) * 0.5;
    const double width = fill.hi.x - fill.lo.x, height = fill.hi.y - fill.lo.y;
    const DVector firstBy(width * 0.25, 0), secondBy(0, -height * 0.25);

    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    std::vector<uint32_t> now = settled();
    ASSERT_TRUE(stripClicks(laidOut, {{Strip::ToEnds, 3}}, now)) << "the fill is selected";
    const auto duplicate = screenCentreOf(duplicateButton);
    ASSERT_TRUE(duplicate);
    // A second click while the tool is at work starts nothing new: it makes
    // sure of a first click that only woke the window.
    clickOn(*duplicate);
    clickOn(*duplicate);
    (void)settled();
    for (const DVector& by : {firstBy, secondBy}) {
        const POINT at = onScreen(centre + by);
        person->moveTo(at.x - 3, at.y - 3);
        person->moveTo(at.x, at.y);
        (void)settled();
        person->click(at.x, at.y);
        (void)settled();
    }
    const POINT last = onScreen(centre + secondBy);
    person->click(last.x, last.y, 3);
    ASSERT_TRUE(saveAs(work / "copied.tvx")) << program->standardError();
    person->type(keysym::kZ, {keysym::kControl});
    ASSERT_TRUE(saveAs(work / "undone.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);

    const std::vector<SegmentExtent> copied = extentsIn(work / "copied.tvx");
    ASSERT_EQ(copied.size(), 5u) << "two copies appended";
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(copied[i].lo.x, original[i].lo.x, 1e-6);
        EXPECT_NEAR(copied[i].lo.y, original[i].lo.y, 1e-6);
    }
    // The first click's copy first, each at its click to the pixel, the
    // fill's size.
    const DVector bys[] = {firstBy, secondBy};
    for (size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const SegmentExtent& c = copied[3 + k];
        EXPECT_NEAR(c.lo.x - fill.lo.x, bys[k].x, 1.5 * pixel);
        EXPECT_NEAR(c.lo.y - fill.lo.y, bys[k].y, 1.5 * pixel);
        EXPECT_NEAR(c.hi.x - c.lo.x, width, 1e-6);
        EXPECT_NEAR(c.hi.y - c.lo.y, height, 1e-6);
    }
    const std::vector<SegmentExtent> undone = extentsIn(work / "undone.tvx");
    ASSERT_EQ(undone.size(), original.size()) << "one undo takes both copies";
}

}  // namespace
