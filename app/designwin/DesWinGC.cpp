/*
 * Opens a context on a design window's canvas and maps its view extent; a null window sets no
 * mapping.
 */
#include "designwin/DesWinGC.h"
#include "designwin/DesignWin.h"
#include "designwin/PCanvas.h"

DesWinGC::DesWinGC(DesignWin* window) : GContext(window ? window->getCanvas() : nullptr) {
    if (!window) return;
    const float* e = window->getViewExtent();
    setWindow(e[0], e[2], e[1], e[3]);
}

DesWinGC::~DesWinGC() = default;
PchWinGC::~PchWinGC() = default;
