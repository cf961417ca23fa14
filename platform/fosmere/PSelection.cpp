#include "fosmere/PSelection.h"
#include "fosmere/GenericSegment.h"
#include <algorithm>
#include <unordered_set>

PSelection::PSelection(GenericSegment* s, int usingEnvelope) : envelope_(usingEnvelope ? 1 : 0) { add(s); }

PSelection::PSelection(const PList<GenericSegment*>& segments, int usingEnvelope) : envelope_(usingEnvelope ? 1 : 0) {
    members_.reserve(static_cast<size_t>(segments.length()));
    for (GenericSegment* s : segments) add(s);
}

PSelection::PSelection(const PSelection& o) : segments_(o.segments_), members_(o.members_), envelope_(o.envelope_) {}

int PSelection::add(GenericSegment* s) {
    // The set answers membership at once, so that selecting many segments
    // one by one stays linear.
    if (!s || !members_.insert(s).second) return 1;
    segments_.add(s);
    return 0;
}

int PSelection::remove(GenericSegment* s) {
    if (!s || members_.erase(s) == 0) return 1;
    segments_.removeValue(s);
    return 0;
}

GenericSegment* PSelection::getSegment(int i) const {
    return i >= 0 && i < segments_.length() ? segments_[i] : nullptr;
}

int PSelection::isSegmentIn(const GenericSegment* s) const { return s && members_.count(s) ? 1 : 0; }

int PSelection::hasQuickSeg() const {
    for (const GenericSegment* s : segments_) {
        const auto* text = s && s->isTextSeg() ? dynamic_cast<const PGTextBase*>(s) : nullptr;
        if (text && (text->getFromQuickText() || text->getFromQuickName())) return 1;
    }
    return 0;
}

int PSelection::getMinMax(DPoint& min, DPoint& max) const { return segmentsMinMax(segments_, min, max); }

PHandle<PBoxForm> PSelection::getHandles() {
    if (!handles_) resetHandles();
    return handles_;
}

void PSelection::resetHandles() {
    DPoint lo, hi;
    if (!getMinMax(lo, hi)) lo = hi = DPoint();
    handles_ = PHandle<PBoxForm>(new PGroupForm(lo, hi));
    // An envelope selection's sides bend as the user drags them.
    handles_->setEnvelope(envelope_);
    applied_ = P2DTrans();
    appliedBox_ = PGroupForm(lo, hi);
}

int PSelection::hitPoint(const DPoint& p, double tol) { return getHandles()->getHandleHit(p, tol); }

namespace {
// How far a bent path may stray from the bent box's own map, as a part of
// the box's larger side: far below what a screen or a needle shows.
constexpr double kWarpTolerance = 1e-3;

// Bends the path segment's outlines from the box as last applied into the
// box as it is now; answers 0, or 1 for a segment without outlines (which
// then takes the corners' affine change).
int warpPathSegment(GenericSegment* s, const PBoxForm& from, const PBoxForm& to) {
    auto* path = dynamic_cast<PathSeg*>(s);
    if (!path) return 1;
    DPoint lo, hi;
    to.getMinMax(lo, hi);
    const double tolerance = kWarpTolerance * std::max({1.0, hi.x - lo.x, hi.y - lo.y});
    auto map = [&](const DPoint& p) {
        DPoint source;
        from.unwarp(p, source);
        return to.warp(source);
    };
    for (const auto& simple : path->getSimplePaths())
        if (simple.get()) simple->warp(map, tolerance);
    // The extent follows the bent outlines.
    path->applyXForm(P2DTrans());
    path->markStitchesOutOfDate(1, 0);
    return 0;
}
}  // namespace

std::unique_ptr<PSelectionMemento> PSelection::applyHandleChange() {
    PHandle<PBoxForm> box = getHandles();
    P2DTrans now = box->getXForm(), undoApplied;
    if (!applied_.invert(undoApplied)) return nullptr;
    P2DTrans delta = now.compose(undoApplied);
    const P2DTrans identity;
    auto same = [](double a, double b) { return std::abs(a - b) <= 1e-12 * std::max(1.0, std::abs(a)); };
    // A bent side changes no corner: the bends decide then.
    const bool warped = box->isWarped() || appliedBox_.isWarped();
    if (warped ? *box == appliedBox_
               : same(delta.a, identity.a) && same(delta.b, 0) && same(delta.c, 0) && same(delta.d, 0) &&
                     same(delta.e, identity.e) && same(delta.f, 0))
        return nullptr;
    auto m = std::make_unique<PSelectionMemento>();
    m->selection_ = this;
    m->applied_ = applied_;
    for (GenericSegment* s : segments_) {
        if (s->isLocked()) continue;
        m->segments_.emplace_back(s, s->createMemento());
        if (warped && warpPathSegment(s, appliedBox_, *box) == 0) continue;
        if (s->applyXForm(delta) == 1) ++m->clamped_;
    }
    // Undo puts the handles back where they were before the drag.
    m->box_ = appliedBox_;
    applied_ = now;
    static_cast<PBoxForm&>(appliedBox_) = *box;
    return m;
}

int PSelection::undoHandleChange(const PSelectionMemento& m) {
    for (auto it = m.segments_.rbegin(); it != m.segments_.rend(); ++it) it->first->restore(*it->second);
    if (m.selection_ != this) {
        // A copy made since (the window's selection was replaced): the
        // handles go on the restored segments.
        resetHandles();
        return 0;
    }
    if (handles_) *handles_ = m.box_;
    appliedBox_ = m.box_;
    applied_ = m.applied_;
    return 0;
}
