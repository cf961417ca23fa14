/*
 * Snapshots what a window has selected, or its current stitch, and puts that back around a
 * command's change. A command's execute goes back to the stored before-state, lets the subclass
 * make its change through doExecute, then records an after-state; undo returns to that after-state
 * before calling doUndo. Subclasses pick the kind of snapshot through makeState. The last command
 * stands apart: it takes no snapshots and just selects a saved list again.
 */
#include "editcmds/StateCmds.h"
#include "editcmds/EditWindow.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/IToolRegistry.h"

using namespace editcmds;

PState::~PState() = default;

PDozState::PDozState(IDesignWin* window) : PState(window) {
    IOutlineWin* outline = window ? window->getOutlineWin() : nullptr;
    if (PSelection* s = outline ? outline->getSelection(1) : nullptr) selection_ = std::make_unique<PSelection>(*s);
    // Without an application the tool stays null, and restore then leaves the current tool alone.
    IToolApp* app = window && window->getApp() ? getToolApp() : nullptr;
    if (app) tool_ = app->getCurrentTool();
}

PDozState::~PDozState() = default;

int PDozState::restore() {
    IDesignWin* window = getWindow();
    IOutlineWin* outline = window ? window->getOutlineWin() : nullptr;
    if (!outline) return 0;
    PSelection* current = outline->getSelection(1);
    // A snapshot without a selection clears the window's. Otherwise the window gets a new copy, so
    // the snapshot can be restored again on a later redo or undo.
    if (!selection_)
        outline->setSelection(nullptr, 1);
    else if (!current || *current != *selection_)
        outline->setSelection(new PSelection(*selection_), 1);
    IToolApp* app = window->getApp() ? getToolApp() : nullptr;
    if (app && tool_) {
        IToolRegistry* registry = getToolRegistry();
        PTool* envelope = registry ? registry->getEnvelopeTool() : nullptr;
        // A recorded tool that is neither of these two is not activated again; whichever tool is
        // current stays.
        if (tool_ == envelope || tool_ == app->getDefaultTool()) {
            PTool* tool = tool_;
            app->setCurrentTool(tool);
        }
    }
    return 0;
}

PPchState::PPchState(IDesignWin* window) : PState(window) {
    if (PchWin* w = stitchLayer(window)) currentStitch_ = w->getCurrentStitch();
}

int PPchState::restore() {
    if (PchWin* w = stitchLayer(getWindow())) w->setCurrentStitch(currentStitch_);
    return 0;
}

PStateCmd::PStateCmd(IDesignWin* window) : PBaseCmd(window), window_(window) {}

PStateCmd::~PStateCmd() = default;

int PStateCmd::execute() {
    // The first execution's state is the one every redo starts from.
    if (!before_) before_.reset(makeState());
    // A state handed in through setBeforeState before the first execution is used here, as one is
    // made only when none is stored.
    before_->restore();
    int result = doExecute();
    after_.reset();
    after_.reset(makeState());
    return result;
}

int PStateCmd::undo() {
    if (after_) after_->restore();
    return doUndo();
}

void PStateCmd::setBeforeState(PState* state) { before_.reset(state); }
void PStateCmd::setAfterState(PState* state) { after_.reset(state); }

int PDozStateCmd::execute() {
    IDesignWin* window = getWindow();
    showWaitCursor(window);
    int result = PStateCmd::execute();
    if (DozWin* w = outlineLayer(window)) w->refreshSettingsRibbon(1);
    showArrowCursor(window);
    return result;
}

PState* PDozStateCmd::makeState() { return new PDozState(getWindow()); }

PState* PPchStateCmd::makeState() { return new PPchState(getWindow()); }

ResetSelectionCmd::ResetSelectionCmd(IDesignWin* window, const PSelection& selection, int loggable)
    : PBaseCmd(window), window_(window), selection_(selection), loggable_(loggable) {}

int ResetSelectionCmd::execute() {
    // Inserting at place 0 turns the order round: saved segments A, B, C become C, B, A. Null
    // entries are left out.
    PList<GenericSegment*> reversed;
    for (int i = 0; i < selection_.getNumSegments(); ++i)
        if (GenericSegment* s = selection_.getSegment(i)) reversed.insert(s, 0);
    if (IOutlineWin* outline = window_ ? window_->getOutlineWin() : nullptr)
        outline->setSelection(new PSelection(reversed), 1);
    if (window_) window_->repaint(1);
    return 1;
}
