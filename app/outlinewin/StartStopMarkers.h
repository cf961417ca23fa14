// The marks that show where stitching leaves one segment (stop) and enters
// the next (start), at the points the segments' stitch clients report, and
// the pair the window's paint draws around the insert point.
#pragma once
#include "besko/geometry.h"
#include "kestrow/GBitmap.h"

class DozWin;
class GDevice;
class GenericSegment;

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
