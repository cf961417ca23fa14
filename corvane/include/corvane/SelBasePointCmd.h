// The command that moves a lettering's base point or text-box handle, or,
// for a base point clicked without a drag (mode -1), sets up the text box
// around it. The box's offset, slant and scale are left neutral on the
// lettering after every execute and undo; the command keeps them.
#pragma once
#include "corvane/PBaseCmd.h"
#include "fosmere/UnifiedSegmentCommand.h"

class CORVANE_API SelBasePointCmd : public PBaseCmd {
public:
    // first, second and position: what the pick's queries answered.
    SelBasePointCmd(IDesignWin* window, PGTextBase* lettering, SimplePath* curve, int index, const DVector& first,
                    const DVector& second, const std::pair<int, double>& position, int vertical, int mode);
    // Moves the point (or sets up the box): 1, or 0 without a window with
    // an outline layer.
    int execute() override;
    // Moves it back (or turns the box off): 1, or 0 without a design.
    int undo() override;
    int canUndo() override { return 1; }
    // 0 when the lettering's stitches or connection stitches were edited.
    int canPreserveStcEdits() override;
    int canLog() override { return 1; }
    // 2 for a design converted from stitches.
    int getStcEditWarningType() override;

    int isBoxPointMove() const { return boxPoint_; }
    const PGTextBase::BoxEditData& getBoxData() const { return box_; }

private:
    void change();
    void revert();
    void keepPriorBox();
    void restorePriorBox();

    PGTextBase* lettering_;
    SimplePath* curve_;
    int index_;
    DVector a_, b_;
    std::pair<int, double> c_{0, 0.0};
    DVector first_, second_;
    std::pair<int, double> position_;
    IDesignWin* window_;
    int vertical_;
    int mode_;
    int boxPoint_ = 0;
    PGTextBase::BoxEditData box_;
    // The box as it was before the first execute, so undo puts it back.
    int priorKept_ = 0;
    int priorOn_ = 0;
    PGTextBase::BoxEditData prior_;
    StitchGenState state_;
    UnifiedCommandMap data_;
};
