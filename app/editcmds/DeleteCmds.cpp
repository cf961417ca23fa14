/*
 * Takes segments, an embedded object or single stitches out of the design and keeps what undo
 * needs to put them back. Segments move into the command's ownership and return with their former
 * indices; an embedded object is kept as a record under its identifier; stitches are copied by
 * value along with their list index and their place in a segment or connection. Positions are
 * always noted before anything is removed, because a removal shifts whatever follows it. Redo runs
 * the same execute again, so each undo must leave the command ready for that.
 */
#include "editcmds/DeleteCmds.h"
#include "designwin/POleWin.h"
#include "editcmds/EditWindow.h"
#include "fosmere/PStcSelection.h"
#include "outlinewin/UnifiedWindow.h"
#include "rastock/generate.h"
#include <algorithm>
#include <map>

using namespace editcmds;

// ---- segments ----

PDeleteGroupCmd::PDeleteGroupCmd(IDesignWin* window, const PSelection& selection)
    : PDeleteCmd(window), selection_(std::make_unique<PSelection>(selection)) {}

PDeleteGroupCmd::~PDeleteGroupCmd() = default;

int PDeleteGroupCmd::execute() {
    UnifiedWindow* w = unifiedWindow(window_);
    if (!w) return 0;
    UnifiedDesign& design = *w->getUnifiedDesign();
    // Saves the generation state and per-segment data that undo hands back to
    // undoUnifiedSegmentCommand, so it has to come before the deletion.
    preprocessUnifiedSegmentCommand(design, stitchGenState_, commandData_);
    formerIndex_.clear();
    for (GenericSegment* s : selection_->getSegments()) {
        processUnifiedSegmentCommand(design, commandData_, s);
        formerIndex_[s] = design.getSegmentIndex(s);
    }
    // The window gets a copy to work on, so selection_ stays intact for undo and for a redo.
    PSelection doomed(*selection_);
    deletedSegments_.clear();
    w->deleteSegments(&doomed, &deletedSegments_);
    // Each keeps the index it had, for undo (the design renumbered the
    // later ones as the earlier went).
    std::sort(deletedSegments_.begin(), deletedSegments_.end(),
              [&](const auto& a, const auto& b) { return formerIndex_.at(a.get()) < formerIndex_.at(b.get()); });
    // With segments 2 and 5 deleted, the second may have become 4 once the first was gone; it gets
    // 5 back here. Undo then adds them lowest first, so each index is right by the time it is
    // used.
    for (auto& s : deletedSegments_) s->setIndex(formerIndex_.at(s.get()));
    generateDesignStitches(design);
    postprocessUnifiedSegmentCommand(design, commandData_);
    // The selection is dropped so that the window does not go on pointing at segments that have
    // left the design.
    w->setSelection(nullptr, 1);
    w->repaint(1);
    return 1;
}

int PDeleteGroupCmd::undo() {
    if (!selection_) return 1;
    DozWin* w = outlineLayer(window_);
    if (!w) return 0;
    PList<GenericSegment*> back;
    for (auto& s : deletedSegments_) back.add(s.get());
    // The design owns them again once they are in.
    if (!back.isEmpty()) {
        w->addSegments(back, 0, 1, 1, 1);
        // Ownership passes only after the segments are in. Without the release, the clear below
        // would destroy segments the design is using.
        for (auto& s : deletedSegments_) s.release();
    }
    deletedSegments_.clear();
    // The window is given a fresh copy, made once the segments are back, and selection_ stays with
    // the command for the next redo.
    w->setSelection(new PSelection(*selection_), 1);
    UnifiedWindow* u = unifiedWindow(window_);
    if (!u) return 0;
    undoUnifiedSegmentCommand(*u->getUnifiedDesign(), stitchGenState_, commandData_);
    u->repaint(1);
    return 1;
}

// ---- embedded objects ----

namespace {
// Null when the window is null or of another kind, or when its canvas cannot hold embedded
// objects; callers must check.
POleWin* canvasOf(IDesignWin* window) {
    auto* w = dynamic_cast<DesignWin*>(window);
    return w ? dynamic_cast<POleWin*>(w->getCanvas()) : nullptr;
}
}  // namespace

int PDeleteOleObjectCmd::execute() {
    POleWin* canvas = canvasOf(window_);
    if (!canvas) return 0;
    PSite* site = siteId_ ? canvas->findSite(siteId_) : nullptr;
    if (!site) {
        // The selected object may stand in only until one has been taken. After that the command
        // is tied to that identifier, so a redo cannot delete whatever else happens to be
        // selected.
        if (!mayUseSelectedSite_) return 0;
        site = canvas->getSelectedSite();
        if (!site) return 0;
        siteId_ = site->getId();
        mayUseSelectedSite_ = 0;
    }
    if (undoable_) {
        PSiteRecord record;
        record.id = siteId_;
        HRESULT r = canvas->removeSite(record);
        // Set again so that the kept record carries the right identifier whatever the call left in
        // it.
        record.id = siteId_;
        record_ = record;
        window_->repaint(1);
        // canUndo reads this flag: a failed removal leaves nothing to restore.
        undoable_ = r == S_OK ? 1 : 0;
    }
    return 1;
}

int PDeleteOleObjectCmd::undo() {
    if (!undoable_) return 0;
    POleWin* canvas = canvasOf(window_);
    // A missing canvas counts as a failed restore, which also ends the command's undoability.
    HRESULT r = canvas ? canvas->restoreSite(record_) : E_FAIL;
    window_->repaint(1);
    undoable_ = r == S_OK ? 1 : 0;
    return undoable_;
}

// ---- stitches ----

namespace {
// The positions of the stitches at the ascending list indices, walking the
// design as its stitch list is built: per segment with stitches, the
// connection into it, then its own stitches.
std::vector<std::pair<int, StitchPosition>> positionsOf(const UnifiedDesign& d, const std::vector<int>& indices) {
    // The indices must ascend, since both lists are walked once, side by side. Suppose segment 0
    // has 10 stitches and no connection, and segment 1 has 5 after a connection of 2. Index 11
    // then gives k = 1, offset 1 in the connection into segment 1, and index 13 gives k = 3,
    // offset 1 in the segment itself. Indices past the last stitch get no entry.
    std::vector<std::pair<int, StitchPosition>> out;
    size_t next = 0;
    int at = 0;
    for (int i = 0; i < d.numSegs() && next < indices.size(); ++i) {
        GenericSegment* s = d.segment(i);
        const int own = s->getNumStitches();
        // A segment without stitches adds nothing to the list, not even its connection, so at must
        // not move.
        if (own == 0) continue;
        const int connection = static_cast<int>(d.getConnection(i).size());
        for (; next < indices.size() && indices[next] < at + connection + own; ++next) {
            StitchPosition p;
            int k = indices[next] - at;
            if (k < connection) {
                p.connection = i;
                p.offset = k;
            } else {
                p.segment = s;
                p.offset = k - connection;
            }
            out.emplace_back(indices[next], p);
        }
        at += connection + own;
    }
    return out;
}

PStcSelection selectionOfNode(IDesignWin* window, PStcNode* node) {
    PchWin* w = stitchLayer(window);
    static PStcDesign none;
    PStcSelection s(w ? w->getStcDesign() : none);
    s.add(node);
    return s;
}
}  // namespace

PDeleteStcGroupCmd::PDeleteStcGroupCmd(IDesignWin* window, const PStcSelection& selection) : PDeleteStcCmd(window) {
    PchWin* w = stitchLayer(window);
    if (!w) return;
    std::vector<int> indices;
    for (PStcNode* node : selection.getSelectionStitchList()) {
        int i = w->getStcDesign().find(node);
        if (i >= 0) indices.push_back(i);
    }
    std::sort(indices.begin(), indices.end());
    // positionsOf needs ascending indices, and a stitch selected twice must be removed only once.
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    UnifiedWindow* u = unifiedWindow(window);
    // Each index gets an entry even without a unified window; such stitches are then removed from
    // the list alone, with no segment or connection touched.
    for (int i : indices) removedStitches_[i];
    if (!u) return;
    for (const auto& [i, p] : positionsOf(*u->getUnifiedDesign(), indices)) {
        removedStitches_[i].position = p;
        removedStitches_[i].hasPosition = 1;
    }
}

std::vector<int> PDeleteStcGroupCmd::getIndices() const {
    std::vector<int> r;
    for (const auto& e : removedStitches_) r.push_back(e.first);
    return r;
}

namespace {
// The segment whose incoming connection the position names.
GenericSegment* connectionOwner(UnifiedDesign& d, const StitchPosition& p) {
    // A position inside a segment keeps connection at -1 and so gives null.
    return p.connection >= 0 ? d.segment(p.connection) : nullptr;
}
}  // namespace

int PDeleteStcGroupCmd::doExecute() {
    PchWin* w = stitchLayer(getWindow());
    if (!w || removedStitches_.empty()) return 0;
    UnifiedWindow* u = unifiedWindow(getWindow());
    showWaitCursor(getWindow());
    w->setStcSelection(nullptr);
    PStcDesign& stitches = w->getStcDesign();
    // The list and each segment close up once over all their removed
    // stitches, not once per stitch.
    std::vector<int> gone;
    std::map<GenericSegment*, std::vector<int>> bySegment;  // offsets, ascending as the indices
    std::vector<GenericSegment*> connections;               // whose incoming connection loses a stitch
    // This pass only reads from the design, so each index still means what it did at construction.
    // The map runs in ascending order, which keeps gone and the offsets of each segment ascending
    // too.
    for (auto& [index, r] : removedStitches_) {
        const PStcNode* node = stitches.getStitchNode(index);
        if (!node) continue;
        r.stitch = node->getStitch();
        // Undo puts back only the stitches flagged here; an index with no node is passed over in
        // both directions.
        r.removed = 1;
        gone.push_back(index);
        if (!r.hasPosition || !u) continue;
        UnifiedDesign& d = *u->getUnifiedDesign();
        if (GenericSegment* s = r.position.segment) {
            // Read before any mark is set below, so all stitches of one segment record the same
            // earlier state.
            r.wasModified = s->isStitchesModified();
            bySegment[s].push_back(r.position.offset);
        } else if (GenericSegment* c = connectionOwner(d, r.position)) {
            r.wasModified = d.isConnectionStitchesModified(PSelection(c));
            connections.push_back(c);
        }
    }
    stitches.removeAll(gone);
    for (auto& [s, offsets] : bySegment) {
        s->removeStitches(offsets);
        s->markStitchesModified(1);
    }
    // A connection has only its mark set here; one that lost several stitches is listed several
    // times, which just sets the same mark again.
    for (GenericSegment* c : connections) u->getUnifiedDesign()->markConnectionStitchesModified(c, 1);
    w->updateDesignInfo();
    w->notifyStitchesChanged();
    w->repaint(1);
    showArrowCursor(getWindow());
    return 1;
}

int PDeleteStcGroupCmd::doUndo() {
    PchWin* w = stitchLayer(getWindow());
    if (!w) return 0;
    UnifiedWindow* u = unifiedWindow(getWindow());
    showWaitCursor(getWindow());
    w->setStcSelection(nullptr);
    PStcDesign& stitches = w->getStcDesign();
    auto back = std::make_unique<PStcSelection>(stitches);
    // Each goes back where it was, all in one pass over the list and over
    // each segment.
    std::vector<int> restored;
    std::vector<std::pair<int, PStitch>> into;
    std::map<GenericSegment*, std::vector<std::pair<int, PStitch>>> bySegment;
    for (auto& [index, r] : removedStitches_) {
        if (!r.removed) continue;
        // Entries go in at their original indices, lowest first. If 3 and 4 were removed, 3 goes
        // in first and 4 then lands right behind it, as before.
        into.emplace_back(index, r.stitch);
        // Cleared so that a second undo inserts nothing twice; a redo sets it again.
        r.removed = 0;
        restored.push_back(index);
        if (!r.hasPosition || !u) continue;
        UnifiedDesign& d = *u->getUnifiedDesign();
        if (GenericSegment* s = r.position.segment) {
            bySegment[s].emplace_back(r.position.offset, r.stitch);
            s->markStitchesModified(r.wasModified);
        } else if (GenericSegment* c = connectionOwner(d, r.position)) {
            d.markConnectionStitchesModified(c, r.wasModified);
        }
    }
    stitches.insertAll(into);
    for (const auto& [s, put] : bySegment) s->insertStitches(put);
    // Selected once all are back.
    for (int index : restored) back->add(stitches.getStitchNode(index));
    w->setStcSelection(back.release());
    w->updateDesignInfo();
    w->notifyStitchesChanged();
    w->repaint(1);
    showArrowCursor(getWindow());
    return 1;
}

// A node the design does not hold leaves no recorded index, and doExecute then answers 0.
PDeleteStcPointCmd::PDeleteStcPointCmd(IDesignWin* window, PStcNode* node)
    : PDeleteStcGroupCmd(window, selectionOfNode(window, node)) {}
