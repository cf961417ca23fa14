// A person at the test X server opens Tools > Configuration > User
// Settings... over the bundled sample, sets the autosave timer to 5 on
// "Environment", chooses "Medium" stitch points on "Environment::Display"
// and a style folder through its "..." button on "File Locations", and
// presses OK: the configuration profile holds the three. Opened again and
// cancelled, the sheet leaves the profile byte for byte as it was. Skipped
// without the test server.
#include "testing/app/MainOnDisplay.h"
#include "testing/platform/Keysyms.h"
#include "testing/platform/TestPaths.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int kUsToolsMenu = 4;
constexpr const char* kUsSheet = "User Settings";

std::string usFileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(UserSettingsOnDisplay, EnvironmentDisplayAndStyleFolderReachTheProfileAndCancelKeepsIt) {
    if (XClient::testDisplay().empty()) GTEST_SKIP() << "no test X server (BRIND_TEST_DISPLAY)";
    apptest::MainOnDisplay d(BRINDLEMAR_EXE);
    ASSERT_TRUE(d.person.ok());
    XClient& person = d.person;
    apptest::RealProgram& program = d.program;
    const fs::path styles = d.work() / "styles";
    fs::create_directories(styles / "Mine");
    const fs::path profile = program.folder().data() / "qrdcfg.ini";
    std::ofstream(profile) << "[Workstation Context]\r\nStitchPointSize=0\r\nStylePath=" << styles.string() << "\r\n";
    const uint32_t main = d.startOn(BRIND_SAMPLES_DIR, "designs/ring.dst");
    ASSERT_NE(main, 0u) << program.standardError();

    // Tools, up to its last entry, Configuration, then User Settings.
    auto openSheet = [&]() -> uint32_t {
        uint32_t sheet = 0;
        d.chooseFromMenu(kUsToolsMenu, keysym::kUp, [&] {
            person.type(keysym::kRight);
            person.type(keysym::kU);
            sheet = person.findWindow(kUsSheet, 8000);
            return sheet != 0;
        });
        return sheet && person.waitForFocus(sheet, 10000) ? sheet : 0;
    };
    const uint32_t sheet = openSheet();
    ASSERT_NE(sheet, 0u) << program.standardError();
    const auto nextPage = [&] { person.type(keysym::kPageDown, {keysym::kControl}); };
    // Environment takes the keyboard at its autosave timer, its text
    // selected to be typed over.
    nextPage();
    person.type(keysym::k5);
    // Environment::Display: past the button size to the stitch point size,
    // from "Large" down to "Medium".
    nextPage();
    person.type(keysym::kTab);
    person.type(keysym::kDown);
    // Past Environment::Warnings to File Locations; the style folder's "..."
    // is the 25th stop after the design folder.
    nextPage();
    nextPage();
    for (int i = 0; i < 25; ++i) person.type(keysym::kTab);
    person.type(' ');
    const uint32_t browse = person.findWindow("File location: Style", 10000);
    ASSERT_NE(browse, 0u) << program.standardError();
    ASSERT_TRUE(person.waitForFocus(browse, 10000)) << program.standardError();
    // The folder list opens in the stored style folder; its one subfolder
    // is the list's last entry.
    person.type(keysym::kEnd);
    person.type(keysym::kReturn);
    ASSERT_TRUE(XClient::waitFor([&] { return !person.isShown("File location: Style"); }, 10000))
        << program.standardError();
    ASSERT_TRUE(person.waitForFocus(sheet, 10000)) << program.standardError();
    // On to the next page, whose field hands Return to OK.
    nextPage();
    person.type(keysym::kReturn);
    ASSERT_TRUE(XClient::waitFor([&] { return !person.isShown(kUsSheet); }, 10000)) << program.standardError();
    ASSERT_TRUE(XClient::waitFor([&] { return usFileText(profile).find("Autosave=5") != std::string::npos; }, 10000))
        << usFileText(profile);
    const std::string written = usFileText(profile);
    EXPECT_NE(written.find("StitchPointSize=1"), std::string::npos) << written;
    EXPECT_NE(written.find("StylePath=" + (styles / "Mine").string()), std::string::npos) << written;
    EXPECT_NE(written.find("[User Context]"), std::string::npos) << written;

    // The second time the person only looks and cancels.
    ASSERT_TRUE(person.waitForFocus(main, 10000)) << program.standardError();
    const uint32_t again = openSheet();
    ASSERT_NE(again, 0u) << program.standardError();
    person.type(keysym::kEscape);
    ASSERT_TRUE(XClient::waitFor([&] { return !person.isShown(kUsSheet); }, 10000)) << program.standardError();
    EXPECT_EQ(usFileText(profile), written);
    person.close(main);
    EXPECT_EQ(program.wait(), 0) << program.standardError();
}

}  // namespace
