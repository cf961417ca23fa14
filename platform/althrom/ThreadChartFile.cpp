/*
 * Converts between chart text and lists of threads, and reads such text from files. parseChart
 * cuts the text into lines and hands those that hold a thread to parseLine, which splits,
 * unescapes and range-checks the fields before it builds the thread. readChartFile puts a
 * size-bounded file read in front of that, and readTable uses it to fill a ThreadTable. chartText
 * goes the other way; escape and unescape must stay mirror images, or names it writes would not
 * come back the same.
 */
#include "althrom/ThreadChartFile.h"
#include "core/SafeFile.h"
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace threadchart {
namespace {

std::string escape(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

bool unescape(const std::string& s, std::string& out) {
    out.clear();
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        // Steps onto the character after the backslash; a backslash that ends the text escapes
        // nothing and is refused.
        if (++i == s.size()) return false;
        switch (s[i]) {
        case '\\': out += '\\'; break;
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        default: return false;
        }
    }
    return true;
}

// A whole decimal integer in [low, high].
bool wholeNumber(const std::string& s, long low, long high, long& value) {
    if (s.empty() || s.size() > 11) return false;
    char* end = nullptr;
    value = std::strtol(s.c_str(), &end, 10);
    // strtol stops at the first character it can't use, so "12x" leaves end at the x and fails. A
    // number too big for long comes back clamped to its limits, which the ranges asked for here
    // exclude.
    return *end == '\0' && value >= low && value <= high;
}

bool parseLine(const std::string& line, int brand, ThreadProperty& t, std::string& why) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        // Empty fields are kept: two tabs in a row give an empty field between them, and a tab at
        // the end gives an empty last one, so the count below is exact.
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    if (fields.size() != 5) return why = "expected 5 fields, found " + std::to_string(fields.size()), false;
    // Measured on the field as written, before its escapes are undone.
    for (const std::string& f : fields)
        if (f.size() > kMaxFieldBytes) return why = "a field is too long", false;
    std::string code, name;
    if (!unescape(fields[0], code) || !unescape(fields[1], name)) return why = "a bad escape", false;
    long rgb[3] = {0, 0, 0};
    size_t at = 0;
    for (int k = 0; k < 3; ++k) {
        const size_t comma = fields[2].find(',', at);
        // The first two rounds need a comma after the number and the third must not find one:
        // "10,20" fails at k = 1 and "1,2,3,4" at k = 2.
        if ((k < 2) == (comma == std::string::npos)) return why = "the colour is not red,green,blue", false;
        const std::string part = fields[2].substr(at, k < 2 ? comma - at : std::string::npos);
        if (!wholeNumber(part, 0, 255, rgb[k])) return why = "a colour value outside 0 to 255", false;
        at = comma + 1;
    }
    long type = 0;
    if (!wholeNumber(fields[3], -1000000, 1000000, type)) return why = "the type is not a number", false;
    char* end = nullptr;
    const double thickness = std::strtod(fields[4].c_str(), &end);
    // strtod also accepts "inf" and "nan" and turns "1e999" into infinity, hence the isfinite
    // test.
    if (fields[4].empty() || *end != '\0' || !std::isfinite(thickness) || thickness < 0)
        return why = "the thickness is not a number of at least 0", false;
    // Reached once every field has passed, so a refused line leaves t untouched.
    t = ThreadProperty(RGB(rgb[0], rgb[1], rgb[2]), PString(name.c_str()), PString(code.c_str()), brand);
    t.setType(static_cast<int>(type));
    t.setThickness(thickness);
    return true;
}

}  // namespace

bool parseChart(const std::string& text, int brand, std::vector<ThreadProperty>& threads, std::string& why) {
    threads.clear();
    if (text.size() > kMaxFileBytes) return why = "the file is too large", false;
    // The number checks and the PString construction work on C strings, which end at a NUL:
    // without this, whatever followed one inside a field would be dropped unnoticed.
    if (text.find('\0') != std::string::npos) return why = "the file is not text", false;
    size_t start = 0;
    int number = 0;
    // Threads gather here and move to the caller's list after the last line, so a refusal halfway
    // leaves that list empty.
    std::vector<ThreadProperty> read;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        // Counts skipped lines too, so the number in the message is the line's place in the file.
        ++number;
        // Files with CRLF line ends leave a carriage return here that would otherwise end up in
        // the thickness field and fail it.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        if (read.size() >= kMaxThreads) return why = "more than " + std::to_string(kMaxThreads) + " threads", false;
        ThreadProperty t;
        std::string lineWhy;
        if (!parseLine(line, brand, t, lineWhy)) return why = "line " + std::to_string(number) + ": " + lineWhy, false;
        read.push_back(t);
    }
    threads = std::move(read);
    return true;
}

std::string chartText(const std::vector<ThreadProperty>& threads) {
    // The heading starts with '#', so parseChart skips it.
    std::string text = "# code\tname\tred,green,blue\ttype\tthickness (mm)\n";
    for (const ThreadProperty& t : threads) {
        char colour[64];
        std::snprintf(colour, sizeof colour, "%d,%d,%d\t%d\t", GetRValue(t.colour), GetGValue(t.colour),
                      GetBValue(t.colour), t.getType());
        char thickness[64];
        // parseLine refuses a negative or non-finite thickness, and one such line would cost the
        // whole chart, so it is written as 0.
        const double th = std::isfinite(t.getThickness()) && t.getThickness() >= 0 ? t.getThickness() : 0.0;
        // 17 significant digits are enough for a double to read back as the same value.
        std::snprintf(thickness, sizeof thickness, "%.17g", th);
        text += escape(t.code.str()) + '\t' + escape(t.name.str()) + '\t' + colour + thickness + '\n';
    }
    return text;
}

ReadResult readChartFile(const std::string& path, int brand, std::vector<ThreadProperty>& threads, std::string& why) {
    threads.clear();
    std::string data;
    const platform::files::ReadStatus status = platform::files::readWholeRegularFile(path, kMaxFileBytes, data);
    if (status != platform::files::ReadStatus::Ok) {
        why = platform::files::describe(status);
        // Missing is kept apart from the other failures because callers may take it for an empty
        // chart.
        return status == platform::files::ReadStatus::Missing ? ReadResult::Missing : ReadResult::Unreadable;
    }
    return parseChart(data, brand, threads, why) ? ReadResult::Ok : ReadResult::Unreadable;
}

}  // namespace threadchart

int readTable(const PString& path, ThreadTable& table, int) {
    std::vector<ThreadProperty> threads;
    std::string why;
    const threadchart::ReadResult read = threadchart::readChartFile(hostPath(path), 0, threads, why);
    table.setThreads(read == threadchart::ReadResult::Ok ? std::move(threads) : std::vector<ThreadProperty>{});
    return read == threadchart::ReadResult::Ok ? 0 : read == threadchart::ReadResult::Missing ? 1 : 2;
}
