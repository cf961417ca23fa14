/*
 * Carries out a menu command when its tool is activated: the command is posted to the window
 * getTarget names, and the 0 returned keeps the tool from becoming current.
 */
#include "seltools/CommandButtonTool.h"
#include "corvane/PToolWin.h"
#include "designwin/ActiveToolApp.h"

int CommandButtonTool::beforeActivation() {
    PWindowObject* target = command_ >= 0 ? getTarget() : nullptr;
    if (target && target->getHWND()) target->postCommandEvent(command_);
    return 0;
}

int CommandButtonTool::processEvent(PEvent&, int& done) {
    done = 1;
    return 1;
}

int CommandButtonTool::lookUpCommand(std::span<const int> commands, int kind) {
    return kind >= 0 && kind < static_cast<int>(commands.size()) ? commands[static_cast<size_t>(kind)] : -1;
}

PWindowObject* CommandButtonTool::activeDesignWindow() { return getActiveDesignChild(); }
