/*
 * Maps an index of the stitch list back to the segment or connection that supplied it, and uses
 * that mapping to change the list and the segments together. The layout is computed once at
 * construction, so it holds only while stitch counts and connections stay as they were. A write
 * records the old value and changes the list at once, but collects the segment's stitches in a
 * copy, so finish must follow the last write. Undo walks the same record backwards.
 */
#include "stitchedit/StitchWrites.h"
#include "designwin/PchWin.h"
#include "editcmds/EditWindow.h"
#include "fosmere/PDesign.h"
#include "fosmere/PFilterMap.h"
#include "fosmere/PSelection.h"
#include "outlinewin/UnifiedWindow.h"
#include <algorithm>

namespace stitchedit {

StitchLayout::StitchLayout(const UnifiedDesign* d) {
    if (!d) return;
    int at = 0;
    for (int i = 0; i < d->numSegs(); ++i) {
        const int own = d->segment(i)->getNumStitches();
        // An empty segment gets no run, so the previous segment found for a later one is the
        // nearest that has stitches.
        if (own == 0) continue;
        const int connection = static_cast<int>(d->getConnection(i).size());
        // With 3 own stitches, then a 4-stitch connection into a segment of 2, the runs start at 0
        // and 3, and the second segment's own stitches start at 7.
        runs_.push_back({at, i, connection, own});
        at += connection + own;
    }
}

StitchShown::StitchShown(PchWin& w)
    : w_(w),
      d_(dynamic_cast<UnifiedWindow*>(&w) ? dynamic_cast<UnifiedWindow*>(&w)->getUnifiedDesign() : nullptr),
      layout_(d_) {}

const GenericSegment* StitchShown::segmentAt(int index) const {
    const Place p = layout_.at(index);
    return d_ && p.segment >= 0 && p.segment < d_->numSegs() ? d_->segment(p.segment) : nullptr;
}

int StitchShown::isVisible(int index) const {
    if (!w_.isStcVisible(index)) return 0;
    const GenericSegment* s = segmentAt(index);
    // A stitch that belongs to no segment cannot be filtered out, so the window's answer stands.
    return s && d_->getFilterMap().isHidden(s) ? 0 : 1;
}

int StitchShown::isLocked(int index) const {
    if (w_.isStcLocked(index)) return 1;
    const GenericSegment* s = segmentAt(index);
    return s && s->isLocked() ? 1 : 0;
}

Place StitchLayout::at(int index) const {
    // Finds the first run starting beyond the index and steps back one, which relies on the runs
    // being in rising order of start. A negative index gives the empty place.
    auto it = std::upper_bound(runs_.begin(), runs_.end(), index, [](int i, const Run& r) { return i < r.start; });
    if (it == runs_.begin()) return {};
    const Run& r = *--it;
    if (index < r.start + r.connection) return {r.segment, 1, index - r.start};
    if (index < r.start + r.connection + r.own) return {r.segment, 0, index - r.start - r.connection};
    return {};
}

int StitchLayout::ownStart(int segment) const {
    for (const Run& r : runs_)
        if (r.segment == segment) return r.start + r.connection;
    return -1;
}

bool StitchLayout::previous(int segment, int& before, int& end) const {
    for (size_t i = 1; i < runs_.size(); ++i)
        if (runs_[i].segment == segment) {
            before = runs_[i - 1].segment;
            end = runs_[i].start;
            return true;
        }
    return false;
}

UnifiedDesign* unifiedDesignOf(IDesignWin* window) {
    UnifiedWindow* u = editcmds::unifiedWindow(window);
    return u ? u->getUnifiedDesign() : nullptr;
}

void markEdited(UnifiedDesign& d, const Place& p, StitchEdits& edits) {
    if (p.segment < 0) return;
    GenericSegment* s = d.segment(p.segment);
    // Only the first mark per segment and kind is kept, because a later one would remember the
    // value this command set.
    for (const StitchEdits::Mark& m : edits.marks)
        if (m.segment == s && m.connection == p.connection) return;
    if (p.connection) {
        edits.marks.push_back({s, 1, d.isConnectionStitchesModified(PSelection(s))});
        d.markConnectionStitchesModified(s, 1);
    } else {
        edits.marks.push_back({s, 0, s->isStitchesModified()});
        s->markStitchesModified(1);
    }
}

StitchValueWriter::StitchValueWriter(PchWin& w, UnifiedDesign* d, StitchEdits& edits)
    : w_(w), d_(d), edits_(edits), layout_(d) {}

int StitchValueWriter::write(int index, const PStitch& value) {
    PStcNode* node = w_.getStcDesign().getStitchNodeForChange(index);
    if (!node) return 0;
    const Place p = layout_.at(index);
    GenericSegment* owner = nullptr;
    if (d_ && p.segment >= 0) {
        if (p.connection) return 0;
        owner = d_->segment(p.segment);
    }
    edits_.stitches.push_back({index, node->getStitch(), owner, p.offset});
    if (owner) {
        // The copy is taken at the first write only; later writes to the segment build on it.
        auto [it, fresh] = own_.try_emplace(owner);
        if (fresh) it->second = owner->getStitches().copy();
        std::vector<PStitch>& own = it->second;
        if (p.offset < 0 || p.offset >= static_cast<int>(own.size())) return 0;
        const PStitch& old = own[static_cast<size_t>(p.offset)];
        // A one-stitch segment is both ends at once.
        const bool end = p.offset == 0 || p.offset + 1 == static_cast<int>(own.size());
        if (end && (old.x != value.x || old.y != value.y)) moved_ = 1;
        own[static_cast<size_t>(p.offset)] = value;
        markEdited(*d_, p, edits_);
    }
    node->getStitch() = value;
    return 1;
}

void StitchValueWriter::finish() {
    for (auto& [segment, own] : own_) segment->setStitches(std::move(own));
    own_.clear();
    if (moved_ && d_) {
        d_->updateStitchDesign();
        rebuilt_ = 1;
        edits_.rebuilt = 1;
    }
}

void undoEdits(PchWin& w, UnifiedDesign* d, StitchEdits& edits) {
    std::map<GenericSegment*, std::vector<PStitch>> own;
    // Going backwards matters when an index was written twice: A to B to C is recorded as A, B,
    // and ends at A again.
    for (auto it = edits.stitches.rbegin(); it != edits.stitches.rend(); ++it) {
        // After a rebuild the recorded list indices may no longer fit, so stitches with a segment
        // are restored through it alone.
        if (!edits.rebuilt || !it->segment)
            if (PStcNode* node = w.getStcDesign().getStitchNodeForChange(it->index)) node->getStitch() = it->before;
        if (!it->segment) continue;
        auto [at, fresh] = own.try_emplace(it->segment);
        if (fresh) at->second = it->segment->getStitches().copy();
        if (it->offset >= 0 && it->offset < static_cast<int>(at->second.size()))
            at->second[static_cast<size_t>(it->offset)] = it->before;
    }
    for (auto& [segment, stitches] : own) segment->setStitches(std::move(stitches));
    for (auto it = edits.marks.rbegin(); it != edits.marks.rend(); ++it) {
        if (it->connection && d)
            d->markConnectionStitchesModified(it->segment, it->wasModified);
        else if (!it->connection)
            it->segment->markStitchesModified(it->wasModified);
    }
    // Must come after the segments have their old stitches back, since the list is built from
    // them.
    if (edits.rebuilt && d) d->updateStitchDesign();
    edits = {};
}

}  // namespace stitchedit
