// The header of a design file: its extent in design units and its stitch and
// colour counts. Written with fixed-width fields.
#pragma once
#include <cstdint>

struct DozHeader {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t stitchCount = 0;
    int32_t colourCount = 0;

    bool operator==(const DozHeader& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom &&
               stitchCount == o.stitchCount && colourCount == o.colourCount;
    }
    bool operator!=(const DozHeader& o) const { return !(*this == o); }
};
