/*
 * Holds the behaviour of command sessions: deleting a path vertex, and the defaults for stitch
 * client sessions. The vertex session offers Delete alone and draws nothing. Its command wraps a
 * delete operation on the path, and it makes none if the window is not in edit state 1, the design
 * is missing or the factory returns no operation.
 */
#include "corvane/PToolWin.h"
#include "corvane/PathSegVertexCommandSession.h"
#include "corvane/SelPathCommand.h"
#include "corvane/StitchClientBaseCommandSession.h"
#include "fosmere/PDesign.h"

Seg2CommandSession::~Seg2CommandSession() = default;

void PathSegVertexCommandSession::addCommandIds(std::set<Seg2CommandId>& ids) { ids.insert(Seg2CommandId::Delete); }

void PathSegVertexCommandSession::xorDraw(GDevice& device) { (void)device; }

void PathSegVertexCommandSession::createCommand(IDesignWin& window, const Seg2CommandId& id, PCommand*& command,
                                                void*& second) {
    // Both results are cleared first, so each early return leaves the caller with null.
    command = nullptr;
    second = nullptr;
    if (window.getEditState() != 1 || id != Seg2CommandId::Delete || !segment_ || !path_) return;
    UnifiedDesign* design = window.getUnifiedDesign();
    if (!design) return;
    SimplePathOperation* operation = SimplePathOperationFactory::createDeleteVertexOperation(*path_, vertex_);
    if (!operation) return;
    command = new SelPathCommand(window, *design, segment_, operation, 0);
}

StitchClientBaseCommandSession::~StitchClientBaseCommandSession() = default;

void StitchClientBaseCommandSession::createActions(IDesignWin& window, const StitchClientCommandId& id,
                                                   PList<StitchClientBaseAction*>& actions, int& second) {
    (void)window;
    (void)id;
    (void)actions;
    (void)second;
}

// The second part of an entry says whether the command is enabled, and the first match decides. An
// id that is not listed counts as not disabled.
int StitchClientBaseCommandSession::isDisabled(const StitchClientCommandId& id) {
    StitchClientCommandList entries;
    addCommandIds(entries);
    for (const StitchClientCommandEntry& e : entries)
        if (e.first == id) return e.second ? 0 : 1;
    return 0;
}
