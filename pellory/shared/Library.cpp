// The shared library around the viewer's code: everything it exports is
// marked in pellory/include and compiled into pellory_core.
#include "pellory/Pellory.h"
