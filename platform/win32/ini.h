// The INI file engine behind the profile functions and the profile class.
#pragma once
#include "win32/windows.h"
#include <string>
#include <vector>

namespace platform::ini {
bool getString(const std::string& path, const std::string& section, const std::string& key, std::string& out);
std::vector<std::string> sectionNames(const std::string& path);
std::vector<std::string> keyNames(const std::string& path, const std::string& section);
// Sets key to value; a null value deletes the key, a null key the section
// (every section of that name). False when the file cannot be written, or is
// larger than the read bound (writing it would lose its tail).
bool write(const std::string& path, const std::string& section, const std::string* key, const std::string* value);
}  // namespace platform::ini
