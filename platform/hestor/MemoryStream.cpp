/*
 * Appends values to a byte string and reads them back from a separate position, so writing never
 * moves the reader. Typed reads go through read(), which holds the bounds check and the lasting
 * failure state; outputs are assigned only after it succeeds.
 */
#include "hestor/MemoryStream.h"
#include <cstring>

MemoryStream::MemoryStream(const void* data, size_t length)
    : bytes_(length ? std::string(static_cast<const char*>(data), length) : std::string()) {}

void MemoryStream::write(const void* data, size_t length) {
    if (length) bytes_.append(static_cast<const char*>(data), length);
}

void MemoryStream::writeLong(int32_t v) {
    const uint32_t u = static_cast<uint32_t>(v);
    const unsigned char b[4] = {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8),
                                static_cast<unsigned char>(u >> 16), static_cast<unsigned char>(u >> 24)};
    write(b, 4);
}

void MemoryStream::writeDouble(double v) {
    uint64_t u = 0;
    // Copies the bit pattern, so that shifts can fix the byte order whatever the host's.
    std::memcpy(&u, &v, sizeof u);
    unsigned char b[8];
    for (int i = 0; i < 8; ++i) b[i] = static_cast<unsigned char>(u >> (8 * i));
    write(b, 8);
}

int MemoryStream::read(void* out, size_t length) {
    if (failed_ || length > bytesLeft()) {
        failed_ = true;
        return 1;
    }
    if (length) std::memcpy(out, bytes_.data() + pos_, length);
    pos_ += length;
    return 0;
}

int MemoryStream::readLong(int32_t& v) {
    unsigned char b[4];
    if (read(b, 4)) return 1;
    v = static_cast<int32_t>(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
    return 0;
}

int MemoryStream::readDouble(double& v) {
    unsigned char b[8];
    if (read(b, 8)) return 1;
    uint64_t u = 0;
    for (int i = 0; i < 8; ++i) u |= uint64_t(b[i]) << (8 * i);
    std::memcpy(&v, &u, sizeof v);
    return 0;
}

int MemoryStream::readCount(int32_t& n, int32_t bound, size_t entrySize) {
    int32_t v = 0;
    if (readLong(v)) return 1;
    // The sign is tested before the cast to an unsigned size. Dividing avoids an overflowing
    // product: with 20 bytes left and 8-byte entries, 2 passes and 3 fails. An entrySize of 0
    // skips this test.
    if (v < 0 || v > bound || (entrySize && static_cast<size_t>(v) > bytesLeft() / entrySize)) {
        failed_ = true;
        return 1;
    }
    n = v;
    return 0;
}
