#include "hestor/PTemporaryFileManager.h"
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

int PTemporaryFileServices::_getProductTempPath(int size, char* buffer) {
    if (!buffer || size <= 0) return 0;
    const char* base = std::getenv("TMPDIR");
    std::string dir = std::string(base && *base ? base : "/tmp") + "/Tavik-" + std::to_string(::getuid());
    ::mkdir(dir.c_str(), 0700);
    // A shared temporary folder: the folder must be ours, a real folder and
    // closed to others, or it is not used.
    struct stat st;
    if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() || (st.st_mode & 077) != 0)
        return 0;
    dir += '/';
    if (static_cast<int>(dir.size()) >= size) return 0;
    std::memcpy(buffer, dir.c_str(), dir.size() + 1);
    return static_cast<int>(dir.size());
}

PString PTemporaryFileServices::_getTemporaryFileName(const PString& prefix) {
    // Kept until the process ends (or the caller deletes it).
    PTemporaryFileManager names(prefix, 0);
    return names.getFilePathWithExtension(".tmp", 1);
}

PString PTemporaryFileServices::reserveTempFile() { return _getTemporaryFileName("stg"); }
