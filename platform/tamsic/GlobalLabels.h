// The global labels by id, for settings read back from a file: a stored
// setting names its label by id only.
#pragma once
#include "tamsic/tamsic.h"

// The global label with the id; null when no global label has it.
const PLabel* findGlobalLabel(int id);

// A setting of the label with a value read back from a file: a whole number
// of a label with choices comes back as that choice, so that it shows and
// takes the choice's text as the setting that was saved did.
PSetting* makeGlobalSetting(const PLabel* label, PSetting::Value value);
