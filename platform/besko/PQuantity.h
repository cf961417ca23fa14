// Quantities with a unit: a value read from a text with an optional unit
// suffix (in the C locale) and written as "%*.*f" followed by the unit.
#pragma once
#include "besko/PString.h"

// A length in millimetres. Texts may carry "mm", "cm" or "in" (also '"');
// a length in another unit is converted. A text that holds no number reads
// as 0.
class PInch;

class PMillimeter {
public:
    explicit PMillimeter(double mm = 0.0) : value_(mm) {}
    explicit PMillimeter(const PString& text);
    explicit PMillimeter(const PInch& length);

    double getValue() const { return value_; }
    // The value with at least 'width' characters and 'decimals' decimals,
    // then " mm".
    PString getString(int width, int decimals) const;

private:
    double value_;
};

// A length in inches. Texts without a unit are inches; "mm", "cm" and "in"
// (also '"') are read in their own unit and converted.
class PInch {
public:
    explicit PInch(double in = 0.0) : value_(in) {}
    explicit PInch(const PString& text);

    double getValue() const { return value_; }
    // The value with at least 'width' characters and 'decimals' decimals,
    // then " in".
    PString getString(int width, int decimals) const;

private:
    double value_;
};

// A density as the spacing of its rows in embroidery points (tenths of a
// millimetre), shown in the user's density unit.
class PEmbPoint {
public:
    explicit PEmbPoint(double points = 0.0) : value_(points) {}
    double getValue() const { return value_; }
    // The density with its unit: mode 5 the spacing in millimetres ("0.40
    // mm"), 6 stitches per inch ("63.5 spi"), anything else points ("4.0
    // pt"). A spacing that is not positive shows as 0.
    PString getDensityStringWithUnits(int mode) const;

private:
    double value_;
};

// A percentage (100 is the whole). Texts may end in "%"; a text that holds no
// number reads as 0.
class PPercent {
public:
    explicit PPercent(double percent = 0.0) : value_(percent) {}
    explicit PPercent(const PString& text);
    double getValue() const { return value_; }
    operator double() const { return value_; }
    // The value with at least 'width' characters and 'decimals' decimals,
    // then "%".
    PString getString(int width, int decimals) const;

private:
    double value_;
};
