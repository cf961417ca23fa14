/*
 * Zooms the active design view out during activation, about the centre that activeViewCentre
 * finds, and then answers 0.
 */
#include "outlinewin/PZoomOutTool.h"
#include "outlinewin/PZoomInTool.h"

int PZoomOutTool::processEvent(PEvent&, int& done) {
    done = 1;
    return 1;
}

int PZoomOutTool::beforeActivation() {
    if (!rememberReturnTool()) return 0;
    DesignWin* window = nullptr;
    GPoint centre;
    if (activeViewCentre(window, centre)) zoomViewOut(window, DPoint(centre.x, centre.y));
    return 0;
}
