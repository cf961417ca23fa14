// The pictures a design worksheet prints, as bitmap resources of the
// program: the program's logo in the corner of a page
// ("TAVIK_EMBROIDERY_PLATFORM_BMP", 120 x 80: a hoop with a stitched wave
// through it), and the two stop symbols of the colour list, a red octagon
// with a white bar ("STOP_SIGN_BMP", 64 x 64) and three smaller ones for a
// three-stop ("THREE_STOP_BMP", 64 x 64). Each is drawn here on white.
#pragma once

// Adds the pictures to the program module; later calls add nothing.
void addWorksheetPictures();

namespace worksheetpictures {
constexpr const char* kLogo = "TAVIK_EMBROIDERY_PLATFORM_BMP";
constexpr const char* kStopSign = "STOP_SIGN_BMP";
constexpr const char* kThreeStop = "THREE_STOP_BMP";
}  // namespace worksheetpictures
