// The 6-byte stitch record of the plain stitch files the suite writes: x and
// y (signed 16-bit, little-endian), the stitch flag, the thread index.
#pragma once
#include "besko/LittleEndian.h"
#include "yarrick/PStitch.h"

constexpr int kStitchRecordSize = 6;

inline void appendStitchRecord(std::string& out, const PStitch& s) {
    besko::appendLE16(out, static_cast<uint16_t>(s.x));
    besko::appendLE16(out, static_cast<uint16_t>(s.y));
    out.push_back(static_cast<char>(s.flags));
    out.push_back(static_cast<char>(s.color));
}
