/*
 * Both activation hooks look up the active design window afresh through the main frame, and do
 * nothing when there is none.
 */
#include "texttools/ToggleSequinViewTool.h"
#include "designwin/DesignWin.h"

namespace {
// The main frame's active child, when it is a design window.
DesignWin* toggleSequinViewToolActiveDesignWindow() {
    PAppInterface* app = getApplication();
    auto* frame = dynamic_cast<PFrame*>(app ? app->getMainWindow() : nullptr);
    return frame ? dynamic_cast<DesignWin*>(frame->getActiveChild()) : nullptr;
}
}  // namespace

ToggleSequinViewTool::~ToggleSequinViewTool() = default;

int ToggleSequinViewTool::processEvent(PEvent&, int& done) {
    done = 1;
    return 1;
}

int ToggleSequinViewTool::beforeActivation() {
    // A nonzero state becomes 0 and 0 becomes 1, so activating twice restores it.
    if (DesignWin* w = toggleSequinViewToolActiveDesignWindow())
        w->setSequinGravityOn(w->isSequinGravityOn() ? 0 : 1, 1);
    return 0;
}

void ToggleSequinViewTool::afterActivation() {
    if (DesignWin* w = toggleSequinViewToolActiveDesignWindow()) w->repaint(1);
}

void ToggleSequinViewTool::setActiveWindow(PWindowObject* w) {
    // Virtual call, empty here; a subclass's override would run before the base takes the new
    // window.
    cleanup(0);
    PTool::setActiveWindow(w);
}
