// Reading what a test's code wrote: a file's bytes, an archive's entry names,
// a PDF's text, and an environment setting changed for the test's scope.
#pragma once
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

// The file's bytes ("" when it cannot be read).
inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// What a shell command prints on standard output.
inline std::string commandOutput(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        std::array<char, 256> buf;
        while (fgets(buf.data(), buf.size(), p)) out += buf.data();
        pclose(p);
    }
    return out;
}

// The archive's entry names, one a line, as `unzip -Z1` lists them.
inline std::string zipListing(const std::string& archive) { return commandOutput("unzip -Z1 '" + archive + "' 2>&1"); }

// A PDF file's text as `pdftotext -layout` reads it (pages end with a form
// feed), and one of its facts ("Pages", "Title", "Page size", ...) as
// `pdfinfo` lists them ("" when it has none).
inline std::string pdfText(const std::string& pdf) { return commandOutput("pdftotext -layout '" + pdf + "' - 2>&1"); }
inline std::string pdfInfo(const std::string& pdf, const std::string& fact) {
    std::istringstream info(commandOutput("pdfinfo '" + pdf + "' 2>&1"));
    for (std::string line; std::getline(info, line);)
        if (line.rfind(fact + ":", 0) == 0) {
            size_t value = line.find_first_not_of(' ', fact.size() + 1);
            return value == std::string::npos ? "" : line.substr(value);
        }
    return "";
}

// An environment setting with another value (none for a null value) until
// the object goes.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ScopedEnv(const char* name, const std::string& value) : ScopedEnv(name, value.c_str()) {}
    ~ScopedEnv() {
        if (old_) {
            setenv(name_.c_str(), old_->c_str(), 1);
        } else {
            unsetenv(name_.c_str());
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};
