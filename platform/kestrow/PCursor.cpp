/*
 * Keeps a cursor as a resource name or a system number and makes it the current cursor, loading it
 * on each set.
 */
#include "kestrow/PCursor.h"
#include "core/platform.h"
#include "win32/resource.h"
#include <cstdint>

namespace {
// MAKEINTRESOURCE ids are pointers with a value under 0x10000; reading one as a string would
// crash.
bool isNumber(const char* name) { return reinterpret_cast<uintptr_t>(name) < 0x10000; }
}  // namespace

PCursor::PCursor() : PCursor(IDC_ARROW) {}

PCursor::PCursor(const char* name) {
    if (!name) name = IDC_ARROW;
    if (isNumber(name)) {
        id_ = name;
        name_ = "#" + std::to_string(reinterpret_cast<uintptr_t>(name));
    } else {
        name_ = name;
    }
}

void PCursor::set(PWindowObject* window) const {
    if (!window || !window->isValidWindow()) return;
    HCURSOR c = id_ ? LoadCursor(nullptr, id_) : LoadCursor(GetModuleHandle(nullptr), name_.c_str());
    SetCursor(c);
    platform::record("kestrow", "setCursor", [&] { return name_; });
}
