// The raw stitch file the legacy converter writes for machines that take
// plain stitch lists (disk format 11), and the design summary that goes with
// it.
//
// Layout of a raw stitch file, all integers little-endian:
//   offset  width  content
//   0       8      "BRRAW11" and a zero byte
//   8       4      number of stitches
//   12      16     the converter's version text (setVersion), zero-padded
//   28      32     the source design's file name (its last component), zero-padded
//   60      32     the machine format's name, zero-padded
//   92      6 × n  one record per stitch: x, y (signed 16-bit stitch units),
//                  the stitch flag (PStitchFlag), the thread index
// Text fields keep at most their width − 1 bytes.
#pragma once
#include "besko/PString.h"

class PStcDesign;

// The figures of a stitch design a raw stitch file's companions carry:
// counts and the four extents measured from the start point (the first
// stitch), and the design they describe (not owned).
struct PchSummary {
    const PStcDesign* design = nullptr;
    int stitches = 0;
    int colorChanges = 0;
    int above = 0;       // maximum y − start y
    int minusBelow = 0;  // −(start y − minimum y)
    int minusLeft = 0;   // −(start x − minimum x)
    int right = 0;       // maximum x − start x
};

// What one conversion did.
struct PConvert {
    int stitchesWritten = 0;
    long bytesWritten = 0;
};

constexpr int kRawStitchDiskFormat = 11;
constexpr int kRawStitchHeaderSize = 92;

// Writes the summary's design to targetPath as a raw stitch file of the
// disk format, whole or not at all (an existing file stays as it was on any
// failure). Answers 0 written (convert says how much), 87 for a disk format
// other than 11, 13 for a summary without its design or whose stitch count
// is not the design's, 2 when the file cannot be written.
int convertPchToRawStitchFile(int diskFormat, const PString& sourceName, const PString& targetPath, PConvert& convert,
                              const PchSummary& summary, const PString& machineFormat);
