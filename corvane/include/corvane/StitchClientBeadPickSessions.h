// The drags of stitch-client beads: one bead (an entry or exit point, an
// enhanced star's inner centre point), or the two beads of a fill's angle
// line. The keys steer the bead's context; the action made at the end names
// the stitch type's own action class.
#pragma once
#include "corvane/StitchClientBasePickSession.h"
#include "rastock/ClientActions.h"

class CORVANE_API StitchClient1BeadPickSession : public StitchClientBasePickSession {
public:
    // tolerance counts pixels (times the event's pixel size); with
    // alwaysCtrlMode the bead moves as with Ctrl at every move.
    StitchClient1BeadPickSession(ClientActionClass action, const StitchClientEvent& event, const StitchClientPath& path,
                                 const StitchClientPathPosition& pos, const DPoint& point, const PString& label,
                                 double tolerance, const SCStringId& id, int alwaysCtrlMode);
    // Mode by the keys (Ctrl 2, Shift 0, else 1), then the bead follows.
    void handleEvent(const StitchClientEvent& event, const StitchClientPath& path) override;
    // The bead.
    void xorDraw(const StitchClientPath& path, StitchClientDrawer& drawer) override;
    // The action with the bead's place and point; null when it did not move.
    StitchClientBaseAction* createAction() const override;
    // The id given at construction.
    SCStringId getDisplayId() const override { return context_.getDisplayId(); }

    const IndependentBeadPickContext& getContext() const { return context_; }
    ClientActionClass getActionClass() const { return action_; }

private:
    void applyMode(const StitchClientEvent& event);
    ClientActionClass action_;
    IndependentBeadPickContext context_;
    int alwaysCtrlMode_;
};

class CORVANE_API StitchClient2BeadPickSession : public StitchClientBasePickSession {
public:
    // movementMode 0 to 3 replaces the context's initial mode 2.
    StitchClient2BeadPickSession(ClientActionClass action, const StitchClientEvent& event, const StitchClientPath& path,
                                 const StitchClientPathPosition& east, const StitchClientPathPosition& west,
                                 const PString& eastLabel, const PString& westLabel,
                                 StitchClientDrawer::LineStyle style, double tolerance, int movementMode, int lineIndex,
                                 const SCStringId& id);
    // Shift keeps both beads on their contours for this move.
    void handleEvent(const StitchClientEvent& event, const StitchClientPath& path) override;
    // The line and its beads.
    void xorDraw(const StitchClientPath& path, StitchClientDrawer& drawer) override;
    // The action with both places and the line index; null when the pair
    // did not move.
    StitchClientBaseAction* createAction() const override;
    // The id given at construction.
    SCStringId getDisplayId() const override { return context_.getDisplayId(); }
    // The context's text.
    PString getStatusMessage() const override { return context_.getStatusMessage(); }
    // Passes 0 to 3 to the context; other values change nothing.
    void setMovementMode(int mode);

    const BeadPairPickContext& getContext() const { return context_; }
    ClientActionClass getActionClass() const { return action_; }
    int getLineIndex() const { return lineIndex_; }

private:
    ClientActionClass action_;
    BeadPairPickContext context_;
    int lineIndex_;
    int movementMode_;
};
