/*
 * Tells a window's layers by its layer windows; null gives 0.
 */
#include "designwin/WindowKind.h"
#include "corvane/PToolWin.h"

int isOutlineWindow(IDesignWin* window) { return window && window->getOutlineWin() ? 1 : 0; }

int isStitchWindow(IDesignWin* window) { return window && window->getStitchWin() ? 1 : 0; }
