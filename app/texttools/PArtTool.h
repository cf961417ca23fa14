// A command of the artwork tools as a tool: combine, break up, connect
// shapes, reduce nodes and remove fill colour go to the active design window,
// the drawing program's command to the main window. Nothing is posted
// without an active design window.
#pragma once
#include "seltools/CommandButtonTool.h"

class PArtTool : public CommandButtonTool {
public:
    explicit PArtTool(int kind);
    // The command of a kind; -1 for a kind without one.
    static int commandOfKind(int kind);

protected:
    // The main window for kind 1, the active design window for the others;
    // none without an active design window.
    PWindowObject* getTarget() override;
};
