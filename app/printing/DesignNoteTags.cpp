/*
 * Builds and takes apart the tagged note lines, where splitting at the first "=" comes before a
 * needle comment's fixed fields are read.
 */
#include "printing/DesignNoteTags.h"
#include <cstdio>
#include <cstdlib>
#include <string>

namespace notetags {

bool isTagLine(const PString& line) { return line.str().compare(0, 3, "[-[") == 0; }

bool splitTagLine(const PString& line, PString& key, PString& value) {
    if (!isTagLine(line)) return false;
    const std::string& s = line.str();
    size_t eq = s.find('=');
    if (eq == std::string::npos) return false;
    key = PString(s.substr(0, eq));
    value = PString(s.substr(eq + 1));
    return true;
}

PString formatNeedleComment(int row, const PString& comment) {
    if (row < 0 || row > 999) return PString();
    char field[8];
    // Row 7 becomes "  7 ", four characters wide; the parser's offsets 3 and 4 depend on that
    // width.
    std::snprintf(field, sizeof field, "%3d ", row);
    return PString(std::string(kNeedleComment) + "=" + field + comment.str());
}

bool parseNeedleComment(const PString& line, int& row, PString& comment) {
    PString key, value;
    if (!splitTagLine(line, key, value) || key.str() != kNeedleComment) return false;
    const std::string& v = value.str();
    // Leading blanks are skipped, so "  7" reads as 7; a field without digits reads as 0.
    row = std::atoi(v.substr(0, 3).c_str());
    comment = v.size() > 4 ? PString(v.substr(4)) : PString();
    return true;
}

}  // namespace notetags
