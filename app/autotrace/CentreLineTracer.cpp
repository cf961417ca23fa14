/*
 * Finds the connected pixels whose colour is close to the one at a given point and turns them into
 * centre-line curves. The marks sit in the fourth byte of the caller's pixels: traceFrom clears
 * them, fill sets the region bit, the marked pixels become a one-bit mask for CSkeleton, and a
 * last reset takes the region bit away again. Colour tests read only the other three bytes, so
 * marking pixels does not change what a later test sees.
 */
#include "autotrace/CentreLineTracer.h"
#include "autotrace/CSkeleton.h"
#include <algorithm>

namespace {

constexpr uint8_t kInRegion = 1;
constexpr uint8_t kBlocked = 4;
// Lies outside kResetBits, so it outlives the resets, and fillable ignores it.
constexpr uint8_t kEarlierRegion = 8;
// Bits 0, 1, 2 and 4: cleared by every reset.
constexpr uint8_t kResetBits = 1 | 2 | 4 | 16;
// The largest squared distance between two colours, 3 x 255 x 255.
constexpr int64_t kMaxSquaredDistance = 195075;
constexpr int64_t kAllColours = 5000;

}  // namespace

CentreLineTracer::CentreLineTracer(const DibBits& bitmap, double scale) : source_(bitmap), scale_(scale) {
    if (source_.bitsPerPixel != 32) source_.bits = nullptr;
    if (source_.rowLength <= 0) source_.rowLength = source_.width * 4;
}

CentreLineTracer::CentreLineTracer(HBITMAP bitmap, double scale)
    : CentreLineTracer(DibBits::ofSection(bitmap), scale) {}

CentreLineTracer::~CentreLineTracer() = default;

int64_t CentreLineTracer::threshold(int tolerance) {
    // Bounded to every colour and worked in 64 bits: a large tolerance can
    // never wrap round into admitting none.
    if (tolerance < 0) return -1;
    // 25 gives 25 * 195075 / 5000 = 975, so one channel alone may differ by 31 (961); 0 asks for
    // an exact match.
    return std::min<int64_t>(tolerance, kAllColours) * kMaxSquaredDistance / kAllColours;
}

uint8_t* CentreLineTracer::pixelAt(int x, int y) const {
    // Points past the edge read the nearest edge pixel, which colourAt relies on. The bitmap must
    // not be empty, or the clamp's range is reversed.
    x = std::clamp(x, 0, source_.width - 1);
    y = std::clamp(y, 0, source_.height - 1);
    return source_.bits + size_t(source_.height - 1 - y) * size_t(source_.rowLength) + size_t(x) * 4;
}

void CentreLineTracer::resetMarks(bool keepPrevious) {
    for (int y = 0; y < source_.height; ++y)
        for (int x = 0; x < source_.width; ++x) {
            uint8_t& m = pixelAt(x, y)[3];
            if (keepPrevious && (m & kInRegion)) m |= kEarlierRegion;
            m &= uint8_t(~kResetBits);
        }
}

void CentreLineTracer::colourAt(int x, int y, int64_t t, int rgb[3]) const {
    if (t == 0) {
        const uint8_t* p = pixelAt(x, y);
        rgb[0] = p[2];
        rgb[1] = p[1];
        rgb[2] = p[0];
        return;
    }
    // Nine pixels are read at the edges too: at (0, 0) the corner pixel counts four times, so
    // dividing by 9 still holds.
    int r = 0, g = 0, b = 0;
    for (int v = y - 1; v <= y + 1; ++v)
        for (int u = x - 1; u <= x + 1; ++u) {
            const uint8_t* p = pixelAt(u, v);
            r += p[2];
            g += p[1];
            b += p[0];
        }
    rgb[0] = r / 9;
    rgb[1] = g / 9;
    rgb[2] = b / 9;
}

bool CentreLineTracer::fillable(int x, int y, int64_t t) const {
    if (pixelAt(x, y)[3] & (kInRegion | kBlocked)) return false;
    int c[3];
    colourAt(x, y, t, c);
    const int64_t dr = c[0] - seed_[0], dg = c[1] - seed_[1], db = c[2] - seed_[2];
    return dr * dr + dg * dg + db * db <= t;
}

void CentreLineTracer::push(int y, int x1, int x2, int dy) {
    if (y + dy < 0 || y + dy > source_.height - 1) return;
    stack_.push_back({y, x1, x2, dy});
}

void CentreLineTracer::fill(int x, int y, int64_t t) {
    stack_.clear();
    if (x < 0 || x > source_.width - 1 || y < 0 || y > source_.height - 1) return;
    colourAt(x, y, t, seed_);
    push(y, x, x, 1);
    // This segment is popped first and fills the seed's own row; the one pushed before it covers
    // row y + 1.
    push(y + 1, x, x, -1);
    auto mark = [&](int mx, int my) { pixelAt(mx, my)[3] |= kInRegion; };
    while (!stack_.empty()) {
        const Segment s = stack_.back();
        stack_.pop_back();
        const int row = s.y + s.dy, x1 = s.x1, x2 = s.x2, dy = s.dy;
        int at = x1;
        for (; at >= 0 && fillable(at, row, t); --at) mark(at, row);
        int left = 0;
        bool skip = at >= x1;
        if (!skip) {
            left = at + 1;
            // A run wider than the span it came from may open onto the row behind it. From span
            // 4..6, a run 2..9 sends 2..3 and then 7..9 back, and 2..9 onward.
            if (left < x1) push(row, left, x1 - 1, -dy);
            at = x1 + 1;
        }
        do {
            if (!skip) {
                for (; at <= source_.width - 1 && fillable(at, row, t); ++at) mark(at, row);
                push(row, left, at - 1, dy);
                if (at > x2 + 1) push(row, x2 + 1, at - 1, -dy);
            }
            skip = false;
            // Looks for the next run within the same span, past the pixels that do not fit.
            for (++at; at <= x2 && !fillable(at, row, t); ++at) {
            }
            left = at;
        } while (at <= x2);
    }
}

void CentreLineTracer::traceFrom(int x, int y, int tolerance, bool keepPrevious) {
    curves = ColourCurveSet();
    if (source_.empty()) return;
    resetMarks(keepPrevious);
    const int64_t t = threshold(tolerance);
    if (t >= 0) fill(x, y, t);
    mask_ = std::make_unique<MonoBitmap>(source_.width, source_.height);
    if (mask_->bits().empty()) {
        mask_.reset();
        resetMarks(keepPrevious);
        return;
    }
    for (int py = 0; py < source_.height; ++py)
        for (int px = 0; px < source_.width; ++px)
            if (pixelAt(px, py)[3] & kInRegion) mask_->set(px, py, true);
    {
        CSkeleton skeleton;
        skeleton.skeletonize(mask_->bits(), scale_, scale_);
        skeleton.getCurves(curves);
    }
    // The curves take the colour of the region they run through.
    if (t >= 0 && x >= 0 && y >= 0 && x < source_.width && y < source_.height)
        curves.colour = GColor(uint8_t(seed_[0]), uint8_t(seed_[1]), uint8_t(seed_[2]));
    // With keepPrevious a mark of 1 becomes 8 here, otherwise 0.
    resetMarks(keepPrevious);
}
