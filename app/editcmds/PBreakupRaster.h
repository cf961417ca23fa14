// Which edges of a needle-point path a cut line crosses. A grid whose lines
// are the distinct coordinates of the cut and of the path's box is laid over
// the cut; every cut segment (user line) and every path edge (stitch) is
// filed into the cells its closed extent touches, and only what shares a
// cell is tested for a crossing. Lines are followed cell by cell, so the work
// grows with the cells a line passes, not with its length, and a crossing in
// a cell however narrow is found. Cells are kept only where something is
// filed: a cut of many points makes a grid whose cell count is the square of
// that number.
#pragma once
#include "besko/PList.h"
#include "besko/geometry.h"
#include <cstdint>
#include <unordered_map>
#include <vector>

class PBreakupRaster {
public:
    // The grid from the sorted x and y lists (ascending, each value once,
    // finite; anything else is dropped). Fewer than two values on either
    // axis leave no cell.
    PBreakupRaster(const PList<double>& xs, const PList<double>& ys);
    PBreakupRaster(std::vector<double> xs, std::vector<double> ys);

    int getXCount() const { return static_cast<int>(xs_.size()); }
    int getYCount() const { return static_cast<int>(ys_.size()); }
    // The node (x_i, y_j); (0, 0) outside the grid.
    DPoint getNode(int i, int j) const;

    // 1 with the cell holding the point (borders belong to the lower
    // indices) or, for a point outside every cell, the nearest one; 0 for a
    // non-finite point or a grid without cells.
    int findCell(const DPoint& p, int& i, int& j) const;
    // Files a cut segment; 0 refused (a non-finite end or no cell), 1 filed.
    int addUserLine(const DPoint& start, const DPoint& end);
    // Files a path edge into the cells that hold cut segments; the edge's
    // number is its place among the edges added (counting refused ones). 0
    // refused, 1 done.
    int addStitchEdge(const DPoint& start, const DPoint& end);
    // The numbers of the crossed edges, ascending, each once.
    std::vector<int> crossedEdges() const;
    // Appends the later end point of every crossed edge, each point once.
    void collectSplitPoints(PList<DPoint>& out) const;
    // 1 when segment a1-a2 and segment b1-b2 meet (touching ends and
    // overlapping collinear segments included).
    static int segmentsIntersect(const DPoint& a1, const DPoint& a2, const DPoint& b1, const DPoint& b2);

    // The number of cells that hold something, for the benchmarks.
    size_t filledCells() const { return cells_.size(); }

private:
    struct Cell {
        std::vector<int> userLines;
        std::vector<int> stitches;
        int lastUser = -1;
        int lastStitch = -1;
    };
    struct Seg {
        DPoint a, b;
    };
    // Calls visit(i, j) for every cell whose closed rectangle the closed
    // segment touches (a cell may come more than once).
    template <class Visit>
    void forEachCell(const DPoint& p, const DPoint& q, Visit&& visit) const;
    // The cells (one or two) whose closed span on the axis holds v, or the
    // nearest one.
    static void spanOf(const std::vector<double>& lines, double v, int& lo, int& hi);
    int64_t key(int i, int j) const { return int64_t(i) * int64_t(ys_.size()) + j; }

    std::vector<double> xs_;
    std::vector<double> ys_;
    std::vector<Seg> userLines_;
    std::vector<Seg> stitches_;
    std::unordered_map<int64_t, Cell> cells_;
};
