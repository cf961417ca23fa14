// The order manifest's reader: the lines of an INI text, sections and keys
// found in order. Only CR LF ends a line.
#pragma once
#include "besko/PString.h"
#include <vector>

class CIni {
public:
    // Reads the file's lines (empty and '#' lines dropped, leading blanks and
    // one blank on each side of the first '=' removed): 0, or -1 (with a
    // message when the file cannot be opened).
    int Load(const PString& path);
    // Reads the lines of a text as Load reads a file's.
    void LoadText(const std::string& text);
    // The line index of "[name]"; -1 when none.
    int FindSection(const PString& name) const;
    // From line 'start' on, within the key lines: the index of "key=..." with
    // its value; -1 when the key lines end first.
    int FindKey(int start, const PString& key, PString& value) const;
    int GetString(const PString& section, const PString& key, PString& value) const;
    // The value as a decimal integer (leading blanks, sign, digits; none: 0).
    int GetInt(const PString& section, const PString& key, int& value) const;

    const std::vector<PString>& Lines() const { return m_lines; }

private:
    void AddLine(std::string line);
    std::vector<PString> m_lines;
};
