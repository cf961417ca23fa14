#include "outlinewin/SelectionDrawing.h"
#include "corvane/PTool.h"
#include "corvane/PToolWin.h"
#include "designwin/ActiveToolApp.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "jorlane/StitchClient.h"
#include "kestrow/GDevice.h"
#include "outlinewin/DozRibbon.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/PSegNavigator.h"
#include "outlinewin/StartStopMarkers.h"
#include <algorithm>
#include <initializer_list>

namespace {
// Half the side of the active point, a bead and a vertex mark, in device
// pixels.
constexpr int kHandleHalf = 3, kActivePointHalf = 4, kBeadHalf = 3, kVertexHalf = 2;
// The bead kinds of a stitch client's start and stop points.
constexpr int kStartBead = 0, kStopBead = 1;
// The navigator's single-point mode, in which the current segment shows its
// active point.
constexpr int kSinglePointMode = 1;

// The current tool of the running application; null without one.
PTool* currentTool() {
    IToolApp* app = getActiveToolApp();
    return app ? app->getCurrentTool() : nullptr;
}

// A square of the half side around the logical point, filled or hollow.
void mark(GDevice& device, const DPoint& at, int half, int filled, const GColor& colour) {
    const GPoint p = device.logicalToDevice(at);
    if (filled) {
        device.fillRectangle(RECT{p.x - half, p.y - half, p.x + half + 1, p.y + half + 1}, colour.getColorRef());
        return;
    }
    device.rectangle(device.deviceToLogical(GPoint(p.x - half, p.y - half)),
                     device.deviceToLogical(GPoint(p.x + half, p.y + half)));
}

// The beads of a path segment's stitch clients that the mask lets through:
// where each client starts and where it stops, hollow squares in the colour
// that shows on the background.
void drawPathBeads(const PathSeg& segment, GDevice& device, int dark, const BeadArray& mask) {
    const GColor colour = dark ? GColor::White : GColor::Black;
    for (const auto& client : segment.getStitchClients()) {
        if (!client) continue;
        DPoint at;
        if (mask[kStartBead]) {
            StitchClientQuery_GetStart start(at);
            if (client->query(start) == 0) mark(device, at, kBeadHalf, 0, colour);
        }
        if (mask[kStopBead]) {
            StitchClientQuery_GetStop stop(at);
            if (client->query(stop) == 0) mark(device, at, kBeadHalf, 0, colour);
        }
    }
}

// The point the navigator stands on in a segment: the first vertex of its
// first path, as a filled square.
void drawActivePoint(const GenericSegment& segment, GDevice& device, const GColor& colour) {
    if (!segment.isPathSeg()) return;
    for (const auto& path : static_cast<const PathSeg&>(segment).getSimplePaths()) {
        if (!path || path->getTripleList().empty()) continue;
        mark(device, path->getTripleList().front().vertex, kActivePointHalf, 1, colour);
        return;
    }
}

// The box and its eight handles, filled.
void drawSelectionBox(const PBoxForm& box, GDevice& device, const GColor& colour) {
    // The outline runs through the corners in zig-zag order 0, 1, 3, 2.
    device.moveTo(box.getCornerHandle(0));
    for (int corner : {1, 3, 2, 0}) device.lineTo(box.getCornerHandle(corner));
    DPoint handles[8];
    box.getHandles(handles);
    for (const DPoint& h : handles) mark(device, h, kHandleHalf, 1, colour);
}
}  // namespace

int isDarkBackground(const GColor& background) {
    // The colour's HSV value (its brightest channel).
    const int value = std::max({background.getRed(), background.getGreen(), background.getBlue()});
    return value / 255.0 < 0.3 ? 1 : 0;
}

GColor selectionHandleColour(DozWin& window) {
    return isDarkBackground(GColor(window.getCanvasBackground())) ? GColor::White : GColor::Black;
}

void drawSelectionOutline(DozWin& window, GDevice& device) {
    PSelection* selection = window.getSelection(0);
    if (window.isCommandBusy() || !selection || selection->getNumSegments() == 0) return;
    const GColor background(window.getCanvasBackground());
    const int dark = isDarkBackground(background);
    const GColor colour = dark ? GColor::White : GColor::Black;
    const GPen kept = device.getPen();
    device.setPen(GPen(colour, 1, 0));
    if (window.areHandlesVisible())
        if (PHandle<PBoxForm> box = selection->getHandles()) drawSelectionBox(*box, device, colour);

    PDesign* design = window.designAsPDesign();
    PSegNavigator* navigator = window.getSegmentNavigator();
    DozRibbon* ribbon = window.getDozRibbon();
    BeadArray mask = window.getBeadDisplay();
    if (PTool* tool = currentTool()) {
        const BeadArray allowed = tool->getBeadTypes(&window);
        for (int i = 0; i < mask.length(); ++i) mask.set(i, mask[i] && allowed[i] ? 1 : 0);
    }
    for (int i = 0; i < selection->getNumSegments(); ++i) {
        const GenericSegment* s = selection->getSegment(i);
        if (!s || (design && design->getFilterMap().isHidden(s))) continue;
        if (window.isShowBeadsOn() && s->isPathSeg())
            drawPathBeads(*static_cast<const PathSeg*>(s), device, dark, mask);
        // Only the navigator's current segment has an active point.
        if (navigator && navigator->isCurrentSegment(s)) {
            if (ribbon && ribbon->getNavigatorMode() == kSinglePointMode) drawActivePoint(*s, device, colour);
            navigator = nullptr;
        }
    }
    device.setPen(kept);
    drawSelectionMarkers(window, device);
}

void drawSelectionHandles(DozWin& window, GDevice& device) {
    PSelection* selection = window.getSelection(0);
    PDesign* design = window.designAsPDesign();
    if (!selection || !design || !window.isDotsOn() || !window.isOutlineDotsOn()) return;
    if (PTool* tool = currentTool(); tool && !tool->shouldDrawVertices()) return;
    const GColor colour = selectionHandleColour(window);
    const GPen kept = device.getPen();
    device.setPen(GPen(colour, 1, 0));
    for (int i = 0; i < selection->getNumSegments(); ++i) {
        const GenericSegment* s = selection->getSegment(i);
        if (!s || !s->isPathSeg() || design->getFilterMap().isHidden(s)) continue;
        for (const auto& path : static_cast<const PathSeg*>(s)->getSimplePaths())
            for (const SimplePathVertexTriple& t : path->getTripleList()) {
                mark(device, t.vertex, kVertexHalf, 0, colour);
                if (!window.getVertexEditHandles()) continue;
                // Editing vertices: each direction point that stands apart
                // from its vertex, on a line from it.
                for (const DPoint& direction : {t.in, t.out}) {
                    if (direction == t.vertex) continue;
                    device.moveTo(t.vertex);
                    device.lineTo(direction);
                    mark(device, direction, kVertexHalf, 1, colour);
                }
            }
    }
    device.setPen(kept);
}
