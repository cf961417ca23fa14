#include "tamsic/PatternLibraries.h"
#include "core/platform.h"
#include <string>

namespace {
struct PatternFolders {
    PString fill, carveTile, programmed, lockstitch, sequinShape, sequinPattern, customConnectionEnd;
};
PatternFolders& folders() { return platform::processState<PatternFolders>(); }
}  // namespace

PString& gFillPatternPath = folders().fill;
PString& gCarveTilePatternPath = folders().carveTile;
PString& gProgrammedPatternPath = folders().programmed;
PString& gLockstitchPath = folders().lockstitch;
PString& gSequinShapePath = folders().sequinShape;
PString& gSequinPatternPath = folders().sequinPattern;
PString& gCustomConnectionEndPath = folders().customConnectionEnd;

#define DEFINE_PATTERN_LOADER(name)                                                                           \
    int name(PDesign* design, int reload) {                                                                   \
        platform::record("tamsic", #name,                                                                     \
                         [&] { return std::string(design ? "design " : "none ") + std::to_string(reload); }); \
        return 0;                                                                                             \
    }
PATTERN_LOADERS(DEFINE_PATTERN_LOADER)
#undef DEFINE_PATTERN_LOADER

int initSEITWorkAreas(const PList<int>* workAreaIds, int reload) {
    platform::record("tamsic", "initSEITWorkAreas", [&] {
        std::string ids;
        if (workAreaIds)
            for (int id : *workAreaIds) ids += std::to_string(id) + ",";
        return (ids.empty() ? std::string("none") : ids) + " " + std::to_string(reload);
    });
    return 0;
}
