/*
 * Wraps Win32 file calls as 1 or 0 answers, and swaps extensions by text alone.
 */
#include "hestor/PFile.h"
#include "win32/files.h"

int PFile::fileExists(const PString& path) {
    return GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES ? 1 : 0;
}

int PFile::copy(const PString& from, const PString& to, int overwrite) {
    // CopyFile's last argument means "fail if it exists", hence the inversion.
    return CopyFile(from.c_str(), to.c_str(), overwrite ? FALSE : TRUE) ? 1 : 0;
}

PString PFile::fixname(const PString& name, const PString& extension) {
    std::string s = name.str();
    const size_t slash = s.find_last_of("\\/");
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = s.rfind('.');
    // In "a.b/c" the dot is at 1 and start at 4, so nothing is cut.
    if (dot != std::string::npos && dot > start) s.erase(dot);
    return PString(s + extension.str());
}
