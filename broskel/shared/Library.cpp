// The shared library around the library's code: everything it exports is
// marked in broskel/include and compiled into broskel_core.
#include "broskel/Broskel.h"
