#include "broskel/Broskel.h"
#include "core/platform.h"

// The library's formats, devices and language resources arrive with its own
// parts; until then starting and ending it only counts.
extern "C" int InitBroskel() {
    platform::record("broskel", "InitBroskel");
    return 0;
}

extern "C" int TermBroskel() {
    platform::record("broskel", "TermBroskel");
    return 0;
}
