#include "outlinewin/FilterFile.h"
#include <sstream>

namespace {
constexpr const char* kFilterFileAbsent = "...";
}  // namespace

std::vector<int> filterfile::readTypeCodes(const std::string& value) {
    std::vector<int> codes;
    if (value == kFilterFileAbsent) return codes;
    std::istringstream in(value);
    long code = 0;
    while (codes.size() < 1000 && in >> code) codes.push_back(static_cast<int>(code));
    return codes;
}

std::vector<int> filterfile::readThreadRows(const std::string& value, int threadCount) {
    std::vector<int> rows;
    if (value == kFilterFileAbsent) return rows;
    std::istringstream in(value);
    long row = 0;
    // A negative value ends the list as one beyond the threads does: neither
    // names a thread.
    while (in >> row && row >= 0 && row < threadCount) rows.push_back(static_cast<int>(row));
    return rows;
}

bool filterfile::isValidName(const PString& name) {
    if (name.isEmpty()) return false;
    for (char c : std::string(name.c_str()))
        if (c == '[' || c == ']' || c == '=' || c == '\r' || c == '\n') return false;
    return true;
}
