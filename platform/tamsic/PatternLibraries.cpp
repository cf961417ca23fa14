#include "tamsic/PatternLibraries.h"
#include "core/platform.h"
#include <string>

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
