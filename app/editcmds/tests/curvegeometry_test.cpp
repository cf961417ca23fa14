// The curve-cutting geometry: numeric helpers, flattening, containment,
// insertion and cutting of contours, and the owning polyline sets.
#include "editcmds/ContourCutting.h"
#include "editcmds/PolyPolyArrays.h"
#include "wendle/wendle.h"
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <pthread.h>

namespace {

// Leaves the contour open; a caller that wants a closed one repeats the first point at the end, as
// geometrySquare10 does.
BezierContour straightGeometryContour(const std::vector<DPoint>& anchors) {
    BezierContour c;
    for (const DPoint& p : anchors) c.push_back(BPOINT(p));
    return c;
}

// Five anchors for four corners: the repeated (0, 0) is what closes the outline and supplies its
// left side.
BezierContour geometrySquare10() { return straightGeometryContour({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}); }

}  // namespace

TEST(CurveHelpers, RoundingAndNudgingFollowTheirSigns) {
    struct Case {
        double x;
        int rounded;
    };
    // Halves go away from zero on both sides: 2.5 gives 3 and -2.5 gives -3, where rounding half
    // to even would give 2 and -2.
    for (const Case& c : {Case{0.5, 1}, Case{-0.5, -1}, Case{0.49, 0}, Case{1e-9, 0}, Case{2.5, 3}, Case{-2.5, -3}})
        EXPECT_EQ(roundHalfAway(c.x), c.rounded) << c.x;
    // Zero has no sign to follow, so it stays zero. Other values closer to zero than 1e-8 move out
    // to 1e-8 on their own side, and 2e-8 is already far enough.
    EXPECT_EQ(nudgeFromZero(0.0), 0.0);
    EXPECT_EQ(nudgeFromZero(5e-9), 1e-8);
    EXPECT_EQ(nudgeFromZero(-5e-9), -1e-8);
    EXPECT_EQ(nudgeFromZero(2e-8), 2e-8);
}

TEST(CurveHelpers, LongChordsFlattenWithAWiderTolerance) {
    // A straight span 3000 units long with its handles on the line: at
    // tolerance 1 its points would lie under 1 unit apart.
    const BezierSpan span(DPoint(0, 0), DPoint(1000, 0), DPoint(2000, 0), DPoint(3000, 0));
    RealPolyline points;
    flattenSpan(span, points);
    double widest = 0;
    for (size_t i = 0; i + 1 < points.size(); ++i) widest = std::max(widest, points[i].distance(points[i + 1]));
    // Handles at the thirds of the chord make position linear in the parameter, so equal steps are
    // equally spaced: 1024 steps lie 2.93 apart, inside this window, while 2048 steps lie 1.46
    // apart, below it.
    EXPECT_GT(widest, 1.5);
    EXPECT_LE(widest, 3.0);
    EXPECT_EQ(points.back().x, 3000);

    // A short curved span stays within its tolerance of the curve.
    const BezierSpan bend(DPoint(0, 0), DPoint(0, 100), DPoint(100, 100), DPoint(100, 0));
    RealPolyline bent;
    flattenSpan(bend, bent);
    // Each point is projected back onto the span: nearestSpanParameter finds the parameter and
    // evaluateSpan the point there, so the distance is measured to the curve and not to its
    // anchors.
    for (const DPoint& p : bent) EXPECT_LE(p.distance(evaluateSpan(bend, nearestSpanParameter(bend, p))), 1.0);
}

TEST(CurveHelpers, NonFiniteAndHugeSpansEndOnASmallStack) {
    // Run on a 256 KiB stack: a span that never gets flat must not recurse
    // without bound.
    struct Job {
        // Each starting value fails its check below, 99 where 0 is expected and 0 where more is,
        // so results the thread never wrote cannot pass.
        size_t nanPoints = 99, infPoints = 99, hugePoints = 0;
    } job;
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    // The size is read when the thread is created, so it has to be set on the attributes before
    // pthread_create.
    pthread_attr_setstacksize(&attr, 256 * 1024);
    pthread_t thread;
    // Captures nothing, because only such a lambda converts to the plain function pointer
    // pthread_create takes; the results travel through the argument instead.
    auto body = [](void* arg) -> void* {
        auto* j = static_cast<Job*>(arg);
        const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
        RealPolyline a, b, c;
        flattenSpan(BezierSpan(DPoint(0, 0), DPoint(nan, 1), DPoint(2, 2), DPoint(3, 3)), a);
        flattenSpan(BezierSpan(DPoint(0, 0), DPoint(1, 1), DPoint(inf, 2), DPoint(3, 3)), b);
        // These coordinates are finite, but their squares overflow a double, so a flatness test
        // built on squared lengths would see infinity. Unlike the two spans above, this one must
        // still produce points.
        flattenSpan(BezierSpan(DPoint(-1e300, 0), DPoint(0, 1e300), DPoint(1e300, 1e300), DPoint(1e300, 0)), c);
        j->nanPoints = a.size(), j->infPoints = b.size(), j->hugePoints = c.size();
        return nullptr;
    };
    // A failure has to stop the test here, since joining a thread that was never started is
    // undefined.
    ASSERT_EQ(pthread_create(&thread, &attr, body, &job), 0);
    // The join must come before job is read: it makes the thread's writes visible and keeps job,
    // which lives on this stack, alive while the thread uses it.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
    EXPECT_EQ(job.nanPoints, 0u);
    EXPECT_EQ(job.infPoints, 0u);
    EXPECT_GT(job.hugePoints, 0u);
    // The count may pass kFlattenPointLimit, but by no more than three points for each of
    // kFlattenDepthLimit + 1 levels.
    EXPECT_LE(job.hugePoints, kFlattenPointLimit + 3 * (kFlattenDepthLimit + 1));
}

TEST(ContourGeometry, LinesIntersectOnlyWhenTheyCross) {
    DPoint x;
    // Both segments lie on y = x without touching; being parallel, they have no single crossing
    // point to report.
    EXPECT_EQ(intersectLines(DPoint(0, 0), DPoint(1, 1), DPoint(2, 2), DPoint(3, 3), x), 0);
    // The first segment is vertical, so a solution that divides by its x extent would fail here.
    EXPECT_EQ(intersectLines(DPoint(5, 0), DPoint(5, 10), DPoint(0, 7), DPoint(10, 7), x), 1);
    EXPECT_NEAR(x.x, 5, 1e-12);
    EXPECT_NEAR(x.y, 7, 1e-12);
    // The first segment has shrunk to a point and has no direction, which counts as no crossing.
    EXPECT_EQ(intersectLines(DPoint(1, 1), DPoint(1, 1), DPoint(0, 7), DPoint(10, 7), x), 0);
}

TEST(ContourGeometry, SquareContainsItsInteriorAndLeftEdge) {
    const BezierContour square = geometrySquare10();
    struct Case {
        POINT q;
        int inside;
    };
    // Boundary points are not treated alike: the left side x = 0 is inside, while the right side x
    // = 10 and both horizontal sides are outside. Squares set side by side therefore do not both
    // claim a point on their shared side.
    for (const Case& c : {Case{{5, 5}, 1}, Case{{0, 5}, 1}, Case{{10, 5}, 0}, Case{{5, 0}, 0}, Case{{5, 10}, 0},
                          Case{{-1, 5}, 0}, Case{{5, 11}, 0}})
        EXPECT_EQ(pointInContour(square, c.q), c.inside) << c.q.x << "," << c.q.y;
    // Contours that run out and back over the same line enclose no area, so even a point lying on
    // them is outside, whether the line is level or sloping.
    const BezierContour flat = straightGeometryContour({{0, 3}, {10, 3}, {0, 3}});
    EXPECT_EQ(pointInContour(flat, POINT{5, 3}), 0);
    const BezierContour sliver = straightGeometryContour({{0, 0}, {10, 10}, {0, 0}});
    EXPECT_EQ(pointInContour(sliver, POINT{5, 5}), 0);
}

TEST(ContourGeometry, ClosedSquareCutAtItsRightSideOpensThere) {
    CPolyPolyBezier set;
    set.Add(new BezierContour(geometrySquare10()));
    EXPECT_EQ(cutContourAt(set, 0, DPoint(10, 5)), 1);
    ASSERT_EQ(set.GetSize(), 1);
    const BezierContour& open = *set.getAt(0);
    // The opened contour starts at the cut point moved by 1e-4 on both axes and ends on the cut
    // point itself. The gap keeps the two ends distinct, so the path made from it below does not
    // read as closed.
    EXPECT_NEAR(open.front().anchor.x, 10.0001, 1e-9);
    EXPECT_NEAR(open.front().anchor.y, 5.0001, 1e-9);
    EXPECT_NEAR(open.back().anchor.x, 10, 1e-9);
    EXPECT_NEAR(open.back().anchor.y, 5, 1e-9);
    // Four corners plus the two ends at the cut; the corner that was stored twice to close the
    // square is now held once.
    EXPECT_EQ(open.size(), 6u);
    SimplePath path;
    EXPECT_EQ(contourToPath(&open, &path), 1);
    EXPECT_EQ(path.isClosedSimplePath(), 0);
    // Opening a closed contour adds none to the set, so index 1 is still out of range and is
    // refused.
    EXPECT_EQ(cutContourAt(set, 1, DPoint(0, 0)), -1);
}

TEST(ContourGeometry, InsertingANearestPointKeepsTheCurve) {
    BezierContour c{BPOINT(DPoint(0, 0), DPoint(0, 0), DPoint(0, 100)),
                    BPOINT(DPoint(100, 100), DPoint(100, 0), DPoint(100, 0))};
    // Built before the insertion, because splitting the span changes the handles of c[0] and the
    // old end anchor.
    const BezierSpan before(c[0], c[1]);
    const int i = insertNearestPoint(c, DPoint(50, 100));
    ASSERT_EQ(i, 1);
    ASSERT_EQ(c.size(), 3u);
    // The arch is symmetric about x = 50, so the nearest point is at t = 0.5: x = (3 * 100 + 100)
    // / 8 = 50 and y = (3 * 100 + 3 * 100) / 8 = 75.
    EXPECT_NEAR(c[1].anchor.x, 50, 1e-6);
    EXPECT_NEAR(c[1].anchor.y, 75, 1e-6);
    // A half's parameter is not the whole span's: t = 0.5 on the left half is 0.25 on the
    // original. Samples are therefore compared with their nearest point on the old span, not with
    // the same t.
    for (double t : {0.1, 0.3, 0.7, 0.9}) {
        const DPoint left = evaluateSpan(BezierSpan(c[0], c[1]), t), right = evaluateSpan(BezierSpan(c[1], c[2]), t);
        EXPECT_NEAR(left.distance(evaluateSpan(before, nearestSpanParameter(before, left))), 0, 1e-6);
        EXPECT_NEAR(right.distance(evaluateSpan(before, nearestSpanParameter(before, right))), 0, 1e-6);
    }
    EXPECT_EQ(insertNearestPoint(c, DPoint(0, 0), 2, 1), -1);
}

TEST(ContourGeometry, ACurveIsCutWhereItFirstReachesAPointNotWhereItComesBack) {
    // Along the x axis to the origin, up, and back down to end on the
    // origin twice over.
    const BezierContour drawn =
        straightGeometryContour({{-10, 0}, {-0.125, -0.125}, {0, 100}, {50, 50}, {0, 0}, {0, 0}, {0, 0}});
    struct Case {
        DPoint p;
        int from;
        int index;  // -1: refused; 0: any place
        DPoint at;
    };
    // The last anchor has index 6 and starts no span, hence the refusal from there. For (500, 500)
    // the nearest place is the corner (50, 50), shared by two spans, so the new anchor may fall on
    // either side of it and no index is fixed.
    const std::vector<Case> cases{
        {{0, 0}, 0, 1, {-0.125, -0.125}},  // within rounding of the first span's end
        {{0, 100}, 1, 2, {0, 100}},
        {{0, 0}, 3, 4, {0, 0}},  // from the third span on, where the curve comes back
        {{0, 0}, 6, -1, {}},
        {{500, 500}, 0, 0, {50, 50}},  // nowhere near: where it passes nearest
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y << " from " << c.from);
        // Each case needs a fresh copy, as an inserted anchor would shift the indices the next
        // case relies on.
        BezierContour curve = drawn;
        const int i = insertPointAlongCurve(curve, c.p, c.from);
        if (c.index < 0) {
            EXPECT_EQ(i, -1);
            EXPECT_EQ(curve.size(), drawn.size());
            continue;
        }
        // Checked before i is used as an unsigned index, where a negative value would become huge.
        // An insertion lands after the first anchor, so 0 is wrong too.
        ASSERT_GT(i, 0);
        if (c.index > 0) {
            EXPECT_EQ(i, c.index);
        }
        // An anchor is added even where one already stands: the first case leaves (-0.125, -0.125)
        // in the curve twice.
        EXPECT_EQ(curve.size(), drawn.size() + 1);
        EXPECT_NEAR(curve[static_cast<size_t>(i)].anchor.distance(c.at), 0, 1e-3);
    }
}

TEST(ContourGeometry, NearAnchorsMergeIntoTheFirstOfTheirRun) {
    CPolyPolyBezier set;
    // The first three anchors, at x = 0, 0.00005 and 0.00009, all lie within 1e-4 of the first and
    // form one run; (5, 5) stands apart.
    BezierContour c{BPOINT(DPoint(-1, 0), DPoint(0, 0), DPoint(1, 0)), BPOINT(DPoint(0.00005, 0)),
                    BPOINT(DPoint(0, 2), DPoint(0.00009, 0), DPoint(0, 3)), BPOINT(DPoint(5, 5))};
    set.Add(new BezierContour(c));
    mergeCoincidentPoints(set);
    const BezierContour& merged = *set.getAt(0);
    ASSERT_EQ(merged.size(), 2u);
    EXPECT_EQ(merged[0].anchor, DPoint(0, 0));
    // The merged anchor keeps the incoming handle of the run's first point and the outgoing handle
    // of its last, the two that shape the neighbouring spans. The handles between them, such as
    // (0, 2), are dropped.
    EXPECT_EQ(merged[0].in, DPoint(-1, 0));
    EXPECT_EQ(merged[0].out, DPoint(0, 3));
    EXPECT_EQ(merged[1].anchor, DPoint(5, 5));
}

TEST(ContourGeometry, PathsRoundTripThroughContours) {
    SimplePath closed;
    closed.addTriple(SimplePathVertexTriple(DPoint(-1, 0), DPoint(0, 0), DPoint(1, 0), 2));
    closed.addTriple(SimplePathVertexTriple(DPoint(10, 0)));
    closed.addTriple(SimplePathVertexTriple(DPoint(10, 10)));
    closed.setClosed(1);
    BezierContour c;
    ASSERT_EQ(pathToContour(&closed, &c), 1);
    // A closed path of three triples becomes four anchors, the first repeated at the end;
    // contourToPath turns that repeat back into the closed flag, giving three triples again.
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c.back().anchor, c.front().anchor);
    SimplePath back;
    ASSERT_EQ(contourToPath(&c, &back), 1);
    EXPECT_EQ(back.isClosedSimplePath(), 1);
    ASSERT_EQ(back.numTriples(), 3);
    EXPECT_EQ(back.getTriple(0).in, DPoint(-1, 0));
    EXPECT_EQ(back.getTriple(0).mode, 2);

    SimplePath onePoint;
    onePoint.addTriple(SimplePathVertexTriple(DPoint(1, 2), DPoint(3, 4), DPoint(5, 6)));
    BezierContour single;
    ASSERT_EQ(pathToContour(&onePoint, &single), 1);
    EXPECT_EQ(single[0].in, DPoint(1, 2));
    RealPolyline none;
    // One anchor makes no span, so there is nothing to flatten and the bounds have no size,
    // although its handles lie elsewhere.
    flattenContour(single, none, 1.0);
    EXPECT_TRUE(none.empty());
    const RealRect zero = contourBounds(single, 1.0);
    EXPECT_EQ(zero.right - zero.left + zero.bottom - zero.top, 0);

    CPolyPolyBezier set;
    set.Add(new BezierContour(geometrySquare10()));
    set.Add(new BezierContour{BPOINT(DPoint(0, 0)), BPOINT(DPoint(std::nan(""), 1))});
    std::list<PHashablePointer<SimplePath>> paths;
    // The contour with a NaN makes the call return 0, yet the path from the good square is still
    // in the list, so the caller has to free the results after a failure as well.
    EXPECT_EQ(contoursToPaths(&set, paths), 0);
    EXPECT_EQ(paths.size(), 1u);
    for (auto& p : paths) delete p.get();
}

TEST(ContourGeometry, SlicePolylineIsTrimmedToTheWidenedBounds) {
    const BezierContour line = straightGeometryContour({{-100, 5}, {100, 5}});
    RealRect box{0, 0, 10, 10};
    IntPolyline slice;
    buildSlicePolyline(line, slice, box);
    // Has to hold before front and back are read, which is undefined on an empty polyline.
    ASSERT_FALSE(slice.empty());
    // The box spans x from 0 to 10, and the slice may reach 3 units past it on either side.
    EXPECT_GE(slice.front().x, -3);
    EXPECT_LE(slice.back().x, 13);
    IntPolyline outside;
    buildSlicePolyline(straightGeometryContour({{-100, 50}, {100, 50}}), outside, box);
    EXPECT_TRUE(outside.empty());
}

TEST(PolylineSets, SlotsOutsideTheSetChangeNothing) {
    CPolyPolyBezier set;
    set.Add(new BezierContour(geometrySquare10()));
    EXPECT_EQ(set.getAt(-1), nullptr);
    EXPECT_EQ(set.getAt(1), nullptr);
    auto* extra = new BezierContour;
    // An index equal to the size throws, while -1 below is ignored. Neither call takes ownership
    // of extra, so the test deletes it itself.
    EXPECT_THROW(set.replaceAt(1, extra), CInvalidArgException);
    set.replaceAt(-1, extra);
    EXPECT_EQ(set.GetSize(), 1);
    delete extra;
    set.removeAt(3);
    set.removeAt(-1);
    EXPECT_EQ(set.GetSize(), 1);
    set.removeAt(0);
    EXPECT_EQ(set.GetSize(), 0);

    CPolyPolyPoint ints;
    ints.Add(new IntPolyline{{1, 2}});
    CPolyPolyDPoint reals;
    reals.Add(new RealPolyline{DPoint(1, 2)});
    EXPECT_EQ(ints.getAt(0)->front().y, 2);
    EXPECT_EQ(reals.getAt(1), nullptr);
}

TEST(PolylineSets, OrientationReversesOnlyTheOtherTurning) {
    BezierContour collinear = straightGeometryContour({{0, 0}, {5, 5}, {10, 10}});
    // Collinear points have zero signed area, which counts as the turning that true asks for: true
    // leaves them alone and false reverses them.
    EXPECT_EQ(CPolyPolyBezier::orient(collinear, true), 0);
    EXPECT_EQ(CPolyPolyBezier::orient(collinear, false), 1);
    EXPECT_EQ(collinear.front().anchor, DPoint(10, 10));
    BezierContour one{BPOINT(DPoint(1, 1))};
    // A single point has nothing to reverse, so the answer is 0 even for the flag that reversed
    // the collinear contour.
    EXPECT_EQ(CPolyPolyBezier::orient(one, false), 0);
    // Clockwise with y growing upward: reversed, handles changing sides.
    BezierContour cw{BPOINT(DPoint(0, -1), DPoint(0, 0), DPoint(0, 1)), BPOINT(DPoint(0, 10)), BPOINT(DPoint(10, 10)),
                     BPOINT(DPoint(10, 0))};
    // The shoelace sum is 0 - 100 - 100 + 0 = -200, a signed area of -100, so asking for the
    // positive turning reverses the contour.
    EXPECT_EQ(CPolyPolyBezier::orient(cw, true), 1);
    EXPECT_EQ(cw.back().anchor, DPoint(0, 0));
    // Travelling the other way, the old outgoing handle (0, 1) now leads into the anchor.
    EXPECT_EQ(cw.back().in, DPoint(0, 1));
    // A second call finds the turning already right and changes nothing.
    EXPECT_EQ(CPolyPolyBezier::orient(cw, true), 0);
}
