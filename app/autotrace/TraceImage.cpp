/*
 * Turns a picture into outline curves in two stages that share a TraceImage. Loading picks a whole
 * reduction factor, averages blocks of picture pixels into a bottom-up image and smooths it unless
 * the clip-art hook answers yes. Tracing then grows the colour region around a start pixel and
 * converts its loops into closed Bezier curves collected in a ColourCurveSet. An image must be
 * loaded before it is traced, since tracing an image without pixels fails.
 */
#include "autotrace/TraceImage.h"
#include "autotrace/CQuadrantFilter.h"
#include "autotrace/RegionTracer.h"
#include "core/platform.h"
#include "fosmere/PBackdrop.h"
#include "imaging/Image.h"
#include "pendrix/CurveConverter.h"
#include "pendrix/ExportOutLineTree.h"
#include <algorithm>
#include <cmath>
#include <new>

TraceSeams& traceSeams() { return platform::processState<TraceSeams>(); }

bool TraceImage::allocate(int w, int h) {
    // The old pixels go first, so a failed call leaves no pixels but the old width and height;
    // hasPixels() tells the two cases apart, not the sizes.
    release();
    if (w <= 0 || h <= 0) return false;
    pixels.reset(new (std::nothrow) uint32_t[size_t(w) * size_t(h)]());
    if (!pixels) return false;
    width = w;
    height = h;
    return true;
}

unsigned traceTolerance(int tolerancePercent) {
    // The percentage is bounded, so that only 0..255 can reach the tracer.
    const int percent = std::clamp(tolerancePercent, 0, 100);
    // Truncates rather than rounds: 25 gives 63.75 and so 63, and 100 gives 254, not 255.
    return static_cast<unsigned>(std::trunc(percent * 2.55));
}

int64_t traceReductionFactor(int64_t w, int64_t h) {
    if (w <= 0 || h <= 0) return 0;
    int64_t f = 1;
    // Rounds the smaller of the two ratios to the nearest whole number: 3000 x 2000 gives
    // min(4.16, 2.77), so 3.
    if (w > 1024 || h > 1024) f = static_cast<int64_t>(std::floor(std::max(std::min(w / 722.0, h / 722.0), 1.0) + 0.5));
    const int64_t larger = std::max(w, h);
    // Division rounded up, so that the larger side fits: 100000 x 1000 gets 1 from the step above
    // but 49 here.
    f = std::max(f, (larger + kMaxTraceSide - 1) / kMaxTraceSide);
    // A thin strip can lose its short side: 100000 x 10 needs factor 49, and 10 / 49 is 0.
    if (w / f < 1 || h / f < 1) return 0;
    return f;
}

int loadTraceImageFromPixels(TraceImage& image, const uint32_t* topDownPixels, int w, int h) {
    const int64_t f = traceReductionFactor(w, h);
    if (!topDownPixels || f <= 0) {
        image.release();
        return kTraceUnreadable;
    }
    // The factor keeps both sides within kMaxTraceSide, so the casts lose nothing. Picture columns
    // at the right and rows at the bottom that fill no whole block are left out: 2000 rows at
    // factor 3 give 666, and the last 2 go unread.
    const int tw = static_cast<int>(w / f), th = static_cast<int>(h / f);
    if (!image.allocate(tw, th)) return kTraceUnreadable;
    // Each trace pixel is the mean of its f x f block of the picture.
    const int64_t area = f * f;
    for (int y = 0; y < th; ++y) {
        // Flips the rows: the picture's top row, y = 0, lands in the last row of the trace image.
        uint32_t* row = image.pixels.get() + size_t(th - 1 - y) * tw;
        for (int x = 0; x < tw; ++x) {
            int64_t r = 0, g = 0, b = 0;
            for (int64_t v = 0; v < f; ++v) {
                const uint32_t* src = topDownPixels + size_t(y * f + v) * size_t(w) + size_t(x * f);
                for (int64_t u = 0; u < f; ++u) {
                    r += (src[u] >> 16) & 0xFF;
                    g += (src[u] >> 8) & 0xFF;
                    b += src[u] & 0xFF;
                }
            }
            row[x] = uint32_t(r / area) << 16 | uint32_t(g / area) << 8 | uint32_t(b / area);
        }
    }
    image.scaleX = double(w / tw);
    image.scaleY = double(h / th);
    const TraceSeams& seams = traceSeams();
    // The hook is tested before the call because calling an empty std::function throws.
    if (!(seams.clipArtChosen && seams.clipArtChosen())) smoothTraceImage(image, 3);
    return kTraceDone;
}

int loadBackdropTraceImage(TraceImage* image, PBackdrop* backdrop, int n, GDevice* device) {
    if (!image) return kTraceBadArgument;
    if (!backdrop || !device || n < 0 || n >= backdrop->getNumImages()) return kTraceBadArgument;
    const imaging::Image picture = backdrop->picture();
    if (!picture.isValid()) {
        image->release();
        return kTraceUnreadable;
    }
    return loadTraceImageFromPixels(*image, picture.pixels.data(), picture.width, picture.height);
}

bool convertOutlineToCurve(const ExportOutLineTree* outline, int width, const TraceParameters& parameters, double scale,
                           ColourCurveSet& result) {
    if (!outline) return true;
    if (width <= 0) return false;
    CurveConverter converter(parameters.curveSmoothing / 5.0);
    // Undoes startIndex = y * width + x, so width must be that of the image the outline was traced
    // in.
    POINT start{outline->startIndex() % width, outline->startIndex() / width};
    converter.getCurveData(outline->codes(), outline->count(), start);
    converter.dropSmartMedian();
    converter.editStraightLines();
    // Leaves before result is touched, so a failed conversion adds no curve and keeps the colour.
    if (converter.curves.empty()) return false;
    std::vector<PBezier> segments;
    segments.reserve(converter.curves.size());
    for (const CurveConverter::Cubic& c : converter.curves) {
        DPoint p[4];
        for (int k = 0; k < 4; ++k) p[k] = DPoint(std::trunc(c.p[k][0] * scale), std::trunc(c.p[k][1] * scale));
        segments.emplace_back(p[0], p[1], p[2], p[3]);
    }
    PBezierCurve curve;
    curve.setSegments(segments);
    curve.setStrictIsClosed(1);
    result.curves.push_back(curve);
    // Each converted outline overwrites the colour, so after several calls on one set the last
    // one's stays.
    result.colour = GColor((outline->colour >> 16) & 0xFF, (outline->colour >> 8) & 0xFF, outline->colour & 0xFF);
    return true;
}

namespace {

int traceOutlines(const TraceImage& image, const int* start, const TraceParameters& parameters, ColourCurveSet& result,
                  bool allContours) {
    const unsigned tolerance = traceTolerance(parameters.tolerancePercent);
    if (!start || !image.hasPixels()) return kTraceFailed;
    // A 0x00RRGGBB value lies in little-endian memory as blue, green, red and a spare byte, the
    // order the tracer reads.
    RegionTracer tracer(reinterpret_cast<const uint8_t*>(image.pixels.get()), image.width, image.height, tolerance,
                        parameters.minContourLength);
    if (!tracer.isValid()) return kTraceFailed;
    std::unique_ptr<ExportOutLineTree> root(tracer.traceFrom(start[0], start[1], allContours));
    if (!root) return kTraceFailed;
    bool ok = convertOutlineToCurve(root.get(), image.width, parameters, 1.0, result);
    // Stops at the first loop that fails to convert; curves appended before it stay in result even
    // though the answer is kTraceFailed.
    for (ExportOutLineNode* node = root->children; ok && node; node = node->next)
        ok = convertOutlineToCurve(node->outline, image.width, parameters, 1.0, result);
    return ok ? kTraceDone : kTraceFailed;
}

}  // namespace

int traceRegionOutline(const TraceImage& image, const int* start, const TraceParameters& parameters,
                       ColourCurveSet& result) {
    return traceOutlines(image, start, parameters, result, false);
}

int traceRegionOutlineAllContours(const TraceImage& image, const int* start, const TraceParameters& parameters,
                                  ColourCurveSet& result) {
    return traceOutlines(image, start, parameters, result, true);
}

int smoothTraceImage(TraceImage& image, int window) {
    CQuadrantFilter filter;
    // The filter also refuses a window of 0, which is answered as kTraceFailed.
    return filter.apply(image.pixels.get(), image.width, image.height, window) ? kTraceDone : kTraceFailed;
}
