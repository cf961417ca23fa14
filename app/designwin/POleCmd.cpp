/*
 * Replays an object's arrival by moving it between the canvas's live and undo storages. undo fills
 * the record that execute later restores from, and a failure on either way switches canUndo_ off.
 */
#include "designwin/POleCmd.h"
#include "designwin/DesignWin.h"
#include "designwin/POleWin.h"

POleCmd::POleCmd(DesignWin* window, uint16_t id, bool canUndo, int justCreated)
    : PBaseCmd(window), canUndo_(canUndo ? 1 : 0), window_(window), justCreated_(justCreated) {
    record_.id = id;
}

POleWin* POleCmd::canvas() const { return window_ ? dynamic_cast<POleWin*>(window_->getCanvas()) : nullptr; }

int POleCmd::execute() {
    POleWin* c = canvas();
    if (!c) return 1;
    c->selectSiteById(record_.id);
    // The first run ends here; later ones restore, and createSite then selects the object.
    if (justCreated_ || !canUndo_) return 1;
    canUndo_ = SUCCEEDED(c->restoreSite(record_)) ? 1 : 0;
    window_->repaint(1);
    return 1;
}

int POleCmd::undo() {
    POleWin* c = canvas();
    if (!canUndo_ || !c) return 1;
    HRESULT hr = c->removeSite(record_);
    window_->repaint(1);
    canUndo_ = SUCCEEDED(hr) ? 1 : 0;
    return 1;
}
