#include "editcmds/SliceCmds.h"
#include "corvane/IOutlineWin.h"
#include "corvane/PMetaCmd.h"
#include "corvane/PToolWin.h"
#include "corvane/PathSegPathDesign.h"
#include "corvane/PathSegStitchClientActionCommand.h"
#include "corvane/SimplePathOperationCmd.h"
#include "editcmds/BezierContours.h"
#include "editcmds/BreakupAfterCut.h"
#include "editcmds/EditWindow.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "rastock/rastock.h"
#include <algorithm>
#include <cmath>

SimplePathPosition clampPathPosition(const SimplePathPosition& pos, const SimplePath& path) {
    SimplePathPosition r = pos;
    const int triples = static_cast<int>(path.getTripleList().size());
    if (r.t > 1) {
        if (r.index + 1 < triples)
            r = SimplePathPosition(r.index + 1, r.t - 1);
        else
            r.t = 1;
    } else if (r.t < 0) {
        if (r.index > 0)
            r = SimplePathPosition(r.index - 1, r.t + 1);
        else
            r.t = 0;
    }
    return r;
}

namespace {

// The flatness curved pieces of an outline are taken to.
constexpr double kChordFlatness = 0.25;

double cross(const DPoint& a, const DPoint& b) { return a.x * b.y - a.y * b.x; }

// How far the span strays from the straight line between its ends: no
// further than its handles do (the span keeps within their hull).
double spanStraying(const BezierSpan& span) {
    const DPoint d = span.p3 - span.p0;
    const double len = std::hypot(d.x, d.y);
    if (len == 0) return std::max(span.p0.distance(span.p1), span.p0.distance(span.p2));
    double most = 0;
    for (const DPoint& h : {span.p1, span.p2}) {
        const DPoint e = h - span.p0;
        const double along = (d.x * e.x + d.y * e.y) / len;
        // Beyond an end, the distance to that end.
        const double off = along < 0     ? std::hypot(e.x, e.y)
                           : along > len ? h.distance(span.p3)
                                         : std::fabs(cross(d, e)) / len;
        most = std::max(most, off);
    }
    return most;
}

double distanceToEdge(const DPoint& p, const DPoint& a, const DPoint& b) {
    const DPoint d = b - a, e = p - a;
    const double len2 = d.x * d.x + d.y * d.y;
    const double u = len2 > 0 ? std::clamp((d.x * e.x + d.y * e.y) / len2, 0.0, 1.0) : 0.0;
    return p.distance(a + d * u);
}

bool positionBefore(const SimplePathPosition& a, const SimplePathPosition& b) {
    return a.index < b.index || (a.index == b.index && a.t < b.t);
}

// The place on the segment's stitch-client path of a position on one of its
// paths: the clients count the paths in the segment's order.
StitchClientGenericPoint clientPlace(const PathSeg& segment, const SimplePath* path, const SimplePathPosition& pos) {
    const int index = segment.getSimplePaths().find(const_cast<SimplePath*>(path));
    return StitchClientGenericPoint(StitchClientPathPosition(index, pos));
}

}  // namespace

bool sliceChordLiesInside(const std::vector<const SimplePath*>& paths, const DPoint& from, const DPoint& to) {
    const auto usable = [](const DPoint& p) {
        return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) <= kContourCoordinateLimit &&
               std::fabs(p.y) <= kContourCoordinateLimit;
    };
    if (!usable(from) || !usable(to) || from == to) return false;
    // The closed outlines as polygons, and how far a point on the true
    // outline may lie from them.
    std::vector<RealPolyline> rings;
    double band = 0, scale = std::max({std::fabs(from.x), std::fabs(from.y), std::fabs(to.x), std::fabs(to.y)});
    for (const SimplePath* path : paths) {
        if (!path || !path->isClosedSimplePath()) continue;
        BezierContour contour;
        pathToContour(path, &contour);
        if (!contourIsUsable(contour)) return false;
        if (contour.size() < 2) continue;
        RealPolyline ring;
        for (size_t i = 0; i + 1 < contour.size(); ++i) {
            BezierSpan span(contour[i], contour[i + 1]);
            span.tolerance = kChordFlatness;
            const double straying = spanStraying(span);
            if (straying <= 1e-9 * span.p0.distance(span.p3)) {
                // Straight: its ends are its polygon.
                if (ring.empty()) ring.push_back(span.p0);
                ring.push_back(span.p3);
                continue;
            }
            band = std::max(band, std::min(spanFlatness(span), straying));
            flattenSpan(span, ring);
        }
        for (const DPoint& q : ring) scale = std::max({scale, std::fabs(q.x), std::fabs(q.y)});
        rings.push_back(std::move(ring));
    }
    // The rounding of the points grows with their coordinates.
    band += 4e-15 * std::max(scale, 1.0);

    // Every place along the chord where it meets or comes within the band
    // of the outline; between two neighbouring places the chord is wholly
    // inside, outside or on the outline.
    const DPoint d = to - from;
    const double len2 = d.x * d.x + d.y * d.y;
    const double len = std::sqrt(len2);
    std::vector<double> cuts{0.0, 1.0};
    const auto addCut = [&](double s) {
        if (s > 0 && s < 1) cuts.push_back(s);
    };
    for (const RealPolyline& ring : rings) {
        const size_t n = ring.size();
        for (size_t i = 0; i < n; ++i) {
            const DPoint& a = ring[i];
            const DPoint& b = ring[(i + 1) % n];
            const DPoint e = b - a;
            // A vertex near the chord.
            const double along = ((a.x - from.x) * d.x + (a.y - from.y) * d.y) / len2;
            if (std::fabs(cross(d, a - from)) / len <= band) addCut(along);
            const double denom = cross(d, e);
            if (denom == 0) continue;
            const double s = cross(a - from, e) / denom;
            const double u = cross(a - from, d) / denom;
            if (u >= 0 && u <= 1) addCut(s);
        }
    }
    std::sort(cuts.begin(), cuts.end());

    bool inside = false;
    for (size_t k = 0; k + 1 < cuts.size(); ++k) {
        if ((cuts[k + 1] - cuts[k]) * len <= band * 1e-3) continue;
        const DPoint m = from + d * ((cuts[k] + cuts[k + 1]) / 2);
        double nearest = HUGE_VAL;
        bool in = false;
        for (const RealPolyline& ring : rings) {
            const size_t n = ring.size();
            for (size_t i = 0; i < n; ++i) {
                const DPoint& a = ring[i];
                const DPoint& b = ring[(i + 1) % n];
                nearest = std::min(nearest, distanceToEdge(m, a, b));
                if ((a.y > m.y) != (b.y > m.y) && m.x < a.x + (m.y - a.y) * (b.x - a.x) / (b.y - a.y)) in = !in;
            }
        }
        if (nearest <= band) continue;  // along the outline
        if (!in) return false;
        inside = true;
    }
    return inside;
}

SliceCmd::SliceCmd(IDesignWin* window, PathSeg* segment, PHashablePointer<SimplePath> firstPath,
                   const SimplePathPosition& firstPos, PHashablePointer<SimplePath> secondPath,
                   const SimplePathPosition& secondPos, int split, int breakUp)
    : PBaseCmd(window),
      window_(window),
      segment_(segment),
      firstPath_(firstPath),
      firstPos_(firstPos),
      secondPath_(secondPath),
      secondPos_(secondPos),
      splitMode(split),
      breakUpAfter(breakUp) {}

SliceCmd::~SliceCmd() = default;

int SliceCmd::execute() {
    SimplePath* first = firstPath_.get();
    SimplePath* second = secondPath_.get();
    UnifiedDesign* design = window_ ? window_->getUnifiedDesign() : nullptr;
    if (!segment_ || !first || !second || !design) return 0;
    const bool samePath = first == second;
    SimplePathPosition p1 = firstPos_, p2 = secondPos_;
    if (samePath && p1 == p2) return 0;
    if (samePath && positionBefore(p2, p1)) std::swap(p1, p2);
    // A cut across closed outlines must run inside them: a chord through a
    // hole or beyond the outline would join pieces that do not meet.
    if (!splitMode && first->isClosedSimplePath() && second->isClosedSimplePath()) {
        DPoint from, to;
        std::vector<const SimplePath*> members;
        for (const auto& p : segment_->getSimplePaths()) members.push_back(p.get());
        if (first->locatePosition(p1, from) != 0 || second->locatePosition(p2, to) != 0 ||
            !sliceChordLiesInside(members, from, to)) {
            if (PathUserConsole* console = window_->getPathUserConsole()) console->reportPathError(4);
            return 0;
        }
    }
    const int code = segment_->getBreakupCode(1);

    // A fill broken up along the cut keeps its stitch direction on both
    // sides: angle lines just inside (A, B) and just outside (C, D) the
    // stretch between the cut points.
    StitchClientGenericPoint a, b, c, d;
    if (code == 6) {
        SimplePathPosition q1(p1.index, p1.t + 0.01), q2(p2.index, samePath ? p2.t - 0.01 : p2.t + 0.01);
        q1 = clampPathPosition(q1, *first);
        q2 = clampPathPosition(q2, *second);
        a = clientPlace(*segment_, first, q1);
        b = clientPlace(*segment_, second, q2);
        q1.t -= 0.02;
        q2.t += samePath ? 0.02 : -0.02;
        q1 = clampPathPosition(q1, *first);
        q2 = clampPathPosition(q2, *second);
        c = clientPlace(*segment_, first, q1);
        d = clientPlace(*segment_, second, q2);
    }

    // The cut points become vertices; the later operations name the
    // vertices these will make.
    using F = SimplePathOperationFactory;
    std::vector<SimplePathOperation*> operations;
    // A point at the end of a piece (t = 1) is its next vertex already.
    if (p1.t > 0 && p1.t < 1) {
        operations.push_back(F::createAddVertexAtPositionOperation(*first, p1));
        if (samePath && p1.index == p2.index)
            p2 = SimplePathPosition(p2.index + 1, (p2.t - p1.t) / (1 - p1.t));
        else if (samePath)
            p2 = SimplePathPosition(p2.index + 1, p2.t);
        p1 = SimplePathPosition(p1.index + 1, 0);
    }
    if (p2.t > 0 && p2.t < 1) {
        operations.push_back(F::createAddVertexAtPositionOperation(*second, p2));
        p2 = SimplePathPosition(p2.index + 1, 0);
    }
    // Paths a cut makes belong to the design: segments and undo records
    // refer to them beyond this command's life.
    auto newPath = [&] { return design->adoptSimplePath(std::make_unique<SimplePath>()); };
    if (splitMode) {
        if (samePath) p2.index -= p1.index;
        if (samePath && !first->isClosedSimplePath()) {
            SimplePath* x = newPath();
            SimplePath* y = newPath();
            operations.push_back(F::createSplitVertexOperation(*first, p1, x, y));
            operations.push_back(F::createSplitVertexOperation(*y, p2, nullptr, newPath()));
        } else {
            operations.push_back(F::createSplitVertexOperation(*first, p1, nullptr, newPath()));
            operations.push_back(F::createSplitVertexOperation(*second, p2, nullptr, newPath()));
        }
    } else {
        operations.push_back(F::createSlicePathOperation(*first, p1, *second, p2, newPath(), newPath()));
    }

    composite.begin(window_);
    if (code == 6 && !segment_->getStitchClients().isEmpty()) {
        StitchClientBase& client = *segment_->getStitchClients()[0];
        for (auto [from, to] : {std::pair{b, a}, std::pair{d, c}}) {
            StitchClientAngleLineList line{{{from, to}, LT_AngleLine}};
            composite.add(new PathSegStitchClientActionCommand(
                              *window_, *segment_, client, TatamiStitchClient_Factory::createAddAngleLinesAction(line),
                              0, 0, 0, 0),
                          false);
        }
    }
    PathUserConsole* console = window_->getPathUserConsole();
    for (SimplePathOperation* op : operations) composite.addPathOperation(*segment_, *design, op, true);
    // The break-up is decided after the cut, which may be what makes a
    // compound of a single outline; a compound from before must break up.
    if (breakUpAfter && console) composite.add(new CutPiecesBreakupCmd(window_, segment_), code != 0);
    return composite.run();
}

int SliceCmd::undo() { return composite.undo(); }

int SliceCmd::canPreserveStcEdits() { return editcmds::selectionKeepsStitchEdits(window_); }
