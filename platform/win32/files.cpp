/*
 * Implements Win32-style file calls on top of POSIX ones. A caller's path goes through hostPath,
 * which swaps separators, maps a drive letter and corrects letter case, and the result goes to
 * stat, unlink, mkdir or the copy loop; _fullpath works on the text alone and touches neither
 * drives nor case. Drive letters live in one mutex-guarded table that setDriveRoot fills and
 * hostPath reads. A search runs in order: FindFirstFile gathers the matches into a heap object
 * whose address is the handle, FindNextFile steps through it, and FindClose frees it.
 */
#include "win32/files.h"
#include "core/SafeFile.h"
#include "core/platform.h"
#include "win32/drives.h"
#include "win32/process.h"
#include "win32/windows.h"
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <memory>
#include <mutex>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform::files {

// Walks both strings once and remembers only the last '*', so no recursion is needed. On a
// mismatch that star takes one more character and matching resumes after it. For "stack.log"
// against "*.LOG" the star grows over "stack", then ".log" matches and both strings end together,
// which gives true.
bool matchesNoCase(const std::string& name, const std::string& pattern) {
    size_t n = 0, p = 0, starP = std::string::npos, starN = 0;
    auto same = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || same(pattern[p], name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            // The star first stands for nothing; starN marks where its text would end.
            starP = p++;
            starN = n;
        } else if (starP != std::string::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // The name is used up here, so a pattern with anything but stars left over fails.
    return p == pattern.size();
}

namespace {
struct DriveRoots {
    std::mutex m;
    std::map<char, std::string> roots;  // upper-case letters
    void resetState() {
        std::lock_guard<std::mutex> g(m);
        roots.clear();
    }
};
DriveRoots& driveRoots() { return platform::processState<DriveRoots>(); }

// The folder a drive letter stands for: the one set, else the environment's
// PLATFORM_DRIVE_<letter>; empty when none.
std::string driveRoot(char letter) {
    // Keys are stored in upper case, so "c:" and "C:" find the same folder.
    letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    {
        // The lock ends with this block, and the folder is returned as a copy, so a later
        // setDriveRoot cannot change it under the caller.
        std::lock_guard<std::mutex> g(driveRoots().m);
        auto it = driveRoots().roots.find(letter);
        if (it != driveRoots().roots.end()) return it->second;
    }
    std::string var = std::string("PLATFORM_DRIVE_") + letter;
    const char* env = std::getenv(var.c_str());
    // A value that does not start with '/' counts as no folder, which keeps drive paths absolute.
    return env && env[0] == '/' ? std::string(env) : std::string();
}
}  // namespace

// An empty folder removes the entry, after which the environment variable decides again.
void setDriveRoot(char letter, const std::string& folder) {
    letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    std::lock_guard<std::mutex> g(driveRoots().m);
    if (folder.empty())
        driveRoots().roots.erase(letter);
    else
        driveRoots().roots[letter] = folder;
}

// Rebuilds the path from left to right, so each component is looked up in a parent whose spelling
// is already corrected. With "logs/stack.log" on disk, "Logs\Stack.log" becomes "logs", then
// "logs/", then "logs/stack.log".
std::string hostPath(const std::string& path) {
    std::string p = path;
    for (char& c : p)
        if (c == '\\') c = '/';
    if (p.empty()) return p;
    // A drive prefix stands for the folder configured for its letter.
    if (p.size() >= 2 && p[1] == ':' && std::isalpha(static_cast<unsigned char>(p[0]))) {
        std::string root = driveRoot(p[0]);
        if (!root.empty()) {
            while (root.size() > 1 && root.back() == '/') root.pop_back();
            std::string rest = p.substr(2);
            // With the root "/srv/c/", "C:\a" gives "/srv/c/a"; "C:a" gives the same, since the
            // missing slash is put in.
            p = root + (rest.empty() || rest[0] != '/' ? "/" : "") + rest;
        }
    }
    std::string out = p[0] == '/' ? "/" : "";
    size_t start = p[0] == '/' ? 1 : 0;
    // The bound includes p.size() so that a path ending in '/' passes through once more with an
    // empty part and keeps its slash.
    while (start <= p.size()) {
        size_t slash = p.find('/', start);
        std::string part = p.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!part.empty()) {
            std::string candidate = out + part;
            struct stat st;
            // lstat does not follow links, so a link whose target is gone still counts as existing
            // and keeps its name.
            if (part != "." && part != ".." && ::lstat(candidate.c_str(), &st) != 0) {
                // If the folder cannot be opened, the component stays as written and the later
                // system call reports the failure.
                if (DIR* d = ::opendir(out.empty() ? "." : out.c_str())) {
                    while (dirent* e = ::readdir(d)) {
                        // Where several entries differ only in case, the first that readdir
                        // returns is taken.
                        if (::strcasecmp(e->d_name, part.c_str()) == 0) {
                            candidate = out + e->d_name;
                            break;
                        }
                    }
                    ::closedir(d);
                }
            }
            out = candidate;
        }
        if (slash == std::string::npos) break;
        out += '/';
        start = slash + 1;
    }
    return out;
}

}  // namespace platform::files

namespace {
// A snapshot of the matches taken when the search began; files created or deleted later do not
// alter it. next is the index of the entry FindNextFile hands out.
struct FindState {
    std::vector<WIN32_FIND_DATA> entries;
    size_t next = 0;
};

// folder must be empty or end in '/', because the name is appended directly. If stat fails, the
// entry keeps its name with zero attributes and size.
void filesFill(WIN32_FIND_DATA& d, const std::string& folder, const char* name) {
    d = WIN32_FIND_DATA{};
    std::snprintf(d.cFileName, sizeof d.cFileName, "%s", name);
    struct stat st;
    std::string full = folder + name;
    if (::stat(full.c_str(), &st) == 0) {
        d.dwFileAttributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
        uint64_t size = static_cast<uint64_t>(st.st_size);
        // The 64-bit size is split in two halves: 5 GiB is 0x140000000, so high is 1 and low is
        // 0x40000000.
        d.nFileSizeHigh = static_cast<DWORD>(size >> 32);
        d.nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFFu);
    }
}
}  // namespace

HANDLE FindFirstFile(LPCSTR pattern, WIN32_FIND_DATA* data) {
    if (!pattern || !data) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    std::string p = pattern;
    for (char& c : p)
        if (c == '\\') c = '/';
    // Wildcards work in the last component only: "logs\*.txt" splits into the folder "logs/" and
    // the name pattern "*.txt".
    size_t slash = p.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : p.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? p : p.substr(slash + 1);
    std::string host = folder.empty() ? std::string() : platform::files::hostPath(folder);
    if (!host.empty() && host.back() != '/') host += '/';
    auto state = std::make_unique<FindState>();
    if (DIR* d = ::opendir(host.empty() ? "." : host.c_str())) {
        while (dirent* e = ::readdir(d)) {
            // Entries keep readdir's order, and "." and ".." are listed too when the pattern
            // matches them.
            if (!platform::files::matchesNoCase(e->d_name, name)) continue;
            WIN32_FIND_DATA entry;
            filesFill(entry, host, e->d_name);
            state->entries.push_back(entry);
        }
        ::closedir(d);
    } else if (errno == ENOENT || errno == ENOTDIR) {
        SetLastError(ERROR_PATH_NOT_FOUND);  // the folder itself is missing
        return INVALID_HANDLE_VALUE;
    }
    // A folder that failed to open for another reason, such as missing permission, also ends up
    // here with no entries.
    if (state->entries.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    *data = state->entries[0];
    // Entry 0 has just been handed out, so FindNextFile starts at 1.
    state->next = 1;
    // Ownership passes to the handle; the memory stays allocated until FindClose.
    return reinterpret_cast<HANDLE>(state.release());
}

BOOL FindNextFile(HANDLE find, WIN32_FIND_DATA* data) {
    auto* state = reinterpret_cast<FindState*>(find);
    if (!state || find == INVALID_HANDLE_VALUE || !data) return FALSE;
    if (state->next >= state->entries.size()) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    *data = state->entries[state->next++];
    return TRUE;
}

// The handle dangles after this and must not be passed to any find call again.
BOOL FindClose(HANDLE find) {
    if (!find || find == INVALID_HANDLE_VALUE) return FALSE;
    delete reinterpret_cast<FindState*>(find);
    return TRUE;
}

// stat follows links, so a link to a folder reports as a directory.
DWORD GetFileAttributes(LPCSTR path) {
    struct stat st;
    if (!path || ::stat(platform::files::hostPath(path).c_str(), &st) != 0) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_FILE_ATTRIBUTES;
    }
    return S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
}

BOOL CopyFile(LPCSTR from, LPCSTR to, BOOL failIfExists) {
    if (!from || !to) return FALSE;
    std::string src = platform::files::hostPath(from), dst = platform::files::hostPath(to);
    struct stat st;
    // Checked before the source is opened, so an existing target is reported even when the source
    // is missing.
    if (failIfExists && ::stat(dst.c_str(), &st) == 0) {
        SetLastError(ERROR_FILE_EXISTS);
        return FALSE;
    }
    // Only a regular file is copied: a pipe or a device would be waited on
    // (or read without end).
    platform::files::ReadStatus why = platform::files::ReadStatus::Ok;
    int in = platform::files::openRegularFile(src, &why);
    if (in < 0) {
        SetLastError(why == platform::files::ReadStatus::Missing ? ERROR_FILE_NOT_FOUND : ERROR_ACCESS_DENIED);
        return FALSE;
    }
    // The temporary name extends the target's own path, so both lie in one folder and the rename
    // does not have to cross file systems.
    std::string tmp = dst + ".copy-XXXXXX";
    int out = ::mkstemp(tmp.data());
    bool ok = out >= 0;
    char buf[65536];
    while (ok) {
        ssize_t n = ::read(in, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            ok = false;
            break;
        }
        // write may accept fewer bytes than asked, so the rest is sent again from where it
        // stopped.
        for (ssize_t done = 0; ok && done < n;) {
            ssize_t w = ::write(out, buf + done, static_cast<size_t>(n - done));
            if (w <= 0)
                ok = false;
            else
                done += w;
        }
    }
    ::close(in);
    if (out >= 0) {
        // mkstemp creates the file readable by its owner alone; this widens it to the usual mode.
        if (ok) ::fchmod(out, 0644);
        // The copy is on the disk before it takes the target's name.
        if (ok && ::fsync(out) != 0) ok = false;
        if (::close(out) != 0) ok = false;
        // rename replaces an existing target in one step, so a reader sees either the old file or
        // the whole new one.
        if (ok) ok = ::rename(tmp.c_str(), dst.c_str()) == 0;
        if (!ok) ::unlink(tmp.c_str());
    }
    if (!ok) SetLastError(ERROR_ACCESS_DENIED);
    return ok ? TRUE : FALSE;
}

BOOL DeleteFile(LPCSTR path) {
    if (!path || ::unlink(platform::files::hostPath(path).c_str()) != 0) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    return TRUE;
}

// Makes the last component only; the parent must exist, and a name already taken fails too.
BOOL CreateDirectory(LPCSTR path, void* security) {
    (void)security;
    if (!path || ::mkdir(platform::files::hostPath(path).c_str(), 0755) != 0) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    return TRUE;
}

// Resolves the path as text, without asking whether it exists or following links. From "/home/u",
// "..\a\.\b" becomes "/home/a/b", which needs max to be at least 10.
char* _fullpath(char* buf, const char* path, size_t max) {
    if (!buf || !path) return nullptr;
    std::string p = path;
    bool absolute = !p.empty() && (p[0] == '/' || p[0] == '\\');
    if (!absolute) {
        char cwd[4096];
        if (!::getcwd(cwd, sizeof cwd)) return nullptr;
        std::string full = cwd;
        full += '/';
        full += p;
        p = full;
    }
    std::vector<std::string> parts;
    size_t i = 0;
    while (i <= p.size()) {
        size_t j = p.find_first_of("/\\", i);
        if (j == std::string::npos) j = p.size();
        std::string part = p.substr(i, j - i);
        if (part == "..") {
            // A ".." at the root has nothing to remove and stays at the root.
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        i = j + 1;
    }
    std::string out;
    for (auto& part : parts) {
        out += '/';
        out += part;
    }
    if (out.empty()) out.push_back('/');
    // The extra byte is for the terminating zero; buf is untouched when the result does not fit.
    if (out.size() + 1 > max) return nullptr;
    std::memcpy(buf, out.c_str(), out.size() + 1);
    return buf;
}
