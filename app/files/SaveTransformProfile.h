// The save-time transform options remembered per file type: a section of
// the state profile named by the type's extension (".DST"), and the values
// a person types for them in the save dialog.
#pragma once
#include "besko/PString.h"
#include "fosmere/AdvancedSaveInfo.h"

class PProfile;

// Takes the remembered options of the type when its section says
// "Remember" 1: an angle under a full turn, scales of 1 to 10000 percent
// and a vertical move under 2 m apply; a value out of range leaves its own
// field as it was (and an angle or scale no longer applies).
void readTransformOptions(const PProfile& state, const PString& extension, AdvancedSaveInfo& options);
// Remembers the options for the type, angle and vertical move as signed
// whole numbers.
void writeTransformOptions(PProfile& state, const PString& extension, const AdvancedSaveInfo& options);

// The typed texts: the leading number of the rotate text (0 without one)
// applies up to a full turn included; a scale text's leading integer is
// kept whatever it is and applies from 1 to 10000; the vertical move is
// typed in millimetres. A value that is not a number, or beyond the range
// of its field, is not taken.
void takeTypedRotation(const PString& text, AdvancedSaveInfo& options);
void takeTypedScale(const PString& text, int32_t& percent, int32_t& applies);
void takeTypedVerticalMove(const PString& text, AdvancedSaveInfo& options);
