// A person at the test X server browses the design catalog from the real
// program, with the catalog viewer library installed beside it and the
// user's registry naming a catalog: File > Design Browser... shows the
// viewer; on its Criteria page "Design ID:" ticked and ROSE* typed, Search
// finds ROSE01 and ROSE02 alone; on the Database tab a click marks ROSE02,
// which the Favorites view then shows, and back on the browse view a right
// click on ROSE01 and "&Open Design" opens it in a new design window of the
// program, which shows its stitches and asks for a name when saved. The
// catalog is an SQLite file, and also the PostgreSQL catalog when the test
// run has that server. Skipped without the test server.
#include "testing/app/MainOnDisplay.h"
#include "testing/platform/Keysyms.h"
#include "testing/platform/TempDir.h"
#include "testing/platform/TestPaths.h"
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <pwd.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace catalogwalk {

constexpr const char* kViewerTitle = "Lorimane Catalog Viewer";

// The catalog on drive C: its database made from the sample's SQL text
// (by Python's own SQLite, the test programs having no database driver of
// their own), or a data source naming the PostgreSQL server's catalog; its
// designs and pictures. False when it cannot be made.
bool makeCatalog(const fs::path& drive, const char* postgresFolder) {
    const fs::path samples = fs::path(BRIND_SAMPLES_DIR) / "catalog";
    fs::create_directories(drive / "DB");
    fs::copy(samples / "DESIGNS", drive / "DESIGNS", fs::copy_options::recursive);
    fs::copy(samples / "ICONS", drive / "ICONS", fs::copy_options::recursive);
    if (postgresFolder) {
        std::ofstream(drive / "DB" / "TDL.DBC") << "[ODBC]\nDriver=PostgreSQL Unicode\nServername=" << postgresFolder
                                                << "\nPort=5432\nDatabase=catalog\nUsername=catalog_reader\n";
        return true;
    }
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

// The pixels of a window whose colour is within 40 of each part of the colour.
int pixelsNear(XClient& person, uint32_t window, uint32_t colour) {
    int w = 0, h = 0;
    const std::vector<uint32_t> shot = person.screenshot(window, w, h);
    const auto near = [](uint32_t a, uint32_t b, int shift) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        return d > -40 && d < 40;
    };
    int n = 0;
    for (uint32_t p : shot) n += near(p, colour, 16) && near(p, colour, 8) && near(p, colour, 0);
    return n;
}

class CatalogOnDisplay : public ::testing::TestWithParam<bool> {};

TEST_P(CatalogOnDisplay, ASearchInTheDesignBrowserOpensAFoundDesignInANewWindow) {
    if (XClient::testDisplay().empty()) GTEST_SKIP() << "no test X server (BRIND_TEST_DISPLAY)";
    const char* postgres = std::getenv("BRIND_TEST_PGDIR");
    if (GetParam() && !(postgres && *postgres)) GTEST_SKIP() << "no PostgreSQL server named in BRIND_TEST_PGDIR";
    apptest::MainOnDisplay d(BRINDLEMAR_EXE);
    ASSERT_TRUE(d.person.ok());
    XClient& person = d.person;
    apptest::RealProgram& program = d.program;
    const fs::path drive = program.folder().root() / "drive-c";
    if (!makeCatalog(drive, GetParam() ? postgres : nullptr))
        GTEST_SKIP() << "Python's SQLite could not make the catalog";
    const fs::path registry = program.folder().root() / "registry.txt";
    writeRegistry(registry);
    program.setEnv("PLATFORM_REGISTRY", registry.string());
    program.setEnv("PLATFORM_DRIVE_C", drive.string());
    for (const char* file : {"license.txt", "no_image.bmp", "lmheader.bmp", "QRBack.jpg"})
        program.installBeside((fs::path(BRIND_SAMPLES_DIR) / "catalog" / file).string());

    const uint32_t main = d.startOn(BRIND_SAMPLES_DIR, "designs/ring.dst");
    ASSERT_NE(main, 0u) << program.standardError();
    const uint32_t viewer = d.chooseFromMenu(0, keysym::kB, kViewerTitle, 15000);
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

    // A click on ROSE02 marks it as a favourite (the mark before its name)
    // and shows its picture below the list.
    const uint32_t search = pixel(84, 643);  // the SEARCH button
    click(556, 134);
    ASSERT_TRUE(XClient::waitFor([&] { return pixel(519, 134) != 0xFFFFFF; }, 10000)) << "no favourite's mark";
    ASSERT_TRUE(XClient::waitFor([&] { return pixel(568, 597) != 0xFFFFFF; }, 10000)) << "no picture of ROSE02";
    const uint32_t rose02 = pixel(568, 597);
    // The Favorites view shows it, the one cell of its thumbnails.
    click(167, 695);  // FAVORITES
    EXPECT_TRUE(XClient::waitFor([&] { return pixel(105, 160) == rose02; }, 10000))
        << "ROSE02 not among the favourites";
    EXPECT_EQ(pixel(105 + 103, 160), pixel(600, 300)) << "a second favourite";
    // Back on the browse view, its sheets show again.
    click(61, 695);  // BROWSE
    EXPECT_TRUE(XClient::waitFor([&] { return pixel(84, 643) == search; }, 10000)) << "the search sheet stays blank";
    ASSERT_TRUE(XClient::waitFor([&] { return rowHasText(118); }, 10000));

    int mainW = 0, mainH = 0;
    person.screenshot(main, mainW, mainH);
    const uint32_t red = 0xE02020;  // ROSE01's first colour on the canvas
    const int redBefore = pixelsNear(person, main, red);
    click(556, 118, 3);  // a right click on ROSE01
    ASSERT_NE(person.findWindow("", 10000), 0u) << "no pop-up menu";
    person.type(keysym::kO);  // "&Open Design"
    // The design opens in a window of the program that saves only under a
    // new name: Save asks for one.
    ASSERT_TRUE(XClient::waitFor([&] { return !person.isShown(""); }, 5000));
    // Its stitches show on the program's canvas.
    int redAfter = 0;
    EXPECT_TRUE(XClient::waitFor([&] { return (redAfter = pixelsNear(person, main, red)) > redBefore + 200; }, 10000))
        << redBefore << " red pixels before, " << redAfter << " after";
    const XClient::Rect m = person.geometry(main);
    person.click(m.x + 100, m.y + m.height - 10);  // the program's status bar
    ASSERT_TRUE(person.waitForFocus(main, 10000)) << program.standardError();
    // File > Save.
    uint32_t asked = 0;
    ASSERT_TRUE(d.chooseFromMenu(0, keysym::kS,
                                 [&] {
                                     return XClient::waitFor(
                                         [&] {
                                             const uint32_t focused = person.focusedWindow();
                                             if (focused && focused != main && focused != viewer && !person.isShown(""))
                                                 asked = focused;
                                             return asked != 0;
                                         },
                                         10000);
                                 }))
        << "Save saved without asking for a name: " << program.standardError();
    ASSERT_TRUE(person.type(keysym::kEscape));
    ASSERT_TRUE(person.waitForFocus(main, 10000));
    person.close(viewer);
    person.close(main);
    // The program asks whether to save the opened design; no.
    if (XClient::waitFor([&] { return person.focusedWindow() && person.focusedWindow() != main; }, 3000))
        person.type(keysym::kN);
    EXPECT_EQ(program.wait(), 0) << program.standardError();
}

// The server's administrator: the system user the server runs as.
std::string administrator() {
    if (geteuid() == 0) return "postgres";
    const passwd* me = getpwuid(geteuid());
    return me ? me->pw_name : "postgres";
}

// Runs psql on the test server as its administrator; whether it succeeded.
bool psql(const char* server, const std::string& database, const std::string& what) {
    const std::string command = "psql -X -q -v ON_ERROR_STOP=1 -h '" + std::string(server) + "' -U " + administrator() +
                                " -d " + database + " " + what + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// A shop's catalog made as the README's section on the catalog tells, on the
// test run's PostgreSQL server; two workstations (two programs, each with its
// program and data folders, home and password file of its own) pointed at
// the one shared folder each search it and open the same design.
TEST(SharedCatalogOnDisplay, TwoWorkstationsSearchTheSharedCatalogAndOpenTheSameDesign) {
    if (XClient::testDisplay().empty()) GTEST_SKIP() << "no test X server (BRIND_TEST_DISPLAY)";
    const char* server = std::getenv("BRIND_TEST_PGDIR");
    if (!(server && *server)) GTEST_SKIP() << "no PostgreSQL server named in BRIND_TEST_PGDIR";
    const std::string id = std::to_string(::getpid());
    const std::string database = "shop_walk_" + id, reader = "shop_walk_reader_" + id;
    TempDir share;
    const fs::path samples = fs::path(BRIND_SAMPLES_DIR);
    {
        std::ifstream in(samples / "catalog" / "catalog.sql");
        std::ofstream rows(share.path / "rows.sql");
        for (std::string line; std::getline(in, line);)
            if (line.rfind("INSERT", 0) == 0) rows << line << '\n';
    }
    ASSERT_TRUE(psql(server, "postgres", "-c 'CREATE DATABASE " + database + "'"));
    struct DropAfter {
        const char* server;
        std::string database, reader;
        ~DropAfter() {
            psql(server, "postgres", "-c 'DROP DATABASE IF EXISTS " + database + "'");
            psql(server, "postgres", "-c 'DROP ROLE IF EXISTS " + reader + "'");
        }
    } drop{server, database, reader};
    ASSERT_TRUE(psql(server, database, "-f '" + (samples / ".." / "scripts" / "catalog-schema.sql").string() + "'"));
    ASSERT_TRUE(psql(server, database, "-f '" + (share.path / "rows.sql").string() + "'"));
    ASSERT_TRUE(psql(server, database,
                     "-c \"CREATE ROLE " + reader +
                         " LOGIN PASSWORD 'shop-secret'\" -c 'GRANT SELECT ON ALL TABLES IN "
                         "SCHEMA public TO " +
                         reader + "'"));
    const fs::path folder = share.path / "catalog";
    fs::create_directories(folder / "DB");
    fs::copy(samples / "catalog" / "DESIGNS", folder / "DESIGNS", fs::copy_options::recursive);
    fs::copy(samples / "catalog" / "ICONS", folder / "ICONS", fs::copy_options::recursive);
    std::ofstream(folder / "DB" / "TDL.DBC") << "[ODBC]\nDriver=PostgreSQL Unicode\nServername=" << server
                                             << "\nPort=5432\nDatabase=" << database << "\nUsername=" << reader << "\n";

    for (const char* workstation : {"first", "second"}) {
        SCOPED_TRACE(workstation);
        apptest::MainOnDisplay d(BRINDLEMAR_EXE);
        ASSERT_TRUE(d.person.ok());
        XClient& person = d.person;
        apptest::RealProgram& program = d.program;
        const fs::path home = program.folder().root() / "home";
        fs::create_directories(home);
        std::ofstream(home / ".pgpass") << "*:5432:" << database << ":" << reader << ":shop-secret\n";
        fs::permissions(home / ".pgpass", fs::perms::owner_read | fs::perms::owner_write);
        program.setEnv("HOME", home.string());
        // The workstation pointed at the shared folder, as its settings keep it.
        std::ofstream(program.folder().data() / "qrdstate.ini", std::ios::binary)
            << "[DesignBrowser]\r\nDatabasePath=" << (folder / "DB" / "TDL.DBC").string() << "\r\n";
        for (const char* file : {"license.txt", "no_image.bmp", "lmheader.bmp", "QRBack.jpg"})
            program.installBeside((samples / "catalog" / file).string());

        const uint32_t main = d.startOn(BRIND_SAMPLES_DIR, "designs/ring.dst");
        ASSERT_NE(main, 0u) << program.standardError();
        const uint32_t viewer = d.chooseFromMenu(0, keysym::kB, kViewerTitle, 15000);
        ASSERT_NE(viewer, 0u) << program.standardError();
        ASSERT_TRUE(person.waitForShown(viewer, 10000));
        person.caughtUp(viewer, 5000);
        const XClient::Rect at = person.geometry(viewer);
        const auto click = [&](int x, int y, int button = 1) {
            person.click(at.x + x, at.y + y, button);
            person.caughtUp(viewer, 5000);
        };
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
        click(160, 61);   // the Criteria tab
        click(41, 473);   // "Design ID:"
        click(326, 477);  // its field
        ASSERT_TRUE(person.typeText("ROSE*"));
        person.caughtUp(viewer, 5000);
        click(84, 643);  // SEARCH
        click(634, 61);  // the Database tab
        XClient::waitFor([&] { return rowHasText(134) && !rowHasText(150); }, 15000);
        EXPECT_TRUE(rowHasText(118)) << "ROSE01 in the first row";
        EXPECT_TRUE(rowHasText(134)) << "ROSE02 in the second row";
        EXPECT_FALSE(rowHasText(150)) << "nothing in the third row";

        const uint32_t red = 0xE02020;  // ROSE01's first colour on the canvas
        const int redBefore = pixelsNear(person, main, red);
        click(556, 118, 3);  // a right click on ROSE01
        ASSERT_NE(person.findWindow("", 10000), 0u) << "no pop-up menu";
        person.type(keysym::kO);  // "&Open Design"
        ASSERT_TRUE(XClient::waitFor([&] { return !person.isShown(""); }, 5000));
        int redAfter = 0;
        EXPECT_TRUE(
            XClient::waitFor([&] { return (redAfter = pixelsNear(person, main, red)) > redBefore + 200; }, 10000))
            << redBefore << " red pixels before, " << redAfter << " after: " << program.standardError();
        person.close(viewer);
        person.close(main);
        if (XClient::waitFor([&] { return person.focusedWindow() && person.focusedWindow() != main; }, 3000))
            person.type(keysym::kN);
        EXPECT_EQ(program.wait(), 0) << program.standardError();
    }
}

std::string backEndName(const ::testing::TestParamInfo<bool>& backEnd) {
    return backEnd.param ? "PostgreSQL" : "SQLite";
}
INSTANTIATE_TEST_SUITE_P(BackEnds, CatalogOnDisplay, ::testing::Values(false, true), backEndName);

}  // namespace catalogwalk
