// Stitch clients: the object of a path segment that turns its outline into
// stitches of one stitch type, the factories that make them, and the
// post-process that a new segment's client runs after it was made.
#pragma once
#include "besko/PList.h"
#include "besko/geometry.h"
#include "tamsic/tamsic.h"
#include "wendle/wendle.h"
#include <cstdint>
#include <list>
#include <memory>
#include <utility>
#include <vector>

// A place on a client's outline: which simple path, and the place on it.
class StitchClientPathPosition {
public:
    StitchClientPathPosition() = default;
    StitchClientPathPosition(int path, const SimplePathPosition& pos) : path_(path), pos_(pos) {}
    int getIndex() const { return path_; }
    const SimplePathPosition& getPosition() const { return pos_; }
    int isValid() const { return path_ >= 0 && pos_.isValid() ? 1 : 0; }
    bool operator==(const StitchClientPathPosition& o) const { return path_ == o.path_ && pos_ == o.pos_; }

private:
    int path_ = -1;
    SimplePathPosition pos_;
};

// A position on a client's path as a client stores it.
class StitchClientGenericPoint {
public:
    StitchClientGenericPoint() = default;
    explicit StitchClientGenericPoint(const StitchClientPathPosition& pos) : pos_(pos) {}
    const StitchClientPathPosition& getPos() const { return pos_; }
    bool operator==(const StitchClientGenericPoint& o) const { return pos_ == o.pos_; }

private:
    StitchClientPathPosition pos_;
};

// The kinds of tagged line: angle lines, and the corner lines by how they
// turn the corner.
enum LineTag {
    LT_AngleLine = 0,
    LT_MiteredCorner = 1,
    LT_HandSewCorner = 2,
    LT_CappedCorner = 3,
    LT_ShortenCorner = 4,
    LT_Mitered2Corner = 5,
    LT_Capped2Corner = 6
};

// Lines across a shape, each by its two places on the client's path, with
// its tag, in the client's order.
typedef std::list<std::pair<std::pair<StitchClientGenericPoint, StitchClientGenericPoint>, LineTag>>
    StitchClientAngleLineList;

// The outline a stitch client works on: the segment's simple paths as the
// client sees them (not owned).
class StitchClientPath {
public:
    StitchClientPath() = default;
    explicit StitchClientPath(const std::vector<const SimplePath*>& paths) : paths_(paths) {}
    // Paths whose curves are flattened within the tolerance (design units)
    // where the client needs them straight; one that is not positive and
    // finite leaves the library's own.
    StitchClientPath(const std::vector<const SimplePath*>& paths, double tolerance)
        : paths_(paths), tolerance_(tolerance > 0 && tolerance < 1e300 ? tolerance : kDefaultTolerance) {}
    virtual ~StitchClientPath() = default;
    // The library's own flattening tolerance, in design units.
    static constexpr double kDefaultTolerance = 0.25;
    double getTolerance() const { return tolerance_; }
    int getNumPaths() const { return static_cast<int>(paths_.size()); }
    const SimplePath* getPath(int i) const { return i >= 0 && i < getNumPaths() ? paths_[size_t(i)] : nullptr; }
    // Snaps a point to the nearest place of any path: 0, or 1 when no path
    // has a curve (pos then invalid).
    int getNearestPosition(const DPoint& point, StitchClientPathPosition& pos) const;
    // The point of a position: 0, or 1 for one not on these paths.
    int locatePosition(const StitchClientPathPosition& pos, DPoint& out) const;
    // Appends, path by path and along each, the positions where the paths
    // cross the endless line through a and b (a touch that does not cross
    // is no crossing): 0, or 1 when a and b are one point or not finite
    // (nothing appended).
    int getLineCrossings(const DPoint& a, const DPoint& b, std::vector<StitchClientPathPosition>& out) const;
    // The box of the paths' curves: 0, or 1 when no path has a curve.
    int getBoundingBox(double& x1, double& y1, double& x2, double& y2) const;
    // The map between the clients' own lines (wave lines) and design
    // coordinates: the paths are in design coordinates, so the identity.
    const XFSimplePathTransform& getTransform() const { return transform_; }
    // The outer outlines of the closed paths, taken even-odd (a closed path
    // inside an odd number of others is a hole, not an outline), in path
    // order: with each its path's index (indices) and its number of holes
    // (holeCounts). 1 when there is at least one, else 0 (lists emptied).
    int getOutlineCurves(std::list<PBezierCurve>& curves, std::list<int>& indices, std::list<int>& holeCounts) const;
    // The polygons an outline curve of getOutlineCurves forms: one, the
    // outline followed by the holes directly inside it in path order. 1, or
    // 0 for a curve that is no outline of these paths (nothing appended).
    int getPolygons(const PBezierCurve& outline, std::list<std::list<PBezierCurve>>& polygons) const;

private:
    std::vector<const SimplePath*> paths_;
    XFSimplePathTransform transform_;
    double tolerance_ = kDefaultTolerance;
};

// The transform that leaves every point where it is.
template <class P>
struct IdTrans {
    P operator()(const P& p) const { return p; }
};

// Builds the client path of a path segment's simple paths.
class PathSegStitchClientPathFactory {
public:
    // The paths (not owned) as a client sees them, through the transform
    // (only the identity: design coordinates), flattened within the
    // tolerance; null without a path.
    static std::unique_ptr<StitchClientPath> createPath(const std::vector<const SimplePath*>& paths,
                                                        const IdTrans<DPoint>& transform, double tolerance);
};

// What one action changed, to put the client back exactly. Owned by whoever
// received it from applyAction.
class StitchClientMemento {
public:
    virtual ~StitchClientMemento();
};

// One edit of a stitch client: a tag saying what, and its arguments.
class StitchClientBaseAction {
public:
    virtual ~StitchClientBaseAction();
    // The kind of edit, as the library numbers it.
    virtual int getTag() const = 0;
    // Nonzero when the edit can be undone (a command log keeps it).
    virtual int isUndo() const { return 1; }
};

// A question to a client, answered through the references the query was
// built with.
class StitchClientQuery {
public:
    virtual ~StitchClientQuery();
};

// An angle line: its east and west ends.
struct StitchClientAngleLine {
    DPoint east;
    DPoint west;
    bool operator==(const StitchClientAngleLine& o) const { return east == o.east && west == o.west; }
};

// The queries clients answer.
class StitchClientQuery_GetStart : public StitchClientQuery {
public:
    explicit StitchClientQuery_GetStart(DPoint& out) : point(out) {}
    DPoint& point;
};
class StitchClientQuery_GetStop : public StitchClientQuery {
public:
    explicit StitchClientQuery_GetStop(DPoint& out) : point(out) {}
    DPoint& point;
};
class StitchClientQuery_StartStopSettable : public StitchClientQuery {
public:
    explicit StitchClientQuery_StartStopSettable(int& out) : settable(out) {}
    int& settable;
};
// How many tagged lines the client has.
class StitchClientQuery_NumAngleLines : public StitchClientQuery {
public:
    explicit StitchClientQuery_NumAngleLines(int& out) : count(out) {}
    int& count;
};
// How many slice lines the client has.
class StitchClientQuery_NumSliceLines : public StitchClientQuery {
public:
    explicit StitchClientQuery_NumSliceLines(int& out) : count(out) {}
    int& count;
};
// The client's tagged lines (angle and corner lines), each with its tag.
class StitchClientQuery_GetAngleLines : public StitchClientQuery {
public:
    explicit StitchClientQuery_GetAngleLines(StitchClientAngleLineList& out) : lines(out) {}
    StitchClientAngleLineList& lines;
};
// A fill's one angle line by its two places; a client without one cannot
// answer.
class StitchClientQuery_GetFillAngleLine : public StitchClientQuery {
public:
    StitchClientQuery_GetFillAngleLine(StitchClientGenericPoint& a, StitchClientGenericPoint& b)
        : first(a), second(b) {}
    StitchClientGenericPoint& first;
    StitchClientGenericPoint& second;
};

// The client's two colours (RGB as COLORREF values), each only where
// present; the second is the one filled regions of a client use.
class StitchClientQuery_GetColours : public StitchClientQuery {
public:
    struct Result {
        uint32_t colour[2] = {0, 0};
        int present[2] = {0, 0};
        bool operator==(const Result& o) const {
            return colour[0] == o.colour[0] && colour[1] == o.colour[1] && present[0] == o.present[0] &&
                   present[1] == o.present[1];
        }
    };
    explicit StitchClientQuery_GetColours(Result& out) : result(out) {}
    Result& result;
};

class StitchClientBase {
public:
    virtual ~StitchClientBase() = default;
    // The stitch-client type (0 to 33).
    virtual int getClientType() const = 0;
    // A copy that owns all it holds (its own wave lines among them), so
    // that no edit of the copy reaches this client; null for a kind of
    // client that cannot copy itself.
    virtual std::unique_ptr<StitchClientBase> clone() const { return nullptr; }
    // Applies the action; answers the memento that undoes it (owned by the
    // caller), or null when the client refused it and stayed as it was.
    virtual StitchClientMemento* applyAction(const StitchClientBaseAction& action) {
        (void)action;
        return nullptr;
    }
    // Puts the client back as before the action that gave the memento: 0,
    // or 1 for a memento of another client.
    virtual int undoAction(const StitchClientMemento& memento) {
        (void)memento;
        return 1;
    }
    // Answers the query: 0, or 1 when this client cannot.
    virtual int query(StitchClientQuery& q) const {
        (void)q;
        return 1;
    }
    // The design point of a position on the client's path: 0, or 1 off it.
    virtual int getPoint(DPoint& out, const StitchClientPath& path, const StitchClientPathPosition& pos) const {
        return path.locatePosition(pos, out);
    }
    // The same, moved by a bead's offset.
    int getPoint(DPoint& out, const StitchClientPath& path, const StitchClientPathPosition& pos,
                 const DVector& offset) const {
        int r = getPoint(out, path, pos);
        out = out + offset;
        return r;
    }
    // The client's setting with the label; null when it has none.
    virtual const PSetting* getSetting(const PLabel& label) const {
        (void)label;
        return nullptr;
    }
    // Takes copies of the settings, replacing those with the same labels.
    virtual void setSettingList(const PList<PSetting*>& settings) { (void)settings; }
    // Takes the colours the query GetColours answers; a client without
    // colours ignores them.
    virtual void setColours(const StitchClientQuery_GetColours::Result& colours) { (void)colours; }
    // Appends the client's wave lines (not owned), in the client's order;
    // nothing for a client that draws no waves.
    virtual void getWavePaths(std::vector<SimplePath*>& paths) const { (void)paths; }
    // Adds the client's own settings; the client keeps them.
    virtual void getSettingList(PList<PSetting*>& list) { (void)list; }
    // The hand edits a design file keeps beside the client's stored layout
    // and settings (bead places, tagged lines, sequins, rhinestones...), as
    // bytes restoreEdits takes back; empty when there is nothing to keep.
    virtual std::vector<uint8_t> saveEdits() const { return {}; }
    // Takes back bytes saveEdits gave: 0, or 1 for bytes this client cannot
    // take (the client then as it was).
    virtual int restoreEdits(const std::vector<uint8_t>& bytes) { return bytes.empty() ? 0 : 1; }
};

// Makes clients of one stitch type.
class StitchClientFactory {
public:
    virtual ~StitchClientFactory() = default;
    // A new client for the path, owned by the caller; null when none can be
    // made.
    virtual StitchClientBase* createClient(const StitchClientPath& path) = 0;
};

// The work a new client does once it exists, such as placing its entry near
// the point where the previous segment stopped.
class StitchClientPostProcess {
public:
    // clientType -1: for a client of any type.
    StitchClientPostProcess(int clientType, const DPoint* stop)
        : clientType_(clientType), hasStop_(stop != nullptr), stop_(stop ? *stop : DPoint()) {}
    virtual ~StitchClientPostProcess() = default;
    int getClientType() const { return clientType_; }
    // The previous segment's stop point, when there was one.
    int hasStop() const { return hasStop_ ? 1 : 0; }
    const DPoint& getStop() const { return stop_; }
    // Appends the actions that do the work, in the order they apply, each
    // owned by the caller; the plain post-process has none.
    virtual void getActions(std::list<StitchClientBaseAction*>& actions) { (void)actions; }

private:
    int clientType_;
    bool hasStop_;
    DPoint stop_;
};

// The plain post-process factory serves clients of any type; the stitch
// types that need their own derive from it.
class StitchClientPostProcessFactory {
public:
    virtual ~StitchClientPostProcessFactory() = default;
    // A new post-process, owned by the caller, for a client on the path;
    // stop is the previous segment's stop point (null: none).
    virtual StitchClientPostProcess* createPostProcess(const StitchClientPath& path, const DPoint* stop) {
        (void)path;
        return new StitchClientPostProcess(getClientType(), stop);
    }
    // The stitch-client type served (-1: any).
    virtual int getClientType() const { return -1; }
};
