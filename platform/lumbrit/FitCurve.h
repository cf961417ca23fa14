// Curve fitting: a run of digitized points (a freehand stroke) becomes a few
// cubic Bezier pieces that pass within a given error of every point, by the
// least-squares fit that splits where the error is worst.
#pragma once

// A point as the fit takes and answers it.
struct FitPoint {
    double x;
    double y;
};

// Fits the points with cubics, each within error (a squared distance) of the
// points it covers. Answers a buffer made with malloc, which the caller
// releases with free: four control points per cubic, *cubicCount cubics,
// joined end to start and smooth where the fit did not have to break. Points
// that repeat the one before or are not finite are passed over; a single
// usable point gives one cubic of four equal points. Null (and a count of 0)
// for no usable point, a negative count or error, or no memory.
FitPoint* FitCurve(const FitPoint* points, int count, double error, int* cubicCount);
