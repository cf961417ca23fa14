/*
 * Hands every caller the same process-wide object, so what one subsystem sets, the tools later
 * read.
 */
#include "seltools/SelToolSeams.h"
#include "core/platform.h"

SelToolSeams& selToolSeams() { return platform::processState<SelToolSeams>(); }
