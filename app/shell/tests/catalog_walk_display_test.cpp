// A person at the test X server browses the design catalog from the real
// program, with the catalog viewer library installed beside it and the
// user's registry naming a catalog: File > Design Browser... shows the
// viewer; on its Criteria page "Design ID:" ticked and ROSE* typed, Search
// finds ROSE01 and ROSE02 alone; on the Database tab a right click on
// ROSE01 and "&Open Design" opens it in a new design window of the program,
// which asks for a name when saved. Skipped without the test server.
#include "testing/app/MainOnDisplay.h"
#include "testing/platform/TestPaths.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace catalogwalk {

constexpr const char* kViewerTitle = "Lorimane Catalog Viewer";
constexpr uint32_t kXkB = 0x62, kXkN = 0x6e, kXkO = 0x6f, kXkControl = 0xffe3, kXkS = 0x73, kXkEscape = 0xff1b;

// The catalog on drive C: its database made from the sample's SQL text
// (by Python's own SQLite, the test programs having no database driver of
// their own), its designs and pictures. False when it cannot be made.
bool makeCatalog(const fs::path& drive) {
    const fs::path samples = fs::path(BRIND_SAMPLES_DIR) / "catalog";
    fs::create_directories(drive / "DB");
    fs::copy(samples / "DESIGNS", drive / "DESIGNS", fs::copy_options::recursive);
    fs::copy(samples / "ICONS", drive / "ICONS", fs::copy_options::recursive);
    const std::string command =
        "python3 -c 'import sqlite3, sys; c = sqlite3.connect(sys.argv[1]); "
        "c.executescript(open(sys.argv[2]).read()); c.commit()' '" +
        (drive / "DB" / "TDL.DBC").string() + "' '" + (samples / "catalog.sql").string() + "' 2>/dev/null";
    return std::system(command.c_str()) == 0 && fs::file_size(drive / "DB" / "TDL.DBC") > 0;
}

// The user's registry as the platform keeps it in a file: the catalog's
// settings of the viewer's key.
void writeRegistry(const fs::path& file) {
    const auto hex = [](const std::string& s) {
        static const char* digits = "0123456789abcdef";
        std::string out;
        for (unsigned char c : s + std::string(1, '\0')) out += std::string{digits[c >> 4], digits[c & 15]};
        return out;
    };
    std::ofstream out(file);
    const char* key = "hkcu\\software\\tavikon\\pellory\\designdb";
    for (const auto& [name, value] : {std::pair<std::string, std::string>{"databasepath", "C:\\DB\\TDL.DBC"},
                                      {"infodir", "C:\\DESIGNS"},
                                      {"iconsdir", "C:\\ICONS"}})
        out << key << '\t' << name << '\t' << 1 << '\t' << hex(value) << '\n';
}

TEST(CatalogOnDisplay, ASearchInTheDesignBrowserOpensAFoundDesignInANewWindow) {
    if (XClient::testDisplay().empty()) GTEST_SKIP() << "no test X server (BRIND_TEST_DISPLAY)";
    apptest::MainOnDisplay d(BRINDLEMAR_EXE);
    ASSERT_TRUE(d.person.ok());
    XClient& person = d.person;
    apptest::RealProgram& program = d.program;
    const fs::path drive = program.folder().root() / "drive-c";
    if (!makeCatalog(drive)) GTEST_SKIP() << "Python's SQLite could not make the catalog";
    const fs::path registry = program.folder().root() / "registry.txt";
    writeRegistry(registry);
    program.setEnv("PLATFORM_REGISTRY", registry.string());
    program.setEnv("PLATFORM_DRIVE_C", drive.string());
    for (const char* file : {"license.txt", "no_image.bmp", "lmheader.bmp", "QRBack.jpg"})
        program.installBeside((fs::path(BRIND_SAMPLES_DIR) / "catalog" / file).string());

    const uint32_t main = d.startOn(BRIND_SAMPLES_DIR, "designs/ring.dst");
    ASSERT_NE(main, 0u) << program.standardError();
    const uint32_t viewer = d.chooseFromMenu(0, kXkB, kViewerTitle, 15000);
    ASSERT_NE(viewer, 0u) << program.standardError();
    ASSERT_TRUE(person.waitForShown(viewer, 10000));
    person.caughtUp(viewer, 5000);
    // The viewer's own places in its window: the search sheet on the left,
    // the result sheet on the right, as the viewer lays them out.
    const XClient::Rect at = person.geometry(viewer);
    const auto click = [&](int x, int y, int button = 1) {
        person.click(at.x + x, at.y + y, button);
        person.caughtUp(viewer, 5000);
    };
    click(160, 61);   // the Criteria tab
    click(41, 473);   // "Design ID:"
    click(326, 477);  // its field
    ASSERT_TRUE(person.typeText("ROSE*"));
    person.caughtUp(viewer, 5000);
    click(84, 643);  // SEARCH
    click(634, 61);  // the Database tab
    // The first row's name is selected; the second row shows a name, the
    // third none.
    const auto pixel = [&](int x, int y) {
        int w = 0, h = 0;
        const std::vector<uint32_t> shot = person.screenshot(viewer, w, h);
        return x < w && y < h ? shot[static_cast<size_t>(y * w + x)] & 0xFFFFFF : 0u;
    };
    const auto rowHasText = [&](int y) {
        for (int x = 530; x < 575; ++x)
            if (pixel(x, y) != 0xFFFFFF) return true;
        return false;
    };
    // The page shows the search's result once the search has run, which
    // a slow build takes its time over.
    XClient::waitFor([&] { return rowHasText(134) && !rowHasText(150); }, 15000);
    EXPECT_TRUE(rowHasText(134)) << "ROSE02 in the second row";
    EXPECT_FALSE(rowHasText(150)) << "nothing in the third row";

    click(556, 118, 3);  // a right click on ROSE01
    ASSERT_NE(person.findWindow("", 10000), 0u) << "no pop-up menu";
    person.type(kXkO);  // "&Open Design"
    // The design opens in a window of the program that saves only under a
    // new name: Save asks for one.
    ASSERT_TRUE(XClient::waitFor([&] { return !person.isShown(""); }, 5000));
    const XClient::Rect m = person.geometry(main);
    person.click(m.x + 100, m.y + m.height - 10);  // the program's status bar
    ASSERT_TRUE(person.waitForFocus(main, 10000)) << program.standardError();
    ASSERT_TRUE(person.type(kXkS, {kXkControl}));
    uint32_t asked = 0;
    ASSERT_TRUE(XClient::waitFor(
        [&] {
            const uint32_t focused = person.focusedWindow();
            if (focused && focused != main && focused != viewer) asked = focused;
            return asked != 0;
        },
        10000))
        << "Save saved without asking for a name: " << program.standardError();
    ASSERT_TRUE(person.type(kXkEscape));
    ASSERT_TRUE(person.waitForFocus(main, 10000));
    person.close(viewer);
    person.close(main);
    // The program asks whether to save the opened design; no.
    if (XClient::waitFor([&] { return person.focusedWindow() && person.focusedWindow() != main; }, 3000))
        person.type(kXkN);
    EXPECT_EQ(program.wait(), 0) << program.standardError();
}

}  // namespace catalogwalk
