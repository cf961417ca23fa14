// Regenerating stitches from the outlines: the outline layer's requests and
// "Generate Selection".
#include "corrith/contexts.h"
#include "corrith/corrith.h"
#include "dialogs/AppMessageBox.h"
#include "dialogs/StitchLossDlg.h"
#include "kestrow/PCursor.h"
#include "kestrow/PMessageBox.h"
#include "kestrow/PStringResManager.h"
#include "outlinewin/DozWin.h"
#include "win32/windows.h"

namespace {
constexpr int kStitchLossText = 2305, kUnlockQuestion = 3034;

// Whether regenerating the selection would overwrite stitches the user
// edited by hand: those of a selected segment or of a connection into or
// out of one.
bool selectionHasStitchEdits(DozWin& window, const PSelection& selection) {
    if (!window.isUnified()) return false;
    UnifiedDesign* design = window.getUnifiedDesign();
    if (!design) return false;
    for (GenericSegment* s : selection.getSegments())
        if (s && design->isSegmentStitchesModified(design->getSegmentIndex(s))) return true;
    return design->isConnectionStitchesModified(selection) != 0;
}

// Asks whether to go on and lose those edits: false when the user said No
// (or closed the question); "Yes to All Future Actions" stops the question.
bool userAcceptsStitchLoss(PProfileWorkstationContext& workstation) {
    const PString caption = appTitle();
    StitchLossDlg dialog(caption, getStringResManager()->get(kStitchLossText));
    const int answer = dialog.DoModal();
    if (answer == IDNO || answer == IDCANCEL) return false;
    if (answer == StitchLossDlg::kYesToAll) workstation.setPreserveStcEditsOnOutlineEdit(0);
    return true;
}
}  // namespace

void DozWin::requestRegeneration(int scope) {
    if (showStitches_) {
        regenerateStitches(scope);
        return;
    }
    // Everything (0) covers a selection's request; a selection's request
    // after one for everything must not narrow it.
    pendingScope_ = regenerationPending_ && (pendingScope_ == 0 || scope == 0) ? 0 : scope;
    regenerationPending_ = 1;
}

void DozWin::runPendingRegeneration() {
    if (!regenerationPending_ || !showStitches_) return;
    regenerationPending_ = 0;
    regenerateStitches(pendingScope_);
}

void DozWin::restitchSelection() {
    // The envelope tool's selection is as much the selection as a plain one.
    PSelection* selection = getSelection(1);
    if (!selection) return;
    PProfileWorkstationContext* workstation = getWorkstation();
    if (workstation && workstation->getPreserveStcEditsOnOutlineEdit() && selectionHasStitchEdits(*this, *selection) &&
        !userAcceptsStitchLoss(*workstation))
        return;
    commandBusy_ = 1;
    updateStripButtons();
    PCursor(IDC_WAIT).set(this);
    regenerateStitches(1);
    showSelectionSize();
    PCursor(IDC_ARROW).set(this);
    repaint(1);
    commandBusy_ = 0;
    updateStripButtons();
}

int DozWin::generateAll() {
    UnifiedDesign* design = isUnified() ? getUnifiedDesign() : nullptr;
    if (!design || isReadOnly()) return 0;
    const PString caption = appTitle();
    if (design->isSegmentLocked()) {
        if (PMBYesNo(this, 4, 1).execute(caption, getStringResManager()->get(kUnlockQuestion)) != PMessageBox::Yes)
            return 1;
        design->unlockSegments();
    }
    PProfileWorkstationContext* workstation = getWorkstation();
    bool edited = false;
    for (int i = 0; i < design->numSegs() && !edited; ++i) edited = design->isSegmentStitchesModified(i) != 0;
    if (!edited) {
        PSelection everything;
        for (int i = 0; i < design->numSegs(); ++i) everything.add(design->segment(i));
        edited = design->isConnectionStitchesModified(everything) != 0;
    }
    if (workstation && workstation->getPreserveStcEditsOnOutlineEdit() && edited &&
        !userAcceptsStitchLoss(*workstation))
        return 1;
    regenerateStitches(isShowActiveGroupOn() ? 1 : 0);
    return 1;
}

int DozWin::restitchSelectionCommand(PEvent&) {
    restitchSelection();
    return 1;
}
