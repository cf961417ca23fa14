/*
 * Holds the registered manager as an atomic pointer in the platform's process state; registering
 * swaps the raw pointer and deletes nothing.
 */
#include "corrith/PErrorMessage.h"
#include "core/platform.h"
#include <atomic>

namespace {
struct Manager {
    std::atomic<IErrorMessageManager*> current{nullptr};
    void resetState() { current = nullptr; }
};
std::atomic<IErrorMessageManager*>& manager() { return platform::processState<Manager>().current; }
}  // namespace

void setErrorMessageManager(IErrorMessageManager* m) { manager() = m; }
IErrorMessageManager* getErrorMessageManager() { return manager(); }
