// Command sessions: for one click, the commands offered with their enabled
// states and the actions of the chosen ones, per stitch type from the
// factory's table; the vertex session's delete command; the search order.
#include "corvane/BasicStitchClientEvent.h"
#include "corvane/PCommandSessionFactory.h"
#include "corvane/PathSegStitchClientActionCommand.h"
#include "corvane/PathSegVertexCommandSession.h"
#include "corvane/Seg2PickInput.h"
#include "corvane/StitchClientCommandSessions.h"
#include "fosmere/PSelection.h"
#include "rastock/ClientActions.h"
#include "session_fixture.h"
#include <cmath>

using namespace sessiontest;

namespace {

using Id = StitchClientCommandId;

// A click carrying a selection of sequins (locations and indices).
class SelectionEvent : public BasicStitchClientEvent {
public:
    // The base event gets a fixed tolerance of 1 and neither Shift nor Ctrl, so tests vary just
    // the place and the selection.
    SelectionEvent(const DPoint& p, std::vector<DPoint> locations, std::vector<int> indices)
        : BasicStitchClientEvent(p, 1, 0, 0), locations_(std::move(locations)), indices_(std::move(indices)) {}
    void getPoints(std::vector<DPoint>& out) const override { out = locations_; }
    void getIndices(std::list<int>& out) const override { out.assign(indices_.begin(), indices_.end()); }

private:
    std::vector<DPoint> locations_;
    std::vector<int> indices_;
};

// Wraps the factory and its sessions so that a test can click, read the offered commands as text
// and take an action as an owned pointer.
class CommandSessions : public SessionTest {
protected:
    // The client that the factory reports is dropped here. Tests that check which client answered
    // call the factory directly.
    std::unique_ptr<StitchClientBaseCommandSession> click(PathSeg* seg, const StitchClientEvent& event, BeadArray flags,
                                                          int showBeads = 1, double tolerance = 1) {
        PHashablePointer<StitchClientBase> client;
        return std::unique_ptr<StitchClientBaseCommandSession>(
            factory.createStitchClientCommandSession(event, seg, client, tolerance, flags, showBeads));
    }
    // Shorthand for a plain click with tolerance 1 and no keys held.
    std::unique_ptr<StitchClientBaseCommandSession> click(PathSeg* seg, double x, double y, BeadArray flags,
                                                          int showBeads = 1) {
        return click(seg, BasicStitchClientEvent(DPoint(x, y), 1, 0, 0), flags, showBeads);
    }
    // Puts order, wording and enabled state into one string, so a single comparison covers all
    // three. An enabled Delete followed by a greyed Swap Ends reads "Delete; Swap Ends(off); ",
    // with the trailing blank.
    static std::string entries(StitchClientBaseCommandSession& s) {
        StitchClientCommandList list;
        s.addCommandIds(list);
        std::string out;
        for (const auto& e : list) out += std::string(e.first.getText()) + (e.second ? "" : "(off)") + "; ";
        return out;
    }
    // Returns null when the session makes no action, and also when the action is not a
    // NamedClientAction; such an action is deleted first so that it does not leak.
    std::unique_ptr<NamedClientAction> action(StitchClientBaseCommandSession& s, const Id& id) {
        StitchClientBaseAction* a = nullptr;
        // Starts at a value other than 0, so the check below shows that createAction itself writes
        // the 0, even when it makes no action.
        int second = 7;
        s.createAction(*window, id, a, second);
        EXPECT_EQ(second, 0);
        auto* named = dynamic_cast<NamedClientAction*>(a);
        if (a && !named) delete a;
        return std::unique_ptr<NamedClientAction>(named);
    }
    PCommandSessionFactory factory;
};

TaggedLine commandSessionsVertical(double x, int tag) { return TaggedLine{at(0, x / 10), at(2, 1 - x / 10), tag}; }

// One row per kind of session: its entries and the action of one id.
TEST_F(CommandSessions, EachStitchTypeOffersItsEntriesAndActions) {
    struct Row {
        const char* name;
        int type;
        std::function<void(GenericStitchClient&)> setUp;
        DPoint at;
        BeadArray flags;
        // Null skips the comparison of entries for that row; a session is still required.
        const char* entries;
        Id id;
        const char* action;  // null: none
        std::vector<int> ints;
    };
    // Returns a set-up step rather than running it, because the client does not exist until the
    // loop below creates it. The tag is captured by value, since the inner lambda outlives this
    // call.
    auto lines = [](int tag) {
        return [tag](GenericStitchClient& c) { c.setTaggedLines({commandSessionsVertical(2, tag)}); };
    };
    // Runs from (5, 0) to (5, 10), so rows using it click at one of those two ends.
    auto fill = [](GenericStitchClient& c) { c.setFillLine(at(0, 0.5), at(2, 0.5)); };
    // The tag of the clicked line decides which entry is greyed: 0 greys Angle Line and 3 greys
    // Capped Corner, although that one stands last in the list. The first int of SetLineTagAction
    // follows the chosen command, 0 for SetAngleLine and 5 for SetMitered2CornerLine.
    const Row rows[] = {
        {"tatami angle line",
         0,
         lines(0),
         {2, 0},
         only({2, 3}),
         "Delete; Swap Ends; Angle Line(off); Shortened Corner; Mitered Corner; Hand-Sewn Corner; Capped Corner; ",
         Id::Delete,
         "TaggedLineDeleteAction",
         {0}},
        {"tatami capped corner line",
         0,
         lines(3),
         {2, 0},
         only({3}),
         "Delete; Swap Ends; Angle Line; Shortened Corner; Mitered Corner; Hand-Sewn Corner; Capped Corner(off); ",
         Id::SetAngleLine,
         "SetLineTagAction",
         {0, 0}},
        {"a tag outside 0 to 4 greys nothing",
         0,
         lines(6),
         {2, 0},
         only({3}),
         "Delete; Swap Ends; Angle Line; Shortened Corner; Mitered Corner; Hand-Sewn Corner; Capped Corner; ",
         Id::SetMitered2CornerLine,
         "SetLineTagAction",
         {5, 0}},
        {"the own tag makes nothing", 0, lines(3), {2, 0}, only({3}), nullptr, Id::SetCappedCornerLine, nullptr, {}},
        {"tatami slice line",
         0,
         [](GenericStitchClient& c) { c.setSliceLines({commandSessionsVertical(2, 0)}); },
         {2, 0},
         only({11}),
         "Delete; Swap Ends; ",
         Id::SwapEastWest,
         "SliceLineMoveAction",
         {0}},
        {"dog-stitch angle line",
         20,
         lines(0),
         {2, 0},
         only({2}),
         "Delete; Swap Ends; ",
         Id::Delete,
         "DogstitchTaggedLineDeleteAction",
         {0}},
        {"dog-stitch slice line",
         20,
         [](GenericStitchClient& c) { c.setSliceLines({commandSessionsVertical(2, 0)}); },
         {2, 0},
         only({11}),
         "Delete; Swap Ends; ",
         Id::Delete,
         "SliceLineDeleteAction",
         {0}},
        {"lip beads",
         0,
         [](GenericStitchClient& c) {
             // The two positions are (2, 0) and (4, 0) on the bottom side, so the click at (2, 0)
             // lands on the first.
             c.setLipBeads({{at(0, 0.2), at(0, 0.4), 0}});
         },
         {2, 0},
         only({4}),
         "Delete; Swap Ends; Angle 0; Angle 45; Angle 90; ",
         Id::SetAngle090,
         "LipBeadsTagAction",
         {2, 0}},
        {"complex fill angle line",
         1,
         fill,
         {5, 0},
         only({2}),
         "Swap Ends; Angle 0; Angle 45; Angle 90; Angle 135; Angle 180; Angle 225; Angle 270; Angle 315; Define "
         "Angle...; ",
         Id::SetAngle135,
         "ComplexFillStitchClient_SetFillAngleAction",
         {}},
        {"geflect angle line",
         16,
         fill,
         {5, 10},
         only({2}),
         "Angle 0; Angle 45; Angle 90; Angle 135; Angle 180; Angle 225; Angle 270; Angle 315; ",
         Id::SwapEastWest,
         nullptr,
         {}},
        {"auto boring",
         30,
         fill,
         {5, 0},
         only({2}),
         nullptr,
         Id::SetAngle045,
         "AutoBoringClient_SetFillAngleAction",
         {}},
        {"sequin fill",
         23,
         fill,
         {5, 0},
         only({2}),
         nullptr,
         Id::SetAngle000,
         "ComplexSequinFillStitchClient_SetFillAngleAction",
         {}},
        {"rhinestone fill",
         29,
         fill,
         {5, 0},
         only({2}),
         nullptr,
         Id::SetAngle315,
         "RhinestoneFillStitchClient_SetFillAngleAction",
         {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row gets a new square and client, so nothing set up by an earlier row can answer
        // the click. The squares share one place, but the click is given its own segment.
        PathSeg* seg = addSquare(0, 0, 10);
        GenericStitchClient* client = addClient(seg, r.type);
        r.setUp(*client);
        auto s = click(seg, r.at.x, r.at.y, r.flags);
        ASSERT_NE(s, nullptr);
        if (r.entries) {
            EXPECT_EQ(entries(*s), r.entries);
        }
        auto a = action(*s, r.id);
        // Checks both directions: a row naming an action must get one, and a row with null must
        // not. This has to be an ASSERT, because the lines below rely on the two agreeing.
        ASSERT_EQ(a != nullptr, r.action != nullptr);
        if (!a) continue;
        EXPECT_STREQ(a->getName(), r.action);
        EXPECT_EQ(a->getInts(), r.ints);
    }
}

TEST_F(CommandSessions, ChosenActionsChangeTheClientAndUndoExactly) {
    PathSeg* seg = addSquare(0, 0, 10);
    GenericStitchClient* client = addClient(seg, 0);
    client->setTaggedLines({commandSessionsVertical(2, 0)});
    // This line stands at x = 6, away from the click at x = 2. It is there so that the comparison
    // after the undo also covers data the action should leave alone.
    client->setSliceLines({commandSessionsVertical(6, 0)});
    // A full copy by value, taken before the click, since the command changes the client in place.
    const GenericStitchClient before = *client;
    auto s = click(seg, 2, 0, only({2}));
    ASSERT_NE(s, nullptr);
    auto a = action(*s, Id::SwapEastWest);
    ASSERT_NE(a, nullptr);
    // Swapping the ends carries the old west position, which must turn up as the east end once the
    // command has run.
    EXPECT_EQ(a->getPositions()[0], commandSessionsVertical(2, 0).west.getPos());
    // The action is released to the command, so the unique_ptr must not be used after this line.
    PCommand* command = new PathSegStitchClientActionCommand(*window, *seg, *client, a.release(), 0, 0, 0, 0);
    // Adding also runs the command: the east end has changed by the next line with no other call
    // in between.
    window->log()->add(command);
    EXPECT_EQ(client->getTaggedLines()[0].east, commandSessionsVertical(2, 0).west);
    window->log()->undo();
    EXPECT_TRUE(*client == before);
}

// The window answers the angle question with a preset reply. An accepted 30 becomes the action's
// value, and a refusal yields no action.
TEST_F(CommandSessions, DefineAngleAsksTheWindow) {
    PathSeg* seg = addSquare(0, 0, 10);
    addClient(seg, 1)->setFillLine(at(0, 0.5), at(2, 0.5));
    auto s = click(seg, 5, 0, only({2}));
    ASSERT_NE(s, nullptr);
    window->setAngleAnswer(1, 30);
    auto a = action(*s, Id::DefineAngle);
    ASSERT_NE(a, nullptr);
    EXPECT_DOUBLE_EQ(a->getValue(), 30);
    window->setAngleAnswer(0);
    EXPECT_EQ(action(*s, Id::DefineAngle), nullptr);
    // The refused question counts too, so both requests reached the window.
    EXPECT_EQ(window->angleQuestions(), 2);
}

TEST_F(CommandSessions, SequinsOfferAddsOnThePathAndSetsOnASequin) {
    PathSeg* seg = addSquare(0, 0, 10);
    GenericStitchClient* client = addClient(seg, 22);
    // Entry and exit both sit at (10, 5), away from the places clicked below, so they do not
    // compete with the sequins.
    client->setEntry(at(1, 0.5), DPoint(10, 5));
    client->setExit(at(1, 0.5), DPoint(10, 5));
    // These stand at x = 2, 2.5 and 8 on the bottom side, with indices 0, 1 and 2. The second
    // number is the point type, which decides the greyed Make entry.
    client->setSequinPoints({{at(0, 0.2), 2}, {at(0, 0.25), 0}, {at(0, 0.8), 1}});
    struct Row {
        const char* name;
        DPoint at;
        std::vector<int> selected;
        int index;  // -1 a place, -2 nothing
        const char* entries;
    };
    // In the second row the click at 2.2 is 0.2 from sequin 0 and 0.3 from sequin 1, so the later
    // index wins over the nearer one. Sequin 1 has type 0, which is why Make Sequin 1 is greyed.
    const Row rows[] = {
        {"on the path near no sequin",
         {5, 0.5},
         {},
         -1,
         "Add Sequin 1; Add Sequin 2; Add Sequin 1 on 2; Add Sequin 2 on 1; Delete Sequin(off); "},
        {"two under the click: the later one",
         {2.2, 0},
         {1},
         1,
         "Add Sequin 1(off); Add Sequin 2(off); Add Sequin 1 on 2(off); Add Sequin 2 on 1(off); Delete Sequin; Make "
         "Sequin 1(off); Make Sequin 2; Make Sequin 1 on 2; Make Sequin 2 on 1; "},
        {"far from the path", {5, 4}, {}, -2, nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // One location for each selected index, so both lists of the event have the same length.
        std::vector<DPoint> locations(r.selected.size(), r.at);
        SelectionEvent e(r.at, locations, r.selected);
        auto s = click(seg, e, only({6, 12}));
        // An index of -2 marks the row in which no session may be created.
        ASSERT_EQ(s != nullptr, r.index != -2);
        if (!s) continue;
        // The cast to a reference throws if the session is of another kind, which fails the test
        // instead of reading a null pointer.
        EXPECT_EQ(dynamic_cast<SequinCommandSession&>(*s).getIndex(), r.index);
        EXPECT_EQ(entries(*s), r.entries);
    }
    // A place: an add action of the named point type at the clicked place.
    SelectionEvent place(DPoint(5, 0.5), {}, {});
    auto s = click(seg, place, only({6, 12}));
    auto add = action(*s, Id::AddSequin2_1);
    ASSERT_NE(add, nullptr);
    EXPECT_STREQ(add->getName(), "SequinStitchClient_AddSequinAction");
    // The types count from 0 in the order of the entries: 1, 2, 1 on 2, 2 on 1. Sequin 2 on 1 is
    // therefore type 3.
    EXPECT_EQ(add->getInts(), std::vector<int>{3});
    // Deleting at a place, which names no sequin, makes nothing.
    EXPECT_EQ(action(*s, Id::DeleteSequin), nullptr);

    // Three selected: every set is offered and acts on all three.
    SelectionEvent three(DPoint(2, 0), {DPoint(2, 0), DPoint(2.5, 0), DPoint(8, 0)}, {0, 1, 2});
    s = click(seg, three, only({6, 12}));
    ASSERT_NE(s, nullptr);
    auto set = action(*s, Id::SetSequin1_2);
    ASSERT_NE(set, nullptr);
    EXPECT_STREQ(set->getName(), "SequinStitchClient_SetMultipleSequinTypesAction");
    // The three selected indices come first and the new type, 2, last. Sequin 0 already has type 2
    // and is still included.
    EXPECT_EQ(set->getInts(), (std::vector<int>{0, 1, 2, 2}));
    // One selected: delete names the clicked sequin, not the selected one.
    SelectionEvent one(DPoint(8, 0), {DPoint(8, 0)}, {0});
    s = click(seg, one, only({6, 12}));
    auto del = action(*s, Id::DeleteSequin);
    ASSERT_NE(del, nullptr);
    EXPECT_STREQ(del->getName(), "SequinStitchClient_DeleteSequinAction");
    // The click at x = 8 is on sequin 2, while the selection holds index 0.
    EXPECT_EQ(del->getInts(), std::vector<int>{2});
    EXPECT_EQ(action(*s, Id::AddSequin1), nullptr);  // greyed on a sequin
}

// One client serves every row. Its corner is at (5, 0) and its manual rhinestone at (5, 10), and
// the fit setting decides which of the two kinds a click can reach.
TEST_F(CommandSessions, RhinestonesFollowTheFitToLineSetting) {
    PathSeg* seg = addSquare(0, 0, 10);
    GenericStitchClient* client = addClient(seg, 28);
    client->setRhinestoneCorners({at(0, 0.5)});
    client->setManualRhinestonePoints({at(2, 0.5)});
    struct Row {
        const char* name;
        int fit;
        DPoint at;
        BeadArray flags;
        const char* entries;  // null: no session
        Id id;
        const char* action;
    };
    // Fits -1 and 0 offer corner commands and fit 3 offers rhinestone commands. Clicking on an
    // existing bead greys the add entry, and clicking at a free place greys the delete entry; the
    // last row also checks that the greyed delete makes no action.
    const Row rows[] = {
        {"a corner",
         -1,
         {5, 0},
         only({8, 10}),
         "Add Corner(off); Delete Corner; ",
         Id::DeleteRhinestoneCorner,
         "RhinestoneStitchClient_DeleteCornerBeadAction"},
        {"a place for a corner",
         0,
         {8, 0},
         only({10}),
         "Add Corner; Delete Corner(off); ",
         Id::AddRhinestoneCorner,
         "RhinestoneStitchClient_AddCornerBeadAction"},
        {"fit 3 offers no corners", 3, {5, 0}, only({10}), nullptr, Id::Null, nullptr},
        {"a manual rhinestone",
         3,
         {5, 10},
         only({8}),
         "Add Rhinestone(off); Delete Rhinestone; ",
         Id::DeleteRhinestone,
         "RhinestoneStitchClient_DeleteRhinestoneAction"},
        {"a place for a rhinestone",
         3,
         {8, 10},
         only({8}),
         "Add Rhinestone; Delete Rhinestone(off); ",
         Id::DeleteRhinestone,
         nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Must come before the click, because the session is chosen by the fit in force at that
        // moment.
        client->setFitToLine(r.fit);
        auto s = click(seg, r.at.x, r.at.y, r.flags);
        ASSERT_EQ(s != nullptr, r.entries != nullptr);
        if (!s) continue;
        EXPECT_EQ(entries(*s), r.entries);
        auto a = action(*s, r.id);
        EXPECT_EQ(a != nullptr, r.action != nullptr);
        if (a) {
            EXPECT_STREQ(a->getName(), r.action);
        }
    }
}

// Covers two cases: a complex fill with a single wave path, whose session offers one delete, and a
// dog-stitch client with three, where deleting all of them takes one action for each path.
TEST_F(CommandSessions, WaveVerticesAreDeletedOneOrAllLines) {
    PathSeg* seg = addSquare(0, 0, 10);
    GenericStitchClient* fill = addClient(seg, 1);
    paths.push_back(square(3, 3, 1));
    // The fixture's list keeps ownership and the client gets a plain pointer. It has to be read
    // right after the push, while this path is still the last one.
    SimplePath* wave = paths.back().get();
    fill->setFillType(3);
    fill->setWaveNumber(2.7);
    fill->setWavePaths(nullptr, wave);
    // The small tolerance of 0.5 keeps the pick to the vertex at (4, 4) on a path whose side is
    // just 1.
    auto s = click(seg, BasicStitchClientEvent(DPoint(4, 4), 1, 0, 0), only({2, 5}), 1, 0.5);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(entries(*s), "Delete; ");
    auto a = action(*s, Id::Delete);
    ASSERT_NE(a, nullptr);
    EXPECT_STREQ(a->getName(), "ComplexFillStitchClient_WaveSPAction");
    // In wave mode the angle line is never offered.
    fill->setFillLine(at(0, 0.5), at(2, 0.5));
    EXPECT_EQ(click(seg, 5, 0, only({2, 5})), nullptr);

    PathSeg* dogSeg = addSquare(0, 0, 10);
    GenericStitchClient* dog = addClient(dogSeg, 20);
    std::vector<SimplePath*> waves;
    // The three paths start at x = 2, 4 and 6 on the same height, so the click at (4, 5) belongs
    // to the middle one.
    for (double x : {2.0, 4.0, 6.0}) {
        paths.push_back(square(x, 5, 1));
        waves.push_back(paths.back().get());
    }
    dog->setDogWavePaths(waves);
    s = click(dogSeg, BasicStitchClientEvent(DPoint(4, 5), 1, 0, 0), only({5}), 1, 0.5);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(entries(*s), "Delete Wave; Delete All Waves; ");
    // One action cannot cover three paths, so the single form gives null and the list form below
    // must be used.
    EXPECT_EQ(action(*s, Id::DeleteAllWaves), nullptr);
    PList<StitchClientBaseAction*> all;
    int second = 5;
    s->createActions(*window, Id::DeleteAllWaves, all, second);
    EXPECT_EQ(second, 0);
    ASSERT_EQ(all.length(), 3);
    for (int i = 0; i < 3; ++i) {
        auto* w = dynamic_cast<WaveClientAction*>(all[i]);
        ASSERT_NE(w, nullptr);
        // Compares addresses, not contents: each action must refer to the client's own path, in
        // the order in which the paths were set.
        EXPECT_EQ(&w->getOperation()->getPath(), waves[size_t(i)]);
    }
    // Applied one by one, then undone, every wave line comes back.
    std::vector<SimplePath> before;
    // Copies the contents, because the commands change the paths in place and the pointers in
    // waves would show the changed state.
    for (SimplePath* w : waves) before.push_back(*w);
    for (int i = 0; i < 3; ++i) {
        // Each action goes into a command of its own, which makes three log entries and is why
        // three undos follow.
        PCommand* c = new PathSegStitchClientActionCommand(*window, *dogSeg, *dog, all[i], 0, 0, 0, 0);
        window->log()->add(c);
    }
    // A deleted wave keeps its path object and loses its triples, so the pointers in waves remain
    // usable for the undo checks.
    EXPECT_EQ(waves[2]->numTriples(), 0);
    for (int i = 0; i < 3; ++i) window->log()->undo();
    for (size_t i = 0; i < waves.size(); ++i) EXPECT_EQ(*waves[i], before[i]);
}

TEST_F(CommandSessions, TheSearchSkipsGroupsAndTakesTheLastClient) {
    PathSeg* seg = addSquare(0, 0, 10);
    // The point is the square's corner at (10, 0), with a tolerance of 1. The variants below are
    // copies that change one field each, so a different result comes from that field.
    Seg2PickInput vertices(0, 1, 1, DPoint(10, 0), 1.0, 0, 0, BeadArray());
    std::unique_ptr<Seg2CommandSession> v(factory.createCommandSession(vertices, seg));
    ASSERT_NE(v, nullptr);
    Seg2PickInput noVertices = vertices;
    noVertices.pickVertices = 0;
    EXPECT_EQ(factory.createCommandSession(noVertices, seg), nullptr);
    Seg2PickInput far = vertices;
    // 3.1 from the corner, just past the limit of 3.
    far.point = DPoint(13.1, 0);
    EXPECT_EQ(factory.createCommandSession(far, seg), nullptr);  // beyond three tolerances
    PGroupSeg group;
    // The group takes a copy, which leaves seg free to be added to the selection on its own. The
    // group alone gives no session even though its member has a vertex under the click.
    group.addMember(seg->copy());
    EXPECT_EQ(factory.createCommandSession(vertices, &group), nullptr);
    PSelection selection(&group);
    selection.add(seg);
    // With the group skipped, the plain segment beside it answers. The unique_ptr frees the
    // session that is created just for this check.
    EXPECT_NE(std::unique_ptr<Seg2CommandSession>(factory.createCommandSession(vertices, &selection)), nullptr);

    // Two clients with a line under the click: the last attached answers.
    GenericStitchClient* first = addClient(seg, 0);
    GenericStitchClient* second = addClient(seg, 20);
    first->setTaggedLines({commandSessionsVertical(2, 0)});
    second->setTaggedLines({commandSessionsVertical(2, 0)});
    PHashablePointer<StitchClientBase> client;
    std::unique_ptr<StitchClientBaseCommandSession> s(factory.createStitchClientCommandSession(
        BasicStitchClientEvent(DPoint(2, 0), 1, 0, 0), seg, client, 1, only({2}), 1));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(client.get(), second);
    // Without stitch clients: none, and no client.
    PathSeg* bare = addSquare(0, 0, 10);
    // The pointer still holds the second client from the search above, so the null check that
    // follows shows that a failed search clears it.
    EXPECT_EQ(factory.createStitchClientCommandSession(BasicStitchClientEvent(DPoint(2, 0), 1, 0, 0), bare, client, 1,
                                                       BeadArray::all(1), 1),
              nullptr);
    EXPECT_EQ(client.get(), nullptr);
}

// A tagged line, a slice line and a lip bead all lie at (2, 0) with every flag set, so the result
// shows the order of the search.
TEST_F(CommandSessions, HiddenBeadsStillOfferLipBeadsAndAngleLinesComeBeforeSliceLines) {
    PathSeg* seg = addSquare(0, 0, 10);
    GenericStitchClient* client = addClient(seg, 0);
    client->setTaggedLines({commandSessionsVertical(2, 0)});
    client->setSliceLines({commandSessionsVertical(2, 0)});
    client->setLipBeads({{at(0, 0.2), at(0, 0.4), 0}});
    auto s = click(seg, 2, 0, BeadArray::all(1));
    auto* line = dynamic_cast<LineCommandSession*>(s.get());
    ASSERT_NE(line, nullptr);
    // The delete action tells the tagged line from the slice line at the same place.
    EXPECT_EQ(line->getDeleteAction(), ClientActionClass::TaggedLineDeleteAction);
    // The last argument hides the beads. The lines then drop out and the lip beads answer the same
    // click.
    s = click(seg, 2, 0, BeadArray::all(1), 0);
    EXPECT_NE(dynamic_cast<LipBeadsCommandSession*>(s.get()), nullptr);
}

// The session is built directly rather than through the factory, for vertex 1 of the square's
// path.
TEST_F(CommandSessions, TheVertexSessionDeletesItsVertexInOutlineEditingOnly) {
    PathSeg* seg = addSquare(0, 0, 10);
    SimplePath& path = *paths.back();
    const SimplePath before = path;
    PathSegVertexCommandSession session(seg, &path, 1);
    std::set<Seg2CommandId> ids;
    session.addCommandIds(ids);
    EXPECT_EQ(ids, std::set<Seg2CommandId>{Seg2CommandId::Delete});
    // Both outputs start as non-null dummies that are never dereferenced, so the nulls below prove
    // that createCommand writes them even for an id it does not handle.
    PCommand* command = reinterpret_cast<PCommand*>(1);
    void* second = &ids;
    session.createCommand(*window, Seg2CommandId::Null, command, second);
    EXPECT_EQ(command, nullptr);
    EXPECT_EQ(second, nullptr);
    // The same id is tried in edit state 2 and then in state 1, where it does give a command.
    window->setEditState(2);
    session.createCommand(*window, Seg2CommandId::Delete, command, second);
    EXPECT_EQ(command, nullptr);
    window->setEditState(1);
    session.createCommand(*window, Seg2CommandId::Delete, command, second);
    ASSERT_NE(command, nullptr);
    window->log()->add(command);
    // The square had four vertices, so one deletion leaves three.
    EXPECT_EQ(path.numTriples(), 3);
    window->log()->undo();
    EXPECT_EQ(path, before);
}

}  // namespace
