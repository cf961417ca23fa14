// The small pictures and the header figures a design file carries: the
// stitches in 3-D in a 200 x 200 picture, the outlines drawn flat, the
// ".wcn" preview beside a stitch file with its caption band, and the
// header's extent.
#pragma once
#include "besko/PString.h"
#include "imaging/Image.h"

struct DozHeader;
class GDevice;
class PDesign;
class PStcDesign;
class ThreadPalette;
class UnifiedDesign;
class StitchOptions;

// The side of a design file's picture, in pixels.
constexpr int kThumbnailSide = 200;

// Renders the stitches three-dimensionally, fitted into the square
// (10, 10)-(189, 189) with the aspect kept and centred, on white. Answers 0
// for no stitches (the counts 0, the picture untouched), -1 when the
// renderer cannot be made, else 1 with the colour-change and stitch counts.
int renderStitchThumbnail(const PStcDesign& stitches, const ThreadPalette& palette, const StitchOptions& format,
                          imaging::Image& picture, int& colourChanges, int& stitchCount);
// Draws every segment flat (its paths, or its stitches where it has none),
// in black, onto the device as it is mapped.
void drawDesignFlat(GDevice& device, const PDesign& design);
// The outline picture: the segments fitted into a 200 x 200 picture on
// white.
void drawDesignThumbnail(const PDesign& design, imaging::Image& picture);
// Completes the header from the design: the extent of its segments (in the
// header's units: design units / stitch factor, rounded outwards), the
// stitch and colour counts. Answers 1; 0 for a stitch factor that is not
// positive (the header untouched).
int fillDesignHeaderExtents(int segmentCount, const UnifiedDesign& design, DozHeader& header, double stitchFactor);
// The stitches' preview as writeDesignThumbnail draws it, with the caption
// in its band (no band for an empty caption). 0 drawn.
int renderDesignThumbnailBitmap(imaging::Image& picture, const PStcDesign& stitches, const ThreadPalette& palette,
                                const PString& caption);
// Writes the stitches' preview beside the design file: the path with the
// extension ".wcn", 200 x 200 pixels in at most 256 colours, the stitches
// in a 200 x 160 area above a 40-pixel band holding the file's name when
// caption is set (the whole picture without). Without force an existing
// preview is kept (1). 0 written; 1 not (a failed write leaves no preview).
int writeDesignThumbnail(const PString& path, const PStcDesign& stitches, const ThreadPalette& palette, int force,
                         int caption);
