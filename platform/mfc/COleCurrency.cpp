/*
 * Converts between a locale's text and an amount held as a whole number of ten-thousandths, so no
 * floating-point rounding comes in. Parsing reads units and decimals apart and joins them only
 * when the whole text fits; formatting splits them again and gives empty text unless the status is
 * valid.
 */
#include "mfc/COleCurrency.h"
#include <cctype>
#include <cstdlib>
#include <string>

COleCurrency::COleCurrency(long units, long fractionalUnits)
    : m_cur(static_cast<int64_t>(units) * 10000 + fractionalUnits) {}

BOOL COleCurrency::ParseCurrency(LPCTSTR text, DWORD, LCID lcid) {
    // Set first so that each early return leaves the status invalid; m_cur then keeps its earlier
    // value.
    status_ = invalid;
    if (!text) return FALSE;
    std::string name = platform::locale::nameOf(lcid);
    std::string dec = platform::locale::decimalSeparator(name), group = platform::locale::groupSeparator(name);
    std::string s = text;
    size_t i = 0;
    auto blank = [&](size_t k) { return k < s.size() && std::isspace(static_cast<unsigned char>(s[k])); };
    while (blank(i)) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    int64_t units = 0, frac = 0;
    int digits = 0, decimals = 0;
    bool inFraction = false;
    while (i < s.size()) {
        char c = s[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            if (inFraction) {
                // A fifth decimal is refused, not rounded, even when it is zero.
                if (++decimals > 4) return FALSE;
                frac = frac * 10 + (c - '0');
            } else {
                units = units * 10 + (c - '0');
                // Tested after each digit, so units cannot itself overflow on a long run of
                // digits.
                if (units > 922337203685477LL) return FALSE;
            }
            ++digits;
            ++i;
        } else if (!inFraction && !dec.empty() && s.compare(i, dec.size(), dec) == 0) {
            inFraction = true;
            // A grouping separator needs a digit before it and is refused after the decimal
            // separator. The sizes of the groups are not checked.
            i += dec.size();
        } else if (!inFraction && digits && !group.empty() && s.compare(i, group.size(), group) == 0) {
            i += group.size();
        } else {
            break;
        }
    }
    while (blank(i)) ++i;
    if (!digits || i != s.size()) return FALSE;
    // Pads to four decimals: with a decimal comma, "12,5" has frac 5, which becomes 5000, and
    // m_cur is 125000.
    for (; decimals < 4; ++decimals) frac *= 10;
    m_cur = units * 10000 + frac;
    if (negative) m_cur = -m_cur;
    status_ = valid;
    return TRUE;
}

CString COleCurrency::Format(DWORD, LCID lcid) const {
    if (status_ != valid) return CString();
    std::string dec = platform::locale::decimalSeparator(platform::locale::nameOf(lcid));
    int64_t v = m_cur < 0 ? -m_cur : m_cur;
    std::string out = (m_cur < 0 ? "-" : "") + std::to_string(v / 10000);
    std::string frac = std::to_string(v % 10000);
    // Restores leading zeros lost in the number: 120005 splits into 12 and 5, which must read
    // "0005". For 125000 the zeros at the end then go, leaving "5".
    frac.insert(0, 4 - frac.size(), '0');
    while (!frac.empty() && frac.back() == '0') frac.pop_back();
    if (!frac.empty()) out += dec + frac;
    return CString(out);
}
