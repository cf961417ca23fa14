// The command that moves an edit point of arc or circle lettering, reshaping
// its base curve.
#pragma once
#include "corvane/PBaseCmd.h"
#include "fosmere/UnifiedSegmentCommand.h"
#include <memory>

class CORVANE_API SelEditPointCmd : public PBaseCmd {
public:
    SelEditPointCmd(IDesignWin* window, PGTextBase* lettering, SimplePath* curve, int index, const DPoint& point,
                    int mode);
    ~SelEditPointCmd() override;
    SelEditPointCmd(const SelEditPointCmd&) = delete;
    SelEditPointCmd& operator=(const SelEditPointCmd&) = delete;
    // Moves the edit point: 1, or 0 without a window with an outline layer
    // or when the index names no edit point.
    int execute() override;
    // Puts the curve back: 1, or 0 when nothing is to undo.
    int undo() override;
    int canUndo() override { return 1; }
    // 0 when the lettering's stitches or connection stitches were edited.
    int canPreserveStcEdits() override;
    int canLog() override { return 1; }
    // 2 for a design converted from stitches.
    int getStcEditWarningType() override;

private:
    PGTextBase* lettering_;
    SimplePath* curve_;
    int index_;
    DPoint point_;
    IDesignWin* window_;
    int mode_;
    std::unique_ptr<PGTextBase::EditBaseCurveMemento> memento_;
    StitchGenState state_;
    UnifiedCommandMap data_;
};
