/*
 * Defines the drawing context's virtual destructor, which is the default one.
 */
#include "outlinewin/DozWinGC.h"

DozWinGC::~DozWinGC() = default;
