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

int createSimplePath(const PBezierCurve& curve, PHashablePointer<SimplePath> path) {
    const std::vector<PBezier>& pieces = curve.getSegments();
    if (!path.get() || pieces.empty() || !curve.isFinite()) return 1;
    const size_t n = pieces.size();
    const int closed = curve.strictIsClosed();
    // A joint is smooth when its handles point away from it in opposite
    // directions.
    auto modeAt = [](const DPoint& in, const DPoint& v, const DPoint& out) {
        const DPoint a = in - v, b = out - v;
        const double la = std::hypot(a.x, a.y), lb = std::hypot(b.x, b.y);
        if (la == 0 || lb == 0) return 1;
        return (a.x * b.x + a.y * b.y) / (la * lb) < -1 + 1e-9 ? 0 : 1;
    };
    std::vector<SimplePathVertexTriple> triples;
    for (size_t i = 0; i < n; ++i) {
        const DPoint in = i > 0 ? pieces[i - 1][2] : closed ? pieces[n - 1][2] : pieces[0][0];
        triples.emplace_back(in, pieces[i][0], pieces[i][1],
                             i > 0 || closed ? modeAt(in, pieces[i][0], pieces[i][1]) : 1);
    }
    if (!closed) triples.emplace_back(pieces[n - 1][2], pieces[n - 1][3], pieces[n - 1][3], 1);
    path->initialize(triples, closed);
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

int SimplePath::getVertexInfo(int vertex, int& previous, SimplePathVertexTriple& triple, int& next) const {
    const int n = numTriples();
    if (vertex < 0 || vertex >= n) return 1;
    triple = triples_[size_t(vertex)];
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

void SimplePathOperation::getPaths(std::vector<SimplePath*>& paths) const {
    if (path_ && std::find(paths.begin(), paths.end(), path_) == paths.end()) paths.push_back(path_);
}

int SimplePathOperation::executeOperation(PList<PHashablePointer<SimplePath>>& changed,
                                          SimplePathChangeInstruction& instruction) {
    int r = execute();
    instruction = SimplePathChangeInstruction(SimplePathChangeInstruction::Modified);
    if (r == 0) {
        std::vector<SimplePath*> paths;
        getPaths(paths);
        for (SimplePath* p : paths) changed.add(p);
    }
    return r;
}

SimplePathMetaOperation::~SimplePathMetaOperation() = default;

void SimplePathMetaOperation::addOperation(SimplePathOperation* operation) {
    if (operation) operations_.emplace_back(operation);
}

int SimplePathMetaOperation::execute() {
    for (size_t i = operations_.size(); i-- > 0;) {
        int r = operations_[i]->execute();
        if (r == 0) continue;
        for (size_t j = i + 1; j < operations_.size(); ++j) operations_[j]->undo();
        executed_ = 0;
        return r;
    }
    executed_ = 1;
    return 0;
}

int SimplePathMetaOperation::undo() {
    if (!executed_) return 1;
    for (auto& op : operations_) op->undo();
    executed_ = 0;
    return 0;
}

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
    int execute() override {
        if (int code = refusal()) return code;
        before_ = path_->createMemento();
        apply();
        return 0;
    }
    int undo() override {
        if (!before_) return 1;
        path_->undo(*before_);
        before_.reset();
        return 0;
    }

protected:
    // 0 when the operation can run on the path as it stands, else the code
    // it fails with (the path stays as it is).
    virtual int refusal() const { return applicable() ? 0 : 1; }
    virtual int applicable() const { return 1; }
    virtual void apply() = 0;
    int hasVertex(int v) const { return v >= 0 && v < path_->numTriples(); }

private:
    std::unique_ptr<SimplePath::Memento> before_;
};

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

class DeleteOperation : public MementoOperation {
public:
    explicit DeleteOperation(SimplePath& p) : MementoOperation(p) {}
    void apply() override { path_->initialize({}, 0); }
};

class SplitVertexOperation : public MementoOperation {
public:
    SplitVertexOperation(SimplePath& p, int v) : MementoOperation(p), v_(v) {}
    int refusal() const override {
        if (!hasVertex(v_)) return 5;
        return path_->isClosedSimplePath() ? 0 : 3;
    }
    void apply() override {
        std::vector<SimplePathVertexTriple> t;
        const auto& all = path_->getTripleList();
        for (size_t i = 0; i < all.size(); ++i) t.push_back(all[(size_t(v_) + i) % all.size()]);
        t.push_back(t.front());
        path_->initialize(t, 0);
        path_->setStrictClosed(0);
    }

private:
    int v_;
};

class JoinVerticesOperation : public MementoOperation {
public:
    JoinVerticesOperation(SimplePath& p, int a, int b, SimplePath& other)
        : MementoOperation(p), a_(a), b_(b), other_(&other) {}
    int refusal() const override {
        if (other_ != path_ || a_ == b_) return 1;
        if (!hasVertex(a_) || !hasVertex(b_)) return 5;
        int last = path_->numTriples() - 1;
        bool ends = std::min(a_, b_) == 0 && std::max(a_, b_) == last;
        return path_->isClosedSimplePath() || !ends ? 2 : 0;
    }
    void apply() override {
        std::vector<SimplePathVertexTriple> t = path_->getTripleList();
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
            if (len == 0) break;
            const DPoint u = arm * (1.0 / len);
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

class AddVertexOperation : public MementoOperation {
public:
    AddVertexOperation(SimplePath& p, const SimplePathPosition& pos) : MementoOperation(p), pos_(pos) {}
    int refusal() const override {
        int pieces = path_->getCurve().numSegments();
        return pos_.index >= 0 && pos_.index < pieces && pos_.t >= 0 && pos_.t <= 1 ? 0 : 5;
    }
    void apply() override {
        // De Casteljau: the piece splits at t into two with the same shape.
        std::vector<SimplePathVertexTriple> t = path_->getTripleList();
        const size_t i = size_t(pos_.index), j = (i + 1) % t.size();
        const DPoint p01 = lerp(t[i].vertex, t[i].out, pos_.t), p12 = lerp(t[i].out, t[j].in, pos_.t),
                     p23 = lerp(t[j].in, t[j].vertex, pos_.t);
        const DPoint a = lerp(p01, p12, pos_.t), b = lerp(p12, p23, pos_.t), m = lerp(a, b, pos_.t);
        t[i].out = p01;
        t[j].in = p23;
        t.insert(t.begin() + long(i) + 1, SimplePathVertexTriple(a, m, b, 0));
        path_->initialize(t, path_->isClosedSimplePath());
    }

private:
    SimplePathPosition pos_;
};

class MoveTripleOperation : public MementoOperation {
public:
    MoveTripleOperation(SimplePath& p, int v, const DVector& by, SimplePathTriplePart part)
        : MementoOperation(p), v_(v), by_(by), part_(part) {}
    int refusal() const override { return hasVertex(v_) ? 0 : 1; }
    void apply() override {
        SimplePathVertexTriple t = path_->getTriple(v_);
        if (part_ == SPT_Vertex || part_ == SPT_In) t.in = t.in + by_;
        if (part_ == SPT_Vertex) t.vertex = t.vertex + by_;
        if (part_ == SPT_Vertex || part_ == SPT_Out) t.out = t.out + by_;
        path_->changeTriple(v_, t);
    }

protected:
    int v_;
    DVector by_;
    SimplePathTriplePart part_;
};

class AverageVertexOperation : public MoveTripleOperation {
public:
    AverageVertexOperation(SimplePath& p, int v, const DPoint& average, int mode)
        : MoveTripleOperation(p, v, DVector(), SPT_Vertex), average_(average), mode_(mode) {}
    int refusal() const override {
        if (mode_ < 1 || mode_ > 3) return 5;
        return MoveTripleOperation::refusal();
    }
    void apply() override {
        const DPoint at = path_->getTriple(v_).vertex;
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
    return new VertexPickOperation(path, vertex, triple);
}

SimplePathOperation* SimplePathOperationFactory::createVertexPickOperation(SimplePath& path,
                                                                           const SimplePathVertexPickContext& result) {
    // The drag's triple as it stands, even when it came back to where it was.
    if (&result.getPath() != &path) return nullptr;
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
