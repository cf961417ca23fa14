// A program folder with the library's language resources and an application
// whose profiles the library reads.
#pragma once
#include "broskel/Broskel.h"
#include "broskel/Broskin.h"
#include "broskel/DeviceStore.h"
#include "hestor/PProfile.h"
#include "mfc/CWnd.h"
#include "testing/corvane/FakeToolApp.h"
#include "testing/platform/TempDir.h"
#include "win32/sysinfo.h"
#include <filesystem>
#include <gtest/gtest.h>

class BroskelTest : public ::testing::Test {
protected:
    BroskelTest() : config_(PString(file("config.ini"))) {
        app_.setHomeFolder(folder_.root().string());
        app_.setConfigProfile(&config_);
        std::filesystem::create_directory(file("Formats"));
        devicestore::setPath(file("Devices"));  // never the user's own
    }
    ~BroskelTest() override { TermBroskel(); }

    // The system's answers as scripted, on the NT family or not.
    void setNT(bool nt) {
        auto& script = platform::sysinfo::script();
        if (!script) script = platform::sysinfo::Script{};
        script->platformId = nt ? VER_PLATFORM_WIN32_NT : VER_PLATFORM_WIN32_WINDOWS;
    }
    void setLanguage(int setting) { config_.setIntVal("User Context::Language Code", "languageCode", setting); }
    // A language file of that name and version with one text of its own.
    void writeLanguage(const std::string& name, const char* version, const char* suffix = " <Standard>") {
        LanguageResourceFile f;
        f.fileVersion = version;
        f.strings[14183] = suffix;
        ASSERT_TRUE(f.write(file(name)));
    }
    std::string file(const std::string& name) const { return (folder_.root() / name).string(); }
    std::string formats() const { return file("Formats"); }

    ProgramFolder folder_;  // with the English resources
    FakeToolApp app_;
    PProfile config_;
};

// A top-level window standing for a host program's dialog, whose controls
// the library's classes subclass.
class HostWindow : public CWnd {
public:
    HostWindow() { CreateEx(0, AfxRegisterWndClass(0), "Host", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr); }
};
