// Fill-pattern samples as stitches, small and honest: the area is filled
// with rows of stitches whose penetrations are offset row by row as the
// pattern's name and type decide, in the colour of the palette's first
// thread. A pattern the generator refuses generates nothing.
#pragma once
#include "althrom/ThreadPalette.h"
#include "fosmere/CTextGenerator.h"

class CFillGenerator : public CStitchGenerator {
public:
    explicit CFillGenerator(const ThreadPalette& palette);

    // The area to fill, in tenths of a millimetre.
    void SetRect(const RECT& area) { area_ = area; }
    // 0 standard, 1 carve, 2 programmed patterns.
    void SetFillPatternType(int type) { type_ = type; }
    int GetFillPatternType() const { return type_; }
    // The row spacing from the density (0: the pattern's own).
    void SetDensity(double density) { density_ = density; }
    double GetDensity() const { return density_; }
    void SetFillPatternStyle(const PString& name) { style_ = name; }

    // Fills the area, moving the progress bar (null for none). Nonzero on
    // success; 0, with no stitches, without a pattern name or area, or for a
    // pattern the generator refuses.
    int GenerateStitches(HWND progress = nullptr);

    // Test set-up: the pattern of that name generates nothing (reset with
    // the process state).
    static void refusePattern(const PString& name);

private:
    int type_ = 0;
    double density_ = 0;
    PString style_;
};
