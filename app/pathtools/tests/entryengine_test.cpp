// The point-entry engine: its modes, key hints and constraints, the geometry
// of straight, arc, circle and freehand entry, enhanced curves, Bezier press
// and drag, its XOR feedback and the command it hands back.
#include "kestrow/PInputEvent.h"
#include "ostrane/ostrane.h"
#include "pathtools/CreateSimplePathCommand.h"
#include "pathtools/SPEntryTool.h"
#include "testing/app/StartedApp.h"
#include "testing/corvane/RasterDevice.h"
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

using apptest::StartedApp;

namespace {

// The window as the engine sees it: design points are the events' own, five
// units of tolerance, devices over one raster so XOR shows in its pixels.
struct EngineWorkspace : PathUserWorkspace {
    // All devices made below draw into this one raster, so a shape XORed through one device is
    // erased by XORing it again through another.
    RasterDevice raster{200, 200};
    int refreshes = 0;
    int devices = 0;
    // When set, both device functions return null, because the drawing device is made by the XOR
    // one.
    int noDevice = 0;
    double getPickTolerance(const PEvent&) override { return 5; }
    double getHitTolerance(const PEvent&) override { return 5; }
    void showCloseCursor() override {}
    void showCrossCursor() override {}
    void showArrowCursor() override {}
    void showDefaultCursor() override {}
    // Key events carry no position, so they yield a default point; mode and constraint changes in
    // these tests reach the engine that way.
    DPoint getEventPoint(const PEvent& e) override {
        auto* l = dynamic_cast<const PLocatorEvent*>(&e);
        return l ? l->getPoint() : DPoint();
    }
    GDevice* createDrawingDevice(const PEvent& e) override { return createXorDevice(e); }
    GDevice* createXorDevice(const PEvent&) override {
        if (noDevice) return nullptr;
        ++devices;
        return new GDevice(raster.getHDC());
    }
    void refreshWindow(const PEvent&) override { ++refreshes; }
    void showPositionAndOffset(const PEvent&, double, double, double, double) override {}
    void showPosition(const PEvent&, double, double) override {}
};

// Keeps messages in the order they were reported, so a test can check both which one came and that
// each refusal produced exactly one.
struct EngineConsole : PathUserConsole {
    std::vector<PString> said;
    void reportOutOfMemory() override { said.push_back("memory"); }
    void reportPathError(unsigned) override {}
    void reportSplitNeedsOneAnchor() override {}
    void reportJoinNeedsTwoAnchors() override {}
    void reportNothingSelected() override {}
    void reportAnchorsOnly() override {}
    void reportArcNeedsOnePoint() override { said.push_back("Enter one more point to finish the arc"); }
    void reportArcNeedsTwoPoints() override { said.push_back("Enter two more points to finish the arc"); }
};

// Holds an engine with everything it points to. The tool is declared after the application,
// console and workspace, so it is destroyed before them.
struct Engine {
    StartedApp app;
    EngineConsole console;
    EngineWorkspace workspace;
    std::unique_ptr<SPEntryTool> tool;
    // Passed by reference to each event and mode change, and not reset by these helpers: it holds
    // whatever the engine last wrote, and 1 means that the entry is complete.
    int finish = 0;
    explicit Engine(int straightOnly = 0, int rightClick = 0) {
        tool = std::make_unique<SPEntryTool>(&console, &workspace, straightOnly, 0, rightClick, 0);
    }
    PLocatorEvent at(UINT code, DPoint p, int ctrl = 0, int shift = 0) {
        return PLocatorEvent(nullptr, code, p, 0, ctrl, shift, 0, 0, 0);
    }
    int send(UINT code, DPoint p, int ctrl = 0, int shift = 0) {
        PLocatorEvent e = at(code, p, ctrl, shift);
        return tool->processEvent(e, finish);
    }
    // There is no move between press and release, so the engine sees a plain click and never a
    // drag.
    void click(DPoint p, int ctrl = 0, int shift = 0) {
        send(0x602, p, ctrl, shift);
        send(0x603, p, ctrl, shift);
    }
    // The result is 0 when the change is accepted and 1 when the engine refuses it; constraint
    // below follows the same convention.
    int mode(int m) {
        PEvent e(nullptr, WM_KEYDOWN, 0, 0);
        return tool->setMode(m, e, finish);
    }
    int constraint(int c) {
        PEvent e(nullptr, WM_KEYDOWN, 113, 0);  // F2
        return tool->setConstraint(c, e);
    }
    // Needs a path. The engine has none before the first point, after the last one is removed, or
    // once the command has been made, so tests check getPath first where that can happen.
    const SimplePath& path() const { return *tool->getPath(); }
};

TEST(SPEntryTool, KeyHintsNameTheOtherModes) {
    Engine e;
    struct Case {
        int mode;
        const char* hints;
    } cases[] = {
        {SPEntryTool::Bezier, " A F R U Shift F2 Shift+F2"},
        {SPEntryTool::Arc, " B F R U "},
        {SPEntryTool::Circle, " A B F U "},
        {SPEntryTool::Freehand, " A B R U "},
        {SPEntryTool::Enhanced, " A B F R "},
    };
    for (const Case& c : cases) {
        // Reset first, so that nothing left from the previous mode can refuse the change. Each
        // expected text leaves out the letter of the mode it belongs to, and its spaces count in
        // the comparison.
        e.tool->reset();
        e.mode(c.mode);
        EXPECT_EQ(e.tool->getMode(), c.mode);
        EXPECT_STREQ(e.tool->getKeyHints().c_str(), c.hints) << c.mode;
        EXPECT_STREQ(getStatusText(2), c.hints);
    }
    Engine straight(1);
    EXPECT_EQ(straight.tool->getMode(), SPEntryTool::Straight);
    // A straight-only engine stays in Straight whichever mode is asked for, which is why its hints
    // name no letters.
    for (int m : {0, 2, 3, 4, 8}) {
        straight.mode(m);
        EXPECT_EQ(straight.tool->getMode(), SPEntryTool::Straight);
    }
    EXPECT_STREQ(straight.tool->getKeyHints().c_str(), " ");
    // A tool that lets Q through names it before the constraint keys.
    Engine withQ;
    withQ.tool = std::make_unique<SPEntryTool>(&withQ.console, &withQ.workspace, 0, 1, 0, 0);
    withQ.mode(SPEntryTool::Bezier);
    EXPECT_STREQ(withQ.tool->getKeyHints().c_str(), " A F R U Q Shift F2 Shift+F2");
}

TEST(SPEntryTool, TheDefaultDrawModeChoosesTheFirstMode) {
    StartedApp app;
    // Each pair is the user's setting and the mode expected from it. The two numberings differ:
    // setting 5 gives mode 4, and settings 4 and 6 both give mode 8.
    const int cases[][2] = {{0, 2}, {1, 3}, {5, 4}, {3, 0}, {4, 8}, {6, 8}};
    for (const auto& c : cases) {
        app.user.getDefaultDrawModeSettings()->setDrawMode(c[0]);
        EngineConsole console;
        EngineWorkspace workspace;
        // The setting must be in place before this line, since the mode is read straight after
        // construction.
        SPEntryTool tool(&console, &workspace, 0, 0, 0, 0);
        EXPECT_EQ(tool.getMode(), c[1]) << c[0];
    }
}

TEST(SPEntryTool, AHalfEnteredArcKeepsItsModeAndSaysWhatIsMissing) {
    Engine e;
    e.mode(SPEntryTool::Arc);
    e.click({0, 0});
    // With one of three arc points entered two are missing, and after the next click one is. Each
    // refused change reports that once and leaves the points alone.
    EXPECT_EQ(e.mode(SPEntryTool::Bezier), 1);
    e.click({10, 10});
    EXPECT_EQ(e.mode(SPEntryTool::Bezier), 1);
    ASSERT_EQ(e.console.said.size(), 2u);
    EXPECT_EQ(e.console.said[0], "Enter two more points to finish the arc");
    EXPECT_EQ(e.console.said[1], "Enter one more point to finish the arc");
    EXPECT_EQ(e.tool->getMode(), SPEntryTool::Arc);
}

TEST(SPEntryTool, ConstraintsToggleAndAreRefusedWithoutAPath) {
    Engine e;
    e.mode(SPEntryTool::Bezier);
    EXPECT_EQ(e.constraint(1), 1) << "no path";
    e.click({10, 10});
    EXPECT_EQ(e.constraint(1), 0);
    EXPECT_STREQ(getStatusText(2), "Force horizontal");
    EXPECT_EQ(e.constraint(0), 0);
    // Lifting the constraint has to put the key hints back in the status pane that showed its
    // name.
    EXPECT_STREQ(getStatusText(2), e.tool->getKeyHints().c_str());
    EXPECT_EQ(e.constraint(2), 0);
    EXPECT_STREQ(getStatusText(2), "Force vertical");
    // Force vertical keeps the x of the last vertex.
    e.click({40, 70});
    EXPECT_EQ(e.path().getTriple(1).vertex, DPoint(10, 70));
    EXPECT_EQ(e.mode(SPEntryTool::Straight), 1) << "no switch while constrained";
}

TEST(SPEntryTool, ShiftConstrainsTo15DegreesExceptInFreehand) {
    Engine e;
    e.mode(SPEntryTool::Freehand);
    e.send(0x601, {0, 0}, 0, 1);
    EXPECT_EQ(e.tool->isAngleConstrained(), 0);
    e.mode(SPEntryTool::Bezier);
    e.click({0, 0});
    e.send(0x601, {30, 40}, 0, 1);
    EXPECT_EQ(e.tool->isAngleConstrained(), 1);
    EXPECT_STREQ(getStatusText(2), "Constrain to 15 degree increments");
    e.click({30, 40}, 0, 1);
    // The direction to (30, 40) is 53.13 degrees, and the nearest multiple of 15 is 60. The
    // distance of 50 is kept, which gives 50 cos 60 = 25 and 50 sin 60 = 43.30127.
    EXPECT_NEAR(e.path().getTriple(1).vertex.x, 25, 1e-9);
    EXPECT_NEAR(e.path().getTriple(1).vertex.y, 43.30127, 1e-5);
    // The constraint lasts only while Shift is held: the first move without it turns it off and
    // restores the hints.
    e.send(0x601, {30, 40}, 0, 0);
    EXPECT_EQ(e.tool->isAngleConstrained(), 0);
    EXPECT_STREQ(getStatusText(2), e.tool->getKeyHints().c_str());
}

TEST(SPEntryTool, ARightReleaseEntersAPointOnlyInRightClickMode) {
    Engine plain;
    plain.mode(SPEntryTool::Straight);
    // Here 0 means the engine did not use the event, so no path was started.
    EXPECT_EQ(plain.send(0x605, {5, 5}), 0);
    EXPECT_EQ(plain.tool->getPath(), nullptr);
    Engine right(0, 1);
    right.mode(SPEntryTool::Straight);
    EXPECT_EQ(right.send(0x605, {5, 5}), 1);
    ASSERT_NE(right.tool->getPath(), nullptr);
    EXPECT_EQ(right.path().numTriples(), 1);
}

TEST(SPEntryTool, BackspaceRemovesPointsAndResetsAfterTheLast) {
    Engine e;
    e.mode(SPEntryTool::Straight);
    e.click({0, 0});
    e.click({10, 0});
    EXPECT_EQ(e.tool->removeLastPoint(), 0);
    EXPECT_EQ(e.path().numTriples(), 1);
    // Removing the only vertex drops the path itself rather than leaving an empty one, and a
    // further removal is harmless and still returns 0.
    EXPECT_EQ(e.tool->removeLastPoint(), 0);
    EXPECT_EQ(e.tool->getPath(), nullptr);
    EXPECT_EQ(e.tool->removeLastPoint(), 0);
    e.mode(SPEntryTool::Freehand);
    // A press without a release leaves the stroke open, and removal is refused with 1 until it
    // ends.
    e.send(0x602, {0, 0});
    EXPECT_EQ(e.tool->removeLastPoint(), 1) << "refused during a stroke";
}

TEST(SPEntryTool, StraightClicksGiveSymmetricVerticesAndACommand) {
    Engine e;
    e.mode(SPEntryTool::Straight);
    for (DPoint p : {DPoint(0, 0), DPoint(50, 0), DPoint(50, 50)}) e.click(p);
    ASSERT_EQ(e.path().numTriples(), 3);
    // A straight corner has both handles on its vertex and mode 2. In these tests mode 0 is a
    // smooth vertex, 1 a cusp and 2 a symmetric one.
    EXPECT_EQ(e.path().getTriple(1), SimplePathVertexTriple(DPoint(50, 0), DPoint(50, 0), DPoint(50, 0), 2));
    std::vector<SimplePathLocationTriple> triples;
    // Reading the triples leaves the path in place. Making the command, by contrast, ends the
    // entry, so a second request finds nothing and returns null.
    EXPECT_EQ(e.tool->getLocationTriples(triples), 0);
    EXPECT_EQ(triples.size(), 3u);
    std::unique_ptr<CreateSimplePathCommand> command(e.tool->createPathCommand(nullptr));
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->getNumTriples(), 3);
    EXPECT_EQ(e.tool->getPath(), nullptr) << "the engine is idle again";
    EXPECT_EQ(e.tool->createPathCommand(nullptr), nullptr);
}

TEST(SPEntryTool, AnArcOnAPathTakesTwoClicksAndMakesTheJointACusp) {
    Engine e;
    e.mode(SPEntryTool::Straight);
    e.click({0, 0});
    e.click({100, 0});
    e.mode(SPEntryTool::Arc);
    // The last vertex (100, 0) serves as the arc's first point, so this click is the point it
    // passes through and the next one its end. The circle through the three has its centre at
    // (100, 50) and radius 50.
    e.click({150, 50});
    EXPECT_EQ(e.path().numTriples(), 2) << "one click is not enough";
    e.click({100, 100});
    ASSERT_GE(e.path().numTriples(), 4);
    EXPECT_EQ(e.path().getTriple(1).mode, 1);
    EXPECT_NE(e.path().getTriple(1).out, DPoint(100, 0));
    EXPECT_EQ(e.path().getTriple(e.path().numTriples() - 1).vertex, DPoint(100, 100));
    // An arc leaves the entry open for more points, unlike a circle, which completes it.
    EXPECT_EQ(e.finish, 0);
    // Every vertex of the arc lies on the circle through the three points.
    for (int i = 1; i < e.path().numTriples(); ++i)
        EXPECT_NEAR(e.path().getTriple(i).vertex.distance(DPoint(100, 50)), 50, 1e-6) << i;
}

TEST(SPEntryTool, CollinearArcPointsGiveStraightSegments) {
    Engine e;
    e.mode(SPEntryTool::Arc);
    // No circle passes through three points on one line, so a radius computed from them would
    // divide by zero. The checks below catch both non-finite handles and a curve that bulges off
    // the line.
    for (DPoint p : {DPoint(0, 0), DPoint(50, 0), DPoint(100, 0)}) e.click(p);
    ASSERT_GE(e.path().numTriples(), 2);
    for (const SimplePathVertexTriple& t : e.path().getTripleList())
        for (const DPoint& p : {t.in, t.vertex, t.out}) {
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
            EXPECT_NEAR(p.y, 0, 1e-9);
        }
}

TEST(SPEntryTool, ThreeCircleClicksCloseThePathInAnyOrder) {
    struct Case {
        // The same three points in different orders. (0, 50) and (100, 50) are the ends of a
        // diameter, and this longest side falls between a different pair of clicks in each case,
        // so the centre (50, 50) must not depend on the order.
        DPoint a, b, c;
    } cases[] = {
        {{0, 50}, {50, 0}, {100, 50}},
        {{50, 0}, {100, 50}, {0, 50}},  // the last side longest
        {{0, 50}, {100, 50}, {50, 0}},  // the middle side longest
    };
    for (const Case& c : cases) {
        Engine e;
        e.mode(SPEntryTool::Circle);
        e.click(c.a);
        e.click(c.b);
        EXPECT_EQ(e.finish, 0);
        e.click(c.c);
        EXPECT_EQ(e.finish, 1);
        ASSERT_NE(e.tool->getPath(), nullptr);
        EXPECT_EQ(e.path().isClosedSimplePath(), 1);
        for (const SimplePathVertexTriple& t : e.path().getTripleList())
            EXPECT_NEAR(t.vertex.distance(DPoint(50, 50)), 50, 1e-6);
        // The whole circle: a point on each side of it.
        PBezierCurve curve = e.path().getCurve();
        // Vertices on the circle would not prove that it is whole. All clicked points have y of at
        // most 50, so reaching y = 100 shows that the engine added the other half.
        double minY = 1e9, maxY = -1e9;
        for (const DPoint& p : curve.getPolyline(0.1)) minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        EXPECT_NEAR(minY, 0, 0.1);
        EXPECT_NEAR(maxY, 100, 0.1);
    }
}

TEST(SPEntryTool, FreehandIgnoresNearSamplesAndFitsAt4000) {
    Engine e;
    e.mode(SPEntryTool::Freehand);
    e.send(0x602, {0, 0});
    e.send(0x601, {0, 0});
    e.send(0x601, {3, 0});  // within 4 of the last kept sample
    EXPECT_EQ(e.tool->getEnteredPoints().size(), 1u);
    // Sample i lies 5i from the origin on a slow spiral, so neighbours are at least 5 apart and
    // none is dropped as too near. With the one kept from the press, the loop brings the total to
    // exactly the maximum.
    for (int i = 1; i < SPEntryTool::kMaxFreehandSamples; ++i)
        e.send(0x601, {5.0 * i * std::cos(i * 0.001), 5.0 * i * std::sin(i * 0.001)});
    EXPECT_TRUE(e.tool->getEnteredPoints().empty()) << "the 4000th sample fits";
    ASSERT_NE(e.tool->getPath(), nullptr);
    int fitted = e.path().numTriples();
    EXPECT_GT(fitted, 1);
    e.send(0x601, {0, 30000});
    // After a fit the buffer starts again from nothing, so it holds just this sample, while the
    // fitted vertices stay in the path.
    EXPECT_EQ(e.tool->getEnteredPoints().size(), 1u) << "the stroke goes on";
    e.send(0x603, {0, 30000});
    e.mode(SPEntryTool::Bezier);
    // The samples after the first fit must not be lost: once the stroke is released and the mode
    // left, they have extended the path.
    EXPECT_GT(e.path().numTriples(), fitted);
    for (const SimplePathVertexTriple& t : e.path().getTripleList())
        EXPECT_TRUE(std::isfinite(t.in.x) && std::isfinite(t.out.y));
}

TEST(SPEntryTool, OneFreehandSampleGivesOneVertex) {
    Engine e;
    e.mode(SPEntryTool::Freehand);
    e.send(0x602, {7, 7});
    e.send(0x601, {7, 7});
    e.send(0x603, {7, 7});
    // Leaving freehand turns the samples into a path. A single sample gives no curve to fit, so it
    // becomes one vertex instead of being dropped.
    e.mode(SPEntryTool::Straight);
    ASSERT_NE(e.tool->getPath(), nullptr);
    EXPECT_EQ(e.path().numTriples(), 1);
    EXPECT_EQ(e.path().getTriple(0).vertex, DPoint(7, 7));
}

TEST(SPEntryTool, TheHandleRuleSizesHandlesByTheTangentsCrossing) {
    struct Case {
        DVector t0, t1;
        // Expected handle lengths as fractions of the chord, which is 10 long.
        double h0, h1;
    } cases[] = {
        {{0, 1}, {0, 1}, 0.56568, 0.56568},                    // parallel tangents
        {{0.998749, 0.05}, {-0.707107, 0.707107}, 0.4, 0.12},  // a crossing 14 times farther from the start
        {{0, -1}, {-0.707107, 0.707107}, 0.4, 0.56568},        // a crossing behind the start
    };
    for (const Case& c : cases) {
        double h0 = 0, h1 = 0;
        // In the second case the tangents cross about 9.54 from the start and 0.67 from the end,
        // and the handles come out as 4 and 1.2. Without a usable crossing for an end, its handle
        // is 0.56568 of the chord.
        SPEntryTool::computeHandleLengths(DVector(10, 0), c.t0, c.t1, 0.56568, 10, h0, h1);
        EXPECT_NEAR(h0, c.h0 * 10, 1e-3) << c.t0.x;
        EXPECT_NEAR(h1, c.h1 * 10, 1e-3) << c.t0.x;
    }
    DPoint a, b;
    // The tangents are parallel again, but here the handle is a third of the chord: 0.33333 of 30,
    // or 9.9999.
    SPEntryTool::computeSegmentHandles({0, 0}, {30, 0}, {0, 1}, {0, 1}, a, b, 0);
    EXPECT_NEAR(a.y, 0.33333 * 30, 1e-9);
}

TEST(SPEntryTool, EnhancedCurveClicks) {
    Engine e;
    e.mode(SPEntryTool::Enhanced);
    e.click({0, 0});
    e.click({0, 0});
    EXPECT_EQ(e.path().numTriples(), 1) << "a click on the last point is ignored";
    e.click({100, 0});
    e.click({100, 100});
    for (const SimplePathVertexTriple& t : e.path().getTripleList()) {
        EXPECT_EQ(t.mode, 1);
        EXPECT_EQ(t.in, t.vertex) << "plain clicks are cusps without handles";
        EXPECT_EQ(t.out, t.vertex);
    }
    // Smooth vertices get handles along the bisector.
    Engine s;
    s.mode(SPEntryTool::Enhanced);
    // The third argument holds Ctrl, which makes each vertex smooth; without it the clicks above
    // gave cusps.
    s.click({0, 0}, 1);
    s.click({100, 0}, 1);
    s.click({200, 100}, 1);
    const SimplePathVertexTriple& mid = s.path().getTriple(1);
    EXPECT_EQ(mid.mode, 0);
    EXPECT_NE(mid.in, mid.vertex);
    // The cross product of the two handle vectors is zero exactly when both lie on one line
    // through the vertex, which is what makes the joint smooth.
    double cross =
        (mid.out.x - mid.vertex.x) * (mid.in.y - mid.vertex.y) - (mid.out.y - mid.vertex.y) * (mid.in.x - mid.vertex.x);
    EXPECT_NEAR(cross, 0, 1e-6) << "in and out on one line";
    // A hairpin adds nothing that is not finite.
    s.click({100, 0}, 1);
    // The curve has run back to (100, 0) and now returns to (200, 100). The directions in and out
    // of that vertex are opposite and sum to a zero vector, which has no direction to put handles
    // along.
    s.click({200, 100}, 1);
    for (const SimplePathVertexTriple& t : s.path().getTripleList())
        for (const DPoint& p : {t.in, t.vertex, t.out}) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST(SPEntryTool, ClosingAnEnhancedCurveRoundsTheJoint) {
    Engine e;
    e.mode(SPEntryTool::Enhanced);
    e.click({0, 0}, 1);
    e.click({100, 0}, 1);
    e.click({100, 100}, 1);
    // Close is passed like a mode but acts at once: it closes the path and sets finish.
    EXPECT_EQ(e.mode(SPEntryTool::Close), 0);
    EXPECT_EQ(e.finish, 1);
    EXPECT_EQ(e.path().isClosedSimplePath(), 1);
    const SimplePathVertexTriple& last = e.path().getTriple(2);
    const SimplePathVertexTriple& first = e.path().getTriple(0);
    // Handles 0.4 of the closing chord from their vertices.
    const double x = std::hypot(100, 100);
    // The closing chord from (100, 100) to (0, 0) is 141.42 long, so both handles at the joint
    // should measure 56.57.
    EXPECT_NEAR(last.out.distance(last.vertex), 0.4 * x, 1e-6);
    EXPECT_NEAR(first.in.distance(first.vertex), 0.4 * x, 1e-6);

    // Closing on one spot keeps the handles.
    Engine same;
    same.mode(SPEntryTool::Enhanced);
    same.click({0, 0}, 1);
    same.click({100, 0}, 1);
    same.click({100, 100}, 1);
    same.click({0, 0}, 1);
    // A copy, taken before closing changes the path. The last vertex lies on the first, so the
    // closing chord has zero length and gives no size for new handles.
    std::vector<SimplePathVertexTriple> before = same.path().getTripleList();
    same.mode(SPEntryTool::Close);
    EXPECT_EQ(same.path().getTripleList(), before);
}

TEST(SPEntryTool, BezierPressDragAndRelease) {
    Engine e;
    e.mode(SPEntryTool::Bezier);
    e.click({0, 0});
    EXPECT_EQ(e.path().getTriple(0).mode, 2) << "a click";
    e.click({50, 0}, 1);
    EXPECT_EQ(e.path().getTriple(1).mode, 1) << "a click with Ctrl";
    // A 3-unit drag is still a click: the handle goes back.
    e.send(0x602, {100, 0});
    e.send(0x601, {103, 0});
    e.send(0x603, {103, 0});
    EXPECT_EQ(e.path().getTriple(2), SimplePathVertexTriple(DPoint(100, 0), DPoint(100, 0), DPoint(100, 0), 2));
    // Beyond 5 units: a smooth vertex with mirrored handles.
    e.send(0x602, {150, 0});
    e.send(0x601, {150, 20});
    e.send(0x603, {150, 20});
    const SimplePathVertexTriple& dragged = e.path().getTriple(3);
    EXPECT_EQ(dragged.mode, 0);
    EXPECT_EQ(dragged.out, DPoint(150, 20));
    // The out-handle follows the pointer and the in-handle is its mirror image through the vertex:
    // 20 above becomes 20 below.
    EXPECT_EQ(dragged.in, DPoint(150, -20));
    // Ctrl at any moment of a drag makes a cusp.
    e.send(0x602, {200, 0});
    e.send(0x601, {200, 10}, 1);
    // Ctrl is no longer held in this move, yet the vertex stays a cusp. Its in-handle remains on
    // the vertex, as only the out-handle follows the pointer.
    e.send(0x601, {200, 20});
    e.send(0x603, {200, 20});
    EXPECT_EQ(e.path().getTriple(4).mode, 1);
    EXPECT_EQ(e.path().getTriple(4).in, DPoint(200, 0));
    // A press on the last vertex's out-handle adjusts it, adding nothing.
    e.send(0x602, {200, 20});
    e.send(0x601, {210, 20});
    e.send(0x603, {210, 20});
    EXPECT_EQ(e.path().numTriples(), 5);
    EXPECT_EQ(e.path().getTriple(4).out, DPoint(210, 20));
}

TEST(SPEntryTool, AClickAfterAnArcStraightensThePreviousOutHandle) {
    Engine e;
    e.mode(SPEntryTool::Arc);
    for (DPoint p : {DPoint(0, 0), DPoint(50, 50), DPoint(100, 0)}) e.click(p);
    int n = e.path().numTriples();
    // The arc leaves an out-handle on its last vertex although nothing follows it yet. The next
    // plain click must pull it back onto the vertex, or the new segment would bend.
    EXPECT_NE(e.path().getTriple(n - 1).out, e.path().getTriple(n - 1).vertex);
    e.mode(SPEntryTool::Bezier);
    e.click({150, 0});
    EXPECT_EQ(e.path().getTriple(n - 1).out, e.path().getTriple(n - 1).vertex);
}

// Records the context of each call and draws nothing, so it cannot affect the pixel comparisons.
struct CountingHook : SPEntryToolOwnerXorDraw {
    std::vector<int> after;
    void drawAfter(GDevice&, int context) override { after.push_back(context); }
};

TEST(SPEntryTool, FeedbackDrawnTwiceLeavesTheRasterAndTheHookIsToldOfEachPaint) {
    Engine e;
    CountingHook hook;
    e.tool->setOwnerXorDraw(&hook);
    e.mode(SPEntryTool::Arc);
    e.click({10, 10});
    e.click({60, 60});
    // The picture built up step by step by the clicks, to be compared with one drawn in a single
    // paint.
    const std::vector<uint32_t> shown = e.workspace.raster.snapshot();
    EXPECT_GT(e.workspace.raster.countNot(RGB(255, 255, 255)), 0) << "the markers show";
    RasterDevice fresh(200, 200);
    GDevice device(fresh.getHDC());
    // The clicks may already have called the hook; clearing the list leaves only the two explicit
    // paints to be counted.
    hook.after.clear();
    EXPECT_EQ(e.tool->paintEvent(device, 1), 1);
    EXPECT_EQ(fresh.snapshot(), shown) << "a repaint draws what the clicks drew";
    e.tool->paintEvent(device, 1);
    EXPECT_EQ(fresh.countNot(RGB(255, 255, 255)), 0) << "twice is nothing";
    EXPECT_EQ(hook.after, (std::vector<int>{1, 1}));
    // Finishing the arc leaves exactly the path on the screen.
    e.click({110, 10});
    RasterDevice again(200, 200);
    GDevice device2(again.getHDC());
    e.tool->paintEvent(device2, 1);
    // The live raster has been through the drawing and erasing of markers, while the other was
    // painted once from blank. They are equal only if no marker or provisional line was left
    // behind.
    EXPECT_EQ(again.snapshot(), e.workspace.raster.snapshot());
}

TEST(SPEntryTool, NoDeviceMeansTheArcClickDoesNothing) {
    Engine e;
    e.workspace.noDevice = 1;
    e.mode(SPEntryTool::Arc);
    e.click({10, 10});
    // A point kept without its marker being drawn would break the XOR pairing, as the later erase
    // would then draw the marker instead of removing it.
    EXPECT_TRUE(e.tool->getEnteredPoints().empty());
}

}  // namespace
