/*
 * Implements the searching, cutting, case and number conversions of the byte string. Letter case
 * rests on two single-byte mappings, one down and one up, and the comparisons that ignore case use
 * the downward one. Positions count bytes, and a failed search gives -1 instead of npos. The
 * editing methods change the string in place and return it so calls can be chained, while the
 * cutting methods return new strings.
 */
#include "besko/PString.h"
#include <cerrno>
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <vector>

char pstringFoldCase(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    // Upper and lower case lie 32 apart in ASCII and in the accented range; the four letters
    // tested further down do not follow that distance and are mapped singly.
    if (u >= 'A' && u <= 'Z') return static_cast<char>(u + 32);
    // CP1252 upper-case letters: À..Þ except × (0xD7), and Š Œ Ž Ÿ.
    if (u >= 0xC0 && u <= 0xDE && u != 0xD7) return static_cast<char>(u + 32);
    if (u == 0x8A) return static_cast<char>(0x9A);
    if (u == 0x8C) return static_cast<char>(0x9C);
    if (u == 0x8E) return static_cast<char>(0x9E);
    if (u == 0x9F) return static_cast<char>(0xFF);
    return c;
}

bool PString::equalsNoCase(std::string_view o) const {
    if (o.size() != s_.size()) return false;
    for (size_t i = 0; i < o.size(); ++i)
        if (pstringFoldCase(s_[i]) != pstringFoldCase(o[i])) return false;
    return true;
}

// Orders by folded bytes, taken as unsigned so that accented letters sort after ASCII ones. When
// one text is a prefix of the other the shorter comes first: "Ab" against "abc" gives -1.
int PString::compareNoCase(std::string_view o) const {
    size_t n = std::min(o.size(), s_.size());
    for (size_t i = 0; i < n; ++i) {
        unsigned char a = static_cast<unsigned char>(pstringFoldCase(s_[i]));
        unsigned char b = static_cast<unsigned char>(pstringFoldCase(o[i]));
        if (a != b) return a < b ? -1 : 1;
    }
    if (s_.size() == o.size()) return 0;
    return s_.size() < o.size() ? -1 : 1;
}

// A negative start counts as 0, and a start past the end finds nothing.
int PString::find(std::string_view what, int from) const {
    if (from < 0) from = 0;
    auto p = s_.find(what, static_cast<size_t>(from));
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int PString::findChar(char c, int from) const {
    if (from < 0) from = 0;
    auto p = s_.find(c, static_cast<size_t>(from));
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int PString::reverseFindChar(char c) const {
    auto p = s_.rfind(c);
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int PString::findOneOf(std::string_view chars, int from) const {
    if (from < 0) from = 0;
    auto p = s_.find_first_of(chars, static_cast<size_t>(from));
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

PString PString::subString(int start, int count) const {
    if (start < 0) start = 0;
    // substr throws when the start lies beyond the end, so such a start answers an empty string
    // here. A count that reaches too far is cut by substr itself.
    if (start >= length()) return PString();
    size_t n = count < 0 ? std::string::npos : static_cast<size_t>(count);
    return PString(s_.substr(static_cast<size_t>(start), n));
}

PString PString::right(int count) const {
    if (count <= 0) return PString();
    if (count >= length()) return *this;
    return PString(s_.substr(s_.size() - static_cast<size_t>(count)));
}

PString& PString::trim() {
    const char* ws = " \t\r\n\f\v";
    auto b = s_.find_first_not_of(ws);
    if (b == std::string::npos) {
        s_.clear();
        return *this;
    }
    auto e = s_.find_last_not_of(ws);
    s_ = s_.substr(b, e - b + 1);
    return *this;
}

// The upper-case partner of a letter (ASCII and CP1252); other bytes stay.
static char pstringUpperCase(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u >= 'a' && u <= 'z') return static_cast<char>(u - 32);
    // à..þ except ÷ (0xF7); ß (0xDF) has no upper-case partner.
    if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return static_cast<char>(u - 32);
    if (u == 0x9A) return static_cast<char>(0x8A);
    if (u == 0x9C) return static_cast<char>(0x8C);
    if (u == 0x9E) return static_cast<char>(0x8E);
    // 0xFF needs its own case: subtracting 32 would give 0xDF, which is ß and not Ÿ.
    if (u == 0xFF) return static_cast<char>(0x9F);
    return c;
}

PString& PString::toUpper() {
    for (auto& c : s_) c = pstringUpperCase(c);
    return *this;
}

PString& PString::toLower() {
    for (auto& c : s_) c = pstringFoldCase(c);
    return *this;
}

PString& PString::replaceAll(std::string_view what, std::string_view with) {
    // An empty pattern matches at every position, so the loop below would never end.
    if (what.empty()) return *this;
    size_t pos = 0;
    while ((pos = s_.find(what, pos)) != std::string::npos) {
        s_.replace(pos, what.size(), with);
        // Continues behind the inserted text, so a replacement that contains the pattern is not
        // replaced again: "a" to "aa" turns "aba" into "aabaa".
        pos += with.size();
    }
    return *this;
}

int PString::toInt(int dflt) const {
    const char* p = s_.c_str();
    while (*p == ' ' || *p == '\t') ++p;
    char* end = nullptr;
    // strtol sets errno on overflow but never resets it, so an older ERANGE would otherwise be
    // taken for this call's.
    errno = 0;
    long v = std::strtol(p, &end, 10);
    if (end == p) return dflt;
    // The explicit bounds matter where long is wider than int; where both have 32 bits, ERANGE
    // catches the overflow.
    if (errno == ERANGE || v > 2147483647L || v < -2147483647L - 1) return dflt;
    return static_cast<int>(v);
}

double PString::toDouble(double dflt) const {
    const char* p = s_.c_str();
    const char* e = p + s_.size();
    while (p < e && (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')) ++p;
    if (p < e && *p == '+') {
        ++p;
        // With the plus skipped, from_chars would accept the minus and read "+-5" as -5.
        if (p < e && *p == '-') return dflt;
    }
    double v = 0;
    auto r = std::from_chars(p, e, v, std::chars_format::general);
    if (r.ec == std::errc::invalid_argument) return dflt;
    if (r.ec == std::errc::result_out_of_range) return dflt;
    return v;
}

PString PString::fromDouble(double v) {
    char buf[64];
    // to_chars writes no terminator, so the text is bounded by the returned pointer.
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return PString(std::string(buf, r.ptr));
}

PString PString::fromInt(long long v) { return PString(std::to_string(v)); }

PString PString::format(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    va_list ap2;
    // The measuring pass uses up ap, so the writing pass needs its own copy of the arguments.
    va_copy(ap2, ap);
    int n = std::vsnprintf(nullptr, 0, fmt, ap);
    va_end(ap);
    std::string out;
    if (n > 0) {
        // The measured length leaves out the terminating zero, hence one extra byte that is not
        // copied to the result. An error or an empty result skips this and gives an empty string.
        std::vector<char> buf(static_cast<size_t>(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), fmt, ap2);
        out.assign(buf.data(), static_cast<size_t>(n));
    }
    va_end(ap2);
    return PString(std::move(out));
}

std::string hostPath(const PString& path) {
    std::string p = path.str();
    for (char& c : p)
        if (c == '\\') c = '/';
    return p;
}
