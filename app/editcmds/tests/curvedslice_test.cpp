// Cutting member paths along a drawn curve: what each kind of cut leaves,
// and that bad or hostile outlines end with the paths kept or the area kept.
#include "app/editcmds/tests/CurveShapes.h"
#include "editcmds/CurvedSlice.h"
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <pthread.h>

namespace {

// The closed flag holds for all contours of a case. Of the expected pieces, closedPieces says how
// many must be closed.
struct CurvedsliceCutCase {
    const char* name;
    std::vector<std::vector<DPoint>> contours;
    bool closed;
    std::vector<DPoint> cut;
    int pieces;
    int closedPieces;
};

const std::vector<DPoint> kCutSquare{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
// Prongs pointing down, from y 0 to 60, at x 0..30 and 70..100.
const std::vector<DPoint> kCutU{{0, 0}, {30, 0}, {30, 60}, {70, 60}, {70, 0}, {100, 0}, {100, 100}, {0, 100}};
// The hole runs the same way round as the square. That is enough for a ring, because the areas
// below are counted even-odd and direction plays no part.
const std::vector<DPoint> kCutHole{{30, 30}, {70, 30}, {70, 70}, {30, 70}};
// A notch from the top edge down to (50, 50).
const std::vector<DPoint> kCutNotched{{0, 0}, {100, 0}, {100, 100}, {60, 100}, {50, 50}, {40, 100}, {0, 100}};

// The plain square must stay the first entry, since another test takes it by position. The counts
// follow from the crossings: a curve through both prongs of the U leaves two tips and the body,
// and an open path crossed n times leaves n + 1 open pieces. A curve from outside into the hole
// joins outline and hole into one contour. The notch chord starts and ends inside the shape and
// only bridges the gap, about x 41 to 59 at y 95, so it divides nothing.
const std::vector<CurvedsliceCutCase>& curveCutCases() {
    static const std::vector<CurvedsliceCutCase> cases{
        {"square across", {kCutSquare}, true, {{-20, 50}, {120, 50}}, 2, 2},
        {"U across both prongs", {kCutU}, true, {{-20, 30}, {120, 30}}, 3, 3},
        {"ring from outside into the hole", {kCutSquare, kCutHole}, true, {{-20, 50}, {50, 50}}, 1, 1},
        {"notch chord", {kCutNotched}, true, {{20, 95}, {80, 95}}, 1, 1},
        {"open path crossed once", {{{0, 50}, {100, 50}}}, false, {{50, -20}, {50, 120}}, 2, 0},
        {"open path crossed twice", {{{0, 0}, {50, 100}, {100, 0}}}, false, {{-20, 50}, {120, 50}}, 3, 0},
        {"single crossing ending inside", {kCutSquare}, true, {{-20, 50}, {50, 50}}, 1, 1},
        {"diagonal across", {kCutSquare}, true, {{-10, -20}, {120, 110}}, 2, 2},
        {"single touch at a corner", {kCutSquare}, true, {{-20, 20}, {20, -20}}, 1, 1},
    };
    return cases;
}

// The answer starts at -1, which the slicing does not give in these tests, so a call that never
// happened cannot pass for a 0 or a 1.
struct CutSliced {
    int answer = -1;
    curveshapes::OwnedPaths in;
    curveshapes::ResultPaths out;
};

void sliceCutCase(const CurvedsliceCutCase& c, CutSliced& s) {
    for (const auto& pts : c.contours) s.in.add(curveshapes::polyPath(pts, c.closed));
    const std::unique_ptr<SimplePath> curve = curveshapes::polyPath(c.cut, false);
    s.answer = sliceContoursAlongCurve(s.in.list, PHashablePointer<SimplePath>(curve.get()), s.out.list);
}

}  // namespace

TEST(CurvedSlice, EachKindOfCutLeavesItsPieces) {
    for (const CurvedsliceCutCase& c : curveCutCases()) {
        SCOPED_TRACE(c.name);
        CutSliced s;
        sliceCutCase(c, s);
        ASSERT_EQ(s.answer, 1);
        EXPECT_EQ(static_cast<int>(s.out.list.size()), c.pieces);
        EXPECT_EQ(s.out.closedCount(), c.closedPieces);
        // Open paths enclose nothing, so the area is compared for closed shapes only. Rows -1 to
        // 101 take in the whole outline with one unit to spare, and 1.0 is a small allowance
        // against the square's 10000.
        if (c.closed) {
            EXPECT_NEAR(curveshapes::evenOddArea(s.out.list, false, -1, 101),
                        curveshapes::evenOddArea(s.in.list, false, -1, 101), 1.0);
        }
    }
}

TEST(CurvedSlice, TheSquaresHalvesSplitAtTheCut) {
    CutSliced s;
    sliceCutCase(curveCutCases()[0], s);
    ASSERT_EQ(s.out.list.size(), 2u);
    // The two halves may come in either order, so each piece is accepted as the lower or the upper
    // one. The edge made by the cut may be off by 1e-3, while the untouched edge at 0 or 100 must
    // hold to 1e-6.
    for (auto& p : s.out.list) {
        double low = 1e9, high = -1e9;
        for (const DPoint& a : curveshapes::anchorsOf(*p)) low = std::min(low, a.y), high = std::max(high, a.y);
        EXPECT_TRUE((std::fabs(low) < 1e-6 && std::fabs(high - 50) < 1e-3) ||
                    (std::fabs(low - 50) < 1e-3 && std::fabs(high - 100) < 1e-6))
            << low << " " << high;
    }
}

TEST(CurvedSlice, UnusableCurvesAnswerZeroAndLeaveThePaths) {
    curveshapes::OwnedPaths in;
    in.add(curveshapes::polyPath(kCutSquare, true));
    // A copy, not a reference, so that a change made to the input path would show in the
    // comparison below.
    const SimplePath before = *in.owned[0];
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // In turn: a single point, no point at all, a NaN, a coordinate beyond 2^31, and a well-formed
    // curve that never meets the square.
    const std::vector<std::vector<DPoint>> curves{
        {{-20, 50}}, {}, {{-20, 50}, {nan, 50}}, {{-20, 50}, {3e9, 50}}, {{200, 200}, {300, 300}},
    };
    for (const auto& pts : curves) {
        curveshapes::ResultPaths out;
        const std::unique_ptr<SimplePath> curve = curveshapes::polyPath(pts, false);
        EXPECT_EQ(sliceContoursAlongCurve(in.list, PHashablePointer<SimplePath>(curve.get()), out.list), 0)
            << pts.size();
        EXPECT_TRUE(out.list.empty());
        EXPECT_EQ(*in.owned[0], before);
    }
}

namespace {

// A case that is not marked refused may answer either way. With 0 the result must be empty, with 1
// the area must be kept.
struct RobustCutCase {
    const char* name;
    std::vector<std::vector<DPoint>> contours;
    std::vector<DPoint> cut;
    bool refused = false;  // must answer 0: nothing can be cut safely
};

// Points alternate between x -20 and x 120, so each leg passes over the full width of the square
// while y climbs from 1 to 99. With 200 legs there are 201 points and each leg rises 0.49. The
// count must be above zero, or the only point gets a NaN for y.
std::vector<DPoint> cutZigzag(int crossings) {
    std::vector<DPoint> pts;
    for (int i = 0; i <= crossings; ++i) pts.emplace_back(-20.0 + 140.0 * (i % 2), 1.0 + 98.0 * i / crossings);
    return pts;
}

// From beside a sliver's corner up its long side, far out and back to the
// corner, where it stays for many repeated points.
std::vector<DPoint> returningCutCurve() {
    std::vector<DPoint> pts{{-28.75, -0.125}, {-0.125, -0.125}, {0.125, 856.375}, {1816.875, 31.875}, {100, 100}};
    // The 26 copies of the corner follow the leg coming back from (100, 100), so the curve ends in
    // 25 steps of no length.
    pts.insert(pts.end(), 26, DPoint(0, 0));
    return pts;
}

// The rows the outlines' anchors span, one unit wider each way (finite anchors only).
std::pair<double, double> cutRowSpan(const std::vector<std::vector<DPoint>>& contours) {
    // The starting values are the rows of the plain square, so the span can only grow. An anchor
    // at y 1024.125 moves the bottom to 1025.125. Coordinates of 1e9 and more are passed over
    // along with NaN and infinity, since they would stretch the span beyond use.
    double top = -1, bottom = 101;
    for (const auto& pts : contours)
        for (const DPoint& p : pts)
            if (std::isfinite(p.y) && std::fabs(p.y) < 1e9)
                top = std::min(top, p.y - 1), bottom = std::max(bottom, p.y + 1);
    return {top, bottom};
}

// Equal to the last bit, NaNs included.
bool sameCutBits(const SimplePath& a, const SimplePath& b) {
    const auto& x = a.getTripleList();
    const auto& y = b.getTripleList();
    // The lengths are compared first because the loop indexes both lists by the length of the
    // first.
    if (x.size() != y.size() || a.isClosedSimplePath() != b.isClosedSimplePath()) return false;
    for (size_t i = 0; i < x.size(); ++i) {
        const double l[] = {x[i].in.x, x[i].in.y, x[i].vertex.x, x[i].vertex.y, x[i].out.x, x[i].out.y};
        const double r[] = {y[i].in.x, y[i].in.y, y[i].vertex.x, y[i].vertex.y, y[i].out.x, y[i].out.y};
        // Comparing bytes lets a NaN equal itself and tells 0.0 from -0.0; comparing with == would
        // do neither. The mode is no double and is compared on its own.
        if (std::memcmp(l, r, sizeof l) != 0 || x[i].mode != y[i].mode) return false;
    }
    return true;
}

// Runs the function on a thread with a 256 KiB stack.
void onSmallCutStack(const std::function<void()>& job) {
    // Deep recursion that a normal stack would hide overflows this one and ends the test.
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 256 * 1024);
    pthread_t thread;
    // A lambda without captures converts to the plain function pointer that pthread_create wants,
    // so the job travels through the void pointer argument.
    auto body = [](void* arg) -> void* {
        (*static_cast<const std::function<void()>*>(arg))();
        return nullptr;
    };
    // A failed assertion leaves only this helper. The job has then not run, and the caller's
    // answer of -1 makes the test fail there.
    ASSERT_EQ(pthread_create(&thread, &attr, body, const_cast<std::function<void()>*>(&job)), 0);
    // Joining before the return keeps the job and everything it refers to alive while the thread
    // runs, and lets the caller read the answer afterwards.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

}  // namespace

TEST(CurvedSlice, HostileOutlinesEndWithThePathsOrTheAreaKept) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const double big = 2147483648.0;
    // The first five cases hold a coordinate that is not finite or reaches 2^31, or a curve of one
    // point, and must be refused. The others are finite but degenerate, and for them either
    // refusing or cutting without loss of area will do.
    const std::vector<RobustCutCase> cases{
        {"NaN contour", {{{0, 0}, {100, 0}, {nan, 100}, {0, 100}}}, {{-20, 50}, {120, 50}}, true},
        {"infinite contour", {{{0, 0}, {inf, 0}, {100, 100}, {0, 100}}}, {{-20, 50}, {120, 50}}, true},
        {"infinite curve", {kCutSquare}, {{-20, 50}, {inf, 50}}, true},
        {"2^31 contour", {{{0, 0}, {big, 0}, {big, big}, {0, big}}}, {{-20, 50}, {120, 50}}, true},
        {"one-point curve", {kCutSquare}, {{50, 50}}, true},
        {"zero-area contour", {{{0, 0}, {100, 100}, {0, 0}}}, {{-20, 50}, {120, 50}}},
        {"figure eight", {{{0, 0}, {100, 100}, {100, 0}, {0, 100}}}, {{-20, 30}, {120, 30}}},
        {"shared vertex",
         {{{0, 0}, {50, 0}, {50, 50}, {0, 50}}, {{50, 50}, {100, 50}, {100, 100}, {50, 100}}},
         {{-20, 25}, {60, 25}, {60, 75}, {120, 75}}},
        {"shared edge",
         {{{0, 0}, {50, 0}, {50, 100}, {0, 100}}, {{50, 0}, {100, 0}, {100, 100}, {50, 100}}},
         {{-20, 50}, {120, 50}}},
        {"cut along an edge", {kCutSquare}, {{-20, 0}, {120, 0}}},
        {"tangent corner touch", {kCutSquare}, {{-20, 20}, {20, -20}}},
        {"200-crossing zig-zag across a ring", {kCutSquare, kCutHole}, cutZigzag(200)},
        {"repeated points", {kCutSquare}, {{-20, 50}, {-20, 50}, {50, 50}, {50, 50}, {120, 50}}},
        // A curve point a subnormal step before the corner it ends on: the
        // piece closed there must stay closed.
        {"curve ending a hair's breadth before a corner",
         {{{0, 0}, {100, 0}, {0, 100}, {-32, -28.75}}},
         {{-32, -28.75}, {-25, 32}, {2.147899188e-314, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
        // A curve that comes back to its first crossing and ends there on
        // many repeated points: the stretch between the crossings is the one
        // the curve takes between them, not its way back.
        {"curve returning to its first crossing",
         {{{0, 0}, {-0.125, -0.125}, {-0.125, 1024.125}, {4.5, 1.4920323285904542e-154}}},
         returningCutCurve()},
    };
    for (const RobustCutCase& c : cases) {
        SCOPED_TRACE(c.name);
        curveshapes::OwnedPaths in;
        for (const auto& pts : c.contours) in.add(curveshapes::polyPath(pts, true));
        std::vector<SimplePath> before;
        for (auto& p : in.owned) before.push_back(*p);
        const std::unique_ptr<SimplePath> curve = curveshapes::polyPath(c.cut, false);
        curveshapes::ResultPaths out;
        int answer = -1;
        onSmallCutStack(
            [&] { answer = sliceContoursAlongCurve(in.list, PHashablePointer<SimplePath>(curve.get()), out.list); });
        // The inputs must be unchanged to the last bit whatever the answer, so this comes before
        // the cases part ways.
        for (size_t i = 0; i < before.size(); ++i) EXPECT_TRUE(sameCutBits(*in.owned[i], before[i]));
        EXPECT_TRUE(answer == 0 || !c.refused);
        if (answer == 0) {
            EXPECT_TRUE(out.list.empty());
            continue;
        }
        ASSERT_EQ(answer, 1);
        // The rows come from the original outlines, and both areas are taken over the same ones,
        // so a piece that lost ground cannot shrink the range it is measured in.
        const auto [top, bottom] = cutRowSpan(c.contours);
        EXPECT_NEAR(curveshapes::evenOddArea(out.list, false, top, bottom),
                    curveshapes::evenOddArea(in.list, false, top, bottom), 2.0);
    }
}

TEST(CurvedSlice, PendingContoursFollowTheChangedIndices) {
    // Here a and b are the contours the two crossings lie on, and r is how many contours stand in
    // their place afterwards. With r at -1 the list stays as it was.
    struct Case {
        int a, b, r;
        std::vector<int> before, after;
    };
    // Take {3, 1, 1}: contour 1 is merged into 3 and disappears, so everything above 1 moves down.
    // The entry 1 now means the merged contour, which has become 2, while 2 turns into 1 and 4
    // into 3. The order of entries is part of the result. A closed contour split in two adds an
    // entry for its second piece, but an open one cut in three keeps just its first.
    const std::vector<Case> cases{
        {1, 1, 2, {0, 1, 2}, {0, 1, 2, 3}},     // a closed contour split in two
        {1, 1, 3, {0, 1, 2}, {0, 1, 4}},        // an open one in three
        {3, 1, 1, {0, 1, 2, 4}, {0, 2, 1, 3}},  // b joined into a, b before a
        {1, 3, 1, {0, 3, 4}, {0, 1, 3}},        // b joined into a, a before b
        {1, 3, 4, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4, 5, 6}},
        // Both open contours cut, the first crossing's contour after the
        // second's: the entries move just the same.
        {3, 1, 4, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4, 5, 6}},
        {2, 2, -1, {2, 5}, {2, 5}},
    };
    for (const Case& c : cases) {
        std::vector<int> pending = c.before;
        renumberPendingContours(pending, c.a, c.b, c.r);
        EXPECT_EQ(pending, c.after) << c.a << " " << c.b << " " << c.r;
    }
}

TEST(CurvedSlice, AOnePointPathPassesThroughTheCut) {
    curveshapes::OwnedPaths in;
    in.add(curveshapes::polyPath(kCutSquare, true));
    in.add(curveshapes::polyPath({{500, 500}}, false));
    const std::unique_ptr<SimplePath> curve = curveshapes::polyPath({{-20, 50}, {120, 50}}, false);
    curveshapes::ResultPaths out;
    ASSERT_EQ(sliceContoursAlongCurve(in.list, PHashablePointer<SimplePath>(curve.get()), out.list), 1);
    // The two halves of the square and the lone point, which the curve comes nowhere near.
    ASSERT_EQ(out.list.size(), 3u);
    int singles = 0;
    for (auto& p : out.list)
        if (p->numTriples() == 1) {
            ++singles;
            EXPECT_EQ(p->getTriple(0), in.owned[1]->getTriple(0));
        }
    // Counting guards the comparison in the loop, which would pass unseen if the point had been
    // lost.
    EXPECT_EQ(singles, 1);
}

namespace {

// The contour is closed by repeating its first point at the end, so the list of points must not be
// empty. The caller gets a raw pointer and hands it to Add without freeing it here.
BezierContour* closedCutContour(const std::vector<DPoint>& pts) {
    auto* c = new BezierContour;
    for (const DPoint& p : pts) c->push_back(BPOINT(p));
    c->push_back(c->front());
    return c;
}

}  // namespace

TEST(CurvedSlice, ACutMustKeepTheRegionAndEveryAnchor) {
    // The halves share the edge at y 50 and together fill the square exactly. Their anchors at (0,
    // 50) and (100, 50) are not in the original, which is allowed; only original anchors must be
    // found again.
    const std::vector<DPoint> lower{{0, 0}, {100, 0}, {100, 50}, {0, 50}};
    const std::vector<DPoint> upper{{0, 50}, {100, 50}, {100, 100}, {0, 100}};
    struct Case {
        const char* name;
        std::vector<std::vector<DPoint>> result;
        bool kept;
    };
    // Region and anchors are tested apart. "Only the lower half" adds a bare line through the two
    // upper corners, so no anchor is missing, only area. The spike case also visits (0, 100) but
    // loses the triangle beside it, 1250 in area. A corner shifted by 0.00005 still counts as the
    // same anchor, one shifted by 0.001 does not.
    const std::vector<Case> cases{
        {"both halves", {lower, upper}, true},
        {"the square itself", {kCutSquare}, true},
        {"an anchor within 1e-4", {{{0.00005, 0}, {100, 0}, {100, 100}, {0, 100}}}, true},
        {"the lower half covered twice", {lower, {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 50}}}, false},
        {"only the lower half", {lower, {{0, 100}, {100, 100}}}, false},
        {"an anchor moved", {{{0.001, 0}, {100, 0}, {100, 100}, {0, 100}}}, false},
        {"a piece reaching outside the square", {lower, {{0, 50}, {100, 50}, {100, 100}, {50, 140}, {0, 100}}}, false},
        // Even-odd the two halves cancel out: the square alone is left, but
        // the pieces lie on one another.
        {"the square and its lower half twice over", {kCutSquare, lower, lower}, false},
        {"a corner cut off, its anchor on a spike",
         {{{0, 0}, {100, 0}, {100, 100}, {50, 100}, {0, 50}, {0, 100}, {0, 50}}},
         false},
    };
    // One original serves all cases, while the result is built anew for each.
    CPolyPolyBezier original;
    original.Add(closedCutContour(kCutSquare));
    for (const Case& c : cases) {
        CPolyPolyBezier result;
        for (const auto& pts : c.result) result.Add(closedCutContour(pts));
        EXPECT_EQ(sliceKeepsRegionAndAnchors(original, result), c.kept) << c.name;
    }
}
