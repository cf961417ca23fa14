// The colour library: colours as the text the profiles keep, "r,g,b" in
// decimal, read back exactly as written.
#pragma once
#include "besko/PString.h"
#include "win32/wintypes.h"

// The text of a colour: "204,204,204".
PString rgbString(COLORREF colour);
// The colour of a text rgbString made; spaces around the numbers are
// allowed. Components beyond 0..255 are clamped; missing or unreadable ones
// read as 0.
COLORREF makeRGB(const PString& text);
