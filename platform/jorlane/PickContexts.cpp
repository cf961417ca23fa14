#include "jorlane/PickContexts.h"
#include <cmath>
#include <limits>

StitchClientEvent::~StitchClientEvent() = default;
StitchClientDrawer::~StitchClientDrawer() = default;

const char* const StitchClientDrawer::EntryPointBeadString = "Entry";
const char* const StitchClientDrawer::ExitPointBeadString = "Exit";
const char* const StitchClientDrawer::AngleLineEastBeadString = "East";
const char* const StitchClientDrawer::AngleLineWestBeadString = "West";
const char* const StitchClientDrawer::InnerCenterPointBeadString = "Center";
const char* const StitchClientDrawer::RhinestoneCornerBeadString = "Corner";

PString StitchClientDrawer::getBeadString(const SCStringId& id) {
    switch (id.getId()) {
    case 1: return EntryPointBeadString;
    case 2: return ExitPointBeadString;
    case 4: return AngleLineWestBeadString;
    case 5: return AngleLineEastBeadString;
    case 30: return InnerCenterPointBeadString;
    case 31: return RhinestoneCornerBeadString;
    default: return PString();
    }
}

StitchClientPathPosition nearestPathPosition(const StitchClientPath& path, const DPoint& point, int contour,
                                             int corners) {
    StitchClientPathPosition best;
    double bestDistance = std::numeric_limits<double>::infinity();
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return best;
    for (int i = 0; i < path.getNumPaths(); ++i) {
        const SimplePath* p = path.getPath(i);
        if (!p || (contour >= 0 && i != contour)) continue;
        if (corners) {
            for (int v = 0; v < p->numTriples(); ++v) {
                SimplePathPosition anchor = p->getAnchorPosition(v);
                double d = p->getTriple(v).vertex.distance(point);
                if (anchor.isValid() && d < bestDistance) {
                    bestDistance = d;
                    best = StitchClientPathPosition(i, anchor);
                }
            }
            continue;
        }
        SimplePathPosition pos;
        DPoint closest;
        double d = p->findClosestPosition(point, pos, closest);
        if (d >= 0 && d < bestDistance) {
            bestDistance = d;
            best = StitchClientPathPosition(i, pos);
        }
    }
    return best;
}

IndependentBeadHitTest::IndependentBeadHitTest(const StitchClientPath& path, const StitchClientEvent& event,
                                               double distance)
    : path_(path), location_(event.getLocation()), distance_(distance) {}

int IndependentBeadHitTest::hitTest(const DPoint& p) const { return p.distance(location_) <= distance_ ? 1 : 0; }

int IndependentBeadHitTest::hitTest(const StitchClientPathPosition& pos) const {
    DPoint p;
    return path_.locatePosition(pos, p) == 0 && hitTest(p) ? 1 : 0;
}

IndependentBeadPickContext::IndependentBeadPickContext(const StitchClientPath& path,
                                                       const StitchClientPathPosition& pos, const DPoint& point,
                                                       const PString& label, int mode, int reserved, double tolerance,
                                                       const SCStringId& id)
    : start_(pos),
      current_(pos),
      startPoint_(point),
      currentPoint_(point),
      label_(label),
      mode_(mode),
      tolerance_(tolerance),
      id_(id) {
    (void)path;
    (void)reserved;
}

void IndependentBeadPickContext::pickerMoved(const StitchClientPath& path, const DPoint& point) {
    if (point.distance(startPoint_) <= tolerance_) {
        current_ = start_;
        currentPoint_ = startPoint_;
        return;
    }
    StitchClientPathPosition next = nearestPathPosition(path, point, mode_ == 0 ? start_.getIndex() : -1, 0);
    DPoint p;
    if (!next.isValid() || path.locatePosition(next, p) != 0) return;
    current_ = next;
    currentPoint_ = mode_ == 2 ? point : p;
}

void IndependentBeadPickContext::xorDraw(const StitchClientPath& path, StitchClientDrawer& drawer) const {
    (void)path;
    drawer.drawBead(currentPoint_);
}

BeadPairPickContext::BeadPairPickContext(const StitchClientPath& path, const StitchClientPathPosition& east,
                                         const StitchClientPathPosition& west, const DPoint& pointer,
                                         const PString& eastLabel, const PString& westLabel,
                                         StitchClientDrawer::LineStyle style, int ctrlUp, int movementMode,
                                         double tolerance, const SCStringId& id)
    : startEast_(east),
      startWest_(west),
      east_(east),
      west_(west),
      pointer_(pointer),
      eastLabel_(eastLabel),
      westLabel_(westLabel),
      style_(style),
      ctrlUp_(ctrlUp),
      movementMode_(movementMode),
      tolerance_(tolerance),
      id_(id) {
    path.locatePosition(east, startEastPoint_);
    path.locatePosition(west, startWestPoint_);
    eastPoint_ = startEastPoint_;
    westPoint_ = startWestPoint_;
}

void BeadPairPickContext::pickerMoved(const StitchClientPath& path, const DPoint& point) {
    DPoint travel = point - pointer_;
    if (std::hypot(travel.x, travel.y) <= tolerance_) {
        east_ = startEast_;
        west_ = startWest_;
        eastPoint_ = startEastPoint_;
        westPoint_ = startWestPoint_;
        return;
    }
    auto follow = [&](const StitchClientPathPosition& from, const DPoint& target, StitchClientPathPosition& pos,
                      DPoint& p) {
        pos = nearestPathPosition(path, target, restricted_ ? from.getIndex() : -1, 0);
        if (pos.isValid()) path.locatePosition(pos, p);
    };
    bool moveEast = movementMode_ != 1;
    bool moveWest = movementMode_ != 0;
    if (moveEast) follow(startEast_, movementMode_ == 0 ? point : startEastPoint_ + travel, east_, eastPoint_);
    if (moveWest) follow(startWest_, movementMode_ == 1 ? point : startWestPoint_ + travel, west_, westPoint_);
}

void BeadPairPickContext::xorDraw(const StitchClientPath& path, StitchClientDrawer& drawer) const {
    (void)path;
    drawer.drawLine(westPoint_, eastPoint_, style_);
    drawer.drawBead(eastPoint_);
    drawer.drawBead(westPoint_);
}

PString BeadPairPickContext::getStatusMessage() const {
    double deg = std::atan2(eastPoint_.y - westPoint_.y, eastPoint_.x - westPoint_.x) * 180.0 / M_PI;
    if (deg < 0) deg += 360.0;
    return PString::format("%1.0f deg", deg);
}
