/*
 * Constant answers: no argument is read, so the pointers passed may be null.
 */
#include "files/CartulonHooks.h"

int32_t chooseCartulonDesign(PString*, PString*, int*, PString*) { return kCartulonUnavailable; }

int32_t saveToCartulon(UnifiedWindow*) { return kCartulonUnavailable; }

int isCartulonAvailable() { return 0; }

int isHeadModeHidden() { return 0; }
