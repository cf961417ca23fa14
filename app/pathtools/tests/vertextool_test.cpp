// The vertex selection tool on a real outline window: clicks with and
// without Ctrl and Shift change the window's vertex pick, a drag of one or
// several vertices is one undoable command (a drag of a few pixels none), a
// rubber band picks the anchors of the selected segment with most of them
// inside, and the right button opens the vertex menu greyed for the pick.
#include "corvane/PCommandLog.h"
#include "designwin/PCanvas.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "kestrow/PInputEvent.h"
#include "kestrow/PMenu.h"
#include "outlinewin/DozWinGC.h"
#include "outlinewin/SelectionDrawing.h"
#include "outlinewin/UnifiedWindow.h"
#include "pathtools/PathSegVertexSelectionTool.h"
#include "rastock/rastock.h"
#include "testing/app/StartedApp.h"
#include "testing/corvane/RasterDevice.h"
#include "testing/corvane/RecordingDevice.h"
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// The tool with its menu caught instead of shown.
class MenuCatchingVertexTool : public PathSegVertexSelectionTool {
public:
    // Stands in for the popup menu. It has the tool prepare the real menu, then notes which
    // commands it holds and which are grey, and returns 0 so that no command is passed on. Both
    // sets are cleared first, so they describe the latest call alone.
    int trackMenu(DozWin& window, const GPoint&) override {
        ++menus;
        greyed.clear();
        present.clear();
        PMenu menu;
        if (!prepareMenu(window, menu)) return 0;
        PMenu items;
        items.attachMenu(menu.getSubMenu(0));
        for (int pos = 0; pos < items.getMenuItemCount(); ++pos) {
            const int id = items.getMenuItemID(pos);
            // In Win32 a separator has id 0 and an item that opens a submenu gives -1, so this
            // leaves just the commands in the count.
            if (id <= 0) continue;
            present.insert(id);
            if (GetMenuState(items.getHMENU(), static_cast<UINT>(id), MF_BYCOMMAND) & MF_GRAYED) greyed.insert(id);
        }
        return 0;
    }
    // Counted before the menu is prepared, so a call whose preparation fails still shows here,
    // with both sets empty.
    int menus = 0;
    std::set<int> greyed, present;
};

// Events go straight to the tool through processEvent, so a test must itself select segments, call
// beforeActivation and fetch the command. The app is declared before the tool and is therefore
// destroyed after it.
struct VertexToolFixture {
    apptest::StartedApp app;
    UnifiedWindow* w = nullptr;
    MenuCatchingVertexTool tool;
    VertexToolFixture() { w = app.openWindow<UnifiedWindow>(PString("Design")); }
    UnifiedDesign& design() { return *w->getUnifiedDesign(); }
    // Builds a one-path segment with a stitch client of the given type and puts it into the
    // design. Path and client are each adopted by the design before the segment refers to them.
    // The pointer returned does not own the segment.
    PathSeg* add(std::initializer_list<DPoint> points, int type = 8, int closed = 0) {
        auto path = std::make_unique<SimplePath>();
        for (const DPoint& p : points) path->addTriple(SimplePathVertexTriple(p));
        path->setClosed(closed);
        auto seg = std::make_unique<PathSeg>();
        seg->addSimplePath(design().adoptSimplePath(std::move(path)));
        auto client = std::make_unique<GenericStitchClient>(type);
        // The client's entry and exit come from the segment's path, so the path has to be in the
        // segment by now.
        if (auto p = seg->getStitchClientPath()) client->updateEntryExit(*p);
        seg->addStitchClient(design().adoptStitchClient(std::move(client)));
        // Taken before the move below, which leaves seg empty.
        PathSeg* s = seg.get();
        design().addSegment(std::move(seg));
        return s;
    }
    void select(std::initializer_list<GenericSegment*> segments) {
        auto* s = new PSelection;
        for (GenericSegment* g : segments) s->add(g);
        w->setSelectionQuietly(s, 1);
    }
    // Sends one mouse event: 0x602 is the press, 0x601 a move, 0x603 the release, and 0x604 and
    // 0x605 are the right button. The held flag is set for press and move, so a move counts as
    // part of a drag. The result is what the tool wrote to its second argument, not what
    // processEvent returned.
    int send(UINT code, DPoint p, int ctrl = 0, int shift = 0) {
        PLocatorEvent e(w->getCanvas(), code, p, 0, ctrl, shift, code == 0x602 || code == 0x601, 0, 0);
        int done = 0;
        tool.processEvent(e, done);
        return done;
    }
    // No move is sent between press and release, so this cannot turn into a drag.
    void click(DPoint p, int ctrl = 0, int shift = 0) {
        send(0x602, p, ctrl, shift);
        send(0x603, p, ctrl, shift);
    }
    // Asks the tool for the command of the last gesture and, if there is one, logs it. The call is
    // therefore more than a query: a true result means the design's command log has a new entry,
    // which the tests can then undo.
    bool logPending() {
        PEvent e;
        PCommand* c = tool.makeCommand(e);
        if (!c) return false;
        app.logCommand(w->getCanvas(), c);
        return true;
    }
    // The picked anchors as "path:vertex" (paths by their index in the
    // segment).
    std::string picked(PathSeg* seg) {
        // Entries follow the order in which the pick lists its vertices. A vertex on a path that
        // is not in this segment shows as -1, so a pick on the wrong segment fails the comparison.
        std::string r;
        for (const PathSegVertex& v : w->getPathVertexSelection().getSelectedVertices()) {
            int path = -1;
            const auto& paths = seg->getMemberSimplePaths();
            for (int i = 0; i < paths.length(); ++i)
                if (paths[i].get() == v.path.get()) path = i;
            r += (r.empty() ? "" : " ") + std::to_string(path) + ":" + std::to_string(v.vertex);
        }
        return r;
    }
    // Converts screen pixels to design units at the window's current scale, so a test of the drag
    // tolerance does not depend on the zoom.
    double pixels(double n) { return DozWinGC(w).lengthDeviceToLogical(n); }
};

// The steps of a case build on each other, while each case starts with a new window and tool.
TEST(VertexSelectionTool, ClicksWithCtrlAndShiftChangeThePickAsAPersonExpects) {
    struct Step {
        int vertex, ctrl, shift;
        // The whole pick expected after the step, not just what the step changed.
        const char* picked;
    };
    struct Case {
        const char* name;
        int closed;
        std::vector<Step> steps;
    };
    // On the closed path a click on 3 and Shift on 1 runs 3, 4, 0, 1; on the open path the same
    // clicks stop at 4 and leave 1 out. In the Ctrl+Shift case the range starts at 0, the vertex
    // last clicked with Ctrl, and takes in 1 and 2 while 4 stays picked.
    const Case cases[] = {
        {"a click picks one, a click on another picks it alone", 0, {{1, 0, 0, "0:1"}, {3, 0, 0, "0:3"}}},
        {"a click on a picked vertex keeps the pick",
         0,
         {{1, 0, 0, "0:1"}, {2, 1, 0, "0:1 0:2"}, {1, 0, 0, "0:1 0:2"}}},
        {"Ctrl toggles", 0, {{1, 0, 0, "0:1"}, {3, 1, 0, "0:1 0:3"}, {1, 1, 0, "0:3"}}},
        {"Shift selects forward from the last click", 0, {{1, 0, 0, "0:1"}, {3, 0, 1, "0:1 0:2 0:3"}}},
        {"Shift stops at the end of an open path", 0, {{3, 0, 0, "0:3"}, {1, 0, 1, "0:3 0:4"}}},
        {"Shift wraps round a closed path", 1, {{3, 0, 0, "0:3"}, {1, 0, 1, "0:0 0:1 0:3 0:4"}}},
        {"Ctrl+Shift adds the range", 0, {{4, 0, 0, "0:4"}, {0, 1, 0, "0:0 0:4"}, {2, 1, 1, "0:0 0:1 0:2 0:4"}}},
        {"Shift without a click before only repaints", 0, {{2, 0, 1, ""}}},
        {"Ctrl on an empty pick starts nothing", 0, {{2, 1, 0, ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VertexToolFixture f;
        PathSeg* seg = f.add({{0, 0}, {100, 0}, {200, 0}, {300, 0}, {400, 0}}, 8, c.closed);
        f.select({seg});
        ASSERT_EQ(f.tool.beforeActivation(), 1);
        for (const Step& s : c.steps) {
            // Vertex n lies at x = 100 * n, so the step's index gives the place to click.
            f.click(DPoint(100.0 * s.vertex, 0), s.ctrl, s.shift);
            EXPECT_EQ(f.picked(seg), s.picked) << s.vertex;
            EXPECT_FALSE(f.logPending()) << "a click changes no outline";
        }
    }
}

TEST(VertexSelectionTool, ADragIsOneUndoableCommandAndAShortOneNone) {
    VertexToolFixture f;
    PathSeg* seg = f.add({{0, 0}, {100, 0}, {200, 0}});
    f.select({seg});
    f.tool.beforeActivation();
    SimplePath* path = seg->getMemberSimplePaths()[0].get();
    // A copy by value, since the commands below change the path that the pointer refers to.
    const SimplePath before = *path;
    // Under the drag tolerance: nothing.
    f.send(0x602, {100, 0});
    // Three pixels leave the tool in the grabbed state: the vertex is held, but no drag has begun.
    f.send(0x601, {100, f.pixels(3)});
    EXPECT_EQ(f.tool.getState(), PathSegVertexSelectionTool::kGrabbedOne);
    f.send(0x603, {100, f.pixels(3)});
    EXPECT_FALSE(f.logPending());
    EXPECT_TRUE(*path == before);
    // One vertex thirty units down.
    f.send(0x602, {100, 0});
    // Two moves show that the offset is measured from the press and not added up: the vertex must
    // end at 30, not at 15 + 30 = 45.
    f.send(0x601, {100, 15});
    f.send(0x601, {100, 30});
    EXPECT_EQ(f.send(0x603, {100, 30}), 1);
    ASSERT_TRUE(f.logPending());
    EXPECT_EQ(path->getTriple(1).vertex, DPoint(100, 30));
    EXPECT_EQ(path->getTriple(0).vertex, DPoint(0, 0));
    f.w->getCommandLog()->undo();
    EXPECT_TRUE(*path == before);
    // Two picked vertices move together.
    f.click({0, 0});
    f.click({200, 0}, 1);
    // Pressing on a vertex already picked keeps the pick, so both move by (20, 40): 0 goes to (20,
    // 40) and 2 from (200, 0) to (220, 40), while the unpicked vertex 1 stays.
    f.send(0x602, {200, 0});
    f.send(0x601, {220, 40});
    f.send(0x603, {220, 40});
    ASSERT_TRUE(f.logPending());
    EXPECT_EQ(path->getTriple(0).vertex, DPoint(20, 40));
    EXPECT_EQ(path->getTriple(1).vertex, DPoint(100, 0));
    EXPECT_EQ(path->getTriple(2).vertex, DPoint(220, 40));
    f.w->getCommandLog()->undo();
    EXPECT_TRUE(*path == before);
}

TEST(VertexSelectionTool, TheRubberBandPicksTheSegmentWithMostAnchorsInsideTheEarlierOnATie) {
    struct Case {
        const char* name;
        DPoint from, to;
        int winner;  // -1: none
        const char* picked;
    };
    // The first band holds two anchors of a (x = 0 and 100) and three of b, so b wins. The second
    // ends at x = 150 and holds two of each, so a wins.
    const Case cases[] = {
        {"more anchors of the second", {-10, -10}, {250, 150}, 1, "0:0 0:1 0:2"},
        {"a tie goes to the earlier", {-10, -10}, {150, 150}, 0, "0:0 0:1"},
        {"nothing inside", {500, 500}, {600, 600}, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VertexToolFixture f;
        PathSeg* a = f.add({{0, 0}, {100, 0}, {900, 0}});
        PathSeg* b = f.add({{0, 100}, {100, 100}, {200, 100}});
        PathSeg* segs[] = {a, b};
        // The segments are in the same order here as in the design, so "earlier" means a by either
        // order.
        f.select({a, b});
        f.tool.beforeActivation();
        // A press away from the vertices starts the band at once, without waiting for a move.
        f.send(0x602, c.from);
        EXPECT_EQ(f.tool.getState(), PathSegVertexSelectionTool::kRubberBand);
        f.send(0x601, c.to);
        f.send(0x603, c.to);
        EXPECT_FALSE(f.logPending());
        PathSegVertexPick& pick = f.w->getPathVertexSelection();
        if (c.winner < 0) {
            EXPECT_TRUE(pick.getSelectedVertices().empty());
            continue;
        }
        EXPECT_EQ(pick.getPathSeg(), segs[c.winner]);
        EXPECT_EQ(f.picked(segs[c.winner]), c.picked);
    }
}

TEST(VertexSelectionTool, TheRightButtonOpensTheVertexMenuGreyedForThePick) {
    struct Case {
        const char* name;
        int type, closed;
        std::vector<int> ctrlClicks;  // after a plain click on the first
        int rightOn;                  // vertex index, or -1 for between vertices
        std::set<int> greyed;
    };
    using T = PathSegVertexSelectionTool;
    // The expected sets list the grey items alone; the rest of the eleven must be enabled. For the
    // place between vertices ten are grey, which leaves just kAddAnchor, although vertex 1 is
    // picked.
    const Case cases[] = {
        {"one inner anchor", 8, 0, {1}, 1, {T::kDeleteWave, T::kDeleteAllWaves, T::kJoinAnchors, T::kAddAnchor}},
        {"the end of an open path",
         8,
         0,
         {2},
         2,
         {T::kDeleteWave, T::kDeleteAllWaves, T::kJoinAnchors, T::kAddAnchor, T::kSplitAnchor}},
        {"two anchors of a fur stitch", 20, 1, {0, 2}, 2, {T::kAddAnchor}},
        {"a place between vertices",
         8,
         0,
         {1},
         -1,
         {T::kDeleteWave, T::kDeleteAllWaves, T::kJoinAnchors, T::kSplitAnchor, T::kDeletePoint, T::kAverageAnchors,
          T::kToCusp, T::kToSmooth, T::kToSymmetric, T::kToStraight}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VertexToolFixture f;
        PathSeg* seg = f.add({{0, 0}, {100, 0}, {200, 0}}, c.type, c.closed);
        f.select({seg});
        f.tool.beforeActivation();
        // The first click is plain and sets the pick, later ones hold Ctrl and add to it: {0, 2}
        // gives a pick of both ends.
        for (size_t i = 0; i < c.ctrlClicks.size(); ++i) f.click(DPoint(100.0 * c.ctrlClicks[i], 0), i > 0 ? 1 : 0);
        // (50, 0) is on the outline halfway between the first two vertices.
        const DPoint at = c.rightOn < 0 ? DPoint(50, 0) : DPoint(100.0 * c.rightOn, 0);
        f.send(0x604, at);
        f.send(0x605, at);
        // Checked first because the two sets are filled only when the menu is asked for; press and
        // release together must ask once.
        ASSERT_EQ(f.tool.menus, 1);
        EXPECT_EQ(f.tool.present.size(), 11u) << "every item of the menu";
        EXPECT_EQ(f.tool.greyed, c.greyed);
        EXPECT_EQ(f.tool.getState(), PathSegVertexSelectionTool::kIdle);
    }
}

TEST(VertexSelectionTool, TheDragAndTheBandDrawnTwiceLeaveNothing) {
    VertexToolFixture f;
    PathSeg* seg = f.add({{0, 0}, {100, 0}, {200, 0}});
    f.select({seg});
    f.tool.beforeActivation();
    // The gesture is drawn in XOR, so drawing it again has to erase it. The check after the first
    // drawing keeps a gesture that draws nothing from passing. The recording device compares the
    // drawing calls, the raster device the resulting pixels.
    auto drawnTwiceLeaveNothing = [&] {
        RecordingDevice recording;
        f.tool.drawGesture(recording);
        EXPECT_FALSE(recording.xorResidue().empty());
        f.tool.drawGesture(recording);
        EXPECT_TRUE(recording.xorResidue().empty());
        RasterDevice raster(400, 300);
        raster.setWindow(-50, 250, 100, -100);
        const auto before = raster.snapshot();
        f.tool.drawGesture(raster);
        EXPECT_NE(raster.snapshot(), before);
        f.tool.drawGesture(raster);
        EXPECT_EQ(raster.snapshot(), before);
    };
    f.send(0x602, {100, 0});
    f.send(0x601, {120, 40});
    ASSERT_EQ(f.tool.getState(), PathSegVertexSelectionTool::kDraggingOne);
    drawnTwiceLeaveNothing();
    f.send(0x603, {120, 40});
    // Far enough from the vertex at (0, 0) for the press to start a band instead of grabbing it.
    f.send(0x602, {-20, -20});
    f.send(0x601, {150, 60});
    ASSERT_EQ(f.tool.getState(), PathSegVertexSelectionTool::kRubberBand);
    drawnTwiceLeaveNothing();
}

TEST(VertexSelectionTool, TabStepsTheActivePathOfTheOneSelectedSegment) {
    VertexToolFixture f;
    PathSeg* seg = f.add({{0, 0}, {100, 0}});
    auto second = std::make_unique<SimplePath>();
    second->addTriple(SimplePathVertexTriple(DPoint(0, 100)));
    second->addTriple(SimplePathVertexTriple(DPoint(100, 100)));
    // The segment now has two paths, so Tab has a second one to step to.
    seg->addSimplePath(f.design().adoptSimplePath(std::move(second)));
    f.select({seg});
    f.tool.beforeActivation();
    EXPECT_EQ(seg->getActivePath(), 0);
    PEvent tab(f.w->getCanvas(), WM_KEYDOWN, VK_TAB, 0);
    int done = 0;
    EXPECT_EQ(f.tool.processEvent(tab, done), 1);
    EXPECT_EQ(seg->getActivePath(), 1);
    PEvent other(f.w->getCanvas(), WM_KEYDOWN, 'A', 0);
    // The tool reports the key as handled, yet the active path must stay where Tab left it.
    EXPECT_EQ(f.tool.processEvent(other, done), 1) << "every key is the tool's";
    EXPECT_EQ(seg->getActivePath(), 1);
}

// While the tool is active the selected segment's handles show each
// vertex's direction points on lines from it; once it is left, the
// vertices only.
TEST(VertexSelectionTool, TheHandlesShowTheDirectionPointsOnlyWhileTheToolIsActive) {
    VertexToolFixture f;
    PathSeg* seg = f.add({{0, 0}, {200, 0}});
    // Gives the first vertex direction points on either side of it. The second vertex keeps none
    // of its own at these places, so the count below can come from the first alone.
    ASSERT_EQ(seg->getSimplePaths()[0]->changeTriple(
                  0, SimplePathVertexTriple(DPoint(-30, -20), DPoint(0, 0), DPoint(30, 20))),
              0);
    f.select({seg});
    f.w->setShowDots(1, 0);
    f.w->setShowOutlineDots(1, 0);
    // Counts line points that fall on a direction point, not lines. Two lines from the vertex give
    // 2, one for each direction point.
    auto linesToDirectionPoints = [&] {
        RecordingDevice recording;
        drawSelectionHandles(*f.w, recording);
        int n = 0;
        for (const GFigure& figure : recording.figures())
            if (figure.kind == GFigure::kLine)
                for (const DPoint& p : figure.logical)
                    if (p == DPoint(30, 20) || p == DPoint(-30, -20)) ++n;
        return n;
    };
    EXPECT_EQ(linesToDirectionPoints(), 0);
    f.tool.beforeActivation();
    EXPECT_EQ(f.w->getVertexEditHandles(), 1);
    EXPECT_EQ(linesToDirectionPoints(), 2);
    // Leaving the tool must switch the window's flag back, since the handles are drawn from the
    // window and not by the tool.
    f.tool.afterActivation();
    EXPECT_EQ(f.w->getVertexEditHandles(), 0);
    EXPECT_EQ(linesToDirectionPoints(), 0);
}

}  // namespace
