// A device-independent bitmap's description as the centre-line tracers read
// it: rows bottom-up, each rowLength bytes; 32 bits a pixel (blue, green,
// red and a fourth byte) or 1 bit a pixel (most significant bit leftmost,
// a set bit white). The pixel memory is not owned.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct DibBits {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    int rowLength = 0;
    uint8_t* bits = nullptr;

    bool empty() const { return !bits || width <= 0 || height <= 0; }
    // The row length of a 1-bit bitmap of that width: whole 32-bit words.
    static int monoRowLength(int width) { return ((width + 31) / 32) * 4; }
};

// A 1-bit bitmap that owns its pixels, all clear at first.
class MonoBitmap {
public:
    MonoBitmap(int width, int height)
        : width_(width > 0 ? width : 0),
          height_(height > 0 ? height : 0),
          data_(size_t(DibBits::monoRowLength(width_)) * size_t(height_), 0) {}
    DibBits bits() {
        return DibBits{width_, height_, 1, DibBits::monoRowLength(width_), data_.empty() ? nullptr : data_.data()};
    }
    // Pixel (x, y), y = 0 the top row.
    bool get(int x, int y) const { return data_[byteOf(x, y)] & (0x80 >> (x % 8)); }
    void set(int x, int y, bool on) {
        uint8_t& b = data_[byteOf(x, y)];
        b = on ? uint8_t(b | (0x80 >> (x % 8))) : uint8_t(b & ~(0x80 >> (x % 8)));
    }

private:
    size_t byteOf(int x, int y) const {
        return size_t(height_ - 1 - y) * size_t(DibBits::monoRowLength(width_)) + size_t(x / 8);
    }
    int width_;
    int height_;
    std::vector<uint8_t> data_;
};
