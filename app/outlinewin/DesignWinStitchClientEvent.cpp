/*
 * Turns a window's pointer event into what a stitch client asks for: a location, a pixel size, key
 * states and a list of points. The base constructor reads the view and the location first; the
 * sequin event then either gathers the selected sequins or stands at a given stitch. Everything
 * but the key states is worked out during construction, so later changes to the view or selection
 * do not show.
 */
#include "outlinewin/DesignWinStitchClientEvent.h"
#include "designwin/DesWinGC.h"
#include "designwin/WindowKind.h"
#include "fosmere/GenericSegment.h"
#include "kestrow/PInputEvent.h"
#include "outlinewin/DozWin.h"
#include "rastock/rastock.h"
#include "yarrick/PStitch.h"
#include <memory>

namespace {
constexpr int kSequinClientType = 22;
}  // namespace

DesignWinStitchClientEvent::DesignWinStitchClientEvent(const PEvent& event, DesignWin* window)
    : event_(event), window_(window) {
    DesWinGC gc(window);
    pixelSize_ = gc.lengthDeviceToLogical(1);
    // Takes the event passed in, not event_: the member is a plain PEvent copy, on which the cast
    // in locationOf would fail and the exact design point be lost.
    location_ = locationOf(event);
}

DesignWinStitchClientEvent::~DesignWinStitchClientEvent() = default;

DPoint DesignWinStitchClientEvent::locationOf(const PEvent& event) {
    // The canvas hands its tools pointer events in design units; a copy of
    // one as a plain event keeps only the rounded point.
    if (const auto* pointer = dynamic_cast<const PLocatorEvent*>(&event)) return pointer->getPoint();
    const GPoint p = event.getLocation();
    return DPoint(p.x, p.y);
}

void DesignWinStitchClientEvent::getPoints(std::vector<DPoint>& out) const { out.assign(1, location_); }

int DesignWinStitchClientEvent::isShiftKeyDown() const { return PKeyboardEvent(event_).isShiftKeyDown(); }

int DesignWinStitchClientEvent::isControlKeyDown() const { return PKeyboardEvent(event_).isControlKeyDown(); }

DesignWinSequinClientEvent::DesignWinSequinClientEvent(const PEvent& event, DesignWin* window)
    : DesignWinStitchClientEvent(event, window) {
    collectSelectedSequins(window);
    // Also reached when sequins are selected but none lies on the path; there is then one point
    // and no index.
    if (points_.empty()) {
        location_ = locationOf(event);
        points_.push_back(location_);
    }
}

DesignWinSequinClientEvent::DesignWinSequinClientEvent(const PEvent& event, DesignWin* window, const PStitch& stitch)
    : DesignWinStitchClientEvent(event, window) {
    // Replaces the pointer's location that the base constructor stored.
    location_ = DPoint(stitch.x, stitch.y);
    points_.push_back(location_);
}

DesignWinSequinClientEvent::~DesignWinSequinClientEvent() = default;

void DesignWinSequinClientEvent::collectSelectedSequins(DesignWin* window) {
    if (!window || !isOutlineWindow(window)) return;
    auto* layer = dynamic_cast<DozWin*>(window);
    if (!layer) return;
    SequinSelection& selection = layer->getStitchClientPointSelection();
    if (selection.isEmpty() || !selection.getSegment() || !selection.getClient()) return;
    // The isPathSeg test is what allows the static_cast to PathSeg below.
    if (selection.getClient()->getClientType() != kSequinClientType || !selection.getSegment()->isPathSeg()) return;
    std::unique_ptr<StitchClientPath> path = static_cast<PathSeg*>(selection.getSegment())->getStitchClientPath();
    const auto* sequins = dynamic_cast<const GenericStitchClient*>(selection.getClient());
    if (!path || !sequins) return;
    const std::vector<SequinPoint> manual = sequins->getManualSequinPoints();
    for (int i = 0; i < static_cast<int>(manual.size()); ++i) {
        if (!selection.contains(i)) continue;
        DPoint point;
        // A sequin whose place is not on the path any more has no point to
        // act on; it is left out rather than acted on at the origin.
        if (path->locatePosition(manual[size_t(i)].point.getPos(), point) != 0) continue;
        // Point and index are added together, so the two lists stay in step: with 1, 3 and 4
        // selected and 3 off the path, the indices are 1 and 4, with two points.
        points_.push_back(point);
        indices_.push_back(i);
    }
}
