/*
 * Makes a satin shape from a single line by shifting every piece half the width to each side and
 * laying angle lines at the joints. Corner detection reads such angle lines, compares the
 * directions of the pieces meeting there on rail 0 and adds a cornering line where the turn is
 * large enough. Each rail gets one piece per piece of the line, so one position names the same
 * joint on both.
 */
#include "umbrel/SteilToSatin.h"
#include <cmath>

namespace {
// A quarter turn scaled to length 1: (3, 4) gives (-0.8, 0.6). A zero vector stays zero, which
// avoids a division by zero.
DPoint unitNormal(const DPoint& d) {
    double len = std::hypot(d.x, d.y);
    return len > 0 ? DPoint(-d.y / len, d.x / len) : DPoint(0, 0);
}

// The direction of a piece at an end: the derivative, or towards the
// nearest distinct control point where the derivative vanishes.
DPoint direction(const PBezier& b, bool atEnd) {
    DPoint d = b.derivativeAt(atEnd ? 1.0 : 0.0);
    if (std::hypot(d.x, d.y) > 1e-12) return d;
    if (atEnd) {
        for (int i = 2; i >= 0; --i)
            if (b[i] != b[3]) return DPoint(b[3].x - b[i].x, b[3].y - b[i].y);
    } else {
        for (int i = 1; i <= 3; ++i)
            if (b[i] != b[0]) return DPoint(b[i].x - b[0].x, b[i].y - b[0].y);
    }
    // All four control points coincide; a fixed direction still gives the piece a normal to be
    // shifted along.
    return DPoint(1, 0);
}

// The piece moved by h along its normals: each end by its own normal and
// each handle with its end, which keeps straight pieces exact and curved
// ones close.
PBezier offsetPiece(const PBezier& b, double h) {
    DPoint n0 = unitNormal(direction(b, false)), n1 = unitNormal(direction(b, true));
    auto move = [h](const DPoint& p, const DPoint& n) { return DPoint(p.x + h * n.x, p.y + h * n.y); };
    return PBezier(move(b[0], n0), move(b[1], n0), move(b[2], n1), move(b[3], n1));
}

double turnDegrees(const DPoint& a, const DPoint& b) {
    double cross = a.x * b.y - a.y * b.x, dot = a.x * b.x + a.y * b.y;
    // atan2 needs no unit vectors and gives 0 to 180 degrees after the absolute value: (1, 0) to
    // (0, 1) is 90, for a left or a right turn alike.
    return std::fabs(std::atan2(cross, dot)) * 180.0 / M_PI;
}
}  // namespace

int CornerDetectionMethod::detect(SatinRenderShape& shape, int angleLines, int vertices, double scale, int cornering,
                                  int angleSet, int reversed) const {
    (void)scale, (void)cornering, (void)angleSet, (void)reversed;
    if (!angleLines || !vertices) return 0;
    const PBezierCurve& rail = shape.getRail(0);
    const auto& pieces = rail.getSegments();
    const int n = static_cast<int>(pieces.size());
    int marked = 0;
    for (const PBezierSatinAngleLine& line : shape.getAngleLines()) {
        int i = line.first.segment;
        // Only angle lines that start exactly at a joint are looked at, since a turn is measured
        // between two pieces.
        if (line.first.t != 0 || i < 0 || i >= n) continue;
        int before = i - 1;
        // The first joint has a piece before it only on a closed rail: with 4 pieces, the end of
        // piece 3 is compared with the start of piece 0.
        if (before < 0) {
            if (!rail.strictIsClosed()) continue;
            before = n - 1;
        }
        if (turnDegrees(direction(pieces[size_t(before)], true), direction(pieces[size_t(i)], false)) <=
            angleTolerance_)
            continue;
        // A line already found as a cornering line is neither added nor counted again.
        if (shape.findCorneringLine(line)) continue;
        shape.addCorneringLine(CorneringAngleLine(line.first, line.second, tag_));
        ++marked;
    }
    return marked;
}

void dirSteilToSatin(const PBezierCurve& curve, double inset, double inner, int cornerShape, bool reversed,
                     std::list<SatinRenderShape>& shapes) {
    (void)inset, (void)cornerShape;
    if (curve.numSegments() < 1 || !curve.isFinite() || !(inner > 0) || !std::isfinite(inner)) return;
    // An inner width of 4 puts the rails 2 to each side; reversed swaps their sides.
    const double h = (reversed ? -inner : inner) / 2;
    std::vector<PBezier> left, right;
    for (const PBezier& b : curve.getSegments()) {
        left.push_back(offsetPiece(b, h));
        right.push_back(offsetPiece(b, -h));
    }
    SatinRenderShape shape(PBezierCurve(left, curve.strictIsClosed()), PBezierCurve(right, curve.strictIsClosed()));
    const int n = curve.numSegments();
    for (int i = 0; i < n; ++i) shape.addAngleLine({PBezierCurvePosition(i, 0), PBezierCurvePosition(i, 0)});
    // An open curve has one more joint than pieces, so 3 pieces get 4 angle lines; on a closed one
    // the end is joint 0 again.
    if (!curve.strictIsClosed()) shape.addAngleLine({PBezierCurvePosition(n - 1, 1), PBezierCurvePosition(n - 1, 1)});
    shapes.push_back(shape);
}
