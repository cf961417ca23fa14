#include "core/platform.h"
#include "testing/platform/FileText.h"
#include "testing/platform/TempDir.h"
#include "win32/registry.h"
#include <gtest/gtest.h>
#include <string>

namespace {

std::string readString(HKEY root, const char* key, const char* name) {
    HKEY h = nullptr;
    if (RegOpenKeyEx(root, key, 0, KEY_READ, &h) != ERROR_SUCCESS) return "<no key>";
    char buffer[64] = {};
    DWORD size = sizeof buffer - 1;
    const LONG r = RegQueryValueEx(h, name, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(h);
    return r == ERROR_SUCCESS ? std::string(buffer, size) : "<no value>";
}

// A registry kept in a file comes back after a restart as it was left: a
// key opened on the way to a value, as a reader walks down to it, is there
// as much as the key holding the value.
TEST(Registry, AKeyOnTheWayToAStoredValueOpensAfterARestart) {
    TempDir dir;
    ScopedEnv file("PLATFORM_REGISTRY", dir.file("registry"));
    HKEY made = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Maker\\Viewer\\DesignDB", 0, nullptr, 0, KEY_ALL_ACCESS,
                             nullptr, &made, nullptr),
              ERROR_SUCCESS);
    const std::string path = "C:\\DB\\TDL.DBC";
    ASSERT_EQ(RegSetValueEx(made, "DatabasePath", 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                            static_cast<DWORD>(path.size() + 1)),
              ERROR_SUCCESS);
    RegCloseKey(made);

    platform::resetForTests();  // the program starts again on the same file

    EXPECT_EQ(readString(HKEY_CURRENT_USER, "Software\\Maker\\Viewer\\DesignDB", "DatabasePath"), path + '\0');
    for (const char* parent : {"Software", "Software\\Maker", "Software\\Maker\\Viewer"}) {
        HKEY h = nullptr;
        EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, parent, 0, KEY_READ, &h), ERROR_SUCCESS) << parent;
        if (h) RegCloseKey(h);
    }
    HKEY viewer = nullptr, child = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Maker\\Viewer", 0, KEY_READ, &viewer), ERROR_SUCCESS);
    EXPECT_EQ(RegOpenKeyEx(viewer, "DesignDB", 0, KEY_READ, &child), ERROR_SUCCESS);
    if (child) RegCloseKey(child);
    RegCloseKey(viewer);
}

}  // namespace
