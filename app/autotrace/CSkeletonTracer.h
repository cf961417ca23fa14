// Skeleton curve extraction: lines one pixel wide become Bezier curves along
// their chains, from end to junction and then around closed loops.
#pragma once
#include "autotrace/DibBits.h"
#include "orrimet/PBezier.h"
#include <cstdint>
#include <vector>

// A byte per cell; reading outside gives 0 and writing outside is ignored.
class CByteRaster {
public:
    void resize(int width, int height);
    uint8_t get(int x, int y) const {
        return x < 0 || y < 0 || x >= width_ || y >= height_ ? 0 : cells_[size_t(y) * size_t(width_) + size_t(x)];
    }
    void set(int x, int y, uint8_t value) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
        cells_[size_t(y) * size_t(width_) + size_t(x)] = value;
    }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_ = -1;
    int height_ = -1;
    std::vector<uint8_t> cells_;
};

class CSkeletonTracer {
public:
    // Appends the curves of the skeleton in bitmap (1 or 32 bits a pixel) to
    // curves, in raster coordinates: pixel column + 1, pixel row (from the
    // top) + 1. Nothing for no bitmap or another depth.
    void extract(const DibBits* bitmap, std::vector<PBezierCurve>& curves);

private:
    struct Cell {
        int x, y;
    };
    int neighbourCount(int x, int y) const;
    int branchCount(int x, int y) const;
    void markNodes();
    void resolveClusters();
    void follow(Cell start, std::vector<Cell>& chain);
    void retire(Cell c);
    void processChain(std::vector<Cell>& chain, std::vector<PBezierCurve>& curves) const;
    bool findCell(uint8_t value, int fromRow, Cell& found) const;

    CByteRaster raster_;
};
