/*
 * Drags a line held by an east and a west bead, and turns the finished drag into a move or a copy
 * action. Each event sets the movement mode, moves the context's beads to the pointer and then
 * records the operation that createAction later reads. So the keys held at the last handled event
 * decide between move and copy.
 */
#include "corvane/StitchClientLinePickSession.h"

StitchClientLinePickSession::StitchClientLinePickSession(ClientActionClass moveAction, ClientActionClass copyAction,
                                                         const StitchClientEvent& event, const StitchClientPath& path,
                                                         const StitchClientPathPosition& east,
                                                         const StitchClientPathPosition& west, const PString& eastLabel,
                                                         const PString& westLabel, StitchClientDrawer::LineStyle style,
                                                         double tolerance, int movementMode, int lineIndex,
                                                         const SCStringId& id)
    : moveAction_(moveAction),
      copyAction_(copyAction),
      context_(path, east, west, event.getLocation(), eastLabel, westLabel, style, event.isControlKeyDown() ? 0 : 1, 2,
               event.getPixelSize() * tolerance, id),
      lineIndex_(lineIndex),
      movementMode_(movementMode) {
    context_.allowMovementToAnotherContour();
    setMovementMode(movementMode_);
}

void StitchClientLinePickSession::setMovementMode(int mode) {
    // A mode outside 0 to 3 is dropped, and the context keeps the mode it had.
    if (mode >= 0 && mode <= 3) context_.setMovementMode(mode);
}

void StitchClientLinePickSession::handleEvent(const StitchClientEvent& event, const StitchClientPath& path) {
    // Control or Shift forces mode 3 for this event only; with both released, the next event
    // returns to the mode given at construction.
    setMovementMode(event.isControlKeyDown() || event.isShiftKeyDown() ? 3 : movementMode_);
    context_.pickerMoved(path, event.getLocation());
    // Checked after the move, since it depends on where the beads have just landed. None makes
    // createAction return null, but a later event back on the shape restores Move or Copy.
    if (context_.areBeadsOffShape())
        operation_ = None;
    else
        operation_ = event.isControlKeyDown() ? Copy : Move;
}

void StitchClientLinePickSession::xorDraw(const StitchClientPath& path, StitchClientDrawer& drawer) {
    context_.xorDraw(path, drawer);
}

StitchClientBaseAction* StitchClientLinePickSession::createAction() const {
    if (!context_.areBeadsMoved() || operation_ == None) return nullptr;
    return makeLineAction(operation_ == Copy ? copyAction_ : moveAction_, context_.getCurrentEastPosition(),
                          context_.getCurrentWestPosition(), lineIndex_);
}
