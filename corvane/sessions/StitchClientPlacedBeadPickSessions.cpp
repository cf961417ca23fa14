/*
 * Drags one placed bead at a time: a sequin, a rhinestone or a rhinestone corner. The three
 * sessions share a pattern: the constructor and every handled event set the context's mode from
 * the Shift key, events then move the bead, and xorDraw shows it at its present place.
 * createAction gives null until the bead has moved, and after that an action with the new position
 * and the index the session was made with.
 */
#include "corvane/StitchClientPlacedBeadPickSessions.h"

namespace {
// Shift selects mode 0, no Shift mode 1. It is read anew from each event, so pressing or releasing
// Shift takes effect in the middle of a drag.
int modeOf(const StitchClientEvent& event) { return event.isShiftKeyDown() ? 0 : 1; }
}  // namespace

StitchClientSequinPickSession::StitchClientSequinPickSession(const StitchClientEvent& event,
                                                             const StitchClientPath& path,
                                                             const StitchClientPathPosition& pos, const DPoint& point,
                                                             double tolerance, int sequinIndex, const SequinLook& look)
    : context_(path, pos, point, 1, event.getPixelSize() * tolerance), index_(sequinIndex), look_(look) {
    // Sets the mode from the event that started the pick, so it is in place before the first move.
    context_.setMode(modeOf(event));
}

void StitchClientSequinPickSession::handleEvent(const StitchClientEvent& event, const StitchClientPath& path) {
    // Set before pickerMoved, so this very move already follows the key state of its own event.
    context_.setMode(modeOf(event));
    context_.pickerMoved(path, event.getLocation());
}

void StitchClientSequinPickSession::xorDraw(const StitchClientPath& path, StitchClientDrawer& drawer) {
    // The sizes in look_ are half sizes, already scaled by the pick factory, and are passed on
    // unchanged.
    context_.xorDraw(path, drawer, look_.halfSizeA, look_.halfSizeB, look_.option, look_.halfSizeC, look_.shape,
                     look_.angle);
}

StitchClientBaseAction* StitchClientSequinPickSession::createAction() const {
    if (!context_.isBeadMoved()) return nullptr;
    // The index is the sequin's position in the list the factory searched, so it identifies the
    // right point only while that list keeps its order.
    return makeIndexedBeadAction(ClientActionClass::SequinStitchClient_SequinPointAction,
                                 context_.getCurrentBeadPosition(), index_);
}

StitchClientRhinestonePickSession::StitchClientRhinestonePickSession(const StitchClientEvent& event,
                                                                     const StitchClientPath& path,
                                                                     const StitchClientPathPosition& pos,
                                                                     const DPoint& point, double tolerance,
                                                                     int rhinestoneIndex, double size)
    : context_(path, pos, point, 1, event.getPixelSize() * tolerance), index_(rhinestoneIndex), size_(size) {
    context_.setMode(modeOf(event));
}

void StitchClientRhinestonePickSession::handleEvent(const StitchClientEvent& event, const StitchClientPath& path) {
    context_.setMode(modeOf(event));
    context_.pickerMoved(path, event.getLocation());
}

void StitchClientRhinestonePickSession::xorDraw(const StitchClientPath& path, StitchClientDrawer& drawer) {
    // size_ is the factory's scaled half size, not the client's own rhinestone size.
    context_.xorDraw(path, drawer, size_);
}

StitchClientBaseAction* StitchClientRhinestonePickSession::createAction() const {
    // A click without a drag ends here, so it produces no action.
    if (!context_.isBeadMoved()) return nullptr;
    return makeIndexedBeadAction(ClientActionClass::RhinestoneStitchClient_RhinestonePointAction,
                                 context_.getCurrentBeadPosition(), index_);
}

StitchClientRhinestoneCornerPickSession::StitchClientRhinestoneCornerPickSession(
    const StitchClientEvent& event, const StitchClientPath& path, const StitchClientPathPosition& pos,
    const DPoint& point, const PString& label, double tolerance, int cornerIndex, const SCStringId& id)
    : context_(path, pos, point, label, 1, event.getPixelSize() * tolerance, id), index_(cornerIndex) {
    context_.setMode(modeOf(event));
}

void StitchClientRhinestoneCornerPickSession::handleEvent(const StitchClientEvent& event,
                                                          const StitchClientPath& path) {
    context_.setMode(modeOf(event));
    context_.pickerMoved(path, event.getLocation());
}

void StitchClientRhinestoneCornerPickSession::xorDraw(const StitchClientPath& path, StitchClientDrawer& drawer) {
    context_.xorDraw(path, drawer);
}

StitchClientBaseAction* StitchClientRhinestoneCornerPickSession::createAction() const {
    if (!context_.isBeadMoved()) return nullptr;
    // Unlike the other two sessions, this one passes the bead's current point as well as its path
    // position. p is a local, so the pointer to it is good only until this method returns.
    DPoint p = context_.getCurrentBeadPoint();
    return makeIndexedBeadAction(ClientActionClass::RhinestoneStitchClient_CornerBeadAction,
                                 context_.getCurrentBeadPosition(), index_, &p);
}
