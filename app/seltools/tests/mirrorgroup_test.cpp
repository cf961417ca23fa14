// Reflect: the axis through the selection's box for each mode, the command
// the tool hands over with and without copies, the copies' reverse order,
// the fill angle that follows the reflection and comes back on undo, and a
// copy that cannot be made handing over nothing.
#include "app/seltools/tests/PowerFixture.h"
#include "corvane/PMetaCmd.h"
#include "designwin/PCanvas.h"
#include "editcmds/AddSegListCmd.h"
#include "editcmds/GroupTransformCmds.h"
#include "editcmds/HandleCmds.h"
#include "editcmds/PSetCmd.h"
#include "fosmere/PathSegGlobals.h"
#include "kestrow/PInputEvent.h"
#include "kestrow/PStringResManager.h"
#include "rastock/rastock.h"
#include "seltools/MirrorGroup.h"
#include "shell/Registrations.h"
#include "tamsic/tamsic.h"
#include <gtest/gtest.h>

using powertest::PowerFixture;

namespace {

// Joins the names in design order with single spaces, so one string comparison checks both which
// segments exist and where they stand. An empty design gives an empty string.
std::string mirrorNames(UnifiedDesign& d) {
    std::string r;
    for (int i = 0; i < d.numSegs(); ++i) r += (i ? " " : "") + d.segment(i)->getName().str();
    return r;
}

// A complex fill square (0..20 by 0..20) named as the program names such
// segments, its fill angle set.
PathSeg* fillSquare(UnifiedDesign& d, double angle) {
    // Comes before createStitchClient, which picks the client by its type number.
    registerStitchTypes();
    auto seg = std::make_unique<PathSeg>();
    std::vector<SimplePathVertexTriple> triples;
    for (const DPoint& p : {DPoint(0, 0), DPoint(20, 0), DPoint(20, 20), DPoint(0, 20)}) triples.emplace_back(p);
    auto path = std::make_unique<SimplePath>(triples);
    path->setClosed(1);
    // The path has to be on the segment before the client is made, because the client is created
    // from the segment's own getStitchClientPath().
    seg->addSimplePath(d.adoptSimplePath(std::move(path)));
    std::unique_ptr<StitchClientBase> made(
        PathSegGlobals::createStitchClient(StitchClientType(1), *seg->getStitchClientPath()));
    seg->addStitchClient(d.adoptStitchClient(std::move(made)));
    seg->setName(getStringResManager()->get(1001));
    PList<PSetting*> settings;
    seg->getAllSettingList(settings);
    // The list holds pointers to the segment's settings, so setValue changes the segment itself.
    // If no label matched, the angle would silently stay as it was.
    for (PSetting* s : settings)
        if (s->getLabel() == &gFillStitchAngle) s->setValue(PSetting(&gFillStitchAngle, angle));
    PathSeg* p = seg.get();
    d.addSegment(std::move(seg));
    return p;
}

// Reads the angle in degrees from the first matching setting. The answer -1 means there is none,
// and it cannot be confused with the 30, 150 and 240 that the tests expect.
double fillAngle(GenericSegment* s) {
    PList<PSetting*> settings;
    s->getAllSettingList(settings);
    for (PSetting* setting : settings)
        if (setting->getLabel() == &gFillStitchAngle) return std::get<double>(setting->getValue());
    return -1;
}

// Gives the command away: ownership passes to the log, and adding it also runs it. Callers
// therefore make their checks on the unchanged design before this call and can undo right after
// it.
void logCommand(PowerFixture& f, std::unique_ptr<PCommand> c) {
    PCommand* raw = c.release();
    f.log().add(raw);
}

// The tool made current over the selection, sent one event.
struct MirrorRun {
    MirrorRun(PowerFixture& f, PSelection* selection, int mode, int copy, int reverse) : f_(f) {
        // Not made current: the first event the application sends a tool
        // on activation would already reflect.
        tool = new MirrorGroup(selection, mode, copy, reverse);
        // The window takes over the tool, so this struct never deletes it, and its pointer is good
        // only while the window holds the tool.
        f.w->setOwnedTool(tool);
    }
    // Returns what the tool put in produce. A 1 means the tool is ready to be asked for a command,
    // not that it has one: after a failed copy or a zero axis it is 1 and take() still gives null.
    int send(UINT code, const DPoint& at, int shift = 0) {
        PLocatorEvent e(f_.w->getCanvas(), code, at, 0, 0, shift, 0, 0, 0);
        int produce = 0;
        tool->processEvent(e, produce);
        return produce;
    }
    // Call after send(). The event passed is empty, so the command is built from what the tool
    // already knows, and the caller owns the result.
    std::unique_ptr<PCommand> take() {
        PEvent e;
        return std::unique_ptr<PCommand>(tool->makeCommand(e));
    }
    PowerFixture& f_;
    MirrorGroup* tool;
};

TEST(MirrorGroup, EachModeReflectsAboutItsLineThroughTheBox) {
    // A box of 0..30 by 0..10, upper corners first, left before right. Mode 3 runs upright through
    // the middle at x = 30 / 2 = 15, mode 6 level at y = 10 / 2 = 5, and the others follow an
    // edge. The end point is the start moved by one unit along the axis.
    const DPoint corners[4] = {DPoint(0, 10), DPoint(30, 10), DPoint(0, 0), DPoint(30, 0)};
    const struct {
        int mode;
        DPoint start, end;
    } cases[] = {{2, {30, 10}, {30, 11}}, {3, {15, 5}, {15, 6}}, {4, {0, 10}, {0, 11}},
                 {5, {0, 0}, {1, 0}},     {6, {15, 5}, {16, 5}}, {7, {0, 10}, {1, 10}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        DPoint s, e;
        ASSERT_TRUE(mirror::boxAxis(c.mode, corners, s, e));
        EXPECT_EQ(s, c.start);
        EXPECT_EQ(e, c.end);
    }
    DPoint s, e;
    // Mode 1 takes no axis from the box; its axis is dragged, as the last test does.
    EXPECT_FALSE(mirror::boxAxis(1, corners, s, e));
    // Fill angles: a horizontal axis gives 180 - old, a vertical one 270 - old.
    EXPECT_NEAR(mirror::reflectedFillAngle(30, mirror::axisAngle(DPoint(0, 0), DPoint(1, 0), false)), 150, 1e-6);
    EXPECT_NEAR(mirror::reflectedFillAngle(30, mirror::axisAngle(DPoint(0, 0), DPoint(0, 1), false)), 240, 1e-6);
    // A snapped axis turns in 15-degree steps.
    EXPECT_NEAR(mirror::axisAngle(DPoint(0, 0), DPoint(100, 10), true) * 180 / 3.141592654, 0, 1e-6);
    // The slope 10 in 100 is about 5.7 degrees and goes to 0; 20 in 100 is about 11.3 and goes to
    // 15. The turning point between the two steps is 7.5.
    EXPECT_NEAR(mirror::axisAngle(DPoint(0, 0), DPoint(100, 20), true) * 180 / 3.141592654, 15, 1e-6);
}

TEST(MirrorGroup, WithoutCopiesOneReflectionTurnsTheSelectionAtTheFirstEvent) {
    PowerFixture f(3);
    MirrorRun run(f, f.select({0, 1, 2}), 3, 0, 0);
    // Mode 3 gets its axis from the box, so a mere pointer move is enough to finish; no press or
    // drag is needed.
    EXPECT_EQ(run.send(0x601, DPoint(0, 0)), 1);
    auto command = run.take();
    auto* meta = dynamic_cast<PMetaHandleCmd*>(command.get());
    ASSERT_NE(meta, nullptr);
    // One command reflects all three segments together, so they turn about a common axis and not
    // each about its own.
    ASSERT_EQ(meta->getInnerCommand()->getCommandCount(), 1);
    EXPECT_NE(dynamic_cast<PReflectGroupCmd*>(meta->getInnerCommand()->getCommand(0)), nullptr);
    logCommand(f, std::move(command));
    // Box 0..25 by 0..10: reflected about x = 12.5.
    EXPECT_EQ(PowerFixture::points(f.seg(0)), "25,0 20,5 25,10");
    EXPECT_EQ(PowerFixture::points(f.seg(2)), "5,0 0,5 5,10");
    f.log().undo();
    EXPECT_EQ(PowerFixture::points(f.seg(0)), "0,0 5,5 0,10");
}

TEST(MirrorGroup, ReversedCopiesComeAfterTheSelectionInReverseOrder) {
    // Four segments with only three selected: the fourth shows that the copies land directly after
    // the selection and not at the end of the design.
    PowerFixture f(4);
    MirrorRun run(f, f.select({0, 1, 2}), 3, 1, 1);
    run.send(0x601, DPoint(0, 0));
    auto command = run.take();
    ASSERT_NE(command, nullptr);
    logCommand(f, std::move(command));
    EXPECT_EQ(mirrorNames(f.design()), "s0 s1 s2 s2 s1 s0 s3");
    // The copies are reflected about the selection's box (0..25 by 0..10);
    // the selection stays.
    EXPECT_EQ(PowerFixture::points(f.seg(3)), "5,0 0,5 5,10");
    EXPECT_EQ(PowerFixture::points(f.seg(5)), "25,0 20,5 25,10");
    EXPECT_EQ(PowerFixture::points(f.seg(0)), "0,0 5,5 0,10");
    // A single undo removes all three copies, so inserting and reflecting them counts as one step.
    f.log().undo();
    EXPECT_EQ(mirrorNames(f.design()), "s0 s1 s2 s3");
}

TEST(MirrorGroup, AReflectedCopyTakesTheNewFillAngleAndTheSourceKeepsItsOwn) {
    PowerFixture f(0);
    fillSquare(f.design(), 30);
    f.w->setInsertIndex(1);
    // Mode 6 has a level axis, so the copy's angle is 180 - 30 = 150.
    MirrorRun run(f, f.select({0}), 6, 1, 0);
    run.send(0x601, DPoint(0, 0));
    auto command = run.take();
    ASSERT_NE(command, nullptr);
    logCommand(f, std::move(command));
    ASSERT_EQ(f.design().numSegs(), 2);
    EXPECT_DOUBLE_EQ(fillAngle(f.seg(0)), 30);
    EXPECT_NEAR(fillAngle(f.seg(1)), 150, 1e-6);
    f.log().undo();
    EXPECT_EQ(f.design().numSegs(), 1);
}

TEST(MirrorGroup, TheFillAngleFollowsTheAxisAndComesBackOnUndo) {
    // The level axis of mode 6 gives 180 - 30 = 150, the upright one of mode 3 gives 270 - 30 =
    // 240.
    for (const auto& c : {std::pair{6, 150.0}, std::pair{3, 240.0}}) {
        SCOPED_TRACE(c.first);
        PowerFixture f(0);
        fillSquare(f.design(), 30);
        MirrorRun run(f, f.select({0}), c.first, 0, 0);
        run.send(0x601, DPoint(0, 0));
        auto command = run.take();
        ASSERT_NE(command, nullptr);
        // Nothing changes before the command runs.
        EXPECT_DOUBLE_EQ(fillAngle(f.seg(0)), 30);
        logCommand(f, std::move(command));
        EXPECT_NEAR(fillAngle(f.seg(0)), c.second, 1e-6);
        f.log().undo();
        // Undo must restore the stored 30 rather than reflect the angle a second time, hence the
        // tighter comparison than for the reflected value.
        EXPECT_DOUBLE_EQ(fillAngle(f.seg(0)), 30);
    }
}

// A run from a to b, its entry at a and its exit at b.
PathSeg* runOutline(UnifiedDesign& d, const DPoint& a, const DPoint& b, const char* name) {
    registerStitchTypes();
    auto seg = std::make_unique<PathSeg>();
    std::vector<SimplePathVertexTriple> triples{SimplePathVertexTriple(a), SimplePathVertexTriple(b)};
    seg->addSimplePath(d.adoptSimplePath(std::make_unique<SimplePath>(triples)));
    std::unique_ptr<StitchClientBase> made(
        PathSegGlobals::createStitchClient(StitchClientType(8), *seg->getStitchClientPath()));
    auto* c = d.adoptStitchClient(std::move(made));
    // Sets entry and exit from the path before the client joins the segment. The path is left open
    // here, so its two ends are distinct points.
    static_cast<GenericStitchClient*>(c)->updateEntryExit(*seg->getStitchClientPath());
    seg->addStitchClient(c);
    seg->setName(name);
    PathSeg* p = seg.get();
    d.addSegment(std::move(seg));
    return p;
}

TEST(MirrorGroup, ReversedPathCopiesSwapEntryAndExitBeforeTheyAreInserted) {
    PowerFixture f(0);
    runOutline(f.design(), DPoint(0, 0), DPoint(40, 0), "a");
    runOutline(f.design(), DPoint(0, 20), DPoint(40, 30), "b");
    f.w->setInsertIndex(2);
    // The box is 0..40 by 0..30 and mode 6 reflects about y = 15, which leaves every x alone. An
    // entry found at x = 40 later can therefore come only from the swap.
    MirrorRun run(f, f.select({0, 1}), 6, 1, 1);
    run.send(0x601, DPoint(0, 0));
    auto command = run.take();
    auto* meta = dynamic_cast<PMetaHandleCmd*>(command.get());
    ASSERT_NE(meta, nullptr);
    PMetaCmd* inner = meta->getInnerCommand();
    // The copies come swapped: the insertion, then the reflection.
    ASSERT_EQ(inner->getCommandCount(), 2);
    EXPECT_NE(dynamic_cast<AddSegListCmd*>(inner->getCommand(0)), nullptr);
    EXPECT_NE(dynamic_cast<PReflectGroupCmd*>(inner->getCommand(1)), nullptr);
    // The sources keep their own entries.
    auto& a = *static_cast<GenericStitchClient*>(static_cast<PathSeg*>(f.seg(0))->getStitchClients()[0].get());
    // Checked before the command runs, to show that swapping the copies while building it did not
    // touch the source.
    EXPECT_EQ(a.getEntryPoint(), DPoint(0, 0));
    logCommand(f, std::move(command));
    // The reversed copies follow as b, a, which puts the copy of a at index 3.
    EXPECT_EQ(mirrorNames(f.design()), "a b b a");
    // The copy of a starts where a ended and ends where it started.
    auto& copyOfA = *static_cast<GenericStitchClient*>(static_cast<PathSeg*>(f.seg(3))->getStitchClients()[0].get());
    EXPECT_NEAR(copyOfA.getEntryPoint().x, 40, 1e-6);
    EXPECT_NEAR(copyOfA.getExitPoint().x, 0, 1e-6);
    f.log().undo();
    EXPECT_EQ(mirrorNames(f.design()), "a b");
}

// A stitch segment that cannot be copied.
class UncopyableSeg : public PStitchSeg {
public:
    using PStitchSeg::PStitchSeg;
    // A null result stands for a copy that failed, the one case the tool has to survive while
    // collecting copies.
    std::unique_ptr<GenericSegment> copy() const override { return nullptr; }
};

TEST(MirrorGroup, ACopyThatCannotBeMadeHandsOverNothing) {
    PowerFixture f(1);
    f.design().addSegment(std::make_unique<UncopyableSeg>(std::vector<PStitch>{PStitch(0, 0), PStitch(5, 5)}));
    // Both segments are selected and the first can be copied. One failure still discards the whole
    // command instead of mirroring half the selection.
    MirrorRun run(f, f.select({0, 1}), 3, 1, 0);
    EXPECT_EQ(run.send(0x601, DPoint(0, 0)), 1);
    EXPECT_EQ(run.take(), nullptr);
    EXPECT_EQ(f.design().numSegs(), 2);
}

TEST(MirrorGroup, ADraggedAxisReflectsAndAZeroAxisCancels) {
    {
        PowerFixture f(1);
        MirrorRun run(f, f.select({0}), 1, 0, 0);
        EXPECT_EQ(run.tool->getState(), MirrorGroup::kWaitAxis);
        // Mode 1 needs three steps: the press fixes the start at 100,0, the move sets the
        // direction, and the release completes the axis.
        run.send(0x602, DPoint(100, 0));
        run.send(0x601, DPoint(100, 50));
        EXPECT_EQ(run.tool->getState(), MirrorGroup::kDragAxis);
        EXPECT_EQ(run.send(0x603, DPoint(100, 50)), 1);
        auto command = run.take();
        ASSERT_NE(command, nullptr);
        logCommand(f, std::move(command));
        // The axis is the upright line x = 100, so each x becomes 200 - x: 0 goes to 200 and 5 to
        // 195.
        EXPECT_EQ(PowerFixture::points(f.seg(0)), "200,0 195,5 200,10");
    }
    {
        PowerFixture f(1);
        MirrorRun run(f, f.select({0}), 1, 0, 0);
        // Press and release at the same point give an axis without direction. The tool still
        // reports 1, but there is no command to take.
        run.send(0x602, DPoint(100, 0));
        EXPECT_EQ(run.send(0x603, DPoint(100, 0)), 1);
        EXPECT_EQ(run.take(), nullptr);
    }
}

}  // namespace
