/*
 * Finds an installed version of the drawing program and copies macros and a workspace into it.
 * CorelVersion holds the steps the versions share and asks its virtual methods for keys and
 * folders; CorelVersionFacts answers them from the strings each concrete class hands to its
 * constructor. chooseCorelVersion tries the versions from newest to oldest and gives the caller
 * the object to work with. Paths are built by joinCorelPath, which answers an empty text when one
 * is too long, and copyFolderTree refuses empty paths, so an overlong folder ends the copy there.
 */
#include "artwork/CorelVersion.h"
#include "corel/server.h"
#include "corrith/contexts.h"
#include "corrith/corrith.h"
#include "win32/files.h"
#include "win32/registry.h"
#include "win32/shellfolders.h"
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>

namespace {

constexpr size_t kPathBuffer = 260;

// Null without a console application; callers test for it and go on with a default.
PProfileWorkstationContext* workstation() {
    IConsoleApp* app = getConsoleApp();
    return app ? app->getWorkstationContext() : nullptr;
}

bool isSeparator(char c) { return c == '/' || c == '\\'; }

// Reads a text value of at most 260 bytes; false when missing or longer.
bool readText(HKEY key, const char* name, PString& out) {
    char buffer[kPathBuffer] = {};
    // Tells the query how much room there is; a longer value makes it fail instead of being cut.
    DWORD size = sizeof buffer;
    DWORD type = 0;
    if (RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return false;
    // A registry string may be stored without its terminating zero, so the search for the end
    // stops at the buffer's size.
    out = PString(buffer, strnlen(buffer, sizeof buffer));
    return true;
}

}  // namespace

PString joinCorelPath(const PString& folder, const PString& part) {
    std::string joined = folder.str();
    std::string rest = part.str();
    // The part loses its leading separators only when there is a folder: "/a/" and "/b" give
    // "/a/b", while an empty folder leaves "/b" absolute.
    if (!joined.empty()) {
        while (!rest.empty() && isSeparator(rest.front())) rest.erase(0, 1);
        if (!isSeparator(joined.back())) joined += '/';
    }
    joined += rest;
    // The limit counts the terminating zero, so the longest result has 259 characters.
    if (joined.size() >= kPathBuffer) return PString();
    return PString(joined);
}

PString guidToString(const GUID& g) {
    // The text takes 36 characters and a terminating zero.
    char text[40];
    std::snprintf(text, sizeof text, "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X", g.Data1, g.Data2, g.Data3,
                  g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
    return PString(text);
}

int CorelVersion::installWorkspace() {
    PString base;
    // Without a context the base becomes the bare version folder, a relative path that
    // copyFolderTree refuses, so nothing is copied.
    if (PProfileWorkstationContext* context = workstation()) base = context->getCorelWorkspacePath();
    appendVersionFolder(base);
    PString gms;
    if (getGmsFolder(gms)) copyFolderTree(joinCorelPath(base, "GMS"), gms);
    PString workspace;
    if (getUserWorkspaceFolder(workspace)) copyFolderTree(joinCorelPath(base, "Workspace"), workspace);
    setLastWorkspaceUsed(joinCorelPath(workspace, "Tavik Workspace.CW_"));
    return 1;
}

int CorelVersion::isInstalled() {
    // Class keys carry braces in their names, and guidToString leaves them out.
    PString key = PString("CLSID\\{") + guidToString(getClassId()) + "}";
    HKEY handle = nullptr;
    if (RegOpenKeyEx(HKEY_CLASSES_ROOT, key, 0, KEY_READ, &handle) != ERROR_SUCCESS) return 0;
    RegCloseKey(handle);
    PString folder;
    if (!getInstallFolder(folder)) return 0;
    // Without a folder the program's path would name the working folder.
    if (folder.isEmpty()) return 0;
    PString program = joinCorelPath(folder, "Programs/CorelDRW.EXE");
    if (program.isEmpty()) return 0;
    struct stat st {};
    return stat(platform::files::hostPath(program.str()).c_str(), &st) == 0 ? 1 : 0;
}

int CorelVersion::setLastWorkspaceUsed(const PString& value) {
    PString keyName;
    getUserSettingsKey(keyName);
    HKEY key = nullptr;
    // Opens an existing key only; where this version has no settings for the user, none are
    // created.
    if (RegOpenKeyEx(HKEY_CURRENT_USER, keyName, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return 0;
    // The size includes the terminating zero, as REG_SZ data requires.
    RegSetValueEx(key, "LastWorkspaceUsed", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                  static_cast<DWORD>(value.length() + 1));
    RegCloseKey(key);
    return 1;
}

int CorelVersion::getLastWorkspaceUsed(PString& out) {
    PString keyName;
    getUserSettingsKey(keyName);
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, keyName, 0, KEY_READ, &key) != ERROR_SUCCESS) return 0;
    // Clears the text, so that an earlier content is not taken for the stored value.
    if (!readText(key, "LastWorkspaceUsed", out)) out.empty();
    RegCloseKey(key);
    return 1;
}

GUID CorelVersionFacts::getClassId() { return facts_.classId; }

int CorelVersionFacts::getInstallFolder(PString& out) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, facts_.setupKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return 0;
    if (!readText(key, "Destination", out)) out.empty();
    RegCloseKey(key);
    return 1;
}

int CorelVersionFacts::getUserWorkspaceFolder(PString& out) {
    char folder[kPathBuffer] = {};
    // SHGetFolderPath expects room for MAX_PATH characters, which is 260, so the buffer must not
    // shrink.
    if (SHGetFolderPath(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder) != 0) return 0;
    // The stored folder begins with a separator, which the join drops, and ends with one, which it
    // keeps.
    out = joinCorelPath(folder, facts_.userWorkspaceFolder);
    return 1;
}

int CorelVersionFacts::getGmsFolder(PString& out) {
    PString folder;
    // The folder can still be empty on success; the result is then relative, and copyFolderTree
    // refuses it as a target.
    if (!getInstallFolder(folder)) return 0;
    out = joinCorelPath(folder, "Draw/GMS");
    return 1;
}

int CorelVersionFacts::getUserSettingsKey(PString& out) {
    out = facts_.userSettingsKey;
    return 1;
}

int CorelVersionFacts::appendVersionFolder(PString& path) {
    path = joinCorelPath(path, facts_.versionFolder);
    return 1;
}

CorelVersion12::CorelVersion12()
    : CorelVersionFacts({platform::corel::CLSID_Drawing12, "SOFTWARE\\Corel\\Setup\\CorelDRAW Graphics Suite 12",
                         "/Corel/Graphics12/User Workspace/CorelDRAW12/", "Software\\Corel\\CorelDRAW\\12.0\\CorelDRAW",
                         "12"}) {}
CorelVersion13::CorelVersion13()
    : CorelVersionFacts({platform::corel::CLSID_Drawing13, "SOFTWARE\\Corel\\Setup\\CorelDRAW Graphics Suite 13",
                         "/Corel/Graphics13/User Workspace/CorelDRAW/", "Software\\Corel\\CorelDRAW\\13.0\\CorelDRAW",
                         "13"}) {}
// The workspace folder says X4 where the keys and the version folder say 14, and version 12 ends
// its folder differently, so these strings cannot be formed from the number.
CorelVersion14::CorelVersion14()
    : CorelVersionFacts({platform::corel::CLSID_Drawing14, "SOFTWARE\\Corel\\Setup\\CorelDRAW Graphics Suite 14",
                         "/Corel/CorelDRAW Graphics Suite X4/User Workspace/CorelDRAW/",
                         "Software\\Corel\\CorelDRAW\\14.0\\CorelDRAW", "14"}) {}

CorelVersion* chooseCorelVersion() {
    int max = 14;
    if (PProfileWorkstationContext* context = workstation()) max = context->getMaxCorelVersion();
    // Ownership leaves through release(); a version that is not installed is deleted with its
    // unique_ptr.
    auto tryVersion = [](std::unique_ptr<CorelVersion> v) -> CorelVersion* {
        return v->isInstalled() == 1 ? v.release() : nullptr;
    };
    // With a limit of 13, version 14 is passed over, 13 is tried, and 12 follows if 13 is not
    // installed.
    if (max > 13)
        if (CorelVersion* v = tryVersion(std::make_unique<CorelVersion14>())) return v;
    if (max > 12)
        if (CorelVersion* v = tryVersion(std::make_unique<CorelVersion13>())) return v;
    return tryVersion(std::make_unique<CorelVersion12>());
}

void copyFolderTree(const PString& from, const PString& to) {
    namespace fs = std::filesystem;
    // An empty or relative source would copy the working folder.
    if (from.isEmpty() || !isSeparator(from[0])) return;
    if (to.isEmpty() || !isSeparator(to[0])) return;
    const std::string source = platform::files::hostPath(from.str());
    // Makes one level only and has no effect on a folder that exists. Doing it before the entries
    // are walked gives each subfolder its parent.
    CreateDirectory(to, nullptr);
    std::error_code error;
    fs::directory_iterator it(source, error);
    if (error) return;
    for (const fs::directory_entry& entry : it) {
        const std::string name = entry.path().filename().string();
        PString src = joinCorelPath(from, name);
        PString dst = joinCorelPath(to, name);
        if (src.isEmpty() || dst.isEmpty()) continue;
        std::error_code e;
        // Describes the link itself, while status() below follows it; the pair lets linked files
        // be copied and linked folders be left out.
        fs::file_status link = entry.symlink_status(e);
        if (e) continue;
        fs::file_status target = entry.status(e);
        if (e) continue;
        if (fs::is_directory(target)) {
            // A linked folder may lead back into the tree or anywhere else.
            if (!fs::is_symlink(link)) copyFolderTree(src, dst);
            continue;
        }
        if (!fs::is_regular_file(target)) continue;
        struct stat srcStat {};
        if (stat(platform::files::hostPath(src.str()).c_str(), &srcStat) != 0) continue;
        struct stat dstStat {};
        bool dstExists = stat(platform::files::hostPath(dst.str()).c_str(), &dstStat) == 0;
        // A copy of the same age or newer stays, so a file changed later in the target is not
        // lost. FALSE lets CopyFile overwrite an older one.
        if (!dstExists || dstStat.st_mtime < srcStat.st_mtime) CopyFile(src, dst, FALSE);
    }
}
