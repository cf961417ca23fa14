#pragma once
// Texts kept on one line of a settings file: control characters and '%' are
// written as %XX (two upper-case hex digits), everything else as it is.
#include <string>

namespace tamsic {

std::string escapeLineText(const std::string& text);
// False (and `out` not to be used) for a stray control character or a '%'
// not followed by two upper-case hex digits.
bool unescapeLineText(const std::string& text, std::string& out);

}  // namespace tamsic
