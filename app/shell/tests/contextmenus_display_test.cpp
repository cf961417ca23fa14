// A person at the test X server works the group context menu of the bundled
// "shapes.tvx" in the real program (with "Generate stitches on right click"
// unticked, so that a right click opens the menu): the run selected, a right
// click in its box opens the group menu, whose commands that cannot run for
// one segment are greyed, not hidden (Align), and "Convert Outline to" >
// "Steil" turns the run into a steil. A second right click opens the menu
// again and Esc closes it, changing nothing. File > Save As writes the
// steil; after Ctrl+Z the run is back. The menu's rows are read from the
// same program laid out in this process. Skipped without the test server,
// and when another test ran before it in its process.
#include "GroupMenuWalk.h"
#include "fosmere/PSelection.h"
#include "fosmere/SegConvert.h"
#include "testing/platform/Keysyms.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr int kContextAlign = 32770, kContextSteilOption = 14, kContextSteilClient = 2;

// Each segment's stitch type, in sewing order.
std::vector<int> contextMenusKinds(UnifiedWindow* w) {
    std::vector<int> out;
    for (int i = 0; w && i < w->getDesign()->numSegs(); ++i) {
        auto* path = dynamic_cast<PathSeg*>(w->getDesign()->segment(i));
        out.push_back(path ? path->getStitchClientType() : -1);
    }
    return out;
}

class ContextMenusOnDisplay : public apptest::GroupMenuWalk {
protected:
    void SetUp() override {
        apptest::GroupMenuWalk::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        std::ofstream(program->folder().data() / "qrdcfg.ini", std::ios::binary)
            << "[Design Context]\r\nGenStitch=0\r\n";
    }
    std::vector<int> kindsIn(const std::filesystem::path& file) {
        return contextMenusKinds(here->app.getMainFrame()->openFileWithOwnFormat(file.c_str(), 0, 1));
    }
};

TEST_F(ContextMenusOnDisplay, TheGroupMenuConvertsTheRunEscClosesItAndCtrlZUndoes) {
    ASSERT_TRUE(layOut());
    PDesign* design = laidOut->getDesign();
    ASSERT_EQ(design->numSegs(), 3);
    const std::vector<int> shipped = contextMenusKinds(laidOut);
    auto* run = dynamic_cast<PathSeg*>(design->segment(0));
    ASSERT_TRUE(run && !run->getSimplePaths().isEmpty());
    const DPoint onRun = run->getSimplePaths()[0]->getTripleList().front().vertex;
    apptest::SegmentExtent runBox;
    run->getMinMax(runBox.lo, runBox.hi);

    // The group menu the run gets, as prepared here: Align greyed, not
    // hidden, for one segment; the conversion pop-up and Steil in it.
    laidOut->setSelection(new PSelection(run), 1);
    laidOut->showGroupMenu(run);
    HMENU group = GetSubMenu(laidOut->getPopupMenu().getHMENU(), 0);
    ASSERT_NE(group, nullptr);
    HMENU transform = popupTitled(group, "Transform");
    ASSERT_NE(transform, nullptr);
    ASSERT_NE(GetMenuState(transform, kContextAlign, MF_BYCOMMAND) & MF_GRAYED, 0u) << "Align greyed, not hidden";
    const char* title = "Convert Outline to";
    const int convertRow = apptest::keyboardRow(group, title, 0);
    HMENU conversions = popupTitled(group, title);
    ASSERT_NE(conversions, nullptr);
    const int steilRow = apptest::keyboardRow(conversions, "", conversionCode(kConvOutline, kContextSteilOption));
    ASSERT_GE(steilRow, 0) << "a run can become a steil";

    laidOut->setSelection(nullptr, 1);

    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    (void)settled();
    ASSERT_TRUE(selectRun(onRun));
    (void)settled();
    clickOn(onScreen(DPoint((runBox.lo.x + runBox.hi.x) / 2, (runBox.lo.y + runBox.hi.y) / 2)), 3);
    (void)settled();
    ASSERT_TRUE(chooseInPopup(convertRow, steilRow)) << program->standardError();
    (void)settled();

    // A second right click opens the menu again; Esc closes it and changes
    // nothing.
    const std::vector<uint32_t> converted = settled();
    clickOn(onScreen(DPoint((runBox.lo.x + runBox.hi.x) / 2, (runBox.lo.y + runBox.hi.y) / 2)), 3);
    ASSERT_TRUE(shownWindow("", 10000)) << "the group menu opens again" << program->standardError();
    person->type(keysym::kEscape);
    EXPECT_TRUE(shows(converted)) << "Esc closes the menu and changes nothing";
    ASSERT_TRUE(savedThenUndone(work / "converted.tvx", work / "undone.tvx"));

    std::vector<int> steil = shipped;
    steil[0] = kContextSteilClient;
    EXPECT_EQ(kindsIn(work / "converted.tvx"), steil) << "the run became a steil, the rest as shipped";
    EXPECT_EQ(kindsIn(work / "undone.tvx"), shipped) << "Ctrl+Z gives the run back";
}

}  // namespace
