// The path commands as the log runs them: a vertex drag's command, a
// segment left invalid, a failed operation, the stitch-client action
// command's flags and the warnings the log asks about.
#include "corvane/PathSegStitchClientActionCommand.h"
#include "corvane/SelPathCommand.h"
#include "corvane/SimplePathOperationCmd.h"
#include "corvane/SimplePathVertexSeg2PickSession.h"
#include "corvane/UpdateMsg.h"
#include "fosmere/PSelection.h"
#include "rastock/ClientActions.h"
#include "session_fixture.h"
#include "win32/automation.h"

using namespace sessiontest;

namespace {

// Runs path and stitch-client edits through execute, undo and redo and compares the whole path,
// client, selection or stitches with a copy taken beforehand. Most cases build squares with the
// fixture and add a command to the window's log, which executes it at once and from then on
// decides how long it lives. Where the return values of execute and undo matter, the command sits
// on the stack and is called directly, without the log. A console and a view set that record their
// calls show what the user would have been told.
class PathCommands : public SessionTest {};

// Counts what a console is told.
class RecordingConsole : public PathUserConsole {
public:
    // Path errors are the one report that is kept. The other reports are swallowed, so a case that
    // expects one of them must first give it a body that records it.
    void reportOutOfMemory() override {}
    void reportPathError(unsigned code) override { errors.push_back(code); }
    void reportSplitNeedsOneAnchor() override {}
    void reportJoinNeedsTwoAnchors() override {}
    void reportNothingSelected() override {}
    void reportAnchorsOnly() override {}
    void reportArcNeedsOnePoint() override {}
    void reportArcNeedsTwoPoints() override {}
    std::vector<unsigned> errors;
};

class RecordingViews : public PathUserViewSet {
public:
    // Adds up paths, not calls: one call with two paths counts 2. Zero therefore means that no
    // path was announced as changed.
    void simplePathsChanged(const PList<PHashablePointer<SimplePath>>& p, const SimplePathChangeInstruction&) override {
        changed += p.length();
    }
    void refresh() override { ++refreshed; }
    int changed = 0;
    int refreshed = 0;
};

// The distance is a latch, not a comparison at the release. The first row gets to 2.9 from the
// press and makes no command. The second reaches exactly 3, which already counts, and still makes
// one although it ends only 0.5 away.
TEST_F(PathCommands, AVertexDragBecomesACommandOnlyOnceItReachedThreeTolerances) {
    PathSeg* seg = addSquare(0, 0, 10);
    SimplePath& path = *paths.back();
    const SimplePath before = path;
    struct Row {
        const char* name;
        std::vector<Seg2PickSession::Input> moves;
        bool command;
    };
    // Tolerance 1: the threshold is a distance of 3 from the press at (10, 0).
    for (const Row& r : {Row{"short of three tolerances", {move(12.9, 0), move(11, 0)}, false},
                         Row{"there and back", {move(13, 0), move(10.5, 0)}, true}}) {
        SCOPED_TRACE(r.name);
        SimplePathVertexSeg2PickSession session(*seg, path, 1, SPT_Vertex, 1.0, DPoint(10, 0));
        EXPECT_STREQ(session.getId(), "seg2picksession_sp_id");
        EXPECT_EQ(drag(session, r.moves), r.command);
        // The log is not cleared between the rows. The lengths 0 and then 1 hold because the first
        // drag logs nothing, which also leaves the path untouched for the second.
        EXPECT_EQ(window->log()->length(), r.command ? 1 : 0);
    }
    // The logged drag left the vertex where the pointer ended.
    EXPECT_EQ(path.getTriple(1).vertex, DPoint(10.5, 0));
    // Copies the whole path, so that redo is checked on the handles as well as on the moved
    // vertex.
    SimplePath after = path;
    window->log()->undo();
    EXPECT_EQ(path, before);
    window->log()->execute();
    EXPECT_EQ(path, after);
}

TEST_F(PathCommands, TheVertexSessionSnapsWithShiftAndMakesACuspWithCtrl) {
    PathSeg* seg = addSquare(0, 0, 10);
    SimplePath& path = *paths.back();
    // The square's own corners already have mode 1 and handles along two different sides. This
    // puts both handles on one line and sets mode 0, so the mode 1 expected after the drag can
    // come only from the drag.
    path.changeTriple(1, SimplePathVertexTriple(DPoint(8, 0), DPoint(10, 0), DPoint(12, 0), 0));
    SimplePathVertexSeg2PickSession session(*seg, path, 1, SPT_Out, 1.0, DPoint(12, 0));
    // Shift keeps the handle's travel to 45 degrees; Ctrl breaks the pair.
    ASSERT_TRUE(drag(session, {move(17, 4.9, 1, 1)}));
    const SimplePathVertexTriple& t = path.getTriple(1);
    // The pointer travels (5, 4.9) from the press at (12, 0). Its projection on the 45 degree
    // diagonal is (5 + 4.9) / 2 = 4.95 along each axis, so the handle ends at (16.95, 4.95).
    EXPECT_NEAR(t.out.x, 12 + 4.95, 0.01);
    EXPECT_NEAR(t.out.y, 4.95, 0.01);
    EXPECT_EQ(t.mode, 1);
    EXPECT_EQ(t.in, DPoint(8, 0));  // a cusp's other handle stays
}

// The move covers 10 units, far beyond the threshold of 3, so it is the edit state that withholds
// the command. The vertex must stay put as well, since no command exists that could undo a change.
TEST_F(PathCommands, NoCommandOutsideOutlineEditing) {
    PathSeg* seg = addSquare(0, 0, 10);
    for (int state : {2, 3}) {
        window->setEditState(state);
        SimplePathVertexSeg2PickSession session(*seg, *paths.back(), 1, SPT_Vertex, 1.0, DPoint(10, 0));
        EXPECT_FALSE(drag(session, {move(20, 0)}));
    }
    EXPECT_EQ(paths.back()->getTriple(1).vertex, DPoint(10, 0));
}

TEST_F(PathCommands, AnEditThatLeavesASegmentInvalidRemovesItAndUndoPutsItBackSelected) {
    // The segment writes to this local counter when it is destroyed, so it has to die before the
    // function returns. Clearing the log at the end sees to that.
    int deaths = 0;
    // Squares before and after the edited one put it at index 1, which lets the undo check tell a
    // return to the old place from an append.
    addSquare(20, 20, 5);
    PathSeg* seg = addSquare(0, 0, 10, &deaths);
    addSquare(40, 40, 5);
    // The selection has to exist before the command runs, or there would be nothing for the
    // removal to clear and nothing for undo to bring back.
    window->setSelection(new PSelection(seg), 1);
    SimplePath& path = *paths[1];
    const SimplePath before = path;
    // The derived pointer is kept to ask isSegmentRemoved, and it is good until the log is
    // cleared.
    auto* command =
        new SelPathCommand(*window, design, seg, SimplePathOperationFactory::createDeleteOperation(path), 0);
    PCommand* logged = command;
    platform::callLog().clear();
    window->log()->add(logged);
    EXPECT_EQ(command->isSegmentRemoved(), 1);
    EXPECT_EQ(design.numSegs(), 2);
    EXPECT_EQ(window->getSelection(1), nullptr);
    EXPECT_TRUE(window->updates().contains(UUM_SegmentRemoved));

    window->log()->undo();
    EXPECT_EQ(design.getSegmentIndex(seg), 1);
    ASSERT_NE(window->getSelection(1), nullptr);
    EXPECT_EQ(window->getSelection(1)->getSegments().length(), 1);
    EXPECT_EQ(window->getSelection(1)->getSegment(0), seg);
    // Undo has two things to restore: the segment's place in the design and the contents of the
    // path, which belongs to the fixture and outlives the removal.
    EXPECT_EQ(path, before);

    // Redo removes it again; the log then frees the command, which frees the
    // segment it holds.
    window->log()->execute();
    EXPECT_EQ(design.getSegmentIndex(seg), -1);
    EXPECT_EQ(deaths, 0);
    window->log()->clearLog();
    EXPECT_EQ(deaths, 1);
}

TEST_F(PathCommands, ASegmentThatStaysValidIsNotifiedAsChanged) {
    PathSeg* seg = addSquare(0, 0, 10);
    PCommand* command = new SelPathCommand(
        *window, design, seg,
        SimplePathOperationFactory::createVertexPickOperation(*paths.back(), 0, SimplePathVertexTriple(DPoint(-5, -5))),
        0);
    // Adding the square may have left updates behind. Requiring growth past this count ties the
    // last entry to the command, and it also keeps the index length - 1 from going below zero.
    int before = window->updates().length();
    window->log()->add(command);
    ASSERT_GT(window->updates().length(), before);
    EXPECT_EQ(window->updates()[window->updates().length() - 1], 266);
    // The command was built with 0 as its last argument, so it does not regenerate: the segment is
    // left out of date along with its handles.
    EXPECT_EQ(seg->isHandlesDirty(), 1);
    EXPECT_EQ(seg->isOutOfDate(), 1);
}

TEST_F(PathCommands, AFailedOperationIsReportedAndItsUndoChangesNothing) {
    addSquare(0, 0, 10);
    SimplePath& path = *paths.back();
    RecordingConsole console;
    RecordingViews views;
    PathSegPathDesign pathDesign(*static_cast<PathSeg*>(design.segment(0)), design);
    // An operation on a vertex the path does not have.
    SimplePathOperationCmd command(window, &console, &views, pathDesign,
                                   SimplePathOperationFactory::createDeleteVertexOperation(path, 9));
    // The square has vertices 0 to 3, so index 9 cannot be deleted. The failure shows in the
    // return value and in a single report with code 1.
    EXPECT_EQ(command.execute(), 0);
    EXPECT_EQ(console.errors, std::vector<unsigned>{1});
    EXPECT_EQ(views.changed, 0);
    // Taken after the failed execute, so the comparison below speaks for undo alone.
    const SimplePath before = path;
    EXPECT_EQ(command.undo(), 0);
    EXPECT_EQ(views.refreshed, 0);
    EXPECT_EQ(path, before);
}

TEST_F(PathCommands, AFailedRedoDoesNotLetALaterUndoRevertAnOlderChange) {
    addSquare(0, 0, 10);
    SimplePath& path = *paths.back();
    PathSegPathDesign pathDesign(*static_cast<PathSeg*>(design.segment(0)), design);
    // Console and views may both be null, even for the redo below, which fails and has nobody to
    // tell.
    SimplePathOperationCmd command(window, nullptr, nullptr, pathDesign,
                                   SimplePathOperationFactory::createDeleteVertexOperation(path, 3));
    ASSERT_EQ(command.execute(), 1);
    ASSERT_EQ(command.undo(), 1);
    // Someone else shortens the path, so the redo finds no vertex 3.
    path.deleteVertex(0);
    path.deleteVertex(0);
    // Two deletions take the path from four vertices to two, so vertex 3 is now out of range.
    const SimplePath shortened = path;
    EXPECT_EQ(command.execute(), 0);
    // The command did succeed once, and its undo then brought back a path of four vertices. Had
    // the failed redo left that earlier success on record, this undo would overwrite the shortened
    // path.
    EXPECT_EQ(command.undo(), 0);
    EXPECT_EQ(path, shortened);
}

TEST_F(PathCommands, SelPathCommandAsksTheStitchEditWarnings) {
    PathSeg* seg = addSquare(0, 0, 10);
    // Builds a new command for each question, so the answer reflects the design's flags at that
    // moment whether they are read in the constructor or later. None of these commands is
    // executed.
    auto make = [&] {
        return std::make_unique<SelPathCommand>(
            *window, design, seg, SimplePathOperationFactory::createDeleteVertexOperation(*paths.back(), 0), 0);
    };
    EXPECT_EQ(make()->getStcEditWarningType(), 0);
    EXPECT_EQ(make()->canPreserveStcEdits(), 1);
    design.setSTOFlag(1);
    EXPECT_EQ(make()->getStcEditWarningType(), 2);
    design.markConnectionStitchesModified(seg, 1);
    EXPECT_EQ(make()->canPreserveStcEdits(), 0);
    // Cleared again so that the next answer depends on the segment's own modified stitches alone.
    // Either mark is enough to rule out preserving the edits.
    design.markConnectionStitchesModified(seg, 0);
    seg->markStitchesModified(1);
    EXPECT_EQ(make()->canPreserveStcEdits(), 0);
    // Without an outline window nothing changes.
    FakeDesignWin plain(nullptr, 0);
    plain.setDesign(&design);
    SelPathCommand orphan(plain, design, seg, SimplePathOperationFactory::createDeleteOperation(*paths.back()), 0);
    EXPECT_EQ(orphan.execute(), 0);
    EXPECT_EQ(paths.back()->numTriples(), 4);
}

TEST_F(PathCommands, RegeneratingCommandsPutTheStitchesBackExactlyOnUndo) {
    PathSeg* seg = addSquare(0, 0, 10);
    addClient(seg, 8);
    // Hand-edited stitches and their flags are what undo must restore.
    std::vector<PStitch> edited(3);
    edited[1].x = 7;
    seg->setStitches(edited);
    seg->markStitchesModified(1);
    // Brings the design's stitches up to date with the hand edits first. Otherwise the copy below
    // would hold an older state and the final comparison would be against the wrong stitches.
    design.updateStitchDesign();
    const PStcDesign stitchesBefore = design.getStcDesign();
    PCommand* command = new SelPathCommand(
        *window, design, seg,
        SimplePathOperationFactory::createVertexPickOperation(*paths.back(), 2, SimplePathVertexTriple(DPoint(30, 30))),
        1);
    platform::automation::expectMessageBox("stitch changes", IDYES);  // the log warns of the hand edits
    window->log()->add(command);
    // The last argument 1 makes the command regenerate as it executes, so the edited stitches are
    // gone and the segment is not left out of date.
    EXPECT_NE(seg->getStitches(), edited);
    EXPECT_EQ(seg->isOutOfDate(), 0);
    window->log()->undo();
    // Regenerating from the restored path could not reproduce hand edits. Undo must put back the
    // saved stitches and their modified flag.
    EXPECT_EQ(seg->getStitches(), edited);
    EXPECT_EQ(seg->isStitchesModified(), 1);
    EXPECT_TRUE(design.getStcDesign() == stitchesBefore);
}

// The action command's flags: repaints, regeneration, logging.
TEST_F(PathCommands, TheStitchClientActionCommandKeepsItsFlags) {
    // The four flags are in the order of the constructor's last four arguments. The remaining
    // columns are what is expected on the first execute and, for regeneration, once an undo has
    // taken place.
    struct Row {
        const char* name;
        int type;
        int noInitialRepaint, regenerate, regenerateOnRedo, clearPoints;
        int repaintsFirstExecute;
        int regeneratesFirst, regeneratesAfterUndo;
    };
    const Row rows[] = {
        {"plain", 1, 0, 0, 0, 0, 1, 0, 0},
        {"no initial repaint", 1, 1, 0, 0, 0, 0, 0, 0},
        {"regenerate", 1, 0, 1, 0, 0, 1, 1, 1},
        {"regenerate on redo", 1, 0, 0, 1, 0, 1, 0, 1},
        {"enhanced star always regenerates", 25, 0, 0, 0, 1, 1, 1, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Empties the log so that undo and execute below act on this row's command.
        window->log()->clearLog();
        PathSeg* seg = addSquare(0, 0, 10);
        GenericStitchClient* client = addClient(seg, r.type);
        const GenericStitchClient before = *client;
        std::unique_ptr<StitchClientPath> path = seg->getStitchClientPath();
        auto* command = new PathSegStitchClientActionCommand(
            *window, *seg, *client,
            makeBeadAction(ClientActionClass::EntryPointAction, at(0, 0.5).getPos(), DPoint(5, 0)), r.noInitialRepaint,
            r.regenerate, r.regenerateOnRedo, r.clearPoints);
        // Asked before the command has run, this answers for the first execute. After an undo it
        // answers for the redo, which is why the regenerate-on-redo row changes from 0 to 1.
        EXPECT_EQ(command->isRegenerating(), r.regeneratesFirst);
        // The window's counter runs on through all rows, so the check at the end takes the
        // difference.
        int clears = window->pointSelectionClears();
        platform::callLog().clear();
        PCommand* logged = command;
        window->log()->add(logged);
        EXPECT_EQ(platform::countCalls("kestrow", "repaint"), r.repaintsFirstExecute);
        EXPECT_EQ(client->getEntryPoint(), DPoint(5, 0));
        EXPECT_EQ(seg->isOutOfDate(), r.regeneratesFirst ? 0 : 1);
        platform::callLog().clear();
        window->log()->undo();
        EXPECT_EQ(platform::countCalls("kestrow", "repaint"), 1);
        EXPECT_TRUE(*client == before);
        EXPECT_EQ(command->isRegenerating(), r.regeneratesAfterUndo);
        platform::callLog().clear();
        window->log()->execute();
        // Suppressing the repaint covers the first execute alone: undo and redo each repaint once
        // in every row.
        EXPECT_EQ(platform::countCalls("kestrow", "repaint"), 1);
        EXPECT_EQ(client->getEntryPoint(), DPoint(5, 0));
        // Three clears over the three steps: execute, undo and redo.
        EXPECT_EQ(window->pointSelectionClears() - clears, r.clearPoints ? 3 : 0);
    }
}

// An action that cannot be undone is run once and not kept, except on a
// dog-stitch segment.
class OneShotAction : public NamedClientAction {
public:
    OneShotAction()
        : NamedClientAction(ClientActionClass::EntryPointAction, {at(0, 0.5).getPos()}, {DPoint(5, 0)}, {}) {}
    // Answering 0 marks the action as one that cannot be undone.
    int isUndo() const override { return 0; }
};

TEST_F(PathCommands, OnlyUndoableActionsOrDogStitchEditsAreLogged) {
    for (int type : {1, 20}) {
        SCOPED_TRACE(type);
        window->log()->clearLog();
        PathSeg* seg = addSquare(0, 0, 10);
        GenericStitchClient* client = addClient(seg, type);
        PCommand* command = new PathSegStitchClientActionCommand(*window, *seg, *client, new OneShotAction, 0, 0, 0, 0);
        // For type 1 the log does not keep the command, so the pointer must not be used after this
        // call.
        window->log()->add(command);
        EXPECT_EQ(client->getEntryPoint(), DPoint(5, 0));
        EXPECT_EQ(window->log()->length(), type == 20 ? 1 : 0);
    }
}

TEST_F(PathCommands, ARefusedActionAnswersFailureAndItsUndoToo) {
    PathSeg* seg = addSquare(0, 0, 10);
    GenericStitchClient* client = addClient(seg, 1);
    // The copy holds finite points. A NaN is unequal even to itself, so a refused point that had
    // slipped into the client would show in the last comparison.
    const GenericStitchClient before = *client;
    // A point that is not finite is refused by the client.
    PathSegStitchClientActionCommand command(
        *window, *seg, *client,
        makeBeadAction(ClientActionClass::EntryPointAction, at(0, 0.5).getPos(), DPoint(NAN, 0)), 0, 0, 0, 0);
    EXPECT_EQ(command.execute(), 0);
    EXPECT_EQ(seg->isOutOfDate(), 1);
    EXPECT_EQ(command.undo(), 0);
    EXPECT_TRUE(*client == before);
}

}  // namespace
