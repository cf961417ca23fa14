// A person at the test X server breaks outlines of the real program started
// on the bundled "compound.tvx" up automatically: the outline strip's move to
// the start selects the satin path around its hole, and Shift+Z breaks it
// up, so that the design saved then holds lines across it where the opened
// file had none. The move to the end selects the fill, for which the Auto
// Breakup item is grayed: Shift+Z there changes nothing and logs no step, so
// that one Ctrl+Z takes the satin path's break-up back. The places of the
// buttons are read from the same program laid out in this process. Skipped
// without the test server.
#include "designwin/PCanvas.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/DozRibbon.h"
#include "outlinewin/UnifiedWindow.h"
#include "rastock/rastock.h"
#include "testing/app/LaidOutWalk.h"
#include "testing/platform/Keysyms.h"
#include "testing/platform/TestPaths.h"
#include "testing/platform/XClient.h"
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

class AutoBreakOnDisplay : public apptest::LaidOutWalk {
protected:
    // The walk's folder holds the bundled "compound.tvx" as shipped.
    // The lines across each segment's outline in the file (satin path, run,
    // fill); empty when the file does not hold the three path segments.
    std::vector<int> linesIn(const fs::path& file) {
        UnifiedWindow* w = here->app.getMainFrame()->openFileWithOwnFormat(file.c_str(), 0, 1);
        std::vector<int> out;
        if (!w || w->getDesign()->numSegs() != 3) return out;
        for (int i = 0; i < 3; ++i) {
            auto* path = dynamic_cast<PathSeg*>(w->getDesign()->segment(i));
            auto* client = path ? dynamic_cast<GenericStitchClient*>(path->getClient(0).get()) : nullptr;
            if (!client) return {};
            out.push_back(static_cast<int>(client->getTaggedLines().size()));
        }
        return out;
    }
};

TEST_F(AutoBreakOnDisplay, ShiftZBreaksTheSatinPathUpAndLeavesTheFillAlone) {
    MainWindow* frame = here->app.getMainFrame();
    UnifiedWindow* laidOut = frame->openFileWithOwnFormat((work / "compound.tvx").c_str(), 0, 1);
    ASSERT_NE(laidOut, nullptr);
    measureCanvas(laidOut->getCanvas());
    ASSERT_EQ(linesIn(work / "compound.tvx"), (std::vector<int>{0, 0, 0}));

    ASSERT_TRUE(startOn(work / "compound.tvx"));
    std::vector<uint32_t> now = settled();  // the window drawn whole, not half way

    // To the start: the satin path, broken up.
    ASSERT_TRUE(stripClicks(laidOut, {{Strip::ToEnds, 1}}, now)) << "the satin path is selected";
    person->type(keysym::kZ, {keysym::kShift});
    ASSERT_TRUE(saveAs(work / "satin.tvx")) << program->standardError();

    // To the end: the fill, which Shift+Z leaves as it is.
    now = settled();
    ASSERT_TRUE(stripClicks(laidOut, {{Strip::ToEnds, 3}}, now)) << "the fill is selected";
    person->type(keysym::kZ, {keysym::kShift});
    ASSERT_TRUE(saveAs(work / "fill.tvx")) << program->standardError();
    // One undo: the last step logged, the satin path's break-up.
    person->type(keysym::kZ, {keysym::kControl});
    ASSERT_TRUE(saveAs(work / "undone.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);

    const std::vector<int> broken = linesIn(work / "satin.tvx");
    ASSERT_EQ(broken.size(), 3u);
    EXPECT_GT(broken[0], 0) << "lines across the satin path";
    EXPECT_EQ(broken[1], 0);
    EXPECT_EQ(broken[2], 0);
    EXPECT_EQ(linesIn(work / "fill.tvx"), broken) << "Shift+Z on the fill changes nothing";
    EXPECT_EQ(linesIn(work / "undone.tvx"), (std::vector<int>{0, 0, 0}));
}

}  // namespace
