// The transform a stitch file is written with (rotation, scale, mirror,
// quick change), as the save dialog chose it: a fixed 64-byte record.
#pragma once
#include <cstdint>

struct AdvancedSaveInfo {
    int32_t rotationOn = 0;
    double rotationAngle = 0;  // degrees
    int32_t scaleXOn = 0;
    int32_t scaleYOn = 0;
    int32_t scaleXPercent = 100;
    int32_t scaleYPercent = 100;
    int32_t mirrorX = 0;
    int32_t mirrorY = 0;
    int32_t mapCommands = 0;
    int32_t traceDesign = 0;
    int32_t quickChange = 0;
    double quickChangeVerticalMove = 0;
};
static_assert(sizeof(AdvancedSaveInfo) == 64, "the record crosses the library boundary at 64 bytes");
