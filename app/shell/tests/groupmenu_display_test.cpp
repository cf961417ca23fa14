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
#include "SelectionWalk.h"
#include "firrow/PDiskFileFormat.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "fosmere/PathSegGlobals.h"
#include "kestrow/PMenu.h"
#include "shell/Registrations.h"
#include "win32/menu.h"
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kGrpXkEscape = 0xff1b, kGrpXkControl = 0xffe3, kGrpXkZ = 0x7a, kGrpXkDown = 0xff54,
                   kGrpXkRight = 0xff53, kGrpXkReturn = 0xff0d;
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

// The run: a sixth of a circle of radius 400 about the origin, over the
// top, in 20 straight pieces (3 degrees apart, no corner); the fill: a
// square below it.
constexpr double kArcRadius = 400, kArcFrom = M_PI / 3, kArcTo = 2 * M_PI / 3;
constexpr int kArcPieces = 20;

std::unique_ptr<UnifiedDesign> arcDesign() {
    registerStitchTypes();
    auto d = std::make_unique<UnifiedDesign>();
    ThreadPalette palette;
    for (COLORREF c : {RGB(20, 40, 160), RGB(30, 150, 60)}) palette.add(ThreadProperty(c));
    d->setPalette(palette);
    std::vector<SimplePathVertexTriple> arc, square;
    for (int i = 0; i <= kArcPieces; ++i) {
        const double a = kArcFrom + (kArcTo - kArcFrom) * i / kArcPieces;
        arc.emplace_back(DPoint(kArcRadius * std::cos(a), kArcRadius * std::sin(a)));
    }
    for (const DPoint& p : {DPoint(-100, 0), DPoint(100, 0), DPoint(100, -200), DPoint(-100, -200)})
        square.emplace_back(p);
    const struct {
        const char* name;
        int clientType;
        std::vector<SimplePathVertexTriple>* triples;
        int closed;
    } shapes[] = {{"Run", 8, &arc, 0}, {"Fill", 1, &square, 1}};
    int needle = 1;
    for (const auto& shape : shapes) {
        auto path = std::make_unique<PathSeg>();
        path->addSimplePath(d->adoptSimplePath(std::make_unique<SimplePath>(*shape.triples, shape.closed)));
        StitchClientBase* client = d->adoptStitchClient(std::unique_ptr<StitchClientBase>(
            PathSegGlobals::createStitchClient(StitchClientType(shape.clientType), *path->getStitchClientPath())));
        if (!client) return nullptr;
        path->addStitchClient(client);
        path->setName(shape.name);
        path->setVirtualNeedle(needle++);
        d->addSegment(std::move(path));
    }
    d->generateStitches();
    return d;
}

class GroupMenuOnDisplay : public apptest::SelectionWalk {
protected:
    void SetUp() override {
        apptest::SelectionWalk::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        std::ofstream(program->folder().data() / "qrdcfg.ini", std::ios::binary)
            << "[Design Context]\r\nGenStitch=0\r\n";
        std::unique_ptr<UnifiedDesign> design = arcDesign();
        ASSERT_NE(design, nullptr);
        ASSERT_EQ(design->save(PString((work / "arc.tvx").string()), PDFF_TVX), 0);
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
    ASSERT_EQ(runVertices, kArcPieces + 1);
    // In the middle of the run's box: off the arc and the box's handles.
    const DPoint inBox(0, (kArcRadius * std::sin(kArcFrom) + kArcRadius) / 2);

    // The menu the run gets, as prepared here: Auto, then Reduce Nodes in it.
    laidOut->setSelection(new PSelection(run), 1);
    laidOut->showGroupMenu(run);
    HMENU group = GetSubMenu(laidOut->getPopupMenu().getHMENU(), 0);
    ASSERT_NE(group, nullptr);
    const int autoRow = apptest::keyboardRow(group, "Auto", 0);
    ASSERT_GE(autoRow, 0) << "the menu has an Auto pop-up";
    int autoPos = -1;
    for (int pos = 0; pos < GetMenuItemCount(group); ++pos) {
        char text[64] = {};
        GetMenuString(group, static_cast<UINT>(pos), text, sizeof text, MF_BYPOSITION);
        if (GetSubMenu(group, pos) && std::string(text) == "Auto") autoPos = pos;
    }
    HMENU autoPopup = GetSubMenu(group, autoPos);
    const int reduceRow = apptest::keyboardRow(autoPopup, "", kCmdReduceNodes);
    ASSERT_GE(reduceRow, 0) << "Auto offers Reduce Nodes";
    ASSERT_EQ(GetMenuState(autoPopup, kCmdReduceNodes, MF_BYCOMMAND) & MF_GRAYED, 0u) << "enabled for the run";
    laidOut->setSelection(nullptr, 1);

    ASSERT_TRUE(startOn(work / "arc.tvx"));
    (void)settled();
    const auto select = screenCentreOf(pathEditButton(kSelectToolButton));
    ASSERT_TRUE(select);
    clickOn(*select);
    bool runSelected = false;
    for (int attempt = 0; attempt < 3 && !runSelected; ++attempt) {
        clickOn(onScreen(onRun));
        runSelected = statusSays("1:Segment No. 1");
    }
    ASSERT_TRUE(runSelected) << "the status line names the run" << program->standardError();
    const std::vector<uint32_t> selected = settled();

    // The right click inside the run's box opens the menu; Down to Auto,
    // Right into it, Down to Reduce Nodes, Return.
    clickOn(onScreen(inBox), 3);
    (void)settled();
    for (int i = 0; i <= autoRow; ++i) person->type(kGrpXkDown);
    person->type(kGrpXkRight);
    for (int i = 0; i < reduceRow; ++i) person->type(kGrpXkDown);
    person->type(kGrpXkReturn);
    ASSERT_TRUE(changesFrom(selected)) << "the run was redrawn thinner" << program->standardError();
    ASSERT_TRUE(saveAs(work / "reduced.tvx")) << program->standardError();

    person->type(kGrpXkZ, {kGrpXkControl});
    (void)settled();
    ASSERT_TRUE(saveAs(work / "undone.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(kGrpXkEscape);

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
