// Images of outline records as an outside program lays them out for the
// contour-tree conversion (fennick/Fennick.h): little-endian, 60-byte
// records, 8-byte child links, 16-byte points, offsets for pointers. The
// first four bytes hold the root's offset, so no record lies at offset 0.
#pragma once
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace fennick_test {

using Points = std::vector<std::pair<double, double>>;

class ContourImage {
public:
    ContourImage() : bytes_(4, 0) {}

    // The 32-bit colour value of a record: byte 0 blue, 1 green, 2 red.
    static uint32_t colour(uint8_t r, uint8_t g, uint8_t b, uint8_t top = 0) {
        return static_cast<uint32_t>(b) | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(r) << 16 |
               static_cast<uint32_t>(top) << 24;
    }

    // A record without children; its offset.
    uint32_t record(int32_t kind, int32_t value, uint32_t colourValue, uint32_t points = 0, int32_t count = 0) {
        uint32_t at = grow(60);
        put32(at, static_cast<uint32_t>(kind));
        put32(at + 32, static_cast<uint32_t>(value));
        put32(at + 48, colourValue);
        put32(at + 52, static_cast<uint32_t>(count));
        put32(at + 56, points);
        return at;
    }
    // A record with its own points.
    uint32_t record(int32_t kind, int32_t value, uint32_t colourValue, const Points& outline) {
        uint32_t at = points(outline);
        return record(kind, value, colourValue, at, static_cast<int32_t>(outline.size()));
    }
    // A point array; its offset.
    uint32_t points(const Points& list) {
        uint32_t at = grow(16 * list.size());
        for (size_t i = 0; i < list.size(); ++i) {
            putDouble(at + 16 * static_cast<uint32_t>(i), list[i].first);
            putDouble(at + 16 * static_cast<uint32_t>(i) + 8, list[i].second);
        }
        return at;
    }
    // A link; its offset.
    uint32_t link(uint32_t child, uint32_t next = 0) {
        uint32_t at = grow(8);
        put32(at, child);
        put32(at + 4, next);
        return at;
    }
    // Gives the record the children in this order (0 for a null link); the
    // offset of the first link.
    uint32_t children(uint32_t parent, const std::vector<uint32_t>& kids) {
        uint32_t next = 0;
        for (size_t i = kids.size(); i-- > 0;) next = link(kids[i], next);
        put32(parent + 4, next);
        return next;
    }
    void setRoot(uint32_t at) { put32(0, at); }
    uint32_t root() const { return get32(0); }

    void put32(uint32_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes_[at + i] = static_cast<uint8_t>(v >> (8 * i));
    }
    uint32_t get32(uint32_t at) const {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(bytes_[at + i]) << (8 * i);
        return v;
    }
    const uint8_t* data() const { return bytes_.data(); }
    uint32_t size() const { return static_cast<uint32_t>(bytes_.size()); }
    std::vector<uint8_t>& bytes() { return bytes_; }
    const std::vector<uint8_t>& bytes() const { return bytes_; }

private:
    uint32_t grow(size_t n) {
        auto at = static_cast<uint32_t>(bytes_.size());
        bytes_.resize(bytes_.size() + n, 0);
        return at;
    }
    void putDouble(uint32_t at, double d) {
        uint64_t v;
        std::memcpy(&v, &d, 8);
        put32(at, static_cast<uint32_t>(v));
        put32(at + 4, static_cast<uint32_t>(v >> 32));
    }

    std::vector<uint8_t> bytes_;
};

// count points, point i at (i, 100 + i): each control point names its index.
inline Points numberedPoints(int count) {
    Points p;
    for (int i = 0; i < count; ++i) p.emplace_back(i, 100 + i);
    return p;
}

}  // namespace fennick_test
