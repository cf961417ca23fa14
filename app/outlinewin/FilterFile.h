// The named segment filters' file "qrdflt.ini" as text: what its values
// read as, and which names can be its section names. Its values come from
// outside (a file anyone may edit), so every reader is bounded and skips
// what it cannot use.
#pragma once
#include "besko/PString.h"
#include <string>
#include <vector>

namespace filterfile {
// The codes of a "HIDETYPE" value, read until one cannot be read ("..."
// gives none); at most 1000.
std::vector<int> readTypeCodes(const std::string& value);
// The rows of a "HIDETHREAD" value: integers read while each lies in
// 0 .. threadCount - 1, stopping at the first that does not.
std::vector<int> readThreadRows(const std::string& value, int threadCount);
// Whether a filter name can be a section name of the file: not empty, and
// without "[", "]", "=", CR or LF.
bool isValidName(const PString& name);
}  // namespace filterfile
