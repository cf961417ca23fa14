// The header of a design file: its extent in stitch units, its stitch and
// colour counts, and what a save adds for the design browser and the
// condensed export (segment count, first and last stitch, the longer side
// in millimetres, the base density). Written with fixed-width fields.
#pragma once
#include <cstdint>

struct DozHeader {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t stitchCount = 0;
    int32_t colourCount = 0;
    // Filled by the outline save; a file from before they were kept reads
    // them as these defaults.
    int32_t segmentCount = 0;
    int32_t startX = 0, startY = 0, stopX = 0, stopY = 0;
    // 0: the design is at most as wide as high (heightSize holds its
    // height); 1: wider than high (widthSize holds its width).
    int32_t orientation = 0;
    // The header's layout kind: 2 once a save filled it.
    int32_t kind = 0;
    float heightSize = 0;
    float widthSize = 0;
    // The base density the condensed export adds to fill densities, in
    // tenths (signed 16-bit range).
    int32_t density = 0;

    // True when any of the fields a save adds differs from its default:
    // only such a header needs the newer container.
    bool hasSaveFields() const {
        return segmentCount != 0 || startX != 0 || startY != 0 || stopX != 0 || stopY != 0 || orientation != 0 ||
               kind != 0 || heightSize != 0 || widthSize != 0 || density != 0;
    }

    bool operator==(const DozHeader& o) const = default;
};
