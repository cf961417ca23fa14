// The files a user keeps: a safe write replaces a file whole or not at all,
// and goes only where the user's own regular file is; a read takes only a
// regular file, never blocking and never beyond its bound.
#include "core/SafeFile.h"
#include "testing/platform/BadFiles.h"
#include "testing/platform/TempDir.h"
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using platform::files::ReadStatus;
using platform::files::WriteStep;

std::string readRaw(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

mode_t modeOf(const fs::path& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

TEST(SafeWriter, AFailureAtAnyStepLeavesTheOldFileWhole) {
    const WriteStep steps[] = {WriteStep::TempFile, WriteStep::Write, WriteStep::Flush, WriteStep::Rename};
    for (WriteStep step : steps) {
        TempDir dir;
        const fs::path file = dir.path / "qrdcfg.ini";
        badfiles::writeBytes(file, "[Old]\nkept=1\n");
        chmod(file.c_str(), 0640);
        platform::files::failNextWriteAt(step);
        std::string why;
        EXPECT_FALSE(platform::files::writeFileSafely(file, std::string(200000, 'n'), &why)) << int(step);
        EXPECT_NE(why.find("injected"), std::string::npos) << why;
        EXPECT_EQ(readRaw(file), "[Old]\nkept=1\n") << int(step);
        EXPECT_EQ(modeOf(file), 0640u);
        EXPECT_EQ(badfiles::digest(dir.path).size(), 1u) << "no temporary file is left, step " << int(step);
        // The failure was for one write only.
        ASSERT_TRUE(platform::files::writeFileSafely(file, "[New]\n"));
        EXPECT_EQ(readRaw(file), "[New]\n");
        EXPECT_EQ(modeOf(file), 0640u) << "the old file's mode is kept";
    }
    // A writer given up before its commit leaves the old file too.
    TempDir dir;
    const fs::path file = dir.path / "f";
    badfiles::writeBytes(file, "old");
    {
        platform::files::SafeWriter w(file);
        EXPECT_TRUE(w.write("new"));
    }
    EXPECT_EQ(readRaw(file), "old");
    EXPECT_EQ(badfiles::digest(dir.path).size(), 1u);
}

TEST(SafeWriter, GoesOnlyWhereTheUsersOwnRegularFileIs) {
    struct Case {
        std::string what;
        std::function<std::string(const TempDir&, const fs::path&)> lay;  // "" or why it cannot be made
        bool written;
        fs::path landsIn;  // relative to the folder: where the content lands when written
    };
    auto none = [](const TempDir&, const fs::path&) { return std::string(); };
    auto regular = [](const TempDir&, const fs::path& p) {
        badfiles::writeBytes(p, "old");
        return std::string();
    };
    auto linkTo = [](fs::path target) {
        return [target](const TempDir& d, const fs::path& p) {
            fs::path t = target.is_absolute() ? target : d.path / target;
            fs::create_symlink(t, p);
            return std::string();
        };
    };
    auto other = [](const TempDir& d, const fs::path& p) {
        badfiles::BadFile f{"", badfiles::Kind::ForeignOwned, "old"};
        (void)d;
        return badfiles::lay(f, p);
    };
    const Case cases[] = {
        {"a new file", none, true, "f"},
        {"the user's own file", regular, true, "f"},
        {"a link to the user's own file elsewhere",
         [](const TempDir& d, const fs::path& p) {
             fs::create_directories(d.path / "elsewhere");
             badfiles::writeBytes(d.path / "elsewhere" / "real", "old");
             fs::create_symlink(d.path / "elsewhere" / "real", p);
             return std::string();
         },
         true, "elsewhere/real"},
        {"a link to a device", linkTo("/dev/null"), false, {}},
        {"a link to a folder", linkTo("."), false, {}},
        {"a link to nothing", linkTo("missing"), false, {}},
        {"a FIFO",
         [](const TempDir&, const fs::path& p) {
             return badfiles::lay({"", badfiles::Kind::Fifo, ""}, p);
         },
         false,
         {}},
        {"a folder",
         [](const TempDir&, const fs::path& p) {
             return badfiles::lay({"", badfiles::Kind::Folder, ""}, p);
         },
         false,
         {}},
        {"another user's file", other, false, {}},
        {"a link to another user's file",
         [other](const TempDir& d, const fs::path& p) {
             std::string why = other(d, d.path / "theirs");
             if (why.empty()) fs::create_symlink(d.path / "theirs", p);
             return why;
         },
         false,
         {}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const fs::path file = dir.path / "f";
        std::string skip = c.lay(dir, file);
        if (!skip.empty()) {
            std::printf("[ SKIPPED  ] %s: %s\n", c.what.c_str(), skip.c_str());
            continue;
        }
        auto before = badfiles::digest(dir.path);
        std::string why;
        EXPECT_EQ(platform::files::writeFileSafely(file, "new", &why), c.written) << c.what << ": " << why;
        if (c.written) {
            EXPECT_EQ(readRaw(dir.path / c.landsIn), "new") << c.what;
            if (c.landsIn != "f") {
                EXPECT_TRUE(fs::is_symlink(file)) << c.what << ": the link stays";
            }
        } else {
            EXPECT_EQ(badfiles::digest(dir.path), before) << c.what << ": nothing changed";
        }
    }
    // A new file gets the usual mode: what the umask leaves of 0666.
    TempDir dir;
    mode_t mask = umask(022);
    umask(mask);
    ASSERT_TRUE(platform::files::writeFileSafely(dir.path / "n", "x"));
    EXPECT_EQ(modeOf(dir.path / "n"), 0666u & ~mask);
    EXPECT_FALSE(platform::files::writeFileSafely(dir.path / "no" / "folder" / "n", "x"));
}

TEST(ReadRegularFile, TakesOnlyARegularFileWithinItsBound) {
    struct Case {
        badfiles::BadFile file;
        ReadStatus status;
        std::string data;
    };
    std::vector<Case> cases = {
        {{"a file", badfiles::Kind::Content, "abc"}, ReadStatus::Ok, "abc"},
        {{"an empty file", badfiles::Kind::Content, ""}, ReadStatus::Ok, ""},
        {{"a file at the bound", badfiles::Kind::Content, "0123456789"}, ReadStatus::Ok, "0123456789"},
        {{"a file over the bound", badfiles::Kind::Content, "0123456789X"}, ReadStatus::TooLarge, "0123456789"},
    };
    const ReadStatus special[] = {ReadStatus::Unreadable, ReadStatus::Ok, ReadStatus::NotRegular,
                                  ReadStatus::NotRegular, ReadStatus::NotRegular};
    auto specials = badfiles::specialFiles("abc");
    for (size_t i = 0; i < specials.size(); ++i)
        cases.push_back({specials[i], special[i], special[i] == ReadStatus::Ok ? "abc" : ""});
    for (const Case& c : cases) {
        TempDir dir;
        const std::string path = (dir.path / "f").string();
        std::string skip = badfiles::lay(c.file, path);
        if (!skip.empty()) {
            std::printf("[ SKIPPED  ] %s: %s\n", c.file.what.c_str(), skip.c_str());
            continue;
        }
        std::string data = "stale";
        EXPECT_EQ(platform::files::readRegularFile(path, 10, data), c.status) << c.file.what;
        EXPECT_EQ(data, c.data) << c.file.what;
    }
    TempDir dir;
    std::string data = "stale";
    EXPECT_EQ(platform::files::readRegularFile(dir.file("missing"), 10, data), ReadStatus::Missing);
    EXPECT_EQ(platform::files::readRegularFile(dir.file("missing/below"), 10, data), ReadStatus::Missing);
    EXPECT_EQ(data, "");
}

}  // namespace

namespace {
TEST(ReadWholeRegularFile, TakesAFileWholeOrRefusesItUnread) {
    struct Case {
        badfiles::BadFile file;
        ReadStatus status;
        std::string data;
    };
    std::vector<Case> cases = {
        {{"a file", badfiles::Kind::Content, "abc"}, ReadStatus::Ok, "abc"},
        {{"an empty file", badfiles::Kind::Content, ""}, ReadStatus::Ok, ""},
        {{"a file at the bound", badfiles::Kind::Content, "0123456789"}, ReadStatus::Ok, "0123456789"},
        {{"a file over the bound", badfiles::Kind::Content, "0123456789X"}, ReadStatus::TooLarge, ""},
    };
    const ReadStatus special[] = {ReadStatus::Unreadable, ReadStatus::Ok, ReadStatus::NotRegular,
                                  ReadStatus::NotRegular, ReadStatus::NotRegular};
    auto specials = badfiles::specialFiles("abc");
    for (size_t i = 0; i < specials.size(); ++i)
        cases.push_back({specials[i], special[i], special[i] == ReadStatus::Ok ? "abc" : ""});
    for (const Case& c : cases) {
        TempDir dir;
        const std::string path = (dir.path / "f").string();
        std::string skip = badfiles::lay(c.file, path);
        if (!skip.empty()) {
            std::printf("[ SKIPPED  ] %s: %s\n", c.file.what.c_str(), skip.c_str());
            continue;
        }
        std::string data = "stale";
        EXPECT_EQ(platform::files::readWholeRegularFile(path, 10, data), c.status) << c.file.what;
        EXPECT_EQ(data, c.data) << c.file.what;
    }
}

TEST(ReadWholeRegularFile, AFileThatIsNotWhatItsSizeSaysIsAnErrorNotAWaitOrAnEndlessRead) {
    // A sparse file far over the bound is refused by its size: reading up
    // to the bound first would take 32 GiB.
    TempDir dir;
    const std::string sparse = dir.file("sparse");
    badfiles::writeBytes(sparse, "");
    ASSERT_EQ(::truncate(sparse.c_str(), off_t(1) << 36), 0);
    std::string data;
    EXPECT_EQ(platform::files::readWholeRegularFile(sparse, size_t(1) << 35, data), ReadStatus::TooLarge);
    EXPECT_TRUE(data.empty());
    // System files say they are empty and then give bytes without end, or
    // fail the read: regular files all the same.
    for (const char* path : {"/proc/self/status", "/proc/self/pagemap", "/proc/self/mem"}) {
        data = "stale";
        EXPECT_EQ(platform::files::readWholeRegularFile(path, size_t(1) << 30, data), ReadStatus::Unreadable) << path;
        EXPECT_TRUE(data.empty()) << path;
    }
    // The reader of the first bytes stops at its bound there, and says a
    // failed read as such.
    EXPECT_EQ(platform::files::readRegularFile("/proc/self/pagemap", 1 << 20, data), ReadStatus::TooLarge);
    EXPECT_EQ(data.size(), size_t(1) << 20);
    EXPECT_EQ(platform::files::readRegularFile("/proc/self/mem", 1 << 20, data), ReadStatus::Unreadable);
    EXPECT_TRUE(data.empty());
}
}  // namespace
