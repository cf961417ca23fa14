// The undoable command: every change a user makes to a design travels as one.
// Commands travel by raw pointer: whoever makes one hands it to a command log
// (PCommandLog::add), which owns it from then on.
#pragma once
#include "corvane/corvane_export.h"

class PWindowObject;

class CORVANE_API PCommand {
public:
    // The window the command acts on; not owned.
    explicit PCommand(PWindowObject* window) : window_(window) {}
    PCommand(const PCommand& o) = default;
    PCommand& operator=(const PCommand& o) = default;
    virtual ~PCommand();

    // Performs the change (again, after an undo): nonzero on success.
    virtual int execute() = 0;
    // Reverts what execute did: nonzero on success.
    virtual int undo() = 0;
    // Nonzero when the command can be undone; one that cannot ends the
    // history of its log.
    virtual int canUndo() = 0;
    // Nonzero when the command keeps the manual stitch edits of its segments.
    virtual int canPreserveStcEdits() = 0;
    // Nonzero when the log keeps the command.
    virtual int canLog() = 0;
    // Which stitch-edit warning applies: 0 outline edit, 1 stitch-to-outline
    // conversion, 2 file open.
    virtual int getStcEditWarningType() = 0;
    // Nonzero when executing the command leaves its window's design
    // modified (to be saved).
    virtual int modifiesWindow() { return 1; }

    // Identity, not value.
    bool operator==(const PCommand& o) const { return this == &o; }
    bool operator!=(const PCommand& o) const { return this != &o; }

    PWindowObject* getWindow() const { return window_; }

private:
    PWindowObject* window_;  // not owned
};
