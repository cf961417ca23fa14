// The select tool, the lasso, the delete tools and the command tools as a
// person uses them in the program's design window: which sub-tool works and
// in which mode the window is, the keys the select tool takes, what a lasso
// selects, the stitch marker of the delete tool, and the command segment
// the command tool inserts as one undoable change.
#include "corvane/PCommandLog.h"
#include "corvane/PMetaCmd.h"
#include "designwin/PCanvas.h"
#include "designwin/POleWin.h"
#include "designwin/PSite.h"
#include "fosmere/PSelection.h"
#include "fosmere/PathSegGlobals.h"
#include "kestrow/GContext.h"
#include "kestrow/PInputEvent.h"
#include "outlinewin/IToolRegistry.h"
#include "outlinewin/OutlineSeams.h"
#include "outlinewin/PZoomTool.h"
#include "outlinewin/UnifiedWindow.h"
#include "pathtools/PunchTool.h"
#include "rastock/rastock.h"
#include "seltools/MergeDesignCmd.h"
#include "seltools/PCmdTool.h"
#include "seltools/PDeleteOutlineTool.h"
#include "seltools/PDeleteStitchTool.h"
#include "seltools/PEndLockTool.h"
#include "seltools/PLassoSelectTool.h"
#include "seltools/PSelOutline.h"
#include "seltools/PSelTool.h"
#include "seltools/PowerMoveGroup.h"
#include "seltools/RecipeDlgBase.h"
#include "seltools/SelToolSeams.h"
#include "stitchedit/PSelStitch.h"
#include "stitchedit/StitchInsertCmds.h"
#include "testing/app/StartedApp.h"
#include "testing/corvane/RasterDevice.h"
#include "testing/corvane/RecordingDevice.h"
#include "texttools/PGTextTool.h"
#include "wendle/wendle.h"
#include "win32/cursors.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using apptest::StartedApp;

namespace {

// The program's stitch selection tool, noting the messages the select tool
// hands it.
class SeltoolsNotedSelStitch : public PSelStitch {
public:
    // Both vectors are borrowed and must outlive the tool, which writes to them at each event. The
    // fixture declares them before its select tools and the application, so they are destroyed
    // after those.
    SeltoolsNotedSelStitch(std::vector<unsigned>* noted, std::vector<int>* answers)
        : noted_(noted), answers_(answers) {}
    // The message is noted before the base class handles it and the answer afterwards, so the two
    // vectors grow together, one entry each per event. The value returned is the one just noted.
    // That lets a test compare what the select tool passed on with what its sub-tool said.
    int processEvent(PEvent& e, int& done) override {
        noted_->push_back(e.getMessage());
        answers_->push_back(PSelStitch::processEvent(e, done));
        return answers_->back();
    }

private:
    std::vector<unsigned>* noted_;
    std::vector<int>* answers_;
};

// The program's application with one unified design window, the Path Edit
// select tool as default tool and the Stitch Select tool registered.
struct SelectFixture : ::testing::Test {
    // The order matters here. The seams are set first, so they are in place when the tools are
    // built, the window opens and a tool becomes current. Only after that do the select tools
    // exist, the application learn of them, and the window and its canvas follow.
    SelectFixture() {
        // The stitch sub-tool, the grouping rule and the entry tools' marks
        // as the program sets them.
        selToolSeams().makeStitchSubTool = [this]() -> PTool* {
            // Each call makes a fresh sub-tool, but all of them write to the same two vectors of
            // this fixture. A test that wants only its own events therefore clears the vector
            // first.
            return new SeltoolsNotedSelStitch(&subToolEvents, &subToolAnswers);
        };
        // One test empties this seam to forbid grouping. Each fixture sets it again here, so that
        // change does not reach a later test of this fixture.
        selToolSeams().canGroupSegments = [](const PList<GenericSegment*>& segments) {
            return ::canGroupSegments(segments);
        };
        // The cast gives null both for a null tool and for a tool of another class, so handing
        // over anything that is not a punch tool clears the mark. The text tool's seam below works
        // the same way.
        selToolSeams().setActivePunchTool = [](PTool* tool) { setActivePunchTool(dynamic_cast<PunchTool*>(tool)); };
        selToolSeams().setActiveTextTool = [](PTool* tool) { setActiveGTextTool(dynamic_cast<PGTextTool*>(tool)); };
        // The argument tells the two kinds apart: with 1 the window works in outline mode, with 2
        // in stitch mode, as the Space test checks through getStitchMode.
        pathSelect = std::make_unique<PSelTool>(1);
        stitchSelect = std::make_unique<PSelTool>(2);
        // The application gets plain pointers to the two select tools and the zoom tool. The
        // fixture keeps owning them, so they have to stay alive as long as the application can
        // reach them.
        app.setDefaultTool(pathSelect.get());
        app.setStitchSelectTool(stitchSelect.get());
        app.setZoomTool(&zoom);
        win = app.openWindow<UnifiedWindow>(PString("a.tvx"));
        canvas = win->getCanvas();
        // With no current tool the window would take selections for the
        // envelope tool (both none).
        use(pathSelect.get());
    }
    // The body of a destructor runs before the members are destroyed, so the current tool is taken
    // away while the tools, the window and the application all still exist.
    ~SelectFixture() override {
        PTool* none = nullptr;
        app.setCurrentTool(none);
    }
    void use(PTool* tool) { app.setCurrentTool(tool); }
    // A tool that lives as long as the fixture, so that it is still there
    // when the fixture's end takes the current tool away.
    template <class T, class... Args>
    T& own(Args&&... args) {
        // The element is stored first and then cast back to T, which is right because it was made
        // as a T on the line before. The returned reference stays good when the vector grows,
        // since growing moves the unique_ptr objects and not the tools they point to.
        owned.push_back(std::make_unique<T>(std::forward<Args>(args)...));
        return static_cast<T&>(*owned.back());
    }
    // Declared before the application and therefore destroyed after it, so a tool made with own()
    // is still there when the application ends.
    std::vector<std::unique_ptr<PTool>> owned;
    // SendMessage returns after the window procedure has handled the key, so a test may check the
    // result on its next line. The key goes by way of the canvas window, unlike the events that
    // tests hand straight to a tool's processEvent.
    void key(int vk) { SendMessage(canvas->getHWND(), WM_KEYDOWN, static_cast<WPARAM>(vk), 0); }
    // A path segment outlining the rectangle, added to the design.
    PathSeg* rect(double x0, double y0, double x1, double y1) {
        // The segment gets a plain pointer to the path, while the path itself is kept in the
        // fixture's list. Dropping the path at the end of this method would leave the segment
        // pointing at freed memory.
        auto path = std::make_unique<SimplePath>();
        // Four vertices, one for each corner. The first is not repeated at the end, because
        // setClosed joins the last to the first. The vertex counts of 4 and 3 in the outline
        // delete test rest on this.
        for (DPoint p : {DPoint(x0, y0), DPoint(x1, y0), DPoint(x1, y1), DPoint(x0, y1)})
            path->addTriple(SimplePathVertexTriple(p));
        path->setClosed(1);
        auto seg = std::make_unique<PathSeg>();
        seg->addSimplePath(path.get());
        // Moving the unique_ptr leaves the path at its address, so the pointer the segment was
        // given stays right.
        paths.push_back(std::move(path));
        // Taken before the move below, after which seg is null.
        PathSeg* raw = seg.get();
        win->getUnifiedDesign()->addSegment(std::move(seg));
        return raw;
    }
    GenericSegment* stitchSeg(const std::string& name, short x) {
        // Two stitches, from (x, 0) to (x + 10, 10). With x at 0, 20 and 40 the segments span 0 to
        // 10, 20 to 30 and 40 to 50, so they do not overlap.
        auto seg = std::make_unique<PStitchSeg>(std::vector<PStitch>{PStitch(x, 0), PStitch(x + 10, 10)});
        seg->setName(name.c_str());
        GenericSegment* raw = seg.get();
        win->getUnifiedDesign()->addSegment(std::move(seg));
        return raw;
    }
    // Builds a pointer event on the canvas at a design point. Ctrl is the one modifier that can be
    // set; the time and Shift stay 0, so these events are no use for testing double-clicks.
    PLocatorEvent at(UINT code, double x, double y, int ctrl = 0) {
        return PLocatorEvent(canvas, code, DPoint(x, y), 0, ctrl, 0, 0, 0, 0);
    }
    // Lists the segments in the selection's own order, which the hidden command test relies on
    // when it looks at index 1. Having no selection gives an empty list too.
    std::vector<GenericSegment*> selected() {
        std::vector<GenericSegment*> r;
        if (PSelection* s = win->getSelection(0))
            for (GenericSegment* g : s->getSegments()) r.push_back(g);
        return r;
    }

    std::vector<unsigned> subToolEvents;             // what the stitch sub-tools were handed
    std::vector<int> subToolAnswers;                 // and what they answered
    std::vector<std::unique_ptr<SimplePath>> paths;  // outlive the design
    PZoomTool zoom;
    std::unique_ptr<PSelTool> pathSelect, stitchSelect;
    // Declared after the tools it points to, so it is destroyed before them. Moving it further up
    // would reverse that.
    StartedApp app;
    UnifiedWindow* win = nullptr;
    PCanvas* canvas = nullptr;
};

// Tool and window mode are checked together at each step, because they must change together: the
// path select tool goes with mode 0 and the stitch select tool with mode 1.
TEST_F(SelectFixture, SpaceTogglesBetweenTheSelectToolsAndTheWindowFollowsInMode) {
    use(pathSelect.get());
    // The cast gives both sides of the comparison the type PTool*, since the outline sub-tool is
    // returned as a more special type.
    EXPECT_EQ(pathSelect->getCurrentSubTool(), static_cast<PTool*>(pathSelect->getOutlineSubTool()));
    EXPECT_EQ(win->getStitchMode(), 0);
    key(VK_SPACE);
    EXPECT_EQ(app.getCurrentTool(), stitchSelect.get());
    EXPECT_EQ(win->getStitchMode(), 1);
    EXPECT_EQ(pathSelect->getCurrentSubTool(), nullptr) << "deactivated when the other select tool came";
    key(VK_SPACE);
    EXPECT_EQ(app.getCurrentTool(), pathSelect.get());
    EXPECT_EQ(win->getStitchMode(), 0);

    // Without a stitch select tool Space does nothing.
    app.setStitchSelectTool(nullptr);
    key(VK_SPACE);
    EXPECT_EQ(app.getCurrentTool(), pathSelect.get());
}

TEST_F(SelectFixture, ZoomingWhileSelectingStitchesKeepsStitchModeAndTheSubTool) {
    use(stitchSelect.get());
    // Kept so that the same pointer can be compared later. A sub-tool that had been deactivated
    // would show as null, as it does at the end of this test.
    PTool* sub = stitchSelect->getCurrentSubTool();
    ASSERT_NE(sub, nullptr);
    use(&zoom);
    EXPECT_EQ(win->getStitchMode(), 1);
    EXPECT_EQ(stitchSelect->getCurrentSubTool(), sub);
    use(stitchSelect.get());
    EXPECT_EQ(win->getStitchMode(), 1);
    EXPECT_EQ(stitchSelect->getCurrentSubTool(), sub);
    // Any other tool puts the window back in outline mode.
    use(pathSelect.get());
    EXPECT_EQ(win->getStitchMode(), 0);
    EXPECT_EQ(stitchSelect->getCurrentSubTool(), nullptr);
}

TEST_F(SelectFixture, BackspaceAlwaysDeletesAndDeleteOnlyWithTheOutlineSubToolInsertingInside) {
    FakeMainFrame* frame = app.frame();
    // With two segments in the design, insert index 2 is behind the last one and index 1 lies
    // between them. So Delete at 1 counts as inserting inside, and Delete at 2 does not.
    stitchSeg("a", 0);
    stitchSeg("b", 20);
    struct Case {
        PSelTool* tool;
        int vk;
        int insertIndex;
        bool deletes;
    };
    // Each row changes one thing against another row. Backspace deletes with either tool even at
    // the end. Delete needs both the path select tool and index 1, so it fails once for the index
    // and once for the tool. The letter A shows that the right tool and index alone send nothing.
    const Case cases[] = {
        {pathSelect.get(), VK_BACK, 2, true},      {stitchSelect.get(), VK_BACK, 2, true},
        {pathSelect.get(), VK_DELETE, 2, false},   {pathSelect.get(), VK_DELETE, 1, true},
        {stitchSelect.get(), VK_DELETE, 1, false}, {pathSelect.get(), 'A', 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "key " << c.vk << " insert at " << c.insertIndex);
        use(c.tool);
        win->setInsertIndex(c.insertIndex);
        // The fake frame keeps adding to this list, so without clearing it a command from an
        // earlier row would still be there.
        frame->commands.clear();
        key(c.vk);
        // Comparing the whole list also catches a command that is sent twice, or another one sent
        // along with 150.
        EXPECT_EQ(frame->commands, c.deletes ? std::vector<int>{150} : std::vector<int>{});
    }
}

TEST_F(SelectFixture, PointerCodesReachTheSubToolAndRawMouseMessagesNever) {
    use(stitchSelect.get());
    // Events noted before this point, such as during activation, must not count in the checks
    // below.
    subToolEvents.clear();
    int done = 0;
    // The first six are the Win32 messages from mouse move to right button up. WM_KEYUP is cast
    // because the elements of the list must share one type for the loop to deduce it.
    for (UINT m : {0x200u, 0x201u, 0x202u, 0x203u, 0x204u, 0x205u, 0x607u, UINT(WM_KEYUP)}) {
        PEvent raw(canvas, m, 0, 0);
        EXPECT_EQ(stitchSelect->processEvent(raw, done), 0) << m;
    }
    EXPECT_TRUE(subToolEvents.empty());
    // The select tool answers what its stitch sub-tool answered.
    for (UINT m : {0x601u, 0x602u, 0x603u, 0x605u, 275u}) {
        PEvent e(canvas, m, 0, 0);
        const int answer = stitchSelect->processEvent(e, done);
        // Needed before back(), which has no defined result on an empty vector.
        ASSERT_FALSE(subToolAnswers.empty());
        EXPECT_EQ(answer, subToolAnswers.back()) << m;
    }
    // Comparing the full sequence shows that each code arrived once and in order, and, as the
    // vector was empty before, that none of the raw messages slipped in.
    EXPECT_EQ(subToolEvents, (std::vector<unsigned>{0x601, 0x602, 0x603, 0x605, 275}));
}

TEST_F(SelectFixture, TheLassoSelectsWhatItEnclosesAndCtrlTogglesWithoutEmptying) {
    PathSeg* left = rect(0, 0, 10, 10);
    PathSeg* right = rect(20, 0, 30, 10);
    // Lies wholly within the left rectangle, so a lasso around that one encloses this one as well.
    // The lock is then the one reason for it to be left out.
    PathSeg* locked = rect(2, 2, 4, 4);
    locked->setLocked(1);
    // A lasso is a polygon of presses closed by a right release (mode 0).
    auto lasso = [&](PLassoSelectTool& tool, std::vector<DPoint> corners, UINT closeWith, int ctrl = 0) {
        int done = 0;
        // Each corner is a move followed by a press at the same place, the way a person's pointer
        // gets there.
        for (DPoint p : corners) {
            PLocatorEvent move = at(0x601, p.x, p.y, ctrl), press = at(0x602, p.x, p.y, ctrl);
            tool.processEvent(move, done);
            tool.processEvent(press, done);
        }
        PLocatorEvent close = at(closeWith, corners.back().x, corners.back().y, ctrl);
        if (closeWith == WM_KEYDOWN) {
            PEvent enter(canvas, WM_KEYDOWN, VK_RETURN, 0);
            tool.processEvent(enter, done);
        } else {
            tool.processEvent(close, done);
        }
        // Hands back the flag set by the closing event and not processEvent's own answer. It is 1
        // when the lasso was completed and 0 when the closing event did not close it.
        return done;
    };
    auto& tool = own<PLassoSelectTool>(0);
    use(&tool);
    // The corners stay 5 units outside the rectangle, beginning at (-5, -5). This matters for
    // lassos drawn while something is selected, because a first press inside the selection starts
    // power move instead of setting a vertex.
    const std::vector<DPoint> aroundLeft = {DPoint(-5, -5), DPoint(15, -5), DPoint(15, 15), DPoint(-5, 15)};
    EXPECT_EQ(lasso(tool, aroundLeft, 0x605), 1);
    EXPECT_EQ(selected(), std::vector<GenericSegment*>{left}) << "never the locked one";

    // Ctrl adds what was not selected, takes away what was, and never
    // leaves the selection empty.
    const std::vector<DPoint> aroundBoth = {DPoint(-5, -5), DPoint(35, -5), DPoint(35, 15), DPoint(-5, 15)};
    lasso(tool, aroundBoth, 0x605, 1);
    // Before this lasso left was selected and right was not. Both are enclosed, so left is taken
    // away and right is added.
    EXPECT_EQ(selected(), std::vector<GenericSegment*>{right});
    const std::vector<DPoint> aroundRight = {DPoint(18, -5), DPoint(35, -5), DPoint(35, 15), DPoint(18, 15)};
    lasso(tool, aroundRight, 0x605, 1);
    // Taking right away would leave nothing selected, so it stays.
    EXPECT_EQ(selected(), std::vector<GenericSegment*>{right});
    // Without Ctrl, around nothing: no selection.
    lasso(tool, {DPoint(100, 100), DPoint(110, 100), DPoint(110, 110)}, 0x605);
    EXPECT_TRUE(selected().empty());

    // Mode 1: the right release does not close; Enter or the third button
    // does.
    auto& curvePoints = own<PLassoSelectTool>(1);
    use(&curvePoints);
    // The refused release leaves the vertices in place, so the Enter that follows closes this same
    // polygon around the left rectangle.
    EXPECT_EQ(lasso(curvePoints, aroundLeft, 0x605), 0);
    int done = 0;
    PEvent enter(canvas, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(curvePoints.processEvent(enter, done), 1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(selected(), std::vector<GenericSegment*>{left});
    // Starts the next lasso from no selection, so what is found afterwards comes from that lasso
    // alone.
    win->setSelection(nullptr, 1);
    EXPECT_EQ(lasso(curvePoints, aroundRight, 0x608), 1);
    EXPECT_EQ(selected(), std::vector<GenericSegment*>{right});
}

TEST_F(SelectFixture, APressInsideTheSelectionBeforeAnyVertexHandsOverToPowerMove) {
    PathSeg* left = rect(0, 0, 10, 10);
    rect(20, 0, 30, 10);
    struct PowerMoveSeam {
        // The seam is set when the object is made and emptied when it goes out of scope. That also
        // happens when an ASSERT leaves the test early, so the maker does not stay behind for
        // other tests.
        PowerMoveSeam() {
            outlineSeams().makePowerMoveTool = [](PSelection* s) -> PTool* { return new PowerMoveGroup(s); };
        }
        ~PowerMoveSeam() { outlineSeams().makePowerMoveTool = nullptr; }
    } seam;
    auto& tool = own<PLassoSelectTool>(0);
    use(&tool);
    win->setSelection(new PSelection(left), 1);
    int done = 0;
    // Over the box the arrow shows; a press there starts power move on the
    // selection, and the lasso takes no vertex.
    PLocatorEvent over = at(0x601, 5, 5), press = at(0x602, 5, 5);
    EXPECT_EQ(tool.processEvent(over, done), 1);
    EXPECT_STREQ(platform::cursors::shapeOf(GetCursor()), "left_ptr");
    // The press answers 0 and leaves done at 0: changing to another tool is not a command, and the
    // lasso did not take the press as a vertex.
    EXPECT_EQ(tool.processEvent(press, done), 0);
    EXPECT_EQ(done, 0);
    EXPECT_NE(dynamic_cast<PowerMoveGroup*>(app.getCurrentTool()), nullptr);
    EXPECT_EQ(selected(), std::vector<GenericSegment*>{left});

    // Once the lasso has its first vertex, a press inside the box is one more.
    use(&tool);
    PLocatorEvent outside = at(0x602, -5, -5);
    EXPECT_EQ(tool.processEvent(outside, done), 1);
    // This is the same event that started power move above, and the same selection still surrounds
    // it. What differs is the vertex set at (-5, -5) just before.
    EXPECT_EQ(tool.processEvent(press, done), 1);
    EXPECT_EQ(app.getCurrentTool(), &tool);
}

TEST_F(SelectFixture, TheLassoTakesCommandSegmentsEvenHidden) {
    rect(0, 0, 10, 10);
    auto cmd = std::make_unique<PCmdSeg>(1, DPoint(5, 5), -1);
    GenericSegment* command = cmd.get();
    win->getUnifiedDesign()->addSegment(std::move(cmd));
    // Hidden after it joined the design, and lying at (5, 5) in the middle of the rectangle, so
    // the lasso encloses both.
    command->setVisible(0);
    auto& tool = own<PLassoSelectTool>(0);
    use(&tool);
    int done = 0;
    for (DPoint p : {DPoint(-5, -5), DPoint(15, -5), DPoint(15, 15), DPoint(-5, 15)}) {
        PLocatorEvent press = at(0x602, p.x, p.y);
        tool.processEvent(press, done);
    }
    PLocatorEvent close = at(0x605, 0, 0);
    tool.processEvent(close, done);
    // An ASSERT, because the next line reads index 1 and needs two entries.
    ASSERT_EQ(selected().size(), 2u);
    EXPECT_EQ(selected()[1], command);
}

TEST_F(SelectFixture, TheLassosXorFeedbackDrawnTwiceLeavesNothing) {
    auto& tool = own<PLassoSelectTool>(0);
    use(&tool);
    int done = 0;
    const float* v = win->getViewExtent();
    // Turns fractions of the view into design points, so the corners are visible whatever the
    // window's zoom is. A fraction of 0 gives v[0] in x and v[3] in y, and 1 gives v[2] and v[1].
    auto inView = [&](double fx, double fy) { return DPoint(v[0] + fx * (v[2] - v[0]), v[3] + fy * (v[1] - v[3])); };
    for (DPoint p : {inView(0.1, 0.1), inView(0.8, 0.2), inView(0.5, 0.9)}) {
        PLocatorEvent move = at(0x601, p.x, p.y), press = at(0x602, p.x, p.y);
        tool.processEvent(move, done);
        tool.processEvent(press, done);
    }
    // A last move without a press, so the feedback is painted while the lasso is still open and
    // following the pointer.
    const DPoint last = inView(0.2, 0.7);
    PLocatorEvent move = at(0x601, last.x, last.y);
    tool.processEvent(move, done);
    RasterDevice raster(640, 480, RGB(40, 40, 40));
    const auto before = raster.snapshot();
    // A context on the canvas's design window that draws into the raster.
    GContext gc(raster.getHDC(), canvas);
    EXPECT_EQ(tool.paintEvent(gc), 1);
    // Without this check a tool that paints nothing would pass the next one as well.
    EXPECT_NE(raster.snapshot(), before);
    tool.paintEvent(gc);
    // Inverting a pixel twice with the same mask restores it, since (a ^ m) ^ m is a. This holds
    // only if both paints touch exactly the same pixels the same number of times.
    EXPECT_EQ(raster.snapshot(), before);
}

TEST(DeleteStitchTool, TheMarkerIsDrawnOncePerNodeAndForgottenAfterADeletion) {
    PStcDesign stitches;
    stitches.insert(PStitch(10, 10), 0);
    stitches.insert(PStitch(40, 10), 1);
    PStcNode* a = stitches.getStitchNode(0);
    PStcNode* b = stitches.getStitchNode(1);
    RecordingDevice rec(200, 100);
    rec.setWindow(0, 200, 100, 0);
    // The last marked node is remembered in the class and not in an object, so a marker left by an
    // earlier test would otherwise be erased in this one.
    PDeleteStitchTool::forgetMarker();
    PDeleteStitchTool::drawNodeMarker(rec, a, 0);
    // How many figures make up a circle is not fixed here. It is measured once, and the later
    // counts are multiples of it.
    const size_t one = rec.figures().size();
    EXPECT_GT(one, 0u);
    EXPECT_EQ(PDeleteStitchTool::drawNodeMarker(rec, a, 0), 1);
    EXPECT_EQ(rec.figures().size(), one) << "the same node: nothing drawn";
    PDeleteStitchTool::drawNodeMarker(rec, b, 0);
    // One circle for a at first, none for the repeat, then one to erase a and one to draw b: three
    // in total.
    EXPECT_EQ(rec.figures().size(), 3 * one) << "the old circle erased, the new one drawn";
    PDeleteStitchTool::drawNodeMarker(rec, a, 0);
    // By now a has been drawn three times counting its erasure, and b twice. Figures drawn an even
    // number of times cancel out under XOR, which leaves the one circle on a.
    EXPECT_EQ(rec.xorResidue().size(), one) << "only the circle on a is left";
    // After a deletion the next marker erases nothing.
    PDeleteStitchTool::forgetMarker();
    // Clearing the record makes the count start at zero. Had the marker not been forgotten,
    // drawing b would first erase a and the count would be twice as high.
    rec.clearFigures();
    PDeleteStitchTool::drawNodeMarker(rec, b, 0);
    EXPECT_EQ(rec.figures().size(), one);
}

TEST_F(SelectFixture, TheOutlineDeleteToolDeletesTheVertexReleasedOnAsOneUndoableCommand) {
    PathSeg* square = rect(0, 0, 100, 100);
    win->setSelection(new PSelection(square), 1);
    PDeleteOutlineTool& tool = own<PDeleteOutlineTool>();
    use(&tool);
    // Reads the count anew at each call, so the same lambda shows the path before and after the
    // undo.
    auto vertices = [&] { return square->getSimplePaths()[0]->getTripleList().size(); };
    int done = 0;
    PLocatorEvent over = at(0x601, 100, 0), release = at(0x603, 100, 0);
    EXPECT_EQ(tool.processEvent(over, done), 0);
    EXPECT_EQ(done, 0) << "a move deletes nothing";
    EXPECT_EQ(tool.processEvent(release, done), 1);
    EXPECT_EQ(done, 1);
    // processEvent only reports through done that there is something to do. makeCommand builds the
    // command from the same event, and adding it to the log carries it out, as the vertex count
    // shows.
    PCommand* command = tool.makeCommand(release);
    ASSERT_NE(command, nullptr);
    win->getCommandLog()->add(command);
    EXPECT_EQ(vertices(), 3u);
    win->getCommandLog()->undo();
    EXPECT_EQ(vertices(), 4u);
    // Released on nothing: no command.
    PLocatorEvent nothing = at(0x603, 50, 50);
    // Set back by hand so that the 1 from the earlier release does not linger. The point (50, 50)
    // is the middle of the square, 50 units from each side.
    done = 0;
    EXPECT_EQ(tool.processEvent(nothing, done), 0);
    EXPECT_EQ(tool.makeCommand(nothing), nullptr);
}

TEST_F(SelectFixture, TheOutlineDeleteToolDeletesTheEmbeddedObjectReleasedOnAndUndoPutsItBack) {
    auto* ole = dynamic_cast<POleWin*>(canvas);
    ASSERT_NE(ole, nullptr);
    IDataObject* data = platform::ole::makeDataObject(S_OK);
    ASSERT_EQ(ole->dropData(data, DPoint(0, 0), DVASPECT_CONTENT), S_OK);
    // Gives up the test's own COM reference once the drop has been made.
    data->Release();
    ASSERT_EQ(ole->getSiteCount(), 1);
    const GRect r(100, 100, 300, 200);
    // Assigns just the rectangle part of the site, so the object lies at a known place whatever
    // size the drop gave it.
    static_cast<RRect&>(*ole->siteAt(0)) = r;
    PDeleteOutlineTool& tool = own<PDeleteOutlineTool>();
    use(&tool);
    int done = 0;
    PLocatorEvent release = at(0x603, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    EXPECT_EQ(tool.processEvent(release, done), 1);
    EXPECT_EQ(done, 1);
    PCommand* command = tool.makeCommand(release);
    ASSERT_NE(command, nullptr);
    win->getCommandLog()->add(command);
    EXPECT_EQ(ole->getSiteCount(), 0);
    win->getCommandLog()->undo();
    EXPECT_EQ(ole->getSiteCount(), 1);
    // Beside the object nothing is deleted.
    PLocatorEvent beside = at(0x603, r.right + r.width(), r.bottom + r.height());
    done = 0;
    EXPECT_EQ(tool.processEvent(beside, done), 0);
    EXPECT_EQ(tool.makeCommand(beside), nullptr);
}

TEST_F(SelectFixture, DeleteToolsIgnoreEverythingButMovesAndLeftReleases) {
    // Plain locals are enough here, since neither tool becomes the application's current tool.
    PDeleteOutlineTool outline;
    PDeleteStitchTool stitch;
    int done = 0;
    for (UINT m : {0x200u, 0x202u, 0x602u, 0x604u, 0x605u, UINT(WM_KEYDOWN)}) {
        PEvent e(canvas, m, 0, 0);
        EXPECT_EQ(outline.processEvent(e, done), 0) << m;
        EXPECT_EQ(stitch.processEvent(e, done), 0) << m;
        EXPECT_EQ(done, 0);
    }
    // A stitch window: the outline delete tool refuses with no entry.
    win->setStitchMode(1);
    // The log may hold cursor calls from before, so it is emptied to leave only what the next move
    // causes.
    platform::callLog().clear();
    PLocatorEvent move = at(0x601, 5, 5);
    EXPECT_EQ(outline.processEvent(move, done), 0);
    bool noEntry = false;
    // A plain move answers 0 as well, so the cursor is what shows the refusal. The number 32648 is
    // the system's IDC_NO.
    for (const platform::Call& c : platform::callLog()) noEntry |= c.op == "setCursor" && c.args == "#32648";
    EXPECT_TRUE(noEntry);
}

TEST_F(SelectFixture, TheCommandToolInsertsCommandZeroBehindTheLastSelectedAsOneUndoableChange) {
    GenericSegment* a = stitchSeg("a", 0);
    GenericSegment* b = stitchSeg("b", 20);
    stitchSeg("c", 40);
    auto* selection = new PSelection;
    selection->add(b);  // added first, yet it is the last in design order
    selection->add(a);
    win->setSelection(selection, 1);
    PCmdTool tool;
    // The tool starts with another choice, so the command 0 expected below does not simply follow
    // this setting.
    tool.getCommandSetting()->setSelectedInd(12);
    use(pathSelect.get());
    // Called directly, without making the tool current. The insertion happens inside this call,
    // and 0 says that the tool is not to become current.
    EXPECT_EQ(tool.beforeActivation(), 0);
    UnifiedDesign& d = *win->getUnifiedDesign();
    // Still three, although a command was added: a, the group holding b and the command, and c.
    ASSERT_EQ(d.numSegs(), 3);
    EXPECT_EQ(d.segment(0), a);
    ASSERT_TRUE(d.segment(1)->isGroupSeg()) << "b and the command, grouped";
    auto* group = static_cast<PGroupSeg*>(d.segment(1));
    ASSERT_EQ(group->getNumMembers(), 2);
    EXPECT_EQ(group->getMember(0), b);
    ASSERT_TRUE(group->getMember(1)->isCmdSeg());
    EXPECT_EQ(static_cast<PCmdSeg*>(group->getMember(1))->getCommand(), 0);

    win->getCommandLog()->undo();
    ASSERT_EQ(d.numSegs(), 3);
    EXPECT_EQ(d.segment(1), b);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(d.segment(i)->isCmdSeg());

    // Where grouping is not allowed the command still lands behind b.
    selToolSeams().canGroupSegments = nullptr;
    win->setSelection(new PSelection(b), 1);
    tool.beforeActivation();
    // Now a, b, the command and c, so the command is found at index 2.
    ASSERT_EQ(d.numSegs(), 4);
    EXPECT_TRUE(d.segment(2)->isCmdSeg());
}

TEST_F(SelectFixture, EndLockGivesTheLastSelectedSegmentEndLocksOfTheFirstKindAsOneUndoableChange) {
    // Path segments whose stitch clients hold the locks and the lock stitch,
    // both at their first choice.
    auto locked = [&](double x) {
        PathSeg* seg = rect(x, 0, x + 10, 10);
        auto client = std::make_unique<GenericStitchClient>(SCT_Tatami);
        PSetting locks(&gLocks, PSetting::Value(0)), stitch(&gTextLockStitchType, PSetting::Value(0));
        PList<PSetting*> settings;
        settings.add(&locks);
        settings.add(&stitch);
        client->setSettingList(settings);
        // The design takes ownership of the stitch client and gives back a plain pointer, which
        // the segment then uses.
        seg->addStitchClient(win->getUnifiedDesign()->adoptStitchClient(std::move(client)));
        return seg;
    };
    // Returns the chosen indices in a fixed order, locks first and the lock stitch second, however
    // the segment lists its settings. Null entries in the list are skipped.
    auto choices = [](PathSeg* seg) {
        PList<PSetting*> all;
        seg->getAllSettingList(all);
        std::vector<int> out;
        for (const PLabel* label :
             {static_cast<const PLabel*>(&gLocks), static_cast<const PLabel*>(&gTextLockStitchType)})
            for (PSetting* s : all)
                if (s && s->getLabel() == label) out.push_back(s->getSelectedInd());
        return out;
    };
    PathSeg* a = locked(0);
    PathSeg* b = locked(20);
    auto* selection = new PSelection;
    selection->add(b);  // added first, yet it is the last in design order
    selection->add(a);
    win->setSelection(selection, 1);
    PEndLockTool tool;
    // No question about stitch edits: the segments have none.
    app.getWorkstationContext()->setPreserveStcEditsOnOutlineEdit(0);
    EXPECT_EQ(tool.beforeActivation(), 0) << "the tool never stays current";
    // Locks are now at choice 2 and the lock stitch at choice 1. Segment a is selected too but
    // keeps both at 0, since b comes last in the design.
    EXPECT_EQ(choices(b), (std::vector<int>{2, 1}));
    EXPECT_EQ(choices(a), (std::vector<int>{0, 0}));
    // A single undo takes back both settings, so they were changed by one command.
    win->getCommandLog()->undo();
    EXPECT_EQ(choices(b), (std::vector<int>{0, 0}));
}

TEST_F(SelectFixture, MergingMovesOutlinesExactlyAndStitchesByWholeUnitsBehindItsCommandSegment) {
    stitchSeg("kept", 0);
    win->setInsertMode(0);
    auto source = std::make_unique<UnifiedDesign>();
    auto path = std::make_unique<SimplePath>();
    path->addTriple(SimplePathVertexTriple(DPoint(1, 1)));
    path->addTriple(SimplePathVertexTriple(DPoint(5, 1)));
    auto outline = std::make_unique<PathSeg>();
    outline->addSimplePath(path.get());
    paths.push_back(std::move(path));
    GenericSegment* outlineRaw = outline.get();
    source->addSegment(std::move(outline));
    auto stitches = std::make_unique<PStitchSeg>(std::vector<PStitch>{PStitch(10, 10), PStitch(-10, 4)});
    GenericSegment* stitchRaw = stitches.get();
    source->addSegment(std::move(stitches));
    // The scale that goes with this window's own unit factor, so the merged points are shifted
    // without being resized.
    const double sameUnits = 1.0 / (10.0 * win->getUnitFactor());
    std::unique_ptr<PMetaCmd> merge(makeMergeDesignCmd(win, source.get(), DVector(2.7, -1.5), 1, sameUnits));
    ASSERT_TRUE(merge);
    // The segments leave the source when the command is made, before it is carried out. From here
    // on the command holds them.
    EXPECT_EQ(source->numSegs(), 0);
    source.reset();  // the segments outlive their first design
    // The log takes over the command, so the unique_ptr has to let go of it first to avoid
    // deleting it twice.
    PCommand* mergeCmd = merge.release();
    win->getCommandLog()->add(mergeCmd);
    UnifiedDesign& d = *win->getUnifiedDesign();
    // In order: the segment that was there, the command segment, the outline and the stitches.
    ASSERT_EQ(d.numSegs(), 4);
    EXPECT_TRUE(d.segment(1)->isCmdSeg());
    EXPECT_EQ(static_cast<PCmdSeg*>(d.segment(1))->getCommand(), 13);
    EXPECT_EQ(d.segment(2), outlineRaw);
    const auto& moved = static_cast<PathSeg*>(outlineRaw)->getSimplePaths()[0]->getTripleList();
    // 1 + 2.7 is 3.7, and below 1 - 1.5 is -0.5.
    EXPECT_NEAR(moved[0].vertex.x, 3.7, 1e-9);
    EXPECT_NEAR(moved[0].vertex.y, -0.5, 1e-9);
    // The shift (2.7, -1.5) is cut towards zero to (2, -1), so (10, 10) becomes (12, 9) and (-10,
    // 4) becomes (-8, 3). Rounding to the nearest would have given 13 in x.
    EXPECT_EQ(stitchRaw->getStitches()[0].getPoint(), PCoord<short>(12, 9));
    EXPECT_EQ(stitchRaw->getStitches()[1].getPoint(), PCoord<short>(-8, 3));
    win->getCommandLog()->undo();
    EXPECT_EQ(d.numSegs(), 1);

    // An empty source inserts nothing, even asked for a command segment.
    UnifiedDesign empty;
    std::unique_ptr<PMetaCmd> none(makeMergeDesignCmd(win, &empty, DVector(1, 1), 1, sameUnits));
    PCommand* noneCmd = none.release();
    win->getCommandLog()->add(noneCmd);
    EXPECT_EQ(d.numSegs(), 1);
}

TEST_F(SelectFixture, TheRecipeDialogBindsItsFiveControls) {
    RecipeDlgBase dlg(win, &app);
    int controls = 0, bound = 0;
    std::string caption;
    // Sets up in advance what happens when the dialog opens. The handler runs during execute()
    // below and writes to the locals it captured by reference, so they must live until that call
    // returns.
    platform::automation::expectDialog(RecipeDlgBase::kTemplate, [&](platform::automation::ModalDialog& d) {
        caption = d.caption();
        for (int id : {4001, 4003, 4014, 4015, 4017, 4012, 4013, 4020}) controls += d.item(id) ? 1 : 0;
        // Counted while the dialog is up. Each getter adds 1 if it gives a control, so five bound
        // controls make 5.
        bound = (dlg.getRecipeList() ? 1 : 0) + (dlg.getDescription() ? 1 : 0) + (dlg.getStartStopLocation() ? 1 : 0) +
                (dlg.getPresets() ? 1 : 0) + (dlg.getMakeDefault() ? 1 : 0);
        d.end(IDCANCEL);
    });
    // IDCANCEL is 2, and execute() returns the value the handler ended the dialog with.
    EXPECT_EQ(dlg.execute(), 2);
    EXPECT_EQ(caption, "Recipe Dialog");
    EXPECT_EQ(controls, 8);
    EXPECT_EQ(bound, 5);
}

}  // namespace
