/*
 * Collects files into a zip archive through libzip, which is loaded on demand. open starts the
 * archive, addFile registers sources, and close writes everything at once. A failed addFile sets
 * failed_, which makes close discard the archive; only the next open clears it.
 */
#include "hestor/ZipFile.h"
#include "core/LazyLibrary.h"
#include "win32/files.h"
#include <cstdio>
#include <zip.h>

namespace {
platform::LazyLibrary& zipLibrary() {
    static platform::LazyLibrary library(LIBZIP_SONAME);
    return library;
}
#define ZIP_CALL(name) PLATFORM_LAZY_FUNCTION(zipLibrary(), name)
}  // namespace

ZipFile::~ZipFile() {
    // Destruction without close drops the pending changes.
    if (archive_) ZIP_CALL(zip_discard)(archive_);
}

int ZipFile::open(const PString& path, int create) {
    if (archive_) ZIP_CALL(zip_discard)(archive_);
    archive_ = nullptr;
    failed_ = false;
    int error = 0;
    // Without the archive library no archive opens.
    if (!zipLibrary().available()) return 0;
    std::string host = platform::files::hostPath(path.str());
    archive_ = ZIP_CALL(zip_open)(host.c_str(), create ? (ZIP_CREATE | ZIP_TRUNCATE) : 0, &error);
    return archive_ ? 1 : 0;
}

int ZipFile::addFile(const PString& source, const PString& name, int level, int flags) {
    (void)flags;
    if (!archive_) return 0;
    std::string host = platform::files::hostPath(source.str());
    // The source must be readable now, not only when the archive is written.
    FILE* probe = std::fopen(host.c_str(), "rb");
    if (!probe) {
        failed_ = true;
        return 0;
    }
    std::fclose(probe);
    // Length -1 means up to the end of the file. libzip reads the data at close, so the source
    // must stay in place until then.
    zip_source_t* src = ZIP_CALL(zip_source_file)(archive_, host.c_str(), 0, -1);
    if (!src) {
        failed_ = true;
        return 0;
    }
    zip_int64_t index = ZIP_CALL(zip_file_add)(archive_, name.c_str(), src, ZIP_FL_OVERWRITE);
    if (index < 0) {
        // The archive takes over the source only when the add succeeds; until then it must be
        // freed here.
        ZIP_CALL(zip_source_free)(src);
        failed_ = true;
        return 0;
    }
    // The level is clamped to 0-9: -1 becomes 0 and 12 becomes 9.
    ZIP_CALL(zip_set_file_compression)
    (archive_, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE,
     static_cast<zip_uint32_t>(level < 0   ? 0
                               : level > 9 ? 9
                                           : level));
    return 1;
}

int ZipFile::close() {
    if (!archive_) return 0;
    zip* a = archive_;
    // Cleared first, so neither the destructor nor a second close touches the handle again.
    archive_ = nullptr;
    if (failed_) {
        ZIP_CALL(zip_discard)(a);
        return 0;
    }
    if (ZIP_CALL(zip_close)(a) != 0) {
        // A failed zip_close leaves the handle allocated, so it still has to be discarded.
        ZIP_CALL(zip_discard)(a);
        return 0;
    }
    return 1;
}
