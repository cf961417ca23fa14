// A person at the test X server selects the run of the bundled "shapes.tvx"
// in the real program, holds Alt and presses Right three times, then lets go
// of Alt: the run lies three nudge steps to the right, saved and read back,
// the other segments where they were; one Ctrl+Z puts it all back, the
// canvas pixel for pixel as before the nudge. Skipped without the test
// server, and when another test ran before it in its process.
#include "SelectionWalk.h"
#include "testing/platform/Keysyms.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <vector>

using apptest::SegmentExtent;

namespace {

class OutlineNudgeOnDisplay : public apptest::SelectionWalk {};

TEST_F(OutlineNudgeOnDisplay, AltHeldOverThreeRightArrowsMovesTheRunThreeStepsAsOneUndoableMove) {
    ASSERT_TRUE(layOut());
    const std::vector<SegmentExtent> original = apptest::segmentExtents(laidOut);
    ASSERT_EQ(original.size(), 3u);
    const HWND selectButton = toolButton(kSelectToolButton);
    ASSERT_NE(selectButton, nullptr);
    // One nudge step is a tenth of a millimetre in the design's units.
    const double step = 0.1 / laidOut->getUnitScale();
    auto* run = dynamic_cast<PathSeg*>(laidOut->getDesign()->segment(0));
    ASSERT_TRUE(run && !run->getSimplePaths().isEmpty() && run->getSimplePaths()[0]);
    const DPoint onRun = run->getSimplePaths()[0]->getTripleList().front().vertex;

    std::ofstream(program->folder().data() / "qrdcfg.ini", std::ios::binary)
        << "[Workstation Context]\r\nDrawCrosshairsWhenMoving=0\r\n";
    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    const std::vector<uint32_t> opened = settled();
    const auto select = screenCentreOf(selectButton);
    ASSERT_TRUE(select);
    clickOn(*select);
    ASSERT_TRUE(clickUntilShownChanges(onScreen(onRun), opened)) << "the run is selected" << program->standardError();
    // The pointer leaves the canvas, so that nothing but the nudge changes it.
    person->moveTo(0, 0);
    const std::vector<uint32_t> selected = settled();

    ASSERT_TRUE(person->typeKeys({keysym::kRight, keysym::kRight, keysym::kRight}, {keysym::kAlt}));
    ASSERT_TRUE(changesFrom(selected)) << "the run moved" << program->standardError();
    ASSERT_TRUE(saveAs(work / "nudged.tvx")) << program->standardError();

    person->type(keysym::kZ, {keysym::kControl});
    EXPECT_TRUE(shows(selected)) << "one undo shows the canvas as before the nudge";
    ASSERT_TRUE(saveAs(work / "undone.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);

    const std::vector<SegmentExtent> nudged = extentsIn(work / "nudged.tvx");
    ASSERT_EQ(nudged.size(), original.size());
    EXPECT_NEAR(nudged[0].lo.x - original[0].lo.x, 3 * step, 1e-6);
    EXPECT_NEAR(nudged[0].hi.x - original[0].hi.x, 3 * step, 1e-6);
    EXPECT_NEAR(nudged[0].lo.y, original[0].lo.y, 1e-6);
    for (size_t i = 1; i < nudged.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(nudged[i].lo.x, original[i].lo.x, 1e-6);
        EXPECT_NEAR(nudged[i].lo.y, original[i].lo.y, 1e-6);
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
