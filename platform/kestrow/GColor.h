// A colour of the window library's drawing: red, green and blue, black unless
// given.
#pragma once
#include "win32/windows.h"
#include <cstdint>

class GColor {
public:
    GColor() = default;
    GColor(uint8_t r, uint8_t g, uint8_t b) : r_(r), g_(g), b_(b) {}
    // Red is the lowest byte and the top byte is dropped: 0x00102030 gives red 0x30, green 0x20
    // and blue 0x10.
    explicit GColor(COLORREF c) : r_(GetRValue(c)), g_(GetGValue(c)), b_(GetBValue(c)) {}

    uint8_t getRed() const { return r_; }
    uint8_t getGreen() const { return g_; }
    uint8_t getBlue() const { return b_; }
    COLORREF getColorRef() const { return RGB(r_, g_, b_); }

    bool operator==(const GColor& o) const { return r_ == o.r_ && g_ == o.g_ && b_ == o.b_; }
    bool operator!=(const GColor& o) const { return !(*this == o); }

    static const GColor Black;
    static const GColor White;
    static const GColor LightGrey;
    static const GColor MediumGrey;
    static const GColor DarkGrey;

private:
    uint8_t r_ = 0;
    uint8_t g_ = 0;
    uint8_t b_ = 0;
};

// Defined after the class because a member of the class's own type can't be initialised while that
// type is incomplete; inline lets several sources include the header and still share one object.
inline const GColor GColor::Black{0, 0, 0};
inline const GColor GColor::White{255, 255, 255};
inline const GColor GColor::LightGrey{192, 192, 192};
inline const GColor GColor::MediumGrey{160, 160, 160};
inline const GColor GColor::DarkGrey{128, 128, 128};
