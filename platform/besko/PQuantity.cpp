/*
 * Reads lengths and percentages from text and writes values back with their unit. Both length
 * constructors that take text go through one parser that answers in millimetres, and the inch one
 * divides the result back to inches. Percentages are parsed separately and ignore whatever follows
 * the number.
 */
#include "besko/PQuantity.h"
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace {
// Millimetres per unit of each suffix the texts may carry.
struct Unit {
    const char* suffix;
    double mm;
};
constexpr Unit kUnits[] = {{"mm", 1.0}, {"cm", 10.0}, {"in", 25.4}, {"\"", 25.4}};

constexpr double kMmPerInch = 25.4;

// The length of the text in millimetres, a text without a unit being in the
// unit of 'plain' millimetres; 0 for a text that holds no number.
double readLength(const std::string& s, double plain) {
    size_t at = s.find_first_not_of(" \t");
    if (at == std::string::npos) return 0.0;
    double v = 0.0;
    const char* begin = s.data() + at;
    // from_chars accepts neither leading blanks nor a plus sign, so both are stepped over first.
    if (*begin == '+') ++begin;
    auto [end, ec] = std::from_chars(begin, s.data() + s.size(), v);
    if (ec != std::errc()) return 0.0;
    std::string rest(end, s.data() + s.size());
    size_t b = rest.find_first_not_of(" \t");
    rest = b == std::string::npos ? std::string() : rest.substr(b, rest.find_last_not_of(" \t") - b + 1);
    for (char& c : rest) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The plain scale stays when the rest is empty or matches no suffix. "2.5 CM" folds to "cm"
    // and gives 2.5 * 10 = 25 mm.
    double scale = plain;
    for (const Unit& u : kUnits)
        if (rest == u.suffix) scale = u.mm;
    return v * scale;
}
}  // namespace

PMillimeter::PMillimeter(const PString& text) : value_(readLength(text.str(), 1.0)) {}

PMillimeter::PMillimeter(const PInch& length) : value_(length.getValue() * kMmPerInch) {}

PString PMillimeter::getString(int width, int decimals) const {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%*.*f mm", width, decimals, value_);
    return PString(buf);
}

// With 25.4 as the plain scale a bare number cancels back to itself: "2" becomes 50.8 mm, then 2
// in.
PInch::PInch(const PString& text) : value_(readLength(text.str(), kMmPerInch) / kMmPerInch) {}

PString PInch::getString(int width, int decimals) const {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%*.*f in", width, decimals, value_);
    return PString(buf);
}

PString PEmbPoint::getDensityStringWithUnits(int mode) const {
    // Zero, negative, NaN and infinite spacings all become 0, and the spi branch tests for that
    // before dividing. An inch is 254 points, so a spacing of 4 gives 254 / 4 = 63.5.
    double points = value_ > 0 && std::isfinite(value_) ? value_ : 0.0;
    char buf[64];
    if (mode == 5)
        std::snprintf(buf, sizeof buf, "%.2f mm", points / 10.0);
    else if (mode == 6)
        std::snprintf(buf, sizeof buf, "%.1f spi", points > 0 ? 254.0 / points : 0.0);
    else
        std::snprintf(buf, sizeof buf, "%.1f pt", points);
    return PString(buf);
}

PPercent::PPercent(const PString& text) : value_(0.0) {
    const std::string& s = text.str();
    size_t at = s.find_first_not_of(" \t");
    if (at == std::string::npos) return;
    const char* begin = s.data() + at;
    if (*begin == '+') ++begin;
    double v = 0.0;
    auto [end, ec] = std::from_chars(begin, s.data() + s.size(), v);
    // from_chars also reads "inf" and "nan"; the finite test keeps those at 0.
    if (ec == std::errc() && std::isfinite(v)) value_ = v;
}

PString PPercent::getString(int width, int decimals) const {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%*.*f%%", width, decimals, value_);
    return PString(buf);
}
