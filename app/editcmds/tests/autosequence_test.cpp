// Automatic sequencing of the selection: the new order the reported segments
// give (the unreported ones of the span first, segments outside it staying),
// the selection of the moved segments, the follow-up commands the options
// ask for, and one undo restoring the order before exactly.
#include "app/editcmds/tests/EditFixture.h"
#include "corvane/PMetaCmd.h"
#include "editcmds/AutoSequence.h"
#include "editcmds/StateCmds.h"
#include "fosmere/PathSegGlobals.h"
#include "rastock/rastock.h"
#include "shell/Registrations.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using edittest::EditFixture;

namespace {

// A window of n run outlines named 0 .. n-1, outline i a short line at
// (xs[i], 0).
struct SeqFixture {
    // No stitch segments come first, so outline i starts at design index i and its name tells its
    // old place once the order has changed.
    EditFixture f{0};
    explicit SeqFixture(const std::vector<double>& xs) {
        registerStitchTypes();
        for (size_t i = 0; i < xs.size(); ++i) {
            auto seg = std::make_unique<PathSeg>();
            // Each line spans 4 by 2, so its centre is (xs[i] + 2, 1). All are shifted alike, and
            // the distances between centres are those between the xs values.
            std::vector<SimplePathVertexTriple> triples{SimplePathVertexTriple(DPoint(xs[i], 0)),
                                                        SimplePathVertexTriple(DPoint(xs[i] + 4, 2))};
            seg->addSimplePath(f.design().adoptSimplePath(std::make_unique<SimplePath>(triples)));
            std::unique_ptr<StitchClientBase> made(
                PathSegGlobals::createStitchClient(StitchClientType(8), *seg->getStitchClientPath()));
            auto* c = f.design().adoptStitchClient(std::move(made));
            static_cast<GenericStitchClient*>(c)->updateEntryExit(*seg->getStitchClientPath());
            seg->addStitchClient(c);
            seg->setName(std::to_string(i).c_str());
            f.design().addSegment(std::move(seg));
        }
    }
    static std::vector<double> spaced(int n) {
        std::vector<double> xs;
        for (int i = 0; i < n; ++i) xs.push_back(10.0 * i);
        return xs;
    }
};

// Switches off the follow-up commands, which leaves a sequence of just the order and the selection
// reset. A test turns single options back on when it needs them.
PADContext quietContext(int type) {
    PADContext c;
    c.sequenceType = type;
    c.autoStartStop = 0;
    c.trimType = 0;
    c.lockStitchType = 0;
    return c;
}

TEST(AutoSequence, ReportedSegmentsFollowTheUnreportedOfTheirSpanAndUndoRestores) {
    struct Case {
        int count;
        std::initializer_list<int> selected;
        std::vector<int> reported;  // places in the selection
        const char* order;
        const char* selection;
    } cases[] = {
        {10, {7, 2, 5}, {0, 1, 2}, "0 1 3 4 6 7 2 5 8 9", "2 3 4 5 6 7"},
        {5, {1, 3}, {1, 0}, "0 2 3 1 4", "1 2 3"},
        // Only some reported: what lies before the lowest and after the highest stays.
        {6, {1, 2, 4}, {1, 2}, "0 1 3 2 4 5", "2 3 4"},
    };
    for (const Case& c : cases) {
        SeqFixture s(SeqFixture::spaced(c.count));
        s.f.select(c.selected);
        const std::string before = s.f.order();
        // Fixes the order the sequencer reports, as places in the selection. In the third case
        // places 1 and 2 of {1, 2, 4} are segments 2 and 4, so the span is 2 to 4: the unreported
        // 3 goes first, then 2 and 4, giving 0 1 3 2 4 5.
        murnak::scriptNextOrder(c.reported);
        PADContext context = quietContext(2);
        PMetaCmd* command = autoSequenceSelection(context, s.f.w);
        ASSERT_NE(command, nullptr);
        s.f.run(command);
        EXPECT_EQ(s.f.order(), c.order);
        // The moved segments, whatever order the selection holds them in.
        std::vector<std::string> names;
        for (GenericSegment* g : s.f.w->getSelection(1)->getSegments()) names.push_back(g->getName().str());
        // Sorting as text is enough, since the names are single digits. In the third case segment
        // 1 was selected but lies outside the span, so it is gone from the selection, while 3 has
        // joined it.
        std::sort(names.begin(), names.end());
        std::string sel;
        for (const std::string& n : names) sel += (sel.empty() ? "" : " ") + n;
        EXPECT_EQ(sel, c.selection);
        s.f.log().undo();
        EXPECT_EQ(s.f.order(), before);
        s.f.log().execute();
        EXPECT_EQ(s.f.order(), c.order);
    }
}

TEST(AutoSequence, FewestJumpsOrdersTheSelectionByNearestCentres) {
    // No order is scripted here. From 0 the nearest line is at 20, then 40, 90 and 100, which are
    // the names 0 2 4 3 1.
    SeqFixture s({0, 100, 20, 90, 40});
    s.f.select({0, 1, 2, 3, 4});
    PADContext context = quietContext(2);
    s.f.run(autoSequenceSelection(context, s.f.w));
    EXPECT_EQ(s.f.order(), "0 2 4 3 1");
}

TEST(AutoSequence, AnElementReportedTwiceOrWhoseSegmentLeftTheDesignIsIgnored) {
    SeqFixture s(SeqFixture::spaced(4));
    s.f.select({1, 3});
    // Places 1, 0, 1 of the selection are segments 3, 1 and 3 again. The repeat is dropped, and
    // the unreported 2 goes ahead of both: 0 2 3 1.
    murnak::scriptNextOrder({1, 0, 1});
    PADContext context = quietContext(2);
    s.f.run(autoSequenceSelection(context, s.f.w));
    EXPECT_EQ(s.f.order(), "0 2 3 1");

    // A segment out of the design is no place in the order.
    PathSeg outside;
    PADCTSegElement gone(&outside, ThreadPalette());
    PMetaCmd composite(s.f.w);
    // Drives the destination by hand: elements are reported first, and onSelectionReset closes the
    // report. Neither element gives a place in the design, so no reordering command may be added.
    SeqCmdDestination destination(s.f.w, &composite, context);
    destination.onElement(gone);
    PADCTSegElement empty;
    destination.onElement(empty);
    destination.onSelectionReset();
    EXPECT_EQ(composite.getCommandCount(), 1);  // the selection reset alone
    EXPECT_EQ(dynamic_cast<ResequenceInstrCmd*>(composite.getCommand(0)), nullptr);
}

PList<int> listOf(std::initializer_list<int> values) {
    PList<int> l;
    for (int v : values) l.add(v);
    return l;
}

TEST(AutoSequence, AnOrderThatIsNoPermutationChangesNothing) {
    SeqFixture s(SeqFixture::spaced(3));
    // The three lists break the rule in different ways: 0 twice with 1 missing, one entry too few,
    // and a 3 where the places end at 2.
    for (const PList<int>& order : {listOf({0, 0, 2}), listOf({0, 1}), listOf({2, 1, 3})}) {
        ResequenceInstrCmd command(s.f.w, order);
        EXPECT_EQ(command.execute(), 0);
        // A refused order has nothing to take back, so undo reports 0 too and must leave the
        // design alone.
        EXPECT_EQ(command.undo(), 0);
        EXPECT_EQ(s.f.order(), "0 1 2");
    }
    // Entry k names the old place of the segment that moves to place k. This list shows the
    // direction: read the other way round it would give 1 2 0.
    ResequenceInstrCmd good(s.f.w, listOf({2, 0, 1}));
    EXPECT_EQ(good.execute(), 1);
    EXPECT_EQ(s.f.order(), "2 0 1");
    EXPECT_EQ(good.undo(), 1);
    EXPECT_EQ(s.f.order(), "0 1 2");
}

TEST(AutoSequence, WithoutASelectionThereIsNoCommand) {
    SeqFixture s(SeqFixture::spaced(3));
    PADContext context;
    // A null result means there is nothing to run, so callers have to test for it. The null window
    // below gives the same answer.
    EXPECT_EQ(autoSequenceSelection(context, s.f.w), nullptr);
    EXPECT_EQ(autoSequenceSelection(context, nullptr), nullptr);
}

TEST(AutoSequence, DefaultsAreFewestJumpsWithoutTrimsLocksOrStartStop) {
    SeqFixture s(SeqFixture::spaced(3));
    s.f.select({2, 0});
    PADContext context;
    context.sequenceType = 3;
    context.trimType = 1;
    context.lockStitchType = 2;
    context.autoStartStop = 1;
    context.trimDistance = 77;
    context.lockStitchStyle = 3;
    // The caller's context is changed in place: the four choices are reset, while distance and
    // lock style survive. The command is never run here, so the test has to free it.
    std::unique_ptr<PMetaCmd> command(autoSequenceWithDefaults(context, s.f.w));
    ASSERT_TRUE(command);
    EXPECT_EQ(context.sequenceType, 2);
    EXPECT_EQ(context.trimType, 0);
    EXPECT_EQ(context.lockStitchType, 0);
    EXPECT_EQ(context.autoStartStop, 0);
    EXPECT_EQ(context.trimDistance, 77);
    EXPECT_EQ(context.lockStitchStyle, 3);
    // The order and the selection reset, nothing more.
    EXPECT_EQ(command->getCommandCount(), 2);
}

TEST(AutoSequence, StartStopAndTrimsFollowTheNewOrderAndOneUndoTakesAllBack) {
    SeqFixture s({50, 0, 30});
    s.f.select({0, 1, 2});
    PADContext context = quietContext(2);
    context.autoStartStop = 1;
    context.trimType = 1;
    context.lockStitchType = 1;
    PMetaCmd* command = autoSequenceSelection(context, s.f.w);
    ASSERT_NE(command, nullptr);
    // Order, selection reset, start/stop, trims and locks, between two
    // refreshes of the selection.
    EXPECT_EQ(command->getCommandCount(), 6);
    // Index 0 is the first refresh, so the order stands at 1 and the selection reset at 2, ahead
    // of start/stop and trims, which depend on the new order.
    EXPECT_NE(dynamic_cast<ResequenceInstrCmd*>(command->getCommand(1)), nullptr);
    EXPECT_NE(dynamic_cast<ResetSelectionCmd*>(command->getCommand(2)), nullptr);
    s.f.run(command);
    // The lines stand at 50, 0 and 30, so going outwards gives names 1, 2, 0.
    EXPECT_EQ(s.f.order(), "1 2 0");  // from the origin outwards
    s.f.log().undo();
    EXPECT_EQ(s.f.order(), "0 1 2");
    s.f.log().execute();
    EXPECT_EQ(s.f.order(), "1 2 0");
}

}  // namespace
