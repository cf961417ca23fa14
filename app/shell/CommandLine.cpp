/*
 * Splits a command line in one pass from left to right, and rebuilds the process's own command
 * line as text in the form the splitter reads. An argument that holds blanks but no quotes comes
 * through both steps whole, still wrapped in its quotes.
 */
#include "shell/CommandLine.h"
#include <fstream>
#include <iterator>
#include <string>

void splitCommandLine(const PString& text, PList<PString>& args) {
    const std::string& s = text.str();
    const size_t n = s.size();
    auto addToken = [&](size_t from, size_t to) {
        // Only a text that starts with blanks makes an empty token here; it
        // would otherwise stand in for the program path.
        if (to > from) args.add(PString(s.substr(from, to - from)));
    };
    auto skipBlanks = [&](size_t i) {
        while (i < n && s[i] == ' ') ++i;
        return i;
    };
    bool quoted = false;
    size_t start = 0;
    size_t i = 0;
    while (i < n) {
        char c = s[i];
        if (c == '"' && !quoted) {
            quoted = true;
            ++i;
        } else if (c == '"') {
            quoted = false;
            // The closing quote belongs to the argument: a "b c" d gives a, then "b c" with its
            // quotes, then d.
            addToken(start, i + 1);
            // Without this return the final addToken would add the same argument again, since
            // start has not moved.
            if (i + 1 == n) return;
            i = skipBlanks(i + 1);
            start = i;
        } else if (c == ' ' && !quoted) {
            addToken(start, i);
            i = skipBlanks(i);
            start = i;
        } else {
            ++i;
        }
    }
    addToken(start, n);
}

PString systemCommandLine() {
    // Linux lists the arguments here, each ended by a zero byte. If the file cannot be read, the
    // result is an empty line.
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    PString line;
    size_t from = 0;
    while (from < raw.size()) {
        size_t end = raw.find('\0', from);
        if (end == std::string::npos) end = raw.size();
        std::string arg = raw.substr(from, end - from);
        if (!line.isEmpty()) line += ' ';
        if (arg.find(' ') != std::string::npos)
            line += PString("\"" + arg + "\"");
        else
            line += PString(arg);
        from = end + 1;
    }
    return line;
}
