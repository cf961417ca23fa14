/*
 * Expands the entries of mainaccel.def into one constant table and registers it with the platform
 * layer during static initialisation.
 */
#include "shell/MainAccelerators.h"
#include "win32/windows.h"

namespace mainaccel {
namespace {
constexpr const char* kMainAcceleratorsName = "MAINACCEL";

std::vector<ACCEL> makeEntries() {
    std::vector<ACCEL> table;
// FVIRTKEY is set on every entry, so the key is read as a virtual-key code, not a character.
#define BRIND_ACCEL(modifiers, key, command) \
    table.push_back(                         \
        ACCEL{static_cast<BYTE>(FVIRTKEY | (modifiers)), static_cast<WORD>(key), static_cast<WORD>(command)});
#include "shell/resources/mainaccel.def"
#undef BRIND_ACCEL
    return table;
}

// The program module carries the table from the start, as a compiled-in
// resource does.
const bool mainAcceleratorsAdded = [] {
    platform::accel::addResource(kMainAcceleratorsName, entries().data(), static_cast<int>(entries().size()));
    return true;
}();
}  // namespace

const std::vector<ACCEL>& entries() {
    // Built on the first call, so the initialiser above gets a filled table; being const, it never
    // reallocates and its data pointer stays valid until exit.
    static const std::vector<ACCEL> table = makeEntries();
    return table;
}

const char* resourceName() { return kMainAcceleratorsName; }

}  // namespace mainaccel
