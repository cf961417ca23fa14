// A system library loaded at its first use instead of at every start.
//
// Most runs of the program never print, fetch a page, speak TLS, zip a file,
// draw a bar code or format a currency, yet the libraries that do it and the
// dozens they pull in cost about a fifth of every process's start when they
// are linked. A source that needs one names it by its soname (passed by the
// build as it found the library) and reaches each function through
// PLATFORM_LAZY_FUNCTION; the declarations still come from the library's own
// headers, so a call is checked against the real signature.
#pragma once
#include <mutex>
#include <string>

namespace platform {

class LazyLibrary {
public:
    explicit LazyLibrary(const char* soname) : soname_(soname) {}
    LazyLibrary(const LazyLibrary&) = delete;
    LazyLibrary& operator=(const LazyLibrary&) = delete;

    // Whether the library could be loaded (it is, on the first question).
    bool available();
    // The named function of the library (or of a library it loaded with it),
    // or null when the library or the name is missing.
    void* find(const char* name);
    // What went wrong in loading, for a message; empty when it loaded.
    const std::string& error();

private:
    void load();
    const char* soname_;
    std::once_flag once_;
    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace platform

#define PLATFORM_LAZY_NAME_(name) #name
#define PLATFORM_LAZY_NAME(name) PLATFORM_LAZY_NAME_(name)
// The library's function `name` as a pointer of its declared type, looked up
// once per call site; null when missing. The name is expanded first, so a
// library that renames its entry points by macro (a version suffix) is found
// under the name the header gives.
#define PLATFORM_LAZY_FUNCTION(library, name)                                            \
    ([]() -> decltype(&name) {                                                           \
        static decltype(&name) const lazyFunction =                                      \
            reinterpret_cast<decltype(&name)>((library).find(PLATFORM_LAZY_NAME(name))); \
        return lazyFunction;                                                             \
    }())
