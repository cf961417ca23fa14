/*
 * Turns box corners and pointer positions into handle places, hit codes, scales and affine maps,
 * with no state kept between calls. A caller places the levers with the offset functions, passes
 * those places to hitTest and puts the result of a drag into a Change. Change moves a point in a
 * fixed order: the linear part about referenceCentre, the rotation about pivot, then the move. map
 * does this point by point and matrix builds the same result as one transform, so an edit to one
 * must be made in the other too.
 */
#include "seltools/PowerMoveGeometry.h"
#include <cmath>
#include <initializer_list>

namespace powermove {

namespace {
constexpr double kPowerMoveGeometryTolerance = 1e-9;
constexpr double kQuarterTurn = 1.570796327, kThreeQuarterTurns = 4.712388981;
constexpr double kFullTurn = 6.283185308, kHalfTurn = 3.14159265358979323846;
// An eighth of a half turn: the sizing cursors change at odd multiples.
constexpr double kEighth = 0.39269908175;
// Above this S the four angles round the point add up to a whole turn.
constexpr double kInsideSum = 0.1;
constexpr int kSizeNwse = 32642, kSizeNesw = 32643, kSizeWe = 32644, kSizeNs = 32645;

bool within(const DPoint& handle, double radius, const DPoint& at) { return at.distance(handle) <= radius; }

// A length of about zero on either side gives the factor 1, so a grab level with the centre does
// not divide by zero. Opposite signs give a negative factor: 30 over -10 is -3, a mirrored box.
double scaleFactor(double now, double before) {
    if (IS_ZERO(now, kPowerMoveGeometryTolerance) || IS_ZERO(before, kPowerMoveGeometryTolerance)) return 1.0;
    return now / before;
}

// The rotation turning the direction of from onto that of to.
P2DTrans turning(const DVector& from, const DVector& to) {
    return P2DTrans::rotation(std::atan2(to.y, to.x) - std::atan2(from.y, from.x));
}
}  // namespace

bool isQuarterTurn(double radians) {
    return IS_EQUAL(radians, kQuarterTurn, kPowerMoveGeometryTolerance) ||
           IS_EQUAL(radians, -kQuarterTurn, kPowerMoveGeometryTolerance) ||
           IS_EQUAL(radians, kThreeQuarterTurns, kPowerMoveGeometryTolerance) ||
           IS_EQUAL(radians, -kThreeQuarterTurns, kPowerMoveGeometryTolerance);
}

bool squaringShear(const Corners& corners, P2DTrans& shear) {
    // A corner angle of 60 degrees leaves a skew of 30 degrees and a shear of -0.577. Angles of 0,
    // pi and -pi, with both sides in line, give skews of pi/2, -pi/2 and 3 pi/2, which the test
    // below catches.
    const double skew = kQuarterTurn - angleRad(corners.c[1], corners.c[3], corners.c[2]);
    if (isQuarterTurn(skew)) return false;
    shear = xShear(-std::tan(skew));
    return true;
}

DVector handleOffset(const DVector& w, double d) {
    const double s = (w.x + w.y > 0 || (w.x == 0 && w.y == 0)) ? -d : d;
    if (IS_ZERO(w.x, kPowerMoveGeometryTolerance)) return {0, s};
    if (IS_ZERO(w.y, kPowerMoveGeometryTolerance)) return {s, 0};
    // For w = (3, 4) and d = 20, s is -20, a is -15 and b is -26.7. b is the larger, so the result
    // is (-15, -20). The returns above keep zero coordinates out of these divisions.
    const double a = s * w.x / w.y, b = s * w.y / w.x;
    return b * b <= a * a ? DVector(s, b) : DVector(a, s);
}

DVector shearHandleOffset(const Corners& corners, double d) { return handleOffset(corners.v(), d); }

DVector rotationHandleOffset(const Corners& corners, double d) { return corners.v() + handleOffset(corners.h(), d); }

int insideTest(const DPoint& p, const Corners& corners) {
    const DPoint* c = corners.c;
    const double angles[] = {angleRad(c[0], p, c[1]), angleRad(c[1], p, c[3]), angleRad(c[3], p, c[2]),
                             angleRad(c[2], p, c[0])};
    // From an inside point the signed angles add up to a whole turn, positive or negative by the
    // way the box runs; from outside they cancel to about zero. Both signs count because a
    // negative scale mirrors the box.
    double s = 0;
    for (double a : angles) {
        // A side seen at a half turn passes through the point: the point is
        // on the outline, which counts as outside whichever way the box runs.
        if (std::fabs(a) >= kHalfTurn - kPowerMoveGeometryTolerance) return kOutside;
        s += a;
    }
    return s > kInsideSum || s < -kInsideSum ? kInside : kOutside;
}

int hitTest(const DPoint& p, const Corners& corners, const Handles& handles, DPoint& out) {
    const double r = handles.radius;
    // The order decides where handles overlap: the pivot starts on the box centre, so a press
    // there takes the pivot and not the inside.
    if (within(handles.shear, r, p)) {
        out = corners.c[3];
        return kShearHandle;
    }
    if (within(handles.rotation, r, p)) {
        out = handles.rotation;
        return kRotationHandle;
    }
    if (within(handles.pivot, r, p)) {
        out = handles.pivot;
        return kPivot;
    }
    for (const DPoint& corner : corners.c) {
        if (within(corner, r, p)) {
            out = corner;
            return kCorner;
        }
    }
    const struct {
        DVector g;
        int code;
    } sides[] = {{corners.h(), kHorizontalSide}, {corners.v(), kVerticalSide}};
    for (const auto& side : sides) {
        for (const DPoint& handle : {handles.centre + side.g, handles.centre - side.g}) {
            if (within(handle, r, p)) {
                out = handle;
                return side.code;
            }
        }
    }
    return insideTest(p, corners);
}

int resizeCursorFor(const DPoint& from, const DPoint& to) {
    const double t = angleRad(DPoint(from.x + 1, from.y), from, to);
    const double e = kEighth;
    // Bounds are met within 1e-9: a direction of exactly pi / 8 is on one.
    auto between = [t](double lo, double hi) {
        return t >= lo - kPowerMoveGeometryTolerance && t <= hi + kPowerMoveGeometryTolerance;
    };
    // 45 degrees, 0.785, lies between e = 0.393 and 3e = 1.178 and gives 32642, as does -135
    // degrees. A bound shared by two ranges goes to the earlier test.
    if (between(e, 3 * e) || between(-7 * e, -5 * e)) return kSizeNwse;
    if (between(3 * e, 5 * e) || between(-5 * e, -3 * e)) return kSizeNs;
    if (between(5 * e, 7 * e) || between(-3 * e, -e)) return kSizeNesw;
    return kSizeWe;
}

double snapScale(double s) {
    // Whole percent toward zero, then whole fives toward zero; in doubles,
    // so that no factor overflows an integer.
    const double percent = std::trunc(s * 100);
    const double snapped = std::trunc(percent / 5) * 5 / 100;
    // Turns negative zero into plain zero: -0.04 gives -4 percent and then -0. 1.37 gives 27
    // fives, so 1.35.
    return snapped == 0 ? 0.0 : snapped;
}

P2DTrans cornerScale(const DPoint& pointer, const DPoint& grab, const DPoint& centre, bool uniform, bool snap) {
    const double sx = scaleFactor(pointer.x - centre.x, grab.x - centre.x);
    const double sy = scaleFactor(pointer.y - centre.y, grab.y - centre.y);
    if (!uniform) return P2DTrans::scaling(sx, sy);
    double s = std::fabs(sx) > std::fabs(sy) ? sx : sy;
    if (snap) s = snapScale(s);
    return P2DTrans::scaling(s, s);
}

bool Change::makeRotation(P2DTrans& rotation) const {
    const DVector a = rotationGrab - pivot, b = rotationCurrent - pivot;
    const double lengths = (a.x * a.x + a.y * a.y) * (b.x * b.x + b.y * b.y);
    if (IS_ZERO(lengths, kPowerMoveGeometryTolerance) && typedAngle == 0) return false;
    rotation = P2DTrans();
    if (!IS_ZERO(lengths, kPowerMoveGeometryTolerance)) rotation = rotation.compose(turning(a, b));
    rotation = rotation.compose(P2DTrans::rotation(typedAngle));
    return true;
}

DPoint Change::map(const DPoint& p) const {
    const P2DTrans t = scaleAndShear();
    // Subtracting the image of the origin takes out any translation in t, so only its linear part
    // acts about the centre; matrix gets the same by writing zeros in its place.
    DPoint q = referenceCentre + t.apply(p - referenceCentre) - t.apply(DPoint());
    P2DTrans r;
    if (makeRotation(r)) q = pivot + r.apply(q - pivot) - r.apply(DPoint());
    return q + move;
}

P2DTrans Change::matrix() const {
    const P2DTrans t = scaleAndShear();
    P2DTrans m = P2DTrans::translation(referenceCentre.x, referenceCentre.y)
                     .compose(P2DTrans{t.a, t.b, 0, t.d, t.e, 0})
                     .compose(P2DTrans::translation(-referenceCentre.x, -referenceCentre.y));
    P2DTrans r;
    if (makeRotation(r))
        m = P2DTrans::translation(pivot.x, pivot.y)
                .compose(P2DTrans{r.a, r.b, 0, r.d, r.e, 0})
                .compose(P2DTrans::translation(-pivot.x, -pivot.y))
                .compose(m);
    return P2DTrans::translation(move.x, move.y).compose(m);
}

double Change::rotationAngle() const {
    if (typedAngle > 0) return typedAngle;
    const DVector u = rotationCurrent - pivot, w = rotationGrab - pivot;
    const double lu = std::hypot(u.x, u.y), lw = std::hypot(w.x, w.y);
    if (IS_ZERO(lu, kPowerMoveGeometryTolerance) || IS_ZERO(lw, kPowerMoveGeometryTolerance)) return 0;
    // A grab at 90 degrees and a current direction at 30 give -60, which becomes 300.
    double a = atan3(u.y / lu, u.x / lu) - atan3(w.y / lw, w.x / lw);
    if (a < 0) a += kFullTurn;
    return a;
}

}  // namespace powermove
