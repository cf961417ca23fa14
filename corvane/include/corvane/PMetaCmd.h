// The composite command: several commands as one undoable step. It executes
// its children in order, undoes them in reverse, and answers the log's
// questions for the whole bundle.
#pragma once
#include "besko/PHandle.h"
#include "besko/PList.h"
#include "corvane/PBaseCmd.h"

class CORVANE_API PMetaCmd : public PBaseCmd {
public:
    explicit PMetaCmd(IDesignWin* window);
    // Takes over the listed commands, in list order.
    PMetaCmd(IDesignWin* window, const PList<PCommand*>& commands);
    PMetaCmd(const PMetaCmd&) = delete;
    PMetaCmd& operator=(const PMetaCmd&) = delete;
    ~PMetaCmd() override;

    // Appends the child; answers 0.
    int addCommand(PHandle<PCommand> command);
    // Inserts before the child at index (negative or not below the count:
    // appends); answers 0.
    int insertCommand(PHandle<PCommand> command, int index);
    // Releases the child at index (taken modulo the count); nothing on an
    // empty composite or for a negative index.
    void removeCommand(int index);
    int getCommandCount() const { return children_.length(); }
    // The child at index (in order of execution); null outside the list.
    PCommand* getCommand(int index) const {
        return index >= 0 && index < children_.length() ? children_[index].get() : nullptr;
    }

    // Every child in order; nonzero when at least one did something.
    int execute() override;
    // Every child in reverse order; nonzero when at least one did something.
    int undo() override;
    // Nonzero when every child holds a command that can be undone.
    int canUndo() override;
    // Nonzero when every child holds a command that keeps stitch edits.
    int canPreserveStcEdits() override;
    // Nonzero when every child holds a command that can be logged.
    int canLog() override;
    // The first child's warning type that is 1 or 2; 0 when none.
    int getStcEditWarningType() override;

private:
    int all(int (PCommand::*question)());
    PList<PHandle<PCommand>> children_;
};
