// The drag of a tatami or dog-stitch line (a tagged line or a slice line)
// by one of its beads or by the line: it moves the line, or copies it while
// Ctrl is down at the last move; a line that ends off the shape stays.
#pragma once
#include "corvane/StitchClientBasePickSession.h"
#include "rastock/ClientActions.h"

class CORVANE_API StitchClientLinePickSession : public StitchClientBasePickSession {
public:
    enum Operation { None = 0, Move = 1, Copy = 2 };

    // movementMode: 0 the east bead, 1 the west bead, 3 the line itself.
    StitchClientLinePickSession(ClientActionClass moveAction, ClientActionClass copyAction,
                                const StitchClientEvent& event, const StitchClientPath& path,
                                const StitchClientPathPosition& east, const StitchClientPathPosition& west,
                                const PString& eastLabel, const PString& westLabel, StitchClientDrawer::LineStyle style,
                                double tolerance, int movementMode, int lineIndex, const SCStringId& id);
    // Shift or Ctrl drags the whole line for this move; Ctrl copies.
    void handleEvent(const StitchClientEvent& event, const StitchClientPath& path) override;
    // The line and its beads.
    void xorDraw(const StitchClientPath& path, StitchClientDrawer& drawer) override;
    // The move or copy action by the last move; null when nothing moved or
    // the line ended off the shape.
    StitchClientBaseAction* createAction() const override;
    // The id given at construction.
    SCStringId getDisplayId() const override { return context_.getDisplayId(); }
    // Passes 0 to 3 to the context; other values change nothing.
    void setMovementMode(int mode);

    const BeadPairPickContext& getContext() const { return context_; }
    int getOperation() const { return operation_; }
    int getLineIndex() const { return lineIndex_; }

private:
    ClientActionClass moveAction_;
    ClientActionClass copyAction_;
    BeadPairPickContext context_;
    int lineIndex_;
    int movementMode_;
    int operation_ = Move;
};
