/*
 * Turns a shape record and a copy of the workstation's settings into a stitch choice, and supplies
 * the rounded steil width and the thread index; only the palette lookup can change anything.
 */
#include "artwork/CorelConversion.h"
#include "althrom/ThreadPalette.h"
#include "corrith/contexts.h"
#include <cmath>

CorelConversionSettings conversionSettingsOf(PProfileWorkstationContext& context) {
    CorelConversionSettings s;
    s.artworkToArtwork = context.getCorelArtworkToArtwork();
    s.fillMode = context.getCorelFillMode();
    s.outlineMode = context.getCorelOutlineMode();
    s.thickOutlineMode = context.getCorelThickOutlineMode();
    s.thickWidth = context.getCorelThickWidth();
    return s;
}

// The order counts: the artwork setting wins over the fill, and the fill over the outline, so a
// filled record's outline width is not looked at.
CorelClientChoice chooseCorelClient(const CorelShape& record, const CorelConversionSettings& s) {
    using C = CorelClientChoice;
    if (s.artworkToArtwork) return C::ArtworkWithColour;
    if (record.filled) {
        switch (s.fillMode) {
        case 1: return C::ComplexFill;
        case 2: return C::BreakUpSatin;
        case 3: return C::BreakUpSatinOrComplex;
        case 4: return C::BreakUpApplique;
        default: return C::ArtworkWithColour;
        }
    }
    const auto outline = [&] { return s.outlineMode == 1 ? C::Run : C::Artwork; };
    // The threshold 0 makes no outline thick; the comparison is strict.
    if (s.thickWidth == 0.0 || s.thickWidth >= record.outlineWidth) return outline();
    // With a threshold of 2, a width of 2 has already returned as an ordinary outline, while 2.5
    // arrives here.
    if (s.thickOutlineMode == 2) return C::Applique;
    if (s.thickOutlineMode == 1) return C::Steil;
    return C::Artwork;
}

// A width of 1.237 becomes 124.2 before the floor, hence 1.24.
double steilWidthFromOutline(double width) { return std::floor(width * 100 + 0.5) / 100; }

int paletteIndexForColour(ThreadPalette& palette, int32_t colour) {
    const COLORREF c = static_cast<COLORREF>(colour) & 0xFFFFFF;
    const int found = palette.matchColor(c, 0);
    if (found >= 0) return found;
    // Read before the append: with five threads the new one gets index 5.
    const int last = palette.length() - 1;
    palette.add(ThreadProperty(c));
    return last + 1;
}
