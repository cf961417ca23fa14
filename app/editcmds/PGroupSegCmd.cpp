/*
 * Moves segments between the design and a group segment, with ownership following them: a group
 * outside the design is held by ownedGroup_, while group_ keeps pointing at it in either place.
 * Each execute saves the stitch state before changing segments, then generates stitches and runs
 * the postprocessing; each undo restores the segments first and the stitch state afterwards. Redo
 * therefore works on the same group object. The anonymous helpers supply the window cast, the edit
 * checks and the ungrouping order.
 */
#include "editcmds/PGroupSegCmd.h"
#include "corrith/contexts.h"
#include "fosmere/PSelection.h"
#include "outlinewin/UnifiedWindow.h"
#include <algorithm>
#include <climits>
#include <numeric>

namespace {
// Null for any other kind of window as well as for a null pointer; the commands then return 0
// without changing anything.
UnifiedWindow* groupCmdWindow(IDesignWin* w) { return dynamic_cast<UnifiedWindow*>(w); }

// Whether the segments' stitches or the connections into them were edited
// by hand, so that regrouping them loses those edits.
int groupStitchesEdited(IDesignWin* window, const PList<GenericSegment*>& segments) {
    UnifiedWindow* unified = groupCmdWindow(window);
    if (!unified) return 0;
    UnifiedDesign& design = *unified->getUnifiedDesign();
    for (GenericSegment* s : segments)
        if (s && s->isStitchesModified()) return 1;
    return design.isConnectionStitchesModified(PSelection(segments)) ? 1 : 0;
}

int groupWarningType(IDesignWin* window) {
    UnifiedWindow* unified = groupCmdWindow(window);
    if (!unified) return 0;
    UnifiedDesign& design = *unified->getUnifiedDesign();
    return design.getSTOFlag() && design.getSegmentsSTO() ? 2 : 0;
}

// Where ungrouped members go back to, in the order they go in: each at the
// index it had before grouping, one without (-1) at the group's index plus
// its count among those; ascending, and of two asking for one index the
// later in the group comes second.
std::vector<std::pair<int, GenericSegment*>> ungroupPlaces(const PList<GenericSegment*>& members, int groupIndex) {
    std::vector<std::pair<int, GenericSegment*>> places;
    int k = 0;
    for (GenericSegment* m : members) {
        // With the group at 4 and members that had 7, -1, 2, -1, the places are 7, 4, 2, 5, sorted
        // to 2, 4, 5, 7. The sort must be stable to keep group order between equal places.
        if (!m) continue;
        int index = m->getIndex();
        places.emplace_back(index == -1 ? groupIndex + k++ : index, m);
    }
    std::stable_sort(places.begin(), places.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return places;
}
}  // namespace

// ---- grouping ----

PGroupSegCmd::PGroupSegCmd(IDesignWin* window, const PList<GenericSegment*>& segments)
    : PBaseCmd(window), window_(window), members_(segments) {}

PGroupSegCmd::~PGroupSegCmd() { window_ = nullptr; }

int PGroupSegCmd::execute() {
    UnifiedWindow* unified = groupCmdWindow(window_);
    if (!unified) return 0;
    UnifiedDesign& design = *unified->getUnifiedDesign();
    preprocessUnifiedSegmentCommand(design, stitchGenState_, commandData_);
    // Done once: a redo must use the group and the index of the first execution, which undo hands
    // back through ownedGroup_.
    if (!groupMade_) {
        groupMade_ = 1;
        if (!members_.isEmpty()) {
            groupIndex_ = INT_MAX;
            for (GenericSegment* m : members_)
                if (m) groupIndex_ = std::min(groupIndex_, m->getIndex());
            ownedGroup_ = std::make_unique<PGroupSeg>();
            ownedGroup_->setIndex(groupIndex_);
            group_ = ownedGroup_.get();
        }
    }
    // ownedGroup_ is empty while the group is in the design, so a second execute without an undo
    // between stops here.
    if (!group_ || !ownedGroup_) return 0;
    PSelection selection(members_);
    // The members leave the design keeping the indices they had; the group
    // keeps them in list order, and undo puts each back at its index.
    auto taken = unified->takeSegments(&selection);
    unified->setSelection(nullptr, 1);
    // Rebuilt on each redo and kept parallel to the group's members, as undo pairs the two by
    // position.
    memberIndices_.clear();
    for (auto& m : taken) {
        memberIndices_.push_back(m->getIndex());
        ownedGroup_->addMember(std::move(m));
    }
    // Ownership leaves the command here; group_ stays valid as a plain pointer for the selection
    // and for undo.
    unified->insertSegment(ownedGroup_.release(), groupIndex_, 0);
    unified->setSelection(new PSelection(group_), 1);
    design.generateStitches();
    postprocessUnifiedSegmentCommand(design, commandData_);
    return 1;
}

int PGroupSegCmd::undo() {
    if (!group_) return 0;
    UnifiedWindow* unified = groupCmdWindow(window_);
    if (!unified) return 0;
    unified->setSelection(nullptr, 1);
    auto members = group_->releaseMembers();
    // The command takes the group back only when the removal reports 0, so that it never has two
    // owners.
    if (unified->removeSegment(group_) == 0) ownedGroup_.reset(group_);
    // Ascending by the recorded index, so that each member lands exactly
    // where it was whatever the order of the list.
    std::vector<size_t> order(members.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Recorded indices 5, 2, 3 give the order 1, 2, 0 and insertions at 2, 3 and 5. Inserting at 5
    // first would count places that the lower members have yet to fill.
    auto indexOf = [&](size_t k) { return k < memberIndices_.size() ? memberIndices_[k] : INT_MAX; };
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return indexOf(a) < indexOf(b); });
    for (size_t k : order) {
        members[k]->setGenericSegDesign(nullptr);
        unified->insertSegment(members[k].release(), indexOf(k), 0);
    }
    if (!members_.isEmpty()) unified->setSelection(new PSelection(members_[0]), 1);
    undoUnifiedSegmentCommand(*unified->getUnifiedDesign(), stitchGenState_, commandData_);
    return 1;
}

// Asks about hand edits in the listed members, so the answer is 0 exactly when regrouping would
// lose some.
int PGroupSegCmd::canPreserveStcEdits() { return groupStitchesEdited(window_, members_) ? 0 : 1; }

int PGroupSegCmd::getStcEditWarningType() { return window_ ? groupWarningType(window_) : 0; }

// ---- ungrouping ----

PUnGroupSegCmd::PUnGroupSegCmd(IDesignWin* window, PGroupSeg* group)
    : PBaseCmd(window), window_(window), group_(group) {}

PUnGroupSegCmd::~PUnGroupSegCmd() { window_ = nullptr; }

int PUnGroupSegCmd::execute() {
    UnifiedWindow* unified = groupCmdWindow(window_);
    if (!unified || !group_) return 0;
    UnifiedDesign& design = *unified->getUnifiedDesign();
    preprocessUnifiedSegmentCommand(design, stitchGenState_, commandData_);
    unified->setSelection(nullptr, 1);
    // Read while the group is still in the design; undo puts the group back here.
    groupIndex_ = group_->getIndex();
    auto released = group_->releaseMembers();
    std::vector<GenericSegment*> members;
    for (auto& m : released) {
        m->setGenericSegDesign(nullptr);
        members.push_back(m.release());  // the design's from the insertion below
    }
    // members_ outlives this call, since undo needs the members in their group order.
    for (GenericSegment* m : members) members_.add(m);
    processUnifiedSegmentCommand(design, commandData_, group_);
    int keepOrder = 1;
    if (PProfileWorkstationContext* workstation = unified->getWorkstation())
        keepOrder = workstation->getIsUngroupKeepOrigOrder();
    if (keepOrder) {
        auto places = ungroupPlaces(members_, groupIndex_);
        if (unified->removeSegment(group_) == 0) ownedGroup_.reset(group_);
        int n = design.numSegs();
        int last = -1;
        for (auto& [index, member] : places) {
            // The place is capped at the current end and pushed past the member before it. Two
            // members asking for 3 land at 3 and 4; with five segments present, an index of 9
            // becomes 5.
            int at = std::max(std::min(index, n), last + 1);
            unified->insertSegment(member, at, 0);
            last = member->getIndex();
            ++n;
        }
    } else {
        // The members go in ahead of the group and push it back: with the group at 3, two members
        // take 3 and 4, and removing the group from behind them leaves their places alone.
        for (size_t k = 0; k < members.size(); ++k)
            unified->insertSegment(members[k], groupIndex_ + static_cast<int>(k), 0);
        if (unified->removeSegment(group_) == 0) ownedGroup_.reset(group_);
    }
    unified->setSelection(new PSelection(members_), 1);
    design.generateStitches();
    postprocessUnifiedSegmentCommand(design, commandData_);
    window_->repaint(1);
    return 1;
}

int PUnGroupSegCmd::undo() {
    UnifiedWindow* unified = groupCmdWindow(window_);
    // Without ownedGroup_ the group was not taken out by execute, so there is nothing to refill.
    if (!unified || !ownedGroup_) return 0;
    // Every member comes out, the highest placed first.
    std::vector<GenericSegment*> placed;
    for (GenericSegment* m : members_) placed.push_back(m);
    std::stable_sort(placed.begin(), placed.end(),
                     [](GenericSegment* a, GenericSegment* b) { return a->getIndex() > b->getIndex(); });
    for (GenericSegment* m : placed) unified->removeSegment(m);
    unified->setSelection(nullptr, 1);
    // Goes by members_, not by the sorted list, so the group gets its own member order back and
    // owns the members again.
    for (GenericSegment* m : members_) ownedGroup_->addMember(std::unique_ptr<GenericSegment>(m));
    unified->insertSegment(ownedGroup_.release(), groupIndex_, 0);
    unified->setSelection(new PSelection(group_), 1);
    undoUnifiedSegmentCommand(*unified->getUnifiedDesign(), stitchGenState_, commandData_);
    window_->repaint(1);
    // Emptied because the next execute appends the members anew; otherwise each would be listed
    // twice.
    members_.clear();
    return 1;
}

int PUnGroupSegCmd::canPreserveStcEdits() {
    PList<GenericSegment*> group;
    group.add(group_);
    return groupStitchesEdited(window_, group) ? 0 : 1;
}

int PUnGroupSegCmd::getStcEditWarningType() { return window_ ? groupWarningType(window_) : 0; }
