// A person converts a run into a steil through the group context menu's
// "Convert Outline to" pop-up in the real program at the test X server,
// started on a design of a run along an arc and a fill below it (written by
// the program's design writer) with "Generate stitches on right click"
// unticked: a click selects the run, a right click inside its box opens the
// menu there, and the keyboard goes to the conversion pop-up and its Steil
// row. The design saved with File > Save As and read back holds a steil in
// the run's place and the fill as it was; after Ctrl+Z it holds the run
// again. The menu key (Ctrl+E) opens the same menu over the selected run.
// Where the rows lie in the menu is read from the same menu the
// program laid out in this process prepares for the same selection.
// Skipped without the test server, and when another test ran before it in
// its process.
#include "GroupMenuWalk.h"
#include "fosmere/PSelection.h"
#include "fosmere/SegConvert.h"
#include "testing/platform/Keysyms.h"
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr int kSteilClient = 2, kSteilOption = 14;
constexpr int kConversionDisplayArcPieces = 12;

// Each segment's stitch type and first vertex: "type@x,y".
std::vector<std::string> conversionDisplayKinds(UnifiedWindow* w) {
    std::vector<std::string> out;
    for (int i = 0; w && i < w->getDesign()->numSegs(); ++i) {
        auto* path = dynamic_cast<PathSeg*>(w->getDesign()->segment(i));
        std::string one = path ? std::to_string(path->getStitchClientType()) : "?";
        if (path && !path->getSimplePaths().isEmpty() && path->getSimplePaths()[0]) {
            const DPoint p = path->getSimplePaths()[0]->getTripleList().front().vertex;
            one += "@" + std::to_string(static_cast<int>(std::lround(p.x))) + "," +
                   std::to_string(static_cast<int>(std::lround(p.y)));
        }
        out.push_back(one);
    }
    return out;
}

class ConversionOnDisplay : public apptest::GroupMenuWalk {
protected:
    void SetUp() override {
        apptest::GroupMenuWalk::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        prepare("runfill.tvx", kConversionDisplayArcPieces);
    }
    std::vector<std::string> kindsIn(const std::filesystem::path& file) {
        return conversionDisplayKinds(here->app.getMainFrame()->openFileWithOwnFormat(file.c_str(), 0, 1));
    }
    void convertRunToSteil(bool byMenuKey);
};

// The walk, the menu opened by a right click in the run's box or by the
// menu key (Shortcut Menu, Ctrl+E).
void ConversionOnDisplay::convertRunToSteil(bool byMenuKey) {
    ASSERT_TRUE(layOut("runfill.tvx"));
    const std::vector<std::string> original = conversionDisplayKinds(laidOut);
    ASSERT_EQ(original.size(), 2u) << "a run and a fill";
    ASSERT_EQ(original[0].rfind(std::to_string(kRunClient) + "@", 0), 0u) << original[0];
    auto* run = dynamic_cast<PathSeg*>(laidOut->getDesign()->segment(0));
    ASSERT_TRUE(run && !run->getSimplePaths().isEmpty() && run->getSimplePaths()[0]);
    const DPoint onRun = run->getSimplePaths()[0]->getTripleList().front().vertex;
    const DPoint inBox = inRunBox();

    // The menu the run gets, as prepared here: the conversion pop-up, then
    // Steil in it.
    laidOut->setSelection(new PSelection(run), 1);
    laidOut->showGroupMenu(run);
    HMENU group = GetSubMenu(laidOut->getPopupMenu().getHMENU(), 0);
    ASSERT_NE(group, nullptr);
    const char* title = "Convert Outline to";
    const int convertRow = apptest::keyboardRow(group, title, 0);
    ASSERT_GE(convertRow, 0) << "the menu has the conversion pop-up";
    HMENU conversions = popupTitled(group, title);
    ASSERT_NE(conversions, nullptr);
    const int toSteil = conversionCode(kConvOutline, kSteilOption);
    const int steilRow = apptest::keyboardRow(conversions, "", toSteil);
    ASSERT_GE(steilRow, 0) << "a run can become a steil";
    ASSERT_EQ(GetMenuState(conversions, static_cast<UINT>(toSteil), MF_BYCOMMAND) & MF_GRAYED, 0u);
    laidOut->setSelection(nullptr, 1);

    ASSERT_TRUE(startOn(work / "runfill.tvx"));
    (void)settled();
    ASSERT_TRUE(selectRun(onRun));
    (void)settled();

    if (byMenuKey)
        person->type(keysym::kE, {keysym::kControl});
    else
        clickOn(onScreen(inBox), 3);
    (void)settled();
    ASSERT_TRUE(chooseInPopup(convertRow, steilRow)) << program->standardError();
    (void)settled();
    ASSERT_TRUE(savedThenUndone(work / "steil.tvx", work / "undone.tvx"));

    const std::vector<std::string> converted = kindsIn(work / "steil.tvx");
    ASSERT_EQ(converted.size(), 2u);
    // The steil lies where the run lay, first, along the same arc.
    EXPECT_EQ(converted[0], std::to_string(kSteilClient) + original[0].substr(original[0].find('@')));
    EXPECT_EQ(converted[1], original[1]) << "the fill is not touched";
    EXPECT_EQ(kindsIn(work / "undone.tvx"), original) << "Ctrl+Z gives the run back";
}

TEST_F(ConversionOnDisplay, TheConvertPopupTurnsTheRunIntoASteilInItsPlaceAndCtrlZTurnsItBack) {
    convertRunToSteil(false);
}

TEST_F(ConversionOnDisplay, TheMenuKeyOpensTheSameMenuOverTheSelectedRun) { convertRunToSteil(true); }

}  // namespace
