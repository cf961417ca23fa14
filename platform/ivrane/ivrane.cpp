#include "ivrane/ivrane.h"
#include "core/platform.h"

GPatTable& gFillManager = *new GPatTable;

namespace {
struct Init {
    Init() {
        platform::onReset([] { gFillManager.clear(); });
    }
};
Init initOnce;
}  // namespace
