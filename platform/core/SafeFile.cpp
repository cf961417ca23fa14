#include "core/SafeFile.h"
#include "core/platform.h"
#include <atomic>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <mutex>
#include <new>
#include <random>
#include <set>
#include <signal.h>
#include <sstream>
#include <time.h>
#include <unistd.h>

namespace platform::files {
namespace {

struct Injection {
    std::atomic<int> step{-1};
    // Writers are numbered as they are made; the one that fails is this,
    // or any (the first to reach the step) when kAnyWriter.
    static constexpr uint64_t kAnyWriter = ~uint64_t(0);
    std::atomic<uint64_t> made{0}, failing{kAnyWriter};
    void resetState() { step = -1; }
};
Injection& injection() { return processState<Injection>(); }

// True (once) when a test asked this step of this writer to fail.
bool injected(WriteStep step, uint64_t writer) {
    Injection& in = injection();
    if (in.failing != Injection::kAnyWriter && in.failing != writer) return false;
    int want = static_cast<int>(step);
    return in.step.compare_exchange_strong(want, -1);
}

struct Reported {
    std::set<std::string> paths;
};

std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

int64_t nanos(const struct timespec& t) { return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec; }

struct LastFailure {
    WriteFailure failure;
};
auto& lastFailure() { return processState<Guarded<LastFailure>>(); }

// The start of the process, worked out again in a forked child.
struct StartTime {
    pid_t pid = 0;
    int64_t ns = 0;
};

// When this process started (the clock ticks since boot of /proc), moved to
// the real-time clock that file times use; 0 when it cannot be told, so that
// nothing counts as older.
int64_t readProcessStart() {
    std::ifstream f("/proc/self/stat");
    std::string line;
    if (!std::getline(f, line)) return 0;
    // The command's name, in parentheses, may hold spaces: fields are
    // counted from the last parenthesis, the state being the third.
    size_t close = line.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream rest(line.substr(close + 1));
    std::string field;
    for (int n = 3; n <= 22 && rest >> field; ++n)
        if (n == 22) {
            const long hz = ::sysconf(_SC_CLK_TCK);
            struct timespec boot, real;
            if (hz <= 0 || ::clock_gettime(CLOCK_BOOTTIME, &boot) != 0 || ::clock_gettime(CLOCK_REALTIME, &real) != 0)
                return 0;
            const unsigned long long ticks = std::strtoull(field.c_str(), nullptr, 10);
            const int64_t sinceBootNs =
                static_cast<int64_t>(ticks / hz) * 1000000000 + static_cast<int64_t>(ticks % hz) * (1000000000 / hz);
            return nanos(real) - (nanos(boot) - sinceBootNs);
        }
    return 0;
}

// Whether the name is one a writer gives the temporary of the file named
// base: "." base "." twelve hex digits ".tmp".
bool isTemporaryOf(const std::string& name, const std::string& base) {
    const std::string head = "." + base + ".";
    constexpr size_t kDigits = 12;
    if (name.size() != head.size() + kDigits + 4 || name.compare(0, head.size(), head) != 0) return false;
    for (size_t i = head.size(); i < head.size() + kDigits; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(name[i]))) return false;
    return name.compare(head.size() + kDigits, 4, ".tmp") == 0;
}

// The file-size signal's default ends the process in the middle of a write;
// ignored, the write answers EFBIG and fails like a full disk. A handler the
// program installed stays. Done once: a disposition is the process's, not
// state a test resets.
void ignoreFileSizeSignal() {
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction old {};
        if (::sigaction(SIGXFSZ, nullptr, &old) != 0) return;
        if ((old.sa_flags & SA_SIGINFO) || old.sa_handler != SIG_DFL) return;
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGXFSZ, &ignore, nullptr);
    });
}

}  // namespace

int64_t processStartNs() {
    auto& start = processState<Guarded<StartTime>>();
    std::lock_guard<std::mutex> g(start.m);
    if (start.pid != ::getpid()) {
        start.pid = ::getpid();
        start.ns = readProcessStart();
    }
    return start.ns;
}

const char* describeWriteError(int errorNumber) {
    switch (errorNumber) {
    case ENOSPC:
    case EDQUOT: return "the disk is full";
    case EFBIG: return "the file is larger than the system lets this program write";
    case EROFS: return "the disk is read-only";
    case EACCES:
    case EPERM: return "the folder is read-only for this user";
    case ENOENT:
    case ENOTDIR: return "the folder does not exist";
    case EIO: return "the disk reported an error";
    case ENAMETOOLONG: return "the name is too long";
    default: return "the file could not be written";
    }
}

WriteFailure lastWriteFailure() {
    auto& last = lastFailure();
    std::lock_guard<std::mutex> g(last.m);
    return last.failure;
}

void clearLastWriteFailure() {
    auto& last = lastFailure();
    std::lock_guard<std::mutex> g(last.m);
    last.failure = WriteFailure();
}

int removeStaleTemporaries(const std::string& path) {
    const std::string base = baseOf(path);
    if (base.empty()) return 0;
    return removeStaleFiles(
        folderOf(path),
        [](const char* name, const void* of) { return isTemporaryOf(name, *static_cast<const std::string*>(of)); },
        &base);
}

int removeStaleFiles(const std::string& folder, bool (*ours)(const char* name, const void* context),
                     const void* context) {
    const int64_t start = processStartNs();
    if (start == 0) return 0;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    const int dfd = ::dirfd(dir);
    int removed = 0;
    while (struct dirent* e = ::readdir(dir)) {
        if (!ours(e->d_name, context)) continue;
        struct stat st;
        if (::fstatat(dfd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        // Only what a process of this user left before this one started: a
        // write in progress now is never older than that.
        if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || nanos(st.st_mtim) >= start) continue;
        if (::unlinkat(dfd, e->d_name, 0) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
}

const char* describe(ReadStatus status) {
    switch (status) {
    case ReadStatus::Ok: return "was read";
    case ReadStatus::Missing: return "does not exist";
    case ReadStatus::NotRegular: return "is not a regular file";
    case ReadStatus::Unreadable: return "cannot be read";
    case ReadStatus::TooLarge: return "is larger than the program reads";
    }
    return "cannot be read";
}

int openRegularFile(const std::string& path, ReadStatus* why) {
    auto refuse = [why](ReadStatus s) {
        if (why) *why = s;
        return -1;
    };
    if (path.empty()) return refuse(ReadStatus::Missing);
    // Looked at before opening: opening a device can have effects of its own.
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return refuse(errno == ENOENT || errno == ENOTDIR ? ReadStatus::Missing : ReadStatus::Unreadable);
    if (!S_ISREG(st.st_mode)) return refuse(ReadStatus::NotRegular);
    // Without blocking: what is opened may have become a FIFO in between.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return refuse(errno == ENOENT || errno == ENOTDIR ? ReadStatus::Missing : ReadStatus::Unreadable);
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return refuse(ReadStatus::NotRegular);
    }
    int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (why) *why = ReadStatus::Ok;
    return fd;
}

ReadStatus readRegularFile(const std::string& path, size_t maxBytes, std::string& data, struct stat* info) {
    data.clear();
    ReadStatus status = ReadStatus::Ok;
    int fd = openRegularFile(path, &status);
    if (fd < 0) return status;
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return ReadStatus::Unreadable;
    }
    if (info) *info = st;
    // The size is a hint: the file may grow while it is read. One byte more
    // than the bound tells a file over it from one that fills it.
    size_t want = static_cast<size_t>(st.st_size) < maxBytes ? static_cast<size_t>(st.st_size) : maxBytes;
    try {
        data.reserve(want + 1);
        char buf[65536];
        for (;;) {
            ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0) {
                if (errno == EINTR) continue;
                ::close(fd);
                data.clear();
                return ReadStatus::Unreadable;
            }
            if (n == 0) break;
            data.append(buf, static_cast<size_t>(n));
            if (data.size() > maxBytes) {
                data.resize(maxBytes);
                status = ReadStatus::TooLarge;
                break;
            }
        }
    } catch (const std::bad_alloc&) {
        data.clear();
        data.shrink_to_fit();
        status = ReadStatus::TooLarge;
    }
    ::close(fd);
    return status;
}

namespace {
// read() until count bytes or the end; -1 on an error.
ssize_t readFully(int fd, char* to, size_t count) {
    size_t got = 0;
    while (got < count) {
        ssize_t n = ::read(fd, to + got, count - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(got);
}
}  // namespace

ReadStatus readWholeRegularFile(const std::string& path, size_t maxBytes, std::string& data) {
    data.clear();
    ReadStatus status = ReadStatus::Ok;
    int fd = openRegularFile(path, &status);
    if (fd < 0) return status;
    struct stat st;
    if (::fstat(fd, &st) != 0)
        status = ReadStatus::Unreadable;
    else if (st.st_size < 0 || static_cast<uint64_t>(st.st_size) > maxBytes)
        status = ReadStatus::TooLarge;
    if (status == ReadStatus::Ok) {
        try {
            data.resize(static_cast<size_t>(st.st_size));
            ssize_t got = readFully(fd, data.data(), data.size());
            char more;
            // Its stated size read, the file must be at its end: anything
            // after is a file that is not what it says it is.
            if (got < 0 || readFully(fd, &more, 1) != 0)
                status = ReadStatus::Unreadable;
            else
                data.resize(static_cast<size_t>(got));
        } catch (const std::bad_alloc&) {
            status = ReadStatus::TooLarge;
        }
    }
    ::close(fd);
    if (status != ReadStatus::Ok) {
        data.clear();
        data.shrink_to_fit();
    }
    return status;
}

FileStamp stampOf(const struct stat& st) {
    FileStamp s;
    s.exists = true;
    s.device = static_cast<uint64_t>(st.st_dev);
    s.inode = static_cast<uint64_t>(st.st_ino);
    s.size = static_cast<uint64_t>(st.st_size);
    s.mtimeNs = nanos(st.st_mtim);
    s.ctimeNs = nanos(st.st_ctim);
    return s;
}

FileStamp stampOf(const std::string& path) {
    struct stat st;
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return FileStamp();
    return stampOf(st);
}

// ---- the safe writer ----

SafeWriter::SafeWriter(const std::string& path) : path_(path), target_(path), serial_(injection().made.fetch_add(1)) {
    if (path.empty()) {
        fail("has no name");
        return;
    }
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno != ENOENT) fail(std::string("cannot be examined: ") + std::strerror(errno), errno);
    } else {
        if (S_ISLNK(st.st_mode)) {
            // The link stays; its target is replaced, when that is a file
            // of this user's and nothing else.
            char real[PATH_MAX];
            if (!::realpath(path.c_str(), real)) {
                fail("is a symbolic link to nothing");
                return;
            }
            target_ = real;
            if (::stat(target_.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
                fail("is a symbolic link to something that is not a regular file");
                return;
            }
        } else if (!S_ISREG(st.st_mode)) {
            fail("is not a regular file");
            return;
        }
        if (st.st_uid != ::geteuid()) {
            fail("belongs to another user");
            return;
        }
        hadOld_ = true;
        oldMode_ = st.st_mode & 07777;
        oldGroup_ = st.st_gid;
    }
    if (!ok()) return;
    ignoreFileSizeSignal();
    removeStaleTemporaries(target_);
    if (injected(WriteStep::TempFile, serial_)) {
        fail("cannot make a temporary file: injected failure");
        return;
    }
    // A new name beside the target, made exclusively: never a file or a
    // link that someone put there. A new file gets the usual mode (0666
    // less the umask); a replaced one keeps its own below.
    static std::atomic<unsigned> counter{0};
    std::random_device rd;
    const std::string stem = folderOf(target_) + "/." + baseOf(target_) + ".";
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, "%08x%04x.tmp", rd(), counter++ & 0xFFFFu);
        std::string candidate = stem + suffix;
        int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            fd_ = fd;
            temp_ = candidate;
        } else if (errno != EEXIST) {
            fail(std::string("cannot make a temporary file: ") + std::strerror(errno), errno);
            return;
        }
    }
    if (fd_ < 0) {
        fail("cannot make a temporary file");
        return;
    }
    if (hadOld_) {
        ::fchmod(fd_, oldMode_);
        // The group may differ in a folder that hands its own down; keeping
        // it is a courtesy, not a condition.
        (void)!::fchown(fd_, static_cast<uid_t>(-1), oldGroup_);
    }
}

SafeWriter::~SafeWriter() {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_ && !temp_.empty()) ::unlink(temp_.c_str());
}

bool SafeWriter::fail(const std::string& why, int errorNumber) {
    if (error_.empty()) {
        error_ = why;
        errno_ = errorNumber;
        auto& last = lastFailure();
        std::lock_guard<std::mutex> g(last.m);
        last.failure = WriteFailure{target_, why, errorNumber ? describeWriteError(errorNumber) : why, errorNumber};
    }
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
        temp_.clear();
    }
    return false;
}

bool SafeWriter::flushBuffer() {
    if (!ok()) return false;
    if (!buffer_.empty() && injected(WriteStep::Write, serial_)) return fail("cannot write: injected failure");
    size_t done = 0;
    while (done < buffer_.size()) {
        ssize_t w = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            const int e = w < 0 ? errno : ENOSPC;
            return fail(std::string("cannot write: ") + std::strerror(e), e);
        }
        done += static_cast<size_t>(w);
    }
    buffer_.clear();
    return true;
}

bool SafeWriter::write(std::string_view bytes) {
    if (!ok() || committed_) return false;
    buffer_.append(bytes);
    return buffer_.size() < 65536 || flushBuffer();
}

bool SafeWriter::commit() {
    if (committed_) return true;
    if (!flushBuffer()) return false;
    if (injected(WriteStep::Flush, serial_)) return fail("cannot flush to disk: injected failure");
    if (::fsync(fd_) != 0) return fail(std::string("cannot flush to disk: ") + std::strerror(errno), errno);
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) return fail(std::string("cannot write: ") + std::strerror(errno), errno);
    if (injected(WriteStep::Rename, serial_)) return fail("cannot replace the file: injected failure");
    if (::rename(temp_.c_str(), target_.c_str()) != 0)
        return fail(std::string("cannot replace the file: ") + std::strerror(errno), errno);
    committed_ = true;
    temp_.clear();
    // The rename itself reaches the disk with its folder.
    int dir = ::open(folderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool writeFileSafely(const std::string& path, std::string_view content, std::string* why) {
    SafeWriter w(path);
    bool ok = w.write(content) && w.commit();
    if (!ok && why) *why = w.error();
    return ok;
}

bool copyFileSafely(const std::string& from, const std::string& to, std::string* why) {
    ReadStatus status = ReadStatus::Ok;
    const int in = openRegularFile(from, &status);
    if (in < 0) {
        if (why) *why = std::string("the file to copy ") + describe(status);
        return false;
    }
    SafeWriter w(to);
    char buf[65536];
    bool ok = w.ok();
    while (ok) {
        ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            if (why) *why = std::string("the file to copy cannot be read: ") + std::strerror(errno);
            ::close(in);
            return false;
        }
        if (n == 0) break;
        ok = w.write(std::string_view(buf, static_cast<size_t>(n)));
    }
    ::close(in);
    ok = ok && w.commit();
    if (!ok && why) *why = w.error();
    return ok;
}

void failNextWriteAt(WriteStep step, int writesBefore) {
    Injection& in = injection();
    in.failing = writesBefore > 0 ? in.made + static_cast<uint64_t>(writesBefore) : Injection::kAnyWriter;
    in.step = static_cast<int>(step);
}

void reportKeptFile(const std::string& path, const std::string& why) {
    auto& reported = processState<Guarded<Reported>>();
    {
        std::lock_guard<std::mutex> g(reported.m);
        if (!reported.paths.insert(path).second) return;
    }
    record("files", "kept", [&] { return path + ": " + why; });
    std::fprintf(stderr, "%s %s; it is left as it was, and nothing is written to it.\n", path.c_str(), why.c_str());
}

}  // namespace platform::files
