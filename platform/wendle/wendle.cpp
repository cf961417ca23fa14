#include "wendle/wendle.h"
#include <algorithm>
#include <cmath>
#include <stdexcept>

const SimplePathVertexTriple& SimplePath::getTriple(int i) const {
    if (i < 0 || i >= numTriples()) throw std::out_of_range("SimplePath::getTriple: no such vertex");
    return triples_[static_cast<size_t>(i)];
}

int SimplePath::changeTriple(int i, const SimplePathVertexTriple& t) {
    if (i < 0 || i >= numTriples()) return 1;
    triples_[static_cast<size_t>(i)] = t;
    return 0;
}

int SimplePath::deleteVertex(int i) {
    if (i < 0 || i >= numTriples()) return 1;
    triples_.erase(triples_.begin() + i);
    return 0;
}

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

int SimplePath::initialize(const std::vector<SimplePathLocationTriple>& list, int closed) {
    triples_ = list;
    closed_ = closed ? 1 : 0;
    return 0;
}

int SimplePath::createMemento(Memento*& memento) const {
    memento = new Memento(triples_, closed_, strict_);
    return 0;
}

std::unique_ptr<SimplePath::Memento> SimplePath::createMemento() const {
    return std::make_unique<Memento>(triples_, closed_, strict_);
}

int SimplePath::undo(const Memento& m) {
    triples_ = m.triples;
    closed_ = m.closed;
    strict_ = m.strict;
    return 0;
}

int createBezierCurve(const SimplePath& path, PBezierCurve& curve) {
    curve = path.getCurve();
    return 0;
}

PBezierCurve SimplePath::getCurve() const {
    std::vector<PBezier> pieces;
    size_t n = triples_.size();
    size_t count = closed_ ? n : (n ? n - 1 : 0);
    if (n < 2 && !(closed_ && n == 1)) count = 0;
    for (size_t i = 0; i < count; ++i) {
        const SimplePathVertexTriple &a = triples_[i], &b = triples_[(i + 1) % n];
        pieces.emplace_back(a.vertex, a.out, b.in, b.vertex);
    }
    return PBezierCurve(pieces, closed_);
}

int SimplePath::pickVertex(const DPoint& point, double tol, int& vertex, SimplePathTriplePart& part) const {
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return 1;
    for (SimplePathTriplePart p : {SPT_Vertex, SPT_In, SPT_Out}) {
        for (int i = 0; i < numTriples(); ++i) {
            const SimplePathVertexTriple& t = triples_[size_t(i)];
            const DPoint& q = p == SPT_Vertex ? t.vertex : p == SPT_In ? t.in : t.out;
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
    pos = d < 0 ? SimplePathPosition() : SimplePathPosition(c.segment, c.t);
    return d;
}

int SimplePath::pickPosition(const DPoint& point, double tol, SimplePathPosition& pos) const {
    DPoint closest;
    double d = findClosestPosition(point, pos, closest);
    return d >= 0 && d <= tol ? 0 : 1;
}

int SimplePath::locatePosition(const SimplePathPosition& pos, DPoint& out) const {
    return getCurve().locateCurvePosition(PBezierCurvePosition(pos.index, pos.t), out);
}

SimplePathPosition SimplePath::getAnchorPosition(int i) const {
    int pieces = getCurve().numSegments();
    if (i < 0 || i >= numTriples() || pieces == 0) return {};
    if (i < pieces) return {i, 0};
    return {pieces - 1, 1};
}

void SimplePath::transform(const P2DTrans& t) {
    for (SimplePathVertexTriple& v : triples_) {
        v.in = t.apply(v.in);
        v.vertex = t.apply(v.vertex);
        v.out = t.apply(v.out);
    }
}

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
    if (vertex >= 0 && vertex < path.numTriples()) original_ = current_ = path.getTriple(vertex);
}

void SimplePathVertexPickContext::move(const DPoint& point) {
    if (vertex_ < 0 || vertex_ >= path_.numTriples()) return;
    DPoint d = point - start_;
    if (snap_) {
        double len = std::hypot(d.x, d.y);
        double step = std::atan(1.0);  // 45 degrees
        double a = std::round(std::atan2(d.y, d.x) / step) * step;
        d = DPoint(len * std::cos(a), len * std::sin(a));
    }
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
    if (cusp_) {
        current_.mode = 1;
        return;
    }
    if (current_.mode == 1) return;
    // Smooth keeps the other handle's length, symmetric mirrors it.
    DPoint arm = moved - current_.vertex;
    double len = std::hypot(arm.x, arm.y);
    if (len == 0) return;
    double otherLen = current_.mode == 2 ? len : other.distance(current_.vertex);
    other = current_.vertex - arm * (otherLen / len);
}

int SimplePathVertexPickContext::isMoved() const {
    return vertex_ >= 0 && vertex_ < path_.numTriples() && current_ != path_.getTriple(vertex_) ? 1 : 0;
}

SimplePathOperation* SimplePathVertexPickContext::commit() const {
    if (!isMoved()) return nullptr;
    return SimplePathOperationFactory::createVertexPickOperation(path_, vertex_, current_);
}

SimplePathVertexPickContext* SimplePathVertexPickContext::createSimilar(SimplePath& other) const {
    if (other.numTriples() != path_.numTriples()) return nullptr;
    return new SimplePathVertexPickContext(other, vertex_, part_, start_);
}

XFSimplePathTransform::XFSimplePathTransform(const P2DTrans& pathToDesign)
    : toDesign_(pathToDesign), invertible_(pathToDesign.invert(toPath_)) {}

SimplePathOperation::~SimplePathOperation() = default;

int SimplePathOperation::executeOperation(PList<PHashablePointer<SimplePath>>& changed,
                                          SimplePathChangeInstruction& instruction) {
    int r = execute();
    instruction = SimplePathChangeInstruction(SimplePathChangeInstruction::Modified);
    if (r == 0) changed.add(&path_);
    return r;
}

namespace {
// Every operation keeps the whole path before it ran and puts it back.
class MementoOperation : public SimplePathOperation {
public:
    explicit MementoOperation(SimplePath& path) : SimplePathOperation(path) {}
    int execute() override {
        if (!applicable()) return 1;
        before_ = path_.createMemento();
        apply();
        return 0;
    }
    int undo() override {
        if (!before_) return 1;
        path_.undo(*before_);
        before_.reset();
        return 0;
    }

protected:
    virtual int applicable() const = 0;
    virtual void apply() = 0;

private:
    std::unique_ptr<SimplePath::Memento> before_;
};

class VertexPickOperation : public MementoOperation {
public:
    VertexPickOperation(SimplePath& p, int v, const SimplePathVertexTriple& t) : MementoOperation(p), v_(v), t_(t) {}
    int applicable() const override { return v_ >= 0 && v_ < path_.numTriples(); }
    void apply() override { path_.changeTriple(v_, t_); }

private:
    int v_;
    SimplePathVertexTriple t_;
};

class VertexDeleteOperation : public MementoOperation {
public:
    VertexDeleteOperation(SimplePath& p, int v) : MementoOperation(p), v_(v) {}
    int applicable() const override { return v_ >= 0 && v_ < path_.numTriples(); }
    void apply() override { path_.deleteVertex(v_); }

private:
    int v_;
};

class DeleteOperation : public MementoOperation {
public:
    explicit DeleteOperation(SimplePath& p) : MementoOperation(p) {}
    int applicable() const override { return 1; }
    void apply() override { path_.initialize({}, 0); }
};
}  // namespace

SimplePathOperation* SimplePathOperationFactory::createVertexPickOperation(SimplePath& path, int vertex,
                                                                           const SimplePathVertexTriple& triple) {
    return new VertexPickOperation(path, vertex, triple);
}

SimplePathOperation* SimplePathOperationFactory::createVertexPickOperation(SimplePath& path,
                                                                           const SimplePathVertexPickContext& result) {
    // The drag's triple as it stands, even when it came back to where it was.
    if (&result.getPath() != &path) return nullptr;
    return createVertexPickOperation(path, result.getVertex(), result.getPickedTriple());
}

SimplePathOperation* SimplePathOperationFactory::createVertexDeleteOperation(SimplePath& path, int vertex) {
    return new VertexDeleteOperation(path, vertex);
}

SimplePathOperation* SimplePathOperationFactory::createDeleteOperation(SimplePath& path) {
    return new DeleteOperation(path);
}

PathDesign::Memento::~Memento() = default;
PathDesign::~PathDesign() = default;

PathUserConsole::~PathUserConsole() = default;
PathUserViewSet::~PathUserViewSet() = default;
