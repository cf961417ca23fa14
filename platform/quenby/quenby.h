// The Saurer pattern library: stitch patterns for Saurer machines and the
// needle-position data that goes with them.
//
// Layout of a pattern file, all integers little-endian:
//   offset  width  content
//   0       8      "BRSPAT1" and a zero byte
//   8       4      number of stitches
//   12      6 × n  one record per stitch: x, y (signed 16-bit stitch units),
//                  the stitch flag (PStitchFlag), the thread index
//
// Layout of a needle-position file (the pattern's name with ".snp"):
//   0       8      "BRSNP01" and a zero byte
//   8       4      number of positions, one per stitch of the pattern
//   12      6 × n  one record per stitch: needle height, looper number and
//                  nipple stroke (signed 16-bit each)
//
// Layout of the Saurer data kept for a converted design (the design's name
// with ".ssd"):
//   0       8      "BRSSD01" and a zero byte
//   8       4      number of positions p
//   12      6 × p  needle positions as in the needle-position file
//   ..      4      number of command records r
//   ..      8 × r  the stitch flag, a zero byte, then needle height, looper
//                  number and nipple stroke (signed 16-bit each)
//
// Every file is written whole or not at all: an existing file stays as it
// was when a write fails.
#pragma once
#include "besko/PString.h"
#include "besko/PXArray.h"
#include "yarrick/PStitch.h"
#include <cstdint>
#include <vector>

class PStcDesign;

class CSaurerFile {
public:
    // Writes the stitches as a pattern file at path: non-zero when the file
    // was written, 0 when it was not.
    static int Save(const PString& path, const PXArray<PStitch>& stitches);
    // Reads a pattern file into the stitches (emptied first): non-zero when
    // it was read; 0 for a file that is missing, larger than kMaxFileSize,
    // not a pattern, or holds fewer records than it states (the stitches
    // then left empty).
    static int Read(const PString& path, PXArray<PStitch>& stitches);
    static constexpr size_t kMaxFileSize = 64u << 20;
};

// The needle position of one stitch on a Saurer machine.
struct PSaurerNP {
    int16_t needleHeight = 0;
    int16_t looperNumber = 0;
    int16_t nippleStroke = 0;
    bool operator==(const PSaurerNP&) const = default;
};

class PSaurerNPArray : public PXArray<PSaurerNP> {
public:
    // The needle position of each stitch of the design, in stitch order.
    static PSaurerNPArray fromDesign(const PStcDesign& design);
    // Writes the positions next to the pattern at patternPath (its name with
    // ".snp"): non-zero when the file was written, 0 when it was not.
    int exp(const PString& patternPath) const;
    // Reads the positions beside the pattern at patternPath (its ".snp"):
    // non-zero when read; 0, the array left empty, for a file that is
    // missing, not a needle-position file, larger than
    // CSaurerFile::kMaxFileSize or holding fewer records than it states.
    int import(const PString& patternPath);
};

// A stitch of a pattern that is a machine command, with its Saurer data.
struct PSaurerFileRec {
    uint8_t flag = 0;
    PSaurerNP saurer;
    bool operator==(const PSaurerFileRec&) const = default;
};

// Stores the Saurer data of the design written at designPath beside it (its
// name with ".ssd"): non-zero when written, 0 when not.
int saveSaurerData(const PString& designPath, const PSaurerNPArray& positions,
                   const std::vector<PSaurerFileRec>& records);
// Reads what saveSaurerData stored for designPath: non-zero when read; 0,
// both left empty, for a missing, foreign, oversized or short file.
int loadSaurerData(const PString& designPath, PSaurerNPArray& positions, std::vector<PSaurerFileRec>& records);
// The name saveSaurerData writes for designPath.
PString saurerDataPath(const PString& designPath);
