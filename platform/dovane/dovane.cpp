/*
 * Turns a colour into "r,g,b" text and back, and computes hue, saturation and luminance once, in
 * the constructor, so that the getters only return stored values.
 */
#include "dovane/dovane.h"
#include <algorithm>
#include <cstdlib>
#include <string>

PString rgbString(COLORREF colour) {
    return PString::format("%d,%d,%d", GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

COLORREF makeRGB(const PString& text) {
    const std::string& s = text.str();
    int c[3] = {0, 0, 0};
    size_t at = 0;
    for (int& v : c) {
        if (at > s.size()) break;
        size_t end = s.find(',', at);
        std::string part = s.substr(at, end == std::string::npos ? std::string::npos : end - at);
        char* stop = nullptr;
        long n = std::strtol(part.c_str(), &stop, 10);
        // Only blanks may follow the digits up to the comma, so "12x" reads as 0 and not as 12.
        bool number = stop != part.c_str() && part.find_first_not_of(" \t", stop - part.c_str()) == std::string::npos;
        v = number ? static_cast<int>(std::clamp<long>(n, 0, 255)) : 0;
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return RGB(c[0], c[1], c[2]);
}

MSHSLColor::MSHSLColor(COLORREF colour) {
    const double r = GetRValue(colour) / 255.0, g = GetGValue(colour) / 255.0, b = GetBValue(colour) / 255.0;
    const double high = std::max({r, g, b}), low = std::min({r, g, b});
    luminance_ = (high + low) / 2;
    const double range = high - low;
    // A grey keeps the members' zero hue and saturation; going on would divide by zero.
    if (range <= 0) return;
    saturation_ = luminance_ <= 0.5 ? range / (high + low) : range / (2 - high - low);
    double h = 0;
    if (high == r)
        h = (g - b) / range;
    else if (high == g)
        h = 2 + (b - r) / range;
    else
        h = 4 + (r - g) / range;
    h /= 6;
    // Reds leaning to blue come out negative: magenta gives (0 - 1) / 1 / 6 = -1/6, which wraps to
    // 5/6.
    hue_ = h < 0 ? h + 1 : h;
}
