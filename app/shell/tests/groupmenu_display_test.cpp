// A person who has unticked "Generate stitches on right click" works the
// group context menu of the real program at the test X server, started on
// a design of a run along a gentle arc drawn with many nodes and a fill
// below it (written by the program's design writer; the bundled samples'
// runs are polylines whose every node is a corner, which node reduction
// keeps): a click selects the run, a right click inside its box opens the
// menu there, and the keyboard goes to Auto > Reduce Nodes. The design
// saved with File > Save As and read back holds the run with fewer nodes
// along the same arc and the fill as it was; after Ctrl+Z the run has all
// its nodes again. Where the rows lie in the menu is read from the same
// menu the program laid out in this process prepares for the same
// selection. Skipped without the test server, and when another test ran
// before it in its process.
#include "GroupMenuWalk.h"
#include "fosmere/PSelection.h"
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr int kCmdReduceNodes = 32806;

// Each segment's vertices, sub-path by sub-path: "x,y x,y | x,y".
std::vector<std::string> outlines(UnifiedWindow* w) {
    std::vector<std::string> out;
    for (int i = 0; w && i < w->getDesign()->numSegs(); ++i) {
        auto* path = dynamic_cast<PathSeg*>(w->getDesign()->segment(i));
        std::string one;
        for (const auto& sub : path ? path->getSimplePaths() : PathSeg::SimplePathList()) {
            one += one.empty() ? "" : " |";
            for (const auto& t : sub->getTripleList())
                one += " " + std::to_string(static_cast<int>(t.vertex.x)) + "," +
                       std::to_string(static_cast<int>(t.vertex.y));
        }
        out.push_back(one);
    }
    return out;
}
int vertexCount(UnifiedWindow* w, int index) {
    auto* path = w ? dynamic_cast<PathSeg*>(w->getDesign()->segment(index)) : nullptr;
    int n = 0;
    for (const auto& sub : path ? path->getSimplePaths() : PathSeg::SimplePathList())
        n += static_cast<int>(sub->getTripleList().size());
    return n;
}

// The run's arc in 20 straight pieces (3 degrees apart, no corner).
constexpr int kGroupmenuDisplayArcPieces = 20;

class GroupMenuOnDisplay : public apptest::GroupMenuWalk {
protected:
    void SetUp() override {
        apptest::GroupMenuWalk::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        prepare("arc.tvx", kGroupmenuDisplayArcPieces);
    }
    std::vector<std::string> outlinesIn(const std::filesystem::path& file) {
        return outlines(here->app.getMainFrame()->openFileWithOwnFormat(file.c_str(), 0, 1));
    }
    int runVerticesIn(const std::filesystem::path& file) {
        return vertexCount(here->app.getMainFrame()->openFileWithOwnFormat(file.c_str(), 0, 1), 0);
    }
};

TEST_F(GroupMenuOnDisplay, ReduceNodesChosenOnTheRunThinsItAndCtrlZGivesItsNodesBack) {
    ASSERT_TRUE(layOut("arc.tvx"));
    const std::vector<std::string> original = outlines(laidOut);
    ASSERT_EQ(original.size(), 2u) << "a run and a fill";
    auto* run = dynamic_cast<PathSeg*>(laidOut->getDesign()->segment(0));
    ASSERT_TRUE(run && !run->getSimplePaths().isEmpty() && run->getSimplePaths()[0]);
    const int runVertices = vertexCount(laidOut, 0);
    const DPoint onRun = run->getSimplePaths()[0]->getTripleList().front().vertex;
    ASSERT_EQ(runVertices, kGroupmenuDisplayArcPieces + 1);
    const DPoint inBox = inRunBox();

    // The menu the run gets, as prepared here: Auto, then Reduce Nodes in it.
    laidOut->setSelection(new PSelection(run), 1);
    laidOut->showGroupMenu(run);
    HMENU group = GetSubMenu(laidOut->getPopupMenu().getHMENU(), 0);
    ASSERT_NE(group, nullptr);
    const int autoRow = apptest::keyboardRow(group, "Auto", 0);
    ASSERT_GE(autoRow, 0) << "the menu has an Auto pop-up";
    HMENU autoPopup = popupTitled(group, "Auto");
    const int reduceRow = apptest::keyboardRow(autoPopup, "", kCmdReduceNodes);
    ASSERT_GE(reduceRow, 0) << "Auto offers Reduce Nodes";
    ASSERT_EQ(GetMenuState(autoPopup, kCmdReduceNodes, MF_BYCOMMAND) & MF_GRAYED, 0u) << "enabled for the run";
    laidOut->setSelection(nullptr, 1);

    ASSERT_TRUE(startOn(work / "arc.tvx"));
    (void)settled();
    ASSERT_TRUE(selectRun(onRun));
    const std::vector<uint32_t> selected = settled();

    // The right click inside the run's box opens the menu; Down to Auto,
    // Right into it, Down to Reduce Nodes, Return.
    clickOn(onScreen(inBox), 3);
    (void)settled();
    ASSERT_TRUE(chooseInPopup(autoRow, reduceRow)) << program->standardError();
    ASSERT_TRUE(changesFrom(selected)) << "the run was redrawn thinner" << program->standardError();
    ASSERT_TRUE(savedThenUndone(work / "reduced.tvx", work / "undone.tvx"));

    const std::vector<std::string> reduced = outlinesIn(work / "reduced.tvx");
    ASSERT_EQ(reduced.size(), original.size());
    EXPECT_LT(runVerticesIn(work / "reduced.tvx"), runVertices) << "the run has fewer nodes: " << reduced[0];
    {
        // Its nodes stay on the arc, from end to end.
        UnifiedWindow* back = here->app.getMainFrame()->openFileWithOwnFormat((work / "reduced.tvx").c_str(), 0, 1);
        auto* thinner = back ? dynamic_cast<PathSeg*>(back->getDesign()->segment(0)) : nullptr;
        ASSERT_TRUE(thinner && !thinner->getSimplePaths().isEmpty() && thinner->getSimplePaths()[0]);
        const auto& triples = thinner->getSimplePaths()[0]->getTripleList();
        for (const auto& t : triples) EXPECT_NEAR(std::hypot(t.vertex.x, t.vertex.y), kArcRadius, 1.0);
        EXPECT_NEAR(triples.front().vertex.x, kArcRadius * std::cos(kArcFrom), 1e-6);
        EXPECT_NEAR(triples.back().vertex.x, kArcRadius * std::cos(kArcTo), 1e-6);
    }
    EXPECT_EQ(reduced[1], original[1]) << "the fill is not touched";
    EXPECT_EQ(outlinesIn(work / "undone.tvx"), original) << "Ctrl+Z gives the run its nodes back";
}

}  // namespace
