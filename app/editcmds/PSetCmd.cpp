/*
 * Gives a set of target settings one new value and carries the consequences through merged
 * threads, needles, stitches and views. execute takes the window's selection away, sets the
 * targets while collecting a memento for each, lets the needles follow, hands the selection back
 * and then regenerates stitches and tells the observers. undo works from what execute left behind:
 * the mementos, the needle record and the merge command. Memento i belongs to target i, so both
 * lists must keep the same order.
 */
#include "editcmds/PSetCmd.h"
#include "core/platform.h"
#include "corvane/PSRibbon.h"
#include "corvane/UpdateMsg.h"
#include "editcmds/PMergeStcPaletteCmd.h"
#include "editcmds/SettingHolders.h"
#include "editcmds/SettingLabels.h"
#include "editcmds/UpdateCodes.h"
#include "fosmere/PSelection.h"
#include "kestrow/PWindowObject.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/UnifiedWindow.h"

namespace {

// The outline window's command "&Punch" of the Wave menu: editing the wave
// of the one selected segment starts.
constexpr int kSetCmdWavePunch = 1066;

// processState is asked by type, so the maker sits in a struct of its own instead of being stored
// under the bare function type.
struct MergeFileMaker {
    MergeFileCommandMaker make;
};

void notifySetCmd(UnifiedDesign& design, int code, const PList<GenericSegment*>& segments) {
    design.notify(UnifiedUpdateMsg(code, segments));
}

// Takes the window's selection away for the change; the copy goes back after.
std::unique_ptr<PSelection> takeSetCmdSelection(DozWin& w) {
    PSelection* current = w.getSelection(1);
    // Null tells the callers that there was no selection, and they then put none back.
    if (!current) return nullptr;
    auto kept = std::make_unique<PSelection>(*current);
    w.setSelection(nullptr, 1);
    return kept;
}

}  // namespace

MergeFileCommandMaker& mergeFileCommandMaker() { return platform::processState<MergeFileMaker>().make; }

PSetCmd::PSetCmd(IDesignWin* window, const PSetting& newValue, PList<PSetting*> targets)
    : PBaseCmd(window), newValue_(newValue.copy()) {
    if (auto* w = dynamic_cast<DozWin*>(window))
        if (PSelection* selection = w->getSelection(0)) segments_ = selection->getSegments();
    for (PSetting* t : targets) {
        // A null ends the list instead of being skipped, so the later loops can use each target
        // without a test.
        if (!t) break;
        targets_.add(t);
    }
}

PSetCmd::~PSetCmd() {
    for (PSettingMemento* m : mementos_) delete m;
}

// Goes backwards so that a setting listed twice ends at its first value: holding A and set to B
// twice, it leaves mementos A and B, and restoring B, then A, gives A. The loop counts mementos,
// not targets, because a failed merge can stop execute early: if the second of three targets
// fails, only targets 1 and 0 are restored. The mementos stay owned by the command.
void PSetCmd::restoreTargets(int& changed) {
    for (int i = mementos_.length() - 1; i >= 0; --i) changed |= targets_[i]->restoreValue(mementos_[i]);
}

int PSetCmd::execute() {
    auto* w = dynamic_cast<UnifiedWindow*>(getWindow());
    if (!w) return 0;
    UnifiedDesign& d = *w->getUnifiedDesign();
    // A redo collects new mementos. If the old ones stayed, the list would outgrow the targets and
    // restoreTargets would index past them.
    for (PSettingMemento* m : mementos_) delete m;
    mementos_.clear();
    // Must come before any target changes. From here on, both the failure return and the normal
    // end have to call postprocessUnifiedSegmentCommand with the same commandData_.
    preprocessUnifiedSegmentCommand(d, genState_, commandData_);
    ++executeCount_;
    w->refreshSettingsRibbon(1);
    PWaitCursor wait;
    std::unique_ptr<PSelection> kept = takeSetCmdSelection(*w);
    for (GenericSegment* s : segments_) processUnifiedSegmentCommand(d, commandData_, s);

    int changed = 0, wave = 0;
    bool merged = false;
    for (PSetting* target : targets_) {
        PSettingMemento* memento = nullptr;
        changed |= target->setValue(*newValue_, &memento);
        // Added even if setValue left it null, since a skipped entry would shift the pairing that
        // restoreTargets relies on.
        mementos_.add(memento);
        const PLabel* l = target->getLabel();
        if (*l == gFillPatternType) {
            // Read after setValue, so it reflects the new choice; with several such targets the
            // last one decides.
            wave = target->getSelectedInd() == 3;
        } else if (*l == gSequinFillType || *l == gRhinestoneFillType) {
            wave = target->getSelectedInd() == 1;
        } else if (*l == gMergeFile && !merged) {
            // Every target takes the same file: its threads merge once.
            merged = true;
            auto& make = mergeFileCommandMaker();
            // An empty maker is tested for because calling an empty std::function throws. A null
            // command counts as nothing to merge and the change goes on. The reset also discards
            // the merge command of an earlier execution.
            mergeCommand_.reset(make ? make(w, *newValue_) : nullptr);
            if (mergeCommand_ && !mergeCommand_->execute()) {
                // Nothing of a failed change may stay: the values go back,
                // the newest first, and the window gets its selection again.
                mergeCommand_.reset();
                int restored = 0;
                restoreTargets(restored);
                if (kept) w->setSelection(kept.release(), 1);
                postprocessUnifiedSegmentCommand(d, commandData_);
                return 0;
            }
        }
    }
    // Follows the targets once they hold their new values, and before stitches are generated
    // below, so that the new stitches are made with the segment's new needle.
    needles_.follow(d, targets_);
    // The release hands the copy over to the window, so the command must not use it afterwards.
    if (kept) w->setSelection(kept.release(), 1);
    if (PSRibbon* ribbon = w->getSettingsRibbon()) ribbon->refreshView(*newValue_);
    editcmds::markSettingHoldersOutOfDate(d, targets_);
    editcmds::generateModifiedSegmentStitches(d);
    const PLabel* label = newValue_->getLabel();
    // The repaint and ribbon refresh depend on a value having really changed; the steps outside
    // this block run in either case.
    if (changed) {
        if (isSelectToolActive() && editcmds::isLetteringOrColourLabel(label))
            notifySetCmd(d, editcmds::kAppearanceChanged, segments_);
        w->repaint(1);
        w->refreshSettingsRibbon(0);
    }
    if (editcmds::isStitchStructureLabel(label)) {
        notifySetCmd(d, editcmds::kSequencingChanged, segments_);
        notifySetCmd(d, editcmds::kChangedInPlace, segments_);
    }
    postprocessUnifiedSegmentCommand(d, commandData_);
    // Only the first execution goes on into editing the new wave: a redo
    // leaves the person where they were.
    PSelection* now = w->getSelection(0);
    if (executeCount_ == 1 && wave && now && now->getNumSegments() == 1) w->postCommandEvent(kSetCmdWavePunch);
    return 1;
}

int PSetCmd::undo() {
    auto* w = dynamic_cast<UnifiedWindow*>(getWindow());
    if (!w) return 0;
    UnifiedDesign& d = *w->getUnifiedDesign();
    PWaitCursor wait;
    std::unique_ptr<PSelection> kept = takeSetCmdSelection(*w);
    int changed = 0;
    restoreTargets(changed);
    needles_.restore();
    // The loop only looks for a merge file target: there is one merge command however many targets
    // took the file, so it is undone once and the loop ends.
    for (PSetting* target : targets_)
        if (*target->getLabel() == gMergeFile && mergeCommand_) {
            if (!mergeCommand_->undo()) {
                if (kept) w->setSelection(kept.release(), 1);
                return 0;
            }
            // The merged stitches still name threads by the merged palette:
            // the threads they use that the design's palette now lacks go
            // back into it, and the stitches take its numbering.
            if (auto* merge = dynamic_cast<PMergeStcPaletteCmd*>(mergeCommand_.get()); merge && merge->getStitches())
                w->remapStitchColors(*merge->getStitches());
            break;
        }
    if (kept) w->setSelection(kept.release(), 1);
    if (PSRibbon* ribbon = w->getSettingsRibbon()) ribbon->refreshView(*newValue_);
    const PLabel* label = newValue_->getLabel();
    if (changed) {
        if (isSelectToolActive() && editcmds::isLetteringOrColourLabel(label))
            notifySetCmd(d, editcmds::kAppearanceChanged, segments_);
        w->repaint(1);
        w->refreshSettingsRibbon(0);
    }
    editcmds::markSettingHoldersOutOfDate(d, targets_);
    editcmds::generateModifiedSegmentStitches(d);
    if (editcmds::isStitchStructureLabel(label)) {
        notifySetCmd(d, editcmds::kSequencingChanged, segments_);
        notifySetCmd(d, editcmds::kChangedInPlace, segments_);
    }
    notifySetCmd(d, editcmds::kSelectionChanged, segments_);
    // The repaint above ran before the stitches were regenerated, and only if a value changed. So
    // the stitch selection is dropped and the window drawn once more in every case.
    w->setStcSelection(nullptr);
    w->repaint(1);
    return 1;
}

// Judges the targets, whereas getStcEditWarningType judges what is selected at the time of the
// call.
int PSetCmd::canPreserveStcEdits() {
    auto* w = dynamic_cast<UnifiedWindow*>(getWindow());
    return editcmds::changeRegeneratesSegments(w ? w->getUnifiedDesign() : nullptr, targets_) ? 0 : 1;
}

int PSetCmd::getStcEditWarningType() {
    auto* w = dynamic_cast<UnifiedWindow*>(getWindow());
    PSelection* selection = w ? w->getSelection(0) : nullptr;
    // A selection can only have come from w, so testing it also covers a null window.
    if (!selection || !w->getUnifiedDesign()->getSTOFlag() || !w->getUnifiedDesign()->getSegmentsSTO()) return 0;
    for (GenericSegment* s : selection->getSegments())
        if (s && editcmds::isStitchToOutlineSegment(*s)) return 2;
    return 0;
}
