// Which sequin value a setting names: the labels of a sequin segment's, a
// stitch segment's and a sequin fill's settings, for the first head and the
// second. The command dialog reads them and its drop-sequin command writes
// them.
#pragma once
#include "besko/PGUIDWrapper.h"
#include "besko/PString.h"

class PLabel;

enum class SequinValue { None, Shape, Size, Hole, Colour };

// The value the label names and its head (0 or 1); None for another label.
SequinValue sequinValueOf(const PLabel* label, int& head);

// The name the shape table holds the shape under; "" for none.
PString sequinShapeNameOf(const PGUIDWrapper& id);
