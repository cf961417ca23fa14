#include "hestor/PFile.h"
#include "win32/files.h"

int PFile::fileExists(const PString& path) {
    return GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES ? 1 : 0;
}

int PFile::copy(const PString& from, const PString& to, int overwrite) {
    return CopyFile(from.c_str(), to.c_str(), overwrite ? FALSE : TRUE) ? 1 : 0;
}
