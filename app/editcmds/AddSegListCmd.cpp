/*
 * Inserts a list of segments into the unified design as an undoable command: at one index, at the
 * indexes the segments carry, or spread over ranges. The constructors only store the request and
 * let takeOver() claim the segments that no design holds yet. execute() inserts them, gives up
 * those the design accepted, and then brings stitches, listeners and window up to date. undo()
 * takes the segments back into owned_, so that execute() can insert them again. At any time a
 * segment therefore has one owner, either the design or this command.
 */
#include "editcmds/AddSegListCmd.h"
#include "corvane/UpdateMsg.h"
#include "editcmds/UpdateCodes.h"
#include "fosmere/PSelection.h"
#include "outlinewin/UnifiedWindow.h"
#include <algorithm>
#include <set>

namespace {
PList<GenericSegment*> oneSegmentList(GenericSegment* s) {
    PList<GenericSegment*> l;
    l.add(s);
    return l;
}
// Whether the connection stitches leading into the segment at the index
// were edited by hand.
bool addSegConnectionEdited(UnifiedDesign& design, int index) {
    // A null from segment() counts as not edited, so a position without a segment never stands in
    // the way of keeping the edits.
    GenericSegment* s = design.segment(index);
    return s && design.isConnectionStitchesModified(PSelection(s));
}
// Ranges that rise without overlapping, in a design without an insert
// position inside it, land where they say whichever way they go in: they can
// go in as one insertion.
bool addSegRangesInOnePass(const std::list<AddSegListCmd::SegmentRange>& ranges, int count, DozWin& outline,
                           UnifiedDesign& design) {
    if (outline.getInsertIndex() < design.numSegs()) return false;
    // The first position after the ranges seen so far. A range with insertIndex 2, first 0 and
    // last 1 fills positions 2 and 3 and makes this 4; a next range starting at 3 would fail the
    // test, one at 4 passes.
    int end = 0;
    for (const AddSegListCmd::SegmentRange& r : ranges) {
        if (r.insertIndex < end || r.first < 0 || r.last < r.first || r.last >= count) return false;
        end = r.insertIndex + (r.last - r.first + 1);
    }
    return true;
}
}  // namespace

AddSegListCmd::AddSegListCmd(IDesignWin* window, GenericSegment* segment)
    : PBaseCmd(window), window_(window), segments_(oneSegmentList(segment)) {
    takeOver();
}

AddSegListCmd::AddSegListCmd(IDesignWin* window, int index, GenericSegment* segment, int deferGeneration)
    : PBaseCmd(window),
      window_(window),
      segments_(oneSegmentList(segment)),
      insertIndex_(index),
      deferGeneration_(deferGeneration) {
    takeOver();
}

AddSegListCmd::AddSegListCmd(IDesignWin* window, const PList<GenericSegment*>& segments)
    : PBaseCmd(window), window_(window), segments_(segments) {
    takeOver();
}

AddSegListCmd::AddSegListCmd(IDesignWin* window, int index, const PList<GenericSegment*>& segments)
    : PBaseCmd(window), window_(window), segments_(segments), insertIndex_(index) {
    takeOver();
}

AddSegListCmd::AddSegListCmd(IDesignWin* window, int index, const PList<GenericSegment*>& segments, int usesCommandData,
                             int deferGeneration)
    : PBaseCmd(window),
      window_(window),
      segments_(segments),
      insertIndex_(index),
      usesCommandData_(usesCommandData),
      deferGeneration_(deferGeneration) {
    takeOver();
}

// In each range, first and last are inclusive positions in segments, while insertIndex is a
// position in the design.
AddSegListCmd::AddSegListCmd(IDesignWin* window, std::list<SegmentRange> ranges, const PList<GenericSegment*>& segments,
                             int deferGeneration)
    : PBaseCmd(window),
      window_(window),
      segments_(segments),
      ranges_(std::move(ranges)),
      useRanges_(1),
      deferGeneration_(deferGeneration) {
    takeOver();
}

// The window is not owned. Segments still in owned_ are deleted with it, which covers a command
// never executed or one that was undone.
AddSegListCmd::~AddSegListCmd() { window_ = nullptr; }

void AddSegListCmd::takeOver() {
    // A segment listed twice is owned once; one already in a design is the
    // design's.
    std::set<GenericSegment*> seen;
    // The set insertion comes last in the condition and succeeds only for the first occurrence; a
    // second unique_ptr to the same segment would delete it twice.
    for (GenericSegment* s : segments_)
        if (s && !s->getGenericSegDesign() && seen.insert(s).second) owned_.emplace_back(s);
}

// Must follow every insertion, or design and command would both own the segments. A segment that
// now reports a design is let go without being deleted; one that was not accepted stays owned
// here.
void AddSegListCmd::releaseInserted() {
    std::vector<std::unique_ptr<GenericSegment>> out;
    for (auto& s : owned_) {
        if (s->getGenericSegDesign())
            (void)s.release();  // the design's now
        else
            out.push_back(std::move(s));
    }
    owned_ = std::move(out);
}

int AddSegListCmd::execute() {
    auto* unified = dynamic_cast<UnifiedWindow*>(window_);
    // Any other window, or none, ends the command with 0 before anything has changed.
    if (!unified) return 0;
    UnifiedDesign& design = *unified->getUnifiedDesign();
    // Runs before the insertion and fills the two members that undo() later passes to
    // undoUnifiedSegmentCommand().
    if (!deferGeneration_) preprocessUnifiedSegmentCommand(design, stitchGenState_, commandData_);
    PWaitCursor wait(window_);
    PList<GenericSegment*> added;
    bool unlocked = false;
    for (GenericSegment* s : segments_) {
        // Null entries are kept, so that positions in this copy still match the first and last of
        // the ranges.
        added.add(s);
        if (s && !s->isLocked()) unlocked = true;
    }
    DozWin* outline = unified;
    if (useRanges_ && addSegRangesInOnePass(ranges_, segments_.length(), *outline, design)) {
        // Each segment at its final place, all in one insertion.
        PList<GenericSegment*> all;
        for (const SegmentRange& r : ranges_)
            for (int k = std::max(r.first, 0); k <= r.last && k < added.length(); ++k) {
                if (!added[k]) continue;
                // A range with first 2, last 4 and insertIndex 10 gives its segments the indexes
                // 10, 11 and 12. They must be set before the call below, which passes no useful
                // position of its own.
                added[k]->setIndex(r.insertIndex + k - std::max(r.first, 0));
                all.add(added[k]);
            }
        outline->addSegments(all, 0, 1, 0, 0);
    } else if (useRanges_) {
        // Here the ranges go in one after the other, so their order matters: each insertion shifts
        // the segments behind it before the next range is placed.
        for (const SegmentRange& r : ranges_) {
            PList<GenericSegment*> part;
            for (int k = std::max(r.first, 0); k <= r.last && k < added.length(); ++k) part.add(added[k]);
            outline->addSegments(part, r.insertIndex, 0, 0, 0);
        }
    } else {
        // A negative index sets the same flag as the single insertion above, so each segment goes
        // where its own index says.
        outline->addSegments(added, insertIndex_, insertIndex_ < 0 ? 1 : 0, 0, 0);
    }
    releaseInserted();
    // Deferring skips generation, the selection message, the follow-up work and the repaint; the
    // message about added segments and updateStitchDesign() still run.
    if (!deferGeneration_) design.generateStitches();
    design.notify(UnifiedUpdateMsg(editcmds::kSegmentsAdded, added));
    if (!deferGeneration_ && unlocked) design.notify(UnifiedUpdateMsg(editcmds::kSelectionChanged, added));
    design.updateStitchDesign();
    if (!deferGeneration_) {
        if (usesCommandData_) postprocessUnifiedSegmentCommand(design, commandData_);
        window_->repaint(1);
    }
    return 1;
}

int AddSegListCmd::undo() {
    PSelection selection(segments_);
    auto* outline = dynamic_cast<DozWin*>(window_);
    if (!outline) return 1;
    // The window hands the segments back as owning pointers; keeping them is what makes another
    // execute() possible.
    for (auto& s : outline->takeSegments(&selection)) owned_.push_back(std::move(s));
    if (usesCommandData_ && window_->isUnified())
        if (UnifiedDesign* design = window_->getUnifiedDesign())
            undoUnifiedSegmentCommand(*design, stitchGenState_, commandData_);
    outline->redrawSelectionBox(1);
    return 1;
}

// Returns 0 if the insertion would land in front of a segment whose connection stitches were
// edited by hand, otherwise 1. It only looks and changes nothing.
int AddSegListCmd::canPreserveStcEdits() {
    auto* unified = dynamic_cast<UnifiedWindow*>(window_);
    if (!unified) return 1;
    UnifiedDesign& design = *unified->getUnifiedDesign();
    const int n = design.getNumSegments();
    if (useRanges_) {
        for (const SegmentRange& r : ranges_)
            if (addSegConnectionEdited(design, r.insertIndex)) return 0;
        return 1;
    }
    if (insertIndex_ < 0) {
        for (GenericSegment* s : segments_)
            if (s && addSegConnectionEdited(design, std::clamp(s->getIndex(), 0, n))) return 0;
        return 1;
    }
    // The window's insert position takes precedence while it lies inside the design. With 8
    // segments and a position of 3, segment 3 is tested; with a position of 8, the command's own
    // index is used.
    int i = unified->getInsertIndex();
    if (i >= n) i = insertIndex_;
    return addSegConnectionEdited(design, i) ? 0 : 1;
}
