// The short-stitch settings the satin and fur stitch pages keep without
// controls: their labels in the pages' order, and the defaults the pages
// write when the user picks a short-stitch style on the page.
#pragma once
#include "tamsic/tamsic.h"
#include <array>
#include <functional>

// Min spacing, max offsets, target spacing, min stitch length, parallel
// threshold, use-C settings, value type, random.
extern const std::array<const PLabel*, 8> kShortStitchStyleLabels;
// The fifteen percentages P1S1; P2S1, P2S2; ... P5S5.
extern const std::array<const PLabel*, 15> kShortStitchPercentLabels;
// The fifteen absolute values in the same order.
extern const std::array<const PLabel*, 15> kShortStitchAbsoluteLabels;

// The page's copy of a label (null when it holds none).
using ShortStitchSettingOf = std::function<PSetting*(const PLabel&)>;
// Writes the defaults of the chosen style (its index in the style combo, -1
// for none): 0 min spacing "0"; 1 "50" and table A; 2 "70" and table B; 3
// nothing; any other "50" and table B. Then the min spacing and the fifteen
// percentages go to the output list whatever the index, each in place of an
// earlier entry of its label.
void writeShortStitchDefaults(int styleIndex, const ShortStitchSettingOf& settingOf, PList<PSetting*>& output);
// A copy of the value into the output list in place of an earlier entry of
// its label, so the list holds one entry per label.
void putOnceInOutput(PList<PSetting*>& output, const PSetting& value);
