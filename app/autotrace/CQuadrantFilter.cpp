/*
 * Smooths an image in place by giving each pixel the mean of one of the four k x k windows that
 * have it as a corner. The means of all windows that fit are computed first, and both filter
 * passes read only those means, so overwriting pixels cannot disturb later ones. A window is
 * judged by how little its mean changes when it is shifted one step away from the pixel. The
 * interior pass needs no bounds checks; the border pass covers the remaining pixels and has to
 * track which windows exist.
 */
#include "autotrace/CQuadrantFilter.h"
#include <cstdlib>
#include <new>

namespace {

// Real means have a zero top byte, so this mark cannot be mistaken for a colour, not even for
// black.
constexpr uint32_t kMissing = 0x01000000u;
bool exists(uint32_t q) { return (q & 0xFF000000u) != kMissing; }

}  // namespace

// Ignores the top byte, so a missing mean is measured as if it were black; callers that care must
// test exists() themselves.
int CQuadrantFilter::colourDistance(uint32_t a, uint32_t b) {
    return std::abs(int((a >> 16) & 0xFF) - int((b >> 16) & 0xFF)) +
           std::abs(int((a >> 8) & 0xFF) - int((b >> 8) & 0xFF)) + std::abs(int(a & 0xFF) - int(b & 0xFF));
}

bool CQuadrantFilter::apply(uint32_t* pixels, int W, int H, int k) {
    width_ = W;
    height_ = H;
    count_ = (W > 0 && H > 0) ? int64_t(W) * int64_t(H) : 0;
    byteCount_ = count_ * 4;
    // An empty image succeeds before the pointer and window size are looked at, so null pixels are
    // accepted here.
    if (count_ <= 0) return true;
    if (!pixels || k < 1) return false;
    window_ = k;
    pixels_ = pixels;
    // Zero-filled, and allocated before a pixel is written, so a failure leaves the image as it
    // was.
    means_.reset(new (std::nothrow) uint32_t[size_t(count_)]());
    if (!means_) return false;
    blockMean();
    filterInterior();
    filterBorder();
    means_.reset();
    return true;
}

// Stores each mean at the window's lowest x and y: means_ at (x, y) covers x to x + k - 1 and y to
// y + k - 1. Positions whose window would not fit stay 0, and a window larger than the image
// computes nothing.
void CQuadrantFilter::blockMean() {
    const int64_t k = window_;
    const int64_t area = k * k;
    for (int64_t y = 0; y + k <= height_; ++y)
        for (int64_t x = 0; x + k <= width_; ++x) {
            int64_t r = 0, g = 0, b = 0;
            for (int64_t v = 0; v < k; ++v) {
                const uint32_t* row = pixels_ + (y + v) * width_ + x;
                for (int64_t u = 0; u < k; ++u) {
                    r += (row[u] >> 16) & 0xFF;
                    g += (row[u] >> 8) & 0xFF;
                    b += row[u] & 0xFF;
                }
            }
            means_[x + width_ * y] = uint32_t(r / area) << 16 | uint32_t(g / area) << 8 | uint32_t(b / area);
        }
}

void CQuadrantFilter::filterInterior() {
    const int64_t k = window_, a = k - 1;
    // These bounds keep the twelve shifted windows inside: x - a - 1 is at least 0, and x + 1 + k
    // is at most width_.
    for (int64_t y = k; y < height_ - k; ++y)
        for (int64_t x = k; x < width_ - k; ++x) {
            current_ = x + width_ * y;
            const uint32_t q0 = mean(x, y), q1 = mean(x - a, y), q2 = mean(x - a, y - a), q3 = mean(x, y - a);
            if (q0 == q1 && q0 == q2 && q0 == q3) {
                pixels_[current_] = q0;
                continue;
            }
            // Each score adds up three shifts away from the pixel: sideways, diagonal and up or
            // down. On a tie the lower-numbered quadrant wins, because the comparisons below are
            // strict.
            const int s0 = colourDistance(mean(x + 1, y), q0) + colourDistance(mean(x + 1, y + 1), q0) +
                           colourDistance(mean(x, y + 1), q0);
            const int s1 = colourDistance(mean(x - a, y + 1), q1) + colourDistance(mean(x - a - 1, y + 1), q1) +
                           colourDistance(mean(x - a - 1, y), q1);
            const int s2 = colourDistance(mean(x - a - 1, y - a), q2) + colourDistance(mean(x - a - 1, y - a - 1), q2) +
                           colourDistance(mean(x - a, y - a - 1), q2);
            const int s3 = colourDistance(mean(x + 1, y - a), q3) + colourDistance(mean(x + 1, y - a - 1), q3) +
                           colourDistance(mean(x, y - a - 1), q3);
            uint32_t chosen = q0;
            int best = s0;
            if (s1 < best) {
                chosen = q1;
                best = s1;
            }
            if (s2 < best) {
                chosen = q2;
                best = s2;
            }
            if (s3 < best) chosen = q3;
            pixels_[current_] = chosen;
        }
}

// Needs an index inside the image. With width 10 and k 3, column 1 has no window ending at it and
// column 8 has none starting at it.
void CQuadrantFilter::quadrantMeans(int64_t j, uint32_t q[4]) const {
    const int64_t a = window_ - 1;
    const int64_t x = j % width_, y = j / width_;
    const bool right = x <= width_ - window_, up = y <= height_ - window_;
    q[0] = right && up ? mean(x, y) : kMissing;
    q[1] = x >= a && up ? mean(x - a, y) : kMissing;
    q[2] = x >= a && y >= a ? mean(x - a, y - a) : kMissing;
    q[3] = right && y >= a ? mean(x, y - a) : kMissing;
}

void CQuadrantFilter::filterBorder() {
    const int64_t k = window_;
    for (int64_t y = 0; y < height_; ++y)
        for (int64_t x = 0; x < width_; ++x) {
            // The exact complement of the interior bounds; change both together, or pixels are
            // skipped or filtered twice.
            if (x >= k && x < width_ - k && y >= k && y < height_ - k) continue;
            const int64_t i = x + width_ * y;
            current_ = i;
            // The neighbours by index, so that a step of one past a row's
            // end goes on along the next row.
            const int64_t at[8] = {i + width_ + 1, i + width_ - 1, i - width_ - 1, i - width_ + 1,
                                   i + width_,     i - 1,          i - width_,     i + 1};
            uint32_t n[8][4];
            for (int m = 0; m < 8; ++m) {
                if (at[m] >= 0 && at[m] < count_) {
                    quadrantMeans(at[m], n[m]);
                } else {
                    // Outside the image the means count as black, but the diagonal neighbour's own
                    // quadrant is marked missing. This works because the first four neighbours are
                    // in the same order as the quadrants.
                    n[m][0] = n[m][1] = n[m][2] = n[m][3] = 0;
                    if (m < 4) n[m][m] = kMissing;
                }
            }
            uint32_t q[4];
            quadrantMeans(i, q);
            enum { A = 0, B, C, D, E, F, G, Hn };
            const int sums[4] = {
                colourDistance(n[A][0], q[0]) + colourDistance(n[Hn][0], q[0]) + colourDistance(n[E][0], q[0]),
                colourDistance(n[B][1], q[1]) + colourDistance(n[E][1], q[1]) + colourDistance(n[F][1], q[1]),
                colourDistance(n[C][2], q[2]) + colourDistance(n[F][2], q[2]) + colourDistance(n[G][2], q[2]),
                colourDistance(n[D][3], q[3]) + colourDistance(n[G][3], q[3]) + colourDistance(n[Hn][3], q[3])};
            // A gate is the mean of the window shifted diagonally outward; if it is missing, the
            // quadrant's score is not trusted.
            const uint32_t gates[4] = {n[A][0], n[B][1], n[C][2], n[D][3]};
            // Only a quadrant whose own mean exists can give the pixel its
            // colour; with none (an image smaller than the window) the pixel
            // keeps its own.
            int chosen = -1;
            // In a 10 x 10 image with k 3, pixel (7, 4) starts with quadrant 0, columns 7 to 9.
            // Its shifted window would need column 10, so quadrant 1 replaces it whatever the
            // scores say.
            for (int c = 0; c < 4; ++c) {
                if (!exists(q[c])) continue;
                if (chosen < 0 || !exists(gates[chosen]) || (exists(gates[c]) && sums[c] < sums[chosen])) chosen = c;
            }
            if (chosen >= 0) pixels_[i] = q[chosen] & 0xFFFFFFu;
        }
}
