// The viewer's catalog settings naming a catalog, as the user's registry
// holds them, and the catalog interface over them.
#pragma once
#include "pellory/CDesignDBInterface.h"
#include "pellory/CRegSettings.h"
#include "testing/platform/CatalogBackEnds.h"
#include "win32/registry.h"
#include <memory>
#include <string>
#include <vector>

// Writes a string value "DesignDB\<name>" under the viewer's key.
inline void setCatalogSetting(const char* name, const std::string& value, DWORD type = REG_SZ) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Tavikon\\Pellory\\DesignDB", 0, nullptr, 0, KEY_ALL_ACCESS,
                             nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueEx(key, name, 0, type, reinterpret_cast<const BYTE*>(value.c_str()),
                  static_cast<DWORD>(value.size() + 1));
    RegCloseKey(key);
}

// The sample catalog on the test's back end, opened through the settings.
class CatalogInterfaceTest : public CatalogTest {
protected:
    void SetUp() override {
        CatalogTest::SetUp();
        if (IsSkipped()) return;
        setCatalogSetting("DatabasePath", container_);
        settings_ = std::make_unique<CRegSettings>();
        db_ = std::make_unique<CDesignDBInterface>();
        ASSERT_TRUE(db_->OpenDatabase());
    }
    void TearDown() override {
        db_.reset();
        settings_.reset();
    }
    // The names a filter finds, in the order of the rows.
    std::vector<std::string> find(const DesignFilter& filter) {
        int count = -1;
        db_->Query(0, filter, count);
        std::vector<std::string> names;
        CDesignItem item;
        for (int n = 0; n < count; ++n)
            if (db_->GetItem(0, item, n)) names.emplace_back(item.m_strName.GetString());
        return names;
    }
    std::unique_ptr<CRegSettings> settings_;
    std::unique_ptr<CDesignDBInterface> db_;
};
