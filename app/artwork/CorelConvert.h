// Shape records brought back from the drawing becoming path segments of the
// linked design window: new segments with the stitch type the workstation's
// conversion settings choose, and the window's selection, handles and undo
// list afterwards.
#pragma once
#include "artwork/CCorelData.h"
#include "artwork/CorelConversion.h"
#include "besko/PList.h"
#include <memory>

class DesignWin;
class DozWin;
class PathSeg;
class PSetting;
class StitchClientBase;
class UnifiedDesign;

// A new path segment (in no design) of the record's outline with the stitch
// client the settings choose; its clients and paths kept alive by the
// design. client receives the chosen client (null for a break-up of kind 0
// or 2, and for one of kind 1 that left no complex fill). Null when the
// record gives no path or the paths cannot be assigned. Settings the
// break-up wants applied are appended to extra.
std::unique_ptr<PathSeg> createSegmentFromShape(UnifiedDesign& design, const CorelShape& record,
                                                const CorelConversionSettings& settings, PList<PSetting*>& extra,
                                                StitchClientBase*& client);

// Applies the complex fill's angle action; false without segment, client or
// client path.
bool setHorizontalFillAngle(PathSeg* segment, StitchClientBase* client);
// True unless the client's fill angle line has two distinct ends.
bool hasNoFillAngleLine(PathSeg* segment, StitchClientBase* client);
// The first gSegmentColor setting of the segment takes the palette index.
void setSegmentColourIndex(PathSeg& segment, int index);
// The client's steil width becomes the outline width, two decimals.
void setSteilWidthFromOutline(StitchClientBase* client, double width);

// Selects every segment of the window's design, resets their handles by one
// logged command and fits the view to the design. Nothing for an empty
// design.
void resetDesignHandles(DozWin* window);
// Empties the window's undo list; nothing without a window or a list.
void clearWindowUndoLog(DesignWin* window);
