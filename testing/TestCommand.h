// A command that does nothing and always succeeds: undoable, logged, and
// keeping stitch edits, so that adding it asks no question.
#pragma once
#include "PCommand.h"

class TestCommand : public PCommand {
public:
    explicit TestCommand(PWindowObject* window = nullptr) : PCommand(window) {}
    int execute() override { return 1; }
    int undo() override { return 1; }
    int canUndo() override { return 1; }
    int canPreserveStcEdits() override { return 1; }
    int canLog() override { return 1; }
    int getStcEditWarningType() override { return 0; }
};
