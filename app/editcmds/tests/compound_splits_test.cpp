// Combining fills and breaking up the kinds with splits of their own:
// what each combine kind carries onto the target, sequins kept on their
// own sub-path, cross-stitch fills by polygon (one polygon alone only
// inside a segment of several clients), a wave fill's wave on every piece,
// and a break-up discarded while executed leaving the pieces whole.
#include "CompoundFixture.h"
#include "EditFixture.h"
#include "editcmds/CompoundPathCombineCmd.h"
#include "rastock/CompoundQueries.h"
#include <gtest/gtest.h>

namespace {

using namespace compoundtest;
using edittest::EditFixture;

CompoundPathBreakupCmd* newSplitsBreakup(EditFixture& f, PathSeg* seg) {
    return new CompoundPathBreakupCmd(f.w, f.w->getPathUserConsole(), &f.design(), seg, 0, 0.0,
                                      CompoundPathBreakupCmd::kBreakupSelection);
}

// Gives the client types in design order, with "-" for a segment without a client, so one string
// comparison checks both the number and the kind of the pieces.
std::string splitsClientTypes(EditFixture& f) {
    std::string r;
    for (int i = 0; i < f.design().numSegs(); ++i) {
        GenericStitchClient* c = clientOf(f.seg(i));
        r += (i ? " " : "") + (c ? std::to_string(c->getClientType()) : std::string("-"));
    }
    return r;
}

TEST(CompoundCombineKinds, EachKindCarriesOnlyWhatItShould) {
    // Kinds 3 to 6 end the target where the last merged segment ended;
    // 3 to 5 turn branching on, the fill (6) does not; the others change
    // only the paths.
    const struct {
        int kind, clientType;
        bool exitMoves, branches;
    } cases[] = {
        {1, 9, false, false},  {3, 0, true, true},    {4, 8, true, true},
        {5, 2, true, true},    {6, 1, true, false},   {7, 24, false, false},
        {8, 26, false, false}, {9, 28, false, false}, {10, 29, false, false},
    };
    for (const auto& c : cases) {
        // Adds the kind to any failure message inside the loop, since all nine cases share the
        // same checks.
        SCOPED_TRACE(c.kind);
        EditFixture f(0);
        PathSeg* a = addCompound(f.design(), "a", pathsOf(square(0, 0, 10)), {c.clientType});
        PathSeg* b = addCompound(f.design(), "b", pathsOf(square(20, 0, 10)), {c.clientType});
        // The third segment is an open line ending at (50, 7), a point on neither square, so an
        // exit taken from it is easy to tell apart.
        PathSeg* last = addCompound(f.design(), "c", pathsOf(polyline({{40, 0}, {50, 0}, {50, 7}})), {c.clientType});
        // The exit is read before the command runs because the combining changes the target's
        // client in place. The check below makes sure the two exits differ; otherwise a moved exit
        // would look like one that stayed.
        const DPoint ownExit = clientOf(a)->getExitPoint();
        ASSERT_NE(ownExit, clientOf(last)->getExitPoint());
        PSelection s;
        // The last segment is selected first, but the paths are still expected in the order a, b,
        // c.
        for (PathSeg* p : {last, a, b}) s.add(p);
        f.run(new CompoundPathCombineCmd(f.w, &f.design(), &s, c.kind));
        ASSERT_EQ(f.order(), "a");
        EXPECT_EQ(vertices(a), "0,0 10,0 10,10 0,10 | 20,0 30,0 30,10 20,10 | 40,0 50,0 50,7");
        GenericStitchClient* target = clientOf(a);
        EXPECT_EQ(target->getExitPoint(), c.exitMoves ? DPoint(50, 7) : ownExit);
        if (c.exitMoves) {
            // a, b and c bring one path each, so the path of c has index 2 in the target. The
            // place has to move along with the point, or the exit would still refer to the
            // target's own path.
            EXPECT_EQ(target->getExitGenericPoint().getPos().getIndex(), 2) << "on the third path";
        }
        EXPECT_EQ(target->getBranching(), c.branches ? 1 : 0);
        f.log().undo();
        EXPECT_EQ(f.order(), "a b c");
        EXPECT_EQ(clientOf(a)->getExitPoint(), ownExit);
        EXPECT_EQ(clientOf(a)->getBranching(), 0);
        EXPECT_EQ(vertices(a), "0,0 10,0 10,10 0,10");
    }
}

TEST(CompoundBreakupSplits, SequinsStayOnTheirOwnSubPath) {
    EditFixture f(0);
    PathSeg* sequins = addCompound(f.design(), "seq",
                                   pathsOf(polyline({{0, 0}, {10, 0}}), polyline({{0, 5}, {10, 5}, {20, 5}})), {22});
    ASSERT_EQ(sequins->getBreakupCode(0), 17);
    // Builds a sequin from its sub-path, the piece on it, the t and its kind. The three kinds used
    // below differ, so a sequin that lands on the wrong piece or loses its kind is seen.
    const auto at = [](int sub, int index, double t, unsigned char kind) {
        return SequinPoint{StitchClientGenericPoint(StitchClientPathPosition(sub, SimplePathPosition(index, t))), kind};
    };
    clientOf(sequins)->setManualSequin(1);
    clientOf(sequins)->setManualSequinPoints({at(0, 0, 0.25, 1), at(1, 0, 0.5, 2), at(1, 1, 0.75, 0)});
    f.run(newSplitsBreakup(f, sequins));
    ASSERT_EQ(splitsClientTypes(f), "22 22");
    EXPECT_EQ(vertices(f.seg(0)), "0,0 10,0");
    EXPECT_EQ(vertices(f.seg(1)), "0,5 10,5 20,5");
    // Each piece has one sub-path: its sequins refer to sub-path 0.
    EXPECT_EQ(clientOf(f.seg(0))->getManualSequinPoints(), (std::vector<SequinPoint>{at(0, 0, 0.25, 1)}));
    // Both sequins were on sub-path 1 of the compound. Only that number changes, to 0; the pieces
    // 0 and 1, the t values and the kinds stay.
    EXPECT_EQ(clientOf(f.seg(1))->getManualSequinPoints(),
              (std::vector<SequinPoint>{at(0, 0, 0.5, 2), at(0, 1, 0.75, 0)}));
    EXPECT_EQ(clientOf(f.seg(1))->isManualSequin(), 1);
    f.log().undo();
    EXPECT_EQ(f.order(), "seq");
    // Undo brings the compound back with its three sequins: the pieces were given copies, and the
    // compound's own list was not emptied.
    EXPECT_EQ(clientOf(sequins)->getManualSequinPoints().size(), 3u);
}

TEST(CompoundBreakupSplits, CrossStitchFillsSplitByPolygon) {
    // An outline with its hole is one polygon: alone it is no compound to
    // break up, but inside a segment of several clients it is one piece.
    const struct {
        const char* name;
        std::initializer_list<int> clients;
        int code;
        bool twoPolygons;
        const char* types;
    } cases[] = {
        {"one polygon", {18}, 11, false, "18"},
        {"two polygons", {18}, 11, true, "18 18"},
        {"one polygon beside a run", {18, 8}, 4, false, "18 8 8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditFixture f(0);
        auto paths = pathsOf(square(0, 0, 30), square(10, 10, 5));
        if (c.twoPolygons) paths.push_back(square(50, 0, 10));
        PathSeg* fill = addCompound(f.design(), "cross", std::move(paths), c.clients);
        // The code follows the kind of the clients and not the number of polygons: 11 for the
        // cross-stitch fill alone, with one polygon or two, and 4 once a second client is present.
        // Whether anything is really split shows only when the command runs.
        ASSERT_EQ(fill->getBreakupCode(0), c.code);
        auto* cmd = newSplitsBreakup(f, fill);
        f.run(cmd);
        // In the last case the fill gives one piece, outline and hole together, while the run
        // gives one for each of the two sub-paths, hence "18 8 8".
        EXPECT_EQ(splitsClientTypes(f), c.types);
        if (std::string(c.types) == "18") {
            EXPECT_EQ(f.seg(0), fill) << "nothing broken up";
            // With the compound still in place there are no pieces to compare and nothing to undo.
            continue;
        }
        EXPECT_EQ(vertices(f.seg(0)), "0,0 30,0 30,30 0,30 | 10,10 15,10 15,15 10,15");
        if (c.twoPolygons) {
            // The separate square becomes the second fill and does not take the hole with it.
            EXPECT_EQ(vertices(f.seg(1)), "50,0 60,0 60,10 50,10");
        }
        f.log().undo();
        EXPECT_EQ(f.order(), "cross");
    }
}

TEST(CompoundBreakupSplits, EveryPieceOfAWaveFillHasItsWave) {
    EditFixture f(0);
    PathSeg* fill = addCompound(f.design(), "wave", pathsOf(square(0, 0, 30), square(50, 0, 10)), {1});
    GenericStitchClient* compound = clientOf(fill);
    compound->setFillType(3);
    compound->setWaveNumber(4);
    // The design takes ownership of the two wave paths; the client is only given pointers to them.
    // They reach across both squares, from x 0 to 60.
    SimplePath* first = f.design().adoptSimplePath(polyline({{0, 40}, {30, 45}, {60, 40}}));
    SimplePath* second = f.design().adoptSimplePath(polyline({{0, -10}, {60, -5}}));
    compound->setWavePaths(first, second);
    StitchClientWaveData wave;
    StitchClientQuery_GetWave waveQuery(wave);
    // The query writes through its reference into wave and answers 0 when the client has a wave.
    // The compound is read before the break-up, as the measure for its pieces.
    ASSERT_EQ(compound->query(waveQuery), 0);
    f.run(newSplitsBreakup(f, fill));
    ASSERT_EQ(splitsClientTypes(f), "1 1");
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        StitchClientWaveData own;
        StitchClientQuery_GetWave ownQuery(own);
        ASSERT_EQ(clientOf(f.seg(i))->query(ownQuery), 0) << "the piece is a wave fill";
        EXPECT_EQ(own.value, 4);
        // Each piece gets the compound's whole curves, with the same counts and points; they are
        // not cut to the piece's own outline.
        EXPECT_EQ(own.firstCount, wave.firstCount);
        EXPECT_EQ(own.first, wave.first);
        EXPECT_EQ(own.secondCount, wave.secondCount);
        EXPECT_EQ(own.second, wave.second);
    }
    // Without a wave the pieces are plain fills.
    EditFixture plain(0);
    PathSeg* flat = addCompound(plain.design(), "flat", pathsOf(square(0, 0, 30), square(50, 0, 10)), {1});
    plain.run(newSplitsBreakup(plain, flat));
    ASSERT_EQ(splitsClientTypes(plain), "1 1");
    for (int i = 0; i < 2; ++i) {
        StitchClientWaveData none;
        StitchClientQuery_GetWave noneQuery(none);
        // An answer other than 0 means that there is no wave, so the break-up must not give a
        // plain fill an empty one.
        EXPECT_NE(clientOf(plain.seg(i))->query(noneQuery), 0) << i;
        EXPECT_EQ(clientOf(plain.seg(i))->getWavePath(0), nullptr) << i;
    }
}

TEST(CompoundBreakupSplits, ABreakUpDiscardedWhileExecutedLeavesThePiecesWhole) {
    EditFixture f(1);
    PathSeg* run = addCompound(
        f.design(), "run",
        pathsOf(polyline({{0, 0}, {10, 0}}), polyline({{0, 5}, {10, 5}, {10, 9}}), polyline({{0, 20}, {4, 24}})), {8});
    f.run(newSplitsBreakup(f, run));
    ASSERT_EQ(f.design().numSegs(), 4);
    // The log lets go of the command as it is, executed.
    f.log().clearLog();
    // The command is gone while its pieces are still in the design. The checks below read their
    // paths, clients and settings, which would fail if these had been deleted along with the
    // command.
    EXPECT_EQ(f.log().length(), 0);
    ASSERT_EQ(splitsClientTypes(f), "- 8 8 8");
    EXPECT_EQ(vertices(f.seg(1)), "0,0 10,0");
    EXPECT_EQ(vertices(f.seg(2)), "0,5 10,5 10,9");
    EXPECT_EQ(vertices(f.seg(3)), "0,20 4,24");
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(clientOf(f.seg(i))->getNumber(gStitchLength, 0), 2.5) << i;
    // The design goes on: its stitches are made again and it is edited.
    f.design().generateStitches();
    PSelection s;
    s.add(f.seg(1));
    s.add(f.seg(3));
    // Pieces 1 and 3 are combined, leaving 2 out, to show that the pieces work as ordinary
    // segments once the command that made them is gone.
    f.run(new CompoundPathCombineCmd(f.w, &f.design(), &s, 4));
    EXPECT_EQ(vertices(f.seg(1)), "0,0 10,0 | 0,20 4,24");
    f.log().undo();
    // Combining took the design from four segments to three, and undo returns the fourth.
    EXPECT_EQ(f.design().numSegs(), 4);
}

}  // namespace
