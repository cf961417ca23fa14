/*
 * Runs clipboard edits through one shared frame, so the commands differ mainly in the edit object
 * and the member function they pass to it. The copies and the stitch cut build their edit on the
 * stack, since no undo comes back to it. The outline cut and both pastes keep theirs as a member,
 * so that undo reaches the very object that did the work.
 */
#include "editcmds/ClipboardCmds.h"
#include "designwin/PStcClipboardEdit.h"
#include "editcmds/EditWindow.h"

namespace editcmds {

int runClipboardOperation(IDesignWin* window, PClipboardEdit* edit, int (PClipboardEdit::*operation)()) {
    if (!window || !edit) return 0;
    showWaitCursor(window);
    const int done = (edit->*operation)();
    // The arrow returns before the answer is tested, so a refused operation does not leave the
    // wait cursor showing.
    showArrowCursor(window);
    if (!done) return 0;
    window->repaint(1);
    return 1;
}

}  // namespace editcmds

using editcmds::runClipboardOperation;

int PCopyOtlCmd::doExecute() {
    if (!getWindow()) return 0;
    POtlClipboardEdit edit(getWindow());
    return runClipboardOperation(getWindow(), &edit, &PClipboardEdit::copy);
}

int PCutOtlCmd::doExecute() { return runClipboardOperation(getWindow(), &edit_, &PClipboardEdit::cut); }
int PCutOtlCmd::doUndo() { return runClipboardOperation(getWindow(), &edit_, &PClipboardEdit::undoCut); }

PPasteOtlCmd::PPasteOtlCmd(IDesignWin* window)
    : PDozStateCmd(window), edit_(std::make_unique<POtlClipboardEdit>(window)) {}
PPasteOtlCmd::~PPasteOtlCmd() = default;
int PPasteOtlCmd::doExecute() { return runClipboardOperation(getWindow(), edit_.get(), &PClipboardEdit::paste); }
int PPasteOtlCmd::doUndo() {
    // A refused undoPaste returns here, before the earlier state is restored.
    if (!runClipboardOperation(getWindow(), edit_.get(), &PClipboardEdit::undoPaste)) return 0;
    // The window shows what it showed before the paste: its selection too.
    if (PState* before = getBeforeState()) before->restore();
    return 1;
}

int PCopyStcCmd::doExecute() {
    // The edit works on the stitch layer, while cursor and repaint go to the command's own window.
    PchWin* w = editcmds::stitchLayer(getWindow());
    if (!w) return 0;
    PStcClipboardEdit edit(w);
    return runClipboardOperation(getWindow(), &edit, &PClipboardEdit::copy);
}

int PCutStcCmd::doExecute() {
    PchWin* w = editcmds::stitchLayer(getWindow());
    if (!w) return 0;
    PStcClipboardEdit edit(w);
    return runClipboardOperation(getWindow(), &edit, &PClipboardEdit::cut);
}

PPasteStcCmd::PPasteStcCmd(IDesignWin* window)
    : PPchStateCmd(window), edit_(std::make_unique<PStcClipboardEdit>(editcmds::stitchLayer(window))) {}
PPasteStcCmd::~PPasteStcCmd() = default;
int PPasteStcCmd::doExecute() { return runClipboardOperation(getWindow(), edit_.get(), &PClipboardEdit::paste); }
int PPasteStcCmd::doUndo() { return runClipboardOperation(getWindow(), edit_.get(), &PClipboardEdit::undoPaste); }
