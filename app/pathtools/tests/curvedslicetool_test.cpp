// The curved slice tool on a real outline window: a curve clicked across a
// fill and ended with Enter cuts it into two segments in one undoable
// command, an artwork outline keeps its pieces in one segment, a change of
// selection drops the curve being drawn, and a selection it cannot slice
// shows the no-entry cursor and makes nothing.
#include "corvane/PCommandLog.h"
#include "designwin/DesignWinPathWorkspace.h"
#include "designwin/PCanvas.h"
#include "designwin/VorPathUserConsole.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "kestrow/PInputEvent.h"
#include "outlinewin/UnifiedWindow.h"
#include "pathtools/PathSegCurvedSliceTool.h"
#include "pathtools/SPEntryTool.h"
#include "platform/core/platform.h"
#include "rastock/rastock.h"
#include "testing/app/StartedApp.h"
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>

namespace {

// Members are destroyed in reverse order, so the tool goes before the application whose window
// gave it its console and workspace. Keep app declared first.
struct CurveFixture {
    apptest::StartedApp app;
    UnifiedWindow* w = nullptr;
    std::unique_ptr<PathSegCurvedSliceTool> tool;
    CurveFixture() {
        w = app.openWindow<UnifiedWindow>(PString("Design"));
        tool = std::make_unique<PathSegCurvedSliceTool>(w->getPathUserConsole(), w->getPathWorkspace(), 0);
    }
    UnifiedDesign& design() { return *w->getUnifiedDesign(); }
    // Adds a closed 100 by 100 square with its left side at x and one stitch client for each
    // listed type. The design takes the segment over; the returned pointer is only for selecting
    // and comparing. The outline goes in before the clients because their entry and exit are
    // computed from the segment's path.
    PathSeg* square(double x, std::initializer_list<int> types) {
        auto path = std::make_unique<SimplePath>();
        for (DPoint p : {DPoint(x, 0), DPoint(x + 100, 0), DPoint(x + 100, 100), DPoint(x, 100)})
            path->addTriple(SimplePathVertexTriple(p));
        path->setClosed(1);
        auto seg = std::make_unique<PathSeg>();
        seg->addSimplePath(design().adoptSimplePath(std::move(path)));
        for (int type : types) {
            auto client = std::make_unique<GenericStitchClient>(type);
            if (auto p = seg->getStitchClientPath()) client->updateEntryExit(*p);
            seg->addStitchClient(design().adoptStitchClient(std::move(client)));
        }
        PathSeg* s = seg.get();
        design().addSegment(std::move(seg));
        return s;
    }
    void select(std::initializer_list<GenericSegment*> segments) {
        auto* s = new PSelection;
        for (GenericSegment* g : segments) s->add(g);
        w->setSelectionQuietly(s, 1);
    }
    // A press and a release on the same spot. Both events write to the same produce flag, while
    // the returned value is that of the release alone.
    int click(DPoint p, int& produce) {
        PLocatorEvent down(w->getCanvas(), 0x602, p, 0, 0, 0, 0, 0, 0);
        tool->processEvent(down, produce);
        PLocatorEvent up(w->getCanvas(), 0x603, p, 0, 0, 0, 0, 0, 0);
        return tool->processEvent(up, produce);
    }
    int key(int vk, int& produce) {
        PEvent e(w->getCanvas(), WM_KEYDOWN, static_cast<WPARAM>(vk), 0);
        return tool->processEvent(e, produce);
    }
    // Returns false when the tool has no command to give. Otherwise the command is logged for the
    // window's canvas, which is what lets a test undo it through the window's command log.
    bool logPending() {
        PEvent e;
        PCommand* c = tool->makeCommand(e);
        if (!c) return false;
        app.logCommand(w->getCanvas(), c);
        return true;
    }
    // Counts outlines over all path segments, because slicing artwork changes this number and
    // leaves the number of segments alone.
    int paths() {
        int n = 0;
        for (int i = 0; i < design().numSegs(); ++i)
            if (auto* p = dynamic_cast<PathSeg*>(design().segment(i))) n += p->getSimplePaths().length();
        return n;
    }
};

TEST(CurvedSliceTool, ACurveAcrossAFillCutsItInTwoAndUndoPutsItBack) {
    CurveFixture f;
    PathSeg* fill = f.square(0, {1});
    f.select({fill});
    int produce = 0;
    // The curve starts at x = -20 and ends at x = 120, outside the square's 0 to 100 on both
    // sides, so it crosses the left and the right edge and really divides the fill.
    f.click({-20, 50}, produce);
    EXPECT_EQ(f.tool->getSliceMode(), 2);
    f.click({50, 60}, produce);
    f.click({120, 50}, produce);
    EXPECT_EQ(produce, 0);
    f.key(13, produce);
    EXPECT_EQ(produce, 1);
    ASSERT_TRUE(f.logPending());
    EXPECT_EQ(f.design().numSegs(), 2) << "two segments";
    f.w->getCommandLog()->undo();
    ASSERT_EQ(f.design().numSegs(), 1);
    // Compares pointers: undo has to bring back the very same segment object, not an equal copy,
    // since other holders such as the selection may refer to it.
    EXPECT_EQ(f.design().segment(0), fill);
    EXPECT_EQ(f.paths(), 1);
}

TEST(CurvedSliceTool, AnArtworkOutlineKeepsItsPiecesInOneSegment) {
    CurveFixture f;
    PathSeg* artwork = f.square(0, {9});
    f.select({artwork});
    int produce = 0;
    f.click({-20, 50}, produce);
    // The slice mode is settled by the first click from the selected segment: 2 for the fill,
    // whose pieces become segments, 1 for artwork, whose pieces stay together, and 0 when slicing
    // is refused.
    EXPECT_EQ(f.tool->getSliceMode(), 1);
    f.click({120, 50}, produce);
    f.key(13, produce);
    ASSERT_TRUE(f.logPending());
    EXPECT_EQ(f.design().numSegs(), 1);
    EXPECT_EQ(f.paths(), 2);
}

TEST(CurvedSliceTool, AChangeOfSelectionDropsTheCurve) {
    CurveFixture f;
    PathSeg* a = f.square(0, {1});
    PathSeg* b = f.square(200, {1});
    f.select({a});
    int produce = 0;
    f.click({-20, 50}, produce);
    f.click({50, 60}, produce);
    // Counts the vertices entered so far; an engine without a path counts as 0.
    auto entered = [&] {
        const SimplePath* path = f.tool->getEngine()->getPath();
        return path ? path->numTriples() : 0;
    };
    ASSERT_GE(entered(), 2);
    f.select({b});
    f.click({180, 50}, produce);
    // Had the old curve survived the change of selection, this click would have been its third
    // point. At most 1 shows that it was dropped when the tool next got an event.
    EXPECT_LE(entered(), 1) << "a new curve";
    f.click({320, 50}, produce);
    f.key(13, produce);
    ASSERT_TRUE(f.logPending());
    EXPECT_EQ(f.design().segment(0), a) << "the first square is whole";
    // Three is the untouched first square plus the two pieces of the second.
    EXPECT_EQ(f.design().numSegs(), 3);
}

TEST(CurvedSliceTool, ASelectionItCannotSliceShowsNoEntryAndMakesNothing) {
    struct Case {
        const char* name;
        int both;
        std::initializer_list<int> types;
    };
    // Each case puts two squares in the design, and both says whether both are selected. The last
    // two cases select one square and are refused for its stitch clients alone.
    const Case cases[] = {{"two segments", 1, {1}}, {"two stitch types", 0, {1, 8}}, {"manual", 0, {13}}};
    for (const Case& c : cases) {
        CurveFixture f;
        PathSeg* a = f.square(0, c.types);
        PathSeg* b = f.square(200, c.types);
        if (c.both)
            f.select({a, b});
        else
            f.select({a});
        // Cleared after the window is set up, so that only cursors set by the clicks and the key
        // below are searched.
        platform::callLog().clear();
        int produce = 0;
        f.click({-20, 50}, produce);
        f.click({120, 50}, produce);
        f.key(13, produce);
        EXPECT_EQ(f.tool->getSliceMode(), 0) << c.name;
        // One matching call is enough, as later cursor changes do not reset the flag. Resource
        // 32648 is the standard Windows no-entry cursor.
        bool noEntry = false;
        for (const platform::Call& call : platform::callLog())
            noEntry |= call.op == "setCursor" && call.args == "#32648";
        EXPECT_TRUE(noEntry) << c.name;
        EXPECT_FALSE(f.logPending()) << c.name;
        EXPECT_EQ(f.design().numSegs(), 2) << c.name;
    }
}

}  // namespace
