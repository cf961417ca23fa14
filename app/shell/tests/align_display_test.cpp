// A person at the test X server aligns the segments of the bundled
// "shapes.tvx" in the real program: the lasso drawn round the whole design
// selects every segment, with the select tool a right click inside the selection opens the group menu
// there, the keyboard goes to Transform > Align..., Alt+L and Alt+T choose
// left and top, and OK moves each segment (outline and stitches) so that
// their left edges and their top edges meet; saved with File > Save As and
// read back the segments' boxes share those edges, and after Ctrl+Z, saved
// again, every segment is where it was. Where the rows lie in the menu is
// read from the same menu the program laid out in this process prepares
// for the same selection.
// Skipped without the test server, and when another test ran before it in
// its process.
#include "SelectionWalk.h"
#include "dialogs/PAlignDlg.h"
#include "fosmere/PSelection.h"
#include "kestrow/PMenu.h"
#include "outlinewin/OutlineSeams.h"
#include "testing/platform/Keysyms.h"
#include "win32/menu.h"
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr int kAlignMenuCommand = 32770;
constexpr const char* kAlignCaption = "Align Segments";

// The person has unticked "Generate stitches on right click", so that a
// right click on the selection opens the menu.
class AlignOnDisplay : public apptest::SelectionWalk {
protected:
    void SetUp() override {
        apptest::SelectionWalk::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (!outlineSeams().makeMoveSegmentsCmd) GTEST_SKIP() << "the program has no align command yet";
        std::ofstream(program->folder().data() / "qrdcfg.ini", std::ios::binary)
            << "[Design Context]\r\nGenStitch=0\r\n";
    }
};

TEST_F(AlignOnDisplay, LeftAndTopLineTheSegmentsUpAndCtrlZPutsThemBack) {
    ASSERT_TRUE(layOut("shapes.tvx"));
    const std::vector<apptest::SegmentExtent> before = apptest::segmentExtents(laidOut);
    ASSERT_EQ(before.size(), 3u);
    apptest::SegmentExtent all = before[0];
    for (const apptest::SegmentExtent& e : before) all = apptest::unionOf(all, e);
    // Not lined up already, or the walk would show nothing.
    ASSERT_TRUE(std::any_of(before.begin(), before.end(), [&](const auto& e) { return e.lo.x > all.lo.x + 1; }));
    ASSERT_TRUE(std::any_of(before.begin(), before.end(), [&](const auto& e) { return e.hi.y < all.hi.y - 1; }));

    // The menu the whole selection gets, as prepared here: Transform, then
    // Align in it.
    GenericSegment* first = laidOut->getDesign()->segment(0);
    PList<GenericSegment*> segments;
    for (int i = 0; i < laidOut->getDesign()->numSegs(); ++i) segments.add(laidOut->getDesign()->segment(i));
    laidOut->setSelection(new PSelection(segments), 1);
    laidOut->showGroupMenu(first);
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
    const int alignRow = apptest::keyboardRow(transform, "", kAlignMenuCommand);
    ASSERT_GE(alignRow, 0) << "Transform offers Align";
    ASSERT_EQ(GetMenuState(transform, kAlignMenuCommand, MF_BYCOMMAND) & MF_GRAYED, 0u) << "enabled for three";
    laidOut->setSelection(nullptr, 1);

    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    const std::vector<uint32_t> opened = settled();
    // The lasso: a click on each corner round the whole design, a right
    // click closes it; then the select tool.
    const auto select = screenCentreOf(toolButton(kSelectToolButton));
    const auto lasso = screenCentreOf(toolButton(kLassoToolButton));
    ASSERT_TRUE(select && lasso);
    clickOn(*lasso);
    (void)settled();
    const double m = 6 * laidOut->getZoomScale();
    const std::vector<DPoint> corners = {DPoint(all.lo.x - m, all.lo.y - m), DPoint(all.hi.x + m, all.lo.y - m),
                                         DPoint(all.hi.x + m, all.hi.y + m), DPoint(all.lo.x - m, all.hi.y + m)};
    for (const DPoint& c : corners) clickOn(onScreen(c));
    clickOn(onScreen(corners.back()), 3);
    ASSERT_TRUE(changesFrom(opened)) << "the segments are selected" << program->standardError();
    (void)settled();
    clickOn(*select);
    (void)settled();

    // A right click inside the first segment's box, a quarter in from its
    // left and bottom (off the selection's handles), opens the menu; once
    // it shows the pointer leaves it, then Down to Transform, Right into
    // it, Down to Align, Return.
    const apptest::SegmentExtent box = before[0];
    const DPoint inBox(box.lo.x + (box.hi.x - box.lo.x) / 4, box.lo.y + (box.hi.y - box.lo.y) / 4);
    const XClient::Rect frameRect = person->geometry(main);
    uint32_t dialog = 0;
    for (int attempt = 0; attempt < 3 && !dialog; ++attempt) {
        clickOn(onScreen(inBox), 3);
        if (!shownWindow("", 5000)) continue;
        // Above and left of the click: nowhere on the menu's rows.
        person->moveTo(frameRect.x + 2, frameRect.y + 2);
        for (int i = 0; i <= transformRow; ++i) person->type(keysym::kDown);
        person->type(keysym::kRight);
        for (int i = 0; i < alignRow; ++i) person->type(keysym::kDown);
        person->type(keysym::kReturn);
        dialog = shownWindow(kAlignCaption, 4000);
        if (!dialog) person->type(keysym::kEscape);
    }
    ASSERT_NE(dialog, 0u) << "Align asks how" << program->standardError();
    ASSERT_TRUE(person->waitForFocus(dialog, 5000));
    person->type(keysym::kL, {keysym::kAlt});
    person->type(keysym::kT, {keysym::kAlt});
    person->type(keysym::kReturn);
    ASSERT_TRUE(XClient::waitFor([&] { return !shownWindow(kAlignCaption, 0); }, 10000))
        << "the dialog ended" << program->standardError();
    ASSERT_TRUE(person->waitForFocus(main, 5000)) << "the main window has the keyboard back";
    ASSERT_TRUE(savedThenUndone(work / "aligned.tvx", work / "undone.tvx"));

    const std::vector<apptest::SegmentExtent> aligned = extentsIn(work / "aligned.tvx");
    ASSERT_EQ(aligned.size(), before.size());
    for (size_t i = 0; i < aligned.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(aligned[i].lo.x, all.lo.x, 1e-6) << "on the leftmost left edge";
        EXPECT_NEAR(aligned[i].hi.y, all.hi.y, 1e-6) << "on the topmost top edge";
        // Moved, not resized.
        EXPECT_NEAR(aligned[i].hi.x - aligned[i].lo.x, before[i].hi.x - before[i].lo.x, 1e-6);
        EXPECT_NEAR(aligned[i].hi.y - aligned[i].lo.y, before[i].hi.y - before[i].lo.y, 1e-6);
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
