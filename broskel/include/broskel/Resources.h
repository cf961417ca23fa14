// The library's texts by number, from its language resources (Broskin).
#pragma once
#include "besko/PString.h"

enum BroskelString : int {
#define X(name, id, text) name = id,
#include "broskel/Strings.def"
#undef X
};

// The text of a string of the loaded language resources; empty when none is
// loaded or it has no such string.
PString broskelString(int id);
