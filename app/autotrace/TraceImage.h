// The auto-trace pipeline: a backdrop picture copied into a 32-bit trace
// image (reduced when large, smoothed unless it is clip art), the colour
// region around a pixel traced into closed outline curves.
#pragma once
#include "autotrace/ColourCurveSet.h"
#include <cstdint>
#include <functional>
#include <memory>

class PBackdrop;
class GDevice;
class ExportOutLineTree;

// A picture as the tracers read it: width x height pixels of bytes blue,
// green, red and one never read, rows without gaps, bottom-up (row 0 is the
// picture's bottom row); pixel (x, y) at y * width + x.
class TraceImage {
public:
    TraceImage() = default;
    ~TraceImage() { release(); }
    TraceImage(const TraceImage&) = delete;
    TraceImage& operator=(const TraceImage&) = delete;

    // Frees the pixels; the sizes stay.
    void release() { pixels.reset(); }
    bool hasPixels() const { return pixels != nullptr; }
    // Takes a new array of width x height pixels (all 0): false when the
    // sizes are not positive or there is no memory.
    bool allocate(int w, int h);

    std::unique_ptr<uint32_t[]> pixels;
    int32_t width = 0;
    int32_t height = 0;
    // Picture pixels per trace-image pixel.
    double scaleX = 1.0;
    double scaleY = 1.0;
};

// The parameters of one trace request.
struct TraceParameters {
    int32_t tolerancePercent = 25;  // the tracer gets trunc(percent x 2.55)
    int32_t reserved1 = 0;
    int32_t minContourLength = 10;  // loops of this many codes or fewer are dropped
    int32_t reserved2 = 0;
    int32_t reserved3 = 0;
    double reserved4 = 1.0;
    int32_t curveSmoothing = 10;  // the curve converter gets curveSmoothing / 5
    int32_t reserved5 = 10;
    int32_t reserved6 = 100;
    int32_t reserved7 = 300;
    int32_t reserved8 = 92;
    int32_t reserved9 = 3;
};

// Results of the pipeline's operations.
enum : int {
    kTraceDone = 0,
    kTraceFailed = 2,
    kTraceUnreadable = 31,
    kTraceBadArgument = 87,
};

// The largest side of a trace image: a larger picture is reduced further.
constexpr int kMaxTraceSide = 2048;

// Hooks of the program above: whether the picture dialog's clip-art answer
// is chosen (unset: it is not, and pictures are smoothed).
struct TraceSeams {
    std::function<bool()> clipArtChosen;
};
TraceSeams& traceSeams();

// The tolerance the region tracer gets for a percentage.
unsigned traceTolerance(int tolerancePercent);

// The reduction factor of a picture of w x h pixels: pictures over 1024 on
// a side shrink so that their smaller side comes near 722, and every
// picture so that its larger side is at most kMaxTraceSide. 0 when no whole
// factor gives a trace image of at least one pixel each way within that.
int64_t traceReductionFactor(int64_t w, int64_t h);

// Fills image from picture n of the backdrop: 0, 87 for no image, no
// backdrop, no device or n outside the pictures, 31 for a picture that
// cannot be read into pixels. The caller owns image whatever the answer.
int loadBackdropTraceImage(TraceImage* image, PBackdrop* backdrop, int n, GDevice* device);
// Fills image from 0x00RRGGBB pixels, rows top to bottom, reduced as a
// backdrop picture is (and smoothed unless clip art): 0, or 31.
int loadTraceImageFromPixels(TraceImage& image, const uint32_t* topDownPixels, int w, int h);

// Traces the outer loop of the region containing pixel start, appending
// its closed curve (in trace-image pixels, corners of pixels at whole
// numbers) and setting the colour: 0, or 2 for no start, no tracer, no loop
// or a failed conversion.
int traceRegionOutline(const TraceImage& image, const int* start, const TraceParameters& parameters,
                       ColourCurveSet& result);
// The same with every inner loop as a curve of its own.
int traceRegionOutlineAllContours(const TraceImage& image, const int* start, const TraceParameters& parameters,
                                  ColourCurveSet& result);
// Converts one outline into a closed curve appended to result, coordinates
// times scale, truncated: true when converted (a null outline appends
// nothing and counts as converted).
bool convertOutlineToCurve(const ExportOutLineTree* outline, int width, const TraceParameters& parameters, double scale,
                           ColourCurveSet& result);

// The edge-keeping smoothing of the image in place, quadrants of window
// pixels a side: 0, or 2 when there is no memory (image unchanged).
int smoothTraceImage(TraceImage& image, int window);
