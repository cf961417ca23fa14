// The command session of one click on a stitch client's bead or line: the
// commands offered there, each enabled or greyed, and the action of the one
// chosen. create chooses the session by the client's stitch type.
#pragma once
#include "besko/PHashTable.h"
#include "besko/PList.h"
#include "corvane/corvane_export.h"
#include "jorlane/PickContexts.h"
#include "jorlane/StitchClientCommandId.h"
#include "jorlane/jorlane.h"

class IDesignWin;

class CORVANE_API StitchClientBaseCommandSession {
public:
    StitchClientBaseCommandSession() = default;
    virtual ~StitchClientBaseCommandSession();
    // Appends the session's entries in their order.
    virtual void addCommandIds(StitchClientCommandList& entries) = 0;
    // Draws the clicked line or pair highlighted in XOR (nothing for beads).
    virtual void xorDraw(const StitchClientPath& path, StitchClientDrawer& drawer) = 0;
    // Appends the actions of a command that needs several; nothing here.
    virtual void createActions(IDesignWin& window, const StitchClientCommandId& id,
                               PList<StitchClientBaseAction*>& actions, int& second);
    // Sets action to null and second to 0, then stores a new action for the
    // id (the caller owns it); none for an id offered greyed.
    virtual void createAction(IDesignWin& window, const StitchClientCommandId& id, StitchClientBaseAction*& action,
                              int& second) = 0;

    // Nonzero when the id is offered greyed.
    int isDisabled(const StitchClientCommandId& id);

    // The session for a click on the client, by its stitch type: 0 with
    // session set (owned by the caller), 1 with session untouched when
    // nothing of the client lies there. showBeads: the window's bead display
    // flag.
    static int create(const PHashablePointer<StitchClientBase>& client, const StitchClientPath& path,
                      const StitchClientEvent& event, StitchClientBaseCommandSession*& session, double tolerance,
                      BeadArray beads, int showBeads);
};
