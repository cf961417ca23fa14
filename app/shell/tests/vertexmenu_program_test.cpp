// The vertex menu's commands as the program carries them out: the main
// window passes each to the active outline window, which makes the vertex
// command of its pick through what the program filled in and logs it.
#include "corvane/PCommandLog.h"
#include "designwin/PCanvas.h"
#include "fosmere/PDesign.h"
#include "fosmere/PathSegGlobals.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/AvrgDialog.h"
#include "outlinewin/DozWin.h"
#include "pathtools/PathSegVertexSelectionTool.h"
#include "shell/Registrations.h"
#include "testing/app/StartedMainApp.h"
#include "win32/automation.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// Each case starts its own program and builds one open path of three anchors in an untitled
// window. The command goes in as a menu message, and the path is compared with a copy taken
// beforehand, first to see that it changed and then, after a single undo, that it is back. A
// failed ASSERT leaves the whole test, so the cases after it do not run.
TEST(VertexMenuInTheProgram, EachItemChangesThePickedAnchorsInOneUndoableStep) {
    struct Case {
        int id;
        std::vector<int> picked;
        int vertices, closed;  // the path after the command
    };
    // The path starts with three anchors: deleting anchor 1 leaves two, while joining 0 and 2
    // keeps three and closes it. Convert to Cusp alters neither number, so for that case only the
    // comparison with the copy shows that anything happened.
    const Case cases[] = {
        {1014, {1}, 2, 0},     // Delete Point
        {1016, {0, 2}, 3, 1},  // Join Anchors closes the path
        {1019, {1}, 3, 0},     // Convert to Cusp
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        apptest::StartedMainApp s;
        registerStitchTypes();
        DozWin* window = s.app.getMainFrame()->newUntitledDesignWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_NE(window->getUnifiedDesign(), nullptr);
        UnifiedDesign& design = *window->getUnifiedDesign();
        auto* seg = new PathSeg;
        auto path = std::make_unique<SimplePath>();
        // The handles lie on a straight line through their anchor: x = 10 gives (8, 3) and (12,
        // -3) around (10, 0).
        for (double x : {0.0, 10.0, 20.0}) path->addTriple(SimplePathVertexTriple({x - 2, 3}, {x, 0}, {x + 2, -3}));
        // The move hands the path to the design and leaves the local pointer empty, so everything
        // below goes through p.
        SimplePath* p = design.adoptSimplePath(std::move(path));
        seg->addSimplePath(p);
        seg->addStitchClient(design.adoptStitchClient(std::unique_ptr<StitchClientBase>(
            PathSegGlobals::createStitchClient(StitchClientType(8), *seg->getStitchClientPath()))));
        window->insertSegment(seg, 0, 0);
        // A copy by value, taken after the insertion, so that anything inserting does to the path
        // is not counted as the command's change.
        const SimplePath before = *p;
        window->getPathVertexSelection().setPathSeg(seg);
        for (int v : c.picked) window->getPathVertexSelection().toggleVertex(PathSegVertex(v, p, SPT_Vertex));

        PEvent e(s.app.getMainFrame(), WM_COMMAND, static_cast<WPARAM>(c.id), 0);
        s.app.getMainFrame()->processCommandEvent(e);
        EXPECT_EQ(p->numTriples(), c.vertices);
        EXPECT_EQ(p->isClosedSimplePath(), c.closed);
        EXPECT_FALSE(*p == before);
        PCommandLog* log = window->getCanvas()->getCommandLog();
        ASSERT_TRUE(log && log->moreUndos());
        log->undo();
        EXPECT_TRUE(*p == before) << "one step undoes it";
    }
}

// The average differs from the other items in asking through a modal dialog first, so the answer
// has to be scripted.
TEST(VertexMenuInTheProgram, AverageAnchorsPutsThePickedAnchorsOnTheirAverageInOneUndoableStep) {
    apptest::StartedMainApp s;
    registerStitchTypes();
    DozWin* window = s.app.getMainFrame()->newUntitledDesignWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->getUnifiedDesign(), nullptr);
    UnifiedDesign& design = *window->getUnifiedDesign();
    auto* seg = new PathSeg;
    auto path = std::make_unique<SimplePath>();
    // The anchors average to x = (0 + 10 + 20) / 3 = 10 and y = (0 + 8 + 4) / 3 = 4, a point where
    // none of them starts.
    for (DPoint at : {DPoint(0, 0), DPoint(10, 8), DPoint(20, 4)})
        path->addTriple(SimplePathVertexTriple(at - DPoint(2, 0), at, at + DPoint(2, 0)));
    SimplePath* p = design.adoptSimplePath(std::move(path));
    seg->addSimplePath(p);
    seg->addStitchClient(design.adoptStitchClient(std::unique_ptr<StitchClientBase>(
        PathSegGlobals::createStitchClient(StitchClientType(8), *seg->getStitchClientPath()))));
    window->insertSegment(seg, 0, 0);
    const SimplePath before = *p;
    window->getPathVertexSelection().setPathSeg(seg);
    for (int v : {0, 1, 2}) window->getPathVertexSelection().toggleVertex(PathSegVertex(v, p, SPT_Vertex));

    // The script has to be in place before the command is sent, because the dialog is answered
    // while processCommandEvent is still running.
    platform::automation::expectDialog(AvrgDialog::kTemplate, [](platform::automation::ModalDialog& d) {
        EXPECT_EQ(d.caption(), "Average Anchors");
        d.click(AvrgDialog::kAlignToPoint);
        d.click(IDOK);
    });
    PEvent e(s.app.getMainFrame(), WM_COMMAND, static_cast<WPARAM>(1043), 0);
    s.app.getMainFrame()->processCommandEvent(e);
    // A script left over would mean the command never opened the dialog.
    EXPECT_TRUE(platform::automation::unusedDialogScripts().empty()) << "the dialog was asked";
    for (int v : {0, 1, 2}) EXPECT_EQ(p->getTriple(v).vertex, DPoint(10, 4)) << v;
    PCommandLog* log = window->getCanvas()->getCommandLog();
    ASSERT_TRUE(log && log->moreUndos());
    log->undo();
    EXPECT_TRUE(*p == before) << "one step undoes it";
    // With the average undone the log is empty, so moving three anchors took one entry and the
    // setup added none.
    EXPECT_FALSE(log->moreUndos());
}

// The tool's activation hooks are called directly, without choosing the menu item, so the check
// mark is seen to follow the tool itself.
TEST(VertexMenuInTheProgram, VertexSelectIsCheckedInTheMainMenuWhileTheToolIsActive) {
    apptest::StartedMainApp s;
    DozWin* window = s.app.getMainFrame()->newUntitledDesignWindow();
    ASSERT_NE(window, nullptr);
    PMenu& menu = s.app.getMainFrame()->getMenu();
    // The item must start unchecked, or the check after activation would prove nothing.
    ASSERT_EQ(menu.isChecked(159), 0);
    PathSegVertexSelectionTool tool;
    ASSERT_EQ(tool.beforeActivation(), 1);
    EXPECT_EQ(menu.isChecked(159), 1);
    tool.afterActivation();
    EXPECT_EQ(menu.isChecked(159), 0);
}

}  // namespace
