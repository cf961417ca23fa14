// The user's length unit as the distance dialogs show it beside a label:
// "&X offset" becomes "&X offset (mm):" or "&X offset (in):".
#pragma once
#include "kestrow/PControl.h"
#include <initializer_list>

// The unit word, from the program's strings when it has them, else "mm" or
// "in". metric: nonzero for millimetres, else inches.
PString unitWord(int metric);

// Appends " (unit):" to each label's text.
void addUnitToLabels(std::initializer_list<PStatic*> labels, int metric);
