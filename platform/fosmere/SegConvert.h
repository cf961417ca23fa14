// The conversion table: the options a segment can be (its present kind) and
// become (a stitch type, artwork, stitch segments, ...), read from
// conversions.def. A conversion code names two options: bit 15 set, the
// source id in bits 8 to 14, the target id in bits 0 to 7.
#pragma once
#include "besko/PString.h"
#include <cstdint>

class PConversionOption {
public:
    // Which segments offer the option as a target (bits).
    enum : int { kReachNone = 0, kReachPath = 1, kReachStitch = 2, kReachText = 4 };

    PConversionOption() = default;
    PConversionOption(uint16_t id, const char* name, int clientType, int reach)
        : id_(id), name_(name), clientType_(clientType), reach_(reach) {}
    uint16_t getId() const { return id_; }
    PString getName() const { return PString(name_); }
    // The stitch-client type a path segment made by the option carries; -1
    // when the option makes none.
    int getClientType() const { return clientType_; }
    int getReach() const { return reach_; }
    // 1 for an option of the table; 0 for the empty option that answers an
    // unknown id.
    int isValid() const { return id_ != kNoId ? 1 : 0; }
    // The same option (the same id).
    bool operator==(const PConversionOption& o) const { return id_ == o.id_; }
    bool operator!=(const PConversionOption& o) const { return id_ != o.id_; }

    static constexpr uint16_t kNoId = 0xFFFF;

private:
    uint16_t id_ = kNoId;
    const char* name_ = "";
    int clientType_ = -1;
    int reach_ = kReachNone;
};

class PConvertTable {
public:
    // The option of the id, by value; an invalid option for an id the table
    // lacks.
    PConversionOption getOption(int id) const;
    int numOptions() const;
    // The option at place i of the table (0 .. numOptions() - 1).
    PConversionOption getOptionAt(int i) const;
    // The option a path segment whose first client is of the type becomes
    // by that type; invalid when no option makes the type.
    PConversionOption optionOfClientType(int clientType) const;
};

// The table every segment and command reads.
extern const PConvertTable gSegConvert;

// The parts of a conversion code.
inline int conversionSourceId(uint16_t code) { return (code >> 8) & 0x7F; }
inline int conversionTargetId(uint16_t code) { return code & 0xFF; }
inline uint16_t conversionCode(int source, int target) {
    return static_cast<uint16_t>(0x8000 | ((source & 0x7F) << 8) | (target & 0xFF));
}

// The well-known option ids the commands treat specially.
enum : int {
    kConvTextToSegments = 8,
    kConvLettering = 9,
    kConvArtwork = 12,
    kConvSatinPath = 17,
    kConvComplexFill = 18,
    kConvOutline = 31,
    kConvSequinFill = 32,
    kConvLaserFill = 33,
    kConvStitchSegments = 38,
    kConvStitches = 39
};
