// Handing a command the outline window made to the application's log.
#pragma once
#include "corvane/PToolWin.h"
#include "designwin/PCanvas.h"
#include "outlinewin/DozWin.h"

namespace outlinewin {

// Hands the command to the application's log on the window's canvas, which
// executes and keeps it; without either it is freed. 1 when handed over.
inline int handOverCommand(DozWin& window, PCommand* command) {
    if (!command) return 0;
    IToolApp* app = getToolApp();
    if (app && window.getCanvas()) {
        app->logCommand(window.getCanvas(), command);
        return 1;
    }
    delete command;
    return 0;
}

}  // namespace outlinewin
