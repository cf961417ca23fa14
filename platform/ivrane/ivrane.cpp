#include "ivrane/ivrane.h"
#include "core/platform.h"

namespace {
struct FillPatterns {
    GPatTable table;
    void resetState() { table.clear(); }
};
}  // namespace

GPatTable& gFillManager = platform::processState<FillPatterns>().table;
