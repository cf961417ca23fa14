// The INI file engine behind the profile functions and the profile class.
// Each file is read once and kept as a parsed copy, read again only when it
// changed on disk; a write changes the copy and, when the value differs from
// what the file holds, replaces the file safely. A file that could not be
// read whole (not a regular file, unreadable, over the size bound, a line
// over the line bound) is read as far as it goes and never written over.
#pragma once
#include "win32/windows.h"
#include <string>
#include <vector>

namespace platform::ini {
// Reads are bounded: a larger file is read up to the bound and kept as it is.
constexpr size_t kMaxFile = 16u << 20;
// A longer line is skipped and the file kept as it is.
constexpr size_t kMaxLine = 64u << 10;
// Lines beyond this many are not read (a file of nothing but line ends would
// otherwise cost far more memory than its size); the file is kept as it is.
constexpr size_t kMaxLines = 1u << 18;

bool getString(const std::string& path, const std::string& section, const std::string& key, std::string& out);
std::vector<std::string> sectionNames(const std::string& path);
std::vector<std::string> keyNames(const std::string& path, const std::string& section);
// Sets key to value; a null value deletes the key, a null key the section
// (every section of that name). False when the file cannot be written: it
// could not be read whole, or the safe write failed (the file then stays as
// it was). Inside a WriteBatch the change is taken and written at its end.
bool write(const std::string& path, const std::string& section, const std::string* key, const std::string* value);

// While one lives, writes change the parsed copies only; when the outermost
// ends, each changed file is written once (merged with any change made on
// disk meanwhile).
class WriteBatch {
public:
    WriteBatch();
    ~WriteBatch();
    // The outermost batch writes its changed files now: false when one of
    // them could not be written (it stays as it was on disk). An inner batch
    // writes nothing and answers true.
    bool commit();
    WriteBatch(const WriteBatch&) = delete;
    WriteBatch& operator=(const WriteBatch&) = delete;
};

// While one lives, a file already read is not looked at on disk again before
// each value: the values read come from one version of the file, and a
// reader of many keys costs one look at the disk, not one a key. Writes still
// go to disk as they would without it.
class ReadScope {
public:
    ReadScope();
    ~ReadScope();
    ReadScope(const ReadScope&) = delete;
    ReadScope& operator=(const ReadScope&) = delete;
};
}  // namespace platform::ini
