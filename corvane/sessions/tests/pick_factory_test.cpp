// The pick factory: which session a press gets, tried in the order the
// tools rely on, and per stitch type which bead sessions its probes offer
// and which action a drag of each makes.
#include "corvane/BasicStitchClientEvent.h"
#include "corvane/PPickSessionFactory.h"
#include "corvane/PathSegStitchClientActionCommand.h"
#include "corvane/Seg2PickInput.h"
#include "corvane/SimplePathVertexSeg2PickSession.h"
#include "corvane/StitchClientBeadPickSessions.h"
#include "corvane/StitchClientSeg2PickSession.h"
#include "fosmere/PSelection.h"
#include "ostrane/ostrane.h"
#include "rastock/ClientActions.h"
#include "session_fixture.h"
#include <cstring>

using namespace sessiontest;

namespace {

Seg2PickInput pickFactoryPress(double x, double y, int beads = 1, int vertices = 1,
                               BeadArray flags = BeadArray::all(1)) {
    return Seg2PickInput(beads, vertices, 1, DPoint(x, y), 1.0, 0, 0, flags);
}

class PickFactory : public SessionTest {
protected:
    // The factory hands out a raw pointer that the caller must delete, and null when nothing is
    // hit. Wrapping it here frees the session at the end of the case.
    std::unique_ptr<Seg2PickSession> pick(const Seg2PickInput& in, GenericSegment* seg) {
        return std::unique_ptr<Seg2PickSession>(factory.createPickSession(in, seg));
    }
    // Gives null both for a command of another class and for an action that is not a named one, so
    // callers check the result before reading it.
    static const NamedClientAction* actionOf(PCommand* c) {
        auto* command = dynamic_cast<PathSegStitchClientActionCommand*>(c);
        return command ? dynamic_cast<const NamedClientAction*>(command->getAction()) : nullptr;
    }
    PPickSessionFactory factory;
};

TEST_F(PickFactory, NothingToPickGivesNoSession) {
    PathSeg* seg = addSquare(0, 0, 10);
    addClient(seg, 1);
    // The casts choose between the overloads for a selection and for a segment; a bare nullptr
    // would be ambiguous.
    EXPECT_EQ(factory.createPickSession(pickFactoryPress(0, 0), static_cast<PSelection*>(nullptr)), nullptr);
    EXPECT_EQ(factory.createPickSession(pickFactoryPress(0, 0), static_cast<GenericSegment*>(nullptr)), nullptr);
    EXPECT_EQ(pick(pickFactoryPress(50, 50), seg), nullptr);  // a press on nothing
    PStitchSeg stitches;
    PCmdSeg command;
    // Stitch and command segments get no session even at the origin, with beads and vertices both
    // allowed.
    for (GenericSegment* s : std::initializer_list<GenericSegment*>{&stitches, &command})
        EXPECT_EQ(pick(pickFactoryPress(0, 0), s), nullptr);
    // A segment without paths has no stitch-client path: no bead, no vertex.
    PathSeg bare;
    GenericStitchClient client(1);
    bare.addStitchClient(&client);
    EXPECT_EQ(pick(pickFactoryPress(0, 0), &bare), nullptr);
}

TEST_F(PickFactory, ABeadWinsOverAVertexAndVerticesAloneNeverTryBeads) {
    PathSeg* seg = addSquare(0, 0, 10);
    addClient(seg, 1);  // entry bead on the corner (0, 0)
    // The corner (0, 0) is vertex 0 and carries the entry bead too, so both kinds are hit at
    // distance 0 and the order of the attempts decides.
    auto both = pick(pickFactoryPress(0, 0), seg);
    ASSERT_NE(both, nullptr);
    EXPECT_STREQ(both->getId(), "seg2picksession_sc");
    EXPECT_EQ(both->getStringDescription(), "Entry Point");
    auto vertices = pick(pickFactoryPress(0, 0, 0, 1), seg);
    ASSERT_NE(vertices, nullptr);
    EXPECT_STREQ(vertices->getId(), "seg2picksession_sp_id");
    // The std::string makes this a comparison of text. Two char pointers would be compared by
    // address.
    EXPECT_EQ(pick(pickFactoryPress(0, 0, 1, 0), seg)->getId(), std::string("seg2picksession_sc"));
}

TEST_F(PickFactory, APressOnNoBeadFallsThroughToAVertexAtThreeTolerances) {
    PathSeg* seg = addSquare(0, 0, 10);
    addClient(seg, 1);
    // Only entry beads may be picked; the corner (10, 0) is a vertex only.
    struct Row {
        double x;
        bool vertex;
    };
    // The corner is at x = 10, so the presses are 2.9 and 3.1 away, on either side of three
    // tolerances of 1.0. The one bead kind allowed sits at (0, 0), far out of reach of both.
    for (Row r : {Row{12.9, true}, Row{13.1, false}}) {
        SCOPED_TRACE(r.x);
        auto s = pick(pickFactoryPress(r.x, 0, 1, 1, only({0})), seg);
        EXPECT_EQ(s != nullptr, r.vertex);
        if (s) {
            EXPECT_STREQ(s->getId(), "seg2picksession_sp_id");
        }
    }
}

TEST_F(PickFactory, SelectionsGroupsAndClientsAreTriedInTheirOrders) {
    PathSeg* a = addSquare(0, 0, 10);
    PathSeg* b = addSquare(0, 0, 10);
    addClient(a, 1);
    addClient(b, 2);
    PList<GenericSegment*> order;
    // The selection lists b first although a was added to the design first, so the result shows
    // which of the two orders is followed.
    order.add(b);
    order.add(a);
    PSelection selection(order);
    std::unique_ptr<Seg2PickSession> s(factory.createPickSession(pickFactoryPress(0, 0), &selection));
    auto* sc = dynamic_cast<StitchClientSeg2PickSession*>(s.get());
    ASSERT_NE(sc, nullptr);
    EXPECT_EQ(&sc->getSegment(), b);  // the first in selection order

    // A group yields its last child's session.
    PGroupSeg group;
    // The group takes ownership of its members, so it is given copies and the design keeps the
    // originals.
    auto first = std::make_unique<PathSeg>(*a);
    auto last = std::make_unique<PathSeg>(*b);
    // Taken before the move, because the unique pointer is empty afterwards and the identity of
    // the child is needed below.
    PathSeg* lastRaw = last.get();
    group.addMember(std::move(first));
    group.addMember(std::move(last));
    s = pick(pickFactoryPress(0, 0), &group);
    sc = dynamic_cast<StitchClientSeg2PickSession*>(s.get());
    ASSERT_NE(sc, nullptr);
    EXPECT_EQ(&sc->getSegment(), lastRaw);

    // Of two clients with a bead under the press, the last attached wins.
    GenericStitchClient* second = addClient(a, 0);
    s = pick(pickFactoryPress(0, 0), a);
    sc = dynamic_cast<StitchClientSeg2PickSession*>(s.get());
    ASSERT_NE(sc, nullptr);
    EXPECT_EQ(&sc->getClient(), second);
    PHashablePointer<StitchClientBase> client;
    BasicStitchClientEvent far(DPoint(50, 50), 1, 0, 0);
    // The nearest bead, the exit at (10, 10), is about 57 units away. On such a miss the client
    // pointer handed in stays null as well.
    EXPECT_EQ(factory.createStitchClientPickSession(far, a, client, 5, 10, BeadArray::all(1)), nullptr);
    EXPECT_EQ(client.get(), nullptr);
}

TEST_F(PickFactory, TheStitchClientSessionBlanksTheBeadLineAndDragsTheBead) {
    PathSeg* seg = addSquare(0, 0, 10);
    GenericStitchClient* client = addClient(seg, 1);
    const GenericStitchClient before = *client;
    // Puts text on the line beforehand, so that the blanking is visible. It happens when the
    // session is created, before any move.
    statusln("old text", 1);
    auto s = pick(pickFactoryPress(0, 0), seg);
    ASSERT_NE(s, nullptr);
    EXPECT_STREQ(getStatusText(1), " ");  // as wide as display id 1
    // The bead stays put within three pixels of the press.
    auto stay = pick(pickFactoryPress(0, 0), seg);
    // Two units from the press is short of the threshold, so the release makes no command and the
    // bead is still at the corner for the next drag.
    EXPECT_FALSE(drag(*stay, {move(2, 0)}));
    // The first move is about 3.16 from the press and starts the drag. The end at (5, -1) lies
    // outside the square and is brought to the nearest point of the bottom edge, (5, 0).
    ASSERT_TRUE(drag(*s, {move(3, 1), move(5, -1)}));
    EXPECT_POINT(client->getEntryPoint(), DPoint(5, 0));
    window->log()->undo();
    EXPECT_TRUE(*client == before);
    window->log()->execute();
    EXPECT_POINT(client->getEntryPoint(), DPoint(5, 0));
    // Outside outline editing the drag makes nothing.
    window->setEditState(2);
    // The redo left the bead at (5, 0), so the press goes there. Picking still works in this edit
    // state; it is the command at the release that is withheld.
    auto again = pick(pickFactoryPress(5, 0), seg);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(drag(*again, {move(10, 5)}));
}

// One row per registered stitch type: what a press on each bead gives.
struct TypeCase {
    int type;
    const char* entry;  // the entry bead's action; null: none offered
    // The display id of the entry session. It is not looked at when the type has no entry action.
    int entryId;
    const char* exit;  // the exit bead's action; null: none offered
    // False together with an exit action means that a press 1 unit away finds the bead and one 7
    // units away does not.
    bool exitFar;      // found from the far distance
    const char* pair;  // the fill angle line's action; null: none offered
};

// The names are compared letter for letter and cannot be composed from one pattern: types 0 and 20
// lack the client prefix, and types 5 and 6 say MoveAction. A new type needs its names spelled
// out.
const TypeCase kTypes[] = {
    {0, "EntryPointAction", 1, "ExitPointAction", true, nullptr},
    {1, "ComplexFillStitchClient_EntryPointAction", 1, "ComplexFillStitchClient_ExitPointAction", true,
     "ComplexFillStitchClient_AngleLineAction"},
    {2, "SteilClient_EntryPointAction", 1, "SteilClient_ExitPointAction", true, nullptr},
    {3, "AppliqueClient_EntryPointAction", 0, "AppliqueClient_ExitPointAction", true, nullptr},
    {5, "LatticechenStitchClient_EntryPointMoveAction", 1, "LatticechenStitchClient_ExitPointMoveAction", true,
     "LatticechenStitchClient_AngleLineAction"},
    {6, "SpirochenStitchClient_EntryPointMoveAction", 1, "SpirochenStitchClient_ExitPointMoveAction", true, nullptr},
    {13, nullptr, 0, nullptr, false, nullptr},
    {14, "ChainStitchClient_EntryPointAction", 0, nullptr, false, nullptr},
    {15, "MossStitchClient_EntryPointAction", 0, nullptr, false, nullptr},
    {16, nullptr, 0, nullptr, false, "GeflectClient_AngleLineAction"},
    {17, "CrossStitchClient_EntryPointAction", 0, nullptr, false, nullptr},
    {18, "CrossStitchFillClient_EntryPointAction", 0, "CrossStitchFillClient_ExitPointAction", false, nullptr},
    {19, "CascadeFillStitchClient_EntryPointAction", 0, "CascadeFillStitchClient_ExitPointAction", false, nullptr},
    {20, "DogstitchEntryPointAction", 1, "DogstitchExitPointAction", true, nullptr},
    {21, "StarClient_EntryPointAction", 1, nullptr, false, nullptr},
    {22, "SequinStitchClient_EntryPointAction", 1, "SequinStitchClient_ExitPointAction", false, nullptr},
    {23, "ComplexSequinFillStitchClient_EntryPointAction", 1, "ComplexSequinFillStitchClient_ExitPointAction", true,
     "ComplexSequinFillStitchClient_AngleLineAction"},
    {24, "LaserCutStitchClient_EntryPointAction", 0, nullptr, false, nullptr},
    {25, "EnhancedStarClient_EntryPointAction", 1, nullptr, false, nullptr},
    {28, "RhinestoneStitchClient_EntryPointAction", 1, "RhinestoneStitchClient_ExitPointAction", false, nullptr},
    {29, "RhinestoneFillStitchClient_EntryPointAction", 1, "RhinestoneFillStitchClient_ExitPointAction", true,
     "RhinestoneFillStitchClient_AngleLineAction"},
};

TEST_F(PickFactory, EachStitchTypeOffersItsBeadsWithTheirActions) {
    for (const TypeCase& c : kTypes) {
        SCOPED_TRACE(c.type);
        // With the log empty, the entry drag's command is number 0. The later drags read the last
        // command instead, because how many came before depends on the beads the type offers.
        window->log()->clearLog();
        // Each type gets a fresh square on the same spot. The earlier ones do not interfere, since
        // the press is tried against this segment alone.
        PathSeg* seg = addSquare(0, 0, 10);
        GenericStitchClient* client = addClient(seg, c.type);
        // The fill line runs from the middle of the bottom (east) to the
        // middle of the top (west).
        client->setFillLine(at(0, 0.5), at(2, 0.5));

        // Entry bead at (0, 0): dragged along the bottom edge.
        auto entry = pick(pickFactoryPress(0, 0, 1, 0, only({0})), seg);
        // Vertices are turned off in the press, so a null session means that the type has no such
        // bead. A corner cannot answer in its place.
        ASSERT_EQ(entry != nullptr, c.entry != nullptr);
        if (entry) {
            auto& sc = dynamic_cast<StitchClientSeg2PickSession&>(*entry);
            EXPECT_NE(dynamic_cast<StitchClient1BeadPickSession*>(&sc.getSession()), nullptr);
            EXPECT_EQ(sc.getSession().getDisplayId().getId(), c.entryId);
            // The release at (5, 0.5) is half a unit above the bottom edge, and the action
            // receives the point on the edge, (5, 0).
            ASSERT_TRUE(drag(*entry, {move(5, 0.5)}));
            const NamedClientAction* a = actionOf(window->log()->getCommand(0));
            ASSERT_NE(a, nullptr);
            EXPECT_STREQ(a->getName(), c.entry);
            ASSERT_EQ(a->getPoints().size(), 1u);
            EXPECT_POINT(a->getPoints()[0], DPoint(5, 0));
        }

        // Exit bead at (10, 10): from 7 units away only the far test finds it.
        auto exitFar = pick(pickFactoryPress(10, 3, 1, 0, only({1})), seg);
        EXPECT_EQ(exitFar != nullptr, c.exit && c.exitFar);
        // One unit from the bead is within the near distance, so this press must succeed for every
        // type that has an exit action, whatever the far press gave.
        auto exitNear = pick(pickFactoryPress(10, 9, 1, 0, only({1})), seg);
        ASSERT_EQ(exitNear != nullptr, c.exit != nullptr);
        if (exitNear) {
            auto& sc = dynamic_cast<StitchClientSeg2PickSession&>(*exitNear);
            EXPECT_EQ(sc.getSession().getDisplayId().getId(), 2);
            ASSERT_TRUE(drag(*exitNear, {move(5, 10.5)}));
            const NamedClientAction* a = actionOf(window->log()->getCommand(window->log()->length() - 1));
            ASSERT_NE(a, nullptr);
            EXPECT_STREQ(a->getName(), c.exit);
        }

        // The angle line's west bead at (5, 10).
        auto pair = pick(pickFactoryPress(5, 10, 1, 0, only({2})), seg);
        ASSERT_EQ(pair != nullptr, c.pair != nullptr);
        if (pair) {
            auto& sc = dynamic_cast<StitchClientSeg2PickSession&>(*pair);
            // The angle line has two ends, so its session is of the two-bead class, unlike those
            // for entry and exit.
            auto* two = dynamic_cast<StitchClient2BeadPickSession*>(&sc.getSession());
            ASSERT_NE(two, nullptr);
            EXPECT_EQ(two->getDisplayId().getId(), 4);
            EXPECT_EQ(two->getContext().getMovementMode(), 1);
            // The travel is (3, 0.5), about 3.04 units, which is just enough to count as a drag. A
            // shorter move here could leave no command to inspect.
            ASSERT_TRUE(drag(*pair, {move(8, 10.5)}));
            const NamedClientAction* a = actionOf(window->log()->getCommand(window->log()->length() - 1));
            ASSERT_NE(a, nullptr);
            EXPECT_STREQ(a->getName(), c.pair);
            EXPECT_EQ(a->getInts(), std::vector<int>{1});
            // Piece 2 is the top side, the one nearest to (8, 10.5), so the bead slides along the
            // side it was on.
            EXPECT_EQ(client->getFillLineWest().getPos().getPosition().index, 2);
            EXPECT_EQ(client->getFillLineEast(), at(0, 0.5));  // only the west bead moved
        }
    }
}

TEST_F(PickFactory, AnEntryBeadNearTheExitBeadWins) {
    PathSeg* seg = addSquare(0, 0, 4);
    GenericStitchClient* client = addClient(seg, 1);
    // A quarter along a bottom side of 4 units is (1, 0). The press at (0.5, 0) is then half a
    // unit from either bead, and the tie has to go to the entry bead, whose id is 1.
    client->setExit(at(0, 0.25), DPoint(1, 0));
    auto s = pick(pickFactoryPress(0.5, 0, 1, 0), seg);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(dynamic_cast<StitchClientSeg2PickSession&>(*s).getSession().getDisplayId().getId(), 1);
}

// The press at (2, 2) is 2 units from the east bead at (2, 0) and from the west bead at (2, 4).
// Distance cannot decide, so the id tells which was tried first: 5 is the east bead, 4 the west
// one. Type 16 answers with the east bead and type 1 with the west.
TEST_F(PickFactory, GeflectTriesTheEastBeadFirstWithThreePixels) {
    PathSeg* seg = addSquare(0, 0, 4);
    GenericStitchClient* client = addClient(seg, 16);
    // Both beads within reach of the press at (2, 1).
    client->setFillLine(at(0, 0.5), at(2, 0.5));
    for (int type : {16, 1}) {
        SCOPED_TRACE(type);
        clients.back() = std::make_unique<GenericStitchClient>(type);
        seg->removeStitchClient(client);
        client = clients.back().get();
        client->setFillLine(at(0, 0.5), at(2, 0.5));
        seg->addStitchClient(client);
        auto s = pick(pickFactoryPress(2, 2, 1, 0, only({2})), seg);
        ASSERT_NE(s, nullptr);
        int id = dynamic_cast<StitchClientSeg2PickSession&>(*s).getSession().getDisplayId().getId();
        EXPECT_EQ(id, type == 16 ? 5 : 4);
    }
}

TEST_F(PickFactory, SingleBeadModesFollowTheKeysOfEachMove) {
    PathSeg* seg = addSquare(0, 0, 10);
    addClient(seg, 1);
    Seg2PickInput in = pickFactoryPress(0, 0, 1, 0);
    // Ctrl is held at the press itself, so the session has to start in mode 2 before any move
    // arrives.
    in.control = 1;
    auto s = pick(in, seg);
    ASSERT_NE(s, nullptr);
    // The casts are to references, so a session of another class throws and fails the case at
    // once.
    auto& bead =
        dynamic_cast<StitchClient1BeadPickSession&>(dynamic_cast<StitchClientSeg2PickSession&>(*s).getSession());
    EXPECT_EQ(bead.getContext().getMode(), 2);  // Ctrl at the press
    struct Row {
        int shift, control, mode;
    };
    // The row without keys gives mode 1, so the Ctrl of the press is not remembered. With both
    // keys down the result is mode 2: Ctrl outranks Shift.
    for (Row r : {Row{0, 0, 1}, Row{1, 0, 0}, Row{1, 1, 2}}) {
        // Moves are sent straight to the session, with no drawing and no release, so that its
        // state can be read after each one.
        s->pickerMoved(move(4, 0, r.shift, r.control));
        EXPECT_EQ(bead.getContext().getMode(), r.mode);
    }
    // Ctrl lets the bead leave the path; without it the bead stays on it.
    s->pickerMoved(move(8, 1, 0, 1));
    EXPECT_EQ(bead.getContext().getCurrentBeadPoint(), DPoint(8, 1));
    // The same pointer position without Ctrl drops to the bottom edge, which shows that the
    // previous free position leaves nothing behind.
    s->pickerMoved(move(8, 1));
    EXPECT_POINT(bead.getContext().getCurrentBeadPoint(), DPoint(8, 0));
}

TEST_F(PickFactory, TheInnerPointOfAnEnhancedStarAlwaysMovesInCtrlMode) {
    PathSeg* seg = addSquare(0, 0, 10);
    GenericStitchClient* client = addClient(seg, 25);
    // Two points are set so that the last check can press on the second, which exists but has no
    // bead.
    client->setInnerPoints({DPoint(5, 5), DPoint(1, 9)});
    auto s = pick(pickFactoryPress(5, 5, 1, 0, only({7})), seg);
    ASSERT_NE(s, nullptr);
    auto& bead =
        dynamic_cast<StitchClient1BeadPickSession&>(dynamic_cast<StitchClientSeg2PickSession&>(*s).getSession());
    EXPECT_EQ(bead.getDisplayId().getId(), 30);
    // Shift without Ctrl gives mode 0 for the entry bead of type 1; this bead stays in mode 2
    // whatever the keys are.
    s->pickerMoved(move(1, 9, 1, 0));
    EXPECT_EQ(bead.getContext().getMode(), 2);
    ASSERT_TRUE(drag(*s, {move(9, 9)}));
    // The point (9, 9) lies inside the square and off its path. It arrives unchanged although no
    // key was held in the last move, so it was not pulled onto an edge.
    EXPECT_EQ(client->getInnerPoints()[0], DPoint(9, 9));
    // Only the first inner point is offered.
    EXPECT_EQ(pick(pickFactoryPress(1, 9, 1, 0, only({7})), seg), nullptr);
}

}  // namespace
