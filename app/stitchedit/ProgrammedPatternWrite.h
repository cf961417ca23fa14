// A hand-digitised motif kept as a programmed fill pattern: the selected
// stitches become the pattern's steps and its reference vector.
#pragma once
#include "besko/PString.h"
#include "ivrane/ivrane.h"

class PStcSelection;

namespace stitchedit {

// The pattern the selected stitches make, named after the file of path:
// false when the selection yields no stitch.
bool programmedPatternFromStitches(const PString& path, const PStcSelection* selection, PProgrammedPattern& out);

}  // namespace stitchedit

// Writes the pattern of the selected stitches to path: 0 written, -1 when the
// selection yields no stitch (nothing written) or the file could not be
// written (the old file, if any, stays whole).
int writeProgrammedPatternFromStitches(const PString& path, const PStcSelection* selection);
