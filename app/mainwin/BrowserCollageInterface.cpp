#include "mainwin/BrowserCollageInterface.h"
#include "core/SafeFile.h"
#include "core/platform.h"
#include "corrith/corrith.h"
#include "designwin/DesignWin.h"
#include "dialogs/CBrowseForFolder.h"
#include "firrow/DesignContainer.h"
#include "firrow/PDiskFileFormat.h"
#include "hestor/PProfile.h"
#include "hestor/PTemporaryFileManager.h"
#include "kestrow/PMessageBox.h"
#include "kestrow/PStringResManager.h"
#include "kestrow/PWindowObject.h"
#include "mainwin/MainWindow.h"
#include "win32/files.h"
#include "win32/module.h"
#include "win32/registry.h"
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kKey = "SOFTWARE\\Tavikon\\Pellory\\DesignDB";
constexpr const char* kDefaultDatabase = "C:\\DB\\TDL.DBC";
constexpr int kSelectDriveTitle = 2185;  // "Select CD/DVD drive"
// Error numbers of reading the chosen design file.
constexpr int kUnreadable = 2, kWriteFailed = 29;
// "The design %1 cannot be opened: it %2."
constexpr int kCannotOpenCatalogDesign = 9940;

// The viewer library's exports, resolved by name once per process.
struct Viewer {
    bool tried = false;
    bool said = false;
    decltype(&SetPelloryParentHWND) setParent = nullptr;
    decltype(&SetPelloryInterface) setInterface = nullptr;
    decltype(&PerformPelloryOperation) perform = nullptr;
    AFX_MODULE_STATE* savedState = nullptr;  // the program's, taken by connect
};
Viewer& viewer() { return platform::processState<Viewer>(); }

bool fileExists(const std::string& path) { return GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The registry's "DatabasePath" when it is a string that fits 256 bytes.
bool readDatabasePath(HKEY key, std::string& path) {
    char buf[256] = {};
    DWORD size = sizeof buf, type = 0;
    if (RegQueryValueEx(key, "DatabasePath", nullptr, &type, reinterpret_cast<BYTE*>(buf), &size) != 0) return false;
    if (type != REG_SZ || size > sizeof buf) return false;
    if (size > 0 && buf[size - 1] != '\0' && size == sizeof buf) return false;
    path.assign(buf, strnlen(buf, size));
    return true;
}

void writeValue(HKEY key, const char* name, const std::string& value) {
    RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                  static_cast<DWORD>(value.size() + 1));
}

// The catalog's root in a picked folder: its drive ("E:"), or the whole
// folder when it names no drive (a folder of this system).
std::string catalogRoot(const std::string& folder) {
    if (folder.size() >= 2 && folder[1] == ':' && std::isalpha(static_cast<unsigned char>(folder[0])))
        return folder.substr(0, 2);
    std::string root = folder;
    while (root.size() > 1 && (root.back() == '/' || root.back() == '\\')) root.pop_back();
    return root;
}

// The catalog's designs folder as the bridge remembered it ("InfoDir");
// empty when none is kept.
std::string catalogDesignsFolder() {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &key) != 0) return {};
    char buf[1024] = {};
    DWORD size = sizeof buf - 1, type = 0;
    const LONG r = RegQueryValueEx(key, "InfoDir", nullptr, &type, reinterpret_cast<BYTE*>(buf), &size);
    RegCloseKey(key);
    if (r != 0 || type != REG_SZ || size >= sizeof buf) return {};
    return std::string(buf, strnlen(buf, size));
}

// The real path of what path names (links resolved); empty when nothing
// is there. Resolving opens nothing, so a FIFO is never waited on.
std::string resolved(const std::string& path) {
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real) return {};
    std::string out(real);
    std::free(real);
    return out;
}

// Writes bytes into a new file at path, which must not exist yet.
bool writeNewFile(const std::string& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    return ::close(fd) == 0 && done == bytes.size();
}

// The design's name as the catalog gave it: the chosen file's name.
std::string designNameOf(const std::string& chosen) {
    const size_t cut = chosen.find_last_of("\\/");
    return cut == std::string::npos ? chosen : chosen.substr(cut + 1);
}

// Says, once and on the program's window, why a catalog design opens not.
void tellCannotOpen(MainWindow* main, const std::string& chosen, const char* why) {
    PStringResManager* strings = getStringResManager();
    const PString message =
        strings ? strings->getFormatMsg(kCannotOpenCatalogDesign, PString(designNameOf(chosen)), PString(why))
                : PString(designNameOf(chosen) + ": " + why);
    auto* console = dynamic_cast<IConsoleApp*>(getApplication());
    const PString caption = console ? console->getApplicationName() : PString();
    PMessageBox(main, 0, 2).execute(caption, message);
}

// The user's settings the catalog's choice is kept in across runs.
constexpr const char* kSettingsSection = "DesignBrowser";
constexpr const char* kSettingsKey = "DatabasePath";

PProfile* userSettings() {
    auto* console = dynamic_cast<IConsoleApp*>(getApplication());
    return console ? console->getStateProfile() : nullptr;
}

std::string keptDatabasePath() {
    PProfile* settings = userSettings();
    return settings ? settings->getString(kSettingsSection, kSettingsKey, PString()).str() : std::string();
}

// The catalog's root of a database path: its drive ("E:"), else the folder
// that holds "DB\TDL.DBC" (a folder of this system).
std::string rootOfDatabase(const std::string& path) {
    if (path.size() >= 2 && path[1] == ':') return path.substr(0, 2);
    constexpr size_t tail = 11;  // "\DB\TDL.DBC"
    if (path.size() > tail) {
        std::string end = upper(path.substr(path.size() - tail));
        for (char& c : end)
            if (c == '/') c = '\\';
        if (end == "\\DB\\TDL.DBC") return path.substr(0, path.size() - tail);
    }
    return path.size() >= 2 ? path.substr(0, 2) : path;
}

// Asks for the catalog's folder: true with the database path and root of
// the folder picked, false when the user cancels.
bool askForCatalog(std::string& path, std::string& root) {
    CBrowseForFolder browse(nullptr, nullptr, kSelectDriveTitle);
    browse.setFlags(5);
    if (!browse.browse()) return false;
    root = catalogRoot(std::string(browse.getChosenPath().GetString()));
    path = root + "\\DB\\TDL.DBC";
    return true;
}

// Writes the catalog's values for the viewer (the key made when missing)
// and keeps the choice in the user's settings.
void rememberCatalog(HKEY key, const std::string& path, const std::string& root) {
    HKEY made = nullptr;
    if (!key &&
        RegCreateKeyEx(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &made, nullptr) == 0)
        key = made;
    if (key) {
        writeValue(key, "DatabasePath", path);
        writeValue(key, "InfoDir", root + "\\DESIGNS");
        writeValue(key, "IconsDir", root + "\\ICONS");
    }
    if (made) RegCloseKey(made);
    if (PProfile* settings = userSettings()) settings->setString(kSettingsSection, kSettingsKey, PString(path));
}

}  // namespace

const char* CBrowserCollageInterface::readCatalogDesign(const std::string& chosen, const std::string& designsFolder,
                                                        std::string& bytes, int& unified) {
    namespace files = platform::files;
    bytes.clear();
    // The catalog, its rows and its folders are outside input: only a
    // regular design file inside the designs folder, links resolved, is
    // read, without blocking and no more than a design reader takes.
    const std::string folder = designsFolder.empty() ? std::string() : resolved(files::hostPath(designsFolder));
    if (folder.empty()) return "the catalog's designs folder cannot be found";
    const std::string real = resolved(files::hostPath(chosen));
    if (real.empty()) return files::describe(files::ReadStatus::Missing);
    if (real.size() <= folder.size() || real.compare(0, folder.size(), folder) != 0 ||
        (folder != "/" && real[folder.size()] != '/'))
        return "lies outside the catalog's designs folder";
    switch (files::readWholeRegularFile(real, kDesignContainerMaxFileSize, bytes)) {
    case files::ReadStatus::Ok: break;
    case files::ReadStatus::TooLarge: bytes.clear(); return "is larger than a design file can be";
    case files::ReadStatus::NotRegular: bytes.clear(); return "is not a design file but a folder or a special file";
    default: bytes.clear(); return files::describe(files::ReadStatus::Unreadable);
    }
    const int format = readDesignContainerFormat(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    if (format != PDFF_TVX && format != PDFF_TVO) {
        bytes.clear();
        return "is not a design file";
    }
    unified = format == PDFF_TVX ? 1 : 0;
    return nullptr;
}

CBrowserCollageInterface::CBrowserCollageInterface() = default;
CBrowserCollageInterface::~CBrowserCollageInterface() = default;

bool CBrowserCollageInterface::loadViewer(const std::string& programFolder) {
    Viewer& v = viewer();
    if (v.tried) return v.perform != nullptr;
    v.tried = true;
    std::string path = programFolder;
    if (!path.empty() && path.back() != '/') path += '/';
    path += "libpellory.so";
    HMODULE lib = path[0] == '/' ? LoadLibrary(path.c_str()) : nullptr;
    if (lib) {
        v.setParent = reinterpret_cast<decltype(v.setParent)>(GetProcAddress(lib, "SetPelloryParentHWND"));
        v.setInterface = reinterpret_cast<decltype(v.setInterface)>(GetProcAddress(lib, "SetPelloryInterface"));
        v.perform = reinterpret_cast<decltype(v.perform)>(GetProcAddress(lib, "PerformPelloryOperation"));
    }
    if (!v.setParent || !v.setInterface || !v.perform) {
        v.setParent = nullptr;
        v.setInterface = nullptr;
        v.perform = nullptr;
        if (!v.said) {
            v.said = true;
            std::fprintf(stderr,
                         "The catalog viewer library %s cannot be loaded: the Design Browser is not available.\n",
                         path.c_str());
        }
        return false;
    }
    return true;
}

bool CBrowserCollageInterface::viewerAvailable() { return viewer().perform != nullptr; }

int CBrowserCollageInterface::connect(HWND parent) {
    Viewer& v = viewer();
    v.savedState = AfxGetModuleState();
    if (v.setParent) v.setParent(parent);
    if (v.setInterface) v.setInterface(&CBrowserCollageInterface::onViewerOperation);
    return 0;
}

int CBrowserCollageInterface::showViewer() {
    if (!locateCatalogDatabase()) return 0;
    if (!viewer().perform) return 0;
    for (;;) {
        _BrowseCDDesignInfo record{};
        int answer = 0;
        char text[256] = {};
        const long r = viewer().perform(BrowseCDShowViewer, &record, text, &answer);
        if (r != 0) return static_cast<int>(r);
        // A catalog that cannot be reached was said by the viewer; the
        // user may pick another, or cancel and keep the one there was.
        if (answer != PELLORY_CATALOG_UNAVAILABLE || !pickCatalog()) return answer;
    }
}

int CBrowserCollageInterface::locateCatalogDatabase() {
    std::string path = kDefaultDatabase;
    bool writeBack = true;
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kKey, 0, KEY_READ | KEY_WRITE, &key) == 0) {
        std::string stored;
        if (readDatabasePath(key, stored)) {
            path = stored;
            writeBack = false;
        }
    }
    // The catalog chosen in an earlier run is kept in the user's settings.
    if (writeBack) {
        const std::string kept = keptDatabasePath();
        if (!kept.empty()) path = kept;
    }
    path = upper(path);
    const bool accepted = path.size() >= 7 && path.compare(path.size() - 7, 7, "TDL.DBC") == 0 && fileExists(path);
    std::string root = rootOfDatabase(path);
    if (!accepted && askForCatalog(path, root)) writeBack = true;
    if (writeBack) rememberCatalog(key, path, root);
    if (key) RegCloseKey(key);
    return fileExists(path) ? 1 : 0;
}

bool CBrowserCollageInterface::pickCatalog() {
    std::string path, root;
    if (!askForCatalog(path, root)) return false;
    HKEY key = nullptr;
    RegOpenKeyEx(HKEY_CURRENT_USER, kKey, 0, KEY_READ | KEY_WRITE, &key);
    rememberCatalog(key, path, root);
    if (key) RegCloseKey(key);
    return fileExists(path);
}

PString CBrowserCollageInterface::makeCatalogDesignPath(const PString& chosen, const PString& temporary, int unified) {
    const std::string t = temporary.str(), c = chosen.str();
    const size_t sep = t.find_last_of("\\/");
    const std::string folder = sep == std::string::npos ? std::string() : t.substr(0, sep);
    const char separator = sep == std::string::npos ? '\\' : t[sep];
    const size_t cs = c.find_last_of("\\/");
    std::string name = cs == std::string::npos ? c : c.substr(cs + 1);
    const size_t dot = name.rfind('.');
    name = dot == std::string::npos ? std::string() : name.substr(0, dot);
    return PString((folder + separator + name + (unified ? ".tvx" : ".tvo")).c_str());
}

long CBrowserCollageInterface::onViewerOperation(BrowseCDOperations op, _BrowseCDDesignInfo* info, char* text,
                                                 int* result) {
    if (!info || !result) return -1;
    AFX_MANAGE_STATE(viewer().savedState ? viewer().savedState : AfxGetAppModuleState())
    if (op != BrowseCDOpenDesign) {
        *result = PELLORY_NOT_SUPPORTED;
        return 0;
    }
    // Nothing may leave this function as an exception: the viewer's code is
    // between it and the program's message loop.
    try {
        PAppInterface* app = getApplication();
        auto* main = dynamic_cast<MainWindow*>(app ? app->getMainWindow() : nullptr);
        const std::string chosen = text ? std::string(text, strnlen(text, 256)) : std::string();
        std::string bytes;
        int unified = 0;
        if (const char* why = readCatalogDesign(chosen, catalogDesignsFolder(), bytes, unified)) {
            *result = kUnreadable;
            tellCannotOpen(main, chosen, why);
            return 0;
        }
        PTemporaryFileManager temporaries("PLY", 1);
        const std::string temporary = temporaries.getFilePathWithExtension(".tmp", 1).str();
        // The file shown under the design's own name lies in a folder of
        // its own, made for this open: it never meets a file a person keeps
        // in the temporary folder, and it is gone once the design is open.
        const std::string folder = temporary.empty() ? std::string() : temporary + ".d";
        if (folder.empty() || ::mkdir(folder.c_str(), 0700) != 0) {
            *result = kWriteFailed;
            tellCannotOpen(main, chosen, "cannot be copied to the program's temporary folder");
            return 0;
        }
        const std::string shown =
            makeCatalogDesignPath(PString(chosen.c_str()), PString((folder + "/PLY.tmp").c_str()), unified).str();
        if (!writeNewFile(shown, bytes)) {
            ::unlink(shown.c_str());
            ::rmdir(folder.c_str());
            *result = kWriteFailed;
            tellCannotOpen(main, chosen, "cannot be copied to the program's temporary folder");
            return 0;
        }
        *result = 0;
        DesignWin* opened = main ? main->openCatalogDesign(PString(shown.c_str())) : nullptr;
        ::unlink(shown.c_str());
        ::rmdir(folder.c_str());
        // Only the window this open made saves under a new name.
        if (opened) opened->setSaveAsOnly(1);
    } catch (...) {
        *result = -1;
    }
    return 0;
}
