/*
 * Holds the editable geometry of a piece of lettering and the commands that change and undo it.
 * Base points, box handles and the vertices of an arc's curve share one run of indices in that
 * order, and picking, previewing and updating all decode an index by it. A drag starts with a
 * query that hands out a copy of the text, goes on through the moving methods, which shape that
 * copy or a preview, and ends in an update on the text itself. Updates of the curve return a
 * memento taken before the change, and the matching undo puts back the fields that the command
 * touched.
 */
#include "core/platform.h"
#include "fosmere/GenericSegment.h"
#include <cmath>

bool PGTextBase::BoxEditData::operator==(const BoxEditData& o) const {
    return sides == o.sides && points == o.points && scale == o.scale && offset == o.offset && slant == o.slant &&
           ref == o.ref && centre == o.centre && second == o.second && factor == o.factor &&
           virtualKernings == o.virtualKernings;
}

PGTextBase::EditBaseCurveMemento::~EditBaseCurveMemento() = default;

// Written out by hand because the form needs a deep copy, so a field added to the class must be
// added here too. Otherwise it is missing from copies and from the snapshots that undo restores
// from.
PGTextBase::PGTextBase(const PGTextBase& o)
    : GenericSegment(o),
      quickText_(o.quickText_),
      quickName_(o.quickName_),
      nameMerge_(o.nameMerge_),
      group_(o.group_),
      curve_(o.curve_),
      basePoints_(o.basePoints_),
      vertical_(o.vertical_),
      arc_(o.arc_),
      boxOn_(o.boxOn_),
      centre_(o.centre_),
      box_(o.box_),
      fontType_(o.fontType_),
      fontSpec_(o.fontSpec_),
      editData_(o.editData_),
      tangents_(o.tangents_) {
    // The copy gets a form of its own, so a later change to the form of one text does not reach
    // the other. Without a form the handle stays empty.
    if (o.extraForm_) extraForm_ = PHandle<PBoxForm>(new PBoxForm(*o.extraForm_));
}

// A snapshot of the whole text, from which each undo picks just the fields it restores. The
// owner's address is only compared, so that a memento from another text is refused.
class PGTextBase::StateMemento : public EditBaseCurveMemento {
public:
    explicit StateMemento(const PGTextBase& t) : owner(&t), state(t) {}
    const PGTextBase* owner;
    PGTextBase state;
};

// Compares the geometry alone: texts that differ in character edits, tangents or font still count
// as the same.
bool PGTextBase::sameState(const PGTextBase& o) const {
    return curve_ == o.curve_ && basePoints_ == o.basePoints_ && vertical_ == o.vertical_ && arc_ == o.arc_ &&
           boxOn_ == o.boxOn_ && centre_ == o.centre_ && box_ == o.box_;
}

bool PGTextBase::CharacterEditData::operator==(const CharacterEditData& o) const {
    return kernings == o.kernings && scales == o.scales && refVectors == o.refVectors && offsets == o.offsets &&
           places == o.places && angles == o.angles && sizes == o.sizes;
}

// The vertical flag goes through its setter, while the edit data and the font fields are stored as
// given, unchecked.
void PGTextBase::setCharacterEditData(const CharacterEditData& data, int vertical, int flag, int fontType,
                                      const PString& fontSpec) {
    (void)flag;
    editData_ = data;
    setVerticalText(vertical);
    fontType_ = fontType;
    fontSpec_ = fontSpec;
}

// Replaces the reference vectors and tangents together and leaves the kernings, scales and other
// character edits standing.
void PGTextBase::updateBoxRefVectors(const PList<DVector>& refVectors, const std::vector<DVector>& tangents) {
    editData_.refVectors = refVectors;
    tangents_ = tangents;
}

// Counts the vertices only, so a curve that bulges between them can reach outside the result. For
// a curve without vertices it returns 0 and leaves min and max as they came.
int PGTextBase::getBCMinMax(DPoint& min, DPoint& max) const {
    int has = 0;
    for (const auto& t : curve_.getTripleList()) widenMinMax(min, max, t.vertex, t.vertex, has);
    return has;
}

// The corners come in the order setBoxData stores them, going round the box, so the handle
// opposite k is (k + 2) % 4. The drag code depends on that order.
std::vector<DPoint> PGTextBase::handles() const {
    std::vector<DPoint> h;
    if (!boxOn_) return h;
    for (int i = 0; i < box_.points.length() && i < 4; ++i) h.push_back(box_.points[i]);
    return h;
}

// With 5 base points and a box that is on, indices 5 to 8 are its handles; with the box off,
// handles() is empty and no index qualifies.
int PGTextBase::isBoxPoint(int index) const {
    int n = static_cast<int>(basePoints_.size());
    return index >= n && index < n + static_cast<int>(handles().size()) ? 1 : 0;
}

// Vertices follow the handles: with 5 base points and 4 handles the first vertex is index 9, and
// with the box off it is index 5. Switching the box therefore renumbers them.
int PGTextBase::isArcOrCircleEditPoint(int index) const {
    int first = static_cast<int>(basePoints_.size() + handles().size());
    return arc_ && index >= first && index < first + curve_.numTriples() ? 1 : 0;
}

// The first point within tol wins, not the nearest, so a base point hides a handle or vertex at
// the same place. The running index must step exactly as isBoxPoint and isArcOrCircleEditPoint
// count.
int PGTextBase::findPoint(const DPoint& point, double tol) const {
    int index = 0;
    for (const DPoint& p : basePoints_) {
        if (p.distance(point) <= tol) return index;
        ++index;
    }
    for (const DPoint& p : handles()) {
        if (p.distance(point) <= tol) return index;
        ++index;
    }
    if (arc_)
        for (int v = 0; v < curve_.numTriples(); ++v, ++index)
            if (curve_.getTriple(v).vertex.distance(point) <= tol) return index;
    return -1;
}

// A miss, or a zero beadFlag, gives a null pointer with index -1. On a hit, out is the point asked
// about, not the edit point found near it.
PHashablePointer<SimplePath> PGTextBase::pickBasePoint(const DPoint& point, DPoint& out, int& index, double& param,
                                                       double tol, int beadFlag) {
    index = -1;
    param = 0;
    if (!beadFlag) return PHashablePointer<SimplePath>();
    index = findPoint(point, tol);
    if (index < 0) return PHashablePointer<SimplePath>();
    out = point;
    SimplePathPosition pos;
    DPoint closest;
    // Segment and position within it are packed into one number: segment 2 at t 0.25 becomes 2.25.
    if (curve_.findClosestPosition(point, pos, closest) >= 0) param = pos.index + pos.t;
    return &curve_;
}

// Returns 0 for a hit and 1 for a miss. Hitting a vertex's in or out control counts as a miss, and
// curve is then left unchanged.
int PGTextBase::pickSimplePathVertex(const DPoint& point, double tol, PHashablePointer<SimplePath>& curve,
                                     int& vertex) {
    SimplePathTriplePart part = SPT_Vertex;
    if (curve_.pickVertex(point, tol, vertex, part) != 0 || part != SPT_Vertex) return 1;
    curve = &curve_;
    return 0;
}

void PGTextBase::hitPointQuery(PHashablePointer<SimplePath> curve, int index, PList<DPoint>& editPoints,
                               PHandle<PBoxForm>& editForm, int mode) {
    (void)curve;
    (void)index;
    (void)mode;
    editPoints.clear();
    for (int v = 0; v < curve_.numTriples(); ++v) editPoints.add(curve_.getTriple(v).vertex);
    // The caller gets a fresh copy of the form, so editing it does not alter the text's own.
    editForm = PHandle<PBoxForm>(new PBoxForm(*getBoxform()));
}

// Sets up a drag. The moving methods work on element 0 of these lists, while this method appends
// to them, so they have to arrive empty for its entries to be the ones used.
void PGTextBase::hitPointQuery(PHashablePointer<SimplePath> curve, int index, int mode,
                               std::vector<PList<GenericSegment*>>& lists, std::vector<DVector>& first,
                               std::vector<DVector>& second, std::vector<std::pair<int, double>>& positions,
                               int& boxPoint) {
    (void)curve;
    (void)mode;
    boxPoint = isBoxPoint(index);
    PList<GenericSegment*> group;
    // The copy is released into the list as a raw pointer, so freeing it falls to the holder of
    // the list. It is the text that the moving methods reshape.
    group.add(copy().release());
    lists.push_back(group);
    int n = static_cast<int>(basePoints_.size());
    DPoint ref = boxPoint ? box_.points[index - n] : index >= 0 && index < n ? basePoints_[size_t(index)] : DPoint();
    first.push_back(ref);
    second.push_back(boxPoint ? DVector(1, 0) : DVector());
    SimplePathPosition pos;
    DPoint closest;
    curve_.findClosestPosition(ref, pos, closest);
    positions.emplace_back(pos.index, pos.t);
}

// Works on a copy of the curve, so the text itself does not change during the drag. An index that
// is no curve vertex yields the curve as it stands.
void PGTextBase::movingEditPointsQueryAndProcessing(const DPoint& point, PList<DPoint>& moved,
                                                    PHashablePointer<SimplePath> curve, int index,
                                                    std::vector<std::vector<DPoint>>& curves, int mode) {
    (void)curve;
    (void)mode;
    moved.clear();
    int first = static_cast<int>(basePoints_.size() + handles().size());
    SimplePath preview = curve_;
    if (index - first >= 0 && index - first < preview.numTriples()) {
        SimplePathVertexTriple t = preview.getTriple(index - first);
        DPoint d = point - t.vertex;
        // The in and out controls move by the same amount as the vertex, which keeps the tangents.
        // A vertex going from (0,0) to (3,4) takes an in control at (-1,0) to (2,4).
        preview.changeTriple(index - first, SimplePathVertexTriple(t.in + d, point, t.out + d, t.mode));
    }
    for (int v = 0; v < preview.numTriples(); ++v) moved.add(preview.getTriple(v).vertex);
    curves.clear();
    PBezierCurve c = preview.getCurve();
    for (int k = 0; k < c.numSegments(); ++k) {
        std::vector<DPoint> line;
        // Eleven samples per segment, at t = 0, 0.1 and so on to 1. Both ends are included, so
        // neighbouring lines meet.
        for (int j = 0; j <= 10; ++j) {
            DPoint q;
            c.locateCurvePosition(PBezierCurvePosition(k, j / 10.0), q);
            line.push_back(q);
        }
        curves.push_back(line);
    }
}

void PGTextBase::movingBoxPointQueryAndProcessing(const DPoint& point, std::vector<PList<GenericSegment*>>& lists,
                                                  std::vector<DVector>& first, std::vector<DVector>& second,
                                                  std::vector<std::pair<int, double>>& positions,
                                                  PHashablePointer<SimplePath> curve, int index, DVector& boxVector,
                                                  std::pair<double, double>& boxScale, PList<DPoint>& boxPoints,
                                                  DPoint& boxPoint, double& boxValue, int vertical, int mode) {
    (void)second;
    (void)positions;
    (void)curve;
    (void)vertical;
    (void)mode;
    boxPoints.clear();
    std::vector<DPoint> h = handles();
    int k = index - static_cast<int>(basePoints_.size());
    if (k < 0 || k >= static_cast<int>(h.size())) return;
    // The opposite corner stays fixed during the drag. This needs all four handles to exist, which
    // setBoxData and setBoxEditData see to when they turn the box on.
    const DPoint& anchor = h[size_t((k + 2) % 4)];
    DPoint from = h[size_t(k)] - anchor, to = point - anchor;
    // With the anchor at (0,0), dragging the corner (10,20) to (15,10) gives the scale (1.5, 0.5).
    // A side without extent keeps 1 and avoids a division by zero, and a drag past the anchor
    // turns the scale negative and mirrors the points.
    boxScale = {from.x != 0 ? to.x / from.x : 1.0, from.y != 0 ? to.y / from.y : 1.0};
    for (const DPoint& p : h)
        boxPoints.add(anchor + DPoint((p.x - anchor.x) * boxScale.first, (p.y - anchor.y) * boxScale.second));
    // The drag's scale is the box's until the command that ends it takes it.
    box_.scale = boxScale;
    boxVector = point - h[size_t(k)];
    boxPoint = point;
    boxValue = 0;
    if (!lists.empty() && lists[0].length() > 0)
        if (auto* t = dynamic_cast<PGTextBase*>(lists[0][0])) {
            // Each move starts again from the undragged points. Scaling the copy's own points
            // would compound: two moves at 1.5 would give 2.25.
            t->basePoints_ = basePoints_;
            for (DPoint& p : t->basePoints_)
                p = anchor + DPoint((p.x - anchor.x) * boxScale.first, (p.y - anchor.y) * boxScale.second);
        }
    if (!first.empty()) first[0] = point;
}

void PGTextBase::movingPointsQueryAndSlide(const DPoint& point, std::vector<PList<GenericSegment*>>& lists,
                                           std::vector<DVector>& first, std::vector<DVector>& second,
                                           std::vector<std::pair<int, double>>& positions,
                                           PHashablePointer<SimplePath> curve, int index, int vertical, int mode) {
    (void)second;
    (void)curve;
    (void)vertical;
    if (lists.empty() || lists[0].length() == 0 || index < 0 || index >= static_cast<int>(basePoints_.size())) return;
    auto* t = dynamic_cast<PGTextBase*>(lists[0][0]);
    if (!t) return;
    // The copy is reset before each move, so that in mode 2 the shifts of earlier moves do not add
    // up.
    t->basePoints_ = basePoints_;
    DVector a, b;
    std::pair<int, double> c;
    t->updateBasePoint(&t->curve_, index, point, DVector(), std::pair<int, double>(), a, b, c, vertical, mode);
    // Reports where the point really landed, which in mode 1 differs from the cursor because the
    // height is kept.
    if (!first.empty()) first[0] = t->basePoints_[size_t(index)];
    SimplePathPosition pos;
    DPoint closest;
    if (!positions.empty() && curve_.findClosestPosition(point, pos, closest) >= 0) positions[0] = {pos.index, pos.t};
}

// Accepts only this text's own curve and an existing vertex; otherwise it returns null and changes
// nothing but scratch. The vertex keeps its mode, and the caller takes over the memento.
PGTextBase::EditBaseCurveMemento* PGTextBase::updateBaseCurve(PHashablePointer<SimplePath> curve, int vertex,
                                                              const DPoint& in, const DPoint& point, const DPoint& out,
                                                              int& scratch, int vertical) {
    (void)vertical;
    scratch = vertex;
    if (curve.get() != &curve_ || vertex < 0 || vertex >= curve_.numTriples()) return nullptr;
    auto* m = new StateMemento(*this);
    curve_.changeTriple(vertex, SimplePathVertexTriple(in, point, out, curve_.getTriple(vertex).mode));
    return m;
}

PGTextBase::EditBaseCurveMemento* PGTextBase::updateBaseCurve(SimplePathOperation* operation, int vertical) {
    (void)vertical;
    // The operation edits the path it was made for, so it must be this very curve and not an equal
    // one, or the memento would record the wrong state.
    if (!operation || &operation->getPath() != &curve_) return nullptr;
    // Taken before execute, since afterwards the old curve is gone. A failed operation leaves
    // nothing to undo, so the memento is dropped.
    auto* m = new StateMemento(*this);
    if (operation->execute() != 0) {
        delete m;
        return nullptr;
    }
    return m;
}

// Drops the character edits, base points, box and form, but keeps the curve and font. What is
// cleared here must match what undoRemoveTextEdits restores. The text is marked out of date
// because its stitches no longer fit.
PGTextBase::EditBaseCurveMemento* PGTextBase::removeTextEdits() {
    auto* m = new StateMemento(*this);
    editData_ = CharacterEditData();
    tangents_.clear();
    basePoints_.clear();
    box_ = BoxEditData();
    boxOn_ = 0;
    extraForm_ = PHandle<PBoxForm>();
    setOutOfDate(1);
    return m;
}

void PGTextBase::undoRemoveTextEdits(EditBaseCurveMemento* memento) {
    auto* m = dynamic_cast<StateMemento*>(memento);
    // A null memento, one of another kind or one from another text is ignored.
    if (!m || m->owner != this) return;
    editData_ = m->state.editData_;
    tangents_ = m->state.tangents_;
    basePoints_ = m->state.basePoints_;
    box_ = m->state.box_;
    boxOn_ = m->state.boxOn_;
    // Copied once more, so that the text and the memento never share a form.
    extraForm_ = m->state.extraForm_ ? PHandle<PBoxForm>(new PBoxForm(*m->state.extraForm_)) : PHandle<PBoxForm>();
    setOutOfDate(1);
}

// Puts back the curve and base points only; box, form and character edits stay as they are now.
// The memento is not freed here.
void PGTextBase::undoUpdateBaseCurve(EditBaseCurveMemento* memento) {
    auto* m = dynamic_cast<StateMemento*>(memento);
    if (!m || m->owner != this) return;
    curve_ = m->state.curve_;
    basePoints_ = m->state.basePoints_;
}

// Returns the point's former position in a and passes second and position through to b and c. For
// a box handle the scale must already be in box_, where movingBoxPointQueryAndProcessing leaves
// it.
void PGTextBase::updateBasePoint(PHashablePointer<SimplePath> curve, int index, const DVector& first,
                                 const DVector& second, const std::pair<int, double>& position, DVector& a, DVector& b,
                                 std::pair<int, double>& c, int vertical, int mode) {
    (void)curve;
    (void)vertical;
    b = second;
    c = position;
    int n = static_cast<int>(basePoints_.size());
    if (isBoxPoint(index)) {
        // A handle scales the base points about the opposite handle by the
        // box scale set before the call.
        std::vector<DPoint> h = handles();
        // handles() returns copies, so the anchor and the old position in a hold still while the
        // box points are scaled below.
        int k = index - n;
        const DPoint anchor = h[size_t((k + 2) % 4)];
        a = h[size_t(k)];
        auto scale = [&](DPoint& p) {
            p = anchor + DPoint((p.x - anchor.x) * box_.scale.first, (p.y - anchor.y) * box_.scale.second);
        };
        for (DPoint& p : basePoints_) scale(p);
        for (int i = 0; i < box_.points.length(); ++i) scale(box_.points[i]);
        // Has to follow the scaling, or the corner would be scaled again. It then lies exactly
        // where it was dropped.
        box_.points[k] = first;
        return;
    }
    if (index < 0 || index >= n) return;
    DPoint& p = basePoints_[size_t(index)];
    a = p;
    // For a point at (2,3) dropped at (7,9), mode 1 slides it along x to (7,3), and mode 2 shifts
    // it and all later points by (5,6). Other modes move just this point, to (7,9).
    DPoint target = mode == 1 ? DPoint(first.x, p.y) : first;
    // Must be taken before the loop, whose first step already moves the point that p refers to.
    DVector delta = target - p;
    if (mode == 2)
        for (int i = index; i < n; ++i) basePoints_[size_t(i)] = basePoints_[size_t(i)] + delta;
    else
        p = target;
}

// Builds the box from the base points and turns it on; without base points an earlier box stays as
// it was. The scale in box_ is not reset.
void PGTextBase::setBoxData(PHashablePointer<SimplePath> curve, int index, DVector& a, DVector& b,
                            std::pair<int, double>& c, int vertical, int flag) {
    (void)curve;
    (void)a;
    (void)b;
    (void)c;
    (void)vertical;
    (void)flag;
    DPoint lo, hi;
    int has = 0;
    for (const DPoint& p : basePoints_) widenMinMax(lo, hi, p, p, has);
    if (!has) return;
    // The box stands a margin clear of the characters.
    const double margin = 5;
    lo = lo - DPoint(margin, margin);
    hi = hi + DPoint(margin, margin);
    box_.points.clear();
    // Corners go round the box, as the opposite-handle arithmetic expects. Base points (0,0) and
    // (20,10) give (-5,-5), (25,-5), (25,15) and (-5,15).
    for (const DPoint& p : {lo, DPoint(hi.x, lo.y), hi, DPoint(lo.x, hi.y)}) box_.points.add(p);
    box_.sides = {index, index};
    boxOn_ = 1;
}

void PGTextBase::getBoxEditData(BoxEditData& data) const { data = box_; }

void PGTextBase::setBoxEditData(const BoxEditData& data) {
    box_ = data;
    // Fewer than four points turn the box off, because a drag needs an opposite corner for each
    // handle.
    boxOn_ = box_.points.length() >= 4 ? 1 : 0;
}

// Takes only indices of curve vertices and returns null for others. The memento comes first, then
// points receives the previewed vertices, then the curve itself changes.
PGTextBase::EditBaseCurveMemento* PGTextBase::updateEditPointsAndBaseCurve(const DPoint& point, PList<DPoint>& points,
                                                                           PHashablePointer<SimplePath> curve,
                                                                           int index, int mode) {
    if (!isArcOrCircleEditPoint(index)) return nullptr;
    auto* m = new StateMemento(*this);
    std::vector<std::vector<DPoint>> curves;
    movingEditPointsQueryAndProcessing(point, points, curve, index, curves, mode);
    int v = index - static_cast<int>(basePoints_.size() + handles().size());
    SimplePathVertexTriple t = curve_.getTriple(v);
    DPoint d = point - t.vertex;
    // The same shift as in movingEditPointsQueryAndProcessing; the two must agree, or the curve
    // would jump from its preview when the drag ends.
    curve_.changeTriple(v, SimplePathVertexTriple(t.in + d, point, t.out + d, t.mode));
    return m;
}

void PGTextBase::undoEditPointsAndBaseCurve(EditBaseCurveMemento* memento) { undoUpdateBaseCurve(memento); }

// Joins the curve's own bounds with the base points. When there is neither, it returns 0 and
// leaves min and max untouched.
int PGTextBase::getMinMax(DPoint& min, DPoint& max) const {
    int has = 0;
    DPoint lo, hi;
    if (curve_.getMinMax(lo, hi)) widenMinMax(min, max, lo, hi, has);
    for (const DPoint& p : basePoints_) widenMinMax(min, max, p, p, has);
    return has;
}
