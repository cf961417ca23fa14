/*
 * Reads the running program's version strings in the constructor and registers the object in
 * process-wide state, where GetVersionField finds it. Strings that cannot be read stay empty, and
 * without a registered object the answer is empty too.
 */
#include "pellory/VersionInfo.h"
#include "core/platform.h"
#include "win32/libresource.h"
#include "win32/module.h"
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {
struct Current {
    const CVersionInfo* info = nullptr;
};
Current& current() { return platform::processState<Current>(); }

const char* const kNames[CVersionInfo::FieldCount] = {
    "CompanyName", "FileVersion", "FileDescription", "InternalName", "LegalCopyright", "ProductName", "ProductVersion"};
}  // namespace

CVersionInfo::CVersionInfo() {
    current().info = this;
    char path[512] = {};
    DWORD n = GetModuleFileName(nullptr, path, sizeof path);
    // A result that fills the buffer means a truncated path.
    if (n == 0 || n >= sizeof path) return;
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSize(path, &handle);
    if (size == 0) return;
    block_.resize(size);
    if (!GetFileVersionInfo(path, handle, size, block_.data())) {
        block_.clear();
        return;
    }
    for (int i = 0; i < FieldCount; ++i) {
        void* value = nullptr;
        UINT length = 0;
        if (!VerQueryValue(block_.data(), "\\VarFileInfo\\Translation", &value, &length) || length < 4) continue;
        uint16_t pair[2];
        std::memcpy(pair, value, sizeof pair);
        char query[128];
        // The string table is named by language and code page in hex: 0x0409 and 0x04b0 give
        // "040904b0".
        std::snprintf(query, sizeof query, "\\StringFileInfo\\%04x%04x\\%s", pair[0], pair[1], kNames[i]);
        if (VerQueryValue(block_.data(), query, &value, &length) && value) fields_[i] = static_cast<const char*>(value);
    }
}

CVersionInfo::~CVersionInfo() {
    // An object constructed later may have taken the place; its registration must survive this
    // one's end.
    if (current().info == this) current().info = nullptr;
}

std::string CVersionInfo::GetField(int index) const {
    return index >= 0 && index < FieldCount ? fields_[index] : std::string();
}

std::string GetVersionField(int index) {
    const CVersionInfo* info = current().info;
    return info ? info->GetField(index) : std::string();
}
