// What the lettering tools show on the status line while the user drags:
// lengths in the user's units, directions in whole degrees, and the prompt
// stages each tool family steps through (one per family, for the whole
// program).
#pragma once
#include "besko/PString.h"
#include "besko/geometry.h"

namespace textstatus {

// A length given in millimetres as text: millimetres when the user's units
// are metric (or there is no user), else inches.
PString lengthText(double mm);
// The direction from a to b in whole degrees, 0 to 359 (truncated).
int wholeDegrees(const DPoint& a, const DPoint& b);
// The formatted string of the number with one argument.
PString format(int id, const PString& argument);
// Shows the string of the number in the field.
void show(int id, int field);
// The prompt stage of a family of lettering tools (0 at the start).
int& promptStage(int family);
enum { kFillFamily, kArcFamily, kCircleFamily, kMonogramFamily };

}  // namespace textstatus
