// Offset: the pointer's side (the later of equal curves decides, an inner
// node by the corner rule), repeat j at (j + 1) times the distance as an
// independent geometry library says for a square and a line, the shapes of
// enclosed offsets, and the tool's composite: offsets right after their
// sources in design order, or in their place, undone at once; Esc and a
// cancelled dialog build nothing.
#include "app/seltools/tests/PowerFixture.h"
#include "corvane/PMetaCmd.h"
#include "designwin/PCanvas.h"
#include "dialogs/OffsetDialog.h"
#include "fosmere/PathSegGlobals.h"
#include "kestrow/PInputEvent.h"
#include "ostrane/ostrane.h"
#include "rastock/rastock.h"
#include "seltools/OffsetGeometry.h"
#include "seltools/OffsetTool.h"
#include "shell/Registrations.h"
#include "win32/automation.h"
#include <geos_c.h>
#include <gtest/gtest.h>

using powertest::PowerFixture;
namespace automation = platform::automation;

namespace {

// The inner control points sit at one and two thirds of the way, so the cubic is exactly the
// straight segment from a to b, run at even speed.
PBezier straightSpan(const DPoint& a, const DPoint& b) {
    return PBezier(a, a + (b - a) * (1.0 / 3), a + (b - a) * (2.0 / 3), b);
}
PBezierCurve polyCurve(const std::vector<DPoint>& pts, bool closed) {
    std::vector<PBezier> spans;
    // A closed curve gets one span for each point, the last wrapping back to pts[0]; an open one
    // gets one fewer. Adding 1 to i, not taking 1 from size(), keeps an empty list from wrapping
    // around the unsigned size.
    for (size_t i = 0; i + (closed ? 0 : 1) < pts.size(); ++i)
        spans.push_back(straightSpan(pts[i], pts[(i + 1) % pts.size()]));
    return PBezierCurve(spans, closed ? 1 : 0);
}

// The sign follows the curve's direction: left is positive, right negative. The size is the
// distance to the nearest point, so (110, -10) lies sqrt(10² + 10²) = 14.142 from the corner (100,
// 0), and (110, 5) lies sqrt(10² + 5²) = 11.180 from the line's end. In the last case both lines
// are 10 away; the second runs right to left, so a pointer above it is on its right and gives -10.
TEST(OffsetGeometry, ThePointerSideDecidesTheSign) {
    const PBezierCurve square = polyCurve({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true);  // counter-clockwise
    const PBezierCurve line = polyCurve({{0, 0}, {100, 0}}, false);
    const struct {
        const char* name;
        std::vector<std::vector<PBezierCurve>> sources;
        DPoint pointer;
        double expected;
    } cases[] = {
        // Outside a counter-clockwise square grows it: negative.
        {"square outside", {{square}}, {50, -10}, -10},
        {"square inside", {{square}}, {50, 10}, 10},
        // Beyond an inner node, outside the corner.
        {"corner outside", {{square}}, {110, -10}, -14.142135623730951},
        {"corner inside", {{square}}, {95, 5}, 5},
        {"line right", {{line}}, {50, -10}, -10},
        {"line left", {{line}}, {50, 10}, 10},
        // Past the open end: the plain rule with the arriving direction.
        {"line end", {{line}}, {110, 5}, 11.180339887498949},
        // Two equal curves, reversed to one another: the later decides.
        {"later wins", {{line}, {polyCurve({{100, 0}, {0, 0}}, false)}}, {50, 10}, -10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        double d = 0;
        ASSERT_TRUE(offsetgeom::measureOffset(c.sources, c.pointer, d));
        EXPECT_NEAR(d, c.expected, 1e-6);
    }
    // The 7 is a marker: an empty source list and a pointer that is not finite must both return
    // false and leave the caller's value untouched.
    double d = 7;
    EXPECT_FALSE(offsetgeom::measureOffset({}, DPoint(1, 1), d));
    EXPECT_FALSE(offsetgeom::measureOffset({{square}}, DPoint(NAN, 1), d));
    EXPECT_EQ(d, 7);
}

// The reference area comes from GEOS and shares no code with the offsets under test. A positive
// width grows the ring and a negative one shrinks it, whichever way the ring runs; that differs
// from the tool's signed distance.
double geosBufferArea(const std::vector<DPoint>& ring, double width) {
    GEOSContextHandle_t ctx = GEOS_init_r();
    GEOSCoordSequence* seq = GEOSCoordSeq_create_r(ctx, static_cast<unsigned>(ring.size() + 1), 2);
    // A GEOS linear ring must end on its first point, so the loop runs one step past the last
    // point and the modulo brings back ring[0].
    for (size_t i = 0; i <= ring.size(); ++i)
        GEOSCoordSeq_setXY_r(ctx, seq, static_cast<unsigned>(i), ring[i % ring.size()].x, ring[i % ring.size()].y);
    GEOSGeometry* poly = GEOSGeom_createPolygon_r(ctx, GEOSGeom_createLinearRing_r(ctx, seq), nullptr, 0);
    // Join style 2 is mitred, so square corners stay sharp: a side of 100 grown by 5 has area 110
    // x 110 = 12100. The mitre limit of 5 is far above the 1.41 a right angle needs.
    GEOSGeometry* b = GEOSBufferWithStyle_r(ctx, poly, width, 16, 2, 2, 5.0);
    double area = 0;
    GEOSArea_r(ctx, b, &area);
    GEOSGeom_destroy_r(ctx, b);
    // The polygon owns its ring and the ring owns the coordinate sequence, so this one call frees
    // all three. The context goes last because each destroy call needs it.
    GEOSGeom_destroy_r(ctx, poly);
    GEOS_finish_r(ctx);
    return area;
}

// The distance has no sign, so a caller that cares about the side must check it separately. The
// line string takes over the coordinate sequence, which is therefore not destroyed here.
double geosDistance(const std::vector<DPoint>& line, const DPoint& p) {
    GEOSContextHandle_t ctx = GEOS_init_r();
    GEOSCoordSequence* seq = GEOSCoordSeq_create_r(ctx, static_cast<unsigned>(line.size()), 2);
    for (size_t i = 0; i < line.size(); ++i)
        GEOSCoordSeq_setXY_r(ctx, seq, static_cast<unsigned>(i), line[i].x, line[i].y);
    GEOSGeometry* g = GEOSGeom_createLineString_r(ctx, seq);
    GEOSGeometry* pt = GEOSGeom_createPointFromXY_r(ctx, p.x, p.y);
    double d = 0;
    GEOSDistance_r(ctx, g, pt, &d);
    GEOSGeom_destroy_r(ctx, pt);
    GEOSGeom_destroy_r(ctx, g);
    GEOS_finish_r(ctx);
    return d;
}

// Shoelace sum over the flattened curve. The absolute value makes the result independent of
// direction, and a polyline that repeats its first point at the end adds only a zero term. A curve
// that crosses itself would have its lobes partly cancel.
double curveArea(const PBezierCurve& c) {
    const std::vector<DPoint> p = c.getPolyline(0.01);
    double a = 0;
    for (size_t i = 0; i < p.size(); ++i) a += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
    return std::fabs(a) / 2;
}

// Repeats 0, 1 and 2 at distance 5 lie 5, 10 and 15 away, so the square's expected areas are
// 12100, 14400 and 16900. These are much further apart than the 1% tolerance, so a repeat placed
// at the wrong multiple fails.
TEST(OffsetGeometry, RepeatJLiesAtJPlusOneTimesTheDistance) {
    const std::vector<DPoint> ring{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    const std::vector<DPoint> linePts{{0, 0}, {100, 0}, {160, 50}};
    offsetgeom::OffsetSettings s;
    s.distance = -5;  // outside the counter-clockwise square; right of the line
    for (int j = 0; j < 3; ++j) {
        SCOPED_TRACE(j);
        std::vector<PBezierCurve> out;
        offsetgeom::computeOffsetCurves({polyCurve(ring, true)}, j, s, out);
        ASSERT_EQ(out.size(), 1u);
        const double expected = geosBufferArea(ring, 5.0 * (j + 1));
        EXPECT_NEAR(curveArea(out[0]), expected, expected * 0.01);
        // Emptied between the calls so that the count below speaks for the open line alone.
        out.clear();
        offsetgeom::computeOffsetCurves({polyCurve(linePts, false)}, j, s, out);
        ASSERT_EQ(out.size(), 1u);
        const std::vector<DPoint> got = out[0].getPolyline(0.01);
        // Only the two ends are measured: each must lie square to the source's own end, at the
        // full distance from the line.
        EXPECT_NEAR(geosDistance(linePts, got.front()), 5.0 * (j + 1), 1e-6);
        EXPECT_NEAR(geosDistance(linePts, got.back()), 5.0 * (j + 1), 1e-6);
        // On the right of the line.
        EXPECT_LT(got.front().y, 0);
    }
}

// Two squares joined by a narrow neck: a shrink wider than half the neck
// parts the area, and every part is kept.
TEST(OffsetGeometry, AShrinkThatPartsTheAreaKeepsEveryPart) {
    // The neck runs from y = 45 to 55, so half of it is 5 and a shrink of 8 closes it. Each 100 x
    // 100 square is left as about 84 x 84, or 14112 for both.
    const std::vector<DPoint> dumbbell{{0, 0},     {100, 0},   {100, 45}, {150, 45}, {150, 0},   {250, 0},
                                       {250, 100}, {150, 100}, {150, 55}, {100, 55}, {100, 100}, {0, 100}};
    offsetgeom::OffsetSettings s;
    s.distance = 8;  // inside the counter-clockwise outline
    std::vector<PBezierCurve> out;
    offsetgeom::computeOffsetCurves({polyCurve(dumbbell, true)}, 0, s, out);
    ASSERT_EQ(out.size(), 2u);
    const double expected = geosBufferArea(dumbbell, -8.0);
    // The sum is compared because the order of the parts is not promised. The outline is symmetric
    // about x = 125, so the two parts must also match each other.
    EXPECT_NEAR(curveArea(out[0]) + curveArea(out[1]), expected, expected * 0.01);
    EXPECT_NEAR(curveArea(out[0]), curveArea(out[1]), 1.0);

    // Enclosed: the outside and both parts of the inside.
    s.offsetType = offsetgeom::EnclosedSegment;
    out.clear();
    offsetgeom::computeOffsetCurves({polyCurve(dumbbell, true)}, 0, s, out);
    // The gap between the squares is 50 wide, so growing by 8 on either side does not close it and
    // the outside stays one curve; with the two inner parts that makes three.
    ASSERT_EQ(out.size(), 3u);
    for (const PBezierCurve& c : out) EXPECT_TRUE(c.strictIsClosed());
}

// One settings object runs through the whole test, so each block inherits what the earlier ones
// set: the enclosed type stays on to the end, and the end shape stays at the last one tried.
TEST(OffsetGeometry, EnclosedOffsetsGiveTwoClosedTwoOpenOrOneCapped) {
    offsetgeom::OffsetSettings s;
    s.distance = 4;
    s.offsetType = offsetgeom::EnclosedSegment;
    std::vector<PBezierCurve> out;
    offsetgeom::computeOffsetCurves({polyCurve({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true)}, 0, s, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_TRUE(out[0].strictIsClosed());
    EXPECT_TRUE(out[1].strictIsClosed());
    // Both sides are built whatever the sign of the distance: 4 inside leaves a side of 100 - 8 =
    // 92, and 4 outside gives 108.
    EXPECT_NEAR(curveArea(out[0]) + curveArea(out[1]), 92.0 * 92 + 108.0 * 108, 1.0);
    const PBezierCurve line = polyCurve({{0, 0}, {100, 0}}, false);
    out.clear();
    // The end shape is still at its default here, which leaves the two sides as separate open
    // curves; the loop below sets a shape and gets one closed curve instead.
    offsetgeom::computeOffsetCurves({line}, 0, s, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_FALSE(out[0].strictIsClosed());
    EXPECT_FALSE(out[1].strictIsClosed());
    for (int end : {offsetgeom::MiterEnd, offsetgeom::RoundEnd, offsetgeom::BevelEnd}) {
        SCOPED_TRACE(end);
        s.endShape = end;
        out.clear();
        offsetgeom::computeOffsetCurves({line}, 0, s, out);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_TRUE(out[0].strictIsClosed());
        // The caps reach beyond both ends.
        DPoint min, max;
        out[0].getBoundingBox(min, max);
        // How far a cap reaches differs with its shape, so x has only a loose bound. The sides do
        // not depend on the cap and must lie at exactly 4 on both sides of the line.
        EXPECT_LT(min.x, -1);
        EXPECT_GT(max.x, 101);
        EXPECT_NEAR(min.y, -4, 1e-6);
        EXPECT_NEAR(max.y, 4, 1e-6);
    }
    // Area offset, enclosed: both sides for each repeat.
    s.useAreaOffset = 1;
    out.clear();
    // Repeat 1 doubles the distance to 8, so the sides are 100 + 16 = 116 and 100 - 16 = 84.
    offsetgeom::computeOffsetCurves({polyCurve({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true)}, 1, s, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_NEAR(curveArea(out[0]) + curveArea(out[1]), 116.0 * 116 + 84.0 * 84, 2.0);
    // Points that are not finite offset to nothing.
    out.clear();
    s.useAreaOffset = 0;
    offsetgeom::computeOffsetCurves({polyCurve({{0, 0}, {NAN, 0}, {5, 5}}, true)}, 0, s, out);
    EXPECT_TRUE(out.empty());
}

// Run outlines "a" at design index 2 and "b" at 5 among stitch segments.
struct OffsetFixture {
    // The design becomes s0 s1 a s3 s4 b s6, with a at y = 200 and b at y = 500. The insert index
    // points past the last segment, so offsets placed by it would show up at the end and not
    // beside their sources.
    OffsetFixture() : f(0) {
        registerStitchTypes();
        for (int i = 0; i < 7; ++i) {
            if (i == 2 || i == 5) {
                addRun(i == 2 ? "a" : "b", i * 100.0);
                continue;
            }
            auto s = std::make_unique<PStitchSeg>(std::vector<PStitch>{PStitch(0, 0), PStitch(5, 5)});
            s->setName(("s" + std::to_string(i)).c_str());
            f.design().addSegment(std::move(s));
        }
        f.w->setInsertIndex(7);
    }
    // The stitch client is created from the segment's own path, so the simple path is added first.
    // Path and client are both adopted by the design before the segment refers to them.
    void addRun(const char* name, double y) {
        UnifiedDesign& d = f.design();
        auto seg = std::make_unique<PathSeg>();
        std::vector<SimplePathVertexTriple> triples{SimplePathVertexTriple(DPoint(0, y)),
                                                    SimplePathVertexTriple(DPoint(100, y))};
        seg->addSimplePath(d.adoptSimplePath(std::make_unique<SimplePath>(triples)));
        std::unique_ptr<StitchClientBase> made(
            PathSegGlobals::createStitchClient(StitchClientType(8), *seg->getStitchClientPath()));
        seg->addStitchClient(d.adoptStitchClient(std::move(made)));
        seg->setName(name);
        d.addSegment(std::move(seg));
    }
    // Names in design order, separated by single spaces, so one string comparison checks both the
    // count and the position of the segments.
    std::string names() {
        std::string r;
        for (int i = 0; i < f.design().numSegs(); ++i) r += (i ? " " : "") + f.seg(i)->getName().str();
        return r;
    }
    // The tool over the selection (b first, then a), the dialog answered by
    // the script.
    OffsetTool* start(std::function<void(automation::ModalDialog&)> script) {
        // Selected against design order on purpose: results that come out in design order can then
        // only be the tool's doing.
        PSelection* selection = f.select({5, 2});
        // The script must be in place before the tool is constructed, because the constructor runs
        // the dialog; the tool's state already reflects the answer when start returns.
        automation::expectDialog(OffsetDialog::kTemplate, std::move(script));
        tool = new OffsetTool(selection);
        f.w->setOwnedTool(tool);
        return tool;
    }
    // Returns the tool's produce flag: 1 means the tool is done and makeCommand may be asked,
    // which can still give null. Code 0x602 is a press, 0x601 a move and 0x603 a release.
    int send(UINT code, const DPoint& at) {
        PLocatorEvent e(f.w->getCanvas(), code, at, 0, 0, 0, 0, 0, 0);
        int produce = 0;
        tool->processEvent(e, produce);
        return produce;
    }
    int key(UINT message, int vk) {
        PEvent e(f.w->getCanvas(), message, static_cast<WPARAM>(vk), 0);
        int produce = 0;
        tool->processEvent(e, produce);
        return produce;
    }
    std::unique_ptr<PCommand> take() {
        PEvent e;
        return std::unique_ptr<PCommand>(tool->makeCommand(e));
    }
    // The log takes over the raw pointer and executes the command, so the caller must not use it
    // afterwards.
    void run(std::unique_ptr<PCommand> c) {
        PCommand* raw = c.release();
        f.log().add(raw);
    }
    PowerFixture f;
    // Null until start has run; send, key and take all need it set.
    OffsetTool* tool = nullptr;
};

TEST(OffsetTool, OffsetsLandAfterTheirSourcesInDesignOrderAndOneUndoRemovesThem) {
    OffsetFixture t;
    t.start([](automation::ModalDialog& d) {
        d.click(OffsetDialog::kSpecifyDistance);
        d.setText(OffsetDialog::kDistanceEdit, "2");
        d.setText(OffsetDialog::kRepeatsEdit, "2");
        d.click(IDOK);
    });
    EXPECT_EQ(t.tool->getState(), OffsetTool::kApply);
    EXPECT_EQ(t.tool->getRepeats(), 2);
    // A move does not apply a typed distance; a key does.
    EXPECT_EQ(t.send(0x601, DPoint(1, 1)), 0);
    EXPECT_EQ(t.key(WM_KEYUP, 'A'), 1);
    auto command = t.take();
    ASSERT_NE(command, nullptr);
    t.run(std::move(command));
    // Two sources with two repeats add four segments, each bearing its source's name. The
    // unselected segments keep their order.
    EXPECT_EQ(t.names(), "s0 s1 a a a s3 s4 b b b s6");
    // The first repeat 2 mm (20 units) from the line, the second 40.
    DPoint min, max;
    // Index 3 is the first offset of a, which lies at y = 200. The absolute value leaves open on
    // which side a typed distance falls.
    static_cast<PathSeg*>(t.f.seg(3))->getSimplePaths()[0]->getCurve().getBoundingBox(min, max);
    EXPECT_NEAR(std::fabs(min.y - 200), 20, 1e-6);
    static_cast<PathSeg*>(t.f.seg(4))->getSimplePaths()[0]->getCurve().getBoundingBox(min, max);
    EXPECT_NEAR(std::fabs(min.y - 200), 40, 1e-6);
    t.f.log().undo();
    EXPECT_EQ(t.names(), "s0 s1 a s3 s4 b s6");
}

TEST(OffsetTool, WithoutCopyEachOffsetTakesItsSourcesPlace) {
    OffsetFixture t;
    // The names read the same before and after, so only the segment's address can show that it was
    // replaced.
    GenericSegment* a = t.f.seg(2);
    t.start([](automation::ModalDialog& d) {
        // Copying is on by default, so this click turns it off. No distance or repeat count is
        // typed, so the dialog's own values apply.
        d.click(OffsetDialog::kCopyOffset);
        d.click(OffsetDialog::kSpecifyDistance);
        d.click(IDOK);
    });
    EXPECT_EQ(t.tool->getRepeats(), 1);
    EXPECT_EQ(t.key(WM_KEYDOWN, 'A'), 1);
    t.run(t.take());
    EXPECT_EQ(t.names(), "s0 s1 a s3 s4 b s6");
    EXPECT_NE(t.f.seg(2), a);
    t.f.log().undo();
    // Undo brings back the very same object, not an equal copy, so the command must keep the
    // removed source alive.
    EXPECT_EQ(t.f.seg(2), a);
    EXPECT_EQ(t.names(), "s0 s1 a s3 s4 b s6");
}

TEST(OffsetTool, DraggingShowsTheDistanceAndEscOrCancelBuildsNothing) {
    {
        OffsetFixture t;
        // The status texts below are in millimetres, which holds only with this ruler unit.
        ASSERT_EQ(t.f.w->getHorzRulerUnits(), 1);
        t.start([](automation::ModalDialog& d) { d.click(IDOK); });
        EXPECT_EQ(t.tool->getState(), OffsetTool::kIdle);
        // Line a lies at y = 200 and is the nearest source, so y = 220 is 20 units away, shown as
        // 2.00 mm at ten units to the millimetre.
        t.send(0x602, DPoint(50, 220));
        EXPECT_STREQ(getStatusText(2), "Offset: 2.00 mm");
        t.send(0x601, DPoint(50, 230));
        EXPECT_STREQ(getStatusText(2), "Offset: 3.00 mm");
        // Esc sets the produce flag as a finished offset does; the null command is what tells the
        // two apart.
        EXPECT_EQ(t.key(WM_KEYDOWN, 27), 1);
        EXPECT_EQ(t.take(), nullptr);
    }
    {
        OffsetFixture t;
        t.start([](automation::ModalDialog& d) { d.click(IDCANCEL); });
        EXPECT_EQ(t.tool->getState(), OffsetTool::kFinished);
        // After a cancelled dialog any key still reports that the tool is done, and again there is
        // no command to run.
        EXPECT_EQ(t.key(WM_KEYDOWN, 'A'), 1);
        EXPECT_EQ(t.take(), nullptr);
    }
    {
        // A drag and release offsets by the dragged distance.
        OffsetFixture t;
        t.start([](automation::ModalDialog& d) { d.click(IDOK); });
        t.send(0x602, DPoint(50, 220));
        t.send(0x601, DPoint(50, 215));
        EXPECT_EQ(t.send(0x603, DPoint(50, 215)), 1);
        auto command = t.take();
        ASSERT_NE(command, nullptr);
        t.run(std::move(command));
        // Seven segments plus one offset for each of the two sources.
        EXPECT_EQ(t.f.design().numSegs(), 9);
    }
}

TEST(OffsetTool, OnlyPathSegmentsWithOutlinesCanBeOffset) {
    OffsetFixture t;
    EXPECT_EQ(canOffsetSelection(nullptr), 0);
    EXPECT_EQ(canOffsetSelection(t.f.select({2, 5})), 1);
    // Segment 3 is a stitch segment: one unsuitable member rules out the whole selection.
    EXPECT_EQ(canOffsetSelection(t.f.select({2, 3})), 0);
}

}  // namespace
