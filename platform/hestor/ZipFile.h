// A zip archive written through libzip. Each step answers its result (1 done,
// 0 failed); the archive appears at its path only when close succeeds, so a
// failed step never leaves a partial archive behind.
#pragma once
#include "besko/PString.h"

struct zip;

class ZipFile {
public:
    ZipFile() = default;
    ~ZipFile();
    ZipFile(const ZipFile&) = delete;
    ZipFile& operator=(const ZipFile&) = delete;

    // create: 1 makes a new archive at the path (replacing one there at close),
    // 0 opens an existing one.
    int open(const PString& path, int create);
    // Adds the file under 'name' at the compression level (0-9); flags are
    // unused. 0 when the source cannot be read or the archive is not open.
    int addFile(const PString& source, const PString& name, int level, int flags);
    // Writes the archive. 0 when any earlier step failed or writing fails; the
    // archive is then not written at all.
    int close();

private:
    zip* archive_ = nullptr;
    bool failed_ = false;
};
