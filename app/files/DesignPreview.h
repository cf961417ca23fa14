// The pictures and short descriptions of design files that the open dialog
// and the design browser show without opening a design: the companion
// picture kept beside a design (made or remade from the design when missing
// or older), the DST header's figures, and the texts that show them.
#pragma once
#include "besko/PGUIDWrapper.h"
#include "besko/PString.h"
#include "imaging/Image.h"
#include <functional>

class PWindowObject;

// The sequins stitch recognition gives the sequin stitches it finds: whether
// a pattern is used, the pattern, and each sequin's shape, needle, size and
// hole size.
struct StoSequinValues {
    int usePattern = 0;
    PGUIDWrapper pattern;
    PGUIDWrapper shape[2];
    int needle[2] = {0, 0};
    double size[2] = {0, 0};
    double holeSize[2] = {0, 0};
};

// What the program above this folder lends the readers; unset members make
// the readers answer "no picture".
struct FileSeams {
    // Draws the design file's stitches into a picture with the caption
    // below them (none when empty): 0 drawn.
    std::function<int(const PString& design, const PString& caption, imaging::Image& picture)> drawDesign;
    // Edits the sequin values in place in the sequin settings dialog on
    // the parent: 1 when confirmed. Unset, no sequin values can be edited.
    std::function<int(PWindowObject* parent, StoSequinValues& values)> editSequins;
};
FileSeams& fileSeams();

// The companion picture of a design: A.qjt, .qjb, .qjz, .qjf beside a DST,
// DSB, DSZ or TBF file; A.wcn for A.tvs, A.pch or A.ped; A.EXP.wcn for any
// other design A.EXP.
PString companionPathFor(const PString& design);

// The design's picture scaled to width x height: the companion loaded when
// it is up to date, else made from the design (and kept as the companion
// when the workstation caches icons). 0 with the picture, -1 without.
int makeCompanionPicture(const PString& design, const PString& companion, imaging::Image& picture, int width,
                         int height);

// The figures of a design file's header, widths and heights in tenths of a
// millimetre.
struct DesignInfo {
    PString label;
    int stitches = 0;
    double width = 0, height = 0;
    int colours = 0;
};
// The largest DST header read: its label and figures lie in the first 512
// bytes.
constexpr size_t kDstHeaderBytes = 512;
// Reads the text header of a DST file (label, stitches, colour changes and
// the four extents): false when the file cannot be read or its header ends
// early.
bool readDstHeaderInfo(const PString& path, DesignInfo& info);
// The same from a header's bytes.
bool parseDstHeaderInfo(const char* data, size_t size, DesignInfo& info);

// The open dialog's information text for a design, or its text without
// information (info null).
PString openDialogInfoText(const PString& path, const DesignInfo* info);
// The design browser's one-line text for a design name.
PString browserInfoText(const PString& name, const DesignInfo* info);
// "3 Designs Selected".
PString selectedCountText(unsigned count);
// A picture scaled to width x height (nearest pixel); empty for an empty
// picture or size.
imaging::Image scaledPicture(const imaging::Image& picture, int width, int height);
