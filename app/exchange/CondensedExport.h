// Writes a design's path segments as a condensed stitch file: the outline
// points of runs, manual stitches, fills and complex fills with their stitch
// parameters and machine commands, which the machine expands into stitches.
#pragma once
#include "besko/PString.h"
#include "besko/geometry.h"
#include <functional>

class cndFile;
class CWnd;
class DozWin;
class GenericSegment;
class PathSeg;
class StoOptions;
class UnifiedDesign;

// What the main window lends the compatible form, which converts a complex
// fill's stitches back into plain outlines in a design window of its own.
struct CondensedSeams {
    // A new design window of the name, made without ever being shown; null
    // when none can be made.
    std::function<DozWin*(const PString& name)> newHiddenDesignWindow;
    // Closes such a window without asking to keep its design.
    std::function<void(DozWin* window)> discardWindow;
    // The recognition options the person set; null (or unset) for the
    // defaults.
    std::function<const StoOptions*()> recognitionOptions;
};
CondensedSeams& condensedSeams();
// The name of the compatible form's scratch window.
constexpr const char* kCondensedScratchName = "*cnd*";

struct CondensedExportResult {
    // 0 written or cancelled, -1 nothing written (a value outside its field
    // or a failed write; the old file is kept).
    int result = 0;
    // Path segments of kinds the format does not hold (satin columns among
    // them): left out of the file.
    int leftOut = 0;
};

// Asks for the export options, then writes the design; unitFactor is the
// design unit factor: millimetres per design unit. File units are sixtieths
// of a millimetre. Cancelling writes nothing and answers 0.
CondensedExportResult exportCondensedFile(CWnd* parent, UnifiedDesign& design, const PString& path, double unitFactor);

// The export without asking: the options are the stored ones. The design's
// palette and segment colours are as before afterwards, also on failure.
CondensedExportResult runCondensedExport(UnifiedDesign& design, const PString& path, double unitFactor);

// The records of every path segment in design order, with a colour change
// between segments of different colour indices; answers how many segments
// had no condensed form.
int writeCondensedSegments(cndFile& file, UnifiedDesign& design);
// The records of one segment by its kind; false when its kind has no
// condensed form.
bool writeCondensedSegment(cndFile& file, GenericSegment& segment, UnifiedDesign& design);

void moveToSegmentStart(cndFile& file, const DPoint& start);
void writeJumpTo(cndFile& file, const DPoint& point);
// 0 and 1 trim, 4, 7 and 13 colour change; other commands write nothing.
void writeEndCommand(cndFile& file, int command);

// The compatible form of a complex fill: its stitches recognised as
// outlines in the scratch window (made on first use and kept in the file
// until the export ends) and those outlines written as any segment is.
// Answers how many outlines were written; nesting stops at two.
int writeRecognizedStitches(cndFile& file, PathSeg& segment, UnifiedDesign& exportDesign);
// Shuts the scratch window down when the export made one.
void closeCondensedScratchWindow(cndFile& file);

// The segment's colour index (its "Segment Color" choice), 0 without one.
int getSegmentColorIndex(GenericSegment& segment);
void setSegmentColorIndex(GenericSegment& segment, int index);
// The segment's end command (its "Command" choice), -1 without one.
int getSegmentEndCommand(GenericSegment& segment);
