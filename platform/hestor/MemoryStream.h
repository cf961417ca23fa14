// A stream of bytes in memory: what a program writes to hand elsewhere whole
// (a clipboard record) and reads back from bytes it did not make. Numbers
// are 32-bit integers and doubles, little-endian. Every read is checked
// against the bytes left: a read past the end answers 1, takes nothing and
// fails every later read, so outside bytes can never make a reader run off
// its data.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

class MemoryStream {
public:
    MemoryStream() = default;
    // A stream over a copy of the bytes, read from the start.
    MemoryStream(const void* data, size_t length);
    // A stream over the bytes given, read from the start, without a copy.
    explicit MemoryStream(std::string&& bytes) : bytes_(std::move(bytes)) {}

    // Appends at the end.
    void write(const void* data, size_t length);
    void writeLong(int32_t v);
    void writeDouble(double v);
    // 0 when all n bytes were read, 1 when fewer are left (nothing read).
    int read(void* out, size_t length);
    int readLong(int32_t& v);
    int readDouble(double& v);
    // A count of entries, refused (1) when negative, over the bound or more
    // than the bytes left could hold at the least size of one entry.
    int readCount(int32_t& n, int32_t bound, size_t entrySize);

    // The read position; a seek beyond the end leaves nothing to read.
    void seekg(size_t pos) { pos_ = pos; }
    size_t tellg() const { return pos_; }
    // The write position: the number of bytes held.
    size_t tellp() const { return bytes_.size(); }
    size_t bytesLeft() const { return pos_ < bytes_.size() ? bytes_.size() - pos_ : 0; }
    int failed() const { return failed_ ? 1 : 0; }
    // Clears the failed state (a reader that tries another reading).
    void clearFailed() { failed_ = false; }

    const std::string& getBytes() const { return bytes_; }
    // Hands the bytes over without a copy, leaving the stream empty.
    std::string takeBytes() {
        pos_ = 0;
        return std::move(bytes_);
    }
    const char* data() const { return bytes_.data(); }

private:
    std::string bytes_;
    size_t pos_ = 0;
    bool failed_ = false;
};
