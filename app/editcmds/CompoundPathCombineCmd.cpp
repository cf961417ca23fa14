/*
 * Merges the selected path segments into one compound segment and can take that apart again. The
 * first execute picks the target and the merge order and records indices and paths; later executes
 * reuse those records. Each execution refills the box form mementos, the client mementos and
 * taken_, and undo uses them up and empties them, so execute and undo have to alternate. For kinds
 * 3 to 6, adjustStitchClient then rewrites the target's first stitch client so that positions
 * taken from the merged segments fit the combined path list.
 */
#include "editcmds/CompoundPathCombineCmd.h"
#include "editcmds/EditWindow.h"
#include "editcmds/UpdateCodes.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "jorlane/SliceLinePlaces.h"
#include "outlinewin/UnifiedWindow.h"
#include "rastock/CompoundQueries.h"
#include "rastock/rastock.h"
#include <algorithm>

CompoundPathCombineCmd::CompoundPathCombineCmd(IDesignWin* window, PDesign* design, PSelection* selection, int kind)
    : PBaseCmd(window), window_(window), combineKind_(kind) {
    (void)design;
    // The segment pointers are copied, so the command does not need the selection object after
    // construction. A null selection leaves the list empty, and execute then finds no target.
    if (selection)
        for (GenericSegment* s : selection->getSegments()) selectedSegments_.add(s);
}

CompoundPathCombineCmd::~CompoundPathCombineCmd() = default;

int CompoundPathCombineCmd::execute() {
    DozWin* outline = editcmds::outlineLayer(window_);
    UnifiedDesign* design = window_ ? window_->getUnifiedDesign() : nullptr;
    if (!outline || !design) return 0;
    // The choice is made once. A redo finds target_ set and skips this block, so the recorded
    // indices keep describing the design as it was before the first merge.
    if (!target_ && mergedSegments_.empty()) {
        std::vector<PathSeg*> ordered;
        // Only path segments that are in the design qualify; a negative index means the segment is
        // not there.
        for (GenericSegment* s : selectedSegments_)
            if (auto* p = dynamic_cast<PathSeg*>(s); p && design->getSegmentIndex(p) >= 0) ordered.push_back(p);
        // The selection may list segments in another order than the design. Sorting by index fixes
        // the order in which sub-paths are appended and makes the recorded indices ascend.
        std::stable_sort(ordered.begin(), ordered.end(), [&](PathSeg* a, PathSeg* b) {
            return design->getSegmentIndex(a) < design->getSegmentIndex(b);
        });
        // Kind 2 passes over artwork until it meets a segment that is not; other kinds take the
        // first one. The loop ends as soon as target_ is set, so the erase below cannot disturb a
        // further round.
        for (size_t i = 0; i < ordered.size() && !target_; ++i)
            if (combineKind_ != 2 || !ordered[i]->isArtworkSeg()) {
                target_ = ordered[i];
                // With kind 2, artwork at 2 and 5 and the stitched segment at 7, i is 2:
                // targetOwnIndex_ is 7 and targetIndex_ is 5, its place once the two before it are
                // gone.
                targetOwnIndex_ = design->getSegmentIndex(target_);
                // The merged segments before it leave the design first.
                targetIndex_ = targetOwnIndex_ - static_cast<int>(i);
                ordered.erase(ordered.begin() + static_cast<long>(i));
            }
        if (target_) {
            mergedSegments_ = ordered;
            // Indices and target paths are recorded while all the segments are still in the
            // design; undo depends on these untouched values.
            for (PathSeg* m : mergedSegments_) mergedIndices_.push_back(design->getSegmentIndex(m));
            targetPaths_ = target_->getSimplePaths();
        }
    }
    preprocessUnifiedSegmentCommand(*design, genState_, commandData_);
    if (!target_) return 0;
    outline->setSelection(nullptr, 1);
    // Box forms are reset, and their mementos kept, before the paths are gathered.
    // boxformMementos_ runs parallel to mergedSegments_, which undo relies on to match them by
    // position.
    targetBoxformMemento_ = target_->resetBoxform();
    // Starting from a copy of the target's paths keeps their numbers unchanged, so only positions
    // from merged segments need shifting later.
    PathSeg::SimplePathList combined(target_->getSimplePaths());
    for (PathSeg* m : mergedSegments_) {
        boxformMementos_.push_back(m->resetBoxform());
        for (const auto& p : m->getSimplePaths()) combined.add(p);
    }
    PSelection all;
    for (PathSeg* m : mergedSegments_) all.add(m);
    all.add(target_);
    // This runs for each segment concerned while it is still in the design, before deleteSegments
    // takes it out.
    for (GenericSegment* s : all.getSegments()) processUnifiedSegmentCommand(*design, commandData_, s);
    std::vector<std::unique_ptr<GenericSegment>> taken;
    outline->deleteSegments(&all, &taken);
    // The target is released because it goes straight back into the design; letting taken destroy
    // it would leave target_ dangling. The others move to taken_, which owns them until undo.
    for (auto& t : taken)
        if (t.get() == target_)
            (void)t.release();
        else
            taken_.push_back(std::move(t));
    // At its place, whatever the window's insert position.
    target_->setIndex(targetIndex_);
    outline->insertSegment(target_, targetIndex_, 1);
    target_->setSimplePaths(combined);
    target_->setOutOfDate(1);
    // Has to follow setSimplePaths, since the shifted positions name paths that exist only in the
    // combined list.
    if (combineKind_ >= 3 && combineKind_ <= 6) adjustStitchClient();
    auto* selection = new PSelection(target_);
    outline->setSelection(selection, 1);
    PList<GenericSegment*> changed;
    changed.add(target_);
    editcmds::notifyDesign(window_, editcmds::kChangedInPlace, changed);
    editcmds::regenerateSelection(window_, outline->getSelection(0));
    postprocessUnifiedSegmentCommand(*design, commandData_);
    return 1;
}

// Changes the target's first client only through actions, and stores each memento it gets in the
// order applied, so that undo can replay them backwards.
void CompoundPathCombineCmd::adjustStitchClient() {
    if (target_->getStitchClients().isEmpty()) return;
    StitchClientBase& client = *target_->getStitchClients()[0];
    auto apply = [&](StitchClientBaseAction* action) {
        std::unique_ptr<StitchClientBaseAction> owned(action);
        if (!owned) return;
        if (StitchClientMemento* m = client.applyAction(*owned)) clientMementos_.emplace_back(m);
    };
    // Each merged segment's paths follow the target's in the combined
    // list: places on them move by the paths before them.
    std::vector<int> pathOffset;
    // With 2 target paths and merged segments of 1 and 3 paths, the offsets are 2 and 3, and path
    // 1 of the second merged segment becomes path 4.
    int offset = static_cast<int>(targetPaths_.length());
    for (PathSeg* m : mergedSegments_) {
        pathOffset.push_back(offset);
        offset += m->getSimplePaths().length();
    }
    // A line ending on a slice line names it by its index among the
    // client's slice lines: a merged segment's follow those held before.
    auto heldSlices = [&] {
        StitchClientAngleLineList held;
        StitchClientQuery_GetSliceLines query(held);
        return client.query(query) == 0 ? static_cast<int>(held.size()) : 0;
    };
    // So does a line starting on one of the segment's angle lines.
    auto heldLines = [&] {
        int count = 0;
        StitchClientQuery_NumAngleLines query(count);
        return client.query(query) == 0 ? count : 0;
    };
    int lineOffset = 0;
    // Position type 1 is shifted by the slice count, type 2 by the angle line count, and the rest
    // by the path offset; the place along the line or path stays as it was. lineOffset is captured
    // by reference, so it must be set before a segment's lines are shifted.
    auto shifted = [&lineOffset](const StitchClientGenericPoint& p, int by, int bySlices) {
        const StitchClientPathPosition& pos = p.getPos();
        if (getPosType(pos) == 1) return makeSliceLinePosition(pos.getIndex() + bySlices, pos.getPosition().t);
        if (getPosType(pos) == 2) return makeAngleLinePosition(pos.getIndex() + lineOffset, pos.getPosition().t);
        return StitchClientPathPosition(pos.getIndex() + by, pos.getPosition());
    };
    if (combineKind_ == 3)
        for (size_t k = 0; k < mergedSegments_.size(); ++k) {
            PathSeg* m = mergedSegments_[k];
            if (m->getStitchClients().isEmpty()) continue;
            const StitchClientBase& own = *m->getStitchClients()[0];
            const int sliceOffset = heldSlices();
            lineOffset = heldLines();
            StitchClientAngleLineList lines;
            StitchClientQuery_GetAngleLines angleQuery(lines);
            if (own.query(angleQuery) == 0)
                for (const auto& [ends, tag] : lines)
                    apply(GenericStitchClientFactory::createAddAngleLineAction(
                        shifted(ends.first, pathOffset[k], sliceOffset),
                        shifted(ends.second, pathOffset[k], sliceOffset), tag));
            StitchClientAngleLineList slices;
            StitchClientQuery_GetSliceLines sliceQuery(slices);
            if (own.query(sliceQuery) == 0)
                for (const auto& [ends, tag] : slices)
                    apply(GenericStitchClientFactory::createAddSliceLineAction(
                        shifted(ends.first, pathOffset[k], sliceOffset),
                        shifted(ends.second, pathOffset[k], sliceOffset), tag));
        }
    // The combined segment ends where the last merged one ended.
    PathSeg* source = mergedSegments_.empty() ? target_ : mergedSegments_.back();
    // The exit's path index moves by the last segment's offset. With nothing merged the target is
    // its own source and the offset is 0.
    const int sourceOffset = mergedSegments_.empty() ? 0 : pathOffset.back();
    if (!source->getStitchClients().isEmpty()) {
        StitchClientPathPosition position;
        DPoint point;
        StitchClientQuery_GetExitPoint exitQuery(position, point);
        if (source->getStitchClients()[0]->query(exitQuery) == 0)
            apply(GenericStitchClientFactory::createSetExitPointAction(
                StitchClientPathPosition(position.getIndex() + sourceOffset, position.getPosition()), point));
    }
    if (combineKind_ != 6) apply(GenericStitchClientFactory::createSetBranchingAction(1));
}

int CompoundPathCombineCmd::undo() {
    DozWin* outline = editcmds::outlineLayer(window_);
    UnifiedDesign* design = window_ ? window_->getUnifiedDesign() : nullptr;
    if (!target_ || !outline || !design) return 0;
    PList<GenericSegment*> back;
    for (size_t k = 0; k < mergedSegments_.size(); ++k) {
        // The recorded index is set on each segment before addSegments puts them back into the
        // design.
        mergedSegments_[k]->setIndex(mergedIndices_[k]);
        back.add(mergedSegments_[k]);
    }
    outline->addSegments(back, 0, 1, 1, 1);
    // The design holds these segments again, so taken_ gives them up without deleting them.
    for (auto& t : taken_) (void)t.release();
    taken_.clear();
    // Newest first, since each action was applied to the state the earlier ones left. This happens
    // while the target still has the combined paths those actions refer to.
    if (!target_->getStitchClients().isEmpty())
        for (auto it = clientMementos_.rbegin(); it != clientMementos_.rend(); ++it)
            target_->getStitchClients()[0]->undoAction(**it);
    clientMementos_.clear();
    // The target is taken out and inserted again to move it from targetIndex_ to its own index,
    // from 5 back to 7 in the example in execute.
    outline->removeSegment(target_);
    target_->setIndex(targetOwnIndex_);
    outline->insertSegment(target_, targetOwnIndex_, 1);
    target_->setSimplePaths(targetPaths_);
    // Box forms return after the paths, in the reverse of the order in which execute reset them:
    // merged segments from last to first, then the target.
    for (size_t k = mergedSegments_.size(); k-- > 0;)
        if (k < boxformMementos_.size() && boxformMementos_[k]) mergedSegments_[k]->restore(*boxformMementos_[k]);
    boxformMementos_.clear();
    if (targetBoxformMemento_) target_->restore(*targetBoxformMemento_);
    targetBoxformMemento_.reset();
    auto* selection = new PSelection(target_);
    for (PathSeg* m : mergedSegments_) selection->add(m);
    outline->setSelection(selection, 1);
    PList<GenericSegment*> changed;
    changed.add(target_);
    editcmds::notifyDesign(window_, editcmds::kChangedInPlace, changed);
    undoUnifiedSegmentCommand(*design, genState_, commandData_);
    editcmds::regenerateSelection(window_, nullptr);
    return 1;
}

int CompoundPathCombineCmd::canPreserveStcEdits() {
    UnifiedDesign* design = window_ ? window_->getUnifiedDesign() : nullptr;
    if (!design || !editcmds::unifiedWindow(window_) || selectedSegments_.isEmpty()) return 1;
    PSelection selection(selectedSegments_);
    if (design->isConnectionStitchesModified(selection)) return 0;
    // A segment no longer in the design has a negative index and is passed over rather than looked
    // up.
    for (GenericSegment* s : selectedSegments_)
        if (design->getSegmentIndex(s) >= 0 && design->isSegmentStitchesModified(design->getSegmentIndex(s))) return 0;
    return 1;
}

int CompoundPathCombineCmd::getStcEditWarningType() {
    UnifiedDesign* design = window_ ? window_->getUnifiedDesign() : nullptr;
    return design && editcmds::unifiedWindow(window_) && design->getSTOFlag() && design->getSegmentsSTO() ? 2 : 0;
}
