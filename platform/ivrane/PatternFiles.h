// The pattern files of the fill, programmed and lock-stitch libraries, and
// the patterns the programmed and lock-stitch tables keep: the program reads
// them from their folders through the settings library's loaders.
#pragma once
#include "besko/PString.h"
#include "ivrane/ivrane.h"

// The fill-pattern file (".fpt"): the pattern as PFillPattern::write puts it,
// after a header of its own; written whole or not at all: 0, else -1.
int writeFillPatternFile(const PFillPattern& pattern, const PString& path);
// Reads a file the above made: 0, or 1 (the pattern as it was) for a file
// that is missing, oversized, of another layout or holds no pattern.
int readFillPatternFile(PFillPattern& pattern, const PString& path);

// The programmed or lock-stitch patterns a table holds, by name in the order
// loaded: adding one of a name there replaces it.
void addProgrammedPattern(GProgrammedPatTable& table, const PProgrammedPattern& pattern);
// The pattern of that name (exact), or null.
const PProgrammedPattern* lookupProgrammedPattern(const GProgrammedPatTable& table, const PString& name);
int programmedPatternCount(const GProgrammedPatTable& table);

// Lets the settings library's loaders read the fill (".fpt"), programmed
// (".pfl"), lock-stitch (".lck", the programmed layout), carved tile (".ctl")
// and underlay (".upt") patterns of their folders into gFillManager,
// gProgrammedPatManager, gLockstitchManager, gTileVecPatManager and
// gUnderlayPatManager; a file that cannot be read is skipped and told, a
// pattern of a name already there is replaced.
void registerIvranePatternLoaders();
