// A private temporary folder for one test, removed with its contents.
#pragma once
#include "testing/platform/TestPaths.h"
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

class TempDir {
public:
    TempDir() {
        std::string t = (std::filesystem::temp_directory_path() / "brind-XXXXXX").string();
        if (!mkdtemp(t.data())) throw std::runtime_error("cannot make a temporary folder");
        path = t;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string file(const std::string& name) const { return (path / name).string(); }
    std::string str() const { return path.string(); }

    std::filesystem::path path;
};

// The process's working folder set to a folder for one scope and set back
// after it, so that a dialog shows a folder by the name it was given.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::filesystem::path& folder) { std::filesystem::current_path(folder); }
    ~WorkingFolder() {
        std::error_code ec;
        std::filesystem::current_path(back_, ec);
    }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    std::filesystem::path back_ = std::filesystem::current_path();
};

// A program's folder as the installer lays it down: "Config.ini" naming a
// data folder beside it, and optionally a configuration profile there.
class ProgramFolder {
public:
    explicit ProgramFolder(const std::string& config = {}) {
        std::filesystem::create_directories(data());
        writeText(dir_.path / "Config.ini", "[Paths]\r\nData=" + data().string() + "\r\n");
        if (!config.empty()) writeText(data() / "qrdcfg.ini", config);
#ifdef BRIND_BROSKIN_FILE
        std::error_code ec;  // a test program built without the library has none to lay down
        std::filesystem::copy_file(BRIND_BROSKIN_FILE, dir_.path / "Broskin.DLL", ec);
#endif
    }
    std::filesystem::path program() const { return dir_.path / "brindlemar"; }
    std::filesystem::path data() const { return dir_.path / "data"; }
    const std::filesystem::path& root() const { return dir_.path; }

private:
    static void writeText(const std::filesystem::path& p, const std::string& text);
    TempDir dir_;
};

#include <fstream>
inline void ProgramFolder::writeText(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}
