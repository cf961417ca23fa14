// The nudge keys with Stitch Select current: the current stitch moves one
// stitch unit per key (twenty once the nudge timer fired), or with the
// selection it belongs to, each key one undoable command. With another tool
// the keys nudge the outline selection: one move when Alt is let go.
#include "corrith/contexts.h"
#include "corvane/PCommandLog.h"
#include "corvane/PTool.h"
#include "designwin/PCanvas.h"
#include "editcmds/GroupTransformCmds.h"
#include "fosmere/DesignRecords.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PSelection.h"
#include "fosmere/PStcSelection.h"
#include "kestrow/GDevice.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/DozWinGC.h"
#include "outlinewin/IToolRegistry.h"
#include "outlinewin/PathSegVertexPick.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/StartedMainApp.h"
#include "wendle/wendle.h"
#include "win32/automation.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

struct NudgeFixture {
    apptest::StartedMainApp s;
    UnifiedWindow* w = nullptr;
    IToolApp* tools = nullptr;
    SimplePath* square = nullptr;

    NudgeFixture() {
        w = dynamic_cast<UnifiedWindow*>(main()->newUntitledDesignWindow());
        std::vector<PStitch> st;
        for (int i = 0; i < 6; ++i) st.emplace_back(static_cast<int16_t>(10 * i), 0);
        w->getUnifiedDesign()->addSegment(std::make_unique<PStitchSeg>(st));
        w->getUnifiedDesign()->updateStitchDesign();
        w->setStitchMode(1);
        w->setCurrentStitch(3);
        tools = dynamic_cast<IToolApp*>(&s.app);
    }
    ~NudgeFixture() {
        PTool* none = nullptr;
        tools->setCurrentTool(none);
    }
    PTool* nudgeTool() { return getToolRegistry()->getNudgeTool(); }
    // The tool a person has before any other: the one a nudge returns to.
    void defaultToolCurrent() {
        PTool* t = tools->getDefaultTool();
        ASSERT_NE(t, nullptr);
        tools->setCurrentTool(t);
        ASSERT_EQ(tools->getCurrentTool(), t);
    }
    // A key event of the canvas, as the tool dispatch gets it.
    void key(UINT message, int vk) {
        PEvent e(w->getCanvas(), message, static_cast<WPARAM>(vk), 0);
        tools->dispatchToolEvent(e);
    }
    // A 100-unit square outline at the origin given, selected.
    PathSeg* selectSquare(const DPoint& o = DPoint(0, 0)) {
        UnifiedDesign& design = *w->getUnifiedDesign();
        auto* made = new SimplePath;
        for (DPoint p : {DPoint(0, 0), DPoint(100, 0), DPoint(100, 100), DPoint(0, 100)}) {
            p = DPoint(o.x + p.x, o.y + p.y);
            made->addTriple({p, p, p, 1});
        }
        made->setClosed(1);
        auto* seg = new PathSeg;
        square = design.adoptSimplePath(std::unique_ptr<SimplePath>(made));
        seg->addSimplePath(square);
        w->insertSegment(seg, 0, 0);
        w->setStitchMode(0);
        w->setSelection(new PSelection(seg), 1);
        return seg;
    }
    DPoint minCorner(PathSeg* seg) {
        DPoint min, max;
        seg->getMinMax(min, max);
        return min;
    }
    MainWindow* main() { return s.app.getMainFrame(); }
    void stitchSelectCurrent() {
        PTool* t = getToolRegistry()->getStitchSelectTool();
        ASSERT_NE(t, nullptr) << "the stitch editing bar registers Stitch Select";
        tools->setCurrentTool(t);
        w->setStitchMode(1);
    }
    void command(int id) {
        PEvent e(main(), WM_COMMAND, static_cast<WPARAM>(id), 0);
        main()->processEvent(e);
        platform::automation::pumpMessages();
    }
    PStitch at(int i) { return w->getStcDesign().stitches()[static_cast<size_t>(i)]; }
};

TEST(StitchNudge, EachKeyMovesTheCurrentStitchOneUnitAsOneCommand) {
    NudgeFixture f;
    f.stitchSelectCurrent();
    const std::vector<PStitch> before = f.w->getStcDesign().getStitches();
    for (int i = 0; i < 3; ++i) f.command(369);
    EXPECT_EQ(f.at(3).x, 33);
    f.command(368);
    EXPECT_EQ(f.at(3).y, -1);
    EXPECT_NE(f.tools->getCurrentTool(), f.nudgeTool());
    PCommandLog* log = f.w->getCommandLog();
    EXPECT_EQ(log->length(), 4);
    log->undo();
    EXPECT_EQ(f.at(3).y, 0);
    EXPECT_EQ(f.at(3).x, 33);
    for (int i = 0; i < 3; ++i) log->undo();
    EXPECT_EQ(f.w->getStcDesign().getStitches(), before);
    // Once the timer has fired the steps are twenty times longer.
    SendMessage(f.main()->getHWND(), WM_TIMER, kNudgeTimer, 0);
    ASSERT_EQ(f.main()->isNudgeAccelerated(), 1);
    f.command(367);
    EXPECT_EQ(f.at(3).x, 10);
    f.main()->stopNudgeTimer();
}

TEST(StitchNudge, ACurrentStitchInTheSelectionMovesItAsAGroup) {
    NudgeFixture f;
    f.stitchSelectCurrent();
    auto* selection = new PStcSelection(f.w->getStcDesign());
    for (int i : {2, 3}) selection->add(f.w->getStcDesign().getStitchNode(i));
    f.w->setStcSelection(selection);
    f.command(370);
    EXPECT_EQ(f.at(2).y, 1);
    EXPECT_EQ(f.at(3).y, 1);
    EXPECT_EQ(f.at(4).y, 0);
    EXPECT_EQ(f.w->getCommandLog()->length(), 1);
}

TEST(StitchNudge, WithAnotherToolTheOutlineNudgeTakesTheKey) {
    NudgeFixture f;
    f.defaultToolCurrent();
    const std::vector<PStitch> before = f.w->getStcDesign().getStitches();
    f.command(369);
    ASSERT_NE(f.nudgeTool(), nullptr);
    EXPECT_EQ(f.tools->getCurrentTool(), f.nudgeTool());
    EXPECT_EQ(f.w->getStcDesign().getStitches(), before);
}

TEST(StitchNudge, AltAndArrowsMoveTheOutlineSelectionAsOneMoveWhenAltIsLetGo) {
    NudgeFixture f;
    f.defaultToolCurrent();
    PathSeg* seg = f.selectSquare();
    PTool* before = f.tools->getCurrentTool();
    const double s = 0.1 / f.w->getUnitScale();
    ASSERT_GT(s, 0);
    PCommandLog* log = f.w->getCommandLog();
    const int logged = log->length();
    for (int i = 0; i < 3; ++i) f.command(369);
    ASSERT_EQ(f.tools->getCurrentTool(), f.nudgeTool());
    // Only a preview moves while Alt is held; letting go of the arrow or of
    // another key logs nothing.
    f.key(WM_SYSKEYUP, VK_RIGHT);
    f.key(WM_KEYUP, VK_SHIFT);
    EXPECT_EQ(log->length(), logged);
    EXPECT_EQ(f.minCorner(seg), DPoint(0, 0));
    f.key(WM_KEYUP, VK_MENU);
    ASSERT_EQ(log->length(), logged + 1);
    auto* move = dynamic_cast<PMoveGroupCmd*>(log->getCommand(log->length() - 1));
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->getMove(), DVector(3 * s, 0));
    EXPECT_EQ(f.minCorner(seg), DPoint(3 * s, 0));
    EXPECT_EQ(f.tools->getCurrentTool(), before);
    log->undo();
    EXPECT_EQ(f.minCorner(seg), DPoint(0, 0));

    // Once the timer has fired a step is twenty long; the timer stops with Alt.
    f.command(370);
    SendMessage(f.main()->getHWND(), WM_TIMER, kNudgeTimer, 0);
    f.command(367);
    f.key(WM_KEYUP, VK_MENU);
    EXPECT_EQ(f.main()->isNudgeAccelerated(), 0);
    EXPECT_EQ(f.minCorner(seg), DPoint(-20 * s, s));
}

// While Alt is held the nudged outline shows as a picture of itself when
// the workstation drags content (its sides move), else as its handle box
// alone (nothing between the handles changes).
TEST(StitchNudge, WithContentDraggingTheNudgePreviewShowsTheSelectionItself) {
    for (int content : {1, 0}) {
        SCOPED_TRACE(content ? "dragging content" : "dragging the box");
        NudgeFixture f;
        f.defaultToolCurrent();
        HWND canvas = f.w->getCanvas()->getHWND();
        RECT client{};
        GetClientRect(canvas, &client);
        DozWinGC gc(f.w);
        // The square where the canvas shows it, round its middle.
        const DPoint middle = gc.deviceToLogical(client.right / 2, client.bottom / 2);
        const DPoint o(middle.x - 50, middle.y - 50);
        f.selectSquare(o);
        f.s.app.getWorkstationContext()->setDraggingContent(content);
        UpdateWindow(canvas);
        // The left side a quarter up, and where the steps take it: far enough
        // from where it stands to be told apart.
        const GPoint side = gc.logicalToDevice(DPoint(o.x, o.y + 25));
        const double s = 0.1 / f.w->getUnitScale();
        int steps = 1;
        while (steps < 200 && gc.logicalToDevice(DPoint(o.x + steps * s, o.y + 25)).x - side.x < 5) ++steps;
        const GPoint moved = gc.logicalToDevice(DPoint(o.x + steps * s, o.y + 25));
        ASSERT_GE(moved.x - side.x, 5);
        ASSERT_GT(side.y, 0);
        ASSERT_LT(moved.x, client.right);
        std::vector<uint32_t> before;
        for (int y = -1; y <= 1; ++y)
            for (int x = -1; x <= 1; ++x)
                before.push_back(platform::automation::pixelAt(canvas, moved.x + x, moved.y + y));
        for (int i = 0; i < steps; ++i) f.command(369);
        int inverted = 0, i = 0;
        for (int y = -1; y <= 1; ++y)
            for (int x = -1; x <= 1; ++x, ++i)
                inverted +=
                    platform::automation::pixelAt(canvas, moved.x + x, moved.y + y) == (before[size_t(i)] ^ 0xFFFFFFu);
        EXPECT_EQ(inverted > 0, content == 1);
        PCommandLog* log = f.w->getCommandLog();
        const int logged = log->length();
        f.key(WM_KEYUP, VK_MENU);
        EXPECT_EQ(log->length(), logged + 1) << "one move when Alt is let go";
    }
}

TEST(StitchNudge, AfterTheVertexSelectToolEachStepMovesThePickedVerticesAndUndoesSingly) {
    NudgeFixture f;
    PathSeg* seg = f.selectSquare();
    PTool* vertexSelect = getToolRegistry()->getVertexSelectTool();
    ASSERT_NE(vertexSelect, nullptr) << "the path-segment bar registers the vertex select tool";
    f.tools->setCurrentTool(vertexSelect);
    ASSERT_EQ(f.tools->getCurrentTool(), vertexSelect);
    PathSegVertexPick& pick = f.w->getPathVertexSelection();
    pick.setPathSeg(seg);
    pick.toggleVertex(PathSegVertex(2, f.square));
    const double s = 0.1 / f.w->getUnitScale();
    PCommandLog* log = f.w->getCommandLog();
    const int logged = log->length();
    f.command(369);
    f.command(369);
    EXPECT_EQ(log->length(), logged + 2);
    EXPECT_EQ(f.square->getTriple(2).vertex, DPoint(100 + 2 * s, 100));
    EXPECT_EQ(f.square->getTriple(1).vertex, DPoint(100, 0));
    log->undo();
    EXPECT_EQ(f.square->getTriple(2).vertex, DPoint(100 + s, 100));
    f.key(WM_KEYUP, VK_MENU);
    EXPECT_EQ(f.tools->getCurrentTool(), vertexSelect);
    EXPECT_EQ(log->length(), logged + 2);
}

// The vertex select tool marks its picked vertices only while it is
// current: during a vertex nudge the first paint after a step marks them
// where they went, just as that tool does (its marks drawn over them take
// them off again), and a later paint adds nothing.
TEST(StitchNudge, AVertexNudgeMarksTheMovedVertexAsTheVertexToolDoes) {
    NudgeFixture f;
    HWND canvas = f.w->getCanvas()->getHWND();
    RECT client{};
    GetClientRect(canvas, &client);
    DozWinGC gc(f.w);
    const DPoint middle = gc.deviceToLogical(client.right / 2, client.bottom / 2);
    const DPoint o(middle.x - 50, middle.y - 50);
    PathSeg* seg = f.selectSquare(o);
    PTool* vertexSelect = getToolRegistry()->getVertexSelectTool();
    ASSERT_NE(vertexSelect, nullptr);
    f.tools->setCurrentTool(vertexSelect);
    PathSegVertexPick& pick = f.w->getPathVertexSelection();
    pick.setPathSeg(seg);
    pick.toggleVertex(PathSegVertex(2, f.square));
    f.command(369);
    ASSERT_EQ(f.tools->getCurrentTool(), f.nudgeTool());
    const DPoint moved = f.square->getTriple(2).vertex;
    ASSERT_GT(moved.x, o.x + 100);
    // The pixels round where the vertex is shown.
    const GPoint at = gc.logicalToDevice(moved);
    auto around = [&] {
        std::vector<uint32_t> box;
        for (int y = -6; y <= 6; ++y)
            for (int x = -6; x <= 6; ++x) box.push_back(platform::automation::pixelAt(canvas, at.x + x, at.y + y));
        return box;
    };
    const std::vector<uint32_t> before = around();
    DozWinGC paint(f.w);
    f.nudgeTool()->paintEvent(paint);
    const std::vector<uint32_t> marked = around();
    int differ = 0;
    for (size_t i = 0; i < before.size(); ++i) differ += before[i] != marked[i];
    EXPECT_GE(differ, 12) << "the first paint after the step marks the vertex";
    f.nudgeTool()->paintEvent(paint);
    EXPECT_EQ(around(), marked) << "a later paint adds nothing";
    DozWinGC again(f.w);
    vertexSelect->paintEvent(again);
    EXPECT_EQ(around(), before) << "the vertex select tool's own marks lie on the very same pixels";
    f.key(WM_KEYUP, VK_MENU);
    EXPECT_EQ(f.tools->getCurrentTool(), vertexSelect);
}

TEST(StitchNudge, WithoutAnOutlineSelectionNothingIsLogged) {
    NudgeFixture f;
    f.defaultToolCurrent();
    f.w->setStitchMode(0);
    PCommandLog* log = f.w->getCommandLog();
    const int logged = log->length();
    f.command(368);
    f.key(WM_KEYUP, VK_MENU);
    EXPECT_EQ(log->length(), logged);
}

}  // namespace
