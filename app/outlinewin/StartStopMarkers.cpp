/*
 * Draws the start and stop pictures at the points that stitch clients report, and invalidates the
 * canvas around such points. The draw functions choose a neighbouring segment, either beside the
 * insert point or beside the one selected segment, and findMarkerPoint asks its clients for a
 * point; StartStopMarkers then draws the picture there. The repaint functions choose neighbours in
 * the same way but cover the points of all their clients. Nothing is remembered between calls:
 * window, selection and design are asked afresh.
 */
#include "outlinewin/StartStopMarkers.h"
#include "designwin/PCanvas.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "jorlane/StitchClient.h"
#include "kestrow/GDevice.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/DozWinGC.h"
#include "resources/MarkerPictures.h"
#include <algorithm>

namespace {
// Only insert mode places the insert point inside the design; otherwise new
// segments go after the last.
bool insertingInside(DozWin& window) { return window.getInsertMode() && window.isInsertingInside(); }
}  // namespace

// SRCAND combines the picture with what is on the device bit by bit, so its white pixels leave the
// background as it is and its black ones come out black. The hot spot is the pixel of the picture
// that lands on the point.
void drawPictureAnded(GDevice& device, const GBitmap& picture, const DPoint& at, const GPoint& hotSpot) {
    GPoint p = device.logicalToDevice(at);
    device.draw(picture, GPoint(p.x - hotSpot.x, p.y - hotSpot.y), SRCAND);
}

StartStopMarkers::StartStopMarkers(DozWin& window, GDevice& device) : device_(device) {
    addMarkerPictures();
    PAppInterface* app = window.getApp();
    HINSTANCE module = app ? app->getInstance() : nullptr;
    start_.load(module, "SCDRAWSTARTSTOP_START");
    stop_.load(module, "SCDRAWSTARTSTOP_STOP");
}

void StartStopMarkers::drawCentred(const GBitmap& picture, const DPoint& at) {
    // Both hot spots are half the start picture's size.
    drawPictureAnded(device_, picture, at, GPoint(start_.getWidth() / 2, start_.getHeight() / 2));
}

void StartStopMarkers::drawStartMarker(const DPoint& at) { drawCentred(start_, at); }
void StartStopMarkers::drawStopMarker(const DPoint& at) { drawCentred(stop_, at); }

namespace {
// The client's stop (or start) point: 0 with the point, else its answer.
int askClient(const StitchClientBase& client, int stop, DPoint& point) {
    if (stop) {
        StitchClientQuery_GetStop q(point);
        return client.query(q);
    }
    StitchClientQuery_GetStart q(point);
    return client.query(q);
}
}  // namespace

// Answers 0 with the point, or 1 for a null segment, one without a path, one that is itself
// selected, or one whose clients all fail to answer. Callers may therefore pass the null of a
// missing neighbour. The point is written only on success. With three clients, fromLast asks 2, 1,
// 0 and otherwise 0, 1, 2; the first that answers wins.
int findMarkerPoint(DozWin& window, const GenericSegment* segment, int stop, int fromLast, DPoint& point) {
    if (!segment || !segment->isPathSeg()) return 1;
    if (PSelection* selection = window.getSelection(0); selection && selection->isSegmentIn(segment)) return 1;
    const auto& clients = static_cast<const PathSeg*>(segment)->getStitchClients();
    const int n = clients.length();
    for (int k = 0; k < n; ++k) {
        DPoint p;
        if (askClient(*clients[fromLast ? n - 1 - k : k], stop, p) == 0) {
            point = p;
            return 0;
        }
    }
    return 1;
}

void drawInsertStopMarker(DozWin& window, GDevice& device) {
    PDesign* design = window.designAsPDesign();
    if (!design) return;
    // The stop belongs to the segment that new ones will follow: insert index 5 gives segment 4,
    // and outside insert mode it is the last one. At the front, or in an empty design, the index
    // is -1 and nothing is drawn.
    const int index = insertingInside(window) ? window.getInsertIndex() - 1 : design->numSegs() - 1;
    DPoint p;
    if (index < 0 || findMarkerPoint(window, design->segment(index), 1, 1, p)) return;
    StartStopMarkers(window, device).drawStopMarker(p);
}

void drawInsertStartMarker(DozWin& window, GDevice& device) {
    PDesign* design = window.designAsPDesign();
    // When new segments go after the last one, no segment follows them, so there is no start to
    // show.
    if (!design || !insertingInside(window)) return;
    DPoint p;
    if (findMarkerPoint(window, design->segment(window.getInsertIndex()), 0, 1, p)) return;
    StartStopMarkers(window, device).drawStartMarker(p);
}

// Null for the first segment and for a negative index.
GenericSegment* previousSegment(const PDesign& design, const GenericSegment* segment) {
    const int i = design.getSegmentIndex(segment);
    return i > 0 ? design.segment(i - 1) : nullptr;
}

GenericSegment* nextSegment(const PDesign& design, const GenericSegment* segment) {
    const int i = design.getSegmentIndex(segment);
    // Without the lower bound, an index of -1 would answer segment 0 as the next one.
    return i >= 0 && i + 1 < design.numSegs() ? design.segment(i + 1) : nullptr;
}

void drawPreviousStopMarker(DozWin& window, const GenericSegment* segment, GDevice& device) {
    PDesign* design = window.designAsPDesign();
    DPoint p;
    // The stop is looked for from the last client backwards, so the marker shows where the
    // previous segment's stitching ends.
    if (!design || findMarkerPoint(window, previousSegment(*design, segment), 1, 1, p)) return;
    StartStopMarkers(window, device).drawStopMarker(p);
}

void drawNextStartMarker(DozWin& window, const GenericSegment* segment, GDevice& device) {
    PDesign* design = window.designAsPDesign();
    DPoint p;
    // The start is looked for from the first client on, the opposite direction to the stop above.
    if (!design || findMarkerPoint(window, nextSegment(*design, segment), 0, 0, p)) return;
    StartStopMarkers(window, device).drawStartMarker(p);
}

void drawSelectionMarkers(DozWin& window, GDevice& device) {
    PSelection* selection = window.getSelection(0);
    if (window.getStitchClientMarkerMode() != 2 || !selection || selection->getNumSegments() != 1) return;
    const GenericSegment* selected = selection->getSegment(0);
    drawPreviousStopMarker(window, selected, device);
    drawNextStartMarker(window, selected, device);
}

void repaintMarkersAround(DozWin& window) {
    PDesign* design = window.designAsPDesign();
    if (!design) return;
    if (PSelection* selection = window.getSelection(0)) {
        // A selection object that holds no segment or several returns here too; the insert point
        // below is used only when there is no selection object at all.
        if (selection->getNumSegments() != 1) return;
        repaintMarkerArea(window, previousSegment(*design, selection->getSegment(0)), 1);
        repaintMarkerArea(window, nextSegment(*design, selection->getSegment(0)), 0);
        return;
    }
    // Without a selection the markers stand at the insert point: the stop of
    // the segment before it and the start of the segment at it.
    const int inside = insertingInside(window);
    // Inserting inside at index 4 repaints the stop of segment 3 and the start of segment 4.
    // Otherwise, with 6 segments, only the stop of segment 5 is repainted.
    const int index = inside ? window.getInsertIndex() : design->numSegs();
    if (index > 0) repaintMarkerArea(window, design->segment(index - 1), 1);
    if (inside) repaintMarkerArea(window, design->segment(index), 0);
}

// Every client that answers gets its area invalidated, not just the one whose marker is drawn, so
// the search direction does not matter here. Unlike findMarkerPoint, this does not pass over a
// selected segment.
void repaintMarkerArea(DozWin& window, const GenericSegment* segment, int stop) {
    PCanvas* canvas = window.getCanvas();
    if (!canvas || !segment || !segment->isPathSeg()) return;
    DozWinGC gc(&window);
    // Ten device pixels each way, taken to logical units and back, so the area on screen keeps its
    // size at any zoom.
    const double half = gc.lengthDeviceToLogical(10);
    const auto& clients = static_cast<const PathSeg*>(segment)->getStitchClients();
    for (int k = 0; k < clients.length(); ++k) {
        DPoint p;
        if (askClient(*clients[k], stop, p) != 0) continue;
        const GPoint a = gc.logicalToDevice(DPoint(p.x - half, p.y - half));
        const GPoint b = gc.logicalToDevice(DPoint(p.x + half, p.y + half));
        // The corners are sorted because the mapping may flip an axis, and 1 is added because a
        // RECT leaves out its right and bottom edges.
        const RECT area{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1};
        InvalidateRect(canvas->getHWND(), &area, TRUE);
    }
}
