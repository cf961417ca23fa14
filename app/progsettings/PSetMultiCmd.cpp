/*
 * Lays copied values onto live settings and can put the old ones back. execute keeps one memento
 * per assignment, in step with changedTargets_, and undo walks the two lists backwards. Both clear
 * the window's selection before touching the settings, and both mark the changed holders out of
 * date before asking for new stitches. The selection saved by execute is handed to the window by
 * undo, and a redo saves one again.
 */
#include "progsettings/PSetMultiCmd.h"
#include "corvane/PSRibbon.h"
#include "corvane/UpdateMsg.h"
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
constexpr int kWavePunchCommand = 1066;

template <class Test>
bool anyLabel(const PList<PSetting*>& settings, Test test) {
    // Null settings are passed over, and an empty list gives false.
    for (PSetting* s : settings)
        if (s && test(s->getLabel())) return true;
    return false;
}

void notifyMulti(UnifiedDesign& design, int code, const PList<GenericSegment*>& segments) {
    design.notify(UnifiedUpdateMsg(code, segments));
}

}  // namespace

PSetMultiCmd::PSetMultiCmd(IDesignWin* window, PList<PSetting*> values, PList<PSetting*> targets, PSelection* selection)
    : PBaseCmd(window), window_(window) {
    if (selection)
        for (int i = 0; i < selection->getNumSegments(); ++i)
            if (GenericSegment* s = selection->getSegment(i)) segments_.add(s);
    // The command needs its own copies, because a redo applies the values again when the caller's
    // may be long gone.
    for (PSetting* v : values) {
        PSetting* copy = v ? v->copy() : nullptr;
        if (!copy) break;
        values_.add(copy);
    }
    for (PSetting* t : targets) {
        if (!t) break;
        targets_.add(t);
    }
}

PSetMultiCmd::~PSetMultiCmd() {
    for (PSetting* v : values_) delete v;
    for (PSettingMemento* m : mementos_) delete m;
}

int PSetMultiCmd::execute() {
    auto* w = dynamic_cast<UnifiedWindow*>(window_);
    if (!w) return 0;
    UnifiedDesign& d = *w->getUnifiedDesign();
    // A redo starts over: the earlier run's mementos are freed and both lists are emptied
    // together, since undo pairs them by index.
    for (PSettingMemento* m : mementos_) delete m;
    mementos_.clear();
    changedTargets_.clear();
    preprocessUnifiedSegmentCommand(d, genState_, commandData_);
    ++executeCount_;
    w->refreshSettingsRibbon(1);
    PWaitCursor wait;
    if (PSelection* current = w->getSelection(0)) {
        // Copied first, because the next call clears the window's own selection.
        savedSelection_ = std::make_unique<PSelection>(*current);
        w->setSelection(nullptr, 1);
    }
    for (GenericSegment* s : segments_) processUnifiedSegmentCommand(d, commandData_, s);

    int changed = 0, wave = 0, angle = 0;
    const PSetBag targets(targets_);
    for (PSetting* value : values_) {
        for (PSetting* target : targets.getSettingsMatching(value->getLabel())) {
            PSettingMemento* memento = nullptr;
            // Each assignment adds a memento and a target, even if the value was the same, so the
            // indexes stay paired. If a target holding 3 gets 5 and then 7, the mementos hold 3
            // and 5, and undo goes back through 5 to 3.
            changed |= target->setValue(*value, &memento);
            mementos_.add(memento);
            changedTargets_.add(target);
            const PLabel* l = target->getLabel();
            // wave is assigned anew for each fill type target, so the last one decides, while
            // angle stays set once any stitch angle was among the targets.
            if (*l == gFillPatternType)
                wave = target->getSelectedInd() == 3;
            else if (*l == gSequinFillType || *l == gRhinestoneFillType)
                wave = target->getSelectedInd() == 1;
            else if (*l == gFillStitchAngle)
                angle = 1;
        }
    }
    // Waits until the loop has ended, as it works from the complete list of changed targets.
    needles_.follow(d, changedTargets_);
    if (angle)
        for (GenericSegment* s : segments_) editcmds::updateAngleLine(*s);
    // The window receives a second copy; the saved one has to stay with the command for undo.
    if (savedSelection_) w->setSelection(new PSelection(*savedSelection_), 1);
    if (PSRibbon* ribbon = w->getSettingsRibbon())
        for (PSetting* v : values_) ribbon->refreshView(*v);
    editcmds::markSettingHoldersOutOfDate(d, changedTargets_);
    editcmds::generateModifiedSegmentStitches(d);
    if (changed) {
        if (isSelectToolActive() && anyLabel(targets_, editcmds::isLetteringOrColourLabel))
            notifyMulti(d, editcmds::kAppearanceChanged, segments_);
        w->repaint(1);
        w->refreshSettingsRibbon(0);
    }
    if (anyLabel(targets_, editcmds::isStitchStructureLabel)) {
        notifyMulti(d, editcmds::kSequencingChanged, segments_);
        notifyMulti(d, editcmds::kChangedInPlace, segments_);
    }
    postprocessUnifiedSegmentCommand(d, commandData_);
    // Only the first execution goes on into editing the new wave: a redo
    // leaves the person where they were.
    if (executeCount_ == 1 && segments_.length() == 1 && wave) w->postCommandEvent(kWavePunchCommand);
    return 1;
}

int PSetMultiCmd::undo() {
    auto* w = dynamic_cast<UnifiedWindow*>(window_);
    if (!w) return 0;
    UnifiedDesign& d = *w->getUnifiedDesign();
    PWaitCursor wait;
    std::unique_ptr<PSelection> current;
    if (PSelection* s = w->getSelection(0)) {
        current = std::make_unique<PSelection>(*s);
        w->setSelection(nullptr, 1);
    }
    // The newest change first: of two values of one label, the first
    // change's memento holds the value from before the command.
    int restored = 0;
    for (int i = changedTargets_.length() - 1; i >= 0; --i) restored |= changedTargets_[i]->restoreValue(mementos_[i]);
    // The needles go back before the stitches are generated below, so the new stitches are made
    // with the old needles.
    needles_.restore();
    if (current) w->setSelection(current.release(), 1);
    if (PSRibbon* ribbon = w->getSettingsRibbon())
        for (PSetting* t : targets_) ribbon->refreshView(*t);
    if (restored) {
        if (isSelectToolActive() && anyLabel(targets_, editcmds::isLetteringOrColourLabel))
            notifyMulti(d, editcmds::kAppearanceChanged, segments_);
        w->repaint(1);
        w->refreshSettingsRibbon(0);
    }
    w->setSelection(nullptr, 1);
    w->redrawSelectionBox(1);
    // release passes the saved selection to the window, leaving savedSelection_ null until execute
    // saves another.
    if (savedSelection_) w->setSelection(savedSelection_.release(), 1);
    w->setStcSelection(nullptr);
    editcmds::markSettingHoldersOutOfDate(d, changedTargets_);
    editcmds::generateModifiedSegmentStitches(d);
    if (anyLabel(targets_, editcmds::isStitchStructureLabel)) {
        notifyMulti(d, editcmds::kSequencingChanged, segments_);
        notifyMulti(d, editcmds::kChangedInPlace, segments_);
    }
    w->redrawSelectionBox(1);
    return 1;
}

int PSetMultiCmd::canPreserveStcEdits() {
    auto* w = dynamic_cast<UnifiedWindow*>(window_);
    return editcmds::changeRegeneratesSegments(w ? w->getUnifiedDesign() : nullptr, targets_) ? 0 : 1;
}

int PSetMultiCmd::getStcEditWarningType() {
    auto* w = dynamic_cast<UnifiedWindow*>(window_);
    if (!w || !w->getUnifiedDesign()->getSTOFlag()) return 0;
    // Once the design's flag is set, a single stitch-to-outline segment is enough for the answer
    // 2.
    for (GenericSegment* s : segments_)
        if (s && editcmds::isStitchToOutlineSegment(*s)) return 2;
    return 0;
}
