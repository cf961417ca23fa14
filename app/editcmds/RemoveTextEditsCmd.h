// Takes the text edits off one lettering segment (its characters' own
// moves and sizes, its base points and text box) and stitches it anew from
// its place on; undo puts the edits back.
#pragma once
#include "corvane/PBaseCmd.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/UnifiedSegmentCommand.h"
#include <memory>

class IDesignWin;

class RemoveTextEditsCmd : public PBaseCmd {
public:
    // Neither the window nor the segment is owned.
    RemoveTextEditsCmd(IDesignWin* window, GenericSegment* segment);
    ~RemoveTextEditsCmd() override;
    RemoveTextEditsCmd(const RemoveTextEditsCmd&) = delete;
    RemoveTextEditsCmd& operator=(const RemoveTextEditsCmd&) = delete;

    // 0, changing nothing, without a window with an outline layer.
    int execute() override;
    // The edits go back to the segment also without a window (then 0).
    int undo() override;
    int canUndo() override { return 1; }
    int canLog() override { return 1; }
    // 0 when the segment's stitches or its connections were edited by hand.
    int canPreserveStcEdits() override;
    // 2 (stitch edits made from the outlines are lost) when the design
    // keeps its stitches converted to outlines, else 0.
    int getStcEditWarningType() override;

private:
    GenericSegment* segment_;
    IDesignWin* window_;
    std::unique_ptr<PGTextBase::EditBaseCurveMemento> memento_;
    StitchGenState genState_;
    UnifiedCommandMap commandData_;
};

// The outline window's Remove Text Edits: one removal per selected
// lettering segment, gathered in one command; null when the selection holds
// no lettering. The caller owns the command.
PCommand* makeRemoveTextEditsCmd(IDesignWin* window, const PList<GenericSegment*>& selected);
