// The marks that show where stitching leaves one segment (stop) and enters
// the next (start), at the points the segments' stitch clients report, and
// the pair the window's paint draws around the insert point.
#pragma once
#include "besko/geometry.h"
#include "kestrow/GBitmap.h"

class DozWin;
class GDevice;
class GenericSegment;
class PDesign;

// Draws the picture once ANDed into the device (its white leaves the canvas
// alone), its hot spot (device pixels from its top-left) on the logical point.
void drawPictureAnded(GDevice& device, const GBitmap& picture, const DPoint& at, const GPoint& hotSpot);

class StartStopMarkers {
public:
    // The marker pictures for drawing on the device (not owned).
    StartStopMarkers(DozWin& window, GDevice& device);
    // Each draws its picture once, its centre on the logical point, ANDed
    // into what is there (the picture's white leaves the canvas alone).
    void drawStartMarker(const DPoint& at);
    void drawStopMarker(const DPoint& at);

private:
    void drawCentred(const GBitmap& picture, const DPoint& at);
    GDevice& device_;
    GBitmap start_, stop_;
};

// Where the segment's stitching stops (stop) or starts: its stitch clients
// asked from the last to the first (fromLast) or the first to the last; the
// first that answers gives the point. 0 with the point, 1 when there is
// none: no segment, a selected segment, not a path segment, no client
// answers.
int findMarkerPoint(DozWin& window, const GenericSegment* segment, int stop, int fromLast, DPoint& point);
// The stop marker of the segment before the insert point: the segment
// before the insert index while inserting inside the design, else the last.
void drawInsertStopMarker(DozWin& window, GDevice& device);
// The start marker of the segment at the insert index, only while inserting
// inside the design.
void drawInsertStartMarker(DozWin& window, GDevice& device);

// The neighbour of the segment in design order; null before the first, after
// the last, and for a segment the design does not hold.
GenericSegment* previousSegment(const PDesign& design, const GenericSegment* segment);
GenericSegment* nextSegment(const PDesign& design, const GenericSegment* segment);
// The stop marker of the segment before the given one, and the start marker
// of the segment after it (its clients asked from the first to the last).
void drawPreviousStopMarker(DozWin& window, const GenericSegment* segment, GDevice& device);
void drawNextStartMarker(DozWin& window, const GenericSegment* segment, GDevice& device);
// The selection's markers: in marker mode 2, with exactly one segment
// selected, the stop marker before it and the start marker after it.
void drawSelectionMarkers(DozWin& window, GDevice& device);
// Repaints the places of the markers next to the one selected segment (or,
// without a selection, next to the segment before the insert point), so that
// a marker that went away with a change of selection or mode is painted over.
void repaintMarkersAround(DozWin& window);
// Repaints a marker's square around every stop (or start) point the
// segment's clients report: whichever of them a marker was drawn at, none is
// left behind. Nothing for a segment that is not a path segment.
void repaintMarkerArea(DozWin& window, const GenericSegment* segment, int stop);
