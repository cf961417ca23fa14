// The loaders of the pattern libraries: each loads the program's patterns of
// its kind, and the design's own when a design is given, into the kind's
// global table. The flag asks for the program's library to be read again.
// Each answers 0 (the libraries' files are not read here yet: the calls are
// recorded, "tamsic", "<loader>", "design|none <flag>").
#pragma once
#include "besko/PList.h"
#include "besko/PString.h"

class PDesign;

// PATTERN_LOADER(name): one loader per pattern kind; the one list of them.
#define PATTERN_LOADERS(PATTERN_LOADER)     \
    PATTERN_LOADER(initFillPattern)         \
    PATTERN_LOADER(initUnderlayPattern)     \
    PATTERN_LOADER(initCarvePattern)        \
    PATTERN_LOADER(initProgrammedPattern)   \
    PATTERN_LOADER(initLockStitch)          \
    PATTERN_LOADER(initSequinShape)         \
    PATTERN_LOADER(initCustomConnectionEnd) \
    PATTERN_LOADER(initSequinPattern)

#define DECLARE_PATTERN_LOADER(name) int name(PDesign* design, int reload);
PATTERN_LOADERS(DECLARE_PATTERN_LOADER)
#undef DECLARE_PATTERN_LOADER

// The laser work areas of those identifiers (none: no design's); recorded
// as "tamsic", "initSEITWorkAreas", "<ids> <flag>". Answers 0.
int initSEITWorkAreas(const PList<int>* workAreaIds, int reload);

// The folders the loaders read, set from the workstation context at start-up
// and when the user changes them; empty until then.
extern PString& gFillPatternPath;
extern PString& gCarveTilePatternPath;
extern PString& gProgrammedPatternPath;
extern PString& gLockstitchPath;
extern PString& gSequinShapePath;
extern PString& gSequinPatternPath;
extern PString& gCustomConnectionEndPath;
