// The reset style: the settings a new stitch client starts with, which
// applied to segments takes their settings back to where a new segment's
// stand.
#pragma once

class PFStyle;

// Fills the style with every setting a stitch client of some type starts
// with, at its starting value (the first type's where types differ); the
// thread is left out, so that a segment keeps its colour. Answers the number
// of settings (0 or more).
int createResetStyle(PFStyle& style);
