// The outline trace held to an independent tracer: on the same region the
// loops it finds and the areas they enclose agree with potrace's within 1 %.
#include "../TraceFixtures.h"
#include "autotrace/TraceImage.h"
#include <cmath>
#include <gtest/gtest.h>
#include <potracelib.h>
#include <vector>

namespace {

// The areas of potrace's loops for the pixels where inside holds, largest
// first (holes count as positive areas too).
std::vector<double> potraceAreas(int w, int h, const std::function<bool(int, int)>& inside) {
    // Rows are padded to whole 64-bit words: a width of 140 gives (140 + 63) / 64 = 3 words, or
    // 192 bits.
    const int wordsPerLine = (w + 63) / 64;
    std::vector<potrace_word> map(size_t(wordsPerLine) * h, 0);
    // The leftmost pixel goes into the highest bit of its word, as potrace expects: x = 70 sets
    // bit 63 - 6 = 57 of word 1. Potrace counts rows upwards, so it may see the shape mirrored,
    // which leaves the areas unchanged.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (inside(x, y)) map[size_t(y) * wordsPerLine + x / 64] |= potrace_word(1) << (63 - x % 64);
    potrace_bitmap_t bm{w, h, wordsPerLine, map.data()};
    potrace_param_t* param = potrace_param_default();
    potrace_state_t* st = potrace_trace(param, &bm);
    std::vector<double> areas;
    for (potrace_path_t* p = st ? st->plist : nullptr; p; p = p->next) {
        // Flatten each segment finely and sum the shoelace area.
        std::vector<potrace_dpoint_t> pts;
        const potrace_curve_t& c = p->curve;
        // The curve is closed, so the end of its last segment is where the first one starts.
        potrace_dpoint_t cur = c.c[c.n - 1][2];
        for (int i = 0; i < c.n; ++i) {
            // A corner is two straight lines, through the vertex in element 1 to the end in
            // element 2; element 0 is not used.
            if (c.tag[i] == POTRACE_CORNER) {
                pts.push_back(c.c[i][1]);
                pts.push_back(c.c[i][2]);
            } else {
                // k starts at 1 because the point at t = 0 was already added as the previous
                // segment's end.
                for (int k = 1; k <= 16; ++k) {
                    const double t = k / 16.0, s = 1 - t;
                    const potrace_dpoint_t* q = c.c[i];
                    pts.push_back(
                        {s * s * s * cur.x + 3 * s * s * t * q[0].x + 3 * s * t * t * q[1].x + t * t * t * q[2].x,
                         s * s * s * cur.y + 3 * s * s * t * q[0].y + 3 * s * t * t * q[1].y + t * t * t * q[2].y});
                }
            }
            cur = c.c[i][2];
        }
        // The modulo closes the polygon. The sign of the sum depends on the loop's direction, so
        // it is dropped for holes and outlines alike.
        double a = 0;
        for (size_t i = 0; i < pts.size(); ++i) {
            const auto& u = pts[i];
            const auto& v = pts[(i + 1) % pts.size()];
            a += u.x * v.y - v.x * u.y;
        }
        areas.push_back(std::fabs(a / 2));
    }
    potrace_state_free(st);
    potrace_param_free(param);
    std::sort(areas.rbegin(), areas.rend());
    return areas;
}

// One predicate feeds both tracers; the seed must be a pixel where it holds.
struct Shape {
    const char* name;
    int w, h;
    std::function<bool(int, int)> inside;
    int seedX, seedY;
};

TEST(PotraceOracle, LoopsAndAreasAgreeWithinOnePercent) {
    const Shape shapes[] = {
        {"disk r50", 140, 140, tracefix::disk(70, 70, 50), 70, 70},
        {"disk r120", 300, 280, tracefix::disk(150, 140, 120), 150, 140},
        {"holed square", 120, 120,
         [](int x, int y) {
             const bool outer = x >= 10 && x < 110 && y >= 10 && y < 110;
             const bool hole = x >= 40 && x < 80 && y >= 40 && y < 80;
             return outer && !hole;
         },
         20, 20},
        {"ring", 200, 200,
         [](int x, int y) {
             // Distances are taken from pixel centres. The seed (100, 35) lies about 64.5 from the
             // centre, between the radii 40 and 80.
             const double d = std::hypot(x + 0.5 - 100, y + 0.5 - 100);
             return d <= 80 && d >= 40;
         },
         100, 35},
        {"ellipse", 260, 140,
         [](int x, int y) {
             const double u = (x + 0.5 - 130) / 110, v = (y + 0.5 - 70) / 50;
             return u * u + v * v <= 1;
         },
         130, 70},
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.name);
        TraceImage image;
        tracefix::paint(image, s.w, s.h, s.inside, tracefix::kRed);
        TraceParameters parameters;
        ColourCurveSet result;
        const int start[2] = {s.seedX, s.seedY};
        ASSERT_EQ(traceRegionOutlineAllContours(image, start, parameters, result), kTraceDone);
        std::vector<double> mine;
        for (const PBezierCurve& c : result.curves) mine.push_back(std::fabs(tracefix::curveArea(c)));
        std::sort(mine.rbegin(), mine.rend());
        const std::vector<double> theirs = potraceAreas(s.w, s.h, s.inside);
        // Loops are paired by rank in size, so the counts must match before theirs is indexed.
        ASSERT_EQ(mine.size(), theirs.size());
        // The tolerance follows each loop's own area: a hole of 1600 may differ by 16.
        for (size_t i = 0; i < mine.size(); ++i) EXPECT_NEAR(mine[i], theirs[i], theirs[i] * 0.01) << "loop " << i;
    }
}

}  // namespace
