// Commands that keep the window's selection state around their change: a
// snapshot of the selection before the first execution (every redo starts
// from it) and one after the latest execution (every undo starts from it).
// The snapshots hold selection state only; the design change and its
// reversal belong to the subclass.
#pragma once
#include "corvane/PBaseCmd.h"
#include "fosmere/PSelection.h"
#include <memory>

class IDesignWin;
class PTool;

// What a design window shows as selected, taken to be put back.
class PState {
public:
    explicit PState(IDesignWin* window) : window_(window) {}
    PState(const PState&) = delete;
    PState& operator=(const PState&) = delete;
    virtual ~PState();
    // Puts the recorded state back into the window; answers 0.
    virtual int restore() = 0;
    IDesignWin* getWindow() const { return window_; }

private:
    IDesignWin* window_;  // not owned
};

// The outline layer's selection (a copy, envelope included) and the tool
// that was current.
class PDozState : public PState {
public:
    explicit PDozState(IDesignWin* window);
    ~PDozState() override;
    // The recorded selection goes back unless the window's equals it; the
    // default or envelope tool recorded is activated again.
    int restore() override;
    // Whether both hold the same selection object (two captures are equal
    // only when neither holds a selection).
    int equals(const PDozState& o) const { return selection_.get() == o.selection_.get() ? 1 : 0; }
    int differs(const PDozState& o) const { return equals(o) ? 0 : 1; }
    const PSelection* getSelection() const { return selection_.get(); }
    PTool* getTool() const { return tool_; }

private:
    std::unique_ptr<PSelection> selection_;
    PTool* tool_ = nullptr;  // not owned
};

// The stitch layer's current stitch.
class PPchState : public PState {
public:
    explicit PPchState(IDesignWin* window);
    // Makes the recorded stitch the current one; nothing in a window
    // without a stitch layer.
    int restore() override;
    int equals(const PPchState& o) const { return currentStitch_ == o.currentStitch_ ? 1 : 0; }
    int differs(const PPchState& o) const { return equals(o) ? 0 : 1; }
    int getCurrentStitch() const { return currentStitch_; }

private:
    int currentStitch_ = -1;
};

// The frame: execute restores the first snapshot, runs doExecute and takes
// a new after-snapshot; undo restores the after-snapshot and runs doUndo.
class PStateCmd : public PBaseCmd {
public:
    explicit PStateCmd(IDesignWin* window);
    ~PStateCmd() override;
    // Restores the state of the first execution, then the change; nonzero
    // when it did something.
    int execute() override;
    // Restores the state the last execution left, then the reversal.
    int undo() override;
    // The command owns the snapshot from then on (one already stored is
    // deleted).
    virtual void setBeforeState(PState* state);
    virtual void setAfterState(PState* state);
    PState* getBeforeState() const { return before_.get(); }
    PState* getAfterState() const { return after_.get(); }
    // The command's design window.
    IDesignWin* getWindow() const { return window_; }

protected:
    // A new snapshot of the window's present state; the caller's.
    virtual PState* makeState() = 0;
    // The change and its reversal, answering as execute and undo do.
    virtual int doExecute() = 0;
    virtual int doUndo() = 0;

private:
    IDesignWin* window_;  // not owned
    std::unique_ptr<PState> before_;
    std::unique_ptr<PState> after_;
};

// Outline snapshots; executions show the wait cursor and leave the arrow,
// and refresh the settings ribbon for the new selection.
class PDozStateCmd : public PStateCmd {
public:
    explicit PDozStateCmd(IDesignWin* window) : PStateCmd(window) {}
    // The frame's execute under the wait cursor, then the ribbon refresh.
    int execute() override;

protected:
    PState* makeState() override;
};

// Current-stitch snapshots.
class PPchStateCmd : public PStateCmd {
public:
    explicit PPchStateCmd(IDesignWin* window) : PStateCmd(window) {}

protected:
    PState* makeState() override;
};

// The base of the commands that change the current stitch selection.
class PSelStitchCmd : public PPchStateCmd {
public:
    explicit PSelStitchCmd(IDesignWin* window) : PPchStateCmd(window) {}
};

// Ends a composite with a given selection: the saved segments selected in
// reverse order (the last saved one first, the navigator on it).
class ResetSelectionCmd : public PBaseCmd {
public:
    // Copies the selection (the caller keeps its own).
    ResetSelectionCmd(IDesignWin* window, const PSelection& selection, int loggable);
    // Selects the saved segments, last first, and repaints; answers 1.
    int execute() override;
    // Changes nothing; answers 1.
    int undo() override { return 1; }
    int canUndo() override { return 1; }
    int canPreserveStcEdits() override { return 1; }
    // The flag given at construction.
    int canLog() override { return loggable_; }

private:
    IDesignWin* window_;  // not owned
    PSelection selection_;
    int loggable_;
};
