#include "outlinewin/SaveBackup.h"
#include "core/SafeFile.h"
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The copies are "QRD" and six characters with ".bak"; a copy that could not
// be put back is renamed ".kept" and stays for the user.
constexpr const char* kPrefix = "QRD";
constexpr const char* kSuffix = ".bak";
constexpr const char* kKeptSuffix = ".kept";

std::string tempFolder() {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::temp_directory_path(ec);
    return ec ? std::string("/tmp") : p.string();
}

bool isBackupName(const std::string& name) {
    const size_t prefix = std::strlen(kPrefix), suffix = std::strlen(kSuffix);
    return name.size() == prefix + 6 + suffix && name.compare(0, prefix, kPrefix) == 0 &&
           name.compare(name.size() - suffix, suffix, kSuffix) == 0;
}

}  // namespace

SaveBackup::~SaveBackup() { drop(); }

bool SaveBackup::keep(const std::string& path) {
    for (const Kept& k : kept_)
        if (k.path == path) return true;
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) {
        // Only a file known to be absent is one the save makes anew.
        if (errno == ENOENT) kept_.push_back({path, std::string(), false});
        return errno == ENOENT;
    }
    std::string pattern = tempFolder() + "/" + kPrefix + "XXXXXX" + kSuffix;
    int fd = ::mkstemps(pattern.data(), static_cast<int>(std::strlen(kSuffix)));
    if (fd < 0) {
        kept_.push_back({path, std::string(), true});
        return false;
    }
    ::close(fd);
    if (!platform::files::copyFileSafely(path, pattern)) {
        ::unlink(pattern.c_str());
        kept_.push_back({path, std::string(), true});
        return false;
    }
    kept_.push_back({path, pattern, true});
    return true;
}

std::vector<std::string> SaveBackup::restore() {
    std::vector<std::string> lost;
    for (Kept& k : kept_) {
        if (!k.existed) {
            std::error_code ec;
            std::filesystem::remove(k.path, ec);
            continue;
        }
        if (k.copy.empty()) {
            lost.push_back(k.path + ": its earlier content could not be kept before the save");
            continue;
        }
        std::string why;
        if (platform::files::copyFileSafely(k.copy, k.path, &why)) continue;
        // The copy is the only earlier content left: it stays, under a name
        // the start-up clean-up leaves alone.
        std::string kept = k.copy.substr(0, k.copy.size() - std::strlen(kSuffix)) + kKeptSuffix;
        if (::rename(k.copy.c_str(), kept.c_str()) != 0) kept = k.copy;
        lost.push_back(k.path + ": " + why + "; its earlier content is kept in " + kept);
        k.copy.clear();
    }
    drop();
    return lost;
}

void SaveBackup::drop() {
    for (const Kept& k : kept_)
        if (!k.copy.empty()) ::unlink(k.copy.c_str());
    kept_.clear();
}

int SaveBackup::removeStale() {
    return platform::files::removeStaleFiles(tempFolder(),
                                             [](const char* name, const void*) { return isBackupName(name); });
}
