#include "besko/PHandle.h"
#include "core/platform.h"

namespace besko_detail {
namespace {
// A lock holds nothing a test could leave behind.
struct HandleLock {
    std::mutex m;
    void resetState() {}
};
}  // namespace

std::mutex& handleLock() { return platform::processState<HandleLock>().m; }
}  // namespace besko_detail
