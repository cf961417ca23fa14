// A command that always succeeds: undoable, logged, and keeping stitch
// edits, so that adding it asks no question. It counts its executions less
// its undos into a counter when given one.
#pragma once
#include "corvane/PCommand.h"

class TestCommand : public PCommand {
public:
    explicit TestCommand(PWindowObject* window = nullptr, long* counter = nullptr)
        : PCommand(window), counter_(counter) {}
    int execute() override {
        if (counter_) ++*counter_;
        return 1;
    }
    int undo() override {
        if (counter_) --*counter_;
        return 1;
    }
    int canUndo() override { return 1; }
    int canPreserveStcEdits() override { return 1; }
    int canLog() override { return 1; }
    int getStcEditWarningType() override { return 0; }

private:
    long* counter_;
};
