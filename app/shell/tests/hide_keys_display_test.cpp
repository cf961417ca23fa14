// A person at the test X server selects the run of the bundled "shapes.tvx"
// in the real program and presses Shift+H: the run goes from the canvas and
// the design saved then still holds all three segments where they were;
// Ctrl+Shift+H shows it again. Skipped without the test server, and when
// another test ran before it in its process.
#include "SelectionWalk.h"
#include "testing/platform/Keysyms.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

using apptest::SegmentExtent;

namespace {

class HideKeysOnDisplay : public apptest::SelectionWalk {};

TEST_F(HideKeysOnDisplay, ShiftHHidesTheSelectedRunAndCtrlShiftHShowsItLosingNothing) {
    ASSERT_TRUE(layOut());
    const std::vector<SegmentExtent> original = apptest::segmentExtents(laidOut);
    ASSERT_EQ(original.size(), 3u);
    const HWND selectButton = toolButton(kSelectToolButton);
    ASSERT_NE(selectButton, nullptr);
    auto* run = dynamic_cast<PathSeg*>(laidOut->getDesign()->segment(0));
    ASSERT_TRUE(run && !run->getSimplePaths().isEmpty() && run->getSimplePaths()[0]);
    const DPoint onRun = run->getSimplePaths()[0]->getTripleList().front().vertex;

    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    const std::vector<uint32_t> opened = settled();
    const auto select = screenCentreOf(selectButton);
    ASSERT_TRUE(select);
    clickOn(*select);
    ASSERT_TRUE(clickUntilShownChanges(onScreen(onRun), opened)) << "the run is selected" << program->standardError();
    // The pointer leaves the canvas, so that nothing but the keys change it.
    person->moveTo(0, 0);
    const std::vector<uint32_t> selected = settled();

    person->type(keysym::kH, {keysym::kShift});
    ASSERT_TRUE(changesFrom(selected)) << "the run is hidden" << program->standardError();
    const std::vector<uint32_t> hidden = settled();
    ASSERT_TRUE(saveAs(work / "hidden.tvx")) << program->standardError();

    person->type(keysym::kH, {keysym::kControl, keysym::kShift});
    EXPECT_TRUE(changesFrom(hidden)) << "the run shows again" << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);

    // Hiding took nothing from the design.
    const std::vector<SegmentExtent> saved = extentsIn(work / "hidden.tvx");
    ASSERT_EQ(saved.size(), original.size());
    for (size_t i = 0; i < saved.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(saved[i].lo.x, original[i].lo.x, 1e-6);
        EXPECT_NEAR(saved[i].lo.y, original[i].lo.y, 1e-6);
        EXPECT_NEAR(saved[i].hi.x, original[i].hi.x, 1e-6);
        EXPECT_NEAR(saved[i].hi.y, original[i].hi.y, 1e-6);
    }
}

}  // namespace
