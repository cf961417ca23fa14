#include "besko/PQuantity.h"
#include <cctype>
#include <charconv>
#include <cstdio>
#include <string>

namespace {
// Millimetres per unit of each suffix the texts may carry.
struct Unit {
    const char* suffix;
    double mm;
};
constexpr Unit kUnits[] = {{"mm", 1.0}, {"cm", 10.0}, {"in", 25.4}, {"\"", 25.4}};
}  // namespace

PMillimeter::PMillimeter(const PString& text) : value_(0.0) {
    const std::string& s = text.str();
    size_t at = s.find_first_not_of(" \t");
    if (at == std::string::npos) return;
    double v = 0.0;
    const char* begin = s.data() + at;
    if (*begin == '+') ++begin;
    auto [end, ec] = std::from_chars(begin, s.data() + s.size(), v);
    if (ec != std::errc()) return;
    std::string rest(end, s.data() + s.size());
    size_t b = rest.find_first_not_of(" \t");
    rest = b == std::string::npos ? std::string() : rest.substr(b, rest.find_last_not_of(" \t") - b + 1);
    for (char& c : rest) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    double scale = 1.0;
    for (const Unit& u : kUnits)
        if (rest == u.suffix) scale = u.mm;
    value_ = v * scale;
}

PString PMillimeter::getString(int width, int decimals) const {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%*.*f mm", width, decimals, value_);
    return PString(buf);
}
