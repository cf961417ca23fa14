/*
 * Moves, reflects, rotates or transforms the selected segments as undoable commands. Each first
 * checks that the result stays in the design range, then changes the selection's handle box, has
 * applyHandleChange carry that over and keeps the returned memento, and takes the stitch clients'
 * entry and exit points along. Move, reflect and rotate then apply the same change to the stitches
 * the segments had before, while transform has the stitches made again. Undo goes through the same
 * steps with the inverse change, and does nothing unless applied_ says that the last execute went
 * through.
 */
#include "editcmds/GroupTransformCmds.h"
#include "corrith/corrith.h"
#include "dialogs/AppMessageBox.h"
#include "editcmds/EditWindow.h"
#include "editcmds/UpdateCodes.h"
#include "kestrow/PMessageBox.h"
#include "kestrow/PStringResManager.h"
#include "outlinewin/UnifiedWindow.h"
#include "rastock/rastock.h"
#include <cmath>
#include <functional>
#include <utility>

using namespace editcmds;

namespace {

// Radians per degree as the stitches are turned (pi to ten digits).
constexpr double kRadiansPerDegree = 0.017453292522222223;

short roundToShort(double v) { return static_cast<short>(std::lround(v)); }

// "The result does not fit in the design area."
constexpr int kResultDoesNotFit = 9962;
// How far from the origin a stitch or point may lie, in stitch units (the
// 16-bit range). A stitch is held to it before its rounding to whole units:
// one at the edge that the change leaves there still fits.
constexpr double kPointRange = 32767.0;
constexpr double kStitchRange = 32767.0;

bool within(const DPoint& p, double range) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) <= range && std::fabs(p.y) <= range;
}

// Whether the segment, moved by t (design units), keeps every outline point
// and every stitch inside the design range (f: design units per stitch
// unit). A locked segment refuses the change and stays where it is.
bool segmentFits(const GenericSegment& s, const P2DTrans& t, double f) {
    if (s.isLocked()) return true;
    // t works in design units, so it is applied before the division. With f 10, a stitch at x 300
    // enters as 3000, and a move by 500 brings it to 3500, tested as 350.
    const auto inStitchUnits = [&](const DPoint& p) {
        const DPoint q = t.apply(p);
        return DPoint(q.x / f, q.y / f);
    };
    if (const auto* group = dynamic_cast<const PGroupSeg*>(&s)) {
        for (int i = 0; i < group->getNumMembers(); ++i)
            if (const GenericSegment* m = group->getMember(i); m && !segmentFits(*m, t, f)) return false;
    } else if (const auto* path = dynamic_cast<const PathSeg*>(&s)) {
        // All three points of a triple are tested, because a control point can leave the range
        // while its vertex stays inside.
        for (const auto& p : path->getSimplePaths()) {
            if (!p) continue;
            for (const SimplePathVertexTriple& v : p->getTripleList())
                if (!within(inStitchUnits(v.in), kPointRange) || !within(inStitchUnits(v.vertex), kPointRange) ||
                    !within(inStitchUnits(v.out), kPointRange))
                    return false;
        }
    } else {
        // Other segments are judged by their box. All four corners are needed: a turn can send one
        // corner out of range while lo and hi remain in it, and an affine map keeps the box's
        // contents between its mapped corners.
        DPoint lo, hi;
        if (s.getMinMax(lo, hi))
            for (const DPoint& corner : {lo, hi, DPoint(lo.x, hi.y), DPoint(hi.x, lo.y)})
                if (!within(inStitchUnits(corner), kPointRange)) return false;
    }
    for (const PStitch& st : s.getStitches())
        if (!within(inStitchUnits(DPoint(st.x * f, st.y * f)), kStitchRange)) return false;
    return true;
}

// Whether the selection, moved by t, stays inside the design range; when it
// would not, the user is told and nothing has changed.
bool resultFits(IDesignWin* window, PSelection& selection, const P2DTrans& t) {
    UnifiedWindow* w = unifiedWindow(window);
    const double f = w ? w->getStitchFactor() : 1.0;
    // The tests divide by the factor, so a zero, negative or non-finite one refuses the change
    // outright. After the first misfit the remaining segments are skipped.
    bool fits = std::isfinite(f) && f > 0;
    for (GenericSegment* s : selection.getSegments())
        if (fits && s) fits = segmentFits(*s, t, f);
    if (fits) return true;
    showAppMessageBox(outlineLayer(window), getStringResManager()->get(kResultDoesNotFit), 0);
    return false;
}

// The selected segments' own stitches, kept while the box change is applied
// to their outlines: the stitches then follow in whole stitch units.
class KeptStitches {
public:
    // Has to be built before the box change and put back after it. Whatever that change does to
    // the stitches is then discarded, and the operation that follows starts from the old positions
    // and is applied once.
    explicit KeptStitches(PSelection& selection) {
        for (GenericSegment* s : selection.getSegments())
            if (s) kept_.emplace_back(s, s->getStitches());
    }
    void putBack() {
        for (auto& [s, stitches] : kept_) s->setStitches(stitches);
    }

private:
    std::vector<std::pair<GenericSegment*, std::vector<PStitch>>> kept_;
};

// Applies the operation to every stitch of the selection's unlocked
// segments in place, then brings the connections between segments up to
// date and repaints.
void followStitches(IDesignWin* window, UnifiedDesign& design, PSelection& selection,
                    const std::function<void(PStitch&)>& op) {
    for (GenericSegment* s : selection.getSegments()) {
        if (!s || s->isLocked()) continue;
        std::vector<PStitch> stitches = s->getStitches().copy();
        for (PStitch& st : stitches) op(st);
        s->setStitches(std::move(stitches));
    }
    // The connections lie between segments, so they are updated once, after the last segment has
    // its new stitches.
    design.updateStitchDesign();
    window->repaint(1);
}

// The reflection across the line through the origin along the axis.
P2DTrans reflectionAlong(const DVector& axis) {
    // The angle is doubled because a mirror image lies as far beyond the axis as the point lies
    // before it. For the axis (1, 1), t is 45 degrees, c is 0 and s is 1, so (3, 1) goes to (1,
    // 3). An axis of no length gives t = 0, a reflection across the horizontal.
    double t = std::atan2(axis.y, axis.x);
    double c = std::cos(2 * t), s = std::sin(2 * t);
    return {c, s, 0, s, -c, 0};
}

// The rotation that turns the direction of from onto that of to.
P2DTrans rotationFromTo(const DVector& from, const DVector& to) {
    // Only the directions count, not the lengths. The difference is not brought into a single
    // turn: from 170 to -170 degrees gives -340, which rotates like 20.
    double angle = std::atan2(to.y, to.x) - std::atan2(from.y, from.x);
    return P2DTrans::rotation(angle);
}

// Whether connection stitches next to the selection were edited by hand.
int connectionsKept(IDesignWin* window, PSelection* selection) {
    UnifiedWindow* w = unifiedWindow(window);
    if (!w || !selection) return 1;
    return w->getUnifiedDesign()->isConnectionStitchesModified(*selection) ? 0 : 1;
}

}  // namespace

void CarriedStitchPlaces::carry(PSelection& selection, const P2DTrans& change) {
    places_.clear();
    for (GenericSegment* s : selection.getSegments()) {
        auto* path = dynamic_cast<PathSeg*>(s);
        if (!path || path->isLocked()) continue;
        for (const auto& handle : path->getStitchClients()) {
            auto* client = dynamic_cast<GenericStitchClient*>(handle.get());
            if (!client) continue;
            // The old places are stored before the setters run, so undo restores them exactly
            // instead of mapping them back through an inverse.
            places_.push_back({client, client->getEntryPoint(), client->getExitPoint()});
            client->setEntryPoint(change.apply(client->getEntryPoint()));
            client->setExitPoint(change.apply(client->getExitPoint()));
        }
    }
}

void CarriedStitchPlaces::putBack() {
    // Backwards, so that a client recorded twice ends with its oldest places.
    for (auto it = places_.rbegin(); it != places_.rend(); ++it) {
        it->client->setEntryPoint(it->entry);
        it->client->setExitPoint(it->exit);
    }
    places_.clear();
}

// ---- move ----

PMoveGroupCmd::PMoveGroupCmd(IDesignWin* window, const DVector& move) : PSelCmd(window, 1.0), move_(move) {}
PMoveGroupCmd::~PMoveGroupCmd() = default;

// Only the connections are asked about: the segments' own stitches, edited or not, are carried
// along by followStitches, while the connections are brought up to date anew.
int PMoveGroupCmd::canPreserveStcEdits() { return connectionsKept(designWindow(), currentSelection()); }

int PMoveGroupCmd::doExecute() {
    IDesignWin* window = designWindow();
    if (window) window->repaint(1);
    UnifiedWindow* w = unifiedWindow(window);
    PSelection* selection = w ? currentSelection() : nullptr;
    if (!selection) return 0;
    PHandle<PBoxForm> box = selection->getHandles();
    if (!box) return 0;
    // The check precedes any change to the box, so a refused move leaves nothing to undo, and
    // applied_ at 0 makes doUndo return at once.
    applied_ = resultFits(window, *selection, P2DTrans::translation(move_.x, move_.y)) ? 1 : 0;
    if (!applied_) return 0;
    box->moverel(move_.x, move_.y);
    KeptStitches kept(*selection);
    memento_ = selection->applyHandleChange();
    places_.carry(*selection, P2DTrans::translation(move_.x, move_.y));
    kept.putBack();
    // The stitches move by whole units: a move of 26 at a factor of 10 shifts them by 3, while the
    // box moves by the full 26.
    const short dx = roundToShort(move_.x / w->getStitchFactor()), dy = roundToShort(move_.y / w->getStitchFactor());
    followStitches(window, *w->getUnifiedDesign(), *selection, [&](PStitch& s) { s.translate(dx, dy); });
    notifyDesign(window, kSelectionMoved, selection->getSegments());
    return 1;
}

int PMoveGroupCmd::doUndo() {
    if (!applied_) return 0;
    applied_ = 0;
    IDesignWin* window = designWindow();
    if (window) window->repaint(1);
    UnifiedWindow* w = unifiedWindow(window);
    PSelection* selection = w ? currentSelection() : nullptr;
    if (!selection) return 0;
    KeptStitches kept(*selection);
    undoBoxChange(*selection, memento_, [&](PBoxForm& b) { b.moverel(-move_.x, -move_.y); });
    places_.putBack();
    kept.putBack();
    // The negated values are rounded, not the rounded ones negated.
    const short dx = roundToShort(-move_.x / w->getStitchFactor()), dy = roundToShort(-move_.y / w->getStitchFactor());
    followStitches(window, *w->getUnifiedDesign(), *selection, [&](PStitch& s) { s.translate(dx, dy); });
    notifyDesign(window, kSelectionMoved, selection->getSegments());
    return 1;
}

// ---- reflect ----

PReflectGroupCmd::PReflectGroupCmd(IDesignWin* window, const DPoint& axisStart, const DPoint& axisEnd)
    : PSelCmd(window, 1.0), axisStart_(axisStart), axisEnd_(axisEnd) {}
PReflectGroupCmd::~PReflectGroupCmd() = default;

int PReflectGroupCmd::canPreserveStcEdits() { return connectionsKept(designWindow(), currentSelection()); }

// Serves execute and undo alike: the same matrix is used either way, while applied_ decides
// whether an undo has anything to reverse. The old stitches are kept before the two ways part and
// mirrored after they meet.
int PReflectGroupCmd::reflect(int undoing) {
    IDesignWin* window = designWindow();
    if (!window) return 0;
    window->repaint(1);
    UnifiedWindow* w = unifiedWindow(window);
    // An envelope selection counts as none.
    PSelection* selection = w ? currentSelection(0) : nullptr;
    if (!selection) return 0;
    const P2DTrans reflection = aboutPoint(reflectionAlong(axisEnd_ - axisStart_), axisStart_);
    if (undoing && !applied_) return 0;
    KeptStitches kept(*selection);
    if (undoing) {
        applied_ = 0;
        // The reflection is its own inverse.
        undoBoxChange(*selection, memento_, [&](PBoxForm& b) { b.transform(reflection); });
        places_.putBack();
    } else {
        PHandle<PBoxForm> box = selection->getHandles();
        if (!box) return 0;
        applied_ = resultFits(window, *selection, reflection) ? 1 : 0;
        if (!applied_) return 0;
        box->transform(reflection);
        memento_ = selection->applyHandleChange();
        places_.carry(*selection, reflection);
    }
    kept.putBack();
    const double f = w->getStitchFactor();
    // The axis start is divided by the factor; the direction needs no scaling. For a vertical axis
    // at x 50 and a factor of 10, the mirror stands at 5 and a stitch at x 7 goes to 3.
    const P2DTrans inStitches =
        aboutPoint(reflectionAlong(axisEnd_ - axisStart_), DPoint(axisStart_.x / f, axisStart_.y / f));
    followStitches(window, *w->getUnifiedDesign(), *selection, [&](PStitch& s) { s.transform(inStitches); });
    return 1;
}

int PReflectGroupCmd::doExecute() { return reflect(0); }
int PReflectGroupCmd::doUndo() { return reflect(1); }

// ---- rotate ----

PRotateGroupCmd::PRotateGroupCmd(IDesignWin* window, double angle, const DPoint& centre, const DPoint& from,
                                 const DPoint& to, int useVectors)
    : PSelCmd(window, 1.0), angle_(angle), centre_(centre), from_(from), to_(to), useVectors_(useVectors) {}
PRotateGroupCmd::~PRotateGroupCmd() = default;

int PRotateGroupCmd::canPreserveStcEdits() { return connectionsKept(designWindow(), currentSelection()); }

int PRotateGroupCmd::rotate(int undoing) {
    IDesignWin* window = designWindow();
    if (!window) return 0;
    window->repaint(1);
    UnifiedWindow* w = unifiedWindow(window);
    PSelection* selection = w ? currentSelection(0) : nullptr;
    if (!selection) return 0;
    const DVector vf = from_ - centre_, vt = to_ - centre_;
    // The product of the squared arm lengths is zero as soon as from_ or to_ lies on the centre.
    // Such vectors give no direction, so with angle_ also 0 there is no turn to make.
    const double lengths = (vf.x * vf.x + vf.y * vf.y) * (vt.x * vt.x + vt.y * vt.y);
    if (IS_ZERO(lengths, kTolerance) && angle_ == 0.0) return 0;
    P2DTrans turn;
    if (useVectors_)
        turn = undoing ? rotationFromTo(vt, vf) : rotationFromTo(vf, vt);
    else
        turn = P2DTrans::rotation(undoing ? -angle_ : angle_);
    const P2DTrans aboutCentre = aboutPoint(turn, centre_);
    if (undoing && !applied_) return 0;
    KeptStitches kept(*selection);
    if (undoing) {
        applied_ = 0;
        undoBoxChange(*selection, memento_, [&](PBoxForm& b) { b.transform(aboutCentre); });
        places_.putBack();
    } else {
        PHandle<PBoxForm> box = selection->getHandles();
        if (!box) return 0;
        applied_ = resultFits(window, *selection, aboutCentre) ? 1 : 0;
        if (!applied_) return 0;
        box->transform(aboutCentre);
        memento_ = selection->applyHandleChange();
        places_.carry(*selection, aboutCentre);
    }
    kept.putBack();
    // The stitches turn by angle_ in both modes, so with useVectors_ set the caller's angle must
    // match the turn from from_ to to_. Undo changes the sign.
    const double degrees = angle_ / kRadiansPerDegree * (undoing ? -1.0 : 1.0);
    // At a factor of 10 a centre at x -27 becomes -2, where rounding would give -3.
    const double f = w->getStitchFactor();
    // Truncated toward zero, as stitch coordinates are whole units.
    const PCoord<short> centre(static_cast<short>(std::trunc(centre_.x / f)),
                               static_cast<short>(std::trunc(centre_.y / f)));
    followStitches(window, *w->getUnifiedDesign(), *selection, [&](PStitch& s) { s.rotate(degrees, centre); });
    GenericSegment* first = selection->getSegment(0);
    if (undoing && selection->getNumSegments() == 1 && first && first->isStitchSeg()) first->resetBoxform();
    return 1;
}

int PRotateGroupCmd::doExecute() { return rotate(0); }
int PRotateGroupCmd::doUndo() { return rotate(1); }

// ---- transform ----

PTransformGroupCmd::PTransformGroupCmd(IDesignWin* window, const P2DTrans& transform, const DPoint& pivot)
    : PSelCmd(window, 1.0), transform_(transform), pivot_(pivot) {
    // Equal diagonal terms are taken as a uniform scale: 2 by 2 sets 2, while 2 by 1 leaves the
    // 1.0 given to the base.
    if (IS_EQUAL(transform_.a, transform_.e, kTolerance)) setScale(transform_.a);
}
PTransformGroupCmd::~PTransformGroupCmd() = default;

int PTransformGroupCmd::doExecute() {
    IDesignWin* window = designWindow();
    if (DozWin* w = outlineLayer(window)) w->redrawSelectionBox(1);
    PSelection* selection = currentSelection();
    if (!selection) return 0;
    PHandle<PBoxForm> box = selection->getHandles();
    if (!box) return 0;
    applied_ = resultFits(window, *selection, aboutPoint(transform_, pivot_)) ? 1 : 0;
    if (!applied_) return 0;
    box->transform(aboutPoint(transform_, pivot_));
    memento_ = selection->applyHandleChange();
    places_.carry(*selection, aboutPoint(transform_, pivot_));
    scaleSteilWidths(selection, 0);
    if (DozWin* w = outlineLayer(window)) w->redrawSelectionBox(1);
    // The stitches are made again from the changed outlines, not moved: scaling the old ones by 2
    // would double the gaps between them.
    regenerateSelection(window, selection);
    return 1;
}

int PTransformGroupCmd::doUndo() {
    if (!applied_) return 0;
    applied_ = 0;
    IDesignWin* window = designWindow();
    if (DozWin* w = outlineLayer(window)) w->redrawSelectionBox(1);
    PSelection* selection = currentSelection();
    if (!selection) return 0;
    P2DTrans inverse;
    // A transform without an inverse, such as a scale by 0, falls back to the identity. Otherwise
    // inverting about the same pivot reverses the change: a scale by 2 is answered by 0.5.
    if (!transform_.invert(inverse)) inverse = P2DTrans();
    undoBoxChange(*selection, memento_, [&](PBoxForm& b) { b.transform(aboutPoint(inverse, pivot_)); });
    places_.putBack();
    scaleSteilWidths(selection, 1);
    if (DozWin* w = outlineLayer(window)) w->redrawSelectionBox(1);
    // Undo regenerates too, so the stitches of path and text segments come from the restored
    // outlines rather than from a saved list.
    regenerateSelection(window, selection);
    return 1;
}
