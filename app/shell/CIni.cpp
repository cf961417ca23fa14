/*
 * Turns INI text into a flat list of tidied lines and answers each lookup by scanning that list.
 * Load and LoadText both discard the lines held before, so queries see only the latest text. A
 * lookup finds the section's header line first, then walks the key lines directly below it; the
 * first match wins.
 */
#include "shell/CIni.h"
#include "core/SafeFile.h"
#include "win32/files.h"
#include "win32/windows.h"
#include <climits>
#include <cstdio>

void CIni::AddLine(std::string line) {
    if (line.empty() || line[0] == '#') return;
    size_t b = line.find_first_not_of(" \t");
    line = b == std::string::npos ? std::string() : line.substr(b);
    size_t eq = line.find('=');
    // The blank after '=' goes first, so that eq still points at the '=' when the one before it is
    // removed: "Key = 5" becomes "Key =5", then "Key=5".
    if (eq != std::string::npos && eq >= 2) {
        if (eq + 1 < line.size() && line[eq + 1] == ' ') line.erase(eq + 1, 1);
        if (line[eq - 1] == ' ') line.erase(eq - 1, 1);
    }
    m_lines.push_back(PString(std::move(line)));
}

void CIni::LoadText(const std::string& text) {
    m_lines.clear();
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size()) {
            AddLine(std::move(line));
            // A moved-from string has no promised content, so it is emptied before the next line
            // is gathered.
            line.clear();
            ++i;  // the LF after it
            continue;
        }
        line += text[i];
    }
    // The last line need not end with CR LF.
    if (!line.empty()) AddLine(std::move(line));
}

int CIni::Load(const PString& path) {
    m_lines.clear();
    // Only a regular file of a sane size is read: a pipe or a device is
    // refused rather than waited on.
    constexpr size_t kMaxBytes = 16u << 20;
    std::string bytes;
    if (platform::files::readRegularFile(platform::files::hostPath(path.str()), kMaxBytes, bytes) !=
        platform::files::ReadStatus::Ok) {
        char text[600];
        std::snprintf(text, sizeof text, "%s can't be opened for reading", path.c_str());
        MessageBox(nullptr, text, nullptr, MB_ICONERROR);
        return -1;
    }
    LoadText(bytes);
    return 0;
}

int CIni::FindSection(const PString& name) const {
    PString header = "[" + name + "]";
    for (size_t i = 0; i < m_lines.size(); ++i)
        if (m_lines[i] == header) return static_cast<int>(i);
    return -1;
}

// The match is case-sensitive. The walk stops at the first line that is not of key form, such as
// the next "[name]", so a key of a later section is not found by mistake.
int CIni::FindKey(int start, const PString& key, PString& value) const {
    PString prefix = key + "=";
    for (size_t i = start < 0 ? 0 : static_cast<size_t>(start); i < m_lines.size(); ++i) {
        const std::string& l = m_lines[i].str();
        size_t eq = l.find('=');
        if (l.size() < 3 || eq == std::string::npos || eq < 1) return -1;
        if (l.compare(0, prefix.str().size(), prefix.str()) == 0) {
            value = PString(l.substr(prefix.str().size()));
            return static_cast<int>(i);
        }
    }
    return -1;
}

int CIni::GetString(const PString& section, const PString& key, PString& value) const {
    int s = FindSection(section);
    if (s < 0) return -1;
    return FindKey(s + 1, key, value) < 0 ? -1 : 0;
}

// Leaves value untouched when the key is missing. Reading stops at the first non-digit: "-12abc"
// gives -12.
int CIni::GetInt(const PString& section, const PString& key, int& value) const {
    PString text;
    if (GetString(section, key, text) < 0) return -1;
    const std::string& t = text.str();
    size_t i = 0;
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    long long v = 0;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
        v = v * 10 + (t[i] - '0');
        // Bounding at each digit also keeps the next multiplication by ten within long long.
        if (v > INT_MAX) v = INT_MAX;  // a huge count is bounded, not wrapped
    }
    value = static_cast<int>(negative ? -v : v);
    return 0;
}
