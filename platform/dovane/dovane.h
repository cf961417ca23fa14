// The colour library: colours as the text the profiles keep, "r,g,b" in
// decimal, read back exactly as written.
#pragma once
#include "besko/PString.h"
#include "win32/wintypes.h"

// The text of a colour: "204,204,204".
PString rgbString(COLORREF colour);
// The colour of a text rgbString made; spaces around the numbers are
// allowed. Components beyond 0..255 are clamped; missing or unreadable ones
// read as 0.
COLORREF makeRGB(const PString& text);

// A colour as hue, saturation and luminance, each from 0 to 1: hue 0 red,
// 1/3 green, 2/3 blue; a grey has hue and saturation 0.
class MSHSLColor {
public:
    explicit MSHSLColor(COLORREF colour);
    double getHue() const { return hue_; }
    double getSaturation() const { return saturation_; }
    double getLuminance() const { return luminance_; }

private:
    double hue_ = 0, saturation_ = 0, luminance_ = 0;
};
