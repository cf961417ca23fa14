// A command of the main window as a tool: new, open, save, the edit commands,
// print, help. Cut, copy and paste go only while a design window is active.
#pragma once
#include "seltools/CommandButtonTool.h"

class FileTool : public CommandButtonTool {
public:
    explicit FileTool(int kind);
    // The command of a kind; -1 outside 0 to 13.
    static int commandOfKind(int kind);

protected:
    // The main window; none for cut, copy and paste without a design window.
    PWindowObject* getTarget() override;
};
