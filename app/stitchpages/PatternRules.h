// What the fill, satin and fur stitch pages share about fill patterns: the
// three special pattern names their rules key on, and a pattern's own
// stitch length from the program's fill pattern table.
#pragma once
#include "besko/PString.h"

// 0, 1 or 2 for the special pattern names of the fill pattern data list; -1
// for any other name.
int specialPatternOf(const PString& name);
// The named pattern's stitch length as a whole number ("%d"); false when
// the fill pattern table does not know the pattern.
bool patternStitchLengthText(const PString& name, PString& text);
