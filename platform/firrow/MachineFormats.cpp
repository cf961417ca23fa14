/*
 * Finds the formats folder, lists the names of the .ini files in it and loads their options to
 * pick a format for a disk file format. Listed names pass isValidMachineFormatName, and loadStored
 * applies it again before it builds a path, so a default name from the machine context is checked
 * too. GetBestCompatibleMachineFormat builds on GetCompatibleMachineFormats; the folder is looked
 * up afresh in each call, so nothing is cached here.
 */
#include "firrow/MachineFormats.h"
#include "corrith/corrith.h"
#include "firrow/StitchOptionsProfile.h"
#include "win32/files.h"
#include <algorithm>
#include <climits>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// One match is enough, even a directory with such a name; storedNames is the one that skips
// directories.
bool folderHoldsFormats(const PString& folder) {
    WIN32_FIND_DATA data;
    HANDLE h = FindFirstFile((folder.str() + "\\*.ini").c_str(), &data);
    if (h == INVALID_HANDLE_VALUE) return false;
    FindClose(h);
    return true;
}

std::vector<PString> storedNames(const PString& folder) {
    std::vector<PString> names;
    WIN32_FIND_DATA data;
    HANDLE h = FindFirstFile((folder.str() + "\\*.ini").c_str(), &data);
    if (h == INVALID_HANDLE_VALUE) return names;
    do {
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        std::string file = data.cFileName;
        // Cuts off the four characters of the ending: "Flat.INI" gives "Flat", and a bare ".ini"
        // gives an empty name, which the check below drops.
        PString name(file.substr(0, file.size() - 4));
        if (isValidMachineFormatName(name)) names.push_back(name);
    } while (FindNextFile(h, &data));
    FindClose(h);
    // The search promises no order, and GetCompatibleMachineFormats falls back on the first
    // compatible name, so sorting keeps that choice stable.
    std::sort(names.begin(), names.end(),
              [](const PString& a, const PString& b) { return strcasecmp(a.c_str(), b.c_str()) < 0; });
    return names;
}

bool folderExists(const PString& folder) {
    struct stat st {};
    return ::stat(platform::files::hostPath(folder.str()).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

PString defaultFormatName() {
    IConsoleApp* app = getConsoleApp();
    PProfileMachineContext* machine = app ? app->getMachineContext() : nullptr;
    return machine ? machine->getDefaultMachineFormat() : PString();
}

int loadStored(const PString& folder, const PString& name, StitchOptions& options) {
    // Refused before a path is built from the name; the callers here only compare the answer with
    // 0.
    if (!isValidMachineFormatName(name)) return 87;
    return StitchOptionsProfile(folder.str() + "\\" + name.str() + ".INI").loadOptions(options);
}

}  // namespace

PString getProgramFolder() {
    if (IConsoleApp* app = getConsoleApp()) {
        PString home = app->getHomeFolder();
        if (!home.isEmpty()) return home;
    }
    char buf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return PString();
    // readlink writes no terminating zero, so the length it returned sets the end of the string.
    std::string path(buf, static_cast<size_t>(n));
    return PString(path.substr(0, path.rfind('/')));
}

PString getMachineFormatsFolder() {
    IConsoleApp* app = getConsoleApp();
    PProfileWorkstationContext* ws = app ? app->getWorkstationContext() : nullptr;
    PString path = ws ? ws->getMachineFormatsPath() : PString();
    while (!path.isEmpty() && (path.str().back() == '\\' || path.str().back() == '/')) path.str().pop_back();
    if (!path.isEmpty() && folderHoldsFormats(path)) return path;
    PString program = getProgramFolder();
    if (program.isEmpty()) return PString();
    return PString(program.str() + "/Formats");
}

bool isValidMachineFormatName(const PString& name) {
    const std::string& s = name.str();
    if (s.empty() || s.size() > static_cast<size_t>(kMaxMachineFormatName)) return false;
    // Two dots are refused anywhere in the name, so "a..b" fails as well.
    if (s.find("..") != std::string::npos) return false;
    // Taken as unsigned, so that bytes from 128 up, as in UTF-8 letters, do not compare as below
    // 32 and get refused.
    for (unsigned char c : s)
        if (c < 32 || c == 127 || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' ||
            c == '>' || c == '|')
            return false;
    return true;
}

int GetMachineFormats(PList<PString>& names, PString& defaultName) {
    names.clear();
    defaultName = defaultFormatName();
    PString folder = getMachineFormatsFolder();
    // The default's name is already set at this point, so the caller has it even when the answer
    // is 3.
    if (folder.isEmpty() || !folderExists(folder)) return 3;
    for (const PString& n : storedNames(folder)) names.add(n);
    return 0;
}

int GetDefaultMachineFormat(PString& name, StitchOptions& options) {
    IConsoleApp* app = getConsoleApp();
    if (!app || !app->getMachineContext()) {
        name = PString();
        options = StitchOptions();
        return 6;
    }
    name = defaultFormatName();
    StitchOptions read;
    // Loaded into a local that is reset on failure, so the caller's options never hold a half-read
    // format; the name is kept and the answer is still 0.
    if (name.isEmpty() || loadStored(getMachineFormatsFolder(), name, read) != 0) read = StitchOptions();
    options = read;
    return 0;
}

int GetCompatibleMachineFormats(int diskFileFormat, PList<PString>& names, PString& preferred) {
    names.clear();
    preferred = PString();
    PString folder = getMachineFormatsFolder();
    if (folder.isEmpty() || !folderExists(folder)) return 3;
    PString def = defaultFormatName();
    for (const PString& n : storedNames(folder)) {
        StitchOptions o;
        // A format that cannot be read is passed over like an incompatible one and does not fail
        // the whole call.
        if (loadStored(folder, n, o) != 0 || !o.isCompatible(diskFileFormat)) continue;
        names.add(n);
        // The first compatible name is a stand-by until the default turns up: with A, B and C
        // compatible and B the default, preferred goes from A to B and stays there.
        if (preferred.isEmpty() || n.compareNoCase(def.str()) == 0) preferred = n;
    }
    return 0;
}

int GetBestCompatibleMachineFormat(int diskFileFormat, PString& name, StitchOptions& options) {
    PList<PString> names;
    PString preferred;
    StitchOptions read;
    // The preferred format is loaded a second time because the call before hands back names only;
    // if that load fails, the fallback below applies.
    if (GetCompatibleMachineFormats(diskFileFormat, names, preferred) == 0 && !preferred.isEmpty() &&
        loadStored(getMachineFormatsFolder(), preferred, read) == 0) {
        name = preferred;
        options = read;
        return 0;
    }
    name = PString();
    options = StitchOptions();
    // A code without an extension, or one that stores its format inside such as
    // PDFF_StitchContainer, leaves the default file format in place.
    if (machineFileExtension(diskFileFormat) && !holdsMachineFormat(diskFileFormat))
        options.setFileFormat(diskFileFormat);
    return 2;
}
