// The copies a save keeps of the files it changes besides its own: put back
// when the save fails, a file the save made anew removed, a copy that cannot
// be put back kept and named, and the copies a killed save left removed at
// the next start, never another's or a newer one.
#include "core/SafeFile.h"
#include "outlinewin/SaveBackup.h"
#include "testing/platform/TempDir.h"
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <time.h>

namespace {

namespace fs = std::filesystem;

std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
void savebackupWrite(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }
std::set<std::string> savebackupNames(const fs::path& folder) {
    std::set<std::string> r;
    for (auto& e : fs::directory_iterator(folder)) r.insert(e.path().filename().string());
    return r;
}

// The temporary folder of the test: TMPDIR for its duration.
struct SavebackupOwnTemporaryFolder {
    TempDir dir;
    std::string had;
    bool set = false;
    SavebackupOwnTemporaryFolder() {
        if (const char* t = std::getenv("TMPDIR")) {
            had = t;
            set = true;
        }
        ::setenv("TMPDIR", dir.str().c_str(), 1);
    }
    ~SavebackupOwnTemporaryFolder() {
        if (set)
            ::setenv("TMPDIR", had.c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
};

TEST(SaveBackup, AFailedSavePutsTheFilesBackAndRemovesWhatItMade) {
    TempDir work;  // made before the temporary folder moves
    SavebackupOwnTemporaryFolder temporary;
    savebackupWrite(work.path / "picture.png", "the old picture");
    {
        SaveBackup backup;
        EXPECT_TRUE(backup.keep((work.path / "picture.png").string()));
        EXPECT_TRUE(backup.keep((work.path / "new.png").string()));
        EXPECT_EQ(savebackupNames(temporary.dir.path).size(), 1u) << "one copy, of the file that was there";
        savebackupWrite(work.path / "picture.png", "the new picture");
        savebackupWrite(work.path / "new.png", "made by the save");
        EXPECT_TRUE(backup.restore().empty());
    }
    EXPECT_EQ(bytesOf(work.path / "picture.png"), "the old picture");
    EXPECT_EQ(savebackupNames(work.path), std::set<std::string>{"picture.png"});
    EXPECT_TRUE(savebackupNames(temporary.dir.path).empty()) << "the copies go with the save";
    {
        // A save that succeeds keeps what it wrote.
        SaveBackup backup;
        backup.keep((work.path / "picture.png").string());
        savebackupWrite(work.path / "picture.png", "the new picture");
        backup.drop();
    }
    EXPECT_EQ(bytesOf(work.path / "picture.png"), "the new picture");
    EXPECT_TRUE(savebackupNames(temporary.dir.path).empty());
}

TEST(SaveBackup, ACopyThatCannotBePutBackStaysAndIsNamed) {
    TempDir work;  // made before the temporary folder moves
    SavebackupOwnTemporaryFolder temporary;
    savebackupWrite(work.path / "picture.png", "the old picture");
    SaveBackup backup;
    ASSERT_TRUE(backup.keep((work.path / "picture.png").string()));
    savebackupWrite(work.path / "picture.png", "the new picture");
    platform::files::failNextWriteAt(platform::files::WriteStep::Rename);
    const std::vector<std::string> lost = backup.restore();
    ASSERT_EQ(lost.size(), 1u);
    ASSERT_EQ(savebackupNames(temporary.dir.path).size(), 1u);
    const fs::path kept = temporary.dir.path / *savebackupNames(temporary.dir.path).begin();
    EXPECT_EQ(kept.extension(), ".kept");
    EXPECT_EQ(bytesOf(kept), "the old picture");
    EXPECT_NE(lost[0].find(kept.string()), std::string::npos) << lost[0];
    EXPECT_NE(lost[0].find((work.path / "picture.png").string()), std::string::npos) << lost[0];
    // Never removed as stale: it is the only earlier content there is.
    struct timespec old[2] = {{1000, 0}, {1000, 0}};
    ::utimensat(AT_FDCWD, kept.c_str(), old, 0);
    EXPECT_EQ(SaveBackup::removeStale(), 0);
    EXPECT_TRUE(fs::exists(kept));
}

TEST(SaveBackup, TheStartRemovesOnlyTheCopiesKilledSavesLeft) {
    SavebackupOwnTemporaryFolder temporary;
    const fs::path t = temporary.dir.path;
    struct timespec old[2] = {{1000, 0}, {1000, 0}};
    for (const char* name : {"QRDa1b2c3.bak", "QRDzzzzzz.bak", "QRDnewer1.bak", "QRDabc.bak", "other.bak", "QRDa1b2c3"})
        savebackupWrite(t / name, "copy");
    for (const char* name : {"QRDa1b2c3.bak", "QRDzzzzzz.bak", "QRDabc.bak", "other.bak", "QRDa1b2c3"})
        ::utimensat(AT_FDCWD, (t / name).c_str(), old, 0);
    fs::create_directory(t / "QRDfolder.bak");
    ::utimensat(AT_FDCWD, (t / "QRDfolder.bak").c_str(), old, 0);
    EXPECT_EQ(SaveBackup::removeStale(), 2);
    EXPECT_EQ(savebackupNames(t),
              (std::set<std::string>{"QRDnewer1.bak", "QRDabc.bak", "other.bak", "QRDa1b2c3", "QRDfolder.bak"}));
}

}  // namespace
