// The settings painter's copy tool: it copies the settings of the selected
// segments of the active outline window onto the format clipboard, each
// label's value only when all of them share it. It never stays active.
#pragma once
#include "progsettings/PFormatTool.h"

class DozWin;

class PFormatCopyTool : public PFormatTool {
public:
    explicit PFormatCopyTool(PWindowObject* mainWindow) : PFormatTool(mainWindow) {}
    // The clipboard goes with the tool.
    ~PFormatCopyTool() override;
    // Copies, then answers 0: the previous tool stays. Without an active
    // outline window nothing changes.
    int beforeActivation() override;
};

// The main frame's active child when it has an outline layer; null otherwise.
DozWin* activeFormatWindow();
