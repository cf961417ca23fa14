/*
 * Turns typed search criteria into an SQL condition with question marks and the list of values
 * that fill them. Terms and values are added in the same order, so the n-th question mark belongs
 * to the n-th value; a new criterion must keep to that. Typed text goes into the values alone,
 * while column names come from the constants here. The validity check is separate from the
 * builders, which still produce a value for text that would fail it.
 */
#include "pellory/CriteriaFilter.h"
#include <charconv>
#include <cmath>
#include <cstdint>

namespace {
const char* const kGroupColumns[5] = {"group_id1", "group_id2", "group_id3", "group_id4", "group_id5"};
const char* const kKeywordColumns[3] = {"user1strg", "user2strg", "user3strg"};

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && isBlank(s[b])) ++b;
    while (e > b && isBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

void join(DesignFilter& f, const std::string& term) {
    if (!f.condition.empty()) f.condition += " AND ";
    f.condition += term;
}

// UPPER on both sides makes the match ignore case. The escape character is the backslash that
// LikeValue puts before literal wildcards.
std::string likeTerm(const char* column) { return std::string("UPPER(") + column + ") LIKE UPPER(?) ESCAPE '\\'"; }

// A size in millimetres, rounded to four decimals as the condition has
// always compared it.
double millimetres(const std::string& typed, double perUnit) {
    double v = ReadNumber(typed) * perUnit;
    if (!std::isfinite(v)) return v;
    // The largest double has 309 digits in fixed notation; with a sign, the point and four
    // decimals it still fits.
    char buffer[400];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 4);
    if (r.ec != std::errc()) return v;
    double rounded = v;
    std::from_chars(buffer, r.ptr, rounded);
    return rounded;
}

// from_chars takes no sign for an unsigned type, and the end test refuses trailing text, so "-5",
// "+5" and "12a" all fail.
bool wholeNumber(const std::string& typed, uint64_t low, uint64_t high) {
    std::string t = trim(typed);
    if (t.empty() || t.size() > 12) return false;
    uint64_t v = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    return r.ec == std::errc() && r.ptr == t.data() + t.size() && v >= low && v <= high;
}

bool sizeNumber(const std::string& typed) {
    std::string t = trim(typed);
    if (t.empty()) return false;
    double v = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    // from_chars can read "nan" and "inf", but NaN fails both comparisons and infinity the upper
    // one.
    return r.ec == std::errc() && r.ptr == t.data() + t.size() && v >= 0 && v <= 1000000000.0;
}

// A typed stitch count as the column compares it: whole stitches, from none
// to the most a design can have. A field the check refused (1e200, -5, a
// word) reads as the nearest count instead of a number no integer holds.
long stitchCount(const std::string& typed) {
    const double v = ReadNumber(typed);
    // Written as a negation so that NaN gives 0 too. The upper limit is tested before the cast,
    // which is undefined for a value out of range; a fraction is cut, so 12.9 gives 12.
    if (!(v > 0)) return 0;
    return v >= 4294967295.0 ? 4294967295L : static_cast<long>(v);
}

// Matches a design that has the group in any of the five columns, so the caller must add the same
// value five times. The parentheses keep the ORs together when AND joins the term to others.
std::string groupTerm() {
    std::string t = "(";
    for (int i = 0; i < 5; ++i) t += std::string(i ? " OR " : "") + kGroupColumns[i] + "=?";
    return t + ")";
}
}  // namespace

// Typing 50%* gives 50\%%, a literal percent sign followed by anything.
std::string LikeValue(const std::string& typed) {
    std::string out;
    for (char c : typed) {
        if (c == '*')
            out += '%';
        else if (c == '?')
            out += '_';
        else if (c == '%' || c == '_' || c == '\\')
            out += std::string("\\") + c;
        else
            out += c;
    }
    return out;
}

// Skips leading blanks and one plus sign, which from_chars would refuse, then reads as far as a
// number goes: " +12.5mm" gives 12.5. Text without a number, or a number out of range, gives 0.
double ReadNumber(const std::string& typed) {
    size_t b = 0;
    while (b < typed.size() && isBlank(typed[b])) ++b;
    if (b < typed.size() && typed[b] == '+') ++b;
    double v = 0;
    auto r = std::from_chars(typed.data() + b, typed.data() + typed.size(), v);
    return r.ec == std::errc() ? v : 0.0;
}

// Returns the code of the first field that fails, or 0 when they all pass. The by... flags are not
// consulted, so an empty range field fails even when its criterion is off.
int FirstInvalidCriteriaField(const CriteriaFields& f) {
    if (!wholeNumber(f.stitchesFrom, 1, 4294967295ULL)) return 1007;
    if (!wholeNumber(f.stitchesTo, 1, 4294967295ULL)) return 1008;
    if (!sizeNumber(f.widthFrom)) return 1040;
    if (!sizeNumber(f.widthTo)) return 1041;
    if (!sizeNumber(f.heightFrom)) return 1042;
    if (!sizeNumber(f.heightTo)) return 1043;
    return 0;
}

// With byName, the name rose* and freeOnly set, the condition is the LIKE term for design_id, then
// AND status=?, with the values rose% and kFreeDesignStatus. With no criterion set, condition and
// values are both empty.
DesignFilter BuildCriteriaFilter(const CriteriaFields& f) {
    DesignFilter out;
    if (f.byName) {
        join(out, likeTerm("design_id"));
        out.values.emplace_back(LikeValue(trim(f.name)));
    }
    if (f.byStitches) {
        join(out, "stitch_nr>=? AND stitch_nr<=?");
        out.values.emplace_back(stitchCount(f.stitchesFrom));
        out.values.emplace_back(stitchCount(f.stitchesTo));
    }
    if (f.byWidth) {
        join(out, "width_mm>=? AND width_mm<=?");
        out.values.emplace_back(millimetres(f.widthFrom, f.millimetresPerUnit));
        out.values.emplace_back(millimetres(f.widthTo, f.millimetresPerUnit));
    }
    if (f.byHeight) {
        join(out, "height_mm>=? AND height_mm<=?");
        out.values.emplace_back(millimetres(f.heightFrom, f.millimetresPerUnit));
        out.values.emplace_back(millimetres(f.heightTo, f.millimetresPerUnit));
    }
    if (f.freeOnly) {
        join(out, "status=?");
        out.values.emplace_back(kFreeDesignStatus);
    }
    std::string keyword = trim(f.keyword);
    // A blank keyword adds no term, even when its box is ticked.
    if (f.byKeyword && !keyword.empty()) {
        std::string term = "(";
        for (int i = 0; i < 3; ++i) {
            term += std::string(i ? " OR " : "") + likeTerm(kKeywordColumns[i]);
            out.values.emplace_back(LikeValue(keyword));
        }
        join(out, term + ")");
    }
    if (f.category != 0) {
        join(out, groupTerm());
        for (int i = 0; i < 5; ++i) out.values.emplace_back(static_cast<long>(f.category));
    }
    return out;
}

// The status value goes in before the five group values because its question mark comes first.
DesignFilter BuildCategoryFilter(int category, bool freeOnly) {
    DesignFilter out;
    if (freeOnly) {
        out.condition = "status=? AND ";
        out.values.emplace_back(kFreeDesignStatus);
    }
    out.condition += groupTerm();
    for (int i = 0; i < 5; ++i) out.values.emplace_back(static_cast<long>(category));
    return out;
}

// An empty list gives an empty condition, not one that matches nothing.
DesignFilter BuildNamesFilter(const std::vector<std::string>& names) {
    DesignFilter out;
    for (const std::string& n : names) {
        out.condition += std::string(out.condition.empty() ? "" : " OR ") + "design_id=?";
        out.values.emplace_back(n);
    }
    return out;
}
