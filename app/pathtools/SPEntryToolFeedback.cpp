// What the engine shows while a path is entered, all of it drawn in XOR so
// that drawing it again takes it away: the markers of entered points, the
// path with its vertices, the vertex being dragged and the rubber band.
#include "fosmere/GDeviceSimplePathDrawer.h"
#include "kestrow/GBitmap.h"
#include "kestrow/GDevice.h"
#include "pathtools/SPEntryTool.h"
#include "resources/MarkerPictures.h"
#include <memory>

namespace {
// Destination XNOR source: a second drawing restores the pixels.
constexpr DWORD kDestinationXnorSource = 0x990066;
// Half the side of a vertex square, in device pixels.
constexpr double kVertexHalfPixels = 2;
const GColor kEntryFeedback(0x40, 0x40, 0x40);

void feedbackSquare(GDevice& device, const DPoint& p, double halfPixels) {
    double h = device.lengthDeviceToLogical(halfPixels);
    if (!(h > 0)) h = halfPixels;
    device.rectangle(DPoint(p.x - h, p.y - h), DPoint(p.x + h, p.y + h));
}

struct XorPen {
    GDevice& device;
    GPen old;
    int oldXOR;
    explicit XorPen(GDevice& d) : device(d), old(d.getPen()), oldXOR(d.getRasterMode() == R2_XORPEN ? 1 : 0) {
        device.setPen(GPen(kEntryFeedback));
        device.setXOR(1);
    }
    ~XorPen() {
        device.setPen(old);
        device.setXOR(oldXOR);
    }
};
}  // namespace

void SPEntryTool::drawPointMarkers(GDevice& device, const std::vector<DPoint>& points) {
    if (points.empty()) return;
    GDevicePolyBitmapDouble places(points.size() + 1);
    for (const DPoint& p : points) places.add(p);
    // One marker picture for the whole process, loaded at its first use.
    static const GBitmap marker = [] {
        addMarkerPictures();
        GBitmap b;
        b.load(nullptr, PString("SPENTRYT_CURVE_POINT_BITMAP"));
        return b;
    }();
    device.polyBitmap(places, marker, GPoint(marker.getWidth() / 2, marker.getHeight() / 2), kDestinationXnorSource);
}

void SPEntryTool::xorDrawEnteredPoints(const PEvent& event) {
    std::unique_ptr<GDevice> device(workspace_ ? workspace_->createXorDevice(event) : nullptr);
    if (device) drawPointMarkers(*device, entered_);
}

void SPEntryTool::xorDrawPath(GDevice& device, const SimplePath& path, int handles) {
    GDeviceSimplePathDrawer drawer(device, 0);
    std::unique_ptr<SimplePathDrawerCurveRep> rep(drawer.createCurveRep());
    path.initializeDrawerCurveRep(*rep);
    drawer.xorDrawCurve(*rep);
    XorPen pen(device);
    for (const SimplePathVertexTriple& t : path.getTripleList()) {
        if (!std::isfinite(t.vertex.x) || !std::isfinite(t.vertex.y)) continue;
        feedbackSquare(device, t.vertex, kVertexHalfPixels);
        if (!handles) continue;
        for (const DPoint& h : {t.in, t.out})
            if (h != t.vertex && std::isfinite(h.x) && std::isfinite(h.y)) {
                device.moveTo(t.vertex);
                device.lineTo(h);
            }
    }
}

void SPEntryTool::xorDrawPick(GDevice& device) {
    if (!path_ || !pick_) return;
    // The path as it would be with the dragged triple, handles shown.
    SimplePath shown(*path_);
    shown.changeTriple(pick_->getVertex(), pick_->getPickedTriple());
    xorDrawPath(device, shown, 1);
}

int SPEntryTool::paintEvent(GDevice& device, int rubberBand) {
    drawPointMarkers(device, entered_);
    // Traced paths show until the entry is finished.
    for (const auto& traced : traced_) xorDrawPath(device, *traced, 0);
    if (ownerDraw_ && ownerDraw_->overridesPathDrawing()) {
        ownerDraw_->drawInstead(device, 1);
    } else if (pick_) {
        xorDrawPick(device);
    } else if (path_) {
        xorDrawPath(device, *path_, mode_ == Enhanced);
        if (mode_ == Enhanced && !noRubberBand_ && rubberBand) xorDrawRubberBand(device);
    }
    if (ownerDraw_) ownerDraw_->drawAfter(device, 1);
    return 1;
}
