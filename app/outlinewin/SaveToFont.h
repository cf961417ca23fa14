// Storing a design, or its selection, as one letter of an embroidery font.
#pragma once
#include "besko/PString.h"
#include <cstdint>

class UnifiedWindow;

// Writes the window's design (only its selection when selectionOnly is 1)
// to a temporary file of the kind the font keeps (a design file for a font
// of design letters, an outline file otherwise), reads it back as a letter
// and stores it under the key in the font. 1 stored; 0 when the design is
// empty, the font does not load, or the letter cannot be read back or
// stored (said in a message); otherwise the temporary save's answer. The
// temporary file is always deleted, the window keeps its file name and the
// design profile its selection-only flag.
int saveDesignAsFontLetter(UnifiedWindow* window, const PString& fontPath, uint16_t letterIndex, int selectionOnly);
// A new temporary file name beginning "QRD", with the extension appended;
// empty when none can be made.
PString makeTemporaryFileName(const PString& extension);
