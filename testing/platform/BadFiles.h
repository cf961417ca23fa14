// Files a user may find in place of the ones the program keeps (unreadable,
// another user's, a FIFO, a link to a device, a folder, or bytes the program
// cannot take), how to lay each down, and a digest of a folder that shows
// whether anything in it changed.
#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace badfiles {

// The test user that owns "another user's" files when a run is root.
constexpr uid_t kTestUser = 65534;

enum class Kind { Unreadable, ForeignOwned, Fifo, DeviceLink, Folder, Content };
struct BadFile {
    std::string what;
    Kind kind;
    std::string content;  // the bytes of Content (and of the two kinds that are regular files)
};

// The kinds that are no matter of content, with a readable content where
// the kind is a regular file.
inline std::vector<BadFile> specialFiles(const std::string& content) {
    return {{"unreadable", Kind::Unreadable, content},
            {"another user's", Kind::ForeignOwned, content},
            {"a FIFO", Kind::Fifo, {}},
            {"a link to a device", Kind::DeviceLink, {}},
            {"a folder", Kind::Folder, {}}};
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Lays the bad file down at path for a program running as user 'runAs'.
// Answers "" when done, else why this run cannot make it: a root program
// reads every file, and only root can give a file to another user.
inline std::string lay(const BadFile& f, const std::string& path, uid_t runAs = geteuid()) {
    const bool root = geteuid() == 0;
    switch (f.kind) {
    case Kind::Unreadable:
        if (runAs == 0) return "a program run as root reads every file";
        writeBytes(path, f.content);
        if (root && chown(path.c_str(), runAs, static_cast<gid_t>(-1)) != 0) return "cannot give the file away";
        chmod(path.c_str(), 0);
        return {};
    case Kind::ForeignOwned: {
        if (!root) return "only root can make a file of another user";
        writeBytes(path, f.content);
        uid_t other = runAs == kTestUser ? 0 : kTestUser;
        if (chown(path.c_str(), other, static_cast<gid_t>(-1)) != 0) return "cannot give the file away";
        return {};
    }
    case Kind::Fifo:
        if (mkfifo(path.c_str(), 0644) != 0) return "cannot make a FIFO";
        break;
    case Kind::DeviceLink:
        if (symlink("/dev/zero", path.c_str()) != 0) return "cannot make a link";
        return {};
    case Kind::Folder:
        if (mkdir(path.c_str(), 0755) != 0) return "cannot make a folder";
        break;
    case Kind::Content: writeBytes(path, f.content); break;
    }
    if (root && runAs != 0) (void)!lchown(path.c_str(), runAs, static_cast<gid_t>(-1));
    return {};
}

// Everything in the folder, its sub-folders included, and what each entry
// is: kind, mode, owner, and for a regular file its size and a hash of its
// bytes (read without blocking: nothing but regular files is opened).
inline std::map<std::string, std::string> digest(const std::filesystem::path& folder) {
    std::map<std::string, std::string> r;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        const std::string path = it->path().string();
        struct stat st;
        if (lstat(path.c_str(), &st) != 0) continue;
        std::ostringstream d;
        d << std::oct << st.st_mode << std::dec << " uid " << st.st_uid;
        if (S_ISLNK(st.st_mode)) {
            d << " link to " << std::filesystem::read_symlink(it->path(), ec).string();
        } else if (S_ISREG(st.st_mode)) {
            // Root reads a mode-000 file too; others see its size only.
            // The standard library hashes each block: the folder may hold
            // the program itself, which a loop of the test's own would read
            // a byte at a time, slowly in an unoptimised, sanitized build.
            uint64_t hash = 14695981039346656037ull;
            if (FILE* in = std::fopen(path.c_str(), "rb")) {
                char buf[65536];
                size_t n;
                while ((n = std::fread(buf, 1, sizeof buf, in)) > 0)
                    hash = (hash ^ std::hash<std::string_view>{}(std::string_view(buf, n))) * 1099511628211ull;
                std::fclose(in);
            }
            d << " size " << st.st_size << " hash " << std::hex << hash;
        }
        r[it->path().lexically_relative(folder).string()] = d.str();
    }
    return r;
}

}  // namespace badfiles
