// Temporary files: distinct names in the private folder, reserved when
// asked, removed with their manager when asked.
#include "hestor/PTemporaryFileManager.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

// Each round asks for two names, one with the file created at once (last argument 1) and one as a
// name alone (0), and checks the difference on disk.
TEST(PTemporaryFileManager, NamesDistinctFilesInThePrivateFolder) {
    PString folder = PTemporaryFileManager::getTempFolder();
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_TRUE(fs::is_directory(folder.str()));
    PList<PString> reserved, named;
    {
        // The inner block ends this manager's life before the loop at the end looks for leftovers;
        // the 1 here asks for removal, where the next test passes 0 to keep its file.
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
        // A set drops repeats, so five rounds of two names reach 10 when no name was handed out
        // twice.
        EXPECT_EQ(names.size(), 10u);
    }
    for (const PString& r : reserved) EXPECT_FALSE(fs::exists(r.str())) << "left behind: " << r.str();
}

TEST(PTemporaryFileManager, KeepsItsFilesWhenToldAndRefusesNamesOutsideItsFolder) {
    PString kept;
    {
        PTemporaryFileManager m("keep", 0);
        kept = m.getFilePathWithExtension(".doz", 1);
        // The extension becomes part of the path, so a slash in it could lead out of the folder;
        // the answer is an empty string, as it is for a prefix that climbs up.
        EXPECT_TRUE(m.getFilePathWithExtension("/../x", 1).isEmpty());
        PTemporaryFileManager bad("../up", 1);
        EXPECT_TRUE(bad.getFilePathWithExtension(".doz", 1).isEmpty());
    }
    EXPECT_TRUE(fs::exists(kept.str()));
    // With removal turned off the file outlives its manager, so the test has to delete it.
    fs::remove(kept.str());
}

TEST(PTemporaryFileManager, AFolderThatWentAwayIsMadeAgain) {
    // A cleaner of old temporary files (or a TMPDIR that was itself
    // temporary) may remove the folder while the program runs.
    PString folder = PTemporaryFileManager::getTempFolder();
    ASSERT_FALSE(folder.isEmpty());
    // Takes away the folder whose path was already handed out, so the reserved file below can
    // exist if the manager creates the folder again when asked for a name.
    fs::remove_all(folder.str());
    PTemporaryFileManager m("again", 1);
    PString path = m.getFilePathWithExtension(".doz", 1);
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(fs::exists(path.str()));
    EXPECT_TRUE(fs::is_directory(PTemporaryFileManager::getTempFolder().str()));
}

TEST(PTemporaryFileServices, RemovesOnlyThePrivateFoldersOfProcessesThatNoLongerRun) {
    const fs::path own = fs::path(PTemporaryFileManager::getTempFolder().str()).parent_path();
    ASSERT_FALSE(own.empty());
    const fs::path base = own.parent_path();
    const std::string name = own.filename().string();
    // Cuts the six-character ending off this process's folder name. The rows below add their own
    // endings: "dead01" has six characters and fits the pattern, "dead012" has seven and must be
    // left alone.
    const std::string prefix = name.substr(0, name.size() - 6);

    // A process number that no process has once its child is reaped.
    pid_t child = fork();
    // _exit ends the child at once, without running the exit handlers or flushing the buffers it
    // copied from the test process.
    if (child == 0) _exit(0);
    ASSERT_GT(child, 0);
    int status = 0;
    // An ended child keeps its number until it is waited for, so the number counts as dead from
    // here on.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The second field of .owner tells this process from another one that had the same number. The
    // "reuse1" row pairs the running number with a start of 1 and must go; "live01" pairs it with
    // the real start and must stay.
    const std::string ownStart = [] {
        std::ifstream in(fs::path(PTemporaryFileManager::getTempFolder().str()) / ".owner");
        std::string pid, start;
        in >> pid >> start;
        return start;
    }();
    ASSERT_FALSE(ownStart.empty()) << "the private folder names its process";

    struct Case {
        const char* what;
        std::string folder, owner;  // owner: the .owner line, or none when empty
        bool link, gone;
    } cases[] = {
        {"a dead process's folder", prefix + "dead01", std::to_string(child) + " 1", false, true},
        {"a running process's folder", prefix + "live01", std::to_string(getpid()) + " " + ownStart, false, false},
        {"a number a later process took", prefix + "reuse1", std::to_string(getpid()) + " 1", false, true},
        {"a folder that names no process", prefix + "nown01", "", false, false},
        {"another product's name", "other-dead01", std::to_string(child) + " 1", false, false},
        {"a longer name", prefix + "dead012", std::to_string(child) + " 1", false, false},
        {"a link to a dead process's folder", prefix + "link01", std::to_string(child) + " 1", true, false},
    };
    const fs::path target = base / "link-target";
    for (const Case& c : cases) {
        const fs::path p = base / c.folder;
        fs::path holder = p;
        if (c.link) {
            fs::create_directories(target);
            fs::create_directory_symlink(target, p);
            holder = target;
        } else {
            fs::create_directories(p);
            std::ofstream(p / "design.tvx") << "kept work";
        }
        // For the link row the owner line lands in the target, so the link looks like a dead
        // process's folder in everything but being a link.
        if (!c.owner.empty()) std::ofstream(holder / ".owner") << c.owner << "\n";
    }
    // Other programs' stale folders in the same place may go too.
    EXPECT_GE(PTemporaryFileServices::removeStaleFolders(), 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // symlink_status looks at the link itself, where a plain exists would follow it and report
        // on the target.
        EXPECT_EQ(!fs::exists(fs::symlink_status(base / c.folder)), c.gone);
        std::error_code ec;
        // remove_all on a link deletes the link and not what it points to, so the target is still
        // there for the check after the loop.
        fs::remove_all(base / c.folder, ec);
    }
    EXPECT_TRUE(fs::is_directory(target)) << "a link's target is never followed";
    EXPECT_TRUE(fs::is_directory(own)) << "this process's own folder stays";
    fs::remove_all(target);
}
