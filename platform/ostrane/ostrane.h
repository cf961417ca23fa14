// The legacy stitch-file library: the version text it writes into the
// stitch files it makes, and the status line's fields.
#pragma once

// Sets the version text (at most 15 characters are kept); answers 0.
int setVersion(const char* version);
// The version text set last; "" before any.
const char* getVersion();

// Writes the text into the status line's field (0 to 3; others are ignored).
void statusln(const char* text, int field);
// The text of the field; "" for a field never written or out of range.
const char* getStatusText(int field);
// Empties the field.
void clearStatusLine(int field);
// Empties every field.
void statlnClearAll();
// Silences (1) or restores (0) the library's error messages; answers the
// mode before. Picture workers silence them while they run.
int setErrorMessagesSilentMode(int silent);
