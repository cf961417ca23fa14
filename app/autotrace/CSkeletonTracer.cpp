/*
 * Turns lines one pixel wide into Bezier curves by walking along their pixels. The bitmap is first
 * copied into a raster with a border of one cell, where 0 is empty, 1 a line cell and 2 a node (an
 * end or a junction). Chains are walked from the nodes first, and the line cells still left are
 * walked as loops. A walk erases the line cells it passes, so a line cell goes into one chain
 * while a node can serve several.
 */
#include "autotrace/CSkeletonTracer.h"
#include "lumbrit/FitCurve.h"
#include <cstdlib>
#include <memory>

namespace {

// The neighbours in the order a chain looks at them.
constexpr int kFollowDx[8] = {-1, -1, -1, 0, 0, 1, 1, 1};
constexpr int kFollowDy[8] = {-1, 0, 1, -1, 1, -1, 0, 1};

// How closely a fitted curve follows its samples (a squared distance in
// pixels).
constexpr double kFitError = 1.0;

// One neighbour (dx, dy) and the first count offsets of ox, oy, measured from the centre cell. A
// straight neighbour has the three cells beyond it, a diagonal one the five round its outer
// corner.
struct Outward {
    int dx, dy;
    int count;
    int ox[5], oy[5];
};
// Each neighbour and the cells beyond it that show the line goes on.
constexpr Outward kOutward[8] = {
    {-1, -1, 5, {-2, -2, -2, -1, 0}, {0, -1, -2, -2, -2}},
    {-1, 0, 3, {-2, -2, -2}, {-1, 0, 1}},
    {-1, 1, 5, {-2, -2, -2, -1, 0}, {0, 1, 2, 2, 2}},
    {0, -1, 3, {-1, 0, 1}, {-2, -2, -2}},
    {0, 1, 3, {-1, 0, 1}, {2, 2, 2}},
    {1, -1, 5, {2, 2, 2, 1, 0}, {0, -1, -2, -2, -2}},
    {1, 0, 3, {2, 2, 2}, {-1, 0, 1}},
    {1, 1, 5, {2, 2, 2, 1, 0}, {0, 1, 2, 2, 2}},
};

// Neighbours that must all be nodes for the rule to apply. Triples come before pairs because only
// the first match is used, and a pair matched first would leave the third neighbour a node.
struct ClusterRule {
    int count;
    int dx[3], dy[3];
};
// W, E, S / W, E, N / N, S, E / N, S, W / NW, SE / NE, SW / W, E / N, S /
// E, S / E, N / W, S / W, N.
constexpr ClusterRule kClusterRules[12] = {
    {3, {-1, 1, 0}, {0, 0, 1}}, {3, {-1, 1, 0}, {0, 0, -1}}, {3, {0, 0, 1}, {-1, 1, 0}}, {3, {0, 0, -1}, {-1, 1, 0}},
    {2, {-1, 1}, {-1, 1}},      {2, {1, -1}, {-1, 1}},       {2, {-1, 1}, {0, 0}},       {2, {0, 0}, {-1, 1}},
    {2, {1, 0}, {0, 1}},        {2, {1, 0}, {0, -1}},        {2, {-1, 0}, {0, 1}},       {2, {-1, 0}, {0, -1}},
};

}  // namespace

void CByteRaster::resize(int width, int height) {
    width_ = width > 0 ? width : 0;
    height_ = height > 0 ? height : 0;
    cells_.assign(size_t(width_) * size_t(height_), 0);
}

int CSkeletonTracer::neighbourCount(int x, int y) const {
    int c = 0;
    for (int k = 0; k < 8; ++k) c += raster_.get(x + kFollowDx[k], y + kFollowDy[k]) != 0;
    return c;
}

// Counts a neighbour once if a cell beyond it is set. With W and E both going on and a lone S
// pixel with nothing beyond it, neighbourCount gives 3 but this gives 2, so a bump on a line is no
// junction.
int CSkeletonTracer::branchCount(int x, int y) const {
    int branches = 0;
    for (const Outward& o : kOutward) {
        if (!raster_.get(x + o.dx, y + o.dy)) continue;
        for (int k = 0; k < o.count; ++k)
            if (raster_.get(x + o.ox[k], y + o.oy[k])) {
                ++branches;
                break;
            }
    }
    return branches;
}

void CSkeletonTracer::markNodes() {
    for (int y = 0; y < raster_.height(); ++y)
        for (int x = 0; x < raster_.width(); ++x) {
            if (!raster_.get(x, y)) continue;
            int c = neighbourCount(x, y);
            if (c > 2) c = branchCount(x, y);
            // One means an end, more than two a junction. Writing 2 during the scan does not
            // disturb later counts, which only ask whether a cell is non-zero.
            if (c == 1 || c > 2) raster_.set(x, y, 2);
        }
}

void CSkeletonTracer::resolveClusters() {
    for (int y = 0; y < raster_.height(); ++y)
        for (int x = 0; x < raster_.width(); ++x) {
            if (raster_.get(x, y) != 2) continue;
            for (const ClusterRule& rule : kClusterRules) {
                bool all = true;
                for (int k = 0; k < rule.count; ++k) all = all && raster_.get(x + rule.dx[k], y + rule.dy[k]) == 2;
                if (!all) continue;
                // The centre stays the node. Of three nodes side by side on a row, the middle one
                // matches W, E and is the one left.
                for (int k = 0; k < rule.count; ++k) raster_.set(x + rule.dx[k], y + rule.dy[k], 1);
                break;
            }
        }
}

bool CSkeletonTracer::findCell(uint8_t value, int fromRow, Cell& found) const {
    for (int y = fromRow; y < raster_.height(); ++y)
        for (int x = 0; x < raster_.width(); ++x)
            if (raster_.get(x, y) == value) {
                found = {x, y};
                return true;
            }
    return false;
}

void CSkeletonTracer::follow(Cell start, std::vector<Cell>& chain) {
    Cell at = start;
    for (bool first = true;; first = false) {
        if (!first && raster_.get(at.x, at.y) == 2) return;
        int taken = -1;
        for (int k = 0; k < 8 && taken < 0; ++k)
            if (raster_.get(at.x + kFollowDx[k], at.y + kFollowDy[k]) == 1) taken = k;
        // A node is taken only when no line cell is left beside this one. It stays set, so that
        // other chains can end on it, and stops the walk in the next round.
        for (int k = 0; k < 8 && taken < 0; ++k)
            if (raster_.get(at.x + kFollowDx[k], at.y + kFollowDy[k]) != 0) taken = k;
        if (taken < 0) return;
        at = {at.x + kFollowDx[taken], at.y + kFollowDy[taken]};
        chain.push_back(at);
        if (raster_.get(at.x, at.y) == 1) raster_.set(at.x, at.y, 0);
    }
}

void CSkeletonTracer::retire(Cell c) {
    if (raster_.get(c.x, c.y) != 2) return;
    // A node that still has a line cell beside it is kept for a further chain.
    for (int k = 0; k < 8; ++k)
        if (raster_.get(c.x + kFollowDx[k], c.y + kFollowDy[k]) == 1) return;
    raster_.set(c.x, c.y, 0);
}

void CSkeletonTracer::processChain(std::vector<Cell>& chain, std::vector<PBezierCurve>& curves) const {
    if (chain.size() > 2) {
        std::vector<FitPoint> points;
        // A chain of four cells gives samples 0 and 3; one of three cells gives a single point and
        // so no curve.
        for (size_t i = 0; i < chain.size(); i += 3) points.push_back({double(chain[i].x), double(chain[i].y)});
        if (points.size() >= 2) {
            int cubics = 0;
            std::unique_ptr<FitPoint, decltype(&std::free)> fitted(
                FitCurve(points.data(), static_cast<int>(points.size()), kFitError, &cubics), &std::free);
            if (fitted && cubics > 0) {
                std::vector<PBezier> segments;
                const FitPoint* p = fitted.get();
                for (int c = 0; c < cubics; ++c, p += 4)
                    segments.emplace_back(DPoint(p[0].x, p[0].y), DPoint(p[1].x, p[1].y), DPoint(p[2].x, p[2].y),
                                          DPoint(p[3].x, p[3].y));
                curves.emplace_back(segments);
            }
        }
    }
    chain.clear();
}

void CSkeletonTracer::extract(const DibBits* bitmap, std::vector<PBezierCurve>& curves) {
    if (!bitmap || bitmap->empty() || (bitmap->bitsPerPixel != 1 && bitmap->bitsPerPixel != 32)) return;
    const int w = bitmap->width, h = bitmap->height;
    raster_.resize(w + 2, h + 2);
    for (int y = 1; y <= h; ++y) {
        const uint8_t* row = bitmap->bits + size_t(h - y) * size_t(bitmap->rowLength);
        for (int x = 1; x <= w; ++x) {
            bool set;
            if (bitmap->bitsPerPixel == 1) {
                set = row[(x - 1) / 8] & (0x80 >> ((x - 1) % 8));
            } else {
                const uint8_t* px = row + size_t(x - 1) * 4;
                set = px[0] || px[1] || px[2];
            }
            if (set) raster_.set(x, y, 1);
        }
    }
    markNodes();
    resolveClusters();
    std::vector<Cell> chain;
    int cursor = 0;
    Cell start{};
    // A round either clears a line cell beside the start or retires the start, so the search ends.
    // Cells only drop in value here, so it can resume at the last start's row.
    while (findCell(2, cursor, start)) {
        chain.push_back(start);
        follow(start, chain);
        retire(chain.front());
        retire(chain.back());
        cursor = start.y;
        processChain(chain, curves);
    }
    cursor = 0;
    while (findCell(1, cursor, start)) {
        // Cleared before the walk, which could otherwise step back onto its own start.
        raster_.set(start.x, start.y, 0);
        chain.push_back(start);
        follow(start, chain);
        retire(chain.front());
        retire(chain.back());
        cursor = start.y;
        processChain(chain, curves);
    }
}
