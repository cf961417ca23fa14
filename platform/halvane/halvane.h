// The condensed-file converter: turns a condensed (.cnd) design into an
// outline file of the design library.
#pragma once

// Converts cndPath into an outline design file at outPath (flags: none are
// defined; pass 0). Answers 0 on success; 2 when the condensed file cannot
// be read; the design file's write error when the outline cannot be written;
// or the answer configured for tests, in which case nothing is written.
int cndtokwk(const char* cndPath, int flags, const char* outPath);

// The converter's build number.
int cndtokwkDllBuild();

namespace halvane {
// Tests make the converter fail with this answer (0: convert for real).
void setCndtokwkAnswer(int answer);
// How many conversions were asked for.
int cndtokwkCalls();
}  // namespace halvane
