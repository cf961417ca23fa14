/*
 * Gives the last selected segment an end lock at the moment of activation. beforeActivation shares
 * the window and segment lookup with the command tool, finds the two lock settings by label, and
 * wraps one change for each in a single meta command for the application to log.
 */
#include "seltools/PEndLockTool.h"
#include "corvane/PMetaCmd.h"
#include "corvane/PToolWin.h"
#include "designwin/ActiveToolApp.h"
#include "designwin/PCanvas.h"
#include "editcmds/PSetCmd.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PSelection.h"
#include "outlinewin/DozWin.h"
#include "seltools/PCmdTool.h"
#include <memory>

namespace {
// The locks' choice "End", and the lock stitch's first kind after none.
constexpr int kEndLocks = 2, kEndLockStitch = 1;

PSetting* endLockSettingOf(GenericSegment* s, const PLabel* label) {
    PList<PSetting*> all;
    s->getAllSettingList(all);
    for (PSetting* x : all)
        if (x && x->getLabel() == label) return x;
    return nullptr;
}

// A command that gives the target the copy's value with the choice.
PCommand* endLockChoice(DozWin* window, PSetting* target, int choice) {
    std::unique_ptr<PSetting> copy(target->copy());
    copy->setSelectedInd(choice);
    // The copy and this list are local and gone on return, while the command lives on.
    PList<PSetting*> targets;
    targets.add(target);
    return new PSetCmd(window, *copy, targets);
}
}  // namespace

int PEndLockTool::beforeActivation() {
    DozWin* window = commandTargetWindow();
    PSelection* selection = window ? window->getSelection(0) : nullptr;
    if (!selection || selection->getNumSegments() == 0) return 0;
    GenericSegment* last = lastSelectedSegment(window);
    if (!last) return 0;
    PSetting* locks = endLockSettingOf(last, &gLocks);
    PSetting* lockStitch = endLockSettingOf(last, &gTextLockStitchType);
    // Both settings must exist before anything is built, so a segment never gets just one of the
    // two changes.
    if (!locks || !lockStitch) return 0;
    auto meta = std::make_unique<PMetaCmd>(window);
    meta->addCommand(PHandle<PCommand>(endLockChoice(window, locks, kEndLocks)));
    meta->addCommand(PHandle<PCommand>(endLockChoice(window, lockStitch, kEndLockStitch)));
    IToolApp* app = getActiveToolApp();
    // release hands the command over only when it can be logged; otherwise the unique_ptr frees
    // it.
    if (app && window->getCanvas()) app->logCommand(window->getCanvas(), meta.release());
    return 0;
}
