#include "hestor/PTemporaryFileManager.h"
#include "core/platform.h"
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {
struct ProductName {
    PString name;
};
ProductName& product() { return platform::processState<ProductName>(); }

// The start of the folder's name: the product's name in lower case, letters
// and digits only; "brind" without one.
std::string folderPrefix() {
    std::string prefix;
    for (char ch : product().name.str())
        if (std::isalnum(static_cast<unsigned char>(ch)))
            prefix += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return prefix.empty() ? std::string("brind") : prefix;
}

// Made on first use; removed with everything in it when the process ends.
// A folder that went away meanwhile (a cleaner of old temporary files, or a
// TMPDIR that was itself temporary) is made again, so that later temporary
// files still have a place.
struct TempFolder {
    std::string path;
    void ensure() {
        std::error_code ec;
        if (!path.empty() && std::filesystem::is_directory(path, ec)) return;
        const char* base = std::getenv("TMPDIR");
        std::string tmpl = std::string(base && *base ? base : "/tmp") + "/" + folderPrefix() + "-XXXXXX";
        path.clear();
        if (char* made = mkdtemp(tmpl.data())) path = std::string(made) + "/";
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};
TempFolder& folder() {
    static TempFolder f;
    f.ensure();
    return f;
}
std::atomic<unsigned> counter{0};
}  // namespace

PTemporaryFileManager::PTemporaryFileManager(const PString& prefix, int removeFiles)
    : prefix_(prefix), removeFiles_(removeFiles) {}

PTemporaryFileManager::~PTemporaryFileManager() {
    if (!removeFiles_) return;
    for (const PString& f : files_) ::unlink(f.c_str());
}

PString PTemporaryFileManager::getTempFolder() { return PString(folder().path); }

PString PTemporaryFileManager::getFilePathWithExtension(const PString& extension, int reserve) {
    const std::string& dir = folder().path;
    if (dir.empty()) return PString();
    // Names that a bad prefix or extension would carry out of the folder are
    // not made.
    if (prefix_.findOneOf("/\\") >= 0 || extension.findOneOf("/\\") >= 0) return PString();
    for (int attempt = 0; attempt < 1000; ++attempt) {
        std::string path =
            dir + prefix_.str() + std::to_string(::getpid()) + "_" + std::to_string(counter++) + extension.str();
        int fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return PString();
        }
        ::close(fd);
        if (!reserve) ::unlink(path.c_str());
        files_.add(PString(path));
        return PString(path);
    }
    return PString();
}

void PTemporaryFileServices::setProductName(const PString& name) { product().name = name; }
PString PTemporaryFileServices::getProductName() { return product().name; }
