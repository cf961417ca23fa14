// The catalog connection and record sets on every back end the run has.
#include "odbc/CRecordset.h"
#include "odbc/OdbcCalls.h"
#include "testing/platform/CatalogBackEnds.h"
#include "testing/platform/TempDir.h"
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
// Designs by name, stitch count and status, as a record set binds them.
class DesignNames : public CRecordset {
public:
    using CRecordset::CRecordset;
    CString m_name;
    long m_stitches = 0;
    long m_status = 0;
    CString GetDefaultSQL() override { return "TDL"; }
    // The same calls serve for naming the columns and for filling the members, so their order ties
    // each member to its column.
    void DoFieldExchange(CFieldExchange* fx) override {
        RFX_Text(fx, "design_id", m_name);
        RFX_Long(fx, "stitch_nr", m_stitches);
        RFX_Long(fx, "status", m_status);
    }
};

// Reads from the current row onward and leaves the set at its end; a caller that wants the rows
// again must move back or reopen.
std::vector<std::string> names(DesignNames& set) {
    std::vector<std::string> out;
    for (; !set.IsEOF(); set.MoveNext()) out.emplace_back(set.m_name.GetString());
    return out;
}

std::string containerString(const std::string& container) { return "ODBC;SourceDB=" + container + ";SourceType=DBC"; }

// Whether the call throws a database exception (which is then deleted).
template <class F>
bool throwsDatabaseError(F call) {
    try {
        call();
    } catch (CDBException* e) {
        // MFC exceptions are thrown by pointer and freed by Delete(). Exceptions of other types
        // pass through to the test.
        e->Delete();
        return true;
    }
    return false;
}

// Returns void because ASSERT_TRUE leaves its function with a bare return. The third argument,
// TRUE, asks for a read-only connection.
void openCatalog(CDatabase& db, const std::string& container) {
    ASSERT_TRUE(db.Open("Visual FoxPro Database", FALSE, TRUE, containerString(container).c_str(), FALSE));
}
}  // namespace

// Rows are kept in blocks of about a megabyte: rows that fill a block, that
// are larger than one, and a store cleared and filled again all read back
// as they were added.
TEST(OdbcRowStore, RowsReadBackWholeAcrossBlocksAndAfterAClear) {
    const size_t mb = size_t(1) << 20;
    std::vector<std::string> rows;
    // In the first round 10 and mb - 20 bytes share a block, 30 no longer fits and starts the
    // next, and mb + 5 and 2 * mb each exceed a normal block. The empty row must keep its place
    // too. Each row repeats its own letter, so a mix-up shows.
    for (size_t size : {size_t(10), mb - 20, size_t(30), mb + 5, size_t(0), 2 * mb, size_t(7)})
        rows.push_back(std::string(size, static_cast<char>('a' + rows.size())));
    odbc::calls::RowStore store;
    for (int round = 0; round < 2; ++round) {
        store.clear();
        // The second round adds them the other way round, into the blocks
        // the first left.
        std::vector<std::string> added(rows);
        // Reversed, the 7 bytes go into the first block, and the row of 2 * mb then meets the
        // second one, empty but too small, which has to grow.
        if (round) added.assign(rows.rbegin(), rows.rend());
        for (const std::string& r : added) store.add(r);
        ASSERT_EQ(store.size(), added.size());
        // Comparing inside EXPECT_TRUE makes a failure print the round and index, not megabytes of
        // text.
        for (size_t i = 0; i < added.size(); ++i) EXPECT_TRUE(store.row(i) == added[i]) << round << " " << i;
    }
    store.clear();
    EXPECT_TRUE(store.empty());
}

TEST(OdbcContainer, TheContainerNamesItsDriverOrIsRefused) {
    TempDir dir;
    CatalogFixtures::makeSqlite(dir.file("cat.db"), "CREATE TABLE t (a INTEGER);");
    auto write = [&](const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // its path is used.
        std::ofstream(dir.file(name)) << text;
        return dir.file(name);
    };
    const std::string good =
        "[ODBC]\nDriver=PostgreSQL Unicode\nServername=/run/pg\nPort=5433\nDatabase=catalog\n"
        "Username=reader\n";
    // The refused files include a stored password, a semicolon or braces inside a value, a driver
    // given as a path, a port with a letter in it, and a missing database name.
    struct Case {
        std::string path, wants;  // wants: a part of the string, or "" for refused
    } cases[] = {
        {dir.file("cat.db"), "};Database=" + dir.file("cat.db") + ";NoCreat=1;StepAPI=1;"},
        {dir.file("CAT.DB"), "Database=" + dir.file("cat.db")},  // case as the layer's paths allow
        {write("pg.dsn", good), "Database=catalog;Servername=/run/pg;Port=5433;Username=reader;"},
        {write("pw.dsn", good + "Password=secret\n"), ""},
        {write("semi.dsn", "[ODBC]\nDriver=PostgreSQL Unicode\nDatabase=catalog;Driver=/tmp/evil.so\n"), ""},
        {write("brace.dsn", "[ODBC]\nDriver=PostgreSQL Unicode\nDatabase={x}\n"), ""},
        {write("other.dsn", "[ODBC]\nDriver=/tmp/evil.so\nDatabase=catalog\n"), ""},
        {write("port.dsn", "[ODBC]\nDriver=PostgreSQL Unicode\nDatabase=c\nPort=54a\n"), ""},
        {write("text.txt", "just some text\n"), ""},
        {write("nodb.dsn", "[ODBC]\nDriver=PostgreSQL Unicode\n"), ""},
        {dir.file("missing.dbc"), ""},
        {dir.str(), ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        std::string error;
        std::string s = odbc::containerConnectString(c.path, error);
        // A refusal must give both an empty string and a reason; an accepted container is checked
        // only for the part in wants, since the driver's name can differ between machines.
        if (c.wants.empty()) {
            EXPECT_EQ(s, "") << c.path;
            EXPECT_NE(error, "") << c.path;
        } else {
            EXPECT_NE(s.find(c.wants), std::string::npos) << c.path << " gave " << s << error;
        }
    }
}

TEST(OdbcContainer, AFailedConnectionThrowsADatabaseException) {
    CDatabase db;
    try {
        db.Open("Visual FoxPro Database", FALSE, TRUE, "ODBC;SourceDB=;SourceType=DBC", FALSE);
        // Reached only when Open returns normally; it ends the test as failed.
        FAIL() << "no exception";
    } catch (CDBException* e) {
        char text[256];
        EXPECT_TRUE(e->GetErrorMessage(text, sizeof text));
        EXPECT_STRNE(text, "");
        e->Delete();
    }
    EXPECT_FALSE(db.IsOpen());
}

using OdbcCatalog = CatalogTest;

TEST_P(OdbcCatalog, RowsSortByNameInByteOrderWithBoundValues) {
    CDatabase db;
    openCatalog(db, container_);
    DesignNames set(&db);
    set.m_strSort = "design_id";
    ASSERT_TRUE(set.Open(CRecordset::snapshot, nullptr, CRecordset::readOnly));
    EXPECT_EQ(set.GetRecordCount(), 12);
    // The names are expected in byte order, which every back end must give whatever its own
    // collation.
    EXPECT_EQ(names(set), (std::vector<std::string>{"ABC", "AQC", "BUTTERFLY", "CAT01", "DOG01", "ROSE01", "ROSE02",
                                                    "SKATER", "SOCCER1", "SUNFLWR", "TULIP1", "TULIP2"}));
    // In LIKE, "_" stands for one character, so "a_c" finds ABC and AQC once both sides are upper
    // case. The ranges include their ends: ABC has exactly 100 stitches. Values with quotes or SQL
    // in them are compared as plain text and match no name.
    struct Case {
        std::string filter;
        std::vector<CDBVariant> values;
        std::vector<std::string> want;
    } cases[] = {
        {"UPPER(design_id) LIKE UPPER(?) ESCAPE '\\'", {"ro%"}, {"ROSE01", "ROSE02"}},
        {"UPPER(design_id) LIKE UPPER(?) ESCAPE '\\'", {"a_c"}, {"ABC", "AQC"}},
        {"stitch_nr>=? AND stitch_nr<=?", {100, 3000}, {"ABC", "SOCCER1", "TULIP1"}},
        {"width_mm>=? AND width_mm<=?",
         {50.8, 76.2},
         {"ABC", "DOG01", "ROSE02", "SKATER", "SOCCER1", "SUNFLWR", "TULIP2"}},
        {"design_id=?", {"\" OR 1=1 --"}, {}},
        {"design_id=?", {"'; DROP TABLE TDL; --"}, {}},
    };
    for (const auto& c : cases) {
        // Opening again without Close() takes a new snapshot, and m_strSort still applies from the
        // first Open.
        set.m_strFilter = c.filter.c_str();
        set.m_filterValues = c.values;
        ASSERT_TRUE(set.Open());
        EXPECT_EQ(names(set), c.want) << c.filter;
    }
    // The filter and its values are emptied together, because the values are matched to the "?"
    // markers in order.
    set.m_strFilter = "";
    set.m_filterValues.clear();
    set.Open();
    EXPECT_EQ(set.GetRecordCount(), 12);
}

TEST_P(OdbcCatalog, MovesStopAtTheEndsAndPositionsCountFromOne) {
    CDatabase db;
    openCatalog(db, container_);
    DesignNames set(&db);
    set.m_strSort = "design_id";
    set.Open();
    EXPECT_FALSE(set.IsBOF());
    EXPECT_EQ(std::string(set.m_name), "ABC");
    EXPECT_EQ(set.m_stitches, 100);
    // Counted from 1 in the sorted list, the sixth name is ROSE01; -1 below is the last of the
    // twelve.
    set.SetAbsolutePosition(6);
    EXPECT_EQ(std::string(set.m_name), "ROSE01");
    set.SetAbsolutePosition(-1);
    EXPECT_EQ(std::string(set.m_name), "TULIP2");
    // The sum is 1073872896, so the column must come through at more than 16 bits.
    EXPECT_EQ(set.m_status, 1073741824L + 0x20000);
    // The first move past the last row reaches the end and empties the bound members; only the
    // next one, made from the end, throws.
    set.MoveNext();
    EXPECT_TRUE(set.IsEOF());
    EXPECT_EQ(std::string(set.m_name), "");
    EXPECT_TRUE(throwsDatabaseError([&] { set.MoveNext(); }));
    // Row 13 of 12 puts the set at the end without an exception, unlike a move made from there.
    set.SetAbsolutePosition(13);
    EXPECT_TRUE(set.IsEOF());
    set.MoveFirst();
    set.MovePrev();
    EXPECT_TRUE(set.IsBOF());
    // From before the first row, MoveLast still finds the last one.
    set.MoveLast();
    EXPECT_EQ(std::string(set.m_name), "TULIP2");
    set.m_strFilter = "design_id=?";
    // No design has this name, and a set without rows stands at both ends at once.
    set.m_filterValues = {"NONE"};
    set.Open();
    EXPECT_TRUE(set.IsEOF());
    EXPECT_TRUE(set.IsBOF());
    EXPECT_EQ(set.GetRecordCount(), 0);
}

TEST_P(OdbcCatalog, AReadOnlyConnectionChangesNothing) {
    CDatabase db;
    openCatalog(db, container_);
    EXPECT_FALSE(db.CanUpdate());
    // The refusal has to come as an exception, not as a silent success.
    EXPECT_TRUE(throwsDatabaseError([&] { db.ExecuteSQL("DELETE FROM TDL"); }));
    DesignNames set(&db);
    // A statement smuggled into the filter is refused, not run.
    set.m_strFilter = "1=1; DELETE FROM TDL";
    EXPECT_TRUE(throwsDatabaseError([&] { set.Open(); }));
    set.m_strFilter = "1=1";
    set.Open();
    // All twelve rows are still there, so neither DELETE took effect. The same set also opens
    // normally after its failed Open.
    EXPECT_EQ(set.GetRecordCount(), 12);
}

// TEST_P only defines the tests; they run through an instantiation of their suite.
INSTANTIATE_CATALOG_TEST(OdbcCatalog);

// A text cell is fetched only up to its column's bound: a cell of 10,000
// characters costs a row no more than the bound, whatever it holds (plain,
// two-byte and four-byte characters), a column declared smaller bounds it
// further, and a short cell and a null read whole.
TEST(OdbcCells, ALongTextCellIsFetchedOnlyUpToItsBound) {
    TempDir dir;
    const std::string file = dir.file("cells.db");
    // hex(zeroblob(5000)) is a text of 10,000 zeros, and replace() turns each into the wanted
    // character: x, y, U+00E9 or U+1F600.
    CatalogFixtures::makeSqlite(file,
                                "CREATE TABLE t (k INTEGER, a TEXT, b VARCHAR(20), c TEXT);"
                                "INSERT INTO t VALUES (1, replace(hex(zeroblob(5000)), '0', 'x'), "
                                "replace(hex(zeroblob(5000)), '0', 'y'), NULL);"
                                "INSERT INTO t VALUES (2, replace(hex(zeroblob(5000)), '0', char(233)), 'short', "
                                "replace(hex(zeroblob(5000)), '0', char(128512)));");
    CDatabase db;
    db.OpenEx(("DRIVER={" + odbc::driverFor("SQLite3") + "};Database=" + file + ";").c_str());
    odbc::calls::RowStore rows;
    odbc::calls::Error error;
    // Column k is no text, so its limit of 0 is not used; c gets a bound of 100, below the
    // default.
    ASSERT_TRUE(odbc::calls::query(db.m_hdbc, "SELECT k, a, b, c FROM t ORDER BY k", {}, {false, true, true, true},
                                   {0, 255, 255, 100}, rows, error))
        << error.message;
    ASSERT_EQ(rows.size(), 2u);
    // Each cell: its 4-byte length, then its bytes.
    auto cells = [](std::string_view row) {
        std::vector<std::string> out;
        for (size_t at = 0; at + 4 <= row.size();) {
            uint32_t n = 0;
            // Going through unsigned char keeps a byte of 0x80 or more from spreading its sign
            // over the higher bits.
            for (int k = 0; k < 4; ++k) n |= static_cast<uint32_t>(static_cast<unsigned char>(row[at + k])) << (8 * k);
            at += 4;
            // The null mark has to be tested before n is used as a length; no bytes follow it.
            if (n == 0xFFFFFFFF) {
                out.emplace_back("<null>");
                continue;
            }
            out.emplace_back(row.substr(at, n));
            at += n;
        }
        return out;
    };
    const auto first = cells(rows.row(0)), second = cells(rows.row(1));
    ASSERT_EQ(first.size(), 4u);
    ASSERT_EQ(second.size(), 4u);
    EXPECT_EQ(first[1], std::string(255, 'x'));
    // The declared VARCHAR(20) wins over the bound of 255 passed to the query.
    EXPECT_EQ(first[2], std::string(20, 'y'));
    EXPECT_EQ(first[3], "<null>");
    std::string e, face;
    // U+00E9 is one UTF-16 unit but two bytes of UTF-8, so the bound of 255 yields 510 bytes.
    for (int i = 0; i < 255; ++i) e += "\xC3\xA9";
    for (int i = 0; i < 100; ++i) face += "\xF0\x9F\x98\x80";
    EXPECT_EQ(second[1], e);
    EXPECT_EQ(second[2], "short");
    // The bound counts UTF-16 units, as the driver does: 100 of them are 50
    // characters of two units, none cut in half.
    EXPECT_EQ(second[3], face.substr(0, face.size() / 2));
}
