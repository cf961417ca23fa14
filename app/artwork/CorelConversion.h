// How a shape brought back from the drawing becomes a stitch type: the
// choice by fill, outline width and the workstation's conversion settings,
// the steil width an outline gives, and the thread its colour takes.
#pragma once
#include "artwork/CCorelData.h"

class PProfileWorkstationContext;
class ThreadPalette;

// The workstation's conversion settings ("Convert everything to artwork",
// the fill, outline and thick-outline modes and the thickness threshold).
struct CorelConversionSettings {
    int artworkToArtwork = 0;
    int fillMode = 0;          // 0 Artwork, 1 Complex Fill, 2 Satin Path, 3 Satin Path or Complex Fill, 4 Applique
    int outlineMode = 0;       // 0 Artwork, 1 Run
    int thickOutlineMode = 0;  // 0 Artwork, 1 Steil, 2 Applique
    double thickWidth = 0;     // 0: no outline is thick
};
CorelConversionSettings conversionSettingsOf(PProfileWorkstationContext& context);

enum class CorelClientChoice {
    ArtworkWithColour,  // artwork in the record's colour (when filled)
    Artwork,
    ComplexFill,            // with a horizontal fill angle
    BreakUpSatin,           // the automatic break-up of kind 0 decides
    BreakUpSatinOrComplex,  // kind 1; Complex Fill when it fails
    BreakUpApplique,        // kind 2
    Run,
    Steil,
    Applique
};
// The first rule that applies to the record.
CorelClientChoice chooseCorelClient(const CorelShape& record, const CorelConversionSettings& settings);

// The steil width an outline of that width gives: two decimals, halves up.
double steilWidthFromOutline(double width);

// The palette entry of the colour (red in the low byte): the thread of
// exactly that colour, or a new thread of it appended.
int paletteIndexForColour(ThreadPalette& palette, int32_t colour);
