/*
 * Follows beads dragged along a stitch client's path and draws the feedback for them. A context
 * keeps its starting positions and points, and a move is worked out from those and the pointer's
 * present place rather than from the previous move, so rounding does not build up during a drag.
 * The new place comes from a nearest-position search over the contours, and a pointer still within
 * the tolerance puts the start back exactly. Drawing uses the stored points and not the path it is
 * handed. As the drawer works in XOR, the old picture must be drawn again before a move changes
 * those points, and the new one after it.
 */
#include "jorlane/PickContexts.h"
#include "jorlane/StitchClientCommandId.h"
#include "orrimet/PBezier.h"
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

// The numbers are display ids and not the order of the labels above: 4 is west and 5 is east. An
// id without a case, such as 3, gives an empty string.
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

// Tries the allowed contours in turn and keeps the smallest distance. The comparison is strict, so
// on a tie the earlier contour or vertex stays. A contour number past the last path matches
// nothing and gives the default position back.
StitchClientPathPosition nearestPathPosition(const StitchClientPath& path, const DPoint& point, int contour,
                                             int corners) {
    StitchClientPathPosition best;
    double bestDistance = std::numeric_limits<double>::infinity();
    // A NaN or infinite coordinate has no nearest place, so it is turned away before any contour
    // is measured.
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
            // With corners set only the vertices count, so the search along the curve between them
            // is skipped.
            continue;
        }
        SimplePathPosition pos;
        DPoint closest;
        double d = p->findClosestPosition(point, pos, closest);
        // A negative distance is taken as no answer; without this check it would beat every real
        // distance.
        if (d >= 0 && d < bestDistance) {
            bestDistance = d;
            best = StitchClientPathPosition(i, pos);
        }
    }
    return best;
}

// Closeness to a contour, open or closed, settles the answer at once. Otherwise the sides that a
// ray towards larger x crosses are counted over all closed contours together, and an odd count
// means inside. With an outer square from 0 to 10 and a hole from 4 to 6, the point (5,5) crosses
// at 6 and 10, which is even and outside; (2,5) crosses at 4, 6 and 10, which is odd and inside.
int isOnShape(const StitchClientPath& path, const DPoint& point, double tolerance) {
    int crossings = 0;
    for (int i = 0; i < path.getNumPaths(); ++i) {
        const SimplePath* p = path.getPath(i);
        if (!p) continue;
        SimplePathPosition pos;
        DPoint closest;
        double d = p->findClosestPosition(point, pos, closest);
        if (d >= 0 && d <= tolerance) return 1;
        if (!p->isClosedSimplePath()) continue;
        // The contour as a polygon of sampled points, for the even-odd rule.
        PBezierCurve curve = p->getCurve();
        std::vector<DPoint> ring;
        const int steps = 16;
        // Each segment is sampled at 0/16 to 15/16. Its end is left out because the next segment
        // starts there, and the loop below joins the last sample back to the first.
        for (int k = 0; k < curve.numSegments(); ++k)
            for (int j = 0; j < steps; ++j) {
                DPoint q;
                if (curve.locateCurvePosition(PBezierCurvePosition(k, double(j) / steps), q) == 0) ring.push_back(q);
            }
        // The size is tested first because subtracting 1 from an unsigned zero would wrap round.
        for (size_t a = 0, b = ring.size() ? ring.size() - 1 : 0; a < ring.size(); b = a++) {
            const DPoint &u = ring[a], &v = ring[b];
            // Using the same strict test on both ends counts a vertex level with the point for
            // just one of two sides passing through it. It also skips level sides, so the division
            // never has a zero divisor.
            if ((u.y > point.y) != (v.y > point.y) && point.x < (v.x - u.x) * (point.y - u.y) / (v.y - u.y) + u.x)
                ++crossings;
        }
    }
    return crossings % 2;
}

// The path is held by reference and must outlive this object; the event is read only here.
IndependentBeadHitTest::IndependentBeadHitTest(const StitchClientPath& path, const StitchClientEvent& event,
                                               double distance)
    : path_(path), location_(event.getLocation()), distance_(distance) {}

int IndependentBeadHitTest::hitTest(const DPoint& p) const { return p.distance(location_) <= distance_ ? 1 : 0; }

// A position that cannot be located on the path counts as a miss.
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

// When no valid place is found, the bead keeps the place of the last successful move instead of
// jumping back to its start.
void IndependentBeadPickContext::pickerMoved(const StitchClientPath& path, const DPoint& point) {
    if (point.distance(startPoint_) <= tolerance_) {
        current_ = start_;
        currentPoint_ = startPoint_;
        return;
    }
    // The contour comes from the starting position, so a switch to mode 0 in the middle of a drag
    // brings the bead back to its original contour.
    StitchClientPathPosition next = nearestPathPosition(path, point, mode_ == 0 ? start_.getIndex() : -1, 0);
    DPoint p;
    if (!next.isValid() || path.locatePosition(next, p) != 0) return;
    current_ = next;
    // In mode 2 the drawn point is the pointer itself while the stored position is still on the
    // path, so the two can differ.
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
    // The bead points are derived from the positions, while the pointer is kept apart as the
    // origin of the travel.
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
    offShape_ = 0;
    // Whether a bead is off the shape is judged at the target, before it is snapped to the path;
    // afterwards it would lie on a contour anyway. The contour limit again uses the starting
    // position.
    auto follow = [&](const StitchClientPathPosition& from, const DPoint& target, StitchClientPathPosition& pos,
                      DPoint& p) {
        if (!isOnShape(path, target, tolerance_)) offShape_ = 1;
        StitchClientPathPosition next = nearestPathPosition(path, target, restricted_ ? from.getIndex() : -1, 0);
        if (next.isValid() && path.locatePosition(next, p) == 0)
            pos = next;
        else
            offShape_ = 1;
    };
    // Any mode other than 0 and 1 moves both beads.
    bool moveEast = movementMode_ != 1;
    bool moveWest = movementMode_ != 0;
    // A bead dragged alone goes to the pointer, while a pair keeps its offsets. If the pointer
    // goes from (10,10) to (13,14), the travel is (3,4), and in mode 2 an east bead that started
    // at (20,10) aims for (23,14).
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
    // The arctangent runs from -180 to 180, so negative angles are wrapped: west at (0,0) and east
    // at (1,-1) give -45, shown as 315.
    if (deg < 0) deg += 360.0;
    return PString::format("%1.0f deg", deg);
}

// Any nonzero mode is folded to 1, here and in setMode, so the free-following mode 2 is never used
// for these beads.
PathBeadPickContext::PathBeadPickContext(const StitchClientPath& path, const StitchClientPathPosition& pos,
                                         const DPoint& point, int mode, double tolerance)
    : bead_(path, pos, point, PString(), mode == 0 ? 0 : 1, 0, tolerance, SCStringId(0)) {}

// Rings are drawn as polygons of 16 points, turned about the centre after the half sizes are
// applied. Point 4, for example, lies at a quarter turn, at offset (0, b) before turning. The hole
// is a second ring, left out when c is not above 0.
void drawSequin(StitchClientDrawer& drawer, const DPoint& centre, double a, double b, double c, double angle) {
    const int sides = 16;
    double turn = angle * M_PI / 180.0;
    auto ring = [&](double ra, double rb) {
        std::vector<DPoint> points;
        for (int i = 0; i < sides; ++i) {
            double t = 2 * M_PI * i / sides;
            points.push_back(centre + DPoint(ra * std::cos(t), rb * std::sin(t)).rotate(turn));
        }
        drawer.drawPolygon(points);
    };
    ring(a, b);
    if (c > 0) ring(c, c);
}

void SequinPickContext::xorDraw(const StitchClientPath& path, StitchClientDrawer& drawer, double a, double b,
                                int option, double c, const PGUIDWrapper& shape, double angle) const {
    (void)path;
    (void)option;
    (void)shape;
    drawSequin(drawer, getCurrentBeadPoint(), a, b, c, angle);
}

void RhinestonePickContext::xorDraw(const StitchClientPath& path, StitchClientDrawer& drawer, double size) const {
    (void)path;
    // Equal half sizes make a circle, and a zero hole size draws no inner ring.
    drawSequin(drawer, getCurrentBeadPoint(), size, size, 0, 0);
}

void RhinestoneCornerPickContext::xorDraw(const StitchClientPath& path, StitchClientDrawer& drawer) const {
    (void)path;
    drawer.drawBead(getCurrentBeadPoint());
}

SequinMultiPickContext::SequinMultiPickContext(const StitchClientPath& path,
                                               const std::vector<StitchClientPathPosition>& positions,
                                               const std::vector<int>& kinds, const DPoint& point, double tolerance)
    : start_(positions), current_(positions), kinds_(kinds), pointer_(point), tolerance_(tolerance) {
    startPoints_.resize(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) path.locatePosition(positions[i], startPoints_[i]);
    currentPoints_ = startPoints_;
    // Missing kinds become 0 and surplus ones are dropped, so drawing can index the kinds by
    // sequin without a range check.
    kinds_.resize(positions.size(), 0);
}

// Each sequin is searched for on its own starting contour, from its own starting point plus the
// shared travel.
void SequinMultiPickContext::pickerMoved(const StitchClientPath& path, const DPoint& point) {
    DPoint travel = point - pointer_;
    if (std::hypot(travel.x, travel.y) <= tolerance_) {
        current_ = start_;
        currentPoints_ = startPoints_;
        moved_ = 0;
        return;
    }
    moved_ = 0;
    for (size_t i = 0; i < start_.size(); ++i) {
        StitchClientPathPosition next = nearestPathPosition(path, startPoints_[i] + travel, start_[i].getIndex(), 0);
        if (!next.isValid() || path.locatePosition(next, currentPoints_[i]) != 0) {
            // A sequin with no place found returns to its start, point included, since the failed
            // lookup was handed that point to fill; the others still move.
            current_[i] = start_[i];
            currentPoints_[i] = startPoints_[i];
            continue;
        }
        current_[i] = next;
        // Only a changed position counts as moved, so a drag past the tolerance that snaps every
        // sequin to its old place reports no move.
        if (!(next == start_[i])) moved_ = 1;
    }
}

void SequinMultiPickContext::xorDraw(const StitchClientPath& path, StitchClientDrawer& drawer, double a, double b,
                                     int option, double c, const PGUIDWrapper& shape, double angle,
                                     double secondHalfSize, double secondHalfSizeC,
                                     const PGUIDWrapper& secondShape) const {
    (void)path;
    (void)option;
    (void)shape;
    (void)secondShape;
    for (size_t i = 0; i < currentPoints_.size(); ++i) {
        // Kind 1 is drawn as a circle of the second size; any other kind takes the first sizes.
        if (kinds_[i] == 1)
            drawSequin(drawer, currentPoints_[i], secondHalfSize, secondHalfSize, secondHalfSizeC, angle);
        else
            drawSequin(drawer, currentPoints_[i], a, b, c, angle);
    }
}

namespace {
struct CommandText {
    int value;
    const char* text;
};
// The macro turns each entry of the included list into a value and text pair and drops the name,
// so the table follows the list without being edited here.
constexpr CommandText kCommandTexts[] = {
#define JORLANE_COMMAND_ID(name, value, text) {value, text},
#include "jorlane/commandids.def"
};
}  // namespace

// Searches in list order, so the first entry wins if a value occurs twice. An unknown value gives
// an empty text and not null.
const char* StitchClientCommandId::getText() const {
    for (const CommandText& t : kCommandTexts)
        if (t.value == value_) return t.text;
    return "";
}
