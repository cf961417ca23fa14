// The stitch types' own handles: tagged and slice lines, wave vertices,
// sequins, rhinestones and their corners; what the per-type factory offers
// for each probe and what a drag of each session makes.
#include "corvane/BasicStitchClientEvent.h"
#include "corvane/PPickSessionFactory.h"
#include "corvane/PathSegStitchClientActionCommand.h"
#include "corvane/Seg2PickInput.h"
#include "corvane/StitchClientLinePickSession.h"
#include "corvane/StitchClientPlacedBeadPickSessions.h"
#include "corvane/StitchClientSeg2PickSession.h"
#include "corvane/StitchClientSequinMultiPickSession.h"
#include "corvane/WaveVertexPickSession.h"
#include "fosmere/GDeviceStitchClientDrawer.h"
#include "rastock/ClientActions.h"
#include "session_fixture.h"
#include "tamsic/Sequins.h"
#include <climits>
#include <cmath>

using namespace sessiontest;

namespace {

// Base of the tests here. A test puts a shape and a stitch client in place, press() asks the
// factory for a session, inner() looks through the wrapper for the session type expected, the
// fixture's drag() plays the moves, and lastAction() reads what reached the window's command log.
// The segment is passed to the factory by hand, so shapes left over from earlier rows at the same
// place are not what the probe is given.
class StitchSessions : public SessionTest {
protected:
    // The session the factory offers for a press (tolerance 1: near 5,
    // far 10, three pixels of 1).
    std::unique_ptr<Seg2PickSession> press(PathSeg* seg, double x, double y, BeadArray flags, int shift = 0,
                                           int control = 0, double tolerance = 1.0) {
        // The tolerance scales the reaches: near is 5 times it and the line reach 3 times it. With
        // 0.2 a bead answers within 1 and a line within 0.6, so a test picks its tolerance to keep
        // neighbouring handles apart.
        Seg2PickInput in(1, 0, 1, DPoint(x, y), tolerance, shift, control, flags);
        // The caller owns the session. A null pointer means the factory offered nothing, and
        // several tests expect just that.
        return std::unique_ptr<Seg2PickSession>(factory.createPickSession(in, seg));
    }
    // Null both when there is no session and when the wrapped one is of another type, so a null
    // check on the result covers both. The pointer is borrowed from the wrapper and is good only
    // while the wrapper lives.
    template <class S>
    static S* inner(Seg2PickSession* s) {
        // A dynamic_cast of a null pointer gives null, so the result of a press that found nothing
        // can be passed in unchecked.
        auto* sc = dynamic_cast<StitchClientSeg2PickSession*>(s);
        return sc ? dynamic_cast<S*>(&sc->getSession()) : nullptr;
    }
    // Follows the log's cursor, not its last entry, so the tests read the action before they undo.
    // Null for an empty log, for a command of another class and for an action without a name.
    const NamedClientAction* lastAction() {
        PCommandLog* log = window->log();
        // Without this check an empty log would be asked for a command at its cursor.
        if (log->length() == 0) return nullptr;
        auto* c = dynamic_cast<PathSegStitchClientActionCommand*>(log->getCommand(log->getCursor()));
        return c ? dynamic_cast<const NamedClientAction*>(c->getAction()) : nullptr;
    }
    // GoogleTest builds a new fixture for each test, so a factory is shared by the presses of one
    // test but not between tests.
    PPickSessionFactory factory;
};

// A line across the 10 x 10 square from the middle of the bottom (east) to
// the middle of the top (west), or, with x, from (x, 0) to (x, 10).
TaggedLine stitchSessionsVertical(double x, int tag) { return TaggedLine{at(0, x / 10), at(2, 1 - x / 10), tag}; }

// The flags filter the lines before they are counted. With flag 3 alone the corner line at x = 6,
// second in the list, has index 0; with flags 2 and 3 together the line at x = 8 has index 2. The
// same index must come back in the action's integers.
TEST_F(StitchSessions, TaggedLinesOfferBeadsBeforeLinesAndCountOnlyTheLinesConsidered) {
    struct Row {
        const char* name;
        int type;
        BeadArray flags;
        DPoint press;
        int mode;   // the session's movement mode
        int index;  // the line index it carries
        int id;     // display id
        const char* move;
    };
    // Lines: an angle line at x = 2, a corner line at x = 6, an angle line
    // at x = 8.
    const Row rows[] = {
        {"east bead of the first", 0, only({2, 3}), {2, 0}, 0, 0, 10, "TaggedLineMoveAction"},
        {"west bead of the third", 0, only({2, 3}), {8, 10}, 1, 2, 10, "TaggedLineMoveAction"},
        {"corner lines only: the first corner line", 0, only({3}), {6, 0}, 0, 0, 11, "TaggedLineMoveAction"},
        {"the line itself", 0, only({2, 3}), {8, 5}, 3, 2, 10, "TaggedLineMoveAction"},
        {"a dog stitch's line", 20, only({2, 3}), {6, 10}, 1, 1, 21, "DogstitchTaggedLineMoveAction"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The log is emptied for each row, so that lastAction() can't answer with the command of
        // the row before.
        window->log()->clearLog();
        PathSeg* seg = addSquare(0, 0, 10);
        GenericStitchClient* client = addClient(seg, r.type);
        // The helper turns x into a fraction on two sides that run in opposite directions: x = 2
        // gives 0.2 along side 0, the point (2, 0), and 0.8 along side 2, the point (2, 10).
        client->setTaggedLines(
            {stitchSessionsVertical(2, 0), stitchSessionsVertical(6, 1), stitchSessionsVertical(8, 0)});
        // A copy, not a reference: the drag changes the client's own list, and the check after the
        // undo needs the old one.
        const std::vector<TaggedLine> before = client->getTaggedLines();
        // Tolerance 0.2: beads within 1, lines within 0.6.
        auto s = press(seg, r.press.x, r.press.y, r.flags, 0, 0, 0.2);
        auto* line = inner<StitchClientLinePickSession>(s.get());
        ASSERT_NE(line, nullptr);
        // Mode 0 is a drag of the east bead, 1 of the west bead, 3 of the line as a whole. At (2,
        // 0) the press lies on the bead and on the line alike, and mode 0 shows that the bead was
        // tried first; at (8, 5) both beads are 5 away, so only the line can answer.
        EXPECT_EQ(line->getContext().getMovementMode(), r.mode);
        EXPECT_EQ(line->getLineIndex(), r.index);
        EXPECT_EQ(line->getDisplayId().getId(), r.id);
        ASSERT_TRUE(drag(*s, {move(r.press.x + 1.5, r.press.y), move(r.press.x + 1, r.press.y)}));
        const NamedClientAction* a = lastAction();
        ASSERT_NE(a, nullptr);
        EXPECT_STREQ(a->getName(), r.move);
        EXPECT_EQ(a->getInts(), std::vector<int>{r.index});
        window->log()->undo();
        // Compares the whole list, so an undo that restored the dragged line but disturbed another
        // would fail here.
        EXPECT_EQ(client->getTaggedLines(), before);
    }
}

// Each row starts on the east bead at (2, 0), which is mode 0, and differs in keys and moves. The
// keys of the last move decide: Shift or Ctrl there gives mode 3, and Ctrl also turns the move
// into a copy. A Ctrl held at the press and released later leaves no trace, and a last move off
// the shape makes no action.
TEST_F(StitchSessions, ALineDragMovesCopiesOrDoesNothingByItsLastMove) {
    struct Row {
        const char* name;
        std::vector<Seg2PickSession::Input> moves;
        int pressControl;
        const char* action;  // null: none
        int modeAfter;
    };
    const Row rows[] = {
        {"no key: a move in the bead's mode", {move(5, 0.5), move(6, 0)}, 0, "TaggedLineMoveAction", 0},
        {"Shift from the middle: the whole line, still a move",
         {move(5, 0), move(6, 0, 1)},
         0,
         "TaggedLineMoveAction",
         3},
        {"Ctrl at the last move: a copy", {move(5, 0), move(6, 0, 0, 1)}, 0, "TaggedLineCopyAction", 3},
        {"Ctrl at the press, released before the end: a move",
         {move(5, 0, 0, 1), move(6, 0)},
         1,
         "TaggedLineMoveAction",
         0},
        {"ending off the shape", {move(6, 0), move(6, -8)}, 0, nullptr, 0},
        {"ending off the shape with Ctrl", {move(6, 0), move(6, -8, 0, 1)}, 0, nullptr, 3},
        {"press and release", {}, 0, nullptr, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        window->log()->clearLog();
        PathSeg* seg = addSquare(0, 0, 10);
        GenericStitchClient* client = addClient(seg, 0);
        client->setTaggedLines({stitchSessionsVertical(2, 0)});
        auto s = press(seg, 2, 0, only({2}), 0, r.pressControl);
        auto* line = inner<StitchClientLinePickSession>(s.get());
        ASSERT_NE(line, nullptr);
        bool made = drag(*s, r.moves);
        EXPECT_EQ(made, r.action != nullptr);
        // With no moves only the missing action is checked; modeAfter describes the state after a
        // last move.
        if (!r.moves.empty()) {
            EXPECT_EQ(line->getContext().getMovementMode(), r.modeAfter);
        }
        if (made) {
            EXPECT_STREQ(lastAction()->getName(), r.action);
            EXPECT_EQ(lastAction()->getInts(), std::vector<int>{0});
            // A copy keeps the dragged line and adds one, giving 2; a move leaves the single line.
            EXPECT_EQ(client->getTaggedLines().size(), strcmp(r.action, "TaggedLineCopyAction") == 0 ? 2u : 1u);
        }
    }
}

// The press at (5.5, 5) is 0.5 from the line, inside its reach of 1.5, and over 5 from either
// bead, outside their 2.5. The drag therefore starts in mode 3.
TEST_F(StitchSessions, ALineHitInTheMiddleKeepsMovementModeThree) {
    PathSeg* seg = addSquare(0, 0, 10);
    addClient(seg, 0)->setSliceLines({stitchSessionsVertical(5, 0)});
    // Tolerance 0.5: the beads are found within 2.5, the line within 1.5.
    Seg2PickInput in(1, 0, 1, DPoint(5.5, 5), 0.5, 0, 0, only({11}));
    std::unique_ptr<Seg2PickSession> s(factory.createPickSession(in, seg));
    auto* line = inner<StitchClientLinePickSession>(s.get());
    ASSERT_NE(line, nullptr);
    // Without a key, then with Shift, then without again. A drag begun on a bead returns to the
    // bead's mode once the key is up; one begun in the middle has no such mode to return to and
    // must stay at 3.
    for (auto m : {move(6, 5), move(7, 5, 1), move(7, 6)}) {
        s->pickerMoved(m);
        EXPECT_EQ(line->getContext().getMovementMode(), 3);
    }
    EXPECT_EQ(s->getStatusMessage(), "");
    // The same session goes on after the moves above, so the action comes from a drag that has
    // already been through a Shift move.
    ASSERT_TRUE(drag(*s, {move(8, 5)}));
    EXPECT_STREQ(lastAction()->getName(), "SliceLineMoveAction");
}

// Wave fills offer wave vertices only with flags 2 and 5 and a wave fill;
// the wave number decides which wave lines are tried.
TEST_F(StitchSessions, WaveVerticesFollowTheFillTypeTheFlagsAndTheWaveNumber) {
    struct Row {
        const char* name;
        // The number for a wave fill depends on the client type: 3 for type 1, but 1 for types 23
        // and 29. That is why fill type 1 gives no session in one row and a session in two others.
        int type, fillType;
        double waveNumber;
        BeadArray flags;
        DPoint press;
        int wave;  // which wave line's vertex is dragged; -1 none
    };
    // Converting NaN or 1e300 directly to int is undefined in C++, so the rows fix an answer for
    // each: no wave line for NaN, the first line for 1e300.
    const double nan = std::nan("");
    // The first wave line has a vertex at (3, 3), the second at (7, 7).
    const Row rows[] = {
        {"one wave line", 1, 3, 1, only({2, 5}), {3, 3}, 0},
        {"the second is not tried with one", 1, 3, 1, only({2, 5}), {7, 7}, -1},
        {"two: the second when the first has none", 1, 3, 2, only({2, 5}), {7, 7}, 1},
        {"2.7 counts as two", 1, 3, 2.7, only({2, 5}), {7, 7}, 1},
        {"three or more: only the first", 1, 3, 3, only({2, 5}), {7, 7}, -1},
        {"NaN counts as none", 1, 3, nan, only({2, 5}), {3, 3}, -1},
        {"far beyond any int counts as many", 1, 3, 1e300, only({2, 5}), {3, 3}, 0},
        {"negative counts as none", 1, 3, -2, only({2, 5}), {3, 3}, -1},
        {"not a wave fill", 1, 1, 1, only({2, 5}), {3, 3}, -1},
        {"flag 5 off", 1, 3, 1, only({2}), {3, 3}, -1},
        {"sequin fill's wave fill is 1", 23, 1, 1, only({2, 5}), {3, 3}, 0},
        {"rhinestone fill", 29, 1, 2, only({2, 5}), {7, 7}, 1},
    };
    // Below 1 no wave line is tried, from 2 up to 3 both are, and otherwise only the first. The
    // 2.7 row shows that the number is cut, not rounded: rounded to 3 it would try the first line
    // alone, and the press at (7, 7) would find nothing.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        PathSeg* seg = addSquare(0, 0, 10);
        GenericStitchClient* client = addClient(seg, r.type);
        paths.push_back(square(3, 3, 0.5));
        // The bare pointer outlives later growth of the list, because the list moves the smart
        // pointers and not the paths they hold.
        SimplePath* first = paths.back().get();
        paths.push_back(square(7, 7, 0.5));
        SimplePath* second = paths.back().get();
        client->setFillType(r.fillType);
        client->setWaveNumber(r.waveNumber);
        client->setWavePaths(first, second);
        // Entry and exit beads elsewhere, so only waves can answer.
        client->setEntry(at(1, 0.5), DPoint(10, 5));
        client->setExit(at(1, 0.5), DPoint(10, 5));
        Seg2PickInput in(1, 0, 1, r.press, 0.2, 0, 0, r.flags);  // near distance 1
        std::unique_ptr<Seg2PickSession> s(factory.createPickSession(in, seg));
        auto* wave = inner<WaveVertexPickSession>(s.get());
        ASSERT_EQ(wave != nullptr, r.wave >= 0);
        if (wave) {
            // Compared by address: the session has to refer to the client's own wave line, not to
            // an equal copy.
            EXPECT_EQ(&wave->getWavePath(), r.wave == 0 ? first : second);
        }
    }
}

TEST_F(StitchSessions, ADogStitchOffersItsWaveVerticesWhateverTheFlagsEarliestLineFirst) {
    PathSeg* seg = addSquare(0, 0, 10);
    GenericStitchClient* client = addClient(seg, 20);
    paths.push_back(square(3, 3, 0.5));
    SimplePath* a = paths.back().get();
    paths.push_back(square(3.2, 3, 0.5));
    SimplePath* b = paths.back().get();
    // Both lines have a vertex about 0.1 from the press at (3.1, 3), so distance doesn't settle
    // it. The line given first wins, which is b, although a was built first.
    client->setDogWavePaths({b, a});
    client->setEntry(at(1, 0.5), DPoint(10, 5));
    client->setExit(at(1, 0.5), DPoint(10, 5));
    Seg2PickInput in(1, 0, 1, DPoint(3.1, 3), 0.2, 0, 0, BeadArray());
    std::unique_ptr<Seg2PickSession> s(factory.createPickSession(in, seg));
    auto* wave = inner<WaveVertexPickSession>(s.get());
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(&wave->getWavePath(), b);
    EXPECT_EQ(wave->getActionClass(), ClientActionClass::DogstitchStitchClient_WaveSPAction);
}

TEST_F(StitchSessions, AWaveVertexDragNeedsThreePixelsAndUndoesExactly) {
    PathSeg* seg = addSquare(0, 0, 10);
    GenericStitchClient* client = addClient(seg, 1);
    paths.push_back(square(3, 3, 2));
    SimplePath* wave = paths.back().get();
    client->setFillType(3);
    client->setWaveNumber(1);
    client->setWavePaths(wave, nullptr);
    // The drag writes into the wave line itself, so the state to compare with after an undo is
    // kept as a value.
    const SimplePath before = *wave;
    XFSimplePathTransform identity;
    struct Row {
        const char* name;
        std::vector<Seg2PickSession::Input> moves;
        bool action;
    };
    // Pixel size 1: the drag must reach 3 from the press at (3, 3).
    for (const Row& r :
         {Row{"press and release", {}, false}, Row{"short of three", {move(5.9, 3)}, false},
          Row{"exactly three", {move(6, 3)}, true}, Row{"four away and back", {move(7, 3), move(3, 3)}, true}}) {
        SCOPED_TRACE(r.name);
        window->log()->clearLog();
        // Built directly and not through the factory, which fixes what the row depends on: vertex
        // 0, a pixel size of 1 and a press exactly at (3, 3).
        auto* session = new WaveVertexPickSession(ClientActionClass::ComplexFillStitchClient_WaveSPAction, identity,
                                                  *wave, 0, 1.0, DPoint(3, 3), SCStringId(0));
        StitchClientSeg2PickSession s(*seg, *client, session, 1.0, "");
        // The farthest reach counts, not the final place. Going to 5.9 reaches 2.9 and makes
        // nothing; going to 6 reaches exactly 3 and is enough; going to 7 and back ends where it
        // began, yet makes an action because 4 was reached on the way.
        EXPECT_EQ(drag(s, r.moves), r.action);
        if (!r.action) continue;
        EXPECT_STREQ(lastAction()->getName(), "ComplexFillStitchClient_WaveSPAction");
        EXPECT_EQ(wave->getTriple(0).vertex, r.moves.back().point);
        window->log()->undo();
        EXPECT_EQ(*wave, before);
        // Runs the undone command again, which must put the vertex back at the last move without
        // help from the session.
        window->log()->execute();
        EXPECT_EQ(wave->getTriple(0).vertex, r.moves.back().point);
        // The segment, client and wave line are shared by the rows. This second undo returns the
        // vertex to (3, 3), where the next row presses.
        window->log()->undo();
    }
}

TEST_F(StitchSessions, WaveVertexKeysSnapForOneMoveAndMakeACuspForGood) {
    paths.push_back(std::make_unique<SimplePath>());
    SimplePath* wave = paths.back().get();
    wave->addTriple(SimplePathVertexTriple(DPoint(0, 0)));
    wave->addTriple(SimplePathVertexTriple(DPoint(8, 0), DPoint(10, 0), DPoint(12, 0), 0));
    XFSimplePathTransform identity;
    // Driven by bare events without the wrapper, so that the picked vertex and the cusp mode can
    // be read after each single move.
    WaveVertexPickSession session(ClientActionClass::DogstitchStitchClient_WaveSPAction, identity, *wave, 1, 1.0,
                                  DPoint(10, 0), SCStringId(0));
    StitchClientPath path;
    session.handleEvent(BasicStitchClientEvent(DPoint(15, 4.9), 1, 1, 0), path);
    // From the vertex at (10, 0) the pointer has gone (5, 4.9). On the diagonal that is (4.95,
    // 4.95), half of 9.9 each way. Keeping the length instead would give 4.9503, which the
    // tolerance also accepts.
    EXPECT_NEAR(session.getContext().getPickedTriple().vertex.y, 4.95, 0.01);  // snapped to 45 degrees
    session.handleEvent(BasicStitchClientEvent(DPoint(15, 4.9), 1, 0, 1), path);
    // The snap isn't remembered: with Shift up the vertex is at the pointer again, exactly.
    EXPECT_EQ(session.getContext().getPickedTriple().vertex, DPoint(15, 4.9));
    EXPECT_EQ(session.getContext().isCuspMode(), 1);
    session.handleEvent(BasicStitchClientEvent(DPoint(16, 4.9), 1, 0, 0), path);
    EXPECT_EQ(session.getContext().isCuspMode(), 1);  // Ctrl released: still a cusp
}

// Adds a square of side 100 with a client of type 22. On its bottom side a fraction is x / 100, so
// at(0, 0.2) is the point (20, 0). The entry and exit beads are put at (100, 50), over 50 from the
// presses on that side, so they can't answer in a sequin's place.
class SequinSessions : public StitchSessions {
protected:
    void SetUp() override {
        // An override replaces the base version, so the base set-up runs only because it is called
        // here.
        StitchSessions::SetUp();
        seg = addSquare(0, 0, 100);
        client = addClient(seg, 22);
        client->setEntry(at(1, 0.5), DPoint(100, 50));
        client->setExit(at(1, 0.5), DPoint(100, 50));
    }
    PathSeg* seg = nullptr;
    GenericStitchClient* client = nullptr;
};

TEST_F(SequinSessions, ASequinPressGivesItsLookAndIndexAndOnlyWithBothFlags) {
    SequinSettings set;
    set.size = 3;
    set.hole = 1;
    set.width = 4;
    set.length = 2;
    set.direction = 1;
    set.proportional = 1;
    set.secondSize = 2;
    set.secondHole = 0.6;
    set.secondShape = PGUIDWrapper::fromNumber(77);
    client->setSequinSettings(set);
    // The number beside each place is the kind: 0 takes the first size and hole, 1 the second.
    // Manual points are a separate list with its own count, so the one at x = 80 has index 0.
    client->setSequinPoints({{at(0, 0.2), 0}, {at(0, 0.5), 1}});
    client->setManualSequinPoints({{at(0, 0.8), 0}});
    struct Row {
        const char* name;
        BeadArray flags;
        int manual;
        double x;
        int index;  // -1: no session
        double halfA, halfB, halfC, angle;
        int option;
    };
    const Row rows[] = {
        {"first kind", only({6, 12}), 0, 20, 0, 15, 15, 5, 270, 1},
        {"second kind", only({6, 12}), 0, 50, 1, 10, 10, 3, 90, 1},
        {"flag 12 off", only({6}), 0, 20, -1, 0, 0, 0, 0, 0},
        {"flag 6 off", only({12}), 0, 20, -1, 0, 0, 0, 0, 0},
        {"manual mode offers only the manual points", only({6, 12}), 1, 20, -1, 0, 0, 0, 0, 0},
        {"the manual point", only({6, 12}), 1, 80, 0, 15, 15, 5, 270, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Set for each row, since the rows share one client and the mode would carry over.
        client->setManualSequin(r.manual);
        auto s = press(seg, r.x, 0, r.flags);
        auto* sequin = inner<StitchClientSequinPickSession>(s.get());
        ASSERT_EQ(sequin != nullptr, r.index >= 0);
        if (!sequin) continue;
        EXPECT_EQ(sequin->getIndex(), r.index);
        EXPECT_EQ(sequin->getDisplayId().getId(), 0);
        // The half sizes are the settings times 5: size 3 and hole 1 give 15 and 5, the second
        // size 2 and hole 0.6 give 10 and 3.
        EXPECT_DOUBLE_EQ(sequin->getLook().halfSizeA, r.halfA);
        EXPECT_DOUBLE_EQ(sequin->getLook().halfSizeB, r.halfB);
        EXPECT_DOUBLE_EQ(sequin->getLook().halfSizeC, r.halfC);
        EXPECT_DOUBLE_EQ(sequin->getLook().angle, r.angle);
        EXPECT_EQ(sequin->getLook().option, r.option);
    }
    // An eccentric shape draws at its width and length.
    gSequinShapeManager.add(PSequinShape("Oval", set.shape, {}, 1));
    // The last row left manual mode on, in which the press at x = 20 would find nothing.
    client->setManualSequin(0);
    auto s = press(seg, 20, 0, only({6, 12}));
    auto* sequin = inner<StitchClientSequinPickSession>(s.get());
    ASSERT_NE(sequin, nullptr);
    // Width 4 and length 2, again times 5, replace the 15 by 15 that size 3 gave before the shape
    // was added.
    EXPECT_DOUBLE_EQ(sequin->getLook().halfSizeA, 20);
    EXPECT_DOUBLE_EQ(sequin->getLook().halfSizeB, 10);
}

TEST_F(SequinSessions, ASequinDragMovesThatSequinByItsIndexAndShiftSetsTheMode) {
    client->setSequinPoints({{at(0, 0.2), 0}, {at(0, 0.3), 0}});
    // A copy of the whole client, so the comparison after the undo covers more than the sequin
    // list.
    const GenericStitchClient before = *client;
    auto s = press(seg, 20, 0, only({6, 12}), 1, 0);
    auto* sequin = inner<StitchClientSequinPickSession>(s.get());
    ASSERT_NE(sequin, nullptr);
    EXPECT_EQ(sequin->getContext().getMode(), 0);  // Shift at the press
    // Here Shift means mode 0 and no Shift mode 1, and each move sets it anew. Ctrl is held in
    // this move to show that it has no effect.
    s->pickerMoved(move(25, 1, 0, 1));
    EXPECT_EQ(sequin->getContext().getMode(), 1);  // Ctrl is no key here
    // Past its neighbour, the action still names sequin 0.
    ASSERT_TRUE(drag(*s, {move(45, 1)}));
    const NamedClientAction* a = lastAction();
    ASSERT_NE(a, nullptr);
    EXPECT_STREQ(a->getName(), "SequinStitchClient_SequinPointAction");
    EXPECT_EQ(a->getInts(), std::vector<int>{0});
    // The pointer ends at (45, 1), just off the side, and the sequin goes to the nearest place on
    // the path, (45, 0). It has passed its neighbour at 0.3 and is still first in the list: the
    // points are not sorted again.
    EXPECT_NEAR(client->getSequinPoints()[0].point.getPos().getPosition().t, 0.45, 1e-6);
    window->log()->undo();
    EXPECT_TRUE(*client == before);
}

TEST_F(SequinSessions, RhinestonesAndTheirCornersDragByIndex) {
    GenericStitchClient* stones = addClient(seg, 28);
    stones->setEntry(at(1, 0.5), DPoint(100, 50));
    stones->setExit(at(1, 0.5), DPoint(100, 50));
    stones->setRhinestoneCorners({at(2, 0.5), at(3, 0.5)});
    stones->setManualRhinestonePoints({at(0, 0.5)});
    stones->setRhinestoneSize(4);

    // Side 3 runs down from (0, 100) to (0, 0), so its middle is (0, 50), the second corner in the
    // list and hence index 1.
    auto corner = press(seg, 0, 50, only({10}));
    auto* c = inner<StitchClientRhinestoneCornerPickSession>(corner.get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->getIndex(), 1);
    EXPECT_EQ(c->getDisplayId().getId(), 31);
    ASSERT_TRUE(drag(*corner, {move(0, 40)}));
    EXPECT_STREQ(lastAction()->getName(), "RhinestoneStitchClient_CornerBeadAction");
    ASSERT_EQ(lastAction()->getPoints().size(), 1u);
    EXPECT_POINT(lastAction()->getPoints()[0], DPoint(0, 40));

    auto stone = press(seg, 50, 0, only({8}));
    auto* r = inner<StitchClientRhinestonePickSession>(stone.get());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->getDisplayId().getId(), 0);
    // Size 4 times 5, the same scale as for sequins, but the full size here and not a half.
    EXPECT_DOUBLE_EQ(r->getSize(), 20);
    ASSERT_TRUE(drag(*stone, {move(60, 0)}));
    EXPECT_STREQ(lastAction()->getName(), "RhinestoneStitchClient_RhinestonePointAction");
    EXPECT_NEAR(stones->getManualRhinestonePoints()[0].getPos().getPosition().t, 0.6, 1e-6);
    EXPECT_EQ(press(seg, 50, 0, only({10})), nullptr);  // flag 8 off
}

TEST_F(SequinSessions, SelectedSequinsMoveAlongThePathInOneUndoableStep) {
    client->setSequinPoints({{at(0, 0.1), 0}, {at(0, 0.2), 1}, {at(0, 0.3), 0}, {at(0, 0.4), 0}});
    const GenericStitchClient before = *client;
    std::unique_ptr<StitchClientPath> path = seg->getStitchClientPath();
    BasicStitchClientEvent pressEvent(DPoint(30, 0), 1, 0, 0);
    // Listed out of design order: the action keeps the caller's order.
    auto* multi = new StitchClientSequinMultiPickSession(pressEvent, *path, {at(0, 0.3).getPos(), at(0, 0.1).getPos()},
                                                         DPoint(30, 0), 3, {2, 0}, {0, 1}, 5, 5, 0, 1,
                                                         PGUIDWrapper::circle(), 90, 8, 2, PGUIDWrapper::circle());
    StitchClientSeg2PickSession s(*seg, *client, multi, 1.0, "");
    // Still: nothing to do.
    EXPECT_EQ(s.createCommand(*window, 0), nullptr);
    // The two kinds draw at their own sizes: one ring of 5 and one of 8.
    RecordingDevice look;
    s.xorDraw(look);
    // The sequins sit on y = 0, so the greatest y drawn is the radius of the largest ring.
    double widest = 0;
    for (const GFigure& f : look.figures())
        for (const DPoint& p : f.logical) widest = std::max(widest, p.y);
    EXPECT_NEAR(widest, 8, 1e-9);
    // Keys change nothing; the group moves by the pointer's travel.
    ASSERT_TRUE(drag(s, {move(40, 1, 1, 1), move(45, 1)}));
    const NamedClientAction* a = lastAction();
    ASSERT_NE(a, nullptr);
    EXPECT_STREQ(a->getName(), "SequinStitchClient_MultipleSequinPointsAction");
    EXPECT_EQ(a->getInts(), (std::vector<int>{2, 0}));
    // The pointer travels from 30 to 45, which is 0.15 of the side. Each selected sequin moves by
    // that much, 0.3 to 0.45 and 0.1 to 0.25; the second of them passes the unselected one at 0.2,
    // which must stay put.
    EXPECT_NEAR(client->getSequinPoints()[2].point.getPos().getPosition().t, 0.45, 1e-6);
    EXPECT_NEAR(client->getSequinPoints()[0].point.getPos().getPosition().t, 0.25, 1e-6);
    EXPECT_EQ(client->getSequinPoints()[1], before.getSequinPoints()[1]);
    // Two sequins moved, but one command: a single undo takes both back.
    EXPECT_EQ(window->log()->length(), 1);
    window->log()->undo();
    EXPECT_TRUE(*client == before);
}

// Styles 0, 2 and 3 offer both beads, 1, 4 and 5 only the entry, and 6 neither. The path is built
// by hand because it must be open, with ends at (0, 0) and (10, 0) to press on.
TEST_F(StitchSessions, RunStylesDecideWhetherTheExitBeadIsOffered) {
    for (int style : {0, 1, 2, 3, 4, 5, 6}) {
        SCOPED_TRACE(style);
        paths.push_back(std::make_unique<SimplePath>());
        SimplePath* open = paths.back().get();
        open->addTriple(SimplePathVertexTriple(DPoint(0, 0)));
        open->addTriple(SimplePathVertexTriple(DPoint(10, 0)));
        auto owned = std::make_unique<PathSeg>();
        // Taken before the move into the design, which leaves the smart pointer empty.
        PathSeg* seg = owned.get();
        seg->addSimplePath(open);
        design.addSegment(std::move(owned));
        clients.push_back(std::make_unique<GenericStitchClient>(8));
        GenericStitchClient* run = clients.back().get();
        run->setRunStyle(style);
        seg->addStitchClient(run);
        // The entry and exit follow the path's ends before the probes.
        bool exitOffered = style == 0 || style == 2 || style == 3;
        bool entryOffered = style <= 5;
        EXPECT_EQ(press(seg, 10, 0, only({1})) != nullptr, exitOffered);
        EXPECT_EQ(press(seg, 0, 0, only({0})) != nullptr, entryOffered);
        // Holds for every style in the list: where the exit bead isn't offered, the exit point
        // still follows the end of the path.
        EXPECT_POINT(run->getExitPoint(), DPoint(10, 0));
    }
}

TEST_F(StitchSessions, AnAutoBoringAngleLineOnlyWhileShownAndAManualClientNever) {
    PathSeg* seg = addSquare(0, 0, 10);
    GenericStitchClient* boring = addClient(seg, 30);
    boring->setFillLine(at(0, 0.5), at(2, 0.5));
    EXPECT_NE(press(seg, 5, 0, only({2})), nullptr);
    // The second press repeats the first one exactly, so hiding the line is the only change that
    // can explain the null.
    boring->setShowingAngleLine(0);
    EXPECT_EQ(press(seg, 5, 0, only({2})), nullptr);
    PathSeg* manual = addSquare(0, 0, 10);
    addClient(manual, 13);
    // Every flag is on, so no flag accounts for the null answer.
    EXPECT_EQ(press(manual, 0, 0, BeadArray::all(1)), nullptr);
}

}  // namespace
