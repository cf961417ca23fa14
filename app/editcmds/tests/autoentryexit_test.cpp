// The automatic entry/exit and trim/lock-stitch commands: both work in
// design order whatever the selection's order, and one undo puts every
// entry, exit, trim and lock back.
#include "app/editcmds/tests/EditFixture.h"
#include "core/platform.h"
#include "corvane/PMetaCmd.h"
#include "corvane/PathSegStitchClientActionCommand.h"
#include "editcmds/PAutoStartStopCmd.h"
#include "editcmds/PAutoTrimAndLockStitchCmd.h"
#include "fosmere/PathSegGlobals.h"
#include "ostrane/PercentDone.h"
#include "rastock/NeedleActions.h"
#include "rastock/rastock.h"
#include "shell/Registrations.h"
#include "tamsic/tamsic.h"
#include <gtest/gtest.h>

using edittest::EditFixture;

namespace {

// A run outline through the points with clientCount run clients; entry and
// exit at its ends.
PathSeg* entryExitOutline(UnifiedDesign& d, std::vector<DPoint> points, const char* name, int clientCount = 1,
                          int type = 8) {
    // The types have to be registered before createStitchClient below is asked for one by number.
    // The helper runs once per outline, so registration repeats within a test.
    registerStitchTypes();
    registerArtworkStitchType();
    auto seg = std::make_unique<PathSeg>();
    std::vector<SimplePathVertexTriple> triples;
    for (const DPoint& p : points) triples.emplace_back(p);
    seg->addSimplePath(d.adoptSimplePath(std::make_unique<SimplePath>(triples)));
    for (int i = 0; i < clientCount; ++i) {
        std::unique_ptr<StitchClientBase> made(
            PathSegGlobals::createStitchClient(StitchClientType(type), *seg->getStitchClientPath()));
        // The design takes the client over first, and the segment is then given what
        // adoptStitchClient returns. The cast on the next step is unchecked, so type must name a
        // kind whose client is a GenericStitchClient, as the run type 8 and the artwork type 9 are
        // used here.
        auto* c = d.adoptStitchClient(std::move(made));
        static_cast<GenericStitchClient*>(c)->updateEntryExit(*seg->getStitchClientPath());
        seg->addStitchClient(c);
    }
    seg->setName(name);
    // Taken before the move, because seg is empty once addSegment has the segment. The pointer
    // returned is for looking only; the design owns the segment.
    PathSeg* p = seg.get();
    d.addSegment(std::move(seg));
    return p;
}

// Neither cast is checked: s must be a PathSeg and i must be below its number of clients. A stitch
// segment must not be passed in, which is why entriesAndExits tests the type first.
GenericStitchClient& entryExitClientOf(GenericSegment* s, int i = 0) {
    return *static_cast<GenericStitchClient*>(static_cast<PathSeg*>(s)->getStitchClients()[i].get());
}

// Holds the points as well as the generic positions of one client, so a comparison after undo also
// fails when the point came back but its position did not.
struct EntryExit {
    DPoint entry, exit;
    StitchClientGenericPoint entryPos, exitPos;
    bool operator==(const EntryExit& o) const {
        return entry == o.entry && exit == o.exit && entryPos == o.entryPos && exitPos == o.exitPos;
    }
};
// Lists one record per client, in design order and then client order. Stitch segments fail the
// dynamic_cast and add nothing, so the first test gets five records: one for a, two for b, one for
// c and one for the artwork.
std::vector<EntryExit> entriesAndExits(UnifiedDesign& d) {
    std::vector<EntryExit> r;
    for (int i = 0; i < d.numSegs(); ++i)
        if (auto* p = dynamic_cast<PathSeg*>(d.segment(i)))
            for (int k = 0; k < p->getStitchClients().length(); ++k) {
                GenericStitchClient& c = entryExitClientOf(p, k);
                r.push_back({c.getEntryPoint(), c.getExitPoint(), c.getEntryGenericPoint(), c.getExitGenericPoint()});
            }
    return r;
}

TEST(AutoStartStop, PairsMeetAtTheClosestPointsAndUndoRestoresEveryEntryAndExit) {
    EditFixture f(1);  // a stitch segment first: it takes no part
    PathSeg* a = entryExitOutline(f.design(), {DPoint(0, 0), DPoint(10, 0)}, "a");
    PathSeg* b = entryExitOutline(f.design(), {DPoint(30, 5), DPoint(20, 5)}, "b", 2);
    PathSeg* c = entryExitOutline(f.design(), {DPoint(40, 40), DPoint(40, 10)}, "c");
    // A single segment of artwork between them is passed over.
    entryExitOutline(f.design(), {DPoint(100, 100), DPoint(110, 100)}, "art", 1, 9);
    std::vector<EntryExit> before = entriesAndExits(f.design());
    // The stitch segment takes index 0, so a, b, c and the artwork are 1, 2, 3 and 4. The
    // selection thus holds c, art, b, the stitch segment, a; pairing in that order would give
    // other entries and exits than those expected below.
    f.select({3, 4, 2, 0, 1});  // not in design order
    PSelection* selection = f.w->getSelection(1);
    applyAutoStartStop(f.w, selection);
    // The ends (10, 0) of a and (20, 5) of b are 125 apart squared, against 425 for (10, 0) and
    // (30, 5). So a is left at its drawn end and b is entered at its drawn end.
    EXPECT_EQ(entryExitClientOf(a).getExitPoint(), DPoint(10, 0));
    EXPECT_EQ(entryExitClientOf(b).getEntryPoint(), DPoint(20, 5));
    EXPECT_EQ(entryExitClientOf(b, 1).getExitPoint(), DPoint(30, 5));  // b's last client leaves it
    // The same sum for b and c: (30, 5) to (40, 10) gives 100 + 25 = 125, so c is also entered at
    // the end of its drawing.
    EXPECT_EQ(entryExitClientOf(c).getEntryPoint(), DPoint(40, 10));
    // The second client of b starts where its first stops.
    EXPECT_EQ(entryExitClientOf(b, 1).getEntryPoint(), entryExitClientOf(b, 0).getExitPoint());
    // Without this the undo check below would also pass for a command that changed nothing.
    EXPECT_NE(entriesAndExits(f.design()), before);
    std::vector<EntryExit> after = entriesAndExits(f.design());
    f.log().undo();
    EXPECT_EQ(entriesAndExits(f.design()), before);
    // On the log, execute runs the undone command again, so the state must equal the one saved in
    // after.
    f.log().execute();
    EXPECT_EQ(entriesAndExits(f.design()), after);
    f.log().undo();
    EXPECT_EQ(entriesAndExits(f.design()), before);
}

TEST(AutoStartStop, ThePassShowsItsProgressPerPairAndAnEntryKeepsTheStopCornerOfTheSegmentBefore) {
    EditFixture f(0);
    PathSeg* a = entryExitOutline(f.design(), {DPoint(0, 0), DPoint(10, 0)}, "a");
    entryExitOutline(f.design(), {DPoint(30, 5), DPoint(20, 5)}, "b");
    entryExitOutline(f.design(), {DPoint(40, 40), DPoint(40, 10)}, "c");
    PList<PSetting*> corner;
    corner.add(new PSetting(&gStopCorner, 2));
    ASSERT_EQ(corner[0]->getSelectedInd(), 2);
    entryExitClientOf(a).setSettingList(corner);
    delete corner[0];
    f.select({0, 1, 2});
    // Calls logged while the fixture was set up are dropped, so that shown holds the progress of
    // this pass alone.
    platform::callLog().clear();
    // This composite is not put in the undo log; the test only reads which commands the pass adds
    // to it.
    PMetaCmd composite(f.w);
    autoStartStopSelection(f.w, f.w->getSelection(1), &composite, 1, nullptr);
    std::vector<std::string> shown;
    for (const auto& c : platform::callLog())
        if (c.library == "ostrane" && c.op == "showPercentDone") shown.push_back(c.args);
    // Three segments make two pairs, and the figures are one and two thirds of 100 cut to whole
    // numbers: 100 / 3 = 33 and 200 / 3 = 66.
    EXPECT_EQ(shown,
              (std::vector<std::string>{"33:Generating Auto-Start/Stop...", "66:Generating Auto-Start/Stop..."}));
    EXPECT_EQ(getPercentDone(), -1);
    // b's entry follows a, whose stop corner is the third; c's follows b,
    // which has none.
    std::vector<int> corners;
    for (int i = 0; i < composite.getCommandCount(); ++i)
        if (auto* c = dynamic_cast<PathSegStitchClientActionCommand*>(composite.getCommand(i)))
            if (auto* entry = dynamic_cast<NeedleStitchClientAction::SetEntryPointAction*>(c->getAction()))
                corners.push_back(entry->getCorner());
    // Corners are indices from zero, so the third is 2, the value a's setting was given. A segment
    // before without that setting gives -1. Exit actions fail the inner cast and are not counted.
    EXPECT_EQ(corners, (std::vector<int>{2, -1}));
}

TEST(AutoStartStop, TheSequencingVariantPutsTheFirstEntryAndLastExitNearTheBoxCorners) {
    EditFixture f(0);
    PathSeg* a = entryExitOutline(f.design(), {DPoint(10, 0), DPoint(0, 10), DPoint(5, 20)}, "a");
    PathSeg* b = entryExitOutline(f.design(), {DPoint(50, 50), DPoint(60, 70), DPoint(70, 55)}, "b");
    std::vector<EntryExit> before = entriesAndExits(f.design());
    PSelection selection;
    // Added in reverse: a, first in the design, must still get the first entry and b the last
    // exit.
    selection.add(b);
    selection.add(a);
    PCommand* command = createAutoStartStopCmd(f.w, &selection, 0);
    f.log().add(command);
    // a's box runs from (0, 0) to (10, 20): its entry lies on the outline
    // point nearest (0, 0), which it approaches.
    DPoint at;
    ASSERT_EQ(a->getStitchClientPath()->locatePosition(entryExitClientOf(a).getEntryGenericPoint().getPos(), at), 0);
    // The side from (10, 0) to (0, 10) comes nearest the corner at (5, 5), and 25 + 25 = 50. The
    // position on the outline is checked here, the entry point itself, which is the box corner,
    // just below.
    EXPECT_NEAR(at.squaredDistance(DPoint(0, 0)), 50, 1e-3);
    EXPECT_EQ(entryExitClientOf(a).getEntryPoint(), DPoint(0, 0));
    // b's box runs to (70, 70): its exit lies on the outline point nearest it.
    ASSERT_EQ(b->getStitchClientPath()->locatePosition(entryExitClientOf(b).getExitGenericPoint().getPos(), at), 0);
    // The nearest side runs from (60, 70) to (70, 55), direction (10, -15), squared length 325.
    // The corner is (10, 0) from its start, so the cross product is -150 and the squared distance
    // 150 * 150 / 325, about 69.2, less than the 100 to the vertex (60, 70).
    EXPECT_NEAR(at.squaredDistance(DPoint(70, 70)), 22500.0 / 325, 1e-3);
    EXPECT_EQ(entryExitClientOf(b).getExitPoint(), DPoint(70, 70));
    f.log().undo();
    EXPECT_EQ(entriesAndExits(f.design()), before);
}

TrimLockStitch trimLockOf(GenericSegment* s, int i) { return entryExitClientOf(s, i).getTrimLockStitch(); }

TEST(AutoTrimLock, GoesInDesignOrderWhateverTheSelectionsOrderAndUndoesTogether) {
    struct Case {
        // The two inputs come first, the expected values after them. In the row for trim type 2
        // the pairs expect trim 0, because there the client gets trimAtDistance and a distance
        // instead, while the last segment still expects trim 1.
        int trimType, lockType;
        // pair: the earlier segment's end (trim, end lock), the later's start lock
        int pairTrim, pairEndLock, pairStartLock, lastTrim, lastEndLock, firstStartLock, flag;
    } cases[] = {
        {1, 1, 1, 1, 1, 1, 1, 1, 0},
        {0, 0, 1, 0, 0, 1, 0, 0, 0},  // "never" still trims the last segment
        {2, 0, 0, 0, 0, 1, 0, 0, 0},
        {0, 2, 1, 1, 1, 1, 1, 0, 1},  // around trims; the design's first segment is not selected
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.trimType) + "/" + std::to_string(c.lockType));
        EditFixture f(1);
        // The outlines land at indices 1 to 3, behind the stitch segment. Two clients each keep
        // start and end apart: client 0 carries the start lock, client 1 the trim and end lock.
        for (const char* name : {"p", "q", "r"}) entryExitOutline(f.design(), {DPoint(0, 0), DPoint(10, 0)}, name, 2);
        f.select({3, 1, 2});
        PSetBag style;
        PCommand* command =
            createAutoTrimAndLockStitchCmd(f.w, f.w->getSelection(1), c.trimType, 25.0, c.lockType, &style, &style, 0);
        f.log().add(command);
        // The first in design order: its first client starts, untrimmed.
        TrimLockStitch start = trimLockOf(f.seg(1), 0);
        EXPECT_EQ(start.trim, 0);
        EXPECT_EQ(start.startLock, c.firstStartLock);
        EXPECT_EQ(start.trimLockQueryFlag, c.flag);
        // Compared by address: the client refers to the bag passed in, so the bag must live as
        // long as the locks are read.
        EXPECT_EQ(start.lockStyle, &style);
        // The pairs in design order are 1 with 2 and 2 with 3. Each check joins the last client of
        // one segment to the first client of the next.
        for (int i : {1, 2}) {
            TrimLockStitch end = trimLockOf(f.seg(i), 1), next = trimLockOf(f.seg(i + 1), 0);
            EXPECT_EQ(end.trim, c.pairTrim) << i;
            EXPECT_EQ(end.alwaysTrim, c.trimType == 1 ? 1 : 0) << i;
            EXPECT_EQ(end.endLock, c.pairEndLock) << i;
            EXPECT_EQ(end.startLock, 0) << i;
            EXPECT_EQ(next.startLock, c.pairStartLock) << i;
            EXPECT_EQ(next.trim, 0) << i;
            EXPECT_EQ(end.trimAtDistance, c.trimType == 2 ? 1 : 0) << i;
            // The command was given 25.0 and the client holds a tenth of it. The value is set for
            // each trim type, not just for type 2.
            EXPECT_DOUBLE_EQ(end.trimDistance, 2.5) << i;
            EXPECT_EQ(end.aroundTrim, c.lockType == 2 ? 1 : 0) << i;
        }
        TrimLockStitch last = trimLockOf(f.seg(3), 1);
        EXPECT_EQ(last.trim, c.lastTrim);
        EXPECT_EQ(last.endLock, c.lastEndLock);
        f.log().undo();
        // The outlines had no trim or lock before the command, so a default TrimLockStitch is the
        // state undo has to reach.
        for (int i : {1, 2, 3})
            for (int k : {0, 1}) EXPECT_TRUE(trimLockOf(f.seg(i), k) == TrimLockStitch{}) << i << k;
    }
}

TEST(AutoTrimLock, AClientThatCannotLockOrTrimKeepsItsEndPlain) {
    EditFixture f(0);
    for (const char* name : {"p", "q"}) entryExitOutline(f.design(), {DPoint(0, 0), DPoint(10, 0)}, name, 2);
    entryExitClientOf(f.seg(0), 1).setTrimLockAnswers({0, 0, 0, 0, 0});  // no end lock at p's end
    entryExitClientOf(f.seg(1), 0).setTrimLockAnswers({1, 0, 1, 0, 0});  // q sews its own start lock
    f.select({0, 1});
    PSetBag style;
    PCommand* command = createAutoTrimAndLockStitchCmd(f.w, f.w->getSelection(1), 1, 0, 1, &style, &style, 0);
    f.log().add(command);
    EXPECT_EQ(trimLockOf(f.seg(0), 1).endLock, 0);
    // Trim type 1 asks for a trim in this pair, as the test before shows, yet p's last client
    // stays without one.
    EXPECT_EQ(trimLockOf(f.seg(0), 1).trim, 0);
    EXPECT_EQ(trimLockOf(f.seg(1), 0).startLock, 0);
    // Forced locks override what the client sews itself, not what it cannot.
    f.log().undo();
    // Runs on the same clients after the undo, with only the last argument changed from 0 to 1.
    // That turns q's start lock on, while p's end lock stays 0.
    PCommand* forced = createAutoTrimAndLockStitchCmd(f.w, f.w->getSelection(1), 1, 0, 1, &style, &style, 1);
    f.log().add(forced);
    EXPECT_EQ(trimLockOf(f.seg(0), 1).endLock, 0);
    EXPECT_EQ(trimLockOf(f.seg(1), 0).startLock, 1);
}

}  // namespace
