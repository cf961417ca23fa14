/*
 * Bends a path through a point map, adding vertices where mapping the handles alone would stray
 * too far from the true image. A recursive helper splits each span in source coordinates until it
 * fits or the depth limit is reached. The map is applied to the stored points in one last pass, so
 * none is mapped twice.
 */
#include "wendle/wendle.h"
#include <algorithm>
#include <array>
#include <cmath>

namespace {

using WarpPiece = std::array<DPoint, 4>;
// Deep enough for a side bent far past its length; each level halves.
constexpr int kMostWarpSplits = 6;

DPoint warpCubicAt(const WarpPiece& c, double t) {
    const double u = 1 - t;
    return c[0] * (u * u * u) + c[1] * (3 * u * u * t) + c[2] * (3 * u * t * t) + c[3] * (t * t * t);
}

// De Casteljau's construction at one half: both halves together trace exactly the same curve and
// share mid.
void splitWarpPiece(const WarpPiece& c, WarpPiece& first, WarpPiece& second) {
    const DPoint ab = (c[0] + c[1]) * 0.5, bc = (c[1] + c[2]) * 0.5, cd = (c[2] + c[3]) * 0.5;
    const DPoint abc = (ab + bc) * 0.5, bcd = (bc + cd) * 0.5, mid = (abc + bcd) * 0.5;
    first = {c[0], ab, abc, mid};
    second = {mid, bcd, cd, c[3]};
}

// The pieces of one span, in source coordinates, each close enough to its
// map once its control points are mapped.
void warpPieces(const WarpPiece& c, const std::function<DPoint(const DPoint&)>& map, double tolerance, int depth,
                std::vector<WarpPiece>& out) {
    const WarpPiece mapped = {map(c[0]), map(c[1]), map(c[2]), map(c[3])};
    double worst = 0;
    for (double t : {0.25, 0.5, 0.75}) worst = std::max(worst, map(warpCubicAt(c, t)).distance(warpCubicAt(mapped, t)));
    // The negated comparison also stops the splitting when the tolerance is not a number. Six
    // levels allow at most 64 pieces for a span.
    if (depth >= kMostWarpSplits || !(worst > tolerance)) {
        out.push_back(c);
        return;
    }
    WarpPiece first, second;
    splitWarpPiece(c, first, second);
    warpPieces(first, map, tolerance, depth + 1, out);
    warpPieces(second, map, tolerance, depth + 1, out);
}

}  // namespace

int SimplePath::warp(const std::function<DPoint(const DPoint&)>& map, double tolerance) {
    const int n = numTriples();
    if (n == 0) return 0;
    std::vector<SimplePathVertexTriple> work = triples_, out;
    out.reserve(static_cast<size_t>(n));
    const int spans = n < 2 ? 0 : (closed_ ? n : n - 1);
    std::vector<WarpPiece> pieces;
    for (int i = 0; i < n; ++i) {
        out.push_back(work[i]);
        if (i >= spans) continue;
        const int j = (i + 1) % n;
        pieces.clear();
        warpPieces({work[i].vertex, work[i].out, work[j].in, work[j].vertex}, map, tolerance, 0, pieces);
        out.back().out = pieces.front()[1];
        for (size_t k = 1; k < pieces.size(); ++k)
            out.emplace_back(pieces[k - 1][2], pieces[k - 1][3], pieces[k][1], 0);
        // The next vertex is not in out yet, so its handle is changed in work and copied on its
        // turn. The closing span's next vertex is the first, copied long ago, hence the repair
        // after the loop.
        work[j].in = pieces.back()[2];
    }
    if (closed_ && spans > 0) out.front().in = work.front().in;
    for (SimplePathVertexTriple& t : out) {
        t.in = map(t.in);
        t.vertex = map(t.vertex);
        t.out = map(t.out);
    }
    triples_ = std::move(out);
    return 0;
}
