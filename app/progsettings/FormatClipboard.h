// The settings painter's clipboard: copies of the settings the copy tool
// took from the selected segments, kept for any number of pastes into any
// design window until the next copy.
#pragma once
#include "tamsic/tamsic.h"

// The clipboard's settings (owned copies); empty at start.
PList<PSetting*>& formatClipboard();
// Frees every setting of the clipboard and empties it.
void clearFormatClipboard();
// Leaves, for each label, its first setting, and only when every setting of
// that label on the clipboard has the same value; never the lettering text
// nor the segment colour. The others are freed; the kept ones stay in the
// order their labels first came.
void reduceFormatClipboard();
// A bag over the clipboard's settings (the clipboard keeps them).
PSetBag getFormatClipboardBag();
