// The design's stitch-length class bounds as one undoable change.
#pragma once
#include "corvane/PBaseCmd.h"

class IDesignWin;

class PStatRangeCmd : public PBaseCmd {
public:
    // The four bounds in millimetres; the design's present ones are recorded.
    PStatRangeCmd(IDesignWin* window, const double bounds[4]);
    int execute() override;
    int undo() override;
    int canUndo() override { return 1; }
    int canPreserveStcEdits() override { return 1; }
    int canLog() override { return 1; }

private:
    IDesignWin* window_;
    double new_[4], old_[4];
};
