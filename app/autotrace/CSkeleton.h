// Skeleton thinning: a one-bit region mask thinned to lines one pixel wide
// along the middle of the region (spurs removed and narrow notches opened
// first, staircase pixels after), whose curves the builder collects.
#pragma once
#include "autotrace/ColourCurveSet.h"
#include "autotrace/DibBits.h"
#include <memory>

class CSkeleton {
public:
    CSkeleton() = default;
    virtual ~CSkeleton();

    // Thins the mask (1 or 32 bits a pixel; a set bit, or any colour, is the
    // region) and appends the curves of its skeleton, in raster coordinates
    // (pixel column + 1, pixel row from the top + 1). A resolution below 1
    // becomes 96 (Y: the X value); neither changes the curves.
    void skeletonize(const DibBits& mask, double xResolution, double yResolution);
    // Gives the curves and their colour to out.
    void getCurves(ColourCurveSet& out) const { out = curves_; }

    // The thinned bitmap of the last skeletonize (empty before).
    DibBits working() { return work_ ? work_->bits() : DibBits{}; }
    double xResolution() const { return xResolution_; }
    double yResolution() const { return yResolution_; }

private:
    void loadMask(const DibBits& mask);
    void thin();

    ColourCurveSet curves_;
    std::unique_ptr<MonoBitmap> work_;
    int width_ = 0;
    int height_ = 0;
    double xResolution_ = 96.0;
    double yResolution_ = 96.0;
};
