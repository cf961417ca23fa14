#include "core/LazyLibrary.h"
#include <dlfcn.h>

namespace platform {

void LazyLibrary::load() {
    std::call_once(once_, [this] {
        // Local: the library's names must not stand in for anyone else's.
        handle_ = ::dlopen(soname_, RTLD_NOW | RTLD_LOCAL);
        if (!handle_) {
            const char* why = ::dlerror();
            error_ = why ? why : std::string(soname_) + " could not be loaded";
        }
    });
}

bool LazyLibrary::available() {
    load();
    return handle_ != nullptr;
}

void* LazyLibrary::find(const char* name) {
    load();
    return handle_ ? ::dlsym(handle_, name) : nullptr;
}

const std::string& LazyLibrary::error() {
    load();
    return error_;
}

}  // namespace platform
