#include "hestor/PTemporaryFileManager.h"
#include "core/platform.h"
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <signal.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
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

// The folder that holds the private folders: $TMPDIR, else /tmp.
std::string baseFolder() {
    const char* base = std::getenv("TMPDIR");
    return base && *base ? base : "/tmp";
}

// Names the process that made a private folder, so that a later start can
// tell a folder whose process died from one still in use.
constexpr const char* kOwnerFile = ".owner";

// The start time of a process in clock ticks since boot (the 22nd field of its
// stat line), which tells a process from a later one given the same number;
// empty when no such process runs.
std::string startTimeOf(long pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line)) return std::string();
    // The command name may hold spaces and parentheses: fields count from
    // the last closing one.
    const size_t close = line.rfind(')');
    if (close == std::string::npos) return std::string();
    std::istringstream fields(line.substr(close + 1));
    std::string field;
    for (int i = 3; i <= 22 && fields >> field; ++i)
        if (i == 22) return field;
    return std::string();
}

std::string ownerLine() { return std::to_string(::getpid()) + " " + startTimeOf(::getpid()) + "\n"; }

// Whether the owner file's process is gone: a number no process has, or one
// that a later process has taken. A folder without a readable owner line is
// not judged (it may be another program's, or one being made).
bool ownerIsGone(const std::string& folderPath) {
    std::ifstream in(folderPath + "/" + kOwnerFile);
    long pid = 0;
    std::string started;
    if (!(in >> pid >> started) || pid <= 0) return false;
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return true;
    const std::string now = startTimeOf(pid);
    return !now.empty() && now != started;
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
        std::string tmpl = baseFolder() + "/" + folderPrefix() + "-XXXXXX";
        path.clear();
        if (char* made = mkdtemp(tmpl.data())) {
            path = std::string(made) + "/";
            // Written whole under another name first: a process killed
            // meanwhile leaves no owner file that names nobody.
            const std::string partial = path + kOwnerFile + ".part";
            { std::ofstream(partial) << ownerLine(); }
            std::error_code renamed;
            std::filesystem::rename(partial, path + kOwnerFile, renamed);
        }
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

int PTemporaryFileServices::removeStaleFolders() {
    const std::string prefix = folderPrefix() + "-";
    const std::string own = folder().path;
    int removed = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(baseFolder(), ec)) {
        const std::string name = entry.path().filename().string();
        // Only names mkdtemp gives this product: the prefix and six characters.
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string p = entry.path().string();
        if (p + "/" == own) continue;
        // A real folder of this user's: never a link, never another's folder.
        struct stat st;
        if (::lstat(p.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) continue;
        if (!ownerIsGone(p)) continue;
        std::error_code gone;
        if (std::filesystem::remove_all(p, gone) > 0 && !gone) ++removed;
    }
    return removed;
}

void PTemporaryFileServices::setProductName(const PString& name) { product().name = name; }
PString PTemporaryFileServices::getProductName() { return product().name; }
