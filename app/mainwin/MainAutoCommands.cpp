#include "mainwin/MainAutoCommands.h"
#include "corvane/IOutlineWin.h"
#include "corvane/PTool.h"
#include "designwin/DesignWin.h"
#include "designwin/PCanvas.h"
#include "designwin/WindowKind.h"
#include "editcmds/AutoBreakUpCmd.h"
#include "editcmds/AutoSeries.h"
#include "editcmds/EditWindow.h"
#include "editcmds/PAutoStartStopCmd.h"
#include "mainwin/MainWindow.h"

namespace {
constexpr int kCmdAutoBreakup = 1023, kCmdAutoStartStop = 32772, kCmdAutoConnect = 32796;

// The active window when it has an outline layer and may be changed.
DesignWin* editableOutlineWindow(MainWindow& main) {
    DesignWin* window = main.getActiveDesignWin();
    return window && isOutlineWindow(window) && !window->isReadOnly() ? window : nullptr;
}
}  // namespace

namespace mainauto {

int runAutoCommand(MainWindow& main, int id) {
    if (id != kCmdAutoBreakup && id != kCmdAutoStartStop && id != kCmdAutoConnect) return 0;
    DesignWin* window = editableOutlineWindow(main);
    if (!window) return 1;
    switch (id) {
    case kCmdAutoBreakup: {
        auto* command = new AutoBreakUpCmd(window, 0, 0);
        auto* tools = dynamic_cast<IToolApp*>(main.getApp());
        if (tools && window->getCanvas())
            tools->logCommand(window->getCanvas(), command);
        else
            delete command;
        break;
    }
    case kCmdAutoStartStop: {
        IOutlineWin* outline = window->getOutlineWin();
        editcmds::showWaitCursor(window);
        applyAutoStartStop(window, outline ? outline->getSelection(0) : nullptr);
        editcmds::showArrowCursor(window);
        break;
    }
    case kCmdAutoConnect:
        if (editcmds::unifiedWindow(window)) autoseries::runAutoSeries(window);
        break;
    default: break;
    }
    return 1;
}

}  // namespace mainauto
