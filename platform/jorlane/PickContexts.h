// What stitch clients share with the tools that edit them by hand: pick
// events, the path as one client sees it, display ids, the drawer beads are
// drawn through, hit tests and the pick contexts that follow a dragged bead
// along a client's path.
#pragma once
#include "besko/PGUIDWrapper.h"
#include "besko/PString.h"
#include "jorlane/StitchClient.h"
#include <list>
#include <vector>

// The id of a text naming a bead (its text: the design library's drawer).
class SCStringId {
public:
    explicit SCStringId(int id = 0) : id_(id) {}
    int getId() const { return id_; }
    bool operator==(const SCStringId& o) const { return id_ == o.id_; }
    bool operator!=(const SCStringId& o) const { return id_ != o.id_; }

private:
    int id_;
};

// One pointer event as the stitch clients see it.
class StitchClientEvent {
public:
    virtual ~StitchClientEvent();
    // The pointer in design coordinates.
    virtual DPoint getLocation() const = 0;
    // Replaces the list with every point the event carries, in order.
    virtual void getPoints(std::vector<DPoint>& out) const = 0;
    // Replaces the list with the indices the event selects, in order.
    virtual void getIndices(std::list<int>& out) const = 0;
    // The design length of one screen pixel.
    virtual double getPixelSize() const = 0;
    // Nonzero while Shift is held.
    virtual int isShiftKeyDown() const = 0;
    // Nonzero while Ctrl is held.
    virtual int isControlKeyDown() const = 0;
};

// The path as one client sees it, made around each call into a pick context.
class EnhStitchClientPath : public StitchClientPath {
public:
    EnhStitchClientPath(const StitchClientBase& client, const StitchClientPath& path)
        : StitchClientPath(path), client_(client) {}
    const StitchClientBase& getClient() const { return client_; }

private:
    const StitchClientBase& client_;
};

// Draws the pick feedback; the devices behind it draw in XOR, so drawing the
// same picture twice leaves nothing.
class StitchClientDrawer {
public:
    enum LineStyle { SolidLine = 0, DashedLine = 1 };
    virtual ~StitchClientDrawer();
    // A line between two design points.
    virtual void drawLine(const DPoint& a, const DPoint& b, LineStyle style) = 0;
    // A bead (a small square of fixed screen size) at the point.
    virtual void drawBead(const DPoint& p) = 0;
    // The outline of a closed polygon.
    virtual void drawPolygon(const std::vector<DPoint>& points) = 0;

    // The labels of the beads.
    static const char* const EntryPointBeadString;
    static const char* const ExitPointBeadString;
    static const char* const AngleLineEastBeadString;
    static const char* const AngleLineWestBeadString;
    static const char* const InnerCenterPointBeadString;
    static const char* const RhinestoneCornerBeadString;
    // The label of a bead kind by display id; empty for none.
    static PString getBeadString(const SCStringId& id);
};

// Whether points lie within a distance of an event's location.
class IndependentBeadHitTest {
public:
    IndependentBeadHitTest(const StitchClientPath& path, const StitchClientEvent& event, double distance);
    // Nonzero within the distance.
    int hitTest(const DPoint& p) const;
    // Nonzero when the position's point lies within the distance.
    int hitTest(const StitchClientPathPosition& pos) const;

private:
    const StitchClientPath& path_;
    DPoint location_;
    double distance_;
};

// Follows one dragged bead along a client's path. Modes: 1 the bead goes to
// the nearest place of any contour; 0 it keeps to its own contour; 2 it
// follows the pointer freely (its position: the nearest place of the path).
// The bead stays where it was while the pointer is within the tolerance of
// its start.
class IndependentBeadPickContext {
public:
    IndependentBeadPickContext(const StitchClientPath& path, const StitchClientPathPosition& pos, const DPoint& point,
                               const PString& label, int mode, int reserved, double tolerance, const SCStringId& id);
    void setMode(int mode) { mode_ = mode; }
    int getMode() const { return mode_; }
    void pickerMoved(const StitchClientPath& path, const DPoint& point);
    void xorDraw(const StitchClientPath& path, StitchClientDrawer& drawer) const;
    int isBeadMoved() const { return current_ == start_ && currentPoint_ == startPoint_ ? 0 : 1; }
    const StitchClientPathPosition& getCurrentBeadPosition() const { return current_; }
    const DPoint& getCurrentBeadPoint() const { return currentPoint_; }
    SCStringId getDisplayId() const { return id_; }
    const PString& getLabel() const { return label_; }

private:
    StitchClientPathPosition start_;
    StitchClientPathPosition current_;
    DPoint startPoint_;
    DPoint currentPoint_;
    PString label_;
    int mode_;
    double tolerance_;
    SCStringId id_;
};

// Follows the two beads of one line (east and west) dragged together.
// Movement modes: 0 the east bead follows the pointer, 1 the west bead, 2
// and 3 both beads move by the pointer's travel. While restricted, each bead
// keeps to its own contour.
class BeadPairPickContext {
public:
    BeadPairPickContext(const StitchClientPath& path, const StitchClientPathPosition& east,
                        const StitchClientPathPosition& west, const DPoint& pointer, const PString& eastLabel,
                        const PString& westLabel, StitchClientDrawer::LineStyle style, int ctrlUp, int movementMode,
                        double tolerance, const SCStringId& id);
    void setMovementMode(int mode) { movementMode_ = mode; }
    int getMovementMode() const { return movementMode_; }
    void allowMovementToAnotherContour() { restricted_ = 0; }
    void restrictMovementToSameContour() { restricted_ = 1; }
    int isRestrictedToSameContour() const { return restricted_; }
    void pickerMoved(const StitchClientPath& path, const DPoint& point);
    void xorDraw(const StitchClientPath& path, StitchClientDrawer& drawer) const;
    int areBeadsMoved() const { return east_ == startEast_ && west_ == startWest_ ? 0 : 1; }
    // Nonzero when a bead was dragged off the shape (its place on the path
    // is then the nearest one).
    int areBeadsOffShape() const { return offShape_; }
    const StitchClientPathPosition& getCurrentEastPosition() const { return east_; }
    const StitchClientPathPosition& getCurrentWestPosition() const { return west_; }
    SCStringId getDisplayId() const { return id_; }
    // The line's direction from west to east, "%1.0f deg".
    PString getStatusMessage() const;

private:
    StitchClientPathPosition startEast_, startWest_, east_, west_;
    DPoint startEastPoint_, startWestPoint_, eastPoint_, westPoint_;
    DPoint pointer_;
    PString eastLabel_, westLabel_;
    StitchClientDrawer::LineStyle style_;
    [[maybe_unused]] int ctrlUp_;  // kept as made: the context answers no key state yet
    int movementMode_;
    int restricted_ = 0;
    int offShape_ = 0;
    double tolerance_;
    SCStringId id_;
};

// Follows one bead placed on the path (a sequin, a rhinestone, a
// rhinestone corner): mode 1 any contour, 0 the bead's own contour.
class PathBeadPickContext {
public:
    PathBeadPickContext(const StitchClientPath& path, const StitchClientPathPosition& pos, const DPoint& point,
                        int mode, double tolerance);
    void setMode(int mode) { bead_.setMode(mode == 0 ? 0 : 1); }
    int getMode() const { return bead_.getMode(); }
    void pickerMoved(const StitchClientPath& path, const DPoint& point) { bead_.pickerMoved(path, point); }
    int isBeadMoved() const { return bead_.isBeadMoved(); }
    const StitchClientPathPosition& getCurrentBeadPosition() const { return bead_.getCurrentBeadPosition(); }
    const DPoint& getCurrentBeadPoint() const { return bead_.getCurrentBeadPoint(); }

private:
    IndependentBeadPickContext bead_;
};

// The outline of a sequin: an ellipse of half sizes a (across) and b
// (along), turned by angle degrees, with its hole of half size c.
void drawSequin(StitchClientDrawer& drawer, const DPoint& centre, double a, double b, double c, double angle);

class SequinPickContext : public PathBeadPickContext {
public:
    using PathBeadPickContext::PathBeadPickContext;
    // The sequin at its size and angle (option and shape choose no more
    // than the outline here).
    void xorDraw(const StitchClientPath& path, StitchClientDrawer& drawer, double a, double b, int option, double c,
                 const PGUIDWrapper& shape, double angle) const;
};

class RhinestonePickContext : public PathBeadPickContext {
public:
    using PathBeadPickContext::PathBeadPickContext;
    // The rhinestone: a circle of the size as radius.
    void xorDraw(const StitchClientPath& path, StitchClientDrawer& drawer, double size) const;
};

class RhinestoneCornerPickContext : public PathBeadPickContext {
public:
    RhinestoneCornerPickContext(const StitchClientPath& path, const StitchClientPathPosition& pos, const DPoint& point,
                                const PString& label, int mode, double tolerance, const SCStringId& id)
        : PathBeadPickContext(path, pos, point, mode, tolerance), label_(label), id_(id) {}
    void xorDraw(const StitchClientPath& path, StitchClientDrawer& drawer) const;
    SCStringId getDisplayId() const { return id_; }

private:
    PString label_;
    SCStringId id_;
};

// Follows several sequins dragged together: each moves by the pointer's
// travel and keeps to the path.
class SequinMultiPickContext {
public:
    SequinMultiPickContext(const StitchClientPath& path, const std::vector<StitchClientPathPosition>& positions,
                           const std::vector<int>& kinds, const DPoint& point, double tolerance);
    void pickerMoved(const StitchClientPath& path, const DPoint& point);
    // Each sequin by its kind (0 the first sizes and shape, 1 the second).
    void xorDraw(const StitchClientPath& path, StitchClientDrawer& drawer, double a, double b, int option, double c,
                 const PGUIDWrapper& shape, double angle, double secondHalfSize, double secondHalfSizeC,
                 const PGUIDWrapper& secondShape) const;
    int isBeadMoved() const { return moved_; }
    // The positions now, in the order given.
    void getCurrentBeadPositions(std::vector<StitchClientPathPosition>& out) const { out = current_; }

private:
    std::vector<StitchClientPathPosition> start_, current_;
    std::vector<DPoint> startPoints_, currentPoints_;
    std::vector<int> kinds_;
    DPoint pointer_;
    double tolerance_;
    int moved_ = 0;
};

// Whether the point lies on the shape: inside a closed contour (even-odd)
// or within the tolerance of any contour.
int isOnShape(const StitchClientPath& path, const DPoint& point, double tolerance);

// The place on the path nearest the point: on any contour, or only on
// contour (when contour >= 0); or, with corners set, the nearest vertex.
// Answers an invalid position when there is none.
StitchClientPathPosition nearestPathPosition(const StitchClientPath& path, const DPoint& point, int contour,
                                             int corners);
