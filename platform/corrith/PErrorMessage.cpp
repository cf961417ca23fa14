#include "corrith/PErrorMessage.h"
#include "core/platform.h"
#include <atomic>

namespace {
std::atomic<IErrorMessageManager*>& manager() {
    static std::atomic<IErrorMessageManager*> m{nullptr};
    return m;
}
struct Init {
    Init() {
        platform::onReset([] { manager() = nullptr; });
    }
};
Init initOnce;
}  // namespace

void setErrorMessageManager(IErrorMessageManager* m) { manager() = m; }
IErrorMessageManager* getErrorMessageManager() { return manager(); }
