// The catalog as the viewer reads it, on every back end the run has: the
// settings, design items, result cursor, category model and searches.
#include "pellory/CFavoritesStore.h"
#include "pellory/tests/CatalogFixture.h"
#include "testing/platform/TestPaths.h"
#include <gtest/gtest.h>

using CatalogNames = std::vector<std::string>;
// These are the sample's names in row order, so the cursor test can use a row number as an index
// here. Searches are compared with the order included, which means a row added to the sample or
// moved in it must change this list too.
const CatalogNames kAllDesigns = {"ABC",    "AQC",    "BUTTERFLY", "CAT01",   "DOG01",  "ROSE01",
                                  "ROSE02", "SKATER", "SOCCER1",   "SUNFLWR", "TULIP1", "TULIP2"};

TEST(CatalogSettings, ValuesReadAsStoredOrEmpty) {
    {
        CRegSettings settings;  // no key at all
        for (const char* v : {"DesignDB\\DatabasePath", "DesignDB\\IconsDir", "DesignDB\\InfoDir"})
            EXPECT_EQ(std::string(GetRegSetting(v)), "") << v;
    }
    // The limit counts the terminator that setCatalogSetting stores: 511 characters make 512 bytes
    // and read back whole, while 512 characters make 513 bytes and read as empty instead of being
    // cut. The last case stores readable text under a number type, and the type alone makes it
    // read as empty.
    struct Case {
        std::string stored;
        DWORD type;
        std::string reads;
    } cases[] = {
        {std::string(511, 'p'), REG_SZ, std::string(511, 'p')},
        {std::string(512, 'p'), REG_SZ, ""},
        {std::string(4000, 'p'), REG_SZ, ""},
        {"C:\\DB\\TDL.DBC", REG_SZ, "C:\\DB\\TDL.DBC"},
        {"abcd", REG_DWORD, ""},
    };
    for (const auto& c : cases) {
        setCatalogSetting("DatabasePath", c.stored, c.type);
        CRegSettings settings;
        EXPECT_EQ(std::string(GetRegSetting("DesignDB\\DatabasePath")), c.reads) << c.stored.size();
        // DatabasePath exists during both reads, so a value is found only by its whole key and
        // name, and a wrong half of either gives empty text.
        EXPECT_EQ(std::string(settings.GetString("DesignDB\\Missing")), "");
        EXPECT_EQ(std::string(settings.GetString("NoSuchKey\\DatabasePath")), "");
    }
    EXPECT_EQ(std::string(GetRegSetting("DesignDB\\DatabasePath")), "");  // no instance any more
}

TEST(CatalogSettings, AMissingOrUnreadableCatalogConnectsToNothingAndFindsNothing) {
    for (std::string path : {std::string(), std::string("/nonexistent/TDL.DBC"), std::string(BRIND_SAMPLES_DIR)}) {
        setCatalogSetting("DatabasePath", path);
        CRegSettings settings;
        CDesignDBInterface db;
        EXPECT_FALSE(db.OpenDatabase()) << path;
        // Starting at -1 shows that Query writes the count even when nothing is connected. A
        // caller can therefore loop up to it without checking the answer first.
        int count = -1;
        EXPECT_EQ(db.Query(0, {}, count), 0);
        EXPECT_EQ(count, 0);
        CStringList keywords;
        // The answers differ by method: GetKeywords gives 0 for success and -1 for failure, while
        // Query gives 1 and 0.
        EXPECT_EQ(db.GetKeywords(keywords), -1);
        // The category model is there without a connection too, only empty, so callers may follow
        // the pointer.
        EXPECT_TRUE(db.GetGroups()->Groups().empty());
    }
}

using CatalogReads = CatalogInterfaceTest;

// Query fills result 0 and GetItem then reads it by row number. The rows are gathered by name, so
// the field checks below do not depend on row order.
TEST_P(CatalogReads, DesignItemsCarryTheRowsByTheirRules) {
    int count = 0;
    ASSERT_EQ(db_->Query(0, {}, count), 1);
    ASSERT_EQ(count, 12);
    std::map<std::string, CDesignItem> items;
    CDesignItem item;
    for (int n = 0; n < count; ++n) {
        // One item is reused for every row, so each read has to replace whatever the row before
        // left in it.
        ASSERT_EQ(db_->GetItem(0, item, n), 1);
        items[item.m_strName.GetString()] = item;
    }
    EXPECT_FLOAT_EQ(items["SKATER"].m_fHeight, 123.4f);
    EXPECT_FLOAT_EQ(items["SKATER"].m_fWidth, 56.7f);
    EXPECT_EQ(items["SKATER"].m_nStitches, 12000);
    EXPECT_EQ(items["SOCCER1"].m_nStatus, 1u << 30);  // bit 0 cleared
    // Bit 16 is the lowest status bit that survives reading, because the low 16 bits are cleared.
    EXPECT_EQ(items["ROSE02"].m_nStatus, 0x10000u);
    EXPECT_EQ(items["ROSE01"].m_nStatus, 0u);
    // Trailing blanks stay in a description, whereas a design name loses them, as ODD1 shows in
    // the last test.
    EXPECT_EQ(std::string(items["BUTTERFLY"].m_strDescription), "Butterfly   ");
    EXPECT_EQ(std::string(items["CAT01"].m_strUser[2]), "WOOL");
    // A design belongs to several categories at once: ROSE01 holds 12 and 1 in different slots,
    // and the searches below find it through either number.
    EXPECT_EQ(items["ROSE01"].m_nGroupIds[0], 12);
    EXPECT_EQ(items["ROSE01"].m_nGroupIds[2], 1);
}

TEST_P(CatalogReads, TheCursorReadsForwardJumpsAndRefusesWhatIsNotThere) {
    DesignResultCursor cursor(db_->Database());
    // Position -3 means there is no row to stand on: before the first query, after one that finds
    // nothing and after one that fails. A query with rows stands on row 0 before any row is read.
    EXPECT_EQ(cursor.GetPosition(), -3);
    EXPECT_EQ(cursor.Query("design_id=?", {"NONE"}), 0);
    EXPECT_EQ(cursor.GetPosition(), -3);
    CDesignItem item;
    EXPECT_EQ(cursor.GetRow(item, 0), 0);
    ASSERT_EQ(cursor.Query(""), 12);
    EXPECT_EQ(cursor.GetPosition(), 0);
    // The order covers each kind of move: single steps forward (0, 1, 2), a skip ahead (5), a step
    // back (2), the last row (11) and a return to the first.
    for (int n : {0, 1, 2, 5, 2, 11, 0}) {
        ASSERT_EQ(cursor.GetRow(item, n), 1) << n;
        EXPECT_EQ(std::string(item.m_strName), kAllDesigns[n]);
        EXPECT_EQ(cursor.GetPosition(), n);
    }
    EXPECT_EQ(cursor.GetRow(item, 12), 0);
    EXPECT_EQ(cursor.GetRow(item, -1), 0);
    // A condition the back end rejects gives an empty result, not an error.
    EXPECT_EQ(cursor.Query("no_such_column=?", {1}), 0);
    // The failed query also drops the twelve rows found before it, so row 0, readable a moment
    // ago, is now refused.
    EXPECT_EQ(cursor.GetPosition(), -3);
    EXPECT_EQ(cursor.GetRow(item, 0), 0);
}

TEST_P(CatalogReads, CategoriesLoadIntoTheirTree) {
    CBABCGroups* groups = db_->GetGroups();
    // The model is kept between calls, so group pointers taken from it can be compared with later
    // ones.
    EXPECT_EQ(db_->GetGroups(), groups);
    ASSERT_EQ(groups->Groups().size(), 12u);
    auto names = [](const CBABCGroupList& list) {
        CatalogNames out;
        for (auto* g : list) out.emplace_back(g->m_strName.GetString());
        return out;
    };
    CBABCGroupList list;
    groups->GetAGroups(list);
    EXPECT_EQ(names(list), (CatalogNames{"FLOWERS", "ANIMALS", "SPORTS"}));
    ASSERT_NE(groups->FindGroup(12), nullptr);
    EXPECT_EQ(std::string(groups->FindGroup(12)->m_strName), "ROSES");
    list.clear();
    groups->GetChildren(groups->FindGroup(1), list);
    EXPECT_EQ(names(list), (CatalogNames{"GARDEN", "WILD FLOWERS"}));
    // Category 13 has two parents, so the categories are not a strict tree and a walk down can
    // meet it twice. The loop checks the link from each parent, and GetParents then checks it from
    // the child.
    for (int b : {5, 6}) {
        list.clear();
        groups->GetChildren(groups->FindGroup(b), list);
        EXPECT_NE(std::find(list.begin(), list.end(), groups->FindGroup(13)), list.end()) << b;
    }
    list.clear();
    groups->GetParents(groups->FindGroup(13), list);
    EXPECT_EQ(names(list), (CatalogNames{"GARDEN", "WILD FLOWERS"}));
    int answer = 0;
    groups->HasChildren(groups->FindGroup(7), answer);
    EXPECT_EQ(answer, 1);
    // 7 is neither yes nor no, so finding it afterwards proves nothing was written. Callers must
    // set the answer themselves before asking.
    answer = 7;
    groups->HasChildren(groups->FindGroup(12), answer);
    EXPECT_EQ(answer, 7);  // a C category is left alone
    // The next number is not the count of groups, which is 12, and each call uses one up, so
    // asking twice gives 18 and then 19.
    EXPECT_EQ(groups->NextGroupId(), 18);
    EXPECT_EQ(groups->NextGroupId(), 19);
    CStringList keywords;
    ASSERT_EQ(db_->GetKeywords(keywords), 0);
    EXPECT_EQ(keywords.GetCount(), 12);
    EXPECT_EQ(std::string(keywords.GetHead()), "FLOWER");
}

TEST_P(CatalogReads, SearchesFindWhatTheirFieldsSay) {
    // Each case sets only the fields it is about; the others keep their defaults, which add no
    // condition, as the first case shows by finding every design.
    auto fields = [](auto set) {
        CriteriaFields f;
        set(f);
        return BuildCriteriaFilter(f);
    };
    struct Case {
        const char* what;
        DesignFilter filter;
        // The names are expected in row order, not in the order asked for: the last case asks for
        // TULIP2 before CAT01 and gets CAT01 first, with the unknown NONE simply left out.
        CatalogNames want;
    } cases[] = {
        {"nothing chosen", fields([](CriteriaFields&) {}), kAllDesigns},
        {"S*", fields([](CriteriaFields& f) { f.byName = true, f.name = " S* "; }), {"SKATER", "SOCCER1", "SUNFLWR"}},
        {"s* ignores case",
         fields([](CriteriaFields& f) { f.byName = true, f.name = "s*"; }),
         {"SKATER", "SOCCER1", "SUNFLWR"}},
        {"a?c", fields([](CriteriaFields& f) { f.byName = true, f.name = "a?c"; }), {"ABC", "AQC"}},
        {"% is no wildcard", fields([](CriteriaFields& f) { f.byName = true, f.name = "%"; }), {}},
        {"_BC is no wildcard", fields([](CriteriaFields& f) { f.byName = true, f.name = "_BC"; }), {}},
        {"quote", fields([](CriteriaFields& f) { f.byName = true, f.name = "\" OR 1=1 --"; }), {}},
        {"drop", fields([](CriteriaFields& f) { f.byName = true, f.name = "'; DROP TABLE TDL; --"; }), {}},
        {"stitches and free",
         fields([](CriteriaFields& f) {
             // Both conditions must hold. ROSE01 has 4200 stitches, inside the range, yet is left
             // out because of freeOnly; TULIP1 with 2500 passes both.
             f.byStitches = true, f.stitchesFrom = "100", f.stitchesTo = "5000", f.freeOnly = true;
         }),
         {"TULIP1"}},
        {"width in inches",
         fields([](CriteriaFields& f) {
             // The bounds are typed in the shown unit and multiplied by 25.4, so 2 to 3 inches
             // becomes 50.8 to 76.2 mm, and SKATER at 56.7 mm fits.
             f.byWidth = true, f.widthFrom = "2", f.widthTo = "3", f.millimetresPerUnit = 25.4;
         }),
         {"ABC", "DOG01", "ROSE02", "SKATER", "SOCCER1", "SUNFLWR", "TULIP2"}},
        {"height in mm",
         fields([](CriteriaFields& f) { f.byHeight = true, f.heightFrom = "100", f.heightTo = "200"; }),
         {"SKATER"}},
        {"keyword",
         fields([](CriteriaFields& f) { f.byKeyword = true, f.keyword = " wool "; }),
         {"BUTTERFLY", "CAT01"}},
        {"keyword pattern", fields([](CriteriaFields& f) { f.byKeyword = true, f.keyword = "*OUQ*"; }), {"ROSE02"}},
        {"blank keyword", fields([](CriteriaFields& f) { f.byKeyword = true, f.keyword = "   "; }), kAllDesigns},
        {"category", fields([](CriteriaFields& f) { f.category = 12; }), {"ROSE01", "ROSE02"}},
        {"category page", BuildCategoryFilter(1, false), {"ROSE01", "SUNFLWR"}},
        {"category page free", BuildCategoryFilter(13, true), {"TULIP1"}},
        {"names", BuildNamesFilter({"TULIP2", "CAT01", "NONE"}), {"CAT01", "TULIP2"}},
    };
    for (const auto& c : cases) EXPECT_EQ(find(c.filter), c.want) << c.what;
    // This runs after all the cases, so the name holding a DROP TABLE statement has been searched
    // for by then and has removed no rows.
    EXPECT_EQ(find({}).size(), 12u);  // the catalog is whole
}

TEST_P(CatalogReads, FavouritesAreRefreshedFromTheCatalog) {
    CFavoritesStore store;
    CDesignItem stale;
    // Two names are in the catalog and two are not, one sorting before all its designs and one
    // after. The stitch count of -1 marks an item the refresh has not touched.
    for (const char* name : {"ZZZ", "TULIP1", "ROSE01", "AAA"}) {
        stale.m_strName = name;
        stale.m_nStitches = -1;
        store.AddItem(stale);
    }
    // Names the catalog lacks do not make the refresh fail.
    EXPECT_EQ(db_->RefreshFavorites(store), 1);
    CDesignItem item;
    ASSERT_EQ(store.Lookup(item, "ROSE01"), 1);
    EXPECT_EQ(item.m_nStitches, 4200);
    ASSERT_EQ(store.Lookup(item, "TULIP1"), 1);
    EXPECT_EQ(item.m_nStitches, 2500);
    ASSERT_EQ(store.Lookup(item, "ZZZ"), 1);
    EXPECT_EQ(item.m_nStitches, -1);  // not in the catalog: kept as it was
}

// The TEST_P bodies above have no back ends to run on until this line supplies them.
INSTANTIATE_CATALOG_TEST(CatalogReads);

TEST(CatalogRows, OddRowsReadAsItemsWithinTheirFields) {
    TempDir dir;
    std::string sql = CatalogFixtures::sampleSql();
    // Keeping only the text before the first INSERT leaves the sample's table definitions without
    // its rows, so the two odd rows are the whole catalog.
    sql = sql.substr(0, sql.find("INSERT"));
    sql +=
        "INSERT INTO TDL (design_id, descript, stitch_nr, colour_nr, height, width, status, designer, user1strg) "
        "VALUES ('ODD1   ', '" +
        std::string(1000, 'd') +
        "', 'many', 99999999999, -5, NULL, 9223372036854775807, NULL, 'caf\xE9');"  // the program's code page, stored
                                                                                    // as UTF-8
        "INSERT INTO TDL (design_id, stitch_nr, status) VALUES ('ODD2', 12.75, 4294901760);";
    CatalogFixtures::makeSqlite(dir.file("odd.dbc"), sql);
    setCatalogSetting("DatabasePath", dir.file("odd.dbc"));
    CRegSettings settings;
    CDesignDBInterface db;
    ASSERT_TRUE(db.OpenDatabase());
    int count = 0;
    ASSERT_EQ(db.Query(0, {}, count), 1);
    ASSERT_EQ(count, 2);
    CDesignItem odd;
    ASSERT_EQ(db.GetItem(0, odd, 0), 1);
    EXPECT_EQ(std::string(odd.m_strName), "ODD1");
    // The stored text has 1000 characters and is cut to 255.
    EXPECT_EQ(odd.m_strDescription.GetLength(), 255);
    EXPECT_EQ(odd.m_nStitches, 0);         // not a number
    EXPECT_EQ(odd.m_nColors, 2147483647);  // held at the 32-bit bound
    // Sizes are stored in tenths of a millimetre, so -5 reads as -0.5; a negative size is passed
    // on, not raised to zero.
    EXPECT_FLOAT_EQ(odd.m_fHeight, -0.5f);
    EXPECT_EQ(odd.m_fWidth, 0.0f);          // null
    EXPECT_EQ(odd.m_nStatus, 0xFFFF0000u);  // its low 32 bits, low half cleared
    EXPECT_EQ(std::string(odd.m_strDesigner), "");
    EXPECT_EQ(std::string(odd.m_strUser[0]), "caf\xE9");  // the program's code page
    ASSERT_EQ(db.GetItem(0, odd, 1), 1);
    EXPECT_EQ(std::string(odd.m_strName), "ODD2");
    // 4294901760 is 0xFFFF0000, above the signed 32-bit bound. Status keeps its bits there, while
    // the colour count is held at 2147483647.
    EXPECT_EQ(odd.m_nStatus, 0xFFFF0000u);
}
