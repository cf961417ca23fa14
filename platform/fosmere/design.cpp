/*
 * Implements the segments of a stitch design and the lists that own them, from picking and
 * transforming paths to laying out the stitch list. A segment holds its stitches as a shared block
 * or as a run of one, so mementos and the design's list can refer to the same stitches; edits in
 * place need a block nobody else holds, otherwise a copy is changed. Designs own segments by
 * position, and the quick operations leave renumbering to updateIndexes. After segments change,
 * updateStitchDesign joins them with connection stitches, and the lookups between stitches and
 * segments count on that layout.
 */
#include "core/platform.h"
#include "fosmere/AdvancedSaveInfo.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include "fosmere/PFilterMap.h"
#include "fosmere/PSelection.h"
#include "kestrow/GDevice.h"
#include "tamsic/tamsic.h"
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <list>
#include <numeric>
#include <set>
#include <unordered_set>

// Grows a box to take in another one. While has is 0 the old corners are not read, so a caller can
// start over by clearing the flag alone. The box (0,0) to (10,10) widened by (5,-3) to (12,4)
// becomes (0,-3) to (12,10).
void widenMinMax(DPoint& min, DPoint& max, const DPoint& lo, const DPoint& hi, int& has) {
    if (!has) {
        min = lo;
        max = hi;
        has = 1;
        return;
    }
    min = DPoint(std::min(min.x, lo.x), std::min(min.y, lo.y));
    max = DPoint(std::max(max.x, hi.x), std::max(max.y, hi.y));
}

SegmentMemento::~SegmentMemento() = default;

// ---- the common base ----
class GenericSegment::BaseMemento : public SegmentMemento {
public:
    // The segment the state was taken from; restore compares it with itself and refuses a memento
    // of another segment.
    const GenericSegment* seg = nullptr;
    P2DTrans xform;
    SharedStitches stitches;
    // Whether the segment had a box at all; the box below holds a recorded value only then.
    bool hasBox = false;
    PBoxForm box{DPoint(), DPoint()};
    int outOfDate = 0;
    int stitchesModified = 0;
};

GenericSegment::~GenericSegment() = default;

GenericSegment::RemoveFillColourMemento::~RemoveFillColourMemento() = default;
GenericSegment::RemoveStrokeColourMemento::~RemoveStrokeColourMemento() = default;

// A segment without stitch clients has no artwork colour to take.
long GenericSegment::removeFillColour(RemoveFillColourMemento** memento) {
    // A null memento together with the answer 0 tells the caller that nothing was taken and
    // nothing needs undoing.
    if (memento) *memento = nullptr;
    return 0;
}

long GenericSegment::removeStrokeColour(RemoveStrokeColourMemento** memento) {
    if (memento) *memento = nullptr;
    return 0;
}

// This base hands out no memento, so one that is given must come from elsewhere and is refused
// with -1; null means nothing to undo and succeeds.
long GenericSegment::undoRemoveFillColour(RemoveFillColourMemento* memento) { return memento ? -1 : 0; }

long GenericSegment::undoRemoveStrokeColour(RemoveStrokeColourMemento* memento) { return memento ? -1 : 0; }

namespace {
// The colours of a path segment's clients before one of them was taken off.
using ClientColours = std::vector<std::pair<StitchClientBase*, StitchClientQuery_GetColours::Result>>;

// Base is the fill or the stroke memento type, so the two instances are different classes and the
// dynamic_cast in each undo refuses a memento of the other kind. The owner and the clients are
// plain pointers and must still exist at the undo.
template <class Base>
class PathSegColourMemento : public Base {
public:
    PathSegColourMemento(const PathSeg* o, ClientColours c) : owner(o), colours(std::move(c)) {}
    const PathSeg* owner;
    ClientColours colours;
};
}  // namespace

// Takes one colour (0 stroke, 1 fill) off each client that has it and answers what those clients
// had. A client that is null, fails the query or lacks the colour is left out, so an empty answer
// means nothing was changed.
ClientColours PathSeg::takeColour(int which) {
    ClientColours before;
    for (StitchClientBase* client : clients_) {
        StitchClientQuery_GetColours::Result colours;
        StitchClientQuery_GetColours query(colours);
        if (!client || client->query(query) != 0 || !colours.present[which]) continue;
        // Recorded before the colour is cleared in the same result; the other way round the undo
        // would put back the cleared state.
        before.emplace_back(client, colours);
        colours.present[which] = 0;
        client->setColours(colours);
    }
    return before;
}

// Puts back both colours of each client as they were recorded, not just the one taken. Mementos of
// a fill and a stroke removal must therefore be undone last first, or the later record clears
// again what the earlier one restored.
long PathSeg::putColoursBack(const ClientColours& colours) {
    for (const auto& [client, result] : colours) client->setColours(result);
    if (!colours.empty()) markStitchesOutOfDate(1, 0);
    return 0;
}

// The first colour of a client is its stroke colour, the second its fill.
long PathSeg::removeFillColour(RemoveFillColourMemento** memento) {
    // Without a place for the memento the removal could not be undone, so nothing is taken.
    if (!memento) return -1;
    ClientColours before = takeColour(1);
    *memento = before.empty() ? nullptr : new PathSegColourMemento<RemoveFillColourMemento>(this, std::move(before));
    if (*memento) markStitchesOutOfDate(1, 0);
    return 0;
}

long PathSeg::removeStrokeColour(RemoveStrokeColourMemento** memento) {
    if (!memento) return -1;
    ClientColours before = takeColour(0);
    *memento = before.empty() ? nullptr : new PathSegColourMemento<RemoveStrokeColourMemento>(this, std::move(before));
    if (*memento) markStitchesOutOfDate(1, 0);
    return 0;
}

long PathSeg::undoRemoveFillColour(RemoveFillColourMemento* memento) {
    if (!memento) return 0;
    auto* m = dynamic_cast<PathSegColourMemento<RemoveFillColourMemento>*>(memento);
    // A memento of another segment is refused, since its clients are not this segment's.
    if (!m || m->owner != this) return -1;
    return putColoursBack(m->colours);
}

long PathSeg::undoRemoveStrokeColour(RemoveStrokeColourMemento* memento) {
    if (!memento) return 0;
    auto* m = dynamic_cast<PathSegColourMemento<RemoveStrokeColourMemento>*>(memento);
    if (!m || m->owner != this) return -1;
    return putColoursBack(m->colours);
}

// The copy shares the stitches until one side changes them. The design and the stitch context are
// not taken over; a design sets itself when it adopts the copy.
GenericSegment::GenericSegment(const GenericSegment& o)
    : index_(o.index_),
      name_(o.name_),
      id_(o.id_),
      needle_(o.needle_),
      locked_(o.locked_),
      visible_(o.visible_),
      outOfDate_(o.outOfDate_),
      stitchesModified_(o.stitchesModified_),
      stitches_(o.shareStitches()),
      xform_(o.xform_),
      elements_(o.elements_) {
    // The box is duplicated, not shared, because applyXForm transforms a box in place and would
    // otherwise move the box of the original too.
    if (o.box_) box_ = PHandle<PBoxForm>(new PBoxForm(*o.box_));
}

std::unique_ptr<GenericSegment> GenericSegment::copy() const { return std::make_unique<GenericSegment>(*this); }

namespace {
// The block a segment may change in place: all of it, held by nobody else.
std::vector<PStitch>* changeableBlock(const SharedStitches& held) {
    // A use count of 1 means this segment is the sole holder. A run of a larger block is refused
    // even then, because the vector also contains stitches outside the run.
    if (!held.isWholeBlock() || held.block().use_count() != 1) return nullptr;
    // Every block a segment holds was made as a changeable list.
    return const_cast<std::vector<PStitch>*>(held.block().get());
}
}  // namespace

void GenericSegment::setGenericSegDesign(GenericSegDesign* d) {
    design_ = d;
    // Out of its design, a run of the design's list would keep the whole
    // list alive as long as the segment (an undo record's, say).
    if (!d && !stitches_.isWholeBlock() && stitches_) stitches_ = shareStitches();
}

void GenericSegment::setStitches(std::span<const PStitch> s) {
    // Held alone, the stitches are overwritten where they are; shared (or
    // given from where they lie), the others keep theirs.
    std::vector<PStitch>* own = changeableBlock(stitches_);
    if (!own) {
        stitches_ = SharedStitches(std::make_shared<std::vector<PStitch>>(s.begin(), s.end()));
        return;
    }
    // The very same stitches given back: there is nothing to write, and a vector must not be
    // assigned from its own range.
    if (s.data() == own->data() && s.size() == own->size()) return;
    const bool given = !s.empty() && s.data() >= own->data() && s.data() < own->data() + own->size();
    if (given) {
        // A part of the stitches themselves: taken out before they are
        // overwritten.
        const std::vector<PStitch> part(s.begin(), s.end());
        own->assign(part.begin(), part.end());
    } else {
        own->assign(s.begin(), s.end());
    }
}

// Takes over the given vector without copying stitches. A block others share is left to them and
// the segment gets a new one.
void GenericSegment::setStitches(std::vector<PStitch>&& s) {
    if (std::vector<PStitch>* own = changeableBlock(stitches_))
        *own = std::move(s);
    else
        stitches_ = SharedStitches(std::make_shared<std::vector<PStitch>>(std::move(s)));
}

// Gives the stitches as a list that may be changed, copying them first when they are shared or a
// run of a larger block. The reference holds only until the segment's stitches are replaced or
// shared again; after sharing, a write through it would change the other holder's stitches as
// well.
std::vector<PStitch>& GenericSegment::ownStitches() {
    if (std::vector<PStitch>* own = changeableBlock(stitches_)) return *own;
    auto copy = std::make_shared<std::vector<PStitch>>(stitches_.stitches().copy());
    std::vector<PStitch>& mine = *copy;
    stitches_ = SharedStitches(std::move(copy));
    return mine;
}

// An offset outside the stitches is ignored, and the check comes first so that a refused call does
// not cause a copy of shared stitches.
void GenericSegment::setStitch(int offset, const PStitch& value) {
    if (offset < 0 || offset >= getNumStitches()) return;
    ownStitches()[static_cast<size_t>(offset)] = value;
}

// Inserts before the stitch at the offset. An offset past the end appends, while a negative one is
// ignored.
void GenericSegment::insertStitch(int offset, const PStitch& value) {
    if (offset < 0) return;
    std::vector<PStitch>& own = ownStitches();
    own.insert(own.begin() + std::min<long>(offset, static_cast<long>(own.size())), value);
}

void GenericSegment::removeStitch(int offset) {
    if (offset < 0 || offset >= getNumStitches()) return;
    std::vector<PStitch>& own = ownStitches();
    own.erase(own.begin() + offset);
}

// Removes the stitches at the given offsets, which refer to the list before the removal and must
// be in range and strictly ascending. One bad or repeated offset makes the whole call do nothing.
void GenericSegment::removeStitches(std::span<const int> offsets) {
    const int count = getNumStitches();
    for (size_t k = 0; k < offsets.size(); ++k)
        if (offsets[k] < 0 || offsets[k] >= count || (k > 0 && offsets[k] <= offsets[k - 1])) return;
    if (offsets.empty()) return;
    std::vector<PStitch>& own = ownStitches();
    // Closes the gaps in one pass, from reading ahead and to writing behind it. With A B C D E and
    // the offsets 1 and 3, C moves to place 1 and E to place 2, and the list is cut to A C E.
    size_t to = static_cast<size_t>(offsets.front()), next = 0;
    for (size_t from = to; from < own.size(); ++from) {
        if (next < offsets.size() && static_cast<size_t>(offsets[next]) == from) {
            ++next;
            continue;
        }
        own[to++] = own[from];
    }
    own.resize(to);
}

// Inserts stitches at places counted in the finished list, not in the present one, which makes
// this the reverse of removeStitches with the same offsets. The places must be strictly ascending
// and below the new total, otherwise nothing changes.
void GenericSegment::insertStitches(std::span<const std::pair<int, PStitch>> stitches) {
    const size_t total = stitches_.size() + stitches.size();
    for (size_t k = 0; k < stitches.size(); ++k)
        if (stitches[k].first < 0 || static_cast<size_t>(stitches[k].first) >= total ||
            (k > 0 && stitches[k].first <= stitches[k - 1].first))
            return;
    if (stitches.empty()) return;
    std::vector<PStitch> made;
    made.reserve(total);
    // The old run is only read while the new list is built, so the segment is replaced after the
    // loop. Old A B with X for place 0 and Y for place 3 gives X A B Y.
    const StitchRun old = getStitches();
    size_t from = 0, next = 0;
    for (size_t at = 0; at < total; ++at) {
        if (next < stitches.size() && static_cast<size_t>(stitches[next].first) == at)
            made.push_back(stitches[next++].second);
        else
            made.push_back(old[from++]);
    }
    setStitches(std::move(made));
}

// Gives the stitches for someone else to hold. A run that is less than half of its block is copied
// out, so that a small record does not keep a large list alive: 40 stitches of a block of 100 are
// copied, 50 still share the block.
SharedStitches GenericSegment::shareStitches() const {
    if (!stitches_ || stitches_.isWholeBlock() || stitches_.size() * 2 >= stitches_.block()->size()) return stitches_;
    return SharedStitches(std::make_shared<std::vector<PStitch>>(stitches_.stitches().copy()));
}

// An empty handle is replaced by an empty block, so that the segment holds a real block
// afterwards.
void GenericSegment::setSharedStitches(SharedStitches s) {
    stitches_ = s ? std::move(s) : SharedStitches(std::make_shared<std::vector<PStitch>>());
}

double GenericSegment::stitchFactor() const { return design_ ? design_->getStitchFactor() : 1.0; }

// Moves the segment's geometry, stitches and box by a transform given in design units. Answers 2
// when the segment is locked and nothing moved, 1 when a stitch coordinate had to be clamped, and
// 0 otherwise.
int GenericSegment::applyXForm(const P2DTrans& t) {
    if (locked_) return 2;
    transformGeometry(t);
    // Stitches live in stitch units: into design units, transformed, back.
    double f = stitchFactor();
    // The rightmost transform applies first. With a stitch factor of 0.5, a stitch at x = 20 is at
    // 10 in design units; moved by 5 it is at 15, which is 30 in stitch units.
    P2DTrans inUnits = P2DTrans::scaling(1 / f, 1 / f).compose(t).compose(P2DTrans::scaling(f, f));
    int clamped = 0;
    // Stitches a record shares stay as they were: the segment moves a copy.
    if (!stitches_.empty())
        for (PStitch& s : ownStitches()) clamped |= s.transform(inUnits);
    if (box_) box_->transform(t);
    // The new transform goes on top of those applied before, so xform_ stands for the whole
    // movement so far.
    xform_ = t.compose(xform_);
    return clamped ? 1 : 0;
}

// The box of the stitches in design units. Answers 0 and leaves the corners untouched when there
// are no stitches.
int GenericSegment::getMinMax(DPoint& min, DPoint& max) const {
    if (stitches_.empty()) return 0;
    double f = stitchFactor();
    int has = 0;
    for (const PStitch& s : stitches_.stitches()) {
        DPoint p(s.x * f, s.y * f);
        widenMinMax(min, max, p, p, has);
    }
    return has;
}

// The box is made from the extent at the first request and then kept: later stitch changes do not
// refit it, transforms move it along. A segment without an extent gets an empty box at the origin.
PHandle<PBoxForm> GenericSegment::getBoxform() {
    if (!box_) {
        DPoint lo, hi;
        if (!getMinMax(lo, hi)) lo = hi = DPoint();
        box_ = PHandle<PBoxForm>(new PBoxForm(lo, hi));
    }
    return box_;
}

// The memento is taken before the box is refitted, so that restoring it brings back the former,
// perhaps rotated, box.
std::unique_ptr<SegmentMemento> GenericSegment::resetBoxform() {
    auto m = createMemento();
    fitBoxform();
    return m;
}

void GenericSegment::fitBoxform() {
    DPoint lo, hi;
    if (!getMinMax(lo, hi)) lo = hi = DPoint();
    box_ = PHandle<PBoxForm>(new PBoxForm(lo, hi));
}

// Fills the part that the mementos of the derived segments share. The stitches are shared with the
// record, and the segment's later changes go to a copy because the block then has two holders.
void GenericSegment::fillMemento(BaseMemento& m) const {
    m.seg = this;
    m.xform = xform_;
    m.stitches = shareStitches();
    m.hasBox = static_cast<bool>(box_);
    if (box_) m.box = *box_;
    m.outOfDate = outOfDate_;
    m.stitchesModified = stitchesModified_;
}

// The counterpart of fillMemento. The stitches are shared with the memento again, so it stays
// intact and can be used once more.
void GenericSegment::restoreBase(const BaseMemento& m) {
    xform_ = m.xform;
    setSharedStitches(m.stitches);
    // The handle others may hold keeps pointing at this segment's box.
    if (!m.hasBox)
        box_ = PHandle<PBoxForm>();
    else if (box_)
        *box_ = m.box;
    else
        box_ = PHandle<PBoxForm>(new PBoxForm(m.box));
    outOfDate_ = m.outOfDate;
    stitchesModified_ = m.stitchesModified;
}

std::unique_ptr<SegmentMemento> GenericSegment::createMemento() const {
    auto m = std::make_unique<BaseMemento>();
    fillMemento(*m);
    return m;
}

// Answers 1 and changes nothing for a memento of another kind or another segment.
int GenericSegment::restore(const SegmentMemento& m) {
    auto* b = dynamic_cast<const BaseMemento*>(&m);
    if (!b || b->seg != this) return 1;
    restoreBase(*b);
    return 0;
}

// ---- path segments and their change mementos ----
// The segment's state before one change of its simple paths.
class PathSeg::ChangeMemento : public PathDesign::Memento {
public:
    ChangeMemento(PathSeg* seg, PathSegDesign* design) : seg_(seg), design_(design) {}
    PathSeg* seg_;
    PathSegDesign* design_;
    // Which paths there were and in what order. Their vertices are not recorded, so undoing such a
    // change does not bring back a path's shape.
    PathSeg::SimplePathList paths_;
    int outOfDate_ = 0;
    int hasExtent_ = 0;
    DPoint min_;
    DPoint max_;
};

// The whole segment with the geometry of its paths.
class PathSeg::StateMemento : public GenericSegment::BaseMemento {
public:
    PathSeg::SimplePathList paths;
    // One vertex list for each path, in the order of paths; restore pairs the two by position.
    std::vector<std::vector<SimplePathVertexTriple>> triples;
    int hasExtent = 0;
    DPoint min, max;
};

namespace {
class NullPathMemento : public PathDesign::Memento {
public:
    // Stands for a notification without paths. The segment recorded nothing, so
    // undoSimplePathsChanged answers 1 when given one.
    int isNull() const override { return 1; }
};
}  // namespace

PathSeg::~PathSeg() = default;

// Copies the paths and clients themselves, so that editing the copy does not bend the original.
// The lists hold plain pointers; held_ keeps the copied objects alive.
PathSeg::PathSeg(const PathSeg& o)
    : GenericSegment(o),
      activePath_(o.activePath_),
      handlesDirty_(o.handlesDirty_),
      freshArtwork_(o.freshArtwork_),
      min_(o.min_),
      max_(o.max_),
      hasExtent_(o.hasExtent_) {
    for (const auto& p : o.paths_) {
        if (!p) {
            paths_.add(p);
            continue;
        }
        auto mine = std::make_shared<SimplePath>(*p);
        if (p.get() == o.activePointPath_) {
            // The active point must refer to the copy's own path; left on the original's path it
            // would move and draw a point of the other segment.
            activePointPath_ = mine.get();
            activeVertex_ = o.activeVertex_;
        }
        paths_.add(mine.get());
        held_.push_back(std::move(mine));
    }
    for (const auto& c : o.clients_) {
        // A client that cannot be cloned is shared with the original instead of being dropped, and
        // is then not put into held_.
        std::shared_ptr<StitchClientBase> mine = c ? c->clone() : nullptr;
        if (!mine) {
            clients_.add(c);
            continue;
        }
        clients_.add(mine.get());
        held_.push_back(std::move(mine));
    }
}

std::unique_ptr<GenericSegment> PathSeg::copy() const { return std::make_unique<PathSeg>(*this); }

// Hands out shared ownership of the copied paths and clients, so that a design can keep them alive
// beyond this segment.
void PathSeg::collectHeld(std::vector<std::shared_ptr<void>>& held) const {
    held.insert(held.end(), held_.begin(), held_.end());
}

// Answers 1 when the path is one of the wave paths of a client here. The pointers are compared, so
// an equal path elsewhere does not count.
int PathSeg::checkWaves(const SimplePath* path) const {
    if (!path) return 0;
    for (StitchClientBase* client : clients_) {
        std::vector<SimplePath*> waves;
        if (client) client->getWavePaths(waves);
        if (std::find(waves.begin(), waves.end(), path) != waves.end()) return 1;
    }
    return 0;
}

// Steps the active vertex around the path in either direction. The second remainder is needed
// because % keeps the sign: from vertex 0 of 5, a step of -1 gives (-1 + 5) % 5 = 4.
void PathSeg::incrementActivePoint(int steps) {
    if (!activePointPath_ || activePointPath_->numTriples() == 0) return;
    const int n = activePointPath_->numTriples();
    activeVertex_ = ((activeVertex_ + steps) % n + n) % n;
}

// Draws a square of side 4 around the active vertex. The index is checked again here because the
// path may have lost vertices since it was chosen.
void PathSeg::drawActivePoint(GDevice& device) const {
    if (!activePointPath_ || activeVertex_ < 0 || activeVertex_ >= activePointPath_->numTriples()) return;
    const DPoint p = activePointPath_->getTriple(activeVertex_).vertex;
    device.rectangle(DPoint(p.x - 2, p.y - 2), DPoint(p.x + 2, p.y + 2));
}

// A null path or one already listed is ignored. The extent is kept as a value, so it must be
// recomputed whenever the list changes.
void PathSeg::addSimplePath(SimplePath* path) {
    if (!path || paths_.contains(path)) return;
    paths_.add(path);
    recomputeExtent();
}

void PathSeg::addStitchClient(StitchClientBase* client) {
    if (client && !clients_.contains(client)) clients_.add(client);
}

// Answers the first client when the stitch lies in this segment's run of the design's list. The
// answer is empty outside a UnifiedDesign, without clients, and for a connection stitch, which
// belongs to no segment.
PHashablePointer<StitchClientBase> PathSeg::findStitchInClients(const PStcNode* node) const {
    auto* design = dynamic_cast<UnifiedDesign*>(getGenericSegDesign());
    if (!design || clients_.isEmpty() || design->findSegment(node) != getIndex()) return {};
    return clients_[0];
}

// Finds the vertex nearest to the point among all paths. Answers 0 when one lies within the
// tolerance, else 1 with path and vertex untouched.
int PathSeg::pickSimplePathAnchor(const DPoint& point, double tol, SimplePath*& path, int& vertex) const {
    double best = tol;
    int found = 1;
    for (const auto& p : paths_) {
        if (!p.get()) continue;
        for (int i = 0; i < p->numTriples(); ++i) {
            const double d = p->getTriple(i).vertex.distance(point);
            // The first hit may lie exactly at the tolerance; after that a vertex must be strictly
            // closer, so of two equally near ones the earlier wins.
            if (d <= best && (found || d < best)) {
                best = d;
                path = p.get();
                vertex = i;
                found = 0;
            }
        }
    }
    return found;
}

int PathSeg::pickSimplePathPosition(const DPoint& point, double tol, SimplePath*& path, SimplePathPosition& pos,
                                    PHashablePointer<StitchClientBase>& client) const {
    double best = -1;
    for (const auto& p : paths_) {
        SimplePathPosition at;
        DPoint closest;
        const double d = p.get() ? p->findClosestPosition(point, at, closest) : -1;
        // A negative distance means no position on this path, and a negative best means no hit so
        // far, so the two must be tested before the distances are compared.
        if (d >= 0 && d <= tol && (best < 0 || d < best)) {
            best = d;
            path = p.get();
            pos = at;
        }
    }
    if (best < 0) return 1;
    client = clients_.isEmpty() ? PHashablePointer<StitchClientBase>() : clients_[0];
    return 0;
}

// Replaces the segment's whole path list. The new list is checked completely first, so an empty
// list or a null entry answers 1 and leaves the segment as it was.
int PathSegUtilities::assignSimplePathRefSet(PathSeg& segment, const PathSeg::SimplePathList& paths) {
    if (paths.isEmpty()) return 1;
    for (const auto& p : paths)
        if (!p.get()) return 1;
    segment.paths_ = paths;
    // The active point may lie on a path that is no longer in the list, so it is given up.
    segment.activePointPath_ = nullptr;
    segment.activeVertex_ = -1;
    segment.recomputeExtent();
    segment.setOutOfDate(1);
    return 0;
}

void PathSeg::getSettingList(PList<PSetting*>& list) {
    for (StitchClientBase* client : clients_) client->getSettingList(list);
}

void PathSeg::getAllSettingList(PList<PSetting*>& list) {
    for (StitchClientBase* client : clients_) client->getSettingList(list);
}

bool isLaserClientType(int clientType) {
    constexpr int kLaserTypes[] = {24, 26, 27, 32, 33};
    return std::find(std::begin(kLaserTypes), std::end(kLaserTypes), clientType) != std::end(kLaserTypes);
}

// Reads the index from the first client's setting, held as an integer or as a number that is
// rounded, so 1.6 gives 2. A missing setting, another kind of value, a negative or one too large
// for an int gives -1.
int PathSeg::getSEITWkAreaIndex() const {
    const PSetting* s = clients_.isEmpty() ? nullptr : clients_[0]->getSetting(gLaserCutWkArea);
    if (!s) return -1;
    double k = -1;
    if (auto* i = std::get_if<int>(&s->getValue())) k = *i;
    if (auto* d = std::get_if<double>(&s->getValue())) k = std::round(*d);
    // A value no work area could have names none.
    return std::isfinite(k) && k >= 0 && k <= INT_MAX ? static_cast<int>(k) : -1;
}

int PathSeg::isLaserFieldGroupSeg() const {
    const PSetting* s = clients_.isEmpty() ? nullptr : clients_[0]->getSetting(gLaserSegDoNotSplit);
    // The setting's second choice is "Yes".
    return isLaser() && s && s->getSelectedInd() == 1 ? 1 : 0;
}

namespace {
// The flags of a stitch that leaves a line; colour changes and jumps, for instance, do not.
bool sewn(const PStitch& s) { return s.flags == PSF_Normal || s.flags == PSF_Slow || s.flags == PSF_Fast; }
}  // namespace

// Draws the first form that applies: the box alone, the members of a group, the paths, or else the
// stitches. The factor is applied to stitches, which are in stitch units; paths and the box are in
// design units already and go to the device as they are.
void GenericSegment::draw(GDevice& device, double factor, int laserBox) const {
    DPoint min, max;
    if (laserBox) {
        if (getMinMax(min, max)) device.rectangle(min, max);
        return;
    }
    if (isGroupSeg()) {
        auto& group = static_cast<const PGroupSeg&>(*this);
        for (int i = 0; i < group.getNumMembers(); ++i) group.getMember(i)->draw(device, factor, 0);
        return;
    }
    if (isPathSeg() && !static_cast<const PathSeg&>(*this).getSimplePaths().isEmpty()) {
        for (const auto& path : static_cast<const PathSeg&>(*this).getSimplePaths()) {
            const auto& t = path->getTripleList();
            if (t.empty()) continue;
            device.moveTo(t[0].vertex);
            for (size_t i = 1; i < t.size(); ++i) device.lineTo(t[i].vertex);
            // With two vertices the closing line would only run back over the line just drawn.
            if (path->isClosedSimplePath() && t.size() > 2) device.lineTo(t[0].vertex);
        }
        return;
    }
    // A stitch segment's lines go to the device together.
    GLineBatch lines(device);
    const auto& st = getStitches();
    for (size_t i = 1; i < st.size(); ++i)
        if (sewn(st[i])) {
            // Each line starts with its own move, so a jump between two sewn stitches leaves a
            // gap. The first stitch has no predecessor and draws nothing.
            device.moveTo(st[i - 1].x * factor, st[i - 1].y * factor);
            device.lineTo(st[i].x * factor, st[i].y * factor);
        }
}

// Gives each client just those settings it already has under the same label, so one list can serve
// a mixed selection without adding foreign settings to a client.
int PathSeg::setAllSettings(const PList<PSetting*>& settings) {
    for (StitchClientBase* client : clients_) {
        PList<PSetting*> held;
        for (PSetting* s : settings)
            if (s && s->getLabel() && client->getSetting(*s->getLabel())) held.add(s);
        if (!held.isEmpty()) client->setSettingList(held);
    }
    return 0;
}

// Makes a new context for the given point length, which must be finite and above 0; otherwise
// answers 1 and keeps the old context. The design's carving sizes are passed on for a carvable
// segment in a design, and 0 for others.
int GenericSegment::createStitchContext(double pointLength) {
    if (!std::isfinite(pointLength) || pointLength <= 0) return 1;
    const GenericSegDesign* d = isCarvable() ? design_ : nullptr;
    context_ =
        std::make_unique<PSegmentStitchContext>(pointLength, d ? d->getCarvingX() : 0.0, d ? d->getCarvingY() : 0.0);
    return 0;
}

int PathSeg::isCarvable() const {
    // The region and line carving stitch types.
    constexpr int kRegionCarving = 10, kLineCarving = 11;
    for (const auto& client : clients_)
        if (client.get() && (client->getClientType() == kRegionCarving || client->getClientType() == kLineCarving))
            return 1;
    return 0;
}

std::unique_ptr<StitchClientPath> PathSeg::getStitchClientPath() const {
    if (paths_.isEmpty()) return nullptr;
    std::vector<const SimplePath*> paths;
    for (const auto& p : paths_) paths.push_back(p.get());
    return std::make_unique<StitchClientPath>(paths);
}

// Answers the kept extent of the paths, 1 when there is one. With 0 the corners are left
// untouched.
int PathSeg::getExtent(DPoint& min, DPoint& max) const {
    if (!hasExtent_) return 0;
    min = min_;
    max = max_;
    return 1;
}

// Gives the ends of the paths in list order, not the corners of a box: min is the first vertex of
// the first path with vertices, max the last vertex of the last such path. Unlike getExtent, 0
// means success and 1 that there is no vertex.
int PathSeg::getZExtents(DPoint& min, DPoint& max) const {
    const SimplePath* first = nullptr;
    const SimplePath* last = nullptr;
    for (const auto& p : paths_)
        if (p && p->numTriples() > 0) {
            if (!first) first = p.get();
            last = p.get();
        }
    if (!first) return 1;
    min = first->getTriple(0).vertex;
    max = last->getTriple(last->numTriples() - 1).vertex;
    return 0;
}

// Clearing the flag makes widenMinMax start afresh with the first path that has an extent, so the
// old corners need no reset. Without such a path the flag stays 0.
void PathSeg::recomputeExtent() {
    hasExtent_ = 0;
    for (const auto& p : paths_) {
        DPoint lo, hi;
        if (p->getMinMax(lo, hi)) widenMinMax(min_, max_, lo, hi, hasExtent_);
    }
}

// Each vertex goes through the transform together with its two handles; moving the vertex alone
// would change the curve's shape. The paths are changed in place, so others who refer to them see
// the move.
void PathSeg::transformGeometry(const P2DTrans& t) {
    for (const auto& p : paths_) {
        for (int i = 0; i < p->numTriples(); ++i) {
            SimplePathVertexTriple v = p->getTriple(i);
            v.in = t.apply(v.in);
            v.vertex = t.apply(v.vertex);
            v.out = t.apply(v.out);
            p->changeTriple(i, v);
        }
    }
    recomputeExtent();
}

// The list alone would only remember which paths there were. As transforms and edits change paths
// in place, their vertices are recorded as well.
std::unique_ptr<SegmentMemento> PathSeg::createMemento() const {
    auto m = std::make_unique<StateMemento>();
    fillMemento(*m);
    m->paths = paths_;
    for (const auto& p : paths_) m->triples.push_back(p->getTripleList());
    m->hasExtent = hasExtent_;
    m->min = min_;
    m->max = max_;
    return m;
}

int PathSeg::restore(const SegmentMemento& m) {
    auto* s = dynamic_cast<const StateMemento*>(&m);
    if (!s || s->seg != this) return 1;
    restoreBase(*s);
    paths_ = s->paths;
    int k = 0;
    for (const auto& p : paths_) {
        const auto& t = s->triples[static_cast<size_t>(k++)];
        // Mementos are undone last first, so each path mostly has its count
        // again; a path bent since (which gained vertices) takes its list back.
        if (p->numTriples() != static_cast<int>(t.size())) {
            p->initialize(t, p->isClosedSimplePath());
            continue;
        }
        for (int i = 0; i < p->numTriples(); ++i) p->changeTriple(i, t[static_cast<size_t>(i)]);
    }
    hasExtent_ = s->hasExtent;
    min_ = s->min;
    max_ = s->max;
    return 0;
}

// Applies a change to the path list and answers a new memento of the state before it, which
// undoSimplePathsChanged takes. The state is recorded before the list is touched, and the segment
// is marked out of date for each kind of change, Modified included.
PathDesign::Memento* PathSeg::notifySimplePathsChanged(PathSegDesign& design, const SimplePathList& paths,
                                                       const SimplePathChangeInstruction& instruction) {
    if (paths.isEmpty()) return new NullPathMemento;
    auto* m = new ChangeMemento(this, &design);
    m->paths_ = paths_;
    m->outOfDate_ = isOutOfDate();
    m->hasExtent_ = hasExtent_;
    m->min_ = min_;
    m->max_ = max_;
    // A replacement works on both lists at once to keep the place in the order, so it is done
    // apart from the path by path changes below.
    if (instruction.getKind() == SimplePathChangeInstruction::Replaced) {
        replacePaths(paths, instruction.getRemovedPaths());
        recomputeExtent();
        setOutOfDate(1);
        design.pathSegChanged(this);
        return m;
    }
    for (const auto& p : paths) {
        if (!p.get()) continue;
        switch (instruction.getKind()) {
        case SimplePathChangeInstruction::Added:
            if (!paths_.contains(p)) paths_.add(p);
            break;
        case SimplePathChangeInstruction::Removed: paths_.removeValue(p); break;
        case SimplePathChangeInstruction::Modified:
        case SimplePathChangeInstruction::Replaced: break;
        }
    }
    recomputeExtent();
    setOutOfDate(1);
    design.pathSegChanged(this);
    return m;
}

// Puts the named paths where the first removed one stood. With A B C, B removed and X Y named, the
// place is 1 and the result A X Y C. A named path that is already listed stays put, and those
// after it follow behind it.
void PathSeg::replacePaths(const SimplePathList& named, const SimplePathList& removed) {
    int at = -1;
    // The lowest place of a removed path: the other removed ones lie behind it, so taking them out
    // does not shift it.
    for (int i = 0; i < paths_.length() && at < 0; ++i)
        if (removed.contains(paths_[i])) at = i;
    for (const auto& p : removed) paths_.removeValue(p);
    for (const auto& p : named) {
        if (!p.get()) continue;
        if (int i = paths_.find(p); i >= 0) {
            at = i + 1;
            continue;
        }
        // When none of the removed paths was listed, or the place now lies past the end, the new
        // paths are appended.
        if (at < 0 || at > paths_.length()) at = paths_.length();
        if (at == paths_.length())
            paths_.add(p);
        else
            paths_.insert(p, at);
        ++at;
    }
}

// Puts back the recorded list, extent and out-of-date flag and tells the design again. A memento
// of another kind or segment is refused with 1; the memento is not deleted here.
int PathSeg::undoSimplePathsChanged(PathDesign::Memento* memento) {
    auto* m = dynamic_cast<ChangeMemento*>(memento);
    if (!m || m->seg_ != this) return 1;
    // The extent as it was notified then, not as the paths are now: the
    // caller may put the paths' geometry back before or after this.
    paths_ = m->paths_;
    hasExtent_ = m->hasExtent_;
    min_ = m->min_;
    max_ = m->max_;
    setOutOfDate(m->outOfDate_);
    if (m->design_) m->design_->pathSegChanged(this);
    return 0;
}

// One path with at least two vertices is enough, since a single vertex makes no line.
int PathSeg::isValid() const {
    for (const auto& p : paths_)
        if (p.get() && p->numTriples() >= 2) return 1;
    return 0;
}

// The paths are tried in list order and the first hit wins, even if a later path has a nearer
// vertex. Answers 0 for a hit and 1 for none.
int PathSeg::pickSimplePathVertex(const DPoint& point, double tol, SimplePath*& path, int& vertex,
                                  SimplePathTriplePart& part, PHashablePointer<StitchClientBase>& client) const {
    path = nullptr;
    vertex = -1;
    client = PHashablePointer<StitchClientBase>();
    for (const auto& p : paths_)
        if (p.get() && p->pickVertex(point, tol, vertex, part) == 0) {
            path = p.get();
            return 0;
        }
    // The failed attempts were given the caller's vertex and may have written to it, so it is set
    // back to none.
    vertex = -1;
    return 1;
}

// Answers 0 together with the client's memento, or 1 when the client is not one of this segment's
// or gave no memento, in which case nothing can be undone.
int PathSeg::applyStitchClientAction(PHashablePointer<StitchClientBase> client, const StitchClientBaseAction& action,
                                     StitchClientMemento*& memento) {
    memento = nullptr;
    if (!client.get() || !clients_.contains(client)) return 1;
    memento = client->applyAction(action);
    return memento ? 0 : 1;
}

int PathSeg::undoStitchClientAction(PHashablePointer<StitchClientBase> client, const StitchClientBaseAction& action,
                                    const StitchClientMemento* memento) {
    (void)action;
    if (!client.get() || !memento) return 1;
    return client->undoAction(*memento);
}

// ---- stitch and command segments ----
std::unique_ptr<GenericSegment> PStitchSeg::copy() const { return std::make_unique<PStitchSeg>(*this); }

// A stitch segment has no clients to pass settings to; it picks out the stop command alone. If the
// list names it more than once, the last one counts.
int PStitchSeg::setAllSettings(const PList<PSetting*>& settings) {
    for (const PSetting* s : settings)
        if (s && s->getLabel() && *s->getLabel() == gStopCmd) stopCommand_ = s->getSelectedInd();
    return 0;
}

std::unique_ptr<GenericSegment> PCmdSeg::copy() const { return std::make_unique<PCmdSeg>(*this); }

// ---- groups ----
class PGroupSeg::GroupMemento : public GenericSegment::BaseMemento {
public:
    // One memento for each member, in member order; restore relies on the same count and order.
    std::vector<std::unique_ptr<SegmentMemento>> members;
};

// The members are copied through their virtual copy, so each keeps its real type and the two
// groups share no member.
PGroupSeg::PGroupSeg(const PGroupSeg& o) : GenericSegment(o) {
    for (const auto& m : o.members_) members_.push_back(m->copy());
}

std::unique_ptr<GenericSegment> PGroupSeg::copy() const { return std::make_unique<PGroupSeg>(*this); }

void PGroupSeg::collectHeld(std::vector<std::shared_ptr<void>>& held) const {
    for (const auto& m : members_) m->collectHeld(held);
}

void PGroupSeg::addMember(std::unique_ptr<GenericSegment> s) {
    if (!s) return;
    s->setGenericSegDesign(getGenericSegDesign());
    members_.push_back(std::move(s));
}

GenericSegment* PGroupSeg::getMember(int i) const {
    return i >= 0 && i < getNumMembers() ? members_[static_cast<size_t>(i)].get() : nullptr;
}

// Hands the members to the caller and leaves the group empty. They keep their design pointer until
// someone sets another.
std::vector<std::unique_ptr<GenericSegment>> PGroupSeg::releaseMembers() { return std::move(members_); }

void PGroupSeg::getAllSettingList(PList<PSetting*>& list) {
    for (auto& m : members_) m->getAllSettingList(list);
}

// The answers are joined by or, so one refusing member makes the result nonzero while the others
// still receive the settings.
int PGroupSeg::setAllSettings(const PList<PSetting*>& settings) {
    int refused = 0;
    for (auto& m : members_) refused |= m->setAllSettings(settings);
    return refused;
}

int PGroupSeg::getMinMax(DPoint& min, DPoint& max) const { return segmentsMinMax(members_, min, max); }

// Moves the members and then the group's own stitches, box and transform. A locked member stays
// where it is, and its answer 2 counts as 0 here, so the group answers 2 only when it is locked
// itself.
int PGroupSeg::applyXForm(const P2DTrans& t) {
    if (isLocked()) return 2;
    int result = 0;
    for (const auto& m : members_) result = std::max(result, m->applyXForm(t) == 1 ? 1 : 0);
    int own = GenericSegment::applyXForm(t);
    return std::max(result, own);
}

std::unique_ptr<SegmentMemento> PGroupSeg::createMemento() const {
    auto m = std::make_unique<GroupMemento>();
    fillMemento(*m);
    for (const auto& s : members_) m->members.push_back(s->createMemento());
    return m;
}

// The member count is checked before anything is restored, as the member mementos are matched by
// position; after a member was added or released the memento no longer fits.
int PGroupSeg::restore(const SegmentMemento& m) {
    auto* g = dynamic_cast<const GroupMemento*>(&m);
    if (!g || g->seg != this || g->members.size() != members_.size()) return 1;
    restoreBase(*g);
    for (size_t i = 0; i < members_.size(); ++i) members_[i]->restore(*g->members[i]);
    return 0;
}

// ---- the segment list ----
GenericSegDesign::~GenericSegDesign() = default;

GenericSegment* GenericSegDesign::segment(int i) const {
    return i >= 0 && i < numSegs() ? segs_[static_cast<size_t>(i)].get() : nullptr;
}

// Finds the segment's place by identity. Its own index is tried first and costs one comparison;
// the search through the list covers indexes not yet renumbered. The segment must be alive, as it
// is asked for its index.
int GenericSegDesign::getSegmentIndex(const GenericSegment* s) const {
    if (!s) return -1;
    // The segment's own index is right except between quick operations.
    int i = s->getIndex();
    if (i >= 0 && i < numSegs() && segs_[static_cast<size_t>(i)].get() == s) return i;
    for (int k = 0; k < numSegs(); ++k)
        if (segs_[static_cast<size_t>(k)].get() == s) return k;
    return -1;
}

// Reads a whole decimal number with blanks allowed around it: " 42 " gives 42, while "42a", "4 2"
// and blanks alone are refused. The id is written only on success.
bool GenericSegDesign::parseSegmentId(const PString& text, int& id) {
    const std::string whole = text.str();
    const char* begin = whole.c_str();
    while (*begin == ' ') ++begin;
    if (!*begin) return false;
    // strtol sets errno on overflow but does not clear it, so an old ERANGE would make a good
    // number fail.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(begin, &end, 10);
    while (*end == ' ') ++end;
    // A long can be wider than an int, so the int range is tested besides strtol's own.
    if (*end || errno == ERANGE || value < INT_MIN || value > INT_MAX) return false;
    id = static_cast<int>(value);
    return true;
}

// The first segment with the id wins if several have it. Text that is no number finds nothing.
GenericSegment* GenericSegDesign::findSegmentById(const PString& text) const {
    int id = 0;
    if (!parseSegmentId(text, id)) return nullptr;
    for (const auto& s : segs_)
        if (s->getId() == id) return s.get();
    return nullptr;
}

void GenericSegDesign::adopt(GenericSegment* s) {
    s->setGenericSegDesign(this);
    // What a copy made for itself may come to be referred to by other
    // segments (a combine takes its paths) and records: the design keeps it
    // as long as it keeps what its loads made.
    std::vector<std::shared_ptr<void>> held;
    s->collectHeld(held);
    held_.insert(held.begin(), held.end());
}

int GenericSegDesign::addSegment(std::unique_ptr<GenericSegment> s) { return insertSegment(std::move(s), numSegs()); }

// Takes ownership and answers the place used, which is the given index clamped to the list; -1 for
// null. Everything from that place on is renumbered.
int GenericSegDesign::insertSegment(std::unique_ptr<GenericSegment> s, int index) {
    if (!s) return -1;
    index = std::clamp(index, 0, numSegs());
    adopt(s.get());
    segs_.insert(segs_.begin() + index, std::move(s));
    updateIndexes(index);
    return index;
}

// Ownership passes to the caller. An index outside the list answers null and changes nothing.
std::unique_ptr<GenericSegment> GenericSegDesign::removeSegment(int index) {
    auto s = quickRemoveByIndex(index);
    if (s) updateIndexes(index);
    return s;
}

void GenericSegDesign::clearSegments() { segs_.clear(); }

// Takes a segment out without renumbering: those behind it keep an index one too high until
// updateIndexes runs, and the removed one keeps its own, by which quickInsertSegments can put it
// back.
std::unique_ptr<GenericSegment> GenericSegDesign::quickRemoveByIndex(int index) {
    if (index < 0 || index >= numSegs()) return nullptr;
    std::unique_ptr<GenericSegment> s = std::move(segs_[static_cast<size_t>(index)]);
    segs_.erase(segs_.begin() + index);
    s->setGenericSegDesign(nullptr);
    return s;
}

// Takes ownership of the segments. With an index of 0 or more they go in at that place, with a
// negative one each returns to the index it carries. The indexes are not renumbered here.
void GenericSegDesign::quickInsertSegments(const std::list<GenericSegment*>& segs, int index) {
    std::vector<GenericSegment*> order;
    for (GenericSegment* s : segs)
        if (s) order.push_back(s);
    if (index < 0)
        std::stable_sort(order.begin(), order.end(), [](const GenericSegment* a, const GenericSegment* b) {
            return a->getIndex() < b->getIndex();
        });
    if (index >= 0) {
        // Every segment goes in at the same place, before the one inserted just before it: A and B
        // put at 1 into P Q give P B A Q.
        for (GenericSegment* s : order) {
            int at = std::clamp(index, 0, numSegs());
            adopt(s);
            segs_.insert(segs_.begin() + at, std::unique_ptr<GenericSegment>(s));
        }
        return;
    }
    // Each goes back to its own index, the lowest first: one merge of the
    // design's segments with the returning ones, linear in both.
    std::vector<std::unique_ptr<GenericSegment>> merged;
    merged.reserve(segs_.size() + order.size());
    size_t from = 0;
    for (GenericSegment* s : order) {
        // Fills up with the design's own segments until the returning one's place is reached. With
        // P Q R, A of index 1 and B of index 3, P goes first, then A, Q and B, and R follows at
        // the end. This needs the ascending order made above.
        const size_t at = static_cast<size_t>(std::max(s->getIndex(), 0));
        while (merged.size() < at && from < segs_.size()) merged.push_back(std::move(segs_[from++]));
        adopt(s);
        merged.emplace_back(s);
    }
    while (from < segs_.size()) merged.push_back(std::move(segs_[from++]));
    segs_ = std::move(merged);
}

// Makes each segment's own index match its place again. Starting at the lowest changed place saves
// touching those in front, whose indexes are still right.
void GenericSegDesign::updateIndexes(int from) {
    for (int i = std::max(from, 0); i < numSegs(); ++i) segs_[static_cast<size_t>(i)]->setIndex(i);
}

// Moves a segment to another place, counted after it was taken out: in A B C D, moving B from 1 to
// 3 gives A C D B. The place is clamped and handed back in to; 1 means the segment was not at
// from.
int GenericSegDesign::resequenceSegment(GenericSegment* seg, int from, int& to) {
    if (!seg || segment(from) != seg) return 1;
    auto s = quickRemoveByIndex(from);
    to = std::clamp(to, 0, numSegs());
    adopt(s.get());
    segs_.insert(segs_.begin() + to, std::move(s));
    // The segments between the two places shifted too, so renumbering starts at the lower one.
    updateIndexes(std::min(from, to));
    return 0;
}

// Sorts the segments by one key for each present place. The keys 2, 0, 1 for A B C give B C A.
// Equal keys keep their present order, and a wrong number of keys answers 1 with nothing moved.
int GenericSegDesign::reseqSegs(const std::vector<int>& keys) {
    if (static_cast<int>(keys.size()) != numSegs()) return 1;
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[size_t(a)] < keys[size_t(b)]; });
    std::vector<std::unique_ptr<GenericSegment>> sorted;
    sorted.reserve(segs_.size());
    for (int i : order) sorted.push_back(std::move(segs_[static_cast<size_t>(i)]));
    segs_ = std::move(sorted);
    updateIndexes(0);
    return 0;
}

int GenericSegDesign::setUnitFactor(double f) {
    if (!std::isfinite(f) || f <= 0) return 1;
    unitFactor_ = f;
    return 0;
}

// A factor of 0 is refused because applyXForm divides by it; on refusal the old factor stays.
int GenericSegDesign::setStitchFactor(double f) {
    if (!std::isfinite(f) || f <= 0) return 1;
    stitchFactor_ = f;
    return 0;
}

// The two sizes are checked together and set together, so a bad y does not leave a new x behind.
int GenericSegDesign::setupCarving(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y) || x <= 0 || y <= 0) return 1;
    carvingX_ = x;
    carvingY_ = y;
    return 0;
}

// Both coordinates are converted and clamped to what a stitch can hold; the shared flag tells the
// caller if either had to be changed.
int GenericSegDesign::toStitchPoint(const DPoint& p, PCoord<short>& out) const {
    int clamped = 0;
    out.x = clampStitchCoordinate(designToStitchUnits(p.x), clamped);
    out.y = clampStitchCoordinate(designToStitchUnits(p.y), clamped);
    return clamped;
}

// ---- designs ----
PDesign::~PDesign() = default;

// The chart is filled up with default entries to the palette's length when it is asked for. It is
// not shortened here if the palette became smaller.
PList<PSEITPlotterChartEntry>& PDesign::getSEITPlotterChart() {
    while (plotterChart_.length() < palette_.length()) plotterChart_.add(PSEITPlotterChartEntry());
    return plotterChart_;
}

// A chart that holds just the default entries filled in by getSEITPlotterChart counts as none.
int PDesign::hasSEITPlotterChart() const {
    const PSEITPlotterChartEntry defaults;
    for (const PSEITPlotterChartEntry& e : plotterChart_)
        if (!(e == defaults)) return 1;
    return 0;
}

// Level 0 is the weakest of three: the global settings at 1 and the user's at 2 are laid over it.
void PDesign::setDefaultSettings(const PList<PSetting*>& settings) {
    levels_[0] = PSetBag(settings);
    applyLevels();
}

void PDesign::setGlobalSettings(const PList<PSetting*>& settings) {
    levels_[1] = PSetBag(settings);
    applyLevels();
}

void PDesign::setUserSettings(const PList<PSetting*>& settings) {
    levels_[2] = PSetBag(settings);
    applyLevels();
}

// Merges the levels in ascending order, so a later level replaces the value of an earlier one with
// the same label. With a default of 1 and a user value of 3 the applied value is 3. New labels are
// added as copies, which leaves the levels' own settings unchanged by the merge.
void PDesign::applyLevels() {
    applied_.empty();
    for (const PSetBag& level : levels_)
        for (const PSetting* s : level.getSettings()) {
            if (PSetting* present = applied_.findFirst(s->getLabel()))
                present->setValue(*s);
            else
                applied_.add(s->copy());
        }
}

PList<PSetting*> PDesign::getAppliedSettings() const { return applied_.getSettings(); }

const PList<PSetting*>& PDesign::getSettingLevel(int level) const {
    // The answer is a reference, so a level outside 0 to 2 needs a list that outlives the call.
    static const PList<PSetting*> none;
    return level >= 0 && level < 3 ? levels_[level].getSettings() : none;
}

// Copies what belongs to the design as a whole and leaves its segments alone. The second half
// applies just when the source is a UnifiedDesign too; for another design those values stay as
// they are here.
void UnifiedDesign::copyDesignWideData(const PDesign& from) {
    setUnitFactor(from.getUnitFactor());
    setStitchFactor(from.getStitchFactor());
    setMasterDensity(from.getMasterDensity());
    setBackground(from.getBackground());
    setPalette(from.getPalette());
    setUserStyleId(from.getUserStyleId());
    setDefaultSettings(from.getSettingLevel(0));
    setGlobalSettings(from.getSettingLevel(1));
    setUserSettings(from.getSettingLevel(2));
    setSEITWorkareasID(from.getSEITWorkareasID());
    setSEITPlotterChart(from.getSEITPlotterChart());
    if (auto* unified = dynamic_cast<const UnifiedDesign*>(&from)) {
        setHeader(unified->getHeader());
        setDesignName(unified->getDesignName());
        setMachineFormat(unified->getMachineFormatName(), unified->getMachineFormat());
        setAssignedEffects(unified->getAssignedEffects());
        frames_ = unified->frames_;
        // The laser cut runs of the copy refer to the same patterns.
        laserPatterns_ = unified->laserPatterns_;
        // The copy's segments belong to the same elements, named in the
        // same order.
        elements_ = unified->elements_;
    }
}

namespace {
// The box of the design's segments (without artwork when asked): 0, or 1
// when none has geometry (the corners then untouched).
int boxOfSegments(const PDesign& d, bool skipArtwork, DPoint& min, DPoint& max) {
    bool any = false;
    DPoint lo, hi;
    for (int i = 0; i < d.numSegs(); ++i) {
        const GenericSegment* s = d.segment(i);
        auto* path = dynamic_cast<const PathSeg*>(s);
        DPoint a, b;
        // The test looks at path segments themselves; a group is measured as a whole.
        if ((skipArtwork && path && path->isArtworkSeg()) || !s->getMinMax(a, b)) continue;
        lo = any ? DPoint(std::min(lo.x, a.x), std::min(lo.y, a.y)) : a;
        hi = any ? DPoint(std::max(hi.x, b.x), std::max(hi.y, b.y)) : b;
        any = true;
    }
    if (!any) return 1;
    min = lo;
    max = hi;
    return 0;
}
}  // namespace

int PDesign::getNonArtworkMinMax(DPoint& min, DPoint& max) const { return boxOfSegments(*this, true, min, max); }
int PDesign::getEntireMinMax(DPoint& min, DPoint& max) const { return boxOfSegments(*this, false, min, max); }

// Takes the listed segments out and answers them in the order of the list. Null, foreign and
// repeated entries are skipped. The removed segments keep their old indexes, so they can later be
// put back by them.
std::vector<std::unique_ptr<GenericSegment>> PDesign::removeSegments(const PList<GenericSegment*>& segments) {
    // The highest index first, so that the indices still to come stay right
    // and the design is renumbered once: linear in the design's size.
    std::vector<std::pair<int, int>> at;  // (index, place in the list)
    std::unordered_set<int> seen;
    int k = 0;
    for (GenericSegment* s : segments) {
        int i = getSegmentIndex(s);
        if (i >= 0 && seen.insert(i).second) at.emplace_back(i, k);
        ++k;
    }
    std::sort(at.begin(), at.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::pair<int, std::unique_ptr<GenericSegment>>> taken;
    if (at.size() > 1) {
        // Many at once: every segment out from the end (each removal costs
        // nothing), the others back in one merge.
        std::vector<int> placeOf(static_cast<size_t>(numSegs()), -1);
        // Maps an index to its place in the caller's list, -1 for a segment that stays. The design
        // is emptied completely below, and the ones that stay go back.
        for (const auto& [i, place] : at) placeOf[static_cast<size_t>(i)] = place;
        std::vector<std::unique_ptr<GenericSegment>> all(static_cast<size_t>(numSegs()));
        for (int i = numSegs() - 1; i >= 0; --i) all[static_cast<size_t>(i)] = quickRemoveByIndex(i);
        std::list<GenericSegment*> kept;
        int position = 0;
        for (size_t i = 0; i < all.size(); ++i) {
            if (placeOf[i] >= 0) {
                taken.emplace_back(placeOf[i], std::move(all[i]));
                continue;
            }
            // The remaining segments get consecutive indexes first, as quickInsertSegments orders
            // them by index when it puts them back.
            all[i]->setIndex(position++);
            kept.push_back(all[i].release());
        }
        quickInsertSegments(kept, -1);
    } else {
        for (const auto& [i, place] : at) taken.emplace_back(place, quickRemoveByIndex(i));
    }
    // The list is sorted with the highest index first, so its last entry is the lowest place
    // removed; in front of it nothing changed.
    if (!at.empty()) updateIndexes(at.back().first);
    // The segments were collected by index, so they are sorted back to the places they had in the
    // caller's list.
    std::sort(taken.begin(), taken.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::unique_ptr<GenericSegment>> removed;
    for (auto& [place, s] : taken) removed.push_back(std::move(s));
    return removed;
}

int PFilterMap::getFilterType(const GenericSegment* s) {
    auto* path = dynamic_cast<const PathSeg*>(s);
    if (!path) return -1;
    if (path->isArtworkSeg()) return kArtworkType;
    // The filter types of the stitch types the model stitches for real.
    switch (path->getStitchClientType()) {
    case 8: return 0;   // run
    case 0: return 7;   // satin path
    case 1: return 9;   // complex fill
    case 2: return 11;  // steil column
    default: return -1;
    }
}

// Turns the needle, counted from 1, into a palette entry counted from 0; a segment with needle 0
// gives -1.
int PFilterMap::getThread(const GenericSegment* s) { return s->getVirtualNeedle() - 1; }

// A segment is hidden when any one of three says so: its own flag, its type or its thread. A type
// of -1 is not filtered, so such a segment depends on the other two.
int PFilterMap::isHidden(const GenericSegment* s) const {
    if (!s) return 0;
    int type = getFilterType(s);
    return !s->isVisible() || (type >= 0 && !isTypeOn(type)) || !isThreadOn(getThread(s)) ? 1 : 0;
}

// Hides the listed segments that are still visible and answers how many changed. Walking the
// design instead of the list leaves foreign pointers untouched; the second argument is not used.
int PFilterMap::setHiddenSegments(const PList<GenericSegment*>& segments, int) {
    // A set, so that hiding many segments of a large design stays linear.
    std::unordered_set<const GenericSegment*> listed;
    for (GenericSegment* s : segments) listed.insert(s);
    int changed = 0;
    for (int i = 0; i < design_.numSegs(); ++i) {
        GenericSegment* s = design_.segment(i);
        if (s->isVisible() && listed.count(s)) {
            s->setVisible(0);
            ++changed;
        }
    }
    // Tells count whether anything changed at all, so a call that hides nothing need not look like
    // a change.
    count(changed > 0);
    return changed;
}

int PFilterMap::showHiddenSegments() {
    int shown = 0;
    for (int i = 0; i < design_.numSegs(); ++i)
        if (!design_.segment(i)->isVisible()) {
            design_.segment(i)->setVisible(1);
            ++shown;
        }
    count(shown > 0);
    return shown;
}

// Shows those listed segments that are hidden by their own flag. Segments hidden by type or thread
// are not affected, as those switches are not touched here.
int PFilterMap::showHiddenSegments(const PList<GenericSegment*>& segments) {
    int shown = 0;
    for (int i = 0; i < design_.numSegs(); ++i) {
        GenericSegment* s = design_.segment(i);
        if (!s->isVisible() && segments.contains(s)) {
            s->setVisible(1);
            ++shown;
        }
    }
    count(shown > 0);
    return shown;
}

PathSegDesign::~PathSegDesign() = default;

void PathSegDesign::pathSegChanged(PathSeg*) { ++pathChanges_; }

UnifiedDesign::~UnifiedDesign() = default;

// The set removes duplicates and sorts, so the list is ascending with one entry for each palette
// colour in use. Segments without a thread are left out. Answers the count.
int UnifiedDesign::getUsedNeedles(PList<int>& used) const {
    std::set<int> needles;
    for (int i = 0; i < numSegs(); ++i)
        if (const int entry = PFilterMap::getThread(segment(i)); entry >= 0) needles.insert(entry);
    used.clear();
    for (int needle : needles) used.add(needle);
    return used.length();
}

namespace {
// Stops at the first segment that passes the test. The design's own list is walked, so members are
// not visited unless the test itself asks a group about them.
bool holdsSegment(const PDesign& d, const std::function<bool(const GenericSegment&)>& test) {
    for (int i = 0; i < d.numSegs(); ++i)
        if (const GenericSegment* s = d.segment(i); s && test(*s)) return true;
    return false;
}
bool holdsClientType(const PDesign& d, std::initializer_list<int> types) {
    return holdsSegment(d, [&](const GenericSegment& s) {
        auto* p = dynamic_cast<const PathSeg*>(&s);
        return p && std::find(types.begin(), types.end(), p->getStitchClientType()) != types.end();
    });
}
}  // namespace

int UnifiedDesign::isCutRun() const { return holdsClientType(*this, {12}) ? 1 : 0; }
int UnifiedDesign::isLaser() const {
    return holdsSegment(*this, [](const GenericSegment& s) { return s.isLaser() != 0; }) ? 1 : 0;
}
int UnifiedDesign::isRhinestone() const { return holdsClientType(*this, {28, 29}) ? 1 : 0; }
int UnifiedDesign::isSegmentLocked() const {
    return holdsSegment(*this, [](const GenericSegment& s) { return s.isLocked() != 0; }) ? 1 : 0;
}

int UnifiedDesign::isConnectionStitchesModified(const PSelection& selection) const {
    for (const GenericSegment* s : connectionsModified_)
        if (selection.isSegmentIn(s)) return 1;
    return 0;
}

// Keeps a segment in the list at most once, so that a single switch off is enough however often it
// was switched on.
void UnifiedDesign::markConnectionStitchesModified(const GenericSegment* segment, int on) {
    auto it = std::find(connectionsModified_.begin(), connectionsModified_.end(), segment);
    if (on && it == connectionsModified_.end()) connectionsModified_.push_back(segment);
    if (!on && it != connectionsModified_.end()) connectionsModified_.erase(it);
}

int UnifiedDesign::isSegmentStitchesModified(int index) const {
    GenericSegment* s = segment(index);
    return s && s->isStitchesModified() ? 1 : 0;
}

// Marks the segment and all that follow as out of date; the stitches are not made here. A negative
// index starts at the first segment, one past the end marks none.
void UnifiedDesign::generateStitchesCascade(int index) {
    platform::record("fosmere", "generateStitchesCascade", [&] { return std::to_string(index); });
    for (int i = std::max(index, 0); i < numSegs(); ++i) segment(i)->setOutOfDate(1);
}

namespace {
// The stitches that lead from the last stitch of one segment to the first of
// the next: a colour change where the thread changes, a jump where the two
// do not meet.
std::vector<PStitch> connectionStitches(const PStitch& last, const PStitch& first) {
    // The change comes before the jump: from (10,0) in colour 1 to (30,5) in colour 2 there is a
    // change at (10,0) already carrying colour 2, then a jump to (30,5). Same colour and same
    // point give no connection.
    std::vector<PStitch> out;
    if (first.getColor() != last.getColor()) {
        PStitch cc(last.x, last.y, PSF_ColorChange, static_cast<uint8_t>(first.getColor()));
        cc.setMark(PSM_Connection, 1);
        out.push_back(cc);
    }
    if (first.x != last.x || first.y != last.y) {
        PStitch jump(first.x, first.y, PSF_Jump, static_cast<uint8_t>(first.getColor()));
        jump.setMark(PSM_Connection, 1);
        out.push_back(jump);
    }
    return out;
}
}  // namespace

// Must run after segments or their stitches changed and before places in the list are asked for.
// Two segments of 3 and 2 stitches in one colour that do not meet give 6 stitches, with runs
// starting at 0 and 4.
void UnifiedDesign::updateStitchDesign() {
    // The list is the segments' stitches in order with the connection
    // stitches between, and each segment then holds its run of the list, so
    // that the stitches are kept once. Where the segments already hold
    // their runs of one block laid out so (unchanged since the last update,
    // or one segment holding all of its block, as a machine file opens),
    // the list is that block, without a copy.
    struct Run {
        GenericSegment* segment;
        size_t first;
    };
    std::vector<Run> runs;
    // Points at the first block found, held by a segment; no segment's stitches are replaced until
    // the loop is done, so it stays valid.
    const SharedStitches::Block* block = nullptr;
    bool laidOut = true;
    size_t total = 0;
    const PStitch* last = nullptr;
    for (int i = 0; i < numSegs(); ++i) {
        GenericSegment* seg = segment(i);
        const SharedStitches& held = seg->heldStitches();
        if (held.empty()) continue;
        const StitchRun own = held.stitches();
        if (last) {
            const std::vector<PStitch> between = connectionStitches(*last, own.front());
            // The size is tested so that the comparison does not read past the block. A block that
            // is too short need not clear laidOut here: the total only grows, so the final size
            // test fails.
            if (laidOut && block && (*block)->size() >= total + between.size())
                laidOut = std::equal(between.begin(), between.end(), (*block)->begin() + static_cast<long>(total));
            total += between.size();
        }
        if (!block) block = &held.block();
        // The run must lie in the same block and start exactly where the layout expects it; equal
        // stitches in another block do not count.
        laidOut = laidOut && held.block() == *block && held.first() == total;
        runs.push_back({seg, total});
        total += own.size();
        last = &own.back();
    }
    if (runs.empty()) {
        stitches_.clear();
        return;
    }
    // The block must also end with the last run, or stitches left over behind it would enter the
    // design.
    if (laidOut && (*block)->size() == total) {
        stitches_.shareStitches(SharedStitches(*block));
        return;
    }
    // The segments still hold their old stitches while the new list is put together from them, so
    // they are given their runs only after it is complete.
    std::vector<PStitch> all;
    all.reserve(total);
    for (const Run& run : runs) {
        const StitchRun own = run.segment->getStitches();
        if (!all.empty())
            for (const PStitch& c : connectionStitches(PStitch(all.back()), own.front())) all.push_back(c);
        all.insert(all.end(), own.begin(), own.end());
    }
    stitches_.setStitches(std::move(all));
    // From here on each segment refers to the list's block. A later change of one segment goes to
    // a copy of its own and leaves the list as it is until the next update.
    for (const Run& run : runs)
        run.segment->setSharedStitches(stitches_.shareRun(static_cast<int>(run.first), run.segment->getNumStitches()));
}

namespace {
// Walks the segments' places in the stitch list (as updateStitchDesign lays
// it out) until visit answers true: visit(index, first, count).
template <class Visit>
void walkSegmentStitches(const UnifiedDesign& design, Visit visit) {
    // The connection before a segment depends on the last stitch of the nearest earlier segment
    // that has any, so empty segments are passed over without resetting it.
    const PStitch* last = nullptr;
    int at = 0;
    for (int i = 0; i < design.numSegs(); ++i) {
        const StitchRun own = design.segment(i)->getStitches();
        if (own.empty()) continue;
        if (last) at += static_cast<int>(connectionStitches(*last, own.front()).size());
        if (visit(i, at, static_cast<int>(own.size()))) return;
        at += static_cast<int>(own.size());
        last = &own.back();
    }
}
}  // namespace

// Answers -1 for a stitch that is not in the list and for a connection stitch. With runs at 0 to 2
// and 4 to 5, stitch 3 lies before the second run and ends the walk with nothing found.
int UnifiedDesign::findSegment(const PStcNode* node) const {
    const int at = node ? stitches_.find(node) : -1;
    int found = -1;
    if (at < 0) return -1;
    walkSegmentStitches(*this, [&](int i, int first, int count) {
        if (at < first) return true;
        if (at < first + count) found = i;
        return found >= 0;
    });
    return found;
}

// Answers -1 for a segment without stitches, as the walk then arrives at a later index, and for a
// run that reaches past the end of the list because the list was not updated yet.
int UnifiedDesign::getSegmentFirstStitch(int index) const {
    int found = -1;
    walkSegmentStitches(*this, [&](int i, int first, int count) {
        if (i < index) return false;
        if (i == index && first + count <= stitches_.getStcNumber()) found = first;
        return true;
    });
    return found;
}

// Answers 0 while stitches are being generated, with the stamp left alone so the reader asks
// again; 2 when nothing changed since the stamp; 1 when it did, with the stamp renewed.
int UnifiedDesign::getStitchesBatchesStatus(unsigned long& stamp) const {
    if (generating_) return 0;
    // Both counts only grow, so one past their sum never matches a stamp
    // taken before a change of the list or of what the filter shows (nor a
    // new reader's stamp of 0).
    const unsigned long now = stitches_.getChangeCount() + getFilterMap().getChangeCount() + 1;
    if (stamp == now) return 2;
    stamp = now;
    return 1;
}

// Scales, mirrors and turns the stitches about the middle of the design's extent. Answers the sum
// of what setPoint reports for coordinates it had to clamp, and 0 for a design without stitches.
// Paths and boxes are not moved.
int UnifiedDesign::applySaveTransform(const AdvancedSaveInfo& t) {
    PCoord<short> lo, hi;
    if (!stitches_.getExtent(lo, hi)) return 0;
    const double cx = (lo.x + hi.x) / 2.0, cy = (lo.y + hi.y) / 2.0;
    // Mirroring is a negative scale: about a middle of 100, a stitch at x = 140 goes to 120 at 50
    // percent, to 60 mirrored, and to 80 with both.
    const double sx = (t.scaleXOn ? t.scaleXPercent / 100.0 : 1.0) * (t.mirrorX ? -1.0 : 1.0);
    const double sy = (t.scaleYOn ? t.scaleYPercent / 100.0 : 1.0) * (t.mirrorY ? -1.0 : 1.0);
    const double a = t.rotationOn ? t.rotationAngle * M_PI / 180.0 : 0.0;
    const double c = std::cos(a), s = std::sin(a);
    int clamped = 0;
    for (int i = 0; i < numSegs(); ++i) {
        // Works on a copy, because the segment's stitches are usually a run of the design's list,
        // which others may share.
        std::vector<PStitch> own = segment(i)->getStitches().copy();
        if (own.empty()) continue;
        for (PStitch& p : own) {
            // Scale and mirror act before the rotation; in the other order, unequal scales would
            // skew a turned design.
            const double dx = (p.x - cx) * sx, dy = (p.y - cy) * sy;
            clamped += p.setPoint(cx + dx * c - dy * s, cy + dx * s + dy * c);
        }
        segment(i)->setStitches(own);
    }
    updateStitchDesign();
    return clamped;
}

// Generates the text segments of the design's own list that are out of date and answers how many
// succeeded. The flag set around the work makes getStitchesBatchesStatus answer 0, so readers do
// not take a half-made list.
int UnifiedDesign::generateStitches() {
    setStitchesGenerating(1);
    int count = 0;
    for (int i = 0; i < numSegs(); ++i) {
        auto* text = segment(i)->isTextSeg() ? static_cast<PGTextBase*>(segment(i)) : nullptr;
        if (text && text->isOutOfDate() && text->generateTextStitches() == 0) ++count;
    }
    // Runs even when no text was generated, so that other changes of the segments reach the list
    // too.
    updateStitchDesign();
    setStitchesGenerating(0);
    return count;
}

// The stitches leading to a segment from the nearest earlier one that has stitches, computed anew
// from the two ends, not read from the list. Empty for the first such segment, for one without
// stitches and for an index outside the design.
std::vector<PStitch> UnifiedDesign::getConnection(int index) const {
    const GenericSegment* seg = segment(index);
    if (!seg || seg->getStitches().empty()) return {};
    for (int i = index - 1; i >= 0; --i)
        if (!segment(i)->getStitches().empty())
            return connectionStitches(segment(i)->getStitches().back(), seg->getStitches().front());
    return {};
}
