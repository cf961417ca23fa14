// A person at the test X server who has unticked "Generate stitches on
// right click" turns the run of the bundled "shapes.tvx" through the group
// context menu of the real program: with the select tool, the outline
// strip's move to the start selects the run, a right click inside its box opens the
// menu there, the keyboard goes to Transform > Rotate..., and 90 typed in
// the dialog turns the run a quarter; saved with File > Save As and read
// back the run's box has its width and height swapped about the same centre
// and the other segments are as they were; after Ctrl+Z, saved again, the
// run is back. Where the rows lie in the menu is read from the same menu
// the program laid out in this process prepares for the same selection.
// Skipped without the test server, and when another test ran before it in
// its process.
#include "SelectionWalk.h"
#include "fosmere/PSelection.h"
#include "kestrow/PMenu.h"
#include "outlinewin/DozRibbon.h"
#include "testing/platform/Keysyms.h"
#include "win32/menu.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr int kRotateCommand = 1003;
constexpr const char* kRotateCaption = "Enter degree of the rotation";

// The person has unticked "Generate stitches on right click", so that a
// right click on the selection opens the menu.
class RotateMenuOnDisplay : public apptest::SelectionWalk {
protected:
    void SetUp() override {
        apptest::SelectionWalk::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        std::ofstream(program->folder().data() / "qrdcfg.ini", std::ios::binary)
            << "[Design Context]\r\nGenStitch=0\r\n";
    }
};

TEST_F(RotateMenuOnDisplay, RotateChosenOnTheRunTurnsItAQuarterAndCtrlZTurnsItBack) {
    ASSERT_TRUE(layOut("shapes.tvx"));
    const std::vector<apptest::SegmentExtent> before = apptest::segmentExtents(laidOut);
    ASSERT_EQ(before.size(), 3u);
    GenericSegment* run = laidOut->getDesign()->segment(0);
    ASSERT_NE(laidOut->getDozRibbon(), nullptr);
    ASSERT_NE(laidOut->getDozRibbon()->getMoveToEndsButton(), nullptr);
    const HWND toEnds = laidOut->getDozRibbon()->getMoveToEndsButton()->getHWND();

    // The menu the run gets, as prepared here: Transform, then Rotate in it.
    laidOut->setSelection(new PSelection(run), 1);
    laidOut->showGroupMenu(run);
    HMENU group = GetSubMenu(laidOut->getPopupMenu().getHMENU(), 0);
    ASSERT_NE(group, nullptr);
    const int transformRow = apptest::keyboardRow(group, "Transform", 0);
    ASSERT_GE(transformRow, 0) << "the menu has a Transform pop-up";
    HMENU transform = nullptr;
    for (int pos = 0; pos < GetMenuItemCount(group) && !transform; ++pos) {
        char text[64] = {};
        GetMenuString(group, static_cast<UINT>(pos), text, sizeof text, MF_BYPOSITION);
        if (GetSubMenu(group, pos) && std::string(text) == "Transform") transform = GetSubMenu(group, pos);
    }
    ASSERT_NE(transform, nullptr);
    const int rotateRow = apptest::keyboardRow(transform, "", kRotateCommand);
    ASSERT_GE(rotateRow, 0) << "Transform offers Rotate";
    ASSERT_EQ(GetMenuState(transform, kRotateCommand, MF_BYCOMMAND) & MF_GRAYED, 0u) << "enabled for the run";
    laidOut->setSelection(nullptr, 1);

    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    const std::vector<uint32_t> opened = settled();
    // The select tool, then the strip's move to the start selects the run.
    const auto select = screenCentreOf(toolButton(kSelectToolButton));
    ASSERT_TRUE(select);
    clickOn(*select);
    (void)settled();
    const auto toStart = screenCentreOf(toEnds);
    ASSERT_TRUE(toStart);
    person->click(toStart->x, toStart->y);
    ASSERT_TRUE(statusSays("1:Segment No. 1")) << "the status line names the run" << program->standardError();
    ASSERT_TRUE(changesFrom(opened)) << "the run is selected" << program->standardError();
    const std::vector<uint32_t> selected = settled();

    // A right click inside the run's box, a quarter in from its left and
    // bottom (off the box's handles), opens the menu; Down to Transform,
    // Right into it, Down to Rotate, Return.
    const apptest::SegmentExtent box = before[0];
    const DPoint inBox(box.lo.x + (box.hi.x - box.lo.x) / 4, box.lo.y + (box.hi.y - box.lo.y) / 4);
    uint32_t dialog = 0;
    for (int attempt = 0; attempt < 3 && !dialog; ++attempt) {
        clickOn(onScreen(inBox), 3);
        (void)settled();
        for (int i = 0; i <= transformRow; ++i) person->type(keysym::kDown);
        person->type(keysym::kRight);
        for (int i = 0; i < rotateRow; ++i) person->type(keysym::kDown);
        person->type(keysym::kReturn);
        dialog = shownWindow(kRotateCaption, 4000);
        if (!dialog) person->type(keysym::kEscape);
    }
    ASSERT_NE(dialog, 0u) << "Rotate asks for the angle" << program->standardError();
    ASSERT_TRUE(person->waitForFocus(dialog, 5000));
    // The field shows 0: taken away, then 90.
    person->type(keysym::kEnd);
    person->type(keysym::kBackSpace);
    ASSERT_TRUE(person->typeText("90"));
    person->type(keysym::kReturn);
    ASSERT_TRUE(XClient::waitFor([&] { return !shownWindow(kRotateCaption, 0); }, 10000))
        << "the dialog ended" << program->standardError();
    ASSERT_TRUE(changesFrom(selected)) << "the run turned" << program->standardError();
    ASSERT_TRUE(person->waitForFocus(main, 5000)) << "the main window has the keyboard back";
    ASSERT_TRUE(saveAs(work / "turned.tvx")) << program->standardError();
    person->type(keysym::kZ, {keysym::kControl});
    (void)settled();
    ASSERT_TRUE(saveAs(work / "undone.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);

    const std::vector<apptest::SegmentExtent> turned = extentsIn(work / "turned.tvx");
    ASSERT_EQ(turned.size(), before.size());
    const double w = box.hi.x - box.lo.x, h = box.hi.y - box.lo.y, tolerance = 1 + 0.02 * (w + h);
    EXPECT_NEAR(turned[0].hi.x - turned[0].lo.x, h, tolerance) << "the run's width is its old height";
    EXPECT_NEAR(turned[0].hi.y - turned[0].lo.y, w, tolerance) << "and its height its old width";
    EXPECT_NEAR((turned[0].lo.x + turned[0].hi.x) / 2, (box.lo.x + box.hi.x) / 2, tolerance) << "about its centre";
    EXPECT_NEAR((turned[0].lo.y + turned[0].hi.y) / 2, (box.lo.y + box.hi.y) / 2, tolerance);
    for (size_t i = 1; i < turned.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(turned[i].lo.x, before[i].lo.x, 1e-6);
        EXPECT_NEAR(turned[i].hi.y, before[i].hi.y, 1e-6);
    }
    const std::vector<apptest::SegmentExtent> undone = extentsIn(work / "undone.tvx");
    ASSERT_EQ(undone.size(), before.size());
    for (size_t i = 0; i < undone.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(undone[i].lo.x, before[i].lo.x, 1e-6);
        EXPECT_NEAR(undone[i].lo.y, before[i].lo.y, 1e-6);
        EXPECT_NEAR(undone[i].hi.x, before[i].hi.x, 1e-6);
        EXPECT_NEAR(undone[i].hi.y, before[i].hi.y, 1e-6);
    }
}

}  // namespace
