/*
 * Tracks the dragging of one bead or of a line's two beads along a stitch client's path. Events go
 * to a context that does the moving and drawing; the sessions translate the modifier keys into its
 * modes beforehand. When the drag is over, createAction reads the final positions from the context
 * and builds the matching action, or returns null if there is nothing to apply.
 */
#include "corvane/StitchClientBeadPickSessions.h"

// The tolerance is scaled by the event's pixel size: 6 at a pixel size of 0.5 becomes 3. The mode
// is set from the first event at once, so it is right before any movement arrives.
StitchClient1BeadPickSession::StitchClient1BeadPickSession(ClientActionClass action, const StitchClientEvent& event,
                                                           const StitchClientPath& path,
                                                           const StitchClientPathPosition& pos, const DPoint& point,
                                                           const PString& label, double tolerance, const SCStringId& id,
                                                           int alwaysCtrlMode)
    : action_(action),
      context_(path, pos, point, label, 1, 0, event.getPixelSize() * tolerance, id),
      alwaysCtrlMode_(alwaysCtrlMode) {
    applyMode(event);
}

// Control, or a session fixed to that mode, takes precedence over Shift when both are held.
void StitchClient1BeadPickSession::applyMode(const StitchClientEvent& event) {
    if (event.isControlKeyDown() || alwaysCtrlMode_)
        context_.setMode(2);
    else if (event.isShiftKeyDown())
        context_.setMode(0);
    else
        context_.setMode(1);
}

void StitchClient1BeadPickSession::handleEvent(const StitchClientEvent& event, const StitchClientPath& path) {
    // The mode must be set before the move, so that this event's keys govern this event's
    // movement.
    applyMode(event);
    context_.pickerMoved(path, event.getLocation());
}

void StitchClient1BeadPickSession::xorDraw(const StitchClientPath& path, StitchClientDrawer& drawer) {
    context_.xorDraw(path, drawer);
}

StitchClientBaseAction* StitchClient1BeadPickSession::createAction() const {
    if (!context_.isBeadMoved()) return nullptr;
    return makeBeadAction(action_, context_.getCurrentBeadPosition(), context_.getCurrentBeadPoint());
}

// The Control key is read only here, from the starting event; pressing or releasing it later in
// the drag has no effect on this session.
StitchClient2BeadPickSession::StitchClient2BeadPickSession(ClientActionClass action, const StitchClientEvent& event,
                                                           const StitchClientPath& path,
                                                           const StitchClientPathPosition& east,
                                                           const StitchClientPathPosition& west,
                                                           const PString& eastLabel, const PString& westLabel,
                                                           StitchClientDrawer::LineStyle style, double tolerance,
                                                           int movementMode, int lineIndex, const SCStringId& id)
    : action_(action),
      context_(path, east, west, event.getLocation(), eastLabel, westLabel, style, event.isControlKeyDown() ? 0 : 1, 2,
               event.getPixelSize() * tolerance, id),
      lineIndex_(lineIndex),
      movementMode_(movementMode) {
    // Going through the setter applies its range check: a mode outside 0 to 3 leaves the context
    // as it was constructed.
    setMovementMode(movementMode_);
}

void StitchClient2BeadPickSession::setMovementMode(int mode) {
    if (mode >= 0 && mode <= 3) context_.setMovementMode(mode);
}

void StitchClient2BeadPickSession::handleEvent(const StitchClientEvent& event, const StitchClientPath& path) {
    // Shift is read again on each event, so releasing it during the drag lifts the restriction.
    if (event.isShiftKeyDown())
        context_.restrictMovementToSameContour();
    else
        context_.allowMovementToAnotherContour();
    context_.pickerMoved(path, event.getLocation());
}

void StitchClient2BeadPickSession::xorDraw(const StitchClientPath& path, StitchClientDrawer& drawer) {
    context_.xorDraw(path, drawer);
}

StitchClientBaseAction* StitchClient2BeadPickSession::createAction() const {
    // Beads that ended off the shape give no action, even though they were moved.
    if (!context_.areBeadsMoved() || context_.areBeadsOffShape()) return nullptr;
    return makeLineAction(action_, context_.getCurrentEastPosition(), context_.getCurrentWestPosition(), lineIndex_);
}
