#include "editcmds/SliceArrangement.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <numeric>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

using i64 = long long;
using i128 = __int128;

// Points are placed on a grid centred on the outlines, as fine as keeps
// every coordinate below 2^38 grid steps (1/256 unit for outlines 2^30
// units across, a billionth of a unit for small ones): orientation
// products then need at most 80 bits and the crossing points 121, so every
// decision is exact in 128-bit integers.
constexpr double kGridReach = 274877906944.0;  // 2^38
constexpr int kFinestGrid = 30;                // 2^30 steps a unit at most
// Crossings within this many grid steps of a segment's end are taken there.
constexpr i64 kVertexSnap = 2;
// How far a flattened curve may stray from the curve it stands for.
constexpr double kArrangementFlatness = 0.05;
// The most halvings of one span while it is flattened.
constexpr int kArrangementDepth = 30;
// The most flattened points one cut may take.
constexpr size_t kArrangementPointLimit = 1000000;

struct GPt {
    i64 x = 0, y = 0;
    bool operator==(const GPt& o) const { return x == o.x && y == o.y; }
};

i128 crossOf(i64 ax, i64 ay, i64 bx, i64 by) { return static_cast<i128>(ax) * by - static_cast<i128>(ay) * bx; }
i128 sliceArrangementOrient(const GPt& a, const GPt& b, const GPt& c) {
    return crossOf(b.x - a.x, b.y - a.y, c.x - a.x, c.y - a.y);
}
int signOf(i128 v) { return (v > 0) - (v < 0); }
i128 dotAlong(const GPt& a, const GPt& b, const GPt& p) {
    return static_cast<i128>(p.x - a.x) * (b.x - a.x) + static_cast<i128>(p.y - a.y) * (b.y - a.y);
}

// n / d rounded to the nearest integer, halves away from zero; d != 0.
i64 roundedQuotient(i128 n, i128 d) {
    if (d < 0) n = -n, d = -d;
    const i128 q = n >= 0 ? (2 * n + d) / (2 * d) : -((-2 * n + d) / (2 * d));
    return static_cast<i64>(q);
}

struct Grid {
    DPoint origin;
    double scale = 1;  // steps a unit, a power of two
    GPt to(const DPoint& p) const {
        return GPt{std::llround((p.x - origin.x) * scale), std::llround((p.y - origin.y) * scale)};
    }
    DPoint from(const GPt& g) const {
        return DPoint(origin.x + static_cast<double>(g.x) / scale, origin.y + static_cast<double>(g.y) / scale);
    }
};

enum class LineKind { Closed, Open, Cut };

// A place on a flattened line: segment k (vertex k to k+1) at fraction f.
struct LinePos {
    int k = 0;
    double f = 0;
    // The span parameter of a crossing found on the curves themselves; -1
    // where it is read off the flattened segment.
    double t = -1;
};
bool samePos(const LinePos& a, const LinePos& b) { return a.k == b.k && a.f == b.f; }

// One contour or the curve, flattened: each vertex knows the span and
// parameter it came from.
struct FlatLine {
    LineKind kind = LineKind::Closed;
    int contour = -1;
    const BezierContour* source = nullptr;
    std::vector<DPoint> pts;
    std::vector<GPt> grid;
    std::vector<int> span;
    std::vector<double> t;
    std::vector<char> anchor;
    // Whether a span could not be flattened within the flatness.
    bool unfinished = false;
    // The first vertex of the run of equal grid points each vertex is in.
    std::vector<int> canonical;
    int segments() const { return static_cast<int>(pts.size()) - 1; }
};

bool straightSpan(const BezierSpan& s) { return s.p1 == s.p0 && s.p2 == s.p3; }

double distanceToSegment(const DPoint& p, const DPoint& a, const DPoint& b) {
    const double dx = b.x - a.x, dy = b.y - a.y, len = dx * dx + dy * dy;
    if (len == 0) return p.distance(a);
    const double u = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len, 0.0, 1.0);
    return p.distance(DPoint(a.x + u * dx, a.y + u * dy));
}

DPoint midOf(const DPoint& a, const DPoint& b) { return DPoint((a.x + b.x) * 0.5, (a.y + b.y) * 0.5); }

void pushVertex(FlatLine& line, const DPoint& p, int span, double t, bool anchor) {
    line.pts.push_back(p);
    line.span.push_back(span);
    line.t.push_back(t);
    line.anchor.push_back(anchor ? 1 : 0);
}

void flattenPiece(FlatLine& line, const DPoint& q0, const DPoint& q1, const DPoint& q2, const DPoint& q3, double t0,
                  double t1, int depth, int span) {
    const bool flat = std::max(distanceToSegment(q1, q0, q3), distanceToSegment(q2, q0, q3)) <= kArrangementFlatness;
    if (flat || depth >= kArrangementDepth || line.pts.size() > kArrangementPointLimit) {
        // A piece left bent would let the crossings stray from the curves.
        if (!flat) line.unfinished = true;
        if (t1 < 1) pushVertex(line, q3, span, t1, false);
        return;
    }
    const DPoint l1 = midOf(q0, q1), m = midOf(q1, q2), r2 = midOf(q2, q3);
    const DPoint l2 = midOf(l1, m), r1 = midOf(m, r2), c = midOf(l2, r1);
    const double tm = (t0 + t1) * 0.5;
    flattenPiece(line, q0, l1, l2, c, t0, tm, depth + 1, span);
    flattenPiece(line, c, r1, r2, q3, tm, t1, depth + 1, span);
}

// Anchor j stands at (span j, t 0), the last anchor at (last span, t 1).
void flattenLine(FlatLine& line) {
    const BezierContour& c = *line.source;
    const int n = static_cast<int>(c.size());
    if (n == 0) return;
    pushVertex(line, c[0].anchor, 0, 0, true);
    for (int j = 0; j + 1 < n; ++j) {
        const BezierSpan s(c[static_cast<size_t>(j)], c[static_cast<size_t>(j) + 1]);
        if (!straightSpan(s)) flattenPiece(line, s.p0, s.p1, s.p2, s.p3, 0, 1, 0, j);
        if (j + 2 < n)
            pushVertex(line, s.p3, j + 1, 0, true);
        else
            pushVertex(line, s.p3, j, 1, true);
    }
}

void placeOnGrid(FlatLine& line, const Grid& grid) {
    line.grid.reserve(line.pts.size());
    for (const DPoint& p : line.pts) line.grid.push_back(grid.to(p));
    line.canonical.resize(line.pts.size());
    for (size_t i = 0; i < line.pts.size(); ++i)
        line.canonical[i] = i > 0 && line.grid[i] == line.grid[i - 1] ? line.canonical[i - 1] : static_cast<int>(i);
}

// A place on a line with vertex places taken as the first of their equal
// run, so that places joined by zero-length segments compare equal.
LinePos canonicalPos(const FlatLine& line, LinePos p) {
    if (p.f >= 1) p = LinePos{p.k + 1, 0};
    if (p.f == 0) p.k = line.canonical[static_cast<size_t>(p.k)];
    return p;
}

// A place where a segment is split: its grid point, the point the pieces
// take there (worked out from the unrounded lines) and that point's rank
// (see Node).
struct Split {
    GPt g;
    DPoint at;
    int rank = 0;
    double t = -1;  // the span parameter on the segment's own curve, when found
};

struct Segment {
    int line;
    int k;
    GPt a, b;
    // Points strictly inside the segment where it is to be split; open
    // lines also note crossings at their ends (fraction 0 or 1).
    std::vector<Split> splits;
};

// Both control points of the cubic P between parameters ta and tb: its
// ends exactly at 0 and 1, straight spans kept with handles on anchors.
std::array<DPoint, 4> subSpan(const BezierSpan& s, double ta, double tb) {
    if (ta <= 0 && tb >= 1) return {s.p0, s.p1, s.p2, s.p3};
    if (straightSpan(s)) {
        const auto at = [&](double t) {
            if (t <= 0) return s.p0;
            if (t >= 1) return s.p3;
            return DPoint(s.p0.x + (s.p3.x - s.p0.x) * t, s.p0.y + (s.p3.y - s.p0.y) * t);
        };
        const DPoint a = at(ta), b = at(tb);
        return {a, a, b, b};
    }
    const auto lerp = [](const DPoint& a, const DPoint& b, double t) {
        return DPoint(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
    };
    // The part [0, tb], then its part from ta / tb on.
    std::array<DPoint, 4> q{s.p0, s.p1, s.p2, s.p3};
    if (tb < 1) {
        const DPoint a = lerp(q[0], q[1], tb), b = lerp(q[1], q[2], tb), c = lerp(q[2], q[3], tb);
        const DPoint d = lerp(a, b, tb), e = lerp(b, c, tb);
        q = {q[0], a, d, lerp(d, e, tb)};
    }
    if (ta > 0) {
        const double u = tb > 0 ? ta / tb : 0;
        const DPoint a = lerp(q[0], q[1], u), b = lerp(q[1], q[2], u), c = lerp(q[2], q[3], u);
        const DPoint d = lerp(a, b, u), e = lerp(b, c, u);
        q = {lerp(d, e, u), e, c, q[3]};
    }
    return q;
}

// The span and parameter of a place; an end at a vertex is taken at the
// end of the segment before it.
std::pair<int, double> spanAt(const FlatLine& line, LinePos p, bool asEnd) {
    if (p.t >= 0 && p.f > 0 && p.f < 1) return {line.span[static_cast<size_t>(p.k)], p.t};
    const int segs = line.segments();
    if (p.f >= 1) p = LinePos{p.k + 1, 0};
    if (asEnd && p.f == 0 && p.k > 0) p = LinePos{p.k - 1, 1};
    if (p.k >= segs) p = LinePos{segs - 1, 1};
    const size_t k = static_cast<size_t>(p.k);
    const int s = line.span[k];
    const double t0 = line.t[k], t1 = line.span[k + 1] == s ? line.t[k + 1] : 1.0;
    return {s, t0 + p.f * (t1 - t0)};
}

// The Bezier points of the line from place a to place b (a before b), its
// ends moved onto the given anchors with their handles.
BezierContour subCurve(const FlatLine& line, const LinePos& a, const LinePos& b, const DPoint& first,
                       const DPoint& last) {
    const BezierContour& c = *line.source;
    const auto [sa, ta] = spanAt(line, a, false);
    const auto [sb, tb] = spanAt(line, b, true);
    BezierContour out;
    for (int s = sa; s <= sb; ++s) {
        const BezierSpan span(c[static_cast<size_t>(s)], c[static_cast<size_t>(s) + 1]);
        const std::array<DPoint, 4> q = subSpan(span, s == sa ? ta : 0, s == sb ? tb : 1);
        if (out.empty())
            out.push_back(BPOINT(q[0], q[0], q[1]));
        else
            out.back().out = q[1];
        out.push_back(BPOINT(q[2], q[3], q[3]));
    }
    if (out.size() < 2) out.assign(2, BPOINT(first));
    const DPoint d0 = first - out.front().anchor, d1 = last - out.back().anchor;
    out.front().anchor = first, out.front().in = first, out.front().out = out.front().out + d0;
    out.back().anchor = last, out.back().out = last, out.back().in = out.back().in + d1;
    return out;
}

BezierContour reversedCurve(BezierContour c) {
    std::reverse(c.begin(), c.end());
    for (BPOINT& p : c) std::swap(p.in, p.out);
    return c;
}

struct SliceArrangementNode {
    GPt g;
    DPoint at;
    int rank = -1;  // of the point at: 3 contour anchor, 2 curve anchor, 1 flattened point, 0 crossing
};

struct Edge {
    int u = 0, v = 0;  // the source runs from u to v
    int count = 0;     // closed contour segments lying here
    bool cut = false;  // a curve segment lies here
    int line = 0;
    LinePos from, to;
    bool alive = true;
};

class Arrangement {
public:
    Arrangement(const CPolyPolyBezier& set, const BezierContour& curve) : set_(set), curve_(curve) {}

    bool run(CPolyPolyBezier& pieces);

private:
    const CPolyPolyBezier& set_;
    const BezierContour& curve_;
    Grid grid_;
    std::vector<FlatLine> lines_;
    std::vector<Segment> segments_;
    std::vector<SliceArrangementNode> nodes_;
    std::unordered_map<uint64_t, int> nodeIndex_;
    std::vector<Edge> edges_;
    std::unordered_map<uint64_t, int> edgeIndex_;
    std::vector<std::vector<int>> lineEdges_;
    // Half-edges 2e (u to v) and 2e + 1 (v to u).
    std::vector<int> adjStart_, adj_, adjPos_, walkOf_, walkStart_, walkHalf_;
    std::vector<i128> walkArea_;
    std::vector<int> compOf_;  // by node
    std::vector<signed char> leftInside_;

    bool flatten();
    void findCrossings();
    void crossPair(Segment& s, Segment& r);
    void addSplit(Segment& s, const GPt& p, const DPoint& at, int rank, double t = -1);
    bool refineCrossing(const Segment& s, const Segment& r, const GPt& x, DPoint& at, double& ts, double& tr) const;
    std::pair<DPoint, int> endOf(const Segment& s, bool second) const;
    void buildGraph();
    int nodeAt(const GPt& g, const DPoint& at, int rank);
    void addEdge(int line, int k, const LinePos& from, const LinePos& to, int a, int b);
    void pruneDangles();
    void buildWalks();
    void buildComponents();
    bool computeParity();
    int origin(int h) const {
        return (h & 1) ? edges_[static_cast<size_t>(h >> 1)].v : edges_[static_cast<size_t>(h >> 1)].u;
    }
    int dest(int h) const { return origin(h ^ 1); }
    int nextHalf(int h) const;
    BezierContour walkContour(int w) const;
    BezierContour edgeRun(const std::vector<int>& halves, size_t from, size_t to) const;
    bool continuesRun(int prev, int next) const;
    void cutOpenLine(const FlatLine& line, CPolyPolyBezier& pieces) const;
};

bool Arrangement::flatten() {
    size_t points = 0;
    bool unfinished = false;
    const auto add = [&](LineKind kind, int contour, const BezierContour* c) {
        FlatLine line;
        line.kind = kind;
        line.contour = contour;
        line.source = c;
        flattenLine(line);
        points += line.pts.size();
        unfinished = unfinished || line.unfinished;
        lines_.push_back(std::move(line));
    };
    for (int i = 0; i < set_.GetSize(); ++i) {
        const BezierContour* c = set_.getAt(i);
        if (!c) continue;
        const bool closed = c->size() > 1 && c->front().anchor == c->back().anchor;
        add(closed ? LineKind::Closed : LineKind::Open, i, c);
    }
    add(LineKind::Cut, -1, &curve_);
    if (points > kArrangementPointLimit || unfinished) return false;
    // The grid spans the outlines and the curve's segments that come near them.
    double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
    for (const FlatLine& line : lines_)
        if (line.kind != LineKind::Cut)
            for (const DPoint& p : line.pts)
                left = std::min(left, p.x), right = std::max(right, p.x), top = std::min(top, p.y),
                bottom = std::max(bottom, p.y);
    if (left > right) left = right = top = bottom = 0;
    const double cl = left - 1, cr = right + 1, ct = top - 1, cb = bottom + 1;
    const FlatLine& cut = lines_.back();
    for (size_t k = 0; k + 1 < cut.pts.size(); ++k) {
        const DPoint &a = cut.pts[k], &b = cut.pts[k + 1];
        if (std::max(a.x, b.x) < cl || std::min(a.x, b.x) > cr || std::max(a.y, b.y) < ct || std::min(a.y, b.y) > cb)
            continue;
        for (const DPoint& p : {a, b})
            left = std::min(left, p.x), right = std::max(right, p.x), top = std::min(top, p.y),
            bottom = std::max(bottom, p.y);
    }
    grid_.origin = DPoint(std::round((left + right) / 2), std::round((top + bottom) / 2));
    const double reach =
        std::max({right - grid_.origin.x, grid_.origin.x - left, bottom - grid_.origin.y, grid_.origin.y - top, 1e-9}) +
        1;
    grid_.scale =
        std::ldexp(1.0, std::clamp(static_cast<int>(std::floor(std::log2(kGridReach / reach))), 0, kFinestGrid));
    for (FlatLine& line : lines_) placeOnGrid(line, grid_);
    return true;
}

void Arrangement::addSplit(Segment& s, const GPt& p, const DPoint& at, int rank, double t) {
    const i128 along = dotAlong(s.a, s.b, p), length = dotAlong(s.a, s.b, s.b);
    if ((along > 0 && along < length) ||
        (lines_[static_cast<size_t>(s.line)].kind == LineKind::Open && along >= 0 && along <= length))
        s.splits.push_back(Split{p, at, rank, t});
}

// The rank and unrounded point of a segment's end.
std::pair<DPoint, int> Arrangement::endOf(const Segment& s, bool second) const {
    const FlatLine& line = lines_[static_cast<size_t>(s.line)];
    const size_t v = static_cast<size_t>(s.k) + (second ? 1 : 0);
    return {line.pts[v], line.anchor[v] ? (line.kind == LineKind::Cut ? 2 : 3) : 1};
}

// A span's point and direction at t: straight spans (handles on their
// anchors) taken linearly, as they are flattened.
void spanPoint(const BezierSpan& b, double t, DPoint& p, DPoint& d) {
    if (straightSpan(b)) {
        d = b.p3 - b.p0;
        p = b.p0 + d * t;
        return;
    }
    const double u = 1 - t;
    p = b.p0 * (u * u * u) + b.p1 * (3 * u * u * t) + b.p2 * (3 * u * t * t) + b.p3 * (t * t * t);
    d = (b.p1 - b.p0) * (3 * u * u) + (b.p2 - b.p1) * (6 * u * t) + (b.p3 - b.p2) * (3 * t * t);
}

// Where the curves of two crossing segments (one of them a curved span)
// truly cross, found by Newton's method from the crossing of their
// flattened segments; false, changing nothing, when it does not settle
// near that crossing.
bool Arrangement::refineCrossing(const Segment& s, const Segment& r, const GPt& x, DPoint& at, double& ts,
                                 double& tr) const {
    const FlatLine& ls = lines_[static_cast<size_t>(s.line)];
    const FlatLine& lr = lines_[static_cast<size_t>(r.line)];
    const auto place = [&](const FlatLine& line, const Segment& seg, int& span, double& t) {
        const i128 length = dotAlong(seg.a, seg.b, seg.b);
        const LinePos pos{seg.k, static_cast<double>(dotAlong(seg.a, seg.b, x)) / static_cast<double>(length)};
        std::tie(span, t) = spanAt(line, pos, false);
        const BezierContour& c = *line.source;
        return BezierSpan(c[static_cast<size_t>(span)], c[static_cast<size_t>(span) + 1]);
    };
    int span1 = 0, span2 = 0;
    double t1 = 0, t2 = 0;
    const BezierSpan b1 = place(ls, s, span1, t1), b2 = place(lr, r, span2, t2);
    if (straightSpan(b1) && straightSpan(b2)) return false;
    DPoint p1, d1, p2, d2;
    for (int i = 0; i < 12; ++i) {
        spanPoint(b1, t1, p1, d1);
        spanPoint(b2, t2, p2, d2);
        const DPoint f = p1 - p2;
        const double det = -d1.x * d2.y + d1.y * d2.x;
        if (!(std::fabs(det) > 1e-300)) return false;
        // Solve d1 dt1 - d2 dt2 = -f.
        const double dt1 = (-f.x * -d2.y - -f.y * -d2.x) / det;
        const double dt2 = (d1.x * -f.y - d1.y * -f.x) / det;
        t1 = std::clamp(t1 + dt1, 0.0, 1.0);
        t2 = std::clamp(t2 + dt2, 0.0, 1.0);
    }
    spanPoint(b1, t1, p1, d1);
    spanPoint(b2, t2, p2, d2);
    const double reach = 4 * kArrangementFlatness;
    if (!(p1.distance(p2) < 1e-7 * (1 + std::fabs(p1.x) + std::fabs(p1.y))) || p1.distance(at) > reach ||
        !(t1 > 0 && t1 < 1 && t2 > 0 && t2 < 1))
        return false;
    at = p1;
    ts = t1, tr = t2;
    return true;
}

void Arrangement::crossPair(Segment& s, Segment& r) {
    const GPt &a = s.a, &b = s.b, &c = r.a, &d = r.b;
    if (std::max(a.x, b.x) < std::min(c.x, d.x) || std::max(c.x, d.x) < std::min(a.x, b.x) ||
        std::max(a.y, b.y) < std::min(c.y, d.y) || std::max(c.y, d.y) < std::min(a.y, b.y))
        return;
    const auto [pa, ra] = endOf(s, false);
    const auto [pb, rb] = endOf(s, true);
    const auto [pc, rc] = endOf(r, false);
    const auto [pd, rd] = endOf(r, true);
    const i128 d1 = sliceArrangementOrient(c, d, a), d2 = sliceArrangementOrient(c, d, b);
    if (d1 == 0 && d2 == 0) {
        // On one line: each takes the other's ends that lie inside it.
        addSplit(s, c, pc, rc);
        addSplit(s, d, pd, rd);
        addSplit(r, a, pa, ra);
        addSplit(r, b, pb, rb);
        return;
    }
    const i128 d3 = sliceArrangementOrient(a, b, c), d4 = sliceArrangementOrient(a, b, d);
    if (signOf(d1) * signOf(d2) > 0 || signOf(d3) * signOf(d4) > 0) return;
    if (d1 == 0 || d2 == 0 || d3 == 0 || d4 == 0) {
        if (d1 == 0) addSplit(r, a, pa, ra), addSplit(s, a, pa, ra);
        if (d2 == 0) addSplit(r, b, pb, rb), addSplit(s, b, pb, rb);
        if (d3 == 0) addSplit(s, c, pc, rc), addSplit(r, c, pc, rc);
        if (d4 == 0) addSplit(s, d, pd, rd), addSplit(r, d, pd, rd);
        return;
    }
    // A proper crossing, placed on the grid point nearest it and kept
    // within both segments.
    const i128 den = d1 - d2;
    GPt x{a.x + roundedQuotient(static_cast<i128>(b.x - a.x) * d1, den),
          a.y + roundedQuotient(static_cast<i128>(b.y - a.y) * d1, den)};
    DPoint at = grid_.from(x);
    int rank = 0;
    const auto keepWithin = [&](const GPt& p, const GPt& q, const DPoint& dp, const DPoint& dq, int rp, int rq) {
        const i128 along = dotAlong(p, q, x);
        if (along <= 0) x = p, at = dp, rank = rp;
        if (along >= dotAlong(p, q, q)) x = q, at = dq, rank = rq;
    };
    // The pieces meet where the unrounded lines cross, when that lies on
    // the grid point's cell.
    {
        const long double ex = static_cast<long double>(pb.x) - pa.x, ey = static_cast<long double>(pb.y) - pa.y;
        const long double fx = static_cast<long double>(pd.x) - pc.x, fy = static_cast<long double>(pd.y) - pc.y;
        const long double det = ex * fy - ey * fx;
        if (det != 0) {
            const long double t =
                ((static_cast<long double>(pc.x) - pa.x) * fy - (static_cast<long double>(pc.y) - pa.y) * fx) / det;
            const DPoint exact(static_cast<double>(pa.x + t * ex), static_cast<double>(pa.y + t * ey));
            if (std::fabs(exact.x - at.x) * grid_.scale <= 1 && std::fabs(exact.y - at.y) * grid_.scale <= 1)
                at = exact;
        }
    }
    keepWithin(a, b, pa, pb, ra, rb);
    keepWithin(c, d, pc, pd, rc, rd);
    // A crossing a hair's breadth from a vertex is taken through the vertex:
    // two crossings either side of a sharp corner would otherwise meet on
    // one grid point and cut the corner's tip away with its anchor.
    const GPt* ends[] = {&a, &b, &c, &d};
    const DPoint* endAt[] = {&pa, &pb, &pc, &pd};
    const int endRank[] = {ra, rb, rc, rd};
    i64 nearest = kVertexSnap + 1;
    int snap = -1;
    for (int i = 0; i < 4; ++i) {
        const i64 gap = std::max(std::llabs(ends[i]->x - x.x), std::llabs(ends[i]->y - x.y));
        if (gap < nearest) nearest = gap, snap = i;
    }
    if (snap >= 0 && nearest > 0) x = *ends[snap], at = *endAt[snap], rank = endRank[snap];
    double ts = -1, tr = -1;
    if (rank == 0) refineCrossing(s, r, x, at, ts, tr);
    addSplit(s, x, at, rank, ts);
    addSplit(r, x, at, rank, tr);
}

void Arrangement::findCrossings() {
    // The curve's segments that come near the outlines, and every segment
    // of the outlines.
    GPt lo{INT64_MAX, INT64_MAX}, hi{INT64_MIN, INT64_MIN};
    for (const FlatLine& line : lines_)
        if (line.kind != LineKind::Cut)
            for (const GPt& g : line.grid)
                lo.x = std::min(lo.x, g.x), lo.y = std::min(lo.y, g.y), hi.x = std::max(hi.x, g.x),
                hi.y = std::max(hi.y, g.y);
    if (lo.x > hi.x) return;
    for (size_t l = 0; l < lines_.size(); ++l) {
        const FlatLine& line = lines_[l];
        for (int k = 0; k < line.segments(); ++k) {
            const GPt& a = line.grid[static_cast<size_t>(k)];
            const GPt& b = line.grid[static_cast<size_t>(k) + 1];
            if (a == b) continue;
            if (line.kind == LineKind::Cut && (std::max(a.x, b.x) < lo.x || std::min(a.x, b.x) > hi.x ||
                                               std::max(a.y, b.y) < lo.y || std::min(a.y, b.y) > hi.y))
                continue;
            segments_.push_back(Segment{static_cast<int>(l), k, a, b, {}});
        }
    }
    if (segments_.size() < 2) return;
    // A uniform grid of about two cells a segment; each segment is entered
    // in the cells its course passes, column by column.
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (const Segment& s : segments_) {
        minX = std::min({minX, double(s.a.x), double(s.b.x)});
        maxX = std::max({maxX, double(s.a.x), double(s.b.x)});
        minY = std::min({minY, double(s.a.y), double(s.b.y)});
        maxY = std::max({maxY, double(s.a.y), double(s.b.y)});
    }
    const double w = std::max(1.0, maxX - minX), h = std::max(1.0, maxY - minY);
    const double target = std::min(2.0 * static_cast<double>(segments_.size()), 4194304.0);
    const double cell = std::max({std::sqrt(w * h / target), std::max(w, h) / target, 1.0});
    const i64 nx = static_cast<i64>(w / cell) + 1, ny = static_cast<i64>(h / cell) + 1;
    const auto column = [&](double x) { return std::clamp<i64>(static_cast<i64>((x - minX) / cell), 0, nx - 1); };
    const auto row = [&](double y) { return std::clamp<i64>(static_cast<i64>((y - minY) / cell), 0, ny - 1); };
    std::vector<std::pair<i64, int>> entries;
    entries.reserve(segments_.size() * 3);
    for (size_t i = 0; i < segments_.size(); ++i) {
        const Segment& s = segments_[i];
        const double ax = double(s.a.x), ay = double(s.a.y), bx = double(s.b.x), by = double(s.b.y);
        const i64 c0 = column(std::min(ax, bx)), c1 = column(std::max(ax, bx));
        for (i64 cx = c0; cx <= c1; ++cx) {
            double y0 = std::min(ay, by), y1 = std::max(ay, by);
            if (c0 != c1 && ax != bx) {
                const double x0 = std::max(std::min(ax, bx), minX + cx * cell);
                const double x1 = std::min(std::max(ax, bx), minX + (cx + 1) * cell);
                const double ya = ay + (x0 - ax) * (by - ay) / (bx - ax), yb = ay + (x1 - ax) * (by - ay) / (bx - ax);
                y0 = std::min(ya, yb) - 2, y1 = std::max(ya, yb) + 2;
            }
            for (i64 cy = row(y0); cy <= row(y1); ++cy) entries.emplace_back(cy * nx + cx, static_cast<int>(i));
        }
    }
    std::sort(entries.begin(), entries.end());
    const auto pairs = [&](LineKind p, LineKind q) {
        if (p == LineKind::Cut || q == LineKind::Cut) return true;
        return p == LineKind::Closed && q == LineKind::Closed;
    };
    for (size_t i = 0; i < entries.size();) {
        size_t j = i;
        while (j < entries.size() && entries[j].first == entries[i].first) ++j;
        for (size_t p = i; p < j; ++p)
            for (size_t q = p + 1; q < j; ++q) {
                Segment& s = segments_[static_cast<size_t>(entries[p].second)];
                Segment& r = segments_[static_cast<size_t>(entries[q].second)];
                if (pairs(lines_[static_cast<size_t>(s.line)].kind, lines_[static_cast<size_t>(r.line)].kind))
                    crossPair(s, r);
            }
        i = j;
    }
}

int Arrangement::nodeAt(const GPt& g, const DPoint& at, int rank) {
    const uint64_t key = static_cast<uint64_t>(g.x) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(g.y);
    // The key is a hash: different points of equal keys are told apart by
    // probing the keys that follow.
    uint64_t probe = key;
    int id = -1;
    for (;;) {
        auto it = nodeIndex_.find(probe);
        if (it == nodeIndex_.end()) {
            id = static_cast<int>(nodes_.size());
            nodeIndex_.emplace(probe, id);
            nodes_.push_back(SliceArrangementNode{g, at, rank});
            return id;
        }
        if (nodes_[static_cast<size_t>(it->second)].g == g) {
            id = it->second;
            break;
        }
        ++probe;
    }
    SliceArrangementNode& node = nodes_[static_cast<size_t>(id)];
    if (rank > node.rank) node.rank = rank, node.at = at;
    return id;
}

void Arrangement::addEdge(int line, int k, const LinePos& from, const LinePos& to, int a, int b) {
    (void)k;
    const FlatLine& l = lines_[static_cast<size_t>(line)];
    const uint64_t key = (static_cast<uint64_t>(std::min(a, b)) << 32) | static_cast<uint32_t>(std::max(a, b));
    const bool closed = l.kind == LineKind::Closed;
    auto it = edgeIndex_.find(key);
    int id;
    if (it == edgeIndex_.end()) {
        id = static_cast<int>(edges_.size());
        edgeIndex_.emplace(key, id);
        edges_.push_back(Edge{a, b, closed ? 1 : 0, !closed, line, from, to, true});
    } else {
        id = it->second;
        Edge& e = edges_[static_cast<size_t>(id)];
        if (closed && e.count == 0) e.u = a, e.v = b, e.line = line, e.from = from, e.to = to;
        e.count += closed ? 1 : 0;
        e.cut = e.cut || !closed;
    }
    lineEdges_[static_cast<size_t>(line)].push_back(id);
}

void Arrangement::buildGraph() {
    lineEdges_.assign(lines_.size(), {});
    for (Segment& s : segments_) {
        const FlatLine& line = lines_[static_cast<size_t>(s.line)];
        if (line.kind == LineKind::Open) continue;
        std::vector<std::pair<i128, const Split*>> along;
        along.reserve(s.splits.size());
        for (const Split& p : s.splits) along.emplace_back(dotAlong(s.a, s.b, p.g), &p);
        std::sort(along.begin(), along.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        const i128 length = dotAlong(s.a, s.b, s.b);
        const auto [startAt, startRank] = endOf(s, false);
        const auto [endAt, endRank] = endOf(s, true);
        int prevNode = nodeAt(s.a, startAt, startRank);
        LinePos prevPos{s.k, 0};
        i128 prevAlong = 0;
        for (const auto& [at, p] : along) {
            if (at <= prevAlong || at >= length) continue;
            const int node = nodeAt(p->g, p->at, p->rank);
            const LinePos pos{s.k, static_cast<double>(at) / static_cast<double>(length), p->t};
            addEdge(s.line, s.k, prevPos, pos, prevNode, node);
            prevNode = node, prevPos = pos, prevAlong = at;
        }
        const int end = nodeAt(s.b, endAt, endRank);
        addEdge(s.line, s.k, prevPos, LinePos{s.k, 1}, prevNode, end);
    }
}

void Arrangement::pruneDangles() {
    std::vector<int> degree(nodes_.size(), 0);
    std::vector<std::vector<int>> incident(nodes_.size());
    for (size_t e = 0; e < edges_.size(); ++e)
        if (edges_[e].alive) {
            ++degree[static_cast<size_t>(edges_[e].u)], ++degree[static_cast<size_t>(edges_[e].v)];
            incident[static_cast<size_t>(edges_[e].u)].push_back(static_cast<int>(e));
            incident[static_cast<size_t>(edges_[e].v)].push_back(static_cast<int>(e));
        }
    std::vector<int> queue;
    for (size_t n = 0; n < nodes_.size(); ++n)
        if (degree[n] == 1) queue.push_back(static_cast<int>(n));
    while (!queue.empty()) {
        const int n = queue.back();
        queue.pop_back();
        if (degree[static_cast<size_t>(n)] != 1) continue;
        for (int e : incident[static_cast<size_t>(n)]) {
            Edge& edge = edges_[static_cast<size_t>(e)];
            if (!edge.alive) continue;
            edge.alive = false;
            for (int m : {edge.u, edge.v})
                if (--degree[static_cast<size_t>(m)] == 1) queue.push_back(m);
            break;
        }
    }
}

// Whether direction a comes before direction b counter-clockwise from the
// positive x axis.
bool directionBefore(i64 ax, i64 ay, i64 bx, i64 by) {
    const int ha = (ay < 0 || (ay == 0 && ax < 0)) ? 1 : 0, hb = (by < 0 || (by == 0 && bx < 0)) ? 1 : 0;
    if (ha != hb) return ha < hb;
    return crossOf(ax, ay, bx, by) > 0;
}

int Arrangement::nextHalf(int h) const {
    const int twin = h ^ 1;
    const int v = origin(twin);
    const int start = adjStart_[static_cast<size_t>(v)], degree = adjStart_[static_cast<size_t>(v) + 1] - start;
    const int i = adjPos_[static_cast<size_t>(twin)];
    return adj_[static_cast<size_t>(start + (i + degree - 1) % degree)];
}

void Arrangement::buildWalks() {
    adjStart_.assign(nodes_.size() + 1, 0);
    std::vector<int> halves;
    for (size_t e = 0; e < edges_.size(); ++e)
        if (edges_[e].alive) halves.push_back(static_cast<int>(2 * e)), halves.push_back(static_cast<int>(2 * e + 1));
    const auto dir = [&](int h) {
        const GPt& a = nodes_[static_cast<size_t>(origin(h))].g;
        const GPt& b = nodes_[static_cast<size_t>(dest(h))].g;
        return std::pair<i64, i64>{b.x - a.x, b.y - a.y};
    };
    // By origin, then counter-clockwise round each node.
    for (int h : halves) ++adjStart_[static_cast<size_t>(origin(h)) + 1];
    for (size_t n = 0; n < nodes_.size(); ++n) adjStart_[n + 1] += adjStart_[n];
    adj_.assign(halves.size(), 0);
    {
        std::vector<int> fill(adjStart_.begin(), adjStart_.end() - 1);
        for (int h : halves) adj_[static_cast<size_t>(fill[static_cast<size_t>(origin(h))]++)] = h;
    }
    for (size_t n = 0; n < nodes_.size(); ++n) {
        if (adjStart_[n + 1] - adjStart_[n] < 2) continue;
        std::sort(adj_.begin() + adjStart_[n], adj_.begin() + adjStart_[n + 1], [&](int p, int q) {
            const auto [ax, ay] = dir(p);
            const auto [bx, by] = dir(q);
            return directionBefore(ax, ay, bx, by);
        });
    }
    adjPos_.assign(2 * edges_.size(), -1);
    for (size_t i = 0; i < adj_.size(); ++i)
        adjPos_[static_cast<size_t>(adj_[i])] = static_cast<int>(i) - adjStart_[static_cast<size_t>(origin(adj_[i]))];
    walkOf_.assign(2 * edges_.size(), -1);
    walkStart_.clear();
    walkHalf_.clear();
    walkArea_.clear();
    for (int h : adj_) {
        if (walkOf_[static_cast<size_t>(h)] >= 0) continue;
        const int w = static_cast<int>(walkStart_.size());
        walkStart_.push_back(static_cast<int>(walkHalf_.size()));
        i128 area = 0;
        int cur = h;
        do {
            walkOf_[static_cast<size_t>(cur)] = w;
            walkHalf_.push_back(cur);
            const GPt& a = nodes_[static_cast<size_t>(origin(cur))].g;
            const GPt& b = nodes_[static_cast<size_t>(dest(cur))].g;
            area += crossOf(a.x, a.y, b.x, b.y);
            cur = nextHalf(cur);
        } while (cur != h && walkOf_[static_cast<size_t>(cur)] < 0);
        walkArea_.push_back(area);
    }
    walkStart_.push_back(static_cast<int>(walkHalf_.size()));
}

void Arrangement::buildComponents() {
    std::vector<int> parent(nodes_.size());
    std::iota(parent.begin(), parent.end(), 0);
    const auto find = [&](int x) {
        while (parent[static_cast<size_t>(x)] != x)
            x = parent[static_cast<size_t>(x)] = parent[static_cast<size_t>(parent[static_cast<size_t>(x)])];
        return x;
    };
    for (const Edge& e : edges_)
        if (e.alive) parent[static_cast<size_t>(find(e.u))] = find(e.v);
    compOf_.resize(nodes_.size());
    for (size_t n = 0; n < nodes_.size(); ++n) compOf_[n] = find(static_cast<int>(n));
}

// Which side of every half-edge lies in the region: each component's
// outside is placed by a ray against the other components' outline edges,
// and crossing an edge of odd contour count changes sides.
bool Arrangement::computeParity() {
    const size_t walks = walkArea_.size();
    std::vector<signed char> inside(walks, -1);
    // The outer walk of each component: the one of least (most negative) area.
    std::unordered_map<int, int> outer;
    for (size_t w = 0; w < walks; ++w) {
        const int comp = compOf_[static_cast<size_t>(origin(walkHalf_[static_cast<size_t>(walkStart_[w])]))];
        auto it = outer.find(comp);
        if (it == outer.end() || walkArea_[w] < walkArea_[static_cast<size_t>(it->second)])
            outer[comp] = static_cast<int>(w);
    }
    // Odd edges in bands of rows, for the rays.
    i64 top = INT64_MAX, bottom = INT64_MIN;
    for (const SliceArrangementNode& n : nodes_) top = std::min(top, n.g.y), bottom = std::max(bottom, n.g.y);
    const i64 bands = std::clamp<i64>(static_cast<i64>(edges_.size() / 4), 1, 65536);
    const double bandHeight = std::max(1.0, (static_cast<double>(bottom) - static_cast<double>(top) + 1) / bands);
    const auto band = [&](i64 y) {
        return std::clamp<i64>(static_cast<i64>((static_cast<double>(y) - static_cast<double>(top)) / bandHeight), 0,
                               bands - 1);
    };
    std::vector<std::vector<int>> byBand(static_cast<size_t>(bands));
    for (size_t e = 0; e < edges_.size(); ++e) {
        const Edge& edge = edges_[e];
        if (!edge.alive || edge.count % 2 == 0) continue;
        const i64 y0 = nodes_[static_cast<size_t>(edge.u)].g.y, y1 = nodes_[static_cast<size_t>(edge.v)].g.y;
        for (i64 b = band(std::min(y0, y1)); b <= band(std::max(y0, y1)); ++b)
            byBand[static_cast<size_t>(b)].push_back(static_cast<int>(e));
    }
    std::deque<int> queue;
    for (const auto& [comp, w] : outer) {
        const GPt& v =
            nodes_[static_cast<size_t>(origin(walkHalf_[static_cast<size_t>(walkStart_[static_cast<size_t>(w)])]))].g;
        int crossings = 0;
        for (int e : byBand[static_cast<size_t>(band(v.y))]) {
            const Edge& edge = edges_[static_cast<size_t>(e)];
            if (compOf_[static_cast<size_t>(edge.u)] == comp) continue;
            GPt a = nodes_[static_cast<size_t>(edge.u)].g, b = nodes_[static_cast<size_t>(edge.v)].g;
            if (a.y > b.y) std::swap(a, b);
            if (!(a.y <= v.y && v.y < b.y)) continue;
            if (sliceArrangementOrient(a, b, v) > 0) ++crossings;
        }
        inside[static_cast<size_t>(w)] = static_cast<signed char>(crossings & 1);
        queue.push_back(w);
    }
    while (!queue.empty()) {
        const size_t w = static_cast<size_t>(queue.front());
        queue.pop_front();
        for (int i = walkStart_[w]; i < walkStart_[w + 1]; ++i) {
            const int h = walkHalf_[static_cast<size_t>(i)];
            const size_t other = static_cast<size_t>(walkOf_[static_cast<size_t>(h ^ 1)]);
            const signed char side =
                static_cast<signed char>(inside[w] ^ (edges_[static_cast<size_t>(h >> 1)].count & 1));
            if (inside[other] < 0) {
                inside[other] = side;
                queue.push_back(static_cast<int>(other));
            } else if (inside[other] != side) {
                return false;  // the sides disagree: the graph is not planar
            }
        }
    }
    leftInside_.assign(2 * edges_.size(), 0);
    for (size_t h = 0; h < walkOf_.size(); ++h)
        if (walkOf_[h] >= 0) leftInside_[h] = inside[static_cast<size_t>(walkOf_[h])] > 0 ? 1 : 0;
    return true;
}

// Whether the half-edge next follows prev along the same line, in the same
// direction, from where prev ended.
bool Arrangement::continuesRun(int prev, int next) const {
    const Edge& p = edges_[static_cast<size_t>(prev >> 1)];
    const Edge& n = edges_[static_cast<size_t>(next >> 1)];
    if (p.line != n.line) return false;
    const bool pForward = origin(prev) == p.u, nForward = origin(next) == n.u;
    if (pForward != nForward) return false;
    const FlatLine& line = lines_[static_cast<size_t>(p.line)];
    const LinePos end = canonicalPos(line, pForward ? p.to : p.from);
    const LinePos start = canonicalPos(line, nForward ? n.from : n.to);
    return samePos(end, start);
}

BezierContour Arrangement::edgeRun(const std::vector<int>& halves, size_t from, size_t to) const {
    const int first = halves[from], last = halves[to];
    const Edge& f = edges_[static_cast<size_t>(first >> 1)];
    const Edge& l = edges_[static_cast<size_t>(last >> 1)];
    const FlatLine& line = lines_[static_cast<size_t>(f.line)];
    const DPoint startAt = nodes_[static_cast<size_t>(origin(first))].at;
    const DPoint endAt = nodes_[static_cast<size_t>(dest(last))].at;
    if (origin(first) == f.u) return subCurve(line, f.from, l.to, startAt, endAt);
    return reversedCurve(subCurve(line, l.from, f.to, endAt, startAt));
}

BezierContour Arrangement::walkContour(int w) const {
    std::vector<int> halves(walkHalf_.begin() + walkStart_[static_cast<size_t>(w)],
                            walkHalf_.begin() + walkStart_[static_cast<size_t>(w) + 1]);
    const size_t n = halves.size();
    // Start where a run starts.
    size_t start = 0;
    for (size_t i = 0; i < n; ++i)
        if (!continuesRun(halves[(i + n - 1) % n], halves[i])) {
            start = i;
            break;
        }
    std::rotate(halves.begin(), halves.begin() + static_cast<std::ptrdiff_t>(start), halves.end());
    BezierContour contour;
    for (size_t i = 0; i < n;) {
        size_t j = i;
        while (j + 1 < n && continuesRun(halves[j], halves[j + 1])) ++j;
        const BezierContour run = edgeRun(halves, i, j);
        if (contour.empty()) {
            contour = run;
        } else {
            contour.back().out = run.front().out;
            contour.insert(contour.end(), run.begin() + 1, run.end());
        }
        i = j + 1;
    }
    if (contour.size() > 1) {
        contour.front().in = contour.front().anchor;
        contour.back().anchor = contour.front().anchor;
        contour.back().out = contour.back().anchor;
    }
    return contour;
}

void Arrangement::cutOpenLine(const FlatLine& line, CPolyPolyBezier& pieces) const {
    std::vector<std::pair<LinePos, DPoint>> cuts;
    for (const Segment& s : segments_) {
        if (&lines_[static_cast<size_t>(s.line)] != &line) continue;
        const i128 length = dotAlong(s.a, s.b, s.b);
        for (const Split& p : s.splits) {
            const i128 at = dotAlong(s.a, s.b, p.g);
            LinePos pos{s.k, static_cast<double>(at) / static_cast<double>(length), p.t};
            DPoint where = p.at;
            if (at <= 0) pos = LinePos{s.k, 0}, where = line.pts[static_cast<size_t>(s.k)];
            if (at >= length) pos = LinePos{s.k + 1, 0}, where = line.pts[static_cast<size_t>(s.k) + 1];
            pos = canonicalPos(line, pos);
            if (pos.k == 0 && pos.f == 0) continue;
            if (canonicalPos(line, LinePos{line.segments(), 0}).k == pos.k && pos.f == 0) continue;
            cuts.emplace_back(pos, where);
        }
    }
    std::sort(cuts.begin(), cuts.end(), [](const auto& x, const auto& y) {
        return x.first.k < y.first.k || (x.first.k == y.first.k && x.first.f < y.first.f);
    });
    cuts.erase(
        std::unique(cuts.begin(), cuts.end(), [](const auto& x, const auto& y) { return samePos(x.first, y.first); }),
        cuts.end());
    if (cuts.empty()) {
        pieces.Add(new BezierContour(*line.source));
        return;
    }
    LinePos from{0, 0};
    DPoint fromAt = line.pts.front();
    for (const auto& [pos, at] : cuts) {
        pieces.Add(new BezierContour(subCurve(line, from, pos, fromAt, at)));
        from = pos, fromAt = at;
    }
    pieces.Add(new BezierContour(subCurve(line, from, LinePos{line.segments(), 0}, fromAt, line.pts.back())));
}

bool Arrangement::run(CPolyPolyBezier& pieces) {
    if (!flatten()) return false;
    findCrossings();
    buildGraph();
    pruneDangles();
    buildWalks();
    buildComponents();
    if (!computeParity()) return false;
    // Keep what bounds the region: edges with the region on a side.
    for (size_t e = 0; e < edges_.size(); ++e)
        if (edges_[e].alive && !leftInside_[2 * e] && !leftInside_[2 * e + 1]) edges_[e].alive = false;
    pruneDangles();
    const std::vector<signed char> sides = leftInside_;
    buildWalks();
    buildComponents();
    // Components the curve cuts are rebuilt from their walks; the contours
    // of the others stay as they were.
    std::vector<char> cutComponent(nodes_.size(), 0);
    for (const Edge& e : edges_)
        if (e.alive && e.count == 0) cutComponent[static_cast<size_t>(compOf_[static_cast<size_t>(e.u)])] = 1;
    std::vector<char> rebuilt(static_cast<size_t>(set_.GetSize()), 0);
    for (size_t l = 0; l < lines_.size(); ++l) {
        if (lines_[l].kind != LineKind::Closed) continue;
        for (int e : lineEdges_[l]) {
            const Edge& edge = edges_[static_cast<size_t>(e)];
            if (edge.alive && cutComponent[static_cast<size_t>(compOf_[static_cast<size_t>(edge.u)])])
                rebuilt[static_cast<size_t>(lines_[l].contour)] = 1;
        }
    }
    bool placed = false;
    for (size_t l = 0; l < lines_.size(); ++l) {
        const FlatLine& line = lines_[l];
        if (line.kind == LineKind::Cut) continue;
        if (line.kind == LineKind::Open) {
            cutOpenLine(line, pieces);
            continue;
        }
        if (!rebuilt[static_cast<size_t>(line.contour)]) {
            pieces.Add(new BezierContour(*line.source));
            continue;
        }
        if (placed) continue;
        placed = true;
        for (size_t w = 0; w + 1 < walkStart_.size(); ++w) {
            const int h = walkHalf_[static_cast<size_t>(walkStart_[w])];
            if (!sides[static_cast<size_t>(h)] ||
                !cutComponent[static_cast<size_t>(compOf_[static_cast<size_t>(origin(h))])])
                continue;
            pieces.Add(new BezierContour(walkContour(static_cast<int>(w))));
        }
    }
    // Empty or missing contours pass through as they were.
    for (int i = 0; i < set_.GetSize(); ++i)
        if (!set_.getAt(i)) pieces.Add(new BezierContour);
    return true;
}

}  // namespace

bool cutAlongArrangement(const CPolyPolyBezier& set, const BezierContour& curve, CPolyPolyBezier& pieces) {
    pieces.removeAll();
    Arrangement arrangement(set, curve);
    if (!arrangement.run(pieces)) {
        pieces.removeAll();
        return false;
    }
    return true;
}
