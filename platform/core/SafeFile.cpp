#include "core/SafeFile.h"
#include "core/platform.h"
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <random>
#include <set>
#include <unistd.h>

namespace platform::files {
namespace {

struct Injection {
    std::atomic<int> step{-1};
    void resetState() { step = -1; }
};
Injection& injection() { return processState<Injection>(); }

// True (once) when a test asked this step to fail.
bool injected(WriteStep step) {
    int want = static_cast<int>(step);
    return injection().step.compare_exchange_strong(want, -1);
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

}  // namespace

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

SafeWriter::SafeWriter(const std::string& path) : path_(path), target_(path) {
    if (path.empty()) {
        fail("has no name");
        return;
    }
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno != ENOENT) fail(std::string("cannot be examined: ") + std::strerror(errno));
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
    if (injected(WriteStep::TempFile)) {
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
            fail(std::string("cannot make a temporary file: ") + std::strerror(errno));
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

bool SafeWriter::fail(const std::string& why) {
    if (error_.empty()) error_ = why;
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
    if (!buffer_.empty() && injected(WriteStep::Write)) return fail("cannot write: injected failure");
    size_t done = 0;
    while (done < buffer_.size()) {
        ssize_t w = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return fail(std::string("cannot write: ") + std::strerror(w < 0 ? errno : ENOSPC));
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
    if (injected(WriteStep::Flush)) return fail("cannot flush to disk: injected failure");
    if (::fsync(fd_) != 0) return fail(std::string("cannot flush to disk: ") + std::strerror(errno));
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) return fail(std::string("cannot write: ") + std::strerror(errno));
    if (injected(WriteStep::Rename)) return fail("cannot replace the file: injected failure");
    if (::rename(temp_.c_str(), target_.c_str()) != 0)
        return fail(std::string("cannot replace the file: ") + std::strerror(errno));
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

void failNextWriteAt(WriteStep step) { injection().step = static_cast<int>(step); }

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
