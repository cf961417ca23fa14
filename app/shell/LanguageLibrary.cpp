/*
 * Loads a language file and serves its texts, with the program's own strings as the fallback.
 * loadFrom finds, reads and adjusts a file, then publishes it in Shared. The callbacks set by
 * installStringSource look into Shared at each call, so they follow later loads without being
 * installed again. Each load drops the earlier library first, so a failed one leaves no language
 * file in use. checkLanguageVersion works on the path and version a load leaves behind and
 * therefore has to come after it.
 */
#include "shell/LanguageLibrary.h"
#include "core/SafeFile.h"
#include "core/platform.h"
#include "corrith/corrith.h"
#include "hestor/PProfile.h"
#include "kestrow/PStringResManager.h"
#include "shell/ErrorMessages.h"
#include "shell/MessageTable.h"
#include "shell/Strings.h"
#include "win32/dialogtexts.h"
#include "win32/windows.h"
#include <array>
#include <cstdio>
#include <dirent.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

// ---- the holder ----

// What the installed string source reads: the language file in use, if any.
struct LanguageLibrary::Shared {
    // Guards the pointer only. The file behind it is const, and get returns a shared copy, so a
    // reader keeps its file alive while another one is being set.
    std::mutex m;
    std::shared_ptr<const LanguageResourceFile> inUse;

    void set(std::shared_ptr<const LanguageResourceFile> f) {
        std::lock_guard<std::mutex> g(m);
        inUse = std::move(f);
    }
    std::shared_ptr<const LanguageResourceFile> get() {
        std::lock_guard<std::mutex> g(m);
        return inUse;
    }
};

namespace {

PString currentFolder() {
    char buf[4096];
    if (!getcwd(buf, sizeof(buf))) return PString(".");
    return PString(buf);
}

// Backslashes in a folder (a setting written the Windows way) are read as
// slashes, as every path of the program is on this system.
PString joinPath(PString folder, const PString& name) {
    // For example, "a\b" and "c" give "a/b/c"; an empty name gives "a/b/", which findFileNoCase
    // uses as the folder to scan.
    folder.replaceAll("\\", "/");
    if (folder.isEmpty()) return name;
    if (folder.endsWith("/")) return folder + name;
    return folder + "/" + name;
}

// A file-name prefix of letters and digits only.
bool isPlainPrefix(const PString& prefix) {
    // The prefix becomes part of a file name, so separators and dots must not get through. An
    // empty prefix passes.
    if (prefix.length() > 16) return false;
    for (char c : prefix.str())
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

bool isFile(const PString& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The file of that name in the folder, its letter case ignored; empty when
// there is none.
PString findFileNoCase(const PString& folder, const PString& name) {
    PString exact = joinPath(folder, name);
    // An exact match is taken first and saves the folder scan.
    if (isFile(exact)) return exact;
    PString dir = joinPath(folder, PString());
    DIR* d = opendir(dir.isEmpty() ? "." : dir.c_str());
    if (!d) return PString();
    PString found;
    // A program folder holds a few hundred files; the scan stays bounded.
    int budget = 100000;
    while (dirent* e = readdir(d)) {
        if (--budget < 0) break;
        // A folder with a matching name is passed over and the scan goes on. Among files that
        // differ only in letter case, the first one readdir delivers is taken.
        if (name.equalsNoCase(e->d_name)) {
            PString candidate = joinPath(folder, PString(e->d_name));
            if (isFile(candidate)) {
                found = candidate;
                break;
            }
        }
    }
    closedir(d);
    return found;
}

}  // namespace

LanguageLibrary::LanguageLibrary(IConsoleApp* owner) : owner_(owner), shared_(std::make_shared<Shared>()) {}

LanguageLibrary::~LanguageLibrary() { release(); }

bool LanguageLibrary::isValidLanguageCode(const PString& code) {
    if (code.isEmpty() || code.length() > kMaxCodeLength) return false;
    for (char c : code.str())
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    return true;
}

HINSTANCE LanguageLibrary::resolveResourceInstance(HINSTANCE held, HINSTANCE program) {
    if (!held || held == reinterpret_cast<HINSTANCE>(static_cast<intptr_t>(-1))) return program;
    return held;
}

int LanguageLibrary::useProgramResources() {
    if (!owner_) return 0;
    module_ = owner_->getInstance();
    shared_->set(nullptr);
    // Only Loaded is changed, so the reason for an earlier failed load can still be read from
    // getLoadStatus.
    if (status_ == LoadStatus::Loaded) status_ = LoadStatus::ProgramResources;
    return 1;
}

int LanguageLibrary::loadLanguage(const PString& code) { return loadLibrary(kPrefix, code); }

int LanguageLibrary::loadLibrary(const PString& prefix, const PString& code) {
    PString folder = owner_ ? owner_->getHomeFolder() : PString();
    if (folder.isEmpty()) folder = currentFolder();
    LoadStatus s = loadFrom(folder, prefix, code);
    if (s == LoadStatus::Loaded) return 1;
    // With an owner the answer is 1 even when no file was found or it was refused; getLoadStatus
    // tells these cases apart.
    return owner_ ? 1 : 0;
}

LanguageLibrary::LoadStatus LanguageLibrary::load(const PString& folder, const PString& code) {
    return loadFrom(folder, kPrefix, code);
}

void LanguageLibrary::dropLibrary() {
    library_.reset();
    shared_->set(nullptr);
}

LanguageLibrary::LoadStatus LanguageLibrary::loadFrom(const PString& folder, const PString& prefix,
                                                      const PString& code) {
    // Comes before the checks, so even an invalid code takes the current language out of use.
    dropLibrary();
    path_.empty();
    if (!isValidLanguageCode(code) || !isPlainPrefix(prefix)) {
        status_ = LoadStatus::BadCode;
    } else {
        PString path = findFileNoCase(folder, prefix + code + kExtension);
        auto file = std::make_shared<LanguageResourceFile>();
        if (path.isEmpty()) {
            status_ = LoadStatus::NotFound;
        } else if (!LanguageResourceFile::read(path, *file)) {
            status_ = LoadStatus::Refused;
            platform::record("shell", "languageFileRefused", [&] { return path.str(); });
        } else {
            // A program text the program fills in with numbers and names is a
            // format: a translation whose conversions differ would read
            // arguments that are not there, so the program's own text stays.
            std::map<int, PString> own;
            for (const auto& entry : file->strings) {
                PString text;
                // Only ids the program also has are collected; a text known to the language file
                // alone has nothing to be compared with.
                if (shellstrings::getProgramString(entry.first, text)) own.emplace(entry.first, text);
            }
            for (int id : file->keepConversionsOf(own))
                platform::record("shell", "languageFormatKept", [id] { return std::to_string(id); });
            // From here on the file is const and shared with readers, so changes such as
            // keepConversionsOf must be made before this line.
            library_ = std::move(file);
            path_ = path;
            status_ = LoadStatus::Loaded;
            // The handle names the loaded file; it is never dereferenced.
            module_ = reinterpret_cast<HINSTANCE>(const_cast<LanguageResourceFile*>(library_.get()));
            // Published last, once the texts are adjusted and the path, status and handle are set.
            shared_->set(library_);
            return status_;
        }
    }
    // No library: the program's own resources (null without an owner).
    module_ = owner_ ? owner_->getInstance() : nullptr;
    return status_;
}

// Empty both without a file and for a file that carries no version; checkLanguageVersion separates
// the two by looking at the path first.
PString LanguageLibrary::getVersion() const { return library_ ? library_->fileVersion : PString(); }

void LanguageLibrary::release() {
    // A handle of the released file must not outlive it.
    if (library_ && module_ == reinterpret_cast<HINSTANCE>(const_cast<LanguageResourceFile*>(library_.get())))
        module_ = nullptr;
    // Must follow the handle test above, which still needs library_.
    dropLibrary();
    // A later loadLibrary then searches the current folder and answers 0 when it fails.
    owner_ = nullptr;
    path_.empty();
    status_ = LoadStatus::ProgramResources;
}

bool LanguageLibrary::getLanguageString(int id, PString& out) const {
    // The local copy keeps the file alive during the lookup, even if it is replaced meanwhile.
    auto f = shared_->get();
    if (!f) return false;
    auto it = f->strings.find(id);
    if (it == f->strings.end()) return false;
    out = it->second;
    return true;
}

bool LanguageLibrary::getString(int id, PString& out) const {
    return getLanguageString(id, out) || shellstrings::getProgramString(id, out);
}

void LanguageLibrary::installStringSource() const {
    // The callbacks can outlive this object, so they capture neither this nor a strong pointer;
    // once the holder is gone, lock gives null and the fallback is used.
    std::weak_ptr<Shared> weak = shared_;
    getStringResManager()->setStringSource([weak](int id, PString& out) {
        if (auto s = weak.lock())
            if (auto f = s->get()) {
                auto it = f->strings.find(id);
                if (it != f->strings.end()) {
                    out = it->second;
                    return true;
                }
            }
        return shellstrings::getProgramString(id, out);
    });
    // The dialogs made from templates take the loaded file's texts.
    platform::dialogs::setTemplateTextSource([weak](const std::string& name, int control, std::string& out) {
        if (auto s = weak.lock())
            if (auto f = s->get()) {
                auto it = f->dialogTexts.find({name, control});
                if (it != f->dialogTexts.end()) {
                    out = it->second.str();
                    return true;
                }
            }
        // Unlike the string source, this one has no text of the program's own to fall back on.
        return false;
    });
}

// ---- the version check ----

int versionBuildNumber(const PString& versionText) {
    // "13.1.1.4155" gives 4155, while "13.1." leaves an empty tail and gives -1. The digit test
    // also turns down signs, so "1.-5" gives -1.
    int dot = versionText.reverseFindChar('.');
    PString tail = dot < 0 ? versionText : versionText.subString(dot + 1);
    tail.trim();
    if (tail.isEmpty()) return -1;
    for (char c : tail.str())
        if (c < '0' || c > '9') return -1;
    return tail.toInt(-1);
}

LanguageVersionCheck checkLanguageVersion(const LanguageLibrary& library, PProfile& configuration,
                                          const std::function<void()>& hideSplash, const PString& programVersion) {
    if (library.getPath().isEmpty()) return LanguageVersionCheck::NotChecked;
    PString version = library.getVersion();
    // Tested before the setting is read, so a file without a version is reported even when the
    // check is switched off.
    if (version.isEmpty()) return LanguageVersionCheck::NoVersionInfo;
    int stored = configuration.getIntVal("SupportingDLL", "CheckLanguageVersion", 1);
    if (stored == 0) return LanguageVersionCheck::CheckOff;
    int mine = versionBuildNumber(programVersion);
    // The test for mine >= 0 keeps two unreadable versions, both -1, from counting as equal.
    if (versionBuildNumber(version) == mine && mine >= 0) return LanguageVersionCheck::UpToDate;

    if (hideSplash) hideSplash();
    PStringResManager* res = getStringResManager();
    int answer = MessageBox(nullptr, res->get(shellerr::kLanguageOutOfDateText).c_str(),
                            res->get(shellerr::kLanguageOutOfDateCaption).c_str(), MB_YESNO);
    // Any answer other than IDNO, including a failed message box, counts as wanting to be
    // reminded.
    if (answer == IDNO) {
        configuration.setIntVal("SupportingDLL", "CheckLanguageVersion", 0);
        return LanguageVersionCheck::StopReminding;
    }
    // A missing entry reads as 1 and is not written; another value, such as 2, is set to 1.
    if (stored != 1) configuration.setIntVal("SupportingDLL", "CheckLanguageVersion", 1);
    return LanguageVersionCheck::RemindAgain;
}

// May run before a language is loaded, since the string source looks up the file at each call.
void installStringResources(const LanguageLibrary& library) {
    library.installStringSource();
    installMessageTable();
}
