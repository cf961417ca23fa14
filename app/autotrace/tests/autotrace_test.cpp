// The auto-trace pipeline on small pictures: reduction and tolerance sums,
// the loader's answers, smoothing that keeps flat areas and edges, the region
// tracer's loops (with the capacity and foreign-touch cases), the seed fill
// against a breadth-first oracle and the skeleton's curves.
#include "TraceFixtures.h"
#include "autotrace/CQuadrantFilter.h"
#include "autotrace/CSkeleton.h"
#include "autotrace/CSkeletonTracer.h"
#include "autotrace/CentreLineTracer.h"
#include "autotrace/RegionTracer.h"
#include "autotrace/TraceImage.h"
#include "fosmere/PBackdrop.h"
#include "imaging/Image.h"
#include "kestrow/GMemoryDevice.h"
#include "pendrix/ExportOutLineTree.h"
#include <cmath>
#include <deque>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using tracefix::kRed;
using tracefix::kWhite;

// ---- reduction, tolerance, loading ----

TEST(TraceReduction, FactorsOfPictureSizes) {
    struct Case {
        int64_t w, h, factor;
    } cases[] = {
        {1024, 1024, 1},
        {1025, 800, 1},
        {3000, 2000, 3},
        {500, 2000, 1},
        // The larger side is bounded too: a long strip is reduced until it fits.
        {100000, 1000, 49},
        {4096, 300, 2},
        // A picture that no whole factor fits is refused.
        {100000, 10, 0},
        {0, 10, 0},
        // Sizes are worked in 64 bits: no overflow for a huge picture.
        {3000000000LL, 2000000000LL, 2770083},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        EXPECT_EQ(traceReductionFactor(c.w, c.h), c.factor);
        if (c.factor > 0) {
            EXPECT_LE(std::max(c.w, c.h) / c.factor, kMaxTraceSide);
        }
    }
}

TEST(TraceReduction, ALargePictureBecomesASmallerTraceImage) {
    std::vector<uint32_t> picture(size_t(3000) * 2000, kRed);
    TraceImage image;
    ASSERT_EQ(loadTraceImageFromPixels(image, picture.data(), 3000, 2000), kTraceDone);
    EXPECT_EQ(image.width, 1000);
    EXPECT_EQ(image.height, 666);
    EXPECT_EQ(image.scaleX, 3.0);
    EXPECT_EQ(image.scaleY, 3.0);
    EXPECT_EQ(image.pixels[0] & 0xFFFFFF, kRed);
}

TEST(TraceTolerance, PercentagesBecomeTracerTolerances) {
    const int cases[][2] = {{100, 254}, {50, 127}, {25, 63}, {20, 51}, {0, 0}, {-5, 0}, {400, 254}};
    for (const auto& c : cases) EXPECT_EQ(traceTolerance(c[0]), unsigned(c[1])) << c[0] << " %";
}

TEST(TraceLoading, BadArgumentsLeaveTheImageWithItsCaller) {
    PBackdrop backdrop;
    imaging::Image picture;
    picture.width = 40;
    picture.height = 30;
    picture.pixels.assign(40 * 30, kRed);
    ASSERT_EQ(backdrop.setPicture(picture, "red.png"), 0);
    GMemoryDevice device(8, 8);
    // The request owns its image: no answer deletes it, so the caller's
    // image is still there (and freed once, by its owner) after each.
    auto image = std::make_unique<TraceImage>();
    EXPECT_EQ(loadBackdropTraceImage(nullptr, &backdrop, 0, &device), kTraceBadArgument);
    EXPECT_EQ(loadBackdropTraceImage(image.get(), nullptr, 0, &device), kTraceBadArgument);
    EXPECT_EQ(loadBackdropTraceImage(image.get(), &backdrop, 0, nullptr), kTraceBadArgument);
    EXPECT_EQ(loadBackdropTraceImage(image.get(), &backdrop, backdrop.getNumImages(), &device), kTraceBadArgument);
    EXPECT_EQ(loadBackdropTraceImage(image.get(), &backdrop, -1, &device), kTraceBadArgument);
    EXPECT_FALSE(image->hasPixels());
    PBackdrop empty;
    EXPECT_EQ(loadBackdropTraceImage(image.get(), &empty, 0, &device), kTraceBadArgument);
    ASSERT_EQ(loadBackdropTraceImage(image.get(), &backdrop, 0, &device), kTraceDone);
    EXPECT_EQ(image->width, 40);
    EXPECT_EQ(image->height, 30);
    image->release();
    EXPECT_FALSE(image->hasPixels());
}

TEST(TraceLoading, RowsRunBottomUpAndClipArtIsNotSmoothed) {
    // A picture whose top row is red and the rest white; one lone dark pixel
    // that smoothing would take away.
    std::vector<uint32_t> picture(size_t(12) * 12, kWhite);
    for (int x = 0; x < 12; ++x) picture[x] = kRed;
    picture[6 * 12 + 6] = 0x101010;
    TraceImage smoothed, clipArt;
    ASSERT_EQ(loadTraceImageFromPixels(smoothed, picture.data(), 12, 12), kTraceDone);
    traceSeams().clipArtChosen = [] { return true; };
    ASSERT_EQ(loadTraceImageFromPixels(clipArt, picture.data(), 12, 12), kTraceDone);
    traceSeams().clipArtChosen = nullptr;
    EXPECT_EQ(clipArt.pixels[11 * 12 + 3] & 0xFFFFFF, kRed);  // the top row is the last
    EXPECT_EQ(clipArt.pixels[0] & 0xFFFFFF, kWhite);
    EXPECT_EQ(clipArt.pixels[5 * 12 + 6] & 0xFFFFFF, 0x101010u);
    EXPECT_NE(smoothed.pixels[5 * 12 + 6] & 0xFFFFFF, 0x101010u);
}

// ---- smoothing ----

TEST(TraceSmoothing, UniformImagesStayAsTheyAre) {
    for (int size : {4, 5, 9}) {
        TraceImage image;
        tracefix::paint(
            image, size, size, [](int, int) { return true; }, 0x336699);
        ASSERT_EQ(smoothTraceImage(image, 3), kTraceDone);
        for (int i = 0; i < size * size; ++i) ASSERT_EQ(image.pixels[i] & 0xFFFFFF, 0x336699u) << size << " at " << i;
    }
}

TEST(TraceSmoothing, EdgesStaySharpAndNoiseFades) {
    TraceImage image;
    tracefix::paint(
        image, 20, 16, [](int x, int) { return x < 10; }, kRed);
    const std::vector<uint32_t> before(image.pixels.get(), image.pixels.get() + 20 * 16);
    ASSERT_EQ(smoothTraceImage(image, 3), kTraceDone);
    for (int i = 0; i < 20 * 16; ++i) ASSERT_EQ(image.pixels[i] & 0xFFFFFF, before[i] & 0xFFFFFF) << "at " << i;
    // A lone dark pixel in a flat area moves towards its surroundings.
    image.pixels[9 * 20 + 4] = 0x202020;
    ASSERT_EQ(smoothTraceImage(image, 3), kTraceDone);
    EXPECT_LT(CQuadrantFilter::colourDistance(image.pixels[9 * 20 + 4], kRed),
              CQuadrantFilter::colourDistance(0x202020, kRed));
}

TEST(TraceSmoothing, EmptyAndTinyImages) {
    TraceImage none;
    EXPECT_EQ(smoothTraceImage(none, 3), kTraceDone);
    // Smaller than the window: no block means; only existing or black ones.
    TraceImage tiny;
    tracefix::paint(
        tiny, 2, 5, [](int, int) { return true; }, kRed);
    EXPECT_EQ(smoothTraceImage(tiny, 3), kTraceDone);
    CQuadrantFilter filter;
    uint32_t px[4] = {1, 2, 3, 4};
    EXPECT_FALSE(filter.apply(px, 2, 2, 0));
    EXPECT_EQ(px[3], 4u);
}

// ---- region tracer and outline tracing ----

// The outline curves of the region at (x, y).
int traceAt(const TraceImage& image, int x, int y, bool all, ColourCurveSet& result, int tolerance = 25) {
    TraceParameters parameters;
    parameters.tolerancePercent = tolerance;
    const int start[2] = {x, y};
    return all ? traceRegionOutlineAllContours(image, start, parameters, result)
               : traceRegionOutline(image, start, parameters, result);
}

TEST(RegionTracing, ShapesGiveTheirLoops) {
    struct Case {
        const char* name;
        std::function<bool(int, int)> inside;
        int seedX, seedY;
        bool all;
        int result;
        std::vector<double> areas;  // of the loops, largest first, within 2 %
    } cases[] = {
        {"disk", tracefix::disk(40, 40, 30), 40, 40, true, kTraceDone, {M_PI * 900}},
        {"holed square",
         [](int x, int y) {
             return x >= 10 && x < 70 && y >= 10 && y < 70 && !(x >= 30 && x < 50 && y >= 30 && y < 50);
         },
         15,
         15,
         true,
         kTraceDone,
         {3600, 400}},
        {"holed square, outer loop only",
         [](int x, int y) {
             return x >= 10 && x < 70 && y >= 10 && y < 70 && !(x >= 30 && x < 50 && y >= 30 && y < 50);
         },
         15,
         15,
         false,
         kTraceDone,
         {3600}},
        {"3x3 island",
         [](int x, int y) { return x >= 39 && x < 42 && y >= 39 && y < 42; },
         40,
         40,
         true,
         kTraceFailed,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TraceImage image;
        tracefix::paint(image, 80, 80, c.inside, kRed);
        ColourCurveSet result;
        ASSERT_EQ(traceAt(image, c.seedX, c.seedY, c.all, result), c.result);
        ASSERT_EQ(result.curves.size(), c.areas.size());
        std::vector<double> areas;
        for (const PBezierCurve& curve : result.curves) {
            EXPECT_TRUE(curve.strictIsClosed());
            areas.push_back(std::fabs(tracefix::curveArea(curve)));
        }
        std::sort(areas.rbegin(), areas.rend());
        for (size_t i = 0; i < areas.size(); ++i) EXPECT_NEAR(areas[i], c.areas[i], c.areas[i] * 0.02) << i;
        if (!c.areas.empty()) {
            EXPECT_EQ(result.colour, GColor(0xDC, 0x1E, 0x1E));
        }
    }
}

TEST(RegionTracing, CurvesLieOnTheRegionsEdge) {
    // The disk's curve stays within a pixel of the circle around the
    // pixels, in trace-image coordinates with row 0 at the bottom.
    TraceImage image;
    tracefix::paint(image, 100, 80, tracefix::disk(60, 30, 20), kRed);
    ColourCurveSet result;
    ASSERT_EQ(traceAt(image, 60, 30, false, result), kTraceDone);
    ASSERT_EQ(result.curves.size(), 1u);
    for (const DPoint& p : result.curves[0].getPolyline(0.1))
        EXPECT_NEAR(std::hypot(p.x - 60, p.y - 30), 20, 1.2) << p.x << ", " << p.y;
}

TEST(RegionTracing, SeedsAtTheBorderMoveInward) {
    // A seed in a corner is traced from one pixel inside: the whole uniform
    // picture is one region, bounded by its outermost pixels.
    TraceImage image;
    tracefix::paint(
        image, 30, 20, [](int, int) { return true; }, kRed);
    for (auto seed : {std::pair{0, 0}, std::pair{29, 19}}) {
        RegionTracer tracer(reinterpret_cast<const uint8_t*>(image.pixels.get()), 30, 20, 63, 10);
        std::unique_ptr<ExportOutLineTree> root(tracer.traceFrom(seed.first, seed.second, false));
        ASSERT_TRUE(root);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 30; ++x) ASSERT_TRUE(tracer.isClaimed(x, y)) << x << ", " << y;
        EXPECT_EQ(root->count(), 2 * (29 + 19));
    }
    RegionTracer small(reinterpret_cast<const uint8_t*>(image.pixels.get()), 2, 20, 63, 10);
    EXPECT_FALSE(small.isValid());
    RegionTracer tracer(reinterpret_cast<const uint8_t*>(image.pixels.get()), 30, 20, 63, 10);
    EXPECT_EQ(tracer.traceFrom(30, 5, true), nullptr);
}

TEST(RegionTracing, ALoopBeyondTheCapacityStopsGrowingAndIsKept) {
    // A comb whose boundary runs far beyond 100000 codes: teeth two pixels
    // wide, one-pixel gaps, on a bar along the bottom.
    const int w = 1200, h = 150;
    TraceImage image;
    tracefix::paint(
        image, w, h, [](int x, int y) { return y < 6 || x % 3 != 2; }, kRed);
    RegionTracer tracer(reinterpret_cast<const uint8_t*>(image.pixels.get()), w, h, 63, 10);
    std::unique_ptr<ExportOutLineTree> root(tracer.traceFrom(10, 2, false));
    ASSERT_TRUE(root);
    EXPECT_LE(root->count(), ChainContour::kCapacity);
    EXPECT_GT(root->count(), ChainContour::kCapacity / 2);
    // The loop stored is whole: its codes come back to its start.
    int dx = 0, dy = 0;
    for (int i = 0; i < root->count(); ++i) {
        const int c = root->codes()[i];
        dx += c == 0 ? 1 : c == 2 ? -1 : 0;
        dy += c == 1 ? 1 : c == 3 ? -1 : 0;
    }
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 0);
}

TEST(RegionTracing, ATouchOfPixelsClaimedOffTheLoopIsOutside) {
    // A first trace on a 3x3 island claims it and keeps its colour in the
    // mean; the second, from the grey around it on the same tracer, meets
    // the island's pixels off its own loop and goes round them instead of
    // splicing at an index that does not exist.
    TraceImage image;
    tracefix::paint(
        image, 60, 60, [](int x, int y) { return x >= 29 && x < 32 && y >= 29 && y < 32; }, 0x6E6E6E, 0xC8C8C8);
    RegionTracer tracer(reinterpret_cast<const uint8_t*>(image.pixels.get()), 60, 60, 63, 10);
    EXPECT_EQ(tracer.traceFrom(30, 30, true), nullptr);
    std::unique_ptr<ExportOutLineTree> around(tracer.traceFrom(10, 10, true));
    ASSERT_TRUE(around);
    EXPECT_EQ(around->count(), 2 * (59 + 59));
}

TEST(RegionTracing, OutlineTreeOrderAndColour) {
    // Two holes: the children run from the last loop finished to the first.
    TraceImage image;
    tracefix::paint(
        image, 90, 50,
        [](int x, int y) {
            const bool hole1 = x >= 15 && x < 35 && y >= 15 && y < 35, hole2 = x >= 55 && x < 75 && y >= 15 && y < 35;
            return !(hole1 || hole2);
        },
        0x2040C0);
    RegionTracer tracer(reinterpret_cast<const uint8_t*>(image.pixels.get()), 90, 50, 63, 10);
    std::unique_ptr<ExportOutLineTree> root(tracer.traceFrom(5, 5, true));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->colour, 0x2040C0u);
    int children = 0;
    for (ExportOutLineNode* n = root->children; n; n = n->next) ++children;
    EXPECT_EQ(children, 2);
    RegionTracer once(reinterpret_cast<const uint8_t*>(image.pixels.get()), 90, 50, 63, 10);
    std::unique_ptr<ExportOutLineTree> outer(once.traceFrom(5, 5, false));
    ASSERT_TRUE(outer);
    EXPECT_EQ(outer->children, nullptr);
}

// ---- centre lines ----

// A 32-bit bitmap of the caller, rows bottom-up, y = 0 the top row.
struct Bitmap32 {
    int w, h;
    std::vector<uint32_t> px;
    Bitmap32(int width, int height, uint32_t fill) : w(width), h(height), px(size_t(width) * height, fill) {}
    uint32_t& at(int x, int y) { return px[size_t(h - 1 - y) * w + x]; }
    DibBits bits() { return DibBits{w, h, 32, w * 4, reinterpret_cast<uint8_t*>(px.data())}; }
};

TEST(CentreLines, ThresholdsOfTolerances) {
    const int64_t cases[][2] = {{25, 975}, {0, 0}, {5000, 195075}, {11009, 195075}, {20000, 195075}, {-1, -1}};
    for (const auto& c : cases) EXPECT_EQ(CentreLineTracer::threshold(int(c[0])), c[1]) << c[0];
}

TEST(CentreLines, ToleranceAdmitsColoursWithinTheThreshold) {
    struct Case {
        uint32_t other;
        int tolerance;
        bool joins;
    } cases[] = {
        {0x767676, 25, true},     // (18, 18, 18) away: 972
        {0x777676, 25, false},    // (19, 18, 18) away: 1009
        {0xFFFFFF, 20000, true},  // a tolerance past every colour admits all
        {0x646464, 0, true},      // exactly the seed colour
        {0x656464, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.other << std::dec << " at " << c.tolerance);
        Bitmap32 bmp(24, 12, 0x646464);
        for (int y = 0; y < 12; ++y)
            for (int x = 12; x < 24; ++x) bmp.at(x, y) = c.other;
        CentreLineTracer tracer(bmp.bits(), 96);
        tracer.traceFrom(3, 6, c.tolerance, false);
        MonoBitmap mask(24, 12);
        DibBits m = tracer.mask();
        ASSERT_FALSE(m.empty());
        const bool farRight = m.bits[size_t(12 - 1 - 6) * m.rowLength + 22 / 8] & (0x80 >> (22 % 8));
        EXPECT_EQ(farRight, c.joins);
    }
}

TEST(CentreLines, FillEqualsABreadthFirstOracle) {
    // Blobs of two colours; the fill's mask is the 4-connected region of
    // pixels whose (averaged) colour lies within the threshold of the seed.
    for (int tolerance : {0, 25, 60}) {
        SCOPED_TRACE(tolerance);
        Bitmap32 bmp(57, 43, 0);
        uint32_t state = 12345;
        for (int y = 0; y < 43; ++y)
            for (int x = 0; x < 57; ++x) {
                state = state * 1103515245u + 12345u;
                const bool dark = ((state >> 16) % 100) < 38 || (x / 7 + y / 5) % 4 == 0;
                bmp.at(x, y) = dark ? 0x203040 : 0xE0D0C0;
            }
        const std::vector<uint32_t> original = bmp.px;
        const int64_t t = CentreLineTracer::threshold(tolerance);
        auto colour = [&](int x, int y, int rgb[3]) {
            auto c = [&](int u, int v) {
                u = std::clamp(u, 0, 56);
                v = std::clamp(v, 0, 42);
                return original[size_t(42 - v) * 57 + u];
            };
            int r = 0, g = 0, b = 0, n = 0;
            for (int v = y - (t ? 1 : 0); v <= y + (t ? 1 : 0); ++v)
                for (int u = x - (t ? 1 : 0); u <= x + (t ? 1 : 0); ++u, ++n) {
                    r += (c(u, v) >> 16) & 0xFF;
                    g += (c(u, v) >> 8) & 0xFF;
                    b += c(u, v) & 0xFF;
                }
            rgb[0] = r / n;
            rgb[1] = g / n;
            rgb[2] = b / n;
        };
        const int sx = 20, sy = 20;
        int seed[3];
        colour(sx, sy, seed);
        std::vector<char> want(57 * 43, 0);
        std::deque<std::pair<int, int>> queue;
        auto admit = [&](int x, int y) {
            if (x < 0 || y < 0 || x >= 57 || y >= 43 || want[y * 57 + x]) return;
            int c[3];
            colour(x, y, c);
            const int64_t d = int64_t(c[0] - seed[0]) * (c[0] - seed[0]) + int64_t(c[1] - seed[1]) * (c[1] - seed[1]) +
                              int64_t(c[2] - seed[2]) * (c[2] - seed[2]);
            if (d > t) return;
            want[y * 57 + x] = 1;
            queue.push_back({x, y});
        };
        admit(sx, sy);
        while (!queue.empty()) {
            auto [x, y] = queue.front();
            queue.pop_front();
            admit(x + 1, y);
            admit(x - 1, y);
            admit(x, y + 1);
            admit(x, y - 1);
        }
        // Marks of earlier work in bit 5 stay; the tracer's own bits go.
        for (uint32_t& p : bmp.px) p |= 0x20000000;
        CentreLineTracer tracer(bmp.bits(), 96);
        tracer.traceFrom(sx, sy, tolerance, false);
        DibBits m = tracer.mask();
        int count = 0;
        for (int y = 0; y < 43; ++y)
            for (int x = 0; x < 57; ++x) {
                const bool got = m.bits[size_t(42 - y) * m.rowLength + x / 8] & (0x80 >> (x % 8));
                ASSERT_EQ(got, want[y * 57 + x] != 0) << x << ", " << y;
                count += got;
            }
        EXPECT_GT(count, 10);
        for (uint32_t p : bmp.px) ASSERT_EQ(p >> 24, 0x20u);
    }
}

TEST(CentreLines, AClickOutsideGivesNothing) {
    Bitmap32 bmp(20, 20, 0x808080);
    CentreLineTracer tracer(bmp.bits(), 96);
    tracer.traceFrom(-1, 5, 25, false);
    EXPECT_TRUE(tracer.curves.curves.empty());
    tracer.traceFrom(5, 20, 25, false);
    EXPECT_TRUE(tracer.curves.curves.empty());
}

TEST(CentreLines, ABarGivesOneLineAlongItsMiddle) {
    Bitmap32 bmp(60, 30, 0xFFFFFF);
    for (int y = 12; y < 19; ++y)
        for (int x = 5; x < 55; ++x) bmp.at(x, y) = kRed;
    CentreLineTracer tracer(bmp.bits(), 96);
    tracer.traceFrom(30, 15, 25, false);
    ASSERT_EQ(tracer.curves.curves.size(), 1u);
    EXPECT_EQ(tracer.curves.colour, GColor(0xDC, 0x1E, 0x1E));
    DPoint lo, hi;
    ASSERT_TRUE(tracer.curves.curves[0].getMinMax(lo, hi));
    EXPECT_NEAR(lo.y, 16, 1.0);  // row 15 is the middle; raster rows are one more
    EXPECT_NEAR(hi.y, 16, 1.0);
    EXPECT_GT(hi.x - lo.x, 35);
}

// ---- skeleton ----

TEST(Skeleton, ARectangleThinsToItsThirdRow) {
    MonoBitmap mask(30, 11);
    for (int y = 3; y < 8; ++y)
        for (int x = 5; x < 25; ++x) mask.set(x, y, true);
    CSkeleton skeleton;
    skeleton.skeletonize(mask.bits(), 0, 0);
    EXPECT_EQ(skeleton.xResolution(), 96.0);
    EXPECT_EQ(skeleton.yResolution(), 96.0);
    DibBits out = skeleton.working();
    auto set = [&](int x, int y) { return bool(out.bits[size_t(10 - y) * out.rowLength + x / 8] & (0x80 >> (x % 8))); };
    int first = 99, last = -1;
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 30; ++x)
            if (set(x, y)) {
                ASSERT_EQ(y, 5) << "x " << x;  // the rectangle's third row
                first = std::min(first, x);
                last = std::max(last, x);
            }
    EXPECT_GT(first, 5);
    EXPECT_LT(last, 24);
    EXPECT_GT(last - first, 8);
}

TEST(Skeleton, LinesAndEmptyMasks) {
    CSkeleton empty;
    MonoBitmap none(10, 10);
    empty.skeletonize(none.bits(), 96, 96);
    ColourCurveSet out;
    empty.getCurves(out);
    EXPECT_TRUE(out.curves.empty());
    // A free-standing line one pixel wide goes entirely with the spurs.
    MonoBitmap line(20, 5);
    for (int x = 2; x < 18; ++x) line.set(x, 2, true);
    CSkeleton thin;
    thin.skeletonize(line.bits(), 96, 96);
    thin.getCurves(out);
    EXPECT_TRUE(out.curves.empty());
}

// The curves of a skeleton drawn straight into the extraction.
std::vector<PBezierCurve> extractOf(const std::vector<std::pair<int, int>>& pixels, int w, int h) {
    MonoBitmap bmp(w, h);
    for (auto [x, y] : pixels) bmp.set(x, y, true);
    DibBits bits = bmp.bits();
    std::vector<PBezierCurve> curves;
    CSkeletonTracer().extract(&bits, curves);
    return curves;
}

TEST(SkeletonCurves, ChainsOfSkeletonPixels) {
    std::vector<std::pair<int, int>> line10, line3, line2, ring, tee;
    for (int x = 0; x < 10; ++x) line10.push_back({x + 2, 3});
    for (int x = 0; x < 3; ++x) line3.push_back({x + 2, 3});
    for (int x = 0; x < 2; ++x) line2.push_back({x + 2, 3});
    for (int i = 0; i < 8; ++i) {  // a ring of 16 pixels
        ring.push_back({3 + i, 3});
        ring.push_back({3 + i, 10});
    }
    for (int j = 1; j < 7; ++j) {
        ring.push_back({3, 3 + j});
        ring.push_back({10, 3 + j});
    }
    for (int x = 2; x <= 16; ++x) tee.push_back({x, 2});
    for (int y = 3; y <= 12; ++y) tee.push_back({9, y});
    EXPECT_EQ(extractOf(line3, 20, 8).size(), 0u);
    EXPECT_EQ(extractOf(line2, 20, 8).size(), 0u);
    auto ten = extractOf(line10, 20, 8);
    ASSERT_EQ(ten.size(), 1u);
    // Samples at chain cells 0, 3, 6 and 9: from raster x 3 to 12 on row 4.
    DPoint lo, hi;
    ten[0].getBoundingBox(lo, hi);
    EXPECT_NEAR(lo.x, 3, 1e-6);
    EXPECT_NEAR(hi.x, 12, 1e-6);
    EXPECT_NEAR(lo.y, 4, 1e-6);
    EXPECT_EQ(extractOf(ring, 16, 16).size(), 1u);
    auto t = extractOf(tee, 20, 16);
    ASSERT_EQ(t.size(), 2u);
    // The first runs from the bar's left end down the stem.
    t[0].getBoundingBox(lo, hi);
    EXPECT_NEAR(lo.x, 3, 1e-6);
    EXPECT_GT(hi.y, 10);
    CSkeletonTracer tracer;
    std::vector<PBezierCurve> none;
    tracer.extract(nullptr, none);
    EXPECT_TRUE(none.empty());
}

}  // namespace

namespace {

// Random pictures of a few colours: every trace ends, every loop it keeps
// closes on itself within the capacity, and every curve is closed.
TEST(RegionTracing, RandomPicturesGiveClosedLoops) {
    uint32_t state = 99;
    auto next = [&] {
        state = state * 1103515245u + 12345u;
        return state >> 16;
    };
    const uint32_t colours[] = {0xDC1E1E, 0xFFFFFF, 0xD01A20, 0x1E1EDC};
    for (int round = 0; round < 400; ++round) {
        const int w = 3 + int(next() % 40), h = 3 + int(next() % 40);
        const int spread = 1 + int(next() % 4), blob = 1 + int(next() % 6);
        TraceImage image;
        image.allocate(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.pixels[size_t(y) * w + x] = colours[((x / blob) * 7 + (y / blob) * 13 + next() % 3) % spread];
        const int sx = int(next() % w), sy = int(next() % h);
        RegionTracer tracer(reinterpret_cast<const uint8_t*>(image.pixels.get()), w, h, next() % 120, 10);
        std::unique_ptr<ExportOutLineTree> root(tracer.traceFrom(sx, sy, round % 2 == 0));
        std::vector<const ExportOutLineTree*> loops;
        if (root) loops.push_back(root.get());
        for (ExportOutLineNode* n = root ? root->children : nullptr; n; n = n->next) loops.push_back(n->outline);
        for (const ExportOutLineTree* loop : loops) {
            int dx = 0, dy = 0;
            for (int i = 0; i < loop->count(); ++i) {
                const int c = loop->codes()[i];
                ASSERT_LE(c, 3);
                dx += c == 0 ? 1 : c == 2 ? -1 : 0;
                dy += c == 1 ? 1 : c == 3 ? -1 : 0;
            }
            ASSERT_EQ(dx, 0) << "round " << round;
            ASSERT_EQ(dy, 0) << "round " << round;
            ASSERT_GT(loop->count(), 12);
        }
        ColourCurveSet result;
        const int start[2] = {sx, sy};
        TraceParameters parameters;
        parameters.tolerancePercent = int(next() % 60);
        traceRegionOutlineAllContours(image, start, parameters, result);
        for (const PBezierCurve& c : result.curves) ASSERT_TRUE(c.strictIsClosed());
    }
}

}  // namespace

namespace {

// Random pictures for the centre lines: every trace ends, leaves no mark of
// its own in the pictures and answers curves of finite points.
TEST(CentreLines, RandomPicturesEndWithFiniteCurvesAndNoMarks) {
    uint32_t state = 5;
    auto next = [&] {
        state = state * 1103515245u + 12345u;
        return state >> 16;
    };
    for (int round = 0; round < 200; ++round) {
        const int w = 1 + int(next() % 50), h = 1 + int(next() % 50), blob = 1 + int(next() % 5);
        Bitmap32 bmp(w, h, 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) bmp.at(x, y) = ((x / blob + y / blob + next() % 2) % 2) ? kRed : kWhite;
        CentreLineTracer tracer(bmp.bits(), 96);
        tracer.traceFrom(int(next() % (w + 2)) - 1, int(next() % (h + 2)) - 1, int(next() % 80), round % 3 == 0);
        for (const PBezierCurve& c : tracer.curves.curves) ASSERT_TRUE(c.isFinite());
        for (uint32_t p : bmp.px) ASSERT_EQ((p >> 24) & 0x17u, 0u) << "round " << round;
    }
}

}  // namespace
