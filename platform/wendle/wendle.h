// Simple paths: the vertex triples of one path segment outline, and the path
// design through which a change of simple paths is applied and reverted.
#pragma once
#include "besko/PHashTable.h"
#include "besko/PList.h"
#include "besko/geometry.h"
#include "orrimet/PBezier.h"
#include <functional>
#include <list>
#include <memory>
#include <vector>

// One vertex with its two handles. Mode 0 smooth, 1 cusp, 2 symmetric.
struct SimplePathVertexTriple {
    DPoint in;
    DPoint vertex;
    DPoint out;
    int mode = 0;

    SimplePathVertexTriple() = default;
    SimplePathVertexTriple(const DPoint& i, const DPoint& v, const DPoint& o, int m = 0)
        : in(i), vertex(v), out(o), mode(m) {}
    explicit SimplePathVertexTriple(const DPoint& v) : in(v), vertex(v), out(v) {}
    bool operator==(const SimplePathVertexTriple& o) const {
        return in == o.in && vertex == o.vertex && out == o.out && mode == o.mode;
    }
    bool operator!=(const SimplePathVertexTriple& o) const { return !(*this == o); }
    // The mode three points make, as inferVertexMode (VertexMode.h) tells it.
    static int inferTripleMode(const DPoint& in, const DPoint& vertex, const DPoint& out);
};

// The triples as plain points, as lists of them carry paths between parts.
using SimplePathLocationTriple = SimplePathVertexTriple;

// A place on a path: the curve piece (from vertex index to the next) and the
// parameter within it.
struct SimplePathPosition {
    int index = -1;
    double t = 0;
    SimplePathPosition() = default;
    SimplePathPosition(int i, double u) : index(i), t(u) {}
    int isValid() const { return index >= 0 ? 1 : 0; }
    bool operator==(const SimplePathPosition& o) const { return index == o.index && t == o.t; }
};

class XFSimplePathTransform;

// A curve as a drawer takes it: one node per vertex (in-handle, vertex,
// out-handle), then closed (last node to first) or ended. Drawers make one,
// a path fills it, the drawer draws it.
class SimplePathDrawerCurveRep {
public:
    struct Node {
        DPoint in;
        DPoint point;
        DPoint out;
    };
    void addNode(const DPoint& in, const DPoint& point, const DPoint& out) { nodes_.push_back({in, point, out}); }
    // No more nodes; the last joins the first.
    void close() { closed_ = 1, finished_ = 1; }
    // No more nodes; the curve stays open.
    void end() { closed_ = 0, finished_ = 1; }
    const std::vector<Node>& getNodes() const { return nodes_; }
    int isClosed() const { return closed_; }
    int isFinished() const { return finished_; }
    // The curve's cubic pieces: between neighbouring nodes, and last to
    // first when closed. A node that is not finite breaks the curve there
    // (the pieces touching it are left out).
    std::vector<PBezier> getPieces() const;

private:
    std::vector<Node> nodes_;
    int closed_ = 0;
    int finished_ = 0;
};

// Which point of a triple a pick hit.
enum SimplePathTriplePart { SPT_In = 0, SPT_Vertex = 1, SPT_Out = 2 };

// A path of vertex triples; a closed path joins its last vertex to its first.
// Between two vertices runs the cubic from the first's vertex over its out
// handle and the second's in handle to the second's vertex. Operations answer
// 0 on success (the library's Result).
class SimplePath {
public:
    // The whole state of a path, to put it back exactly.
    class Memento {
    public:
        Memento(const std::vector<SimplePathVertexTriple>& t, int isClosed, int isStrict)
            : triples(t), closed(isClosed), strict(isStrict) {}
        std::vector<SimplePathVertexTriple> triples;
        int closed;
        int strict;
    };

    SimplePath() = default;
    explicit SimplePath(const std::vector<SimplePathVertexTriple>& triples, int closed = 0)
        : triples_(triples), closed_(closed) {}

    int numTriples() const { return static_cast<int>(triples_.size()); }
    // The triple at i; i must be within 0 and numTriples() - 1.
    const SimplePathVertexTriple& getTriple(int i) const;
    const std::vector<SimplePathVertexTriple>& getTripleList() const { return triples_; }
    void addTriple(const SimplePathVertexTriple& t) { triples_.push_back(t); }
    int changeTriple(int i, const SimplePathVertexTriple& t);
    int deleteVertex(int i);
    void setClosed(int closed) { closed_ = closed ? 1 : 0; }
    int isClosedSimplePath() const { return closed_; }
    // Strictly closed: the last vertex coincides with the first as well.
    void setStrictClosed(int on) { strict_ = on ? 1 : 0; }
    int isStrictClosed() const { return strict_; }
    // The box of the vertices and handles; 0 for an empty path.
    int getMinMax(DPoint& min, DPoint& max) const;

    // Copies the triples in order into list (emptied first).
    void getLocationTripleList(std::vector<SimplePathLocationTriple>& list) const { list = triples_; }
    // Rebuilds the path from such a list. Answers 0.
    int initialize(const std::vector<SimplePathLocationTriple>& list, int closed);
    // The whole state, owned by the caller; undo puts it back. Answers 0.
    int createMemento(Memento*& memento) const;
    std::unique_ptr<Memento> createMemento() const;
    int undo(const Memento& memento);

    // The path as Bézier pieces: one per vertex pair (and last to first when
    // closed); none for fewer than two vertices (or one, closed).
    PBezierCurve getCurve() const;
    double length() const { return getCurve().length(); }
    // The vertex or handle within tol of point, the vertex preferred, the
    // lowest index first: 0 with vertex and part filled, 1 none.
    int pickVertex(const DPoint& point, double tol, int& vertex, SimplePathTriplePart& part) const;
    // The vertex (not a handle) that, mapped into design coordinates by the
    // transform, lies within tol of the design point: 0 with vertex set, 1
    // none.
    int pretransformPickVertex(const DPoint& point, double tol, const XFSimplePathTransform& transform,
                               int& vertex) const;
    // The nearest place on the path: its distance, or -1 when the path has no
    // curve or the point is not finite.
    double findClosestPosition(const DPoint& point, SimplePathPosition& pos, DPoint& closest) const;
    // As findClosestPosition, answering 0 only within tol of the path.
    int pickPosition(const DPoint& point, double tol, SimplePathPosition& pos) const;
    // The point of a position: 0, or 1 for a position not on the path.
    int locatePosition(const SimplePathPosition& pos, DPoint& out) const;
    // The position of vertex i (at the start of its piece; the last vertex
    // of an open path at the end of the piece before it).
    SimplePathPosition getAnchorPosition(int i) const;
    // Vertex i with its neighbours: the previous and next vertex (-1 past
    // the ends of an open path; a closed path wraps) and its triple, whose
    // mode is the vertex's. 0, or 1 for no such vertex.
    int getVertexInfo(int vertex, int& previous, SimplePathVertexTriple& triple, int& next) const;
    // Fills a drawer's curve with the path's triples, closed or ended as the
    // path is.
    void initializeDrawerCurveRep(SimplePathDrawerCurveRep& rep) const;
    void transform(const P2DTrans& t);
    void translate(const DVector& v) { transform(P2DTrans::translation(v.x, v.y)); }
    // Maps the path through a map that need not be affine (an envelope's
    // bent box): a piece whose mapped handles would stray more than
    // tolerance from the mapped piece is split first (smooth new vertices),
    // so that straight pieces bend with the map. Answers 0.
    int warp(const std::function<DPoint(const DPoint&)>& map, double tolerance);

    bool operator==(const SimplePath& o) const {
        return closed_ == o.closed_ && strict_ == o.strict_ && triples_ == o.triples_;
    }
    bool operator!=(const SimplePath& o) const { return !(*this == o); }

private:
    std::vector<SimplePathVertexTriple> triples_;
    int closed_ = 0;
    int strict_ = 0;
};

// The path as a Bézier curve (SimplePath::getCurve) in curve; answers 0.
int createBezierCurve(const SimplePath& path, PBezierCurve& curve);
// Fills the path from the curve, the inverse of createBezierCurve: a vertex
// at each joint with the pieces' handles beside it (smooth where they line
// up through it, else a cusp), closed as the curve is. 0, or 1 for a null
// path or a curve without pieces or with a point that is not finite (the
// path then as it was).
int createSimplePath(const PBezierCurve& curve, PHashablePointer<SimplePath> path);

// Follows one dragged vertex or handle of a path without changing the path
// until commit. A dragged vertex takes its handles along; a dragged handle of
// a smooth or symmetric vertex turns the other handle with it (symmetric: at
// the same length), unless cusp mode is on.
class SimplePathVertexPickContext {
public:
    SimplePathVertexPickContext(SimplePath& path, int vertex, SimplePathTriplePart part, const DPoint& point);
    // The point the picked part is dragged to.
    void move(const DPoint& point);
    void setCuspMode(int on) { cusp_ = on ? 1 : 0; }
    int isCuspMode() const { return cusp_; }
    // While a snap kit is in place, the dragged point keeps to the nearest
    // multiple of 45 degrees as seen from where the drag started.
    void createSnapKit() { snap_ = 1; }
    void deleteSnapKit() { snap_ = 0; }
    int hasSnapKit() const { return snap_; }
    // One move of a drag as the keys steer it: snapping for this move only
    // while snap is set, cusp mode from the first move that asks for it.
    void moveWithKeys(const DPoint& point, int snap, int cusp) {
        if (snap)
            createSnapKit();
        else
            deleteSnapKit();
        if (cusp) setCuspMode(1);
        move(point);
    }
    const SimplePathVertexTriple& getPickedTriple() const { return current_; }
    int getVertex() const { return vertex_; }
    SimplePath& getPath() const { return path_; }
    // Nonzero once the triple differs from the path's.
    int isMoved() const;
    // The operation that puts the dragged triple into the path, owned by the
    // caller; null when nothing moved.
    class SimplePathOperation* commit() const;
    // A context for the same pick on another path (one with as many
    // vertices); null otherwise. Owned by the caller.
    SimplePathVertexPickContext* createSimilar(SimplePath& other) const;

private:
    SimplePath& path_;
    int vertex_;
    SimplePathTriplePart part_;
    DPoint start_;
    SimplePathVertexTriple original_;
    SimplePathVertexTriple current_;
    int cusp_ = 0;
    int snap_ = 0;
};

// The map between a segment's path coordinates and design coordinates.
class XFSimplePathTransform {
public:
    explicit XFSimplePathTransform(const P2DTrans& pathToDesign = P2DTrans());
    DPoint transform(const DPoint& p) const { return toDesign_.apply(p); }
    // Back into path coordinates; an irreversible map leaves the point.
    DPoint reverseTransform(const DPoint& p) const { return invertible_ ? toPath_.apply(p) : p; }
    const P2DTrans& getTransform() const { return toDesign_; }

private:
    P2DTrans toDesign_;
    P2DTrans toPath_;
    bool invertible_;
};

// One undoable change of one path. execute and undo answer 0, or 1 when the
// path no longer has what the change names (the path is then unchanged).
class SimplePathChangeInstruction;

class SimplePathOperation {
public:
    virtual ~SimplePathOperation();
    virtual int execute() = 0;
    virtual int undo() = 0;
    // The path the operation changes; a meta operation answers its first
    // operation's (it must hold one).
    virtual SimplePath& getPath() const { return *path_; }
    // Appends every path the operation changes, each once, in the order the
    // operation first names them.
    virtual void getPaths(std::vector<SimplePath*>& paths) const;
    // Executes and tells which paths changed and how (the path itself,
    // modified): 0, or the library's result code (the change names nothing).
    int executeOperation(PList<PHashablePointer<SimplePath>>& changed, SimplePathChangeInstruction& instruction);
    // Undoes the last executeOperation: 0, or 1 when there is nothing to undo.
    int undoOperation() { return undo(); }
    // After a successful execute: the paths it changed and what happened to
    // them. By default every path getPaths names, modified in place.
    virtual void getChange(PList<PHashablePointer<SimplePath>>& changed,
                           SimplePathChangeInstruction& instruction) const;

protected:
    explicit SimplePathOperation(SimplePath& path) : path_(&path) {}
    SimplePathOperation() = default;
    SimplePath* path_ = nullptr;
};

// Several operations run as one. Operations name vertices by their index as
// the path stood when they were made, so the meta operation runs them from
// the last added back to the first: operations added in rising vertex order
// (as the vertex commands add them) never shift a vertex that one still to
// run names. A failing operation stops the run and what already ran is
// undone. Undo runs them in the opposite order.
class SimplePathMetaOperation : public SimplePathOperation {
public:
    SimplePathMetaOperation() = default;
    ~SimplePathMetaOperation() override;
    // Takes the operation; a null one is ignored.
    void addOperation(SimplePathOperation* operation);
    int numOperations() const { return static_cast<int>(operations_.size()); }
    SimplePathOperation* getOperation(int i) const { return operations_.at(static_cast<size_t>(i)).get(); }
    // 0 when every operation ran (also when there is none), else the first
    // failing operation's code with the meta operation's paths as before.
    int execute() override;
    // 0, or 1 when it did not run.
    int undo() override;
    SimplePath& getPath() const override;
    void getPaths(std::vector<SimplePath*>& paths) const override;

private:
    std::vector<std::unique_ptr<SimplePathOperation>> operations_;
    int executed_ = 0;
};

// Makes the operations on simple paths that commands own and execute.
class SimplePathOperationFactory {
public:
    // Each answers a new operation owned by the caller, not yet executed.
    static SimplePathOperation* createVertexPickOperation(SimplePath& path, int vertex,
                                                          const SimplePathVertexTriple& triple);
    // The operation of a finished drag: the dragged triple as it stands
    // (possibly back where it was); null for a context on another path.
    static SimplePathOperation* createVertexPickOperation(SimplePath& path, const SimplePathVertexPickContext& result);
    // Removes the vertex with its handles.
    static SimplePathOperation* createDeleteVertexOperation(SimplePath& path, int vertex);
    // Removes every vertex of the path.
    static SimplePathOperation* createDeleteOperation(SimplePath& path);
    // Opens a closed path at the vertex: the path then starts at it and
    // ends at a copy of it. An open path fails with 3 (it is already split
    // wherever it ends).
    static SimplePathOperation* createSplitVertexOperation(SimplePath& path, int vertex);
    // Splits the path at the position (a vertex is made there when it lies
    // inside a piece). A closed path opens there as above. An open path
    // comes apart in two: with first given, first takes the part up to the
    // position and second the rest, and the path leaves the segment in their
    // favour; without first, the path keeps the part up to the position and
    // second the rest. A null second is made by the operation, which then
    // owns it (it must outlive every segment that refers to it). An open
    // path split at one of its ends fails with 3; a position off the path
    // with 5.
    static SimplePathOperation* createSplitVertexOperation(SimplePath& path, const SimplePathPosition& pos,
                                                           SimplePath* first, SimplePath* second);
    // Closes every open path of the list that has two vertices or more
    // (strictly, as closing a shape does); closed paths stay as they are.
    static SimplePathOperation* createClosePathsOperation(const PList<PHashablePointer<SimplePath>>& paths);
    // Cuts straight from the first position to the second (vertices are
    // made where a position lies inside a piece; the cut ends are cusps):
    // - one closed path: it keeps the stretch from the earlier position to
    //   the later one, closed by the cut; made gets the rest, closed by the
    //   cut as well;
    // - one open path: it comes apart at both positions; the path keeps the
    //   first piece, made and alsoMade the next ones (pieces of a single
    //   vertex, at an end, are left out);
    // - two closed paths (an outline and its hole): the first becomes one
    //   path running round the first, along the cut, round the second and
    //   back along the cut; the second leaves the segment.
    // Null output paths are made by the operation, which then owns them.
    // Fails with 4 for a cut of no length, across two paths not both
    // closed, or one that cuts nothing off; with 5 for a position off its
    // path.
    static SimplePathOperation* createSlicePathOperation(SimplePath& first, const SimplePathPosition& firstPos,
                                                         SimplePath& second, const SimplePathPosition& secondPos,
                                                         SimplePath* made = nullptr, SimplePath* alsoMade = nullptr);
    // Replaces the old paths of a segment by the new ones (a cut made
    // elsewhere): the old paths leave the segment and the new ones take the
    // place of the first of them, in order. The paths themselves do not
    // change; none is owned. Fails with 4 when there is no new path.
    static SimplePathOperation* createCurvedSlicePathOperation(const std::list<PHashablePointer<SimplePath>>& oldPaths,
                                                               const std::list<PHashablePointer<SimplePath>>& newPaths);
    // Joins the two end vertices of one open path: the path closes (ends
    // that coincide become one vertex). Fails with 1 for one vertex named
    // twice or for two paths, with 2 when a vertex is not an end of the
    // open path.
    static SimplePathOperation* createJoinVerticesOperation(SimplePath& path, int vertex, int other,
                                                            SimplePath& otherPath);
    // The vertex's mode: cusp leaves the handles where they are; smooth
    // lines the handles up through the vertex keeping their lengths;
    // symmetric also gives both the mean length; straight pulls both handles
    // onto the vertex (a cusp).
    static SimplePathOperation* createSetCuspModeOperation(SimplePath& path, int vertex);
    static SimplePathOperation* createSetSmoothModeOperation(SimplePath& path, int vertex);
    static SimplePathOperation* createSetSymmetricModeOperation(SimplePath& path, int vertex);
    static SimplePathOperation* createSetStraightModeOperation(SimplePath& path, int vertex);
    // A new smooth vertex at the position, the piece around it split so the
    // curve keeps its shape.
    static SimplePathOperation* createAddVertexAtPositionOperation(SimplePath& path, const SimplePathPosition& pos);
    // Moves the vertex (with its handles) onto the average: mode 1 its y
    // only (the vertices line up horizontally), 2 its x only, 3 both; any
    // other mode fails with 5.
    static SimplePathOperation* createAverageVertexOperation(SimplePath& path, int vertex, const DPoint& average,
                                                             int mode);
    // Moves the part of the vertex's triple by the vector: the vertex takes
    // its handles along, a handle moves alone.
    static SimplePathOperation* createMoveSelectedVerticesOperation(SimplePath& path, int vertex, const DVector& vector,
                                                                    SimplePathTriplePart part = SPT_Vertex);
};

// What happened to the simple paths named in a change notification.
class SimplePathChangeInstruction {
public:
    enum Kind {
        Modified = 0,  // the paths, already in the segment, changed their geometry
        Added = 1,     // the paths join the segment
        Removed = 2,   // the paths leave the segment
        // The removed paths leave the segment; each named path not yet in
        // it joins at the place of the first removed path, or right after
        // the named path before it, or at the end.
        Replaced = 3,
    };
    explicit SimplePathChangeInstruction(Kind kind = Modified) : kind_(kind) {}
    SimplePathChangeInstruction(Kind kind, const PList<PHashablePointer<SimplePath>>& removed)
        : kind_(kind), removed_(removed) {}
    Kind getKind() const { return kind_; }
    // The paths that leave the segment in a replacement.
    const PList<PHashablePointer<SimplePath>>& getRemovedPaths() const { return removed_; }

private:
    Kind kind_;
    PList<PHashablePointer<SimplePath>> removed_;
};

// The design of simple paths as the path operations see it: they apply a
// change through it and keep the memento to revert the change.
class PathDesign {
public:
    // Reverts one change. The caller that received it owns it.
    class Memento {
    public:
        virtual ~Memento();
        // Nonzero for a memento that records nothing to revert.
        virtual int isNull() const { return 0; }
    };

    virtual ~PathDesign();
    virtual Memento* simplePathsChanged(const PList<PHashablePointer<SimplePath>>& paths,
                                        const SimplePathChangeInstruction& instruction) = 0;
    virtual void undo(Memento* memento) = 0;
};

// The views that show simple paths: told of every change, refreshed after an
// undo.
class PathUserViewSet {
public:
    virtual ~PathUserViewSet();
    // The paths changed as the instruction says.
    virtual void simplePathsChanged(const PList<PHashablePointer<SimplePath>>& paths,
                                    const SimplePathChangeInstruction& instruction) = 0;
    // Draws every view again from the paths as they are.
    virtual void refresh() = 0;
};

// Where path operations report problems to the user: the application
// supplies the console.
class PathUserConsole {
public:
    virtual ~PathUserConsole();
    // Each shows its report to the user.
    virtual void reportOutOfMemory() = 0;
    // Codes: 1 joining a point to itself, 2 joining an anchor already joined,
    // 3 splitting a direction point, 4 slicing failed, 5 unknown, 6 out of
    // memory.
    virtual void reportPathError(unsigned code) = 0;
    virtual void reportSplitNeedsOneAnchor() = 0;
    virtual void reportJoinNeedsTwoAnchors() = 0;
    virtual void reportNothingSelected() = 0;
    virtual void reportAnchorsOnly() = 0;
    virtual void reportArcNeedsOnePoint() = 0;
    virtual void reportArcNeedsTwoPoints() = 0;
};

// A drag constraint from an origin: mode 1 turns the dragged point to the
// nearest multiple of 15 degrees round the origin, keeping its distance; 2
// keeps it level with the origin (horizontal), 3 above or below it
// (vertical). Made without a mode (or with another mode) it is inactive and
// leaves points alone.
class SnapKit {
public:
    enum Mode { Inactive = 0, Angle15 = 1, Horizontal = 2, Vertical = 3 };
    SnapKit() = default;
    SnapKit(const DPoint& origin, int mode) : origin_(origin), mode_(mode >= 1 && mode <= 3 ? mode : 0) {}
    // Nonzero while the kit constrains.
    operator int() const { return mode_; }
    int getMode() const { return mode_; }
    // The constrained point. A point or origin that is not finite comes
    // back as the origin when that is finite (nothing non-finite leaves a
    // kit that was given a finite origin); an inactive kit answers p.
    DPoint dragging(const DPoint& p) const;
    // Moves the origin.
    void setPO(const DPoint& p) { origin_ = p; }
    const DPoint& getPO() const { return origin_; }

private:
    DPoint origin_;
    int mode_ = 0;
};

class PEvent;
class GDevice;

// What the path tools need of the window they work in: tolerances, the
// event's design point, drawing devices, cursors, repaints and the position
// readout. The application supplies one per window.
class PathUserWorkspace {
public:
    virtual ~PathUserWorkspace();
    // Pick and hit tolerances at the event, in design units.
    virtual double getPickTolerance(const PEvent& event) = 0;
    virtual double getHitTolerance(const PEvent& event) = 0;
    virtual void showCloseCursor() = 0;
    virtual void showCrossCursor() = 0;
    virtual void showArrowCursor() = 0;
    virtual void showDefaultCursor() = 0;
    // The event's location as a design point.
    virtual DPoint getEventPoint(const PEvent& event) = 0;
    // New devices on the event's window, owned by the caller; null when
    // there is none.
    virtual GDevice* createDrawingDevice(const PEvent& event) = 0;
    virtual GDevice* createXorDevice(const PEvent& event) = 0;
    // Repaints the event's window now.
    virtual void refreshWindow(const PEvent& event) = 0;
    // The pointer's position with the offset of a drag, and the position
    // alone (design coordinates).
    virtual void showPositionAndOffset(const PEvent& event, double x, double y, double dx, double dy) = 0;
    virtual void showPosition(const PEvent& event, double x, double y) = 0;
};
