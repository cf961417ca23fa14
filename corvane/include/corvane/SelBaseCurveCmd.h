// The command that changes a lettering's base curve: one vertex triple
// moved, or a simple-path operation run on the curve. Either form keeps the
// lettering's state before the change, so undo and redo restore it exactly.
#pragma once
#include "corvane/PBaseCmd.h"
#include "fosmere/UnifiedSegmentCommand.h"
#include <memory>

class CORVANE_API SelBaseCurveCmd : public PBaseCmd {
public:
    // The triple form: the vertex's new handles and point.
    SelBaseCurveCmd(IDesignWin* window, PGTextBase* lettering, SimplePath* curve, int vertex, const DPoint& in,
                    const DPoint& point, const DPoint& out, int vertical);
    // The operation form; the command takes the operation over.
    SelBaseCurveCmd(IDesignWin* window, PGTextBase* lettering, SimplePathOperation* operation, int vertical);
    ~SelBaseCurveCmd() override;
    SelBaseCurveCmd(const SelBaseCurveCmd&) = delete;
    SelBaseCurveCmd& operator=(const SelBaseCurveCmd&) = delete;

    // Changes the curve and regenerates the lettering: 1, or 0 without a
    // window with an outline layer or when the change was refused.
    int execute() override;
    // Puts the lettering back: 1, or 0 when nothing is to undo.
    int undo() override;
    int canUndo() override { return 1; }
    int canPreserveStcEdits() override { return 1; }
    int canLog() override { return 1; }
    int getStcEditWarningType() override { return 0; }

private:
    IDesignWin* window_;
    PGTextBase* lettering_;
    SimplePath* curve_;
    int vertex_;
    DPoint in_, point_, out_;
    int vertical_;
    int scratch_ = -1;
    std::unique_ptr<SimplePathOperation> operation_;
    StitchGenState state_;
    UnifiedCommandMap data_;
    std::unique_ptr<PGTextBase::EditBaseCurveMemento> memento_;
};
