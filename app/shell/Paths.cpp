/*
 * Takes path texts apart, joins and converts them purely as text, finds the program file through
 * /proc, and keeps one configured common folder that the setter stores and the getter copies out.
 */
#include "shell/Paths.h"
#include "core/platform.h"
#include <climits>
#include <unistd.h>

namespace shellpaths {
namespace {
struct CommonFiles {
    PString folder;
};
PString& commonFiles() { return platform::processState<CommonFiles>().folder; }
}  // namespace

bool isSeparator(char c) { return c == '\\' || c == '/'; }

PString folderOf(const PString& path) {
    for (int i = path.length() - 1; i >= 0; --i)
        if (isSeparator(path[i])) return path.left(i + 1);
    // A drive without a folder ("C:prog.exe") keeps its drive.
    if (path.length() >= 2 && path[1] == ':') return path.left(2);
    return PString();
}

PString join(const PString& folder, const PString& name) {
    if (folder.isEmpty()) return name;
    if (isSeparator(folder[folder.length() - 1])) return folder + name;
    // A folder without any separator does not count as backslashed, so "C:" joined with "a.txt"
    // gives "C:/a.txt".
    bool backslashed = folder.findChar('\\') >= 0 && folder.findChar('/') < 0;
    return folder + (backslashed ? '\\' : '/') + name;
}

bool isAbsolute(const PString& path) {
    if (path.isEmpty()) return false;
    return isSeparator(path[0]) || (path.length() >= 2 && path[1] == ':');
}

PString toHostPath(const PString& path) {
    PString r(path);
    r.replaceAll("\\", "/");
    return r;
}

PString programFilePath() {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return PString();
    // readlink writes no terminating zero, so the text's length must come from the returned count.
    return PString(buf, static_cast<size_t>(n));
}

bool getCommonFilesFolder(PString& folder) {
    if (commonFiles().isEmpty()) return false;
    folder = commonFiles();
    return true;
}

void setCommonFilesFolder(const PString& folder) { commonFiles() = folder; }

}  // namespace shellpaths
