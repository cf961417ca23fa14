// A private folder for one fuzz run's files, removed when the run ends;
// memory-backed where the system has such a folder, since every safe write
// is flushed to disk.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

inline const std::string& fuzzFolder() {
    // Never destroyed: the removal at exit still needs it.
    static const std::string& folder = *new std::string([] {
        std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string tmpl = (base / "brindfuzzXXXXXX").string();
        if (!mkdtemp(tmpl.data())) abort();
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(fuzzFolder(), ec);
        });
        return tmpl;
    }());
    return folder;
}
