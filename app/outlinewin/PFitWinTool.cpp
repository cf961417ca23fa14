/*
 * Fits the design or the selection to the active window on activation, as selection_ decides, then
 * clears the zoom history and updates the percentage; events afterwards merely report that the
 * tool is done.
 */
#include "outlinewin/PFitWinTool.h"
#include "outlinewin/PZoomTool.h"
#include "outlinewin/UnifiedWindow.h"

PCommand* PFitWinTool::makeCommand(PEvent&) { return nullptr; }

int PFitWinTool::processEvent(PEvent&, int& done) {
    done = 1;
    return 1;
}

void PFitWinTool::cleanup(int) { busy_ = 0; }

void PFitWinTool::setActiveWindow(PWindowObject* w) {
    cleanup(0);
    PTool::setActiveWindow(w);
}

int PFitWinTool::beforeActivation() {
    busy_ = 1;
    // A missing window and one of another type both end here as null.
    auto* window = dynamic_cast<UnifiedWindow*>(activeDesignWindow());
    if (!window) {
        busy_ = 0;
        return 0;
    }
    if (selection_)
        window->zoomToSelection();
    else
        window->fitDesign();
    window->clearZoomHistory();
    window->showZoomPercent();
    busy_ = 0;
    return 0;
}
