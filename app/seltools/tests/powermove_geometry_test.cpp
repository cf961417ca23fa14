// The power move geometry: the snapped and uniform scales of a corner drag,
// which handle a point hits, where the handles lie, the sizing cursors and
// the mapping of points through a change.
#include "seltools/PowerMoveGeometry.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <numbers>
#include <utility>

using namespace powermove;

namespace {

// A 100 x 50 rectangle in zig-zag order: 0 top-left, 1 top-right,
// 2 bottom-left, 3 bottom-right (y grows upward).
Corners rectangleCorners() {
    Corners c;
    c.c[0] = DPoint(0, 50);
    c.c[1] = DPoint(100, 50);
    c.c[2] = DPoint(0, 0);
    c.c[3] = DPoint(100, 0);
    return c;
}

TEST(PowerMoveGeometry, ShiftAndCtrlSnapAUniformScaleTowardZeroToFivePercent) {
    const struct {
        double s, snapped;
    } cases[] = {{1.234, 1.20}, {-0.37, -0.35}, {0.049, 0}, {1.0, 1.0}, {-0.049, 0}, {1e300, 1e298 * 100}};
    for (const auto& c : cases) EXPECT_NEAR(snapScale(c.s), c.snapped, 1e-12 * std::max(1.0, std::fabs(c.s))) << c.s;
}

TEST(PowerMoveGeometry, ACornerDragScalesEachAxisOrUniformlyByTheLargerFactor) {
    const DPoint centre(0, 0), grab(10, 10);
    // sx = 1.5, sy = -2: Shift alone scales both by -2.
    const DPoint pointer(15, -20);
    P2DTrans free = cornerScale(pointer, grab, centre, false, false);
    EXPECT_DOUBLE_EQ(free.a, 1.5);
    EXPECT_DOUBLE_EQ(free.e, -2);
    P2DTrans uniform = cornerScale(pointer, grab, centre, true, false);
    EXPECT_DOUBLE_EQ(uniform.a, -2);
    EXPECT_DOUBLE_EQ(uniform.e, -2);
    // Equal magnitudes take the vertical factor; an axis on the centre stays.
    P2DTrans tie = cornerScale(DPoint(-20, 20), grab, centre, true, false);
    EXPECT_DOUBLE_EQ(tie.a, 2);
    P2DTrans flat = cornerScale(DPoint(0, 30), grab, centre, false, false);
    EXPECT_DOUBLE_EQ(flat.a, 1);
    EXPECT_DOUBLE_EQ(flat.e, 3);
    P2DTrans snapped = cornerScale(DPoint(12.34, 5), grab, centre, true, true);
    EXPECT_DOUBLE_EQ(snapped.a, 1.2);
}

TEST(PowerMoveGeometry, HitsGoInTheOrderShearRotationPivotCornerSide) {
    const Corners c = rectangleCorners();
    Handles h;
    h.radius = 5;
    h.centre = c.centre();
    // Every handle on one point: the earlier in the order wins.
    const DPoint p(100, 0);
    struct Step {
        DPoint shear, rotation, pivot;
        int hit;
    } steps[] = {
        {p, p, p, kShearHandle},
        {DPoint(-500, -500), p, p, kRotationHandle},
        {DPoint(-500, -500), DPoint(-600, -600), p, kPivot},
        {DPoint(-500, -500), DPoint(-600, -600), DPoint(-700, -700), kCorner},
    };
    for (const Step& s : steps) {
        h.shear = s.shear;
        h.rotation = s.rotation;
        h.pivot = s.pivot;
        DPoint out(-1, -1);
        EXPECT_EQ(hitTest(DPoint(100, 5), c, h, out), s.hit);  // exactly the radius away
    }
    DPoint out;
    // Horizontal scaling grips the left and right sides, vertical the top
    // and bottom.
    EXPECT_EQ(hitTest(DPoint(100, 29), c, h, out), kHorizontalSide);
    EXPECT_EQ(out, DPoint(100, 25));
    EXPECT_EQ(hitTest(DPoint(50, 3), c, h, out), kVerticalSide);
    EXPECT_EQ(out, DPoint(50, 0));
    out = DPoint(-1, -1);
    EXPECT_EQ(hitTest(DPoint(30, 30), c, h, out), kInside);
    for (const DPoint& onOutline : {DPoint(30, 50), DPoint(30, 0), DPoint(0, 20), DPoint(100, 20)})
        EXPECT_EQ(insideTest(onOutline, c), kOutside) << onOutline.x << "," << onOutline.y;
    Corners mirrored = c;
    std::swap(mirrored.c[1], mirrored.c[2]);
    EXPECT_EQ(insideTest(DPoint(30, 50), mirrored), kOutside);
    EXPECT_EQ(insideTest(DPoint(30, 30), mirrored), kInside);
    EXPECT_EQ(hitTest(DPoint(130, 30), c, h, out), kOutside);
    EXPECT_EQ(out, DPoint(-1, -1));
    h.shear = DPoint(100, 0);
    EXPECT_EQ(hitTest(DPoint(101, 1), c, h, out), kShearHandle);
    EXPECT_EQ(out, c.c[3]);
}

TEST(PowerMoveGeometry, HandlesLieAwayFromTheBoxAlongItsSides) {
    const Corners c = rectangleCorners();
    // Shear handle: below corner 3 on the line of side 1-3.
    EXPECT_EQ(shearHandleOffset(c, 20), DVector(0, -20));
    // Rotation handle: beside the middle of side 3-1, away from the box.
    EXPECT_EQ(rotationHandleOffset(c, 20), DVector(20, 25));
    EXPECT_EQ(handleOffset(DVector(3, -3), 20), DVector(20, -20));  // w.x + w.y = 0 takes +d
    EXPECT_EQ(handleOffset(DVector(0, 0), 20), DVector(0, -20));
    EXPECT_EQ(handleOffset(DVector(4, 2), 20), DVector(-20, -10));
    EXPECT_EQ(handleOffset(DVector(-1, -3), 20), DVector(20.0 / 3, 20));
}

TEST(PowerMoveGeometry, SizingCursorsFollowTheDirection) {
    const DPoint o(0, 0);
    const double e = std::numbers::pi / 8;
    const struct {
        double angle;
        int cursor;
    } cases[] = {{0, 32644},
                 {e, 32642},
                 {std::numbers::pi / 4, 32642},
                 {std::numbers::pi / 2, 32645},
                 {3 * std::numbers::pi / 4, 32643},
                 {std::numbers::pi, 32644},
                 {-std::numbers::pi / 4, 32643},
                 {-3 * std::numbers::pi / 4, 32642},
                 {-std::numbers::pi / 2, 32645}};
    for (const auto& c : cases)
        EXPECT_EQ(resizeCursorFor(o, DPoint(std::cos(c.angle), std::sin(c.angle))), c.cursor) << c.angle;
}

TEST(PowerMoveGeometry, ARectangleNeedsNoShearAndABoxOnOneLineCannotBeSquared) {
    P2DTrans shear;
    ASSERT_TRUE(squaringShear(rectangleCorners(), shear));
    EXPECT_NEAR(shear.b, 0, 1e-9);
    Corners line;
    line.c[0] = DPoint(-10, 0);
    line.c[1] = DPoint(10, 0);
    line.c[2] = DPoint(-20, 0);
    line.c[3] = DPoint(0, 0);
    shear = P2DTrans();
    EXPECT_FALSE(squaringShear(line, shear));
    EXPECT_EQ(shear.b, 0);
    EXPECT_TRUE(isQuarterTurn(-4.712388981));
    EXPECT_FALSE(isQuarterTurn(1.5707));
}

TEST(PowerMoveGeometry, PointsFollowScaleThenRotationAboutThePivotThenTheMove) {
    Change change;
    change.referenceCentre = DPoint(50, 25);
    change.pivot = DPoint(50, 25);
    EXPECT_EQ(change.map(DPoint(100, 0)), DPoint(100, 0));
    EXPECT_EQ(change.rotationAngle(), 0);
    change.scale = P2DTrans::scaling(2, 2);
    EXPECT_EQ(change.map(DPoint(100, 0)), DPoint(150, -25));
    change.scale = P2DTrans();
    // A quarter turn dragged counter-clockwise about the pivot.
    change.rotationGrab = DPoint(60, 25);
    change.rotationCurrent = DPoint(50, 35);
    const DPoint turned = change.map(DPoint(100, 25));
    EXPECT_NEAR(turned.x, 50, 1e-9);
    EXPECT_NEAR(turned.y, 75, 1e-9);
    EXPECT_NEAR(change.rotationAngle(), std::numbers::pi / 2, 1e-9);
    change.rotationCurrent = DPoint(50, 15);  // clockwise: the angle goes round the full turn
    EXPECT_NEAR(change.rotationAngle(), 3 * std::numbers::pi / 2, 1e-9);
    change.move = DVector(1, 2);
    const DPoint moved = change.map(DPoint(50, 25));
    EXPECT_NEAR(moved.x, 51, 1e-9);
    EXPECT_NEAR(moved.y, 27, 1e-9);
    Change typed;
    typed.typedAngle = 90 * 0.017453292522222223;
    EXPECT_NEAR(typed.rotationAngle(), 1.570796327, 1e-9);
}

}  // namespace
