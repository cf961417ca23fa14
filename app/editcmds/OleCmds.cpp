/*
 * Changes an embedded object on the canvas through a binding that remembers its identifier. Each
 * command binds on its first run, changes the site and repaints the window. Undo takes the same
 * path with the opposite input: the start point and the returned edge flags for a resize, a
 * negated offset for a move.
 */
#include "editcmds/OleCmds.h"
#include "designwin/DesignWin.h"
#include "designwin/POleWin.h"
#include "designwin/PSite.h"

namespace {
POleWin* oleCanvasOf(IDesignWin* window) {
    auto* w = dynamic_cast<DesignWin*>(window);
    return w ? dynamic_cast<POleWin*>(w->getCanvas()) : nullptr;
}

void repaintOleWindow(IDesignWin* window) {
    if (auto* w = dynamic_cast<DesignWin*>(window)) w->repaint(1);
}
}  // namespace

// Once bound, the selection is no longer consulted: if object 7 was bound and is gone while 9 is
// selected, the answer is null, not 9.
PSite* POleObjectBinding::bind(IDesignWin* window) {
    POleWin* canvas = oleCanvasOf(window);
    if (!canvas) return nullptr;
    PSite* site = id_ ? canvas->findSite(id_) : nullptr;
    if (site) return site;
    if (!unbound_) return nullptr;
    site = canvas->getSelectedSite();
    if (!site) return nullptr;
    id_ = site->getId();
    unbound_ = 0;
    return site;
}

PMoveOleHandleCmd::PMoveOleHandleCmd(IDesignWin* window, int flags, const DPoint& from, const DPoint& to)
    : PSelCmd(window, 1.0), from_(from), to_(to), executeFlags_(flags) {}

int PMoveOleHandleCmd::moveEdges(int flagsIn, const DPoint& to, int& flagsOut) {
    PSite* site = binding_.bind(designWindow());
    if (!site) return 0;
    flagsOut = site->moveEdges(flagsIn, to);
    site->updateServerExtent();
    repaintOleWindow(designWindow());
    return 1;
}

int PMoveOleHandleCmd::doExecute() { return moveEdges(executeFlags_, to_, undoFlags_); }

// Each direction stores the flags the other needs. If dragging edge 4 hands back 8, undo drags
// edge 8 to the start point, and its answer becomes the flags of the next redo.
int PMoveOleHandleCmd::doUndo() { return moveEdges(undoFlags_, from_, executeFlags_); }

// Without a selection no segment's stitches are at stake, so the base class is not asked.
int PMoveOleHandleCmd::canPreserveStcEdits() { return currentSelection(0) ? PSelCmd::canPreserveStcEdits() : 1; }

int PMoveOleHandleCmd::getStcEditWarningType() { return currentSelection(0) ? PSelCmd::getStcEditWarningType() : 0; }

PMoveOleObjectCmd::PMoveOleObjectCmd(IDesignWin* window, const float& dx, const float& dy)
    : PSelCmd(window, 1.0), dx_(dx), dy_(dy) {}

int PMoveOleObjectCmd::move(float direction) {
    PSite* site = binding_.bind(designWindow());
    if (!site) return 0;
    site->offset(direction * dx_, direction * dy_);
    repaintOleWindow(designWindow());
    return 1;
}

int PMoveOleObjectCmd::doExecute() { return move(1.0f); }

int PMoveOleObjectCmd::doUndo() { return move(-1.0f); }

int PMoveOleObjectCmd::canPreserveStcEdits() { return currentSelection(0) ? PSelCmd::canPreserveStcEdits() : 1; }

int PMoveOleObjectCmd::getStcEditWarningType() { return currentSelection(0) ? PSelCmd::getStcEditWarningType() : 0; }
