// The sample catalog on each back end a test can reach: an SQLite file made
// in a temporary folder from samples/catalog/catalog.sql, always; and the
// PostgreSQL catalog of the server scripts/test starts, when it names that
// server's folder in BRIND_TEST_PGDIR (database "catalog", read by the
// SELECT-only role "catalog_reader"); without it those cases skip.
#pragma once
#include "odbc/CDatabase.h"
#include "testing/platform/TempDir.h"
#include "testing/platform/TestPaths.h"
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

enum class CatalogBackEnd { SQLite, PostgreSQL };

class CatalogFixtures {
public:
    static std::string sampleSql() {
        std::ifstream in(std::string(BRIND_SAMPLES_DIR) + "/catalog/catalog.sql");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // An SQLite catalog file at path from an SQL text.
    static void makeSqlite(const std::string& path, const std::string& sql) {
        CDatabase db;
        db.OpenEx(("DRIVER={" + odbc::driverFor("SQLite3") + "};Database=" + path + ";").c_str());
        db.ExecuteSQL("BEGIN");  // one commit, not one per statement
        odbc::runScript(db, sql);
        db.ExecuteSQL("COMMIT");
    }
    static const char* postgresFolder() {
        const char* pg = std::getenv("BRIND_TEST_PGDIR");
        return pg && *pg ? pg : nullptr;
    }
    // What "DesignDB\DatabasePath" names for the sample catalog on a back
    // end, or empty when that back end is not there.
    static std::string container(CatalogBackEnd backEnd) {
        static TempDir folder;
        if (backEnd == CatalogBackEnd::SQLite) {
            static std::string file = [] {
                std::string f = folder.file("TDL.DBC");
                makeSqlite(f, sampleSql());
                return f;
            }();
            return file;
        }
        if (!postgresFolder()) return "";
        static std::string source = [] {
            std::string f = folder.file("catalog.dsn");
            std::ofstream(f) << "[ODBC]\nDriver=PostgreSQL Unicode\nServername=" << postgresFolder()
                             << "\nPort=5432\nDatabase=catalog\nUsername=catalog_reader\n";
            return f;
        }();
        return source;
    }
};

// A test run once per back end; the PostgreSQL run skips, saying so, when
// no server is named.
class CatalogTest : public ::testing::TestWithParam<CatalogBackEnd> {
protected:
    void SetUp() override {
        container_ = CatalogFixtures::container(GetParam());
        if (container_.empty()) GTEST_SKIP() << "no PostgreSQL server named in BRIND_TEST_PGDIR";
    }
    std::string container_;
};

inline std::string catalogBackEndName(const ::testing::TestParamInfo<CatalogBackEnd>& info) {
    return info.param == CatalogBackEnd::SQLite ? "SQLite" : "PostgreSQL";
}
#define INSTANTIATE_CATALOG_TEST(suite)                                                                              \
    INSTANTIATE_TEST_SUITE_P(BackEnds, suite, ::testing::Values(CatalogBackEnd::SQLite, CatalogBackEnd::PostgreSQL), \
                             catalogBackEndName)
