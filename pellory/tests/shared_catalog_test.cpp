// A shop's catalog shared on PostgreSQL, made as the README's section on the
// catalog tells: the database made with scripts/catalog-schema.sql (texts of
// any length, 64-bit counts) on the test run's server, read by a role that
// may only read it; the catalog folder holding DB/TDL.DBC (driver, server,
// port, database, user, and no password) beside the designs and pictures;
// two workstations, each with settings and a password file of its own,
// pointed at the folder. Each searches the catalog and opens the same design.
#include "CatalogFixture.h"
#include "pellory/CriteriaFilter.h"
#include "pellory/HostCallback.h"
#include "pellory/PelloryDLLApp.h"
#include "testing/platform/FileText.h"
#include "testing/platform/TempDir.h"
#include "win32/files.h"
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

namespace sharedcatalog {
namespace fs = std::filesystem;

std::vector<std::string> opened;
long recordingHost(BrowseCDOperations op, _BrowseCDDesignInfo* record, char* path, int* result) {
    if (!record || !result) return -1;
    if (op == BrowseCDOpenDesign) opened.emplace_back(path, strnlen(path, 256));
    *result = 0;
    return 0;
}

// The server's administrator: the system user the server runs as.
std::string administrator() {
    if (geteuid() == 0) return "postgres";
    const passwd* me = getpwuid(geteuid());
    return me ? me->pw_name : "postgres";
}

std::string connectTo(const char* server, const std::string& database, const std::string& user) {
    return "DRIVER={" + odbc::driverFor("PostgreSQL Unicode") + "};Servername=" + server +
           ";Port=5432;Database=" + database + ";Username=" + user + ";";
}

// Sets an environment variable for the scope, restoring the old value.
struct ScopedHome {
    std::string old;
    bool had;
    explicit ScopedHome(const std::string& home) : had(std::getenv("HOME") != nullptr) {
        if (had) old = std::getenv("HOME");
        ::setenv("HOME", home.c_str(), 1);
    }
    ~ScopedHome() {
        if (had)
            ::setenv("HOME", old.c_str(), 1);
        else
            ::unsetenv("HOME");
    }
};

TEST(SharedCatalog, TwoWorkstationsFollowingTheReadmeSearchItAndOpenTheSameDesign) {
    const char* server = CatalogFixtures::postgresFolder();
    if (!server) GTEST_SKIP() << "no PostgreSQL server named in BRIND_TEST_PGDIR";
    const std::string database = "shop_catalog_" + std::to_string(::getpid());
    const std::string reader = "shop_reader_" + std::to_string(::getpid());

    // On the server: the database, the project's schema, the shop's rows
    // (the sample's, and one that only texts and 64-bit counts hold), and the
    // role the workstations read with.
    {
        CDatabase admin;
        admin.OpenEx(connectTo(server, "postgres", administrator()).c_str());
        admin.ExecuteSQL(("CREATE DATABASE " + database).c_str());
        admin.ExecuteSQL(("CREATE ROLE " + reader + " LOGIN PASSWORD 'shop-secret'").c_str());
    }
    struct DropAfter {
        const char* server;
        std::string database, reader;
        ~DropAfter() {
            try {
                CDatabase admin;
                admin.OpenEx(connectTo(server, "postgres", administrator()).c_str());
                admin.ExecuteSQL(("DROP DATABASE IF EXISTS " + database).c_str());
                admin.ExecuteSQL(("DROP ROLE IF EXISTS " + reader).c_str());
            } catch (CDBException* e) {
                e->Delete();
            }
        }
    } drop{server, database, reader};
    {
        CDatabase admin;
        admin.OpenEx(connectTo(server, database, administrator()).c_str());
        odbc::runScript(admin, readFile(fs::path(BRIND_SAMPLES_DIR) / ".." / "scripts" / "catalog-schema.sql"));
        const std::string sample = CatalogFixtures::sampleSql();
        odbc::runScript(admin, sample.substr(sample.find("INSERT")));
        admin.ExecuteSQL(("INSERT INTO TDL (design_id, descript, stitch_nr, status) VALUES ('LONGTEXT', '" +
                          std::string(3000, 'd') + "', 5000000000, 0)")
                             .c_str());
        admin.ExecuteSQL(("GRANT SELECT ON ALL TABLES IN SCHEMA public TO " + reader).c_str());
    }

    // The shared catalog folder.
    TempDir share;
    const fs::path folder = share.path / "catalog";
    fs::create_directories(folder / "DB");
    fs::copy(fs::path(BRIND_SAMPLES_DIR) / "catalog" / "DESIGNS", folder / "DESIGNS", fs::copy_options::recursive);
    fs::copy(fs::path(BRIND_SAMPLES_DIR) / "catalog" / "ICONS", folder / "ICONS", fs::copy_options::recursive);
    std::ofstream(folder / "DB" / "TDL.DBC") << "[ODBC]\nDriver=PostgreSQL Unicode\nServername=" << server
                                             << "\nPort=5432\nDatabase=" << database << "\nUsername=" << reader << "\n";

    pellory::onLibraryLoad();
    pellory::setHostCallback(&recordingHost);
    opened.clear();
    for (const char* workstation : {"first", "second"}) {
        SCOPED_TRACE(workstation);
        // The workstation's own home, with the password where the driver
        // looks for it, and its settings naming the shared folder.
        TempDir home;
        const std::string passwords = home.file(".pgpass");
        std::ofstream(passwords) << "*:5432:" << database << ":" << reader << ":shop-secret\n";
        fs::permissions(passwords, fs::perms::owner_read | fs::perms::owner_write);
        ScopedHome atHome(home.str());
        platform::registry::removeKey(HKEY_CURRENT_USER, "Software\\Tavikon\\Pellory\\DesignDB");
        setCatalogSetting("DatabasePath", (folder / "DB" / "TDL.DBC").string());
        setCatalogSetting("InfoDir", (folder / "DESIGNS").string());
        setCatalogSetting("IconsDir", (folder / "ICONS").string());

        AFX_MANAGE_STATE(PelloryModuleState())
        CRegSettings settings;
        CDesignDBInterface db;
        ASSERT_TRUE(db.OpenDatabase()) << db.Database()->ConnectError();
        int count = -1;
        CriteriaFields f;
        f.byName = true;
        f.name = "ROSE*";
        const DesignFilter filter = BuildCriteriaFilter(f);
        ASSERT_TRUE(db.Query(0, filter, count));
        ASSERT_EQ(count, 2);
        CDesignItem item;
        ASSERT_TRUE(db.GetItem(0, item, 0));
        EXPECT_EQ(std::string(item.m_strName.GetString()), "ROSE01");
        // The row only the shared schema holds reads bounded and whole.
        f.name = "LONGTEXT";
        ASSERT_TRUE(db.Query(1, BuildCriteriaFilter(f), count));
        ASSERT_EQ(count, 1);
        ASSERT_TRUE(db.GetItem(1, item, 0));
        EXPECT_EQ(item.m_strDescription.GetLength(), 255);
        // A count past 32 bits shows as the largest the viewer shows.
        EXPECT_EQ(item.m_nStitches, 2147483647);

        _BrowseCDDesignInfo record{};
        std::memcpy(record.szDesignName, "ROSE01", 6);
        thePelloryApp().OpenDesignRecord(record);
    }
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], opened[1]);
    EXPECT_TRUE(fs::is_regular_file(platform::files::hostPath(opened[0]))) << opened[0];
}

}  // namespace sharedcatalog
