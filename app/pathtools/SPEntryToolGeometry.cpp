// The geometry of the straight, arc, circle and freehand entry modes, and the
// helpers every mode shares: Bezier pieces as vertex triples, the arc through
// three points and the handle rule of one segment.
#include "kestrow/GDevice.h"
#include "lumbrit/FitCurve.h"
#include "pathtools/SPEntryTool.h"
#include "wexlin/PCirSpline.h"
#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

bool speFinite(const DPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }
double speDot(const DVector& a, const DVector& b) { return a.x * b.x + a.y * b.y; }

// De Casteljau halves of a cubic at t.
void speSplit(const PBezier& b, double t, PBezier& left, PBezier& right) {
    // Each point moves the fraction t along its line, and the two halves together trace the same
    // curve as the whole.
    auto lerp = [t](const DPoint& a, const DPoint& c) { return a + (c - a) * t; };
    DPoint p01 = lerp(b[0], b[1]), p12 = lerp(b[1], b[2]), p23 = lerp(b[2], b[3]);
    DPoint p012 = lerp(p01, p12), p123 = lerp(p12, p23), mid = lerp(p012, p123);
    left = PBezier(b[0], p01, p012, mid);
    right = PBezier(mid, p123, p23, b[3]);
}

}  // namespace

// Appends to out without clearing it. Neighbouring pieces share an end, so n pieces give n + 1
// triples with the start and n without it; leave the start out when the path already ends there.
void SPEntryTool::beziersToLocationTriples(std::vector<SimplePathLocationTriple>& out, const std::vector<PBezier>& list,
                                           int withStart) {
    if (list.empty()) return;
    const PBezier& b0 = list.front();
    if (withStart) out.emplace_back(b0[0] - (b0[1] - b0[0]), b0[0], b0[1], 0);
    // A joint takes its in handle from the piece that ends there and its out handle from the piece
    // that begins there.
    for (size_t i = 0; i + 1 < list.size(); ++i) out.emplace_back(list[i][2], list[i][3], list[i + 1][1], 0);
    const PBezier& last = list.back();
    // Nothing follows the last piece, so its out handle mirrors the in handle: an end at (10,0)
    // with in at (8,1) gets out at (12,-1).
    out.emplace_back(last[2], last[3], last[3] - (last[2] - last[3]), 0);
}

std::vector<PBezier> SPEntryTool::arcThroughPoints(const DPoint& first, const DPoint& through, const DPoint& last) {
    PCirSpline spline(first, last);
    spline.middle(through);
    std::vector<PCirSpline::Piece> pieces;
    spline.getSegments(pieces);
    std::vector<PBezier> out;
    for (const PCirSpline::Piece& p : pieces) out.emplace_back(p[0], p[1], p[2], p[3]);
    return out;
}

int SPEntryTool::arcTriplesThroughPoints(const DPoint& first, const DPoint& through, const DPoint& last,
                                         std::vector<SimplePathLocationTriple>& out) {
    std::vector<PBezier> arc = arcThroughPoints(first, through, last);
    if (arc.empty()) return 0;
    // A lone piece is cut at the point nearest to through, so that the result has a vertex in the
    // middle. Too close to either end it stays whole and yields two triples, which is why callers
    // must check the count.
    if (arc.size() == 1) {
        double dist = 0;
        double t = arc[0].nearestParameter(through, dist);
        if (t > 1e-9 && t < 1 - 1e-9) {
            PBezier a, b;
            speSplit(arc[0], t, a, b);
            arc = {a, b};
        }
    }
    // The caller's list may already hold triples, so success is judged by growth.
    size_t before = out.size();
    beziersToLocationTriples(out, arc, 1);
    return out.size() > before ? 1 : 0;
}

// Finds how far along t0 and t1 the two tangents meet, by projecting the chord on their normals.
// For chord (10,0), t0 (0.71,-0.71) and t1 (-0.71,-0.71) both distances are about 7.07; the factor
// 0.56568 makes them about 4. Both directions should be unit vectors, t1 pointing back from the
// end.
void SPEntryTool::computeHandleLengths(const DVector& chord, const DVector& t0, const DVector& t1, double factor,
                                       double length, double& h0, double& h1) {
    DVector n0(t0.y, -t0.x), n1(t1.y, -t1.x);
    double n0t1 = speDot(n0, t1), n1t0 = speDot(n1, t0);
    // Parallel tangents never meet; the chord length stands in and also avoids a division by zero.
    h1 = IS_ZERO(n0t1, 1e-9) ? length : -speDot(n0, chord) / n0t1;
    h0 = IS_ZERO(n1t0, 1e-9) ? length : speDot(n1, chord) / n1t0;
    // Very uneven lengths are replaced by fixed shares of the chord: for a length of 10, distances
    // 18 and 2 become 4 and 1.2. These are final, so the factor is not applied to them.
    if (h0 > 0 && h1 > 0 && h0 > 8 * h1) {
        h0 = 0.4 * length;
        h1 = 0.12 * length;
        return;
    }
    if (h0 > 0 && h1 > 0 && h1 > 8 * h0) {
        h1 = 0.4 * length;
        h0 = 0.12 * length;
        return;
    }
    h0 = std::min(h0, length) * factor;
    h1 = std::min(h1, length) * factor;
    // A negative length means the tangents meet behind that end, where a handle would point the
    // wrong way. The cap above leaves negative values negative, so the test still works here.
    if (h0 < 0) h0 = 0.4 * length;
    if (h1 < 0) h1 = 0.4 * length;
}

void SPEntryTool::computeSegmentHandles(const DPoint& p0, const DPoint& p1, const DVector& t0, const DVector& t1,
                                        DPoint& h0, DPoint& h1, int tangentRule) {
    double length = p0.distance(p1);
    // With the rule, the lengths depend on where the tangents meet; without it each handle is a
    // third of the chord. A zero direction leaves its handle on the vertex in both cases.
    if (tangentRule) {
        double l0 = 0, l1 = 0;
        computeHandleLengths(p1 - p0, t0, t1, 0.56568, length, l0, l1);
        h0 = p0 + t0 * l0;
        h1 = p1 + t1 * l1;
    } else {
        h0 = p0 + t0 * (0.33333 * length);
        h1 = p1 + t1 * (0.33333 * length);
    }
}

// Called in pairs, once to erase and once to draw. Between the two, change only what the second
// picture should show: the choice of branch depends on ownerDraw_, pick_, path_ and mode_.
void SPEntryTool::xorDrawNew(GDevice& device, int context) {
    if (ownerDraw_ && ownerDraw_->overridesPathDrawing())
        ownerDraw_->drawInstead(device, context);
    else if (pick_)
        xorDrawPick(device);
    else if (path_)
        xorDrawPath(device, *path_, mode_ == Enhanced);
    if (ownerDraw_) ownerDraw_->drawAfter(device, context);
}

void SPEntryTool::straightButtonDown(PEvent& event, const DPoint& point) {
    stroke_ = 0;
    // Cleared first and set again only once a vertex has been added, so a click that returns early
    // leaves it at 0.
    straightClick_ = 0;
    setModeCursor(event);
    if (!path_ && !startNewPath(point)) return;
    DPoint p = bend(point, 1);
    if (!speFinite(p)) return;
    std::unique_ptr<GDevice> device(workspace_ ? workspace_->createXorDevice(event) : nullptr);
    // The path as it stood is on the screen: take it off, then draw it with
    // the new vertex.
    if (device) xorDrawNew(*device, 4);
    path_->addTriple(SimplePathVertexTriple(p, p, p, 2));
    straightClick_ = 1;
    lastPoint_ = p;
    lastDownPoint_ = p;
    if (device) xorDrawNew(*device, 4);
}

void SPEntryTool::straightButtonUp(PEvent& event, int& finish) {
    (void)event;
    (void)finish;
    if (!path_ || path_->numTriples() == 0) return;
    int n = path_->numTriples();
    int i = n >= 2 ? n - 2 : 0;
    path_->changeTriple(i, path_->getTriple(i));
}

void SPEntryTool::appendBeziers(const std::vector<PBezier>& list, int withStart) {
    if (list.empty()) return;
    if (!path_ && !startNewPath(list.front()[0])) return;
    if (path_->numTriples() == 0) firstPoint_ = list.front()[0];
    std::vector<SimplePathLocationTriple> triples;
    // Without the start, the out handle of the vertex already at the end of the path is not
    // touched here; the caller sets it.
    beziersToLocationTriples(triples, list, withStart);
    for (const SimplePathLocationTriple& t : triples) path_->addTriple(t);
    lastPoint_ = list.back()[3];
}

void SPEntryTool::arcOrCircleClick(PEvent& event, const DPoint& point, int circle, int& finish) {
    if (!path_ && !startNewPath(point)) return;
    std::unique_ptr<GDevice> device(workspace_ ? workspace_->createXorDevice(event) : nullptr);
    // Without a device the click is dropped before it reaches entered_.
    if (!device) return;
    if (entered_.empty()) {
        arcContinues_ = 0;
        // An arc on a path that has vertices begins at its last one, so two clicks complete it
        // instead of three.
        if (!circle && path_->numTriples() > 0) {
            entered_.push_back(path_->getTriple(path_->numTriples() - 1).vertex);
            arcContinues_ = 1;
        }
    }
    // Drawing the old markers again erases them; the whole set, new point included, is then drawn
    // afresh.
    drawPointMarkers(*device, entered_);
    entered_.push_back(point);
    drawPointMarkers(*device, entered_);
    if (entered_.size() < 3) return;
    // The three points are complete: the markers leave the screen.
    drawPointMarkers(*device, entered_);
    xorDrawNew(*device, 4);
    DPoint p0 = entered_[0], p1 = entered_[1], p2 = entered_[2];
    if (circle) {
        double a = p0.distance(p1), b = p1.distance(p2), c = p0.distance(p2);
        // The points may be clicked in any order. With distances a = 3, b = 5 and c = 4 the first
        // two change places, so the arc runs between the pair that lies 5 apart.
        if (a < b && b > c)
            std::swap(p0, p1);
        else if ((b < a || c < a) && c <= b)
            std::swap(p1, p2);
        appendBeziers(arcThroughPoints(p0, p1, p2), 1);
        DPoint centre;
        if (computeCentre(centre, p0, p1, p2) == 0 && path_->numTriples() > 0) {
            // The point across the centre from p1 guides the second arc from p2 back to p0: centre
            // (0,0) and p1 (0,5) give (0,-5).
            DPoint opposite = centre - (p1 - centre);
            std::vector<PBezier> rest = arcThroughPoints(p2, opposite, p0);
            if (rest.size() >= 2) {
                PBezier last = rest.back();
                // The last piece ends where the circle began, so it adds no vertex. Its two
                // handles go to the last and the first triple instead, and closing the path joins
                // them.
                rest.pop_back();
                PBezier firstPiece = rest.front();
                int n = path_->numTriples();
                SimplePathVertexTriple t = path_->getTriple(n - 1);
                t.out = firstPiece[1];
                path_->changeTriple(n - 1, t);
                std::vector<SimplePathLocationTriple> triples;
                beziersToLocationTriples(triples, rest, 0);
                for (const SimplePathLocationTriple& tr : triples) path_->addTriple(tr);
                n = path_->numTriples();
                t = path_->getTriple(n - 1);
                t.out = last[1];
                path_->changeTriple(n - 1, t);
                t = path_->getTriple(0);
                t.in = last[2];
                path_->changeTriple(0, t);
                path_->setClosed(1);
            }
        }
        finish = 1;
    } else {
        std::vector<PBezier> arc = arcThroughPoints(p0, p1, p2);
        if (arcContinues_ && !arc.empty() && path_->numTriples() > 0) {
            int n = path_->numTriples();
            SimplePathVertexTriple t = path_->getTriple(n - 1);
            // The existing vertex gets the arc's first handle and becomes a corner; its in handle
            // stays, so the segment before the arc keeps its shape.
            t.out = arc.front()[1];
            t.mode = 1;
            path_->changeTriple(n - 1, t);
        }
        appendBeziers(arc, arcContinues_ ? 0 : 1);
    }
    entered_.clear();
    arcContinues_ = 0;
    xorDrawNew(*device, 4);
    workspace_->refreshWindow(event);
}

void SPEntryTool::freehandMouseMove(PEvent& event) {
    if (stroke_ != 1 || !workspace_) return;
    addFreehandSample(event, workspace_->getEventPoint(event));
}

void SPEntryTool::addFreehandSample(PEvent& event, const DPoint& point) {
    if (!speFinite(point)) return;
    // Spacing is measured from the last sample kept, not the last event, so slow movement still
    // adds up to a new sample. The very first sample has nothing to compare with and is taken.
    if ((path_ || !entered_.empty()) && point.distance(lastPoint_) <= kFreehandSpacing) return;
    std::unique_ptr<GDevice> device(workspace_ ? workspace_->createXorDevice(event) : nullptr);
    // Only the newest marker is drawn: the others stand on the screen
    // already, and each sample costs the same however long the stroke.
    std::vector<DPoint> one{point};
    if (device) drawPointMarkers(*device, one);
    entered_.push_back(point);
    lastPoint_ = point;
    // A full buffer is fitted in the middle of the stroke. The markers and the old path are drawn
    // again first to erase them, since fitting changes both.
    if (static_cast<int>(entered_.size()) >= kMaxFreehandSamples) {
        if (device) {
            drawPointMarkers(*device, entered_);
            if (path_) xorDrawPath(*device, *path_, 0);
        }
        fitFreehandSamples();
        if (device && path_) xorDrawPath(*device, *path_, 0);
    }
}

void SPEntryTool::fitFreehandSamples() {
    if (entered_.empty()) return;
    if (!path_ && !startNewPath(entered_.front())) return;
    if (path_->numTriples() == 0) firstPoint_ = entered_.front();
    if (entered_.size() == 1) {
        // One sample is one vertex.
        path_->addTriple(SimplePathVertexTriple(entered_.front(), entered_.front(), entered_.front(), 0));
        lastPoint_ = entered_.front();
        entered_.clear();
        return;
    }
    std::vector<FitPoint> points;
    points.reserve(entered_.size());
    for (const DPoint& p : entered_) points.push_back({p.x, p.y});
    int count = 0;
    FitPoint* fit = FitCurve(points.data(), static_cast<int>(points.size()), 4.0, &count);
    if (!fit) return;  // the samples stay for another try
    for (int k = 0; k < count; ++k) {
        // The fit is a flat array with four control points for each piece, so piece k starts at 4
        // * k.
        const FitPoint* c = fit + 4 * k;
        DPoint c0(c[0].x, c[0].y), c1(c[1].x, c[1].y), c2(c[2].x, c[2].y), c3(c[3].x, c[3].y);
        if (k == 0) path_->addTriple(SimplePathVertexTriple(c0 - (c1 - c0), c0, c1, 0));
        // c[5] is the second control point of the next piece, for k = 0 fit[5], and gives the
        // joint its out handle. The last piece has no successor and mirrors its in handle.
        DPoint next = k + 1 < count ? DPoint(c[5].x, c[5].y) : c3 - (c2 - c3);
        path_->addTriple(SimplePathVertexTriple(c2, c3, next, 0));
        lastPoint_ = c3;
    }
    // The array belongs to this method once FitCurve returns it, and the samples are dropped only
    // after their curve is in the path.
    std::free(fit);
    entered_.clear();
}
