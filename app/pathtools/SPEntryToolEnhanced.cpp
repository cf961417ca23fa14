// Enhanced-curve entry: each click appends a vertex and the handles of the
// last three vertices are worked out again so the outline runs smoothly
// through the smooth ones; closing also rounds the joint of last and first.
#include "kestrow/GDevice.h"
#include "pathtools/SPEntryTool.h"
#include <cmath>
#include <memory>

namespace {

// Below this a direction has no length: its vertices keep their handles.
constexpr double kShortest = 1e-9;

double enhLength(const DVector& v) { return std::hypot(v.x, v.y); }
// The unit vector, or false for one too short to have a direction.
bool enhUnit(const DVector& v, DVector& out) {
    double l = enhLength(v);
    // The negated comparison also refuses a NaN length. On false, out keeps its old value, which
    // the refit counts on when it leaves u at zero.
    if (!(l >= kShortest) || !std::isfinite(l)) return false;
    out = v * (1 / l);
    return true;
}
// v mirrored about the line along axis.
DVector enhMirror(const DVector& v, const DVector& axis) {
    DVector a;
    if (!enhUnit(axis, a)) return v;
    // Twice the projection on the axis, less v: (3, 4) about the x axis has d = 3 and becomes (6,
    // 0) - (3, 4) = (3, -4).
    double d = v.x * a.x + v.y * a.y;
    return a * (2 * d) - v;
}
// The tolerance applies to the squared distance, so a handle up to roughly 0.00003 units away
// counts as lying on the vertex.
bool enhOnVertex(const DPoint& handle, const DPoint& vertex) { return IS_ZERO(handle.squaredDistance(vertex), 1e-9); }
double enhCross(const DVector& a, const DVector& b) { return a.x * b.y - a.y * b.x; }

}  // namespace

void SPEntryTool::enhancedButtonDown(PEvent& event, const DPoint& point) {
    plainVariant_ = 0;
    if (!path_ && !startNewPath(point)) return;
    DPoint p = bend(point, 1);
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    int n = path_->numTriples();
    if (n > 0 && IS_EQUAL(p.x, lastPoint_.x, 1e-7) && IS_EQUAL(p.y, lastPoint_.y, 1e-7)) return;
    std::unique_ptr<GDevice> device(workspace_ ? workspace_->createXorDevice(event) : nullptr);
    // The picture as it stands leaves the screen (the band with it) and
    // comes back with the new vertex.
    if (device) {
        // The band has to go before the vertex is added: xorDrawBand starts it at the path's last
        // vertex, so afterwards it would draw a different line and leave the old one standing.
        if (!noRubberBand_ && n > 0) xorDrawRubberBand(*device);
        xorDrawNew(*device, 4);
    }
    // Mode 0 is a vertex whose handles get smoothed, mode 1 a corner. Either starts with both
    // handles on itself.
    const int vertexMode = isAlternateClick(event) ? 0 : 1;
    path_->addTriple(SimplePathVertexTriple(p, p, p, vertexMode));
    lastPoint_ = p;
    lastEnhancedPoint_ = p;
    ++enhancedClicks_;
    n = path_->numTriples();
    if (enhancedClicks_ == 1 && n > 1) noRubberBand_ = 1;
    // Each way out after the vertex is added goes through here, or the path would stay erased.
    // Marking the band as absent keeps the next mouse move from drawing one while meaning to erase
    // it.
    auto redraw = [&]() {
        if (device) xorDrawNew(*device, 4);
        noRubberBand_ = 1;
    };
    if (n < 3 || enhancedClicks_ == 1) return redraw();

    SimplePathVertexTriple t0 = path_->getTriple(n - 1), t1 = path_->getTriple(n - 2), t2 = path_->getTriple(n - 3);
    const DPoint v0 = t0.vertex, v1 = t1.vertex, v2 = t2.vertex;
    bool reverses = false;
    if (n > 3 && enhancedClicks_ > 2) {
        const DPoint v3 = path_->getTriple(n - 4).vertex;
        // The cross products of successive sides differ in sign when the outline turns one way and
        // then the other. For (0,0), (1,0), (1,1), (2,1) they are 1 and -1, so c is -1.
        double c = enhCross(v1 - v0, v2 - v1) * enhCross(v2 - v1, v3 - v2);
        if (t2.mode != 1 && c < 0) reverses = true;
    }
    if (t1.mode == 1) return redraw();

    if (ctrlVariant_ && t2.mode == 1 && t1.mode == 0 && v0 != v1) {
        std::vector<SimplePathLocationTriple> arc;
        // The first three triples replace the three existing vertices and further ones are
        // appended. An arc that was not split at v1 may give only two and falls through to the
        // refit.
        if (arcTriplesThroughPoints(v2, v1, v0, arc) && arc.size() >= 3) {
            if (t0.mode == 1) arc.back().out = arc.back().vertex;
            t2.vertex = arc[0].vertex;
            // The in handle of t2 stays, as it shapes the segment before the arc.
            t2.out = arc[0].out;
            path_->changeTriple(n - 3, t2);
            path_->changeTriple(n - 2, SimplePathVertexTriple(arc[1].in, arc[1].vertex, arc[1].out, t1.mode));
            path_->changeTriple(n - 1, SimplePathVertexTriple(arc[2].in, arc[2].vertex, arc[2].out, t0.mode));
            for (size_t i = 3; i < arc.size(); ++i)
                path_->addTriple(SimplePathVertexTriple(arc[i].in, arc[i].vertex, arc[i].out, t0.mode));
            lastPoint_ = path_->getTriple(path_->numTriples() - 1).vertex;
            return redraw();
        }
    }

    // Smooth refit. A hairpin or a repeated point leaves no direction: the
    // handles stay where they are.
    DVector a, b, t;
    // The sides run backwards from the newest vertex, so t is the tangent at v1 pointing towards
    // v2. With v2 (0,0), v1 (10,0) and v0 (10,10), a is (0,-1), b is (-1,0) and t about
    // (-0.71,-0.71).
    if (!enhUnit(v1 - v0, a) || !enhUnit(v2 - v1, b) || !enhUnit(a + b, t)) return redraw();
    DVector u(0, 0);
    if (!enhOnVertex(t2.out, v2)) enhUnit(t2.out - v2, u);
    // At a corner or where the curve begins, v2 takes t mirrored about the chord and turned round,
    // which makes the segment symmetric: the t above gives u about (0.71,-0.71).
    if (t2.mode == 1 || n == 3 || enhancedClicks_ == 2) {
        DVector m;
        if (enhUnit(enhMirror(t, v2 - v1), m)) u = m * -1;
    }
    DVector w;
    if (!enhUnit(enhMirror(t, v1 - v0), w)) return redraw();
    DPoint t2out, t1in, t1out, t0in;
    computeSegmentHandles(v2, v1, u, t, t2out, t1in, reverses ? 0 : 1);
    if (!reverses) {
        computeSegmentHandles(v1, v0, t * -1, w, t1out, t0in, 1);
    } else {
        // Where the turn reverses, the out handle is 0.4 of the side along the tangent, 4 for a
        // side of 10, and the newest vertex has its in handle on itself.
        t1out = v1 - t * (0.4 * v1.distance(v0));
        t0in = v0;
    }
    t2.out = t2out;
    t1.in = t1in;
    t1.out = t1out;
    t0.in = t0in;
    path_->changeTriple(n - 3, t2);
    path_->changeTriple(n - 2, t1);
    path_->changeTriple(n - 1, t0);
    redraw();
}

void SPEntryTool::xorDrawBand(GDevice& device, const DPoint& to) {
    if (!path_ || path_->numTriples() == 0) return;
    DPoint from = path_->getTriple(path_->numTriples() - 1).vertex;
    // A band without length is skipped on drawing and on erasing alike, so the pairs still match.
    if (from == to) return;
    GPen old = device.getPen();
    int oldXOR = device.getRasterMode() == R2_XORPEN ? 1 : 0;
    device.setPen(GPen(GColor(0x40, 0x40, 0x40)));
    device.setXOR(1);
    device.moveTo(from);
    device.lineTo(to);
    device.setPen(old);
    device.setXOR(oldXOR);
}

void SPEntryTool::xorDrawRubberBand(GDevice& device) { xorDrawBand(device, lastEnhancedPoint_); }

void SPEntryTool::enhancedMouseMove(PEvent& event) {
    plainVariant_ = 0;
    DPoint p = bend(snappedEventPoint(event), 0);
    if (connectMode_ && workspace_)
        snapTargetShown_ = snapToNearbyVertex(p, eventParent(event), workspace_->getPickTolerance(event));
    if (!(connectMode_ && snapTargetShown_)) setModeCursor(event);
    if (connectMode_ && snapTargetShown_) p = snapTarget_;
    if (!path_ || path_->numTriples() == 0 || !std::isfinite(p.x) || !std::isfinite(p.y)) return;
    std::unique_ptr<GDevice> device(workspace_ ? workspace_->createXorDevice(event) : nullptr);
    if (!device) return;
    // The old band is erased at its recorded end before the new one is drawn, and the new end is
    // recorded below for the next erasure.
    if (!noRubberBand_) xorDrawBand(*device, lastEnhancedPoint_);
    noRubberBand_ = 0;
    xorDrawBand(*device, p);
    lastEnhancedPoint_ = p;
}

int SPEntryTool::smoothClosingVertices() {
    int n = path_ ? path_->numTriples() : 0;
    if (n < 1) return 1;
    SimplePathVertexTriple f = path_->getTriple(0), l = path_->getTriple(n - 1);
    const DPoint vf = f.vertex, vl = l.vertex;
    const double x = vf.distance(vl);
    // Coinciding ends leave no closing segment to shape, which still counts as success.
    if (IS_ZERO(x, 1e-9)) return 0;
    DVector dir;
    if (l.mode == 0) {
        bool inOn = enhOnVertex(l.in, vl), outOn = enhOnVertex(l.out, vl);
        if (inOn && outOn && n >= 2) {
            DPoint prev = path_->getTriple(n - 2).vertex;
            DVector a, b, t;
            if (enhUnit(vl - vf, a) && enhUnit(prev - vl, b) && enhUnit(a + b, t)) {
                // t points from the first vertex through the last to the one before, so the out
                // handle runs against it. Each handle takes 0.4 of its own side: sides of 10 and 5
                // give 4 and 2.
                l.out = vl - t * (0.4 * x);
                l.in = vl + t * (0.4 * prev.distance(vl));
            }
        } else if (outOn) {
            // The out handle carries on the line of the in handle: with the vertex at (0,0), in at
            // (-3,0) and a closing side of 10, out becomes (4,0).
            if (enhUnit(vl - l.in, dir)) l.out = vl + dir * (0.4 * x);
        } else if (enhUnit(l.out - vl, dir)) {
            l.out = vl + dir * (0.4 * x);
        }
        path_->changeTriple(n - 1, l);
    }
    f = path_->getTriple(0);
    if (f.mode == 0) {
        if (enhOnVertex(f.in, vf)) {
            // The same rule at the first vertex, with in set opposite to out; if out lies on the
            // vertex there is no direction and in stays.
            if (enhUnit(vf - f.out, dir)) f.in = vf + dir * (0.4 * x);
        } else if (enhUnit(f.in - vf, dir)) {
            f.in = vf + dir * (0.4 * x);
        }
        path_->changeTriple(0, f);
    }
    return 0;
}
