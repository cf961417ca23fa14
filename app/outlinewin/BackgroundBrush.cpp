#include "outlinewin/BackgroundBrush.h"
#include <cstdio>
#include <string>

GColor parseBackgroundBrush(const PString& value, const GColor& grey) {
    std::string s = value.c_str();
    s.erase(0, s.find_first_not_of(" \t"));
    int f = 0, r = 0, g = 0, b = 0;
    char end = 0;
    int n = s.size() && s[0] == '"' ? std::sscanf(s.c_str(), "\"%d %d %d %d%c", &f, &r, &g, &b, &end)
                                    : std::sscanf(s.c_str(), "%d %d %d %d", &f, &r, &g, &b);
    // A quoted value must close its quotes; anything short of four numbers
    // is no colour.
    if (n < 4 || (s[0] == '"' && (n < 5 || end != '"')) || f != 0) return grey;
    // A channel out of range is no colour either (it must not wrap round).
    for (int channel : {r, g, b})
        if (channel < 0 || channel > 255) return grey;
    return GColor(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
}
