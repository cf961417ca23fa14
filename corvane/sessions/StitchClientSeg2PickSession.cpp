/*
 * Lets a segment's pick interface drive a pick session written for stitch client paths. Pointer
 * moves and drawing requests fetch the segment's current path, join it with the client in an
 * enhanced path and pass that to the inner session, which holds the drag's state. When the drag
 * ends, createCommand asks that session for its action and packs it into a command for the window.
 * A missing inner session makes each step a no-op or an empty result.
 */
#include "corvane/StitchClientSeg2PickSession.h"
#include "corvane/BasicStitchClientEvent.h"
#include "corvane/PToolWin.h"
#include "corvane/PathSegStitchClientActionCommand.h"
#include "corvane/StitchClientBasePickSession.h"
#include "fosmere/GDeviceStitchClientDrawer.h"
#include "fosmere/GenericSegment.h"
#include "ostrane/ostrane.h"
#include <string>

StitchClientSeg2PickSession::StitchClientSeg2PickSession(PathSeg& segment, StitchClientBase& client,
                                                         StitchClientBasePickSession* session, double tolerance,
                                                         const PString& description)
    : segment_(segment), client_(client), session_(session), tolerance_(tolerance), description_(description) {
    // Clears the bead line before the tool writes the description there.
    int width = session_ ? session_->getDisplayId().getId() : 0;
    // The check for a positive width matters because a negative int cast to size_t would ask for a
    // huge string. An id of 3 writes three spaces, while 0 or no session writes an empty string.
    statusln(std::string(static_cast<size_t>(width > 0 ? width : 0), ' ').c_str(), 1);
}

StitchClientSeg2PickSession::~StitchClientSeg2PickSession() = default;

void StitchClientSeg2PickSession::pickerMoved(const Input& input) {
    std::unique_ptr<StitchClientPath> path = segment_.getStitchClientPath();
    if (!path || !session_) return;
    BasicStitchClientEvent event(input.point, tolerance_, input.shift, input.control);
    EnhStitchClientPath enhanced(client_, *path);
    session_->handleEvent(event, enhanced);
}

void StitchClientSeg2PickSession::xorDraw(GDevice& device) {
    std::unique_ptr<StitchClientPath> path = segment_.getStitchClientPath();
    if (!path || !session_) return;
    GDeviceStitchClientDrawer drawer(device, 0);
    EnhStitchClientPath enhanced(client_, *path);
    session_->xorDraw(enhanced, drawer);
}

// Returns null outside edit state 1, without a session, or when the session has no action to
// offer, so callers must expect null.
PCommand* StitchClientSeg2PickSession::createCommand(IDesignWin& window, int regenerate) {
    if (window.getEditState() != 1 || !session_) return nullptr;
    StitchClientBaseAction* action = session_->createAction();
    if (!action) return nullptr;
    return new PathSegStitchClientActionCommand(window, segment_, client_, action, 0, regenerate, 0, 0);
}

PString StitchClientSeg2PickSession::getStatusMessage() const {
    return session_ ? session_->getStatusMessage() : PString();
}
