#include "outlinewin/SelectionDrawing.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "kestrow/GDevice.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/StartStopMarkers.h"
#include <algorithm>

namespace {
// Half the side of a box handle and of a vertex mark, in device pixels.
constexpr int kHandleHalf = 3, kVertexHalf = 2;

// Black, or white when the canvas is dark (HSV value below 0.3).
GColor selectionColour(DozWin& window) {
    const GColor background(window.getCanvasBackground());
    const int value = std::max({background.getRed(), background.getGreen(), background.getBlue()});
    return value < 0.3 * 255 ? GColor::White : GColor::Black;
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
}  // namespace

void drawSelectionOutline(DozWin& window, GDevice& device) {
    PSelection* selection = window.getSelection(0);
    if (window.isCommandBusy() || !selection || selection->getNumSegments() == 0) return;
    PHandle<PBoxForm> box = selection->getHandles();
    if (!box) return;
    const GColor colour = selectionColour(window);
    const GPen kept = device.getPen();
    device.setPen(GPen(colour, 1, 0));
    // The outline runs through the corners in zig-zag order 0, 1, 3, 2.
    device.moveTo(box->getCornerHandle(0));
    for (int corner : {1, 3, 2, 0}) device.lineTo(box->getCornerHandle(corner));
    DPoint handles[8];
    box->getHandles(handles);
    for (const DPoint& h : handles) mark(device, h, kHandleHalf, 1, colour);
    device.setPen(kept);
    drawSelectionMarkers(window, device);
}

void drawSelectionHandles(DozWin& window, GDevice& device) {
    PSelection* selection = window.getSelection(0);
    PDesign* design = window.designAsPDesign();
    if (!selection || !design || !window.isDotsOn() || !window.isOutlineDotsOn() || !window.areHandlesShown()) return;
    const GColor colour = selectionColour(window);
    const GPen kept = device.getPen();
    device.setPen(GPen(colour, 1, 0));
    for (int i = 0; i < selection->getNumSegments(); ++i) {
        const GenericSegment* s = selection->getSegment(i);
        if (!s || !s->isPathSeg() || design->getFilterMap().isHidden(s)) continue;
        for (const auto& path : static_cast<const PathSeg*>(s)->getSimplePaths())
            for (const SimplePathVertexTriple& t : path->getTripleList())
                mark(device, t.vertex, kVertexHalf, 0, colour);
    }
    device.setPen(kept);
}
