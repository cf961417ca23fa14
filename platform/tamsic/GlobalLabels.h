// The global labels by id, for settings read back from a file: a stored
// setting names its label by id only.
#pragma once
#include "tamsic/tamsic.h"

// The global label with the id; null when no global label has it.
const PLabel* findGlobalLabel(int id);
