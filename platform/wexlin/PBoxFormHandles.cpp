#include "wexlin/PBoxFormHandles.h"
#include <cmath>

namespace {
// The corners at the ends of side 0 top, 1 right, 2 bottom, 3 left.
constexpr int kSideEnds[4][2] = {{0, 1}, {1, 3}, {3, 2}, {2, 0}};

// x -> origin + M diag(a, b) M^-1 (x - origin), M = [u v]: 0, 1 when u and
// v span no area.
int scaleAlong(PBoxForm& box, const DPoint& origin, const DVector& u, const DVector& v, double a, double b) {
    const P2DTrans m{u.x, v.x, 0, u.y, v.y, 0};
    P2DTrans inverse;
    if (!m.invert(inverse)) return 1;
    const P2DTrans t = P2DTrans::translation(origin.x, origin.y)
                           .compose(m)
                           .compose(P2DTrans::scaling(a, b))
                           .compose(inverse)
                           .compose(P2DTrans::translation(-origin.x, -origin.y));
    box.transform(t);
    return 0;
}

// The coordinates of p - origin in the frame of u and v; false without area.
bool coordinates(const DVector& u, const DVector& v, const DVector& p, double& a, double& b) {
    const double det = u.x * v.y - u.y * v.x;
    if (det == 0) return false;
    a = (p.x * v.y - p.y * v.x) / det;
    b = (u.x * p.y - u.y * p.x) / det;
    return true;
}
}  // namespace

PBoxFormHitToken hitBoxHandle(const PBoxForm& box, const DPoint& p, double tol) {
    return PBoxFormHitToken{box.getHandleHit(p, tol)};
}

int moveBoxHandle(PBoxForm& box, const PBoxFormHitToken& hit, const DPoint& to) {
    const int h = hit.handle;
    if (h < 0 || h > 11) return 1;
    if (h > 7) {
        // An envelope side's bend handle: the side bends through the point,
        // its corners stay.
        PBoxPoint* bend = box.getHandleHit(hit);
        if (!bend || !std::isfinite(to.x) || !std::isfinite(to.y)) return 1;
        bend->moveabs(to);
        box.resetMidHandles();
        return 0;
    }
    if (h < 4) {
        if (box.isEnvelope()) {
            // An envelope's corners move one at a time: the other corners
            // stay, and the sides keep their bends about their middles.
            if (!std::isfinite(to.x) || !std::isfinite(to.y)) return 1;
            box.getHandleHit(hit)->moveabs(to);
            return 0;
        }
        const int o = 3 - h;  // the opposite corner stays
        int adjacent[2], k = 0;
        for (int c = 0; c < 4; ++c)
            if (c != h && c != o) adjacent[k++] = c;
        const DPoint origin = box.getCornerHandle(o);
        const DVector u = box.getCornerHandle(adjacent[0]) - origin, v = box.getCornerHandle(adjacent[1]) - origin;
        double a, b;
        if (!coordinates(u, v, to - origin, a, b)) return 1;
        return scaleAlong(box, origin, u, v, a, b);
    }
    const int side = h - 4, opposite = (side + 2) % 4;
    const DPoint origin = box.getSideHandle(opposite);
    const DVector across = box.getSideHandle(side) - origin;
    const DVector along = box.getCornerHandle(kSideEnds[side][1]) - box.getCornerHandle(kSideEnds[side][0]);
    double a, b;
    if (!coordinates(across, along, to - origin, a, b)) return 1;
    return scaleAlong(box, origin, across, along, a, 1.0);
}

int moveBoxSide(PBoxForm& box, const PBoxFormHitToken& hit, double dx, double dy) {
    if (hit.handle < 4 || hit.handle > 7) return 1;
    return moveBoxHandle(box, hit, box.getSideHandle(hit.handle - 4) + DPoint(dx, dy));
}
