// The machine-format and device library: its start and end.
#pragma once
#include "broskel/BroskelApi.h"

extern "C" {
// Loads the language resources of the user's language (English when those
// are missing or too old, after a warning) and makes the component manager:
// 1 when the library is ready, 0 after an error box when it is not.
BROSKEL_API int InitBroskel();
// Frees the language resources and the component manager; always 1.
BROSKEL_API int TermBroskel();
}
