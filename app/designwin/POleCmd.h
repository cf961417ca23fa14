// An embedded object that was added, as an undoable command: undo takes the
// object out into the undo storage, redo brings it back with the same
// identifier, aspect, scale and rectangle; every run selects it.
#pragma once
#include "corvane/PBaseCmd.h"
#include "designwin/PSite.h"

class DesignWin;

class POleCmd : public PBaseCmd {
public:
    // justCreated: the object exists already, so the first run only selects
    // it; canUndo 0 when there is no object.
    POleCmd(DesignWin* window, uint16_t id, bool canUndo, int justCreated = 1);
    int execute() override;
    int undo() override;
    int canUndo() override { return canUndo_; }
    int canPreserveStcEdits() override { return canUndo_; }
    int canLog() override { return 1; }
    void setJustCreated(int on) { justCreated_ = on; }
    const PSiteRecord& getRecord() const { return record_; }

private:
    POleWin* canvas() const;
    PSiteRecord record_;
    int canUndo_;
    DesignWin* window_;  // not owned
    int justCreated_;
};
