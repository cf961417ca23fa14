/*
 * Converts text between CP1252 and UTF-8 with wide text as the middle form; the two direct
 * functions at the end just chain the steps. kHigh serves both directions, indexed by byte on the
 * way in and searched by code point on the way out. Unusable input raises no error but leaves a
 * '?' or U+FFFD in the result.
 */
#include "besko/StringConv.h"

namespace {

// Code points of the bytes 0x80..0x9F; the rest of CP1252 equals Latin-1.
constexpr char32_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// U+0080 to U+009F are left to the table: U+0081 finds its own slot and gives 0x81, while U+0080
// has none and gives '?'.
char toCp1252(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c) return static_cast<char>(0x80 + i);
    return '?';
}

constexpr char32_t kReplacement = 0xFFFD;

}  // namespace

PWideString strToWide(const PString& s) {
    PWideString w;
    w.reserve(static_cast<size_t>(s.length()));
    for (char ch : s.str()) {
        // Where char is signed, 0xE9 would otherwise be negative and widen to a wrong code point.
        auto u = static_cast<unsigned char>(ch);
        w += static_cast<wchar_t>(u >= 0x80 && u < 0xA0 ? kHigh[u - 0x80] : u);
    }
    return w;
}

PString wideToStr(const PWideString& w) {
    std::string s;
    s.reserve(w.size());
    for (wchar_t c : w) s += toCp1252(static_cast<char32_t>(c));
    return PString(std::move(s));
}

std::string wideToUtf8(const PWideString& w) {
    std::string out;
    out.reserve(w.size());
    for (wchar_t wc : w) {
        auto c = static_cast<char32_t>(wc);
        // Replaced before the length is chosen, so U+FFFD goes out through the three-byte branch
        // as EF BF BD.
        if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = kReplacement;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

PWideString utf8ToWide(std::string_view in) {
    PWideString w;
    w.reserve(in.size());
    size_t i = 0;
    const size_t n = in.size();
    while (i < n) {
        auto b = static_cast<unsigned char>(in[i]);
        if (b < 0x80) {
            w += static_cast<wchar_t>(b);
            ++i;
            continue;
        }
        int len;
        char32_t c;
        // The smallest code point that needs this length. C0 80 decodes to 0, below 0x80, and is
        // thereby refused as overlong.
        char32_t min;
        if ((b & 0xE0) == 0xC0) {
            len = 2;
            c = b & 0x1F;
            min = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            len = 3;
            c = b & 0x0F;
            min = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            len = 4;
            c = b & 0x07;
            min = 0x10000;
        } else {
            w += static_cast<wchar_t>(kReplacement);
            ++i;
            continue;
        }
        int k = 1;
        for (; k < len && i + static_cast<size_t>(k) < n; ++k) {
            auto t = static_cast<unsigned char>(in[i + static_cast<size_t>(k)]);
            if ((t & 0xC0) != 0x80) break;
            // E2 82 AC builds up as 0x2, 0x82, 0x20AC.
            c = (c << 6) | (t & 0x3F);
        }
        if (k < len || c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            // The lead byte and the continuation bytes seen so far make one
            // malformed sequence.
            w += static_cast<wchar_t>(kReplacement);
            // Only the bytes that belonged together are skipped: E2 82 41 stops at k = 2, gives
            // one U+FFFD, and decoding resumes at 41.
            i += static_cast<size_t>(k);
            continue;
        }
        w += static_cast<wchar_t>(c);
        i += static_cast<size_t>(len);
    }
    return w;
}

std::string cp1252ToUtf8(const PString& s) { return wideToUtf8(strToWide(s)); }

PString utf8ToCp1252(std::string_view utf8) { return wideToStr(utf8ToWide(utf8)); }
