/*
 * Puts runs of stitches into the stitch layer next to an anchor stitch and takes them out again on
 * undo. Both commands turn the anchor node into a list index when they are made, and pass it to
 * insertStitches at each execute. That function writes into the anchor's segment and has the list
 * rebuilt, or into the list itself when there is no segment, and records the place in done_. Undo
 * hands this record to removeInsertion, which relies on the stitches still being at the recorded
 * place.
 */
#include "stitchedit/StitchInsertCmds.h"
#include "designwin/PchWin.h"
#include "editcmds/EditWindow.h"
#include "fosmere/PDesign.h"
#include <algorithm>

namespace stitchedit {

int insertStitches(PchWin& w, UnifiedDesign* d, int anchor, int after, const std::vector<PStitch>& stitches,
                   StitchInsertion& done) {
    done = {};
    PStcDesign& list = w.getStcDesign();
    if (!list.getStitchNode(anchor) || stitches.empty()) return 0;
    const StitchLayout layout(d);
    const Place p = layout.at(anchor);
    done.count = static_cast<int>(stitches.size());
    if (!d || p.segment < 0) {
        done.listIndex = anchor + (after ? 1 : 0);
        // Each stitch goes one place further on, which keeps the run in its given order.
        for (size_t k = 0; k < stitches.size(); ++k)
            if (!list.insert(stitches[k], done.listIndex + static_cast<int>(k))) return 0;
        return 1;
    }
    // After a connection stitch the new ones lead the segment it runs into.
    done.segment = d->segment(p.segment);
    done.offset = p.connection ? 0 : p.offset + (after ? 1 : 0);
    std::vector<PStitch> own = done.segment->getStitches().copy();
    // Keeps the insertion point within the segment's own stitches; an iterator past their end
    // would be invalid.
    done.offset = std::min(done.offset, static_cast<int>(own.size()));
    own.insert(own.begin() + done.offset, stitches.begin(), stitches.end());
    done.segment->setStitches(std::move(own));
    // The mark held before the edit goes into done.marks, from which undo restores it.
    markEdited(*d, {p.segment, 0, 0}, done.marks);
    d->updateStitchDesign();
    return 1;
}

void removeInsertion(PchWin& w, UnifiedDesign* d, StitchInsertion& done) {
    if (done.count == 0) return;
    if (done.segment) {
        std::vector<PStitch> own = done.segment->getStitches().copy();
        const int end = std::min(done.offset + done.count, static_cast<int>(own.size()));
        if (done.offset < end) own.erase(own.begin() + done.offset, own.begin() + end);
        done.segment->setStitches(std::move(own));
        for (const StitchEdits::Mark& m : done.marks.marks) m.segment->markStitchesModified(m.wasModified);
        if (d) d->updateStitchDesign();
    } else {
        // The later stitches close up after each removal, so the index stays the same: three
        // stitches at 5, 6 and 7 go by removing 5 three times.
        for (int k = 0; k < done.count; ++k) w.getStcDesign().remove(done.listIndex);
    }
    // With the count back at 0, a second call does nothing.
    done = {};
}

}  // namespace stitchedit

namespace {
// An index is kept instead of the node, as the list may be rebuilt between execute and undo. -1
// stands for no layer, no node or a node not found, and stops doExecute.
int anchorIndex(IDesignWin* window, PStcNode* node) {
    PchWin* w = editcmds::stitchLayer(window);
    return w && node ? w->getStcDesign().find(node) : -1;
}

void finishInsert(PchWin& w) {
    w.notifyStitchesChanged();
    w.repaint(1);
}
}  // namespace

PStitchAddCmd::PStitchAddCmd(IDesignWin* window, PStcNode* anchor, const PStitch& stitch, int after)
    : PStitchAddCmd(window, anchor, std::vector<PStitch>{stitch}, after) {}

PStitchAddCmd::PStitchAddCmd(IDesignWin* window, PStcNode* anchor, const std::vector<PStitch>& stitches, int after)
    : PPchStateCmd(window), anchor_(anchorIndex(window, anchor)), after_(after ? 1 : 0), stitches_(stitches) {
    // after_ is held as 0 or 1 so that it can be added: anchor 7 gives 8 after it and 7 before it.
    if (anchor_ >= 0) index_ = anchor_ + after_;
}

int PStitchAddCmd::doExecute() {
    PchWin* w = editcmds::stitchLayer(getWindow());
    if (!w || anchor_ < 0) return 0;
    if (!stitchedit::insertStitches(*w, stitchedit::unifiedDesignOf(getWindow()), anchor_, after_, stitches_, done_))
        return 0;
    finishInsert(*w);
    return 1;
}

int PStitchAddCmd::doUndo() {
    PchWin* w = editcmds::stitchLayer(getWindow());
    if (!w) return 0;
    // The selection is dropped first, so that it cannot refer to stitches about to be removed.
    w->setStcSelection(nullptr);
    stitchedit::removeInsertion(*w, stitchedit::unifiedDesignOf(getWindow()), done_);
    finishInsert(*w);
    return 1;
}

PAddStitchesCmd::PAddStitchesCmd(IDesignWin* window, PStcNode* anchor, const std::vector<PStitch>& stitches)
    : PPchStateCmd(window), anchor_(anchorIndex(window, anchor)) {
    if (anchor_ < 0 || stitches.empty() || !anchor) return;
    // One shift serves the whole run and keeps its shape: with the anchor at (100, 50) and a first
    // stitch at (10, 20), everything moves by (90, 30).
    const int dx = anchor->x - stitches.front().x, dy = anchor->y - stitches.front().y;
    stitches_.reserve(stitches.size());
    for (const PStitch& s : stitches) {
        PStitch moved = s;
        // A run moved out of the stitch range would wrap: it is refused.
        if (moved.setPoint(s.x + dx, s.y + dy)) {
            stitches_.clear();
            return;
        }
        stitches_.push_back(moved);
    }
    // Reached only when the whole run fits; after a refusal the index stays -1 and the run is
    // empty.
    index_ = anchor_ + 1;
}

int PAddStitchesCmd::doExecute() {
    PchWin* w = editcmds::stitchLayer(getWindow());
    if (!w || anchor_ < 0 || stitches_.empty()) return 0;
    if (!stitchedit::insertStitches(*w, stitchedit::unifiedDesignOf(getWindow()), anchor_, 1, stitches_, done_))
        return 0;
    finishInsert(*w);
    return 1;
}

int PAddStitchesCmd::doUndo() {
    PchWin* w = editcmds::stitchLayer(getWindow());
    if (!w) return 0;
    w->setStcSelection(nullptr);
    stitchedit::removeInsertion(*w, stitchedit::unifiedDesignOf(getWindow()), done_);
    finishInsert(*w);
    return 1;
}

// Null entries are passed over and do not prevent grouping.
int canGroupSegments(const PList<GenericSegment*>& segments) {
    for (GenericSegment* g : segments)
        if (g && (g->isGroupSeg() || g->isContainerSeg() || g->isMergeSeg())) return 0;
    return 1;
}
