/*
 * Zooms the active design view in about its centre during activation, then answers 0. The centre
 * comes from activeViewCentre, which converts the middle client pixel to rounded design units.
 */
#include "outlinewin/PZoomInTool.h"
#include "designwin/DesWinGC.h"
#include "designwin/DesignWin.h"
#include "designwin/PCanvas.h"
#include <cmath>

bool activeViewCentre(DesignWin*& window, GPoint& centre) {
    window = activeDesignWindow();
    PCanvas* canvas = window ? window->getCanvas() : nullptr;
    if (!canvas) return false;
    GPoint size = canvas->getClientSize();
    // A width of 101 gives pixel 50. A width of 0 also gives pixel 0, which the range test below
    // rejects.
    GPoint pixel((size.x - 1) / 2, (size.y - 1) / 2);
    if (pixel.x < 0 || pixel.y < 0 || pixel.x >= size.x || pixel.y >= size.y) return false;
    DesWinGC gc(window);
    DPoint p = gc.deviceToLogical(pixel);
    centre = GPoint(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
    return true;
}

int PZoomInTool::processEvent(PEvent&, int& done) {
    done = 1;
    return 1;
}

int PZoomInTool::beforeActivation() {
    if (!rememberReturnTool()) return 0;
    DesignWin* window = nullptr;
    GPoint centre;
    if (activeViewCentre(window, centre)) zoomViewIn(window, GRect(centre.x, centre.y, centre.x, centre.y));
    return 0;
}
