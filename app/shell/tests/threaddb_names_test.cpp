// The thread material names: from the string table at each call, so a
// language library's texts name and match the types.
#include "kestrow/PStringResManager.h"
#include "shell/Strings.h"
#include "threads/ThreadDatabase.h"
#include <gtest/gtest.h>

namespace {

// Turns material type numbers into names and back, with both directions reading the shared string
// manager. SetUp hands that manager the program's string table before each test body, so the
// English names expected here come from there.
class ThreadMaterials : public ::testing::Test {
protected:
    void SetUp() override {
        getStringResManager()->setStringSource(
            [](int id, PString& out) { return shellstrings::getProgramString(id, out); });
    }
};

TEST_F(ThreadMaterials, NamesAndTypesMatch) {
    struct Case {
        int type;
        const char* name;
        int back;  // stringToType of the name
    };
    // Numbers outside 1 to 5 share the name of type 0, so they don't survive the round trip: 6
    // gives "Unknown", which gives 0.
    const Case cases[] = {
        {-1, "Unknown", 0}, {0, "Unknown", 0}, {1, "Metallic", 1},  {2, "Rayon", 2},
        {3, "Cotton", 3},   {4, "Nylon", 4},   {5, "Polyester", 5}, {6, "Unknown", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GThreadDB::typeToString(c.type), PString(c.name)) << c.type;
        EXPECT_EQ(GThreadDB::stringToType(c.name), c.back) << c.name;
    }
    // Exact texts only.
    EXPECT_EQ(GThreadDB::stringToType("rayon"), 0);
    EXPECT_EQ(GThreadDB::stringToType(""), 0);
}

TEST_F(ThreadMaterials, ListingShowsTheTypesInOrder) {
    GThreadDB db;
    std::vector<std::string> shown;
    // The count includes type 0, so t runs from 0 to 5 and six names are expected.
    for (int t = 0; t < db.getNumTypes(); ++t) shown.push_back(db.typeToString(t).str());
    EXPECT_EQ(shown, (std::vector<std::string>{"Unknown", "Metallic", "Rayon", "Cotton", "Nylon", "Polyester"}));
}

TEST_F(ThreadMaterials, TranslatedTextsNameAndMatch) {
    // Text 1398 names type 2. Replacing it moves both lookups: "Viskose" now gives 2, and "Rayon"
    // gives 0 like an unmatched text.
    getStringResManager()->setString(1398, "Viskose");
    EXPECT_EQ(GThreadDB::typeToString(2), PString("Viskose"));
    EXPECT_EQ(GThreadDB::stringToType("Viskose"), 2);
    EXPECT_EQ(GThreadDB::stringToType("Rayon"), 0);
}

}  // namespace
