/*
 * Converts densities between millimetres, inches and lines per inch, prints quantities with two
 * decimals and reads such text back. Reading runs strtod first, matches what is left against the
 * unit suffixes, and hands number and unit to convertPUnits. Printing converts nothing, so the
 * caller brings the value into the unit beforehand.
 */
#include "besko/PUnits.h"
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
const char* suffixOf(int unit) {
    switch (unit) {
    case kDensityInches: return "in";
    case kDensityLinesPerInch: return "l/in";
    default: return "mm";
    }
}
}  // namespace

double convertPUnits(int kind, double value, int unit, int toUnit) {
    if (kind != kQuantityDensity) return value;
    // Lines per inch ignores toUnit: 0.4 mm gives 25.4 / 0.4 = 63.5, and 25.4 / 63.5 gives 0.4
    // back.
    switch (unit) {
    case kDensityInches: return toUnit ? value / 25.4 : value * 25.4;
    // Lines per inch is the inverse of the spacing, both ways.
    case kDensityLinesPerInch: return value != 0 ? 25.4 / value : 0.0;
    default: return value;
    }
}

PString renderPUnitQuantity(int unit, double value, int withUnit) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", value);
    std::string s = buf;
    if (withUnit) s += std::string(" ") + suffixOf(unit);
    return PString(s);
}

int evaluateRenderedQuantity(int kind, const PString& text, int unit, double& value) {
    const char* p = text.c_str();
    char* end = nullptr;
    double v = std::strtod(p, &end);
    // Besides text without a number, this refuses "inf", "nan" and overflow such as "1e999".
    if (end == p || !std::isfinite(v)) return 0;
    std::string rest = end;
    size_t a = rest.find_first_not_of(" \t"), b = rest.find_last_not_of(" \t");
    rest = a == std::string::npos ? std::string() : rest.substr(a, b - a + 1);
    int u = unit;
    if (!rest.empty()) {
        if (rest == "mm")
            u = kDensityMillimetres;
        else if (rest == "in" || rest == "\"")
            u = kDensityInches;
        else if (rest == "l/in" || rest == "lpi")
            u = kDensityLinesPerInch;
        else
            return 0;
    }
    // Tested before converting, because convertPUnits would turn 0 l/in into a plain 0.0.
    if (kind == kQuantityDensity && v <= 0) return 0;
    value = convertPUnits(kind, v, u, 0);
    return 1;
}
