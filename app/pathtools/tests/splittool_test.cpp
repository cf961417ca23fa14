// The split tool on a real outline window: a manual segment breaks up
// along the cut line clicked across it (the right-button release ends the
// line and is none of its points), undo brings it back; an outline is
// sliced between two places dragged along it, a drag of a few pixels cuts
// nothing; a selection the tool cannot cut shows the no-entry cursor and
// makes nothing.
#include "corvane/PCommandLog.h"
#include "designwin/PCanvas.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "kestrow/PInputEvent.h"
#include "outlinewin/DozWinGC.h"
#include "outlinewin/UnifiedWindow.h"
#include "pathtools/PathSegSplitTool.h"
#include "platform/core/platform.h"
#include "rastock/rastock.h"
#include "testing/app/StartedApp.h"
#include "testing/corvane/RasterDevice.h"
#include "testing/corvane/RecordingDevice.h"
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <string>

namespace {

struct SplitFixture {
    apptest::StartedApp app;
    UnifiedWindow* w = nullptr;
    PathSegSplitTool tool;
    SplitFixture() { w = app.openWindow<UnifiedWindow>(PString("Design")); }
    UnifiedDesign& design() { return *w->getUnifiedDesign(); }
    // A path segment through the points with one client per type.
    PathSeg* add(std::initializer_list<DPoint> points, std::initializer_list<int> types, int closed = 0) {
        auto path = std::make_unique<SimplePath>();
        for (const DPoint& p : points) path->addTriple(SimplePathVertexTriple(p));
        path->setClosed(closed);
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
    int send(UINT code, DPoint p, int& done) {
        PLocatorEvent e(w->getCanvas(), code, p, 0, 0, 0, 0, 0, 0);
        return tool.processEvent(e, done);
    }
    // Logs the tool's command; false when it has none.
    bool logPending() {
        PEvent e;
        PCommand* c = tool.makeCommand(e);
        if (!c) return false;
        app.logCommand(w->getCanvas(), c);
        return true;
    }
    std::string vertices(int i) {
        auto* p = dynamic_cast<PathSeg*>(design().segment(i));
        std::string r;
        if (!p) return "-";
        for (const auto& path : p->getSimplePaths()) {
            if (!r.empty()) r += " | ";
            for (const auto& t : path->getTripleList())
                r += (r.empty() || r.back() == ' ' ? "" : " ") + std::to_string(int(t.vertex.x)) + "," +
                     std::to_string(int(t.vertex.y));
        }
        return r;
    }
    // The pixel distance in design units at the window's zoom.
    double pixels(double n) { return DozWinGC(w).lengthDeviceToLogical(n); }
};

bool cursorShown(const std::string& name) {
    for (const platform::Call& c : platform::callLog())
        if (c.op == "setCursor" && c.args == name) return true;
    return false;
}

TEST(SplitTool, AManualSegmentBreaksUpAlongTheClickedCutLineAndUndoBringsItBack) {
    SplitFixture f;
    PathSeg* manual = f.add({{0, 0}, {100, 0}, {200, 0}, {300, 0}}, {13});
    f.select({manual});
    int done = 0;
    f.send(0x601, {50, -50}, done);
    EXPECT_EQ(f.tool.getMode(), PathSegSplitTool::kBreakUp);
    // Three corners, then the right button far away: its place is no corner.
    for (DPoint p : {DPoint(50, -50), DPoint(50, 50), DPoint(250, 50)}) {
        f.send(0x602, p, done);
        f.send(0x603, p, done);
        f.send(0x601, p, done);
    }
    EXPECT_EQ(f.tool.getCutLine().size(), 3u);
    f.send(0x605, {250, -50}, done);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(f.tool.isEnteringCutLine(), 0);
    ASSERT_TRUE(f.logPending());
    ASSERT_EQ(f.design().numSegs(), 2) << "the edge to (250, -50) was never drawn";
    EXPECT_EQ(f.vertices(0), "0,0");
    EXPECT_EQ(f.vertices(1), "100,0 200,0 300,0");
    f.w->getCommandLog()->undo();
    ASSERT_EQ(f.design().numSegs(), 1);
    EXPECT_EQ(f.design().segment(0), manual);
    EXPECT_EQ(f.vertices(0), "0,0 100,0 200,0 300,0");
}

TEST(SplitTool, TheCutLineDrawnTwiceLeavesNothing) {
    SplitFixture f;
    PathSeg* manual = f.add({{0, 0}, {100, 0}, {200, 0}}, {13});
    f.select({manual});
    int done = 0;
    // Two corners and the band to the pointer, which crosses the first
    // stretch.
    for (DPoint p : {DPoint(20, -50), DPoint(120, 60)}) {
        f.send(0x602, p, done);
        f.send(0x603, p, done);
    }
    f.send(0x601, {20, 70}, done);
    RecordingDevice recording;
    recording.setXOR(1);
    f.tool.drawCutLine(recording);
    EXPECT_FALSE(recording.xorResidue().empty());
    f.tool.drawCutLine(recording);
    EXPECT_TRUE(recording.xorResidue().empty());
    RasterDevice raster(400, 300);
    raster.setWindow(-50, 250, 100, -100);
    raster.setXOR(1);
    raster.setPen(GPen(GColor(255, 255, 255), 0, 0));
    const auto before = raster.snapshot();
    f.tool.drawCutLine(raster);
    EXPECT_NE(raster.snapshot(), before);
    f.tool.drawCutLine(raster);
    EXPECT_EQ(raster.snapshot(), before);
}

TEST(SplitTool, LeavingTheToolEndsACutLine) {
    SplitFixture f;
    PathSeg* manual = f.add({{0, 0}, {100, 0}}, {13});
    f.select({manual});
    int done = 0;
    f.send(0x602, {50, -50}, done);
    ASSERT_EQ(f.tool.isEnteringCutLine(), 1);
    f.tool.cleanup(0);
    EXPECT_EQ(f.tool.isEnteringCutLine(), 0);
    EXPECT_TRUE(f.tool.getCutLine().empty());
    // The next click starts a new line.
    f.send(0x602, {60, 50}, done);
    EXPECT_EQ(f.tool.getCutLine().size(), 1u);
}

TEST(SplitTool, AnOutlineIsSlicedBetweenTwoPlacesAndAShortDragCutsNothing) {
    SplitFixture f;
    PathSeg* square = f.add({{0, 0}, {400, 0}, {400, 400}, {0, 400}}, {9}, 1);
    f.select({square});
    int done = 0;
    f.send(0x601, {0, 0}, done);
    ASSERT_EQ(f.tool.getMode(), PathSegSplitTool::kArtworkCut);
    EXPECT_TRUE(cursorShown("PATHSEG_SPLIT1"));
    // A drag of three pixels along the outline: cancelled.
    f.send(0x602, {0, 200}, done);
    ASSERT_EQ(f.tool.getPickState(), 1);
    f.send(0x601, {0, 200 + f.pixels(3)}, done);
    EXPECT_EQ(f.tool.getPickState(), 1);
    f.send(0x603, {0, 200 + f.pixels(3)}, done);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(f.logPending());
    // From the middle of one side to the middle of the opposite one.
    f.send(0x602, {0, 200}, done);
    f.send(0x601, {400, 200}, done);
    EXPECT_EQ(f.tool.getPickState(), 2);
    f.send(0x603, {400, 200}, done);
    EXPECT_EQ(done, 1);
    ASSERT_TRUE(f.logPending());
    int closedPaths = 0, pieces = 0;
    for (int i = 0; i < f.design().numSegs(); ++i)
        if (auto* p = dynamic_cast<PathSeg*>(f.design().segment(i)))
            for (const auto& path : p->getSimplePaths()) {
                ++pieces;
                closedPaths += path->isClosedSimplePath();
            }
    EXPECT_EQ(pieces, 2) << "the square in two";
    EXPECT_EQ(closedPaths, 2);
    f.w->getCommandLog()->undo();
    EXPECT_EQ(f.design().numSegs(), 1);
    EXPECT_EQ(f.vertices(0), "0,0 400,0 400,400 0,400");
}

TEST(SplitTool, ASelectionItCannotCutShowsNoEntryAndMakesNothing) {
    struct Case {
        const char* name;
        int segments;
        std::initializer_list<int> types;
    };
    const Case cases[] = {{"two segments", 2, {13}}, {"two stitch types", 1, {13, 8}}};
    for (const Case& c : cases) {
        SplitFixture f;
        PathSeg* a = f.add({{0, 0}, {100, 0}}, c.types);
        PathSeg* b = f.add({{0, 50}, {100, 50}}, c.types);
        if (c.segments == 2)
            f.select({a, b});
        else
            f.select({a});
        platform::callLog().clear();
        int done = 0;
        f.send(0x602, {50, -50}, done);
        f.send(0x605, {50, 50}, done);
        EXPECT_EQ(f.tool.getMode(), PathSegSplitTool::kNoCut) << c.name;
        EXPECT_TRUE(cursorShown("#32648")) << c.name;
        EXPECT_EQ(done, 0) << c.name;
        EXPECT_FALSE(f.logPending()) << c.name;
        EXPECT_EQ(f.design().numSegs(), 2) << c.name;
    }
}

}  // namespace
