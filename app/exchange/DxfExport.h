// Writes a design's outlines as a DXF drawing.
#pragma once
#include "besko/PString.h"
#include "win32/wintypes.h"

class UnifiedDesign;
class PProfile;
class ThreadTable;

namespace dxfexport {
constexpr int kDefaultWidth = 1188;
constexpr int kDefaultHeight = 840;
// The drawing size ("DXF Param": "Width", "Height"), each taken only when
// it lies in 1 .. 2147483646, else the default. profile may be null.
void readDrawingSize(PProfile* profile, int& width, int& height);
// The colour table of drawings, in the thread folder.
constexpr const char* kColourTableFile = "AutoCAD.tdb";
// The drawing-colour number of the table's thread nearest to the colour,
// among those whose code is a number 1 .. 255; 0 when there is none.
int colourNumberIn(const ThreadTable& table, COLORREF colour);
}  // namespace dxfexport

enum DxfExportResult { kDxfWritten = 0, kDxfNothingToExport = 1, kDxfWriteFailed = 2 };

// Refreshes the design's header, then writes every segment's outlines (its
// stitch lines where it has none) to path, whole or not at all: an old file
// of that name is kept when nothing is written. unitFactor: design units
// per tenth of a millimetre. The drawing size comes from the state profile.
int exportDxfFile(UnifiedDesign& design, const PString& path, double unitFactor);
