// The vertex commands: what each factory makes of the pick, the messages
// that refuse a pick, and the path changes they log, undone exactly.
#include "app/editcmds/tests/EditFixture.h"
#include "corvane/PathSegStitchClientActionCommand.h"
#include "corvane/SelPathCommand.h"
#include "editcmds/VertexCmds.h"
#include "outlinewin/AvrgDialog.h"
#include "outlinewin/OutlineSeams.h"
#include "rastock/rastock.h"
#include "win32/automation.h"
#include <gtest/gtest.h>

using edittest::EditFixture;
using platform::automation::expectMessageBox;
using platform::automation::shownMessageBoxes;

namespace {

// Two stitch segments and a path segment "p" at index 2 whose one open path
// has three vertices on a line, handles beside them.
struct VertexDesign {
    EditFixture f{2};
    SimplePath* path = nullptr;
    PathSeg* seg = nullptr;
    // The fixture owns this client and lends the segment a bare pointer to it. A test that wants
    // another kind of client takes this one out of the segment first.
    std::unique_ptr<GenericStitchClient> client = std::make_unique<GenericStitchClient>(SCT_Run);

    VertexDesign() {
        auto p = std::make_unique<SimplePath>();
        // Each anchor has its handles two units before and after it on the same line, for example
        // 8, 10 and 12 for the middle one. The expected triples in the tests build on these
        // numbers.
        for (double x : {0.0, 10.0, 20.0}) p->addTriple(SimplePathVertexTriple({x - 2, 0}, {x, 0}, {x + 2, 0}));
        path = f.design().adoptSimplePath(std::move(p));
        seg = new PathSeg;
        seg->setName("p");
        seg->addSimplePath(path);
        seg->addStitchClient(client.get());
        f.w->insertSegment(seg, 2, 0);
        // The pick starts on the segment with no vertex chosen, so a test just adds vertices. Once
        // a command or a test has cleared the pick, the segment must be set again before the next
        // choice.
        pick().setPathSeg(seg);
    }
    PathSegVertexPick& pick() { return f.w->getPathVertexSelection(); }
    // This toggles, so naming a vertex part that is already picked would take it out of the pick
    // again. Without a part given, the anchor is meant.
    void choose(std::initializer_list<int> vertices, SimplePathTriplePart part = SPT_Vertex) {
        for (int v : vertices) pick().toggleVertex(PathSegVertex(v, path, part));
    }
    // Logs what the factory made; 0 when it made nothing.
    int run(PCommand* command) {
        if (!command) return 0;
        f.run(command);
        return 1;
    }
    // Lists the anchors' x values in path order. This is enough to see which anchors remain and
    // where the path starts and ends, but it does not show y, handles or modes; tests that need
    // those compare whole paths.
    std::vector<double> xs() const {
        std::vector<double> r;
        for (const auto& t : path->getTripleList()) r.push_back(t.vertex.x);
        return r;
    }
};

// With every vertex picked, the last one, at x = 20, is kept so that the path does not become
// empty. The copy taken beforehand lets the undo be compared with the whole path rather than with
// the anchors' x values alone.
TEST(VertexCommands, DeletingEveryVertexOfAPathLeavesItOneAndUndoPutsThemBack) {
    VertexDesign d;
    const SimplePath before = *d.path;
    d.choose({0, 1, 2});
    ASSERT_EQ(d.run(editcmds::makeDeleteSelectedVerticesCmd(d.f.w, 0)), 1);
    EXPECT_EQ(d.xs(), std::vector<double>{20});
    EXPECT_TRUE(d.pick().getSelectedVertices().empty()) << "the pick is cleared";
    // Deleting also drops the segment from the pick, unlike the moves and mode changes tested
    // further down, which leave the pick as it was.
    EXPECT_EQ(d.pick().getPathSeg(), nullptr);
    d.f.log().undo();
    EXPECT_EQ(*d.path, before);
    d.f.log().execute();
    EXPECT_EQ(d.xs(), std::vector<double>{20});
}

TEST(VertexCommands, DeletingTheActivePointMovesItOnFirst) {
    VertexDesign d;
    d.seg->setActivePoint(d.path, 1);
    d.choose({1});
    ASSERT_EQ(d.run(editcmds::makeDeleteSelectedVerticesCmd(d.f.w, 0)), 1);
    SimplePath* path = nullptr;
    int vertex = -1;
    d.seg->getActivePoint(path, vertex);
    EXPECT_EQ(vertex, 2);
    EXPECT_EQ(d.xs(), (std::vector<double>{0, 20}));
}

TEST(VertexCommands, APickTheCommandCannotTakeShowsItsMessageAndLogsNothing) {
    struct Case {
        const char* what;
        // Each entry is a vertex index with the part picked there: the anchor or one of its two
        // direction points.
        std::vector<std::pair<int, SimplePathTriplePart>> picked;
        PCommand* (*make)(DozWin*);
        const char* message;
    };
    // Split wants a single anchor and join exactly two, so one and three are both tried for join.
    // For the cusp a single direction point is enough to refuse the pick, even with anchors on
    // both sides of it.
    const Case cases[] = {
        {"split with two anchors",
         {{0, SPT_Vertex}, {2, SPT_Vertex}},
         [](DozWin* w) { return editcmds::makeSplitVertexCmd(w, 0); },
         "Select only the anchor point that you want to split."},
        {"join with one anchor",
         {{0, SPT_Vertex}},
         [](DozWin* w) { return editcmds::makeJoinVerticesCmd(w, 0); },
         "You can only join two anchor points together."},
        {"join with three anchors",
         {{0, SPT_Vertex}, {1, SPT_Vertex}, {2, SPT_Vertex}},
         [](DozWin* w) { return editcmds::makeJoinVerticesCmd(w, 0); },
         "You can only join two anchor points together."},
        {"cusp with a direction point beside anchors",
         {{0, SPT_Vertex}, {1, SPT_In}, {2, SPT_Vertex}},
         [](DozWin* w) { return editcmds::makeSetCuspModeCmd(w, 0); },
         "This operation only applies to anchors."},
        {"average with a direction point",
         {{1, SPT_Out}},
         [](DozWin* w) { return editcmds::makeAverageVerticesCmd(w, 3, 0); },
         "This operation only applies to anchors."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VertexDesign d;
        for (auto [v, part] : c.picked) d.pick().toggleVertex(PathSegVertex(v, d.path, part));
        // The list of shown boxes runs on from case to case, so the test compares its growth and
        // not its absolute length.
        const size_t shown = shownMessageBoxes().size();
        // The answer has to be arranged before the factory is called, because the box comes up
        // inside that call, before any command exists.
        expectMessageBox("", 0);
        EXPECT_EQ(c.make(d.f.w), nullptr);
        ASSERT_EQ(shownMessageBoxes().size(), shown + 1);
        EXPECT_EQ(shownMessageBoxes().back().text, c.message);
        EXPECT_EQ(d.f.log().length(), 0);
        EXPECT_EQ(d.pick().getSelectedVertices().size(), c.picked.size()) << "the pick stays";
    }
}

// Each case states the whole path expected afterwards, unpicked vertices included, so a change
// that spills over to a neighbour fails too.
TEST(VertexCommands, ModesMovesAndAveragesChangeThePickedVerticesOnly) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, SimplePathTriplePart>> picked;
        PCommand* (*make)(DozWin*);
        std::vector<SimplePathVertexTriple> after;
    };
    const SimplePathVertexTriple t0({-2, 0}, {0, 0}, {2, 0}), t1({8, 0}, {10, 0}, {12, 0}),
        t2({18, 0}, {20, 0}, {22, 0});
    // Straight pulls both handles onto the anchor and sets mode 1. An anchor picked together with
    // its out handle moves up by 5 and not by 10, and takes its unpicked in handle along.
    // Averaging (0, 0) and (20, 0) puts both anchors on (10, 0), with each handle still two units
    // away, at 8 and 12.
    const Case cases[] = {
        {"straight on two anchors",
         {{0, SPT_Vertex}, {2, SPT_Vertex}},
         [](DozWin* w) { return editcmds::makeSetStraightModeCmd(w, 0); },
         {SimplePathVertexTriple({0, 0}, {0, 0}, {0, 0}, 1), t1, SimplePathVertexTriple({20, 0}, {20, 0}, {20, 0}, 1)}},
        {"an anchor moves with its picked handle once",
         {{1, SPT_Vertex}, {1, SPT_Out}},
         [](DozWin* w) { return editcmds::makeMoveSelectedVerticesCmd(w, DVector(0, 5), 0); },
         {t0, SimplePathVertexTriple({8, 5}, {10, 5}, {12, 5}), t2}},
        {"a handle alone moves alone",
         {{2, SPT_In}},
         [](DozWin* w) { return editcmds::makeMoveSelectedVerticesCmd(w, DVector(0, 5), 0); },
         {t0, t1, SimplePathVertexTriple({18, 5}, {20, 0}, {22, 0})}},
        {"averaged onto the mean point",
         {{0, SPT_Vertex}, {2, SPT_Vertex}},
         [](DozWin* w) { return editcmds::makeAverageVerticesCmd(w, 3, 0); },
         {SimplePathVertexTriple({8, 0}, {10, 0}, {12, 0}), t1, SimplePathVertexTriple({8, 0}, {10, 0}, {12, 0})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VertexDesign d;
        const SimplePath before = *d.path;
        for (auto [v, part] : c.picked) d.pick().toggleVertex(PathSegVertex(v, d.path, part));
        ASSERT_EQ(d.run(c.make(d.f.w)), 1);
        EXPECT_EQ(d.path->getTripleList(), c.after);
        EXPECT_EQ(d.pick().getSelectedVertices().size(), c.picked.size()) << "the pick stays";
        d.f.log().undo();
        EXPECT_EQ(*d.path, before);
    }
    // Nothing picked: nothing to move or average.
    VertexDesign d;
    // An empty pick gives no command at all, so callers have to expect null from these factories
    // even when the segment is set.
    EXPECT_EQ(editcmds::makeMoveSelectedVerticesCmd(d.f.w, DVector(1, 1), 0), nullptr);
    EXPECT_EQ(editcmds::makeAverageVerticesCmd(d.f.w, 3, 0), nullptr);
}

// The same factory returns different kinds of command. With just a segment in the pick it works on
// the segment's path; with a stitch client set as well it makes an action of that client. The
// casts check which of the two came back.
TEST(VertexCommands, TheCommandFitsThePickedSegmentAndClient) {
    VertexDesign d;
    // A path segment: a path command.
    d.choose({1});
    PCommand* onPath = editcmds::makeSetCuspModeCmd(d.f.w, 0);
    EXPECT_NE(dynamic_cast<SelPathCommand*>(onPath), nullptr);
    // This command was never handed to the log, so the test has to free it itself.
    delete onPath;

    // Waves of a fur stitch client: the client's action.
    GenericStitchClient dog(SCT_Dogstitch);
    auto wave = std::make_unique<SimplePath>();
    for (double x : {0.0, 5.0, 9.0}) wave->addTriple(SimplePathVertexTriple(DPoint(x, 3)));
    SimplePath* w = d.f.design().adoptSimplePath(std::move(wave));
    // The client is given a path that the design has adopted. The pointer w stays in use through
    // all the steps below, including after the waves are deleted.
    dog.setDogWavePaths({w});
    d.seg->removeStitchClient(d.client.get());
    d.seg->addStitchClient(&dog);
    // The pick still holds vertex 1 of the outline from the first part. It is emptied before
    // vertices of the wave path are added, so that the two paths do not mix.
    d.pick().clear();
    d.pick().setPathSeg(d.seg);
    // Setting the client is what turns the pick from the segment's outline to the client's waves.
    d.pick().setStitchClient(&dog);
    d.pick().toggleVertex(PathSegVertex(0, w));
    d.pick().toggleVertex(PathSegVertex(2, w));
    PCommand* cusp = editcmds::makeSetCuspModeCmd(d.f.w, 0);
    ASSERT_NE(dynamic_cast<PathSegStitchClientActionCommand*>(cusp), nullptr);
    d.f.run(cusp);
    EXPECT_EQ(w->getTriple(0).mode, 1);
    EXPECT_EQ(w->getTriple(2).mode, 1);
    d.f.log().undo();
    EXPECT_EQ(w->getTriple(0).mode, 0);

    ASSERT_EQ(d.run(editcmds::makeDeleteAllWavesCmd(d.f.w, 0)), 1);
    // Deleting the waves empties the path but keeps the object, so w can still be read here, and
    // the undo fills the same path with its three vertices again.
    EXPECT_EQ(w->numTriples(), 0);
    d.f.log().undo();
    EXPECT_EQ(w->numTriples(), 3);

    // Waves of a segment that sews no fur stitch: nothing.
    d.seg->removeStitchClient(&dog);
    d.seg->addStitchClient(d.client.get());
    d.pick().setPathSeg(d.seg);
    // A vertex of the wave path is picked, yet the segment now has its running client back. Both
    // wave factories have to look at the client and answer null.
    d.pick().toggleVertex(PathSegVertex(1, w));
    EXPECT_EQ(editcmds::makeDeleteSelectedWavesCmd(d.f.w, 0), nullptr);
    EXPECT_EQ(editcmds::makeDeleteAllWavesCmd(d.f.w, 0), nullptr);
    d.seg->removeStitchClient(d.client.get());
}

// An operation that tells when it is freed.
class WatchedVertexOperation : public SimplePathOperation {
public:
    // The counter belongs to the test and is held by reference, so it must outlive the operation.
    // It goes up in the destructor, which lets the test see the moment of freeing without touching
    // the freed object.
    WatchedVertexOperation(SimplePath& p, int& freed) : SimplePathOperation(p), freed_(freed) {}
    ~WatchedVertexOperation() override { ++freed_; }
    // The operation does no work; the test is about who frees it, and its commands are never run.
    int execute() override { return 0; }
    int undo() override { return 0; }

private:
    int& freed_;
};

// The factory takes the operation over in both outcomes. Without a picked segment it returns null
// and has already freed the operation, so a caller must not delete it after a null answer.
// Otherwise the command owns it: the count stays at 1 while the command lives and reaches 2 when
// it is deleted.
TEST(VertexCommands, AnOperationNoCommandTakesIsFreed) {
    VertexDesign d;
    int freed = 0;
    d.pick().clear();  // no segment picked
    EXPECT_EQ(editcmds::makeSimplePathOperationCmd(d.f.w, new WatchedVertexOperation(*d.path, freed), 1, 0), nullptr);
    EXPECT_EQ(freed, 1);
    // Taken by a command, it goes with the command.
    d.pick().setPathSeg(d.seg);
    PCommand* c = editcmds::makeSimplePathOperationCmd(d.f.w, new WatchedVertexOperation(*d.path, freed), 1, 0);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(freed, 1);
    delete c;
    EXPECT_EQ(freed, 2);
}

TEST(VertexCommands, SplitJoinAndAddChangeTheShapeOfThePath) {
    VertexDesign d;
    const SimplePath before = *d.path;
    d.choose({0, 2});
    // The ends at 0 and 20 lie apart, so the join closes the path between them and keeps both
    // anchors.
    ASSERT_EQ(d.run(editcmds::makeJoinVerticesCmd(d.f.w, 0)), 1);
    EXPECT_EQ(d.path->isClosedSimplePath(), 1);
    // The vertices picked for the join must go first; left in the pick, they would count beside
    // anchor 1, and split accepts one anchor only.
    d.pick().clearVertices();
    d.pick().setPathSeg(d.seg);
    d.choose({1});
    ASSERT_EQ(d.run(editcmds::makeSplitVertexCmd(d.f.w, 0)), 1);
    EXPECT_EQ(d.path->isClosedSimplePath(), 0);
    // The closed path is cut at the anchor at x = 10, which becomes both the first and the last
    // one. The walk goes from 10 to 20, over the closing piece to 0 and back to 10, so three
    // anchors become four.
    EXPECT_EQ(d.xs(), (std::vector<double>{10, 20, 0, 10}));
    // Two commands were logged, so it takes two undos, the split first and then the join, to reach
    // the path as it was made.
    d.f.log().undo();
    d.f.log().undo();
    EXPECT_EQ(*d.path, before);

    d.pick().setPathSeg(d.seg);
    // The position names the piece that starts at vertex 1 and the parameter halfway along it.
    // With control points at 10, 12, 18 and 20 this gives (10 + 3 * 12 + 3 * 18 + 20) / 8 = 15,
    // the new anchor's x.
    d.pick().setCurrentPath(PathSegCurrentPath{d.path, SimplePathPosition(1, 0.5)});
    ASSERT_EQ(d.run(editcmds::makeAddVertexCmd(d.f.w, 0)), 1);
    EXPECT_EQ(d.xs(), (std::vector<double>{0, 10, 15, 20}));
    d.pick().clearCurrentPath();
    EXPECT_EQ(editcmds::makeAddVertexCmd(d.f.w, 0), nullptr);
}

// The menu route is checked against the factories themselves: each case runs the factory on one
// design and sends the menu id to another, made alike, and both paths must come out equal.
TEST(VertexCommands, TheVertexMenuIdsReachTheirCommandsThroughTheOutlineWindow) {
    // As the program fills it.
    outlineSeams().makeVertexCmd = [](DozWin* window, int id, int generate) {
        return editcmds::makeVertexMenuCmd(window, id, generate);
    };
    struct Case {
        int id;
        std::vector<int> picked;
        PCommand* (*make)(DozWin*, int);
    };
    const Case cases[] = {
        {1014, {1}, editcmds::makeDeleteSelectedVerticesCmd}, {1016, {0, 2}, editcmds::makeJoinVerticesCmd},
        {1017, {1}, editcmds::makeSetSymmetricModeCmd},       {1018, {1}, editcmds::makeSetSmoothModeCmd},
        {1019, {0, 1}, editcmds::makeSetCuspModeCmd},         {32789, {1}, editcmds::makeSetStraightModeCmd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The factory called directly gives the path the menu's command must
        // give it.
        std::unique_ptr<SimplePath> expected;
        {
            VertexDesign direct;
            for (int v : c.picked) direct.choose({v});
            ASSERT_EQ(direct.run(c.make(direct.f.w, 0)), 1);
            // The path belongs to the design of this block and goes with it, so the result is
            // copied out before the block ends.
            expected = std::make_unique<SimplePath>(*direct.path);
        }

        VertexDesign d;
        const SimplePath before = *d.path;
        for (int v : c.picked) d.choose({v});
        PEvent e(d.f.w, WM_COMMAND, static_cast<WPARAM>(c.id), 0);
        EXPECT_EQ(d.f.w->processCommandEvent(e), 1);
        EXPECT_EQ(*d.path, *expected);
        // Command 1018 is let off this check because the handles already lie in line with their
        // anchor, so smoothing need not alter the path. It must still match the direct result and
        // be logged.
        if (c.id != 1018) {
            EXPECT_FALSE(*d.path == before) << "the path changed";
        }
        ASSERT_TRUE(d.f.log().moreUndos()) << "logged";
        d.f.log().undo();
        EXPECT_EQ(*d.path, before);
    }
    // Split, on the path that Join closed, opens it at the anchor.
    {
        VertexDesign d;
        // Split by menu is tried on a closed path, so the path is first joined through the
        // factory. The result is the same 10, 20, 0, 10 as in the test above.
        d.choose({0, 2});
        ASSERT_EQ(d.run(editcmds::makeJoinVerticesCmd(d.f.w, 0)), 1);
        d.pick().clearVertices();
        d.pick().setPathSeg(d.seg);
        d.choose({1});
        PEvent e(d.f.w, WM_COMMAND, static_cast<WPARAM>(1015), 0);
        EXPECT_EQ(d.f.w->processCommandEvent(e), 1);
        EXPECT_EQ(d.path->isClosedSimplePath(), 0);
        EXPECT_EQ(d.xs(), (std::vector<double>{10, 20, 0, 10}));
    }
    // Add Anchor takes the pick's place on its path.
    {
        VertexDesign d;
        d.pick().setCurrentPath(PathSegCurrentPath{d.path, SimplePathPosition(1, 0.5)});
        PEvent e(d.f.w, WM_COMMAND, static_cast<WPARAM>(1020), 0);
        EXPECT_EQ(d.f.w->processCommandEvent(e), 1);
        EXPECT_EQ(d.xs(), (std::vector<double>{0, 10, 15, 20}));
    }
    // No fur stitch for the wave items: nothing logged,
    // and the command still answers 1.
    for (int id : {1093, 1095}) {
        SCOPED_TRACE(id);
        VertexDesign d;
        const SimplePath before = *d.path;
        PEvent e(d.f.w, WM_COMMAND, static_cast<WPARAM>(id), 0);
        EXPECT_EQ(d.f.w->processCommandEvent(e), 1);
        EXPECT_FALSE(d.f.log().moreUndos());
        EXPECT_EQ(*d.path, before);
    }
    // Without a window there is no pick to read, and the answer is null.
    EXPECT_EQ(editcmds::makeVertexMenuCmd(nullptr, 1014, 0), nullptr);
    // The seam is shared state outside this test, so it is emptied again; otherwise later tests
    // would run with this hook still in place.
    outlineSeams().makeVertexCmd = nullptr;
}

TEST(VertexCommands, AverageAnchorsAveragesThePickedAnchorsAsTheDialogChose) {
    // As the program fills it.
    outlineSeams().makeAverageAnchorsCmd = [](DozWin* window, short mode, int generate) {
        return editcmds::makeAverageVerticesCmd(window, static_cast<unsigned short>(mode), generate);
    };
    // The ends of the path apart both ways: (0, 0) and (20, 6), their
    // average (10, 3); the middle anchor is not picked.
    struct Case {
        // The choice is the dialog control to click, the mode is the number the factory must be
        // given for it, and the two points are where the picked end anchors should land.
        int choice;
        unsigned short mode;
        DPoint first, last;
    };
    // Mode 1 averages y and keeps x, mode 2 averages x and keeps y, and mode 3 does both. With
    // ends at (0, 0) and (20, 6) the averages are x = 10 and y = 3.
    const Case cases[] = {
        {AvrgDialog::kAlignVertically, 1, {0, 3}, {20, 3}},
        {AvrgDialog::kAlignHorizontally, 2, {10, 0}, {10, 6}},
        {AvrgDialog::kAlignToPoint, 3, {10, 3}, {10, 3}},
    };
    // Lifts the last vertex to y = 6. On the level path as made, averaging y would change nothing,
    // and modes 2 and 3 would give the same result.
    auto raise = [](VertexDesign& d) { d.path->changeTriple(2, SimplePathVertexTriple({18, 6}, {20, 6}, {22, 6})); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // The factory called directly gives the path the menu's command must
        // give it.
        std::unique_ptr<SimplePath> expected;
        {
            VertexDesign direct;
            raise(direct);
            direct.choose({0, 2});
            ASSERT_EQ(direct.run(editcmds::makeAverageVerticesCmd(direct.f.w, c.mode, 0)), 1);
            expected = std::make_unique<SimplePath>(*direct.path);
        }
        VertexDesign d;
        raise(d);
        // Taken after the lift, which is not a logged command, so the undo below leads back to the
        // lifted path and not to the level one.
        const SimplePath before = *d.path;
        d.choose({0, 2});
        // The clicks are arranged before the event is sent, because the dialog opens and closes
        // inside processCommandEvent.
        platform::automation::expectDialog(AvrgDialog::kTemplate, [&](platform::automation::ModalDialog& dialog) {
            dialog.click(c.choice);
            dialog.click(IDOK);
        });
        PEvent e(d.f.w, WM_COMMAND, static_cast<WPARAM>(1043), 0);
        EXPECT_EQ(d.f.w->processCommandEvent(e), 1);
        EXPECT_EQ(*d.path, *expected);
        EXPECT_EQ(d.path->getTriple(0).vertex, c.first);
        EXPECT_EQ(d.path->getTriple(1), before.getTriple(1));
        EXPECT_EQ(d.path->getTriple(2).vertex, c.last);
        // The handles go along with their anchors.
        EXPECT_EQ(d.path->getTriple(2).in, c.last - DVector(2, 0));
        // Choosing in the dialog and averaging two anchors make a single entry in the log, so one
        // undo restores both.
        ASSERT_EQ(d.f.log().length(), 1);
        d.f.log().undo();
        EXPECT_EQ(*d.path, before);
        d.f.log().execute();
        EXPECT_EQ(*d.path, *expected);
    }
    // Cancelled, or a direction point picked: nothing changes and nothing
    // is logged.
    {
        VertexDesign d;
        const SimplePath before = *d.path;
        d.choose({0, 2});
        // An option is chosen before Cancel, so the test shows that the choice has no effect
        // unless OK is pressed.
        platform::automation::expectDialog(AvrgDialog::kTemplate, [](platform::automation::ModalDialog& dialog) {
            dialog.click(AvrgDialog::kAlignToPoint);
            dialog.click(IDCANCEL);
        });
        PEvent e(d.f.w, WM_COMMAND, static_cast<WPARAM>(1043), 0);
        EXPECT_EQ(d.f.w->processCommandEvent(e), 1);
        EXPECT_EQ(*d.path, before);
        EXPECT_EQ(d.f.log().length(), 0);
    }
    {
        VertexDesign d;
        const SimplePath before = *d.path;
        d.choose({0});
        // The second pick is the in handle of vertex 2, not its anchor. The dialog still opens and
        // is answered with OK; the refusal follows as a message box, so both answers have to be
        // arranged beforehand.
        d.choose({2}, SPT_In);
        platform::automation::expectDialog(AvrgDialog::kTemplate,
                                           [](platform::automation::ModalDialog& dialog) { dialog.click(IDOK); });
        const size_t shown = shownMessageBoxes().size();
        expectMessageBox("", 0);
        PEvent e(d.f.w, WM_COMMAND, static_cast<WPARAM>(1043), 0);
        EXPECT_EQ(d.f.w->processCommandEvent(e), 1);
        ASSERT_EQ(shownMessageBoxes().size(), shown + 1);
        EXPECT_EQ(shownMessageBoxes().back().text, "This operation only applies to anchors.");
        EXPECT_EQ(*d.path, before);
        EXPECT_EQ(d.f.log().length(), 0);
    }
    // Empties this shared hook too, so that the averaging command does not stay installed for
    // later tests.
    outlineSeams().makeAverageAnchorsCmd = nullptr;
}

}  // namespace
