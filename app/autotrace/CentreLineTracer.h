// Centre-line tracing: the pixels of similar colour connected to a clicked
// pixel (a scan-line seed fill) become a one-bit mask, which is thinned to
// lines one pixel wide and turned into curves.
#pragma once
#include "autotrace/ColourCurveSet.h"
#include "autotrace/DibBits.h"
#include <memory>
#include <vector>

class CentreLineTracer {
public:
    // Works on the caller's 32-bit bitmap (kept by the caller, whose fourth
    // byte of every pixel the tracer uses for its marks).
    CentreLineTracer(const DibBits& bitmap, double scale);
    // The same on a 32-bit bottom-up DIB section (pending drawing done
    // first); another bitmap traces nothing.
    CentreLineTracer(HBITMAP bitmap, double scale);
    ~CentreLineTracer();
    CentreLineTracer(const CentreLineTracer&) = delete;
    CentreLineTracer& operator=(const CentreLineTracer&) = delete;

    // Traces the region at pixel (x, y), y = 0 the top row; its curves (raster
    // coordinates: column + 1, row + 1) and colour replace curves. tolerance:
    // 25 is the usual value, 5000 or more admits every colour, below 0
    // admits none. With keepPrevious the region's pixels keep a mark of
    // their own (bit 3).
    void traceFrom(int x, int y, int tolerance, bool keepPrevious);

    // The squared colour distance a pixel may lie from the seed's.
    static int64_t threshold(int tolerance);

    ColourCurveSet curves;
    // The mask of the last trace (empty before the first).
    DibBits mask() { return mask_ ? mask_->bits() : DibBits{}; }

private:
    struct Segment {
        int y, x1, x2, dy;
    };
    uint8_t* pixelAt(int x, int y) const;
    void resetMarks(bool keepPrevious);
    void colourAt(int x, int y, int64_t t, int rgb[3]) const;
    bool fillable(int x, int y, int64_t t) const;
    void push(int y, int x1, int x2, int dy);
    void fill(int x, int y, int64_t t);

    DibBits source_;
    std::vector<Segment> stack_;
    int seed_[3] = {0, 0, 0};
    double scale_;
    std::unique_ptr<MonoBitmap> mask_;
};
