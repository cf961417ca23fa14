// Turns the direction codes of a traced outline into one closed chain of
// cubic Bezier segments along the boundary of the traced pixels: the corner
// polygon of the pixels' outer edges, its staircase steps replaced by their
// middles, nearly straight runs merged into lines, and a smooth cubic chain
// through what is left, sharp where the outline turns a corner.
#pragma once
#include "win32/wintypes.h"
#include <vector>

class CurveConverter {
public:
    // One cubic: start, first control, second control, end; x then y.
    struct Cubic {
        double p[4][2];
    };

    // smoothing: how far (in pixels) a run may stray from a straight line
    // and still be merged into one, times four; 2.0 is the usual value.
    explicit CurveConverter(double smoothing);

    // Reads count codes walked from the pixel start (x, y): the corner
    // polygon of the outline, whole-pixel corners where the pixel (x, y)
    // covers x..x+1 and y..y+1. False (and no polygon) for no codes, a code
    // above 3 or codes that do not come back to the start.
    bool getCurveData(const unsigned char* codes, int count, POINT start);
    // Replaces every edge of the corner polygon by its middle, so that one
    // pixel steps become slopes. False when there is no polygon.
    bool dropSmartMedian();
    // Merges runs of points that lie within the smoothing tolerance of a
    // straight line, and makes the cubic chain.
    void editStraightLines();

    // The closed chain, in order; each segment ends where the next starts
    // and the last ends where the first starts.
    std::vector<Cubic> curves;
    // The polygon the chain is made from (after each step).
    std::vector<std::pair<double, double>> polygon;

private:
    double smoothing_;
    std::vector<char> corners_;  // per polygon point: a corner to keep
};
