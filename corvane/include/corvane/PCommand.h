// The undoable command: every change a user makes to a design travels as one.
#pragma once
#include "corvane/corvane_export.h"

class PWindowObject;
class IDesignWin;

class CORVANE_API PCommand {
public:
    explicit PCommand(PWindowObject* window) : window_(window) {}
    PCommand(const PCommand& o) = default;
    PCommand& operator=(const PCommand& o) = default;
    virtual ~PCommand();

    virtual int execute() = 0;
    virtual int undo() = 0;
    virtual int canUndo() = 0;
    // Nonzero when the command keeps the manual stitch edits of its segments.
    virtual int canPreserveStcEdits() = 0;
    // Nonzero when the log keeps the command.
    virtual int canLog() = 0;
    // Which stitch-edit warning applies: 0 outline edit, 1 stitch-to-outline
    // conversion, 2 file open.
    virtual int getStcEditWarningType() = 0;
    virtual int modifiesWindow() { return 1; }

    // Identity, not value.
    bool operator==(const PCommand& o) const { return this == &o; }
    bool operator!=(const PCommand& o) const { return this != &o; }

    PWindowObject* getWindow() const { return window_; }

private:
    PWindowObject* window_;
};

// A command bound to one design window.
class CORVANE_API PBaseCmd : public PCommand {
public:
    explicit PBaseCmd(IDesignWin* window);
    PBaseCmd(const PBaseCmd& o) = default;
    PBaseCmd& operator=(const PBaseCmd& o);
    ~PBaseCmd() override;
    int getStcEditWarningType() override { return 0; }
};
