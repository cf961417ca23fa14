// A person at the test X server opens the bundled "shapes.tvx" in the real
// program and works the View and Window keys its menus show: X hides the
// stitches and X again shows the canvas as it opened; Shift+3 turns snap on
// ("Snap to Grid" on the status line) and again off; Shift+F4 tiles the
// window. The design saved with File > Save As and read back lies where it
// lay: display commands change nothing of it. Skipped without the test
// server, and when another test ran before it in its process.
#include "SelectionWalk.h"
#include "testing/platform/Keysyms.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

using apptest::SegmentExtent;

namespace {

// The key '3' (Shift+3 is Snap to Grid).
constexpr uint32_t kViewToolsKey3 = 0x33;

class ViewToolsOnDisplay : public apptest::SelectionWalk {};

TEST_F(ViewToolsOnDisplay, StitchesTwiceSnapTwiceAndTileLeaveTheDesignAsItWas) {
    ASSERT_TRUE(layOut());
    const std::vector<SegmentExtent> original = apptest::segmentExtents(laidOut);
    ASSERT_FALSE(original.empty());
    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    person->moveTo(0, 0);
    const std::vector<uint32_t> opened = settled();

    person->type(keysym::kX);
    ASSERT_TRUE(changesFrom(opened)) << "View > Show > Stitches hides them" << program->standardError();
    person->type(keysym::kX);
    EXPECT_TRUE(shows(opened)) << "and shows them again";

    person->type(kViewToolsKey3, {keysym::kShift});
    EXPECT_TRUE(statusSays("3:Snap to Grid")) << program->standardError();
    person->type(kViewToolsKey3, {keysym::kShift});
    (void)settled();

    person->type(keysym::kF4, {keysym::kShift});
    (void)settled();
    ASSERT_TRUE(saveAs(work / "walk.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);

    const std::vector<SegmentExtent> saved = extentsIn(work / "walk.tvx");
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
