// The path entry tool on a real outline window: entered paths queue until
// Space, become one segment of the tool's stitch type on the next needle in
// one undoable command, and nothing entered is lost when the tool is left.
#include "corvane/PCommandLog.h"
#include "designwin/DesignWinPathWorkspace.h"
#include "designwin/PCanvas.h"
#include "designwin/VorPathUserConsole.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PathSegGlobals.h"
#include "kestrow/PInputEvent.h"
#include "ostrane/ostrane.h"
#include "outlinewin/UnifiedWindow.h"
#include "pathtools/PathSegTool.h"
#include "pathtools/SPEntryTool.h"
#include "rastock/rastock.h"
#include "testing/app/StartedApp.h"
#include <gtest/gtest.h>
#include <memory>

using apptest::StartedApp;

namespace {

struct PenFixture {
    StartedApp app;
    UnifiedWindow* w = nullptr;
    GenericStitchClientFactory artwork{9};
    std::unique_ptr<PathSegTool> tool;
    explicit PenFixture(int straightOnly = 0) {
        w = app.openWindow<UnifiedWindow>(PString("Design"));
        tool = std::make_unique<PathSegTool>(static_cast<VorPathUserConsole*>(w->getPathUserConsole()),
                                             w->getPathWorkspace(), &artwork, 1, nullptr, straightOnly, 0, 0, 0, 0);
        tool->setToolType(9);
        PList<PSetting*> settings;
        tool->getAllSettingList(settings);
        PathSegGlobals::theTTSettingListRegistry.registerSettingList(9, settings);
    }
    ~PenFixture() { PathSegGlobals::theTTSettingListRegistry.deRegisterSettingList(9); }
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
        key('H', produce);
        EXPECT_EQ(produce, 0) << "a multi-path tool waits for Space";
    }
    int segments() { return w->getUnifiedDesign()->numSegs(); }
    PCommandLog& log() { return *w->getCommandLog(); }
    void logPending() {
        PEvent e;
        PCommand* c = tool->makeCommand(e);
        ASSERT_NE(c, nullptr);
        app.logCommand(w->getCanvas(), c);
    }
};

TEST(PathSegTool, TwoClosedPathsAndSpaceGiveOneSegmentOnTheNextNeedle) {
    PenFixture f;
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
    EXPECT_EQ(f.tool->makeCommand(e), nullptr);
    EXPECT_EQ(f.segments(), 0);
}

TEST(PathSegTool, LeavingTheToolConvertsWhatIsQueuedAlsoAfterAFinish) {
    PenFixture f;
    f.square(0, 0, 100);
    f.tool->cleanup(1);
    EXPECT_EQ(f.segments(), 1) << "the queued path was logged";
    // A finish, then another path, then the tool is left.
    f.square(0, 0, 100);
    int produce = 0;
    f.key(' ', produce);
    f.logPending();
    f.square(300, 0, 40);
    f.tool->cleanup(1);
    EXPECT_EQ(f.segments(), 3);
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
    EXPECT_EQ(getActivePunchTool(), nullptr);
}

}  // namespace
