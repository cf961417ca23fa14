// Temporary files: distinct names in the private folder, reserved when
// asked, removed with their manager when asked.
#include "hestor/PTemporaryFileManager.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <set>

namespace fs = std::filesystem;

TEST(PTemporaryFileManager, NamesDistinctFilesInThePrivateFolder) {
    PString folder = PTemporaryFileManager::getTempFolder();
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_TRUE(fs::is_directory(folder.str()));
    PList<PString> reserved, named;
    {
        PTemporaryFileManager m("qrd", 1);
        std::set<std::string> names;
        for (int i = 0; i < 5; ++i) {
            PString r = m.getFilePathWithExtension(".doz", 1);
            PString n = m.getFilePathWithExtension(".tvx", 0);
            ASSERT_TRUE(r.startsWith(folder.str())) << r.str();
            EXPECT_TRUE(r.endsWith(".doz"));
            EXPECT_TRUE(fs::path(r.str()).filename().string().rfind("qrd", 0) == 0);
            EXPECT_TRUE(fs::exists(r.str()));
            EXPECT_FALSE(fs::exists(n.str()));
            names.insert(r.str());
            names.insert(n.str());
            reserved.add(r);
            named.add(n);
        }
        EXPECT_EQ(names.size(), 10u);
    }
    for (const PString& r : reserved) EXPECT_FALSE(fs::exists(r.str())) << "left behind: " << r.str();
}

TEST(PTemporaryFileManager, KeepsItsFilesWhenToldAndRefusesNamesOutsideItsFolder) {
    PString kept;
    {
        PTemporaryFileManager m("keep", 0);
        kept = m.getFilePathWithExtension(".doz", 1);
        EXPECT_TRUE(m.getFilePathWithExtension("/../x", 1).isEmpty());
        PTemporaryFileManager bad("../up", 1);
        EXPECT_TRUE(bad.getFilePathWithExtension(".doz", 1).isEmpty());
    }
    EXPECT_TRUE(fs::exists(kept.str()));
    fs::remove(kept.str());
}

TEST(PTemporaryFileManager, AFolderThatWentAwayIsMadeAgain) {
    // A cleaner of old temporary files (or a TMPDIR that was itself
    // temporary) may remove the folder while the program runs.
    PString folder = PTemporaryFileManager::getTempFolder();
    ASSERT_FALSE(folder.isEmpty());
    fs::remove_all(folder.str());
    PTemporaryFileManager m("again", 1);
    PString path = m.getFilePathWithExtension(".doz", 1);
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(fs::exists(path.str()));
    EXPECT_TRUE(fs::is_directory(PTemporaryFileManager::getTempFolder().str()));
}
