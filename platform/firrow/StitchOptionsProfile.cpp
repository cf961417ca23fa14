#include "firrow/StitchOptionsProfile.h"
#include "hestor/PProfile.h"
#include "win32/files.h"
#include "win32/ini.h"
#include "win32/windows.h"
#include <cerrno>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int readField(const PProfile& p, const char* key, int dflt) {
    return p.getIntVal(StitchOptionsProfile::kSection, key, dflt);
}
short readField(const PProfile& p, const char* key, short dflt) {
    int v = p.getIntVal(StitchOptionsProfile::kSection, key, dflt);
    return v < -32768 || v > 32767 ? dflt : static_cast<short>(v);
}
PString readField(const PProfile& p, const char* key, const PString& dflt) {
    return p.getString(StitchOptionsProfile::kSection, key, dflt, 256);
}

// The system error number of a failed file operation, also left as the last
// error: access denied 5, path not found 3, disk full 112, else write fault 29.
int writeFailure(int e) {
    int code = (e == EACCES || e == EPERM || e == EROFS) ? 5
               : (e == ENOENT || e == ENOTDIR)           ? 3
               : e == ENOSPC                             ? 112
                                                         : 29;
    SetLastError(static_cast<DWORD>(code));
    return code;
}

void writeField(PProfile& p, const char* key, int v) { p.setIntVal(StitchOptionsProfile::kSection, key, v); }

void writeField(PProfile& p, const char* key, const PString& v) { p.setString(StitchOptionsProfile::kSection, key, v); }

}  // namespace

int StitchOptionsProfile::loadOptions(StitchOptions& options) const {
    std::string host = platform::files::hostPath(path_.str());
    struct stat st {};
    if (::stat(host.c_str(), &st) != 0) return 2;
    if (!S_ISREG(st.st_mode) || st.st_size > kMaxFileBytes) return 13;
    // Every key from the one version of the file just checked.
    platform::ini::ReadScope oneVersion;
    PProfile profile{PString(host)};
    bool hasSection = false;
    for (const PString& s : profile.getSectionNames())
        if (s.compareNoCase(kSection) == 0) hasSection = true;
    if (!hasSection) return 13;
    StitchOptions read;
#define X(kind, Name, key, dflt) read.set##Name(readField(profile, key, read.get##Name()));
#include "firrow/StitchOptions.def"
#undef X
    options = read;
    return 0;
}

int StitchOptionsProfile::saveOptions(const StitchOptions& options) const {
    std::string host = platform::files::hostPath(path_.str());
    std::string temp = host + ".new";
    ::unlink(temp.c_str());
    {
        // A fresh file, so the keys stand in the table's order.
        FILE* f = std::fopen(temp.c_str(), "wb");
        if (!f) return writeFailure(errno);
        std::fclose(f);
    }
    {
        // Every key in one write of the file: one flush to disk, not one a key.
        platform::ini::WriteBatch batch;
        platform::ini::ReadScope fileJustMade;  // ends before the batch writes
        PProfile profile{PString(temp)};
#define X(kind, Name, key, dflt) writeField(profile, key, options.get##Name());
#include "firrow/StitchOptions.def"
#undef X
    }
    StitchOptions back;
    if (StitchOptionsProfile(PString(temp)).loadOptions(back) != 0 || back != options) {
        ::unlink(temp.c_str());
        return writeFailure(0);  // the file did not take every field
    }
    if (::rename(temp.c_str(), host.c_str()) != 0) {
        int e = errno;
        ::unlink(temp.c_str());
        return writeFailure(e);
    }
    return 0;
}
