// A 128-bit identifier as the settings library keeps one, with the two
// identifiers the library knows by heart: the standard circle sequin and the
// standard round connection end. An all-zero identifier is not valid.
#pragma once
#include <array>
#include <cstdint>

class PGUIDWrapper {
public:
    using Bytes = std::array<uint8_t, 16>;
    PGUIDWrapper() = default;
    explicit PGUIDWrapper(const Bytes& bytes) : bytes_(bytes) {}
    // An identifier made of one number (tests and the library's own shapes).
    static PGUIDWrapper fromNumber(uint64_t n) {
        Bytes b{};
        for (int i = 0; i < 8; ++i) b[15 - i] = static_cast<uint8_t>(n >> (8 * i));
        return PGUIDWrapper(b);
    }
    static PGUIDWrapper circle() { return fromNumber(0xC1C1E); }
    static PGUIDWrapper roundEnd() { return fromNumber(0x20D0E); }

    int isValid() const {
        for (uint8_t b : bytes_)
            if (b) return 1;
        return 0;
    }
    int isCircle() const { return *this == circle() ? 1 : 0; }
    int isRound() const { return *this == roundEnd() ? 1 : 0; }
    const Bytes& bytes() const { return bytes_; }
    bool operator==(const PGUIDWrapper& o) const { return bytes_ == o.bytes_; }
    bool operator!=(const PGUIDWrapper& o) const { return bytes_ != o.bytes_; }

private:
    Bytes bytes_{};
};
