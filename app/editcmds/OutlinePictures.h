// Pictures of segments for other programs, offered beside the program's own
// outline record when outlines are copied: a PNG of the outlines as the
// canvas draws them (each in its thread's colour, on white), and an SVG of
// them whose coordinates are millimetres from the outlines' top-left corner.
#pragma once
#include <functional>
#include <string>
#include <vector>

class GenericSegment;
class PDesign;

struct OutlinePictures {
    // Encodes the PNG, drawn already: the encoding is the slow part, made
    // only when another program asks for the picture. It holds what it
    // needs, so it may run on any thread. Empty when the segments draw
    // nothing.
    std::function<std::string()> png;
    // Writes the SVG, from the outlines' lines as they were when copied, on
    // the same terms.
    std::function<std::string()> svg;
};

// Pixels per millimetre of the PNG, and the most pixels along its longer
// side (a larger design is drawn smaller).
inline constexpr double kOutlinePicturePixelsPerMm = 4.0;
inline constexpr int kOutlinePictureMostPixels = 2000;

OutlinePictures makeOutlinePictures(const PDesign& design, const std::vector<const GenericSegment*>& segments);
