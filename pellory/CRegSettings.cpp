#include "pellory/CRegSettings.h"
#include "core/platform.h"
#include <cstring>
#include <string>

namespace {
struct Published {
    CRegSettings* settings = nullptr;
};
Published& published() { return platform::processState<Published>(); }
constexpr const char* kRootKey = "Software\\Tavikon\\Pellory";
}  // namespace

CRegSettings::CRegSettings() {
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kRootKey, 0, KEY_READ, &m_hRootKey) != ERROR_SUCCESS) m_hRootKey = nullptr;
    published().settings = this;
}

CRegSettings::~CRegSettings() {
    if (m_hRootKey) RegCloseKey(m_hRootKey);
    if (m_hKey) RegCloseKey(m_hKey);
    if (published().settings == this) published().settings = nullptr;
}

void CRegSettings::Publish() { published().settings = this; }

CString CRegSettings::GetString(const char* valuePath) const {
    if (!valuePath) return CString();
    std::string path = valuePath;
    std::string keyPath = kRootKey, name = path;
    size_t slash = path.find('\\');
    if (slash != std::string::npos) {
        name = path.substr(slash + 1);
        keyPath += "\\" + path.substr(0, slash);
    }
    // The value's key is opened by its whole path, when it is read (the
    // program may write it after the reader was made): a registry read back
    // from its file holds the keys that hold values, not always the keys on
    // the way to them.
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, keyPath.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return CString();
    char buffer[512] = {};
    DWORD size = sizeof buffer;
    DWORD type = REG_NONE;
    LONG status = RegQueryValueEx(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS || type != REG_SZ) return CString();
    // The text ends at its terminator or at the end of what was read; one
    // that fills the whole buffer leaves no room for a terminator.
    size_t length = strnlen(buffer, size);
    if (length >= sizeof buffer) return CString();
    return CString(std::string(buffer, length));
}

CString GetRegSetting(const char* valuePath) {
    CRegSettings* s = published().settings;
    return s ? s->GetString(valuePath) : CString();
}
