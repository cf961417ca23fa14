// Reading and writing the files a user keeps, so that none is ever lost.
// Readers take only regular files, opened without blocking and bounded in
// size: a FIFO, a device or a folder in a file's place is refused, never
// waited on or read for ever. Writers go through SafeWriter: the new content
// goes to a temporary file in the same folder, is flushed to disk and given
// the old file's mode, and only then renamed over the old file, so that a
// failure at any step leaves the old file whole.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace platform::files {

// What reading a file found.
enum class ReadStatus {
    Ok,          // the whole file was read
    Missing,     // there is no file (or no folder) of that name
    NotRegular,  // a FIFO, a device, a folder or a socket
    Unreadable,  // it exists but cannot be opened or read (permissions)
    TooLarge,    // larger than the bound: only its first bytes were read
};
// A short phrase for messages: "is not a regular file", ...
const char* describe(ReadStatus status);

// Reads the regular file at path, at most maxBytes of it, into data (empty
// unless Ok or TooLarge). info, when given, receives the opened file's
// status (valid unless Missing, NotRegular or Unreadable). The read stops at
// the bound whatever size the file states; a read error is Unreadable, and a
// file too large for the memory there is TooLarge (data empty).
ReadStatus readRegularFile(const std::string& path, size_t maxBytes, std::string& data, struct stat* info = nullptr);

// Reads the regular file at path whole, when it holds at most maxBytes, for
// the files a document names (pictures, hoops): a file over the bound is
// refused before a byte of it is read (TooLarge, data empty), and one that
// yields more than the size it states (still growing, or a system file that
// says it is empty, as those of /proc do) or fails midway is Unreadable. A
// file too large for the memory there is is TooLarge; nothing is thrown.
ReadStatus readWholeRegularFile(const std::string& path, size_t maxBytes, std::string& data);

// Opens the regular file at path for reading without blocking on what is
// not one: the descriptor (close-on-exec), or -1 with the status in why.
int openRegularFile(const std::string& path, ReadStatus* why = nullptr);

// What tells one version of a file from another: its identity, size and
// times. Equal stamps mean the file did not change in between.
struct FileStamp {
    bool exists = false;
    uint64_t device = 0, inode = 0, size = 0;
    int64_t mtimeNs = 0, ctimeNs = 0;
    bool operator==(const FileStamp&) const = default;
};
FileStamp stampOf(const struct stat& st);
// The stamp of what path names now (links followed); exists is false when
// nothing is there.
FileStamp stampOf(const std::string& path);

// When the process started, in nanoseconds of the real-time clock: a
// temporary file older than that was left by a process that is gone.
int64_t processStartNs();

// Why a write failed, in words for the user ("the disk is full", "the
// folder is read-only", ...), from the system's error number.
const char* describeWriteError(int errorNumber);

// The last safe write of this process that failed: the file it was to
// replace, the step's reason, the system's error number (0 when the write
// was refused before the system was asked) and the same in the user's words.
struct WriteFailure {
    std::string path, why, inWords;
    int errorNumber = 0;
};
WriteFailure lastWriteFailure();
// Forgets the last failure, so that a caller can tell whether its own
// write is the one that failed.
void clearLastWriteFailure();

// The steps of a safe write, in order; a test can make any one fail.
enum class WriteStep { TempFile, Write, Flush, Rename };

// One safe write of one file. The content is written with write(); commit()
// makes it the file. Until then, and whenever a step fails, the old file is
// untouched; an uncommitted writer removes its temporary file when destroyed.
// A path that names a symbolic link replaces the link's target, and only
// when that target is a regular file of this user; a path that names
// anything but a regular file of this user (or nothing) is refused.
//
// A write past the process's file-size limit fails like a full disk: the
// first writer sets the file-size signal (SIGXFSZ), whose default ends the
// process, to be ignored when nothing else handles it.
// Before making its temporary, a writer removes the temporaries that writes
// of the same file left when their process was killed (see
// removeStaleTemporaries).
class SafeWriter {
public:
    explicit SafeWriter(const std::string& path);
    ~SafeWriter();
    SafeWriter(const SafeWriter&) = delete;
    SafeWriter& operator=(const SafeWriter&) = delete;

    // Appends bytes to the new content; false once any step has failed.
    bool write(std::string_view bytes);
    // Flushes the content to disk, gives it the old file's mode and renames
    // it over the old file; true when the file now holds the new content.
    bool commit();
    // False once a step failed (error() says which and why).
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    // The file that is replaced: the path, or the file its link names.
    const std::string& target() const { return target_; }
    // The system's error number of the failed step; 0 when none failed or
    // the write was refused before the system was asked.
    int errorNumber() const { return errno_; }

private:
    bool fail(const std::string& why, int errorNumber = 0);
    bool flushBuffer();
    std::string path_, target_, temp_, buffer_, error_;
    uint64_t serial_ = 0;  // the writer's number, for the test seam
    int fd_ = -1, errno_ = 0;
    bool hadOld_ = false, committed_ = false;
    mode_t oldMode_ = 0;
    gid_t oldGroup_ = 0;
};

// The whole content written safely in one go; why, when given, receives the
// reason of a failure.
bool writeFileSafely(const std::string& path, std::string_view content, std::string* why = nullptr);

// Copies the regular file at from over to, by one safe write: to holds the
// old or the new content whole at every moment.
bool copyFileSafely(const std::string& from, const std::string& to, std::string* why = nullptr);

// Removes what safe writes of the file at path left beside it when their
// process was killed: files named as a writer names its temporaries
// (".<name>.<12 hex digits>.tmp"), regular, this user's and last changed
// before this process started. Answers how many went.
int removeStaleTemporaries(const std::string& path);

// Removes from folder the files whose names ours accepts and that a process
// of this user left before this one started (regular, this user's, last
// changed before this process started). Answers how many went.
int removeStaleFiles(const std::string& folder, bool (*ours)(const char* name, const void* context),
                     const void* context = nullptr);

// Test seam: the next safe write of this process fails at the step (once);
// with writesBefore, that many safe writes begun first go through.
void failNextWriteAt(WriteStep step, int writesBefore = 0);

// Says on standard error, once per file and process, that a file the user
// keeps could not be read whole and is left as it was.
void reportKeptFile(const std::string& path, const std::string& why);

}  // namespace platform::files
