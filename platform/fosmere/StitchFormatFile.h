// Stitches that came from a foreign machine file, written as the program's
// stitch container (".tvs"), which the stitch-file opener reads.
#pragma once
#include "althrom/ThreadPalette.h"
#include "besko/PString.h"
#include "besko/PXArray.h"
#include "firrow/StitchOptions.h"
#include "yarrick/PStitch.h"

// How a multi-head machine groups the design's colours; the machines the
// imports come from have one head, so nothing is grouped.
struct HeadGrouping {};

// Writes the stitches (positions in tenths of a millimetre), their threads
// and the text lines (kept as the design's notes) at path, whole or not at
// all. scale: unused here (the stitches are in the container's units);
// options: the machine format named in the file, or none. 0 written, else
// the writer's error (the old file kept).
int makeStitchFormatFile(const PString& path, const PXArray<PStitch>& stitches, const ThreadPalette& palette,
                         const PXArray<PString>& textLines, double scale, const StitchOptions* options, int flags,
                         const HeadGrouping& grouping);
