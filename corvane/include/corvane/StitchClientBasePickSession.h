// The session of one drag over one stitch client's handle: a bead, a pair of
// line beads, a line, a wave vertex, sequins or rhinestones. create chooses
// the session for a press by the client's stitch type.
#pragma once
#include "besko/PHashTable.h"
#include "besko/PString.h"
#include "corvane/corvane_export.h"
#include "jorlane/PickContexts.h"
#include "jorlane/jorlane.h"

class CORVANE_API StitchClientBasePickSession {
public:
    StitchClientBasePickSession() = default;
    StitchClientBasePickSession(const StitchClientBasePickSession&) = default;
    StitchClientBasePickSession& operator=(const StitchClientBasePickSession&) = default;
    virtual ~StitchClientBasePickSession();
    // One pointer move over the client's path.
    virtual void handleEvent(const StitchClientEvent& event, const StitchClientPath& path) = 0;
    // Draws the dragged handle in XOR through the drawer.
    virtual void xorDraw(const StitchClientPath& path, StitchClientDrawer& drawer) = 0;
    // The action that applies the drag, owned by the caller; null when
    // nothing moved.
    virtual StitchClientBaseAction* createAction() const = 0;
    // Names the dragged handle (its text through the design library).
    virtual SCStringId getDisplayId() const = 0;
    // A status text after a move; empty here.
    virtual PString getStatusMessage() const;

    // The session for a press on the client, by its stitch type's probes in
    // order (the first handle under the press wins): 0 with session set to a
    // new session owned by the caller, 1 with session null when nothing of
    // the client lies under the press. tolerance1 and tolerance2 are the near
    // and far hit distances; beads says which handle kinds may be picked.
    static int create(const PHashablePointer<StitchClientBase>& client, const StitchClientPath& path,
                      const StitchClientEvent& event, StitchClientBasePickSession*& session, double tolerance1,
                      double tolerance2, BeadArray beads);
};
