/*
 * Reduces a mask to lines about one pixel wide and has them traced into curves. The mask is copied
 * into a one-bit work bitmap, thinned on a separate byte grid, written back to the bitmap and
 * handed to the tracer, which fills curves_. Thinning first cleans the outline with the region
 * stored as 0, then inverts the grid and peels the region, now 1, from alternating sides. In the
 * cleaning steps the value 2 marks cells to delete, while the peeling steps keep their marks in a
 * second grid.
 */
#include "autotrace/CSkeleton.h"
#include "autotrace/CSkeletonTracer.h"
#include <vector>

namespace {

// The working grid: a cell per pixel and a one-cell border.
class Grid {
public:
    Grid(int columns, int rows) : columns_(columns), rows_(rows), cells_(size_t(columns) * size_t(rows), 0) {}
    uint8_t& at(int x, int y) { return cells_[size_t(y) * size_t(columns_) + size_t(x)]; }
    uint8_t at(int x, int y) const { return cells_[size_t(y) * size_t(columns_) + size_t(x)]; }
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    void replace(uint8_t from, uint8_t to) {
        for (uint8_t& c : cells_)
            if (c == from) c = to;
    }

private:
    int columns_, rows_;
    std::vector<uint8_t> cells_;
};

// Neighbours 1..8: E, NE, N, NW, W, SW, S, SE (N is the row above).
constexpr int kNx[9] = {0, 1, 1, 0, -1, -1, -1, 0, 1};
// Odd numbers are the edge neighbours and even ones the diagonals, a layout the connectivity sum
// below depends on. Entry 0 is the cell itself.
constexpr int kNy[9] = {0, 0, -1, -1, -1, 0, 1, 1, 1};

// Deletes region cells with at most two region neighbours that do not join separate parts. A
// marked cell counts as background at once, so the result depends on the scan order: a straight
// one-cell-wide run met at its left or upper end is removed cell by cell in the same scan.
void removeSpurs(Grid& g) {
    for (int y = 1; y < g.rows() - 1; ++y)
        for (int x = 1; x < g.columns() - 1; ++x) {
            if (g.at(x, y) != 0) continue;
            int b[10];
            int zeros = 0;
            for (int k = 1; k <= 8; ++k) {
                b[k] = g.at(x + kNx[k], y + kNy[k]) != 0;
                zeros += !b[k];
            }
            b[9] = b[1];
            // Counts the separate groups of region cells around this one. With only E in the
            // region the sum is 1 and the cell is an end; with E and W it is 2 and the cell is a
            // bridge, which stays.
            const int connectivity = [&] {
                int c = 0;
                for (int k = 1; k <= 7; k += 2) c += b[k] - b[k] * b[k + 1] * b[k + 2];
                return c;
            }();
            if (zeros <= 2 && connectivity < 2) g.at(x, y) = 2;
        }
    g.replace(2, 1);
}

// A 5 x 5 pattern centred on the tested cell, where 1 is background, 0 is region and a dot matches
// anything. It takes part in passes whose size is at least leastSize.
struct NotchTemplate {
    int leastSize;
    const char* rows[5];
};
// The last five patterns are the first five turned upside down. Each has a notch two cells deep
// that ends right at the centre cell.
constexpr NotchTemplate kNotches[10] = {
    {1, {"00100", "00100", "00000", "00000", ".000."}}, {2, {"01100", "00100", "00000", "00000", ".000."}},
    {3, {"00110", "00100", "00000", "00000", ".000."}}, {4, {"01100", "01100", "00000", "00000", ".000."}},
    {5, {"00110", "00110", "00000", "00000", ".000."}}, {1, {".000.", "00000", "00000", "00100", "00100"}},
    {2, {".000.", "00000", "00000", "00100", "01100"}}, {3, {".000.", "00000", "00000", "00100", "00110"}},
    {4, {".000.", "00000", "00000", "01100", "01100"}}, {5, {".000.", "00000", "00000", "00110", "00110"}},
};

// Reads two cells in each direction, so the caller must stay that far from the grid's edge. A cell
// already marked 2 equals neither digit and blocks overlapping matches within a pass.
bool matches(const Grid& g, int x, int y, const NotchTemplate& t) {
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) {
            const char want = t.rows[r][c];
            if (want == '.') continue;
            if (g.at(x + c - 2, y + r - 2) != uint8_t(want - '0')) return false;
        }
    return true;
}

void openNotches(Grid& g) {
    // The passes try fewer patterns each time: all ten, then those with leastSize up to 3, then
    // only those with 1.
    for (int size : {5, 3, 1}) {
        bool any = false;
        for (int y = 2; y <= g.rows() - 3; ++y)
            for (int x = 2; x <= g.columns() - 3; ++x) {
                if (g.at(x, y) != 0) continue;
                for (const NotchTemplate& t : kNotches) {
                    if (t.leastSize > size) continue;
                    if (matches(g, x, y, t)) {
                        g.at(x, y) = 2;
                        any = true;
                        break;
                    }
                }
            }
        g.replace(2, 1);
        // If the full set matched nothing, the grid is unchanged and the smaller sets cannot match
        // either.
        if (!any && size == 5) return;
    }
}

// One parallel half-pass; true when it deleted a cell.
bool thinHalfPass(Grid& g, Grid& marks, bool first) {
    bool any = false;
    for (int y = 1; y < g.rows() - 1; ++y)
        for (int x = 1; x < g.columns() - 1; ++x) {
            if (g.at(x, y) != 1) continue;
            const int n = g.at(x, y - 1), ne = g.at(x + 1, y - 1), e = g.at(x + 1, y), se = g.at(x + 1, y + 1),
                      s = g.at(x, y + 1), sw = g.at(x - 1, y + 1), w = g.at(x - 1, y), nw = g.at(x - 1, y - 1);
            const int b = n + ne + e + se + s + sw + w + nw;
            // Fewer than two region neighbours means a line's end, which must stay; more than six
            // means the cell is still too deep inside.
            if (b < 2 || b > 6) continue;
            const int seq[9] = {n, ne, e, se, s, sw, w, nw, n};
            int a = 0;
            for (int k = 0; k < 8; ++k) a += seq[k] == 0 && seq[k + 1] == 1;
            // Exactly one change from background to region around the ring means the neighbours
            // form a single run, so deleting the cell does not split them.
            if (a != 1) continue;
            // The first half-pass takes cells open to the north or west, or to both east and
            // south; the second takes the opposite sides. Splitting the work keeps a line two
            // cells wide from losing both sides at once.
            if (first ? (n * e * w != 0 || n * s * w != 0) : (n * e * s != 0 || e * s * w != 0)) continue;
            marks.at(x, y) = 1;
            any = true;
        }
    // Deleting only after the scan lets each decision see the same grid. The marks are cleared
    // too, since the next pass reuses them.
    for (int y = 1; y < g.rows() - 1; ++y)
        for (int x = 1; x < g.columns() - 1; ++x)
            if (marks.at(x, y)) {
                g.at(x, y) = 0;
                marks.at(x, y) = 0;
            }
    return any;
}

void removeStaircase(Grid& g, Grid& marks) {
    for (int y = 1; y < g.rows() - 1; ++y)
        for (int x = 1; x < g.columns() - 1; ++x) {
            if (g.at(x, y) != 1 || g.at(x, y - 1) != 1) continue;
            const int ne = g.at(x + 1, y - 1), e = g.at(x + 1, y), se = g.at(x + 1, y + 1), s = g.at(x, y + 1),
                      sw = g.at(x - 1, y + 1), w = g.at(x - 1, y), nw = g.at(x - 1, y - 1);
            // At a step, the cell above and the one beside touch diagonally, so the line holds
            // without the corner cell between them. The second half is the mirror image.
            if ((e == 1 && ne == 0 && sw == 0 && (w == 0 || s == 0)) ||
                (w == 1 && nw == 0 && se == 0 && (e == 0 || s == 0)))
                marks.at(x, y) = 1;
        }
    for (int y = 1; y < g.rows() - 1; ++y)
        for (int x = 1; x < g.columns() - 1; ++x)
            if (marks.at(x, y)) {
                g.at(x, y) = 0;
                marks.at(x, y) = 0;
            }
}

}  // namespace

CSkeleton::~CSkeleton() = default;

void CSkeleton::skeletonize(const DibBits& mask, double xResolution, double yResolution) {
    // A horizontal resolution below 1 becomes 96, and a vertical one below 1 then takes the
    // corrected horizontal value.
    xResolution_ = xResolution < 1 ? 96.0 : xResolution;
    yResolution_ = yResolution < 1 ? xResolution_ : yResolution;
    loadMask(mask);
    if (!work_) return;
    thin();
    CSkeletonTracer tracer;
    DibBits bits = work_->bits();
    tracer.extract(&bits, curves_.curves);
}

// Clears the old bitmap and size first, so an empty mask or a bitmap without bits leaves work_
// null, which makes skeletonize() stop before tracing.
void CSkeleton::loadMask(const DibBits& mask) {
    work_.reset();
    width_ = height_ = 0;
    if (mask.empty()) return;
    width_ = mask.width;
    height_ = mask.height;
    work_ = std::make_unique<MonoBitmap>(width_, height_);
    if (work_->bits().empty()) {
        work_.reset();
        width_ = height_ = 0;
        return;
    }
    for (int y = 0; y < height_; ++y) {
        // The mask's rows are stored bottom up: with a height of 3, row 0 of the work bitmap comes
        // from stored row 2.
        const uint8_t* row = mask.bits + size_t(height_ - 1 - y) * size_t(mask.rowLength);
        for (int x = 0; x < width_; ++x) {
            // In one-bit masks the leftmost pixel is the highest bit, so x = 10 is bit 0x20 of
            // byte 1. In 32-bit masks a nonzero value in the first three bytes sets the pixel and
            // the fourth is ignored. Other depths set nothing.
            bool set = false;
            if (mask.bitsPerPixel == 1)
                set = row[x / 8] & (0x80 >> (x % 8));
            else if (mask.bitsPerPixel == 32)
                set = row[size_t(x) * 4] || row[size_t(x) * 4 + 1] || row[size_t(x) * 4 + 2];
            if (set) work_->set(x, y, true);
        }
    }
}

void CSkeleton::thin() {
    // The extra cell on each side is background, so pixels at the image's edge have all eight
    // neighbours without bounds checks.
    Grid g(width_ + 2, height_ + 2);
    for (int y = 0; y < g.rows(); ++y)
        for (int x = 0; x < g.columns(); ++x) g.at(x, y) = 1;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (work_->get(x, y)) g.at(x + 1, y + 1) = 0;
    // Both cleaning steps expect the region as 0 and must run before the inversion below.
    removeSpurs(g);
    openNotches(g);
    // From here 1 is the region and 0 the background.
    for (int y = 0; y < g.rows(); ++y)
        for (int x = 0; x < g.columns(); ++x) g.at(x, y) = g.at(x, y) == 0 ? 1 : 0;
    // Same size as the grid because both are addressed with the same coordinates. It starts at
    // zero, and each pass leaves it so.
    Grid marks(g.columns(), g.rows());
    while (thinHalfPass(g, marks, true)) thinHalfPass(g, marks, false);
    removeStaircase(g, marks);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) work_->set(x, y, g.at(x + 1, y + 1) == 1);
}
