// The loaders of the pattern libraries: each reads the program's patterns of
// its kind from its folder, one file per pattern, into the kind's global
// table, and serves the design's own too when a design is given. Every call
// is recorded ("tamsic", "<loader>", "design|none <flag>"). A file that
// cannot be read (short, oversized or malformed) is skipped and told to the
// bad-pattern reporter; the others load. A folder that cannot be listed
// leaves its table as it was. Each answers 0, or -1 when its folder could not
// be listed. Kinds whose tables live above this library are served by the
// loader registered for them (setPatternLoader); without one they read
// nothing.
#pragma once
#include "besko/PList.h"
#include "besko/PString.h"
#include <functional>
#include <string>

class PDesign;
class PLabel;
class PChoiceSource;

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

// Where unreadable pattern files and folders are told (the program logs
// them); none: they are only skipped. The reason is a short English text.
using BadPatternReporter = std::function<void(const PString& path, const PString& reason)>;
void setBadPatternReporter(BadPatternReporter reporter);
void reportBadPattern(const PString& path, const PString& reason);

// A loader reads at most this many files of its folder.
constexpr int kMaxPatternFiles = 10000;
// Calls read with the path of each regular file of the folder whose
// extension is the given one (letter case ignored), in name order, at most
// kMaxPatternFiles; a file read answers false for is reported bad. Answers
// how many files read took, or -1 when the folder cannot be listed (then
// nothing is read). An empty folder text reads nothing and answers 0.
int readPatternFolder(const PString& folder, const std::string& extension,
                      const std::function<bool(const std::string& path)>& read);

// The loader of a kind whose table lives above this library, by the
// loader's name ("initFillPattern" ...); null takes it back.
using PatternLoader = int (*)(PDesign* design, int reload);
void setPatternLoader(const std::string& name, PatternLoader loader);

// The library whose entries' names a setting of the pattern label may take,
// so that the settings pages list what the library holds now (the carve tile
// and programmed pattern labels name a library above this one, whose loaders
// set it); null takes it back. Null when none is set.
void setPatternChoiceSource(const PLabel& label, const PChoiceSource* source);
const PChoiceSource* patternChoiceSource(const PLabel& label);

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
// The underlay patterns' folder: no setting of the user's names it, so the
// program sets the shipped one.
extern PString& gUnderlayPatternPath;
