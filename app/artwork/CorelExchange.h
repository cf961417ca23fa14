// The design side of the drawing exchange that needs no hosted document:
// the ID text that ties a segment to its shape, the shape records a
// design's path segments become, and the pace of the conversion's progress.
#pragma once
#include "artwork/CCorelData.h"
#include "besko/PString.h"

class GenericSegment;
class PDesign;
class ThreadPalette;

// The segment's name ("Curve" when it has none) and ID as "name Id=ID".
PString makeShapeIdText(const GenericSegment& segment);
// True with the text after the first "Id=" (possibly empty); false without one.
bool shapeIdFromText(const PString& text, PString& id);

// Appends one record per path segment of the design, in design order, with
// the segment's thread colour (black for a needle the palette lacks), its
// ID text, and the outline or fill its stitch type stands for; a segment
// without paths is skipped. Answers the number of records appended.
int collectDesignShapes(const PDesign& design, const ThreadPalette& palette, CCorelData& data);

// Every how many records the conversion shows its progress: about a tenth
// of them when there are more than 30, else about a quarter.
int conversionProgressStep(int records);
