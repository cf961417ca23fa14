/*
 * Edits Bezier paths stored as lists of triples (in handle, vertex, out handle) and makes the
 * edits undoable. Curve queries build the curve from the triples when called, so there is no
 * cached curve to keep in step. The factory wraps an edit and its arguments in an operation;
 * execute judges the arguments against the path as it then stands, saves mementos and changes the
 * path, and undo puts the mementos back. A drag works on its own copy of a triple and reaches the
 * path through such an operation. Operations point to the paths they are given without owning
 * them, so those paths must outlive them.
 */
#include "wendle/wendle.h"
#include "wendle/VertexMode.h"
#include <algorithm>
#include <cmath>
#include <stdexcept>

// Throws on a bad index, where changeTriple and deleteVertex answer 1. The reference points into
// the vertex list, so adding or deleting vertices can leave it dangling.
const SimplePathVertexTriple& SimplePath::getTriple(int i) const {
    if (i < 0 || i >= numTriples()) throw std::out_of_range("SimplePath::getTriple: no such vertex");
    return triples_[static_cast<size_t>(i)];
}

int SimplePath::changeTriple(int i, const SimplePathVertexTriple& t) {
    if (i < 0 || i >= numTriples()) return 1;
    triples_[static_cast<size_t>(i)] = t;
    return 0;
}

// Later vertices move down by one, so indexes kept from before the call may name other vertices.
// The closed flag stays even when the list becomes empty.
int SimplePath::deleteVertex(int i) {
    if (i < 0 || i >= numTriples()) return 1;
    triples_.erase(triples_.begin() + i);
    return 0;
}

// The box includes the handles. A Bezier piece lies within the hull of its control points, so the
// box holds the curve but can be larger than it. Here 1 means a box was found and 0 an empty path,
// which leaves min and max untouched.
int SimplePath::getMinMax(DPoint& min, DPoint& max) const {
    if (triples_.empty()) return 0;
    min = max = triples_.front().vertex;
    for (const auto& t : triples_) {
        for (const DPoint& p : {t.in, t.vertex, t.out}) {
            min.x = std::min(min.x, p.x);
            min.y = std::min(min.y, p.y);
            max.x = std::max(max.x, p.x);
            max.y = std::max(max.y, p.y);
        }
    }
    return 1;
}

// Replaces the vertices and the closed flag but not the strict flag; callers that need that
// cleared do it themselves.
int SimplePath::initialize(const std::vector<SimplePathLocationTriple>& list, int closed) {
    triples_ = list;
    closed_ = closed ? 1 : 0;
    return 0;
}

// The new memento belongs to the caller. It copies the list and both flags, so later edits of the
// path do not reach it.
int SimplePath::createMemento(Memento*& memento) const {
    memento = new Memento(triples_, closed_, strict_);
    return 0;
}

std::unique_ptr<SimplePath::Memento> SimplePath::createMemento() const {
    return std::make_unique<Memento>(triples_, closed_, strict_);
}

// Copies out of the memento and leaves it intact, so one memento can restore the path repeatedly.
int SimplePath::undo(const Memento& m) {
    triples_ = m.triples;
    closed_ = m.closed;
    strict_ = m.strict;
    return 0;
}

// Answers 1 for a cusp, 2 for symmetric and 0 for smooth, from the angle between the handles and
// their lengths as measured from the vertex.
int inferVertexMode(const DPoint& in, const DPoint& vertex, const DPoint& out) {
    const DPoint a = in - vertex, b = out - vertex;
    const double la = std::hypot(a.x, a.y), lb = std::hypot(b.x, b.y);
    // The tests are written as negations so that a NaN, which fails every comparison, ends up as a
    // cusp.
    if (!(la > 1e-9) || !(lb > 1e-9)) return 1;
    // Dividing by both lengths leaves the sine and cosine of the angle, so the tolerance does not
    // depend on how long the handles are. The cosine must be negative as well, since handles on
    // the same side also have a sine of 0.
    const double cross = (a.x * b.y - a.y * b.x) / (la * lb);
    const double dot = (a.x * b.x + a.y * b.y) / (la * lb);
    if (!(std::fabs(cross) <= 1e-6) || !(dot < 0)) return 1;
    // The length tolerance is relative: 5 and 5 + 5e-12 count as equal, while 5 and 15 make the
    // vertex smooth.
    return std::fabs(la - lb) <= 1e-9 * std::max(la, lb) ? 2 : 0;
}

int createBezierCurve(const SimplePath& path, PBezierCurve& curve) {
    curve = path.getCurve();
    return 0;
}

// The reverse of getCurve: n pieces become n vertices when closed and n + 1 when open. The checks
// come before the path is touched, so on failure it stays as it was.
int createSimplePath(const PBezierCurve& curve, PHashablePointer<SimplePath> path) {
    const std::vector<PBezier>& pieces = curve.getSegments();
    if (!path.get() || pieces.empty() || !curve.isFinite()) return 1;
    const size_t n = pieces.size();
    const int closed = curve.strictIsClosed();
    // A joint is smooth when its handles point away from it in opposite
    // directions.
    auto modeAt = [](const DPoint& in, const DPoint& v, const DPoint& out) {
        // Only the direction counts here, so a joint with equal handles also gets 0 and not 2. A
        // handle of zero length has no direction and makes a cusp.
        const DPoint a = in - v, b = out - v;
        const double la = std::hypot(a.x, a.y), lb = std::hypot(b.x, b.y);
        if (la == 0 || lb == 0) return 1;
        return (a.x * b.x + a.y * b.y) / (la * lb) < -1 + 1e-9 ? 0 : 1;
    };
    std::vector<SimplePathVertexTriple> triples;
    for (size_t i = 0; i < n; ++i) {
        // The in handle of a vertex is the third control point of the piece before it. For the
        // first vertex that is the last piece when closed; when open there is none, and the handle
        // is laid on the vertex.
        const DPoint in = i > 0 ? pieces[i - 1][2] : closed ? pieces[n - 1][2] : pieces[0][0];
        triples.emplace_back(in, pieces[i][0], pieces[i][1],
                             i > 0 || closed ? modeAt(in, pieces[i][0], pieces[i][1]) : 1);
    }
    // The pieces supply their start points, so an open curve still lacks its final end.
    if (!closed) triples.emplace_back(pieces[n - 1][2], pieces[n - 1][3], pieces[n - 1][3], 1);
    path->initialize(triples, closed);
    return 0;
}

// Builds the whole curve anew at each call, at a cost that grows with the number of vertices; a
// caller with many queries on an unchanged path can keep the result.
PBezierCurve SimplePath::getCurve() const {
    std::vector<PBezier> pieces;
    size_t n = triples_.size();
    size_t count = closed_ ? n : (n ? n - 1 : 0);
    // A single vertex makes a piece only when the path is closed: a loop from the vertex back to
    // itself by way of its two handles.
    if (n < 2 && !(closed_ && n == 1)) count = 0;
    for (size_t i = 0; i < count; ++i) {
        // The modulo matters for the closing piece: with 4 vertices, piece 3 runs from vertex 3 to
        // vertex 0.
        const SimplePathVertexTriple &a = triples_[i], &b = triples_[(i + 1) % n];
        pieces.emplace_back(a.vertex, a.out, b.in, b.vertex);
    }
    return PBezierCurve(pieces, closed_);
}

// Tries the vertices of the whole path before any handle, so a vertex wins even when a handle lies
// nearer. Within a pass the lowest index in reach wins, not the nearest. The outputs are written
// only on a hit.
int SimplePath::pickVertex(const DPoint& point, double tol, int& vertex, SimplePathTriplePart& part) const {
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return 1;
    for (SimplePathTriplePart p : {SPT_Vertex, SPT_In, SPT_Out}) {
        for (int i = 0; i < numTriples(); ++i) {
            const SimplePathVertexTriple& t = triples_[size_t(i)];
            const DPoint& q = p == SPT_Vertex ? t.vertex : p == SPT_In ? t.in : t.out;
            // Farther along either axis is farther: no root taken for most
            // points of a long path.
            const double dx = q.x - point.x, dy = q.y - point.y;
            if (dx > tol || dx < -tol || dy > tol || dy < -tol) continue;
            // The box test lets corners through: with a tolerance of 2, an offset of (1.9, 1.9)
            // passes it but is 2.69 away, so the real distance still decides.
            if (q.distance(point) <= tol) {
                vertex = i;
                part = p;
                return 0;
            }
        }
    }
    return 1;
}

double SimplePath::findClosestPosition(const DPoint& point, SimplePathPosition& pos, DPoint& closest) const {
    PBezierCurvePosition c;
    double d = getCurve().findNearestPoint(point, c, closest);
    // A negative distance means that no nearest point was found; the position is then reset so
    // that the caller does not read an unset one.
    pos = d < 0 ? SimplePathPosition() : SimplePathPosition(c.segment, c.t);
    return d;
}

// The position is written even when the point is too far away, so the return value must be looked
// at first.
int SimplePath::pickPosition(const DPoint& point, double tol, SimplePathPosition& pos) const {
    DPoint closest;
    double d = findClosestPosition(point, pos, closest);
    // The lower bound matters: a failed search gives -1, which would otherwise pass as within the
    // tolerance.
    return d >= 0 && d <= tol ? 0 : 1;
}

int SimplePath::locatePosition(const SimplePathPosition& pos, DPoint& out) const {
    return getCurve().locateCurvePosition(PBezierCurvePosition(pos.index, pos.t), out);
}

// A vertex normally stands at the start of the piece with its own index. The last vertex of an
// open path starts no piece, so it is the end of the last one: with 4 vertices and 3 pieces,
// vertex 3 is at index 2, t 1.
SimplePathPosition SimplePath::getAnchorPosition(int i) const {
    int pieces = getCurve().numSegments();
    if (i < 0 || i >= numTriples() || pieces == 0) return {};
    if (i < pieces) return {i, 0};
    return {pieces - 1, 1};
}

int SimplePath::getVertexInfo(int vertex, int& previous, SimplePathVertexTriple& triple, int& next) const {
    const int n = numTriples();
    if (vertex < 0 || vertex >= n) return 1;
    triple = triples_[size_t(vertex)];
    // A missing neighbour is -1. On a closed path the ends neighbour each other, unless there is
    // just one vertex, which is not reported as its own neighbour.
    previous = vertex > 0 ? vertex - 1 : closed_ && n > 1 ? n - 1 : -1;
    next = vertex + 1 < n ? vertex + 1 : closed_ && n > 1 ? 0 : -1;
    return 0;
}

void SimplePath::transform(const P2DTrans& t) {
    for (SimplePathVertexTriple& v : triples_) {
        v.in = t.apply(v.in);
        v.vertex = t.apply(v.vertex);
        v.out = t.apply(v.out);
    }
}

// The vertices are mapped first and compared with the point afterwards, so the point and the
// tolerance are in the units of the mapped space. Handles are not tried, and the first vertex in
// reach wins.
int SimplePath::pretransformPickVertex(const DPoint& point, double tol, const XFSimplePathTransform& transform,
                                       int& vertex) const {
    vertex = -1;
    for (int i = 0; i < numTriples(); ++i)
        if (transform.transform(triples_[size_t(i)].vertex).distance(point) <= tol) {
            vertex = i;
            return 0;
        }
    return 1;
}

SimplePathVertexPickContext::SimplePathVertexPickContext(SimplePath& path, int vertex, SimplePathTriplePart part,
                                                         const DPoint& point)
    : path_(path), vertex_(vertex), part_(part), start_(point) {
    // With a bad index the triples stay at their defaults, and the methods that would use them
    // test the index again. The context refers to the path, which must outlive it.
    if (vertex >= 0 && vertex < path.numTriples()) original_ = current_ = path.getTriple(vertex);
}

// Works from the whole displacement since the start of the drag, not from the last pointer
// position, and changes the context's copy, not the path.
void SimplePathVertexPickContext::move(const DPoint& point) {
    if (vertex_ < 0 || vertex_ >= path_.numTriples()) return;
    DPoint d = point - start_;
    if (snap_) {
        double len = std::hypot(d.x, d.y);
        double step = std::atan(1.0);  // 45 degrees
        // Rounds the direction of the drag to the nearest 45 degrees and keeps its length: (3,1)
        // points at 18.4 degrees and becomes about (3.16, 0).
        double a = std::round(std::atan2(d.y, d.x) / step) * step;
        d = DPoint(len * std::cos(a), len * std::sin(a));
    }
    // Starting again from the original keeps moves from adding up: pointers at 1 and then at 3 end
    // 3 away, not 4. It also takes back a cusp made by an earlier move of the same drag.
    current_ = original_;
    if (part_ == SPT_Vertex) {
        current_.in = original_.in + d;
        current_.vertex = original_.vertex + d;
        current_.out = original_.out + d;
        return;
    }
    DPoint& moved = part_ == SPT_In ? current_.in : current_.out;
    DPoint& other = part_ == SPT_In ? current_.out : current_.in;
    moved = moved + d;
    // Makes the vertex a cusp and leaves the opposite handle where it is. A drag of the vertex
    // itself has returned before this point and keeps its mode.
    if (cusp_) {
        current_.mode = 1;
        return;
    }
    if (current_.mode == 1) return;
    // Smooth keeps the other handle's length, symmetric mirrors it.
    DPoint arm = moved - current_.vertex;
    double len = std::hypot(arm.x, arm.y);
    // A handle dropped on its vertex gives no direction for the other one and would divide by zero
    // below.
    if (len == 0) return;
    double otherLen = current_.mode == 2 ? len : other.distance(current_.vertex);
    // For a smooth vertex with arm (20,10), about 22.36 long, and an opposite handle of 20, the
    // factor is 0.894 and the handle lands at the vertex minus (17.9, 8.9). For a symmetric vertex
    // the factor is 1.
    other = current_.vertex - arm * (otherLen / len);
}

// Compares with the path as it is now, not with the start of the drag, so the answer goes back to
// 0 once the committed operation has run.
int SimplePathVertexPickContext::isMoved() const {
    return vertex_ >= 0 && vertex_ < path_.numTriples() && current_ != path_.getTriple(vertex_) ? 1 : 0;
}

// Null means there is nothing to do. Otherwise the caller owns the operation and has to execute it
// before the path changes.
SimplePathOperation* SimplePathVertexPickContext::commit() const {
    if (!isMoved()) return nullptr;
    return SimplePathOperationFactory::createVertexPickOperation(path_, vertex_, current_);
}

// Matches the paths by their number of vertices alone. The new context starts undragged from the
// other path's own triple; moves made so far are not carried over.
SimplePathVertexPickContext* SimplePathVertexPickContext::createSimilar(SimplePath& other) const {
    if (other.numTriples() != path_.numTriples()) return nullptr;
    return new SimplePathVertexPickContext(other, vertex_, part_, start_);
}

// The call to invert fills toPath_ while invertible_ is being set. Members are initialised in the
// order of their declaration, so toPath_ has to be declared before invertible_.
XFSimplePathTransform::XFSimplePathTransform(const P2DTrans& pathToDesign)
    : toDesign_(pathToDesign), invertible_(pathToDesign.invert(toPath_)) {}

SimplePathOperation::~SimplePathOperation() = default;

// Skips a path already in the list, so several operations can add to one list. The path may be
// null for operations on lists of paths.
void SimplePathOperation::getPaths(std::vector<SimplePath*>& paths) const {
    if (path_ && std::find(paths.begin(), paths.end(), path_) == paths.end()) paths.push_back(path_);
}

int SimplePathOperation::executeOperation(PList<PHashablePointer<SimplePath>>& changed,
                                          SimplePathChangeInstruction& instruction) {
    int r = execute();
    instruction = SimplePathChangeInstruction(SimplePathChangeInstruction::Modified);
    // The changed paths are asked for after the run because some operations know them only then.
    // On failure the list is left as it was.
    if (r == 0) getChange(changed, instruction);
    return r;
}

void SimplePathOperation::getChange(PList<PHashablePointer<SimplePath>>& changed,
                                    SimplePathChangeInstruction& instruction) const {
    std::vector<SimplePath*> paths;
    getPaths(paths);
    for (SimplePath* p : paths) changed.add(p);
    instruction = SimplePathChangeInstruction(SimplePathChangeInstruction::Modified);
}

SimplePathMetaOperation::~SimplePathMetaOperation() = default;

// Takes ownership of the operation; a null is ignored.
void SimplePathMetaOperation::addOperation(SimplePathOperation* operation) {
    if (operation) operations_.emplace_back(operation);
}

// Runs from the last added to the first. Deletions added in ascending order of index thus start at
// the highest, and the lower indexes still name the right vertices.
int SimplePathMetaOperation::execute() {
    for (size_t i = operations_.size(); i-- > 0;) {
        int r = operations_[i]->execute();
        if (r == 0) continue;
        // Takes back what has run, latest first. If the operation at 0 fails after 2 and 1 have
        // run, 1 is undone before 2.
        for (size_t j = i + 1; j < operations_.size(); ++j) operations_[j]->undo();
        executed_ = 0;
        return r;
    }
    executed_ = 1;
    return 0;
}

int SimplePathMetaOperation::undo() {
    if (!executed_) return 1;
    // Forward order is the reverse of execution. It matters when operations share a path: the one
    // that ran first holds the oldest snapshot, so that has to be put back last.
    for (auto& op : operations_) op->undo();
    executed_ = 0;
    return 0;
}

// Answers with the path of the first added operation, even when the others work on different
// paths; getPaths gives them all.
SimplePath& SimplePathMetaOperation::getPath() const {
    if (operations_.empty()) throw std::logic_error("SimplePathMetaOperation::getPath: no operation");
    return operations_.front()->getPath();
}

void SimplePathMetaOperation::getPaths(std::vector<SimplePath*>& paths) const {
    for (const auto& op : operations_) op->getPaths(paths);
}

namespace {
// Every operation keeps the whole path before it ran and puts it back.
class MementoOperation : public SimplePathOperation {
public:
    explicit MementoOperation(SimplePath& path) : SimplePathOperation(path) {}
    // The order is fixed: refuse first, then take the snapshot, then change. A refusal thus costs
    // no copy and leaves the path alone, and apply can rely on a valid index.
    int execute() override {
        if (int code = refusal()) return code;
        before_ = path_->createMemento();
        apply();
        return 0;
    }
    int undo() override {
        if (!before_) return 1;
        path_->undo(*before_);
        // The snapshot also serves as the mark that the operation has run. Dropping it makes a
        // second undo answer 1 and leaves the operation ready to run again.
        before_.reset();
        return 0;
    }

protected:
    // 0 when the operation can run on the path as it stands, else the code
    // it fails with (the path stays as it is).
    virtual int refusal() const { return applicable() ? 0 : 1; }
    // Subclasses for which failure code 1 is enough override this one; those with codes of their
    // own override refusal.
    virtual int applicable() const { return 1; }
    virtual void apply() = 0;
    int hasVertex(int v) const { return v >= 0 && v < path_->numTriples(); }

private:
    std::unique_ptr<SimplePath::Memento> before_;
};

// Stores a finished triple by value, so a redo writes the same one even if the drag it came from
// has moved on.
class VertexPickOperation : public MementoOperation {
public:
    VertexPickOperation(SimplePath& p, int v, const SimplePathVertexTriple& t) : MementoOperation(p), v_(v), t_(t) {}
    int applicable() const override { return v_ >= 0 && v_ < path_->numTriples(); }
    void apply() override { path_->changeTriple(v_, t_); }

private:
    int v_;
    SimplePathVertexTriple t_;
};

class VertexDeleteOperation : public MementoOperation {
public:
    VertexDeleteOperation(SimplePath& p, int v) : MementoOperation(p), v_(v) {}
    int applicable() const override { return v_ >= 0 && v_ < path_->numTriples(); }
    void apply() override { path_->deleteVertex(v_); }

private:
    int v_;
};

// Empties the path and opens it; the path object itself stays, so references to it remain valid.
class DeleteOperation : public MementoOperation {
public:
    explicit DeleteOperation(SimplePath& p) : MementoOperation(p) {}
    void apply() override { path_->initialize({}, 0); }
};

class SplitVertexOperation : public MementoOperation {
public:
    SplitVertexOperation(SimplePath& p, int v) : MementoOperation(p), v_(v) {}
    // Code 5 means no such vertex; code 3 means the path is open and has no ring to cut.
    int refusal() const override {
        if (!hasVertex(v_)) return 5;
        return path_->isClosedSimplePath() ? 0 : 3;
    }
    void apply() override {
        std::vector<SimplePathVertexTriple> t;
        const auto& all = path_->getTripleList();
        // Turns the ring so that the split vertex comes first, then repeats it at the end: A, B, C
        // split at B gives B, C, A, B. Three pieces before and three after, so the outline keeps
        // its shape.
        for (size_t i = 0; i < all.size(); ++i) t.push_back(all[(size_t(v_) + i) % all.size()]);
        t.push_back(t.front());
        path_->initialize(t, 0);
        // initialize does not touch the strict flag, which would otherwise stay set on a path that
        // is now open.
        path_->setStrictClosed(0);
    }

private:
    int v_;
};

class JoinVerticesOperation : public MementoOperation {
public:
    JoinVerticesOperation(SimplePath& p, int a, int b, SimplePath& other)
        : MementoOperation(p), a_(a), b_(b), other_(&other) {}
    // The identity tests come first, so a foreign path or a repeated vertex answers 1 whatever the
    // indexes are. Code 5 is a missing vertex, and 2 a path already closed or vertices that are
    // not its two ends.
    int refusal() const override {
        if (other_ != path_ || a_ == b_) return 1;
        if (!hasVertex(a_) || !hasVertex(b_)) return 5;
        int last = path_->numTriples() - 1;
        // Taking the minimum and maximum lets the caller name the two ends in either order.
        bool ends = std::min(a_, b_) == 0 && std::max(a_, b_) == last;
        return path_->isClosedSimplePath() || !ends ? 2 : 0;
    }
    void apply() override {
        std::vector<SimplePathVertexTriple> t = path_->getTripleList();
        // Ends at the same place become one vertex that takes the in handle of the last, so the
        // piece arriving there keeps its shape: B, C, A, B becomes B, C, A. Ends that lie apart
        // are both kept and joined by a new piece. The size test keeps a two-vertex path from
        // shrinking to one.
        if (t.size() > 2 && t.front().vertex == t.back().vertex) {
            t.front().in = t.back().in;
            t.pop_back();
        }
        path_->initialize(t, 1);
    }

private:
    int a_, b_;
    SimplePath* other_;
};

class SetModeOperation : public MementoOperation {
public:
    enum Mode { Cusp, Smooth, Symmetric, Straight };
    SetModeOperation(SimplePath& p, int v, Mode m) : MementoOperation(p), v_(v), m_(m) {}
    int applicable() const override { return hasVertex(v_); }
    void apply() override {
        SimplePathVertexTriple t = path_->getTriple(v_);
        // The line from the in handle to the out handle gives the common direction for smooth and
        // symmetric. The lengths are measured here, before the handles are changed.
        const DPoint arm = t.out - t.in;
        const double len = std::hypot(arm.x, arm.y);
        const double inLen = t.in.distance(t.vertex), outLen = t.out.distance(t.vertex);
        switch (m_) {
        case Cusp: t.mode = 1; break;
        case Straight:
            t.in = t.out = t.vertex;
            t.mode = 1;
            break;
        case Smooth:
        case Symmetric: {
            t.mode = m_ == Smooth ? 0 : 2;
            // Handles at the same place give no direction; the mode is still set and the handles
            // stay.
            if (len == 0) break;
            const DPoint u = arm * (1.0 / len);
            // Smooth keeps both lengths, symmetric takes their mean. For in (8,1), vertex (10,0),
            // out (13,0) the direction is (0.98, -0.20) and the mean 2.62, which puts the handles
            // at about (7.43, 0.51) and (12.57, -0.51).
            const double a = m_ == Smooth ? inLen : (inLen + outLen) / 2;
            const double b = m_ == Smooth ? outLen : (inLen + outLen) / 2;
            t.in = t.vertex - u * a;
            t.out = t.vertex + u * b;
            break;
        }
        }
        path_->changeTriple(v_, t);
    }

private:
    int v_;
    Mode m_;
};

DPoint lerp(const DPoint& a, const DPoint& b, double t) { return a + (b - a) * t; }

// De Casteljau: piece i of the triples splits at u into two pieces of the
// same shape; the new smooth vertex stands at index i + 1.
void insertVertex(std::vector<SimplePathVertexTriple>& t, size_t i, double u) {
    // Wraps round for the closing piece, whose end is vertex 0.
    const size_t j = (i + 1) % t.size();
    // For the piece (0,0), (3,0), (8,1), (10,0) at 0.5 the first level is (1.5,0), (5.5,0.5),
    // (9,0.5), the second (3.5,0.25), (7.25,0.5), and the new vertex (5.375,0.375).
    const DPoint p01 = lerp(t[i].vertex, t[i].out, u), p12 = lerp(t[i].out, t[j].in, u),
                 p23 = lerp(t[j].in, t[j].vertex, u);
    const DPoint a = lerp(p01, p12, u), b = lerp(p12, p23, u), m = lerp(a, b, u);
    // The outer handles of the two neighbours shrink to the first-level points, or the halves
    // would not retrace the piece. They are written before the insertion, which would shift the
    // index j.
    t[i].out = p01;
    t[j].in = p23;
    t.insert(t.begin() + long(i) + 1, SimplePathVertexTriple(a, m, b, 0));
}

// Fewer than two vertices count as no pieces even on a closed path, so no position on such a path
// is accepted.
int numPieces(const std::vector<SimplePathVertexTriple>& t, int closed) {
    if (t.size() < 2) return 0;
    return int(closed ? t.size() : t.size() - 1);
}

int onPath(const std::vector<SimplePathVertexTriple>& t, int closed, const SimplePathPosition& pos) {
    // Both ends of a piece belong to it. A NaN t fails the comparisons and is therefore off the
    // path.
    return pos.index >= 0 && pos.index < numPieces(t, closed) && pos.t >= 0 && pos.t <= 1 ? 1 : 0;
}

// Orders by piece and then by t. The end of piece 1 comes before the start of piece 2, although
// both are the same place.
bool before(const SimplePathPosition& a, const SimplePathPosition& b) {
    return a.index < b.index || (a.index == b.index && a.t < b.t);
}

// The index of the vertex at the position, made when the position lies
// inside a piece (inserted is then set); the position must be on the path.
int vertexAt(std::vector<SimplePathVertexTriple>& t, const SimplePathPosition& pos, bool& inserted) {
    inserted = false;
    if (pos.t <= 0) return pos.index;
    // The end of a piece is the start of the next; on the closing piece the modulo turns it into
    // vertex 0.
    if (pos.t >= 1) return int((size_t(pos.index) + 1) % t.size());
    insertVertex(t, size_t(pos.index), pos.t);
    inserted = true;
    return pos.index + 1;
}

// The vertices at two positions of one path, a before b: a's is made first
// and b's position moved onto the pieces as they then stand.
void vertexPairAt(std::vector<SimplePathVertexTriple>& t, const SimplePathPosition& a, const SimplePathPosition& b,
                  int& va, int& vb) {
    bool inserted = false;
    va = vertexAt(t, a, inserted);
    SimplePathPosition later = b;
    // Only a real insertion shifts what follows; when a falls on an existing vertex, b is still
    // right as given.
    if (inserted) {
        // On the same piece b now lies in the second half, and its t has to be stretched to it:
        // with a at 0.25 and b at 0.75 it becomes 0.5 / 0.75, about 0.67. The divisor cannot be 0,
        // because nothing is inserted at t 1.
        if (b.index == a.index)
            later = SimplePathPosition(a.index + 1, (b.t - a.t) / (1 - a.t));
        else
            later.index += 1;
    }
    // This insertion falls behind the first vertex, so va stays valid.
    vb = vertexAt(t, later, inserted);
}

// Twice the signed area of the polygon of the vertices.
double signedArea(const std::vector<SimplePathVertexTriple>& t) {
    // Joins the vertices by straight lines and ignores the handles. The sign tells the direction:
    // (0,0), (1,0), (1,1), (0,1) gives 2 and the opposite order -2.
    double s = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        const DPoint &p = t[i].vertex, &q = t[(i + 1) % t.size()].vertex;
        s += p.x * q.y - q.x * p.y;
    }
    return s;
}

// The same closed path run the other way round.
std::vector<SimplePathVertexTriple> reversed(const std::vector<SimplePathVertexTriple>& t) {
    std::vector<SimplePathVertexTriple> r(t.rbegin(), t.rend());
    // Travelling backwards, the handle that led into a vertex now leads out of it. The vertex at
    // index k ends up at size - 1 - k.
    for (auto& v : r) std::swap(v.in, v.out);
    return r;
}

// The vertices from a to b going forward (wrapping), both included.
std::vector<SimplePathVertexTriple> stretch(const std::vector<SimplePathVertexTriple>& t, int a, int b) {
    std::vector<SimplePathVertexTriple> r;
    const size_t n = t.size();
    // Adds a vertex before testing for the end, so a equal to b gives one vertex, and b just
    // before a gives the whole ring: with 4 vertices, 2 to 1 is 2, 3, 0, 1. Both indexes must
    // exist, or the loop would not end.
    for (size_t i = size_t(a);; i = (i + 1) % n) {
        r.push_back(t[i]);
        if (i == size_t(b)) break;
    }
    return r;
}

// The ends of a cut: straight lines leave and reach them, so the handles
// towards the cut lie on the vertex and the vertex is a cusp.
void cutStart(SimplePathVertexTriple& v) {
    // A piece whose two handles lie on its ends is a straight line, so the cut is straight once
    // both of its ends are treated this way.
    v.in = v.vertex;
    v.mode = 1;
}
void cutEnd(SimplePathVertexTriple& v) {
    v.out = v.vertex;
    v.mode = 1;
}

class AddVertexOperation : public MementoOperation {
public:
    AddVertexOperation(SimplePath& p, const SimplePathPosition& pos) : MementoOperation(p), pos_(pos) {}
    int refusal() const override { return onPath(path_->getTripleList(), path_->isClosedSimplePath(), pos_) ? 0 : 5; }
    void apply() override {
        std::vector<SimplePathVertexTriple> t = path_->getTripleList();
        // Splits without the shortcut of vertexAt, so t 0 or 1 also adds a vertex, on top of the
        // one already there.
        insertVertex(t, size_t(pos_.index), pos_.t);
        path_->initialize(t, path_->isClosedSimplePath());
    }

private:
    SimplePathPosition pos_;
};

// An operation that may change several paths, make new ones and take paths
// out of the segment. Every path it touches is kept as it was and put back
// on undo or when the operation fails halfway.
class ReshapeOperation : public SimplePathOperation {
public:
    int execute() override {
        // Clears what the last run recorded, so that a redo does not report paths twice or keep
        // old snapshots.
        saved_.clear();
        named_.clear();
        removed_.clear();
        int r = run();
        if (r != 0) {
            // A run may fail after it has reshaped some of its paths; the snapshots taken so far
            // put those back.
            restore();
            return r;
        }
        executed_ = 1;
        return 0;
    }
    int undo() override {
        if (!executed_) return 1;
        restore();
        executed_ = 0;
        return 0;
    }
    // The list is filled by the run, so before the first execute it is empty unless a subclass
    // adds its own path.
    void getPaths(std::vector<SimplePath*>& paths) const override {
        for (SimplePath* p : named_)
            if (std::find(paths.begin(), paths.end(), p) == paths.end()) paths.push_back(p);
    }
    // Reports a replacement: the changed and new paths in the list, and those that leave inside
    // the instruction. The operation itself deletes no path; acting on the report is up to the
    // caller.
    void getChange(PList<PHashablePointer<SimplePath>>& changed,
                   SimplePathChangeInstruction& instruction) const override {
        PList<PHashablePointer<SimplePath>> removed;
        for (SimplePath* p : removed_) removed.add(p);
        for (SimplePath* p : named_) changed.add(p);
        instruction = SimplePathChangeInstruction(SimplePathChangeInstruction::Replaced, removed);
    }

protected:
    // Takes a pointer because the operations on lists may have no first path.
    explicit ReshapeOperation(SimplePath* path) { path_ = path; }
    // 0, or the failure code with every path put back.
    virtual int run() = 0;
    // The path takes the triples (open or closed), its state kept first.
    void reshape(SimplePath& p, const std::vector<SimplePathVertexTriple>& t, int closed) {
        keep(p);
        p.initialize(t, closed);
        // Clears the strict flag, which initialize leaves alone; the snapshot taken above still
        // has the old value for undo.
        p.setStrictClosed(0);
    }
    void keep(SimplePath& p) {
        // Keeps just the first state of a path within a run, so a path reshaped twice still goes
        // back to how it was before the operation.
        for (const auto& s : saved_)
            if (s.first == &p) return;
        saved_.emplace_back(&p, p.createMemento());
    }
    // The output path given, else one of the operation's own.
    SimplePath& output(SimplePath* given, std::unique_ptr<SimplePath>& own) {
        if (given) return *given;
        // A path of the operation's own is made once and used again on a redo, so pointers to it
        // stay the same. It is destroyed with the operation.
        if (!own) own = std::make_unique<SimplePath>();
        return *own;
    }
    // The paths that a run changed or made, in the order they are reported.
    std::vector<SimplePath*> named_;
    // The paths that a run replaces by others; being listed here does not change their vertices.
    std::vector<SimplePath*> removed_;

private:
    void restore() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) it->first->undo(*it->second);
        saved_.clear();
    }
    std::vector<std::pair<SimplePath*, std::unique_ptr<SimplePath::Memento>>> saved_;
    int executed_ = 0;
};

class SplitAtPositionOperation : public ReshapeOperation {
public:
    SplitAtPositionOperation(SimplePath& p, const SimplePathPosition& pos, SimplePath* first, SimplePath* second)
        : ReshapeOperation(&p), pos_(pos), first_(first), second_(second) {}
    int run() override {
        SimplePath& path = *path_;
        std::vector<SimplePathVertexTriple> t = path.getTripleList();
        if (!onPath(t, path.isClosedSimplePath(), pos_)) return 5;
        bool inserted = false;
        // Works on a copy of the list, so the refusal below can still come after a vertex was
        // inserted.
        const int v = vertexAt(t, pos_, inserted);
        if (path.isClosedSimplePath()) {
            // A closed path stays one path: it is opened at the vertex, which then stands at both
            // ends. The given output paths are not used in this case.
            std::vector<SimplePathVertexTriple> open = stretch(t, v, v == 0 ? int(t.size()) - 1 : v - 1);
            open.push_back(open.front());
            reshape(path, open, 0);
            named_.push_back(&path);
            return 0;
        }
        // At an end of an open path one of the two parts would have no piece.
        if (v <= 0 || v >= int(t.size()) - 1) return 3;
        // The split vertex belongs to both parts. Splitting three vertices at index 0, t 0.5 puts
        // a new one at index 1, so the head has 2 vertices and the tail 3.
        const std::vector<SimplePathVertexTriple> head(t.begin(), t.begin() + v + 1), tail(t.begin() + v, t.end());
        SimplePath& rest = output(second_, ownSecond_);
        // With an output for the head, the source keeps its vertices and is reported as removed;
        // without one, the source itself becomes the head.
        if (first_) {
            reshape(*first_, head, 0);
            removed_.push_back(&path);
            named_.push_back(first_);
        } else {
            reshape(path, head, 0);
            named_.push_back(&path);
        }
        reshape(rest, tail, 0);
        named_.push_back(&rest);
        return 0;
    }

private:
    SimplePathPosition pos_;
    SimplePath* first_;
    SimplePath* second_;
    std::unique_ptr<SimplePath> ownSecond_;
};

class ClosePathsOperation : public ReshapeOperation {
public:
    explicit ClosePathsOperation(const PList<PHashablePointer<SimplePath>>& paths)
        : ReshapeOperation(paths.isEmpty() ? nullptr : paths[0].get()) {
        // Null entries are left out, though the first entry still serves as the operation's path
        // and may be null.
        for (const auto& p : paths)
            if (p.get()) paths_.push_back(p.get());
    }
    int run() override {
        for (SimplePath* p : paths_) {
            // Paths that are closed or too short are passed over and do not cause a failure, so a
            // run that closes nothing still answers 0 and reports no path.
            if (p->isClosedSimplePath() || p->numTriples() < 2) continue;
            keep(*p);
            // Coinciding ends are not merged here, unlike in a join of two vertices; the last
            // vertex simply gains a piece to the first.
            p->setClosed(1);
            p->setStrictClosed(1);
            named_.push_back(p);
        }
        return 0;
    }
    SimplePath& getPath() const override {
        if (!path_) throw std::logic_error("ClosePathsOperation::getPath: no path");
        return *path_;
    }

private:
    std::vector<SimplePath*> paths_;
};

class SlicePathOperation : public ReshapeOperation {
public:
    SlicePathOperation(SimplePath& first, const SimplePathPosition& a, SimplePath& second, const SimplePathPosition& b,
                       SimplePath* made, SimplePath* alsoMade)
        : ReshapeOperation(&first), second_(&second), a_(a), b_(b), made_(made), alsoMade_(alsoMade) {}
    // Adds the source path up front, so it is listed even before the operation has run.
    void getPaths(std::vector<SimplePath*>& paths) const override {
        if (std::find(paths.begin(), paths.end(), path_) == paths.end()) paths.push_back(path_);
        ReshapeOperation::getPaths(paths);
    }
    int run() override {
        SimplePath& first = *path_;
        std::vector<SimplePathVertexTriple> t = first.getTripleList();
        const int closed = first.isClosedSimplePath();
        if (!onPath(t, closed, a_)) return 5;
        // Two positions on one path cut it into parts; positions on two different paths join them.
        // The join needs both to be closed and answers 4 otherwise.
        if (second_ == path_) return closed ? cutClosed(t) : cutOpen(t);
        std::vector<SimplePathVertexTriple> u = second_->getTripleList();
        if (!onPath(u, second_->isClosedSimplePath(), b_)) return 5;
        if (!closed || !second_->isClosedSimplePath()) return 4;
        return join(t, u);
    }

private:
    // One closed path in two, each closed along the cut.
    int cutClosed(std::vector<SimplePathVertexTriple>& t) {
        SimplePathPosition a = a_, b = b_;
        // vertexPairAt needs its first position to come first along the path, whichever way the
        // caller gave them.
        if (before(b, a)) std::swap(a, b);
        int va = 0, vb = 0;
        vertexPairAt(t, a, b, va, vb);
        // Both positions led to the same vertex, so the cut has no length. This also catches the
        // end of one piece given with the start of the next.
        if (va == vb) return 4;
        // Both parts include the two cut vertices: a ring of four cut from 0 to 2 gives 0, 1, 2
        // and 2, 3, 0. The closing piece of each part then runs along the cut.
        std::vector<SimplePathVertexTriple> kept = stretch(t, va, vb), rest = stretch(t, vb, va);
        for (auto* piece : {&kept, &rest}) {
            cutStart(piece->front());
            cutEnd(piece->back());
        }
        reshape(*path_, kept, 1);
        SimplePath& made = output(made_, ownMade_);
        reshape(made, rest, 1);
        named_ = {path_, &made};
        return 0;
    }
    // One open path in up to three pieces.
    int cutOpen(std::vector<SimplePathVertexTriple>& t) {
        SimplePathPosition a = a_, b = b_;
        if (before(b, a)) std::swap(a, b);
        if (a == b) return 4;
        int va = 0, vb = 0;
        vertexPairAt(t, a, b, va, vb);
        std::vector<std::vector<SimplePathVertexTriple>> pieces;
        const int last = int(t.size()) - 1;
        // Stretches without length are dropped. Cuts at vertices 1 and 2 of four give 0-1, 1-2 and
        // 2-3; with the first cut at the start of the path, two parts remain.
        for (auto [from, to] : {std::pair{0, va}, std::pair{va, vb}, std::pair{vb, last}})
            if (to > from) pieces.emplace_back(t.begin() + from, t.begin() + to + 1);
        // Cuts at both ends leave the path in one part, so there is nothing to do.
        if (pieces.size() < 2) return 4;
        // The source takes the first part and the outputs the following ones. With two parts the
        // last output stays as it was.
        SimplePath* outs[] = {path_, &output(made_, ownMade_), &output(alsoMade_, ownAlsoMade_)};
        for (size_t i = 0; i < pieces.size(); ++i) {
            reshape(*outs[i], pieces[i], 0);
            named_.push_back(outs[i]);
        }
        return 0;
    }
    // An outline and its hole as one path along both sides of the cut.
    int join(std::vector<SimplePathVertexTriple>& t, std::vector<SimplePathVertexTriple>& u) {
        bool inserted = false;
        const int va = vertexAt(t, a_, inserted);
        int vb = vertexAt(u, b_, inserted);
        // The hole runs against the outline, so the joined path still
        // bounds the region between them.
        if ((signedArea(t) > 0) == (signedArea(u) > 0)) {
            u = reversed(u);
            // The cut vertex has moved with the reversal: in a hole of four, index 1 becomes 2.
            vb = int(u.size()) - 1 - vb;
        }
        // Goes once round the outline from the cut vertex and back to it, so that vertex appears
        // twice, once for each side of the cut. The hole is treated the same way below.
        std::vector<SimplePathVertexTriple> ring = stretch(t, va, va == 0 ? int(t.size()) - 1 : va - 1);
        ring.push_back(ring.front());
        std::vector<SimplePathVertexTriple> hole = stretch(u, vb, vb == 0 ? int(u.size()) - 1 : vb - 1);
        hole.push_back(hole.front());
        // The outline's end leads straight to the hole's start, and the hole's end back to the
        // outline's start through the closing piece, so one line is travelled in both directions.
        // A square outline with a square hole gives 5 + 5 vertices.
        cutStart(ring.front());
        cutEnd(ring.back());
        cutStart(hole.front());
        cutEnd(hole.back());
        ring.insert(ring.end(), hole.begin(), hole.end());
        reshape(*path_, ring, 1);
        named_ = {path_};
        // The hole is now part of the first path; its own path is reported as removed but keeps
        // its vertices.
        removed_ = {second_};
        return 0;
    }

    SimplePath* second_;
    SimplePathPosition a_, b_;
    SimplePath* made_;
    SimplePath* alsoMade_;
    std::unique_ptr<SimplePath> ownMade_, ownAlsoMade_;
};

class CurvedSliceOperation : public ReshapeOperation {
public:
    CurvedSliceOperation(const std::list<PHashablePointer<SimplePath>>& oldPaths,
                         const std::list<PHashablePointer<SimplePath>>& newPaths)
        : ReshapeOperation(oldPaths.empty() ? newPaths.empty() ? nullptr : newPaths.front().get()
                                            : oldPaths.front().get()),
          old_(oldPaths),
          new_(newPaths) {}
    // Changes no vertices: the new paths come ready-made, and the run just sorts out which are
    // named and which leave. A path in both lists stays, and a new list that is empty or all null
    // answers 4.
    int run() override {
        if (new_.empty()) return 4;
        for (const auto& p : new_)
            if (p.get()) named_.push_back(p.get());
        for (const auto& p : old_)
            if (p.get() && std::find(named_.begin(), named_.end(), p.get()) == named_.end())
                removed_.push_back(p.get());
        return named_.empty() ? 4 : 0;
    }
    SimplePath& getPath() const override {
        if (!path_) throw std::logic_error("CurvedSliceOperation::getPath: no path");
        return *path_;
    }

private:
    std::list<PHashablePointer<SimplePath>> old_, new_;
};

class MoveTripleOperation : public MementoOperation {
public:
    MoveTripleOperation(SimplePath& p, int v, const DVector& by, SimplePathTriplePart part)
        : MementoOperation(p), v_(v), by_(by), part_(part) {}
    int refusal() const override { return hasVertex(v_) ? 0 : 1; }
    void apply() override {
        SimplePathVertexTriple t = path_->getTriple(v_);
        // Moving the vertex takes both handles with it, so the shape around it stays. A handle
        // moves by itself and the mode is not adapted.
        if (part_ == SPT_Vertex || part_ == SPT_In) t.in = t.in + by_;
        if (part_ == SPT_Vertex) t.vertex = t.vertex + by_;
        if (part_ == SPT_Vertex || part_ == SPT_Out) t.out = t.out + by_;
        path_->changeTriple(v_, t);
    }

protected:
    int v_;
    // Filled in by the averaging subclass at run time, hence protected and not constant.
    DVector by_;
    SimplePathTriplePart part_;
};

class AverageVertexOperation : public MoveTripleOperation {
public:
    AverageVertexOperation(SimplePath& p, int v, const DPoint& average, int mode)
        : MoveTripleOperation(p, v, DVector(), SPT_Vertex), average_(average), mode_(mode) {}
    // The mode is judged before the vertex, so a bad mode answers 5 even when the vertex does not
    // exist.
    int refusal() const override {
        if (mode_ < 1 || mode_ > 3) return 5;
        return MoveTripleOperation::refusal();
    }
    void apply() override {
        // Reads the vertex when the operation runs, not when it is made, so changes made in
        // between count.
        const DPoint at = path_->getTriple(v_).vertex;
        // From (10,0) towards (4,6), mode 1 moves by (0,6), mode 2 by (-6,0) and mode 3 by (-6,6).
        by_ = DVector(mode_ == 1 ? 0 : average_.x - at.x, mode_ == 2 ? 0 : average_.y - at.y);
        MoveTripleOperation::apply();
    }

private:
    DPoint average_;
    int mode_;
};
}  // namespace

SimplePathOperation* SimplePathOperationFactory::createVertexPickOperation(SimplePath& path, int vertex,
                                                                           const SimplePathVertexTriple& triple) {
    // As with the other factory methods, the caller owns the result, and arguments are not checked
    // here: a bad index shows as a nonzero answer from execute.
    return new VertexPickOperation(path, vertex, triple);
}

SimplePathOperation* SimplePathOperationFactory::createVertexPickOperation(SimplePath& path,
                                                                           const SimplePathVertexPickContext& result) {
    // The drag's triple as it stands, even when it came back to where it was.
    if (&result.getPath() != &path) return nullptr;
    // A context on another path object has been turned away by address, even if that path has
    // equal vertices.
    return createVertexPickOperation(path, result.getVertex(), result.getPickedTriple());
}

SimplePathOperation* SimplePathOperationFactory::createDeleteVertexOperation(SimplePath& path, int vertex) {
    return new VertexDeleteOperation(path, vertex);
}

SimplePathOperation* SimplePathOperationFactory::createDeleteOperation(SimplePath& path) {
    return new DeleteOperation(path);
}

SimplePathOperation* SimplePathOperationFactory::createSplitVertexOperation(SimplePath& path, int vertex) {
    return new SplitVertexOperation(path, vertex);
}

SimplePathOperation* SimplePathOperationFactory::createSplitVertexOperation(SimplePath& path,
                                                                            const SimplePathPosition& pos,
                                                                            SimplePath* first, SimplePath* second) {
    // Both outputs may be null: the path itself then becomes the first part, and the operation
    // makes a path for the second.
    return new SplitAtPositionOperation(path, pos, first, second);
}

SimplePathOperation* SimplePathOperationFactory::createClosePathsOperation(
    const PList<PHashablePointer<SimplePath>>& paths) {
    return new ClosePathsOperation(paths);
}

SimplePathOperation* SimplePathOperationFactory::createSlicePathOperation(SimplePath& first,
                                                                          const SimplePathPosition& firstPos,
                                                                          SimplePath& second,
                                                                          const SimplePathPosition& secondPos,
                                                                          SimplePath* made, SimplePath* alsoMade) {
    // Null outputs are replaced by paths that the operation owns, so a caller who wants to keep
    // the parts beyond its life passes paths of its own.
    return new SlicePathOperation(first, firstPos, second, secondPos, made, alsoMade);
}

SimplePathOperation* SimplePathOperationFactory::createCurvedSlicePathOperation(
    const std::list<PHashablePointer<SimplePath>>& oldPaths, const std::list<PHashablePointer<SimplePath>>& newPaths) {
    // The operation copies the lists, but the paths in them stay the caller's.
    return new CurvedSliceOperation(oldPaths, newPaths);
}

SimplePathOperation* SimplePathOperationFactory::createJoinVerticesOperation(SimplePath& path, int vertex, int other,
                                                                             SimplePath& otherPath) {
    return new JoinVerticesOperation(path, vertex, other, otherPath);
}

SimplePathOperation* SimplePathOperationFactory::createSetCuspModeOperation(SimplePath& path, int vertex) {
    return new SetModeOperation(path, vertex, SetModeOperation::Cusp);
}

SimplePathOperation* SimplePathOperationFactory::createSetSmoothModeOperation(SimplePath& path, int vertex) {
    return new SetModeOperation(path, vertex, SetModeOperation::Smooth);
}

SimplePathOperation* SimplePathOperationFactory::createSetSymmetricModeOperation(SimplePath& path, int vertex) {
    return new SetModeOperation(path, vertex, SetModeOperation::Symmetric);
}

SimplePathOperation* SimplePathOperationFactory::createSetStraightModeOperation(SimplePath& path, int vertex) {
    return new SetModeOperation(path, vertex, SetModeOperation::Straight);
}

SimplePathOperation* SimplePathOperationFactory::createAddVertexAtPositionOperation(SimplePath& path,
                                                                                    const SimplePathPosition& pos) {
    return new AddVertexOperation(path, pos);
}

SimplePathOperation* SimplePathOperationFactory::createAverageVertexOperation(SimplePath& path, int vertex,
                                                                              const DPoint& average, int mode) {
    return new AverageVertexOperation(path, vertex, average, mode);
}

SimplePathOperation* SimplePathOperationFactory::createMoveSelectedVerticesOperation(SimplePath& path, int vertex,
                                                                                     const DVector& vector,
                                                                                     SimplePathTriplePart part) {
    return new MoveTripleOperation(path, vertex, vector, part);
}

PathDesign::Memento::~Memento() = default;
PathDesign::~PathDesign() = default;

PathUserConsole::~PathUserConsole() = default;
PathUserViewSet::~PathUserViewSet() = default;

int SimplePathVertexTriple::inferTripleMode(const DPoint& in, const DPoint& vertex, const DPoint& out) {
    // Shares the rule and its tolerances with the free function, so both entry points agree on a
    // vertex.
    return inferVertexMode(in, vertex, out);
}
