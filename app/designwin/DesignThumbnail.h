// The small pictures and the header figures a design file carries: the
// stitches or the outlines drawn into a square picture on white, and the
// header's extent.
#pragma once
#include "imaging/Image.h"

struct DozHeader;
class PDesign;
class PStcDesign;
class ThreadPalette;
class UnifiedDesign;

// The side of a design file's picture, in pixels.
constexpr int kThumbnailSide = 200;

// Draws the stitches (jumps and trims left out) in their thread colours,
// scaled to fit the picture with the aspect kept, on white. Answers 0 for no
// stitches (the counts 0, the picture untouched), else 1 with the number of
// colour changes and stitches.
int renderStitchThumbnail(const PStcDesign& stitches, const ThreadPalette& palette, imaging::Image& picture,
                          int& colourChanges, int& stitchCount, int side = kThumbnailSide);
// Draws the outlines of every segment (their paths, or their stitches where
// they have no path) in black, fitted the same way, on white.
void drawDesignThumbnail(const PDesign& design, imaging::Image& picture, int side = kThumbnailSide);
// Completes the header from the design: the extent of its segments (in the
// header's units: design units / stitch factor, rounded outwards), the
// stitch and colour counts. Answers 1; 0 for a stitch factor that is not
// positive (the header untouched).
int fillDesignHeaderExtents(int segmentCount, const UnifiedDesign& design, DozHeader& header, double stitchFactor);
