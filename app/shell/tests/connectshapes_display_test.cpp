// A person who has unticked "Generate stitches on right click" connects the
// shapes of the bundled "shapes.tvx" in the real program at the test X
// server: the design saved once with File > Save As, Ctrl+A selects every
// segment (the canvas shows the selection), a right click inside the
// selection opens the group menu, the keyboard goes to Shape > Connect
// Shapes..., its dialog shows and Return takes its defaults; the canvas
// changes, and the design saved and read back holds the shapes with what
// connects them, which Ctrl+Z takes away again. Where the rows lie in the
// menu is read from the same menu the program laid out in this process
// prepares for the same selection. Skipped without the test server, and
// when another test ran before it in its process.
#include "GroupMenuWalk.h"
#include "fosmere/PSelection.h"
#include "testing/platform/Keysyms.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr int kCmdConnectShapesRow = 32796;

// Each segment's kind, needle and vertices: "kind needle n: | x,y x,y | x,y".
std::vector<std::string> connectOutlines(UnifiedWindow* w) {
    std::vector<std::string> out;
    for (int i = 0; w && i < w->getDesign()->numSegs(); ++i) {
        GenericSegment* s = w->getDesign()->segment(i);
        // A segment on needle 0 would be drawn black on the black canvas.
        std::string one = std::to_string(s->isPathSeg()) + " needle " + std::to_string(s->getVirtualNeedle()) + ":";
        auto* path = dynamic_cast<PathSeg*>(s);
        for (const auto& sub : path ? path->getSimplePaths() : PathSeg::SimplePathList()) {
            one += " |";
            for (const auto& t : sub->getTripleList())
                one += " " + std::to_string(static_cast<int>(t.vertex.x)) + "," +
                       std::to_string(static_cast<int>(t.vertex.y));
        }
        out.push_back(one);
    }
    return out;
}

class ConnectShapesOnDisplay : public apptest::GroupMenuWalk {
protected:
    void SetUp() override {
        apptest::GroupMenuWalk::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        std::ofstream(program->folder().data() / "qrdcfg.ini", std::ios::binary)
            << "[Design Context]\r\nGenStitch=0\r\n";
    }
    std::vector<std::string> outlinesIn(const std::filesystem::path& file) {
        return connectOutlines(here->app.getMainFrame()->openFileWithOwnFormat(file.c_str(), 0, 1));
    }
};

TEST_F(ConnectShapesOnDisplay, CtrlAAfterSaveAsSelectsAllAndConnectShapesFromTheGroupMenuConnectsThemUndoably) {
    ASSERT_TRUE(layOut());
    const std::vector<std::string> original = connectOutlines(laidOut);
    ASSERT_GE(original.size(), 2u) << "shapes to connect";
    const std::vector<apptest::SegmentExtent> extents = apptest::segmentExtents(laidOut);
    apptest::SegmentExtent all = extents[0];
    for (const apptest::SegmentExtent& e : extents) all = apptest::unionOf(all, e);

    // The menu every segment selected gets, as prepared here: Shape, then
    // Connect Shapes in it, enabled.
    auto* selectAll = new PSelection;
    for (int i = 0; i < laidOut->getDesign()->numSegs(); ++i) selectAll->add(laidOut->getDesign()->segment(i));
    laidOut->setSelection(selectAll, 1);
    laidOut->showGroupMenu(laidOut->getDesign()->segment(0));
    HMENU group = GetSubMenu(laidOut->getPopupMenu().getHMENU(), 0);
    ASSERT_NE(group, nullptr);
    const int shapeRow = apptest::keyboardRow(group, "Shape", 0);
    ASSERT_GE(shapeRow, 0) << "the menu has a Shape pop-up";
    HMENU shapePopup = popupTitled(group, "Shape");
    const int connectRow = apptest::keyboardRow(shapePopup, "", kCmdConnectShapesRow);
    ASSERT_GE(connectRow, 0) << "Shape offers Connect Shapes";
    ASSERT_EQ(GetMenuState(shapePopup, kCmdConnectShapesRow, MF_BYCOMMAND) & MF_GRAYED, 0u) << "enabled for all";
    laidOut->setSelection(nullptr, 1);

    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    (void)settled();
    // A Save As first: the keyboard must come back to the design after its
    // dialog.
    ASSERT_TRUE(saveAs(work / "saved.tvx")) << program->standardError();
    EXPECT_EQ(outlinesIn(work / "saved.tvx"), original);
    const std::vector<uint32_t> unselected = settled();

    person->type(keysym::kA, {keysym::kControl});
    ASSERT_TRUE(changesFrom(unselected)) << "Ctrl+A shows every segment selected" << program->standardError();
    const std::vector<uint32_t> selected = settled();

    // The right click inside the selection, away from the window's edges;
    // the pointer then rests there, off the menu's rows, which open to its
    // right and below.
    const DPoint centre((all.lo.x + all.hi.x) / 2, (all.lo.y + all.hi.y) / 2);
    clickOn(onScreen(centre), 3);
    ASSERT_TRUE(chooseInPopup(shapeRow, connectRow)) << program->standardError();
    const uint32_t dialog = shownWindow("Connect Shapes", 20000);
    ASSERT_NE(dialog, 0u) << "Connect Shapes opens its dialog" << program->standardError();
    ASSERT_TRUE(person->waitForFocus(dialog, 10000)) << "the dialog has the keyboard";
    person->type(keysym::kReturn);
    ASSERT_TRUE(XClient::waitFor([&] { return !shownWindow("Connect Shapes", 0); }, 10000)) << "the dialog closed";
    ASSERT_TRUE(person->waitForFocus(main, 10000));
    ASSERT_TRUE(changesFrom(selected)) << "the connected shapes are drawn" << program->standardError();
    ASSERT_TRUE(savedThenUndone(work / "connected.tvx", work / "undone.tvx"));

    const std::vector<std::string> connected = outlinesIn(work / "connected.tvx");
    EXPECT_NE(connected, original) << "the shapes were connected";
    for (const std::string& one : connected) EXPECT_EQ(one.find("needle 0:"), std::string::npos) << one;
    EXPECT_EQ(outlinesIn(work / "undone.tvx"), original) << "Ctrl+Z takes the connection back";
}

}  // namespace
