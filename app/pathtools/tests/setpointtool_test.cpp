// The entry and exit tools on a real outline window: a press, a drag along
// the one selected segment and a release set the stitch type's entry (or
// exit) at the nearest place of its path in one undoable command; a
// selection of two segments ends the tool at its first event with no
// command; Space ends the tool sequence; the exit tool answers its
// regenerate flag, the entry tool 0; the mark drawn twice is gone.
#include "corvane/PCommandLog.h"
#include "designwin/PCanvas.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "kestrow/PInputEvent.h"
#include "outlinewin/UnifiedWindow.h"
#include "pathtools/PathSegSetEntryTool.h"
#include "pathtools/PathSegSetExitTool.h"
#include "rastock/rastock.h"
#include "testing/app/StartedApp.h"
#include "testing/corvane/RasterDevice.h"
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>

namespace {

// These tests drive the entry and exit tools directly with hand-built events on a design holding
// one or two straight segments. An event goes in through processEvent, which reports progress in
// its done argument: 0 while the tool is still working, 1 when it has finished, 2 when the whole
// sequence ends. Once the tool has finished, logPending asks it for its command and logs it, so
// that the result can be read from the segment's stitch client and then undone through the
// window's command log.
struct PointFixture {
    apptest::StartedApp app;
    UnifiedWindow* w = nullptr;
    PointFixture() { w = app.openWindow<UnifiedWindow>(PString("Design")); }
    UnifiedDesign& design() { return *w->getUnifiedDesign(); }
    // Builds a straight segment from (0, y) to (200, y). The design adopts the path and the client
    // while the segment keeps what adoption returns, and the design then takes the segment too, so
    // the returned pointer does not own it.
    PathSeg* run(double y) {
        auto path = std::make_unique<SimplePath>();
        for (DPoint p : {DPoint(0, y), DPoint(200, y)}) path->addTriple(SimplePathVertexTriple(p));
        auto seg = std::make_unique<PathSeg>();
        seg->addSimplePath(design().adoptSimplePath(std::move(path)));
        auto client = std::make_unique<GenericStitchClient>(8);
        // The client takes its entry and exit from the segment's path, so the path has to be added
        // before this step.
        if (auto p = seg->getStitchClientPath()) client->updateEntryExit(*p);
        seg->addStitchClient(design().adoptStitchClient(std::move(client)));
        // The plain pointer is taken before the move, because seg is empty afterwards.
        PathSeg* s = seg.get();
        design().addSegment(std::move(seg));
        return s;
    }
    void select(std::initializer_list<GenericSegment*> segments) {
        auto* s = new PSelection;
        for (GenericSegment* g : segments) s->add(g);
        w->setSelectionQuietly(s, 1);
    }
    int send(PTool& tool, UINT code, DPoint p, int& done) {
        PLocatorEvent e(w->getCanvas(), code, p, 0, 0, 0, 0, 0, 0);
        return tool.processEvent(e, done);
    }
    // Returns false when the tool has no command to give, which lets a test tell a finished tool
    // from one that ended with nothing to log.
    bool logPending(PTool& tool) {
        PEvent e;
        PCommand* c = tool.makeCommand(e);
        if (!c) return false;
        app.logCommand(w->getCanvas(), c);
        return true;
    }
};

// Looks at the first stitch client alone, and gives null when that client is not a
// GenericStitchClient.
GenericStitchClient* clientOf(PathSeg* s) { return dynamic_cast<GenericStitchClient*>(s->getStitchClients()[0].get()); }

TEST(SetPointTools, ADragAlongTheSegmentSetsItsEntryOrExitInOneCommand) {
    for (int exit : {0, 1}) {
        PointFixture f;
        PathSeg* seg = f.run(0);
        f.select({seg});
        std::unique_ptr<PathSegSetTool> tool;
        if (exit)
            tool = std::make_unique<PathSegSetExitTool>(0, 0, 0);
        else
            tool = std::make_unique<PathSegSetEntryTool>(0, 0, 0);
        ASSERT_EQ(tool->beforeActivation(), 1);
        // Read before the first event, as the value that undo has to bring back.
        const DPoint before = exit ? clientOf(seg)->getExitPoint() : clientOf(seg)->getEntryPoint();
        int done = 0;
        f.send(*tool, 0x602, {50, 10}, done);
        // The move to (100, 20) is nearest to the path at (100, 0), since the path runs along y =
        // 0. The release at (120, -15) does not shift the mark, so the expected point keeps x =
        // 100.
        f.send(*tool, 0x601, {100, 20}, done);
        EXPECT_EQ(done, 0);
        f.send(*tool, 0x603, {120, -15}, done);
        EXPECT_EQ(done, 1) << exit;
        ASSERT_TRUE(f.logPending(*tool)) << exit;
        const DPoint after = exit ? clientOf(seg)->getExitPoint() : clientOf(seg)->getEntryPoint();
        EXPECT_NEAR(after.x, 100, 1e-6) << "the last place the mark followed, on the path";
        EXPECT_NEAR(after.y, 0, 1e-6);
        // The tool made its command: further events are not its.
        EXPECT_EQ(f.send(*tool, 0x602, {10, 0}, done), 0);
        f.w->getCommandLog()->undo();
        const DPoint undone = exit ? clientOf(seg)->getExitPoint() : clientOf(seg)->getEntryPoint();
        EXPECT_EQ(undone, before) << exit;
    }
}

TEST(SetPointTools, TwoSelectedSegmentsEndTheToolAtItsFirstEventWithNoCommand) {
    PointFixture f;
    f.select({f.run(0), f.run(50)});
    PathSegSetEntryTool tool(0, 0, 0);
    ASSERT_EQ(tool.beforeActivation(), 1);
    int done = 0;
    // The press counts as handled and finishes the tool at once, yet makeCommand then gives
    // nothing and the log has nothing to undo.
    EXPECT_EQ(f.send(tool, 0x602, {50, 0}, done), 1);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(f.logPending(tool));
    EXPECT_EQ(f.w->getCommandLog()->moreUndos(), 0);
}

TEST(SetPointTools, SpaceEndsTheSequenceAndOnlyTheExitToolAnswersItsRegenerateFlag) {
    PointFixture f;
    f.select({f.run(0)});
    PathSegSetExitTool exitTool(0, 1, 0);
    PathSegSetEntryTool entryTool(0, 1, 0);
    EXPECT_EQ(exitTool.getGenerateOnBeadEdit(), 1);
    EXPECT_EQ(entryTool.getGenerateOnBeadEdit(), 0);
    ASSERT_EQ(exitTool.beforeActivation(), 1);
    int done = 0;
    PEvent space(f.w->getCanvas(), WM_KEYDOWN, static_cast<WPARAM>(' '), 0);
    EXPECT_EQ(exitTool.processEvent(space, done), 1);
    // Space reports 2 rather than the 1 of a finished drag, which is how the end of the sequence
    // differs from the end of one tool.
    EXPECT_EQ(done, 2);
}

// Each tool asks for its own point; S leaves for the application's default
// tool; with the punch-tool check on and the workstation's start/stop punch
// tool off, activation fails so that the next tool takes over.
TEST(SetPointTools, PromptsSAndThePunchToolCheck) {
    PointFixture f;
    f.select({f.run(0)});
    PathSegSetEntryTool entryTool(0, 0, 0);
    PathSegSetExitTool exitTool(0, 0, 0);
    EXPECT_EQ(entryTool.getStatusText(), PString("Click to enter the start point"));
    EXPECT_EQ(exitTool.getStatusText(), PString("Click to enter the stop point"));

    PathSegSetExitTool defaultTool(0, 0, 0);
    f.app.setDefaultTool(&defaultTool);
    PTool* current = &entryTool;
    f.app.setCurrentTool(current);
    int done = 0;
    PEvent s(f.w->getCanvas(), WM_KEYDOWN, static_cast<WPARAM>('S'), 0);
    EXPECT_EQ(entryTool.processEvent(s, done), 1);
    EXPECT_EQ(f.app.getCurrentTool(), &defaultTool) << "S chose the default tool";
    // The tools are locals that are destroyed before the fixture's application, so both of its
    // pointers to them are cleared here.
    PTool* none = nullptr;
    f.app.setCurrentTool(none);
    f.app.setDefaultTool(nullptr);

    // Activation fails in just one combination, the check on with the workstation's setting off.
    // With the check off, the setting is not consulted, as the first row shows with both at 0.
    const struct { int check, punchTool, activates; } cases[] = {{0, 0, 1}, {1, 1, 1}, {1, 0, 0}};
    for (const auto& c : cases) {
        f.app.workstation.setSetStartStopPunchTool(c.punchTool);
        PathSegSetEntryTool checked(c.check, 0, 0);
        EXPECT_EQ(checked.beforeActivation(), c.activates) << c.check << " " << c.punchTool;
    }
}

TEST(SetPointTools, TheMarkDrawnTwiceLeavesNothing) {
    PointFixture f;
    f.select({f.run(0)});
    PathSegSetEntryTool tool(0, 0, 0);
    ASSERT_EQ(tool.beforeActivation(), 1);
    int done = 0;
    f.send(tool, 0x602, {50, 10}, done);
    for (int exit : {0, 1}) {
        // This exit tool has had neither an activation nor an event, while the entry tool has
        // already taken a press; drawing has to cancel itself in both states.
        PathSegSetExitTool other(0, 0, 0);
        PathSegSetTool& t = exit ? static_cast<PathSegSetTool&>(other) : tool;
        RasterDevice raster(300, 200, RGB(0, 0, 0));
        raster.setWindow(-50, 250, 100, -100);
        raster.setPen(GPen(GColor(255, 255, 255), 0, 0));
        // Taken after the window and pen are set, so that the comparison sees nothing but the two
        // drawings.
        const auto before = raster.snapshot();
        t.drawPointFeedback(raster);
        EXPECT_NE(raster.snapshot(), before) << exit;
        t.drawPointFeedback(raster);
        EXPECT_EQ(raster.snapshot(), before) << exit;
    }
}

}  // namespace
