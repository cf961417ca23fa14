#include "mainwin/MainAutoCommands.h"
#include "corvane/IOutlineWin.h"
#include "corvane/PMetaCmd.h"
#include "corvane/PTool.h"
#include "designwin/DesignWin.h"
#include "designwin/MenuPopups.h"
#include "designwin/PCanvas.h"
#include "designwin/WindowKind.h"
#include "dialogs/AutoSequenceDlg.h"
#include "editcmds/AutoBreakUpCmd.h"
#include "editcmds/AutoSequence.h"
#include "editcmds/AutoSeries.h"
#include "editcmds/EditWindow.h"
#include "editcmds/PAutoStartStopCmd.h"
#include "fosmere/PSelection.h"
#include "mainwin/MainWindow.h"
#include <memory>

namespace {
constexpr int kCmdAutoBreakup = 1023, kCmdAutoStartStop = 32772, kCmdAutoConnect = 32796;

// The active window when it has an outline layer and may be changed.
DesignWin* editableOutlineWindow(MainWindow& main) {
    DesignWin* window = main.getActiveDesignWin();
    return window && isOutlineWindow(window) && !window->isReadOnly() ? window : nullptr;
}
}  // namespace

// Each answers 1, also when there was no window of the kind it needs, or a
// read-only one, and nothing was done.
int MainWindow::autoBreakUp() {
    mainauto::runAutoCommandOn(editableOutlineWindow(*this), kCmdAutoBreakup);
    return 1;
}

int MainWindow::autoStartStop() {
    mainauto::runAutoCommandOn(editableOutlineWindow(*this), kCmdAutoStartStop);
    return 1;
}

int MainWindow::autoSequence() {
    mainauto::runAutoSequenceOn(editableOutlineWindow(*this));
    return 1;
}

int MainWindow::autoConnect() {
    mainauto::runAutoCommandOn(editableOutlineWindow(*this), kCmdAutoConnect);
    return 1;
}

namespace mainauto {

int runAutoSequenceOn(DesignWin* window) {
    if (!window || window->isReadOnly()) return 0;
    PADContext context;
    std::unique_ptr<AutoSequenceDlg> dialog(createAutoSequenceDlg(&context, window->getHWND()));
    if (!dialog || dialog->DoModal() != IDOK) return 0;
    PMetaCmd* command = autoSequenceSelection(context, window);
    if (!command) return 0;
    IToolApp* tools = getToolApp();
    if (!tools || !window->getCanvas()) {
        delete command;
        return 0;
    }
    tools->logCommand(window->getCanvas(), command);
    return 1;
}

int runAutoCommandOn(DesignWin* window, int id) {
    if (!window || window->isReadOnly()) return 0;
    switch (id) {
    case kCmdAutoBreakup: {
        // Shift+Z reaches the command only where the menu item is enabled:
        // in outline mode, on a selection of segments it applies to.
        IOutlineWin* outline = window->getOutlineWin();
        PSelection* selection = outline ? outline->getSelection(0) : nullptr;
        if (!isInOutlineMode(window) || !selection || selection->getNumSegments() == 0 ||
            !canAutoBreakUp(selection->getSegments()))
            return 1;
        auto* command = new AutoBreakUpCmd(window, 0, 0);
        IToolApp* tools = getToolApp();
        if (tools && window->getCanvas())
            tools->logCommand(window->getCanvas(), command);
        else
            delete command;
        return 1;
    }
    case kCmdAutoStartStop: {
        IOutlineWin* outline = window->getOutlineWin();
        editcmds::showWaitCursor(window);
        applyAutoStartStop(window, outline ? outline->getSelection(0) : nullptr);
        editcmds::showArrowCursor(window);
        return 1;
    }
    case kCmdAutoConnect:
        if (!editcmds::unifiedWindow(window)) return 0;
        autoseries::runAutoSeries(window);
        return 1;
    default: return 0;
    }
    return 0;  // a break-up the selection does not allow: nothing ran
}

}  // namespace mainauto
