/*
 * Turns closed outlines into satin shapes in two steps: begin checks and stores a group with its
 * settings, and end makes the shapes from what was stored. Both look first at a script shared by
 * all sessions; while it has answers left, the next one decides the result and the outlines are
 * neither checked nor cut. Otherwise halvesShape cuts each outline at half its length through
 * curveBetween, which trims single Bezier pieces with splitPiece. Each end needs a successful
 * begin before it and uses that begin up.
 */
#include "tolvex/PAutoBreakUp.h"
#include "core/platform.h"
#include <algorithm>
#include <cmath>

namespace {

// Answers stay in the vector once used; next is the index of the coming one, and the script is
// used up when it reaches the size.
struct BreakUpScript {
    std::vector<tolvex::BreakUpAnswer> answers;
    size_t next = 0;
    std::vector<std::list<PBezierCurve>> seen;
};
BreakUpScript& breakUpScript() { return platform::processState<BreakUpScript>(); }

// The two halves of a piece at parameter t (de Casteljau).
void splitPiece(const PBezier& b, double t, PBezier& left, PBezier& right) {
    // With t = 0.5 and points at 0, 30, 60 and 90 on a line, the first step gives 15, 45 and 75,
    // the second 30 and 60, the last 45. The halves are 0, 15, 30, 45 and 45, 60, 75, 90. b must
    // not be the same object as left, because b[3] is read after left is written.
    auto lerp = [t](const DPoint& a, const DPoint& c) { return a + (c - a) * t; };
    const DPoint p01 = lerp(b[0], b[1]), p12 = lerp(b[1], b[2]), p23 = lerp(b[2], b[3]);
    const DPoint p012 = lerp(p01, p12), p123 = lerp(p12, p23);
    const DPoint mid = lerp(p012, p123);
    left = PBezier(b[0], p01, p012, mid);
    right = PBezier(mid, p123, p23, b[3]);
}

// The shape of one closed outline: its two halves, both running from its
// start, with lines across them at even fractions of their lengths.
bool halvesShape(const PBezierCurve& outline, const PAutoBreakUpData& data, SatinRenderShape& shape) {
    const double length = outline.length();
    PBezierCurvePosition half;
    // Written as !(length > 0), the test also turns away a length that is not a number.
    if (!(length > 0) || !std::isfinite(length) || outline.positionAtLength(length / 2, half) != 0) return false;
    PBezierCurve first = tolvex::curveBetween(outline, outline.firstPos(), half);
    PBezierCurve second = tolvex::curveBetween(outline, half, outline.lastPos());
    if (first.numSegments() == 0 || second.numSegments() == 0) return false;
    // The second half runs from halfway back to the start; reversed, it runs the same way as the
    // first, so equal fractions of the two rails lie opposite each other.
    second.reverse();
    shape = SatinRenderShape(first, second);
    const double spacing = data.angleLineSpacing > 0 ? data.angleLineSpacing : 40;
    const double l1 = first.length(), l2 = second.length();
    const int lines = std::clamp(static_cast<int>(std::ceil(std::max(l1, l2) / 2 / spacing)), 2, 1000);
    for (int k = 1; k <= lines; ++k) {
        // Dividing by lines + 1 keeps lines off the rail ends, where the rails meet: three lines
        // sit at 1/4, 1/2 and 3/4.
        const double f = static_cast<double>(k) / (lines + 1);
        PBezierSatinAngleLine line;
        if (first.positionAtLength(f * l1, line.first) != 0 || second.positionAtLength(f * l2, line.second) != 0)
            continue;
        shape.addAngleLine(line);
    }
    return true;
}

}  // namespace

namespace tolvex {

void scriptAutoBreakUp(const BreakUpAnswer& answer) { breakUpScript().answers.push_back(answer); }

const std::vector<std::list<PBezierCurve>>& breakUpGroupsSeen() { return breakUpScript().seen; }

PBezierCurve curveBetween(const PBezierCurve& curve, const PBezierCurvePosition& from, const PBezierCurvePosition& to) {
    const std::vector<PBezier>& pieces = curve.getSegments();
    const int n = curve.numSegments();
    if (from.segment < 0 || to.segment < 0 || from.segment >= n || to.segment >= n) return PBezierCurve();
    if (to.segment < from.segment || (to.segment == from.segment && to.t < from.t)) return PBezierCurve();
    std::vector<PBezier> out;
    for (int s = from.segment; s <= to.segment; ++s) {
        PBezier piece = pieces[size_t(s)], left, right;
        double t0 = s == from.segment ? std::clamp(from.t, 0.0, 1.0) : 0.0;
        const double t1 = s == to.segment ? std::clamp(to.t, 0.0, 1.0) : 1.0;
        if (t0 > 0) {
            splitPiece(piece, t0, left, right);
            piece = right;
        }
        if (t1 < 1) {
            // After the front is cut off, the rest has a parameter of its own from 0 to 1, so t1
            // must be rescaled. From 0.25 to 0.75, u is 0.5 / 0.75, or 2/3.
            const double u = t0 < 1 ? (t1 - t0) / (1 - t0) : 0;
            splitPiece(piece, u, left, right);
            piece = left;
        }
        // A cut at the very end of a piece leaves a single point, which is dropped; the result can
        // therefore have no segments, as halvesShape checks.
        if (!piece.isAPoint()) out.push_back(piece);
    }
    return PBezierCurve(out, 0);
}

}  // namespace tolvex

int PAutoBreakUp::beginAutoBreakUp(const std::list<PBezierCurve>& group, const PAutoBreakUpData& data) {
    BreakUpScript& script = breakUpScript();
    // Recorded before any check, so refused groups are seen too.
    script.seen.push_back(group);
    begun_ = 0;
    group_ = group;
    data_ = data;
    // An accepting answer is only read here; next moves on in endAutoBreakUp, so both calls of a
    // session use the same answer.
    if (script.next < script.answers.size()) {
        begun_ = script.answers[script.next].beginAnswer ? 1 : 0;
        if (!begun_) ++script.next;  // the answer is used up
        return begun_;
    }
    if (group.empty()) return 0;
    for (const PBezierCurve& c : group)
        if (!c.strictIsClosed() || c.numSegments() == 0 || !c.isFinite()) return 0;
    begun_ = 1;
    return 1;
}

int PAutoBreakUp::endAutoBreakUp(std::list<SatinRenderShape>& shapes, std::vector<std::pair<DPoint, DPoint>>& slices) {
    if (!begun_) return 0;
    begun_ = 0;
    BreakUpScript& script = breakUpScript();
    if (script.next < script.answers.size()) {
        // The answer is used up before endAnswer is looked at, so a scripted failure does not come
        // back in the next session.
        const tolvex::BreakUpAnswer& answer = script.answers[script.next++];
        if (!answer.endAnswer) return 0;
        shapes.insert(shapes.end(), answer.shapes.begin(), answer.shapes.end());
        slices.insert(slices.end(), answer.slices.begin(), answer.slices.end());
        return 1;
    }
    // Shapes gather in a list of their own, so an outline that fails halfway through the group
    // leaves the caller's list untouched.
    std::list<SatinRenderShape> made;
    for (const PBezierCurve& c : group_) {
        SatinRenderShape shape;
        if (!halvesShape(c, data_, shape)) return 0;
        shape.setSingleClosedContour(group_.size() == 1 ? 1 : 0);
        made.push_back(shape);
    }
    shapes.splice(shapes.end(), made);
    return 1;
}
