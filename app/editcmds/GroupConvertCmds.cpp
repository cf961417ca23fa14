/*
 * Swaps recorded segments for the ones made of them and swaps them back on undo, with the
 * conversion itself left to convertSegment in the derived commands. Ownership follows the swap:
 * while executed, the command holds the originals and the design holds the new segments; undo
 * returns the originals to the design and frees the new ones. A non-empty created_ marks the
 * executed state, which the destructor relies on. Both directions start with the highest original
 * index and renumber the design once all segments are exchanged.
 */
#include "editcmds/GroupConvertCmds.h"
#include "corrith/corrith.h"
#include "corvane/UpdateMsg.h"
#include "editcmds/UpdateCodes.h"
#include "fosmere/PSelection.h"
#include "outlinewin/StitchToOutline.h"
#include "outlinewin/UnifiedWindow.h"
#include "zenmor/StoOptions.h"
#include <algorithm>
#include <vector>

namespace {

// The non-null segments, highest design index first; equal indices keep
// their order.
std::list<GenericSegment*> orderByIndexDescending(const std::list<GenericSegment*>& segments) {
    // Replacing a segment by several shifts only the places above it. With segments 2 and 5
    // recorded, making three of 5 first leaves 2 where it was.
    std::vector<GenericSegment*> v;
    for (GenericSegment* s : segments)
        if (s) v.push_back(s);
    std::stable_sort(v.begin(), v.end(),
                     [](const GenericSegment* a, const GenericSegment* b) { return a->getIndex() > b->getIndex(); });
    return std::list<GenericSegment*>(v.begin(), v.end());
}

void deleteConvertedSegments(std::list<GenericSegment*>& segments) {
    for (GenericSegment* s : segments) delete s;
    segments.clear();
}

PSelection selectionOfOriginals(const std::list<GenericSegment*>& segments) {
    PList<GenericSegment*> l;
    for (GenericSegment* s : segments) l.add(s);
    return PSelection(l, 0);
}

}  // namespace

PGConvertCmd::PGConvertCmd(IDesignWin* window, const PSelection& selection) : PBaseCmd(window), window_(window) {
    for (int i = 0; i < selection.getNumSegments(); ++i) originals_.push_back(selection.getSegment(i));
    if (auto* outline = dynamic_cast<DozWin*>(window)) savedInsertIndex_ = outline->getInsertIndex();
}

PGConvertCmd::~PGConvertCmd() {
    // Undo empties created_, so a command that was undone or never run leaves its originals to the
    // design.
    if (!created_.empty()) deleteConvertedSegments(originals_);
}

int PGConvertCmd::execute() {
    auto* unified = dynamic_cast<UnifiedWindow*>(window_);
    if (!unified || originals_.empty()) return 0;
    UnifiedDesign& design = *unified->getUnifiedDesign();
    preprocessUnifiedSegmentCommand(design, genState_, commandData_);
    int insertIndex = unified->getInsertIndex();
    // The loop walks a sorted copy, which is what lets the body erase from originals_.
    for (GenericSegment* segment : orderByIndexDescending(originals_)) {
        processUnifiedSegmentCommand(design, commandData_, segment);
        std::list<GenericSegment*> made;
        convertSegment(segment, made);
        if (made.empty()) {
            // A segment left in place must be forgotten: kept in originals_, it could be freed by
            // the destructor while the design still holds it, and undo would insert it a second
            // time.
            originals_.erase(std::find(originals_.begin(), originals_.end(), segment));
            continue;
        }
        const int index = segment->getIndex();
        (void)design.quickRemoveByIndex(index).release();  // the command's while it stands executed
        design.notify(UnifiedUpdateMsg(editcmds::kSegmentRemoved, segment));
        // A segment below the insert index trades one place for made.size() places. With the
        // insert index at 6 and segment 2 becoming three, it moves to 6 + 3 - 1 = 8.
        if (index < insertIndex) insertIndex += static_cast<int>(made.size()) - 1;
        made.reverse();
        design.quickInsertSegments(made, index);
        design.notify(UnifiedUpdateMsg(editcmds::kSegmentsAdded, made));
        // Splicing empties made, so it has to follow the insertion and the notification that read
        // it.
        created_.splice(created_.end(), made);
    }
    design.updateIndexes(0);
    unified->setInsertIndex(insertIndex);
    design.notify(UnifiedUpdateMsg(editcmds::kSelectionChanged, created_));
    design.generateStitches();
    design.updateStitchDesign();
    postprocessUnifiedSegmentCommand(design, commandData_);
    return 1;
}

int PGConvertCmd::undo() {
    auto* outline = dynamic_cast<DozWin*>(window_);
    if (!outline) return 0;
    PDesign* design = outline->currentDesign();
    std::list<GenericSegment*> removed;
    for (GenericSegment* s : created_) {
        if (!s) continue;
        // The new segments of the highest old index come first, so each
        // recorded index still holds its segment.
        int index = s->getIndex();
        if (design->segment(index) != s) index = design->getSegmentIndex(s);
        (void)design->quickRemoveByIndex(index).release();
        design->notify(UnifiedUpdateMsg(editcmds::kSegmentRemoved, s));
    }
    std::list<GenericSegment*> old = orderByIndexDescending(originals_);
    design->quickInsertSegments(old, -1);
    design->notify(UnifiedUpdateMsg(editcmds::kSegmentsAdded, old));
    design->updateIndexes(0);
    outline->setInsertIndex(savedInsertIndex_);
    design->notify(UnifiedUpdateMsg(editcmds::kSelectionChanged, originals_));
    if (auto* unified = dynamic_cast<UnifiedWindow*>(window_)) {
        undoUnifiedSegmentCommand(*unified->getUnifiedDesign(), genState_, commandData_);
        unified->getUnifiedDesign()->updateStitchDesign();
    }
    // Freed last, after the notifications that name them; the cleared list also tells the
    // destructor that the originals are the design's again.
    deleteConvertedSegments(created_);
    return 1;
}

int PGConvertCmd::canPreserveStcEdits() {
    auto* unified = dynamic_cast<UnifiedWindow*>(window_);
    if (!unified) return 1;
    UnifiedDesign& design = *unified->getUnifiedDesign();
    if (design.isConnectionStitchesModified(selectionOfOriginals(originals_))) return 0;
    for (GenericSegment* s : originals_)
        if (s && design.isSegmentStitchesModified(design.getSegmentIndex(s))) return 0;
    return 1;
}

int PGConvertCmd::getStcEditWarningType() {
    auto* unified = dynamic_cast<UnifiedWindow*>(window_);
    if (!unified) return 0;
    UnifiedDesign& design = *unified->getUnifiedDesign();
    return design.getSTOFlag() && design.getSegmentsSTO() ? 2 : 0;
}

PGroupConvertCmd::PGroupConvertCmd(IDesignWin* window, const PSelection& selection, const PConversionOption& target)
    : PGConvertCmd(window, selection), targetOption_(target) {
    // The base constructor has already recorded the segments, so clearing the window's selection
    // here cannot lose them.
    if (IOutlineWin* outline = window ? window->getOutlineWin() : nullptr) outline->setSelection(nullptr, 1);
}

void PGroupConvertCmd::convertSegment(GenericSegment* segment, std::list<GenericSegment*>& made) {
    // Returning with made empty is how a segment is declined; execute then leaves it in the
    // design.
    if (!segment->isTextSeg() && !segment->isEmbTextSeg() && !segment->isTTFSeg()) return;
    for (GenericSegment* s : segment->doConversion(targetOption_, GenericSegment::ConversionData())) made.push_back(s);
}

PGroupSTOCmd::PGroupSTOCmd(IDesignWin* window, const PSelection& selection) : PGConvertCmd(window, selection) {
    auto* outline = dynamic_cast<DozWin*>(window);
    // The density is read as a signed 16-bit number of tenths: 45 becomes 4.5. Without a design
    // the parameter stays 0.0.
    if (PDesign* design = outline ? outline->currentDesign() : nullptr)
        densityParameter_ = static_cast<int16_t>(design->getMasterDensity()) / 10.0;
    builder_ = std::make_unique<DozWinStitchClientDesignBuilder>(outline, 1);
}

// The header only forward-declares the builder, so the destructor of its unique_ptr must be
// generated here, where the type is complete.
PGroupSTOCmd::~PGroupSTOCmd() = default;

void PGroupSTOCmd::convertSegment(GenericSegment* segment, std::list<GenericSegment*>& made) {
    if (!segment->isSTOable()) return;
    PXArray<PStitch> stitches;
    for (const PStitch& s : segment->getStitches()) stitches.add(s);
    if (stitches.length() == 0) return;
    StoOptions options;
    if (IConsoleApp* app = getConsoleApp())
        if (PProfile* profile = app->getStateProfile()) options.load(*profile, 0);
    convertStitchesToClientSegments(dynamic_cast<DozWin*>(window_), *builder_, stitches, scaleX_, scaleY_,
                                    recognitionFlag_, densityParameter_, &options);
    made.splice(made.end(), builder_->getCreatedSegments());
}
