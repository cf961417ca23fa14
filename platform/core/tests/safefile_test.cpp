// The files a user keeps: a safe write replaces a file whole or not at all,
// and goes only where the user's own regular file is; a read takes only a
// regular file, never blocking and never beyond its bound.
#include "core/SafeFile.h"
#include "testing/platform/BadFiles.h"
#include "testing/platform/TempDir.h"
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <time.h>
#include <unistd.h>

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

// Runs fn in a child process: its answer, or 128 + the signal that ended it.
int inChild(const std::function<int()>& fn) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(fn());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Sets the file's last change the given seconds back.
void age(const fs::path& p, int seconds) {
    struct timespec t[2];
    ::clock_gettime(CLOCK_REALTIME, &t[0]);
    t[0].tv_sec -= seconds;
    t[1] = t[0];
    ::utimensat(AT_FDCWD, p.c_str(), t, AT_SYMLINK_NOFOLLOW);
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

// A bounded read (a bound of 10 bytes) of ordinary files and of special
// ones: its answers and the data it leaves; `overBound` is what a file of
// 11 bytes leaves.
void expectBoundedReads(const std::function<ReadStatus(const std::string&, size_t, std::string&)>& read,
                        const std::string& overBound) {
    struct Case {
        badfiles::BadFile file;
        ReadStatus status;
        std::string data;
    };
    std::vector<Case> cases = {
        {{"a file", badfiles::Kind::Content, "abc"}, ReadStatus::Ok, "abc"},
        {{"an empty file", badfiles::Kind::Content, ""}, ReadStatus::Ok, ""},
        {{"a file at the bound", badfiles::Kind::Content, "0123456789"}, ReadStatus::Ok, "0123456789"},
        {{"a file over the bound", badfiles::Kind::Content, "0123456789X"}, ReadStatus::TooLarge, overBound},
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
        EXPECT_EQ(read(path, 10, data), c.status) << c.file.what;
        EXPECT_EQ(data, c.data) << c.file.what;
    }
}

TEST(ReadRegularFile, TakesOnlyARegularFileWithinItsBound) {
    // Over the bound, what fits is kept.
    expectBoundedReads([](const std::string& path, size_t bound,
                          std::string& data) { return platform::files::readRegularFile(path, bound, data); },
                       "0123456789");
    TempDir dir;
    std::string data = "stale";
    EXPECT_EQ(platform::files::readRegularFile(dir.file("missing"), 10, data), ReadStatus::Missing);
    EXPECT_EQ(platform::files::readRegularFile(dir.file("missing/below"), 10, data), ReadStatus::Missing);
    EXPECT_EQ(data, "");
}

TEST(SafeWriter, AFileSizeLimitFailsTheWriteLikeAFullDiskAndSaysSo) {
    // Under the limit the system sends the file-size signal, whose default
    // ends the process; the write must fail instead, the old file whole.
    struct Case {
        const char* what;
        std::function<bool(const fs::path& dir, const fs::path& file)> write;
    } cases[] = {
        {"a write", [](const fs::path&,
                       const fs::path& f) { return platform::files::writeFileSafely(f, std::string(100000, 'n')); }},
        {"a copy", [](const fs::path& d, const fs::path& f) { return platform::files::copyFileSafely(d / "big", f); }},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const fs::path file = dir.path / "design.tvx";
        badfiles::writeBytes(file, "old design");
        badfiles::writeBytes(dir.path / "big", std::string(100000, 'b'));
        const auto before = badfiles::digest(dir.path);
        const int answer = inChild([&] {
            struct rlimit limit;
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 4096;
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
            if (c.write(dir.path, file)) return 1;
            const platform::files::WriteFailure failure = platform::files::lastWriteFailure();
            if (failure.errorNumber != EFBIG || failure.path != file.string()) return 2;
            return failure.inWords == platform::files::describeWriteError(EFBIG) ? 0 : 3;
        });
        EXPECT_EQ(answer, 0) << c.what << (answer > 128 ? ": ended by a signal" : "");
        EXPECT_EQ(badfiles::digest(dir.path), before) << c.what << ": the old file whole, nothing left beside it";
    }
    EXPECT_STREQ(platform::files::describeWriteError(ENOSPC), "the disk is full");
    EXPECT_STREQ(platform::files::describeWriteError(EACCES), "the folder is read-only for this user");
}

TEST(SafeWriter, TheNextWriteRemovesOnlyWhatAKilledWriteOfTheFileLeft) {
    TempDir dir;
    const fs::path file = dir.path / "design.tvx";
    badfiles::writeBytes(file, "old");
    struct Lay {
        const char* name;
        int ageSeconds;  // how long before this process started it was last changed
        bool link;
        bool stays;
    } lays[] = {
        {".design.tvx.0123456789ab.tmp", 3600, false, false},  // a killed save's
        {".design.tvx.ABCDEF012345.tmp", 3600, false, false},
        {".design.tvx.0123456789ac.tmp", -3600, false, true},  // newer than this process: a save running now
        {".design.tvx.0123456789ad.tmp", 3600, true, true},    // a link, not a file
        {".design.tvx.0123456789.tmp", 3600, false, true},     // not the writer's name
        {".design.tvx.0123456789xy.tmp", 3600, false, true},
        {".other.tvx.0123456789ab.tmp", 3600, false, true},  // another file's
        {"design.tvx.0123456789ab.tmp", 3600, false, true},
    };
    for (const Lay& l : lays) {
        const fs::path p = dir.path / l.name;
        if (l.link)
            fs::create_symlink(file, p);
        else
            badfiles::writeBytes(p, "partial");
        // Ages are counted from now: this process started well before.
        age(p, l.ageSeconds);
    }
    ASSERT_TRUE(platform::files::writeFileSafely(file, "new"));
    for (const Lay& l : lays)
        EXPECT_EQ(fs::is_symlink(dir.path / l.name) || fs::exists(dir.path / l.name), l.stays) << l.name;
    EXPECT_EQ(readRaw(file), "new");
}

// A folder in memory where there is one (the flush to disk costs nothing
// there, so many kills fit in a short test), else an ordinary one.
struct FastFolder {
    fs::path path;
    std::unique_ptr<TempDir> fallback;
    FastFolder() {
        std::string t = "/dev/shm/brind-XXXXXX";
        if (::mkdtemp(t.data())) {
            path = t;
        } else {
            fallback = std::make_unique<TempDir>();
            path = fallback->path;
        }
    }
    ~FastFolder() {
        std::error_code ec;
        if (!fallback) fs::remove_all(path, ec);
    }
};

TEST(SafeWriter, AKillAtAnyMomentOfALargeWriteLeavesTheOldFileOrTheNewWhole) {
    FastFolder dir;
    const fs::path file = dir.path / "large.tvx";
    const std::string oldContent(4u << 20, 'o');
    std::string newContent(16u << 20, 'n');
    for (size_t i = 0; i < newContent.size(); i += 4096) newContent[i] = static_cast<char>('a' + (i / 4096) % 26);
    badfiles::writeBytes(file, oldContent);
    // How long a whole write takes here, to kill the others inside it.
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_EQ(inChild([&] { return platform::files::writeFileSafely(dir.path / "probe", newContent) ? 0 : 1; }), 0);
    const auto span = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0);
    fs::remove(dir.path / "probe");
    std::mt19937 random(12345);
    int sawOld = 0, sawNew = 0;
    for (int point = 0; point < 5; ++point) {
        const auto delay = std::chrono::microseconds(random() % (span.count() + span.count() / 4 + 1));
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) ::_exit(platform::files::writeFileSafely(file, newContent) ? 0 : 1);
        std::this_thread::sleep_for(delay);
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        const std::string now = readRaw(file);
        const bool isOld = now == oldContent, isNew = now == newContent;
        EXPECT_TRUE(isOld || isNew) << "killed after " << delay.count() << " us: " << now.size() << " bytes";
        sawOld += isOld;
        sawNew += isNew;
        // Back to the old file for the next point.
        if (isNew) badfiles::writeBytes(file, oldContent);
    }
    std::printf("killed writes: %d left the old file, %d the new one\n", sawOld, sawNew);
    // The next save, by a process started after the killed ones, leaves only
    // the file: what they left beside it is gone.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(inChild([&] { return platform::files::writeFileSafely(file, "after") ? 0 : 1; }), 0);
    EXPECT_EQ(badfiles::digest(dir.path).size(), 1u);
    EXPECT_EQ(readRaw(file), "after");
}

TEST(CopyFileSafely, CopiesWholeOrLeavesTheTargetAsItWas) {
    TempDir dir;
    badfiles::writeBytes(dir.path / "autosave.tvx", "newest");
    badfiles::writeBytes(dir.path / "autosave.bak", "older");
    ASSERT_TRUE(platform::files::copyFileSafely(dir.file("autosave.tvx"), dir.file("autosave.bak")));
    EXPECT_EQ(readRaw(dir.path / "autosave.bak"), "newest");
    // A source that is not a regular file, or none, copies nothing.
    std::string why;
    EXPECT_FALSE(platform::files::copyFileSafely(dir.str(), dir.file("autosave.bak"), &why));
    EXPECT_NE(why.find("not a regular file"), std::string::npos) << why;
    EXPECT_FALSE(platform::files::copyFileSafely(dir.file("missing"), dir.file("autosave.bak")));
    platform::files::failNextWriteAt(WriteStep::Rename);
    EXPECT_FALSE(platform::files::copyFileSafely(dir.file("autosave.tvx"), dir.file("lastfile.tvx")));
    EXPECT_EQ(readRaw(dir.path / "autosave.bak"), "newest");
    EXPECT_EQ(badfiles::digest(dir.path).size(), 2u);
}

}  // namespace

namespace {
TEST(ReadWholeRegularFile, TakesAFileWholeOrRefusesItUnread) {
    expectBoundedReads(platform::files::readWholeRegularFile, "");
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
