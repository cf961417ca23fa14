// The path entry tool on a real outline window: entered paths queue until
// Space, become one segment of the tool's stitch type on the next needle in
// one undoable command, and nothing entered is lost when the tool is left.
#include "corvane/PCommandLog.h"
#include "designwin/DesignWinPathWorkspace.h"
#include "designwin/PCanvas.h"
#include "designwin/VorPathUserConsole.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PSelection.h"
#include "fosmere/PathSegGlobals.h"
#include "kestrow/PInputEvent.h"
#include "ostrane/ostrane.h"
#include "outlinewin/UnifiedWindow.h"
#include "pathtools/PathSegTool.h"
#include "pathtools/SPEntryTool.h"
#include "rastock/rastock.h"
#include "testing/app/StartedApp.h"
#include "win32/automation.h"
#include <gtest/gtest.h>
#include <memory>

using apptest::StartedApp;

namespace {

// Each test drives a PathSegTool directly: the fixture opens an outline window, builds the tool on
// that window's console and workspace, and feeds it synthetic pointer and key events. Entered
// paths stay queued in the tool until Space or cleanup turns them into a segment. After Space the
// test must fetch the command and log it, while cleanup does its own logging. Members are
// destroyed in reverse order, so the tool goes before the factory and the app whose objects it was
// given.
struct PenFixture {
    StartedApp app;
    UnifiedWindow* w = nullptr;
    GenericStitchClientFactory factory;
    int type;
    std::unique_ptr<PathSegTool> tool;
    // Artwork (stitch and tool type 9) unless told otherwise.
    explicit PenFixture(int straightOnly = 0, int clientType = 9, int toolTypeNumber = 9)
        : factory(clientType), type(toolTypeNumber) {
        w = app.openWindow<UnifiedWindow>(PString("Design"));
        tool = std::make_unique<PathSegTool>(static_cast<VorPathUserConsole*>(w->getPathUserConsole()),
                                             w->getPathWorkspace(), &factory, 1, nullptr, straightOnly, 0, 0, 0, 0);
        tool->setToolType(type);
        PList<PSetting*> settings;
        tool->getAllSettingList(settings);
        // The registry is global and outlives the fixture, so the destructor has to take out the
        // same type, or this tool's settings would still be listed when the next test starts.
        PathSegGlobals::theTTSettingListRegistry.registerSettingList(type, settings);
    }
    ~PenFixture() {
        // The Alt tests press the key and leave it down. Releasing it here also covers an ASSERT
        // that returns early, so no later test starts with Alt held.
        platform::automation::setKeyDown(VK_MENU, false);
        PathSegGlobals::theTTSettingListRegistry.deRegisterSettingList(type);
    }
    int send(UINT code, DPoint p, int& produce) {
        PLocatorEvent e(w->getCanvas(), code, p, 0, 0, 0, 0, 0, 0);
        return tool->processEvent(e, produce);
    }
    int key(int vk, int& produce) {
        PEvent e(w->getCanvas(), WM_KEYDOWN, static_cast<WPARAM>(vk), 0);
        return tool->processEvent(e, produce);
    }
    void square(double x, double y, double side) {
        int produce = 0;
        for (DPoint p : {DPoint(x, y), DPoint(x + side, y), DPoint(x + side, y + side), DPoint(x, y + side)}) {
            send(0x602, p, produce);
            send(0x603, p, produce);
        }
        // H closes the path without a fifth point: square(200, 0, 50) sends (200,0), (250,0),
        // (250,50) and (200,50) and nothing more.
        key('H', produce);
        EXPECT_EQ(produce, 0) << "a multi-path tool waits for Space";
    }
    int segments() { return w->getUnifiedDesign()->numSegs(); }
    // Gives null when the segment is not a PathSeg, so tests check the segment count before they
    // use the result.
    PathSeg* seg(int i) { return dynamic_cast<PathSeg*>(w->getUnifiedDesign()->segment(i)); }
    // A square entered, Space and the command logged.
    void segmentFromSquare(double x) {
        square(x, 0, 50);
        int produce = 0;
        key(' ', produce);
        logPending();
    }
    PCommandLog& log() { return *w->getCommandLog(); }
    void logPending() {
        PEvent e;
        PCommand* c = tool->makeCommand(e);
        // A failed ASSERT leaves only this helper, not the calling test, which is why callers go
        // on to check segments() themselves.
        ASSERT_NE(c, nullptr);
        app.logCommand(w->getCanvas(), c);
    }
};

TEST(PathSegTool, TwoClosedPathsAndSpaceGiveOneSegmentOnTheNextNeedle) {
    PenFixture f;
    // Read before anything is entered, so the needle + 1 checks hold whether or not making the
    // segment moves the current needle.
    const int needle = f.w->getCurrentNeedle();
    f.square(0, 0, 100);
    f.square(200, 0, 50);
    EXPECT_EQ(f.tool->getQueuedCount(), 2);
    int produce = 0;
    f.key(' ', produce);
    EXPECT_EQ(produce, 1);
    f.logPending();
    ASSERT_EQ(f.segments(), 1);
    auto* seg = dynamic_cast<PathSeg*>(f.w->getUnifiedDesign()->segment(0));
    ASSERT_NE(seg, nullptr);
    EXPECT_EQ(seg->getSimplePaths().length(), 2);
    EXPECT_EQ(seg->getStitchClientType(), 9);
    EXPECT_EQ(seg->getVirtualNeedle(), needle + 1);
    EXPECT_EQ(seg->getSimplePaths()[0]->isClosedSimplePath(), 1);
    // Four corners give four triples; closing is a property of the path and does not repeat the
    // first corner.
    EXPECT_EQ(seg->getSimplePaths()[0]->numTriples(), 4);
    // One undoable command: undo takes the segment out, redo brings it back
    // on the same needle.
    f.log().undo();
    EXPECT_EQ(f.segments(), 0);
    f.log().execute();
    ASSERT_EQ(f.segments(), 1);
    EXPECT_EQ(f.w->getUnifiedDesign()->segment(0)->getVirtualNeedle(), needle + 1);
}

TEST(PathSegTool, SpaceWithNothingEnteredMakesNothing) {
    PenFixture f;
    int produce = 0;
    f.key(' ', produce);
    PEvent e;
    // Called directly because logPending would fail on the null command that is expected here.
    EXPECT_EQ(f.tool->makeCommand(e), nullptr);
    EXPECT_EQ(f.segments(), 0);
}

TEST(PathSegTool, LeavingTheToolConvertsWhatIsQueuedAlsoAfterAFinish) {
    PenFixture f;
    f.square(0, 0, 100);
    // No Space and no logPending: cleanup itself has to make the command and log it.
    f.tool->cleanup(1);
    EXPECT_EQ(f.segments(), 1) << "the queued path was logged";
    // A finish, then another path, then the tool is left.
    f.square(0, 0, 100);
    int produce = 0;
    f.key(' ', produce);
    f.logPending();
    f.square(300, 0, 40);
    f.tool->cleanup(1);
    // One segment from the first cleanup, one from Space and one from the second cleanup. A path
    // converted twice would give 4, a dropped one 2.
    EXPECT_EQ(f.segments(), 3);
}

// The design window closing in the middle of an entry asks the tool to
// abandon it: a path closed and queued for Space goes with the half-entered
// one, and leaving the tool afterwards makes nothing of either (their
// window is gone).
TEST(PathSegTool, AnAbandonedEntryDropsTheQueuedPathsWithTheEnteredOnes) {
    PenFixture f;
    f.square(0, 0, 100);
    int produce = 0;
    // Two points and no H, so this path is entered but not queued and the count below stays at 1.
    for (DPoint p : {DPoint(300, 0), DPoint(400, 50)}) {
        f.send(0x602, p, produce);
        f.send(0x603, p, produce);
    }
    ASSERT_EQ(f.tool->getQueuedCount(), 1);
    f.tool->abandonEntry();
    EXPECT_EQ(f.tool->getQueuedCount(), 0);
    std::vector<SimplePathLocationTriple> entered;
    EXPECT_EQ(f.tool->getEnteredLocationTriples(entered), 0);
    EXPECT_TRUE(entered.empty());
    f.tool->cleanup(1);
    EXPECT_EQ(f.segments(), 0) << "nothing of the abandoned entry is made";
    EXPECT_EQ(f.log().length(), 0);
}

// A tool that takes every activation and does nothing.
struct LetteringStandIn : PTool {
    PCommand* makeCommand(PEvent&) override { return nullptr; }
};

TEST(PathSegTool, LeavingForTheLetteringToolConvertsNothing) {
    PenFixture f;
    LetteringStandIn lettering;
    // The tool being left for is recognised by being both the app's text tool and its current
    // tool, so both are set before cleanup runs.
    f.app.setTextTool(&lettering);
    PTool* current = &lettering;
    f.app.setCurrentTool(current);
    f.square(0, 0, 100);
    f.tool->cleanup(1);
    EXPECT_EQ(f.segments(), 0) << "the lettering tool takes the points";
    // The queue is emptied even though no segment comes of it.
    EXPECT_EQ(f.tool->getQueuedCount(), 0);
    PTool* none = nullptr;
    f.app.setCurrentTool(none);
    f.app.setTextTool(nullptr);
}

TEST(PathSegTool, AStraightOnlyToolIgnoresTheModeKeys) {
    PenFixture f(1);
    int produce = 0;
    for (int k : {'B', 'A', 'R', 'F', 'U'}) {
        f.key(k, produce);
        EXPECT_EQ(f.tool->getEngine()->getMode(), SPEntryTool::Straight) << char(k);
    }
}

TEST(PathSegTool, ActivationOverAnOutlineWindowShowsThePenPromptAndRecordsTheTool) {
    PenFixture f;
    ASSERT_EQ(f.tool->beforeActivation(), 1);
    EXPECT_STREQ(getStatusText(2), "Pen Tool Artwork");
    EXPECT_EQ(getActivePunchTool(), f.tool.get());
    f.tool->afterActivation();
    // The global pointer has to be cleared before the fixture destroys the tool, or it would
    // dangle.
    EXPECT_EQ(getActivePunchTool(), nullptr);
}

TEST(PathSegTool, LeavingACarvingToolRegeneratesTheStitchesAndEveryToolRepaintsOnlyTheSelection) {
    for (int type : {9, 10, 11}) {
        SCOPED_TRACE(type);
        PenFixture f(0, type, type);
        ASSERT_EQ(f.tool->beforeActivation(), 1);
        // A square in the middle of the view.
        const float* view = f.w->getViewExtent();
        // The side is a tenth of the view's width, for example 50 in a view 500 wide, so the
        // square is visible yet much smaller than the canvas.
        f.square((view[0] + view[2]) / 2, (view[1] + view[3]) / 2, (view[2] - view[0]) / 10);
        int produce = 0;
        f.key(' ', produce);
        f.logPending();
        ASSERT_EQ(f.segments(), 1);
        // Marked stale by hand so that regeneration can be observed: types 10 and 11 must bring
        // the flag back to 0, type 9 must leave it at 1.
        f.seg(0)->setOutOfDate(1);
        f.w->setSelectionQuietly(new PSelection(f.seg(0)), 0);
        const HWND canvas = f.w->getCanvas()->getHWND();
        // Empties the pending update region, so whatever GetUpdateRect reports later was
        // invalidated by afterActivation and not by the drawing or selecting above.
        ValidateRect(canvas, nullptr);
        f.tool->afterActivation();
        EXPECT_EQ(f.seg(0)->isOutOfDate(), type == 9 ? 1 : 0) << "the carving tools regenerate as they end";
        EXPECT_EQ(f.w->getStitchClientMarkerMode(), 0);
        if (type != 9) continue;
        RECT pending{}, whole{};
        GetClientRect(canvas, &whole);
        ASSERT_TRUE(GetUpdateRect(canvas, &pending, FALSE)) << "the selection is repainted";
        // Compares areas in pixels; invalidating the whole canvas would make them equal and fail.
        EXPECT_LT((pending.right - pending.left) * (pending.bottom - pending.top),
                  (whole.right - whole.left) * (whole.bottom - whole.top));
    }
}

TEST(PathSegTool, AltJoinsTheNewOutlineToTheOneSelectedSegmentOfItsKind) {
    // A satin tool (stitch type 0, tool type 4).
    PenFixture f(0, 0, 4);
    f.segmentFromSquare(0);
    ASSERT_EQ(f.segments(), 1);
    f.w->setSelection(new PSelection(f.seg(0)), 1);
    // Pressed only after the first segment is made and selected, and held through the second entry
    // and its command.
    platform::automation::setKeyDown(VK_MENU, true);
    f.segmentFromSquare(200);
    ASSERT_EQ(f.segments(), 1) << "combined";
    EXPECT_EQ(f.seg(0)->getSimplePaths().length(), 2);
    ASSERT_NE(f.w->getSelection(0), nullptr);
    EXPECT_EQ(f.w->getSelection(0)->getSegment(0), f.seg(0));
    EXPECT_EQ(f.w->isAddToSelection(), 0);
    // Undo takes both steps back: the first segment alone again.
    f.log().undo();
    ASSERT_EQ(f.segments(), 1);
    EXPECT_EQ(f.seg(0)->getSimplePaths().length(), 1);
}

TEST(PathSegTool, AltWithTwoSelectedSegmentsCombinesNothing) {
    PenFixture f(0, 0, 4);
    f.segmentFromSquare(0);
    f.segmentFromSquare(200);
    PList<GenericSegment*> both;
    both.add(f.seg(0));
    both.add(f.seg(1));
    // Both segments come from this same tool, so their kind matches and only their number stands
    // in the way of a join.
    f.w->setSelection(new PSelection(both), 1);
    platform::automation::setKeyDown(VK_MENU, true);
    f.segmentFromSquare(400);
    EXPECT_EQ(f.segments(), 3);
}

TEST(PathSegTool, TheOwnClientNamesTheToolAndGivesTheSettings) {
    // A chenille tool: its client's settings hold the segment's thread,
    // and activation shows the stitch type's name.
    PenFixture f(0, 5, 5);
    PathSegStitchClientTypes::registerClient(StitchClientType(5), 5, PString("Chenille"), 1);
    ASSERT_NE(f.tool->getOwnStitchClient(), nullptr);
    EXPECT_EQ(f.tool->getOwnStitchClient()->getClientType(), 5);
    PList<PSetting*> settings;
    f.tool->getAllSettingList(settings);
    bool thread = false;
    // Labels are compared by address, so only a setting that uses gSegmentColor itself counts, not
    // one with equal text.
    for (PSetting* s : settings) thread = thread || s->getLabel() == &gSegmentColor;
    EXPECT_TRUE(thread);
    ASSERT_EQ(f.tool->beforeActivation(), 1);
    EXPECT_STREQ(getStatusText(2), "Chenille");
    // Ends the activation so that the active tool pointer does not outlast the tool.
    f.tool->afterActivation();
}

}  // namespace
