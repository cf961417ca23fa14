// Quantities with units as the settings and dialogs show them. Densities
// (kind 5) are kept in the base unit, millimetres between stitch lines, and
// shown in millimetres (1), inches (4) or lines per inch (6).
#pragma once
#include "besko/PString.h"

enum PQuantityKind { kQuantityDensity = 5 };
enum PDensityUnit { kDensityMillimetres = 1, kDensityInches = 4, kDensityLinesPerInch = 6 };

// The value converted from the base unit to the unit (toUnit nonzero) or back.
// A unit the kind does not know is the base unit.
double convertPUnits(int kind, double value, int unit, int toUnit);
// The value (already in the unit) with two decimals and the unit's suffix
// ("0.40 mm", "63.50 l/in"); withUnit 0 leaves the suffix out.
PString renderPUnitQuantity(int unit, double value, int withUnit);
// A text such as "0.4", "0.4 mm", "1/64 in" read as a quantity of the kind in
// the base unit; a suffix names its unit, else the text is in 'unit'. Answers
// 0 and leaves value unchanged for a text that is no quantity or a density
// of zero or less.
int evaluateRenderedQuantity(int kind, const PString& text, int unit, double& value);
